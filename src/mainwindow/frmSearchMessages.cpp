// The main window's message handlers: each hands over to the messages part.
#include "frmSearch.h"

// Clicks, text changes and message searches of the Messages page arrive here and go straight to
// m_messages, with indexes and rows as they came. Nothing is kept or tested on the way, so the
// part has to exist before a signal can arrive. The tab code and the set-up of defaults go to the
// same part directly, through prepareTab and resetState.
void frmSearch::SetMessageTimeNow()
{
    m_messages->SetMessageTimeNow();
}

void frmSearch::lstConcierges_DblClick()
{
    m_messages->lstConcierges_DblClick();
}

void frmSearch::lstSelected_DblClick()
{
    m_messages->lstSelected_DblClick();
}

void frmSearch::cmdNow_Click()
{
    m_messages->cmdNow_Click();
}

void frmSearch::txtMessageText_Change()
{
    m_messages->txtMessageText_Change();
}

void frmSearch::cmdSpellCheck_Click()
{
    m_messages->cmdSpellCheck_Click();
}

void frmSearch::pbSendMsg_Click()
{
    m_messages->pbSendMsg_Click();
}

void frmSearch::pbMailAlert_Click()
{
    m_messages->pbMailAlert_Click();
}

void frmSearch::pbMessageCenter_Click()
{
    m_messages->pbMessageCenter_Click();
}

void frmSearch::pbMsgButton_Click(int index)
{
    m_messages->pbMsgButton_Click(index);
}

void frmSearch::optWhich_Click(int index)
{
    m_messages->optWhich_Click(index);
}

void frmSearch::optGetMessage_Click(int index)
{
    m_messages->optGetMessage_Click(index);
}

void frmSearch::optDeleteMessage_Click(int index)
{
    m_messages->optDeleteMessage_Click(index);
}

void frmSearch::cboMsgNames_Click()
{
    m_messages->cboMsgNames_Click();
}

void frmSearch::lblMessageSort_Click()
{
    m_messages->lblMessageSort_Click();
}

void frmSearch::SearchMessages()
{
    m_messages->SearchMessages();
}

// The row is passed on without a range check, so a heading row or a row past the end is for the
// messages part to deal with.
void frmSearch::grdMessages_DblClick(int row)
{
    m_messages->grdMessages_DblClick(row);
}

void frmSearch::ResendOrDeleteMessage()
{
    m_messages->ResendOrDeleteMessage();
}

void frmSearch::DeleteMessagesByOption()
{
    m_messages->DeleteMessagesByOption();
}
