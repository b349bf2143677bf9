#include "EventPrints.h"

#include <printing/engine/PageSetup.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/Units.h>

#include <common/SqlText.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>

namespace {

using namespace EventListColumn;

enum class ListKind { Continuous, Headliner, Future };

// An event block starting lower than this (twips from the top of the paper) starts a new page.
constexpr double kLastBlockStart = 13800;

ListKind kindOf(const QString& reportName)
{
    if (reportName == u"PrintEventContinuous")
        return ListKind::Continuous;
    if (reportName == u"PrintEventHeadliner")
        return ListKind::Headliner;
    return ListKind::Future;
}

bool blank(const QString& text)
{
    return TrimBlanks(text).isEmpty();
}

// One event row of the grid, its texts as the grid holds them, masked on their way out.
class EventRow
{
public:
    EventRow(const GridSnapshot& grid, qsizetype row) : m_grid(grid), m_row(int(row)) {}
    QString operator()(int column) const { return MaskOutgoingText(m_grid.text(m_row, column)); }

private:
    const GridSnapshot& m_grid;
    int m_row;
};

// What one run of a list reads once.
struct ListRun
{
    ListKind kind;
    bool letterhead;
    qint16 eventStyle; // 0: location first; any other value: the event name first
};

QString nameLine(const ListRun& run, const EventRow& event)
{
    if (run.kind == ListKind::Future) {
        return run.eventStyle == 0 ? event(Location) + QStringLiteral(" - ") + event(EventName)
                                   : event(EventName) + QStringLiteral(" at ") + event(Location);
    }
    return run.eventStyle == 0 ? event(Location) + QStringLiteral("  -  ") + event(EventName)
                               : event(EventName) + QStringLiteral("  at  ") + event(Location);
}

// The range of two different prices, or the one price when it is above nothing. Equal texts
// that are no numbers (a grid edited by hand) carry no price rather than ending the list.
QString pricePart(const EventRow& event)
{
    const QString low = event(LowPrice);
    const QString high = event(HighPrice);
    if (low != high)
        return QStringLiteral(";  Prices Range from ") + low + QStringLiteral("  through ") + high;
    if (Vb::IsNumeric(low) && Vb::toNumber(low) > 0)
        return QStringLiteral(";  Price: ") + low;
    return QString();
}

QString timePart(const EventRow& event)
{
    return blank(event(EventTime)) ? QString() : QStringLiteral(";  Time: ") + event(EventTime);
}

QString dateLine(const EventRow& event)
{
    if (event(ThroughDate) == event(StartingDate))
        return QStringLiteral("Event Date:    ") + event(StartingDate);
    return QStringLiteral("Event Dates:   ") + event(StartingDate) + QStringLiteral(" through ") + event(ThroughDate);
}

// The telephone line: on letterhead the time (continuous list) and the dark days only where they
// are given; on plain paper the time always, and the dark days always in the continuous list and
// in the headliner list beside a price or when they sort after a blank.
QString detailLine(const ListRun& run, const EventRow& event)
{
    QString line = QStringLiteral("Telephone: ") + event(Telephone);
    const QString price = pricePart(event);
    const QString darkPart = QStringLiteral(";  Dark: ") + event(Dark);
    if (run.letterhead) {
        if (run.kind == ListKind::Continuous)
            line += timePart(event);
        if (!blank(event(Dark)))
            line += darkPart;
    } else {
        line += QStringLiteral(";  Time: ") + event(EventTime);
        if (run.kind == ListKind::Continuous || !price.isEmpty() || event(Dark) > QStringLiteral(" "))
            line += darkPart;
    }
    return line + price;
}

void eventBlock(ReportBuilder& vp, const ListRun& run, const EventRow& event)
{
    if (run.kind == ListKind::Future) {
        vp.WriteParagraph(event(FutureStart) + QStringLiteral("  -  ") + event(FutureThrough) + QStringLiteral("    ") +
                          nameLine(run, event));
        return;
    }
    vp.setSpaceAbove(QStringLiteral(".1in"));
    if (vp.CurrentY() > kLastBlockStart)
        vp.NewPage();
    vp.setFontBold(true);
    vp.WriteParagraph(nameLine(run, event));
    vp.setFontBold(false);
    vp.setSpaceAbove(0);
    if (run.kind == ListKind::Headliner)
        vp.WriteParagraph(dateLine(event) + (run.letterhead ? timePart(event) : QString()));
    vp.WriteParagraph(detailLine(run, event));
    if (!blank(event(Notes)))
        vp.WriteParagraph(RemoveCarriageReturns(event(Notes)));
}

void layOutList(ReportJob& job, bool letterhead)
{
    ReportBuilder& vp = job.vp;
    const ListRun run{kindOf(job.request.reportName), letterhead, GetIntegerValue(QStringLiteral("EventStyle"))};
    WriteEventListHeading(job);
    vp.ApplyStyle(QStringLiteral("Normal"));
    if (letterhead) {
        const PrintOptionValues& options = job.request.options;
        vp.setMarginLeft(Units::inchText(options.lhLeftMargin));
        vp.setMarginRight(Units::inchText(options.lhRightMargin));
        vp.setMarginTop(Units::inchText(options.lhTopMargin));
        vp.setMarginBottom(Units::inchText(options.lhBottomMargin));
    }
    const GridSnapshot& grid = job.request.grid;
    for (qsizetype row = 1; row < grid.rows(); ++row)
        eventBlock(vp, run, EventRow(grid, row));
}

FrameOptions listFrame(const ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = job.request.reportName;
    frame.rtf = true;
    frame.pageFlag = FrameOptions::PageFlag::SetForFirstPage;
    frame.listEmpty = RequestGridEmpty;
    return frame;
}

} // namespace

void PrintEventListLH(ReportJob& job)
{
    FrameOptions frame = listFrame(job);
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    RunFramed(job, frame, [](ReportJob& framed) { layOutList(framed, true); });
}

void PrintEventListPlain(ReportJob& job)
{
    FrameOptions frame = listFrame(job);
    frame.paper = FrameOptions::Paper::Report;
    frame.firstStyle = QStringLiteral("Header");
    RunFramed(job, frame, [](ReportJob& framed) { layOutList(framed, false); });
}
