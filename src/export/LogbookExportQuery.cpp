#include "LogbookExportQuery.h"

#include "CsvWriter.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT Logbook.LastName, Logbook.FirstName, Logbook.ReferDate, Logbook.ReferTime, Logbook.EnteredBy, "
    "Logbook.EntryType, Logbook.LogID, Logbook.RoomNumber, Logbook.NoteField, Profile.ProfileType");
const QString kFrom = QStringLiteral(" FROM Logbook LEFT JOIN Profile ON Logbook.ProfileID = Profile.ProfileID WHERE ");

// The ORDER BY column of each field, in the order of level 1's list.
const QStringList kSortColumns{QStringLiteral("Logbook.EnteredBy"),   QStringLiteral("Logbook.EntryType"),
                               QStringLiteral("Logbook.ArrivalDate"), QStringLiteral("Logbook.ReferDate"),
                               QStringLiteral("Logbook.ReferTime"),   QStringLiteral("Profile.ProfileType")};

// "first=? OR first=? ..." with one value per item; empty for no items.
template <typename T> QString anyOf(const QString& column, const QList<T>& values, QVariantList& params)
{
    QStringList pieces;
    for (const T& value : values) {
        pieces << column + QStringLiteral("=?");
        params << QVariant::fromValue(value);
    }
    return pieces.join(QStringLiteral(" OR "));
}

QString dateClause(const ExportDateRange& range, QVariantList& params)
{
    const QString column = range.referenceDate ? QStringLiteral("ReferDate") : QStringLiteral("ArrivalDate");
    params << range.from.toString(QStringLiteral("yyyy/MM/dd")) << range.to.toString(QStringLiteral("yyyy/MM/dd"));
    return column + QStringLiteral(">=? AND ") + column + QStringLiteral("<=?");
}

QString statusClause(const ExportStatusChoice& status, QVariantList& params)
{
    QStringList pieces;
    if (status.status != 2) {
        pieces << QStringLiteral("Complete=?");
        params << (status.status == 1);
    }
    if (status.cancelled == 1) {
        pieces << QStringLiteral("Cancelled=?");
        params << false;
    }
    return pieces.join(QStringLiteral(" AND "));
}

QString scopeClause(const ExportUserScope& scope, QVariantList& params)
{
    QStringList pieces;
    if (scope.restrictedOnly) {
        pieces << QStringLiteral("Logbook.Restricted=?");
        params << true;
    }
    if (!scope.reservedShown) {
        pieces << QStringLiteral("Logbook.EntryType NOT IN (SELECT R.LogType FROM LogType R WHERE R.IsReserved=? "
                                 "AND R.LogType IS NOT NULL)");
        params << true;
    }
    if (scope.grantsOf) {
        pieces << QStringLiteral("Logbook.EntryType IN (SELECT G.NoteField FROM EvConText G WHERE G.EvConKey=? AND "
                                 "G.EvConType=?)");
        params << *scope.grantsOf << QStringLiteral("U");
    }
    return pieces.join(QStringLiteral(" AND "));
}

bool mustQuote(const QString& value)
{
    return value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'));
}

} // namespace

LogbookExportStatement BuildLogbookExportQuery(const LogbookExportSelection& selection, const QString& lastColumn)
{
    LogbookExportStatement statement;
    QString filter = QStringLiteral("((") + anyOf(QStringLiteral("EntryType"), selection.categoryNames, statement.params) +
                     QLatin1Char(')');
    QStringList further;
    if (selection.dateRange)
        further << dateClause(*selection.dateRange, statement.params);
    further << anyOf(QStringLiteral("Profile.ProfileType"), selection.profileTypeNames, statement.params)
            << anyOf(QStringLiteral("Logbook.EnteredBy"), selection.conciergeNames, statement.params)
            << anyOf(QStringLiteral("Logbook.GroupID"), selection.groupIds, statement.params);
    if (selection.status)
        further << statusClause(*selection.status, statement.params);
    further << scopeClause(selection.scope, statement.params);
    for (const QString& clause : further)
        if (!clause.isEmpty())
            filter += QStringLiteral(" AND (") + clause + QLatin1Char(')');
    filter += QLatin1Char(')');

    QStringList order;
    for (int level = 0; level < 4; ++level) {
        const int position = qMax(0, selection.sort[level * 2]);
        // Levels 2 to 4 start with "None".
        const int field = level == 0 ? position : position - 1;
        if (field < 0 || field >= kSortColumns.size())
            continue;
        order << kSortColumns.at(field) + (selection.sort[level * 2 + 1] == 1 ? QStringLiteral(" DESC") : QString());
    }
    statement.sql = kSelect + (lastColumn.isEmpty() ? QString() : QStringLiteral(", ") + lastColumn) + kFrom + filter +
                    QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    return statement;
}

QString FormatCSVField(const QString& value)
{
    QString field = CsvTextCell(value.trimmed());
    const bool hadQuote = field.contains(QLatin1Char('"'));
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    if (hadQuote || field.contains(QLatin1Char(' ')) || field.contains(QLatin1Char(',')))
        return QLatin1Char('"') + field + QLatin1Char('"');
    return field;
}

QString FormatFixedField(const QString& value)
{
    QString field = CsvTextCell(value);
    if (!mustQuote(field))
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

std::optional<QString> ExportItemValue(const QString& entryText, const QString& label)
{
    const QStringView text(entryText);
    qsizetype start = 0;
    while (start <= text.size()) {
        // The line ends at the next CR LF; a CR alone stays inside it.
        qsizetype end = text.indexOf(u"\r\n", start);
        if (end < 0)
            end = text.size();
        // The label and its colon (which has no other case) begin the line.
        const QStringView line = text.mid(start, end - start);
        if (line.size() > label.size() && line.at(label.size()) == u':' &&
            line.startsWith(label, Qt::CaseInsensitive)) {
            const qsizetype from = start + label.size() + 1;
            return entryText.mid(from, end - from).trimmed();
        }
        start = end + 2;
    }
    return std::nullopt;
}
