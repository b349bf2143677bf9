#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The protected error text of a device, for a refusal the device itself did not make.
struct DeviceAccess : QIODevice
{
    static void setError(QIODevice& device, const QString& text) { (device.*(&DeviceAccess::setErrorString))(text); }
};

const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    return "not a regular file";
}

QString refusalOf(const QString& path, mode_t mode)
{
    const QString kind = QLatin1String(kindOf(mode));
    return QStringLiteral("The file ") + path + QStringLiteral(" is ") +
           (kind.startsWith(QLatin1String("not ")) ? kind : kind + QStringLiteral(", not a regular file")) +
           QLatin1Char('.');
}

int openFlags(QIODevice::OpenMode mode)
{
    int flags = O_CLOEXEC | O_NONBLOCK;
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    return flags;
}

// Whether QFile would empty the file on this open: asked for, or writing alone without appending.
bool truncates(QIODevice::OpenMode mode)
{
    return (mode & QIODevice::Truncate) ||
           ((mode & QIODevice::WriteOnly) && !(mode & (QIODevice::ReadOnly | QIODevice::Append)));
}

} // namespace

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // Without waiting: a pipe opened for reading returns at once, one opened for writing without a
    // reader fails at once (ENXIO) instead of waiting for one.
    int handle = -1;
    do
        handle = ::open(name.constData(), openFlags(mode));
    while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        const int number = errno;
        // ENXIO: a pipe without a reader, or a device without its hardware.
        const QString notRegular = number == ENXIO ? NotARegularFile(file.fileName()) : QString();
        DeviceAccess::setError(file,
                               !notRegular.isEmpty() ? notRegular : QString::fromLocal8Bit(std::strerror(number)));
        return false;
    }
    // The type of what was opened, not of what the name named a moment before.
    struct stat opened = {};
    if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int number = errno;
        ::close(handle);
        DeviceAccess::setError(file, opened.st_mode != 0 ? refusalOf(file.fileName(), opened.st_mode)
                                                         : QString::fromLocal8Bit(std::strerror(number)));
        return false;
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags != -1)
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    if (truncates(mode) && ::ftruncate(handle, 0) != 0) {
        DeviceAccess::setError(file, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(handle);
        return false;
    }
    // The file takes the handle over, and closes it with itself.
    return file.open(handle, mode & ~(QIODevice::Truncate | QIODevice::ExistingOnly | QIODevice::NewOnly),
                     QFileDevice::AutoCloseHandle);
}

QString NotARegularFile(const QString& path)
{
    struct stat named = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &named) != 0 || S_ISREG(named.st_mode))
        return QString();
    return refusalOf(path, named.st_mode);
}
