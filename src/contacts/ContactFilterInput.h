#pragma once

#include "ContactPick.h"

#include <memory>

class MSFlexGrid;
template <typename Row> class GridListFill;
class QComboBox;
class QLineEdit;

// The contact search of the picker and of the interface options window: a mode chosen by the
// window's "Select by" buttons, the text box for name and address, the keyword list.

// A window's choice: refused (after the warning, the focus on the empty box or list), or a
// filter (none: every contact of the language).
struct ContactFilterChoice
{
    bool refused = false;
    std::optional<ContactFilter> filter;
};

// Modes 0 (name) and 1 (address) take the text box: blank is refused; otherwise the box shows
// its cleaned form (trimmed, apostrophes doubled once, "|" as "!", "&" as "and") and the
// contacts must contain that text with each doubled apostrophe single again, so a second search
// finds the same contacts. Mode 2 takes the chosen keyword (none chosen is refused). Any other
// mode: no filter.
ContactFilterChoice BuildWhereContact(qint16& searchMode, QLineEdit* txtSelect, QComboBox* cboSelect);
// The same rules for the interface options window's restaurant search.
ContactFilterChoice BuildWhereInterface(qint16& searchBy, QLineEdit* txtSelect, QComboBox* cboSelect);

// Empties 'grdSearch' to its heading row and lists the current language's contacts that match,
// in the picker's eight columns, each row in its colour; private contacts for administrators
// only. Row 1 is then the current row and the selection. The first screen shows at once and the
// rest arrives beside the window through 'fill' (made at the first list, kept by the window).
void GetTheContactsB(std::unique_ptr<GridListFill<ContactPickRow>>& fill, MSFlexGrid* grdSearch,
                     const std::optional<ContactFilter>& filter);
