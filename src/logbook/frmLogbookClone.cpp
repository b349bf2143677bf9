// Cloning in the entry window, handed over to the clone part.
#include "frmLogbook.h"

frmLogbook::CloneAnswer frmLogbook::AuthorizedToClone(bool cloneLast)
{
    return m_clone->AuthorizedToClone(cloneLast);
}

void frmLogbook::cmdCloneEntry_Click()
{
    m_clone->cmdCloneEntry_Click();
}

void frmLogbook::cmdClone_Click()
{
    m_clone->cmdClone_Click();
}
