#include <startup/TryLimits.h>

#include "DbTest.h"
#include "TimeZoneScope.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonRecords.h>

namespace {

class TryLimitsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("try-limits"));
        gComputerName = QStringLiteral("DESK-7");
        logOnAs(QStringLiteral("mlane"));
        // The desk's clock and the one all desks share agree here (LogonClockTest sets them apart).
        Clock::setNow([this] { return QDateTime::fromMSecsSinceEpoch(m_start + m_minutes * 60000); });
        SharedClock::setNow([this] { return QDateTime::fromMSecsSinceEpoch(m_start + m_minutes * 60000); });
    }
    void TearDown() override
    {
        Clock::setNow({});
        SharedClock::setNow({});
        logOnAs(QString());
        gComputerName.clear();
        gNetworkPath.clear();
        DbTest::TearDown();
    }

    static void logOnAs(const QString& logonName)
    {
        gUserProfile = logonName;
        gConciergeName = logonName;
    }
    static TryOutcome tryOnce(const TryLimit& limit, bool right)
    {
        return LimitedTry(limit, [right] { return right; });
    }
    // What a program starting afresh has: a connection of its own.
    static void restart()
    {
        Db::close(Db::kMain);
        QString error;
        ASSERT_TRUE(Db::open(gConnectString, Db::kMain, &error)) << error.toStdString();
    }

    const qint64 m_start = QDateTime(QDate(2031, 5, 6), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch();
    qint64 m_minutes = 0;
};

// Every limit of typed secrets: the third wrong try locks it for fifteen minutes, and neither
// another host name, another time zone nor a new start brings fresh tries. Another account starts
// afresh only where the limit is kept per account.
TEST_P(TryLimitsTest, NoHostNameTimeZoneOrRestartBringsFreshTries)
{
    for (const TryLimit* limit : kTryLimits) {
        SCOPED_TRACE(limit->procedure);
        m_minutes = 0;
        gComputerName = QStringLiteral("DESK-7");
        logOnAs(QStringLiteral("mlane"));
        TimeZoneScope greenwich("UTC0");
        EXPECT_EQ(tryOnce(*limit, false), TryOutcome::Wrong);
        EXPECT_EQ(tryOnce(*limit, false), TryOutcome::Wrong);
        EXPECT_EQ(tryOnce(*limit, false), TryOutcome::LockedNow);

        m_minutes = 14;
        gComputerName = QStringLiteral("RENAMED-HOST");
        EXPECT_EQ(tryOnce(*limit, true), TryOutcome::LockedOut) << "another host name";
        {
            TimeZoneScope east("UTC-2");
            EXPECT_EQ(tryOnce(*limit, true), TryOutcome::LockedOut) << "another time zone";
        }
        {
            TimeZoneScope west("UTC+10");
            EXPECT_EQ(tryOnce(*limit, true), TryOutcome::LockedOut) << "another time zone";
        }
        restart();
        EXPECT_TRUE(TryLockedOut(*limit)) << "a new start";
        logOnAs(QStringLiteral("alee"));
        EXPECT_EQ(tryOnce(*limit, true),
                  limit->scope == TryScope::Account ? TryOutcome::Accepted : TryOutcome::LockedOut)
            << "another account";
        logOnAs(QStringLiteral("mlane"));

        m_minutes = 16;
        EXPECT_EQ(tryOnce(*limit, true), TryOutcome::Accepted) << "after fifteen minutes";
    }
}

// An earlier version stamped its rows with the local minute only, and counted failed logons
// within one run of the program: its locks hold by that minute, its failed logons start no count.
TEST_P(TryLimitsTest, RowsOfEarlierVersionsAreReadByTheirLocalMinute)
{
    TimeZoneScope greenwich("UTC0");
    const QString tenMinutesAgo = Clock::now().addSecs(-10 * 60).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    const QString insert = QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, MsgSource, LogonName, "
                                          "Password, EncPW) VALUES ('OLD-DESK', ?, ?, ?, '', '')");
    for (const char* source : {"W", "D", "L", "U", "U", "U"})
        ASSERT_TRUE(Sql::exec(db(), insert, {tenMinutesAgo, QLatin1String(source), QStringLiteral("mlane")}));

    EXPECT_TRUE(TryLockedOut(kCardViewerLimit));
    EXPECT_TRUE(TryLockedOut(kDatabaseMovedLimit));
    EXPECT_FALSE(TryLockedOut(kConsoleKeyLimit));
    EXPECT_TRUE(IsLogonLockedOut(QStringLiteral(" MLANE")));
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 0);
    logOnAs(QStringLiteral("alee"));
    EXPECT_FALSE(TryLockedOut(kCardViewerLimit));

    m_minutes = 6; // sixteen minutes after the old rows
    logOnAs(QStringLiteral("mlane"));
    EXPECT_FALSE(TryLockedOut(kCardViewerLimit));
    EXPECT_FALSE(TryLockedOut(kDatabaseMovedLimit));
    EXPECT_FALSE(IsLogonLockedOut(QStringLiteral("mlane")));
}

} // namespace

QUORVEL_DB_TEST_SUITE(TryLimitsTest);
