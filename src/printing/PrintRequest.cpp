#include "PrintRequest.h"

#include <QAbstractItemModel>
#include <QTableView>

GridReport GridReportFromRequest()
{
    GridReport report;
    report.title = gPrintReportTitle;
    report.description = gPrintDescription;
    report.landscape = gPrintReportName == QLatin1String("ReportLandscape");
    if (!gPrintGrid || !gPrintGrid->model())
        return report;
    const QAbstractItemModel* model = gPrintGrid->model();
    QList<int> columns;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Columns of no width are not shown on screen and not printed either.
        if (!gPrintGrid->isColumnHidden(column) && gPrintGrid->columnWidth(column) > 0 &&
            !model->headerData(column, Qt::Horizontal).toString().isEmpty())
            columns << column;
    }
    for (int column : columns)
        report.headings << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model->index(row, column).data().toString();
        report.rows << cells;
    }
    return report;
}
