#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// How a list file's reader treats a double quote.
enum class CsvQuotes {
    // Never as a quote: fields split at every comma, as the key-control import reads its lists.
    None,
    // As a spreadsheet does: a field that begins with one runs to the quote that closes it,
    // commas and line breaks inside included, and a doubled quote inside stands for one; text
    // after the closing quote joins the field. A quote anywhere else is an ordinary character.
    Doubled,
};

// A list file read back as its reader sees it: records of fields. The text is UTF-8 after a
// byte-order mark, else the desk's code page. A record ends at CR LF, CR or LF outside quotes; a
// line without characters is a record without fields, and the file's last line needs no end.
QList<QStringList> ReadCsvRows(const QByteArray& bytes, CsvQuotes quotes);
