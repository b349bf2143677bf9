// The clock every desk of a database shares, read for the stamps of saves: a reading serves for a
// minute, moved on by the machine's boot clock, without a round trip to the server or a file made
// beside the embedded database; a reading a minute old, or one read for a lock, is read anew. A
// reading of the embedded database's clock leaves its file as it was.
#include <platform/db/Sql.h>
#include <platform/db/SharedClock.h>

#include "DbTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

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
    // What a reading of the shared clock leaves behind: a statement sent to the server, or a file
    // made (and removed) in the embedded database's folder, which stamps the folder anew.
    qint64 readings() const
    {
        if (backend() == Backend::Postgres)
            return Sql::statementCount();
        return stampOf(folder());
    }
    // Sets the folder's stamp back, so that a file made in it shows.
    void unstampFile() const
    {
        if (backend() == Backend::Postgres)
            return;
        setStamp(folder(), 1000000000);
    }
    QString folder() const { return QFileInfo(db().databaseName()).absolutePath(); }
    static qint64 stampOf(const QString& path)
    {
        struct stat info = {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    static void setStamp(const QString& path, time_t seconds)
    {
        const timespec old[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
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

// On the embedded database the clock is the file system's, read from a file made in the database's
// folder and removed at once: the database file keeps its stamp and the folder its files. Where no
// file can be made there, the desk's clock is taken, never before the database file's stamp, and
// as a guess it serves no later stamp.
TEST_P(SharedClockTest, AReadingOfTheEmbeddedClockLeavesTheDatabaseFileAsItWas)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "the clock of the embedded database's file system";
    const QString file = db().databaseName();
    const QStringList files = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    setStamp(file, 1000000000);
    unstampFile();
    QSqlError error;
    const auto read = SharedClock::now(db(), &error);
    ASSERT_TRUE(read) << error.text().toStdString();
    EXPECT_LT(std::abs(read->toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()), 5 * 60 * 1000);
    EXPECT_EQ(stampOf(file), qint64(1000000000) * 1000000000) << "the database file is not stamped";
    EXPECT_NE(readings(), qint64(1000000000) * 1000000000) << "a file was made beside it";
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files)
        << "and removed again";
    unstampFile();
    m_elapsed += 10;
    EXPECT_EQ(stamp(), read->toMSecsSinceEpoch() + 10) << "the reading is the file system's own";
    EXPECT_EQ(readings(), qint64(1000000000) * 1000000000);

    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser makes a file in any folder";
    // A folder where no file can be made: a guess, never before the database file's stamp, read anew
    // at each stamp. The stamp is set ahead of this clock to show it.
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 3600;
    setStamp(file, time_t(ahead));
    const QFile::Permissions modes = QFile::permissions(folder());
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    m_elapsed = 5000 + 2 * SharedClock::kReadAgainMs;
    const qint64 guess = stamp();
    m_elapsed += 10;
    const qint64 guessAgain = stamp();
    ASSERT_TRUE(QFile::setPermissions(folder(), modes));
    EXPECT_EQ(guess, ahead * 1000);
    EXPECT_EQ(guessAgain, ahead * 1000) << "read anew, not moved on from the guess";
    EXPECT_EQ(stampOf(file), ahead * 1000000000);
}

QUORVEL_DB_TEST_SUITE(SharedClockTest);

} // namespace
