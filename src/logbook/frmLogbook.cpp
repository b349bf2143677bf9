/*
 * Wires the logbook entry window to its handlers and carries it from opening to closing. Signals
 * and one event filter bring clicks, typing, focus, keys and drops to the handlers, many of which
 * pass straight on to the part that owns the work. Edits mark the entry changed only while
 * m_filling is 0, so code that fills controls has to raise that counter first. Closing runs
 * through closeEvent, which asks Form_QueryUnload unless code has already ended the window.
 * ShowLogbookEntry owns a window's whole life: create, load, show modally, delete.
 */
#include "frmLogbook.h"

#include "DataEntryPanel.h"
#include "EntrySnapshot.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <startup/LogonState.h>
#include <startup/UserRights.h>
#include <startup/cards/CardRevealOpeners.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>

frmLogbook::Hooks& frmLogbook::hooks()
{
    // One set of hooks serves the whole program: it is created at the first call, and a function
    // replaced in it takes effect for windows already open too.
    static Hooks instance;
    return instance;
}

frmLogbook::frmLogbook(const LogbookOpening& opening, LogbookListHost* list, QWidget* parent)
    : QDialog(parent), m_opening(opening), m_list(list)
{
    // The picFrame array starts as null pointers, so the panes have to be built before
    // MakeRoomForPanes is handed two of them.
    build();
    // Within a laptop's screen with its task bar and the window's title bar.
    resize(1180, 680);
    // The panel and the entry's summary above it stand beside the entry.
    MakeRoomForPanes(this, {picFrame[2], picFrame[3]});
}

// The part members are destroyed right after this body, while the child controls live on until the
// QWidget base is destroyed. Detaching has to happen here, before that gap opens.
frmLogbook::~frmLogbook()
{
    // The parts go before the controls: a control's last signal must not reach a handler that hands
    // over to a part already gone.
    DetachFromControls(this);
}

void frmLogbook::connectHandlers()
{
    // Only what the user types counts as a change: the window's own filling sets the boxes
    // with setText, which does not report an edit.
    for (QLineEdit* line : {txtGuestID, txtFirstName, txtLastName, txtRoomNumber})
        connect(line, &QLineEdit::textEdited, this, &frmLogbook::txtFrontPage_Change);
    // The three date boxes share handlers told apart by index: 0 reference, 1 arrival, 2
    // departure. The drop-down labels also need the event filter, because press, release and lost
    // focus do not come through the clicked signal.
    for (int i = 0; i < 3; ++i) {
        connect(txtSelect[i], &QLineEdit::textEdited, this, [this, i] { txtSelect_Change(i); });
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[i]->installEventFilter(this);
    }
    connect(txtReferTime, &QLineEdit::textEdited, this, &frmLogbook::txtReferTime_Change);
    // QPlainTextEdit has no signal for user edits alone; textChanged also fires when code sets the
    // text. The handlers of these two boxes therefore test m_filling themselves.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &frmLogbook::txtDescription_Change);
    connect(txtMsgNotes, &QPlainTextEdit::textChanged, this, &frmLogbook::txtMsgNotes_Change);
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtGuestID, txtFirstName, txtLastName, txtRoomNumber, txtSelect[0],
                                         txtSelect[1], txtSelect[2], txtReferTime, txtMsgNotes})
        SelectAllOnFocus(box);
    // Focus, keys and drops of the front page and the panel reach their handlers here.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{txtFirstName, txtLastName, txtReferTime, txtDescription, txtGuestID,
                                         txtRoomNumber, txtSelect[0], txtSelect[1], txtSelect[2], lblTNotes})
        watched->installEventFilter(this);
    for (QLineEdit* target : {txtGuestID, txtRoomNumber, txtSelect[0], txtSelect[1], txtSelect[2]})
        target->setAcceptDrops(true);

    connect(cboNotified, &QComboBox::activated, this, &frmLogbook::cboNotified_Click);
    // editTextChanged also reports text set by code or by a choice from the list, so only a change
    // made while the box has the focus counts as typing.
    connect(cboNotified, &QComboBox::editTextChanged, this, [this] {
        if (cboNotified->hasFocus())
            txtFrontPage_Change();
    });
    InstallKeyPress(cboNotified->lineEdit(), [this](int& keyAscii) { cboNotified_KeyPress(keyAscii); });
    // activated reports the user's choice and not setCurrentIndex, so filling the list does not
    // mark the entry changed. The group handler runs first, then the change is recorded.
    connect(cboGroup, &QComboBox::activated, this, [this] {
        cboGroup_Click();
        txtFrontPage_Change();
    });
    connect(cboLanguage, &QComboBox::activated, this, &frmLogbook::cboLanguage_Click);
    connect(cboTypes, &QComboBox::activated, this, &frmLogbook::cboTypes_Click);
    InstallKeyPress(cboTypes, [this](int& keyAscii) { cboTypes_KeyPress(keyAscii); });
    connect(lstTypes, &QListWidget::itemDoubleClicked, this, &frmLogbook::lstTypes_DblClick);
    connect(lstTypes10, &QListWidget::itemDoubleClicked, this, &frmLogbook::lstTypes10_DblClick);
    // All slots are wired once, whether shown or not, so each lambda keeps its slot number
    // whichever category is laid out.
    for (int i = 0; i < kDESlotCount; ++i) {
        QPlainTextEdit* value = dePanel->txtTextBox[i];
        connect(value, &QPlainTextEdit::textChanged, this, [this, i] { txtTextBox_Change(i); });
        InstallKeyPress(value, [this, i](int& keyAscii) { txtTextBox_KeyPress(i, keyAscii); });
        value->installEventFilter(this);
        // A text edit receives drops on its viewport but focus on itself, so both objects are
        // watched; eventFilter compares each kind of event with the matching one.
        value->viewport()->installEventFilter(this);
        value->setAcceptDrops(true);
    }

    // clicked follows the user's click and not setChecked, so code can set or put back a status
    // box without running its handler again.
    connect(chkCancelled, &QCheckBox::clicked, this, &frmLogbook::chkCancelled_Click);
    connect(chkComplete, &QCheckBox::clicked, this, &frmLogbook::chkComplete_Click);
    connect(chkOnHold, &QCheckBox::clicked, this, &frmLogbook::chkOnHold_Click);
    connect(chkPending, &QCheckBox::clicked, this, &frmLogbook::chkPending_Click);

    for (int i = 0; i < 3; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    connect(cmdSaveAndExit, &QPushButton::clicked, this, &frmLogbook::cmdSaveAndExit_Click);
    connect(cmdSaveAText, &QPushButton::clicked, this, &frmLogbook::cmdSaveAText_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLogbook::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLogbook::cmdExit_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLogbook::cmdClose_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogbook::cmdOK_Click);
    connect(cmdExitDE, &QPushButton::clicked, this, &frmLogbook::cmdExitDE_Click);
    connect(imgShowForm, &ClickLabel::clicked, this, &frmLogbook::imgShowForm_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmLogbook::cmdClear_Click);
    connect(cmdDESelect, &QPushButton::clicked, this, &frmLogbook::cmdDESelect_Click);
    connect(cmdSpellCheck, &QPushButton::clicked, this, &frmLogbook::cmdSpellCheck_Click);
    connect(imgTNotes, &ClickLabel::clicked, this, &frmLogbook::imgTNotes_Click);
    connect(imgReminder, &ClickLabel::doubleClicked, this, &frmLogbook::imgReminder_DblClick);
    connect(imgResCheck, &ClickLabel::clicked, this, &frmLogbook::imgResCheck_Click);
    connect(cmdDocLink, &QPushButton::clicked, this, &frmLogbook::cmdDocLink_Click);
    connect(grdDocument, &QTableWidget::cellDoubleClicked, this, &frmLogbook::grdDocument_DblClick);
    connect(cmdOther, &QPushButton::clicked, this, &frmLogbook::cmdOther_Click);
    connect(imgLogo, &ClickLabel::doubleClicked, this, &frmLogbook::imgLogo_DblClick);
    connect(cmdCloneEntry, &QPushButton::clicked, this, &frmLogbook::cmdCloneEntry_Click);
    connect(cmdClone, &QPushButton::clicked, this, &frmLogbook::cmdClone_Click);
    for (int i = 0; i < 2; ++i)
        connect(imgNext[i], &ClickLabel::doubleClicked, this, [this, i] { imgNext_DblClick(i); });

    connect(dePanel, &DataEntryPanel::RolodexClicked, this, &frmLogbook::cmdRolodex_Click);
    connect(imgContact, &ClickLabel::doubleClicked, this, &frmLogbook::imgContact_DblClick);
    connect(imgMap, &ClickLabel::doubleClicked, this, &frmLogbook::imgMap_DblClick);
    connect(cmdUnsentMsg, &QPushButton::clicked, this, &frmLogbook::cmdUnsentMsg_Click);
    connect(picShowProfile, &ClickLabel::clicked, this, &frmLogbook::picShowProfile_Click);
    connect(cmdShowProfile, &QPushButton::clicked, this, &frmLogbook::picShowProfile_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdShowEncCC[i], &QPushButton::clicked, this, [this, i] { cmdShowEncCC_Click(i); });
}

// Only drops on the known targets are consumed here. Focus, key and mouse events call their
// handler first and then go on to the control, which still reacts in its usual way.
bool frmLogbook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Drops carry text/plain from a label or a text box of this program.
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so one cast serves all
        // three types. The source is null for a drag from another program, which leaves 'known'
        // false.
        auto* drop = static_cast<QDropEvent*>(event);
        QObject* source = drop->source();
        const bool known =
            drop->mimeData()->hasText() && (qobject_cast<QLabel*>(source) || qobject_cast<QLineEdit*>(source) ||
                                            qobject_cast<QPlainTextEdit*>(source));
        // -1 means no match. A drop on the arrival box gives slot -1 and dateBox 1, and so ends in
        // txtSelect_DragDrop(1, source).
        int slot = -1;
        for (int i = 0; i < kDESlotCount; ++i) {
            if (watched == dePanel->txtTextBox[i]->viewport())
                slot = i;
        }
        const int dateBox = watched == txtSelect[0]   ? 0
                            : watched == txtSelect[1] ? 1
                            : watched == txtSelect[2] ? 2
                                                      : -1;
        // Other watched boxes, such as the names and the description, are let through before the
        // source is judged and keep Qt's own drop behaviour.
        if (slot < 0 && dateBox < 0 && watched != txtGuestID && watched != txtRoomNumber)
            return QDialog::eventFilter(watched, event);
        // Returning true matters as much as ignoring the event: otherwise the box would go on to
        // handle the foreign drop itself.
        if (!known) {
            event->ignore();
            return true;
        }
        // Enter and move must be accepted as well, or Qt never delivers the drop. Only the drop
        // itself changes a box.
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            if (slot >= 0)
                txtTextBox_DragDrop(slot, source);
            else if (dateBox >= 0)
                txtSelect_DragDrop(dateBox, source);
            else if (watched == txtGuestID)
                txtGuestID_DragDrop(source);
            else
                txtRoomNumber_DragDrop(source);
        }
        // The handler has dealt with the drop; passing it on would let the box insert the dragged
        // text a second time.
        return true;
    }
    if (type == QEvent::FocusIn) {
        if (watched == txtDescription)
            txtDescription_GotFocus();
        for (int i = 0; i < kDESlotCount; ++i) {
            if (watched == dePanel->txtTextBox[i])
                txtTextBox_GotFocus(i);
        }
    } else if (type == QEvent::FocusOut) {
        if (watched == txtReferTime)
            txtReferTime_LostFocus();
        else if (watched == txtFirstName)
            txtFirstName_LostFocus();
        else if (watched == txtLastName)
            txtLastName_LostFocus();
        for (int i = 0; i < 3; ++i) {
            if (watched == picDropDown[i])
                picDropDown_LostFocus(i);
        }
    } else if (type == QEvent::KeyPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched == txtSelect[i]) {
                // A code of 0 marks a key that does not step the date; it calls no handler and
                // simply reaches the box as typing.
                const int code = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key());
                if (code != 0)
                    txtSelect_KeyDown(i, code);
            }
        }
    } else if (type == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched == picDropDown[i])
                picDropDown_MouseDown(i);
        }
    } else if (type == QEvent::MouseButtonRelease) {
        // lblTNotes is held as a plain QLabel, which has no clicked signal, so the release of a
        // mouse button stands in for the click.
        if (watched == lblTNotes)
            lblTNotes_Click();
        for (int i = 0; i < 3; ++i) {
            if (watched == picDropDown[i])
                picDropDown_MouseUp(i);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The common path for front-page edits: it marks the entry changed, enables both front-page saves
// and makes "Save" the default button. The group, notified and message-note handlers end here too.
void frmLogbook::txtFrontPage_Change()
{
    if (m_filling > 0)
        return;
    mEntryChanged = true;
    cmdSave[0]->setEnabled(true);
    cmdSave[1]->setEnabled(true);
    setDefault(cmdSave[0]);
}

// A typed time marks the entry changed but leaves the save buttons and the default button as they
// are.
void frmLogbook::txtReferTime_Change()
{
    if (m_filling == 0)
        mEntryChanged = true;
}

void frmLogbook::txtDescription_Change()
{
    // mPanelFromEntry stops the change from being recorded just as a filling does, so text
    // arriving in the box while it is set leaves the entry unchanged.
    if (m_filling > 0 || mPanelFromEntry)
        return;
    mEntryChanged = true;
    // An entry that is not current gets its text through the archive note instead, so only
    // cmdSaveAText becomes the default and the ordinary saves are not enabled.
    if (mEntrySource == LogSource::Current) {
        cmdSave[0]->setEnabled(true);
        cmdSave[1]->setEnabled(true);
        setDefault(cmdSave[0]);
    } else {
        setDefault(cmdSaveAText);
    }
}

void frmLogbook::txtMsgNotes_Change()
{
    // The counter is refreshed during filling too, so it fits a freshly loaded note. It shows what
    // is left of 250: 30 characters give 220, and 260 give -10, as nothing here cuts the text.
    lblCounterCN->setText(QString::number(250 - txtMsgNotes->toPlainText().size()));
    if (m_filling == 0)
        txtFrontPage_Change();
}

// The text is kept apart from its box because QPlainTextEdit gives line breaks back as plain LF,
// so reading the box would lose any CR LF. m_filling is a counter so that this can run inside
// another filling: 1 goes to 2 and back to 1, still filling.
void frmLogbook::setRunningText(const QString& text)
{
    m_runningText = text;
    ++m_filling;
    txtLogEntry->setPlainText(text);
    --m_filling;
}

bool frmLogbook::userRight(const QString& area, int position) const
{
    if (hooks().userRight)
        return hooks().userRight(area, position);
    return GetUserRight(area, qint16(position));
}

// Reads the logon afresh at each call, then decides in order: logged on, allowed to write, exempt
// from the test, and last the right itself.
bool frmLogbook::holdsRight(const QString& area, int position, RightHolders holders, RightUse use) const
{
    const LogonAtClick logon = LoggedOnAtClick();
    // This comes before the administrator exemption, so even an administrator whose logon does not
    // write is refused a writing right.
    if (!logon.loggedOn || (use == RightUse::Writes && !logon.writes()))
        return false;
    // Administrators skip the test in either case, restricted logons only when 'holders' includes
    // them. A restricted logon asked about with another value still goes through userRight.
    const bool untested =
        logon.administrator || (logon.restricted && holders == RightHolders::AdministratorsAndRestricted);
    return untested || userRight(area, position);
}

// The refusal has already been shown when this returns true, so the caller only has to stop
// without writing.
bool frmLogbook::entryRightRefusedAtClick() const
{
    if (holdsRight(QStringLiteral("Logbook"), 1))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to Add Logbook Entries."));
    return true;
}

// Exactly one of the five buttons ends up as default, the others being cleared in the same pass.
// Pass one of these five: another button would be remembered in m_defaultButton without becoming
// the default. Null clears them all.
void frmLogbook::setDefault(QPushButton* button)
{
    for (QPushButton* candidate : {cmdSave[0], cmdSave[1], cmdSave[2], cmdExit, cmdSaveAText})
        candidate->setDefault(candidate == button);
    m_defaultButton = button;
}

// Without a selected item the name is empty, whatever text the box may show.
QString frmLogbook::categoryName() const
{
    return cboTypes->currentIndex() >= 0 ? cboTypes->currentText() : QString();
}

// Closes the window from code with no question asked. Both flags go up before done(), so a close
// event arriving meanwhile is accepted at once, and a later activation no longer runs
// Form_Activate.
void frmLogbook::unload()
{
    m_unloaded = true;
    m_closingByCode = true;
    done(QDialog::Accepted);
}

void frmLogbook::closeEvent(QCloseEvent* event)
{
    if (m_closingByCode || m_unloaded) {
        event->accept();
        return;
    }
    bool cancel = false;
    // Form_QueryUnload reports its answer through 'cancel', which starts false: unless it sets it,
    // the window closes.
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Form_QueryUnload may lead to unload(), which has then already called done() with Accepted.
    // The test keeps that result from being replaced by Rejected; here too the flags precede
    // done().
    if (!m_unloaded) {
        m_unloaded = true;
        m_closingByCode = true;
        done(QDialog::Rejected);
    }
}

// QDialog's own reject() goes straight to done(), which would let Escape pass by the question in
// Form_QueryUnload. Calling close() sends it through closeEvent.
void frmLogbook::reject()
{
    // Escape and the title bar close the same way.
    close();
}

bool frmLogbook::event(QEvent* event)
{
    // Activation comes again whenever the user returns from another window, so Form_Activate has
    // to bear repeated calls. The flags hold it back until loading has finished and after the
    // window has ended.
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_unloaded)
        Form_Activate();
    return QDialog::event(event);
}

namespace {

// A count rather than a flag, so that when one entry window is opened over another, closing the
// upper one leaves the lower one counted.
int& shownEntryWindows()
{
    static int shown = 0;
    return shown;
}

} // namespace

void ShowLogbookEntry(const LogbookOpening& opening, LogbookListHost* list, QWidget* parent)
{
    auto* window = new frmLogbook(opening, list, parent);
    // This function deletes the window itself below; deletion on close would make that a second
    // delete.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The result is not tested: a window whose entry could not be read is still shown, closed to
    // editing.
    window->Form_Load();
    // Counts the window from here to the end of the function and then restores the old value, 0 to
    // 1 and back to 0. Since loading comes before it, LogbookEntryShown does not yet count this
    // window during Form_Load.
    const QScopedValueRollback shown(shownEntryWindows(), shownEntryWindows() + 1);
    Prompt::showModal(window);
    delete window;
}

bool LogbookEntryShown()
{
    return shownEntryWindows() > 0;
}

// The guest pane's handlers hand over to the profile part.
void frmLogbook::picShowProfile_Click()
{
    m_profile->picShowProfile_Click();
}

void frmLogbook::grdSelect_DblClick()
{
    m_profile->grdSelect_DblClick();
}

void frmLogbook::cmdSelect_Click()
{
    m_profile->cmdSelect_Click();
}

void frmLogbook::cmdEdit_Click()
{
    m_profile->cmdEdit_Click();
}

void frmLogbook::grdProfiler_MouseDown()
{
    m_profile->grdProfiler_MouseDown();
}

void frmLogbook::grdCreditCards_MouseDown()
{
    m_profile->grdCreditCards_MouseDown();
}

void frmLogbook::lblDecrypt_Click()
{
    m_profile->lblDecrypt_Click();
}

// The index is ignored because both buttons reveal the same card. The ids and the card value come
// from the open entry, not from the hidden labels that show them.
void frmLogbook::cmdShowEncCC_Click(int /*index*/)
{
    OpenShowEncCC({QStringLiteral("L"), m_entry.logId, m_entry.encCC}, this);
}

// The source must be a label or a text box for eventFilter to take the drop, and the drop handlers
// receive that source rather than the dragged text.
void frmLogbook::dragText(QWidget* source, const QString& text)
{
    if (hooks().startDrag) {
        hooks().startDrag(source, text);
        return;
    }
    // The drag takes ownership of the mime data, and Qt deletes the drag object once it is over,
    // so neither is freed here. exec() returns only when the drag has ended.
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// The limousine hand-off's handlers hand over to the limousine part.
bool frmLogbook::ValidateODS(const QString& requestPath, int mode)
{
    return m_ods->ValidateODS(requestPath, mode);
}

bool frmLogbook::TransmitToODS(int mode)
{
    return m_ods->TransmitToODS(mode);
}

void frmLogbook::imgODS_DblClick()
{
    m_ods->imgODS_DblClick();
}

// The restaurant booking's handlers hand over to the booking part.
void frmLogbook::imgOpenTable_DblClick()
{
    m_booking->imgOpenTable_DblClick();
}

void frmLogbook::imgOTEntry_DblClick()
{
    m_booking->imgOTEntry_DblClick();
}

void frmLogbook::CheckOpenTableCancel()
{
    m_booking->CheckOpenTableCancel();
}

bool frmLogbook::IsOpenTableElement(const QString& label) const
{
    return m_booking->IsOpenTableElement(label);
}

// The prints, e-mails and export hand over to the outputs part.
void frmLogbook::imgPrint_DblClick(int index)
{
    m_outputs->imgPrint_DblClick(index);
}

void frmLogbook::imgCorrespondence_DblClick()
{
    m_outputs->imgCorrespondence_DblClick();
}

void frmLogbook::imgDEForm_DblClick()
{
    m_outputs->imgDEForm_DblClick();
}

void frmLogbook::imgEmail_DblClick(int kind)
{
    m_outputs->imgEmail_DblClick(kind);
}

void frmLogbook::cmdExport_Click()
{
    m_outputs->cmdExport_Click();
}

// Takes names, dates, boxes and panel lines from the controls, so unsaved typing is included,
// while ids and author come from the open entry. The result is a copy that later edits do not
// touch.
EntrySnapshot frmLogbook::entrySnapshot() const
{
    EntrySnapshot entry;
    entry.firstName = txtFirstName->text();
    entry.lastName = txtLastName->text();
    entry.roomNumber = txtRoomNumber->text();
    entry.referenceDate = txtSelect[0]->text();
    entry.arrivalDate = txtSelect[1]->text();
    entry.departureDate = txtSelect[2]->text();
    entry.referTime = txtReferTime->text();
    entry.logTypeId = QString::number(m_entry.logTypeId);
    // The category is the one chosen in the box now, while the entry type is the category the
    // panel part reports as shown; they are read separately and may differ.
    entry.category = categoryName();
    entry.entryType = m_panel->shownCategory;
    entry.groupId = m_entry.groupId;
    entry.groupName = cboGroup->currentIndex() >= 0 ? cboGroup->currentText() : QString();
    entry.complete = chkComplete->isChecked();
    entry.cancelled = chkCancelled->isChecked();
    entry.onHold = chkOnHold->isChecked();
    entry.pending = chkPending->isChecked();
    entry.notified = cboNotified->currentText();
    // Every slot is appended, hidden or empty ones included, so the position in 'lines' equals the
    // slot number. Readers tell the hidden ones by the two shown flags.
    for (int i = 0; i < kDESlotCount; ++i) {
        EntryPanelLine line;
        line.label = dePanel->label(i);
        line.value = dePanel->txtTextBox[i]->toPlainText();
        line.dnp = dePanel->markers(i).dnp;
        line.c2de = dePanel->markers(i).c2de;
        line.labelShown = dePanel->isSlotShown(i);
        line.valueShown = dePanel->isSlotShown(i);
        entry.lines.append(line);
    }
    entry.lineCount = QString::number(dePanel->lineCount());
    entry.logBookId = QString::number(m_entry.logId);
    entry.profileId = QString::number(m_entry.profileId);
    entry.contactId = QString::number(m_entry.contactId);
    entry.author = m_entry.enteredBy;
    // The language is the program-wide setting, not the choice in cboLanguage.
    entry.languageId = gLanguageID;
    entry.largeFont = chkFontPlus->isChecked();
    entry.useLogo = chkUseLHLogo->isChecked();
    // Read from the box, so line breaks are plain LF here, unlike in the stored running text.
    entry.entryText = txtLogEntry->toPlainText();
    entry.description = txtDescription->toPlainText();
    return entry;
}
