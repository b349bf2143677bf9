#pragma once

#include "ExportDefinitionCodec.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

// The logbook export's statement and the pieces of its lines.

// Which entries the user may export at all: the same the main window's logbook list shows him.
struct ExportUserScope
{
    bool restrictedOnly = false;    // a restricted user: restricted entries only
    bool reservedShown = true;      // reserved categories are for administrators
    std::optional<qint32> grantsOf; // a member without AllLogs: the categories granted to him only
};

// The criteria as the window resolves them: names where the entries hold names.
struct LogbookExportSelection
{
    QStringList categoryNames; // the selected categories, in list order; at least one
    std::optional<ExportDateRange> dateRange;
    QStringList profileTypeNames;
    QStringList conciergeNames;
    QList<qint32> groupIds;
    std::optional<ExportStatusChoice> status;
    // The sort combos' positions: field and order of level 1 to 4. Level 1 lists the fields from
    // 0 ("Zedodidur"); levels 2 to 4 start with "None" at 0. -1 counts as the first entry.
    std::array<int, 8> sort{0, 0, 0, 0, 0, 0, 0, 0};
    ExportUserScope scope;
};

struct LogbookExportStatement
{
    QString sql;
    QVariantList params; // in placeholder order
};

// The SELECT of the entries: the categories, then each further criterion that adds a clause,
// then the user's scope, joined by AND, then ORDER BY the levels in use. Every value is bound.
// A 'lastColumn' (an expression without placeholders) follows the entries' columns.
LogbookExportStatement BuildLogbookExportQuery(const LogbookExportSelection& selection,
                                               const QString& lastColumn = QString());

// A value as an item column of the file holds it: trimmed and as CsvTextCell gives it (a line
// break a blank); quotes doubled and the whole enclosed in quotes when it holds a quote, a blank
// or a comma.
QString FormatCSVField(const QString& value);
// A fixed column's value: as CsvTextCell gives it, quoted only when it must be (a comma or a
// quote), so a comma in a name no longer shifts the line's columns.
QString FormatFixedField(const QString& value);

// The value of the data-entry line "label: value" in an entry's whole text: the label is found at
// the start of a line (the text's start or after CR LF), letter case ignored, followed by ":";
// the value starts after the ": " and runs to the line's end (or the text's end). Nothing when no
// line has the label.
std::optional<QString> ExportItemValue(const QString& entryText, const QString& label);
