#include "ProfileFile.h"

#include "FileModes.h"
#include "RegularFile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <sys/stat.h>

#include <ctime>

namespace ProfileFile {
namespace {

QStringList readLines(const QString& path, bool* exists)
{
    QFile file(path);
    *exists = OpenRegularFile(file, QIODevice::ReadOnly);
    if (!*exists)
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // CR LF, LF and a lone CR each end a line, as for the Windows reader.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// What identifies one state of a file on disk.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// A file is read again whenever its stamp changes. A file written within this long before it
// was read is not kept: a file system's clock may be coarse, and a second write within the
// same tick could leave the stamp as it was. A later write stamps the file with a later time;
// a time set back by hand changes the status time.
constexpr qint64 kSettledNs = 2'000'000'000;

struct KeptLines
{
    FileStamp stamp;
    QStringList lines;
};

QMutex gKeptMutex;
QHash<QString, KeptLines> gKept;

// The lines of the file as readLines gives them, kept between reads of a settled file: a
// setting read on every save costs a stat instead of opening and parsing the file.
QStringList keptLines(const QString& path, bool* exists)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const QMutexLocker lock(&gKeptMutex);
        gKept.remove(path);
        *exists = false;
        return {};
    }
    const FileStamp stamp{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
    {
        const QMutexLocker lock(&gKeptMutex);
        const auto kept = gKept.constFind(path);
        if (kept != gKept.cend() && kept->stamp == stamp) {
            *exists = true;
            return kept->lines;
        }
    }
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    QStringList lines = readLines(path, exists);
    const QMutexLocker lock(&gKeptMutex);
    if (*exists && nanoseconds(now) - stamp.modifiedNs > kSettledNs)
        gKept.insert(path, {stamp, lines});
    else
        gKept.remove(path);
    return lines;
}

bool isSectionHeader(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

QString sectionName(const QString& trimmed)
{
    const int close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// The key of a "key=value" line, or an empty text for other lines.
QString lineKey(const QString& line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

} // namespace

QString read(const QString& section, const QString& key, const QString& defaultValue, const QString& path,
             int bufferSize)
{
    bool exists = false;
    const QStringList lines = keptLines(path, &exists);
    QString value = defaultValue.trimmed();
    bool inSection = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (isSectionHeader(trimmed)) {
            inSection = sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && lineKey(line).compare(key, Qt::CaseInsensitive) == 0 && !lineKey(line).isEmpty()) {
            value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                                      (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
                value = value.mid(1, value.size() - 2);
            }
            break;
        }
    }
    return value.left(qMax(0, bufferSize - 1));
}

bool write(const QString& section, const QString& key, const QString& value, const QString& path)
{
    // A line break would let the value start a section or a key of its own.
    for (const QString* part : {&section, &key, &value}) {
        if (part->contains(QLatin1Char('\r')) || part->contains(QLatin1Char('\n')))
            return false;
    }
    bool exists = false;
    QStringList lines = readLines(path, &exists);
    const QString newLine = key + QLatin1Char('=') + value;

    int sectionStart = -1;
    int sectionEnd = lines.size(); // one past the last line of the section
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (!isSectionHeader(trimmed))
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i;
    }

    if (sectionStart < 0) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
    } else {
        int lastEntry = sectionStart;
        bool replaced = false;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            const QString k = lineKey(lines.at(i));
            if (k.isEmpty())
                continue;
            lastEntry = i;
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                // The desk writes its window and skin settings at every start; a value the file
                // already holds costs no new file (and no wait for the disk).
                if (lines.at(i) == newLine)
                    return true;
                lines[i] = newLine;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(lastEntry + 1, newLine);
    }

    QSaveFile file(path);
    if (!FileModes::open(file, QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

bool removeKey(const QString& section, const QString& key, const QString& path)
{
    bool exists = false;
    QStringList lines = readLines(path, &exists);
    bool inSection = false;
    bool removed = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (isSectionHeader(trimmed)) {
            inSection = sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && !lineKey(lines.at(i)).isEmpty() &&
            lineKey(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i--);
            removed = true;
        }
    }
    if (!removed)
        return true;
    QSaveFile file(path);
    if (!FileModes::open(file, QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

} // namespace ProfileFile
