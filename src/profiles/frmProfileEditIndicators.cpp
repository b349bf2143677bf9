// The indicators of the profile window, handed over to their part, and the rights and grid helpers
// the window's parts share.
#include "frmProfileEdit.h"
#include "ProfileRights.h"

#include <common/MSFlexGrid.h>
#include <startup/UserRights.h>

void frmProfileEdit::FillProfilePI()
{
    m_indicators->FillProfilePI();
}

// The rights test the window's parts share: the right is looked up under "Profiles", and the
// refusal is the text that goes with a missing right.
bool frmProfileEdit::mayMaintain(qint16 right, const QString& refusal)
{
    return RightAtClick(QStringLiteral("Profiles"), right, refusal);
}

bool frmProfileEdit::mayMaintainProfile()
{
    return mayMaintain(ProfileRight::kProfiles, QStringLiteral("You are not authorized to Add Profiles Information."));
}

// Returns the picked data row with its highlight set, or 0 when the grid holds nothing but its
// heading row.
int frmProfileEdit::pickGridRow(MSFlexGrid* grid)
{
    if (grid->Rows() <= 1)
        return 0;
    // A mouse row below 1 names no entry, so the current row stands in. With 4 rows, mouse row 0
    // and current row 2 give 2; a current row of 0 is raised to 1 by the bound.
    const int clicked = grid->MouseRow() >= 1 ? grid->MouseRow() : grid->Row();
    const int row = qBound(1, clicked, grid->Rows() - 1);
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
    return row;
}

void frmProfileEdit::grdProfiler_DblClick()
{
    m_indicators->grdProfiler_DblClick();
}

void frmProfileEdit::cmdAddXP_Click()
{
    m_indicators->cmdAddXP_Click();
}

void frmProfileEdit::cmdChangeXP_Click()
{
    m_indicators->cmdChangeXP_Click();
}

void frmProfileEdit::cmdDeleteXP_Click()
{
    m_indicators->cmdDeleteXP_Click();
}

void frmProfileEdit::cmdCreateEmail_Click()
{
    m_indicators->cmdCreateEmail_Click();
}

void frmProfileEdit::SendIndicatorEmail()
{
    m_indicators->SendIndicatorEmail();
}
