#include "WriterFiles.h"

#include "FileModes.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kLockKind = QStringLiteral("lock");

// A writer that took no lock (an earlier build) may still run this long after its last write.
constexpr qint64 kUnlockedLeftoverSeconds = 3600;

bool olderThanAnHour(const WriterFiles::Leftover& leftover)
{
    const QDateTime now = QDateTime::currentDateTimeUtc(); // file times are the system's, not the desk clock's
    for (const QString& kind : leftover.kinds) {
        if (QFileInfo(leftover.path(kind)).lastModified().secsTo(now) <= kUnlockedLeftoverSeconds)
            return false;
    }
    return true;
}

void removeAll(const WriterFiles::Leftover& leftover)
{
    for (const QString& kind : leftover.kinds) {
        if (kind != kLockKind)
            QFile::remove(leftover.path(kind));
    }
    if (leftover.kinds.contains(kLockKind))
        QFile::remove(leftover.path(kLockKind));
}

// Settles one writer's leftover unless that writer still runs.
void settleLeftover(const WriterFiles::Leftover& leftover,
                    const std::function<bool(const WriterFiles::Leftover&)>& settle)
{
    if (!leftover.kinds.contains(kLockKind)) {
        if (olderThanAnHour(leftover) && (!settle || settle(leftover)))
            removeAll(leftover);
        return;
    }
    QFile lock(leftover.path(kLockKind));
    // A lock that cannot be opened is gone with its finished writer, or another account's.
    if (!OpenRegularFile(lock, QIODevice::ReadOnly))
        return;
    // Held: the writer runs. Free: a kill ended it; holding it now keeps a second settle off.
    if (::flock(lock.handle(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (!settle || settle(leftover))
        removeAll(leftover);
}

} // namespace

WriterFiles::WriterFiles(const QString& target) : m_target(target), m_token(QUuid::createUuid().toString(QUuid::Id128))
{
}

WriterFiles::~WriterFiles()
{
    if (!m_lock)
        return;
    // Gone before it is released, so nobody finds this writer's lock free while it still names it.
    QFile::remove(path(kLockKind));
    m_lock->close();
}

bool WriterFiles::lock(QString* error)
{
    auto file = std::make_unique<QFile>(path(kLockKind));
    if (!FileModes::create(*file, QIODevice::ReadWrite, FileModes::forPath(file->fileName()))) {
        *error = file->errorString();
        return false;
    }
    // A file system without locks leaves the file as the only sign: then no leftover is told apart.
    ::flock(file->handle(), LOCK_EX | LOCK_NB);
    // Who holds it, for a person looking at the folder.
    file->write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QSysInfo::machineHostName().toUtf8() +
                '\n');
    file->flush();
    m_lock = std::move(file);
    return true;
}

QString WriterFiles::path(const QString& kind) const
{
    return m_target + QLatin1Char('.') + m_token + QLatin1Char('.') + kind;
}

QString WriterFiles::Leftover::path(const QString& kind) const
{
    return target + QLatin1Char('.') + token + QLatin1Char('.') + kind;
}

void WriterFiles::sweep(const QString& folder, const QString& targetName,
                        const std::function<bool(const Leftover&)>& settle)
{
    static const QRegularExpression ownName(QStringLiteral("^(.+)\\.([0-9a-f]{32})\\.([^.]+)$"));
    const QDir dir(folder);
    const QString namePrefix = targetName.isEmpty() ? QString() : targetName + QLatin1Char('.');
    QMap<QString, Leftover> writers;
    // Unsorted and without a look at each file: only the names of the target's files are matched.
    QDirIterator names(folder, QDir::Files | QDir::Hidden);
    while (names.hasNext()) {
        const QString name = names.nextFileInfo().fileName();
        if (!name.startsWith(namePrefix))
            continue;
        const QRegularExpressionMatch match = ownName.match(name);
        if (!match.hasMatch() || (!targetName.isEmpty() && match.captured(1) != targetName))
            continue;
        Leftover& leftover = writers[match.captured(1) + QLatin1Char('.') + match.captured(2)];
        leftover.target = dir.filePath(match.captured(1));
        leftover.token = match.captured(2);
        leftover.kinds << match.captured(3);
    }
    for (const Leftover& leftover : std::as_const(writers))
        settleLeftover(leftover, settle);
}

void WriterFiles::settleWriter(const QString& target, const QString& token, const QStringList& kinds,
                               const std::function<bool(const Leftover&)>& settle)
{
    Leftover leftover{target, token, {}};
    for (const QString& kind : kinds + QStringList{kLockKind}) {
        if (!leftover.kinds.contains(kind) && QFileInfo::exists(leftover.path(kind)))
            leftover.kinds << kind;
    }
    if (!leftover.kinds.isEmpty())
        settleLeftover(leftover, settle);
}

bool RenameOver(const QString& from, const QString& to, QString* error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            code);
    if (code)
        *error = QString::fromStdString(code.message());
    return !code;
}

void SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}
