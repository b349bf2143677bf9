// The main window's category handlers: each hands over to the categories part.
#include "frmSearch.h"

qint32 frmSearch::chosenCategoryId() const
{
    return m_categories->chosenCategoryId();
}

void frmSearch::lstCategories_Click()
{
    m_categories->lstCategories_Click();
}

void frmSearch::txtCategory_Change()
{
    m_categories->txtCategory_Change();
}

void frmSearch::txtReplaceCategory_Change()
{
    m_categories->txtReplaceCategory_Change();
}

void frmSearch::chkAuthorized_Click()
{
    m_categories->chkAuthorized_Click();
}

void frmSearch::chkRestriction_Click()
{
    m_categories->chkRestriction_Click();
}

void frmSearch::chkDNP_Click()
{
    m_categories->chkDNP_Click();
}

void frmSearch::txtConfirmationText_Change()
{
    m_categories->txtConfirmationText_Change();
}

void frmSearch::txtConfirmationText_LostFocus()
{
    m_categories->txtConfirmationText_LostFocus();
}

void frmSearch::lblCaption_Click(int index)
{
    m_categories->lblCaption_Click(index);
}

void frmSearch::cboTextDefinitions_Click()
{
    m_categories->cboTextDefinitions_Click();
}

void frmSearch::cmdCloneText_Click()
{
    m_categories->cmdCloneText_Click();
}

void frmSearch::cmdConfirmationText_Click()
{
    m_categories->cmdConfirmationText_Click();
}

void frmSearch::cmdAddCategory_Click()
{
    m_categories->cmdAddCategory_Click();
}

void frmSearch::cmdDeleteCategory_Click()
{
    m_categories->cmdDeleteCategory_Click();
}

void frmSearch::cmdPanel_Click()
{
    m_categories->cmdPanel_Click();
}

void frmSearch::cmdDEForm_Click()
{
    m_categories->cmdDEForm_Click();
}

void frmSearch::cmdTickler_Click()
{
    m_categories->cmdTickler_Click();
}
