#include "SharedFolderCheck.h"

#include "MessageCenterPage.h"

#include <common/ActivityLog.h>
#include <common/Files.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

struct Place
{
    QString path;
    bool folder;
    QString lost;
};

// Empty when this account may write at the path, else the system's reason.
QString cannotWrite(const QString& path, bool folder)
{
    const QFileInfo info(QDir::cleanPath(path)); // "share/" of a file is no file
    if (!folder && !info.exists())
        return {};
    if (folder && !info.isDir())
        return info.exists() ? QStringLiteral("it is not a folder") : QStringLiteral("it does not exist");
    const int access = folder ? (W_OK | X_OK) : W_OK;
    if (::access(QFile::encodeName(path).constData(), access) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString UnwritablePlace(const QString& path, bool folder, const QString& lost)
{
    const QString reason = cannotWrite(path, folder);
    if (reason.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    const QString ownerAndMode = FileModes::ownerAndMode(path);
    QString text = QStringLiteral("The shared ") + (folder ? QStringLiteral("folder ") : QStringLiteral("file ")) +
                   shown +
                   (ownerAndMode.isEmpty() ? QString() : QStringLiteral(" (") + ownerAndMode + QLatin1Char(')')) +
                   QStringLiteral(" cannot be written by this account (") + reason + QStringLiteral("): ") + lost +
                   QLatin1Char('.');
    // Something there that this account may not write is the site's to mend; a disk mounted
    // read-only or a folder not there has its own reason above.
    if (!ownerAndMode.isEmpty() && reason == QString::fromLocal8Bit(std::strerror(EACCES)))
        text += QLatin1Char(' ') + FileModes::sharingAdvice(path, folder);
    return text;
}

QStringList SharedFolderProblems()
{
    if (gNetworkPath.isEmpty())
        return {};
    QList<Place> places = {
        {gNetworkPath, true,
         QStringLiteral("nothing new can be made in it (the activity log, the message-centre pages, the lost-and-found "
                        "photographs), and purges and other changes of many rows are refused while the activity log "
                        "is missing")},
        {ActivityLogPath(), false,
         QStringLiteral("no activity-log line is written, and purges and other changes of many rows are refused")},
        {MessagePagesFolder(), true, QStringLiteral("no personal message-centre page can be made")},
        // The lost-and-found photographs (lostfound/PhotoFolder.h).
        {gNetworkPath + QStringLiteral("FoundImages/"), true,
         QStringLiteral("no photograph can be added to a lost-and-found item")},
    };
    // The work folder of the staff member logged on (SetWorkAreaPath), which another desk account of
    // the same member may have made.
    if (IsPlainName(gConciergeInitials)) {
        places.append({gNetworkPath + gConciergeInitials + QLatin1Char('/'), true,
                       QStringLiteral("the files you ask for (lists, extracts, PDF files) go to ") +
                           QDir::toNativeSeparators(AppPaths::dataFolder()) + QStringLiteral(" instead")});
    }
    QStringList problems;
    for (const Place& place : places) {
        // A folder not made yet is made at the logon, or by the window that needs it.
        if (place.folder && place.path != gNetworkPath && !QFileInfo::exists(place.path))
            continue;
        if (const QString problem = UnwritablePlace(place.path, place.folder, place.lost); !problem.isEmpty())
            problems << problem;
    }
    return problems;
}
