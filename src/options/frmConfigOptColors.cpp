// "Color Choices": the window's handlers hand over to the colour page's part.
#include "frmConfigOpt.h"

#include "ConfigColorsPart.h"

// The header's member initializer makes m_colors before the constructor body runs, so this method
// and the handlers below have a part to call from the start. The method is const yet returns a box
// the caller can change: constness stops at the pointer to the part.
QLineEdit* frmConfigOpt::FindSampleTextbox(const QString& controlName) const
{
    return m_colors->FindSampleTextbox(controlName);
}

void frmConfigOpt::cpComplete_Click(int index)
{
    m_colors->cpComplete_Click(index);
}

void frmConfigOpt::cpIncomplete_Click(int index)
{
    m_colors->cpIncomplete_Click(index);
}

void frmConfigOpt::cpPending_Click(int index)
{
    m_colors->cpPending_Click(index);
}

void frmConfigOpt::cpCancelled_Click(int index)
{
    m_colors->cpCancelled_Click(index);
}

void frmConfigOpt::cpOnHold_Click(int index)
{
    m_colors->cpOnHold_Click(index);
}

void frmConfigOpt::cpAllOthers_Click(int index)
{
    m_colors->cpAllOthers_Click(index);
}

void frmConfigOpt::cpAltGrid_Click(int index)
{
    m_colors->cpAltGrid_Click(index);
}

void frmConfigOpt::pbSwitch_Click(int index)
{
    m_colors->pbSwitch_Click(index);
}

void frmConfigOpt::chkUseAlt_Click()
{
    m_colors->chkUseAlt_Click();
}
