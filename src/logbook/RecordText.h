#pragma once

#include <QString>

// Any record as a plain text block for the entry window's hidden record view: the table name,
// " Entry", a blank line, then one "Column:value" line per column in the table's order, or
// "No records found". Only a table and key column of the schema catalogue are accepted;
// anything else, like a failed read, gives an empty text after the error box. Card and
// password columns (the catalogue marks cipher columns) show "(encrypted)" when set, never
// their stored text.
QString GetLogbookRecordText(const QString& table, const QString& keyColumn, qint32 keyValue);
