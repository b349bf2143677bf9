// What the Administration panes share: the logon and rights tests of their actions and the add
// button that follows a replace box; and the vocabulary panes' handlers, handed over to their part.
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

namespace {

const QString kReplace = QStringLiteral("Replace");

} // namespace

bool frmSearch::nobodyLoggedOn() const
{
    return gConciergeName.trimmed().isEmpty();
}

bool frmSearch::paneRefusedAtClick(int pane) const
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (logon.writes() && (logon.administrator || logon.restricted ||
                           hasRight(QStringLiteral("Administration"), AdministrationPaneRight(pane))))
        return false;
    RefuseAtClick(kAdministrationRefusal);
    return true;
}

void frmSearch::followReplaceBox(QPushButton* add, const QLineEdit* replace, const QString& addCaption)
{
    if (replace->text().trimmed().isEmpty()) {
        add->setText(addCaption);
        return;
    }
    add->setText(kReplace);
    setDefaultButton(add);
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (txtLogBookMsg && watched == txtLogBookMsg->viewport() && event->type() == QEvent::MouseButtonRelease)
        txtLogBookMsg_Click();
    return QMainWindow::eventFilter(watched, event);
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
