#include "ProfileFile.h"

#include <QFile>
#include <QSaveFile>

namespace ProfileFile {
namespace {

QStringList readLines(const QString& path, bool* exists)
{
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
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
    const QStringList lines = readLines(path, &exists);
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
                lines[i] = newLine;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(lastEntry + 1, newLine);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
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
        if (inSection && !lineKey(lines.at(i)).isEmpty() && lineKey(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i--);
            removed = true;
        }
    }
    if (!removed)
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

} // namespace ProfileFile
