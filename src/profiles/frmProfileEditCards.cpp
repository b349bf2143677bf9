// The cards page's handlers, handed over to its part.
#include "frmProfileEdit.h"

// Like each handler below, this one runs on m_cards, so that part must be set before a click
// arrives; the form itself holds no card logic here.
void frmProfileEdit::cmdAddCC_Click()
{
    m_cards->cmdAddCC_Click();
}

void frmProfileEdit::cmdChangeCC_Click()
{
    m_cards->cmdChangeCC_Click();
}

void frmProfileEdit::cmdDeleteCC_Click()
{
    m_cards->cmdDeleteCC_Click();
}

void frmProfileEdit::grdCreditCards_DblClick()
{
    m_cards->grdCreditCards_DblClick();
}

void frmProfileEdit::ClearCardViewer()
{
    m_cards->ClearCardViewer();
}

void frmProfileEdit::cmdShowCCN_Click()
{
    m_cards->cmdShowCCN_Click();
}

void frmProfileEdit::cmdChangeCCPW_Click()
{
    m_cards->cmdChangeCCPW_Click();
}

void frmProfileEdit::cmdViewCCNH_Click()
{
    m_cards->cmdViewCCNH_Click();
}

void frmProfileEdit::grdCCVH_Click()
{
    m_cards->grdCCVH_Click();
}

void frmProfileEdit::cmdCloseCCV_Click()
{
    m_cards->cmdCloseCCV_Click();
}

// Fills the grid through m_cards; the page's widgets come from its build call in buildWindow,
// which has to run first.
void frmProfileEdit::fillCardGrid()
{
    m_cards->fillCardGrid();
}
