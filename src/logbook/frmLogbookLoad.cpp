// Loading the entry window, handed over to the load part.
#include "frmLogbook.h"

bool frmLogbook::Form_Load()
{
    return m_load->Form_Load();
}

void frmLogbook::Form_Activate()
{
    m_load->Form_Activate();
}

void frmLogbook::SetDisplayOptions()
{
    m_load->SetDisplayOptions();
}

void frmLogbook::SetStatusFlags()
{
    m_load->SetStatusFlags();
}

void frmLogbook::MakeEntryReadOnly(bool flag)
{
    m_load->MakeEntryReadOnly(flag);
}
