// Every batch of both programs (the maintenance runs, the audit purges, the date shift, the console's
// changes, the category merge and the lost-and-found, key-history and reservation purges) writes
// the activity-log line of what it is about to commit before its commit and the outcome after it:
// a kill just after the commit leaves the first, a failed commit leaves both and no change, and a
// first line that cannot be written refuses the batch.
#include <common/Clock.h>
#include <keycontrol/KeyReports.h>
#include <logbook/CategoryChanges.h>
#include <lostfound/LostFoundPurge.h>
#include <options/ConsoleStore.h>
#include <options/DateShift.h>
#include <options/LogbookMaintenance.h>
#include <options/SecurityAudit.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <reservations/ReservationPurge.h>

#include "DbTest.h"
#include "FullDisk.h"
#include "ProfileSamples.h"
#include "ProgramRace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The rows set up below are dated before this day, so a purge or archiving by date takes them. The
// event ends on 2024/02/29, the last day that still counts as before it.
const QDate kCutOff(2024, 3, 1);

// One batch with its starting rows and the expected count on either side of its commit. The before
// and after counts differ in every case, so the count alone tells whether the batch was committed.
struct BatchCase
{
    // Also the key by which the kill program finds its case, so names must stay unique: with two
    // alike, the first would be run and killed in place of the second.
    const char* name;
    std::function<void(const QSqlDatabase&)> setUp;
    std::function<QString()> run; // what the batch hands its window to say; its own boxes aside
    const char* counted; // a count the batch changes
    qint64 before;
    qint64 after;
    const char* committing; // the line written before the commit, less the date and computer
};

// The batches that show their own box say nothing more to their window.
template <typename Result> QString told(Result)
{
    // The empty string is removed from the texts gathered in the full-disk test, leaving the
    // batch's own box as the one message counted there.
    return {};
}

// Reports a failed statement with its SQL but does not stop the test. A row missing for that
// reason then shows up in prepare as a wrong starting count.
void exec(const QSqlDatabase& db, const char* sql)
{
    QSqlError error;
    EXPECT_TRUE(Sql::exec(db, QLatin1String(sql), {}, &error)) << sql << ": " << error.text().toStdString();
}

// Built once, on the first call, and walked by the tests and by the kill program alike. The
// lambdas capture nothing and reach the database, folders and names through globals when they run,
// so the same entry works in either process.
const std::vector<BatchCase>& batches()
{
    static const std::vector<BatchCase> cases = {
        {"messages", [](const QSqlDatabase& db) { exec(db, "INSERT INTO MsgTimer (LogbookID) VALUES (-1)"); },
         [] { return told(PurgeMessages(kCutOff)); }, "SELECT COUNT(*) FROM MsgTimer", 1, 0,
         "User: Maria Lane Deleting 1 presented message and 0 diary notes dated before 2024/03/01, about to commit"},
        {"archiving",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO Logbook (LastName, ReferDate) VALUES ('Lee', '2024/01/02')");
         },
         [] { return told(PurgeLogBook(kCutOff, false)); }, "SELECT COUNT(*) FROM LogbookArch", 0, 1,
         "User: Maria Lane Archiving 1 Logbook entries referred before 2024/03/01, about to commit"},
        {"archive purge",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO LogbookArch (LogID, ReferDate) VALUES (101, '2023/12/31')");
         },
         [] { return told(PurgeArchive(kCutOff)); }, "SELECT COUNT(*) FROM LogbookArch", 1, 0,
         "User: Maria Lane Deleting 1 archived Logbook entries referred before 2024/03/01 and 0 archived text rows, "
         "about to commit"},
        {"event purge",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO Event (EventName, ThroughDate) VALUES ('Gala', '2024/02/29')");
         },
         [] { return told(PurgeEvents(kCutOff)); }, "SELECT COUNT(*) FROM Event", 1, 0,
         "User: Maria Lane Deleting 1 events ended before 2024/03/01, about to commit"},
        {"profile purge",
         [](const QSqlDatabase& db) {
             // The indicator gives the profile its departure date, 2023/05/01. The purge goes by
             // departure, so a profile without it would give this case nothing dated to delete.
             const qint32 id = ProfileSamples::addProfile(db, {QStringLiteral("Ann"), QStringLiteral("Lee")});
             ProfileSamples::addIndicator(db, id, QStringLiteral("Departure Date"), QStringLiteral("2023/05/01"));
         },
         [] { return told(PurgeProfiles(kCutOff, QString())); }, "SELECT COUNT(*) FROM Profile", 1, 0,
         "User: Maria Lane Deleting 1 guest profile departed before 2024/03/01, about to commit"},
        {"audit purge",
         [](const QSqlDatabase& db) { exec(db, "INSERT INTO Suspicious (DateTimeSA) VALUES ('2023/01/01 10:00')"); },
         [] { return told(DeleteAuditEntries(AuditLog::Suspicious, QStringLiteral("120"))); },
         "SELECT COUNT(*) FROM Suspicious", 1, 0,
         "User: Maria Lane Deleting items from the Suspicious Activity log for where the entries are more than 120 "
         "days old, about to commit"},
        {"date shift",
         [](const QSqlDatabase& db) {
             // Moving 2024/01/02 forward by 59 days gives 2024/03/01: 29 days reach January 31, 29
             // more reach the leap day, and one more reaches March 1. That is the date the count
             // looks for.
             exec(db, "INSERT INTO Logbook (LastName, ReferDate) VALUES ('Lee', '2024/01/02')");
         },
         [] { return ShiftAllDates().error; }, "SELECT COUNT(*) FROM Logbook WHERE ReferDate = '2024/03/01'", 0, 1,
         "Dates of the database about to move forward by 59 days by Maria Lane"},
        {"console change",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO Logbook (LastName, ReferDate) VALUES ('Lee', '2024/01/02')");
         },
         [] {
             ConsoleStore::Failure failure;
             // The callback returns true whatever number it is given, so the change goes on to its
             // commit. The table holds one entry, hence the "1 row changed" in the logged line.
             ConsoleStore::Change(
                 Db::main(), QStringLiteral("UPDATE Logbook SET RoomNumber = '9'"), [](int) { return true; }, &failure);
             return failure.description;
         },
         "SELECT COUNT(*) FROM Logbook WHERE RoomNumber = '9'", 0, 1,
         "Master Control Center (Maria Lane): about to commit 1 row changed by: UPDATE Logbook SET RoomNumber = '9'"},
        {"category merge",
         [](const QSqlDatabase& db) {
             // Both categories exist beforehand, which makes the renaming of Spa to Dining a
             // merge. The one entry filed under Spa must end up under Dining, taking the count
             // from 0 to 1.
             exec(db, "INSERT INTO LogType (LogType) VALUES ('Spa')");
             exec(db, "INSERT INTO LogType (LogType) VALUES ('Dining')");
             exec(db, "INSERT INTO Logbook (LastName, EntryType) VALUES ('Lee', 'Spa')");
         },
         [] { return told(MergeCategory(QStringLiteral("Spa"), QStringLiteral("Dining"))); },
         "SELECT COUNT(*) FROM Logbook WHERE EntryType = 'Dining'", 0, 1,
         "User: Maria Lane Changing the name of the Logbook Category: Spa to: Dining, about to commit"},
        {"lost-and-found purge",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO LostAndFound (ItemStatus, ItemText, LostDate) VALUES ('L', 'Bag', '2024/01/05')");
         },
         [] {
             StoreStatus status;
             LFDeleteLostItems(QStringLiteral("2024/03/01"), &status);
             return status.error.text();
         },
         "SELECT COUNT(*) FROM LostAndFound", 1, 0,
         "User: Maria Lane Deleting 1 lost items lost before 2024/03/01, about to commit"},
        {"key-history purge",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO KeyHistory (KeyStatus, DateTimeOut, DateTimeDue, DateTimeBack) "
                      "VALUES ('I', '2024/01/05 08:00', '2024/01/05 16:00', '2024/01/05 15:00')");
         },
         [] {
             // The purge takes the ids of the loans to delete. The id is read back when the batch
             // runs because the database assigned it, and in the kill test the row was inserted by
             // the other process.
             const qint32 loan = Sql::scalar(Db::main(), QStringLiteral("SELECT KeyHistoryID FROM KeyHistory"))
                                     .value_or(QVariant())
                                     .toInt();
             return KeyDeleteHistory({loan}, kCutOff).status.error.text();
         },
         "SELECT COUNT(*) FROM KeyHistory", 1, 0,
         "User: Maria Lane Deleting 1 Key History entries due before 2024/03/01, about to commit"},
        {"reservation purge",
         [](const QSqlDatabase& db) {
             exec(db, "INSERT INTO Reservation (ResTypeID, ReservationDate) VALUES (1, '2024/01/05')");
         },
         [] { return DeleteReservations(kCutOff).error.text(); }, "SELECT COUNT(*) FROM Reservation", 1, 0,
         "User: Maria Lane Deleting 1 reservations, 0 unavailability counts, 0 wait-list requests and 0 row limits "
         "dated before 2024/03/01, about to commit"},
    };
    return cases;
}

// The desk both sides of a case work as.
void deskOf(const QString& folder)
{
    // Globals do not pass between processes, so the starter and the killed program each call this
    // with the same folder. The folder must end in a slash, since "net/" and "work/" are appended
    // to it directly.
    Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
    gNetworkPath = folder + QStringLiteral("net/");
    gWorkAreaPath = folder + QStringLiteral("work/");
    QDir().mkpath(gNetworkPath);
    QDir().mkpath(gWorkAreaPath);
    gConciergeName = QStringLiteral("Maria Lane");
    gComputerName = QStringLiteral("DESK1");
}

// An unreadable log gives an empty list, which the callers turn into a failure by checking the
// size before they index. Skipping empty parts drops the blank piece after the final line end, so
// the last element is the last line written.
QStringList logLines()
{
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class BatchLogLinesTest : public DbTest
{
protected:
    void TearDown() override
    {
        // The hooks and globals belong to the whole process. A commit hook left in place would
        // make the commits of later tests fail too, so it is removed first.
        Transaction::setBeforeCommit({});
        Clock::setNow({});
        gConciergeName.clear();
        gComputerName.clear();
        gNetworkPath.clear();
        gWorkAreaPath.clear();
        DbTest::TearDown();
    }
    qint64 count(const char* sql) const
    {
        // A query that yields nothing becomes -1, which matches neither of the counts the cases
        // expect, 0 and 1, so a failed query cannot pass for an empty table.
        return Sql::scalar(db(), QLatin1String(sql)).value_or(QVariant(-1)).toLongLong();
    }
    // Each case starts from the tables the cases fill, empty.
    void prepare(const BatchCase& batch)
    {
        for (const char* table : {"MsgTimer", "Logbook", "LogbookArch", "Event", "Profile", "ProfilePI", "Suspicious",
                                  "LogType", "LostAndFound", "KeyHistory", "Reservation"})
            exec(db(), QByteArray(QByteArray("DELETE FROM ") + table).constData());
        batch.setUp(db());
        // Checks that the starting rows are really there, since a batch with nothing to do would
        // leave the count unchanged for the wrong reason. A failure here leaves prepare only, not
        // the test that called it.
        ASSERT_EQ(count(batch.counted), batch.before);
    }
};

// These three environment variables carry what the killed program needs from its starter: the
// database to open, the folder of the log, and the name of the batch.
const char* const kKillDatabase = "QUORVEL_BATCH_KILL_DATABASE";
const char* const kKillFolder = "QUORVEL_BATCH_KILL_FOLDER";
const char* const kKillBatch = "QUORVEL_BATCH_KILL_BATCH";

// The program side of the kill test: one batch on the starter's database, killed as its commit returns.
TEST(BatchKillProgram, IsKilledJustAfterItsCommitWhenStartedByTheTest)
{
    // An ordinary run of the test binary also reaches this test. Without the variable it skips, so
    // it neither opens a database nor kills the run.
    const QString database = qEnvironmentVariable(kKillDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program a batch test kills";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    deskOf(qEnvironmentVariable(kKillFolder));
    // SIGKILL cannot be caught, so the program ends without running another statement or
    // destructor. The outcome line, written after the commit, therefore cannot reach the log.
    Transaction::setAfterCommit([] { std::raise(SIGKILL); });
    for (const BatchCase& batch : batches()) {
        if (qEnvironmentVariable(kKillBatch) == QLatin1String(batch.name))
            batch.run();
    }
    // Reached when the batch returned without a commit, or when no case has the name that was
    // passed.
    ADD_FAILURE() << "the batch ended without committing";
}

TEST_P(BatchLogLinesTest, ABatchKilledJustAfterItsCommitHasLoggedWhatItWasCommitting)
{
    for (const BatchCase& batch : batches()) {
        SCOPED_TRACE(batch.name);
        const QString folder = TestScratchFolder(QStringLiteral("batch-kill"));
        // Sets this process's network path to the one the killed program will derive from the same
        // folder, so logLines below reads the log that program wrote.
        deskOf(folder);
        prepare(batch);
        RunProgramToItsKill(
            QStringLiteral("BatchKillProgram.*"),
            {{kKillDatabase, gConnectString}, {kKillFolder, folder}, {kKillBatch, QLatin1String(batch.name)}});
        EXPECT_EQ(count(batch.counted), batch.after) << "committed";
        const QStringList lines = logLines();
        ASSERT_FALSE(lines.isEmpty());
        // The line must be the last one as well as present: an outcome line after it would mean
        // that the kill came too late. Only its start is compared, because the date and computer
        // are not part of the expected text.
        EXPECT_TRUE(lines.last().startsWith(QLatin1String(batch.committing))) << lines.last().toStdString();
    }
}

TEST_P(BatchLogLinesTest, ABatchWhoseCommitFailsChangesNothingAndSaysSo)
{
    prompt.allowUnexpected(); // the batches' own error boxes
    // Returning false makes each commit of the loop fail at the last moment, after the first line
    // has been logged.
    Transaction::setBeforeCommit([] { return false; });
    for (const BatchCase& batch : batches()) {
        SCOPED_TRACE(batch.name);
        deskOf(TestScratchFolder(QStringLiteral("batch-failed")));
        prepare(batch);
        batch.run();
        EXPECT_EQ(count(batch.counted), batch.before);
        const QStringList lines = logLines();
        // The checks below read the last two lines, the announcement and then the outcome, so both
        // must exist before they are indexed.
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(QLatin1String(batch.committing)))
            << lines[lines.size() - 2].toStdString();
        EXPECT_TRUE(lines.last().contains(QStringLiteral("not committed")) ||
                    lines.last().contains(QStringLiteral("not moved")))
            << lines.last().toStdString();
    }
}

TEST_P(BatchLogLinesTest, ABatchWhoseFirstLineCannotBeWrittenChangesNothingAndSaysWhereAndWhy)
{
    prompt.allowUnexpected(); // the batches' own error boxes, asked of below
    for (const BatchCase& batch : batches()) {
        SCOPED_TRACE(batch.name);
        deskOf(TestScratchFolder(QStringLiteral("batch-full")));
        prepare(batch);
        // Boxes shown for the previous batch must not be counted as this one's.
        prompt.clear();
        const QString log = gNetworkPath + QStringLiteral("TheQRS.mdb");
        QStringList said;
        {
            // The log refuses further writing only inside this block. The size is compared while
            // that still holds, so a partly written line would show as a difference.
            FullDisk disk(log, 60);
            said << batch.run();
            EXPECT_EQ(QFileInfo(log).size(), disk.size()) << "a torn line";
        }
        EXPECT_EQ(count(batch.counted), batch.before);
        // The batch's returned text and the texts of its boxes are gathered in one list, so the
        // check that follows does not depend on which way a batch reports.
        said << prompt.texts();
        said.removeAll(QString());
        // Said once, by the batch's own box or by its window.
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
        // The message must name the log's full path and the system's reason, here EFBIG, "file too
        // large". The reason is converted from the local encoding because strerror returns it in
        // that form.
        EXPECT_TRUE(said.constFirst().contains(log) &&
                    said.constFirst().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << said.constFirst().toStdString();
    }
}

QUORVEL_DB_TEST_SUITE(BatchLogLinesTest);

} // namespace
