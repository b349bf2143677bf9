/*
 * Measures how a long list behaves in the print window when its pages are laid out beside the
 * running event loop, against the same request laid out in one go. The streamed window comes
 * first: time to its first page, the longest pause of a 10 ms timer while the rest follows, then
 * its PDF. The whole layout is measured after that window is gone and serves as the yardstick for
 * PDF time and page count. Peak memory is a process-wide mark, so it is reset before the stages
 * that are to be told apart.
 */
#include "ReportBenchmarkPreview.h"

#include <printing/engine/PagePainter.h>
#include <printing/frmPrintObj.h>
#include <printing/lists/ListReports.h>

#include <logbook/LogbookGridRow.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QTimer>

#include <cstdio>

namespace {

// The resident set now and at its peak, in MB, from the process's status.
double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Without this Linux file, as on other platforms, the memory figures come out as 0.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name(field);
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The name includes its colon, so what is left is the amount and its unit: "204800 kB" is
        // cut at the space, and 204800 / 1024 gives 200 MB.
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double rssNow()
{
    return statusMegabytes("VmRSS:");
}

// The highest resident set since the last successful resetPeak, or since the process started if
// there was none.
double rssPeak()
{
    return statusMegabytes("VmHWM:");
}

// Starts the peak anew from the present resident set (Linux: "5" to clear_refs).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // False where the file cannot be opened. The peaks then cover the whole life of the process,
    // and the printed summary says so.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A list of entries as the search window's grid holds "Due and Overdue": a heading row and 'rows'
// entries whose descriptions wrap to two to four lines in the printout.
GridSnapshot dueList(int rows)
{
    using namespace LogbookGrid;
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.colWidths = QList<double>(kColumnCount, 1000);
    // Created at full width with empty cells, so columns can be set by name and those left out
    // stay blank.
    QStringList heading(kColumnCount);
    heading[LastName] = QStringLiteral("Last Name");
    heading[FirstName] = QStringLiteral("First Name");
    heading[Room] = QStringLiteral("Room");
    heading[Category] = QStringLiteral("Category");
    heading[ReferDate] = QStringLiteral("Refer Date");
    heading[Time] = QStringLiteral("Time");
    heading[Who] = QStringLiteral("Who");
    heading[Description] = QStringLiteral("Description");
    grid.cells.reserve(rows + 1);
    grid.cells << heading;
    const QString sentences[] = {
        QStringLiteral("Dinner for four at the harbour bistro, window table asked for. "),
        QStringLiteral("Guest would like the car at the front door ten minutes early. "),
        QStringLiteral("Theatre tickets held at the box office under the guest's name. "),
        QStringLiteral("Call back with the florist's answer before noon. "),
    };
    for (int row = 1; row <= rows; ++row) {
        QStringList cells(kColumnCount);
        cells[LastName] = QStringLiteral("Guestname%1").arg(row % 5000);
        cells[FirstName] = QStringLiteral("Alex");
        cells[Room] = QString::number(100 + row % 900);
        cells[Category] = row % 3 == 0 ? QStringLiteral("Restaurant") : QStringLiteral("Transportation");
        // Days run from 01 to 28, so the date is valid: row 27 gives 28 and row 28 starts again at
        // 01.
        cells[ReferDate] = QStringLiteral("2024/03/%1").arg(1 + row % 28, 2, 10, QLatin1Char('0'));
        cells[Time] = QStringLiteral("7:30 PM");
        cells[Who] = QStringLiteral("JD");
        QString description;
        // Two to four sentences, starting at a different one from row to row: row 1 takes
        // sentences 1, 2 and 3, row 2 takes 2, 3, 0 and 1, row 3 takes 3 and 0. With four at most,
        // none repeats within a description.
        for (int part = 0; part < 2 + row % 3; ++part)
            description += sentences[(row + part) % 4];
        cells[Description] = description.trimmed();
        cells[LogId] = QString::number(row);
        cells[Complete] = row % 7 == 0 ? QStringLiteral("True") : QStringLiteral("False");
        grid.cells << cells;
    }
    return grid;
}

PrintRequest dueRequest(const GridSnapshot& grid)
{
    PrintRequest request;
    request.reportName = QStringLiteral("PrintLogbookList");
    request.reportTitle = QStringLiteral("Due and Overdue");
    request.grid = grid;
    request.options.reportPaperSize = 1;
    request.options.reportFontName = QStringLiteral("Arial");
    request.options.reportFontSize = QStringLiteral("10");
    QImage checkMark(48, 24, QImage::Format_RGB32);
    checkMark.fill(Qt::white);
    QPainter painter(&checkMark);
    painter.drawLine(16, 12, 21, 18);
    painter.drawLine(21, 18, 31, 5);
    painter.end();
    // An element search: the descriptions are the grid's own, as the list shows them.
    request.context.add(QStringLiteral("frmSearch"), [checkMark](const QString& control) -> QVariant {
        if (control == u"cmdWhich")
            return QStringLiteral("Current");
        if (control == u"chkElement")
            return 1;
        if (control == u"cboCategory.ListIndex")
            return 0;
        if (control == u"imgCheckMark")
            return checkMark;
        return {};
    });
    return request;
}

const char* met(bool goal)
{
    return goal ? "met" : "MISSED";
}

} // namespace

bool RunPreviewBenchmark(int rows, const QString& out)
{
    RegisterListReports();
    const GridSnapshot grid = dueList(rows);
    const PrintRequest request = dueRequest(grid);
    const double base = rssNow();
    const bool peaks = resetPeak();

    double wholeLayout = 0, wholePdf = 0, wholePeak = 0;
    int wholePages = 0;
    // The desk's window: the first page, then the rest beside a 10 ms timer.
    const double before = base;
    double firstPage = 0, allPages = 0, longestStill = 0, previewPeak = 0, pdfTime = 0, pdfPeak = 0;
    int firstPages = 0, pages = 0, ticks = 0, overFifty = 0;
    {
        QElapsedTimer timer;
        timer.start();
        frmPrintObj window(request);
        // Has to be set before Form_Load, which otherwise lays out the whole list before it
        // returns, as the second window below does.
        window.setStreaming(true);
        window.Form_Load();
        window.show();
        // Paints at once instead of waiting for the event loop, so the time to the first page
        // includes drawing it.
        window.repaint();
        firstPage = timer.nsecsElapsed() / 1e6;
        firstPages = window.vp->pageCount();
        if (!window.layingOut())
            std::fprintf(stderr, "note: the list was laid out whole before its first page showed\n");

        QEventLoop loop;
        QTimer tick;
        tick.setInterval(10);
        tick.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            // The timer's own interval is taken off, leaving the time the event loop was held up:
            // 35 ms between two ticks is a pause of 25 ms. A tick counts towards overFifty when
            // more than 60 ms have passed.
            const double still = sinceTick.nsecsElapsed() / 1e6 - 10;
            longestStill = qMax(longestStill, still);
            overFifty += still > 50;
            sinceTick.restart();
            ++ticks;
            // The end of the layout is noticed at a tick, so the total time can include the wait
            // for the next one.
            if (!window.layingOut())
                loop.quit();
        });
        tick.start();
        if (window.layingOut())
            loop.exec();
        tick.stop();
        // The timer has run since before the window was constructed, so this figure includes the
        // first page.
        allPages = timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        pages = window.vp->pageCount();
        previewPeak = rssPeak();

        // "Create PDF" from the window, its pages drawn one at a time.
        resetPeak();
        // The peak was reset just before, so the figures that follow belong to the PDF and not to
        // the preview.
        timer.restart();
        QString error;
        if (!window.ctlPDF.ConvertDocument(window.vp, out + QStringLiteral("/due-preview.pdf"), &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return false;
        }
        pdfTime = timer.nsecsElapsed() / 1e6;
        pdfPeak = rssPeak();
        window.close();
    }

    // The anchor after it (memory the window gave back may stay with the process).
    resetPeak();
    // The anchor: every page laid out at once, then the PDF of the whole document.
    {
        QElapsedTimer timer;
        timer.start();
        frmPrintObj window(request);
        window.Form_Load();
        wholeLayout = timer.nsecsElapsed() / 1e6;
        wholePages = int(window.vp->document().pages.size());
        timer.restart();
        QString error;
        if (!PdfOutput::write(window.vp->document(), out + QStringLiteral("/due-whole.pdf"), &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return false;
        }
        wholePdf = timer.nsecsElapsed() / 1e6;
        wholePeak = rssPeak();
    }

    std::printf("preview of a list of %d rows (%d pages), memory %.0f MB before the window%s\n", rows, pages, base,
                peaks ? "" : " (peaks could not be reset: each peak is the process's)");
    std::printf("  laid out whole (the anchor): %.0f ms, %d pages, peak %.0f MB; its PDF %.0f ms\n", wholeLayout,
                wholePages, wholePeak, wholePdf);
    // The goals are only reported. A missed one is printed as such and does not change the result
    // of the function.
    std::printf("  first page shown after %.1f ms (%d page%s shown); goal 300 ms: %s\n", firstPage, firstPages,
                firstPages == 1 ? "" : "s", met(firstPage <= 300));
    std::printf("  the rest laid out beside the window: every page after %.0f ms; longest still %.1f ms over %d "
                "ticks (%d still over 50 ms); goal 100 ms: %s\n",
                allPages, longestStill, ticks, overFifty, met(longestStill <= 100));
    std::printf("  peak memory while previewing: %.0f MB (%.0f MB at the window's start); goal under 200 MB: %s\n",
                previewPeak, before, met(previewPeak < 200));
    // The allowance follows the whole layout: if that took 2,000 ms, the PDF may take 3,000 ms.
    std::printf("  Create PDF: %.0f ms, %.2fx the whole layout, peak %.0f MB; goal 1.5x: %s\n", pdfTime,
                pdfTime / wholeLayout, pdfPeak, met(pdfTime <= 1.5 * wholeLayout));
    // Both ways must break the list into the same number of pages; otherwise the times compare
    // different work.
    if (pages != wholePages) {
        std::fprintf(stderr, "the preview has %d pages, the whole layout %d\n", pages, wholePages);
        return false;
    }
    return true;
}
