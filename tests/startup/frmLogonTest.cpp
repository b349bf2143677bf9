/*
 * Runs the logon window, and the password change window it opens, against a test database and
 * checks who ends up logged on, what is recorded and when the program is told to end. logOn()
 * makes a new window for each attempt, so failure counts and locks that carry on from one to the
 * next come from the database. Message answers are queued on prompt and modal windows are played
 * by a handler, both before the click that needs them. The lock-out option, the maximum, the
 * workstation and the clocks are process-wide settings that tests change first.
 */
#include <startup/frmLogon.h>

#include "LogonFixture.h"
#include "ProgramRace.h"
#include "QueryRows.h"
#include "SiteFolder.h"
#include "TimeZoneScope.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <startup/FactoryAccount.h>
#include <startup/LogonRecords.h>
#include <startup/LogonValidation.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionReaders.h>
#include <startup/SiteKeys.h>
#include <startup/SiteSettings.h>
#include <startup/SupportPasscode.h>
#include <startup/frmChangePW.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

using Prompt::Answer;

// Shown for a failure that neither locks nor comes next to the lock. It does not say whether the
// name or the password was wrong.
const QString kGrantMessage = QStringLiteral("Sorry, we are unable to grant you access to\r"
                                             "the update features of the Quorvel.\r"
                                             "Perhaps your password has been keyed incorrectly,\r"
                                             "or you have not been enrolled in the Zedodidur\r"
                                             "Application.\r\r"
                                             "Please retry your password or check with your\r"
                                             "supervisor.");
const QString kOneMoreMessage = kNextLocksMessage;
const QString kLockedMessage = kInactivatedMessage;

// Types the new password into the change window and presses its OK.
std::function<int(QObject*)> changeTo(const QString& newPassword, frmChangePW** seen = nullptr)
{
    // Captures by value, because the handler runs after changeTo has returned and its parameters
    // are gone.
    return [=](QObject* object) {
        auto* window = qobject_cast<frmChangePW*>(object);
        EXPECT_NE(window, nullptr);
        // EXPECT_NE does not stop the function, so another kind of window is left here before it
        // is used; 0 is QDialog::Rejected.
        if (!window)
            return 0;
        if (seen)
            *seen = window;
        window->txtNewPassword->setText(newPassword);
        window->txtVerify->setText(newPassword);
        window->cmdOK_Click();
        return window->result();
    };
}

class frmLogonTest : public LogonTest
{
protected:
    // Opens a new logon window, types and presses OK; the window's result.
    int logOn(const QString& name, const QString& password)
    {
        // The window is destroyed on return, so nothing it holds can reach the next attempt. A
        // window that stays open after a refusal reports 0, the same value as QDialog::Rejected,
        // and for that reason tests also look at ends.
        frmLogon window;
        window.txtLogonName->setText(name);
        window.txtPassword->setText(password);
        window.cmdOK_Click();
        return window.result();
    }

    QString pagePath(const QString& initials) { return PersonalMessagePagePath(initials); }

    SiteFolder site;
};

TEST_P(frmLogonTest, FactoryAccountChangesItsPasswordThenIsAdministrator)
{
    frmChangePW* changeWindow = nullptr;
    QString tag;
    QString firstUseText;
    // Reads the window's state while it is open and copies it out; the window then gets its new
    // password through changeTo.
    prompt.onModal([&](QObject* object) {
        auto* window = qobject_cast<frmChangePW*>(object);
        tag = window->Tag;
        firstUseText = window->lblCaption[5]->text();
        EXPECT_FALSE(window->cmdCancel->isHidden());
        return changeTo(QStringLiteral("Desk2024x"), &changeWindow)(object);
    });
    EXPECT_EQ(logOn(QStringLiteral("concierge"), QStringLiteral("torvelk")), QDialog::Accepted);
    EXPECT_EQ(tag, QStringLiteral("Force"));
    EXPECT_EQ(firstUseText, QStringLiteral("You must change your password the first time you use the Quorvel. "
                                           "Please change your password below.\n") +
                                frmChangePW::kFirstUseRulesText);
    EXPECT_EQ(gConciergeName, kFactoryManagerName);
    EXPECT_TRUE(gAuthorized);
    EXPECT_EQ(column(QStringLiteral("SELECT Zedodidur FROM LoggedOn")).toString(), kFactoryManagerName);

    // The page of the new user is made from the template.
    QFile page(pagePath(kFactoryManagerInitials));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Personal Message Center for Zedodidur Manager")));
    EXPECT_FALSE(text.contains(kMessageCenterPhrase));

    // Next time only the new password works, and no change is asked for.
    EXPECT_NE(ValidateLogon({kFactoryLogonName, QStringLiteral("TORVELK")}), 0);
    EXPECT_EQ(logOn(QStringLiteral("CONCIERGE"), QStringLiteral("desk2024x")), QDialog::Accepted);
    // Still the one change window of the first logon, so the second opened none.
    EXPECT_EQ(prompt.modalWindows().size(), 1);
}

TEST_P(frmLogonTest, FactoryPasswordIsReplacedUnderTheStrongRulesEvenWhenTheyAreOff)
{
    gStrongPasswords = false;
    // Plays two tries in the same change window. desk has four characters and no digit and is
    // refused with a message, so its answer is queued inside the handler; Desk2024x then meets the
    // rules.
    prompt.onModal([&](QObject* object) {
        auto* window = qobject_cast<frmChangePW*>(object);
        prompt.answer(Answer::Ok);
        changeTo(QStringLiteral("desk"))(object); // too short, no digit
        EXPECT_NE(window->result(), QDialog::Accepted);
        return changeTo(QStringLiteral("Desk2024x"))(object);
    });
    EXPECT_EQ(logOn(kFactoryLogonName, FactoryPassword()), QDialog::Accepted);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Your new password must contain from 7 to 10 \r"
                                                         "characters (at least one must be a numeric digit).")});
    EXPECT_EQ(activityLog().count(QStringLiteral("Successful Logon")), 1);
}

TEST_P(frmLogonTest, FactoryAccountCancelOffersToEndTheProgram)
{
    prompt.onModal([&](QObject* object) {
        auto* window = qobject_cast<frmChangePW*>(object);
        // The two answers belong to the two Cancel clicks: No keeps the window, Yes asks for the
        // end. ends is checked between them because afterwards the two clicks could not be told
        // apart.
        prompt.answer(Answer::No).answer(Answer::Yes);
        window->cmdCancel_Click(); // No: stays
        EXPECT_EQ(ends, 0);
        window->cmdCancel_Click(); // Yes: the program ends
        EXPECT_EQ(prompt.messages().constLast().title, QStringLiteral("Exit Zedodidur?"));
        return window->result();
    });
    EXPECT_EQ(logOn(QStringLiteral("CONCIERGE"), QStringLiteral("TORVELK")), QDialog::Rejected);
    EXPECT_EQ(ends, 1);
}

TEST_P(frmLogonTest, ThirdFailureLocksTheAccountOutAndEndsTheProgram)
{
    gInactivateFailedLogons = true;
    addStaff();
    prompt.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);

    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("wrong1")), 0);
    {
        // Cancel and a new window keep the count.
        frmLogon window;
        window.cmdCancel_Click();
        EXPECT_TRUE(gSuppressLogon);
    }
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("wrong2")), 0);
    EXPECT_EQ(ends, 0);
    // The trailing space does not start a new count: this is the third failure of mlane, so it
    // locks.
    EXPECT_EQ(logOn(QStringLiteral("mlane "), QStringLiteral("wrong3")), QDialog::Rejected);

    // With a maximum of three: a plain refusal, the warning before the last try, then the lock.
    EXPECT_EQ(prompt.texts(), (QStringList{kGrantMessage, kOneMoreMessage, kLockedMessage}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
    // The lock-out also resets the password to the logon name, as the stored value now matches
    // mlane instead of the old password.
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("mlane"), accountValue(QStringLiteral("Password"), QStringLiteral("mlane"))));
    // The rows of source U are the tries themselves, three of them, with a fixed mask in place of
    // the typed password.
    QSqlQuery rows = Sql::run(db(), QStringLiteral("SELECT Password, EncPW FROM FailedLogOns WHERE MsgSource = 'U'"));
    int count = 0;
    while (rows.next()) {
        ++count;
        EXPECT_EQ(rows.value(0).toString(), QStringLiteral("XXXXXX"));
        EXPECT_TRUE(rows.value(1).toString().isEmpty());
    }
    EXPECT_EQ(count, 3);
}

TEST_P(frmLogonTest, LastActiveAdministratorIsRefusedForAWhileInsteadOfFlaggedInactive)
{
    // The factory account is the only administrator of a new database.
    gInactivateFailedLogons = true;
    for (int i = 0; i < 4; ++i)
        prompt.answer(Answer::Ok);
    for (int i = 0; i < 3; ++i)
        logOn(kFactoryLogonName, QStringLiteral("wrong"));
    EXPECT_EQ(prompt.texts(), (QStringList{kGrantMessage, kOneMoreMessage, kAdministratorLockedMessage}));
    EXPECT_EQ(ends, 1);
    // The status stays A: the sole administrator gets a timed lock, not the inactive flag that the
    // staff account got.
    EXPECT_EQ(accountValue(QStringLiteral("Status"), kFactoryLogonName), QStringLiteral("A"));

    // The lock is in the database: a new start refuses even the right password, and does not
    // count the refusal as a failed attempt.
    EXPECT_EQ(logOn(QStringLiteral("Concierge"), FactoryPassword()), 0);
    EXPECT_EQ(prompt.texts().constLast(), kLogonLockedOutMessage);
    // Zero although four tries were made: the lock ended the count of three, and the refused
    // fourth was not added.
    EXPECT_EQ(FailedLogonsInARow(kFactoryLogonName), 0);
    EXPECT_EQ(ValidateLogon({kFactoryLogonName, FactoryPassword()}), kLogonLockedOut);

    // Fifteen minutes on, the account logs on again.
    SharedClock::setNow([] { return QDateTime::currentDateTime().addSecs(16 * 60); });
    EXPECT_EQ(ValidateLogon({kFactoryLogonName, FactoryPassword()}), 0);
    SharedClock::setNow({});

    // With another active administrator, the usual rule holds: the account is flagged inactive.
    addAccount({QStringLiteral("alee"), QStringLiteral("Anchor77"), QStringLiteral("Ann Lee"), QStringLiteral("AL"),
                QStringLiteral("A"), 0, true});
    prompt.clear();
    for (int i = 0; i < 3; ++i) {
        prompt.answer(Answer::Ok);
        logOn(QStringLiteral("alee"), QStringLiteral("wrong"));
    }
    EXPECT_EQ(prompt.texts().constLast(), kLockedMessage);
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("alee")), QStringLiteral("I"));
}

// The failures of one name count together whatever workstation they come from, and a wrong
// password typed under another name counts for that name alone.
TEST_P(frmLogonTest, FailuresCountForTheNameTypedAtEveryWorkstationAndLockOnlyThatName)
{
    gInactivateFailedLogons = true;
    addStaff();
    addAccount({QStringLiteral("alee"), QStringLiteral("Anchor77"), QStringLiteral("Ann Lee"), QStringLiteral("AL")});
    for (int i = 0; i < 4; ++i)
        prompt.answer(Answer::Ok);
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong1"));
    gComputerName = QStringLiteral("DESK-8");
    // Leading space, other case and another workstation still add to mlane's count.
    logOn(QStringLiteral(" MLane"), QStringLiteral("wrong2"));
    // The third failure in the order of typing but the first for alee, so it neither warns nor
    // locks.
    EXPECT_EQ(logOn(QStringLiteral("alee"), QStringLiteral("wrong3")), 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("wrong4")), QDialog::Rejected);

    EXPECT_EQ(prompt.texts(), (QStringList{kGrantMessage, kOneMoreMessage, kGrantMessage, kLockedMessage}));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("alee")), QStringLiteral("A"));
    // The lock-out ends the name's count: once set active again, the account has its tries anew.
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 0);
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("alee")), 1);
}

// The password-change window counts the name typed in it, not the one the logon window held, and
// locks that name out as the logon window would.
TEST_P(frmLogonTest, ChangeWindowCountsAndLocksTheNameTriedInIt)
{
    gInactivateFailedLogons = true;
    addStaff();
    addAccount({QStringLiteral("alee"), QStringLiteral("Anchor77"), QStringLiteral("Ann Lee"), QStringLiteral("AL")});
    // The window is opened for mlane with a good password, then the name is changed to alee, so a
    // count kept for the opening name would show up on the wrong account.
    frmChangePW window(QStringLiteral("mlane"), QStringLiteral("Harbor42"));
    window.Form_Activate();
    window.txtLogonName->setText(QStringLiteral("alee"));
    window.txtNewPassword->setText(QStringLiteral("Tide2024"));
    window.txtVerify->setText(QStringLiteral("Tide2024"));
    for (int i = 0; i < 3; ++i) {
        prompt.answer(Answer::Ok);
        window.txtPassword->setText(QStringLiteral("guess") + QString::number(i));
        window.cmdOK_Click();
    }
    // The first message is left out of the comparison; the second and third must be the same as in
    // the logon window.
    EXPECT_EQ(prompt.texts().mid(1), (QStringList{kOneMoreMessage, kLockedMessage}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("alee")), QStringLiteral("I"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("A"));
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT DISTINCT LogonName FROM FailedLogOns WHERE MsgSource = 'U'")),
              QStringList{QStringLiteral("alee")});
}

// A lock is stamped in UTC: a start in another time zone meets it for its whole fifteen minutes.
TEST_P(frmLogonTest, AdministratorLockHoldsItsFifteenMinutesInEveryTimeZone)
{
    gInactivateFailedLogons = true;
    // The start is kept as milliseconds since 1970 in UTC, so changing the time zone below does
    // not move it.
    const qint64 start = QDateTime(QDate(2031, 5, 6), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch();
    qint64 minutes = 0;
    // Captures minutes by reference: assigning to minutes moves the clock, 14 giving start plus
    // 840000 ms.
    SharedClock::setNow([&] { return QDateTime::fromMSecsSinceEpoch(start + minutes * 60000); });
    {
        TimeZoneScope greenwich("UTC0");
        for (int i = 0; i < 3; ++i) {
            prompt.answer(Answer::Ok);
            logOn(kFactoryLogonName, QStringLiteral("wrong"));
        }
    }
    ASSERT_EQ(prompt.texts().constLast(), kAdministratorLockedMessage);
    minutes = 14;
    // In TZ strings the sign is reversed: UTC-1 is one hour ahead of UTC and UTC+5 five hours
    // behind. A lock stamped in local time would look an hour and 14 minutes old in UTC-1 and so
    // already over.
    for (const char* zone : {"UTC-1", "UTC-14", "UTC+5", "UTC0"}) {
        TimeZoneScope other(zone);
        EXPECT_EQ(ValidateLogon({kFactoryLogonName, FactoryPassword()}), kLogonLockedOut) << zone;
    }
    minutes = 16;
    TimeZoneScope east("UTC-1");
    EXPECT_EQ(ValidateLogon({kFactoryLogonName, FactoryPassword()}), 0);
    // The clock refers to locals of this test, so it has to go before they do.
    SharedClock::setNow({});
}

// Carries the database's connect string from the counting test to the program it starts; when it
// is not set, the test below skips itself.
const char* const kTriesDatabase = "QUORVEL_LOGON_TRIES_DATABASE";

// Another start of the program, at another workstation and two hours east, types one more wrong
// password for the factory account: the third in a row, counted with the two of the first start.
TEST(LogonTriesProgram, TypesAWrongPasswordWhenStartedByTheCountTest)
{
    const QString database = qEnvironmentVariable(kTriesDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the second start of the failed-logon count test";
    // There is no fixture here, so the prompt, the database, the options and the program-end
    // handler are set up by hand.
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gInactivateFailedLogons = true;
    // Must agree with the maximum of the first start, or the third failure would not be the one
    // that locks.
    gMaxLogonAttempts = 3;
    gComputerName = QStringLiteral("DESK-9");
    gNetworkPath = TestScratchFolder(QStringLiteral("logon-tries-second-start"));
    int ends = 0;
    // Counts the request to end instead of ending, so the checks after the logon still run.
    SetProgramEndHandler([&ends] { ++ends; });
    prompt.answer(Answer::Ok);
    {
        frmLogon window;
        window.txtLogonName->setText(QStringLiteral("Concierge"));
        window.txtPassword->setText(QStringLiteral("wrong3"));
        window.cmdOK_Click();
    }
    EXPECT_EQ(prompt.texts(), QStringList{kAdministratorLockedMessage});
    EXPECT_EQ(ends, 1);
    SetProgramEndHandler({});
    Db::close(Db::kMain);
}

TEST_P(frmLogonTest, FailedLogonsCountAcrossStartsWorkstationsAndTimeZones)
{
    gInactivateFailedLogons = true;
    prompt.answer(Answer::Ok).answer(Answer::Ok);
    // Failures one and two happen in this process, the third in the second start.
    logOn(kFactoryLogonName, QStringLiteral("wrong1"));
    logOn(kFactoryLogonName, QStringLiteral("wrong2"));
    // The second start shares no memory with this one, just the database named here; TZ UTC-2 puts
    // it two hours ahead of UTC.
    const auto secondStart = StartThisProgram(QStringLiteral("LogonTriesProgram.*"),
                                              {{kTriesDatabase, gConnectString}, {"TZ", QStringLiteral("UTC-2")}});
    // Waits up to two minutes (120000 ms); the exit code read below is meaningful once the process
    // has finished.
    ASSERT_TRUE(secondStart->waitForFinished(120000));
    EXPECT_EQ(secondStart->exitCode(), 0) << secondStart->readAll().toStdString();
    EXPECT_EQ(ValidateLogon({kFactoryLogonName, FactoryPassword()}), kLogonLockedOut);
}

TEST_P(frmLogonTest, LockOutFollowsTheMaximumAndTheOption)
{
    addStaff();
    // Maximum 1 locks at the first failure, without a warning; 2 warns, then locks; with the
    // option off the same plain refusal repeats and the program goes on.
    const struct
    {
        bool lockOut;
        qint32 maximum;
        QStringList messages; // of two failures in a row
        int ends;
    } cases[] = {
        {true, 1, {kLockedMessage}, 1},
        {true, 2, {kOneMoreMessage, kLockedMessage}, 1},
        {false, 3, {kGrantMessage, kGrantMessage}, 0},
    };
    for (const auto& c : cases) {
        prompt.clear();
        ends = 0;
        gInactivateFailedLogons = c.lockOut;
        gMaxLogonAttempts = c.maximum;
        for (int i = 0; i < c.messages.size(); ++i)
            prompt.answer(Answer::Ok);
        // One try for each expected message. No account called nobody is added here, yet its
        // failures count, and the lock that ends a case leaves the next one a fresh count.
        for (int i = 0; i < c.messages.size(); ++i)
            logOn(QStringLiteral("nobody"), QStringLiteral("pw"));
        EXPECT_EQ(prompt.texts(), c.messages) << c.maximum;
        EXPECT_EQ(ends, c.ends) << c.maximum;
    }
}

TEST_P(frmLogonTest, OnlyAGoodLogonResetsTheCount)
{
    gInactivateFailedLogons = true;
    addStaff();
    prompt.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong"));
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong"));
    // Two failures stand, so without the reset here the next wrong password would lock; with it,
    // that one counts as the first and gets the plain refusal.
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("harbor42")), QDialog::Accepted);
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 0);
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong"));
    EXPECT_EQ(prompt.texts().constLast(), kGrantMessage);
}

TEST_P(frmLogonTest, ChangePasswordFailuresCountTowardTheLockOut)
{
    gInactivateFailedLogons = true;
    addStaff();
    prompt.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    for (int i = 0; i < 2; ++i) {
        frmLogon window;
        window.txtLogonName->setText(QStringLiteral("mlane"));
        window.txtPassword->setText(QStringLiteral("wrong"));
        // A wrong password on the way to the change window is counted like one on OK, so two here
        // plus one plain logon reach the lock.
        window.cmdChangePassword_Click();
    }
    // The first refusal has this button's own wording; from the warning on, the messages are
    // shared with OK.
    EXPECT_EQ(prompt.texts().at(0),
              QStringLiteral("The Logon Name and Password you have entered \r\r"
                             "are not valid for accessing The Quorvel.  Please try again.  Thank you."));
    EXPECT_EQ(prompt.texts().at(1), kOneMoreMessage);
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
}

TEST_P(frmLogonTest, ChangePasswordButtonChangesAndLogsOnWithoutLogonRecords)
{
    addStaff();
    // Puts one earlier failure in place, to show at the end that this way in leaves the count at
    // 1, unlike a logon by OK.
    InsertFailedLogons(QStringLiteral("U"), QStringLiteral("mlane"), QStringLiteral("wrong"));
    bool cancelShown = false;
    prompt.onModal([&](QObject* object) {
        cancelShown = !qobject_cast<frmChangePW*>(object)->cmdCancel->isHidden();
        return changeTo(QStringLiteral("Tide2024"))(object);
    });
    frmLogon window;
    window.txtLogonName->setText(QStringLiteral("mlane"));
    window.txtPassword->setText(QStringLiteral("Harbor42"));
    window.cmdChangePassword_Click();
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(gConciergeName, QStringLiteral("Maria Lane"));
    // No LoggedOn row is written on this path, though the user's name is set and the activity log
    // gets its logon line.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM LoggedOn")).toInt(), 0);
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 1);
    EXPECT_EQ(activityLog().count(QStringLiteral("Successful Logon")), 1);
    EXPECT_EQ(ValidateLogon({QStringLiteral("mlane"), QStringLiteral("tide2024")}), 0);
}

TEST_P(frmLogonTest, ChangePasswordOpensTheChangeWindowForWhatTheLogonFound)
{
    gPasswordExpiry = true;
    const struct
    {
        // Days since the last change. In the cases below 85 is close enough to expiry to prompt a
        // change and 91 is past it.
        int passwordAge;
        PasswordChangeReason reason;
        bool cancelShown;
    } cases[] = {
        {10, PasswordChangeReason::Requested, true},
        {85, PasswordChangeReason::AtLogon, false},
        // The expired password is checked again without its expiry refusing it.
        {91, PasswordChangeReason::Expired, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passwordAge);
        // A pass changes the password and its date, so the account is made anew with the age of
        // the next case.
        Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE UserProfile = 'mlane'"));
        addStaff(c.passwordAge);
        // Stays empty if the change window does not open, which no expected reason equals.
        std::optional<PasswordChangeReason> reason;
        bool cancelShown = false;
        prompt.onModal([&](QObject* object) {
            const auto* window = qobject_cast<frmChangePW*>(object);
            reason = window ? std::optional(window->reason()) : std::nullopt;
            cancelShown = window && !window->cmdCancel->isHidden();
            return changeTo(QStringLiteral("Tide2024"))(object);
        });
        frmLogon window;
        window.txtLogonName->setText(QStringLiteral("mlane"));
        window.txtPassword->setText(QStringLiteral("Harbor42"));
        window.cmdChangePassword_Click();
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(cancelShown, c.cancelShown);
        EXPECT_EQ(ValidateLogon({QStringLiteral("mlane"), QStringLiteral("tide2024")}), 0);
        // Clears what the logon set, so the next case starts with nobody logged on.
        ClearLogonState();
    }
}

TEST_P(frmLogonTest, DatabaseFailureIsAFailedAttemptThatLogsNobodyOn)
{
    addStaff();
    gInactivateFailedLogons = true;
    // Closing the connection makes the check of a right password fail for a reason other than the
    // password.
    Db::close(Db::kMain);
    prompt.allowUnexpected(); // the failing record shows its own error box
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("Harbor42")), 0);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(prompt.texts().constLast(), kGrantMessage);
}

TEST_P(frmLogonTest, MissingNameOrPasswordIsAskedFor)
{
    prompt.answer(Answer::Ok).answer(Answer::Ok);
    // Blanks alone count as empty. Both windows are stopped before the account is checked, so no
    // failed logon is stored.
    EXPECT_EQ(logOn(QStringLiteral("  "), QStringLiteral("x")), 0);
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral(" ")), 0);
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("The Logon Name must be complete."),
                                           QStringLiteral("The Password must be complete.")}));
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Enter Logon Name"));
    EXPECT_EQ(failedLogons(), 0);
}

TEST_P(frmLogonTest, GuestViewerLogsOnWithoutRecordOrPage)
{
    // guest needs no password; the session is read-only and neither a failed logon nor a personal
    // page comes of it.
    EXPECT_EQ(logOn(QStringLiteral("guest"), QString()), QDialog::Accepted);
    EXPECT_EQ(gConciergeName, QStringLiteral("Guest Viewer"));
    EXPECT_TRUE(gReadOnly);
    EXPECT_EQ(failedLogons(), 0);
    EXPECT_FALSE(QFileInfo::exists(pagePath(QStringLiteral("GV"))));
    EXPECT_TRUE(QFileInfo::exists(gNetworkPath + QStringLiteral("WebPages")));
}

TEST_P(frmLogonTest, ASharedFolderThatCannotBeWrittenIsSaidAtTheLogonWithItsPath)
{
    // A file where the folder should be: nothing can be made in it, whatever the account.
    const QString share = TestScratchFolder(QStringLiteral("blocked-share")) + QStringLiteral("share");
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    ASSERT_TRUE(QFile(share).open(QIODevice::WriteOnly));
    // With the slash appended, the path treats that file as a folder, which cannot work whatever
    // the rights.
    gNetworkPath = share + QLatin1Char('/');
    prompt.answer(Answer::Ok);
    EXPECT_EQ(logOn(QStringLiteral("guest"), QString()), QDialog::Accepted);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().constFirst().startsWith(QStringLiteral("The shared folder ") + gNetworkPath +
                                                       QStringLiteral(" (owner ")))
        << prompt.texts().constFirst().toStdString();
    // The leading dash of the mode marks a plain file; a folder would begin with d.
    EXPECT_TRUE(prompt.texts().constFirst().contains(QStringLiteral(", mode -rw-")));
    EXPECT_TRUE(prompt.texts().constFirst().contains(
        QStringLiteral(") cannot be written by this account (it is not a folder): ")))
        << prompt.texts().constFirst().toStdString();
    gNetworkPath.clear();
}

// A second desk account or workstation started without the site's keys hears it at the logon,
// with the site settings file to copy, not first when a card is typed; one with the keys hears
// nothing.
TEST_P(frmLogonTest, AnAccountWithoutTheSiteKeysIsToldAtTheLogonWhichFileToCopy)
{
    for (const SiteKeyState state : {SiteKeyState::Match, SiteKeyState::Unknown, SiteKeyState::Mismatch}) {
        SCOPED_TRACE(int(state));
        gSiteKeyState = state;
        prompt.clear();
        // Match and Unknown must raise no message, so an answer is queued for Mismatch alone.
        if (state == SiteKeyState::Mismatch)
            prompt.answer(Answer::Ok);
        EXPECT_EQ(logOn(QStringLiteral("guest"), QString()), QDialog::Accepted);
        if (state != SiteKeyState::Mismatch) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            continue;
        }
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Card Data Keys"));
        EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
        EXPECT_TRUE(prompt.texts().at(0).contains(QLatin1Char('"') + SiteSettings::filePath() + QLatin1Char('"')))
            << prompt.texts().at(0).toStdString();
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("desk account that first opened this database")));
    }
    gSiteKeyState = SiteKeyState::Unknown;
}

TEST_P(frmLogonTest, ExpiredPasswordMustBeChangedOrTheProgramEnds)
{
    gPasswordExpiry = true;
    addStaff(91);
    // The answer serves the notice that the password, now 91 days old, has expired; the handler
    // then plays the change window that follows.
    prompt.answer(Answer::Ok).onModal(changeTo(QStringLiteral("Fresh123")));
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("Harbor42")), QDialog::Accepted);
    EXPECT_EQ(prompt.texts().at(0), QStringLiteral("Your password has expired.\rPlease change it now."));
    EXPECT_EQ(gConciergeName, QStringLiteral("Maria Lane"));
    EXPECT_EQ(accountValue(QStringLiteral("LastPWChange"), QStringLiteral("mlane")), Vb::dbDate(QDate::currentDate()));

    // Leaving the change window without a change ends the program.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastPWChange = '2000/01/01'"));
    // Returning 0 leaves the window without a change. For an expired password that ends the
    // program instead of letting the user on.
    prompt.answer(Answer::Ok).onModal([](QObject*) { return 0; });
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("Fresh123")), QDialog::Rejected);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(ends, 1);
}

TEST_P(frmLogonTest, SoonExpiringPasswordOffersAChangeWithoutCancel)
{
    gPasswordExpiry = true;
    addStaff(85);
    bool cancelHidden = false;
    // Yes accepts the offer; the change window then shows no Cancel, unlike the one a user asks
    // for with the button.
    prompt.answer(Answer::Yes).onModal([&](QObject* object) {
        cancelHidden = qobject_cast<frmChangePW*>(object)->cmdCancel->isHidden();
        EXPECT_EQ(qobject_cast<frmChangePW*>(object)->reason(), PasswordChangeReason::AtLogon);
        return changeTo(QStringLiteral("Fresh123"))(object);
    });
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("Harbor42")), QDialog::Accepted);
    EXPECT_TRUE(cancelHidden);
    EXPECT_EQ(ValidateLogon({QStringLiteral("mlane"), QStringLiteral("fresh123")}), 0);

    // Answering No logs on all the same.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastPWChange = ?"),
              {Vb::dbDate(QDate::currentDate().addDays(-85))});
    prompt.answer(Answer::No);
    EXPECT_EQ(logOn(QStringLiteral("mlane"), QStringLiteral("Fresh123")), QDialog::Accepted);
}

TEST_P(frmLogonTest, MessagePageIsMadeOnceEscapedAndOnlyInsideTheFolder)
{
    addAccount(
        {QStringLiteral("rk"), QStringLiteral("Rose2024"), QStringLiteral("Rose <b>&</b> Kay"), QStringLiteral("RK")});
    // These initials would lead out of the pages folder if put into a file name as they are.
    addAccount({QStringLiteral("ev"), QStringLiteral("Evil2024"), QStringLiteral("Evil"), QStringLiteral("../EV")});
    ASSERT_EQ(logOn(QStringLiteral("rk"), QStringLiteral("Rose2024")), QDialog::Accepted);
    QFile page(pagePath(QStringLiteral("RK")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is HTML, so the angle brackets and the ampersand of the name must arrive as
    // entities, shown as text rather than read as tags.
    EXPECT_TRUE(QString::fromUtf8(page.readAll())
                    .contains(QStringLiteral("Personal Message Center for Rose &lt;b&gt;&amp;&lt;/b&gt; Kay")));
    // Closed first, as a QFile that is open cannot be opened again in another mode.
    page.close();

    // An existing page is left alone.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("kept");
    page.close();
    ASSERT_EQ(logOn(QStringLiteral("rk"), QStringLiteral("Rose2024")), QDialog::Accepted);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("kept"));

    ASSERT_EQ(logOn(QStringLiteral("ev"), QStringLiteral("Evil2024")), QDialog::Accepted);
    EXPECT_TRUE(pagePath(QStringLiteral("../EV")).isEmpty());
    // The two places the file could have landed, depending on how the path is put together.
    EXPECT_FALSE(QFileInfo::exists(gNetworkPath + QStringLiteral("EV.htm")));
    EXPECT_FALSE(QFileInfo::exists(gNetworkPath + QStringLiteral("WebPages/MsgCtr../EV.htm")));
}

TEST(MessageCenterPageFile, IsNeverWrittenThroughALink)
{
    gNetworkPath = TestScratchFolder(QStringLiteral("pages"));
    QDir().mkpath(gNetworkPath + QStringLiteral("WebPages"));
    const QString target = TestScratchFolder(QStringLiteral("pages-target")) + QStringLiteral("victim.htm");
    // The link points to a file that does not exist. exists() is false for such a link, so a check
    // for an existing page would not notice it, while writing would create the target.
    ASSERT_TRUE(QFile::link(target, PersonalMessagePagePath(QStringLiteral("LK"))));
    EXPECT_FALSE(CreatePersonalMessagePage(MessageCenterTemplate(), QStringLiteral("Lee"), QStringLiteral("LK")));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(CreatePersonalMessagePage(MessageCenterTemplate(), QStringLiteral("Ann"), QStringLiteral("AN")));
    gNetworkPath.clear();
}

TEST_P(frmLogonTest, MovedDatabaseAsksForThePasscodeFirst)
{
    gMaskedMode = true;
    gNetworkPath = QStringLiteral("/srv/quorvel/");
    // Same folder as gNetworkPath apart from case, which must not count as a move.
    SetValueFromKey(QStringLiteral("DavazazeDbPath"), QStringLiteral("/SRV/QUORVEL/"));
    {
        frmLogon window; // the same folder in other letters
        EXPECT_TRUE(window.pctDbChanged->isHidden());
        EXPECT_TRUE(window.txtLogonName->isEnabled());
    }

    SetValueFromKey(QStringLiteral("DavazazeDbPath"), QStringLiteral("/old/place/"));
    frmLogon window;
    EXPECT_FALSE(window.pctDbChanged->isHidden());
    EXPECT_FALSE(window.txtLogonName->isEnabled());
    EXPECT_FALSE(window.cmdChangePassword->isEnabled());
    EXPECT_TRUE(window.lblWarningText->text().contains(QStringLiteral("Help Desk at 1-800-555-0147 for instructions")));
    SaveWindowShot(&window, QStringLiteral("frmLogon-passcode"));

    prompt.answer(Answer::Ok).answer(Answer::Ok);
    window.cmdOK_Click();
    window.txtPasscode->setText(QStringLiteral("ABC"));
    window.cmdOK_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("The Passcode must be complete to continue."),
                                           QStringLiteral("The Passcode entered 'ABC' is not correct.\r\n"
                                                          "Please re-enter the passcode.")}));
    // The code of the day is taken in lower case as well. It unlocks the logon boxes but logs
    // nobody on.
    window.txtPasscode->setText(DayPasscode(QDate::currentDate()).toLower());
    window.cmdOK_Click();
    EXPECT_TRUE(window.pctDbChanged->isHidden());
    EXPECT_TRUE(window.txtLogonName->isEnabled());
    EXPECT_FALSE(window.txtPasscode->isEnabled());
    // The stored path now follows the database, so the two agree when the next window compares
    // them.
    EXPECT_EQ(GetValueFromKey(QStringLiteral("DavazazeDbPath"), QString()), QStringLiteral("/srv/quorvel/"));
    EXPECT_EQ(window.result(), 0); // the user now logs on
}

// Wrong pass codes are limited for the whole site, in the database: a new window, as after a
// restart, or another workstation meets the lock, and so does the right code, until the lock time
// has passed.
TEST_P(frmLogonTest, ThreeWrongPasscodesRefuseTheSiteForFifteenMinutes)
{
    const QString notCorrect =
        QStringLiteral("The Passcode entered 'WRONG-77' is not correct.\r\nPlease re-enter the passcode.");
    const QDateTime start(QDate(2031, 5, 6), QTime(9, 30));
    // The code depends on the date, so the clock is fixed and the right code made for that same
    // day.
    Clock::setNow([&start] { return start; });
    SharedClock::setNow([&start] { return start; });
    gMaskedMode = true;
    gNetworkPath = QStringLiteral("/srv/quorvel/");
    SetValueFromKey(QStringLiteral("DavazazeDbPath"), QStringLiteral("/old/place/"));
    const QString rightCode = DayPasscode(start.date());
    // Opens a new window for each code, as after a restart, and returns whether the passcode panel
    // has gone.
    const auto tryCode = [](const QString& code) {
        frmLogon window;
        window.txtPasscode->setText(code);
        window.cmdOK_Click();
        return window.pctDbChanged->isHidden();
    };

    for (int i = 0; i < 3; ++i) {
        prompt.answer(Answer::Ok);
        EXPECT_FALSE(tryCode(QStringLiteral("WRONG-77")));
    }
    prompt.answer(Answer::Ok);
    EXPECT_FALSE(tryCode(rightCode));
    // The third wrong try starts the lock, so the right code after it gets the same message. In
    // FailedLogOns the P rows are the tries and the D row is the lock; the name column is empty
    // because the lock is for the site, not a user.
    EXPECT_EQ(prompt.texts(),
              (QStringList{notCorrect, notCorrect, kPasscodeLockedOutMessage, kPasscodeLockedOutMessage}));
    // Each wrong try is a row of its own, without what was typed.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT MsgSource, Workstation, LogonName, Password, EncPW FROM "
                                             "FailedLogOns ORDER BY MsgSource")),
              (QStringList{QStringLiteral("D|DESK-7|||"), QStringLiteral("P|DESK-7|||"), QStringLiteral("P|DESK-7|||"),
                           QStringLiteral("P|DESK-7|||")}));

    prompt.clear();
    gComputerName = QStringLiteral("DESK-8"); // another workstation is locked as well
    prompt.answer(Answer::Ok);
    EXPECT_FALSE(tryCode(rightCode));
    gComputerName = QStringLiteral("DESK-7");
    SharedClock::setNow([&start] { return start.addSecs(14 * 60); });
    prompt.answer(Answer::Ok);
    EXPECT_FALSE(tryCode(rightCode));
    SharedClock::setNow([&start] { return start.addSecs(16 * 60); });
    EXPECT_TRUE(tryCode(rightCode));
    // Two messages since the clear: the other workstation's and the one at 14 minutes. At 16 the
    // code passes without a message.
    EXPECT_EQ(prompt.texts(), QStringList(2, kPasscodeLockedOutMessage));
    // Both clocks refer to the local start and have to go before it does.
    Clock::setNow({});
    SharedClock::setNow({});
}

TEST_P(frmLogonTest, WindowPicture)
{
    frmLogon window;
    window.txtLogonName->setText(QStringLiteral("mlane"));
    window.txtPassword->setText(QStringLiteral("secret"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Logon to the Quorvel"));
    SaveWindowShot(&window, QStringLiteral("frmLogon"));
    frmChangePW change(QStringLiteral("mlane"), QStringLiteral("secret"));
    // The test does not show the window itself, so the activation step is called by hand before
    // the picture.
    change.Form_Activate();
    SaveWindowShot(&change, QStringLiteral("frmChangePW"));
}

} // namespace

QUORVEL_DB_TEST_SUITE(frmLogonTest);
