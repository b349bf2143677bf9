#include "MessagePages.h"

#include <common/CardMasking.h>
#include <platform/db/AccountWrites.h>
#include <startup/MessageCenterPage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRowStart = QStringLiteral("<tr>");
const QString kRowEnd = QStringLiteral("</tr>");
const QString kCellStart = QStringLiteral("<td");
const QString kCellEnd = QStringLiteral("</td>");
const QString kTopCell = QStringLiteral("<td valign=top>");
const QString kPlainCell = QStringLiteral("<td>");
const QString kPageEnd = QStringLiteral("</table></font></BODY></HTML>");
const QString kHeadingEnd = QStringLiteral("<BR></Strong></font></P><BR>");

// Error numbers of the reading, as the page editor's box shows them.
constexpr int kInvalidCall = 5;
constexpr int kSubscriptOutOfRange = 381;

QString headWithPageNumber(const QString& head, int page)
{
    QString text = head;
    text.replace(kHeadingEnd, QStringLiteral(" - Page ") + QString::number(page) + kHeadingEnd);
    return text;
}

// An older page may carry another product's " Message Manager" title.
QString modernHead(const QString& head)
{
    QString text = head;
    static const QRegularExpression oldTitle(QStringLiteral("<title>[^<]* Message Manager</title>"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(oldTitle, QStringLiteral("<title>Tolvane Message Center</title>"));
    text.replace(QStringLiteral("Message Manager"), QStringLiteral("Message Center"));
    return text;
}

struct FileRows
{
    bool noRows = false;
    std::optional<PageSetRead::Error> error;
};

// A cell as the page carries it: the pages are read outside the program, so card numbers
// leave masked.
QString pageCell(const QString& text)
{
    return EscapePageCell(MaskOutgoingText(text));
}

FileRows readRows(const QString& text, bool first, PageSetRead& read)
{
    FileRows result;
    const qsizetype marker = text.indexOf(kMessageRowMarker);
    if (marker < 0) {
        result.error = PageSetRead::Error{kInvalidCall, QStringLiteral("Invalid procedure call or argument")};
        return result;
    }
    const qsizetype firstRow = text.indexOf(kRowStart, marker);
    if (firstRow < 0) {
        result.noRows = true;
        return result;
    }
    if (first) {
        const qsizetype lineBreak = text.lastIndexOf(kCrLf, firstRow);
        read.head = text.left(qMax<qsizetype>(0, lineBreak));
    }
    qsizetype from = firstRow;
    for (;;) {
        const qsizetype rowStart = text.indexOf(kRowStart, from);
        const qsizetype rowEnd = rowStart < 0 ? -1 : text.indexOf(kRowEnd, rowStart);
        if (rowStart < 0 || rowEnd < 0)
            return result;
        const int cells = static_cast<int>(text.mid(rowStart, rowEnd - rowStart).count(kCellStart));
        read.rows.append(QStringList(kPageColumns, QString()));
        QStringList& row = read.rows.last();
        qsizetype cellFrom = rowStart;
        for (int cell = 0; cell < cells; ++cell) {
            const qsizetype open = text.indexOf(kCellStart, cellFrom);
            const qsizetype close = text.indexOf(kCellEnd, open);
            if (close < 0) {
                result.error = PageSetRead::Error{kInvalidCall, QStringLiteral("Invalid procedure call or argument")};
                return result;
            }
            // A cell's text starts after its opening tag, whatever attributes the tag carries.
            const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), open);
            const qsizetype start = tagEnd < 0 || tagEnd > close ? close : tagEnd + 1;
            const int column = cell == 1 && cells == 2 ? 2 : cell; // date and text only: no sender
            if (column >= kPageColumns) {
                result.error = PageSetRead::Error{kSubscriptOutOfRange, QStringLiteral("Subscript out of range")};
                return result;
            }
            row[column] = UnescapePageCell(text.mid(start, qMax<qsizetype>(0, close - start)));
            cellFrom = close;
        }
        from = rowEnd;
    }
}

} // namespace

QString EscapePageCell(const QString& text)
{
    return text.toHtmlEscaped();
}

QString UnescapePageCell(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(amp|lt|gt|quot|#39|#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6});"));
    QString result;
    qsizetype last = 0;
    auto matches = entity.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == QLatin1String("amp"))
            result += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            result += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            result += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            result += QLatin1Char('"');
        else {
            const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            const uint codePoint = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
            if (codePoint > 0 && codePoint <= 0x10FFFF) {
                const char32_t point = codePoint;
                result += QString::fromUcs4(&point, 1);
            } else {
                result += match.captured(0);
            }
        }
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

QString MessagePageRow(const QString& dateTime, const QString& sender, const QString& text)
{
    return kRowStart + kCrLf + kTopCell + pageCell(dateTime) + kCellEnd + kCrLf + kTopCell + pageCell(sender) +
           kCellEnd + kCrLf + kPlainCell + pageCell(text) + kCellEnd + kCrLf + kRowEnd + kCrLf;
}

PageInsertion InsertMessagePageRow(const QString& path, const QString& dateTime, const QString& sender,
                                   const QString& text)
{
    PageInsertion result;
    MessagePageLock lock(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    if (!lock.isLocked()) {
        result.error = lock.error();
        return result;
    }
    auto page = ReadMessagePageFile(path, &result.error);
    if (!page)
        return result;
    if (!page->contains(kMessageMarkerLine)) {
        result.error = path + QStringLiteral(" holds no message marker.");
        return result;
    }
    page->replace(kMessageMarkerLine, kMessageMarkerLine + kCrLf + MessagePageRow(dateTime, sender, text));
    if (!WriteMessagePageFiles({{path, *page + kCrLf}}, &result.error))
        return result;
    result.ok = true;
    // Measured as the file holds it: a character outside the code page takes its reference's length.
    result.length = MessagePageBytes(*page).size();
    return result;
}

QString ContinuationFileName(const QString& pageFileName, int number)
{
    QString name = pageFileName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.insert(dot < 0 ? name.size() : dot, QString::number(number));
}

QStringList MessagePageSetFiles(const QString& folder, const QString& pageFileName)
{
    const QString base = QFileInfo(pageFileName).completeBaseName();
    const QRegularExpression continuation(QLatin1Char('^') + QRegularExpression::escape(base) +
                                              QStringLiteral("([0-9]+)\\.htm$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<qint64, QString>> numbered;
    QString first;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(pageFileName, Qt::CaseInsensitive) == 0) {
            first = name;
            continue;
        }
        const QRegularExpressionMatch match = continuation.match(name);
        if (match.hasMatch())
            numbered.append({match.captured(1).toLongLong(), name});
    }
    std::sort(numbered.begin(), numbered.end());
    QStringList files;
    if (!first.isEmpty())
        files << QDir(folder).filePath(first);
    for (const auto& [number, name] : numbered)
        files << QDir(folder).filePath(name);
    return files;
}

PageSetRead ReadMessagePageSet(const QStringList& files)
{
    PageSetRead read;
    for (int i = 0; i < files.size(); ++i) {
        QString error;
        auto text = ReadMessagePageFile(files.at(i), &error);
        if (!text) {
            read.error = PageSetRead::Error{53, error};
            return read;
        }
        text->remove(QLatin1Char('\n'));
        text->replace(QLatin1Char('\r'), kCrLf);
        const FileRows rows = readRows(*text, i == 0, read);
        if (rows.error) {
            read.error = rows.error;
            return read;
        }
        if (rows.noRows && i == 0) {
            read.firstPageEmpty = true;
            return read;
        }
    }
    return read;
}

QStringList BuildMessagePageSet(const QString& head, const QList<QStringList>& rows, const QString& pageFileName)
{
    // The head is the page's own text as the file held it, its references kept: it leaves masked
    // like the cells, the references read as their characters.
    const QString firstHead = modernHead(MaskPageText(head));
    QStringList pages;
    QString page = firstHead + kCrLf;
    if (rows.isEmpty())
        return {page + kPageEnd + kCrLf};
    int finished = 0;
    qsizetype total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        const QString cells[3] = {kTopCell + pageCell(row.value(0)) + kCellEnd,
                                  kTopCell + pageCell(row.value(1)) + kCellEnd,
                                  kPlainCell + pageCell(row.value(2)) + kCellEnd};
        page += kRowStart + kCrLf + cells[0] + kCrLf + cells[1] + kCrLf + cells[2] + kCrLf + kRowEnd + kCrLf;
        total += cells[0].size() + cells[1].size() + cells[2].size();
        if (total <= kPageCellLimit)
            continue;
        page += QStringLiteral(" ") + kCrLf;
        ++finished;
        if (i + 1 < rows.size()) {
            page += QStringLiteral("</table>") + kCrLf + QStringLiteral("<a href=\"") +
                    ContinuationFileName(pageFileName, finished) + QStringLiteral("\">Go to Page Number ") +
                    QString::number(finished + 1) + QStringLiteral("</a>") + kCrLf +
                    QStringLiteral("</font></BODY></HTML>") + kCrLf;
            pages << page;
            page = headWithPageNumber(firstHead, finished + 1) + kCrLf;
        } else if (finished == 1) {
            pages << page + QStringLiteral(" ") + kCrLf + kPageEnd + kCrLf;
            page.clear();
        } else {
            pages << page + QStringLiteral("</table>") + kCrLf + QStringLiteral("</font></BODY></HTML>") + kCrLf;
            page.clear();
        }
        total = 0;
    }
    if (total > 0)
        pages << page + QStringLiteral(" ") + kCrLf + kPageEnd + kCrLf;
    return pages;
}

bool WriteMessagePageSet(const QString& firstPath, const QString& head, const QList<QStringList>& rows, QString* error)
{
    // A save reached by a question asks the account as the page is written.
    if (AccountWrites::refused()) {
        if (error)
            *error = AccountWrites::kRefusal;
        return false;
    }
    const QFileInfo first(firstPath);
    const QString folder = first.absolutePath() + QLatin1Char('/');
    const QString pageFileName = first.fileName();
    MessagePageLock lock(folder);
    if (!lock.isLocked()) {
        if (error)
            *error = lock.error();
        return false;
    }
    const QStringList texts = BuildMessagePageSet(head, rows, pageFileName);
    QList<std::pair<QString, QString>> files;
    for (int i = 0; i < texts.size(); ++i)
        files.append({i == 0 ? firstPath : folder + ContinuationFileName(pageFileName, i), texts.at(i)});
    const QStringList old = MessagePageSetFiles(folder, pageFileName);
    if (!WriteMessagePageFiles(files, error))
        return false;
    // Continuation files beyond the new set would still be linked from nowhere but listed by the editor.
    for (const QString& path : old) {
        const bool kept = std::any_of(files.cbegin(), files.cend(), [&path](const auto& file) {
            return QFileInfo(file.first).fileName().compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0;
        });
        if (!kept)
            QFile::remove(path);
    }
    return true;
}
