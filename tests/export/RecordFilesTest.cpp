// What the settle makes of the records killed clean-ups left: it goes by the marks, which say which
// record committed last, never by file times, and it leaves no mark behind.
#include <export/RecordFiles.h>
#include <platform/WriterFiles.h>
#include <platform/db/BackgroundWork.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <sys/stat.h>

namespace {

// Waits until another thread or program waits for the lock of the file at 'path' (the kernel's list
// of locks names it with its inode, a waiter after "->").
bool waitForLockWaiter(const QString& path, int ms)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    QDeadlineTimer deadline(ms);
    do {
        QFile locks(QStringLiteral("/proc/locks"));
        if (locks.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : locks.readAll().split('\n')) {
                if (line.contains("->") && line.contains(inode))
                    return true;
            }
        }
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return false;
}

class RecordFilesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = TestScratchFolder(QStringLiteral("record-files"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM RecordMarks")));
    }
    QString target(const QString& name = QStringLiteral("LostItems.csv")) const
    {
        return QDir(m_folder).filePath(name);
    }

    // A record as a writer killed at a chosen moment leaves it: its complete file (unless it was
    // already put in place), its lock file no process holds, and its mark once its change committed.
    struct Left
    {
        QString token;
        bool committed = true;
        bool placed = false;
    };
    void leave(const Left& left, const QByteArray& content, const QDateTime& stamped = {},
               const QString& file = QStringLiteral("LostItems.csv"))
    {
        const QString prefix = target(file) + QLatin1Char('.') + left.token + QLatin1Char('.');
        write(left.placed ? target(file) : prefix + QStringLiteral("done"), content, stamped);
        write(prefix + QStringLiteral("lock"), "1 desk\n", {});
        if (left.committed) {
            Transaction transaction(db());
            QSqlError error;
            ASSERT_TRUE(MarkRecord(transaction, left.token, target(file), &error)) << error.text().toStdString();
            ASSERT_TRUE(transaction.commit());
        }
    }
    // Records of many files, each a kill left complete after its change committed.
    void leaveMany(int count)
    {
        Transaction transaction(db());
        for (int i = 0; i < count; ++i) {
            const QString prefix = target(fileName(i)) + QLatin1Char('.') + token(i) + QLatin1Char('.');
            write(prefix + QStringLiteral("done"), "record " + QByteArray::number(i) + "\r\n", {});
            write(prefix + QStringLiteral("lock"), "1 desk\n", {});
            QSqlError error;
            ASSERT_TRUE(MarkRecord(transaction, token(i), target(fileName(i)), &error)) << error.text().toStdString();
        }
        ASSERT_TRUE(transaction.commit());
    }
    static QString token(int i) { return QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0')); }
    static QString fileName(int i) { return QStringLiteral("Purge%1.csv").arg(i); }
    QByteArray placed(const QString& file) const
    {
        QFile placedFile(target(file));
        return placedFile.open(QIODevice::ReadOnly) ? placedFile.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& content, const QDateTime& stamped)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        if (stamped.isValid())
            file.setFileTime(stamped, QFileDevice::FileModificationTime);
    }
    QByteArray placed() const
    {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files); }
    QStringList marks() const { return QueryRows(db(), QStringLiteral("SELECT Token FROM RecordMarks")); }

    QString m_folder;
};

const QString kEarlier = QStringLiteral("11111111111111111111111111111111");
const QString kLater = QStringLiteral("22222222222222222222222222222222");

TEST_P(RecordFilesTest, TheRecordCommittedLastStaysWhateverTheFileTimes)
{
    // The clock was stepped back between the two clean-ups: the earlier record, killed before it
    // was put in place, bears the later time. The later record committed, was placed and its mark dropped.
    const QDateTime now = QDateTime::currentDateTime();
    leave({kEarlier}, "earlier record\r\n", now.addSecs(30 * 60));
    leave({kLater, true, true}, "later record\r\n", now);
    DropRecordMark(kLater);
    SettleLeftFiles(m_folder);
    EXPECT_EQ(placed(), QByteArray("later record\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("LostItems.csv")});
    EXPECT_TRUE(marks().isEmpty());
}

TEST_P(RecordFilesTest, ACommittedRecordTakesThePlaceOfAFileStampedLater)
{
    const QDateTime now = QDateTime::currentDateTime();
    write(target(), "the run before\r\n", now.addSecs(30 * 60));
    leave({kLater}, "committed record\r\n", now);
    leave({kEarlier, false}, "never committed\r\n", now);
    SettleLeftFiles(m_folder);
    EXPECT_EQ(placed(), QByteArray("committed record\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("LostItems.csv")});
    EXPECT_TRUE(marks().isEmpty());
}

TEST_P(RecordFilesTest, AMarkWhoseRecordIsInPlaceGoesWithItsLock)
{
    // Killed after placing its record, before dropping its mark.
    leave({kLater, true, true}, "placed record\r\n");
    SettleLeftFiles(m_folder);
    EXPECT_EQ(placed(), QByteArray("placed record\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("LostItems.csv")});
    EXPECT_TRUE(marks().isEmpty());
}

TEST_P(RecordFilesTest, TheLogonSettlesOnlyTheRecordsTheMarksNameInItsFolder)
{
    const QString unrelated = QStringLiteral("33333333333333333333333333333333");
    const QString running = QStringLiteral("44444444444444444444444444444444");
    const QString elsewhere = QStringLiteral("55555555555555555555555555555555");
    leave({kEarlier, false}, "never committed\r\n");
    leave({kLater}, "committed record\r\n");
    // Another writer's leftover and a file of the desk's own, which no mark names.
    write(m_folder + QStringLiteral("/Guests.csv.") + unrelated + QStringLiteral(".lines"), "lines\r\n", {});
    write(m_folder + QStringLiteral("/Guests.csv.") + unrelated + QStringLiteral(".lock"), "1 desk\n", {});
    write(m_folder + QStringLiteral("/photo.jpg"), "picture", {});
    // A record still being put in place by a writer that runs, and the mark of a record of another
    // desk's work folder at this path, none of whose files is here.
    const QString keys = QDir(m_folder).filePath(QStringLiteral("DeletedKeyHistory.csv"));
    WriterFiles writer(keys);
    QString error;
    ASSERT_TRUE(writer.lock(&error)) << error.toStdString();
    write(writer.path(QStringLiteral("done")), "being placed\r\n", {});
    {
        Transaction transaction(db());
        QSqlError sqlError;
        ASSERT_TRUE(MarkRecord(transaction, writer.token(), keys, &sqlError));
        ASSERT_TRUE(
            MarkRecord(transaction, elsewhere, QDir(m_folder).filePath(QStringLiteral("Other.csv")), &sqlError));
        ASSERT_TRUE(transaction.commit());
    }

    SettleCommittedRecords(m_folder);
    EXPECT_EQ(placed(), QByteArray("committed record\r\n"));
    QStringList left = files();
    left.sort();
    const QString writerFile = QStringLiteral("DeletedKeyHistory.csv.") + writer.token();
    EXPECT_EQ(left, QStringList({writerFile + QStringLiteral(".done"), writerFile + QStringLiteral(".lock"),
                                 QStringLiteral("Guests.csv.") + unrelated + QStringLiteral(".lines"),
                                 QStringLiteral("Guests.csv.") + unrelated + QStringLiteral(".lock"),
                                 QStringLiteral("LostItems.csv"),
                                 QStringLiteral("LostItems.csv.") + kEarlier + QStringLiteral(".done"),
                                 QStringLiteral("LostItems.csv.") + kEarlier + QStringLiteral(".lock"),
                                 QStringLiteral("photo.jpg")}));
    QStringList marked = marks();
    QStringList kept{writer.token(), elsewhere};
    marked.sort();
    kept.sort();
    EXPECT_EQ(marked, kept);
    // The next write of the file settles what the logon left of it.
    SettleLeftFiles(m_folder, QStringLiteral("LostItems.csv"));
    EXPECT_FALSE(files().contains(QStringLiteral("LostItems.csv.") + kEarlier + QStringLiteral(".done")));
}

TEST_P(RecordFilesTest, TheLogonsSettleRunsBesideTheWindowAndPutsEveryRecordInPlace)
{
    // More records than one turn under the folder's lock takes.
    constexpr int kRecords = 600;
    leaveMany(kRecords);
    QObject window;
    SettleCommittedRecordsBeside(&window, m_folder);
    ASSERT_TRUE(BackgroundWork::waitForNone(60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(files().size(), kRecords) << "every record in place, nothing else left";
    for (int i : {0, 499, 500, 599})
        EXPECT_EQ(placed(fileName(i)), "record " + QByteArray::number(i) + "\r\n");
    EXPECT_TRUE(marks().isEmpty());
}

TEST_P(RecordFilesTest, ASettleBesideNeverPutsARecordOverOneCommittedMeanwhile)
{
    leave({kEarlier}, "the record a kill left\r\n");
    {
        // A clean-up of the desk's own is between its commit and its record's place: the settle
        // waits for it, then finds the earlier mark replaced.
        const RecordFolderLock cleanUp(m_folder);
        QObject window;
        SettleCommittedRecordsBeside(&window, m_folder);
        ASSERT_TRUE(waitForLockWaiter(target(QStringLiteral(".records.lock")), 30000))
            << "the settle waits for the folder's lock";
        leave({kLater, true, true}, "the clean-up's own record\r\n");
        DropRecordMark(kLater);
    }
    ASSERT_TRUE(BackgroundWork::waitForNone(30000));
    EXPECT_EQ(placed(), QByteArray("the clean-up's own record\r\n"));
    EXPECT_TRUE(marks().isEmpty());
}

// The program side of the two-program case: a logon's settle of the shared folder at the same
// moment as the other program's.
const char* const kSettleDatabase = "QUORVEL_SETTLE_RACE_DATABASE";
const char* const kSettleFolder = "QUORVEL_SETTLE_RACE_FOLDER";
const char* const kSettleTag = "QUORVEL_SETTLE_RACE_TAG";

TEST(RecordSettleRaceProgram, SettlesTheFolderBesideTheOtherWhenStartedByTheTest)
{
    const QString database = qEnvironmentVariable(kSettleDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as one of the two programs of a settle race";
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kSettleFolder);
    // The two meet at files beside the folder's, in a folder of their own.
    ASSERT_TRUE(MeetOtherProgram(folder.chopped(1) + QStringLiteral("-barrier/"), 1, qEnvironmentVariable(kSettleTag)));
    SettleCommittedRecords(folder);
    Db::close(Db::kMain);
}

TEST_P(RecordFilesTest, TwoProgramsSettlingOneFolderPutEachRecordInPlaceOnce)
{
    constexpr int kRecords = 600;
    leaveMany(kRecords);
    TestScratchFolder(QStringLiteral("record-files-barrier"));
    RunTwoRacePrograms(QStringLiteral("RecordSettleRaceProgram.*"), kSettleDatabase, Db::connectStringOf(Db::kMain),
                       kSettleFolder, m_folder, kSettleTag);
    EXPECT_EQ(files().size(), kRecords);
    for (int i : {0, 599})
        EXPECT_EQ(placed(fileName(i)), "record " + QByteArray::number(i) + "\r\n");
    EXPECT_TRUE(marks().isEmpty());
}

QUORVEL_DB_TEST_SUITE(RecordFilesTest);

} // namespace
