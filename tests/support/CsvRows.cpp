/*
 * Splits a list file into records in one pass over its decoded text. Characters gather in a field,
 * fields in a record, and a line end or the end of the text closes both.
 */
#include "CsvRows.h"

#include <platform/VbCompat.h>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

QString decoded(const QByteArray& bytes)
{
    return bytes.startsWith(kUtf8Mark) ? QString::fromUtf8(bytes.mid(kUtf8Mark.size())) : Vb::fromAnsi(bytes);
}

} // namespace

QList<QStringList> ReadCsvRows(const QByteArray& bytes, CsvQuotes quotes)
{
    const QString text = decoded(bytes);
    QList<QStringList> rows;
    QStringList fields;
    QString field;
    // Tells a blank line, which gives no fields, from a lone comma, which gives two empty ones.
    bool lineEmpty = true;   // nothing of the current line read yet
    bool fieldBegun = false; // something of the current field read
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (lineEmpty) {
                rows << QStringList{};
            } else {
                rows << (fields << field);
                fields.clear();
                field.clear();
            }
            lineEmpty = true;
            fieldBegun = false;
            // CR LF is one line end; read separately, the LF would add an empty record.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        lineEmpty = false;
        if (c == u',') {
            fields << field;
            field.clear();
            fieldBegun = false;
            continue;
        }
        // Tested before fieldBegun is set, so only a field's first character can open a quoted
        // part: "a"b" reads as ab".
        const bool opensQuote = c == u'"' && quotes == CsvQuotes::Doubled && !fieldBegun;
        fieldBegun = true;
        if (opensQuote) {
            // The quoted part runs to the quote that is not doubled, or to the end of the file.
            for (++i; i < text.size(); ++i) {
                if (text.at(i) != u'"') {
                    field += text.at(i);
                } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    // Leaves i on the closing quote, which the outer loop then steps past.
                    break;
                }
            }
        } else {
            field += c;
        }
    }
    // After a final line end lineEmpty is true, so no extra record follows.
    if (!lineEmpty)
        rows << (fields << field);
    return rows;
}
