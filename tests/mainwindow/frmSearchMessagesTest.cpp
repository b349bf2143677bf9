/*
 * Exercises the messaging parts of the main window: listing, resending, deleting and purging
 * stored messages, the two message buttons, and the send panel with its card screening and message
 * centre page. Tests usually store rows first and then call loadAs, which loads the window and
 * logs a user on, so the window starts from data already there. They drive handlers directly and
 * check the grid, the recorded prompts and the tables. In MsgTimer a LogbookID of -1 marks a
 * message as read or taken out, 0 a plain unread one, and a positive number the logbook entry it
 * refers to.
 */
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/MessageCenterPage.h>
#include <startup/frmCCQuery.h>

#include "MainWindowFixture.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// Filled by the free function below, which has no access to the fixture; SetUp empties it before
// each test.
QStringList openedDocuments;

bool recordOpening(const QString& path)
{
    openedDocuments << path;
    return true;
}

// Unlike its sister fixtures, SetUp does not load the window. Each test does so through loadAs,
// after it has stored the rows or settings that the window should find.
class frmSearchMessagesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Prompts without a prepared answer are let through and still recorded, so many tests just
        // read prompt.texts() afterwards.
        prompt.allowUnexpected();
        // The message pages are written below this folder, and opening a file for writing does not
        // create its directory.
        QDir().mkpath(gNetworkPath + QStringLiteral("WebPages"));
        openedDocuments.clear();
        SetUrlOpener(recordOpening);
        // The doubled quote is SQL for a single one, so the third name is stored as "Cy O'Neil".
        // It makes the name searches and the sending cope with an apostrophe.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status) "
                                                   "VALUES ('ANN', 'AB', 'Ann Baker', 'A'), "
                                                   "('BOB', 'BC', 'Bob Carr', 'A'), ('CY', 'CO', 'Cy O''Neil', 'A')")));
    }
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        // The screening flag is global, so it is switched off again for the tests that follow.
        gCardScreening = false;
        MainWindowTest::TearDown();
    }

    // Uses one time for both due and creation date, and adds a MsgText row only for a non-empty
    // text. Returns the new TimerID, or 0 with a failed expectation if the insert fails.
    qint32 storeRow(const QString& recipient, const QString& when, const QString& text, qint32 logbookId = 0,
                    const QString& sentFrom = QStringLiteral("Bob Carr"))
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, "
                                                     "CreateDateTime, LogbookID) VALUES (?, ?, ?, ?, ?) "
                                                     "RETURNING TimerID"),
                                      {when, sentFrom, recipient, when, logbookId});
        EXPECT_TRUE(id);
        if (id && !text.isEmpty())
            Sql::exec(db(), QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, 1, ?)"),
                      {*id, text});
        return id ? static_cast<qint32>(*id) : 0;
    }
    qint32 logbookIdOf(qint32 timerId)
    {
        // -99 stands for no row or a failed query, which keeps it apart from the meaningful values
        // -1 and 0.
        return Sql::scalar(db(), QStringLiteral("SELECT LogbookID FROM MsgTimer WHERE TimerID = ?"), {timerId})
            .value_or(-99)
            .toInt();
    }
    // A failed query gives -1, so it cannot pass for an expected count of 0.
    qint64 count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toLongLong(); }
    QStringList column(int col)
    {
        QStringList cells;
        // Starts at 1 to skip the heading row.
        for (int row = 1; row < window->grdMessages->Rows(); ++row)
            cells << window->grdMessages->TextMatrix(row, col);
        return cells;
    }
    frmSearch* loadAs(UserKind kind, const QStringList& granted = {})
    {
        load();
        logOn(kind, granted);
        // Cleared last, so prompts raised while loading or logging on do not mix with those a test
        // compares.
        prompt.clear();
        return window.get();
    }
};

// ---- Manage Messages ----

TEST_P(frmSearchMessagesTest, ReadAndUnreadSwitchThePurgeFrameAndTheSingleMessageButton)
{
    // The window comes up on unread messages, where the first delete option is disabled; switching
    // to read ones enables it.
    frmSearch* w = loadAs(UserKind::Administrator);
    EXPECT_TRUE(w->optWhich[1]->isChecked());
    EXPECT_FALSE(w->optDeleteMessage[0]->isEnabled());
    w->optWhich_Click(0);
    EXPECT_EQ(w->fraFrame[1]->title(), QStringLiteral("Delete Read Messages"));
    EXPECT_TRUE(w->optDeleteMessage[0]->isEnabled());
    EXPECT_EQ(w->pbMsgButton[1]->text(), QStringLiteral("Resend Selected Message"));
    // Chosen while reading, this option must not stay checked once the switch to unread disables
    // it.
    w->optDeleteMessage_Click(0);
    w->optWhich_Click(1);
    EXPECT_EQ(w->fraFrame[1]->title(), QStringLiteral("Delete Unread Messages"));
    EXPECT_FALSE(w->optDeleteMessage[0]->isEnabled());
    EXPECT_FALSE(w->optDeleteMessage[0]->isChecked());
    EXPECT_EQ(w->pbMsgButton[1]->text(), QStringLiteral("Delete Selected Message"));
    EXPECT_EQ(w->lblTimerID->text(), QStringLiteral("0"));
}

TEST_P(frmSearchMessagesTest, ReadMessagesAreListedChosenAndResent)
{
    const qint32 plain =
        storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("Hi"));
    const qint32 closedReminder = storeRow(QStringLiteral("Bob Carr"), QStringLiteral("2024/03/04 09:00"), QString());
    // Marks both rows as read in one go, before the window loads, so the read list is what shows
    // them.
    Sql::exec(db(), QStringLiteral("UPDATE MsgTimer SET LogbookID = -1"));
    frmSearch* w = loadAs(UserKind::Administrator);
    w->optWhich_Click(0);
    w->SearchMessages();
    // The row without a text is shown with a fixed sentence in its place. Earlier dates come
    // first, although the later message was stored first.
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("Was a Logbook Message."), QStringLiteral("Hi")}));
    EXPECT_EQ(column(4), (QStringList{QString::number(closedReminder), QString::number(plain)}));

    w->grdMessages_DblClick(1);
    EXPECT_FALSE(w->pbMsgButton[1]->isEnabled());
    // Called although its button is disabled: the method refuses on its own, and the row keeps its
    // -1.
    w->ResendOrDeleteMessage();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("We cannot resend a logbook message.")});
    EXPECT_EQ(logbookIdOf(closedReminder), -1);

    w->grdMessages_DblClick(2);
    // The window is shown and moved to the admin page for a picture. The checks that follow also
    // prove that the chosen message survives the change of tabs.
    w->show();
    w->tabControlMain_Select(6);
    w->tabControlAdmin->setCurrentIndex(6);
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmSearch_admin6")).isEmpty());
    EXPECT_EQ(w->lblTimerID->text(), QString::number(plain));
    EXPECT_EQ(w->lblSentFrom->text(), QStringLiteral("Bob Carr to Ann Baker"));
    EXPECT_TRUE(w->pbMsgButton[1]->isEnabled());
    // The message chosen is the one kept, whatever its hidden label is made to say.
    EXPECT_EQ(w->messages().chosenTimerId(), plain);
    w->lblTimerID->setText(QString::number(closedReminder));
    w->pbMsgButton_Click(1);
    // Resending turns -1 back into 0. The message is unread again, so it leaves the read list, and
    // text box and button go back to nothing chosen.
    EXPECT_EQ(logbookIdOf(plain), 0);
    EXPECT_EQ(logbookIdOf(closedReminder), -1);
    EXPECT_EQ(column(4), QStringList{QString::number(closedReminder)});
    EXPECT_TRUE(w->txtMsgMgrText->text().isEmpty());
    EXPECT_FALSE(w->pbMsgButton[1]->isEnabled());
}

TEST_P(frmSearchMessagesTest, TakingOutAnUnreadMessageAsksFirst)
{
    const qint32 id = storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("Hi"));
    frmSearch* w = loadAs(UserKind::Administrator);
    // With nothing chosen the method stops at a request to select, before any question about
    // deleting.
    w->ResendOrDeleteMessage();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select a message to delete by clicking it.")});
    w->SearchMessages();
    w->grdMessages_DblClick(1);
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->ResendOrDeleteMessage();
    EXPECT_EQ(logbookIdOf(id), 0);
    EXPECT_EQ(w->grdMessages->Rows(), 2);
    prompt.answer(Prompt::Answer::Yes);
    w->ResendOrDeleteMessage();
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Press <Yes> to DELETE this Message.\rPress <No> if you DO NOT wish to delete."));
    // Taking a message out marks its MsgTimer row with -1 and does not remove it; the unread list
    // simply no longer shows it.
    EXPECT_EQ(logbookIdOf(id), -1);
    EXPECT_EQ(w->grdMessages->Rows(), 1); // only the heading row is left
}

TEST_P(frmSearchMessagesTest, SearchesByNameNeedANameAndOfferTheChosenStatesNames)
{
    // Two unread messages and one read one. Bob Carr receives only the read one, so the unread
    // search by recipient must not offer his name.
    storeRow(QStringLiteral("Cy O'Neil"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("One"));
    storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/04 09:00"), QStringLiteral("Two"), 0,
             QStringLiteral("Bob Carr  (2 Group)"));
    storeRow(QStringLiteral("Bob Carr"), QStringLiteral("2024/03/03 09:00"), QStringLiteral("Old"), -1);
    frmSearch* w = loadAs(UserKind::Administrator);
    w->optGetMessage_Click(1);
    // Searching by recipient without a chosen name is refused, and the names are on offer by then.
    w->SearchMessages();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Zedodidur Name.  Thank you.")});
    QStringList offered;
    for (int i = 0; i < w->cboMsgNames->count(); ++i)
        offered << w->cboMsgNames->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Cy O'Neil")}));
    w->cboMsgNames->setCurrentIndex(1);
    w->SearchMessages();
    EXPECT_EQ(column(2), QStringList{QStringLiteral("One")});

    w->optGetMessage_Click(2);
    // Switching to search by sender empties the list at once, so results of the former search do
    // not stay under the new option.
    EXPECT_EQ(w->grdMessages->Rows(), 1);
    EXPECT_EQ(w->cboMsgNames->count(), 1); // the group copy's sender, once, without its mark
    w->cboMsgNames->setCurrentIndex(0);
    w->SearchMessages();
    // The sender's plain name also finds the message stored as "Bob Carr  (2 Group)". By date
    // "Two" of March 4 comes before "One" of March 5.
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("Two"), QStringLiteral("One")}));

    // The order kept decides the next one, whatever the caption says.
    w->lblMessageSort->setText(QStringLiteral("Sorted by Zedodidur Sent To"));
    w->lblMessageSort_Click();
    EXPECT_EQ(w->messages().messageSortKey, QStringLiteral("Name"));
    EXPECT_EQ(w->lblMessageSort->text(), QStringLiteral("Sorted by Zedodidur Sent To"));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Cy O'Neil")}));
    w->lblMessageSort_Click();
    EXPECT_EQ(w->lblMessageSort->text(), QStringLiteral("Sorted by Message Date and Time"));
    EXPECT_EQ(w->messages().messageSortKey, QStringLiteral("Date"));
}

TEST_P(frmSearchMessagesTest, PurgesAskFirstAndRefuseMissingChoicesAndFutureDates)
{
    // Dates are stored as year-first text of fixed width, so comparing them as text puts them in
    // time order. One message lies before today's midnight and the other a minute after it, on
    // either side of the limit used below.
    const QString yesterday =
        QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 10:00");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:01");
    storeRow(QStringLiteral("Ann Baker"), yesterday, QStringLiteral("Old"));
    storeRow(QStringLiteral("Ann Baker"), today, QStringLiteral("New"));
    frmSearch* w = loadAs(UserKind::Administrator);
    const QString unread = QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE LogbookID <> -1");

    // Three refusals in a row: no option chosen, the by-name option without a name, and a date
    // limit of tomorrow. None of them gets as far as the Yes or No question.
    w->DeleteMessagesByOption();
    w->optDeleteMessage_Click(1);
    w->DeleteMessagesByOption();
    w->optDeleteMessage_Click(2);
    w->datepickSearchMessages->setDate(QDate::currentDate().addDays(1));
    w->DeleteMessagesByOption();
    EXPECT_EQ(prompt.texts(), (QStringList{
                                  QStringLiteral("No Delete Type Selected."),
                                  QStringLiteral("Please select the Zedodidur Name.  Thank you."),
                                  QStringLiteral("This Message Delete Function cannot be Used for Future Dates.  "
                                                 "Thank you."),
                              }));
    // Today is the latest date allowed, and it deletes what was due before today.
    w->datepickSearchMessages->setDate(QDate::currentDate());
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->DeleteMessagesByOption();
    EXPECT_EQ(count(unread), 2);
    prompt.answer(Prompt::Answer::Yes);
    w->DeleteMessagesByOption();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Press <Yes> to DELETE all Messages\rscheduled to be Delivered "
                                                    "Prior to \r                  ") +
                                         QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) +
                                         QStringLiteral("\rPress <No> if you DO NOT wish to delete."));
    EXPECT_EQ(count(unread), 1); // today's message stays
    // The purge removes the text row together with its message, so one text is left for the one
    // message that stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgText")), 1);
}

TEST_P(frmSearchMessagesTest, ShowLogbookOpensOnlyTheEntryTheChosenRowRefersTo)
{
    QList<qint32> opened;
    // Records the id instead of opening the entry, and answers true as if it had been shown.
    frmSearch::hooks().showLogbookEntry = [&opened](qint32 logId, const QString&) {
        opened << logId;
        return true;
    };
    storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/04 09:00"), QString(), 4711);
    storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("Refers to nothing"));
    frmSearch* w = loadAs(UserKind::Administrator);
    w->SearchMessages();
    w->grdMessages_DblClick(1);
    EXPECT_TRUE(w->pbMsgButton[0]->isEnabled());
    w->pbMsgButton_Click(0);
    EXPECT_EQ(w->lblLogBookID->text(), QStringLiteral("4711"));
    w->grdMessages_DblClick(2);
    EXPECT_FALSE(w->pbMsgButton[0]->isEnabled());
    // The second row has LogbookID 0. Its button is disabled and even a direct call opens nothing,
    // so the list of opened ids still holds 4711 alone.
    w->pbMsgButton_Click(0);
    EXPECT_EQ(opened, QList<qint32>{4711});
}

// ---- the message buttons ----

TEST_P(frmSearchMessagesTest, RetrieveMessagesCutsTheNoticeAndPresentsOrSaysThereAreNone)
{
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ContactSubscriber = 1")); // NoMailMsg
    // Captured by reference, so the test can change the number of waiting messages between clicks.
    int due = 3;
    int presented = 0;
    frmSearch::hooks().countMessages = [&due] { return due; };
    // A presentation the pop-up's defer box ended leaves nothing behind for the button.
    frmSearch::hooks().checkForMessages = [&presented] {
        ++presented;
        return true;
    };
    frmSearch* w = loadAs(UserKind::Ordinary, {QStringLiteral("Messages:1")});
    const QString caption = w->windowTitle();
    // Mimics the notice added to the title. The click must restore the caption exactly, including
    // the spaces before the tildes.
    w->setWindowTitle(caption + QStringLiteral("  ~~~  You,ve Got Mail! (3)"));
    w->pbMailAlert_Click();
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(presented, 1);
    // With nothing due the button says so and does not start a presentation.
    due = 0;
    w->pbMailAlert_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You have no messages at this time.")});

    prompt.clear();
    // Emptying the rights of the user already logged on is enough: both buttons look them up when
    // clicked and give the same refusal.
    rights.clear();
    w->pbMailAlert_Click();
    w->pbMessageCenter_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList(2, QStringLiteral("You are not authorized to use any Messaging Tab Features.")));
    logOn(UserKind::GuestViewer);
    prompt.clear();
    // Messages are due again, so a guest viewer's silence comes from the kind of user and not from
    // an empty count. Neither a prompt nor a page may appear.
    due = 3;
    w->pbMailAlert_Click();
    w->pbMessageCenter_Click();
    EXPECT_EQ(presented, 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(openedDocuments.isEmpty());
}

TEST_P(frmSearchMessagesTest, MessageCenterCreatesAMissingPersonalPageAndOpensIt)
{
    frmSearch* w = loadAs(UserKind::Restricted);
    // The page is named after the initials AB and greets Ann Baker, so it belongs to the user whom
    // the fixture logs on.
    const QString page = PersonalMessagePagePath(QStringLiteral("AB"));
    w->pbMessageCenter_Click();
    ASSERT_TRUE(QFile::exists(page));
    const auto text = ReadMessagePageFile(page);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("Personal Message Center for Ann Baker")));
    // Cutting the page to 5 bytes leaves a trace: if the second click wrote the page again, the
    // size would change.
    QFile::resize(page, 5);
    w->pbMessageCenter_Click();
    EXPECT_EQ(QFileInfo(page).size(), 5); // opened, not written again
    EXPECT_EQ(openedDocuments, (QStringList{page, page}));
}

// ---- the send panel ----

TEST_P(frmSearchMessagesTest, SendRefusesWithoutRightRecipientOrText)
{
    struct Case
    {
        bool right;
        bool recipient;
        const char* text;
        const char* refusal;
    };
    // Each row fails exactly one condition, so the prompt shows which check fired. A text of
    // blanks counts as no text.
    const Case cases[] = {
        {false, true, "Hello", "You are not authorized to send Messages."},
        {true, false, "Hello", "Please select the message recipient(s).  Thank you."},
        {true, true, "   ", "Please enter the text of your message.\rThank you."},
    };
    frmSearch* w = loadAs(UserKind::Ordinary);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Replaces the rights directly, without a new logon; the send handler reads them at the
        // click.
        rights = c.right ? QSet<QString>{QStringLiteral("Messages:1")} : QSet<QString>{};
        w->lstSelected->clear();
        if (c.recipient)
            w->lstSelected->addItem(QStringLiteral("Bob Carr"));
        w->txtMessageText->setPlainText(QString::fromUtf8(c.text));
        prompt.clear();
        w->pbSendMsg_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.refusal)});
        // A refusal must come before anything is written, so the table stays empty through all
        // three cases.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);
    }
}

TEST_P(frmSearchMessagesTest, SendStoresOneMessagePerRecipientAndResetsThePanel)
{
    frmSearch* w = loadAs(UserKind::Administrator);
    w->tabControlMain_Select(3);
    // Double-clicks move entries between the lists, to the end.
    w->lstConcierges->setCurrentRow(w->lstConcierges->count() - 1); // Cy O'Neil
    w->lstConcierges_DblClick();
    w->lstConcierges->setCurrentRow(w->lstConcierges->count() - 2); // Ann Baker
    w->lstConcierges_DblClick();
    w->lstConcierges->setCurrentRow(0); // the all-users entry
    w->lstConcierges_DblClick();
    // The selected list is now Cy, Ann, all users. Moving row 1 back puts Ann at the end of the
    // offered names and leaves two recipients.
    w->lstSelected->setCurrentRow(1);
    w->lstSelected_DblClick();
    ASSERT_EQ(w->lstSelected->count(), 2);
    EXPECT_EQ(w->lstConcierges->item(w->lstConcierges->count() - 1)->text(), QStringLiteral("Ann Baker"));
    w->datepickMessages->setDate(QDate(2031, 7, 9));
    w->timepickMessages->setTime(QTime(17, 37));
    w->txtMessageText->setPlainText(QStringLiteral("Pool closes early"));
    w->pbSendMsg_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    // Cy O'Neil once on his own and once among all users, Ann and Bob among all users.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE MsgDateTime <> '2031/07/09 17:37'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName = 'Cy O''Neil'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName = 'Ann Baker'")), 1);
    EXPECT_EQ(w->lstSelected->count(), 0);
    EXPECT_EQ(w->lstConcierges->currentItem()->text(), QStringLiteral("Ann Baker"));
    EXPECT_TRUE(w->txtMessageText->toPlainText().isEmpty());
    // The date survives the reset, while text and recipients are cleared.
    EXPECT_EQ(w->datepickMessages->date(), QDate(2031, 7, 9));

    // Urgent: due at once, and the box is cleared.
    w->lstSelected->addItem(QStringLiteral("Bob Carr"));
    w->chkUrgentMsg->setChecked(true);
    w->txtMessageText->setPlainText(QStringLiteral("Now please"));
    w->pbSendMsg_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE TypeOfMessage = 'U' AND MsgDateTime < "
                                   "'2031/07/09'")),
              1);
    EXPECT_FALSE(w->chkUrgentMsg->isChecked());
}

TEST_P(frmSearchMessagesTest, CardNumbersAreScreenedOnlyInLongerTexts)
{
    frmSearch* w = loadAs(UserKind::Administrator);
    gCardScreening = true;
    const auto send = [w](const QString& text, const QStringList& to) {
        w->lstSelected->clear();
        w->lstSelected->addItems(to);
        w->txtMessageText->setPlainText(text);
        w->pbSendMsg_Click();
    };
    // Queues an answer for one card question; two numbers in a text need two calls, used up in
    // order. Index 0 is the Yes button and 1 the No button.
    const auto answerCard = [this](const char* answer) {
        prompt.onModal([answer](QObject* window) {
            auto* query = qobject_cast<frmCCQuery*>(window);
            EXPECT_TRUE(query);
            if (query)
                query->cmdResponse_Click(qstrcmp(answer, "Yes") == 0 ? 0 : 1);
            return 1;
        });
    };
    const QString card = QStringLiteral("4111111111111111");
    send(QStringLiteral("41111111111111"), {QStringLiteral("Bob Carr")}); // 14 characters: never asked
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // Yes replaces the number with "DELETED CC#" and the rest is sent. No sends the text as typed
    // and adds a Suspicious row, where two recipients are written as the first name plus "et.
    // al.".
    answerCard("Yes");
    send(QStringLiteral("TESTCARD ") + card, {QStringLiteral("Bob Carr")});
    answerCard("No");
    send(QStringLiteral("TESTCARD ") + card,
         {QStringLiteral("Bob Carr"), QStringLiteral("Ann Baker")}); // kept as typed
    EXPECT_EQ(prompt.modalWindows().size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgText WHERE MsgText = 'TESTCARD DELETED CC#'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Suspicious WHERE QRMName = 'Bob Carr et. al.' AND "
                                   "QRModule = 'Messages' AND FieldSA = 'Message'")),
              1);
    // Despite its extension this file is read as plain text. It gets a line for a prevented number
    // as well as for an allowed one.
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Prevented a possible credit card number from being sent as a 'Message' to 'Bob Carr' on: ")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Allowed a possible credit card number to be sent as a 'Message' for 'Bob Carr' on: ")));

    // Each number of a message is asked about in turn, until none is left or one is kept.
    answerCard("Yes");
    answerCard("Yes");
    send(QStringLiteral("TWOCARDS ") + card + QStringLiteral(" and 5555555555554444"), {QStringLiteral("Bob Carr")});
    answerCard("Yes");
    answerCard("No");
    send(QStringLiteral("TESTCARD KEPTONE ") + card + QStringLiteral(" and 5555555555554444"),
         {QStringLiteral("Bob Carr")});
    // Two questions from the single-card sends and two from each of the two-card sends make 6.
    EXPECT_EQ(prompt.modalWindows().size(), 6);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM MsgText WHERE MsgText = 'TWOCARDS DELETED CC# and DELETED CC#'")),
        1);
    // The first number was answered with Yes and is gone, the second with No and stays, so a kept
    // number does not bring back one already removed.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM MsgText WHERE MsgText = 'TESTCARD KEPTONE DELETED CC# and 5555555555554444'")),
              1);
}

TEST_P(frmSearchMessagesTest, SendToMessageCenterAddsOneRowPerSendOrKeepsThePanelWhenThePageIsMissing)
{
    frmSearch* w = loadAs(UserKind::Administrator);
    // Sets the whole panel afresh, since a successful send clears the recipients, the text and the
    // web box.
    const auto send = [w] {
        w->lstSelected->clear();
        w->lstSelected->addItems({QStringLiteral("Bob Carr"), QStringLiteral("Ann Baker")});
        w->chkWebMessage->show();
        w->chkWebMessage->setChecked(true);
        w->datepickMessages->setDate(QDate(2031, 7, 9));
        w->txtMessageText->setPlainText(QStringLiteral("  Shuttle at noon  "));
        w->pbSendMsg_Click();
    };
    send();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The file ") + gNetworkPath +
                                          QStringLiteral("WebPages/Messages.htm was not found.")});
    // The page is handled apart from the messages themselves: both recipients have theirs although
    // the page could not be updated. The panel keeps its text and tick.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 2); // stored all the same
    EXPECT_TRUE(w->chkWebMessage->isChecked());
    EXPECT_EQ(w->txtMessageText->toPlainText(), QStringLiteral("  Shuttle at noon  "));

    // Creates the general page from the template. It has to be closed before sending, so the
    // handler reads the complete file.
    QFile page(GeneralMessagePagePath());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(MessageCenterTemplate().toLatin1());
    page.close();
    prompt.clear();
    send();
    EXPECT_TRUE(prompt.texts().isEmpty());
    const QString text = *ReadMessagePageFile(GeneralMessagePagePath());
    // Two recipients but one row: the page shows a message once per send, dated with the day
    // chosen in the panel.
    EXPECT_EQ(text.count(QStringLiteral("Shuttle at noon")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("2031/07/09")));
    EXPECT_FALSE(w->chkWebMessage->isChecked());
    EXPECT_TRUE(w->txtMessageText->toPlainText().isEmpty());
}

TEST_P(frmSearchMessagesTest, TheMessageCenterRowShowsNoCardNumberWhateverTheScreening)
{
    frmSearch* w = loadAs(UserKind::Administrator);
    // The page must exist before the send, or there would be no row to examine.
    QFile page(GeneralMessagePagePath());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(MessageCenterTemplate().toLatin1());
    page.close();
    w->lstSelected->addItems({QStringLiteral("Bob Carr")});
    w->chkWebMessage->show();
    w->chkWebMessage->setChecked(true);
    // Screening is off: the message is stored as typed (marked for the scan of stored values), the
    // page on the shared folder gets it masked.
    w->txtMessageText->setPlainText(QStringLiteral("TESTCARD as typed\ncall 455 1209 / 4012 8888 8888 1881, or "
                                                   "room 1204 2221 0000 0000 0009"));
    w->pbSendMsg_Click();
    const QString text = *ReadMessagePageFile(GeneralMessagePagePath());
    // Sixteen digits in groups shrink to twelve "x" and the last four, spaces dropped: "4012 8888
    // 8888 1881" becomes "xxxxxxxxxxxx1881". The seven-digit phone number stays, and "1204" is not
    // drawn into the card number that follows it. On a mismatch the whole page is printed.
    EXPECT_TRUE(text.contains(QStringLiteral("call 455 1209 / xxxxxxxxxxxx1881, or room 1204 xxxxxxxxxxxx0009")))
        << text.toStdString();
}

// Needed for the tests above to run, since each of them is a TEST_P of this fixture.
QUORVEL_DB_TEST_SUITE(frmSearchMessagesTest);

} // namespace
