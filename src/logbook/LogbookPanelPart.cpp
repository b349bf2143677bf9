/*
 * Connects the category box with the data-entry panel that belongs to the chosen category. A
 * choice sets the entry's type, status message and lock; opening the panel then lays out its lines
 * and fills them from the entry's text, and closing it sends typed values through the window's
 * panel save. The m_filling counter marks changes made by code, so the change handlers skip them.
 * mPanelFromEntry must be set before DoDEPanel, which reads it to choose between filling and a
 * blank panel. mPanelChanged records typing since the last fill and decides whether reopening or
 * closing may discard the lines.
 */
#include "LogbookPanelPart.h"

#include "CategoryStore.h"
#include "DEDefinition.h"
#include "DEFormStore.h"
#include "DailyLimit.h"
#include "DataEntryPanel.h"
#include "LogbookDesign.h"
#include "PanelReadBack.h"
#include "frmLogbook.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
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
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using LogbookDesign::button;
using LogbookDesign::editButton;
using LogbookDesign::named;
using LogbookDesign::picture;
using LogbookDesign::row;

const QString kAcknowledge = QStringLiteral("Please acknowledge that you have read the ") +
                             QStringLiteral("Logbook Type Status Message by pressing the ") +
                             QStringLiteral("<OK> button before attempting to work with this ") +
                             QStringLiteral("logbook entry.  Thank you.");

} // namespace

LogbookPanelPart::LogbookPanelPart(frmLogbook& frame) : w(frame) {}

LogbookPanelPart::~LogbookPanelPart() = default;

// Other parts supply some of the widgets placed here, so the order counts: the output controls
// must exist already, and buildIcon and buildPane must run before the rows and the scroll area
// take in imgODS and picContactFrame.
QWidget* LogbookPanelPart::buildPanel()
{
    auto* page = new QWidget;
    lblEntryType = named(new QLabel(shownCategory), QStringLiteral("lblEntryType"));
    QFont bold = lblEntryType->font();
    bold.setBold(true);
    lblEntryType->setFont(bold);
    // A long category name takes a second line rather than widening the window.
    lblEntryType->setWordWrap(true);
    dePanel = named(new DataEntryPanel, QStringLiteral("dePanel"));
    w.cmdSave[2] = editButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 2);
    cmdExitDE = button(QStringLiteral("cmdExitDE"), QStringLiteral("&Close"));
    cmdSaveAndExit = editButton(QStringLiteral("cmdSaveAndExit"), QStringLiteral("Save && Exit"));
    cmdClone = editButton(QStringLiteral("cmdClone"), QStringLiteral("Clone Last Entry"));
    imgContact = picture(QStringLiteral("imgContact"), QStyle::SP_DirHomeIcon,
                         QStringLiteral("DoubleClick to Select from List of Contacts"));
    // ShowDataEntryValues shows this icon for an entry that is not an Open Table booking.
    imgContact->hide();
    w.m_ods->buildIcon();

    w.m_contact->buildPane();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row({lblEntryType, w.imgDEForm, imgContact, w.imgOpenTable, w.imgODS}));
    layout->addLayout(row({w.imgPrint[1], w.imgPrint[2], w.imgPrint[3], w.chkEmail, w.chkNoPreview, w.chkFontPlus}));
    // The lines, and the contact pane below them, scroll where the window cannot give the panel
    // all it asks for: the pane's wrapped lines keep their height.
    auto* scrolled = new QWidget;
    auto* scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, 0);
    scrolledLayout->addWidget(dePanel);
    scrolledLayout->addWidget(w.picContactFrame);
    // The stretch takes up spare height below, so a short panel keeps its lines at the top.
    scrolledLayout->addStretch(1);
    // The area takes the panel's height: what it holds changes with the category and the pane.
    scrPanelLines = named(new QScrollArea, QStringLiteral("scrPanelLines"));
    scrPanelLines->setFrameShape(QFrame::NoFrame);
    scrPanelLines->setWidgetResizable(true);
    scrPanelLines->setWidget(scrolled);
    layout->addWidget(scrPanelLines, 1);
    layout->addLayout(row({w.cmdSave[2], cmdSaveAndExit, cmdClone, w.cmdExport, w.cmdShowEncCC[1], cmdExitDE}));
    return page;
}

// Handles the choice the box now holds. Code that selects an index and wants its effects calls
// this directly; code that wants the selection alone raises m_filling around it.
void LogbookPanelPart::cboTypes_Click()
{
    if (w.m_filling > 0)
        return;
    w.mEntryChanged = true;
    const bool stored = !w.m_entry.isNew();
    const int chosen = w.cboTypes->currentIndex();
    if (stored) {
        const QString old = w.m_entry.loadedCategory;
        // The question is put when the entry had a type and the new choice has a different name.
        // Choosing the same type again passes straight through.
        if (!old.trimmed().isEmpty() && chosen >= 0 && w.cboTypes->itemText(chosen) != old) {
            // The box already holds the new type, so this warns of the new type's limit before the
            // user answers.
            checkDailyLimit();
            const QString question = QStringLiteral("Do you REALLY wish to change the Type of this Reservation from ") +
                                     old + QStringLiteral(" to ") + w.cboTypes->itemText(chosen) + QStringLiteral("?");
            if (Prompt::msgBox(question, Prompt::Buttons::YesNo) == Prompt::Answer::No) {
                // Gives -1 when the box no longer lists the old category; the box then ends up
                // with nothing selected.
                const int back = w.cboTypes->findText(old, Qt::MatchExactly | Qt::MatchCaseSensitive);
                ++w.m_filling;
                w.cboTypes->setCurrentIndex(back);
                --w.m_filling;
                // The old category's own choice brings back its id, its message and its lock.
                cboTypes_Click();
                return;
            }
        }
    } else {
        checkDailyLimit();
    }

    if (chosen < 0) {
        w.m_entry.logTypeId = 0;
        w.showRecordLabels();
    } else {
        const qint32 logTypeId = w.cboTypes->itemData(chosen).toInt();
        w.m_entry.logTypeId = logTypeId;
        // An accepted choice becomes the name the next change is compared with. After going from A
        // to B, a move to C asks about B.
        w.m_entry.loadedCategory = w.cboTypes->itemText(chosen);
        w.showRecordLabels();
        w.imgShowForm->setVisible(CheckForCategoryDE(logTypeId) > 0);
        // The messages are looked up by date, so while the reference date is not a valid one the
        // message pane stays as it is.
        if (Vb::IsDate(w.txtSelect[0]->text()))
            showStatusMessage(GetCategoryTicklers(logTypeId, w.txtSelect[0]->text()));
        // Unlocking restores only what the permissions allow.
        w.mCategoryReadOnly = IsLogTypeReadOnly(logTypeId);
        w.MakeEntryReadOnly(w.mCategoryReadOnly);
    }
    w.cmdSave[0]->setEnabled(true);
    w.cmdSave[1]->setEnabled(true);
    w.setDefault(w.cmdSave[0]);
}

void LogbookPanelPart::cboTypes_KeyPress(int& keyAscii)
{
    if (w.mCategoryReadOnly)
        return;
    const int before = w.cboTypes->currentIndex();
    ComboAutoComplete(w.cboTypes, keyAscii);
    // Auto-completion can move the selection. The choice is handled when it did, so a key that
    // leaves it in place does not repeat the warnings and the question.
    if (w.cboTypes->currentIndex() != before)
        cboTypes_Click();
}

// This warns and does not block: callers go on whatever the limit says.
void LogbookPanelPart::checkDailyLimit()
{
    if (w.cboTypes->currentIndex() < 0)
        return;
    if (const auto warning = DailyLimitWarning(w.cboTypes->currentText(), w.txtSelect[0]->text()))
        Prompt::msgBox(*warning);
}

void LogbookPanelPart::showStatusMessage(const QString& text)
{
    // Blank text has to hide the pane and not show it empty, because statusMessageUnread takes a
    // visible pane as a message still to be acknowledged and would keep the panel from opening.
    if (!text.trimmed().isEmpty()) {
        w.lblTNotes->setText(text);
        w.picTNotes->raise();
        w.picTNotes->show();
    } else {
        w.lblTNotes->clear();
        w.picTNotes->hide();
    }
}

void LogbookPanelPart::showStatusMessages(bool withContact)
{
    const QString referenceDate = w.txtSelect[0]->text();
    if (!Vb::IsDate(referenceDate))
        return;
    showStatusMessage(GetCategoryTicklers(w.m_entry.logTypeId, referenceDate));
    if (withContact && w.m_entry.contactId > 0) {
        // The contact's messages take the category's place, also when it has none.
        w.m_pickedContactId = w.m_entry.contactId;
        showStatusMessage(GetContactTicklers(w.m_pickedContactId, referenceDate));
    }
}

// Applies the effects without going through cboTypes_Click, so loading an entry neither marks it
// as changed nor asks about its type. The category box must be selected beforehand.
void LogbookPanelPart::applyLoadEffects()
{
    if (w.cboTypes->currentIndex() < 0)
        return;
    showStatusMessages(true);
    checkDailyLimit();
    w.mCategoryReadOnly = IsLogTypeReadOnly(w.cboTypes->currentData().toInt());
    w.MakeEntryReadOnly(w.mCategoryReadOnly);
}

void LogbookPanelPart::DoDEPanel(bool bHideBackPanel)
{
    if (w.cboTypes->currentIndex() < 0)
        return;
    const qint32 logTypeId = w.cboTypes->currentData().toInt();
    const QString name = w.cboTypes->currentText();
    // Laying out the lines can alter their boxes; the counter keeps that from being taken for
    // typing.
    ++w.m_filling;
    GetDEDefinition(*dePanel, logTypeId);
    --w.m_filling;
    // The remembered line belonged to the previous layout.
    m_panelLine = -1;
    w.imgDEForm->setVisible(DEFormExists(logTypeId));
    w.cmdSave[2]->setVisible(w.m_permissions.panelSave && w.mEntrySource != LogSource::Archive);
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
    // Must come before shownCategory is replaced. Another category drops the picked contact,
    // unless the window was opened with one. Both sides are compared in the form with doubled
    // ampersands.
    if (DoubleAmpersands(name) != shownCategory && w.m_opening.pickedContactId <= 0)
        w.m_pickedContactId = 0;
    shownCategory = DoubleAmpersands(name);
    lblEntryType->setText(shownCategory);

    if (!w.picFrame[0]->isHidden() || w.m_opening.from == LogbookOpening::From::ReportWriter) {
        w.m_record->showHeader(name);
        w.picFrame[3]->setVisible(!bHideBackPanel);
        if (w.picContactFrame->isHidden())
            w.picFrame[3]->raise();
        if (gConciergeName != kGuestViewerName && w.m_entry.profileId > 0)
            w.picShowProfile_Click();
    }
    w.picFrame[2]->setVisible(!bHideBackPanel);

    // A hidden panel takes no focus; the limousine path goes on without it.
    for (int i = 0; i < kDESlotCount; ++i) {
        // The loop ends at the first shown slot, whether or not it could be given the focus.
        if (dePanel->isSlotShown(i)) {
            if (!bHideBackPanel)
                dePanel->txtTextBox[i]->setFocus();
            break;
        }
    }
    // A contact picked for a new entry is sent into the panel once the lines exist. Clearing the
    // id afterwards keeps the next opening from sending it again.
    if (w.m_entry.isNew() && w.m_pickedContactId > 0) {
        if (const auto contact = GetTheContactD(w.m_pickedContactId))
            w.m_contact->showContactLabels(*contact);
        w.cmdSendAll_Click();
        w.m_pickedContactId = 0;
    }
    // Without a signed-on name, or for the guest viewer, Save is disabled. panelHoldsChanges tests
    // this state too, so typing alone does not make Close save for them.
    w.cmdSave[2]->setEnabled(!gConciergeName.isEmpty() && gConciergeName != kGuestViewerName);
    // Close is the default button until something is typed; txtTextBox_Change then moves the
    // default to Save.
    w.setDefault(nullptr);
    cmdExitDE->setDefault(true);
}

void LogbookPanelPart::ShowDataEntryValues()
{
    ++w.m_filling;
    // All slots are emptied first, so lines that the read-back does not reach stay blank instead
    // of keeping older values.
    for (int i = 0; i < kDESlotCount; ++i)
        dePanel->setValue(i, QString());
    // The stored text as the model keeps it; without one, the note as it will be saved.
    const bool fromNote = w.m_runningText.isEmpty();
    mPanelSourceText = fromNote ? w.noteText() : w.m_runningText;
    mPanelFromNote = fromNote;

    const PanelReadBack read = ReadPanelValues(mPanelSourceText, dePanel->slotValues());
    // This compares text, not numbers: an empty id and "0" both count as no booking, while "57"
    // sorts after "0" and counts as one.
    const bool booking = w.m_entry.openTableId > QLatin1String("0");
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!dePanel->isSlotShown(i))
            continue;
        dePanel->setValue(i, read.values[i]);
        // Reading stops at a damaged line: its value is shown and the later lines stay blank. The
        // function then returns before the icons, the split position and the changed flag are
        // updated.
        if (i == read.damagedSlot)
            break;
        const QString caption = dePanel->label(i);
        // After a booking release, the line with the release caption is blanked once. Clearing the
        // flag lets the next fill show the stored value again.
        if (w.mOTRelease && caption == w.mOTReleaseLabel) {
            dePanel->setValue(i, QString());
            w.mOTRelease = false;
        }
        if (booking)
            dePanel->txtTextBox[i]->setReadOnly(w.m_booking->IsOpenTableElement(caption));
    }
    --w.m_filling;
    if (read.damagedSlot >= 0)
        return;

    if (booking) {
        w.imgOpenTable->setToolTip(
            QStringLiteral("This Open Table Reservation has selected elements that are LOCKED."));
        w.imgOpenTable->show();
        imgContact->hide();
    } else {
        w.imgOpenTable->hide();
        imgContact->show();
    }
    mPanelSplitPos = read.splitPos;
    // The tail is the text after the panel's lines. In a source of 200 characters whose panel
    // lines end at 120, it is 80 long.
    mPanelTailLen = mPanelSourceText.size() - mPanelSplitPos;
    mPanelChanged = false;
}

// True tells the caller to stop. The pane's visibility is the whole state, so hiding the pane is
// what lets the panel open.
bool LogbookPanelPart::statusMessageUnread()
{
    if (w.picTNotes->isHidden())
        return false;
    Prompt::msgBox(kAcknowledge);
    w.cmdOK->setFocus();
    return true;
}

void LogbookPanelPart::imgShowForm_Click()
{
    // The panel stands beside the front page, so its icon can be clicked while it shows: what
    // was typed into it stays, and the icon only brings it forward.
    if (panelShownWithTyping()) {
        bringPanelForward();
        return;
    }
    openPanel();
}

// Asks nothing about the right to save, unlike panelHoldsChanges: typing is worth keeping on
// screen even where Save could not carry it.
bool LogbookPanelPart::panelShownWithTyping() const
{
    return !w.picFrame[2]->isHidden() && mPanelChanged;
}

void LogbookPanelPart::bringPanelForward()
{
    // The header is raised first, so the panel itself ends up on top.
    w.picFrame[3]->raise();
    w.picFrame[2]->raise();
    if (m_panelLine >= 0 && m_panelLine < kDESlotCount && dePanel->isSlotShown(m_panelLine))
        dePanel->txtTextBox[m_panelLine]->setFocus();
}

void LogbookPanelPart::openPanel()
{
    if (statusMessageUnread())
        return;
    w.imgODS->setVisible(w.m_ods->odsHandOffOffered());

    // A name typed into the box counts once it names a category exactly.
    const QString typed = w.cboTypes->currentText();
    if (w.cboTypes->isEditable() && !typed.isEmpty() &&
        (w.cboTypes->currentIndex() < 0 || w.cboTypes->itemText(w.cboTypes->currentIndex()) != typed)) {
        const int exact = w.cboTypes->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (exact >= 0) {
            w.cboTypes->setCurrentIndex(exact);
            cboTypes_Click();
        }
    }
    // The index is read afresh, because the user may have declined the change in cboTypes_Click
    // and so put the old type back.
    if (w.cboTypes->currentIndex() >= 0) {
        mPanelFromEntry = true;
        DoDEPanel(false);
        // Has to follow DoDEPanel, whose filling hides this icon for an entry without a booking
        // id.
        if (w.m_entry.restaurantId > 0)
            w.imgOpenTable->show();
        // Cloning is offered on a new entry when its category has a panel, is the one whose panel
        // was last saved, and the user holds the right.
        if (w.m_entry.isNew() && CheckForCategoryDE(w.cboTypes->currentData().toInt()) > 0 &&
            DoubleAmpersands(w.cboTypes->currentText()) == mPanelCategory && w.m_permissions.cloneLast)
            cmdClone->show();
    }
    w.cmdSave[2]->setVisible(!w.mCategoryReadOnly && w.m_permissions.panelSave);
}

void LogbookPanelPart::cmdExitDE_Click()
{
    // What was typed into the panel is kept for the entry: the panel's own save puts its lines
    // into the entry's text (and closes the panel), where the next opening reads them back and
    // the entry's save stores them. So does a new entry's panel filled while the front page is
    // empty, by typing or not.
    bool filled = false;
    // Both texts must be blank before mere content counts as filled; otherwise typing is needed to
    // make Close save.
    if (TrimBlanks(w.noteText()).isEmpty() && TrimBlanks(w.m_runningText).isEmpty()) {
        for (int i = 0; i < kDESlotCount; ++i)
            filled = filled || (dePanel->isSlotShown(i) && !dePanel->value(i).isEmpty());
    }
    if (panelHoldsChanges() || (filled && w.m_permissions.panelSave)) {
        w.cmdSave_Click(2);
        // Closed by the save; or the save was refused and said why (a status message to
        // acknowledge first, a right taken away), and the panel stays with what was typed.
        if (w.picFrame[2]->isHidden() || mPanelChanged)
            return;
    }
    // Closing a panel that was filled from the entry is no edit, so the flag is just reset. A
    // panel laid out blank marks the entry as changed.
    if (mPanelFromEntry)
        mPanelFromEntry = false;
    else
        w.mEntryChanged = true;
    cmdClone->hide();
    w.cmdClosePane_Click();
    w.picTNotes->hide();
    w.picFrame[2]->hide();
    w.picFrame[3]->hide();
    w.picContactFrame->hide();
    w.m_pickedContactId = 0;
    gLastActivity = Clock::now();
}

int LogbookPanelPart::CheckInList(const QString& szText) const
{
    for (int i = 0; i < w.lstTypes->count(); ++i) {
        if (w.lstTypes->item(i)->text() == szText)
            return i;
    }
    return -1;
}

// An index of -1 is allowed: it clears the entry's type. The icon is hidden here because
// cboTypes_Click leaves it alone when nothing is chosen.
void LogbookPanelPart::categoryChosenByList(int index)
{
    w.cboTypes->setCurrentIndex(index);
    cboTypes_Click();
    if (index < 0) {
        w.imgShowForm->hide();
        return;
    }
    w.imgShowForm->setVisible(CheckForCategoryDE(w.cboTypes->itemData(index).toInt()) > 0);
}

void LogbookPanelPart::lstTypes_DblClick()
{
    // The row is used as an index into the category box, so both lists must keep the same order.
    const int row = w.lstTypes->currentRow();
    if (row < 0)
        return;
    if (w.m_entry.isNew()) {
        categoryChosenByList(row);
    } else if (gAuthorized) {
        w.cboTypes->setCurrentIndex(row);
        cboTypes_Click();
    }
}

void LogbookPanelPart::lstTypes10_DblClick()
{
    if (!w.m_entry.isNew() || !w.lstTypes10->currentItem())
        return;
    // A name the category box lacks selects nothing.
    categoryChosenByList(
        w.cboTypes->findText(w.lstTypes10->currentItem()->text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void LogbookPanelPart::txtTextBox_Change(int index)
{
    if (w.m_filling > 0)
        return;
    mPanelChanged = true;
    if (w.cmdSave[2]->isEnabled())
        w.cmdSave[2]->setDefault(true);
    // Comes after Save so that a visible button on the line is the last to claim the default. The
    // size test covers lines that have no such button.
    if (dePanel->cmdRolodex.size() > index && !dePanel->cmdRolodex[index]->isHidden())
        dePanel->cmdRolodex[index]->setDefault(true);
}

void LogbookPanelPart::txtTextBox_GotFocus(int index)
{
    // bringPanelForward uses this to return the cursor to the same line.
    m_panelLine = index;
    SelectAllText(dePanel->txtTextBox[index]);
}

void LogbookPanelPart::txtTextBox_KeyPress(int index, int& keyAscii)
{
    if (!w.mCategoryReadOnly)
        FilterPanelLineKey(*dePanel, index, keyAscii);
}

void LogbookPanelPart::txtTextBox_DragDrop(int index, QObject* source)
{
    // The dropped text replaces the whole line. m_filling is not raised, so a drop counts as
    // typing.
    if (const auto text = DroppedPanelText(source))
        dePanel->txtTextBox[index]->setPlainText(*text);
}

// Each condition stands for a way Save could be out of reach: panel closed, button hidden or
// disabled, right missing. cmdExitDE_Click relies on this before it calls the save.
bool LogbookPanelPart::panelHoldsChanges() const
{
    return mPanelChanged && !w.picFrame[2]->isHidden() && !w.cmdSave[2]->isHidden() && w.cmdSave[2]->isEnabled() &&
           w.m_permissions.panelSave;
}
