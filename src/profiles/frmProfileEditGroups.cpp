// The group links of the profile window, handed over to their part.
#include "frmProfileEdit.h"

#include <common/WindowHelpers.h>

#include <QComboBox>

// Makes no test for an empty selection of its own; ChosenGroupID() looks at the combo's index
// first and calls this once an item is chosen.
qint32 frmProfileEdit::chosenGroupId() const
{
    return ChosenItemId(cboGroupName);
}

void frmProfileEdit::GetProfileGL(qint32 profileId)
{
    m_groups->GetProfileGL(profileId);
}

void frmProfileEdit::optSort_Click(int index)
{
    m_groups->optSort_Click(index);
}

void frmProfileEdit::cboGroupName_Click()
{
    m_groups->cboGroupName_Click();
}

void frmProfileEdit::cboGroupName_KeyPress(int& keyAscii)
{
    m_groups->cboGroupName_KeyPress(keyAscii);
}

void frmProfileEdit::cmdGroupLog_Click()
{
    m_groups->cmdGroupLog_Click();
}

// Goes to m_history, while the other click handlers here go to m_groups.
void frmProfileEdit::cmdCorrespondence_Click()
{
    m_history->cmdCorrespondence_Click();
}
