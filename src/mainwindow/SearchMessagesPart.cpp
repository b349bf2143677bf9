// The message controls of the main window: the send panel of the Messages tab, the message
// buttons and the Manage Messages pane of the Administration tab.
#include "SearchMessagesPart.h"

#include "SearchDesign.h"
#include "frmSearch.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include "MainWindowGlobals.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/OutsidePrograms.h>
#include <common/SqlText.h>
#include <messages/MessagePages.h>
#include <messages/MessageScreen.h>
#include <messages/MessageSearch.h>
#include <messages/MessageStore.h>
#include <messages/RecipientLists.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <startup/OptionNames.h>

using namespace DesignParts;

namespace {

// The exact text pbMailAlert_Click looks for in the window title. The notice is cut off only if
// the title holds it character for character, spaces and comma included.
const QString kMailNotice = QStringLiteral("  ~~~  You,ve Got Mail!");
const QString kNoMessagingRight = QStringLiteral("You are not authorized to use any Messaging Tab Features.");
const QString kChooseRecipients = QStringLiteral("Please select the message recipient(s).  Thank you.");
const QString kChooseName = QStringLiteral("Please select the Zedodidur Name.  Thank you.");
const QString kNoDelete = QStringLiteral("Press <No> if you DO NOT wish to delete.");
// Used for the label's first caption and again by setMessagesByName, so the date caption has a
// single wording.
const QString kSortedByDate = QStringLiteral("Sorted by Message Date and Time");

// One column of the message list. The position in the array is the grid column number, which other
// methods use as a plain index.
struct MessageColumn
{
    const char* heading;
    int width;
};
// The order must match the row built in SearchMessages: date, recipient, text, an empty cell,
// timer id, sender. Columns 4 and 5 have width 0 but carry data: grdMessages_DblClick reads the id
// from 4 and the sender from 5. Moving a column means changing those indexes, the sort columns 0
// and 1, and the text column 2.
constexpr MessageColumn kMessageColumns[] = {
    {"Message Date & Time", 1980}, {"Sent to", 1800}, {"Message Text", 3320}, {"", 195}, {"0", 0}, {"Sent from", 0},
};

// The box takes ownership of the layout, and the widgets in it become children of the box.
QGroupBox* frame(const QString& title, QLayout* content)
{
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

// The layout has no parent yet. The widgets get theirs once the caller adds the layout to one that
// is installed on a widget.
QVBoxLayout* column(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QVBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return layout;
}

} // namespace

// Keeps just the reference to the main window, which must outlive the part. The controls are
// created by buildTab and buildManageMessagesPane, so handlers that touch them need those calls
// first.
SearchMessagesPart::SearchMessagesPart(frmSearch& frame) : w(frame) {}

// Defaulted here, where GridListFill.h is included and the type held by m_messageFill is complete.
SearchMessagesPart::~SearchMessagesPart() = default;

// ---- design -------------------------------------------------------------------------------

QWidget* SearchMessagesPart::buildTab(MSFlexGrid* sentGrid, MSFlexGrid* dueGrid)
{
    // Builds the left side with the two grids, which the caller creates and the page takes over as
    // children, and the send panel on the right. Several controls made here are placed or
    // connected only in buildSendPanel.
    auto* page = new QWidget;
    datepickMessages = SearchDesign::datePicker(QStringLiteral("datepickMessages"), 1500);
    timepickMessages = named(new QTimeEdit, QStringLiteral("timepickMessages"));
    timepickMessages->setDisplayFormat(QStringLiteral("hh:mm AP"));
    pbSendMsg = button(QStringLiteral("pbSendMsg"), QString());
    pbMessageCenter = button(QStringLiteral("pbMessageCenter"), QString());
    pbMailAlert = button(QStringLiteral("pbMailAlert"), QString());
    connect(pbMessageCenter, &QPushButton::clicked, this, &SearchMessagesPart::pbMessageCenter_Click);
    connect(pbMailAlert, &QPushButton::clicked, this, &SearchMessagesPart::pbMailAlert_Click);
    chkWebMessage = named(new QCheckBox(QStringLiteral("Send to Message Center")), QStringLiteral("chkWebMessage"));
    lstConcierges = named(new QListWidget, QStringLiteral("lstConcierges"));
    lstConcierges->setFixedWidth(px(2700));
    lblTime = named(new QLabel, QStringLiteral("lblTime"));

    auto* grids = new QVBoxLayout;
    grids->addLayout(SearchDesign::row({pbMailAlert, pbMessageCenter, lblTime}));
    grids->addWidget(sentGrid, 1);
    grids->addWidget(dueGrid, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(grids, 1);
    // Has to come after the creation of lstConcierges, pbSendMsg, chkWebMessage and the date and
    // time pickers, because buildSendPanel uses those pointers.
    layout->addWidget(buildSendPanel());
    return page;
}

// Expects the controls buildTab has already created, adds the remaining ones, and returns a panel
// without a parent that the caller's layout adopts.
QWidget* SearchMessagesPart::buildSendPanel()
{
    lstSelected = named(new QListWidget, QStringLiteral("lstSelected"));
    connect(lstConcierges, &QListWidget::itemDoubleClicked, this, [this] { lstConcierges_DblClick(); });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this] { lstSelected_DblClick(); });
    cmdNow = button(QStringLiteral("cmdNow"), QStringLiteral("Set as &Now"));
    connect(cmdNow, &QPushButton::clicked, this, &SearchMessagesPart::cmdNow_Click);
    chkUrgentMsg = named(new QCheckBox(QStringLiteral("Flag as Urgent")), QStringLiteral("chkUrgentMsg"));
    txtMessageText = named(new QTextEdit, QStringLiteral("txtMessageText"));
    // Pasted text loses its formatting, in line with sending, which reads the box through
    // toPlainText.
    txtMessageText->setAcceptRichText(false);
    connect(txtMessageText, &QTextEdit::textChanged, this, &SearchMessagesPart::txtMessageText_Change);
    cmdSpellCheck = button(QStringLiteral("cmdSpellCheck"), QStringLiteral("Spell Check"));
    connect(cmdSpellCheck, &QPushButton::clicked, this, &SearchMessagesPart::cmdSpellCheck_Click);
    connect(pbSendMsg, &QPushButton::clicked, this, &SearchMessagesPart::pbSendMsg_Click);

    auto* recipients = new QHBoxLayout;
    recipients->addLayout(column({new QLabel(QStringLiteral("Available (Dbl-Click to add)")), lstConcierges}));
    recipients->addLayout(column({new QLabel(QStringLiteral("Recipients(s)")), lstSelected}));
    auto* options = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("Deliver:")), datepickMessages,
                                                           new QLabel(QStringLiteral("at:")), timepickMessages, cmdNow,
                                                           chkUrgentMsg, chkWebMessage})
        options->addWidget(widget);
    options->addStretch(1);
    auto* text = new QVBoxLayout;
    text->addWidget(txtMessageText, 1);
    auto* textButtons = new QHBoxLayout;
    textButtons->addWidget(cmdSpellCheck);
    textButtons->addStretch(1);
    textButtons->addWidget(pbSendMsg);
    text->addLayout(textButtons);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame(QStringLiteral("Select Message Recipient(s)"), recipients), 1);
    layout->addWidget(frame(QStringLiteral("Send Options"), options));
    layout->addWidget(frame(QStringLiteral("Message Text"), text), 1);
    return panel;
}

// The pane must already have a QVBoxLayout with at least one item at the top and a stretch as its
// last item. The search button is handed back through the reference, so the caller can keep its
// own pointer to it.
void SearchMessagesPart::buildManageMessagesPane(QWidget* pane, QPushButton*& search)
{
    w.lblCaption[46] = named(new QLabel(QStringLiteral("Message Sent from:")), QStringLiteral("lblCaption"), 46);
    lblSentFrom = named(new QLabel, QStringLiteral("lblSentFrom"));
    auto* sentFrom = new QHBoxLayout;
    sentFrom->setSpacing(px(90));
    sentFrom->addWidget(w.lblCaption[46]);
    sentFrom->addWidget(lblSentFrom);
    sentFrom->addStretch(1);
    // Inserted at 1 for now. The four later insertions at 1 to 4 push this line down to 5, and the
    // buttons then go in at 6, right below it.
    static_cast<QVBoxLayout*>(pane->layout())->insertLayout(1, sentFrom);

    static const QStringList whichCaptions = {QStringLiteral("Read"), QStringLiteral("Unread")};
    static const QStringList getCaptions = {QStringLiteral("Get ALL"), QStringLiteral("Get All Sent TO"),
                                            QStringLiteral("Get All Sent BY"), QStringLiteral("Get All by Date")};
    static const QStringList deleteCaptions = {QStringLiteral("Delete All READ"), QStringLiteral("Delete All Sent TO"),
                                               QStringLiteral("Delete By DATE"), QStringLiteral("Delete All Sent BY")};
    // Each option array is a group of its own in its own frame, so "no purge chosen" stays possible.
    const auto options = [this](QMap<int, QRadioButton*>& array, const QString& name, const QStringList& captions,
                                void (SearchMessagesPart::*handler)(int)) {
        auto* layout = new QVBoxLayout;
        for (int i = 0; i < captions.size(); ++i) {
            array[i] = named(new QRadioButton(captions.at(i)), name, i);
            // The index and the handler are captured by value because the loop variable is gone
            // when the click comes. QRadioButton emits clicked for a user's click but not for
            // setChecked, so the handlers can call setChecked without running themselves again.
            connect(array[i], &QRadioButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
            layout->addWidget(array[i]);
        }
        return layout;
    };
    auto* whichLayout = options(optWhich, QStringLiteral("optWhich"), whichCaptions, &SearchMessagesPart::optWhich_Click);
    auto* getLayout =
        options(optGetMessage, QStringLiteral("optGetMessage"), getCaptions, &SearchMessagesPart::optGetMessage_Click);
    auto* deleteLayout = options(optDeleteMessage, QStringLiteral("optDeleteMessage"), deleteCaptions,
                                 &SearchMessagesPart::optDeleteMessage_Click);
    // The pane opens on Unread and Get ALL. Since setChecked does not run the click handlers, the
    // matching state is set by hand here: the disabled "Delete All READ" below and the caption
    // "Delete Selected Message" further down.
    optWhich[1]->setChecked(true);
    optGetMessage[0]->setChecked(true);
    optDeleteMessage[0]->setEnabled(false);
    fraFrame[0] = named(frame(QStringLiteral("Search Options"), getLayout), QStringLiteral("fraFrame"), 0);
    fraFrame[1] =
        named(frame(QStringLiteral("Delete Options for Unread Messages"), deleteLayout), QStringLiteral("fraFrame"), 1);
    fraFrame[2] = named(frame(QStringLiteral("Select"), whichLayout), QStringLiteral("fraFrame"), 2);

    cboMsgNames = named(new QComboBox, QStringLiteral("cboMsgNames"));
    // The user may type a name, but NoInsert keeps typed text out of the list. That matters
    // because chosenMessageName accepts only text that matches an entry.
    cboMsgNames->setEditable(true);
    cboMsgNames->setInsertPolicy(QComboBox::NoInsert);
    cboMsgNames->setMinimumWidth(px(2700));
    // The activated signal comes from a user's choice, so refilling the box in fillMessageNames
    // does not trigger this handler.
    connect(cboMsgNames, &QComboBox::activated, this, [this] { cboMsgNames_Click(); });
    datepickSearchMessages = named(new QDateEdit, QStringLiteral("datepickSearchMessages"));
    datepickSearchMessages->setCalendarPopup(true);
    datepickSearchMessages->setDisplayFormat(Vb::shortDateFormat());
    datepickSearchMessages->setFixedWidth(px(1500));
    search = button(QStringLiteral("pbSearch"), QString(), 4);
    connect(search, &QPushButton::clicked, this, &SearchMessagesPart::SearchMessages);
    for (int i = 0; i < 3; ++i) {
        pbMsgButton[i] = button(QStringLiteral("pbMsgButton"), QString(), i);
        connect(pbMsgButton[i], &QPushButton::clicked, this, [this, i] { pbMsgButton_Click(i); });
    }
    pbMsgButton[1]->setText(QStringLiteral("Delete Selected Message"));
    pbMsgButton[2]->setText(QStringLiteral("Delete Selected Messages"));
    // Opening an entry and acting on a single message both need a chosen row, so these two stay
    // disabled until grdMessages_DblClick enables them. Button 2 works from the delete options and
    // needs no row.
    pbMsgButton[0]->setEnabled(false);
    pbMsgButton[1]->setEnabled(false);
    grdMessages = named(new MSFlexGrid, QStringLiteral("grdMessages"));
    grdMessages->setCols(6);
    // Row 0 is the heading, so a grid with one row is an empty list, and messages start at row 1.
    grdMessages->setRows(1);
    for (int col = 0; col < 6; ++col) {
        grdMessages->setTextMatrix(0, col, QString::fromUtf8(kMessageColumns[col].heading));
        grdMessages->setColWidth(col, kMessageColumns[col].width);
        grdMessages->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(grdMessages, &MSFlexGrid::DblClick, this, [this] { grdMessages_DblClick(grdMessages->MouseRow()); });
    txtMsgMgrText = named(new QLineEdit, QStringLiteral("txtMsgMgrText"));
    txtMsgMgrText->setReadOnly(true);
    // A hidden text copy of the chosen message's id. ResendOrDeleteMessage acts on m_timerId, not
    // on this label.
    lblTimerID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblTimerID"));
    lblTimerID->hide();
    auto* sort = named(new ClickLabel(kSortedByDate), QStringLiteral("lblMessageSort"));
    connect(sort, &ClickLabel::clicked, this, &SearchMessagesPart::lblMessageSort_Click);
    lblMessageSort = sort;

    auto* choices = new QHBoxLayout;
    choices->addWidget(fraFrame[2]);
    choices->addWidget(fraFrame[0]);
    choices->addWidget(fraFrame[1]);
    auto* picks = new QVBoxLayout;
    picks->addWidget(new QLabel(QStringLiteral("Zedodidur:")));
    picks->addWidget(cboMsgNames);
    picks->addWidget(new QLabel(QStringLiteral("Delivery Date (Opt):")));
    picks->addWidget(datepickSearchMessages);
    auto* note = new QLabel(QStringLiteral("(Note: All Messages Dated PRIOR to the Selected Date)"));
    note->setWordWrap(true);
    note->setMaximumWidth(px(2700));
    picks->addWidget(note);
    picks->addWidget(search);
    picks->addStretch(1);
    choices->addLayout(picks);
    choices->addStretch(1);
    // The insertion positions depend on each other. After these calls the order is 1 choices, 2
    // sort label, 3 list, 4 message text, 5 the "Message Sent from:" line inserted earlier, 6
    // buttons. Adding a row in between shifts the numbers after it.
    auto* layout = static_cast<QVBoxLayout*>(pane->layout());
    layout->insertLayout(1, choices);
    layout->insertWidget(2, lblMessageSort);
    layout->insertWidget(3, grdMessages, 1);
    layout->insertWidget(4, txtMsgMgrText);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(pbMsgButton[i]);
    buttons->addStretch(1);
    buttons->addWidget(lblTimerID);
    layout->insertLayout(6, buttons);
    // The pane's stretch is no longer needed: the list takes the room.
    delete layout->takeAt(layout->count() - 1);
}

// ---- the tab ------------------------------------------------------------------------------

void SearchMessagesPart::prepareTab()
{
    // Refreshes the parts of the tab that go stale: the available names, the displayed time and
    // the delivery time.
    fillAvailableRecipients();
    lblTime->setText(Vb::Format(Clock::now(), QStringLiteral("hh:mm AM/PM")));
    SetMessageTimeNow();
    // The send button is hidden for the guest viewer, and for a restricted user while the
    // kNoMessaging option is on. With the option on, an unrestricted user still sees it.
    // pbSendMsg_Click checks the right again at the click.
    pbSendMsg->setVisible(gConciergeName != kGuestViewerName &&
                          !(GetBooleanValue(BoolOption::kNoMessaging) && gRestricted));
}

void SearchMessagesPart::resetState()
{
    setMessagesByName(false);
}

// Keeps the sort key and the label in step. The key also goes into the next search as its sort
// order, so changing one without the other would mislabel the list.
void SearchMessagesPart::setMessagesByName(bool byName)
{
    messageSortKey = byName ? QStringLiteral("Name") : QStringLiteral("Date");
    // The label exists only once the Manage Messages pane has been built, and this can be called
    // before that.
    if (lblMessageSort)
        lblMessageSort->setText(byName ? QStringLiteral("Sorted by Zedodidur Sent To") : kSortedByDate);
}

// ---- the send panel -----------------------------------------------------------------------

void SearchMessagesPart::lstConcierges_DblClick()
{
    // Only the names in lstSelected are sent to. A double click moves a name across, and a double
    // click on the other side moves it back.
    MoveRecipient(lstConcierges, lstSelected);
}

void SearchMessagesPart::lstSelected_DblClick()
{
    MoveRecipient(lstSelected, lstConcierges);
}

void SearchMessagesPart::fillAvailableRecipients()
{
    FillRecipientList(lstConcierges);
}

// Sets the time only. The date picker keeps the day it shows, unlike with cmdNow_Click, which sets
// both.
void SearchMessagesPart::SetMessageTimeNow()
{
    timepickMessages->setTime(Clock::now().time());
}

void SearchMessagesPart::cmdNow_Click()
{
    const QDateTime now = Clock::now();
    datepickMessages->setDate(now.date());
    timepickMessages->setTime(now.time());
    SetMessageTimeNow();
    txtMessageText->setFocus();
}

// Any change to the text makes Send the window's default button, including changes made by code,
// such as screening or clearing the box in pbSendMsg_Click.
void SearchMessagesPart::txtMessageText_Change()
{
    w.setDefaultButton(pbSendMsg);
}

void SearchMessagesPart::cmdSpellCheck_Click()
{
    SpellCheckRTF(txtMessageText, w.windowTitle());
}

// Checks the right, the recipients and the text before anything is stored, and each refusal leaves
// the panel as it was. After that it screens the text, stores one message per recipient, adds the
// message to the general page if asked, and resets the panel.
void SearchMessagesPart::pbSendMsg_Click()
{
    clsMousePtr busy;
    if (!w.holdsRight(QStringLiteral("Messages"), 1, RightHolders::AdministratorsAndRestricted, RightUse::Writes)) {
        RefuseAtClick(QStringLiteral("You are not authorized to send Messages."));
        return;
    }
    if (lstSelected->count() == 0) {
        Prompt::msgBox(kChooseRecipients);
        lstConcierges->setFocus();
        return;
    }
    // Text made up only of blanks counts as empty.
    if (TrimBlanks(txtMessageText->toPlainText()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the text of your message.\rThank you."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        txtMessageText->setFocus();
        return;
    }
    // The names are copied out first, since both the screening and the sending loop need them and
    // the list is cleared afterwards.
    QStringList recipients;
    for (int i = 0; i < lstSelected->count(); ++i)
        recipients << lstSelected->item(i)->text();
    // The screened text is what gets stored. If it differs from what was typed, the box is updated
    // too, so the user sees what is sent.
    const QString screened = ScreenMessageText(txtMessageText->toPlainText(), QStringLiteral("Messages"), recipients);
    if (screened != txtMessageText->toPlainText())
        txtMessageText->setPlainText(screened);
    // Gives a 24-hour time whatever the picker displays: 5 March 2024 at 02:30 PM becomes
    // "2024/03/05 14:30". In the first pattern mm is the month, in the second it is the minutes.
    // The date must stay ten characters long, because the page row below takes it with left(10).
    const QString deliveryTime = Vb::Format(datepickMessages->date(), QStringLiteral("yyyy/mm/dd")) + QLatin1Char(' ') +
                                 timepickMessages->time().toString(QStringLiteral("HH:mm"));
    // Each recipient gets a separate message with the same text and delivery time, so three names
    // mean three calls.
    for (const QString& recipient : recipients) {
        InsertTheMessage(MessageSend{gConciergeName, recipient, deliveryTime, screened, chkUrgentMsg->isChecked(), 0},
                         Clock::now());
    }

    // Cleared before the page step, which can return early. The text then stays in the box, but
    // another click stops at the recipient check instead of sending to the same people twice.
    lstSelected->clear();
    chkUrgentMsg->setChecked(false);
    fillAvailableRecipients();
    if (chkWebMessage->isChecked()) {
        const QString page = GeneralMessagePagePath();
        // Takes only the date part of the delivery time, so "2024/03/05 14:30" goes in as
        // "2024/03/05".
        const PageInsertion row =
            InsertMessagePageRow(page, deliveryTime.left(10), gConciergeName, TrimBlanks(screened));
        if (!row.ok) {
            Prompt::msgBox(QStringLiteral("The file ") + page + QStringLiteral(" was not found."));
            return;
        }
        // Only a warning: the row has already been inserted, and the panel is still reset
        // afterwards.
        if (row.length > kGeneralPageWarnLength) {
            Prompt::msgBox(QStringLiteral("ATTENTION:  The first page of the Zedodidur Message Center is approaching "
                                          "its maximum length.  Please edit the Zedodidur Message Center (NOT your "
                                          "Personal Message Center) to reduce the size of the first page.  Thank you."),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        }
    }
    // isHidden is true only when the box itself was hidden, not when its tab is merely out of
    // view. A hidden box keeps its tick, so the choice carries over to the next message, while a
    // shown box must be ticked each time.
    if (!chkWebMessage->isHidden())
        chkWebMessage->setChecked(false);
    SetMessageTimeNow();
    txtMessageText->clear();
    txtMessageText->setFocus();
}

// ---- the message buttons ------------------------------------------------------------------

bool SearchMessagesPart::passesMessagingRight() const
{
    // The same right as for sending. The refusal is shown here, so callers simply return on false.
    if (w.holdsRight(QStringLiteral("Messages"), 1, RightHolders::AdministratorsAndRestricted, RightUse::Writes))
        return true;
    Prompt::msgBox(kNoMessagingRight);
    return false;
}

// The guest viewer is turned away silently, because the test for that name comes before the one
// that shows a prompt.
void SearchMessagesPart::pbMailAlert_Click()
{
    if (gConciergeName == kGuestViewerName || !passesMessagingRight())
        return;
    // With this option on, the click also removes the mail notice from the title. Everything from
    // the notice onward goes, so "Search  ~~~  You,ve Got Mail!" becomes "Search".
    if (GetBooleanValue(BoolOption::kNoMailMsg)) {
        const qsizetype at = w.windowTitle().indexOf(kMailNotice);
        if (at >= 0)
            w.setWindowTitle(w.windowTitle().left(at));
    }
    // The hook may be unset. The count is then 0 and the user is told there are no messages.
    const int count = frmSearch::hooks().countMessages ? frmSearch::hooks().countMessages() : 0;
    if (count > 0) {
        // A deferred presentation leaves the rest for the timer's later checks.
        if (frmSearch::hooks().checkForMessages)
            frmSearch::hooks().checkForMessages();
    } else {
        Prompt::msgBox(QStringLiteral("You have no messages at this time."));
    }
}

// Opens the user's own page and creates it first if the file does not exist. An existing page is
// opened as it is, so the text in txtMsgCenter matters only for the first creation.
void SearchMessagesPart::pbMessageCenter_Click()
{
    if (gConciergeName == kGuestViewerName || !passesMessagingRight())
        return;
    const QString page = PersonalMessagePagePath(gConciergeInitials);
    QString error;
    // The order of the tests matters: without a path nothing is looked up or created, and creation
    // runs only when the file is missing. If the path is empty, the error text stays empty and
    // only the first sentence is shown.
    if (page.isEmpty() || (!FileExists(page) && !CreatePersonalMessagePage(w.txtMsgCenter->toPlainText(), gConciergeName,
                                                                           gConciergeInitials, &error))) {
        Prompt::msgBox(QStringLiteral("Your Personal Message Center could not be created.\r") + error,
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    ShellOpenDocument(page);
}

void SearchMessagesPart::pbMsgButton_Click(int index)
{
    switch (index) {
    case 0: {
        // Only a row that refers to an entry opens one; the current row may have changed since.
        const auto logId = LogbookReference(grdMessages->TextMatrix(grdMessages->Row(), 2));
        // Row 0 is the heading and never opens an entry.
        if (grdMessages->Row() < 1 || !logId)
            return;
        w.m_logbookId.show(*logId);
        w.showLogbookEntry(*logId, QStringLiteral("pbMsgButton"));
        gLastActivity = Clock::now();
        break;
    }
    case 1:
        ResendOrDeleteMessage();
        break;
    case 2:
        DeleteMessagesByOption();
        break;
    default:
        break;
    }
}

// ---- Manage Messages ----------------------------------------------------------------------

void SearchMessagesPart::clearManagedMessages()
{
    // Leaves just the heading and undoes the whole-row selection set by a double click. The chosen
    // message is separate state, which clearChosenMessage resets.
    grdMessages->setRows(1);
    grdMessages->setSelectionMode(MSFlexGrid::SelectionMode::Free);
    grdMessages->clearSelection();
}

// Forgets the chosen message and disables the two buttons that need one. Text that is not a number
// gives id 0. The emptied text box is what ResendOrDeleteMessage takes as "nothing selected".
void SearchMessagesPart::clearChosenMessage(const QString& timerId)
{
    m_timerId = timerId.toInt();
    lblTimerID->setText(timerId);
    txtMsgMgrText->clear();
    lblSentFrom->clear();
    pbMsgButton[0]->setEnabled(false);
    pbMsgButton[1]->setEnabled(false);
}

// Loads the names found as recipients or as senders, among the read or the unread messages
// depending on the Read option at the time of the call.
void SearchMessagesPart::fillMessageNames(bool recipients)
{
    cboMsgNames->clear();
    cboMsgNames->addItems(
        GetMessagesNames(recipients ? QStringLiteral("NameTo") : QStringLiteral("NameBy"), optWhich[0]->isChecked()));
    // No name is preselected, so a search or a bulk delete cannot run on the first entry just
    // because nobody chose one.
    cboMsgNames->setCurrentIndex(-1);
}

// Switches the whole pane between read and unread messages. The list and the chosen message are
// dropped because they belong to the other kind, and button 1 changes meaning: it resends a read
// message and deletes an unread one.
void SearchMessagesPart::optWhich_Click(int index)
{
    optWhich[index]->setChecked(true);
    clearChosenMessage(QStringLiteral("0"));
    clearManagedMessages();
    if (index == 0) {
        fraFrame[1]->setTitle(QStringLiteral("Delete Read Messages"));
        optDeleteMessage[0]->setEnabled(true);
        pbMsgButton[1]->setText(QStringLiteral("Resend Selected Message"));
    } else {
        fraFrame[1]->setTitle(QStringLiteral("Delete Unread Messages"));
        // "Delete All READ" must not stay chosen for unread messages. Qt does not let the checked
        // button of an exclusive group be unchecked, so exclusivity is lifted for a moment.
        // Afterwards no delete option is chosen, and DeleteMessagesByOption asks for one.
        if (optDeleteMessage[0]->isChecked()) {
            optDeleteMessage[0]->setAutoExclusive(false);
            optDeleteMessage[0]->setChecked(false);
            optDeleteMessage[0]->setAutoExclusive(true);
        }
        optDeleteMessage[0]->setEnabled(false);
        pbMsgButton[1]->setText(QStringLiteral("Delete Selected Message"));
    }
}

void SearchMessagesPart::optGetMessage_Click(int index)
{
    optGetMessage[index]->setChecked(true);
    clearManagedMessages();
    // Only "Sent TO" (1) and "Sent BY" (2) need a name. Getting all messages or going by date
    // leaves the name box alone.
    if (index == 1 || index == 2)
        fillMessageNames(index == 1);
}

// The numbering differs from the search options: here 1 is "Sent TO", 2 is the date and 3 is "Sent
// BY". Both groups share one name box, so the option clicked last decides whether it holds
// recipients or senders.
void SearchMessagesPart::optDeleteMessage_Click(int index)
{
    optDeleteMessage[index]->setChecked(true);
    clearManagedMessages();
    if (index == 1 || index == 3)
        fillMessageNames(index == 1);
}

// Empties the list so that rows found for the earlier name do not stay under the new one.
void SearchMessagesPart::cboMsgNames_Click()
{
    clearManagedMessages();
}

// Toggles between date and recipient order and sorts the rows already in the grid, without a new
// search. The new key also applies to the next search.
void SearchMessagesPart::lblMessageSort_Click()
{
    clsMousePtr busy;
    const bool byName = messageSortKey != QLatin1String("Name");
    setMessagesByName(byName);
    const int sortColumn = byName ? 1 : 0;
    // The whole list is sorted, the rows still coming too.
    CompleteRows(grdMessages);
    // Copies all six columns, including the two of width 0, so that each message keeps its id and
    // sender when its row moves.
    QList<QStringList> rows;
    for (int row = 1; row < grdMessages->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grdMessages->Cols(); ++col)
            cells << grdMessages->TextMatrix(row, col);
        rows << cells;
    }
    // Compares the cell text without regard to case. The sort is stable, so going from date to
    // name order leaves the messages of one recipient in their date order.
    std::stable_sort(rows.begin(), rows.end(), [sortColumn](const QStringList& a, const QStringList& b) {
        return a.at(sortColumn).compare(b.at(sortColumn), Qt::CaseInsensitive) < 0;
    });
    // The offset of 1 skips the heading: the first sorted entry goes to grid row 1.
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < grdMessages->Cols(); ++col)
            grdMessages->setTextMatrix(row + 1, col, rows.at(row).at(col));
    }
    // Row numbers now refer to other messages, so the heading is made current instead of leaving
    // some message row current.
    grdMessages->setRow(0);
}

// The chosen name: the list's entry, or the typed text when it is one of the entries.
static QString chosenMessageName(const QComboBox* names)
{
    // MatchFixedString compares the whole text without regard to case. Typing "front desk" finds
    // the entry "Front Desk" and returns it as spelled in the list, while "front" alone finds
    // nothing and gives an empty result, which callers treat as no name chosen.
    const int found = names->findText(names->currentText(), Qt::MatchFixedString);
    return found >= 0 ? names->itemText(found) : QString();
}

// Turns the pane's options into a MessageList and starts filling the grid from it. A missing name
// or search type returns before the grid is cleared, so the previous list stays on screen.
void SearchMessagesPart::SearchMessages()
{
    clsMousePtr busy;
    txtMsgMgrText->clear();
    MessageList list;
    list.read = optWhich[0]->isChecked();
    list.sortKey = messageSortKey;
    if (optGetMessage[0]->isChecked()) {
        list.kind = MessageList::Kind::All;
    } else if (optGetMessage[1]->isChecked() || optGetMessage[2]->isChecked()) {
        list.value = chosenMessageName(cboMsgNames);
        if (list.value.isEmpty()) {
            Prompt::msgBox(kChooseName);
            cboMsgNames->setFocus();
            return;
        }
        list.kind = optGetMessage[1]->isChecked() ? MessageList::Kind::SentTo : MessageList::Kind::SentBy;
    } else if (optGetMessage[3]->isChecked()) {
        // The chosen day is a limit: the list is of messages dated before it, as the note under
        // the date picker says.
        list.kind = MessageList::Kind::DueBefore;
        list.value = Vb::Format(datepickSearchMessages->date(), QStringLiteral("yyyy/mm/dd"));
    } else {
        Prompt::msgBox(QStringLiteral("No Search Type Selected."));
        return;
    }
    clearManagedMessages();
    GridListFill<ListedMessage>::Shape shape;
    // The cells must come in the order of kMessageColumns. The id is written as text, which
    // grdMessages_DblClick turns back into a number.
    shape.fillOf = [](const ListedMessage& message, int) -> MSFlexGrid::RowFill {
        return {{message.msgDateTime, message.conciergeName, message.listText, QString(),
                 QString::number(message.timerId), message.sentFrom}};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    // Captures the list by value, since an error may be reported after this method has returned
    // and its local variable is gone.
    shape.failed = [list](const QSqlError& error) { ShowMessageListError(error, list); };
    // Held in a member because rows may still be coming after this method returns, which is why
    // sorting calls CompleteRows. A new search replaces, and so destroys, the previous fill.
    m_messageFill = std::make_unique<GridListFill<ListedMessage>>(grdMessages, shape);
    m_messageFill->fill(MessageListReading(list), VisibleGridRows(grdMessages));
}

// Makes a row the chosen message: its id, text and sender are copied out of the grid for
// ResendOrDeleteMessage to use. Clicks on the heading or outside the rows are ignored.
void SearchMessagesPart::grdMessages_DblClick(int row)
{
    if (row < 1 || row >= grdMessages->Rows())
        return;
    grdMessages->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    grdMessages->setRow(row);
    grdMessages->setCol(0);
    grdMessages->setRowSel(row);
    grdMessages->setColSel(3);
    m_timerId = grdMessages->TextMatrix(row, 4).toInt();
    lblTimerID->setText(grdMessages->TextMatrix(row, 4));
    txtMsgMgrText->setText(grdMessages->TextMatrix(row, 2));
    lblSentFrom->setText(grdMessages->TextMatrix(row, 5) + QStringLiteral(" to ") + grdMessages->TextMatrix(row, 1));
    // Opening an entry is offered only for text that starts with the logbook prefix. The text
    // kWasLogbookMessage rules out acting on the single message, be it resending or deleting.
    pbMsgButton[0]->setEnabled(grdMessages->TextMatrix(row, 2).startsWith(kLogbookReferencePrefix));
    pbMsgButton[1]->setEnabled(txtMsgMgrText->text() != kWasLogbookMessage);
}

// Works on the message chosen by double click. Under Read it resends, otherwise it deletes after a
// confirmation, and in both cases the message leaves the list shown.
void SearchMessagesPart::ResendOrDeleteMessage()
{
    if (w.admin().paneRefusedAtClick(kManageMessagesPane))
        return;
    const qint32 timerId = m_timerId;
    if (optWhich[0]->isChecked()) {
        if (txtMsgMgrText->text().isEmpty()) {
            Prompt::msgBox(QStringLiteral("Please select a message to resend by clicking it."));
            return;
        }
        if (txtMsgMgrText->text() == kWasLogbookMessage) {
            Prompt::msgBox(QStringLiteral("We cannot resend a logbook message."));
            return;
        }
        // Resending creates no new message: the existing one, found by its id, is marked as
        // undelivered again.
        MarkMessageUndelivered(timerId);
    } else {
        if (txtMsgMgrText->text().isEmpty()) {
            Prompt::msgBox(QStringLiteral("Please select a message to delete by clicking it."));
            return;
        }
        if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Message.\r") + kNoDelete,
                           Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
            return;
        // A single unread message is handled by marking it as delivered. DeleteMessages is called
        // only by the bulk options.
        MarkMessageDelivered(timerId);
    }
    // Reset at once, so a second click finds no text and asks for a selection instead of repeating
    // the action on the same id.
    clearChosenMessage(QString());
    const int row = grdMessages->Row();
    grdMessages->setSelectionMode(MSFlexGrid::SelectionMode::Free);
    // Two rows mean the heading and one message, so the grid is cut back to the heading. With five
    // rows and row 3 current, RemoveItem(3) leaves four. Row 0 is never removed.
    if (grdMessages->Rows() <= 2)
        grdMessages->setRows(1);
    else if (row >= 1)
        grdMessages->RemoveItem(row);
}

// Deletes in bulk by the chosen option, after a confirmation that names what will go. Each refusal
// or a <No> returns before DeleteMessages and leaves the list on screen.
void SearchMessagesPart::DeleteMessagesByOption()
{
    if (w.admin().paneRefusedAtClick(kManageMessagesPane))
        return;
    txtMsgMgrText->clear();
    // Passed to each deletion, so the name and date options also apply to either the read or the
    // unread messages, as chosen under Select.
    const bool read = optWhich[0]->isChecked();
    const auto confirmed = [](const QString& question) {
        return Prompt::msgBox(question, Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
    };
    if (optDeleteMessage[0]->isChecked()) {
        if (!confirmed(QStringLiteral("Press <Yes> to DELETE ALL READ Messages.\r") + kNoDelete))
            return;
        lblTimerID->setText(QStringLiteral("0"));
        clsMousePtr busy;
        DeleteMessages(QStringLiteral("All"), QStringLiteral(" "), read);
    } else if (optDeleteMessage[1]->isChecked() || optDeleteMessage[3]->isChecked()) {
        const bool sentTo = optDeleteMessage[1]->isChecked();
        const QString name = chosenMessageName(cboMsgNames);
        if (name.isEmpty()) {
            Prompt::msgBox(kChooseName);
            cboMsgNames->setFocus();
            return;
        }
        // The name is in capitals only in the question. The deletion gets it as spelled in the
        // list.
        if (!confirmed(QStringLiteral("Press <Yes> to DELETE all Messages\r") +
                       (sentTo ? QStringLiteral("sent to ") : QStringLiteral("sent by ")) + name.toUpper() +
                       QLatin1Char('\r') + kNoDelete))
            return;
        // Created after the answer, so it covers the deletion and not the time the question is
        // open.
        clsMousePtr busy;
        DeleteMessages(sentTo ? QStringLiteral("NameTo") : QStringLiteral("NameBy"), name, read);
    } else if (optDeleteMessage[2]->isChecked()) {
        const QDate day = datepickSearchMessages->date();
        if (!day.isValid()) {
            Prompt::msgBox(QStringLiteral("Please select the Message Date.  Thank you."));
            return;
        }
        // Today is accepted and tomorrow is not: on 2024/03/05 that day passes and 2024/03/06 is
        // refused. The limit guards against removing messages that are still to be delivered on
        // later days.
        if (day > Clock::today()) {
            Prompt::msgBox(QStringLiteral("This Message Delete Function cannot be Used for Future Dates.  Thank you."));
            return;
        }
        const QString dayText = Vb::Format(day, QStringLiteral("yyyy/mm/dd"));
        if (!confirmed(QStringLiteral("Press <Yes> to DELETE all Messages\rscheduled to be Delivered Prior to \r") +
                       QString(18, QLatin1Char(' ')) + dayText + QLatin1Char('\r') + kNoDelete))
            return;
        clsMousePtr busy;
        DeleteMessages(QStringLiteral("Date"), dayText, read);
    } else {
        // Reached when no option is chosen, as when the pane is first built or after
        // optWhich_Click has unchecked "Delete All READ".
        Prompt::msgBox(QStringLiteral("No Delete Type Selected."));
        return;
    }
    // The rows shown may include messages just deleted, so the list is emptied and the user
    // searches again.
    clearManagedMessages();
}
