/*
 * Tests the records kept around a logon: failed attempts, the logon and logoff row of a
 * workstation, and accounts made inactive. Both the desk's clock and the shared clock stand at
 * 10:15 on 3 February 2031, so stamps and ages in days can be checked exactly. The tests plant
 * accounts, call the function concerned and read the tables or the activity log. The last one
 * makes writes fail and checks that each change reports its error and leaves no transaction open.
 */
#include <startup/LogonRecords.h>
#include <startup/LogonValidation.h>
#include <startup/PasswordChange.h>
#include <startup/TryLimits.h>
#include <startup/cards/CardViewerPassword.h>

#include "LogonFixture.h"
#include "RefusedWrites.h"

#include <startup/FactoryAccount.h>

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Transaction.h>

namespace {

class LogonRecordsTest : public LogonTest
{
protected:
    // The desk's moment, far from the machine's: every stamp comes from it.
    void SetUp() override
    {
        LogonTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2031, 2, 3), QTime(10, 15)); });
        SharedClock::setNow([] { return QDateTime(QDate(2031, 2, 3), QTime(10, 15)); });
    }
    void TearDown() override
    {
        // The clock functions outlast the fixture, so they are cleared for the tests that follow.
        Clock::setNow({});
        SharedClock::setNow({});
        LogonTest::TearDown();
    }
    void setLastLogon(const QString& logonName, int daysAgo)
    {
        // Counts back from the fixed Clock::today: 30 days ago is 2031/01/04. addAccount writes
        // the machine's date here, so a test that depends on age must call this after adding the
        // account.
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastLogon = ? WHERE UserProfile = ?"),
                  {Vb::dbDate(Clock::today().addDays(-daysAgo)), logonName});
    }
    // True after a lock-out, which replaces the password with the logon name. The stored form goes
    // through VerifyPassword and cannot simply be compared with the name.
    bool passwordIsLogonName(const QString& logonName)
    {
        return VerifyPassword(logonName, accountValue(QStringLiteral("Password"), logonName));
    }
};

TEST_P(LogonRecordsTest, FailedLogonKeepsOnlyAMaskOfTheTypedPassword)
{
    addStaff();
    // A password with spaces inside or around it still gives XXXX, while one made of spaces alone
    // gives an empty text, the same as no password.
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {{QStringLiteral("ab c"), QStringLiteral("XXXX")},
                 {QStringLiteral(" pw "), QStringLiteral("XXXX")},
                 {QStringLiteral("   "), QString()},
                 {QString(), QString()}};
    for (const auto& c : cases)
        InsertFailedLogons(QStringLiteral("U"), QStringLiteral("Mlane"), c.typed);
    QSqlQuery rows = Sql::run(db(), QStringLiteral("SELECT Password, EncPW, LogonName, LogDateTime FROM FailedLogOns"));
    for (const auto& c : cases) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toString(), c.stored) << c.typed.toStdString();
        EXPECT_TRUE(rows.value(1).toString().isEmpty());
        EXPECT_EQ(rows.value(2).toString(), QStringLiteral("Mlane"));
        EXPECT_EQ(rows.value(3).toString(), QStringLiteral("2031/02/03 10:15"));
    }
}

// A name typed at a failed logon is kept in its row and in the activity log only as far as it could
// be a name on record ("mlane" and the factory "CONCIERGE"): a password typed into the name field,
// alone or run on after the name, and a card leave nothing readable; the failure still counts for
// the whole name typed.
TEST_P(LogonRecordsTest, AFailedNameIsKeptOnlyAsFarAsItCouldBeANameOnRecord)
{
    addStaff();
    // The typed name is kept up to where it stops matching a recorded name, ignoring case, and an
    // ellipsis marks the cut: "mlnae" agrees with "mlane" for two letters and keeps "ml", while
    // "Desk1234" agrees with neither name and leaves the ellipsis alone.
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"CONCIERGEDesk1234", "CONCIERGE\u2026"},
        {"Desk1234", "\u2026"},
        {" mlane ", "mlane"},
        {"MLANE", "MLANE"},
        {"mlnae", "ml\u2026"},
        {"conciergex", "concierge\u2026"},
        {"4111 1111 1111 1111", "\u2026"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that the LogonName read below belongs to this attempt and the
        // count is 1.
        Sql::exec(db(), QStringLiteral("DELETE FROM FailedLogOns"));
        EXPECT_NE(ValidateLogon({typed, QStringLiteral("wrong")}), 0);
        const QString kept = QString::fromUtf8(c.kept);
        EXPECT_EQ(column(QStringLiteral("SELECT LogonName FROM FailedLogOns")).toString(), kept);
        // The log grows over the cases, so this attempt is its last non-empty line.
        const QString line = activityLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).constLast();
        EXPECT_TRUE(line.startsWith(QStringLiteral("User: ") + kept + QStringLiteral("  Failed Logon attempt on: ")))
            << line.toStdString();
        EXPECT_EQ(FailedLogonsInARow(typed), 1);
    }
    // Searches the log of all seven attempts: "1111" is the end of the card, "nae" the part cut
    // from "mlnae".
    for (const char* secret : {"Desk1234", "1111", "nae"})
        EXPECT_FALSE(activityLog().contains(QLatin1String(secret))) << secret;
}

TEST_P(LogonRecordsTest, InactivateUserLocksOutTheTrimmedNameOnly)
{
    addStaff();
    addAccount(
        {QStringLiteral("kbrook"), QStringLiteral("River77"), QStringLiteral("Kim Brook"), QStringLiteral("KB")});
    InactivateUser(QStringLiteral(" mlane "));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
    EXPECT_TRUE(passwordIsLogonName(QStringLiteral("mlane")));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("kbrook")), QStringLiteral("A"));
    InactivateUser(QStringLiteral("nobody")); // changes nothing, shows nothing
}

TEST_P(LogonRecordsTest, LogonAndLogoffShareOneRowPerWorkstation)
{
    const qint64 id = addStaff();
    setLastLogon(QStringLiteral("mlane"), 5);
    UpdateLogoffDate(); // no row yet: nothing happens, nothing shows
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM LoggedOn")).toInt(), 0);

    // UpdateLogonDate takes the person from these globals, so they are set before the call.
    gConciergeID = static_cast<int>(id);
    gConciergeName = QStringLiteral("Maria Lane");
    gConciergeTelephone = QStringLiteral("x201");
    UpdateLogonDate();
    EXPECT_EQ(accountValue(QStringLiteral("LastLogon"), QStringLiteral("mlane")), QStringLiteral("2031/02/03"));
    EXPECT_EQ(column(QStringLiteral("SELECT LogDateTime FROM LoggedOn")).toString(),
              QStringLiteral("2031/02/03 10:15"));
    EXPECT_TRUE(Sql::isNull(column(QStringLiteral("SELECT OffDateTime FROM LoggedOn"))));

    UpdateLogoffDate();
    EXPECT_EQ(column(QStringLiteral("SELECT OffDateTime FROM LoggedOn")).toString(),
              QStringLiteral("2031/02/03 10:15"));

    // The second logon at DESK-7 reuses the row: the name is replaced, the telephone emptied and
    // the earlier logoff time cleared, so the row no longer shows a logoff.
    gConciergeName = QStringLiteral("Guest Viewer");
    gConciergeTelephone.clear();
    UpdateLogonDate();
    QSqlQuery row =
        Sql::run(db(), QStringLiteral("SELECT Workstation, Zedodidur, OffDateTime, Telephone FROM LoggedOn"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("DESK-7"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Guest Viewer"));
    EXPECT_EQ(row.value(2).toString(), QString());
    EXPECT_EQ(row.value(3).toString(), QString());
    EXPECT_FALSE(row.next());
}

TEST_P(LogonRecordsTest, DailyJobLocksOutStaleAccountsButNotTheReservedOnes)
{
    gLogonDays = 30;
    addStaff();
    addAccount(
        {QStringLiteral("kbrook"), QStringLiteral("River77"), QStringLiteral("Kim Brook"), QStringLiteral("KB")});
    // Starts inactive and gets a date 400 days old, yet ends up active: the job switches this
    // reserved account back to A and does not merely skip it.
    addAccount({QStringLiteral("tsup"), QStringLiteral("Help99x"), QStringLiteral("Tolvane Support"),
                QStringLiteral("TS"), QStringLiteral("I")});
    addAccount({QStringLiteral("nolog"), QStringLiteral("Never11"), QStringLiteral("No Logon"), QStringLiteral("NL")});
    // The limit itself is still allowed: with gLogonDays at 30, 30 days keeps mlane active and 31
    // days locks kbrook.
    setLastLogon(QStringLiteral("mlane"), 30);
    setLastLogon(QStringLiteral("kbrook"), 31);
    setLastLogon(QStringLiteral("tsup"), 400);
    setLastLogon(kFactoryLogonName, 400);
    // An account without a logon date is not treated as stale and stays active.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastLogon = NULL WHERE UserProfile = 'nolog'"));

    InactivateInactiveStaff();
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("A"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("kbrook")), QStringLiteral("I"));
    EXPECT_TRUE(passwordIsLogonName(QStringLiteral("kbrook")));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("nolog")), QStringLiteral("A"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("tsup")), QStringLiteral("A"));
    EXPECT_EQ(accountValue(QStringLiteral("Status"), kFactoryLogonName), QStringLiteral("A"));
    EXPECT_FALSE(passwordIsLogonName(kFactoryLogonName));

    // Switching the option on first gives everybody today, so nobody is locked out.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A'"));
    // At 60 days this account would be locked out, had UpdateLogonDateAll not moved its date to
    // today first.
    setLastLogon(QStringLiteral("kbrook"), 60);
    UpdateLogonDateAll();
    InactivateInactiveStaff();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE Status <> 'A'")).toInt(), 0);
}

// The account and password changes of the start and the logon that fail half-way through their
// transaction show their error box once it is undone: the scripted prompt fails a box shown inside
// one, which would hold every other desk's logon while the desk reads it.
TEST_P(LogonRecordsTest, AChangeFailedHalfWayShowsItsBoxOnceUndone)
{
    gConciergeID = static_cast<int>(addStaff());
    gUserProfile = QStringLiteral("mlane");
    // Old enough for InactivateInactiveStaff to pick this account, so the final status check shows
    // that its change was undone.
    setLastLogon(QStringLiteral("mlane"), 400);
    // Each name is the one expected in the error box; the limited try reports TryConsoleAccessKey,
    // not LimitedTry. With writes refused, its outcome is Failed and not Wrong, although the
    // secret test returns false.
    const struct
    {
        const char* procedure;
        std::function<void()> change;
    } changes[] = {
        {"UpdateLogonDate", [] { UpdateLogonDate(); }},
        {"UpdateLogonDateAll", [] { UpdateLogonDateAll(); }},
        {"InactivateInactiveStaff", [] { InactivateInactiveStaff(); }},
        {"ResetAllPasswords", [] { ResetAllPasswords(); }},
        {"UpdatePasswordCC", [] { EXPECT_FALSE(UpdatePasswordCC(QStringLiteral("Viewer77"))); }},
        {"TryConsoleAccessKey",
         [] { EXPECT_EQ(LimitedTry(kConsoleKeyLimit, [] { return false; }), TryOutcome::Failed); }},
    };
    prompt.allowUnexpected();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.procedure);
        prompt.clear();
        {
            const RefusedWrites refused;
            c.change();
        }
        const QString shown = prompt.texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(shown.contains(QStringLiteral("Occurred at:  ") + QLatin1String(c.procedure)))
            << shown.toStdString();
        // Zero means the failed change left no transaction open to affect the next one.
        EXPECT_EQ(Transaction::openOnThisThread(), 0);
    }
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("A"));
}

} // namespace

QUORVEL_DB_TEST_SUITE(LogonRecordsTest);
