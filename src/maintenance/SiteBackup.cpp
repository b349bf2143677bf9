/*
 * Makes a backup of a site in a folder, checks one and puts one back. An SQLite database is copied
 * through the engine between two connections; a PostgreSQL one is left to pg_dump and pg_restore,
 * and only the shared files around it are copied here. BackUpSite takes the database first, then
 * the shared folders, then writes the note. RestoreSite lets CheckBackup pass an SQLite backup
 * before it asks the user and opens the site's database for writing. A failure ends the work with
 * a message for the user, and connections close with the scope that holds them.
 */
#include "SiteBackup.h"

#include "DatabaseCopy.h"
#include "DatabaseShape.h"

#include <platform/FileModes.h>
#include <platform/RegularFile.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteBackup.h>
#include <platform/db/WatchedStatement.h>
#include <startup/SiteKeys.h>
#include <startup/SiteSettings.h>
#include <startup/StartupSchema.h>

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QLocale>
#include <QSqlQuery>

namespace {

// The order matters: copySharedFolders pairs these with its step texts by position, and
// filesCopied reads count 0 as pages and count 1 as photographs. A change here has to be made in
// both.
const QStringList kSharedFolders{QStringLiteral("WebPages"), QStringLiteral("FoundImages")};
// A backup is a file of its own: no log beside it to be kept with it.
const QString kOwnJournal = QStringLiteral("PRAGMA journal_mode = DELETE");
// SQLite stores this mode in the database file, so programs that open the restored file later find
// it set.
const QString kSharedLog = QStringLiteral("PRAGMA journal_mode = WAL");
// Gives the single row "ok" when nothing is wrong, otherwise a row for each problem, at most 10.
const QString kIntegrity = QStringLiteral("PRAGMA integrity_check(10)");

// Qt finds a connection by its name, and a backup has two open at once, so each takes the next
// number: site-backup-0, site-backup-1 and so on.
QAtomicInt g_backupConnections;

QString connectionName()
{
    return QStringLiteral("site-backup-") + QString::number(g_backupConnections.fetchAndAddRelaxed(1));
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString sqliteString(const QString& file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

// A connection of the backup's, closed with it.
class BackupConnection
{
public:
    // A failed open leaves the object usable: the caller asks isOpen() before db() and finds the
    // reason in error().
    BackupConnection(const QString& connectString, bool writes) : m_name(connectionName())
    {
        m_open = Db::openBeside(connectString, m_name, writes, &m_error);
    }
    ~BackupConnection() { Db::close(m_name); }
    // A second object with the same name would close the connection under the first, so copying is
    // ruled out.
    BackupConnection(const BackupConnection&) = delete;
    BackupConnection& operator=(const BackupConnection&) = delete;

    bool isOpen() const { return m_open; }
    const QString& error() const { return m_error; }
    // The false keeps Qt from opening the connection by itself, so one that failed to open is not
    // tried again here.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};

// The files of one folder, those of its sub-folders included, copied block by block into 'to' at the
// mode of the folder they go to (the desks' group in the shared folder; the owner's alone in a backup
// of the user's own). A file there already is written over. The files copied, or -1 with 'error'.
int copyFolder(const QString& from, const QString& to, QString* error)
{
    // A folder that is not there counts as 0 files and is no error: a site that has no photographs
    // yet can still be backed up.
    if (!QFileInfo(from).isDir())
        return 0;
    if (!FileModes::makeFolder(to)) {
        *error = QStringLiteral("The folder ") + to + QStringLiteral(" cannot be made.");
        return -1;
    }
    int copied = 0;
    // Hidden files are taken along. Links to files are skipped, and linked sub-folders are not
    // entered, as the iterator is not told to follow them.
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(from).relativeFilePath(path);
        const QString target = QDir(to).filePath(relative);
        // Sub-folders are made as their files come up, so an empty one leaves no trace in the
        // copy.
        if (!FileModes::makeFolder(QFileInfo(target).absolutePath())) {
            *error =
                QStringLiteral("The folder ") + QFileInfo(target).absolutePath() + QStringLiteral(" cannot be made.");
            return -1;
        }
        QFile source(path);
        QFile copy(target);
        if (!OpenRegularFile(source, QIODevice::ReadOnly)) {
            *error = QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ") + source.errorString();
            return -1;
        }
        if (!FileModes::open(copy, QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("The file ") + target + QStringLiteral(" cannot be written: ") + copy.errorString();
            return -1;
        }
        bool whole = true;
        while (whole && !source.atEnd()) {
            // Blocks of 64 KiB (1 << 16) keep the memory used small whatever the file's size. An
            // empty block before the end means the read failed, and a short count means the write
            // did; either one ends the loop with 'whole' false.
            const QByteArray block = source.read(1 << 16);
            whole = !block.isEmpty() && copy.write(block) == block.size();
        }
        // QFile buffers what it writes, so a full disk may show only at the flush. Without this
        // test such a file would be counted as copied.
        if (!whole || !copy.flush()) {
            *error = QStringLiteral("The file ") + target + QStringLiteral(" cannot be written: ") + copy.errorString();
            return -1;
        }
        ++copied;
    }
    return copied;
}

// Builds the command for the user to run; it is only shown and noted, not started here. Settings
// the connection string lacks are left out, and pg_dump then uses its own defaults. With Server
// db1, Port 5433, Database site and the folder /b the line is "pg_dump -Fc -h db1 -p 5433 -f
// /b/quorvel.dump site". The password is not part of it.
QString pgDumpLine(const QString& connectString, const QString& folder)
{
    const ConnectionString cs = ConnectionString::parse(connectString);
    QStringList line{QStringLiteral("pg_dump -Fc")};
    if (cs.has(QStringLiteral("Server")))
        line << QStringLiteral("-h ") + cs.value(QStringLiteral("Server"));
    if (cs.has(QStringLiteral("Port")))
        line << QStringLiteral("-p ") + cs.value(QStringLiteral("Port"));
    if (cs.has(QStringLiteral("User ID")))
        line << QStringLiteral("-U ") + cs.value(QStringLiteral("User ID"));
    if (cs.has(QStringLiteral("Schema")))
        line << QStringLiteral("-n ") + cs.value(QStringLiteral("Schema"));
    line << QStringLiteral("-f ") + withSlash(folder) + QStringLiteral("quorvel.dump")
         << cs.value(QStringLiteral("Database"));
    return line.join(QLatin1Char(' '));
}

// BackUpSite puts this both in its closing message and in the note, so the warning stays with the
// backup after the message is gone.
QString keysReminder()
{
    return QStringLiteral("The site's card keys are not in the backup: they are in ") + SiteSettings::filePath() +
           QStringLiteral(" on ") + QSysInfo::machineHostName() +
           QStringLiteral(". Keep a copy of that file with the backup (apart from it, where the backup leaves the "
                          "building): without it the cards in the backup cannot be read.");
}

// Text mode writes each \n of the note as the platform's own line end. On failure 'error' names
// the file and the reason.
bool writeNote(const QString& folder, const QString& text, QString* error)
{
    QFile note(QDir(folder).filePath(kBackupNoteName));
    if (FileModes::open(note, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) &&
        note.write(text.toUtf8()) >= 0 && note.flush())
        return true;
    *error =
        QStringLiteral("The file ") + note.fileName() + QStringLiteral(" cannot be written: ") + note.errorString();
    return false;
}

// Only 1 takes the singular: "1 photograph", but "0 photographs" and "2 photographs".
QString counted(int count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// value() gives 0 past the end of the list. A site without a shared data folder leaves the list
// empty and reads "0 message pages and 0 photographs".
QString filesCopied(const QList<int>& counts)
{
    return counted(counts.value(0), QStringLiteral("message page"), QStringLiteral("message pages")) +
           QStringLiteral(" and ") +
           counted(counts.value(1), QStringLiteral("photograph"), QStringLiteral("photographs"));
}

// Copies the shared data folder's pages and photographs between 'from' and 'to'.
bool copySharedFolders(const QString& from, const QString& to, const BackupTick& tick, QList<int>* counts,
                       QString* error)
{
    const QStringList what{QStringLiteral("Copying the message pages (WebPages)"),
                           QStringLiteral("Copying the photographs (FoundImages)")};
    for (qsizetype i = 0; i < kSharedFolders.size(); ++i) {
        const QString& folder = kSharedFolders.at(i);
        // The files are not counted beforehand, so both numbers are 0 and only the step text tells
        // where the work is. A caller may pass no tick.
        if (tick)
            tick(what.at(i), 0, 0);
        // The folder names are the same on both sides, so a backup and a restore differ only in
        // which side is 'from'. A failure in the first folder leaves the second uncopied.
        const int copied = copyFolder(withSlash(from) + folder, withSlash(to) + folder, error);
        if (copied < 0)
            return false;
        *counts << copied;
    }
    return true;
}

BackupOutcome failed(const QString& message)
{
    return {false, message};
}

// What a restore checks of the database it restores ('what': "the backup ...", "the database ..."): of a
// level this program knows, its cards under this workstation's keys. An empty text when it passes.
QString levelOrKeysRefusal(const QSqlDatabase& db, const QString& what, double* level)
{
    // 'what' is kept in lower case for use inside a sentence; this form opens one: "the backup x"
    // becomes "The backup x".
    const QString named = what.left(1).toUpper() + what.mid(1);
    DatabaseShape shape;
    QSqlError error;
    if (!ReadDatabaseShape(db, &shape, &error))
        return named + QStringLiteral(" cannot be read: ") + error.text();
    // No level means either no GlobalValues table or no value in it. 'level' is left as the caller
    // set it on this path.
    if (!shape.level)
        return named + QStringLiteral(" holds no database of this program.");
    *level = *shape.level;
    // The same level and any earlier one pass; only a later one is refused. The numbers are shown
    // without decimals.
    if (*shape.level > kTopDBUpdateLevel)
        return named + QStringLiteral(" is at level ") + QString::number(*shape.level, 'f', 0) +
               QStringLiteral(", later than level ") + QString::number(kTopDBUpdateLevel, 'f', 0) +
               QStringLiteral(", the last this program knows: restore it with the version that made it.");
    QString keyError;
    switch (CompareSiteKeys(db, &keyError)) {
    case SiteKeyState::Match:
        return QString();
    case SiteKeyState::Mismatch:
        return QStringLiteral("The cards in ") + what +
               QStringLiteral(" are under other keys than this workstation's ") + SiteSettings::filePath() +
               QStringLiteral(": put the site.ini kept with the backup in that place, then restore again.");
    // Keys that could not be compared are no match: this case leaves the switch for the refusal at
    // the end, with the reason from keyError.
    case SiteKeyState::Unknown:
        break;
    }
    return named + QStringLiteral(" cannot be read: ") + keyError;
}

// A server site: its database comes back by pg_restore, before; here the backup's files go back into
// the shared data folder, and the database restored is looked at as a backup is.
BackupOutcome restoreServerSite(const SiteLaunch& site, const QString& folder, const RestoreQuestion& confirm,
                                const BackupTick& tick)
{
    const QString name = QStringLiteral("the database ") + DatabaseShownName(site.connectString);
    double level = 0;
    {
        // Opened without writing, in a block of its own, so that the connection is closed before
        // the question waits for its answer.
        BackupConnection restored(site.connectString, false);
        if (!restored.isOpen())
            return failed(QStringLiteral("The database ") + DatabaseShownName(site.connectString) +
                          QStringLiteral(" cannot be opened: ") + restored.error() +
                          QStringLiteral(" Nothing was restored."));
        if (const QString refusal = levelOrKeysRefusal(restored.db(), name, &level); !refusal.isEmpty())
            return failed(refusal + QStringLiteral(" Nothing was restored."));
    }
    // Without a 'confirm' the restore goes ahead unasked. A refusal returns an outcome with no
    // message, by which the caller tells it from a failure.
    if (confirm && !confirm(QStringLiteral("The database ") + DatabaseShownName(site.connectString) +
                            QStringLiteral(" is at level ") + QString::number(level, 'f', 0) +
                            QStringLiteral(", its cards under this workstation's keys.\n\nPut the message pages and "
                                           "photographs of the backup in ") +
                            folder + QStringLiteral(" back into the shared data folder ") + site.networkPath +
                            QStringLiteral("?  The database itself comes back by pg_restore, before (see the "
                                           "README, \"Backups\").")))
        return {};
    QList<int> counts;
    QString error;
    // Files put back before a failure stay where they are. Running the restore again writes over
    // them.
    if (!site.networkPath.isEmpty() && !copySharedFolders(folder, site.networkPath, tick, &counts, &error))
        return failed(QStringLiteral("Not every file of the backup was put back: ") + error);
    return {true, QStringLiteral("The database ") + DatabaseShownName(site.connectString) +
                      QStringLiteral(" (restored by pg_restore) is at level ") + QString::number(level, 'f', 0) +
                      QStringLiteral(", its cards under this workstation's keys. The backup's ") + filesCopied(counts) +
                      QStringLiteral(" were put back into ") + site.networkPath +
                      QStringLiteral(". The desks can be started again.")};
}

} // namespace

BackupOutcome BackUpSite(const SiteLaunch& site, const QString& folder, const BackupTick& tick)
{
    const ConnectionString cs = ConnectionString::parse(site.connectString);
    const bool embedded = cs.provider() == ConnectionString::Provider::Sqlite;
    if (cs.provider() == ConnectionString::Provider::Unknown)
        return failed(QStringLiteral("The launch text names no database to back up."));
    const QString database = QDir(folder).filePath(kBackupDatabaseName);
    // Either file marks a backup: a PostgreSQL site's has only the note, and one that stopped
    // early may have only the database. The test stands before anything is made, so a backup
    // already there is left alone. Other files in the folder do not matter.
    if (QFileInfo::exists(database) || QFileInfo::exists(QDir(folder).filePath(kBackupNoteName)))
        return failed(QStringLiteral("The folder ") + folder +
                      QStringLiteral(" holds a backup already: choose a new folder for this one."));
    if (!FileModes::makeFolder(folder))
        return failed(QStringLiteral("The folder ") + folder + QStringLiteral(" cannot be made."));

    // The note's text grows as the work goes on and is written at the end.
    QString note = QStringLiteral("Backup of The Quorvel made ") +
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" at ") +
                   QSysInfo::machineHostName() + QStringLiteral(".\n");
    QString holds;
    if (embedded) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        // Tested before the open, so that a wrong path is reported as a missing file and not as a
        // database that cannot be opened.
        if (!QFileInfo(file).isFile())
            return failed(QStringLiteral("There is no database file ") + file + QLatin1Char('.'));
        BackupConnection source(site.connectString, false);
        if (!source.isOpen())
            return failed(QStringLiteral("The database ") + file + QStringLiteral(" cannot be opened: ") +
                          source.error());
        // The backup's file is made at its folder's mode before the engine writes it.
        QFile made(database);
        // NewOnly fails if the file has appeared since the test above, so an existing file is not
        // emptied. SQLite takes the new file of no bytes as an empty database.
        if (!FileModes::open(made, QIODevice::WriteOnly | QIODevice::NewOnly))
            return failed(QStringLiteral("The file ") + database + QStringLiteral(" cannot be made: ") +
                          made.errorString());
        // Closed before SQLite opens the file: on POSIX systems, closing any handle of a file
        // drops the locks the process holds on it, the engine's included.
        made.close();
        BackupConnection copy(sqliteString(database), true);
        QSqlError error;
        if (!copy.isOpen())
            return failed(QStringLiteral("The file ") + database + QStringLiteral(" cannot be written: ") +
                          copy.error());
        // The engine does the copying because the newest changes may still be in the log beside
        // the database, where a plain copy of the file would miss them. The journal mode is set
        // only after a whole copy, and the first of the two to fail leaves its reason in 'error'.
        const bool copied = SqliteBackup::copy(
                                source.db(), copy.db(),
                                [&](qint64 done, qint64 total) {
                                    if (tick)
                                        tick(QStringLiteral("Copying the database into the backup"), done, total);
                                },
                                &error) &&
                            Sql::exec(copy.db(), kOwnJournal, {}, &error);
        if (!copied)
            return failed(QStringLiteral("The database ") + file + QStringLiteral(" could not be backed up: ") +
                          error.text());
        // The division drops the fraction: 2621440 bytes, which is 2.5 MiB, shows as 2 MiB, and a
        // file under 1 MiB shows as 0 MiB.
        holds = QStringLiteral("the database (") + kBackupDatabaseName + QStringLiteral(", ") +
                QLocale(QLocale::English).toString(QFileInfo(database).size() / (1024 * 1024)) +
                QStringLiteral(" MiB)");
        note += QStringLiteral("Database: ") + file + QStringLiteral(", copied as ") + kBackupDatabaseName +
                QStringLiteral(".\n");
    } else {
        // For a server the outcome can be a success with no database in the folder, so the message
        // says so and gives the command that still has to be run.
        holds = QStringLiteral("no database: the database is on PostgreSQL, backed up with\n\n    ") +
                pgDumpLine(site.connectString, folder) +
                QStringLiteral("\n\n(its password from PGPASSWORD or ~/.pgpass)");
        note += QStringLiteral("Database: ") + DatabaseShownName(site.connectString) +
                QStringLiteral(", backed up with: ") + pgDumpLine(site.connectString, folder) + QStringLiteral("\n");
    }

    QList<int> counts;
    QString error;
    // An empty networkPath means the site has no shared data folder, and the step is passed over.
    if (!site.networkPath.isEmpty() && !copySharedFolders(site.networkPath, folder, tick, &counts, &error))
        return failed(error);
    note += QStringLiteral("Shared data folder: ") + site.networkPath + QStringLiteral(" (") + filesCopied(counts) +
            QStringLiteral(").\n") + keysReminder() + QLatin1Char('\n');
    // The note comes last, so a finished note shows that the steps before it went through.
    if (!writeNote(folder, note, &error))
        return failed(error);
    return {true, QStringLiteral("The backup is in ") + folder + QStringLiteral(": ") + holds + QStringLiteral(", ") +
                      filesCopied(counts) + QStringLiteral(".\n\n") + keysReminder()};
}

BackupOutcome CheckBackup(const QString& folder, const BackupTick& tick)
{
    const QString database = QDir(folder).filePath(kBackupDatabaseName);
    // The backup of a PostgreSQL site has no such file and is refused here; RestoreSite sends
    // those sites to restoreServerSite before it comes to this check.
    if (!QFileInfo(database).isFile())
        return failed(QStringLiteral("The folder ") + folder + QStringLiteral(" holds no backup of a database (no ") +
                      kBackupDatabaseName + QStringLiteral("): nothing was restored."));
    BackupConnection backup(sqliteString(database), false);
    if (!backup.isOpen())
        return failed(QStringLiteral("The backup ") + database + QStringLiteral(" cannot be opened: ") +
                      backup.error());
    const QString step = QStringLiteral("Checking the backup: every page of its database, its level and its keys");
    if (tick)
        tick(step, 0, 0);
    QStringList verdict;
    QSqlError checkError;
    // The check goes through the whole database and can take long, so the callback repeats the
    // step meanwhile. It has no count to give.
    if (!WatchedStatement::readRows(
            backup.db(), kIntegrity,
            [&] {
                if (tick)
                    tick(step, 0, 0);
            },
            &verdict, &checkError))
        verdict << checkError.text();
    // Only the single row "ok" passes. A statement that failed adds its error text to the list, so
    // it cannot pass either, and the text appears in the message.
    if (verdict != QStringList{QStringLiteral("ok")})
        return failed(QStringLiteral("The backup ") + database + QStringLiteral(" is damaged (") +
                      verdict.join(QStringLiteral("; ")) + QStringLiteral("): nothing was restored."));
    double level = 0;
    // The level and the keys are read only once the pages they lie in have passed the check.
    if (const QString refusal = levelOrKeysRefusal(backup.db(), QStringLiteral("the backup ") + database, &level);
        !refusal.isEmpty())
        return failed(refusal + QStringLiteral(" Nothing was restored."));
    // RestoreSite uses this text again, to open its question and its closing message, so it has to
    // read well in front of both.
    return {true, QStringLiteral("The backup ") + database + QStringLiteral(" of ") +
                      QFileInfo(database).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                      QStringLiteral(" is whole, at level ") + QString::number(level, 'f', 0) +
                      QStringLiteral(", its cards under this workstation's keys.")};
}

BackupOutcome RestoreSite(const SiteLaunch& site, const QString& folder, const RestoreQuestion& confirm,
                          const BackupTick& tick)
{
    const ConnectionString cs = ConnectionString::parse(site.connectString);
    // The server case leaves before CheckBackup, which needs a database file that such a backup
    // does not have.
    if (cs.provider() == ConnectionString::Provider::Postgres)
        return restoreServerSite(site, folder, confirm, tick);
    if (cs.provider() != ConnectionString::Provider::Sqlite)
        return failed(QStringLiteral("The launch text names no database to restore. Nothing was restored."));
    // The check stands before the question and before the site's database is opened for writing,
    // so a damaged backup, a later level or other keys leave the site untouched.
    const BackupOutcome check = CheckBackup(folder, tick);
    if (!check.done)
        return check;
    if (confirm && !confirm(check.message + QStringLiteral("\n\nRestore it over the site's database and shared "
                                                           "folder?  Every change made since the backup is lost.  "
                                                           "Stop the desks first.")))
        return {};
    const QString file = cs.value(QStringLiteral("Data Source"));
    {
        // CheckBackup has closed its own connection, so the backup is opened again, for reading
        // only. The block closes both connections before the shared files are copied.
        BackupConnection backup(sqliteString(QDir(folder).filePath(kBackupDatabaseName)), false);
        BackupConnection restored(site.connectString, true);
        if (!backup.isOpen() || !restored.isOpen())
            return failed(QStringLiteral("The database ") + file + QStringLiteral(" cannot be opened: ") +
                          (backup.isOpen() ? restored.error() : backup.error()));
        QSqlError error;
        // The reverse of BackUpSite: the backup is the source and the site's database the target.
        // BackUpSite left the backup in DELETE mode, so the shared log is set once the pages are
        // in.
        const bool copied = SqliteBackup::copy(
                                backup.db(), restored.db(),
                                [&](qint64 done, qint64 total) {
                                    if (tick)
                                        tick(QStringLiteral("Restoring the database from the backup"), done, total);
                                },
                                &error) &&
                            Sql::exec(restored.db(), kSharedLog, {}, &error);
        if (!copied)
            return failed(QStringLiteral("The backup could not be restored into ") + file + QStringLiteral(": ") +
                          error.text() + QStringLiteral(" The database is as it was."));
    }
    // The database has been replaced by now, so a failure from here on says which half was done.
    // Files are added or written over but not removed: a photograph newer than the backup stays in
    // the shared folder.
    QList<int> counts;
    QString error;
    if (!site.networkPath.isEmpty() && !copySharedFolders(folder, site.networkPath, tick, &counts, &error))
        return failed(QStringLiteral("The database was restored, but not every file of the shared data folder: ") +
                      error);
    return {true, check.message + QStringLiteral("\n\nIt was restored into ") + file + QStringLiteral(", with ") +
                      filesCopied(counts) + QStringLiteral(" into ") + site.networkPath +
                      QStringLiteral(". The desks can be started again.")};
}
