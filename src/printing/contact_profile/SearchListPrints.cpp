#include "SearchListPrints.h"

#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>

#include <contacts/ContactSearch.h>
#include <startup/CardNumbers.h>

namespace {

// The hidden columns of the profile grid the sheets print from, whatever kind of search filled it.
namespace ProfileGrid {
enum : int {
    DoNotCall = 9,
    DoNotFax = 10,
    FaxPhone = 12,
    HomePhone = 13,
    EmailAddress = 14,
};
}

// One list's settings for the shared list procedure.
struct SearchList
{
    QString procedure;
    QList<GridListColumn> columns; // the grid column each table column copies, and its width
    bool rtf = false;              // the contact list alone has an RTF copy
    bool gridTableStyle = false;   // the table takes the style "GridTable"
    // Rows that print; a row that does not keeps its table row, empty.
    std::function<bool(const GridSnapshot&, qsizetype gridRow)> rowPrints;
    QString lastHeading; // a fixed heading of the last column; empty: the grid's own
};

GridListColumn column(int gridColumn, const char* width)
{
    return {gridColumn, QLatin1String(width)};
}

void layOutList(ReportJob& job, const SearchList& list)
{
    ReportBuilder& vp = job.vp;
    if (list.gridTableStyle) {
        if (job.state.mRTFMode) {
            vp.ApplyStyle(QStringLiteral("Normal"));
            vp.WriteParagraph(QStringLiteral(" "));
        }
        vp.ApplyStyle(QStringLiteral("GridTable"));
    }
    const GridSnapshot& grid = job.request.grid;
    // The cells are written by the filler, so a row that does not print is never touched.
    GridListLayout layout;
    for (const GridListColumn& source : list.columns)
        layout.columns.append({-1, source.width});
    const int lastColumn = int(list.columns.size());
    WriteGridList(vp, grid, layout, {}, [&](qsizetype tableRow, qsizetype gridRow) {
        if (list.rowPrints && !list.rowPrints(grid, gridRow))
            return;
        for (int col = 0; col < lastColumn; ++col) {
            QString text = grid.text(int(gridRow), list.columns.at(col).gridColumn);
            if (gridRow == 0 && col + 1 == lastColumn && !list.lastHeading.isEmpty())
                text = list.lastHeading;
            // What the desk typed leaves masked.
            vp.TableCell(Tc::Text, int(tableRow), col + 1, MaskOutgoingText(text));
        }
    });
}

void printList(ReportJob& job, const SearchList& list)
{
    FrameOptions frame;
    frame.procedure = list.procedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.rtf = list.rtf;
    frame.exportBeforePaper = list.rtf;
    frame.firstStyle = QStringLiteral("LandHeader");
    frame.listEmpty = RequestGridEmpty;
    RunFramed(job, frame, [&list](ReportJob& running) { layOutList(running, list); });
}

SearchList phoneOrFaxList(bool fax)
{
    SearchList list;
    list.procedure = fax ? QStringLiteral("PrintFaxList") : QStringLiteral("PrintPhoneList");
    list.columns = {column(0, "1.5in"),
                    column(1, "1.5in"),
                    column(2, "2.0in"),
                    column(3, "1.0in"),
                    column(ProfileGrid::HomePhone, "1.5in"),
                    column(fax ? ProfileGrid::FaxPhone : ProfileGrid::EmailAddress, "1.5in"),
                    column(fax ? ProfileGrid::DoNotFax : ProfileGrid::DoNotCall, "1.0in")};
    list.lastHeading = fax ? QStringLiteral("Do Not Fax") : QStringLiteral("Do Not Call");
    return list;
}

} // namespace

void PrintContactList(ReportJob& job)
{
    SearchList list;
    list.procedure = QStringLiteral("PrintContactList");
    list.columns = {column(0, "1.9in"), column(1, "1.5in"), column(2, "2.4in"),
                    column(3, "1.5in"), column(4, "1.5in"), column(5, "0.9in")};
    list.rtf = true;
    list.gridTableStyle = true;
    // Closed contacts keep their places in the table as empty rows.
    list.rowPrints = [](const GridSnapshot& grid, qsizetype gridRow) {
        return gridRow == 0 || grid.text(int(gridRow), kContactClosedColumn) != u"1";
    };
    printList(job, list);
}

void PrintProfileList(ReportJob& job)
{
    SearchList list;
    list.procedure = QStringLiteral("PrintProfileList");
    list.columns = {column(0, "1.5in"), column(1, "1.5in"), column(2, "1.5in"), column(3, "1.0in"),
                    column(4, "1.5in"), column(5, "1.5in"), column(6, "1.5in")};
    printList(job, list);
}

void PrintPhoneList(ReportJob& job)
{
    printList(job, phoneOrFaxList(false));
}

void PrintFaxList(ReportJob& job)
{
    printList(job, phoneOrFaxList(true));
}
