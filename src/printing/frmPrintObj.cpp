#include "frmPrintObj.h"

#include <platform/Prompt.h>

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

void frmPrintObj::Render(const GridReport& report, QPrinter* printer)
{
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const int width = page.width();
    const QFont body(QStringLiteral("Sans Serif"), 10);
    QFont bold = body;
    bold.setBold(true);
    QFont titleFont = body;
    titleFont.setPointSize(14);
    titleFont.setBold(true);

    const int columns = qMax(1, static_cast<int>(report.headings.size()));
    const int columnWidth = width / columns;
    int y = 0;
    auto heading = [&] {
        painter.setFont(titleFont);
        const int titleHeight = painter.fontMetrics().height();
        painter.drawText(QRect(0, y, width, titleHeight), Qt::AlignHCenter, report.title);
        y += titleHeight;
        painter.setFont(body);
        const int line = painter.fontMetrics().height();
        painter.drawText(QRect(0, y, width, line), Qt::AlignHCenter, report.description);
        y += line * 2;
        painter.setFont(bold);
        for (int column = 0; column < report.headings.size(); ++column)
            painter.drawText(
                QRect(column * columnWidth, y, columnWidth - 4, line), Qt::AlignLeft,
                painter.fontMetrics().elidedText(report.headings[column], Qt::ElideRight, columnWidth - 4));
        y += line;
        painter.drawLine(0, y, width, y);
        y += line / 3;
        painter.setFont(body);
    };
    heading();
    const int line = painter.fontMetrics().height();
    for (const QStringList& row : report.rows) {
        if (y + line > page.height()) {
            printer->newPage();
            y = 0;
            heading();
        }
        for (int column = 0; column < row.size(); ++column)
            painter.drawText(QRect(column * columnWidth, y, columnWidth - 4, line), Qt::AlignLeft,
                             painter.fontMetrics().elidedText(row[column], Qt::ElideRight, columnWidth - 4));
        y += line;
    }
}

void frmPrintObj::Show()
{
    const GridReport report = GridReportFromRequest();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(report.title.isEmpty() ? QStringLiteral("Report") : report.title);
    QPrintPreviewDialog preview(&printer);
    preview.setObjectName(QStringLiteral("frmPrintObj"));
    preview.setWindowTitle(report.title.isEmpty() ? QStringLiteral("Report") : report.title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter* target) { Render(report, target); });
    Prompt::showModal(&preview);
}
