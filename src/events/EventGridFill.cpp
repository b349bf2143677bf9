#include "EventGridFill.h"

#include <common/GridColors.h>
#include <common/MSFlexGrid.h>

namespace {

// Columns 0 to 12 take the row's band colour; the selection covers columns 0 to 3.
const int kColouredColumns = 13;
const int kLastSelectedColumn = 3;

} // namespace

EventGridFill::EventGridFill(MSFlexGrid* grid)
    : m_fill(grid, {[](const EventSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
                        return {row.texts, -1, GridBandColor(gridRow), kColouredColumns};
                    },
                    [this](const EventSearchRow& row) {
                        return m_selectEventId != 0 && row.texts.at(kEventIdColumn).toInt() == m_selectEventId;
                    },
                    kLastSelectedColumn, ShowEventSearchError})
{
}

EventGridFill::Filled EventGridFill::fill(const EventSearch& search, int firstScreenRows, const Counted& counted)
{
    MSFlexGrid* grid = m_fill.grid();
    const std::optional<EventSearchRefusal> refusal = EventSearchRefused(search);
    const std::optional<ListReading<EventSearchRow>> reading =
        refusal ? std::nullopt : EventSearchReading(search);
    if (!reading) {
        m_fill.stop();
        grid->setRows(1);
        if (refusal)
            ShowEventSearchRefusal(*refusal);
        return {EventSearchResult::Outcome::Refused, refusal ? refusal->focus : EventSearchResult::Focus::From, {}, 0};
    }
    Filled filled;
    filled.filledTo = EventSearchFilledTo(search);
    m_selectEventId = search.selectEventId;
    const std::optional<qint32> listed = m_fill.fill(*reading, firstScreenRows, counted);
    if (!listed) {
        grid->setRows(1);
        filled.outcome = EventSearchResult::Outcome::Failed;
        return filled;
    }
    filled.rows = *listed;
    return filled;
}
