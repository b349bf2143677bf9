// The clock every desk of a database shares, read for the stamps of saves: a reading serves for a
// minute, moved on by the machine's boot clock, without a round trip to the server or a stamp of
// the embedded database's file; a reading a minute old, or one read for a lock, is read anew.
#include <platform/db/Sql.h>
#include <platform/db/SharedClock.h>

#include "DbTest.h"

#include <QFile>

#include <sys/stat.h>

#include <fcntl.h>

#include <cstdlib>

namespace {

class SharedClockTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SharedClock::setElapsedClock([this] { return m_elapsed; });
    }
    void TearDown() override
    {
        SharedClock::setElapsedClock({});
        DbTest::TearDown();
    }
    // What a reading of the shared clock leaves behind: a statement sent to the server, or the
    // embedded database's file stamped anew.
    qint64 readings() const
    {
        if (backend() == Backend::Postgres)
            return Sql::statementCount();
        struct stat info = {};
        ::stat(QFile::encodeName(db().databaseName()).constData(), &info);
        return info.st_mtim.tv_sec;
    }
    // Sets the file's stamp back, so that a stamp of it shows.
    void unstampFile() const
    {
        if (backend() == Backend::Postgres)
            return;
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(db().databaseName()).constData(), old, 0), 0);
    }
    qint64 stamp()
    {
        QSqlError error;
        const auto now = SharedClock::nowForStamp(db(), &error);
        EXPECT_TRUE(now) << error.text().toStdString();
        return now ? now->toMSecsSinceEpoch() : 0;
    }

    qint64 m_elapsed = 5000;
};

TEST_P(SharedClockTest, AReadingServesTheStampsOfAMinuteAndIsThenReadAnew)
{
    const qint64 first = stamp();
    EXPECT_LT(std::abs(first - QDateTime::currentMSecsSinceEpoch()), 5 * 60 * 1000)
        << "the server's or the file's clock";

    // Within the minute: the reading moved on by the boot clock, nothing read.
    unstampFile();
    const qint64 before = readings();
    for (const qint64 later : {qint64(1), qint64(30000), SharedClock::kReadAgainMs - 1}) {
        m_elapsed = 5000 + later;
        EXPECT_EQ(stamp(), first + later);
    }
    EXPECT_EQ(readings(), before);

    // A minute on, and after a read for a lock: read anew.
    m_elapsed = 5000 + SharedClock::kReadAgainMs;
    stamp();
    EXPECT_NE(readings(), before);
    unstampFile();
    const qint64 beforeLock = readings();
    QSqlError error;
    const auto forLock = SharedClock::now(db(), &error);
    ASSERT_TRUE(forLock);
    EXPECT_NE(readings(), beforeLock);
    m_elapsed += 10;
    EXPECT_EQ(stamp(), forLock->toMSecsSinceEpoch() + 10) << "the lock's reading serves the stamps after it";
}

QUORVEL_DB_TEST_SUITE(SharedClockTest);

} // namespace
