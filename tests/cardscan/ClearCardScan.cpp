#include "ClearCardScan.h"

#include <common/CardDigits.h>
#include <common/CardIssuers.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace ClearCardScan {
namespace {

// Documents and pictures: their number arrays are not text anybody typed.
const QStringList kNotText = {QStringLiteral("pdf"), QStringLiteral("png"),  QStringLiteral("gif"),
                              QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                              QStringLiteral("ico")};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isLetterOrDigit(QChar c)
{
    return c.isLetterOrNumber();
}

bool luhnValid(const QString& digits)
{
    int sum = 0;
    bool allZero = true;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int digit = digits.at(digits.size() - 1 - i).unicode() - '0';
        allZero = allZero && digit == 0;
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return !allZero && sum % 10 == 0;
}

bool isJoiner(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.');
}

// Masked card numbers that show more than their last four digits: a masking leaves a card as
// "x"s followed by exactly its last four digits, so a long stretch of "x"s followed by another
// count of digits is a card masked in the wrong place.
QStringList partlyMasked(const QString& text)
{
    static const QRegularExpression masked(QStringLiteral("(?<![0-9A-Za-z])[xX]{8,}([0-9]+)(?![0-9])"));
    QStringList found;
    for (QRegularExpressionMatchIterator it = masked.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) != 4)
            found << match.captured(0);
    }
    return found;
}

QString hidden(const QString& number)
{
    QString digits;
    for (const QChar c : number) {
        if (isDigit(c))
            digits += c;
    }
    if (number.contains(QLatin1Char('x'), Qt::CaseInsensitive))
        return QStringLiteral("a card masked but for ") + QString::number(digits.size()) + QStringLiteral(" digits");
    return QString(digits.size() - 4, QLatin1Char('x')) + digits.right(4) + QStringLiteral(" (") +
           QString::number(digits.size()) + QStringLiteral(" digits)");
}

// The text with its digits of every script written "0" to "9", one character each, so a card
// typed in full-width, Arabic-Indic or any other digits is searched as one typed in "0" to "9".
QString withPlainDigits(const QString& text)
{
    if (!HasOtherDigits(text))
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int units = 1;
        const int digit = DecimalDigitAt(text, i, &units);
        plain += digit >= 0 ? QChar(u'0' + digit) : text.at(i);
        i += units - 1;
    }
    return plain;
}

void scanText(const QString& where, const QString& text, QStringList& found)
{
    if (text.contains(kMarker))
        return;
    for (const QString& number : numbersIn(text))
        found << where + QStringLiteral(": ") + hidden(number);
}

bool isSqlite(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

void scanDatabase(const QString& path, QStringList& found)
{
    static int counter = 0;
    const QString name = QStringLiteral("scan") + QString::number(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            found << path + QStringLiteral(": cannot be opened: ") + db.lastError().text();
        } else {
            QStringList tables;
            QSqlQuery list(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), db);
            while (list.next())
                tables << list.value(0).toString();
            for (const QString& table : tables) {
                QSqlQuery rows(db);
                rows.setForwardOnly(true);
                rows.exec(QStringLiteral("SELECT * FROM \"") + table + QLatin1Char('"'));
                const QSqlRecord record = rows.record();
                while (rows.next()) {
                    for (int column = 0; column < record.count(); ++column) {
                        const QVariant value = rows.value(column);
                        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
                            scanText(path + QLatin1Char(' ') + table + QLatin1Char('.') + record.fieldName(column),
                                     value.toString(), found);
                    }
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void scanFile(const QString& path, QStringList& found)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The program writes its logs and files in UTF-8; the digits of other scripts are read as such.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        scanText(path + QLatin1Char(':') + QString::number(i + 1), lines.at(i), found);
}

} // namespace

QStringList numbersIn(const QString& given)
{
    // Numbers the program writes itself, never typed, are blanked out first. A GUID's groups
    // (8-4-4-4-12 hex digits) may happen to be all digits and pass Luhn; the program's keys are
    // such ids. A row of rights flags (VazuzedavUdar) is a string of "0" and "1", one a right,
    // longer than any card, that may hold a stretch beginning with 1 that passes Luhn, as a UATP
    // card does.
    static const QRegularExpression guid(QStringLiteral(
        "(?<![0-9A-Za-z])[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?![0-9A-Za-z])"));
    static const QRegularExpression flags(QStringLiteral("(?<![0-9A-Za-z])[01]{20,}(?![0-9A-Za-z])"));
    // Most texts hold fewer digits than the shortest card: of those, only a mask in the wrong place
    // can be found, and only after a stretch of "x"s.
    if (!HasOtherDigits(given) &&
        std::count_if(given.cbegin(), given.cend(), [](QChar c) { return isDigit(c); }) < 13)
        return given.contains(QLatin1String("xxxxxxxx"), Qt::CaseInsensitive) ? partlyMasked(given) : QStringList{};
    const QString plain = withPlainDigits(given);
    QString text = plain;
    const auto blankOut = [&](const QRegularExpression& written) {
        for (QRegularExpressionMatchIterator it = written.globalMatch(plain); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            text.replace(match.capturedStart(), match.capturedLength(),
                         QString(match.capturedLength(), QLatin1Char('x')));
        }
    };
    if (text.contains(QLatin1Char('-')))
        blankOut(guid);
    if (text.size() >= 20)
        blankOut(flags);
    QStringList numbers;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isDigit(text.at(i)) || (i > 0 && isLetterOrDigit(text.at(i - 1)))) {
            ++i;
            continue;
        }
        // Groups of digits joined by single blanks, dashes, slashes or dots.
        QList<std::pair<qsizetype, qsizetype>> groups; // start, end (one past)
        qsizetype j = i;
        while (true) {
            const qsizetype start = j;
            while (j < size && isDigit(text.at(j)))
                ++j;
            groups.append({start, j});
            if (j + 1 < size && isJoiner(text.at(j)) && isDigit(text.at(j + 1))) {
                ++j;
                continue;
            }
            break;
        }
        i = j;
        if (j < size && isLetterOrDigit(text.at(j)))
            continue; // glued to a word: an identifier, not a number
        QString digits;
        QList<qsizetype> positions;
        QList<bool> groupStarts;
        QList<bool> groupEnds;
        for (const auto& [start, end] : groups) {
            for (qsizetype p = start; p < end; ++p) {
                digits += text.at(p);
                positions << p;
                groupStarts << (p == start);
                groupEnds << (p + 1 == end);
            }
        }
        for (qsizetype first = 0; first < digits.size(); ++first) {
            for (qsizetype length = 13; length <= 19 && first + length <= digits.size(); ++length) {
                const QString window = digits.mid(first, length);
                const qsizetype last = first + length - 1;
                // Whole groups: any number that passes Luhn. A stretch that cuts into a group (a
                // card glued to a neighbouring number): one that an issuer gives out.
                const bool wholeGroups = groupStarts.at(first) && groupEnds.at(last);
                if (luhnValid(window) && (wholeGroups || (length >= 14 && !CardIssuerOf(window).isEmpty())))
                    numbers << text.mid(positions.at(first), positions.at(last) - positions.at(first) + 1);
            }
        }
    }
    numbers << partlyMasked(text);
    return numbers;
}

QStringList scanFolder(const QString& folder)
{
    // One thread: on several the databases' opens wait for one another, and the scan takes longer.
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Journal files are read through their database.
        if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")) ||
            path.endsWith(QLatin1String("-journal")))
            continue;
        if (isSqlite(path))
            scanDatabase(path, found);
        else if (!kNotText.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
            scanFile(path, found);
    }
    return found;
}

} // namespace ClearCardScan
