// Failed logons and limited tries measured by the clock every desk of the database shares: desks
// whose own clocks run ahead or behind, stamps from a clock that was wrong, programs racing for one
// name, and what a row keeps of a name typed.
#include <startup/FailedLogonRows.h>
#include <startup/LogonRecords.h>
#include <startup/LogonValidation.h>
#include <startup/TryLimits.h>

#include "LogonFixture.h"
#include "ProgramRace.h"
#include "QueryRows.h"
#include "SiteFolder.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <startup/FactoryAccount.h>
#include <startup/frmLogon.h>

#include <QLineEdit>

namespace {

constexpr qint64 kMinute = 60 * 1000;
const QString kLogonClockCard = QStringLiteral("4111 1111 1111 1111");

class LogonClockTest : public LogonTest
{
protected:
    void SetUp() override
    {
        LogonTest::SetUp();
        SharedClock::setNow([this] { return QDateTime::fromMSecsSinceEpoch(m_start + m_shared * kMinute); });
        Clock::setNow([this] { return QDateTime::fromMSecsSinceEpoch(m_start + (m_shared + m_desk) * kMinute); });
    }
    void TearDown() override
    {
        SharedClock::setNow({});
        Clock::setNow({});
        gSession.clearLogon();
        LogonTest::TearDown();
    }

    qint32 logOn(const QString& name, const QString& password) { return ValidateLogon({name, password}); }
    qint64 sharedUtc() const { return m_start + m_shared * kMinute; }
    // The first column of each row, in the order the statement gives them.
    QStringList rowsOf(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery query = Sql::run(db(), sql, params);
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
    QStringList stampsOf(const QString& source)
    {
        return rowsOf(QStringLiteral("SELECT LogUtc FROM FailedLogOns WHERE MsgSource = ? ORDER BY LogUtc"), {source});
    }

    const qint64 m_start = QDateTime(QDate(2031, 5, 6), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch();
    qint64 m_shared = 0; // minutes the database's clock has moved on
    qint64 m_desk = 0;   // minutes this desk's own clock is ahead of it (behind when negative)
};

// A desk whose clock is ahead or behind stamps and compares by the database's clock: it neither
// ends the last administrator's lock early nor stretches it, and its failures count with the
// others'.
TEST_P(LogonClockTest, ALockLastsFifteenMinutesOfTheSharedClockWhateverTheDesksClock)
{
    gInactivateFailedLogons = true;
    for (const qint64 desk : {-120, 20, 120}) {
        SCOPED_TRACE(desk);
        Sql::exec(db(), QStringLiteral("DELETE FROM FailedLogOns"));
        m_shared = 0;
        for (const qint64 offset : {desk, 0LL, -desk}) {
            m_desk = offset;
            EXPECT_EQ(logOn(kFactoryLogonName, QStringLiteral("wrong")), kNoMatchingAccount);
        }
        // The rows of the name a millisecond apart, from the shared clock's now.
        const QStringList lock = stampsOf(QStringLiteral("L"));
        ASSERT_EQ(lock.size(), 1);
        EXPECT_EQ(lock.first().toLongLong(), sharedUtc() + 3);
        for (const qint64 offset : {desk, -desk}) {
            m_desk = offset;
            m_shared = 14;
            EXPECT_EQ(logOn(kFactoryLogonName, FactoryPassword()), kLogonLockedOut) << "desk at " << offset;
            m_shared = 16;
            EXPECT_EQ(logOn(kFactoryLogonName, FactoryPassword()), 0) << "desk at " << offset;
        }
    }
}

// A stamp made by a clock that ran ahead, as an earlier version wrote it from the desk's own
// clock, neither holds a lock for hours nor pushes the name's later rows into the future.
TEST_P(LogonClockTest, AStampFromAClockThatRanAheadNeitherLocksNorOrdersTheRowsAfterIt)
{
    gInactivateFailedLogons = true;
    const QString key = FailedLogonRows::keyOf(kFactoryLogonName);
    for (const char* source : {"U", "L"})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, LogUtc, MsgSource, "
                                             "LogonName, LogonKey, Password, EncPW) VALUES ('FAST', '', ?, ?, ?, ?, "
                                             "'', '')"),
                              {sharedUtc() + 120 * kMinute, QLatin1String(source), kFactoryLogonName, key}));
    EXPECT_FALSE(IsLogonLockedOut(kFactoryLogonName));
    EXPECT_EQ(FailedLogonsInARow(kFactoryLogonName), 0);
    logOn(kFactoryLogonName, QStringLiteral("wrong"));
    logOn(kFactoryLogonName, QStringLiteral("wrong"));
    EXPECT_EQ(FailedLogonsInARow(kFactoryLogonName), 2);
    LogonLockOut lockOut = LogonLockOut::None;
    ValidateLogon({kFactoryLogonName, QStringLiteral("wrong")}, &lockOut);
    EXPECT_EQ(lockOut, LogonLockOut::AdministratorLocked);
    // Each row of the name a millisecond after the one before it, from now: none joins the future.
    const qint64 now = sharedUtc();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT LogUtc FROM FailedLogOns WHERE Workstation <> 'FAST' ORDER BY LogUtc")),
              (QStringList{QString::number(now), QString::number(now + 1), QString::number(now + 2),
                           QString::number(now + 3)}));
    m_shared = 16;
    EXPECT_EQ(logOn(kFactoryLogonName, FactoryPassword()), 0);
}

// Every limit of typed secrets counts the wrong tries of desks ahead and behind together, and its
// lock lasts fifteen minutes of the shared clock.
TEST_P(LogonClockTest, TriedSecretsCountAndLockByTheSharedClock)
{
    gUserProfile = QStringLiteral("mlane");
    gConciergeName = QStringLiteral("Maria Lane");
    for (const TryLimit* limit : kTryLimits) {
        SCOPED_TRACE(limit->procedure);
        m_shared = 0;
        for (const qint64 desk : {120, -120}) {
            m_desk = desk;
            EXPECT_EQ(LimitedTry(*limit, [] { return false; }), TryOutcome::Wrong);
        }
        m_desk = 40;
        EXPECT_EQ(LimitedTry(*limit, [] { return false; }), TryOutcome::LockedNow);
        m_shared = 14;
        for (const qint64 desk : {-120, 20, 120}) {
            m_desk = desk;
            EXPECT_TRUE(TryLockedOut(*limit)) << desk;
            EXPECT_EQ(LimitedTry(*limit, [] { return true; }), TryOutcome::LockedOut) << desk;
        }
        m_shared = 16;
        m_desk = -120;
        EXPECT_EQ(LimitedTry(*limit, [] { return true; }), TryOutcome::Accepted);
    }
}

// Without a stand-in, the shared clock is the server's, or the clock of the file system that holds
// the embedded database: a desk two hours ahead stamps the real time.
TEST_P(LogonClockTest, TheRealSharedClockIsNotTheDesks)
{
    SharedClock::setNow({});
    Clock::setNow([] { return QDateTime::currentDateTime().addSecs(2 * 3600); });
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    InsertFailedLogons(QStringLiteral("U"), QStringLiteral("mlane"), QStringLiteral("wrong"));
    const qint64 stamp = Sql::scalar(db(), QStringLiteral("SELECT LogUtc FROM FailedLogOns")).value_or(0).toLongLong();
    // A server or file server may stand a little apart from this machine, never hours.
    EXPECT_LT(std::abs(stamp - before), 5 * kMinute) << stamp - before;
}

// A card typed as a logon name is no name on record and is not kept, and the key of the name is a
// keyed hash: neither column shows the card, and the name's failures still count together however
// it was typed.
TEST_P(LogonClockTest, ANameTypedIsKeptMaskedAndCountedUnderAKeyedHash)
{
    for (const QString& typed : {kLogonClockCard, QStringLiteral(" 4111 1111 1111 1111"), QStringLiteral("4111 1111 1111 1111 ")})
        logOn(typed, QStringLiteral("wrong"));
    EXPECT_EQ(FailedLogonsInARow(kLogonClockCard), 3);
    const QStringList rows = QueryRows(db(), QStringLiteral("SELECT LogonName, LogonKey FROM FailedLogOns"));
    ASSERT_EQ(rows.size(), 3);
    for (const QString& row : rows) {
        EXPECT_EQ(row.section(QLatin1Char('|'), 0, 0).trimmed(), QStringLiteral("\u2026"));
        EXPECT_EQ(row.section(QLatin1Char('|'), 1), FailedLogonRows::keyOf(kLogonClockCard));
    }
    EXPECT_FALSE(FailedLogonRows::keyOf(kLogonClockCard).contains(QLatin1String("4111")));
    EXPECT_EQ(FailedLogonRows::keyOf(QStringLiteral("mlane")), FailedLogonRows::keyOf(QStringLiteral(" MLane")));
    EXPECT_EQ(FailedLogonRows::keyOf(QString()), QString());
    // The key is the site's: another site's keys give other hashes.
    SiteFolder site(QStringLiteral("logon-key-site"));
    site.set(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("another site's key"));
    EXPECT_NE(FailedLogonRows::keyOf(kLogonClockCard), rows.first().section(QLatin1Char('|'), 1));
}

// Rows an earlier version wrote keep the name typed and its plain key: the update masks the names
// and keys the rows as they are now written, and the counts go on where they stood.
TEST_P(LogonClockTest, RowsOfEarlierVersionsAreMaskedAndKeyedWithTheirCountsKept)
{
    const QString insert = QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, LogUtc, MsgSource, "
                                          "LogonName, LogonKey, Password, EncPW) VALUES ('OLD', '', ?, 'U', ?, ?, "
                                          "'', '')");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Sql::exec(db(), insert, {sharedUtc() - 100 + i, kLogonClockCard, kLogonClockCard}));
        ASSERT_TRUE(
            Sql::exec(db(), insert, {sharedUtc() - 100 + i, QStringLiteral("Mlane "), QStringLiteral("MLANE")}));
    }
    QSqlError error;
    ASSERT_TRUE(FailedLogonRows::MaskStoredLogonNames(db(), &error)) << error.text().toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DISTINCT LogonName FROM FailedLogOns ORDER BY LogonName")),
              (QStringList{QStringLiteral("Mlane "), QStringLiteral("xxxxxxxxxxxx1111")}));
    EXPECT_EQ(FailedLogonsInARow(kLogonClockCard), 2);
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 2);
    logOn(QStringLiteral("mlane"), QStringLiteral("wrong"));
    EXPECT_EQ(FailedLogonsInARow(QStringLiteral("mlane")), 3);
}

const char* const kRaceDatabase = "QUORVEL_LOGON_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_LOGON_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_LOGON_RACE_TAG";
constexpr int kRacers = 6;

// One of six programs at workstations whose clocks run from two hours behind to two hours ahead:
// each presses OK with a wrong password for a clerk's name at the same moment as the others, then
// for the last administrator's.
TEST(LogonRaceProgram, PressesOkWithAWrongPasswordWhenStartedByTheRaceTest)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as one of the programs of the logon race test";
    const QString folder = qEnvironmentVariable(kRaceFolder);
    const int tag = qEnvironmentVariableIntValue(kRaceTag);
    const qint64 deskMinutes = QList<qint64>{-120, -20, 0, 20, 40, 120}.at(tag);
    Clock::setNow([deskMinutes] { return QDateTime::currentDateTime().addSecs(deskMinutes * 60); });
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gInactivateFailedLogons = true;
    gMaxLogonAttempts = 3;
    gComputerName = QStringLiteral("DESK-") + QString::number(tag);
    gNetworkPath = TestScratchFolder(QStringLiteral("logon-race-") + QString::number(tag));
    int round = 0;
    for (const QString& name : {QStringLiteral("mlane"), kFactoryLogonName}) {
        SetProgramEndHandler([] {});
        frmLogon window;
        window.txtLogonName->setText(name);
        window.txtPassword->setText(QStringLiteral("guess") + QString::number(tag));
        ASSERT_TRUE(MeetOtherPrograms(folder, ++round, tag, kRacers));
        window.cmdOK_Click();
    }
    SetProgramEndHandler({});
    Clock::setNow({});
    Db::close(Db::kMain);
}

// Six programs pressing OK at once for one name test at most the limit's passwords before the
// lock-out: the lock check, the test and the count are one step under the name's lock.
TEST_P(LogonClockTest, SixProgramsAtOnceTestNoMoreThanTheLimitsPasswords)
{
    SharedClock::setNow({});
    Clock::setNow({});
    addAccount(
        {QStringLiteral("mlane"), QStringLiteral("Harbor42"), QStringLiteral("Maria Lane"), QStringLiteral("ML")});
    RunRacePrograms(kRacers, QStringLiteral("LogonRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder,
                    TestScratchFolder(QStringLiteral("logon-race")), kRaceTag);

    const auto rows = [this](const QString& name) {
        return rowsOf(QStringLiteral("SELECT MsgSource FROM FailedLogOns WHERE LogonKey = ? ORDER BY LogUtc"),
                      {FailedLogonRows::keyOf(name)})
            .join(QString());
    };
    // The clerk: three failures counted, then the account inactive, once (its password reset, so
    // the later tries test nothing of the old one and count anew).
    EXPECT_TRUE(rows(QStringLiteral("mlane")).startsWith(QLatin1String("UUUI")))
        << rows(QStringLiteral("mlane")).toStdString();
    EXPECT_EQ(accountValue(QStringLiteral("Status"), QStringLiteral("mlane")), QStringLiteral("I"));
    // The last administrator: three tested, the lock, and three refused untested.
    EXPECT_EQ(rows(kFactoryLogonName), QStringLiteral("UUUL"));
    EXPECT_TRUE(IsLogonLockedOut(kFactoryLogonName));
}

} // namespace

QUORVEL_DB_TEST_SUITE(LogonClockTest);
