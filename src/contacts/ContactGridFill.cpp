#include "ContactGridFill.h"

#include <common/MSFlexGrid.h>

namespace {

// Columns 0 to 7 take the row's colours.
const int kColouredColumns = 8;

} // namespace

ContactGridFill::ContactGridFill(MSFlexGrid* grid)
    : m_fill(grid, {[](const ContactSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
                        return {row.texts, row.fore, ContactBandColour(gridRow), kColouredColumns};
                    },
                    [this](const ContactSearchRow& row) {
                        return m_selectContactId != 0 && row.texts.at(kContactIdColumn).toInt() == m_selectContactId;
                    },
                    -1, ShowContactSearchError})
{
}

ContactGridFill::Filled ContactGridFill::fill(const ContactSearch& search, int firstScreenRows,
                                              const Counted& counted)
{
    MSFlexGrid* grid = m_fill.grid();
    const std::optional<ListReading<ContactSearchRow>> reading = ContactSearchReading(search);
    if (!reading) {
        m_fill.stop();
        grid->setRows(1);
        ShowContactSearchRefusal();
        return {ContactSearchResult::Outcome::Refused, 0};
    }
    m_selectContactId = search.selectContactId;
    grid->setTextMatrix(0, 5, ContactColumn5Heading(search.sortCode));
    const std::optional<qint32> listed = m_fill.fill(*reading, firstScreenRows, counted);
    if (!listed) {
        grid->setRows(1);
        return {ContactSearchResult::Outcome::Failed, 0};
    }
    return {ContactSearchResult::Outcome::Listed, *listed};
}
