#pragma once

#include "EventSearch.h"

#include <common/GridListFill.h>

class MSFlexGrid;

// Fills the Events grid (13 columns, one heading row) with the lists of searches, one at a time, as
// every long list is filled (GridListFill): a first screen at once, the rest beside while the window
// answers. The search's event (else the first) is selected from column 0 to 3, also when it arrives
// later and the desk has not moved meanwhile.
class EventGridFill
{
public:
    using Counted = GridListFillBase::Counted;

    explicit EventGridFill(MSFlexGrid* grid);

    struct Filled
    {
        // Refused: after its message, 'focus' naming the control to go to; Failed: after the error
        // box. Either leaves the heading row only (a failure of the rest leaves the rows read).
        EventSearchResult::Outcome outcome = EventSearchResult::Outcome::Listed;
        EventSearchResult::Focus focus = EventSearchResult::Focus::None;
        // The To date of a one-day window (a From date and no To date), which the picker shows
        // afterwards; invalid otherwise.
        QDate filledTo;
        // The rows listed at once.
        qint32 rows = 0;
    };
    Filled fill(const EventSearch& search, int firstScreenRows, const Counted& counted = {});
    void stop() { m_fill.stop(); }
    bool reading() const { return m_fill.reading(); }
    void finish() { m_fill.finish(); }
    MSFlexGrid* grid() const { return m_fill.grid(); }

private:
    qint32 m_selectEventId = 0;
    GridListFill<EventSearchRow> m_fill;
};
