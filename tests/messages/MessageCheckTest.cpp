/*
 * Runs whole message checks on stored rows, with a fake host that keeps the lists of presented
 * messages and a prompt that hands modal windows to queued handlers. A test stores messages,
 * queues a handler with onPopUp for each window it expects and then starts the check; the handler
 * reads the pop-up and gives it a disposition or none. The outcome shows in the timer ids seen,
 * the host's lists and the count of messages still due. The plain list also steers later checks,
 * since a plain message already in it is not presented again.
 */
#include <messages/MessagePresenter.h>
#include <messages/MessageStore.h>
#include <messages/frmPresentMsg.h>

#include "MessageFixture.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class MessageCheckTest : public MessageTest
{
protected:
    void SetUp() override
    {
        MessageTest::SetUp();
        SetMessengerHost(&host);
    }

    // The next pop-up: what it showed, then the disposition 'act' gives it.
    void onPopUp(std::function<void(frmPresentMsg&)> act)
    {
        // The handler runs only later, inside the check, so act is copied into it, and whatever
        // act captures by reference must still exist then. The pop-up's own result is passed back
        // as the outcome of the modal window. A window of another type fails the test and is
        // answered with 0.
        prompt.onModal([this, act](QObject* shown) {
            auto* popUp = qobject_cast<frmPresentMsg*>(shown);
            if (!popUp) {
                ADD_FAILURE() << "not the pop-up: " << shown->objectName().toStdString();
                return 0;
            }
            popUp->Form_Activate();
            shownTimerIds << popUp->lblTimerID->text().toInt();
            act(*popUp);
            return popUp->result();
        });
    }
    static void read(frmPresentMsg& popUp) { popUp.cmdRead_Click(); }
    // Ticks the defer box, then reads the message.
    static void deferRest(frmPresentMsg& popUp)
    {
        popUp.chkStopMessenger->setChecked(true);
        popUp.chkStopMessenger_Click();
        popUp.cmdRead_Click();
    }

    // Stores a complete entry whose note is split in two, the NoteField of Logbook and a LogText
    // row with sequence 1, so "Table for two, " and "window seat." have to be joined when it is
    // presented. The initials hold two parts, of which the host's list is expected to show only
    // "AO".
    qint32 addEntry()
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Logbook (FirstName, LastName, RoomNumber, EntryType, ReferDate, ArrivalDate, "
                           "Initials, MsgNotes, NoteField, Complete) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING LogID"),
            {QStringLiteral("Sean"), QStringLiteral("O'Brien"), QStringLiteral("1204"), QStringLiteral("Dinner"),
             QStringLiteral("2024/03/09"), QStringLiteral("2024/03/08"), QStringLiteral("AO ~ BD"),
             QStringLiteral("Call back after 5"), QStringLiteral("Table for two, "), 1});
        EXPECT_TRUE(id);
        EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, 1, ?)"),
                              {*id, QStringLiteral("window seat.")}));
        return static_cast<qint32>(*id);
    }

    FakeMessengerHost host;
    // Timer ids of the pop-ups in the order they opened, over all the checks of a test.
    QList<qint32> shownTimerIds;
};

TEST_P(MessageCheckTest, APresentedMessageWaitsForTheNextLogonButIsStillCounted)
{
    const qint32 id = storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Bags for 1204"));
    // The pop-up goes away without a disposition: the message stays due.
    QString shownNote;
    onPopUp([&shownNote](frmPresentMsg& popUp) { shownNote = popUp.txtNote->toPlainText(); });
    CheckForMessages();
    EXPECT_EQ(shownNote, QStringLiteral("Bags for 1204"));
    ASSERT_EQ(host.lists.value(PresentedList::Plain).size(), 1);
    EXPECT_EQ(host.lists.value(PresentedList::Plain).first(),
              (QStringList{QStringLiteral("03/05/2024 02:00 pm"), gConciergeName, QStringLiteral("Bo Diaz"),
                           QStringLiteral("Bags for 1204"), QString(), QString::number(id)}));

    // No handler is queued for this check: the message is still due but already stands in the
    // plain list, so no window may open. The count stays 1 because being listed does not make a
    // message done.
    CheckForMessages();
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_EQ(CountMessages(), 1);

    // A new logon empties the list: the message comes again.
    host.lists.clear();
    onPopUp(&MessageCheckTest::read);
    CheckForMessages();
    EXPECT_EQ(shownTimerIds, (QList<qint32>{id, id}));
    EXPECT_EQ(CountMessages(), 0);
}

TEST_P(MessageCheckTest, RemindersOfEntriesArePresentedAtEveryCheck)
{
    const qint32 logId = addEntry();
    const qint32 timerId = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:30"), QString(), logId, QString(),
                                    QStringLiteral("Bo Diaz  (2 Group)"), QStringLiteral("2024/03/05 08:15"));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, 1, ?)"),
                          {timerId, QStringLiteral("[Reminder] ")}));
    // The description is put together from three sources: the entry's MsgNotes between the two
    // markers, the reminder's own text, and the entry's joined note.
    const QString text = QStringLiteral("Current Notes -> \r\nCall back after 5\r\n<-End Notes...\r\n[Reminder] "
                                        "Table for two, window seat.");
    for (int check = 0; check < 2; ++check) {
        // The handler gives no disposition, so the reminder is still due in the second pass.
        // Unlike a plain message it is presented again although the first pass listed it, hence
        // two windows and two rows in the logbook list.
        onPopUp([&](frmPresentMsg& popUp) {
            EXPECT_TRUE(popUp.picFrame->isHidden());
            EXPECT_TRUE(popUp.imgMyMessages->isHidden());
            EXPECT_FALSE(popUp.imgLogbook->isHidden());
            EXPECT_EQ(popUp.lblDateTime->text(), QStringLiteral("03/05/2024 01:30 pm"));
            EXPECT_EQ(popUp.lblCrtDateTime->text(), QStringLiteral("03/05/2024 08:15 am"));
            EXPECT_EQ(popUp.lblLogID->text(), QString::number(logId));
            EXPECT_EQ(popUp.txtName->text(), QStringLiteral("Sean O'Brien"));
            EXPECT_EQ(popUp.txtType->text(), QStringLiteral("Dinner"));
            EXPECT_EQ(popUp.txtRefDate->text(), QStringLiteral("3/9/2024"));
            EXPECT_EQ(popUp.txtArrivalDate->text(), QStringLiteral("3/8/2024"));
            EXPECT_EQ(popUp.txtRoomNumber->text(), QStringLiteral("1204"));
            EXPECT_EQ(popUp.presentedMessage().description, text);
            EXPECT_TRUE(popUp.chkComplete->isChecked());
            if (check == 0)
                SaveWindowShot(&popUp, QStringLiteral("frmPresentMsg-reminder"));
        });
        CheckForMessages();
    }
    EXPECT_EQ(shownTimerIds, (QList<qint32>{timerId, timerId}));
    const QList<QStringList> listed = host.lists.value(PresentedList::Logbook);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.first(),
              (QStringList{QStringLiteral("03/05/2024 01:30 pm"), gConciergeName, QStringLiteral("Bo Diaz  (2 Group)"),
                           QStringLiteral("Sean O'Brien"), QStringLiteral("1204"), QStringLiteral("Dinner"),
                           QStringLiteral("3/9/2024"), QStringLiteral("AO"), text, QString::number(logId),
                           QString::number(timerId)}));
    EXPECT_TRUE(host.lists.value(PresentedList::Plain).isEmpty());
}

TEST_P(MessageCheckTest, AReminderWhoseEntryIsGoneIsDoneWithoutAWindow)
{
    // This row points to an entry that does not exist. The check marks it done by putting
    // kMessageDone in its logbook id and goes on to the next row, so two rows open one window. It
    // is still listed, but with the first three columns only, as there is no entry to fill the
    // others.
    const qint32 timerId = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:30"), QString(), 999999);
    // A reminder stored without a creation time shows an empty creation label.
    const qint32 logId = addEntry();
    storeRow(gConciergeName, QStringLiteral("2024/03/05 13:40"), QString(), logId, QString(), QStringLiteral("Bo Diaz"),
             QVariant());
    // Starts with a text, so that an empty creation label can be told from a handler that never
    // ran.
    QString created = QStringLiteral("not shown");
    onPopUp([&created](frmPresentMsg& popUp) {
        created = popUp.lblCrtDateTime->text();
        popUp.cmdRead_Click();
    });
    CheckForMessages();
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_EQ(created, QString());
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {timerId}).value(0).logbookId, kMessageDone);
    EXPECT_EQ(host.lists.value(PresentedList::Logbook).first(),
              (QStringList{QStringLiteral("03/05/2024 01:30 pm"), gConciergeName, QStringLiteral("Bo Diaz")}));
    EXPECT_EQ(CountMessages(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(MessageCheckTest, TheStopBoxEndsTheCheckAndTheCheckSaysSo)
{
    const qint32 first = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:00"), QStringLiteral("One"));
    const qint32 second = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:01"), QStringLiteral("Two"));
    // The first message is read before the check stops, so it is no longer due; the second is left
    // alone and opens the next check. The result is true for a stopped check and false for one
    // that ran to its end.
    onPopUp(&MessageCheckTest::deferRest);
    EXPECT_TRUE(CheckForMessages());
    EXPECT_EQ(shownTimerIds, QList<qint32>{first});

    // Unticking the box again lets the check go on.
    onPopUp([](frmPresentMsg& popUp) {
        popUp.chkStopMessenger->setChecked(true);
        popUp.chkStopMessenger_Click();
        popUp.chkStopMessenger->setChecked(false);
        popUp.chkStopMessenger_Click();
        popUp.cmdRead_Click();
    });
    storeRow(gConciergeName, QStringLiteral("2024/03/05 13:02"), QStringLiteral("Three"));
    onPopUp(&MessageCheckTest::read);
    EXPECT_FALSE(CheckForMessages());
    EXPECT_EQ(shownTimerIds.size(), 3);
    EXPECT_EQ(shownTimerIds.at(1), second);
    EXPECT_EQ(CountMessages(), 0);
}

// The stop box of a logbook entry's reminder ends the check as a plain message's does; the next
// check presents the rest.
TEST_P(MessageCheckTest, TheStopBoxOfAReminderEndsTheCheckToo)
{
    const qint32 reminder = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:00"), QString(), addEntry());
    const qint32 plain = storeRow(gConciergeName, QStringLiteral("2024/03/05 13:01"), QStringLiteral("Two"));
    onPopUp(&MessageCheckTest::deferRest);
    EXPECT_TRUE(CheckForMessages());
    EXPECT_EQ(shownTimerIds, QList<qint32>{reminder});
    onPopUp(&MessageCheckTest::read);
    EXPECT_FALSE(CheckForMessages());
    EXPECT_EQ(shownTimerIds, (QList<qint32>{reminder, plain}));
}

TEST_P(MessageCheckTest, ACheckStartedWhileThePopUpIsOpenPresentsAndRecordsNothing)
{
    // With the time at 14:05, the first message is a minute ahead and within reach only of the
    // urgent check. By delivery time the second one, of 14:00, is presented first.
    storeRow(gConciergeName, QStringLiteral("2024/03/05 14:06"), QStringLiteral("Urgent one"), 0, QStringLiteral("U"));
    storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Urgent two"), 0, QStringLiteral("U"));
    QPalette shownPalette;
    // The message is listed before its window opens, so the list already holds one row in here.
    // Another message is waiting, and both nested checks have to leave it alone: presenting it
    // would use up the handler queued below and add a second row too early.
    onPopUp([&](frmPresentMsg& popUp) {
        shownPalette = popUp.lblSender->palette();
        EXPECT_TRUE(MessagePresentationOpen());
        // The timer ticks under the modal pop-up.
        CheckForMessagesU();
        CheckForMessages();
        EXPECT_EQ(host.lists.value(PresentedList::Plain).size(), 1);
        popUp.cmdRead_Click();
    });
    onPopUp(&MessageCheckTest::read);
    CheckForMessagesU();
    EXPECT_EQ(prompt.modalWindows().size(), 2);
    EXPECT_EQ(host.lists.value(PresentedList::Plain).size(), 2);
    EXPECT_EQ(shownPalette.color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(MessagePresentationOpen());

    // No host (no main window): nothing is presented.
    SetMessengerHost(nullptr);
    storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Later"));
    CheckForMessages();
    EXPECT_EQ(prompt.modalWindows().size(), 2);
}

QUORVEL_DB_TEST_SUITE(MessageCheckTest);

} // namespace
