// The main window's whiteboard handlers: each hands over to the whiteboard part.
#include "frmSearch.h"

void frmSearch::grdNews_DblClick(int row)
{
    m_whiteboard->grdNews_DblClick(row);
}

void frmSearch::GetNewsItem(int line)
{
    m_whiteboard->GetNewsItem(line);
}

void frmSearch::cmdSaveNews_Click()
{
    m_whiteboard->cmdSaveNews_Click();
}

void frmSearch::rbColor_Click(int index)
{
    m_whiteboard->rbColor_Click(index);
}

void frmSearch::chkUseBoldFont_Click()
{
    m_whiteboard->chkUseBoldFont_Click();
}

void frmSearch::txtNewsNote_GotFocus()
{
    m_whiteboard->txtNewsNote_GotFocus();
}

QStringList frmSearch::whiteboardLineValues() const
{
    return m_whiteboard->whiteboardLineValues();
}

bool frmSearch::whiteboardLineTyped() const
{
    return m_whiteboard->whiteboardLineTyped();
}

void frmSearch::GetWhiteBoardViewLog()
{
    m_whiteboard->GetWhiteBoardViewLog();
}

void frmSearch::lblWhiteBoardSort_Click()
{
    m_whiteboard->lblWhiteBoardSort_Click();
}

void frmSearch::cmdSendWBMsg_Click()
{
    m_whiteboard->cmdSendWBMsg_Click();
}
