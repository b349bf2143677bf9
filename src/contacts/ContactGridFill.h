#pragma once

#include "ContactSearch.h"

#include <common/GridListFill.h>

class MSFlexGrid;

// Fills the Contacts grid (14 columns, one heading row) with the lists of searches, one at a time,
// as every long list is filled (GridListFill): a first screen at once, the rest beside while the
// window answers. The heading of column 5 follows the sort; the search's contact (else the first)
// is selected over every column, also when it arrives later and the desk has not moved meanwhile.
class ContactGridFill
{
public:
    using Counted = GridListFillBase::Counted;

    explicit ContactGridFill(MSFlexGrid* grid);

    struct Filled
    {
        // Refused: after its message; Failed: after the error box. Either leaves the heading row only.
        ContactSearchResult::Outcome outcome = ContactSearchResult::Outcome::Listed;
        // The rows listed at once.
        qint32 rows = 0;
    };
    Filled fill(const ContactSearch& search, int firstScreenRows, const Counted& counted = {});
    void stop() { m_fill.stop(); }
    bool reading() const { return m_fill.reading(); }
    void finish() { m_fill.finish(); }
    MSFlexGrid* grid() const { return m_fill.grid(); }

private:
    qint32 m_selectContactId = 0;
    GridListFill<ContactSearchRow> m_fill;
};
