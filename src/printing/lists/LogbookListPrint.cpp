/*
 * Prints the search window's logbook list as a landscape table, with each entry's full text joined
 * together from two sources. The grid snapshot holds the start of a description; the rest is read
 * from the log beforehand for all rows at once and looked up by log id as each row is written.
 * WriteGridList sets the plain columns and calls back for the mark and the description, which need
 * work of their own. PrintLogbookList only describes the page and leaves the run to RunFramed.
 */
#include "LogbookListPrint.h"

#include "GridListTable.h"

#include <printing/engine/ReportFrame.h>

#include <common/SqlText.h>
#include <logbook/ListedEntries.h>
#include <logbook/LogbookGridRow.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QImage>

namespace {

const QString kSearchWindow = QStringLiteral("frmSearch");

// The table's columns: the mark, seven list columns, the description.
GridListLayout logbookListLayout()
{
    using namespace LogbookGrid;
    // A column of -1 takes nothing from the grid; the callback in layOutLogbookList fills it.
    // These are table columns 1 and 9, numbers the callback repeats, so a column added between
    // them must change it too.
    GridListLayout layout;
    layout.columns = {
        {-1, QStringLiteral("0.5in")},   {LastName, QStringLiteral("1.1in")}, {FirstName, QStringLiteral("0.9in")},
        {Room, QStringLiteral(".75in")}, {Category, QStringLiteral("1.3in")}, {ReferDate, QStringLiteral("1.0in")},
        {Time, QStringLiteral("0.7in")}, {Who, QStringLiteral("0.5in")},      {-1, QStringLiteral("3.2in")},
    };
    return layout;
}

void layOutLogbookList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const GridSnapshot& grid = job.request.grid;
    const PrintContext& context = job.request.context;
    // Both must hold: the box ticked and a category chosen, as a ListIndex of -1 means no
    // selection. In such a search no continuation is read or appended.
    const bool elementSearch = context.value(kSearchWindow, QStringLiteral("chkElement")).toInt() == 1 &&
                               context.value(kSearchWindow, QStringLiteral("cboCategory.ListIndex")).toInt() >= 0;
    const QImage checkMark = context.value(kSearchWindow, QStringLiteral("imgCheckMark")).value<QImage>();

    // Every entry's continuation, read in batches before the table is laid out.
    QHash<qint32, QString> continuations;
    if (!elementSearch) {
        QList<qint32> ids;
        // Grid row 0 is the heading, so ids start at row 1.
        for (int row = 1; row < grid.rows(); ++row)
            ids << grid.text(row, LogbookGrid::LogId).toInt();
        const LogSource source = LogSourceOfSwitch(context.text(kSearchWindow, QStringLiteral("cmdWhich")));
        // A failed read becomes an empty hash, and the entries then print with the text the grid
        // holds.
        continuations = ReadListedTexts(ids, source).value_or(QHash<qint32, QString>());
    }
    const bool printMasterId = GetBooleanValue(BoolOption::kPrintMasterID);

    if (job.state.mRTFMode) {
        vp.ApplyStyle(QStringLiteral("Normal"));
        vp.WriteParagraph(QStringLiteral(" "));
    }
    vp.ApplyStyle(QStringLiteral("GridTable"));
    const auto masked = [](const QString& text) { return MaskOutgoingText(text); };
    WriteGridList(vp, grid, logbookListLayout(), masked, [&](qsizetype tableRow, qsizetype gridRow) {
        const int row = int(tableRow);
        const QString id = grid.text(int(gridRow), LogbookGrid::LogId);
        QString description = grid.text(int(gridRow), LogbookGrid::Description);
        // The heading row passes through the same callback, and has to return before its caption
        // is read as a Boolean below.
        if (gridRow == 0) {
            vp.TableCell(Tc::Text, row, 1, QStringLiteral("Done"));
            vp.TableCell(Tc::Text, row, 9, masked(RemoveCarriageReturns(description)));
            return;
        }
        const auto complete = Vb::CBool(grid.text(int(gridRow), LogbookGrid::Complete));
        // Text that is no Boolean stops the whole print with error 13, unlike markComplete in the
        // report writer's prints, which just leaves the mark out.
        if (!complete)
            throw ReportError{13, QStringLiteral("Type mismatch")};
        if (*complete) {
            vp.TableCell(Tc::PictureAlign, row, 1, 1);
            vp.TableCell(Tc::Picture, row, 1, checkMark);
        }
        if (!elementSearch)
            description += continuations.value(id.toInt());
        // Cleaned after the continuation is joined on, so both halves are treated alike, and
        // before the confirmation line is put in front, so that line's own break is not touched.
        description = RemoveCarriageReturns(description);
        if (printMasterId)
            description = QStringLiteral("Our Confirmation Number: ") + id + QLatin1Char('\n') + description;
        vp.TableCell(Tc::Text, row, 9, masked(description));
    });
}

} // namespace

void PrintLogbookList(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintLogbookList");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.rtf = true;
    frame.firstStyle = QStringLiteral("LandHeader");
    frame.listEmpty = RequestGridEmpty;
    RunFramed(job, frame, layOutLogbookList);
}
