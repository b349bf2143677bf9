/*
 * Turns the search box or keyword list of a contact window into a filter, and fills a grid with
 * the matching contacts. BuildWhereContact checks the input for the current mode and marks the
 * choice as refused after telling the user, so callers must test refused before they use the
 * filter. GetTheContactsB takes a filter and reads through a fill object that its caller keeps
 * between searches.
 */
#include "ContactFilterInput.h"

#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

// The focus moves after the box is closed, so the user lands on the control to correct.
void refuse(QWidget* control, const QString& message)
{
    Prompt::msgBox(message, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    control->setFocus();
}

} // namespace

ContactFilterChoice BuildWhereContact(qint16& searchMode, QLineEdit* txtSelect, QComboBox* cboSelect)
{
    ContactFilterChoice choice;
    switch (searchMode) {
    case 0:
    case 1: {
        if (txtSelect->text().trimmed().isEmpty()) {
            refuse(txtSelect,
                   QStringLiteral("Please enter the information you wish to use to filter your selections."));
            choice.refused = true;
            return choice;
        }
        QString text = txtSelect->text();
        txtSelect->setText(PrepareSQLText(text, true));
        // The box keeps the cleaned text; the value is bound, so it is matched as typed.
        QString typed = txtSelect->text().trimmed();
        // A box text of O''Brien is searched as O'Brien; in a bound value the doubled quote would
        // count as two characters.
        typed.replace(QStringLiteral("''"), QStringLiteral("'"));
        choice.filter = ContactFilterFor(searchMode, typed);
        return choice;
    }
    case 2:
        // The index is -1 while nothing is selected, and itemText below needs a real one.
        if (cboSelect->currentIndex() < 0) {
            refuse(cboSelect, QStringLiteral("Please select the keyword you wish to use to filter your selections."));
            choice.refused = true;
            return choice;
        }
        choice.filter = ContactFilterFor(searchMode, cboSelect->itemText(cboSelect->currentIndex()));
        return choice;
    // Another mode is no refusal: the choice goes back with no filter set.
    default:
        return choice;
    }
}

ContactFilterChoice BuildWhereInterface(qint16& searchBy, QLineEdit* txtSelect, QComboBox* cboSelect)
{
    return BuildWhereContact(searchBy, txtSelect, cboSelect);
}

void GetTheContactsB(std::unique_ptr<GridListFill<ContactPickRow>>& fill, MSFlexGrid* grdSearch,
                     const std::optional<ContactFilter>& filter)
{
    // Built on the first call only; later calls reuse it with the grid it was made for, so pass
    // the same grid each time.
    if (!fill) {
        GridListFill<ContactPickRow>::Shape shape;
        // The colour covers columns 0 to 5, the visible ones.
        shape.fillOf = [](const ContactPickRow& row, int) -> MSFlexGrid::RowFill {
            return {row.texts, row.fore, -1, 6};
        };
        shape.lastSelectedColumn = 0;
        shape.failed = &ShowPickContactsError;
        fill = std::make_unique<GridListFill<ContactPickRow>>(grdSearch, shape);
    }
    // The language and the authorization are read anew for each fill, so a change of either takes
    // effect at the next search.
    fill->fill(PickContactsReading(filter, gLanguageID, gAuthorized), VisibleGridRows(grdSearch));
}
