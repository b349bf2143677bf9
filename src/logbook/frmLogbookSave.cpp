// Saving from the entry window, handed over to the save part.
#include "frmLogbook.h"

QString frmLogbook::noteText() const
{
    return m_save->noteText();
}

bool frmLogbook::panelHoldsChanges() const
{
    return m_panel->panelHoldsChanges();
}

void frmLogbook::SaveLogbookEntry(bool& saved)
{
    m_save->SaveLogbookEntry(saved);
}

void frmLogbook::cmdSave_Click(int index)
{
    m_save->cmdSave_Click(index);
}

void frmLogbook::cmdSaveAndExit_Click()
{
    m_save->cmdSaveAndExit_Click();
}
