/*
 * Prints the quick viewer's lists from grid snapshots and captions stored under "frmQuickViewer"
 * in the request. Each public procedure builds a frame with portraitList, naming the grid whose
 * emptiness decides whether there is anything to print, and passes a layout to RunFramed. Most
 * layouts only choose columns for WriteGridList; the diary and the two documents-read reports
 * build their tables cell by cell. The documents-read reports also query the database, for the
 * dates on which each user read each document.
 */
#include "QuickViewerPrints.h"

#include "GridListTable.h"

#include <printing/engine/ReportFrame.h>
#include <quickviewer/DocumentReadMatrix.h>
#include <startup/CardNumbers.h>

namespace {

const QString kViewer = QStringLiteral("frmQuickViewer");

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

// A name the context does not hold, or holds as another type, yields a default-constructed
// snapshot and no error, so a misspelt grid name shows up as an empty list.
GridSnapshot viewerGrid(const ReportJob& job, const QString& name)
{
    return job.request.context.value(kViewer, name).value<GridSnapshot>();
}

// A fourth column heading, even of blanks, asks for the wide layout. The window's column
// captions count from 0, so the fourth heading is caption 3.
bool wideList(const ReportJob& job)
{
    return !job.request.context.text(kViewer, QStringLiteral("lblCaption(3)")).isEmpty();
}

void layOutQuickViewerList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    // PrintQVList asks the same question for the paper's orientation. Both answers come from the
    // same request, so page and columns agree.
    const bool wide = wideList(job);
    vp.ApplyStyle(wide ? QStringLiteral("LandHeader") : QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("GridTable"));

    // The category's name and notes side by side.
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, 1);
    // The two widths make 6.5in, the same as the three columns of the narrow list below, so both
    // tables end at the same edge.
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("2.3in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("4.2in"));
    vp.TableCell(Tc::CellFontSize, 1, 1, 1, 2, 10);
    vp.TableCell(Tc::FontBold, 1, 1, 1, 2, true);
    vp.TableCell(Tc::Text, 1, 1, masked(job.request.context.text(kViewer, QStringLiteral("lblCategory"))));
    vp.TableCell(Tc::Text, 1, 2, masked(job.request.context.text(kViewer, QStringLiteral("lblCategoryNotes"))));
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteParagraph(QString());
    vp.ApplyStyle(QStringLiteral("Table"));

    GridListLayout layout;
    if (wide) {
        // Five columns, 9in in all, which is why the wide form goes on landscape paper.
        layout.columns = {{0, QStringLiteral("1.5in"), 0}, {1, QStringLiteral("1.5in"), 0},
                          {2, QStringLiteral("2.0in"), 0}, {3, QStringLiteral("2.0in"), 0},
                          {4, QStringLiteral("2.0in"), 0}};
    } else {
        layout.columns = {{0, QStringLiteral("2.1in"), 0}, {1, QStringLiteral("2.2in"), 0},
                          {2, QStringLiteral("2.2in"), 0}};
    }
    WriteGridList(vp, viewerGrid(job, QStringLiteral("grdSearch")), layout, masked);
}

void layOutDailyDuties(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("LandHeader"));
    vp.ApplyStyle(QStringLiteral("Table"));
    vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    const char* const widths[] = {"0.5in", "1.2in", "2.7in", "1.0in", "1.2in", "1.2in", "2.2in"};
    // Grid columns 0 to 6 in their own order, 10in in all. The loop's limit must match the number
    // of widths.
    for (int col = 0; col < 7; ++col)
        layout.columns.append({col, QLatin1String(widths[col]), 0});
    WriteGridList(vp, viewerGrid(job, QStringLiteral("grdTaskStatus")), layout, masked);
}

void layOutDailyDiary(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("GridTable"));
    const GridSnapshot grid = viewerGrid(job, QStringLiteral("grdDaily"));
    // The grid's heading row is not printed. As table rows count from 1, table row r is then grid
    // row r: a grid of 25 rows gives a table of 24. The lower bound turns the -1 of a grid without
    // rows into 0.
    const int rows = qMax(0, grid.rows() - 1);
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 1);
    vp.TableCell(Tc::Rows, rows);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("7.5in"));
    // Without rows there is no cell (1, 1) to set.
    if (rows > 0)
        vp.TableCell(Tc::CellFontSize, 1, 1, 10);
    for (int row = 1; row <= rows; ++row) {
        const QString text = grid.text(row, 0);
        // The decision uses the unmasked text, so masking cannot shift the colon it looks for.
        vp.TableCell(Tc::FontBold, row, 1, DiaryRowBold(text));
        vp.TableCell(Tc::Text, row, 1, masked(text));
    }
    vp.EndTable();
}

void layOutDocRead(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    // The first column takes no grid column and no callback is passed to fill it, so it serves as
    // a blank 2.5in indent before the two printed ones.
    layout.columns = {{-1, QStringLiteral("2.5in")}, {0, QStringLiteral("1.5in")}, {1, QStringLiteral("3.5in")}};
    WriteGridList(vp, viewerGrid(job, QStringLiteral("grdWhenRead")), layout, masked);
}

// The grid column holding the number by which a document is looked up in the matrix; it is read
// for the query but not printed.
constexpr int kDocumentKeyColumn = 5;

// Every listed document against every active user: one statement, whatever their numbers. The
// quick viewer's own lists are left as they are.
void layOutDocumentsRead(ReportJob& job, bool byUser)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("GridTable"));
    const GridSnapshot documents = viewerGrid(job, QStringLiteral("grdDocuments"));
    // Supplies only two column captions here. The read dates themselves come from the matrix, as
    // this grid shows the readers of one document.
    const GridSnapshot readList = viewerGrid(job, QStringLiteral("grdWhenRead"));
    QList<qint32> keys;
    // keys runs parallel to the grid: the document in grid row d has its key at d - 1. Skipping a
    // row here would shift every date below.
    for (int row = 1; row < documents.rows(); ++row)
        keys.append(documents.text(row, kDocumentKeyColumn).toInt());
    DocumentReadMatrix matrix;
    // A read that failed has shown its box; the print goes on with what there is.
    if (!keys.isEmpty())
        matrix = GetDocumentReadMatrix(keys).value_or(DocumentReadMatrix());
    // One heading row and one row for each pair. Three documents and four users give 1 + 3 * 4 =
    // 13. The two loops below must write exactly that many.
    const qint64 rows = 1 + qint64(keys.size()) * matrix.users.size();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 4);
    vp.TableCell(Tc::Rows, int(rows));
    vp.TableCell(Tc::FontBold, 1, 1, 1, 4, true);
    // The order of the widths follows the order of the headings further down; both depend on
    // byUser and must be changed together.
    const QStringList widths = byUser ? QStringList{QStringLiteral("2.0in"), QStringLiteral("1.0in"),
                                                    QStringLiteral("1.0in"), QStringLiteral("3.0in")}
                                      : QStringList{QStringLiteral("1.0in"), QStringLiteral("3.0in"),
                                                    QStringLiteral("1.0in"), QStringLiteral("2.0in")};
    for (int col = 1; col <= 4; ++col)
        vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, widths.at(col - 1));
    vp.setTableBorder(0);
    // Captions are taken from the grids' heading rows, so the report names its columns as the
    // window does.
    const QString effective = documents.text(0, 0);
    const QString description = documents.text(0, 2);
    const QString dateRead = readList.text(0, 0);
    const QString userHeading = readList.text(0, 2);
    const QStringList heading = byUser ? QStringList{userHeading, dateRead, effective, description}
                                       : QStringList{effective, description, dateRead, userHeading};
    for (int col = 1; col <= 4; ++col)
        vp.TableCell(Tc::Text, 1, col, heading.at(col - 1));
    // Runs on across both loops and is never reset, since each pair has its own table row.
    int row = 2;
    if (byUser) {
        // The name is written only on the first row of its block. With three documents the first
        // user's name stands in row 2 and the second's in row 5. as_const keeps the loop from
        // detaching the shared list.
        for (const DocumentReadMatrix::User& user : std::as_const(matrix.users)) {
            vp.TableCell(Tc::Text, row, 1, masked(user.name));
            for (int d = 1; d < documents.rows(); ++d) {
                vp.TableCell(Tc::Text, row, 2, matrix.date(keys.at(d - 1), user.initials));
                vp.TableCell(Tc::Text, row, 3, documents.text(d, 0));
                vp.TableCell(Tc::Text, row, 4, masked(documents.text(d, 2)));
                ++row;
            }
        }
    } else {
        // The same pairs the other way round: the document's date and description stand once,
        // beside its first user.
        for (int d = 1; d < documents.rows(); ++d) {
            vp.TableCell(Tc::Text, row, 1, documents.text(d, 0));
            vp.TableCell(Tc::Text, row, 2, masked(documents.text(d, 2)));
            for (const DocumentReadMatrix::User& user : std::as_const(matrix.users)) {
                vp.TableCell(Tc::Text, row, 3, matrix.date(keys.at(d - 1), user.initials));
                vp.TableCell(Tc::Text, row, 4, masked(user.name));
                ++row;
            }
        }
    }
    vp.EndTable();
}

// A list of the viewer's grid: nothing to print while the grid has no row.
FrameOptions portraitList(const QString& procedure, const QString& grid)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::Report;
    // The name is captured by value because the test runs after this function has returned.
    frame.listEmpty = [grid](const ReportJob& job) { return !viewerGrid(job, grid).hasDataRows(); };
    return frame;
}

} // namespace

// The length is tested first because at(2) requires a third character. "10:30 Tour" has its colon
// at index 2 and prints normal; "Notes" and an empty row print bold. A one-digit hour such as
// "9:30" has the colon at index 1 and counts as bold.
bool DiaryRowBold(const QString& text)
{
    return text.size() < 3 || text.at(2) != QLatin1Char(':');
}

void PrintDailyDiary(ReportJob& job)
{
    FrameOptions frame = portraitList(QStringLiteral("PrintDailyDiary"), QStringLiteral("grdDaily"));
    frame.hourglass = false;
    RunFramed(job, frame, layOutDailyDiary);
}

void PrintDocRead(ReportJob& job)
{
    RunFramed(job, portraitList(QStringLiteral("PrintDocRead"), QStringLiteral("grdWhenRead")), layOutDocRead);
}

void PrintDocsRead(ReportJob& job)
{
    RunFramed(job, portraitList(QStringLiteral("PrintDocsRead"), QStringLiteral("grdDocuments")),
              [](ReportJob& framed) { layOutDocumentsRead(framed, false); });
}

void PrintDocsByConcierge(ReportJob& job)
{
    RunFramed(job, portraitList(QStringLiteral("PrintDocsByConcierge"), QStringLiteral("grdDocuments")),
              [](ReportJob& framed) { layOutDocumentsRead(framed, true); });
}

void PrintQVList(ReportJob& job)
{
    FrameOptions frame = portraitList(QStringLiteral("PrintQVList"), QStringLiteral("grdSearch"));
    // Overrides the helper's portrait default before the frame is handed over.
    frame.landscape = wideList(job);
    RunFramed(job, frame, layOutQuickViewerList);
}

void PrintDailyDuties(ReportJob& job)
{
    FrameOptions frame = portraitList(QStringLiteral("PrintDailyDuties"), QStringLiteral("grdTaskStatus"));
    frame.landscape = true;
    RunFramed(job, frame, layOutDailyDuties);
}
