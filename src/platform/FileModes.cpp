#include "FileModes.h"

#include "ProgramState.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileModes {
namespace {

// permissions() also names the current user's flags; only the mode bits count.
constexpr QFileDevice::Permissions kModeBits = kShared | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr mode_t kSharedFolderMode = S_ISGID | S_IRWXU | S_IRWXG;
constexpr mode_t kOwnFolderMode = S_IRWXU;

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The path is the folder or lies in it.
bool isWithin(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString base = absoluteClean(folder);
    const QString cleaned = absoluteClean(path);
    return cleaned == base || cleaned.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

bool isThere(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool sharedByMode(const struct stat& folder, const QString& path)
{
    if (!S_ISDIR(folder.st_mode) || !(folder.st_mode & S_IWGRP))
        return false;
    // An older site's network data folder may lack the bit; the desks share it all the same.
    return (folder.st_mode & S_ISGID) || isWithin(path, gNetworkPath);
}

// The folder of a path, or the nearest one above it that is there.
QString nearestFolder(const QString& path)
{
    QString folder = QFileInfo(absoluteClean(path)).path();
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    return folder;
}

// Gives what was just made the group of the folder it was made in, as that folder's set-group-id
// bit would; with the bit, or with a group this account is not in, it stays as made.
void takeFolderGroup(const QString& path, int handle = -1)
{
    struct stat folder = {};
    struct stat made = {};
    if (::stat(nameOf(QFileInfo(path).absolutePath()).constData(), &folder) != 0 || (folder.st_mode & S_ISGID))
        return;
    const int stated = handle >= 0 ? ::fstat(handle, &made) : ::lstat(nameOf(path).constData(), &made);
    if (stated != 0 || made.st_gid == folder.st_gid)
        return; // already the folder's: no change of attributes for a watcher to see
    const int changed = handle >= 0 ? ::fchown(handle, uid_t(-1), folder.st_gid)
                                    : ::lchown(nameOf(path).constData(), uid_t(-1), folder.st_gid);
    Q_UNUSED(changed)
}

QString accountName(uid_t id)
{
    const struct passwd* entry = ::getpwuid(id);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(id);
}

QString groupName(gid_t id)
{
    const struct group* entry = ::getgrgid(id);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(id);
}

// The mode as "ls -l" writes it: "drwxrws---", "-rw-------".
QString modeText(mode_t mode)
{
    QString text = S_ISDIR(mode) ? QStringLiteral("d") : (S_ISREG(mode) ? QStringLiteral("-") : QStringLiteral("?"));
    const auto bit = [&mode](mode_t mask, char c) { return (mode & mask) ? QLatin1Char(c) : QLatin1Char('-'); };
    const auto exec = [&mode](mode_t run, mode_t special, char both, char specialOnly) {
        if (mode & special)
            return QLatin1Char((mode & run) ? both : specialOnly);
        return (mode & run) ? QLatin1Char('x') : QLatin1Char('-');
    };
    text += bit(S_IRUSR, 'r');
    text += bit(S_IWUSR, 'w');
    text += exec(S_IXUSR, S_ISUID, 's', 'S');
    text += bit(S_IRGRP, 'r');
    text += bit(S_IWGRP, 'w');
    text += exec(S_IXGRP, S_ISGID, 's', 'S');
    text += bit(S_IROTH, 'r');
    text += bit(S_IWOTH, 'w');
    text += exec(S_IXOTH, S_ISVTX, 't', 'T');
    return text;
}

// Gives the file 'wanted' when its own mode lets more accounts in; a file already narrower (a key
// file kept owner-only) is never widened.
void narrow(QFileDevice& file, QFileDevice::Permissions wanted)
{
    if (file.permissions() & kModeBits & ~wanted)
        file.setPermissions(wanted);
}

} // namespace

bool isGroupShared(const QString& folder)
{
    struct stat info = {};
    return ::stat(nameOf(folder).constData(), &info) == 0 && sharedByMode(info, folder);
}

QFileDevice::Permissions forPath(const QString& path)
{
    return isGroupShared(nearestFolder(path)) ? kShared : kOwnerOnly;
}

bool create(QFile& file, QIODevice::OpenMode mode, QFileDevice::Permissions permissions)
{
    const QFileDevice::Permissions made = permissions & forPath(file.fileName());
    // O_CREAT | O_EXCL with the mode: the file exists at no other mode than this one, or narrower.
    if (!file.open(mode | QIODevice::NewOnly, made))
        return false;
    if (made & (QFileDevice::ReadGroup | QFileDevice::WriteGroup))
        takeFolderGroup(file.fileName(), file.handle());
    if ((file.permissions() & kModeBits) != made)
        file.setPermissions(made); // what the umask left out, on the open file
    return true;
}

bool open(QFile& file, QIODevice::OpenMode mode)
{
    // Taken now: a file opened by its handle (OpenRegularFile) no longer knows its name.
    const QString path = file.fileName();
    // A file removed between the two opens below is simply made on the next round.
    for (int round = 0; round < 3; ++round) {
        if (!(mode & QIODevice::ExistingOnly)) {
            if (create(file, mode, forPath(file.fileName())))
                return true;
            if ((mode & QIODevice::NewOnly) || !isThere(file.fileName()))
                return false;
        }
        // Anything but a regular file under the name (a named pipe would hold the writer until someone
        // read it) is refused by its type.
        if (OpenRegularFile(file, mode)) {
            narrow(file, forPath(path));
            return true;
        }
        if ((mode & QIODevice::ExistingOnly) || isThere(file.fileName()))
            return false;
    }
    return false;
}

bool open(QSaveFile& file, QIODevice::OpenMode mode)
{
    // A save file of a new name makes its temporary at the umask's mode, which another account
    // could open before any narrowing; for an existing name the temporary is the owner's alone.
    const QString name = file.fileName();
    QFile placeholder(name);
    const bool made = !isThere(name) && open(placeholder, QIODevice::WriteOnly | QIODevice::NewOnly);
    placeholder.close();
    struct stat madeAt = {};
    if (made && ::lstat(nameOf(name).constData(), &madeAt) != 0)
        madeAt = {};
    // A placeholder still in place when the save file goes (never committed: a failed write) goes too;
    // a commit has put another file under the name by then.
    const auto dropPlaceholder = [name, madeAt] {
        struct stat now = {};
        if (madeAt.st_ino != 0 && ::lstat(nameOf(name).constData(), &now) == 0 && now.st_ino == madeAt.st_ino &&
            now.st_dev == madeAt.st_dev)
            QFile::remove(name);
    };
    if (!file.open(mode)) {
        dropPlaceholder();
        return false;
    }
    if (made)
        QObject::connect(&file, &QObject::destroyed, dropPlaceholder);
    apply(file);
    return true;
}

void apply(QFileDevice& file)
{
    narrow(file, forPath(file.fileName()));
}

void apply(const QString& path)
{
    QFile file(path);
    apply(file);
}

void settle(const QString& path)
{
    struct stat made = {};
    const QByteArray name = nameOf(path);
    if (::lstat(name.constData(), &made) != 0 || !S_ISREG(made.st_mode) || made.st_uid != ::geteuid())
        return;
    const bool shared = forPath(path) == kShared;
    if (shared)
        takeFolderGroup(path);
    const mode_t wanted = shared ? (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) : (S_IRUSR | S_IWUSR);
    if ((made.st_mode & 07777) != wanted)
        ::chmod(name.constData(), wanted);
}

bool makeFolder(const QString& path, Existing existing)
{
    const QString folder = absoluteClean(path);
    const QFileInfo info(folder);
    const QByteArray name = nameOf(folder);
    const QString above = info.path();
    if (!isThere(folder)) {
        if (above != folder && !QFileInfo(above).isDir() && !makeFolder(above))
            return false;
        // Made at its final mode (the umask can only take more away); another desk may make it meanwhile.
        if (::mkdir(name.constData(), isGroupShared(above) ? (S_IRWXU | S_IRWXG) : S_IRWXU) != 0 && errno != EEXIST)
            return false;
    }
    struct stat made = {};
    if (::lstat(name.constData(), &made) != 0 || !S_ISDIR(made.st_mode))
        return false; // a file, or a link leading who knows where
    if (made.st_uid == ::geteuid()) {
        const bool shared = isGroupShared(above);
        if (shared)
            takeFolderGroup(folder);
        // The umask took the group's write away; a chmod without the bit would drop it on some systems.
        if (shared && (made.st_mode & 07777) != kSharedFolderMode)
            ::chmod(name.constData(), kSharedFolderMode);
        else if (!shared && existing == Existing::Narrowed && (made.st_mode & 07777) != kOwnFolderMode)
            ::chmod(name.constData(), kOwnFolderMode);
    }
    return ::access(name.constData(), W_OK | X_OK) == 0;
}

QFileDevice::Permissions forReplacing(const QString& path)
{
    const QFileDevice::Permissions wanted = forPath(path);
    const QFileInfo existing(path);
    if (!existing.exists())
        return wanted;
    const QFileDevice::Permissions held = existing.permissions() & kModeBits;
    return held & ~wanted ? wanted : held;
}

QString ownerAndMode(const QString& path)
{
    struct stat info = {};
    // "share/" of a file that stands where a folder should is the file.
    if (::stat(nameOf(absoluteClean(path)).constData(), &info) != 0)
        return QString();
    return QStringLiteral("owner ") + accountName(info.st_uid) + QStringLiteral(", group ") + groupName(info.st_gid) +
           QStringLiteral(", mode ") + modeText(info.st_mode);
}

Account currentAccount()
{
    Account account{accountName(::geteuid()), {uint(::getegid())}};
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::max(count, 0));
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t group : groups) {
            if (!account.groups.contains(uint(group)))
                account.groups << uint(group);
        }
    }
    return account;
}

QString sharingAdvice(const QString& path, bool folder, const Account& account)
{
    const QString cleaned = absoluteClean(path);
    const QString above = QFileInfo(cleaned).path();
    struct stat own = {};
    struct stat parent = {};
    const bool there = ::stat(nameOf(cleaned).constData(), &own) == 0;
    const mode_t groupWrites = folder ? (S_IWGRP | S_IXGRP) : (S_IRGRP | S_IWGRP);
    // The group the desks share it by: that of the folder it lies in, as the programs make it; the
    // network data folder, or a folder of another one, shared by its own group mode, has its own.
    std::optional<gid_t> desks;
    const bool ownDecides = there && (own.st_mode & groupWrites) == groupWrites &&
                            ((!gNetworkPath.isEmpty() && isWithin(gNetworkPath, cleaned)) || !isGroupShared(above));
    if (ownDecides)
        desks = own.st_gid;
    else if (::stat(nameOf(above).constData(), &parent) == 0 && sharedByMode(parent, above))
        desks = parent.st_gid;
    const QString group = desks ? groupName(*desks) : QStringLiteral("<the desks' group>");
    const mode_t mode = folder ? kSharedFolderMode : (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP);
    const QString quoted = QLatin1Char('\'') + cleaned + QLatin1Char('\'');

    QStringList commands;
    if (!desks || !there || own.st_gid != *desks)
        commands << QStringLiteral("sudo chgrp ") + group + QLatin1Char(' ') + quoted;
    if (!there || (own.st_mode & 07777) != mode)
        commands << QStringLiteral("sudo chmod ") + (folder ? QStringLiteral("2770 ") : QStringLiteral("660 ")) +
                        quoted;
    QStringList advice;
    if (!commands.isEmpty()) {
        advice << QStringLiteral("So that every desk account of the group can use it, the site's administrator "
                                 "gives it the group and mode the programs make it with: ") +
                      commands.join(QStringLiteral(" && ")) +
                      (ownDecides ? QStringLiteral(".")
                                  : QStringLiteral(" (its folder should be of the same group, mode 2770)."));
    }
    if (desks && !account.groups.contains(uint(*desks))) {
        advice << QStringLiteral("This account (") + account.name + QStringLiteral(") is not in the group ") + group +
                      QStringLiteral(
                          " the desks share it by: the site's administrator adds it with sudo usermod -aG ") +
                      group + QLatin1Char(' ') + account.name +
                      QStringLiteral(", and the account logs on again for the group to count.");
    }
    if (advice.isEmpty()) {
        advice << QStringLiteral("It has the group ") + group +
                      QStringLiteral(" and the mode the programs make it with, and this account is in that group: a "
                                     "folder above it does not let the account through.");
    }
    return advice.join(QLatin1Char(' '));
}

} // namespace FileModes
