#pragma once

#include "ReportWriterSelection.h"

#include <platform/db/ListReading.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The search of the logbook report writer: the entries of a selection with up to three
// data-entry values, the totals of the value columns that hold only numbers, and the count.

// The header of a value column while no label is chosen for it.
inline const QString kNoLabelChosen = QStringLiteral("Select from dropdown /\\");
inline constexpr int kReportWriterColumns = 13;
inline constexpr int kReportWriterLogIdColumn = 8;

// Which status colour option an entry shows.
enum class ReportWriterStatus { Cancel, OnHold, Pending, Complete, Incomplete };

struct ReportWriterRow
{
    qint32 logId = 0;
    QString lastName; // with "  (CXL)" for a cancelled entry and " (P)" for one linked to a profile
    QString firstName;
    QString date; // the reference or entry date as the selection asks, "YYYY/MM/DD"
    QString initials;
    std::array<QString, 3> values; // the entry's values for the three labels; empty where unused
    QString roomNumber;
    QString whenEntered; // entry date, a blank and entry time, as stored
    bool complete = false;
    ReportWriterStatus status = ReportWriterStatus::Incomplete;
    QString text; // the entry's whole text
};

// The list's cells of an entry row, columns 0 to 12.
QStringList ReportWriterCells(const ReportWriterRow& row);

// The initials of the users an "*" entry of the staff list stands for: "*All QR Users" the
// active users who are neither restricted nor refuse messages; "*" and a message group's name
// the active users whose message-group list holds that group as a whole item. Nothing after
// the error box of GetTheVCLogEntries.
std::optional<QStringList> ConstructInitials(const QString& groupEntry);
// Whether the initials are among the list's, letter case included.
bool CompareInitials(const QStringList& initialsList, const QString& initials);

// The entries of the selection in the order last name, first name, LogID, with their values for
// the labels (an empty label is a column not used); an "*" entry limits them to its users.
// Nothing after the error box of GetTheVCLogEntries.
std::optional<QList<ReportWriterRow>> GetTheVCLogEntries(const ReportWriterSelection& selection,
                                                         const std::array<QString, 3>& labels,
                                                         const QString& groupEntry = QString());

// The reading of the same list (ListReading); nothing after the error box when the users of an "*"
// entry cannot be read.
std::optional<ListReading<ReportWriterRow>> ReportWriterReading(const ReportWriterSelection& selection,
                                                               const std::array<QString, 3>& labels,
                                                               const QString& groupEntry = QString());
// The error box of GetTheVCLogEntries.
void ShowReportWriterError(const QSqlError& error);

// The total of each value column (4, 5, 6) of the entry rows: the sum when every cell is blank
// or a number, nothing at the first cell that is neither. No rows give totals of 0.
std::array<std::optional<double>, 3> ReportWriterTotals(const QList<QStringList>& rows);
// The closing row when a column has a total: "ZZZ" in columns 0, 1, 3 and the value columns
// without one, "TOTAL:" in column 2, each total as "########.00". Nothing without a total.
std::optional<QStringList> ReportWriterTotalRow(const std::array<std::optional<double>, 3>& totals);
// "0 Entries were selected." or the count as "###,##0" and " Entries were selected".
QString ReportWriterCountCaption(qint64 count);

// The status colours as stored (OLE colour numbers); nothing for one missing or not a number.
struct ReportWriterColors
{
    std::array<std::optional<qint32>, 5> byStatus; // in ReportWriterStatus order
    std::optional<qint32> of(ReportWriterStatus status) const { return byStatus.at(size_t(status)); }
};
ReportWriterColors ReadReportWriterColors();
