#include "QuickViewerPrints.h"

#include "GridListTable.h"

#include <printing/engine/ReportFrame.h>
#include <startup/CardNumbers.h>

namespace {

const QString kViewer = QStringLiteral("frmQuickViewer");

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

GridSnapshot viewerGrid(const ReportJob& job, const QString& name)
{
    return job.request.context.value(kViewer, name).value<GridSnapshot>();
}

// A fourth column heading, even of blanks, asks for the wide layout.
bool wideList(const ReportJob& job)
{
    return !job.request.context.text(kViewer, QStringLiteral("lblCaption(4)")).isEmpty();
}

void layOutQuickViewerList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const bool wide = wideList(job);
    vp.ApplyStyle(wide ? QStringLiteral("LandHeader") : QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("GridTable"));

    // The category's name and notes side by side.
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, 1);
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
    for (int col = 0; col < 7; ++col)
        layout.columns.append({col, QLatin1String(widths[col]), 0});
    WriteGridList(vp, viewerGrid(job, QStringLiteral("grdTaskStatus")), layout, masked);
}

} // namespace

void PrintQVList(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintQVList");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = wideList(job);
    RunFramed(job, frame, layOutQuickViewerList);
}

void PrintDailyDuties(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintDailyDuties");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    RunFramed(job, frame, layOutDailyDuties);
}
