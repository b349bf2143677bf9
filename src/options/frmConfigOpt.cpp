/*
 * Loads the options window, keeps its linked controls consistent, checks its number boxes and
 * decides whether it may close. Form_Load copies stored options and globals into the controls,
 * lets the extra pages load theirs, and last takes a snapshot of what is shown; hasUnsavedChanges
 * compares against that snapshot and also asks each extra page. Tabs count from 1 in m_pages,
 * picTab and m_currentPage but from 0 in the tab strip. m_tabBusy and m_checkingBox keep the tab
 * change and the range check from starting again inside themselves.
 */
#include "frmConfigOpt.h"

#include "AuditPage.h"
#include "ColorPicker.h"
#include "CorrespondencePage.h"
#include "OptionStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/OtherDataFill.h>
#include <common/TabStrip.h>
#include <common/UnsavedChanges.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// The two date-format boxes offer these, in this order.
QStringList configDateFormats()
{
    // loadDateFormats looks the stored text up among these entries, so rewording one leaves
    // installations that stored the old wording with no entry selected. The first entry stands in
    // when nothing is stored.
    return {QStringLiteral("Long Date"), QStringLiteral("MMMM DD, YYYY"), QStringLiteral("Short Date"),
            QStringLiteral("DD/MM/YY"),  QStringLiteral("DD/MM/YYYY"),    QStringLiteral("YYYY/MM/DD"),
            QStringLiteral("MM/DD/YY"),  QStringLiteral("DD.MM.YY")};
}

} // namespace

frmConfigOpt::Hooks frmConfigOpt::defaultHooks()
{
    // The pages whose controls live in files of their own add their line here, by tab.
    Hooks hooks;
    AuditPage::addTo(hooks);
    CorrespondencePage::addTo(hooks);
    return hooks;
}

frmConfigOpt::Hooks& frmConfigOpt::hooks()
{
    // Built on the first call and shared from then on. The reference lets a caller change the
    // hooks for everyone who asks later.
    static Hooks hooks = defaultHooks();
    return hooks;
}

frmConfigOpt::~frmConfigOpt() = default;

// The extra page of a tab, counted from 1, or null for a tab that has none. The window keeps
// ownership of the page.
ConfigOptPage* frmConfigOpt::page(int tab) const
{
    const auto found = m_pages.find(tab);
    return found == m_pages.end() ? nullptr : found->second.get();
}

void frmConfigOpt::makeSaveDefault()
{
    cmdSaveOptions->setDefault(true);
}

void frmConfigOpt::Form_Load()
{
    for (QPushButton* swap : pbSwitch)
        swap->setIconSize(QSize(24, 24));
    setWindowTitle(QStringLiteral("Configuration Options - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));

    // The strip's index 0 is page 1. With m_currentPage set first, a tab click raised by the next
    // line finds its page already current and does nothing.
    m_currentPage = 1;
    tbsTab->setCurrentIndex(0);
    m_stack->setCurrentWidget(picTab[1]);

    lblComputerName->hide();
    txtComputerName->hide();
    cmdWhoAmI->hide();
    picSQLOptions->show();
    GetOtherData(cboProfileType, QStringLiteral("ProType"), false, false, false);

    // Without card screening the three card audit pages are not offered.
    if (!gCardScreening) {
        // Tabs are taken off the end, so the first eight keep their indexes and still match their
        // panels in picTab.
        while (tbsTab->count() > 8)
            tbsTab->removeTab(tbsTab->count() - 1);
    }

    // One of the two buttons is enabled at a time: an existing page can be edited, a missing one
    // created, and an existing page is not created over.
    const bool pageExists = FileExists(GeneralMessagePagePath());
    cmdEditCenter->setEnabled(pageExists);
    cmdCreateCenter->setEnabled(!pageExists);

    const QDate firstOfMonth(Clock::today().year(), Clock::today().month(), 1);
    // On 15 March 2024 the boxes would start at 1 March 2024, except for the second, which starts
    // at 1 January 2023.
    const QDate dates[4] = {firstOfMonth, QDate(Clock::today().year() - 1, 1, 1), firstOfMonth, firstOfMonth};
    for (int index = 0; index < 4; ++index) {
        picDropDown[index]->setPixmap(DropDownArrow(false));
        txtSelect[index]->setText(Vb::shortDate(dates[index]));
    }

    // A language that is not in the list gives index -1, which leaves the box without a selection.
    cboLanguage->setCurrentIndex(cboLanguage->findData(gLanguageID));
    loadSwitches();
    loadCardRetention();
    m_colors->loadColors();
    loadDateFormats();

    // There is no map program to find on this system: the Google page is the one shown, and the
    // stored MapPoint keys are neither loaded nor written.
    tcMapProviders->setCurrentIndex(1);
    m_mapPointLoaded = false;
    txtGoogleURL->setText(GetValueFromKey(QStringLiteral("MapURL"), QString()));

    // If the two words cannot be had, their boxes keep the text they already hold.
    if (const auto words = GetTrueFalseValues()) {
        txtTrueValue->setText(words->first);
        txtFalseValue->setText(words->second);
    }
    txtResendInterval->setText(QString::number(GetIntegerValue(QStringLiteral("ResendInterval"))));
    txtPasswordDays->setText(QString::number(gPasswordDays));
    txtLogonDays->setText(QString::number(gLogonDays));
    txtLogonAttempts->setText(QString::number(gMaxLogonAttempts));
    txtInactiveMinutes->setText(QString::number(gInactiveMinutes));
    txtDefaultAreaCode->setText(GetStringValue(QStringLiteral("DefaultAreaCode")));
    txtDefaultCountry->setText(GetStringValue(QStringLiteral("DefaultCountry")));
    txtComputerName->setText(GetStringValue(QStringLiteral("MasterComputer")));
    txtOnHold->setText(GetValueFromKey(QStringLiteral("OnHoldName"), QStringLiteral("On Hold")));

    for (const auto& [tab, extra] : m_pages)
        extra->load();

    // The security options can be looked at, not changed, in masked mode.
    for (QFrame* panel : picSecurity)
        panel->setEnabled(!gMaskedMode);
    makeSaveDefault();
    // This must stay the last step. A control filled after the snapshot would count as a change of
    // the user's, and closing an untouched window would find unsaved changes.
    m_savedOptions = shownOptions();
}

// Sets the check boxes from the stored options and globals and runs each box's rule straight after
// setting it. Contradictory stored values are thus settled before Form_Load takes its snapshot and
// do not count as unsaved changes.
void frmConfigOpt::loadSwitches()
{
    using Rule = void (frmConfigOpt::*)();
    const Rule saveDefault = &frmConfigOpt::makeSaveDefault;
    // One row of the tables below. A null rule means that the box has nothing to run after it is
    // set.
    struct Switch
    {
        QCheckBox* box;
        bool on;
        Rule rule; // the box's click rule, run as a click would
    };
    const auto option = [](const QString& name) { return GetBooleanValue(name); };
    // In this order: a box set later may clear one set earlier (the guest and guest-ID pairs).
    const Switch before[] = {
        {chkAvailable, option(BoolOption::kTimeSegments), nullptr},
        {chkDisableLUE, option(BoolOption::kNoLUE), saveDefault},
        {chkSecureContacts, gSecureContacts, saveDefault},
        {chkSecureEvents, gSecureEvents, saveDefault},
        {chkGNotifys, option(BoolOption::kSecureNotifys), saveDefault},
        {chkSecureGroups, gSecureGroups, saveDefault},
        {chkSecureProfiles, gSecureProfiles, saveDefault},
        {chkDisableGuest, option(BoolOption::kGuestDisabled), &frmConfigOpt::chkDisableGuest_Click},
        {chkMsgCtrControl, option(BoolOption::kMsgCtrControl), saveDefault},
        {chkHideRestrict[3], option(BoolOption::kHideCA), saveDefault},
        {chkHideRestrict[0], option(BoolOption::kHideCN), saveDefault},
        {chkHideRestrict[1], option(BoolOption::kHideCD), saveDefault},
        {chkHideRestrict[2], option(BoolOption::kHideEN), saveDefault},
        {chkAuthorizePurge, gAuthorizePurge, saveDefault},
    };
    // The guest pair shows why the order matters. If both options are stored as on,
    // chkDisableGuest is checked here, but the second table checks chkGuestCanPrint later and its
    // rule clears chkDisableGuest again, so printing wins.
    for (const Switch& item : before) {
        item.box->setChecked(item.on);
        if (item.rule)
            (this->*item.rule)();
    }
    const bool crossStreets = option(BoolOption::kCrossStreets);
    optCityCross[crossStreets ? 1 : 0]->setChecked(true);
    const Switch after[] = {
        {chkProperCase, option(BoolOption::kProperCaseName), saveDefault},
        {chkRestrictMessaging, option(BoolOption::kNoMessaging), saveDefault},
        {chkSecurity[0], gInactivateNoLogon, saveDefault},
        {chkSecurity[1], gInactivateFailedLogons, saveDefault},
        {chkSecurity[2], gStrongPasswords, saveDefault},
        {chkSecurity[3], gPasswordExpiry, saveDefault},
        {chkSecurity[4], gInactivityLogoff, saveDefault},
        {chkRental4Restrict, option(BoolOption::kRental), nullptr},
        {chkGotMail, option(BoolOption::kNoMailMsg), saveDefault},
        {chkGuestCanPrint, option(BoolOption::kGuestPrintAbility), &frmConfigOpt::chkGuestCanPrint_Click},
        {chkGuestID, option(BoolOption::kUseGuestID), saveDefault},
        {chkGuestIDMand, option(BoolOption::kUseGuestIDMand), &frmConfigOpt::chkGuestIDMand_Click},
        {chkStartupToday, option(BoolOption::kStartWithToday), saveDefault},
        {chkShowAll, option(BoolOption::kStartWithTodayAll), saveDefault},
        {chkReplaceWB, option(BoolOption::kWhiteboard), saveDefault},
        {chkYTasks, option(BoolOption::kYesterday), saveDefault},
        {chkDoNotSync, option(BoolOption::kDoNotSyncRefDate), nullptr},
        {chkResidential, option(BoolOption::kIsResidential), nullptr},
    };
    // chkGuestID has to come before chkGuestIDMand. With the first stored as off and the second as
    // on, the second one's rule checks chkGuestID; in the opposite order the stored value would
    // clear it again.
    for (const Switch& item : after) {
        item.box->setChecked(item.on);
        if (item.rule)
            (this->*item.rule)();
    }
}

// The stored number of days after which card data is purged, or 0 if the value is empty, not a
// number or too large. Zero and negative numbers can also come back from a stored value, so the
// caller has to test for at least 1.
int frmConfigOpt::CheckForCCPolicy()
{
    const QString value = GetValueFromKey(QStringLiteral("Purge_CC_N_Days"), QString()).trimmed();
    if (!Vb::IsNumeric(value))
        return 0;
    const double days = Vb::toNumber(value);
    // Checked before the conversion, so a number outside CInt's range ends in the error box and
    // counts as no policy.
    if (!Vb::FitsCInt(days)) {
        Prompt::errorBoxOccurredAt(6, QStringLiteral("CheckForCCPolicy"), QStringLiteral("Form frmConfigOpt"),
                                   QStringLiteral("Overflow"));
        return 0;
    }
    return Vb::CInt(days);
}

// Fills the three card retention boxes, chkSecurity 5 to 7. The day boxes are written only when
// their switch is on; otherwise they keep the text they have.
void frmConfigOpt::loadCardRetention()
{
    const int days = CheckForCCPolicy();
    chkSecurity[5]->setChecked(days >= 1);
    if (days >= 1)
        txtCCPurgeDays->setText(QString::number(days));
    const QString logbookDays = GetValueFromKey(QStringLiteral("Purge_CC_LogRefer_N_Days"), QString());
    // The text itself decides here, not a converted number: "30" turns the switch on and is shown
    // as stored, while "0" and an empty value leave it off.
    const bool logbookOn = logbookDays != QLatin1String("0") && Vb::IsNumeric(logbookDays);
    chkSecurity[7]->setChecked(logbookOn);
    if (logbookOn)
        txtLogCCPurgeDays->setText(logbookDays);
    chkSecurity[6]->setChecked(GetValueFromKey(QStringLiteral("Purge_CC_While_Archiving"), QString()).toUpper() ==
                               QLatin1String("TRUE"));
    makeSaveDefault(); // the click rule of the three boxes
}

void frmConfigOpt::loadDateFormats()
{
    const std::pair<QComboBox*, const char*> boxes[] = {{cboReferenceDateFormat, "ReferenceDateFormat"},
                                                        {cboArrivalDateFormat, "ArrivalDateFormat"}};
    for (const auto& [combo, key] : boxes) {
        // Emptied first, so that loading again does not list the formats twice.
        combo->clear();
        combo->addItems(configDateFormats());
        const QString stored = GetValueFromKey(QString::fromLatin1(key), QString());
        // The stored text must match an entry exactly, letter case included.
        combo->setCurrentIndex(stored.isEmpty() ? 0
                                                : combo->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The samples are drawn after both boxes have their selection, so each shows the format that
    // was loaded.
    cboReferenceDateFormat_Click();
    cboArrivalDateFormat_Click();
}

void frmConfigOpt::cboReferenceDateFormat_Click()
{
    lblReferenceDateFormat->setText(Vb::Format(Clock::now(), cboReferenceDateFormat->currentText()));
}

void frmConfigOpt::cboArrivalDateFormat_Click()
{
    lblArrivalDateFormat->setText(Vb::Format(Clock::now(), cboArrivalDateFormat->currentText()));
}

// Disabling guests and letting guests print exclude each other. This rule and
// chkGuestCanPrint_Click clear the other box only when their own has been checked, so both may be
// off, and clearing one never checks the other.
void frmConfigOpt::chkDisableGuest_Click()
{
    makeSaveDefault();
    if (chkDisableGuest->isChecked())
        chkGuestCanPrint->setChecked(false);
}

void frmConfigOpt::chkGuestCanPrint_Click()
{
    makeSaveDefault();
    if (chkGuestCanPrint->isChecked())
        chkDisableGuest->setChecked(false);
}

// A guest ID cannot be mandatory without being in use, so checking this box checks chkGuestID too.
// Unchecking it leaves chkGuestID as it is.
void frmConfigOpt::chkGuestIDMand_Click()
{
    if (chkGuestIDMand->isChecked())
        chkGuestID->setChecked(true);
    makeSaveDefault();
}

// Moves to the page of the selected tab. A call that arrives while another is still at work only
// notes the activity. Each way out after the flag is set has to clear it, or the window would stop
// changing pages.
void frmConfigOpt::tbsTab_Click()
{
    if (m_tabBusy) {
        gLastActivity = Clock::now();
        return;
    }
    m_tabBusy = true;
    const int selected = tbsTab->currentIndex() + 1;
    if (selected == m_currentPage) {
        m_tabBusy = false;
        return;
    }
    // The page prepares itself before the stack switches to it, so the user does not see it half
    // ready.
    if (ConfigOptPage* shown = page(selected))
        shown->shown();
    for (QFrame* panel : picSecurity)
        panel->setEnabled(!gMaskedMode);
    // Runs after shown(), so whatever a page enabled while preparing itself is locked again in
    // masked mode.
    if (gMaskedMode) {
        for (const auto& [tab, extra] : m_pages)
            extra->lockForMaskedMode();
    }
    m_stack->setCurrentWidget(picTab[selected]);
    m_currentPage = selected;
    m_tabBusy = false;
    gLastActivity = Clock::now();
}

void frmConfigOpt::cmdExit_Click()
{
    reject();
}

// Compares contents rather than noting keystrokes: a value that was changed and then put back is
// not an unsaved change.
bool frmConfigOpt::hasUnsavedChanges() const
{
    if (shownOptions() != m_savedOptions)
        return true;
    for (const auto& [tab, page] : m_pages) {
        if (page->hasUnsavedChanges())
            return true;
    }
    return false;
}

// The way out for the Close button, and in Qt also for Escape and the window's close box, so they
// share one check for unsaved changes. The window stays open unless MayCloseWindow agrees.
void frmConfigOpt::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); },
            [this] {
                // Skipped when only an extra page has changes, so the main options are not written
                // needlessly.
                if (shownOptions() != m_savedOptions)
                    cmdSaveOptions_Click();
                // A difference that is still there means the main options were not saved; the
                // extra pages are then left alone.
                if (shownOptions() != m_savedOptions)
                    return;
                // Stops at the first page that fails to save. Pages before it stay saved; those
                // after it are not tried.
                for (const auto& [tab, page] : m_pages) {
                    if (page->hasUnsavedChanges() && !page->saveChanges())
                        return;
                }
            }))
        return;
    gLastActivity = Clock::now();
    done(QDialog::Rejected);
}

namespace {

// The bounds are both allowed values. A null message marks a box that has no rule.
struct RangeRule
{
    int low;
    int high;
    const char* message;
};

} // namespace

// True if the box holds a number within its limits or has no limits. Otherwise it shows the
// message, puts the focus back into the box and returns false. For logon attempts 3 and 9 pass,
// while 2, 10 and an empty box do not.
bool frmConfigOpt::numberBoxInRange(QLineEdit* box)
{
    RangeRule rule{0, 0, nullptr};
    if (box == txtInactiveMinutes)
        rule = {10, 60, "The range of valid values for Inactive Minutes is from 10 to 60 Minutes.  Thank you."};
    else if (box == txtLogonAttempts)
        rule = {3, 9, "The range of valid values for Logon Attempts is from 3 to 9 Attempts.  Thank you."};
    else if (box == txtLogonDays)
        rule = {10, 90, "The range of valid values for Logon Days is from 10 to 90 Days.  Thank you."};
    else if (box == txtPasswordDays)
        rule = {30, 180, "The range of valid values for Password Days is from 30 to 180 Days.  Thank you."};
    if (!rule.message)
        return true;
    // A text that is no number gets the range message as well.
    const QString text = box->text().trimmed();
    if (Vb::IsNumeric(text)) {
        const double value = Vb::toNumber(text);
        if (value >= rule.low && value <= rule.high)
            return true;
    }
    // The message takes the focus away from the box, which would start this check again through
    // eventFilter and show a second message. The earlier value is put back instead of plain false,
    // so a nested call does not end the protection of the outer one.
    const bool checking = m_checkingBox;
    m_checkingBox = true;
    Prompt::msgBox(QString::fromLatin1(rule.message));
    box->setFocus();
    m_checkingBox = checking;
    return false;
}

// This and the three functions below run the check on demand and return its answer. Unlike the
// path through eventFilter, they do not ask why the focus moved or whether the box is enabled.
bool frmConfigOpt::txtInactiveMinutes_LostFocus()
{
    return numberBoxInRange(txtInactiveMinutes);
}

bool frmConfigOpt::txtLogonAttempts_LostFocus()
{
    return numberBoxInRange(txtLogonAttempts);
}

bool frmConfigOpt::txtLogonDays_LostFocus()
{
    return numberBoxInRange(txtLogonDays);
}

bool frmConfigOpt::txtPasswordDays_LostFocus()
{
    return numberBoxInRange(txtPasswordDays);
}

// Passes key and mouse events of the date boxes and their arrows to the matching handlers and
// checks a number box when the user leaves it. Nothing is swallowed here: each event still goes on
// to QDialog.
bool frmConfigOpt::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    for (int index = 0; index < 4; ++index) {
        if (watched == txtSelect[index] && type == QEvent::KeyPress)
            txtSelect_KeyDown(index, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (watched == picDropDown[index]) {
            if (type == QEvent::MouseButtonPress)
                picDropDown_MouseDown(index);
            else if (type == QEvent::MouseButtonRelease)
                picDropDown_MouseUp(index);
            else if (type == QEvent::FocusOut)
                picDropDown_LostFocus(index);
        }
    }
    if (type == QEvent::FocusOut && !m_checkingBox) {
        // Qt has already moved the focus when this event arrives, so focusWidget() names the
        // control being entered, not the one being left.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another window or a menu is no leaving of the box; nor is Close, which
        // drops what was typed anyway.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                             QApplication::focusWidget() != cmdExit;
        // A disabled box is passed over, for instance in a panel locked by masked mode: the user
        // could not correct its value, and it cannot take the focus back.
        for (QLineEdit* box : {txtInactiveMinutes, txtLogonAttempts, txtLogonDays, txtPasswordDays}) {
            if (watched == box && leaving && box->isEnabled())
                numberBoxInRange(box);
        }
    }
    return QDialog::eventFilter(watched, event);
}
