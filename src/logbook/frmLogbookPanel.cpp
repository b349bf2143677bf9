// The category box and the data-entry panel of the entry window: choosing a category, laying
// the panel out and reading its values back from the entry text, opening and closing it, the
// category pick lists, the panel's value boxes and the date drop-downs.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DEDefinition.h"
#include "DEFormStore.h"
#include "DailyLimit.h"
#include "DataEntryPanel.h"
#include "PanelReadBack.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/frmCalendar.h>
#include <common/modDatabaseCommon.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kAcknowledge = QStringLiteral("Please acknowledge that you have read the ") +
                             QStringLiteral("Logbook Type Status Message by pressing the ") +
                             QStringLiteral("<OK> button before attempting to work with this ") +
                             QStringLiteral("logbook entry.  Thank you.");

// The calendar stands below and left of its date box: 780 and 1200 twips at 15 twips a pixel.
constexpr int kCalendarBelow = 780 / 15;
constexpr int kCalendarLeft = 1200 / 15;

} // namespace

std::optional<QString> frmLogbook::droppedText(QObject* source)
{
    return DroppedControlText(source);
}

// Choosing a category.

void frmLogbook::cboTypes_Click()
{
    if (m_filling > 0)
        return;
    mEntryChanged = true;
    const bool stored = !m_entry.isNew();
    const int chosen = cboTypes->currentIndex();
    if (stored) {
        const QString old = m_entry.loadedCategory;
        if (!old.trimmed().isEmpty() && chosen >= 0 && cboTypes->itemText(chosen) != old) {
            checkDailyLimit();
            const QString question = QStringLiteral("Do you REALLY wish to change the Type of this Reservation from ") +
                                     old + QStringLiteral(" to ") + cboTypes->itemText(chosen) + QStringLiteral("?");
            if (Prompt::msgBox(question, Prompt::Buttons::YesNo) == Prompt::Answer::No) {
                const int back = cboTypes->findText(old, Qt::MatchExactly | Qt::MatchCaseSensitive);
                ++m_filling;
                cboTypes->setCurrentIndex(back);
                --m_filling;
                // The old category's own choice brings back its id, its message and its lock.
                cboTypes_Click();
                return;
            }
        }
    } else {
        checkDailyLimit();
    }

    if (chosen < 0) {
        m_entry.logTypeId = 0;
        showRecordLabels();
    } else {
        const qint32 logTypeId = cboTypes->itemData(chosen).toInt();
        m_entry.logTypeId = logTypeId;
        m_entry.loadedCategory = cboTypes->itemText(chosen);
        showRecordLabels();
        imgShowForm->setVisible(CheckForCategoryDE(logTypeId) > 0);
        if (Vb::IsDate(txtSelect[0]->text()))
            showStatusMessage(GetCategoryTicklers(logTypeId, txtSelect[0]->text()));
        // Unlocking restores only what the permissions allow.
        mCategoryReadOnly = IsLogTypeReadOnly(logTypeId);
        MakeEntryReadOnly(mCategoryReadOnly);
    }
    cmdSave[0]->setEnabled(true);
    cmdSave[1]->setEnabled(true);
    setDefault(cmdSave[0]);
}

void frmLogbook::cboTypes_KeyPress(int& keyAscii)
{
    if (mCategoryReadOnly)
        return;
    const int before = cboTypes->currentIndex();
    ComboAutoComplete(cboTypes, keyAscii);
    if (cboTypes->currentIndex() != before)
        cboTypes_Click();
}

void frmLogbook::checkDailyLimit()
{
    if (cboTypes->currentIndex() < 0)
        return;
    if (const auto warning = DailyLimitWarning(cboTypes->currentText(), txtSelect[0]->text()))
        Prompt::msgBox(*warning);
}

void frmLogbook::showStatusMessage(const QString& text)
{
    if (!text.trimmed().isEmpty()) {
        lblTNotes->setText(text);
        picTNotes->raise();
        picTNotes->show();
    } else {
        lblTNotes->clear();
        picTNotes->hide();
    }
}

void frmLogbook::showStatusMessages(bool withContact)
{
    const QString referenceDate = txtSelect[0]->text();
    if (!Vb::IsDate(referenceDate))
        return;
    showStatusMessage(GetCategoryTicklers(m_entry.logTypeId, referenceDate));
    if (withContact && m_entry.contactId > 0) {
        // The contact's messages take the category's place, also when it has none.
        m_pickedContactId = m_entry.contactId;
        showStatusMessage(GetContactTicklers(m_pickedContactId, referenceDate));
    }
}

void frmLogbook::applyLoadEffects()
{
    if (cboTypes->currentIndex() < 0)
        return;
    showStatusMessages(true);
    checkDailyLimit();
    mCategoryReadOnly = IsLogTypeReadOnly(cboTypes->currentData().toInt());
    MakeEntryReadOnly(mCategoryReadOnly);
}

// The panel.

void frmLogbook::DoDEPanel(bool bHideBackPanel)
{
    if (cboTypes->currentIndex() < 0)
        return;
    const qint32 logTypeId = cboTypes->currentData().toInt();
    const QString name = cboTypes->currentText();
    ++m_filling;
    GetDEDefinition(*dePanel, logTypeId);
    --m_filling;
    m_panelLine = -1;
    imgDEForm->setVisible(DEFormExists(logTypeId));
    cmdSave[2]->setVisible(m_permissions.panelSave && mEntrySource != LogSource::Archive);
    if (mPanelFromEntry) {
        ShowDataEntryValues();
    } else {
        // A fresh panel: nothing of the text stands for its lines yet.
        mPanelSourceText.clear();
        mPanelFromNote = false;
        mPanelSplitPos = 0;
        mPanelTailLen = 0;
        mPanelChanged = false;
    }
    if (DoubleAmpersands(name) != lblEntryType->text() && m_opening.pickedContactId <= 0)
        m_pickedContactId = 0;
    lblEntryType->setText(DoubleAmpersands(name));

    if (!picFrame[0]->isHidden() || m_opening.from == LogbookOpening::From::ReportWriter) {
        m_record->showHeader(name);
        picFrame[3]->setVisible(!bHideBackPanel);
        if (picContactFrame->isHidden())
            picFrame[3]->raise();
        if (gConciergeName != kGuestViewerName && m_entry.profileId > 0)
            picShowProfile_Click();
    }
    picFrame[2]->setVisible(!bHideBackPanel);

    // A hidden panel takes no focus; the limousine path goes on without it.
    for (int i = 0; i < kDESlotCount; ++i) {
        if (dePanel->isSlotShown(i)) {
            if (!bHideBackPanel)
                dePanel->txtTextBox[i]->setFocus();
            break;
        }
    }
    if (m_entry.isNew() && m_pickedContactId > 0) {
        if (const auto contact = GetTheContactD(m_pickedContactId))
            m_contact->showContactLabels(*contact);
        cmdSendAll_Click();
        m_pickedContactId = 0;
    }
    cmdSave[2]->setEnabled(!gConciergeName.isEmpty() && gConciergeName != kGuestViewerName);
    setDefault(nullptr);
    cmdExitDE->setDefault(true);
}

void frmLogbook::ShowDataEntryValues()
{
    ++m_filling;
    for (int i = 0; i < kDESlotCount; ++i)
        dePanel->setValue(i, QString());
    // The stored text as the model keeps it; without one, the note as it will be saved.
    const bool fromNote = m_runningText.isEmpty();
    mPanelSourceText = fromNote ? noteText() : m_runningText;
    mPanelFromNote = fromNote;

    const PanelReadBack read = ReadPanelValues(mPanelSourceText, dePanel->slotValues());
    const bool booking = m_entry.openTableId > QLatin1String("0");
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!dePanel->isSlotShown(i))
            continue;
        dePanel->setValue(i, read.values[i]);
        if (i == read.damagedSlot)
            break;
        const QString caption = dePanel->lblLabel[i]->text();
        if (mOTRelease && caption == mOTReleaseLabel) {
            dePanel->setValue(i, QString());
            mOTRelease = false;
        }
        if (booking)
            dePanel->txtTextBox[i]->setReadOnly(m_booking->IsOpenTableElement(caption));
    }
    --m_filling;
    if (read.damagedSlot >= 0)
        return;

    if (booking) {
        imgOpenTable->setToolTip(QStringLiteral("This Open Table Reservation has selected elements that are LOCKED."));
        imgOpenTable->show();
        imgContact->hide();
    } else {
        imgOpenTable->hide();
        imgContact->show();
    }
    mPanelSplitPos = read.splitPos;
    mPanelTailLen = mPanelSourceText.size() - mPanelSplitPos;
    mPanelChanged = false;
}

bool frmLogbook::statusMessageUnread()
{
    if (picTNotes->isHidden())
        return false;
    Prompt::msgBox(kAcknowledge);
    cmdOK->setFocus();
    return true;
}

void frmLogbook::imgShowForm_Click()
{
    // The panel stands beside the front page, so its icon can be clicked while it shows: what
    // was typed into it stays, and the icon only brings it forward.
    if (panelShownWithTyping()) {
        bringPanelForward();
        return;
    }
    openPanel();
}

bool frmLogbook::panelShownWithTyping() const
{
    return !picFrame[2]->isHidden() && mPanelChanged;
}

void frmLogbook::bringPanelForward()
{
    picFrame[3]->raise();
    picFrame[2]->raise();
    if (m_panelLine >= 0 && m_panelLine < kDESlotCount && dePanel->isSlotShown(m_panelLine))
        dePanel->txtTextBox[m_panelLine]->setFocus();
}

void frmLogbook::openPanel()
{
    if (statusMessageUnread())
        return;
    imgODS->setVisible(m_ods->odsHandOffOffered());

    // A name typed into the box counts once it names a category exactly.
    const QString typed = cboTypes->currentText();
    if (cboTypes->isEditable() && !typed.isEmpty() &&
        (cboTypes->currentIndex() < 0 || cboTypes->itemText(cboTypes->currentIndex()) != typed)) {
        const int exact = cboTypes->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (exact >= 0) {
            cboTypes->setCurrentIndex(exact);
            cboTypes_Click();
        }
    }
    if (cboTypes->currentIndex() >= 0) {
        mPanelFromEntry = true;
        DoDEPanel(false);
        if (m_entry.restaurantId > 0)
            imgOpenTable->show();
        if (m_entry.isNew() && CheckForCategoryDE(cboTypes->currentData().toInt()) > 0 &&
            DoubleAmpersands(cboTypes->currentText()) == mPanelCategory && m_permissions.cloneLast)
            cmdClone->show();
    }
    cmdSave[2]->setVisible(!mCategoryReadOnly && m_permissions.panelSave);
}

void frmLogbook::cmdExitDE_Click()
{
    // What was typed into the panel is kept for the entry: the panel's own save puts its lines
    // into the entry's text (and closes the panel), where the next opening reads them back and
    // the entry's save stores them. So does a new entry's panel filled while the front page is
    // empty, by typing or not.
    bool filled = false;
    if (TrimBlanks(noteText()).isEmpty() && TrimBlanks(m_runningText).isEmpty()) {
        for (int i = 0; i < kDESlotCount; ++i)
            filled = filled || (dePanel->isSlotShown(i) && !dePanel->value(i).isEmpty());
    }
    if (panelHoldsChanges() || (filled && m_permissions.panelSave)) {
        cmdSave_Click(2);
        // Closed by the save; or the save was refused and said why (a status message to
        // acknowledge first, a right taken away), and the panel stays with what was typed.
        if (picFrame[2]->isHidden() || mPanelChanged)
            return;
    }
    if (mPanelFromEntry)
        mPanelFromEntry = false;
    else
        mEntryChanged = true;
    cmdClone->hide();
    cmdClosePane_Click();
    picTNotes->hide();
    picFrame[2]->hide();
    picFrame[3]->hide();
    picContactFrame->hide();
    m_pickedContactId = 0;
    gLastActivity = Clock::now();
}

int frmLogbook::CheckInList(const QString& szText) const
{
    for (int i = 0; i < lstTypes->count(); ++i) {
        if (lstTypes->item(i)->text() == szText)
            return i;
    }
    return -1;
}

void frmLogbook::categoryChosenByList(int index)
{
    cboTypes->setCurrentIndex(index);
    cboTypes_Click();
    if (index < 0) {
        imgShowForm->hide();
        return;
    }
    imgShowForm->setVisible(CheckForCategoryDE(cboTypes->itemData(index).toInt()) > 0);
}

void frmLogbook::lstTypes_DblClick()
{
    const int row = lstTypes->currentRow();
    if (row < 0)
        return;
    if (m_entry.isNew()) {
        categoryChosenByList(row);
    } else if (gAuthorized) {
        cboTypes->setCurrentIndex(row);
        cboTypes_Click();
    }
}

void frmLogbook::lstTypes10_DblClick()
{
    if (!m_entry.isNew() || !lstTypes10->currentItem())
        return;
    // A name the category box lacks selects nothing.
    categoryChosenByList(
        cboTypes->findText(lstTypes10->currentItem()->text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The value boxes.

void frmLogbook::txtTextBox_Change(int index)
{
    if (m_filling > 0)
        return;
    mPanelChanged = true;
    if (cmdSave[2]->isEnabled())
        cmdSave[2]->setDefault(true);
    if (dePanel->cmdRolodex.size() > index && !dePanel->cmdRolodex[index]->isHidden())
        dePanel->cmdRolodex[index]->setDefault(true);
}

void frmLogbook::txtTextBox_GotFocus(int index)
{
    m_panelLine = index;
    SelectAllText(dePanel->txtTextBox[index]);
}

void frmLogbook::txtTextBox_KeyPress(int index, int& keyAscii)
{
    if (!mCategoryReadOnly)
        FilterPanelLineKey(*dePanel, index, keyAscii);
}

void frmLogbook::txtTextBox_DragDrop(int index, QObject* source)
{
    if (const auto text = DroppedPanelText(source))
        dePanel->txtTextBox[index]->setPlainText(*text);
}

// The date drop-downs.

void frmLogbook::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    const auto date = Vb::CDate(box->text().trimmed());
    const QString before = box->text();
    const QPoint inWindow = box->mapTo(this, QPoint(0, 0));
    const QPoint position(x() + inWindow.x() - kCalendarLeft, y() + inWindow.y() + kCalendarBelow);
    DropDownDateBox(box, this, position, date.value_or(Clock::today()));
    if (box->text() != before)
        txtSelect_Change(index);
}

void frmLogbook::picDropDown_MouseDown(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(true));
}

void frmLogbook::picDropDown_MouseUp(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(false));
}

void frmLogbook::picDropDown_LostFocus(int index)
{
    picDropDown_MouseUp(index);
}
