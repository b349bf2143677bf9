#pragma once

#include <printing/engine/PrintJob.h>

#include <QList>
#include <QStringList>

// The report writer's prints, read from the "frmVenCom" values of the request: its list with
// the totals line, and the list grouped by the first data-entry value with subtotals.
void PrintVCLogs(ReportJob& job);
void PrintVCLogsDE1(ReportJob& job);

// One vendor's rows of the report writer's list and its subtotals ("#.00"; empty where the
// column has none).
struct VendorGroup
{
    QList<QStringList> rows;
    QString subtotalA; // the second data-entry column
    QString subtotalB; // the third
};

// The entry rows grouped by vendor: sorted on the vendor, the date and the last name with
// letter case folded, one group per vendor whatever its letter case. A column gets a subtotal
// only where the list has a total for it; a blank value counts as 0, any other value that is no
// number leaves the group without that subtotal. The totals row is left out.
QList<VendorGroup> GroupByVendor(const QList<QStringList>& gridRows);
