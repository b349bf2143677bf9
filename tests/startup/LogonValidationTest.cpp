/*
 * Checks ValidateLogon through what it leaves behind: its result code, the logon globals such as
 * gConciergeName and gReadOnly, the FailedLogOns rows and the activity log. Most cases add an
 * account, log on and then compare these traces, because a refusal may be recorded in one place
 * and not in another. The globals outlive a logon, so cases that loop call ClearLogonState first,
 * while others leave it out to show that the logon itself resets them. Two plain tests need no
 * account: one for the resets of the program state, one for the support code.
 */
#include <startup/LogonValidation.h>

#include "LogonFixture.h"
#include "SiteFolder.h"

#include <startup/OptionReaders.h>

namespace {

class ValidateLogonTest : public LogonTest
{
protected:
    // Covers the usual attempt of name, password and optional change window. An attempt that sets
    // changingExpired has to be built by hand, as PasswordAgeing does.
    qint32 validate(const QString& name, const QString& password, std::function<void()> changeWindow = {})
    {
        return ValidateLogon({name, password, std::move(changeWindow)});
    }
    void setGuestDisabled(bool disabled)
    {
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DisableGuest = ?"), {disabled});
    }
};

TEST_P(ValidateLogonTest, GuestInAnyCaseLogsOnReadOnlyWithoutTouchingTheDatabase)
{
    for (const QString& name : {QStringLiteral("guest"), QStringLiteral("Guest"), QStringLiteral("GUEST")}) {
        // Empties what the spelling before filled in, so each round proves its own logon.
        ClearLogonState();
        EXPECT_EQ(validate(name, QString()), 0) << name.toStdString();
        EXPECT_EQ(gConciergeName, QStringLiteral("Guest Viewer"));
        EXPECT_EQ(gConciergeInitials, QStringLiteral("GV"));
        EXPECT_EQ(gUserProfile, QStringLiteral("Guest"));
        EXPECT_EQ(gConciergeID, 0);
        EXPECT_TRUE(gReadOnly);
        EXPECT_FALSE(gAuthorized);
    }
    EXPECT_EQ(failedLogons(), 0);
    EXPECT_TRUE(activityLog().isEmpty());
    // With a blank before it the name is looked up as a staff account.
    EXPECT_EQ(validate(QStringLiteral(" guest"), QStringLiteral("x")), kNoMatchingAccount);
}

TEST_P(ValidateLogonTest, GuestPurgeRuleEndsWithTheGuestSession)
{
    // Starts from false, so the true after the guest logon can only come from that logon.
    gAuthorizePurge = false;
    ASSERT_EQ(validate(QStringLiteral("guest"), QString()), 0);
    EXPECT_TRUE(gAuthorizePurge);
    addStaff();
    // No ClearLogonState in between: the staff logon itself has to take the guest's purge right
    // away.
    ASSERT_EQ(validate(QStringLiteral("mlane"), QStringLiteral("Harbor42")), 0);
    EXPECT_FALSE(gAuthorizePurge);
}

// The log-off leaves no name or flag of the last user, while the workstation, its clock, its
// language and the options stay; the options' and the database's resets restore their defaults.
TEST(ProgramStateTest, LogOffEmptiesTheLogonAndTheResetsRestoreTheStart)
{
    const QDateTime clock(QDate(2024, 3, 5), QTime(9, 30));
    gConciergeName = QStringLiteral("Maria Lane");
    gUserProfile = QStringLiteral("Front Desk");
    gConciergeInitials = QStringLiteral("ML");
    gConciergeID = 7;
    gConciergeTelephone = QStringLiteral("x201");
    // Every value set here differs from the one its reset restores, so a field that a reset missed
    // would show.
    gAuthorized = gRestricted = gReadOnly = true;
    gComputerName = QStringLiteral("DESK2");
    gLastActivity = clock;
    gLanguageID = 2;
    gSecureContacts = true;
    gGridAltColor1 = 0;
    gConnectString = QStringLiteral("Driver=SQLite;Database=x.db");
    gTrueValue = QStringLiteral("-1");
    gSiteKeyState = SiteKeyState::Mismatch;

    ClearLogonState();
    EXPECT_TRUE(gConciergeName.isEmpty() && gUserProfile.isEmpty() && gConciergeInitials.isEmpty());
    EXPECT_TRUE(gConciergeTelephone.isEmpty());
    EXPECT_EQ(gConciergeID, 0);
    EXPECT_FALSE(gAuthorized || gRestricted || gReadOnly);
    EXPECT_EQ(gComputerName, QStringLiteral("DESK2"));
    EXPECT_EQ(gLastActivity, clock);
    EXPECT_EQ(gLanguageID, 2);
    EXPECT_TRUE(gSecureContacts);

    // The resets run one at a time, each followed by its checks, to show how far each one reaches:
    // the options' reset leaves the computer name alone, which goes only with the session's.
    gOptions.reset();
    EXPECT_FALSE(gSecureContacts);
    EXPECT_EQ(gGridAltColor1, 12648447);
    EXPECT_EQ(gMaxLogonAttempts, 3);
    EXPECT_EQ(gComputerName, QStringLiteral("DESK2"));
    gDatabase.reset();
    EXPECT_TRUE(gConnectString.isEmpty());
    EXPECT_EQ(gTrueValue, QStringLiteral("1"));
    EXPECT_EQ(gSiteKeyState, SiteKeyState::Unknown);
    gSession.reset();
    EXPECT_TRUE(gComputerName.isEmpty());
    EXPECT_FALSE(gLastActivity.isValid());
    EXPECT_EQ(gLanguageID, 0);
}

TEST_P(ValidateLogonTest, DisabledGuestIsRefusedWithoutRecord)
{
    setGuestDisabled(true);
    // The refusal has its own code, unlike an unknown name, and the typed password makes no
    // difference to it.
    EXPECT_EQ(validate(QStringLiteral("Guest"), QStringLiteral("anything")), kLogonInactive);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(failedLogons(), 0);
    EXPECT_TRUE(activityLog().isEmpty());
}

TEST_P(ValidateLogonTest, StaffPasswordIgnoresCaseAndSurroundingBlanks)
{
    const qint64 id = addStaff();
    for (const QString& password :
         {QStringLiteral("Harbor42"), QStringLiteral("HARBOR42"), QStringLiteral("  harbor42 ")}) {
        ClearLogonState();
        // The blanks around the name are dropped here, although a blank before "guest" keeps that
        // name from being taken as the guest: the guest is recognised by the name as typed.
        EXPECT_EQ(validate(QStringLiteral(" mlane "), password), 0) << password.toStdString();
        EXPECT_EQ(gConciergeName, QStringLiteral("Maria Lane"));
        EXPECT_EQ(gConciergeID, id);
        EXPECT_EQ(gConciergeInitials, QStringLiteral("ML"));
        EXPECT_EQ(gConciergeTelephone, QStringLiteral("x201"));
        EXPECT_TRUE(gRestricted);
        EXPECT_TRUE(gReadOnly);
    }
    // The log holds the name without the blanks that were typed around it.
    EXPECT_TRUE(activityLog().contains(QStringLiteral("User: mlane Successful Logon. User Status: 'A' on: ")));
    EXPECT_TRUE(activityLog().contains(QStringLiteral(" at PC Named: DESK-7")));
}

TEST_P(ValidateLogonTest, WrongPasswordIsRecordedAndClearsEveryFlag)
{
    addStaff();
    // A good logon first fills the globals; without it the empty values checked below would prove
    // nothing about the failure.
    ASSERT_EQ(validate(QStringLiteral("mlane"), QStringLiteral("Harbor42")), 0);
    ASSERT_TRUE(gReadOnly);

    EXPECT_EQ(validate(QStringLiteral("mlane"), QStringLiteral("harbor43")), kNoMatchingAccount);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(gConciergeID, 0);
    EXPECT_FALSE(gRestricted);
    EXPECT_FALSE(gReadOnly);
    EXPECT_TRUE(gConciergeTelephone.isEmpty());

    QSqlQuery row =
        Sql::run(db(), QStringLiteral("SELECT MsgSource, LogonName, Password, EncPW, Workstation FROM FailedLogOns"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("U"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("mlane"));
    // The row keeps a row of X in place of the typed password, and EncPW stays empty, so the table
    // does not give away what was tried.
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("XXXXXXXX"));
    EXPECT_TRUE(row.value(3).toString().isEmpty());
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("DESK-7"));
    EXPECT_TRUE(activityLog().contains(QStringLiteral("User: mlane  Failed Logon attempt on: ")));
}

TEST_P(ValidateLogonTest, EmptyNameIsRecordedAsSourceS)
{
    // A name of blanks alone counts as empty. Its row has source S where a typed name gives U, and
    // no line goes to the activity log.
    EXPECT_NE(validate(QStringLiteral("  "), QStringLiteral("secret")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT MsgSource FROM FailedLogOns")).toString(), QStringLiteral("S"));
    EXPECT_FALSE(activityLog().contains(QStringLiteral("Failed Logon attempt")));
}

TEST_P(ValidateLogonTest, InactiveAccountIsRefusedButAudited)
{
    addStaff(0, QStringLiteral("I"));
    // The password is right, so only the status refuses. That is no failed logon, but unlike a
    // disabled guest it leaves a line in the activity log.
    EXPECT_EQ(validate(QStringLiteral("mlane"), QStringLiteral("Harbor42")), kLogonInactive);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(failedLogons(), 0);
    EXPECT_TRUE(activityLog().contains(QStringLiteral("User Status: 'I'")));
}

TEST_P(ValidateLogonTest, PasswordAgeing)
{
    gPasswordExpiry = true;
    gPasswordDays = 90;
    // With 90 days allowed, age 83 leaves 7 days and passes silently, 84 leaves 6 and warns, 90
    // leaves none and still logs on with the warning, and 91 is refused unless the expired
    // password is being changed.
    const struct
    {
        int age;
        bool changingExpired;
        qint32 result;
        bool loggedOn;
    } cases[] = {
        {83, false, 0, true},
        {84, false, kLogonPasswordExpiresSoon, true},
        {90, false, kLogonPasswordExpiresSoon, true},
        {91, false, kLogonPasswordExpired, false},
        {91, true, 0, true},
    };
    for (const auto& c : cases) {
        // Removes the account of the round before, so that only the one with this round's age can
        // match.
        Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE UserProfile = 'mlane'"));
        addStaff(c.age);
        ClearLogonState();
        LogonAttempt attempt{QStringLiteral("mlane"), QStringLiteral("Harbor42")};
        attempt.changingExpired = c.changingExpired;
        EXPECT_EQ(ValidateLogon(attempt), c.result) << c.age;
        EXPECT_EQ(!gConciergeName.isEmpty(), c.loggedOn) << c.age;
    }
    // Without the option nothing expires.
    gPasswordExpiry = false;
    // The account left by the last round is 91 days old, so this would be refused if the option
    // were still on.
    EXPECT_EQ(validate(QStringLiteral("mlane"), QStringLiteral("Harbor42")), 0);
}

TEST_P(ValidateLogonTest, PasswordStillTheLogonNameAsksForAChangeFirst)
{
    addAccount({QStringLiteral("jdoe"), QStringLiteral("jdoe"), QStringLiteral("Jo Doe"), QStringLiteral("JD")});
    bool shown = false;
    // The callback runs inside ValidateLogon, when the name is already set, and the logon then
    // ends with 0. JDOE against jdoe shows that this comparison ignores case too.
    const qint32 result = validate(QStringLiteral("jdoe"), QStringLiteral("JDOE"), [&] {
        shown = true;
        EXPECT_EQ(gConciergeName, QStringLiteral("Jo Doe"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown);
}

TEST_P(ValidateLogonTest, SupportNeedsItsRowAndTheCodeOfTheDay)
{
    const QString today = SupportPasswordOfDay(QDate::currentDate());
    const QString yesterday = SupportPasswordOfDay(QDate::currentDate().addDays(-1));
    // If both days gave the same code, the refusal of yesterday's below would test nothing.
    ASSERT_NE(today, yesterday);
    // No support account exists on a new database.
    EXPECT_EQ(validate(QStringLiteral("SUPPORT"), today), kNoMatchingAccount);

    // A second inactive account, there to show that the support logon sets only its own row to A.
    addStaff(0, QStringLiteral("I"));
    addAccount({QStringLiteral("SUPPORT"), QStringLiteral("unused1"), QStringLiteral("Support Profile"),
                QStringLiteral("@@"), QStringLiteral("I"), 400});
    gPasswordExpiry = true;
    EXPECT_EQ(validate(QStringLiteral("support"), yesterday), kNoMatchingAccount);
    // A wrong code must leave the row inactive; only the right one activates it.
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("SUPPORT")), QStringLiteral("I"));

    EXPECT_EQ(validate(QStringLiteral("support"), today), 0); // no ageing for the support account
    EXPECT_EQ(gConciergeName, QStringLiteral("Support Profile"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("SUPPORT")), QStringLiteral("A"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
    EXPECT_TRUE(activityLog().contains(QStringLiteral("User: support Successful Logon.")));
}

// The first digit 1 and the last digit 2 of 16059732 change places, and the six between them stay.
TEST(SupportPasswordOfDay, SwapsFirstAndLastDigitOfTheScaledDateSum)
{
    const SiteFolder site; // the default factor
    // (1 + 1 + 2026) * 7919 = 16059732
    EXPECT_EQ(SupportPasswordOfDay(QDate(2026, 1, 1)), QStringLiteral("26059731"));
}

} // namespace

// The TEST_P cases run only through this instantiation; the plain TEST cases do not depend on it.
QUORVEL_DB_TEST_SUITE(ValidateLogonTest);
