// What the settle makes of the records killed clean-ups left: it goes by the marks, which say which
// record committed last, never by file times, and it leaves no mark behind.
#include <export/RecordFiles.h>
#include <platform/WriterFiles.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"
#include "QueryRows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

class RecordFilesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = TestScratchFolder(QStringLiteral("record-files"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM RecordMarks")));
    }
    QString target() const { return QDir(m_folder).filePath(QStringLiteral("LostItems.csv")); }

    // A record as a writer killed at a chosen moment leaves it: its complete file (unless it was
    // already put in place), its lock file no process holds, and its mark once its change committed.
    struct Left
    {
        QString token;
        bool committed = true;
        bool placed = false;
    };
    void leave(const Left& left, const QByteArray& content, const QDateTime& stamped = {})
    {
        const QString prefix = target() + QLatin1Char('.') + left.token + QLatin1Char('.');
        write(left.placed ? target() : prefix + QStringLiteral("done"), content, stamped);
        write(prefix + QStringLiteral("lock"), "1 desk\n", {});
        if (left.committed) {
            Transaction transaction(db());
            QSqlError error;
            ASSERT_TRUE(MarkRecord(transaction, left.token, target(), &error)) << error.text().toStdString();
            ASSERT_TRUE(transaction.commit());
        }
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

QUORVEL_DB_TEST_SUITE(RecordFilesTest);

} // namespace
