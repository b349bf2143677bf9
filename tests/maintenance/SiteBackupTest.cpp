// A site's backup and its restore: an embedded database backed up while another program saves,
// restored with every save committed before the backup began and none half; the shared folder's
// pages and photographs with it, and site.ini named but never copied; the backups a restore refuses;
// a PostgreSQL site's files and its pg_dump line; and the commands that run them.
#include <maintenance/MaintenanceCommands.h>
#include <maintenance/SiteBackup.h>

#include <logbook/DataEntryLines.h>
#include <logbook/LogbookStore.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <platform/ProfileFile.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Sql.h>
#include <startup/SiteKeys.h>
#include <startup/SiteSettings.h>
#include <startup/StartupSchema.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Runs the backup, check and restore of a site against a real database and a scratch shared
// folder, by direct calls and through the maintenance commands. For the concurrent case the test
// starts this same executable a second time, filtered to the saver test, and hands it a database
// and a folder through two environment variables. The two processes talk only through files in
// that folder: the saver appends each committed id to a list, and the test creates a mark that
// ends the saver. Tests that change the key in site.ini put it back themselves, because backups
// and restores read that file too.
const char* const kSaverDatabase = "QUORVEL_BACKUP_SAVER_DATABASE";
const char* const kSaverFolder = "QUORVEL_BACKUP_SAVER_FOLDER";
// Both names are joined to the folder with a plain +, so the folder has to end in a slash for the
// files to land inside it.
const QString kSavedList = QStringLiteral("saved.txt");
const QString kStopMark = QStringLiteral("stop");

// A save of an entry as the desk makes it: its row, its text's continuation rows, its history and
// its elements, in one transaction.
QString saverText(int round)
{
    // The party size runs from 1 to 9 and starts over: round 0 gives 1, round 8 gives 9, round 9
    // gives 1 again. The 600 further characters make the text long enough to need continuation
    // rows, so an entry restored without them can be told from a whole one.
    return DEElementLine(QStringLiteral("Party Size"), QString::number(round % 9 + 1)) + QString(600, QLatin1Char('n'));
}

// A file that cannot be opened reads as no lines, so the list can be polled before the saver has
// created it. Skipping empty parts drops the piece after the last newline, which would otherwise
// count as one id too many.
QStringList linesOf(const QString& file)
{
    QFile list(file);
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until the list holds 'count' lines; false after ten seconds.
bool waitForLines(const QString& file, qsizetype count)
{
    QDeadlineTimer deadline(10000);
    // The file is opened and read anew on each turn, since the lines come from another process.
    while (linesOf(file).size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A missing file gives empty bytes, as an empty file does; a comparison with expected content then
// fails as an ordinary mismatch.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content and creates missing parent folders, such as FoundImages/2026. The
// ASSERT leaves only this function, so a caller goes on after a failure here. The bytes are on
// disk once the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The program side of the concurrent save: entries saved one after another until the stop mark
// appears, each id listed once its save has committed.
TEST(SiteBackupSaverProgram, SavesUntilToldToStop)
{
    // In an ordinary run of the test program the variable is unset and this test skips itself;
    // only the environment set by the race test makes it save.
    const QString database = qEnvironmentVariable(kSaverDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program a backup test starts";
    const QString folder = qEnvironmentVariable(kSaverFolder);
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const SaveStamp stamp{QStringLiteral("Ann Lee"), QStringLiteral("AL"), QDateTime(QDate(2026, 5, 4), QTime(9, 30))};
    // Ends the saver by itself after a minute when the mark never comes, for instance because the
    // test that started it failed an ASSERT before creating it.
    QDeadlineTimer deadline(60000);
    // The mark is looked for between saves, so a stop never cuts one short.
    for (int round = 0; !QFile::exists(folder + kStopMark) && !deadline.hasExpired(); ++round) {
        LogbookEntry entry;
        entry.entryType = QStringLiteral("Dining");
        entry.lastName = QStringLiteral("Guest %1").arg(round);
        entry.referDate = QStringLiteral("2026/05/04");
        entry.referTime = QStringLiteral("19:00");
        entry.text = saverText(round);
        const qint32 id = InsertLogBook(entry, CardInput::none(), stamp);
        ASSERT_GT(id, 0);
        // The list is opened and closed in each round, so a line has left this process's buffer
        // before the next save starts. It is written after InsertLogBook returns, so a listed id
        // stands for a finished save.
        QFile list(folder + kSavedList);
        ASSERT_TRUE(list.open(QIODevice::Append));
        list.write(QByteArray::number(id) + '\n');
    }
    Db::close(Db::kMain);
}

class SiteBackupTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QString error;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test starts
        // on a site whose keys are unknown.
        ASSERT_NE(CheckSiteKeys(db(), false, &error), SiteKeyState::Unknown) << error.toStdString();
        m_site = {gConnectString, SharedScratchFolder(QStringLiteral("backup-site"))};
        // One page and one photograph: the backup's message is later expected to count exactly
        // these, and their bytes are compared after a restore.
        writeFile(m_site.networkPath + QStringLiteral("WebPages/Messages.htm"), "<p>Pool closed at 9</p>");
        writeFile(m_site.networkPath + QStringLiteral("FoundImages/2026/umbrella.jpg"), QByteArray(3000, 'j'));
    }

    // Each backup gets a name of its own, because a folder that already holds a backup is refused.
    // The path has no slash at its end, so file names are joined to it with QDir::filePath or an
    // explicit slash.
    QString backupFolder(const QString& name) { return TestScratchFolder(QStringLiteral("backups")) + name; }

    SiteLaunch m_site;
};

TEST_P(SiteBackupTest, ABackupTakenWhileAnotherProgramSavesIsRestoredWithEveryCommittedSaveWhole)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a server's database is backed up by pg_dump (the next test)";
    // The panel makes the "Party Size" line of each saved text an element to be checked. It is
    // added before the saver starts, so that the first entry already finds it.
    AddCategoryWithPanel(db(), QStringLiteral("Dining"), {QStringLiteral("Party Size")});
    // A file of several pieces of the backup's copy, so that saves commit between its pieces.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                       "WHERE i < 150000) INSERT INTO LogbookName (LastName) "
                                       "SELECT 'Former guest of the hotel, number ' || CAST(i AS TEXT) FROM n")));
    const QString folder = TestScratchFolder(QStringLiteral("saver"));
    const auto saver = StartThisProgram(QStringLiteral("SiteBackupSaverProgram.*"),
                                        {{kSaverDatabase, gConnectString}, {kSaverFolder, folder}});
    // With ten saves listed before the backup starts, the lower bound taken next is never zero,
    // which would prove nothing.
    ASSERT_TRUE(waitForLines(folder + kSavedList, 10)) << saver->readAll().toStdString();

    // The lower bound: whatever is listed now was committed before the backup began and has to be
    // in it.
    const qsizetype before = linesOf(folder + kSavedList).size();
    // Stays -1 until a report arrives while part of the database is still to be copied.
    qsizetype atFirstPiece = -1;
    qint64 pieces = 0;
    const QString backup = backupFolder(QStringLiteral("2026-05-04"));
    const BackupOutcome backedUp = BackUpSite(m_site, backup, [&](const QString& step, qint64 done, qint64 total) {
        // Reports of other steps, such as those for the files, are not pieces of the database.
        if (!step.startsWith(QLatin1String("Copying the database into the backup")))
            return;
        ++pieces;
        // Saves go on between the pieces; they are of a later moment than the backup.
        if (atFirstPiece < 0 && done < total) {
            // The upper bound, and the proof that saving goes on. The callback holds the copy
            // between two pieces until three more saves are listed: with 12 lines here it waits
            // for 15. A backup that locked the saver out would run into the ten-second limit.
            atFirstPiece = linesOf(folder + kSavedList).size();
            EXPECT_TRUE(waitForLines(folder + kSavedList, atFirstPiece + 3));
        }
    });
    // Opening for writing creates the empty mark. It comes before the backup's outcome is
    // asserted, so a failed backup still stops the saver.
    QFile(folder + kStopMark).open(QIODevice::WriteOnly);
    // The saver must be gone before the restore, as it has the same database open, and its list
    // must be final before it is compared.
    ASSERT_TRUE(saver->waitForFinished(60000));
    // An exit code other than 0 means one of the saver's own assertions failed.
    EXPECT_EQ(saver->exitCode(), 0) << saver->readAll().toStdString();
    ASSERT_TRUE(backedUp.done) << backedUp.message.toStdString();
    EXPECT_GT(pieces, 2);
    // Fails on the -1 as well, so a copy made in one piece, with no save in between, cannot pass
    // as a race.
    ASSERT_GE(atFirstPiece, before);

    // The site goes on after the backup: a page is changed, a photograph lost.
    writeFile(m_site.networkPath + QStringLiteral("WebPages/Messages.htm"), "<p>Pool open</p>");
    QFile::remove(m_site.networkPath + QStringLiteral("FoundImages/2026/umbrella.jpg"));
    const BackupOutcome restored = RestoreSite(m_site, backup, {}, {});
    ASSERT_TRUE(restored.done) << restored.message.toStdString();

    // Every save committed before the backup began is there, and the saves there are the first of
    // the list in their order, each whole: the backup is of one moment, none of the saves made while
    // its pieces were copied.
    const QStringList saved = linesOf(folder + kSavedList);
    // A single program made the saves one after another, so ascending ids are expected to match
    // the order of the list.
    const QStringList kept = QueryRows(db(), QStringLiteral("SELECT LogID FROM Logbook ORDER BY LogID"));
    // With 10 saves listed before the backup and 12 at its first piece, 10 to 12 entries may be
    // there. If 11 are, they must be the first 11 ids of the list, without a gap.
    EXPECT_GE(kept.size(), before);
    EXPECT_LE(kept.size(), atFirstPiece);
    EXPECT_EQ(kept, saved.mid(0, kept.size()));
    // Each entry's text needs continuation rows, so an entry missing from LogText was restored
    // only in part.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(DISTINCT LogID) FROM LogText")),
              QStringList{QString::number(kept.size())});
    const ElementCheck elements = CheckElements(db(), false);
    EXPECT_EQ(ElementLines(elements.kept), ElementLines(elements.expected));
    // Each saved text holds one element line, so there is one element to an entry. The comparison
    // above would also hold if both lists were empty; this one would not.
    EXPECT_EQ(elements.kept.size(), kept.size());
    // SQLite answers with the single row "ok" when it finds nothing wrong, and with one row for
    // each problem otherwise.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});

    EXPECT_EQ(fileBytes(m_site.networkPath + QStringLiteral("WebPages/Messages.htm")), "<p>Pool closed at 9</p>");
    EXPECT_EQ(fileBytes(m_site.networkPath + QStringLiteral("FoundImages/2026/umbrella.jpg")), QByteArray(3000, 'j'));
    // The counts come from the two files written in SetUp, and each noun has to be in the
    // singular.
    EXPECT_TRUE(backedUp.message.contains(QLatin1String(", 1 message page and 1 photograph.")))
        << backedUp.message.toStdString();
    // The keys stay apart: named, never copied.
    const QString note = QString::fromUtf8(fileBytes(QDir(backup).filePath(kBackupNoteName)));
    for (const QString& told : {backedUp.message, note}) {
        EXPECT_TRUE(told.contains(SiteSettings::filePath())) << told.toStdString();
        EXPECT_FALSE(told.contains(StandardKeyText()));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(backup).filePath(QStringLiteral("site.ini"))));
}

TEST_P(SiteBackupTest, APostgreSQLSiteBacksUpItsFilesNamesThePgDumpLineAndLooksAtTheDatabaseRestored)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "an embedded database is backed up whole (the test before)";
    const QString backup = backupFolder(QStringLiteral("server"));
    const BackupOutcome backedUp = BackUpSite(m_site, backup, {});
    ASSERT_TRUE(backedUp.done) << backedUp.message.toStdString();
    // The expected line is built from the connection string under test. Port 5432, user desk,
    // schema s1 and database quorvel give "pg_dump -Fc -h localhost -p 5432 -U desk -n s1 -f", the
    // dump's path in the backup folder, and "quorvel". The host is fixed, so the server has to be
    // named localhost.
    const ConnectionString cs = ConnectionString::parse(gConnectString);
    const QString line = QStringLiteral("pg_dump -Fc -h localhost -p ") + cs.value(QStringLiteral("Port")) +
                         QStringLiteral(" -U ") + cs.value(QStringLiteral("User ID")) + QStringLiteral(" -n ") +
                         cs.value(QStringLiteral("Schema")) + QStringLiteral(" -f ") + backup +
                         QStringLiteral("/quorvel.dump ") + cs.value(QStringLiteral("Database"));
    EXPECT_TRUE(backedUp.message.contains(line)) << backedUp.message.toStdString();
    EXPECT_FALSE(backedUp.message.contains(QLatin1String("Password=")));
    EXPECT_TRUE(backedUp.message.contains(SiteSettings::filePath()));
    EXPECT_EQ(fileBytes(backup + QStringLiteral("/FoundImages/2026/umbrella.jpg")), QByteArray(3000, 'j'));
    // The backup of a server's site holds its files but no embedded database.
    EXPECT_FALSE(QFileInfo::exists(backup + QLatin1Char('/') + kBackupDatabaseName));

    // The database comes back by pg_restore; the restore puts the files back and looks at the
    // database as it looks at a backup.
    writeFile(m_site.networkPath + QStringLiteral("WebPages/Messages.htm"), "<p>Pool open</p>");
    // No dump is made or loaded here: the untouched database takes the place of one that
    // pg_restore brought back, and only the page differs from the backup.
    const BackupOutcome restored = RestoreSite(m_site, backup, {}, {});
    EXPECT_TRUE(restored.done) << restored.message.toStdString();
    EXPECT_TRUE(restored.message.contains(QLatin1String("(restored by pg_restore) is at level ")))
        << restored.message.toStdString();
    EXPECT_EQ(fileBytes(m_site.networkPath + QStringLiteral("WebPages/Messages.htm")), "<p>Pool closed at 9</p>");
    const QString standardKey = StandardKeyText();
    // Changing the workstation's key, not the database, is enough to make the two disagree.
    ProfileFile::write(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("AnotherSite42"),
                       SiteSettings::filePath());
    const BackupOutcome otherKeys = RestoreSite(m_site, backup, {}, {});
    // The key is put back before the outcome is looked at, so nothing after this call reads the
    // wrong one.
    ProfileFile::write(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), standardKey, SiteSettings::filePath());
    EXPECT_FALSE(otherKeys.done);
    EXPECT_TRUE(otherKeys.message.contains(QLatin1String(" are under other keys than this workstation's ")))
        << otherKeys.message.toStdString();
}

// What a restore refuses, and that the site's database is left as it was.
TEST_P(SiteBackupTest, ABackupThatIsDamagedOfALaterLevelOrOfOtherKeysIsNotRestored)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a server's database is restored by pg_restore (the test before)";
    // One way to make a backup unusable. The name labels the trace and, with hyphens for spaces,
    // the backup's folder; spoil gets the path of the database inside the backup; says is a piece
    // of the refusal expected from both the check and the restore.
    struct Case
    {
        const char* name;
        std::function<void(const QString& database)> spoil;
        const char* says;
    };
    const QString standardKey = StandardKeyText();
    const QList<Case> cases = {
        {"damaged",
         [](const QString& database) {
             QFile file(database);
             // ReadWrite does not truncate, so the file keeps its size and its beginning, and only
             // 8192 bytes from the middle on are overwritten. In a file of 400,000 bytes those are
             // 200,000 to 208,191. The damage shows only to a check that reads beyond the header.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(file.size() / 2);
             file.write(QByteArray(8192, '\x5a'));
         },
         "is damaged ("},
        {"of a later level",
         [](const QString& database) {
             // This connects to the copy in the backup folder, so the site's own level stays as it
             // is. One above kTopDBUpdateLevel is the lowest level that counts as later.
             Db::ScopedConnection later(QStringLiteral("Provider=SQLite;Data Source=") + database);
             Sql::exec(later.db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"),
                       {kTopDBUpdateLevel + 1});
             // With this journal mode the new level stands in the database file itself, not in a
             // write-ahead log beside it.
             Sql::exec(later.db(), QStringLiteral("PRAGMA journal_mode = DELETE"));
         },
         "later than level"},
        {"of other keys",
         [](const QString&) {
             // The backup stays whole here; the workstation's key changes instead, and the end of
             // the round puts it back.
             ProfileFile::write(QStringLiteral("Cipher"), QStringLiteral("StandardKey"),
                                QStringLiteral("AnotherSite42"), SiteSettings::filePath());
         },
         " are under other keys than this workstation's "},
        {"of no database", [](const QString& database) { QFile::remove(database); }, "holds no backup of a database"},
    };
    // A site with a few rows more than an empty one, so that a restore over it would show.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 3000) INSERT INTO LogbookName (LastName) "
                                               "SELECT 'Name ' || CAST(i AS TEXT) FROM n")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup =
            backupFolder(QLatin1String(c.name).toString().replace(QLatin1Char(' '), QLatin1Char('-')));
        // Each round takes a fresh backup, and takes it under the site's own key, which is why the
        // key has to be back by the end of the round before.
        ASSERT_TRUE(BackUpSite(m_site, backup, {}).done);
        c.spoil(QDir(backup).filePath(kBackupDatabaseName));
        Sql::exec(db(), QStringLiteral("DELETE FROM LogbookName WHERE LastName = 'Name 1'"));
        const QStringList names = QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookName"));

        const BackupOutcome checked = CheckBackup(backup);
        const BackupOutcome restored = RestoreSite(m_site, backup, {}, {});
        EXPECT_FALSE(checked.done);
        EXPECT_FALSE(restored.done);
        // The same message from both calls shows that the restore refuses on the grounds the check
        // gives.
        EXPECT_EQ(restored.message, checked.message);
        EXPECT_TRUE(restored.message.contains(QLatin1String(c.says))) << restored.message.toStdString();
        // The words may stand as a sentence of their own or close a longer one, hence the two
        // spellings.
        EXPECT_TRUE(restored.message.endsWith(QLatin1String("Nothing was restored.")) ||
                    restored.message.endsWith(QLatin1String("nothing was restored.")))
            << restored.message.toStdString();
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookName")), names);
        ProfileFile::write(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), standardKey,
                           SiteSettings::filePath());
    }
    // A folder holding a backup already takes no other.
    const QString taken = backupFolder(QStringLiteral("taken"));
    ASSERT_TRUE(BackUpSite(m_site, taken, {}).done);
    const BackupOutcome again = BackUpSite(m_site, taken, {});
    EXPECT_FALSE(again.done);
    EXPECT_TRUE(again.message.contains(QLatin1String("holds a backup already")));
}

TEST_P(SiteBackupTest, TheCommandsChooseTheFolderShowTheProgressAndAskBeforeTheyRestore)
{
    // The launch text is a prefix, the connection string and the shared folder; the commands learn
    // from it which site they work on.
    const QString launch =
        QStringLiteral("QRLT") + gConnectString + QStringLiteral(";NetworkPath:") + m_site.networkPath;
    const QString backup = backupFolder(QStringLiteral("by-command"));
    // The answers are queued first because the command runs to its end within the call: the file
    // choice takes the path, the closing message takes Ok.
    prompt.answerFile(backup).answer(Prompt::Answer::Ok);
    EXPECT_EQ(
        RunMaintenanceCommand(QStringLiteral("Vantor"), {QStringLiteral("Vantor"), QStringLiteral("--backup")}, launch),
        0);
    ASSERT_EQ(prompt.fileRequests().size(), 1);
    EXPECT_TRUE(prompt.fileRequests().at(0).save);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Information);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(SiteSettings::filePath()));
    EXPECT_FALSE(prompt.progressTexts().isEmpty());
    // Only an embedded database is put back by the restore itself, so the rest does not apply to a
    // server.
    if (backend() != Backend::Sqlite)
        return;

    // The restore asks first; No leaves the site as it is.
    Sql::exec(db(), QStringLiteral("INSERT INTO LogbookName (LastName) VALUES ('After the backup')"));
    const QStringList restoreArguments{QStringLiteral("Vantor"), QStringLiteral("--restore"), backup};
    // Clearing drops the messages of the backup, so the counts and positions below start from the
    // restore.
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    // The backup's path is an argument this time, so no file choice is queued. A declined restore
    // returns 1.
    EXPECT_EQ(RunMaintenanceCommand(QStringLiteral("Vantor"), restoreArguments, launch), 1);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(prompt.messages().at(0).defaultButton, Prompt::Answer::No);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QLatin1String("is whole, at level ")));
    // The integrity check of a large file takes a while: its progress box is up before the question.
    EXPECT_FALSE(prompt.progressTexts().filter(QStringLiteral("Checking the backup")).isEmpty())
        << prompt.progressTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookName WHERE LastName = 'After the backup'")),
              QStringList{QStringLiteral("1")});
    prompt.clear();
    // Yes to the question and Ok to the report, which makes the two messages counted below.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    EXPECT_EQ(RunMaintenanceCommand(QStringLiteral("Vantor"), restoreArguments, launch), 0);
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookName WHERE LastName = 'After the backup'")),
              QStringList{QStringLiteral("0")});
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages().at(1).text.contains(QLatin1String("It was restored into ")))
        << prompt.messages().at(1).text.toStdString();
}

} // namespace

QUORVEL_DB_TEST_SUITE(SiteBackupTest);
