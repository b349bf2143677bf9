// The Administration tab's handlers: the pane and option buttons hand over to the administration
// part, the vocabulary panes' handlers to theirs.
#include "frmSearch.h"

#include <common/EmailAddress.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <contacts/KeywordStore.h>
#include <events/EventTypeStore.h>
#include <interfaces/InterfaceKeywords.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/CategoryStore.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>
#include <profiles/IndicatorTypeStore.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

// Passes the Administration tab's button clicks to m_admin, and the clicks and edits of the
// keyword, preference and event type panes to m_vocabularies. These handlers hold no state and add
// no checks, so a change in what a button or box does belongs in those two objects. Both pointers
// are used without a null test, so they must be set before a handler can run. The event filter is
// the exception: it turns a mouse release over the log book message box into a call of
// txtLogBookMsg_Click.
bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    // The null test comes first because events can arrive before the box exists, and viewport()
    // would then be called on a null pointer. The viewport is compared, not the box itself,
    // because a scrolling text widget receives its mouse events there.
    if (txtLogBookMsg && watched == txtLogBookMsg->viewport() && event->type() == QEvent::MouseButtonRelease)
        txtLogBookMsg_Click();
    // The release is not swallowed: the base class decides the result, so the box still does its
    // own mouse handling after the click handler has run.
    return QMainWindow::eventFilter(watched, event);
}

// The widget comes back just as m_admin built it; nothing is added or connected here.
QWidget* frmSearch::buildAdministrationTab()
{
    return m_admin->buildAdministrationTab();
}

// The index tells m_admin which button was pressed and is passed on without a range check.
void frmSearch::cmdSelect_Click(int index)
{
    m_admin->cmdSelect_Click(index);
}

void frmSearch::cmdConfigOpt_Click()
{
    m_admin->cmdConfigOpt_Click();
}

void frmSearch::cmdPrintOpt_Click()
{
    m_admin->cmdPrintOpt_Click();
}

void frmSearch::cmdInterOpt_Click()
{
    m_admin->cmdInterOpt_Click();
}

void frmSearch::cmdStaff_Click()
{
    m_admin->cmdStaff_Click();
}

// The vocabulary panes' handlers hand over to their part.

void frmSearch::lvwKeywords_ItemClick(QListWidgetItem* item)
{
    m_vocabularies->lvwKeywords_ItemClick(item);
}

void frmSearch::txtKeyword_Change()
{
    m_vocabularies->txtKeyword_Change();
}

void frmSearch::txtReplaceKeyword_Change()
{
    m_vocabularies->txtReplaceKeyword_Change();
}

void frmSearch::cmdAddKeyword_Click()
{
    m_vocabularies->cmdAddKeyword_Click();
}

void frmSearch::cmdDeleteKeyword_Click()
{
    m_vocabularies->cmdDeleteKeyword_Click();
}

void frmSearch::lvwPrefTypes_ItemClick(QListWidgetItem* item)
{
    m_vocabularies->lvwPrefTypes_ItemClick(item);
}

void frmSearch::txtPreferenceType_Change()
{
    m_vocabularies->txtPreferenceType_Change();
}

void frmSearch::txtReplacePreference_Change()
{
    m_vocabularies->txtReplacePreference_Change();
}

void frmSearch::cmdAddPreference_Click()
{
    m_vocabularies->cmdAddPreference_Click();
}

void frmSearch::cmdUpdateSequence_Click()
{
    m_vocabularies->cmdUpdateSequence_Click();
}

void frmSearch::cmdDeletePreference_Click()
{
    m_vocabularies->cmdDeletePreference_Click();
}

void frmSearch::lvwEventTypes_ItemClick(QListWidgetItem* item)
{
    m_vocabularies->lvwEventTypes_ItemClick(item);
}

void frmSearch::txtType_Change()
{
    m_vocabularies->txtType_Change();
}

void frmSearch::txtReplaceType_Change()
{
    m_vocabularies->txtReplaceType_Change();
}

void frmSearch::cmdAddType_Click()
{
    m_vocabularies->cmdAddType_Click();
}

void frmSearch::cmdDeleteType_Click()
{
    m_vocabularies->cmdDeleteType_Click();
}
