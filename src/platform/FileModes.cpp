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

void apply(QFileDevice& file)
{
    const QFileDevice::Permissions wanted = forPath(file.fileName());
    // permissions() also names the current user's and other flags; only the mode bits count.
    constexpr QFileDevice::Permissions modeBits = kShared | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                  QFileDevice::ExeOther;
    // A file already narrower (a key file kept owner-only) is never widened.
    if (file.permissions() & modeBits & ~wanted)
        file.setPermissions(wanted);
}

void apply(const QString& path)
{
    QFile file(path);
    apply(file);
}

} // namespace FileModes
