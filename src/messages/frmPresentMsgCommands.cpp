// The commands of the delivery pop-up: the three dispositions, reply and forward, and the
// pictures that open the entry, copy the message to the personal page, print and show About.
#include "frmPresentMsg.h"

#include "MessagePages.h"
#include "MessageStore.h"
#include "MessengerHost.h"
#include "ReminderTimeBoxes.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/SqlText.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <staff/StaffLists.h>
#include <startup/CardNumbers.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>
#include <startup/Options.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <exception>

namespace {

// Shared by Send Reply and Forward, because both take their text through takeTypedText.
const QString kEmptyReply = QStringLiteral("Please enter your reply.");

// The \r puts the reason on a line of its own under the fixed sentence.
void reportPageFailure(const QString& reason)
{
    Prompt::msgBox(QStringLiteral("The message could not be copied to your Personal Message Center.\r") + reason,
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

} // namespace

// Puts the message off: the chosen time is stored, the timer is taken off the presented list, and
// only then does the window close with its disposition.
void frmPresentMsg::cmdRemind_Click()
{
    const auto deliveryTime = ReminderBoxesDeliveryTime(txtSelect[0], cboTime, m_reminderTime);
    // Without a usable date and time nothing is stored and the window stays open, still waiting
    // for a disposition.
    if (!deliveryTime)
        return;
    const qint32 timerId = m_timerId;
    // A failed update has shown its box; the message comes back at its old time.
    UpdateTheMessage(timerId, *deliveryTime);
    // Which list holds the timer is read from the frame: a hidden picFrame means a logbook
    // message, a shown one a plain message. Changing when that frame is hidden therefore changes
    // the list used here.
    if (m_host)
        m_host->removePresented(picFrame->isHidden() ? PresentedList::Logbook : PresentedList::Plain, timerId);
    closeWithDisposition();
}

void frmPresentMsg::cmdRead_Click()
{
    MarkMessageDelivered(m_timerId);
    closeWithDisposition();
}

// Tells the others first and marks the message delivered afterwards, so the presented message is
// still unmarked while UpdateMessage2ALL works from its labels and boxes.
void frmPresentMsg::cmdPostCompletion_Click()
{
    UpdateMessage2ALL(presentedMessage(), gConciergeName, Clock::now());
    QCoreApplication::processEvents();
    MarkMessageDelivered(m_timerId);
    closeWithDisposition();
}

// Opens the panel that serves both Reply and Forward, and loads the names Forward can send to.
void frmPresentMsg::cmdReply_Click()
{
    // A click that arrives while an earlier one is still being handled is dropped.
    if (m_replyBusy)
        return;
    BusyFlag busy(m_replyBusy);
    setReplyPanelOpen(true);
    // Centred after the panel opens, because the window is then wider: 10455 twips instead of
    // 5925.
    CenterForm(this);
    // Emptied first so that opening the panel again does not list the names twice. If the staff
    // list cannot be had, the box stays empty and a reply can still be sent, since Send Reply does
    // not read it.
    cboConcierges->clear();
    if (const auto staff = GetAllConcierges(false, true, false, true)) {
        cboConcierges->addItems(staff->entries);
        cboConcierges->setCurrentIndex(staff->selected);
    }
    txtMessageText->setFocus();
}

// Returns false after telling the user the box is empty, and leaves *text untouched; callers must
// then send nothing and keep the panel open.
bool frmPresentMsg::takeTypedText(QString* text)
{
    // Blanks count as a reply; only an empty box is refused.
    if (txtMessageText->toPlainText().isEmpty()) {
        Prompt::msgBox(kEmptyReply);
        txtMessageText->setFocus();
        return false;
    }
    QString typed = txtMessageText->toPlainText();
    // With screening on, the masked text replaces the typed text in the result as well as in the
    // box, so what is sent matches what the user sees. The box is rewritten only when masking
    // changed something.
    if (gCardScreening) {
        const QString masked = ScreenOutEveryCard(typed, false);
        if (masked != typed)
            txtMessageText->setPlainText(masked);
        typed = masked;
    }
    *text = typed;
    return true;
}

void frmPresentMsg::cmdSendReply_Click()
{
    QString reply;
    if (!takeTypedText(&reply))
        return;
    ReplyToMessage(presentedMessage(), reply, gConciergeName, Clock::now());
    setReplyPanelOpen(false);
}

void frmPresentMsg::cmdForward_Click()
{
    QString note;
    if (!takeTypedText(&note))
        return;
    // The recipient is whatever name the box shows at the time of the click.
    ForwardMessage(presentedMessage(), note, cboConcierges->currentText(), gConciergeName, Clock::now());
    setReplyPanelOpen(false);
}

void frmPresentMsg::cmdCancel_Click()
{
    setReplyPanelOpen(false);
}

// Follows the box both ways, so clearing the tick withdraws the request.
void frmPresentMsg::chkStopMessenger_Click()
{
    m_deferRequested = chkStopMessenger->isChecked();
}

// Once there is typing, Send Reply becomes the dialog's default button, the one Enter presses when
// the focused widget does not use the key itself.
void frmPresentMsg::txtMessageText_Change()
{
    cmdSendReply->setDefault(true);
}

void frmPresentMsg::imgLogbook_DblClick()
{
    if (!m_host)
        return;
    try {
        if (!m_host->showLogbookEntry(m_logId))
            Prompt::msgBox(QStringLiteral("You already have a Logbook Entry Open, we cannot display another at this "
                                          "time."));
    } catch (const std::exception&) {
        // Opening the entry is an extra; the message still waits for its disposition.
    }
    // Reached whether the entry opened, was refused or failed, so the suggestion and the allowed
    // commands are refreshed in each case.
    Form_Activate();
}

// Each failure below reports its reason and returns early, which leaves the picture visible for
// another try.
void frmPresentMsg::imgMyMessages_DblClick()
{
    const QString path = PersonalMessagePagePath(gConciergeInitials);
    if (path.isEmpty()) {
        reportPageFailure(QStringLiteral("Your initials cannot name a page file."));
        return;
    }
    QString error;
    // The page is created from the template only when it does not exist yet; an existing page goes
    // straight to the insertion.
    if (!QFileInfo::exists(path) &&
        !CreatePersonalMessagePage(MessageCenterTemplate(), gConciergeName, gConciergeInitials, &error)) {
        reportPageFailure(error);
        return;
    }
    const PageInsertion copy = InsertMessagePageRow(path, m_dateTime, m_sender, TrimBlanks(presentedMessage().note));
    if (!copy.ok) {
        reportPageFailure(copy.error);
        return;
    }
    // Checked after the row has been written, so the warning does not undo the copy.
    if (copy.length > kPersonalPageWarnLength)
        Prompt::msgBox(QStringLiteral("ATTENTION:  The first page of your Personal Message Center is approaching its "
                                      "maximum length.  Please edit your Personal Message Center to reduce the size "
                                      "of the first page.  Thank you."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    // A presented message is copied once.
    imgMyMessages->hide();
}

void frmPresentMsg::imgPrint_DblClick()
{
    // A further double click during printing is ignored.
    if (m_printBusy)
        return;
    BusyFlag busy(m_printBusy);
    try {
        frmPrintObj::Show({.reportName = QStringLiteral("PrintMessage"), .reportTitle = QStringLiteral("Message")});
    } catch (const std::exception&) {
        // A print that fails leaves the message as it is.
    }
    Form_Activate();
}

void frmPresentMsg::imgLogo_Click()
{
    if (m_host)
        m_host->showAbout();
    Form_Activate();
}

void frmPresentMsg::picDropDown_Click(int index)
{
    // value() gives null for an index without a box and adds no entry to the map, which operator[]
    // would do.
    QLineEdit* box = txtSelect.value(index);
    if (!box || box->isReadOnly())
        return;
    // The activation after the calendar keeps the date and time the user has chosen.
    m_skipActivation = true;
    // The offsets are design units turned into whole pixels: at 15 twips to the pixel, 255 and 720
    // become 17 to the right and 48 down from the frame's corner.
    const QPoint position = mapToGlobal(picFrame->pos()) + QPoint(255 / kTwipsPerPixel, 720 / kTwipsPerPixel);
    DropDownDateBox(box, this, position);
    Form_Activate();
}

// Shows the pressed arrow until picDropDown_MouseUp puts the normal one back.
void frmPresentMsg::picDropDown_MouseDown(int index)
{
    if (ClickLabel* button = picDropDown.value(index))
        button->setPixmap(DropDownArrow(true));
}

void frmPresentMsg::picDropDown_MouseUp(int index)
{
    if (ClickLabel* button = picDropDown.value(index))
        button->setPixmap(DropDownArrow(false));
}

void frmPresentMsg::txtSelect_KeyDown(int index, int keyCode)
{
    if (QLineEdit* box = txtSelect.value(index))
        StepDateBox(box, keyCode);
}
