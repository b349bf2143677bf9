/*
 * Tests the Save of the configuration window against the database and the option globals. Most
 * tests open the window through the fixture, set its controls, script the answers to the expected
 * boxes, trigger a Save by key, handler or closing, and then compare the stores and globals with
 * what they held before. The answers have to be queued before the action that raises the boxes,
 * and they are used in order. The race test instead starts two programs that store whole option
 * sets directly, and checks that the values of the two never mix.
 */
#include "ConfigOptFixture.h"

#include <options/ColorPicker.h>
#include <options/OptionStore.h>

#include <platform/db/Db.h>
#include <platform/db/Transaction.h>
#include <startup/OptionReaders.h>
#include <startup/PasswordChange.h>

#include "CloseWays.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Prompt::Answer;

// Compared whole with the text of the box, line ends included: this message breaks its lines with
// a lone carriage return, the two card messages below with a carriage return and line feed.
const QString kResendMessage = QStringLiteral("The Default Interval for Resending Messages\r"
                                              "must fall within the range of 10 to 60 minutes.  Please\r"
                                              "change the Default Interval to meet these requirements.");
const QString kCardMessage =
    QStringLiteral("The number of days Credit Cards are allowed must\r\nbe between 15 and 360.");
const QString kLogbookCardMessage = QStringLiteral(
    "The number of days Credit Cards are allowed to be stored after the\r\nReference date must be between 1 and 360.");

// Adds to the fixture the accounts on which the account-wide effects of a Save can be counted.
// Together with the factory manager there are three of them.
class ConfigOptionsSaveTest : public ConfigOptTest
{
protected:
    // An ordinary member of staff and a support account besides the factory manager.
    void addAccounts()
    {
        // The profile is the first five letters and the initials the first two: Maria Lane becomes
        // "Maria" and "Ma". The password 'stored' and the logon date 2024/01/02 are recognisable
        // values that show later whether a Save touched them.
        for (const char* name : {"Maria Lane", "Tolvane Support"})
            ASSERT_TRUE(Sql::exec(
                db(),
                QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Password, Zedodidur, "
                               "Status, LastLogon) VALUES (?, ?, 'stored', ?, 'A', '2024/01/02')"),
                {QString::fromLatin1(name).left(5), QString::fromLatin1(name).left(2), QString::fromLatin1(name)}));
        // The administrator logged on is the stored Maria Lane, in place of the account the fixture
        // made, so that the saves count these accounts only.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = ?"), {gConciergeID}));
        // This id named the account just deleted, so it is dropped before the administrator is
        // logged on again.
        gConciergeID = 0;
        StoreLogonFlags(true, gRestricted);
    }
    // An account whose PWChangeDue is null is not counted, as SQL does not treat null as different
    // from 0. A failed query also gives 0, so a zero here is worth reading beside the other
    // checks.
    int marked() { return column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE PWChangeDue <> 0")).toInt(); }
};

// Each case types one value into one box of a fresh window and saves with Enter. A refusal must
// show its message, return to the box and leave the stores alone; an accepted value must be found
// in its own store.
TEST_P(ConfigOptionsSaveTest, RefusalsTypedAndSavedWithEnterStoreNothing)
{
    struct Case
    {
        // A pointer to member, because each case opens its own window and the box can only be
        // looked up once that window exists.
        QLineEdit* frmConfigOpt::*box;
        int check; // the check box that puts the box in force, -1 for none
        const char* typed;
        const QString* message; // nullptr: the Save stores the value
        const char* stored;     // the stored value of an accepted Save
    };
    const QString logonDays =
        QStringLiteral("The range of valid values for Logon Days is from 10 to 90 Days.  Thank you.");
    const QString attempts =
        QStringLiteral("The range of valid values for Logon Attempts is from 3 to 9 Attempts.  Thank you.");
    const QString passwordDays =
        QStringLiteral("The range of valid values for Password Days is from 30 to 180 Days.  Thank you.");
    const QString minutes =
        QStringLiteral("The range of valid values for Inactive Minutes is from 10 to 60 Minutes.  Thank you.");
    // The cases sit on the edges of each range: for the resend interval 9 and 61 are refused, 10
    // and 60 stored. Card days are kept as typed, so "015" stays "015", and an empty box there is
    // stored as "0", while an empty resend interval or logon attempts box is refused.
    const Case cases[] = {
        {&frmConfigOpt::txtResendInterval, -1, "9", &kResendMessage, nullptr},
        {&frmConfigOpt::txtResendInterval, -1, "61", &kResendMessage, nullptr},
        {&frmConfigOpt::txtResendInterval, -1, "", &kResendMessage, nullptr},
        {&frmConfigOpt::txtResendInterval, -1, "-", &kResendMessage, nullptr},
        {&frmConfigOpt::txtResendInterval, -1, "10", nullptr, "10"},
        {&frmConfigOpt::txtResendInterval, -1, "60", nullptr, "60"},
        {&frmConfigOpt::txtCCPurgeDays, 5, "14", &kCardMessage, nullptr},
        {&frmConfigOpt::txtCCPurgeDays, 5, "361", &kCardMessage, nullptr},
        {&frmConfigOpt::txtCCPurgeDays, 5, "015", nullptr, "015"},
        {&frmConfigOpt::txtCCPurgeDays, 5, "360", nullptr, "360"},
        {&frmConfigOpt::txtCCPurgeDays, 5, "", nullptr, "0"},
        {&frmConfigOpt::txtLogCCPurgeDays, 7, "0", &kLogbookCardMessage, nullptr},
        {&frmConfigOpt::txtLogCCPurgeDays, 7, "361", &kLogbookCardMessage, nullptr},
        {&frmConfigOpt::txtLogCCPurgeDays, 7, "1", nullptr, "1"},
        {&frmConfigOpt::txtLogonDays, -1, "9", &logonDays, nullptr},
        {&frmConfigOpt::txtLogonDays, -1, "91", &logonDays, nullptr},
        {&frmConfigOpt::txtLogonDays, -1, ".", &logonDays, nullptr},
        {&frmConfigOpt::txtLogonDays, -1, "90", nullptr, "90"},
        {&frmConfigOpt::txtLogonAttempts, -1, "2", &attempts, nullptr},
        {&frmConfigOpt::txtLogonAttempts, -1, "", &attempts, nullptr},
        {&frmConfigOpt::txtLogonAttempts, -1, "9", nullptr, "9"},
        {&frmConfigOpt::txtPasswordDays, -1, "29", &passwordDays, nullptr},
        {&frmConfigOpt::txtPasswordDays, -1, "181", &passwordDays, nullptr},
        {&frmConfigOpt::txtPasswordDays, -1, "30", nullptr, "30"},
        {&frmConfigOpt::txtInactiveMinutes, -1, "9", &minutes, nullptr},
        {&frmConfigOpt::txtInactiveMinutes, -1, "61", &minutes, nullptr},
        {&frmConfigOpt::txtInactiveMinutes, -1, "10", nullptr, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto window = open();
        window->show();
        QLineEdit* box = (*window).*c.box;
        SCOPED_TRACE(box->objectName().toStdString());
        if (c.check >= 0)
            window->chkSecurity[c.check]->setChecked(true);
        // An option unrelated to the box under test. An accepted Save must store it along with the
        // box's value, which shows that the whole window was saved.
        window->txtDefaultCountry->setText(QStringLiteral("Chile"));
        // Typing adds to what the box holds, so the loaded value has to go first. The focus is set
        // because the Enter key and the later focus check both start from this box.
        box->clear();
        box->setFocus();
        type(box, QLatin1String(c.typed));
        // Proves that the key filter let every character through, even "-" and ".". Otherwise a
        // refusal below could be about a different text from the one in the table.
        ASSERT_EQ(box->text(), QLatin1String(c.typed));
        const QStringList before = storeSnapshot();
        prompt.clear();
        // An answer is queued only where a box is expected; the accepted cases must run without
        // any.
        if (c.message)
            prompt.answer(Answer::Ok);
        pressKey(box, Qt::Key_Return);
        if (c.message) {
            ASSERT_EQ(prompt.messages().size(), 1);
            const Prompt::Message& shown = prompt.messages().constFirst();
            EXPECT_EQ(shown.text, *c.message);
            EXPECT_EQ(shown.buttons, Prompt::Buttons::Ok);
            // The two card boxes are also the only ones with a check box, so the index doubles as
            // the sign of their different style: an information icon and the title "Invalid Days".
            const bool cardBox = c.check >= 0;
            EXPECT_EQ(shown.icon, cardBox ? Prompt::Icon::Information : Prompt::Icon::None);
            EXPECT_EQ(shown.title, cardBox ? QStringLiteral("Invalid Days") : Prompt::applicationTitle());
            EXPECT_EQ(window->focusWidget(), box);
            EXPECT_EQ(storeSnapshot(), before);
            continue;
        }
        EXPECT_TRUE(prompt.messages().isEmpty());
        EXPECT_EQ(GetStringValue(QStringLiteral("DefaultCountry")), QStringLiteral("Chile"));
        // Reads every box's value back through the reader of its store, after the Save. Logon
        // attempts are kept under the name FutureD4. Numbers are turned into text without
        // decimals, so a stored 90.0 compares equal to "90".
        const std::pair<QLineEdit * frmConfigOpt::*, QString> stored[] = {
            {&frmConfigOpt::txtResendInterval, QString::number(GetIntegerValue(QStringLiteral("ResendInterval")))},
            {&frmConfigOpt::txtCCPurgeDays, GetValueFromKey(QStringLiteral("Purge_CC_N_Days"), QString())},
            {&frmConfigOpt::txtLogCCPurgeDays, GetValueFromKey(QStringLiteral("Purge_CC_LogRefer_N_Days"), QString())},
            {&frmConfigOpt::txtLogonDays, QString::number(GetDoubleValue(QStringLiteral("LogonDays")))},
            {&frmConfigOpt::txtLogonAttempts, QString::number(GetDoubleValue(QStringLiteral("FutureD4")))},
            {&frmConfigOpt::txtPasswordDays, QString::number(GetDoubleValue(QStringLiteral("PasswordDays")))},
            {&frmConfigOpt::txtInactiveMinutes, QString::number(GetDoubleValue(QStringLiteral("InactiveMinutes")))},
        };
        // Only the pair belonging to the box of this case is compared; the other boxes kept
        // whatever the window loaded.
        for (const auto& [member, value] : stored) {
            if (member == c.box) {
                EXPECT_EQ(value, QLatin1String(c.stored));
            }
        }
        Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = '' WHERE StringName = 'FutureT3'"));
    }
}

// Makes a Save fail at its last store after the others have been written, then checks that stores
// and globals are unchanged and that the same window can save once the store is back.
TEST_P(ConfigOptionsSaveTest, AFailureHalfWayLeavesEveryStoreAndGlobalAsItWas)
{
    addAccounts();
    auto window = open();
    window->chkSecurity[0]->setChecked(true); // stamps every last logon
    window->chkSecurity[2]->setChecked(true); // marks every ordinary account
    window->chkGuestID->setChecked(true);     // adds the indicator type
    window->txtDefaultCountry->setText(QStringLiteral("Portugal"));
    window->txtTrueValue->setText(QStringLiteral("Sim"));
    window->txtComputerName->setText(QStringLiteral("BACKUP"));
    // The language is found by the id attached to its entry, not by its row, so the list may be
    // reordered. The same 5 is expected in gLanguageID after the successful Save.
    window->cboLanguage->setCurrentIndex(window->cboLanguage->findData(5));
    window->chkUseAlt->setChecked(false);
    // The pick reaches gCompleteBackColor through the click handler, before any Save. That is why
    // this global is expected at 0 after the failure while the others keep their old values.
    window->cpComplete[1]->setColor(0);
    window->cpComplete_Click(1);
    bool saved = false;
    // Stands in for the opener, which must hear of a Save only when it succeeded. The lambda
    // refers to a local variable; the fixture puts the default hooks back in TearDown.
    frmConfigOpt::hooks().optionsSaved = [&saved] { saved = true; };
    const QStringList before = storeSnapshot();
    {
        // The settings are written last: everything before them must be undone.
        MissingTable away(db(), QStringLiteral("QrSettings"));
        // The Yes goes to the strong-password question, which comes before anything fails, and the
        // Ok to the error box.
        prompt.answer(Answer::Yes).answer(Answer::Ok);
        window->cmdSaveOptions_Click();
    }
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(
        prompt.texts().constLast().contains(QStringLiteral("Occurred at:  cmdSaveOptions_Click of Form frmConfigOpt")));
    EXPECT_EQ(prompt.messages().constLast().icon, Prompt::Icon::Exclamation);
    EXPECT_EQ(storeSnapshot(), before);
    EXPECT_FALSE(saved);
    // The globals must change only with a Save that succeeds. If they were set on the way, the
    // running program would follow options that the database does not hold.
    EXPECT_FALSE(gInactivateNoLogon);
    EXPECT_FALSE(gStrongPasswords);
    EXPECT_EQ(gTrueValue, QStringLiteral("1"));
    EXPECT_EQ(gLanguageID, 0);
    EXPECT_TRUE(gMasterComputer.isEmpty());
    EXPECT_TRUE(gUseGridAltColor);
    EXPECT_EQ(gCompleteBackColor, 0); // as picked: not yet turned into the stored 1

    // The same Save succeeds once the store is back, and the opener hears of it.
    prompt.clear();
    // The window still holds every edit, so the second attempt asks the strong-password question
    // again. No error box follows this time, and one answer is enough.
    prompt.answer(Answer::Yes);
    window->cmdSaveOptions_Click();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(gStrongPasswords);
    EXPECT_EQ(gLanguageID, 5);
    EXPECT_EQ(gMasterComputer, QStringLiteral("BACKUP"));
    // The picked 0 is stored as 1, and the global follows once the Save has succeeded.
    EXPECT_EQ(gCompleteBackColor, 1);
    EXPECT_EQ(gTrueValue, QStringLiteral("Sim"));
    EXPECT_EQ(GetStringValue(QStringLiteral("DefaultCountry")), QStringLiteral("Portugal"));
    // Exactly one row, although the Save ran twice: the indicator type added by the first attempt
    // was undone with the rest.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ProfileTS WHERE PreferenceType = 'GuestID'")).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE LastLogon <> '2024/03/05'")).toInt(), 0);
}

TEST_P(ConfigOptionsSaveTest, StrongPasswordsMarkEveryOrdinaryAccountInsteadOfResettingPasswords)
{
    addAccounts();
    const QString question = QStringLiteral(
        "If you select to use Strong Passwords then ALL Users must choose a new Password at their next Logon.  "
        "Do you wish to proceed with this change?");
    // Counted before any Save and compared after the Yes, to show that marking an account leaves
    // its password alone.
    const QVariant passwords = column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE Password = 'stored'"));

    // No: stored off, and the window shows it.
    auto window = open();
    window->chkSecurity[2]->setChecked(true);
    prompt.answer(Answer::No);
    window->cmdSaveOptions_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().constFirst().text, question);
    EXPECT_EQ(prompt.messages().constFirst().buttons, Prompt::Buttons::YesNo);
    // After a No the Save still goes through, but with the option off, and the box is unchecked so
    // that the window agrees with the store.
    EXPECT_FALSE(window->chkSecurity[2]->isChecked());
    EXPECT_FALSE(GetBooleanValue(QStringLiteral("StrongPasswords")));
    EXPECT_EQ(marked(), 0);

    // Yes: only the ordinary account is marked, and no password changes.
    window->chkSecurity[2]->setChecked(true);
    prompt.clear();
    prompt.answer(Answer::Yes);
    window->cmdSaveOptions_Click();
    EXPECT_TRUE(GetBooleanValue(QStringLiteral("StrongPasswords")));
    EXPECT_TRUE(gStrongPasswords);
    // Looked up by the profile name, the first five letters of Maria Lane.
    EXPECT_TRUE(PasswordChangeDue(QStringLiteral("Maria")));
    // One of the three accounts: the support account and the factory manager are passed over.
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE Password = 'stored'")), passwords);

    // Already on: no question, and no new marks.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET PWChangeDue = 0"));
    prompt.clear();
    // The option is now on both in the store and in the window. The question and the marks belong
    // to the change from off to on, so this Save must bring neither.
    window->cmdSaveOptions_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(marked(), 0);
}

// The stamp gives every account a fresh start when the rule is switched on. Repeating it at each
// Save would keep renewing old logons, so the second Save must leave the dates alone.
TEST_P(ConfigOptionsSaveTest, SwitchingTheInactivityRuleOnStampsEveryLastLogonOnce)
{
    addAccounts();
    auto window = open();
    window->chkSecurity[0]->setChecked(true);
    window->cmdSaveOptions_Click();
    // Three accounts: the factory manager and the two added above. The date is the day the
    // fixture's clock is set to.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE LastLogon = '2024/03/05'")).toInt(), 3);
    EXPECT_TRUE(gInactivateNoLogon);
    // Moves the dates back by hand, so that a second stamping could not go unnoticed.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastLogon = '2024/01/02'"));
    window->cmdSaveOptions_Click();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE LastLogon = '2024/01/02'")).toInt(), 3);
}

TEST_P(ConfigOptionsSaveTest, UnloadedOrUnchosenValuesKeepWhatIsStored)
{
    // The value comes first and the name second. The two texts go in under FutureT8 and FutureT9
    // and are asked for after the Save as MapPointKey and MapPointDataPath.
    UpdateGlobalString(QStringLiteral("MapPoint.Application.13\\CLSID"), QStringLiteral("FutureT8"));
    UpdateGlobalString(QStringLiteral("Software\\Microsoft\\MapPoint"), QStringLiteral("FutureT9"));
    SetValueFromKey(QStringLiteral("MapURL"), QStringLiteral("https://maps.example.com"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureD1 = 9"));
    gLanguageID = 9; // no entry of the list carries it
    auto window = open();
    // With no entry for language 9 the list has nothing selected. The Save must then keep the 9 in
    // the store and in the global instead of writing an id taken from the empty selection.
    EXPECT_EQ(window->cboLanguage->currentIndex(), -1);
    // Two boxes are emptied with opposite results: the stored map address stays, while the area
    // code is replaced by a single blank.
    window->txtGoogleURL->clear();
    window->txtDefaultAreaCode->clear();
    window->cmdSaveOptions_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(GetStringValue(QStringLiteral("MapPointKey")), QStringLiteral("MapPoint.Application.13\\CLSID"));
    EXPECT_EQ(GetStringValue(QStringLiteral("MapPointDataPath")), QStringLiteral("Software\\Microsoft\\MapPoint"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("MapURL"), QString()), QStringLiteral("https://maps.example.com"));
    EXPECT_EQ(GetDoubleValue(QStringLiteral("FutureD1")), 9.0);
    EXPECT_EQ(gLanguageID, 9);
    // An empty area code is stored as a single blank.
    EXPECT_EQ(GetStringValue(QStringLiteral("DefaultAreaCode")), QStringLiteral(" "));
    EXPECT_EQ(window->txtDefaultAreaCode->text(), QStringLiteral(" "));
}

// Two workstations saving different option sets at once.
const char* const kRaceDatabase = "QUORVEL_CONFIGOPT_RACE_DATABASE";
// The folder is shared by the two programs for their meetings, and the tag tells each of them
// which set to write: "A" gives the first set, any other tag the second.
const char* const kRaceFolder = "QUORVEL_CONFIGOPT_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_CONFIGOPT_RACE_TAG";
// Both programs take the count from here, so they go through the same number of meetings and
// neither waits for a round the other does not have.
constexpr int kRaceRounds = 12;

// The whole option set of one workstation: every value tells which one wrote it.
ConfigOptionsSave raceSet(bool a)
{
    // Fills every entry of the catalogue: program A writes true, 11 and "A", the other false, 22
    // and "B". One value read back therefore predicts all the others. The numbers need not fit the
    // window's ranges, because the race calls StoreConfigOptions without the window.
    ConfigOptionsSave save;
    for (const OptionEntry& entry : OptionCatalogue()) {
        switch (entry.kind) {
        case OptionKind::Boolean:
            save.options[entry.name] = a;
            break;
        case OptionKind::Integer:
        case OptionKind::Long:
            save.options[entry.name] = a ? 11 : 22;
            break;
        case OptionKind::Text:
            save.options[entry.name] = a ? QStringLiteral("A") : QStringLiteral("B");
            break;
        }
    }
    return save;
}

TEST(ConfigOptionsRaceProgram, SavesItsOptionSetEachRoundWhenStartedAsARaceProgram)
{
    // Skips in an ordinary run of the test binary, where no starter has set the variable.
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the option save race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    const ConfigOptionsSave save = raceSet(tag == QLatin1String("A"));
    for (int round = 0; round < kRaceRounds; ++round) {
        // Brings both programs to the same point before each Save, so that the two writes really
        // compete in every round. Without the meeting the rest would prove nothing, hence the
        // assertion.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        QSqlError failure;
        EXPECT_TRUE(StoreConfigOptions(save, &failure)) << failure.text().toStdString();
        // Read under the writers' lock, the three stores always hold one program's whole set.
        Transaction reading(Db::main(), QStringLiteral("ConfigOptions"));
        // The transaction must have been obtained, or the reads below could fall in the middle of
        // the other program's Save. It ends with the round's scope, before the next meeting.
        ASSERT_TRUE(reading.isActive());
        const QString country = GetStringValue(QStringLiteral("DefaultCountry"));
        // The country names the program whose set is in place, which may be the other one if it
        // saved last. The following checks only ask that the rest agrees with it.
        ASSERT_TRUE(country == QLatin1String("A") || country == QLatin1String("B"));
        EXPECT_EQ(GetBooleanValue(QStringLiteral("UseGuestID")), country == QLatin1String("A"));
        EXPECT_EQ(GetValueFromKey(QStringLiteral("OnHoldName"), QString()), country);
        EXPECT_EQ(GetValueFromKey(QStringLiteral("UseGridAltColor"), QString()), country);
        EXPECT_EQ(GetTrueFalseValues()->second, country);
    }
    Db::close(Db::kMain);
}

// Tries three ways of closing with three answers each, nine cases in all, then closing without
// unsaved changes, and last a Yes whose Save is refused.
TEST_P(ConfigOptionsSaveTest, ClosingWithAChangedOptionAsksAndEachAnswerDoesWhatItSays)
{
    const auto areaCode = [this] {
        return column(QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = ?"),
                      {QStringLiteral("DefaultAreaCode")})
            .toString();
    };
    const QString before = areaCode();
    // If the stored code were already 305, typing it would change nothing and a Yes could not be
    // told from a No.
    ASSERT_NE(before, QStringLiteral("305"));
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            auto window = open();
            window->show();
            window->txtDefaultAreaCode->setText(QStringLiteral("305"));
            prompt.clear();
            prompt.answer(answer);
            closeBy(window.get(), way, [&] { window->cmdExit_Click(); });
            ExpectOneCloseQuestion(prompt);
            // Only a Yes stores the new code, and only a Cancel keeps the window open. The typed
            // text stays in the box after all three answers.
            EXPECT_EQ(areaCode(), answer == Answer::Yes ? QStringLiteral("305") : before);
            EXPECT_EQ(window->isVisible(), answer == Answer::Cancel);
            EXPECT_EQ(window->txtDefaultAreaCode->text(), QStringLiteral("305"));
            // Puts the old code back, so that the next case again starts from a stored value that
            // differs from the 305 it types.
            if (answer == Answer::Yes) {
                ASSERT_TRUE(Sql::exec(db(),
                                      QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                                      {before, QStringLiteral("DefaultAreaCode")}));
            }
        }
    }

    // Nothing changed, or all of it saved: Close asks nothing.
    prompt.clear();
    // The boxes are cleared once, before the first of these two windows, so the single check at
    // the end covers the closing of both.
    auto window = open();
    window->show();
    window->cmdExit_Click();
    EXPECT_FALSE(window->isVisible());
    window = open();
    window->show();
    window->pbSwitch_Click(0);
    window->cmdSaveOptions_Click();
    window->cmdExit_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A Yes whose Save is refused keeps the window with what was typed.
    window = open();
    window->show();
    window->txtResendInterval->setText(QStringLiteral("61"));
    // The Yes answers the closing question and the Ok the refusal that follows, since 61 is above
    // the limit of 60 minutes.
    prompt.answer(Answer::Yes).answer(Answer::Ok);
    window->reject();
    EXPECT_EQ(prompt.texts().last(), kResendMessage);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtResendInterval->text(), QStringLiteral("61"));
}

// Whichever program saved last, the stores must hold its set entire. The checks run after both
// programs have finished, unlike those each program makes between its rounds.
TEST_P(ConfigOptionsSaveTest, TwoProgramsSavingAtOnceLeaveOneWholeSet)
{
    const QString folder = TestScratchFolder(QStringLiteral("configopt-race"));
    RunTwoRacePrograms(QStringLiteral("ConfigOptionsRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    // One value decides which set is expected, and each remaining entry is then measured against
    // it.
    const bool a = GetStringValue(QStringLiteral("DefaultCountry")) == QLatin1String("A");
    // The place of an entry is tested before its kind, because the entries of the two text stores
    // are read as text whatever their kind. Those left over are read by kind.
    for (const OptionEntry& entry : OptionCatalogue()) {
        const QString letter = a ? QStringLiteral("A") : QStringLiteral("B");
        if (entry.place == OptionPlace::QrSettings) {
            EXPECT_EQ(GetValueFromKey(entry.name, QString()), letter) << entry.name.toStdString();
        } else if (entry.place == OptionPlace::GlobalString) {
            EXPECT_EQ(GetStringValue(entry.name), letter) << entry.name.toStdString();
        } else if (entry.kind == OptionKind::Boolean) {
            EXPECT_EQ(GetBooleanValue(entry.name), a) << entry.name.toStdString();
        } else if (entry.kind != OptionKind::Text) {
            // An entry's number comes from one of the two readers while the other contributes 0,
            // so the sum is the stored value, 11 or 22, without having to know which reader
            // applies.
            EXPECT_EQ(GetDoubleValue(entry.name) + GetIntegerValue(entry.name), a ? 11 : 22)
                << entry.name.toStdString();
        }
    }
    // The stored word for true is checked here, the one for false in the rounds of the race
    // programs.
    EXPECT_EQ(GetTrueFalseValues()->first, a ? QStringLiteral("A") : QStringLiteral("B"));
}

} // namespace

QUORVEL_DB_TEST_SUITE(ConfigOptionsSaveTest);
