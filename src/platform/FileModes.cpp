#include "FileModes.h"

#include "ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FileModes {

QFileDevice::Permissions forPath(const QString& path)
{
    if (gNetworkPath.isEmpty())
        return kOwnerOnly;
    const QString shared = QDir::cleanPath(QFileInfo(gNetworkPath).absoluteFilePath()) + QLatin1Char('/');
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return file.startsWith(shared) ? kShared : kOwnerOnly;
}

namespace {

// permissions() also names the current user's flags; only the mode bits count.
constexpr QFileDevice::Permissions kModeBits = kShared | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

void apply(QFileDevice& file)
{
    const QFileDevice::Permissions wanted = forPath(file.fileName());
    // A file already narrower (a key file kept owner-only) is never widened.
    if (file.permissions() & kModeBits & ~wanted)
        file.setPermissions(wanted);
}

void apply(const QString& path)
{
    QFile file(path);
    apply(file);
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

} // namespace FileModes
