// The delivery pop-up: its controls, loading, activation and the refusal of a close without
// a disposition. The commands are in frmPresentMsgCommands.cpp.
#include "frmPresentMsg.h"

#include "ReminderTimeBoxes.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/engine/PrintJob.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kStopCaption = QStringLiteral("Defer Presentation of Remaining Messages Until Next Message Cycle");

// The empty strings become blank lines of the message once the parts are joined.
const QString kDispositionMessage =
    QStringList{
        QStringLiteral("Please select a disposition for this message."),
        QStringLiteral("The available options are:"),
        QString(),
        QString(),
        QStringLiteral("Remind Me Again"),
        QStringLiteral("- Message will be sent to you again at the date and time you select."),
        QString(),
        QStringLiteral("Read and Acknowledged"),
        QStringLiteral("- Message will be flagged for deletion and will not appear again."),
        QString(),
        QStringLiteral("Reply and Send Reply"),
        QStringLiteral("- Reply will be sent and Message will be flagged for deletion and will not appear again."),
        QString(),
        QStringLiteral("And if the Message was sent to multiple recipients . . ."),
        QString(),
        QStringLiteral("Tell All Other Concierges that I have Completed this request"),
        QStringLiteral("- Message will be flagged as completed and will not appear again."),
        QString(),
        QString(),
        QStringLiteral("If this is not a Logbook Message and you wish to review it later"),
        QStringLiteral("remember that you can send it to your personal message center by"),
        QStringLiteral("double-clicking the icon in the upper right hand corner."),
    }
        .join(QLatin1Char('\r'));

// The pop-up on screen, whose controls the message report reads.
QPointer<frmPresentMsg>& currentPopUp()
{
    // A QPointer becomes null when its window is destroyed, so a report that asks afterwards gets
    // no value and does not reach into a dead window. The newest pop-up replaces the one before
    // it.
    static QPointer<frmPresentMsg> window;
    return window;
}

// Gives the report the value of a control by its object name: "lblSender" gives the label's text,
// "chkComplete" gives 1 or 0, and "cmdReply.Visible" gives true or false. Without a pop-up or a
// control of that name the value is invalid. The names set in buildControls are therefore a
// contract with whoever asks here, and renaming a control breaks the lookup.
QVariant controlValue(const QString& control)
{
    frmPresentMsg* window = currentPopUp();
    if (!window)
        return {};
    QString name = control;
    const bool visibility = name.endsWith(QLatin1String(".Visible"));
    // ".Visible" has eight characters with its dot, so "picFrame.Visible" leaves "picFrame".
    if (visibility)
        name.chop(8);
    auto* widget = window->findChild<QWidget*>(name);
    if (!widget)
        return {};
    // isHidden() tells how the control itself was set. isVisible() would also be false whenever
    // the window around it is not on screen.
    if (visibility)
        return !widget->isHidden();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        return check->isChecked() ? 1 : 0;
    // Other kinds of control, such as the QTextEdit of the reply, give no value.
    return {};
}

// Hands the widget back in its own type, so it can be created, named and assigned in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

ClickLabel* picture(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap, const QString& tip)
{
    auto* image = named(new ClickLabel(QString(), parent), name);
    image->setPixmap(CachedStandardIcon(pixmap).pixmap(32, 32));
    image->setToolTip(tip);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = named(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The box's text with the line breaks the stored texts use (the box itself keeps bare line feeds).
QString boxText(const QPlainTextEdit* box)
{
    // toPlainText() separates lines by a bare line feed, so "a\nb" becomes "a\r\nb" and no
    // carriage return is doubled.
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QLineEdit* entryBox(QWidget* parent, const QString& name)
{
    auto* box = named(new QLineEdit(parent), name);
    // Read-only and not disabled, so the text can still be selected and copied.
    box->setReadOnly(true);
    return box;
}

} // namespace

frmPresentMsg::frmPresentMsg(MessengerHost* host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmPresentMsg"));
    setWindowTitle(QStringLiteral("Zedodidur Messenger"));
    // Must come first: Form_Load at the end of the constructor already sets texts and hides panels
    // of these controls.
    buildControls();
    ForwardFunctionKeys(this);
    // The static makes the registration happen once, with the first pop-up. It serves later ones
    // too, because controlValue looks up the current window at each call.
    static const bool registered = [] {
        RegisterPrintContext(QStringLiteral("frmPresentMsg"), &controlValue);
        return true;
    }();
    Q_UNUSED(registered);
    currentPopUp() = this;
    Form_Load();
}

frmPresentMsg::~frmPresentMsg() = default;

// Creates the controls for every kind of message at once. Which of them are seen is settled
// afterwards by Form_Load, Form_Activate and setReplyPanelOpen.
void frmPresentMsg::buildControls()
{
    auto* left = new QWidget(this);
    // The narrow window less the layout's margins of 9 pixels on the left and right. The width is
    // fixed, so this part keeps its shape when the window widens for a reply.
    left->setFixedWidth(kNarrowTwips / kTwipsPerPixel - 2 * 9);

    // Heading: the logo, and the pictures of the commands on the right.
    imgLogo = picture(this, QStringLiteral("imgLogo"), QStyle::SP_MessageBoxInformation,
                      QStringLiteral("Double Click to Show the About Box"));
    auto* title = new QLabel(QStringLiteral("Zedodidur Messenger"), left);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    imgPrint = picture(this, QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                       QStringLiteral("DoubleClick to Print Details"));
    imgLogbook = picture(this, QStringLiteral("imgLogbook"), QStyle::SP_FileDialogContentsView,
                         QStringLiteral("DoubleClick to Open the Logbook Entry"));
    imgMyMessages = picture(this, QStringLiteral("imgMyMessages"), QStyle::SP_DialogSaveButton,
                            QStringLiteral("DoubleClick to Send to Your Personal Message Center"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(imgLogo);
    heading->addWidget(title, 1);
    heading->addWidget(imgPrint);
    heading->addWidget(imgLogbook);
    heading->addWidget(imgMyMessages);

    lblTarget = valueLabel(left, QStringLiteral("lblTarget"));
    lblDateTime = valueLabel(left, QStringLiteral("lblDateTime"));
    lblSender = valueLabel(left, QStringLiteral("lblSender"));
    lblCrtDateTime = valueLabel(left, QStringLiteral("lblCrtDateTime"));
    auto* labels = new QFormLayout;
    labels->addRow(QStringLiteral("Message Sent To:"), lblTarget);
    labels->addRow(QStringLiteral("Time and Date:"), lblDateTime);
    labels->addRow(QStringLiteral("Message Sent From:"), lblSender);
    labels->addRow(QStringLiteral("Message Created:"), lblCrtDateTime);

    // The entry of a reminder, covered by the note of a plain message.
    auto* entry = new QWidget(left);
    txtName = entryBox(entry, QStringLiteral("txtName"));
    txtType = entryBox(entry, QStringLiteral("txtType"));
    txtRefDate = entryBox(entry, QStringLiteral("txtRefDate"));
    txtArrivalDate = entryBox(entry, QStringLiteral("txtArrivalDate"));
    txtRoomNumber = entryBox(entry, QStringLiteral("txtRoomNumber"));
    txtDescription = named(new QPlainTextEdit(entry), QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    chkComplete = named(new QCheckBox(QStringLiteral("Entry is Complete"), entry), QStringLiteral("chkComplete"));
    chkComplete->setToolTip(QStringLiteral("Note:  Used only for display purposes (lighter text color)"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(txtRefDate);
    dates->addWidget(new QLabel(QStringLiteral("Arriving:"), entry));
    dates->addWidget(txtArrivalDate);
    auto* room = new QHBoxLayout;
    room->addWidget(txtRoomNumber);
    room->addWidget(chkComplete);
    auto* entryForm = new QFormLayout(entry);
    entryForm->setContentsMargins(0, 0, 0, 0);
    entryForm->addRow(QStringLiteral("Name:"), txtName);
    entryForm->addRow(QStringLiteral("Type of Entry:"), txtType);
    entryForm->addRow(QStringLiteral("Reference Date:"), dates);
    entryForm->addRow(QStringLiteral("Room Number:"), room);
    entryForm->addRow(new QLabel(QStringLiteral("Descriptive Text:"), entry));
    entryForm->addRow(txtDescription);
    picFrame = named(new QFrame(left), QStringLiteral("picFrame"));
    picFrame->setAutoFillBackground(true);
    txtNote = named(new QPlainTextEdit(picFrame), QStringLiteral("txtNote"));
    txtNote->setReadOnly(true);
    auto* noteLayout = new QVBoxLayout(picFrame);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(txtNote);
    auto* content = new QGridLayout;
    content->addWidget(entry, 0, 0);
    // Both widgets share cell (0, 0). picFrame was created later and so lies on top, and its
    // filled background covers the entry for as long as it is shown; hiding it uncovers the entry.
    content->addWidget(picFrame, 0, 0);

    // The dispositions, covered by picHide while the reply panel is open.
    m_dispositionArea = new QWidget(left);
    picReminder = named(new QFrame(m_dispositionArea), QStringLiteral("picReminder"));
    // The index is part of the object name, so a lookup by name has to ask for "txtSelect(0)",
    // brackets included.
    txtSelect[0] = named(new QLineEdit(picReminder), QStringLiteral("txtSelect(0)"));
    txtSelect[0]->setFixedWidth(86);
    picDropDown[0] = named(new ClickLabel(QString(), picReminder), QStringLiteral("picDropDown(0)"));
    auto* reminderTime = new QHBoxLayout;
    reminderTime->addWidget(txtSelect[0]);
    reminderTime->addWidget(picDropDown[0]);
    reminderTime->addWidget(new QLabel(QStringLiteral("at:"), picReminder));
    for (int i = 0; i < 3; ++i) {
        cboTime[i] = named(new QComboBox(picReminder), QStringLiteral("cboTime(%1)").arg(i));
        cboTime[i]->addItems(ReminderTimeEntries(i));
        // Cleared before the signal is connected. A change after that calls cboTime_Click, which
        // writes to lblTime, and that label is created only further down.
        cboTime[i]->setCurrentIndex(-1);
        reminderTime->addWidget(cboTime[i]);
        connect(cboTime[i], &QComboBox::currentIndexChanged, this, [this, i] { cboTime_Click(i); });
    }
    reminderTime->addStretch(1);
    auto* reminder = new QVBoxLayout(picReminder);
    reminder->setContentsMargins(0, 0, 0, 0);
    reminder->setSpacing(2);
    reminder->addWidget(new QLabel(QStringLiteral("Remind me again:"), picReminder));
    reminder->addLayout(reminderTime);
    cmdRemind =
        named(new QPushButton(QStringLiteral("&Remind Me Again"), m_dispositionArea), QStringLiteral("cmdRemind"));
    cmdRead =
        named(new QPushButton(QStringLiteral("Read and &Acknowledged"), m_dispositionArea), QStringLiteral("cmdRead"));
    cmdPostCompletion =
        named(new QPushButton(QStringLiteral("Tell All Others that I have Completed this request"), m_dispositionArea),
              QStringLiteral("cmdPostCompletion"));
    cmdReply = named(new QPushButton(QStringLiteral("Reply/Forward"), m_dispositionArea), QStringLiteral("cmdReply"));
    // The box's caption is longer than the window is wide: it wraps beside the box and ticks it too.
    chkStopMessenger = named(new QCheckBox(m_dispositionArea), QStringLiteral("chkStopMessenger"));
    // The check box has no text of its own, so it is given the caption as a name for screen
    // readers.
    chkStopMessenger->setAccessibleName(kStopCaption);
    auto* stopCaption = new ClickLabel(kStopCaption, m_dispositionArea);
    stopCaption->setWordWrap(true);
    // click() acts like a press on the box: it also emits clicked, so chkStopMessenger_Click runs.
    // setChecked() would change the tick without that.
    connect(stopCaption, &ClickLabel::clicked, chkStopMessenger, &QCheckBox::click);
    auto* stop = new QHBoxLayout;
    stop->addWidget(chkStopMessenger, 0, Qt::AlignTop);
    stop->addWidget(stopCaption, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdRemind, 0, 0);
    buttons->addWidget(cmdRead, 0, 1);
    buttons->addWidget(cmdPostCompletion, 1, 0, 1, 2);
    buttons->addWidget(cmdReply, 2, 0, 1, 2);
    auto* disposition = new QVBoxLayout(m_dispositionArea);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(picReminder);
    disposition->addLayout(buttons);
    disposition->addLayout(stop);

    lblTimerID = named(new QLabel(left), QStringLiteral("lblTimerID"));
    lblLogID = named(new QLabel(left), QStringLiteral("lblLogID"));
    lblTime = named(new QLabel(QStringLiteral("12:00 AM"), left), QStringLiteral("lblTime"));
    // Hidden, but still children of the window, so controlValue finds them by name and can hand
    // out their texts.
    for (QLabel* hidden : {lblTimerID, lblLogID, lblTime})
        hidden->hide();

    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(heading);
    leftLayout->addLayout(labels);
    leftLayout->addLayout(content, 1);
    leftLayout->addWidget(m_dispositionArea);

    // The reply panel right of the narrow window's edge.
    m_replyPanel = new QWidget(this);
    txtMessageText = named(new QTextEdit(m_replyPanel), QStringLiteral("txtMessageText"));
    txtMessageText->setAcceptRichText(false);
    cmdSendReply = named(new QPushButton(QStringLiteral("Send Reply"), m_replyPanel), QStringLiteral("cmdSendReply"));
    cboConcierges = named(new QComboBox(m_replyPanel), QStringLiteral("cboConcierges"));
    cboConcierges->setEditable(true);
    cmdForward = named(new QPushButton(QStringLiteral("Forward to ->"), m_replyPanel), QStringLiteral("cmdForward"));
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), m_replyPanel), QStringLiteral("cmdCancel"));
    auto* forward = new QHBoxLayout;
    forward->addWidget(cmdForward);
    forward->addWidget(cboConcierges, 1);
    auto* replyButtons = new QHBoxLayout;
    replyButtons->addWidget(cmdSendReply);
    replyButtons->addStretch(1);
    replyButtons->addWidget(cmdCancel);
    auto* replyLayout = new QVBoxLayout(m_replyPanel);
    replyLayout->setContentsMargins(0, 0, 0, 0);
    replyLayout->addWidget(new QLabel(QStringLiteral("Your reply or note:"), m_replyPanel));
    replyLayout->addWidget(txtMessageText, 1);
    replyLayout->addLayout(replyButtons);
    replyLayout->addLayout(forward);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(left);
    // The stretch goes to the reply panel, which thus takes up the width gained when the window
    // widens.
    layout->addWidget(m_replyPanel, 1);

    // Belongs to no layout, because it has to lie over the dispositions. placeHideFrame gives it
    // its position and has to run again whenever they move.
    picHide = named(new QFrame(this), QStringLiteral("picHide"));
    picHide->setFrameShape(QFrame::StyledPanel);
    picHide->setAutoFillBackground(true);

    connect(cmdRemind, &QPushButton::clicked, this, &frmPresentMsg::cmdRemind_Click);
    connect(cmdRead, &QPushButton::clicked, this, &frmPresentMsg::cmdRead_Click);
    connect(cmdPostCompletion, &QPushButton::clicked, this, &frmPresentMsg::cmdPostCompletion_Click);
    connect(cmdReply, &QPushButton::clicked, this, &frmPresentMsg::cmdReply_Click);
    connect(cmdSendReply, &QPushButton::clicked, this, &frmPresentMsg::cmdSendReply_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmPresentMsg::cmdForward_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPresentMsg::cmdCancel_Click);
    connect(chkStopMessenger, &QCheckBox::clicked, this, &frmPresentMsg::chkStopMessenger_Click);
    connect(txtMessageText, &QTextEdit::textChanged, this, &frmPresentMsg::txtMessageText_Change);
    connect(imgLogbook, &ClickLabel::doubleClicked, this, &frmPresentMsg::imgLogbook_DblClick);
    connect(imgMyMessages, &ClickLabel::doubleClicked, this, &frmPresentMsg::imgMyMessages_DblClick);
    connect(imgPrint, &ClickLabel::doubleClicked, this, &frmPresentMsg::imgPrint_DblClick);
    connect(imgLogo, &ClickLabel::clicked, this, &frmPresentMsg::imgLogo_Click);
    connect(picDropDown[0], &ClickLabel::clicked, this, [this] { picDropDown_Click(0); });
    picDropDown[0]->installEventFilter(this);
    // The filter sees the keys of the date box before the box does, which lets eventFilter use
    // some of them to step the date.
    txtSelect[0]->installEventFilter(this);
    SelectAllOnFocus(txtSelect[0]);
}

// Runs at the end of the constructor, before any message is filled in, and so sets only what holds
// for every message. What depends on the recipient and the sender waits for Form_Activate.
void frmPresentMsg::Form_Load()
{
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    picDropDown[0]->setPixmap(DropDownArrow(false));
    m_disposition = false;
    // The design state: no reminder panel, no note panel, the reply panel closed.
    picReminder->hide();
    picFrame->hide();
    setReplyPanelOpen(false);
}

void frmPresentMsg::Form_Activate()
{
    m_activatedOnce = true;
    // The flag is good for one activation: it is cleared here, this call leaves the controls
    // alone, and the next one sets them again.
    if (m_skipActivation) {
        m_skipActivation = false;
        return;
    }
    // The reminder belongs to its recipient alone; the name must match exactly.
    if (m_target == gConciergeName) {
        cmdRemind->show();
        picReminder->show();
        // The interval counts minutes, and 60LL keeps the product in 64 bits. With 15 minutes at
        // 11:50 PM the suggestion is 12:05 AM of the next day, which is why the date box is filled
        // from the suggestion too and not from today.
        const QDateTime suggestion = Clock::now().addSecs(60LL * GetIntegerValue(QStringLiteral("ResendInterval")));
        txtSelect[0]->setText(Vb::shortDate(suggestion.date()));
        // The time has to be set before SetTimeCombos reads it. For "12:05 AM" the combos show 12,
        // 00 and AM, while the kept time stays exact.
        setReminderTime(Vb::Format(suggestion, QStringLiteral("hh:mm AM/PM")));
        SetTimeCombos();
    } else {
        cmdRemind->hide();
    }
    // A restricted user may still reply, but the controls for forwarding are taken away.
    if (gRestricted) {
        cmdForward->hide();
        cboConcierges->hide();
    }
    const QString& sender = m_sender;
    // The button to tell the others makes sense only for a message sent to several people. This is
    // read from a mark anywhere in the sender's text, in upper or lower case: "Front Desk (2 all)"
    // shows the button, "Front Desk" does not.
    cmdPostCompletion->setVisible(sender.contains(QLatin1String("(2 ALL)"), Qt::CaseInsensitive) ||
                                  sender.contains(QLatin1String("(2 Group)"), Qt::CaseInsensitive));
    // Only the beginning of the sender's text counts: "Quick Viewer 2" gets no reply button, while
    // a sender with these words further on keeps it.
    cmdReply->setVisible(!sender.startsWith(QLatin1String("Quick Viewer"), Qt::CaseInsensitive));
    m_skipActivation = false;
}

void frmPresentMsg::SetTimeCombos()
{
    // The combos report each change made here as well. The flag keeps cboTime_Click from answering
    // with the rounded time, which would turn "12:05 AM" into "12:00 AM".
    m_settingTime = true;
    SetTimeCombosFrom(m_reminderTime, cboTime);
    m_settingTime = false;
}

void frmPresentMsg::cboTime_Click(int)
{
    if (m_settingTime)
        return;
    setReminderTime(TimeOfCombos(cboTime));
}

// True refuses the close. A window that is not on screen is let go without the message, as nobody
// could choose a disposition in it.
bool frmPresentMsg::Form_QueryUnload()
{
    if (m_disposition || !isVisible())
        return false;
    Prompt::msgBox(kDispositionMessage);
    return true;
}

// The way out for a command that has dealt with the message. It calls the base class directly,
// past the check in done(), and sets the flag first so that a close event on the way is let
// through as well.
void frmPresentMsg::closeWithDisposition()
{
    m_disposition = true;
    QDialog::done(QDialog::Accepted);
}

// accept() and reject() both end here, so Escape, too, is held back until a disposition is chosen.
void frmPresentMsg::done(int result)
{
    if (Form_QueryUnload())
        return;
    QDialog::done(result);
}

void frmPresentMsg::closeEvent(QCloseEvent* event)
{
    // A refused close ends here. The base class would call reject() and through it done(), which
    // would show the message a second time.
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmPresentMsg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate sets m_activatedOnce, so centring and activation belong to the first showing;
    // a window shown again keeps its place and what the user has set.
    if (!m_activatedOnce) {
        CenterForm(this);
        Form_Activate();
    }
    // Comes last because Form_Activate shows and hides buttons, which can change the size of the
    // area the frame has to cover.
    placeHideFrame();
}

void frmPresentMsg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The frame is in no layout, so it has to follow each new size by hand.
    placeHideFrame();
}

void frmPresentMsg::placeHideFrame()
{
    if (!m_dispositionArea->parentWidget())
        return;
    const QWidget* left = m_dispositionArea->parentWidget();
    // The area's position is relative to the left part, but the frame is a child of the window,
    // hence the mapping: with the left part at (9, 9) and the area at (0, 400) the frame goes to
    // (9, 409).
    picHide->setGeometry(QRect(left->mapTo(this, m_dispositionArea->pos()), m_dispositionArea->size()));
    // Raising only settles what lies on top; it does not show a hidden frame.
    picHide->raise();
}

// Panel, cover and window width change together here. While the reply is open the dispositions are
// covered, so no button among them can be clicked. The width is fixed in both states, which leaves
// only the height to the user.
void frmPresentMsg::setReplyPanelOpen(bool open)
{
    m_replyPanel->setVisible(open);
    picHide->setVisible(open);
    setFixedWidth((open ? kWideTwips : kNarrowTwips) / kTwipsPerPixel);
    placeHideFrame();
}

bool frmPresentMsg::replyPanelOpen() const
{
    // Asks how the panel was set, so the answer is right even before the window is on screen, when
    // isVisible() would be false.
    return !m_replyPanel->isHidden();
}

bool frmPresentMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picDropDown[0]) {
        // Losing the focus counts as a release, for a press whose release does not reach the
        // picture. These events are passed on below, so the click still arrives.
        if (event->type() == QEvent::MouseButtonPress)
            picDropDown_MouseDown(0);
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusOut)
            picDropDown_MouseUp(0);
    } else if (watched == txtSelect[0] && event->type() == QEvent::KeyPress) {
        const int keyCode = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key());
        // Code 0 is a key that does not step the date and is left to the box. A stepping key is
        // used up here.
        if (keyCode != 0) {
            txtSelect_KeyDown(0, keyCode);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Has to run before the window is first shown: Form_Activate compares m_target with the logged-on
// user and reads m_sender to decide which buttons appear. The values are kept in members beside
// the labels, so the code need not read them back from the screen.
void frmPresentMsg::showHeader(const QString& target, const QString& sender, const QString& dateTime, qint32 timerId)
{
    m_target = target;
    m_sender = sender;
    m_dateTime = dateTime;
    m_timerId = timerId;
    lblTarget->setText(target);
    lblSender->setText(sender);
    lblDateTime->setText(dateTime);
    lblTimerID->setText(QString::number(timerId));
}

// The number is kept as a member for the code and as text in a hidden label.
void frmPresentMsg::showLogId(qint32 logId)
{
    m_logId = logId;
    lblLogID->setText(QString::number(logId));
}

// Keeps the member and the hidden label in step. A change of the time should go through here, or
// the label would show an old one.
void frmPresentMsg::setReminderTime(const QString& time)
{
    m_reminderTime = time;
    lblTime->setText(time);
}

// Collects the message as the window shows it: timer number and sender come from the members
// showHeader set, the rest from the read-only boxes. The two texts that can have several lines go
// through boxText, so they leave with the stored kind of line break.
PresentedMessage frmPresentMsg::presentedMessage() const
{
    PresentedMessage message;
    message.timerId = m_timerId;
    message.sender = m_sender;
    message.note = boxText(txtNote);
    message.guestName = txtName->text();
    message.entryType = txtType->text();
    message.referDate = txtRefDate->text();
    message.description = boxText(txtDescription);
    return message;
}
