#include "ContactFilterInput.h"

#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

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
        typed.replace(QStringLiteral("''"), QStringLiteral("'"));
        choice.filter = ContactFilterFor(searchMode, typed);
        return choice;
    }
    case 2:
        if (cboSelect->currentIndex() < 0) {
            refuse(cboSelect, QStringLiteral("Please select the keyword you wish to use to filter your selections."));
            choice.refused = true;
            return choice;
        }
        choice.filter = ContactFilterFor(searchMode, cboSelect->itemText(cboSelect->currentIndex()));
        return choice;
    default:
        return choice;
    }
}

ContactFilterChoice BuildWhereInterface(qint16& searchBy, QLineEdit* txtSelect, QComboBox* cboSelect)
{
    return BuildWhereContact(searchBy, txtSelect, cboSelect);
}

void GetTheContactsB(MSFlexGrid* grdSearch, const std::optional<ContactFilter>& filter)
{
    grdSearch->setRows(1);
    const ContactPickList list = ReadPickContacts(filter, gLanguageID, gAuthorized);
    QList<MSFlexGrid::RowFill> rows;
    rows.reserve(list.rows.size());
    // The colour covers columns 0 to 5, the visible ones.
    for (const ContactPickRow& row : list.rows)
        rows.append({row.texts, row.fore, -1, 6});
    grdSearch->AppendRows(rows);
    if (grdSearch->Rows() > 1) {
        grdSearch->setRow(1);
        grdSearch->setCol(0);
        grdSearch->setRowSel(1);
        grdSearch->setColSel(0);
    }
}
