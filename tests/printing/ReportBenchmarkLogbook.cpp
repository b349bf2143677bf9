/*
 * Times two printouts of stored Logbook entries on a database that already holds enough of them.
 * Two queries are turned into grids once, before the clock starts, and each run then prints those
 * same grids. The list goes from window to document to PDF in two timed steps; the arrivals go
 * through a substitute default printer that writes the PDF itself, so their layout, output and
 * marking make one figure. The bulk print options must be stored before the first arrivals run,
 * and they stay changed in the database afterwards.
 */
#include "ReportBenchmarkLogbook.h"
#include "lists/LogbookListGrid.h"

#include <printing/engine/PagePainter.h>
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintObj.h>
#include <printing/letters/LetterReports.h>
#include <printing/lists/ListReports.h>

#include <logbook/LogbookGridRow.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <toolkit/ToolDatabase.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

// Serves twice: it is stored as the notify option and later used to count the marked entries, so
// both uses must share this one constant.
const QString kNotifyText = QStringLiteral("Confirmation sent");

// With an even count this is the upper of the two middle values; an empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The rows of the Logbook list as the search lists them, for the entries the query selects
// (its columns in the order read below).
GridSnapshot listedRows(const QString& select, const QVariantList& values = {})
{
    GridSnapshot grid = EmptyLogbookList();
    QSqlQuery query = Sql::run(Db::main(), select, values);
    while (query.next()) {
        LogbookGridRow row;
        row.logId = query.value(0).toInt();
        row.lastName = query.value(1).toString();
        row.firstName = query.value(2).toString();
        row.roomNumber = query.value(3).toString();
        row.category = query.value(4).toString();
        row.notify = query.value(5).toString();
        row.referDate = query.value(6).toString();
        row.referTime = query.value(7).toString();
        row.who = query.value(8).toString();
        // Only the first 40 characters of the note go into the grid; a shorter note stays whole.
        row.description = query.value(9).toString().left(40);
        row.enteredBy = query.value(10).toString();
        row.complete = query.value(11).toBool();
        row.cancelled = query.value(12).toBool();
        row.onHold = query.value(13).toBool();
        row.pending = query.value(14).toBool();
        grid.cells << row.cells();
    }
    return grid;
}

// listedRows reads these fifteen columns by position, 0 for LogID to 14 for Pending. A column
// added in the middle shifts the ones behind it, so both places must change together. The prefix L
// requires the queries to give Logbook that alias.
const QString kRowColumns =
    QStringLiteral("L.LogID, L.LastName, L.FirstName, L.RoomNumber, L.EntryType, L.Notified, L.ReferDate, "
                   "L.ReferTime, L.Initials, L.NoteField, L.EnteredBy, L.Complete, L.Cancelled, L.OnHold, L.Pending");

PrintRequest requestFor(const QString& reportName, const GridSnapshot& grid)
{
    PrintRequest request;
    request.reportName = reportName;
    request.grid = grid;
    request.selection = QStringLiteral("Benchmark list");
    QImage checkMark(48, 24, QImage::Format_RGB32);
    checkMark.fill(Qt::white);
    QPainter painter(&checkMark);
    painter.drawLine(16, 12, 21, 18);
    painter.drawLine(21, 18, 31, 5);
    painter.end();
    // Takes the place of the search window, answering for its controls by name. The picture is
    // captured by value because the function leaves with the request, after the local image is
    // gone.
    request.context.add(QStringLiteral("frmSearch"), [checkMark](const QString& control) -> QVariant {
        if (control == u"cmdWhich")
            return QStringLiteral("Current");
        if (control == u"chkElement" || control == u"cboCategory.ListIndex")
            return 0;
        if (control == u"imgCheckMark")
            return checkMark;
        return {};
    });
    return request;
}

// A printer that writes what it is sent as a PDF, as a PDF printer would.
class PdfPrinter : public PrinterSink
{
public:
    explicit PdfPrinter(QString path) : m_path(std::move(path)) {}
    void print(const ReportDocument& document) override
    {
        QString error;
        // print returns nothing, so a failed write can be reported only by throwing; the message
        // from PdfOutput travels in the error.
        if (!PdfOutput::write(document, m_path, &error))
            throw ReportError{482, error};
        pages = int(document.pages.size());
    }
    int pages = 0;

private:
    QString m_path;
};

} // namespace

bool RunLogbookBenchmarks(const QString& connectString, int runs, const QString& out)
{
    if (!Tool::openDatabase(connectString))
        return false;
    RegisterListReports();
    RegisterLetterReports();

    // The longest texts: the entries with the most continuation rows.
    const GridSnapshot list = listedRows(
        QStringLiteral("SELECT ") + kRowColumns +
        QStringLiteral(" FROM Logbook L JOIN (SELECT LogID, COUNT(*) AS Chunks FROM LogText GROUP BY LogID) T "
                       "ON T.LogID = L.LogID ORDER BY T.Chunks DESC, L.LogID LIMIT 2000"));
    // Pending and complete entries of categories with panel labels, the newest first.
    const GridSnapshot arrivals = listedRows(
        QStringLiteral("SELECT ") + kRowColumns +
        QStringLiteral(" FROM Logbook L WHERE L.Cancelled = ? AND L.OnHold = ? AND (L.Complete = ? OR "
                       "L.Pending = ?) AND EXISTS (SELECT 1 FROM LogType C JOIN DEDesign D ON D.LogTypeID = "
                       "C.LogTypeID WHERE C.LogType = L.EntryType) ORDER BY L.LogID DESC LIMIT 200"),
        {false, false, true, true});
    // The grids count their heading row, so 2,000 entries make 2,001 rows and 200 make 201. With
    // fewer, the figures would not describe the jobs they name.
    if (list.rows() < 2001 || arrivals.rows() < 201) {
        std::fprintf(stderr, "The database holds too few entries (generate at least 20,000).\n");
        return false;
    }
    if (!Sql::exec(Db::main(),
                   QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QStringLiteral("BulkPrint")) +
                       QStringLiteral(" = ?"),
                   {1})) {
        std::fprintf(stderr, "BulkPrint could not be switched on.\n");
        return false;
    }
    UpdateGlobalString(kNotifyText, StringOptionName(QStringLiteral("BulkPrintNotify")));

    QList<double> listLayout, listRender, arrivalsRun;
    int listPages = 0;
    int arrivalPages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        frmPrintObj listWindow(requestFor(QStringLiteral("PrintLogbookList"), list));
        listWindow.Form_Load();
        listLayout << timer.nsecsElapsed() / 1e6;
        listPages = int(listWindow.vp->document().pages.size());
        timer.restart();
        QString error;
        if (!PdfOutput::write(listWindow.vp->document(), out + QStringLiteral("/logbook-list.pdf"), &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return false;
        }
        listRender << timer.nsecsElapsed() / 1e6;

        PdfPrinter printer(out + QStringLiteral("/arrivals.pdf"));
        // The sink is a pointer to the local printer, so the previous one has to be put back
        // before this pass of the loop ends.
        PrinterSink* const previous = setDefaultPrinterSink(&printer);
        PrintRequest request = requestFor(QStringLiteral("PrintGuestArrivals"), arrivals);
        request.noPreviewOnce = true;
        request.options.confirmationStyle = 1;
        timer.restart();
        {
            // The inner block destroys the window inside the measured time, and before the
            // previous sink returns.
            frmPrintObj arrivalsWindow(request);
            arrivalsWindow.Form_Load();
        }
        arrivalsRun << timer.nsecsElapsed() / 1e6;
        setDefaultPrinterSink(previous);
        arrivalPages = printer.pages;
    }
    // Counts over the whole table, so entries that an earlier benchmark marked in this database
    // are included and the number can exceed 200.
    const int marked = Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Notified = ?"),
                                   {kNotifyText})
                           .value_or(0)
                           .toInt();
    std::printf("logbook list (%d entries, %d pages): layout %.1f ms, PDF %.1f ms, total %.1f ms (median of %d)\n",
                int(list.rows() - 1), listPages, median(listLayout), median(listRender),
                median(listLayout) + median(listRender), runs);
    std::printf("arrivals (%d confirmations, %d pages, %d entries marked): layout, PDF and marking %.1f ms "
                "(median of %d)\n",
                int(arrivals.rows() - 1), arrivalPages, marked, median(arrivalsRun), runs);
    Db::close(Db::kMain);
    // Success means one page for each confirmation: 201 grid rows less the heading must match 200
    // printed pages.
    return arrivalPages == arrivals.rows() - 1;
}
