/*
 * Turns a maintenance command on the command line into one piece of work and an exit code.
 * RunMaintenanceCommand picks the command, reads the site from the launch text and passes both to
 * copyDatabase, backUp or restore. The last two ask for a folder that was not given, then run
 * BackUpSite or RestoreSite with the tick of a ProgressBox, and tell shows the outcome once that
 * box is closed. The code is 0 for work done and 1 for a cancelled prompt, a refusal or a failure.
 */
#include "MaintenanceCommands.h"

#include "SiteBackup.h"
#include "SiteLaunch.h"
#include "frmCopyDatabase.h"

#include <platform/Prompt.h>

#include <QDir>
#include <QFileInfo>

namespace {

const QString kBackupTitle = QStringLiteral("Back Up the Site");
const QString kRestoreTitle = QStringLiteral("Restore a Backup");

// The value after an option ("--to TEXT"), or an empty text.
QString valueOf(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    // Another option in the value's place is not taken as the value: "--backup --to x" gives an
    // empty text for --backup, and the folder is then asked for.
    return at >= 0 && at + 1 < arguments.size() && !arguments.at(at + 1).startsWith(QLatin1String("--"))
               ? arguments.at(at + 1)
               : QString();
}

int copyDatabase(const QStringList& arguments, const SiteLaunch& site)
{
    const QString from = valueOf(arguments, QStringLiteral("--from"));
    // Without --from the source is the site's own database. Without --to the window gets an empty
    // target text.
    frmCopyDatabase window(from.isEmpty() ? site.connectString : from, valueOf(arguments, QStringLiteral("--to")),
                           site.networkPath);
    Prompt::showModal(&window);
    return window.outcome().result == CopyOutcome::Result::Copied ? 0 : 1;
}

// The progress box of a backup or a restore, shown from the first step it is told and closed before
// any question.
class ProgressBox
{
public:
    explicit ProgressBox(QString title) : m_title(std::move(title)) {}
    BackupTick tick()
    {
        // The callback holds a pointer to this object, so the object has to outlive the work that
        // ticks. A tick after close() opens a new box, which is how a restore shows progress again
        // after its question.
        return [this](const QString& step, qint64 done, qint64 total) {
            if (!m_box)
                m_box = Prompt::beginProgress(step, m_title);
            m_box->progress(done, total, step);
        };
    }
    void close() { m_box.reset(); }

private:
    QString m_title;
    std::unique_ptr<Prompt::Waiting> m_box;
};

int tell(const BackupOutcome& outcome, const QString& title)
{
    // A restore the user declined has nothing to tell.
    if (!outcome.message.isEmpty())
        Prompt::msgBox(outcome.message, Prompt::Buttons::Ok,
                       outcome.done ? Prompt::Icon::Information : Prompt::Icon::Critical, title);
    return outcome.done ? 0 : 1;
}

int backUp(const QStringList& arguments, const SiteLaunch& site)
{
    QString folder = valueOf(arguments, QStringLiteral("--backup"));
    if (folder.isEmpty()) {
        Prompt::FileRequest request;
        // The folder need not exist yet, so a name to save under is asked for. BackUpSite makes
        // the folder.
        request.save = true;
        request.title = QStringLiteral("Back Up the Site into the New Folder");
        request.directory = QDir::homePath();
        folder = Prompt::chooseFile(request);
        if (folder.isEmpty())
            return 1;
    }
    ProgressBox box(kBackupTitle);
    const BackupOutcome outcome = BackUpSite(site, folder, box.tick());
    box.close();
    return tell(outcome, kBackupTitle);
}

int restore(const QStringList& arguments, const SiteLaunch& site)
{
    QString folder = valueOf(arguments, QStringLiteral("--restore"));
    if (folder.isEmpty()) {
        Prompt::FileRequest request;
        request.title = QStringLiteral("The Backup to Restore");
        request.directory = QDir::homePath();
        // Either file of a backup can be picked, since only its folder is used. The backup of a
        // PostgreSQL site has the note but no database file.
        request.filter =
            QStringLiteral("Backups (") + kBackupDatabaseName + QLatin1Char(' ') + kBackupNoteName + QLatin1Char(')');
        const QString chosen = Prompt::chooseFile(request);
        if (chosen.isEmpty())
            return 1;
        folder = QFileInfo(chosen).absolutePath();
    }
    ProgressBox box(kRestoreTitle);
    const BackupOutcome outcome = RestoreSite(
        site, folder,
        [&box](const QString& question) {
            box.close();
            // Any answer but Yes declines the restore.
            return Prompt::msgBox(question, Prompt::Buttons::YesNo, Prompt::Icon::Question, kRestoreTitle,
                                  Prompt::Answer::No) == Prompt::Answer::Yes;
        },
        box.tick());
    box.close();
    return tell(outcome, kRestoreTitle);
}

} // namespace

std::optional<int> RunMaintenanceCommand(const QString& program, const QStringList& arguments,
                                         const QString& launchText)
{
    if (program.compare(QLatin1String("Vantor"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The first match in this order wins: with --copy-database and --backup both given, the copy
    // runs. The launch text is read only once a command is found.
    if (arguments.contains(QStringLiteral("--copy-database")))
        return copyDatabase(arguments, ReadSiteLaunch(launchText));
    if (arguments.contains(QStringLiteral("--backup")))
        return backUp(arguments, ReadSiteLaunch(launchText));
    if (arguments.contains(QStringLiteral("--restore")))
        return restore(arguments, ReadSiteLaunch(launchText));
    return std::nullopt;
}
