/*
 * Drives the options window frmConfigOpt through its widgets and click handlers, then checks what
 * reached the database, the settings keys, the colour globals and the next window opened. Data
 * goes round in a circle: boxes are filled, a save writes them, the option readers fetch them by
 * logical name, and a reloaded window must show them again. The options, the masked mode and the
 * card screening flag are process-wide globals, so tests set them before opening a window and put
 * flags back where a later step depends on them. Dialogs are handled by answers or callbacks
 * queued on prompt, and these must be queued before the action that raises the dialog.
 */
#include "ConfigOptFixture.h"

#include <options/ColorPicker.h>
#include <options/OptionStore.h>

#include <common/ClickLabel.h>
#include <common/TabStrip.h>
#include <common/frmCalendar.h>
#include <startup/GridColorSettings.h>
#include <startup/OptionReaders.h>
#include <startup/OptionsLoad.h>

#include "WindowShot.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include <functional>
#include <iterator>
#include <vector>

namespace {

using Prompt::Answer;

// A switch of the window with its logical option name.
struct Switch
{
    // Logical name as the option readers take it; the database column behind it may be named
    // differently, which is why SQL in these tests goes through BooleanOptionColumn.
    const char* option;
    // A plain function pointer is enough because the lambdas capture nothing; the window is passed
    // in, so one constant table serves each window opened.
    QCheckBox* (*box)(frmConfigOpt&);
};
// The member text is pasted after "w.", so an array element such as chkHideRestrict[0] works as
// well as a simple member, which a pointer to member could not express.
#define QUORVEL_SWITCH(option, member)                                                                                 \
    {                                                                                                                  \
        option, [](frmConfigOpt& w) -> QCheckBox* { return w.member; }                                                 \
    }
// Position matters: a row's index decides whether its box is ticked in a round, so neighbours
// always get opposite values. chkSecurity[2] is left out because saving it ticked raises a
// question, and the save test handles it separately.
const Switch kSwitches[] = {
    QUORVEL_SWITCH("SecureContacts", chkSecureContacts),
    QUORVEL_SWITCH("SecureEvents", chkSecureEvents),
    QUORVEL_SWITCH("SecureGroups", chkSecureGroups),
    QUORVEL_SWITCH("SecureProfiles", chkSecureProfiles),
    QUORVEL_SWITCH("MsgCtrControl", chkMsgCtrControl),
    QUORVEL_SWITCH("Whiteboard", chkReplaceWB),
    QUORVEL_SWITCH("NoMessaging", chkRestrictMessaging),
    QUORVEL_SWITCH("Rental", chkRental4Restrict),
    QUORVEL_SWITCH("HideCN", chkHideRestrict[0]),
    QUORVEL_SWITCH("HideCD", chkHideRestrict[1]),
    QUORVEL_SWITCH("HideEN", chkHideRestrict[2]),
    QUORVEL_SWITCH("HideCA", chkHideRestrict[3]),
    QUORVEL_SWITCH("NoLUE", chkDisableLUE),
    QUORVEL_SWITCH("AuthorizePurge", chkAuthorizePurge),
    QUORVEL_SWITCH("SecureNotifys", chkGNotifys),
    QUORVEL_SWITCH("InactivateNoLogon", chkSecurity[0]),
    QUORVEL_SWITCH("InactivateFailedLogons", chkSecurity[1]),
    QUORVEL_SWITCH("PasswordExpiry", chkSecurity[3]),
    QUORVEL_SWITCH("InactivityLogoff", chkSecurity[4]),
    QUORVEL_SWITCH("TimeSegments", chkAvailable),
    QUORVEL_SWITCH("StartWithToday", chkStartupToday),
    QUORVEL_SWITCH("Yesterday", chkYTasks),
    QUORVEL_SWITCH("StartWithTodayAll", chkShowAll),
    QUORVEL_SWITCH("DoNotSyncRefDate", chkDoNotSync),
    QUORVEL_SWITCH("IsResidential", chkResidential),
    QUORVEL_SWITCH("NoMailMsg", chkGotMail),
    QUORVEL_SWITCH("ProperCaseName", chkProperCase),
};
#undef QUORVEL_SWITCH

// Adds nothing to the fixture; the separate class gives these tests a suite name of their own.
class frmConfigOptTest : public ConfigOptTest
{
};

// Two rounds with opposite values run against the same database, so the second must overwrite what
// the first stored. Each table switch is seen once on and once off, and a box wired to its
// neighbour's option fails.
TEST_P(frmConfigOptTest, EveryOptionSavedIsReadBackAndShownAtTheNextOpening)
{
    struct Round
    {
        // Switches whose index modulo 2 equals this are ticked. With 0, SecureContacts (index 0)
        // is on and SecureEvents (index 1) off; with 1 it is the reverse.
        int parity;
        // Keep these combinations consistent: the window does not show the guest as disabled while
        // printing is allowed, nor an ID as mandatory without the ID itself, so a contradictory
        // round would not read back as it was entered.
        bool strong, guestDisabled, guestPrint, guestId, guestIdMandatory, crossStreets, cardDays, useAlt;
        // Read as UTF-8, unlike the other words. The values carry an apostrophe and a non-ASCII
        // letter, so both quoting and encoding have to survive the save.
        const char* country;
        const char* trueWord;
        const char* format;
        // The data value of the combo box entry, not its position in the list.
        int language;
        // Three arrays below depend on this order: the boxes filled, the option names read back,
        // and the boxes shown after reopening.
        const char* numbers[5]; // resend, logon days, attempts, password days, minutes
    };
    const Round rounds[] = {
        {0,
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         false,
         "Cote d'Ivoire",
         "Vrai",
         "YYYY/MM/DD",
         1,
         {"25", "45", "5", "60", "20"}},
        {1,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         true,
         "Espa\u00f1a",
         "Wahr",
         "DD.MM.YY",
         6,
         {"60", "90", "9", "180", "10"}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.parity);
        auto window = open();
        frmConfigOpt& w = *window;
        // Both the checks after saving and those after reopening repeat this same parity
        // expression, so a change here must be made in all three loops.
        for (int index = 0; index < static_cast<int>(std::size(kSwitches)); ++index)
            kSwitches[index].box(w)->setChecked(index % 2 == round.parity);
        w.chkSecurity[2]->setChecked(round.strong);
        w.chkDisableGuest->setChecked(round.guestDisabled);
        w.chkGuestCanPrint->setChecked(round.guestPrint);
        w.chkGuestID->setChecked(round.guestId);
        w.chkGuestIDMand->setChecked(round.guestIdMandatory);
        w.optCityCross[round.crossStreets ? 1 : 0]->setChecked(true);
        w.txtDefaultCountry->setText(QString::fromUtf8(round.country));
        // The surrounding spaces are deliberate: the stored value is expected to be "212", and the
        // map address below is trimmed the same way.
        w.txtDefaultAreaCode->setText(QStringLiteral(" 212 "));
        w.txtTrueValue->setText(QString::fromLatin1(round.trueWord));
        // The trailing apostrophe has to come back unchanged, which fails if the word is put into
        // SQL text unescaped.
        w.txtFalseValue->setText(QStringLiteral("Non'"));
        w.cboLanguage->setCurrentIndex(w.cboLanguage->findData(round.language));
        QLineEdit* numbers[5] = {w.txtResendInterval, w.txtLogonDays, w.txtLogonAttempts, w.txtPasswordDays,
                                 w.txtInactiveMinutes};
        for (int index = 0; index < 5; ++index)
            numbers[index]->setText(QString::fromLatin1(round.numbers[index]));
        // One flag drives three boxes: 5 governs the card purge days, 7 the logbook purge days and
        // 6 the purge while archiving.
        for (int check : {5, 6, 7})
            w.chkSecurity[check]->setChecked(round.cardDays);
        // The leading zero shows that saving keeps the text as typed: the key holds "030", while
        // the reopened box shows "30".
        w.txtCCPurgeDays->setText(QStringLiteral("030"));
        w.txtLogCCPurgeDays->setText(QStringLiteral("20"));
        w.cboReferenceDateFormat->setCurrentIndex(
            w.cboReferenceDateFormat->findText(QString::fromLatin1(round.format)));
        // No entry chosen. The save stores an empty format, and the next opening falls back to
        // "Long Date".
        w.cboArrivalDateFormat->setCurrentIndex(-1);
        w.txtGoogleURL->setText(QStringLiteral("  https://maps.example.com/q  "));
        w.txtOnHold->setText(QStringLiteral("Waiting"));
        // Colours keep red in the lowest byte, so 255 is full red and 256 is red 0 with green 1.
        // The two rounds therefore differ in more than one byte.
        w.cpPending[0]->setColor(255 + round.parity);
        // Called directly because a real click on the picker would open the colour dialog.
        w.cpPending_Click(0);
        w.chkUseAlt->setChecked(round.useAlt);
        // Saving with strong passwords ticked asks for confirmation, so the answer has to be
        // waiting before the save starts.
        if (round.strong)
            prompt.answer(Answer::Yes);
        w.cmdSaveOptions_Click();
        // Zero proves that the question was really asked in the strong round, and that no unused
        // answer is left to reply to some later prompt.
        EXPECT_EQ(prompt.pendingAnswers(), 0);

        // Through the readers by logical name.
        for (int index = 0; index < static_cast<int>(std::size(kSwitches)); ++index)
            EXPECT_EQ(GetBooleanValue(QLatin1String(kSwitches[index].option)), index % 2 == round.parity)
                << kSwitches[index].option;
        EXPECT_EQ(GetBooleanValue(QStringLiteral("StrongPasswords")), round.strong);
        EXPECT_EQ(GetBooleanValue(QStringLiteral("GuestDisabled")), round.guestDisabled);
        EXPECT_EQ(GetBooleanValue(QStringLiteral("GuestPrintAbility")), round.guestPrint);
        EXPECT_EQ(GetBooleanValue(QStringLiteral("UseGuestID")), round.guestId);
        EXPECT_EQ(GetBooleanValue(QStringLiteral("UseGuestIDMand")), round.guestIdMandatory);
        EXPECT_EQ(GetBooleanValue(QStringLiteral("CrossStreets")), round.crossStreets);
        EXPECT_EQ(GetStringValue(QStringLiteral("DefaultCountry")), QString::fromUtf8(round.country));
        EXPECT_EQ(GetStringValue(QStringLiteral("DefaultAreaCode")), QStringLiteral("212"));
        // The pending colour is kept twice: here as an option and further down under the key
        // PendingForeColor. Both must follow the picker.
        EXPECT_EQ(GetStringValue(QStringLiteral("ColorPending")), QString::number(255 + round.parity));
        EXPECT_EQ(GetTrueFalseValues()->first, QString::fromLatin1(round.trueWord));
        EXPECT_EQ(GetTrueFalseValues()->second, QStringLiteral("Non'"));
        EXPECT_EQ(GetIntegerValue(QStringLiteral("ResendInterval")), QString::fromLatin1(round.numbers[0]).toInt());
        // These match numbers[1] to numbers[4], hence the index + 1 below. The logon attempts are
        // read under the name FutureD4, so in the first round FutureD4 must give 5.
        const char* longs[4] = {"LogonDays", "FutureD4", "PasswordDays", "InactiveMinutes"};
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(GetDoubleValue(QLatin1String(longs[index])),
                      QString::fromLatin1(round.numbers[index + 1]).toInt());
        EXPECT_EQ(GetDoubleValue(QStringLiteral("FutureD1")), round.language);
        // The default "-" tells a missing key from one stored empty: ArrivalDateFormat must come
        // back empty, not as "-".
        const auto key = [](const char* name) { return GetValueFromKey(QLatin1String(name), QStringLiteral("-")); };
        // With the card boxes cleared the save writes "0" and ignores the text still in the day
        // boxes, so zero is how "off" is stored.
        EXPECT_EQ(key("Purge_CC_N_Days"), round.cardDays ? QStringLiteral("030") : QStringLiteral("0"));
        EXPECT_EQ(key("Purge_CC_LogRefer_N_Days"), round.cardDays ? QStringLiteral("20") : QStringLiteral("0"));
        EXPECT_EQ(key("Purge_CC_While_Archiving"), round.cardDays ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(key("ReferenceDateFormat"), QString::fromLatin1(round.format));
        EXPECT_EQ(key("ArrivalDateFormat"), QString());
        EXPECT_EQ(key("MapURL"), QStringLiteral("https://maps.example.com/q"));
        EXPECT_EQ(key("OnHoldName"), QStringLiteral("Waiting"));
        EXPECT_EQ(key("PendingForeColor"), QString::number(255 + round.parity));
        // Keys hold the fixed words True and False even though this round has set its own word for
        // true, such as "Vrai".
        EXPECT_EQ(key("UseGridAltColor"), round.useAlt ? QStringLiteral("True") : QStringLiteral("False"));
        // Switches are 1 or 0 whatever the words.
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM GlobalValues WHERE ") +
                             BooleanOptionColumn(QStringLiteral("UseGuestID")) + QStringLiteral(" = ?"),
                         {round.guestId ? 1 : 0})
                      .toInt(),
                  1);

        // A new start loads the stored options, and the next opening shows them.
        window.reset();
        // Clearing the globals between closing the old window and loading means the values shown
        // next can have come from storage alone, not from what the save left in memory.
        resetOptionGlobals();
        // Zero means the load succeeded; going on after a failed load would only compare defaults.
        ASSERT_EQ(GetGlobalValues(), 0);
        auto again = open();
        for (int index = 0; index < static_cast<int>(std::size(kSwitches)); ++index)
            EXPECT_EQ(kSwitches[index].box(*again)->isChecked(), index % 2 == round.parity) << kSwitches[index].option;
        EXPECT_EQ(again->chkSecurity[2]->isChecked(), round.strong);
        EXPECT_EQ(again->chkDisableGuest->isChecked(), round.guestDisabled);
        EXPECT_EQ(again->chkGuestCanPrint->isChecked(), round.guestPrint);
        EXPECT_EQ(again->chkGuestIDMand->isChecked(), round.guestIdMandatory);
        EXPECT_EQ(again->optCityCross[1]->isChecked(), round.crossStreets);
        EXPECT_EQ(again->txtDefaultCountry->text(), QString::fromUtf8(round.country));
        EXPECT_EQ(again->txtTrueValue->text(), QString::fromLatin1(round.trueWord));
        EXPECT_EQ(again->cboLanguage->currentData().toInt(), round.language);
        QLineEdit* shown[5] = {again->txtResendInterval, again->txtLogonDays, again->txtLogonAttempts,
                               again->txtPasswordDays, again->txtInactiveMinutes};
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ(shown[index]->text(), QString::fromLatin1(round.numbers[index]));
        EXPECT_EQ(again->chkSecurity[5]->isChecked(), round.cardDays);
        EXPECT_EQ(again->txtCCPurgeDays->text(), QStringLiteral("30")); // as a number, or the design value
        EXPECT_EQ(again->cboReferenceDateFormat->currentText(), QString::fromLatin1(round.format));
        // The stored format is empty, so this is the window's fallback and not a value that was
        // saved.
        EXPECT_EQ(again->cboArrivalDateFormat->currentText(), QStringLiteral("Long Date"));
        EXPECT_EQ(again->txtGoogleURL->text(), QStringLiteral("https://maps.example.com/q"));
        EXPECT_EQ(again->txtOnHold->text(), QStringLiteral("Waiting"));
        EXPECT_EQ(again->cpPending[0]->Color(), 255 + round.parity);
        EXPECT_EQ(again->chkUseAlt->isChecked(), round.useAlt);
    }
}

// Each case starts from cleared settings, stores something, opens a new window and looks at the
// boxes. The cases cover stored values that the window must reconcile or replace, not just ones it
// could have saved itself.
TEST_P(frmConfigOptTest, OpeningShowsTheStoredOptions)
{
    struct Case
    {
        const char* label;
        // Runs after the reset and before the window opens, so the window meets the value while
        // loading.
        std::function<void()> store;
        std::function<void(frmConfigOpt&)> check;
    };
    // Builds a store step that runs later, so the list of flags is captured by value; the
    // parameter itself is gone by then. The column name is looked up and joined into the
    // statement, while the value is bound.
    const auto setFlags = [this](std::vector<std::pair<const char*, bool>> flags) {
        return [this, flags] {
            for (const auto& [name, on] : flags)
                Sql::exec(db(),
                          QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                              QStringLiteral(" = ?"),
                          {on});
        };
    };
    // Keeps the bare pointers until the case runs, so pass string literals; the buffer of a
    // temporary string would no longer exist.
    const auto setKey = [](const char* key, const char* value) {
        return [key, value] { SetValueFromKey(QLatin1String(key), QLatin1String(value)); };
    };
    // For a cleared box, days is the design value 30 and not the stored text: "0", an empty text
    // and "ten" all end up as "30" with the box off.
    const auto cardBox = [](bool ticked, const char* days) {
        return [ticked, days](frmConfigOpt& w) {
            EXPECT_EQ(w.chkSecurity[5]->isChecked(), ticked);
            EXPECT_EQ(w.txtCCPurgeDays->text(), QLatin1String(days));
        };
    };
    // The logbook box falls back to 15 and, unlike the card box, shows the stored text as it
    // stands: "020" stays "020".
    const auto logbookBox = [](bool ticked, const char* days) {
        return [ticked, days](frmConfigOpt& w) {
            EXPECT_EQ(w.chkSecurity[7]->isChecked(), ticked);
            EXPECT_EQ(w.txtLogCCPurgeDays->text(), QLatin1String(days));
        };
    };
    // The stored word is matched whatever its letter case, so "TRUE" ticks the box, but "yes" does
    // not.
    const auto archiving = [](bool ticked) {
        return [ticked](frmConfigOpt& w) { EXPECT_EQ(w.chkSecurity[6]->isChecked(), ticked); };
    };
    // An index of -1 means no entry is selected. The stored format must match in letter case too:
    // "DD.MM.YY" selects entry 7, "dd.mm.yy" selects nothing, and a missing key selects entry 0.
    const auto referenceFormat = [](int index) {
        return [index](frmConfigOpt& w) { EXPECT_EQ(w.cboReferenceDateFormat->currentIndex(), index); };
    };
    const Case cases[] = {
        {"guest disabled and allowed to print", setFlags({{"GuestDisabled", true}, {"GuestPrintAbility", true}}),
         [](frmConfigOpt& w) {
             // When both flags are stored the print permission wins, and the guest is shown as not
             // disabled.
             EXPECT_FALSE(w.chkDisableGuest->isChecked());
             EXPECT_TRUE(w.chkGuestCanPrint->isChecked());
         }},
        {"guest disabled", setFlags({{"GuestDisabled", true}}),
         [](frmConfigOpt& w) {
             EXPECT_TRUE(w.chkDisableGuest->isChecked());
             EXPECT_FALSE(w.chkGuestCanPrint->isChecked());
         }},
        {"guest ID mandatory without guest ID", setFlags({{"UseGuestIDMand", true}}),
         [](frmConfigOpt& w) {
             // A mandatory ID implies the ID, so the window ticks both although just one flag is
             // stored.
             EXPECT_TRUE(w.chkGuestID->isChecked());
             EXPECT_TRUE(w.chkGuestIDMand->isChecked());
         }},
        {"guest ID alone", setFlags({{"UseGuestID", true}}),
         [](frmConfigOpt& w) {
             EXPECT_TRUE(w.chkGuestID->isChecked());
             EXPECT_FALSE(w.chkGuestIDMand->isChecked());
         }},
        {"card days 45", setKey("Purge_CC_N_Days", "45"), cardBox(true, "45")},
        {"card days 0", setKey("Purge_CC_N_Days", "0"), cardBox(false, "30")},
        {"card days empty", setKey("Purge_CC_N_Days", ""), cardBox(false, "30")},
        {"card days no number", setKey("Purge_CC_N_Days", "ten"), cardBox(false, "30")},
        {"logbook days 020", setKey("Purge_CC_LogRefer_N_Days", "020"), logbookBox(true, "020")},
        {"logbook days 0", setKey("Purge_CC_LogRefer_N_Days", "0"), logbookBox(false, "15")},
        {"logbook days empty", setKey("Purge_CC_LogRefer_N_Days", ""), logbookBox(false, "15")},
        {"logbook days no number", setKey("Purge_CC_LogRefer_N_Days", "x"), logbookBox(false, "15")},
        {"archiving true", setKey("Purge_CC_While_Archiving", "true"), archiving(true)},
        {"archiving TRUE", setKey("Purge_CC_While_Archiving", "TRUE"), archiving(true)},
        {"archiving yes", setKey("Purge_CC_While_Archiving", "yes"), archiving(false)},
        {"no date format", [] {}, referenceFormat(0)},
        {"stored date format", setKey("ReferenceDateFormat", "DD.MM.YY"), referenceFormat(7)},
        {"date format in other letter case", setKey("ReferenceDateFormat", "dd.mm.yy"), referenceFormat(-1)},
        {"masked mode", [] { gMaskedMode = true; },
         [](frmConfigOpt& w) {
             EXPECT_FALSE(w.picSecurity[0]->isEnabled());
             EXPECT_FALSE(w.picSecurity[1]->isEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sql::exec(db(), QStringLiteral("DELETE FROM QrSettings"));
        // Undoes the flags of the previous case. A new case that sets a flag in another column
        // needs that column added here, or its value carries over into the cases after it.
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DisableGuest = 0, NewBool02 = 0, FutureB16 = 0, "
                                       "FutureB22 = 0"));
        // Must come before store(), because the masked mode case sets this flag there.
        gMaskedMode = false;
        c.store();
        auto window = open();
        c.check(*window);
    }
    // The last case leaves masked mode on, and the window opened below should load in the normal
    // mode.
    gMaskedMode = false;

    // A number beyond the 16-bit range gives the error box and a cleared box.
    SetValueFromKey(QStringLiteral("Purge_CC_N_Days"), QStringLiteral("70000"));
    // Queued before opening because the error box appears while the window is still loading; 70000
    // exceeds 32767, the largest signed 16-bit number.
    prompt.answer(Answer::Ok);
    auto window = open();
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("CheckForCCPolicy of Form frmConfigOpt")));
    EXPECT_FALSE(window->chkSecurity[5]->isChecked());
    EXPECT_TRUE(window->lblArrivalDateFormat->text().contains(QStringLiteral("March 5, 2024")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configuration Options - Maria Lane - Tuesday, March 5, 2024"));
    EXPECT_TRUE(window->cmdSaveOptions->isDefault());
    // Today is March 5, 2024 in these tests. Boxes 0 and 3 open on the first of that month, box 1
    // on January 1 of the year before.
    EXPECT_EQ(window->txtSelect[0]->text(), QStringLiteral("3/1/2024"));
    EXPECT_EQ(window->txtSelect[1]->text(), QStringLiteral("1/1/2023"));
    EXPECT_EQ(window->txtSelect[3]->text(), QStringLiteral("3/1/2024"));
    EXPECT_TRUE(window->txtComputerName->isHidden());
    EXPECT_EQ(window->tcMapProviders->currentIndex(), 1);
}

// A page built elsewhere, recording what the window asks of it.
class RecordingPage : public ConfigOptPage
{
public:
    // The log is shared by reference between pages, so the order of calls across pages shows up in
    // one list.
    explicit RecordingPage(QStringList& log, int tab) : m_log(log), m_tab(tab) {}
    void load() override { m_log << QStringLiteral("load %1").arg(m_tab); }
    void shown() override
    {
        // Logged before the callback runs, so entries caused by the callback would follow this
        // one.
        m_log << QStringLiteral("shown %1").arg(m_tab);
        if (onShown)
            onShown();
    }
    void lockForMaskedMode() override { m_log << QStringLiteral("lock %1").arg(m_tab); }
    // May be empty, in which case shown() just logs; calling an empty std::function would throw.
    std::function<void()> onShown;

private:
    // Not owned: the list must outlive the window that holds the page.
    QStringList& m_log;
    int m_tab;
};

// Page numbers and tab positions differ: without card screening, tab index 7 is page 8. The hooks
// are registered by page number, while the tab strip is driven by index.
TEST_P(frmConfigOptTest, PageSwitchLoadsThePageOnceAndLocksTheSecurityPanelsInMaskedMode)
{
    QStringList log;
    RecordingPage* auditPage = nullptr;
    for (int tab : {8, 11}) {
        // The factories hold references to the local log and auditPage, so no page may be built
        // from them once this test has ended.
        frmConfigOpt::hooks().pages.insert(tab, [&log, &auditPage, tab](frmConfigOpt&, QWidget*) {
            auto page = std::make_unique<RecordingPage>(log, tab);
            // A plain observer: ownership leaves with the returned unique_ptr, and the pointer is
            // good for as long as that page lives.
            if (tab == 8)
                auditPage = page.get();
            return page;
        });
    }

    // Read when a window opens: 8 tabs without card screening, 11 with it. Changing it later in
    // the test takes a new window to show.
    gCardScreening = false;
    auto window = open();
    EXPECT_EQ(window->tbsTab->count(), 8);
    EXPECT_EQ(window->tbsTab->tabText(7), QStringLiteral("User Logon Attempts"));
    // Both pages load at opening, page 11 included, although it has no tab while card screening is
    // off.
    EXPECT_EQ(log, TextList({"load 8", "load 11"}));
    log.clear();

    // A switch started while the page loads only marks the activity.
    ASSERT_NE(auditPage, nullptr);
    // Runs inside the switch to tab 7 and tries to move on to index 2. Emptying gLastActivity
    // first proves that the nested switch is what set it again.
    auditPage->onShown = [&window] {
        gLastActivity = QDateTime();
        window->tbsTab->setCurrentIndex(2);
        EXPECT_TRUE(gLastActivity.isValid());
    };
    window->tbsTab->setCurrentIndex(7);
    // Still page 8: the nested request for index 2 was not carried out.
    EXPECT_EQ(window->currentPage(), 8);
    // Showing the page does not load it a second time.
    EXPECT_EQ(log, TextList({"shown 8"}));
    // Removed so that later page switches run without a nested one.
    auditPage->onShown = {};
    EXPECT_TRUE(window->picSecurity[0]->isEnabled());

    // Set with the window already open, so the lock has to be applied by the next page switch
    // rather than by loading.
    gMaskedMode = true;
    log.clear();
    window->tbsTab->setCurrentIndex(4);
    EXPECT_EQ(window->currentPage(), 5);
    EXPECT_FALSE(window->picSecurity[0]->isEnabled());
    EXPECT_FALSE(window->picSecurity[1]->isEnabled());
    // Both pages are told to lock although the switch goes to page 5, which is neither of them.
    EXPECT_EQ(log, TextList({"lock 8", "lock 11"}));
    gMaskedMode = false;

    gCardScreening = true;
    auto screening = open();
    EXPECT_EQ(screening->tbsTab->count(), 11);
    EXPECT_EQ(screening->tbsTab->tabText(10), QStringLiteral("Suspicious Activity"));
    EXPECT_EQ(screening->tbsTab->tabText(5), QStringLiteral("          Mapping Options          "));
}

TEST_P(frmConfigOptTest, FieldRulesOfTheGuestBoxesAndTheDateFormatPreview)
{
    auto window = open();
    // setChecked() does not emit clicked(), so the handler that applies the rule is called by
    // hand, here and for the boxes below.
    window->chkGuestIDMand->setChecked(true);
    window->chkGuestIDMand_Click();
    EXPECT_TRUE(window->chkGuestID->isChecked());
    window->chkGuestCanPrint->setChecked(true);
    window->chkGuestCanPrint_Click();
    // Printing is still ticked at this point, so disabling the guest is what has to clear it.
    window->chkDisableGuest->setChecked(true);
    window->chkDisableGuest_Click();
    EXPECT_FALSE(window->chkGuestCanPrint->isChecked());

    window->cboReferenceDateFormat->setCurrentIndex(
        window->cboReferenceDateFormat->findText(QStringLiteral("DD.MM.YY")));
    // The preview follows the selection without a save: March 5, 2024 in DD.MM.YY gives 05.03.24.
    EXPECT_EQ(window->lblReferenceDateFormat->text(), QStringLiteral("05.03.24"));

    // Clearing the guest ID and saving clears "Make Mandatory" as well.
    window->chkGuestID->setChecked(false);
    window->cmdSaveOptions_Click();
    EXPECT_FALSE(window->chkGuestIDMand->isChecked());
    EXPECT_FALSE(GetBooleanValue(QStringLiteral("UseGuestIDMand")));
}

// Pressing a swap button must exchange the globals, the two pickers and the painted sample
// together; a second press must bring the first state back.
TEST_P(frmConfigOptTest, SwitchesExchangeARowsColoursAndASecondPressRestoresThem)
{
    auto window = open();
    // The globals and the picker pair of each swap button, and its sample box.
    struct Row
    {
        // Pointers to the globals, so that reading through them after a click gives the swapped
        // value.
        qint32* fore;
        qint32* back;
        std::array<ColorPicker*, 2> pickers;
        // Null for the grid row, which has no sample box; the palette checks are skipped for it.
        QLineEdit* sample;
    };
    frmConfigOpt& w = *window;
    // The rows must stay in the order of the pbSwitch buttons, since one index selects both.
    const Row rows[7] = {{&gIncompleteForeColor, &gIncompleteBackColor, w.cpIncomplete, w.txtSampleIncomplete},
                         {&gOnHoldForeColor, &gOnHoldBackColor, w.cpOnHold, w.txtSampleOnHold},
                         {&gPendingForeColor, &gPendingBackColor, w.cpPending, w.txtSamplePending},
                         {&gCancelledForeColor, &gCancelledBackColor, w.cpCancelled, w.txtSampleCancelled},
                         {&gCompleteForeColor, &gCompleteBackColor, w.cpComplete, w.txtSampleComplete},
                         {&gAllOthersForeColor, &gAllOthersBackColor, w.cpAllOthers, w.txtSampleAllOthers},
                         {&gGridAltColor1, &gGridAltColor2, w.cpAltGrid, nullptr}};
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(index);
        const Row& row = rows[index];
        // Copied before the click, because the pointers will show the exchanged values afterwards.
        const qint32 fore = *row.fore, back = *row.back;
        // With two equal colours a swap would change nothing and the checks would pass without
        // proving anything.
        ASSERT_NE(fore, back);
        w.pbSwitch[index]->click();
        EXPECT_EQ(*row.fore, back);
        EXPECT_EQ(*row.back, fore);
        EXPECT_EQ(row.pickers[0]->Color(), back);
        EXPECT_EQ(row.pickers[1]->Color(), fore);
        if (row.sample) {
            // Takes the stored number apart with red lowest: 0x123456 gives red 0x56, green 0x34
            // and blue 0x12. The sample's text must now have the former back colour.
            EXPECT_EQ(row.sample->palette().color(QPalette::Text),
                      QColor::fromRgb(back & 0xFF, (back >> 8) & 0xFF, back >> 16));
            EXPECT_EQ(row.sample->palette().color(QPalette::Base),
                      QColor::fromRgb(fore & 0xFF, (fore >> 8) & 0xFF, fore >> 16));
        }
        w.pbSwitch[index]->click();
        EXPECT_EQ(*row.fore, fore);
        EXPECT_EQ(*row.back, back);
        EXPECT_EQ(row.pickers[0]->Color(), fore);
    }
    EXPECT_EQ(w.FindSampleTextbox(QStringLiteral("cpAltGrid")), nullptr);
    EXPECT_EQ(w.FindSampleTextbox(QStringLiteral("cpOnHold")), w.txtSampleOnHold);
}

TEST_P(frmConfigOptTest, PickedColoursPaintTheSampleAndAreStoredWithBlackBackAsOne)
{
    auto window = open();
    // Red font for pending, chosen in the colour dialog.
    prompt.onModal([](QObject* dialog) {
        // Acts as the user would: sets red and returns Accepted, which the picker turns into 255,
        // red being the lowest byte.
        static_cast<QColorDialog*>(dialog)->setCurrentColor(Qt::red);
        return int(QDialog::Accepted);
    });
    // Cleared first, so that finding it set again below shows that picking a colour did it.
    window->cmdSaveOptions->setDefault(false);
    window->cpPending[0]->click();
    EXPECT_EQ(gPendingForeColor, 255);
    EXPECT_EQ(window->txtSamplePending->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(window->txtSamplePending->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(window->cmdSaveOptions->isDefault());
    // Cancel changes nothing.
    prompt.onModal([](QObject*) { return int(QDialog::Rejected); });
    // With the dialog rejected, the colour picked before must stay.
    window->cpPending[0]->click();
    EXPECT_EQ(gPendingForeColor, 255);

    window->cpComplete[1]->setColor(0);
    window->cpComplete_Click(1);
    // Black is kept as 0 until the save, which then writes 1 and changes the global to match.
    EXPECT_EQ(gCompleteBackColor, 0);
    window->cpAllOthers[0]->setColor(0x123456);
    window->cpAllOthers_Click(0);
    window->cmdSaveOptions_Click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("CompleteBackColor"), QString()), QStringLiteral("1"));
    EXPECT_EQ(gCompleteBackColor, 1);
    // The colour of all other entries is stored under the option ColorProfile; 0x123456 is written
    // in decimal as 1193046.
    EXPECT_EQ(GetStringValue(QStringLiteral("ColorProfile")), QString::number(0x123456));
    EXPECT_EQ(GetStringValue(QStringLiteral("ColorPending")), QStringLiteral("255"));
}

TEST_P(frmConfigOptTest, DateBoxesStepByDayAndOpenTheCalendarBelowOrAbove)
{
    auto window = open();
    // Shown because the calendar checks below compare positions on the screen.
    window->show();
    // Down and Page Down go back a day, Up and Page Up go forward. The dates cross a leap day, a
    // common February and both year ends; a text that is no date and any other key leave the box
    // alone.
    const struct
    {
        const char* text;
        int key;
        const char* after;
    } steps[] = {
        {"3/1/2024", Qt::Key_Down, "2/29/2024"},  {"3/1/2023", Qt::Key_PageDown, "2/28/2023"},
        {"2/28/2024", Qt::Key_Up, "2/29/2024"},   {"12/31/2024", Qt::Key_PageUp, "1/1/2025"},
        {"1/1/2024", Qt::Key_Down, "12/31/2023"}, {"no date", Qt::Key_Up, "no date"},
        {"3/1/2024", Qt::Key_Left, "3/1/2024"},
    };
    for (const auto& step : steps) {
        window->txtSelect[2]->setText(QLatin1String(step.text));
        pressKey(window->txtSelect[2], step.key);
        EXPECT_EQ(window->txtSelect[2]->text(), QLatin1String(step.after)) << step.text << " " << step.key;
    }

    // The calendar opens on the box's date (today for a box without one), below the upper boxes
    // and above the lower ones.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        QLineEdit* box = window->txtSelect[index];
        // Box 3 gets a text that is no date, so its calendar must open on today, March 5, 2024.
        box->setText(index == 3 ? QStringLiteral("soon") : QStringLiteral("2/10/2024"));
        QRect calendarPlace;
        QDate openedOn;
        prompt.onModal([&calendarPlace, &openedOn](QObject* calendar) {
            auto* widget = static_cast<QWidget*>(calendar);
            // pos() includes the window frame but size() does not, so for a calendar with a title
            // bar this rectangle ends above the real lower edge.
            calendarPlace = QRect(widget->pos(), widget->size());
            if (auto* picker = qobject_cast<frmCalendar*>(calendar))
                openedOn = picker->startDate();
            // Closes the calendar without a date being picked.
            return 0;
        });
        window->picDropDown_Click(index);
        const QPoint boxTop = box->mapToGlobal(QPoint(0, 0));
        if (index < 2) {
            EXPECT_EQ(calendarPlace.top(), boxTop.y() + box->height());
        } else {
            // Above the box, its title bar (as big as the window's) included.
            EXPECT_LT(calendarPlace.bottom(), boxTop.y());
            // The gap is at most the title bar plus 1, because QRect::bottom() is top + height -
            // 1. With the box at 500, a calendar 200 high and a title bar of 30, the top is 270,
            // the bottom 469 and the gap 31.
            EXPECT_LE(boxTop.y() - calendarPlace.bottom(),
                      1 + window->geometry().top() - window->frameGeometry().top());
        }
        EXPECT_EQ(calendarPlace.left(), boxTop.x());
        EXPECT_EQ(openedOn, index == 3 ? QDate(2024, 3, 5) : QDate(2024, 2, 10));
    }
    // A locked box opens nothing.
    window->txtSelect[1]->setReadOnly(true);
    window->picDropDown_Click(1);
    // Still the four calendars from the loop; the count would be 5 if the locked box had opened
    // one.
    EXPECT_EQ(prompt.modalWindows().size(), 4);

    // Clearing the profile type leaves no type to choose.
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
    auto withTypes = open();
    EXPECT_EQ(withTypes->cboProfileType->count(), 2); // "No Filter" and the type
    withTypes->imgClear_DblClick();
    // Even the "No Filter" entry is gone, not just the selection.
    EXPECT_EQ(withTypes->cboProfileType->count(), 0);

    prompt.onModal([](QObject* about) {
        EXPECT_EQ(about->objectName(), QStringLiteral("frmAbout"));
        return 0;
    });
    withTypes->imgIcon_DblClick();
    // Four calendars and the about box, which proves that the callback above really ran.
    EXPECT_EQ(prompt.modalWindows().size(), 5);
}

TEST_P(frmConfigOptTest, EveryPageAsAPicture)
{
    // The first six tabs are pages 1 to 6 in order, so the page number is the tab index plus 1.
    gCardScreening = true;
    auto window = open();
    window->show();
    const char* names[6] = {"DefaultValues", "ColorChoices", "SecurityOptions",
                            "UserRights",    "OtherOptions", "MappingOptions"};
    for (int tab = 0; tab < 6; ++tab) {
        window->tbsTab->setCurrentIndex(tab);
        EXPECT_EQ(window->currentPage(), tab + 1);
        SaveWindowShot(window.get(), QStringLiteral("frmConfigOpt_%1").arg(QLatin1String(names[tab])));
    }
    // Changed before the second window opens, since the set of tabs is settled at opening; the
    // first window keeps its 11.
    gCardScreening = false;
    auto eightTabs = open();
    eightTabs->show();
    SaveWindowShot(eightTabs.get(), QStringLiteral("frmConfigOpt_WithoutCardScreening"));
    // Each number box of the security page sits inside its check box, clear of the words.
    for (QLineEdit* box : {window->txtLogonDays, window->txtLogonAttempts, window->txtPasswordDays,
                           window->txtInactiveMinutes, window->txtCCPurgeDays, window->txtLogCCPurgeDays}) {
        // geometry() is given in the parent's coordinates, so it can be compared directly with the
        // check box's own rectangle.
        QWidget* check = box->parentWidget();
        EXPECT_TRUE(check->rect().contains(box->geometry())) << box->objectName().toStdString();
    }
}

} // namespace

// TEST_P bodies run only when their suite is instantiated with parameters, so the name here must
// be the fixture class used above.
QUORVEL_DB_TEST_SUITE(frmConfigOptTest);
