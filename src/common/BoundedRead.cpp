#include "BoundedRead.h"

#include <platform/Prompt.h>
#include <platform/RegularFile.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>

namespace {

constexpr qint64 kBlock = 64 * 1024;

QString sizeText(qint64 bytes)
{
    // "," and "." as the desk writes numbers, whatever the workstation's regional settings.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .formattedDataSize(bytes, 0, QLocale::DataSizeTraditionalFormat);
}

} // namespace

void LineEndCount::add(const QByteArray& block)
{
    for (const char c : block) {
        if (c == '\n') {
            if (!m_afterCr)
                ++m_count;
            m_afterCr = false;
        } else if (c == '\r') {
            ++m_count;
            m_afterCr = true;
        } else {
            m_afterCr = false;
        }
    }
}

QString TooLargeRefusal(const QString& name, const ReadLimits& limits)
{
    return QStringLiteral("The file ") + name + QStringLiteral(" is larger than ") + sizeText(limits.bytes) +
           QStringLiteral(" and was not read.");
}

QString TooManyLinesRefusal(const QString& name, const ReadLimits& limits)
{
    return QStringLiteral("The file ") + name + QStringLiteral(" has more than ") +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(limits.lines) +
           QStringLiteral(" lines and was not read.");
}

BoundedRead ReadDeviceWithin(QIODevice& device, const QString& name, const ReadLimits& limits)
{
    BoundedRead read;
    LineEndCount lineEnds;
    while (true) {
        const QByteArray block = device.read(kBlock);
        if (block.isEmpty())
            break;
        if (read.bytes.size() + block.size() > limits.bytes) {
            read = {{}, TooLargeRefusal(name, limits)};
            return read;
        }
        lineEnds.add(block);
        if (lineEnds.count() > limits.lines) {
            read = {{}, TooManyLinesRefusal(name, limits)};
            return read;
        }
        read.bytes += block;
    }
    return read;
}

BoundedRead ReadFileWithin(const QString& path, const ReadLimits& limits)
{
    QFile file(path);
    // A named pipe or a device is refused by its type: neither waited on nor read without end.
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return {{}, file.errorString(), false};
    // A file that says it is too large is refused before a byte is read.
    if (file.size() > limits.bytes)
        return {{}, TooLargeRefusal(path, limits)};
    return ReadDeviceWithin(file, path, limits);
}

QImage ReadPictureWithin(const QString& path, QString* refusal)
{
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly)) {
        if (const QString notRegular = NotARegularFile(path); !notRegular.isEmpty())
            *refusal = notRegular + QStringLiteral(" It was not read.");
        return {};
    }
    if (file.size() > kPictureLimits.bytes) {
        *refusal = TooLargeRefusal(path, kPictureLimits);
        return {};
    }
    QImageReader reader(&file);
    reader.setAllocationLimit(kPictureMemoryMB);
    // The size the header declares, before a pixel is decoded.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(kPictureMemoryMB) * 1024 * 1024) {
        *refusal = QStringLiteral("The picture ") + path + QStringLiteral(" is larger than ") +
                   QString::number(kPictureMemoryMB) + QStringLiteral(" MB when shown and was not read.");
        return {};
    }
    return reader.read();
}

QImage ReadSharedPicture(const QString& path)
{
    QString refusal;
    QImage picture = ReadPictureWithin(path, &refusal);
    if (!refusal.isEmpty())
        Prompt::msgBox(refusal, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    return picture;
}
