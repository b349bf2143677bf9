#include "ReportWriterQuery.h"

#include <common/SearchStatus.h>
#include <common/MessageGroupList.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookList.h>
#include <messages/MessageStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/ListReading.h>
#include <platform/db/Sql.h>
#include <staff/StaffLists.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>

namespace {

const QString kProcedure = QStringLiteral("GetTheVCLogEntries");
const QString kModule = QStringLiteral("Module modDatabase");
const QString kTotalMarker = QStringLiteral("ZZZ");

const QString kColumns = QStringLiteral(
    "SELECT T.LogID, T.LastName, T.FirstName, T.ReferDate, T.EntryDate, T.EntryTime, T.Initials, T.ProfileID, "
    "T.Cancelled, T.OnHold, T.Pending, T.Complete, T.RoomNumber, ");
enum Column {
    cLogID,
    cLastName,
    cFirstName,
    cReferDate,
    cEntryDate,
    cEntryTime,
    cInitials,
    cProfileID,
    cCancelled,
    cOnHold,
    cPending,
    cComplete,
    cRoomNumber,
    cEntryText,
};

const QString kAllUsersInitials =
    QStringLiteral("SELECT Initials FROM Zedodidur WHERE Status = 'A' AND COALESCE(Restricted, 0) = 0 "
                   "AND COALESCE(InhibitMsg, 0) = 0 ORDER BY Initials");
const QString kGroupCandidates =
    QStringLiteral("SELECT Initials, MessageGroup FROM Zedodidur WHERE Status = 'A' ORDER BY Initials");

QString text(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return Sql::isNull(value) ? QString() : value.toString();
}

void reportFailure(const QSqlError& error)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), kProcedure, kModule, error.text());
}

ReportWriterStatus statusOf(bool cancelled, bool onHold, bool pending, bool complete)
{
    if (cancelled)
        return ReportWriterStatus::Cancel;
    if (onHold)
        return ReportWriterStatus::OnHold;
    if (pending)
        return ReportWriterStatus::Pending;
    return complete ? ReportWriterStatus::Complete : ReportWriterStatus::Incomplete;
}

} // namespace

QStringList ReportWriterCells(const ReportWriterRow& row)
{
    return {row.lastName,
            row.firstName,
            row.date,
            row.initials,
            row.values[0],
            row.values[1],
            row.values[2],
            QString(),
            QString::number(row.logId),
            row.roomNumber,
            row.whenEntered,
            row.complete ? QStringLiteral("True") : QStringLiteral("False"),
            row.text};
}

std::optional<QStringList> ConstructInitials(const QString& groupEntry)
{
    const bool allUsers = groupEntry == kAllQrUsers;
    QSqlQuery query = Sql::run(Db::main(), allUsers ? kAllUsersInitials : kGroupCandidates);
    if (query.lastError().isValid()) {
        reportFailure(query.lastError());
        return std::nullopt;
    }
    const QString group = groupEntry.mid(1);
    QStringList initials;
    while (query.next()) {
        if (allUsers || ListsMessageGroup(text(query, 1), group))
            initials.append(text(query, 0));
    }
    if (query.lastError().isValid()) {
        reportFailure(query.lastError());
        return std::nullopt;
    }
    return initials;
}

bool CompareInitials(const QStringList& initialsList, const QString& initials)
{
    return initialsList.contains(initials, Qt::CaseSensitive);
}

std::optional<QList<ReportWriterRow>> GetTheVCLogEntries(const ReportWriterSelection& selection,
                                                         const std::array<QString, 3>& labels,
                                                         const QString& groupEntry)
{
    const auto reading = ReportWriterReading(selection, labels, groupEntry);
    if (!reading)
        return std::nullopt;
    QList<ReportWriterRow> rows;
    QSqlError error;
    if (!ReadListAtOnce(*reading, 0, rows, &error)) {
        reportFailure(error);
        return std::nullopt;
    }
    return rows;
}

std::optional<ListReading<ReportWriterRow>> ReportWriterReading(const ReportWriterSelection& selection,
                                                               const std::array<QString, 3>& labels,
                                                               const QString& groupEntry)
{
    std::optional<QStringList> initials;
    if (!groupEntry.isEmpty()) {
        initials = ConstructInitials(groupEntry);
        if (!initials)
            return std::nullopt;
    }
    ListReading<ReportWriterRow> reading;
    reading.db = Db::main();
    const Dialect dialect = Dialect::of(reading.db);
    const LogbookConditions conditions = LogbookQueryConditions(dialect, selection.logbookQuery());
    const QString table =
        selection.source == LogSource::Current ? QStringLiteral("Logbook T") : QStringLiteral("LogbookArch T");
    const QString sql = kColumns + LogbookEntryTextSql(dialect, selection.source) + QStringLiteral(" FROM ") + table +
                        QStringLiteral(" WHERE ") + conditions.conditions.join(QStringLiteral(" AND ")) +
                        QStringLiteral(" ORDER BY T.LastName, T.FirstName, T.LogID");
    const bool byReferDate = selection.dateKind == ReportWriterSelection::DateKind::Reference;
    reading.read = StatementRows<ReportWriterRow>(
        sql, conditions.values,
        [initials, labels, byReferDate](const QSqlQuery& query) -> std::optional<ReportWriterRow> {
            const QString author = text(query, cInitials);
            if (initials && !CompareInitials(*initials, author))
                return std::nullopt;
            ReportWriterRow row;
            const bool cancelled = query.value(cCancelled).toInt() != 0;
            row.logId = query.value(cLogID).toInt();
            row.lastName = text(query, cLastName);
            if (cancelled)
                row.lastName += QStringLiteral("  (CXL)");
            if (query.value(cProfileID).toInt() > 0)
                row.lastName += QStringLiteral(" (P)");
            row.firstName = text(query, cFirstName);
            row.date = Vb::Format(text(query, byReferDate ? cReferDate : cEntryDate), QStringLiteral("YYYY/MM/DD"));
            row.initials = author;
            row.text = text(query, cEntryText);
            for (size_t k = 0; k < labels.size(); ++k) {
                if (!labels[k].isEmpty())
                    row.values[k] = FindDataElement(row.text, labels[k]).value;
            }
            row.roomNumber = text(query, cRoomNumber);
            row.whenEntered = text(query, cEntryDate) + QLatin1Char(' ') + text(query, cEntryTime);
            row.complete = query.value(cComplete).toInt() != 0;
            row.status = statusOf(cancelled, query.value(cOnHold).toInt() != 0, query.value(cPending).toInt() != 0,
                                  row.complete);
            return row;
        });
    return reading;
}

void ShowReportWriterError(const QSqlError& error)
{
    reportFailure(error);
}

std::array<std::optional<double>, 3> ReportWriterTotals(const QList<QStringList>& rows)
{
    std::array<std::optional<double>, 3> totals;
    for (int k = 0; k < 3; ++k) {
        double sum = 0;
        bool numeric = true;
        for (const QStringList& cells : rows) {
            const QString cell = cells.value(4 + k);
            if (cell.trimmed().isEmpty())
                continue;
            if (!Vb::IsNumeric(cell)) {
                numeric = false;
                break;
            }
            sum += Vb::toNumber(cell);
        }
        if (numeric)
            totals[size_t(k)] = sum;
    }
    return totals;
}

std::optional<QStringList> ReportWriterTotalRow(const std::array<std::optional<double>, 3>& totals)
{
    if (!totals[0] && !totals[1] && !totals[2])
        return std::nullopt;
    QStringList cells(kReportWriterColumns);
    cells[0] = cells[1] = cells[3] = kTotalMarker;
    cells[2] = QStringLiteral("TOTAL:");
    for (int k = 0; k < 3; ++k) {
        const auto& total = totals[size_t(k)];
        cells[4 + k] = total ? Vb::FormatNumber(*total, QStringLiteral("########.00")) : kTotalMarker;
    }
    return cells;
}

QString ReportWriterCountCaption(qint64 count)
{
    if (count == 0)
        return QStringLiteral("0 Entries were selected.");
    return EntriesSelectedLine(count);
}

ReportWriterColors ReadReportWriterColors()
{
    static const char* const kNames[] = {"ColorCancel", "ColorOnHold", "ColorPending", "ColorComplete",
                                         "ColorIncomplete"};
    ReportWriterColors colors;
    for (size_t k = 0; k < colors.byStatus.size(); ++k) {
        const QString stored = GetStringValue(QLatin1String(kNames[k])).left(10).trimmed();
        bool ok = false;
        const qint32 value = stored.toInt(&ok);
        if (ok)
            colors.byStatus[k] = value;
    }
    return colors;
}
