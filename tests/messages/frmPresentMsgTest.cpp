/*
 * Runs the message pop-up against stored message rows and checks what it writes back, asks and
 * shows. Most tests store rows and give present() a callback for each expected pop-up;
 * CheckForMessages() then opens the windows and the callback clicks through its window until it
 * has a disposition. Tests of rules that depend on labels fill a window by hand through popUpFor()
 * instead. Both routes share the fake host and the fixture's prompt, so answers have to be queued
 * before the click that asks for them.
 */
#include <messages/MessagePages.h>
#include <messages/MessagePresenter.h>
#include <messages/MessageStore.h>
#include <messages/frmPresentMsg.h>

#include "MessageFixture.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <printing/PrintRequest.h>
#include <printing/PrintWindowBase.h>
#include <printing/engine/PrintJob.h>
#include <startup/MessageCenterPage.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class frmPresentMsgTest : public MessageTest
{
protected:
    // CheckForMessages() takes no host argument, so the fake is registered here, after the base
    // fixture is ready and before a test can open a window.
    void SetUp() override
    {
        MessageTest::SetUp();
        SetMessengerHost(&host);
    }

    // Presents the due messages; 'act' drives each pop-up in turn.
    void present(const QList<std::function<void(frmPresentMsg&)>>& acts)
    {
        // The handlers are queued before CheckForMessages() runs because the windows open inside
        // that call. Each handler holds its own copy of the callback.
        for (const auto& act : acts) {
            prompt.onModal([act](QObject* shown) {
                auto* popUp = qobject_cast<frmPresentMsg*>(shown);
                // For a window of another class the callback does not run. Values that a callback
                // copies out and the test checks after present() therefore also prove that it ran.
                if (!popUp)
                    return 0;
                // Activation comes before the callback, so the callback finds the commands and
                // lists as the user would after the window has opened.
                popUp->Form_Activate();
                act(*popUp);
                return popUp->result();
            });
        }
        CheckForMessages();
    }
    // A pop-up filled by hand, for the rules that depend only on its labels.
    std::unique_ptr<frmPresentMsg> popUpFor(const QString& target, const QString& sender)
    {
        // The names must be in the header before activation, since the choice of visible commands
        // is made from them. No message row is stored, and the caller owns the window.
        auto popUp = std::make_unique<frmPresentMsg>(&host);
        popUp->showHeader(target, sender, QString(), 0);
        popUp->Form_Activate();
        return popUp;
    }

    // Shared by the presented and the hand-filled windows. Tests that present in a loop clear its
    // lists in each round.
    FakeMessengerHost host;
};

TEST_P(frmPresentMsgTest, ItClosesOnlyAfterADisposition)
{
    const qint32 id = storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"));
    bool stillOpen = false;
    // One answer each for close() and reject(). The count of two texts below also shows that
    // cmdRead_Click() asks nothing.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    present({[&stillOpen](frmPresentMsg& popUp) {
        popUp.show();
        popUp.close();
        popUp.reject();
        // Read after both refused attempts and before the Read click, which is the step that lets
        // the window go.
        stillOpen = popUp.isVisible();
        popUp.cmdRead_Click();
        EXPECT_FALSE(popUp.isVisible());
    }});
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(prompt.texts().size(), 2);
    // The prompt breaks its lines with a bare carriage return, so 21 separators give 22 parts and
    // index 21 is the last line.
    const QStringList lines = prompt.texts().first().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.at(0), QStringLiteral("Please select a disposition for this message."));
    EXPECT_EQ(lines.at(4), QStringLiteral("Remind Me Again"));
    EXPECT_EQ(lines.at(15), QStringLiteral("Tell All Other Concierges that I have Completed this request"));
    EXPECT_EQ(lines.at(21), QStringLiteral("double-clicking the icon in the upper right hand corner."));
    // value(0) gives a default row when nothing matches, so a lost message fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {id}).value(0).logbookId, kMessageDone);
}

TEST_P(frmPresentMsgTest, RemindMeAgainSuggestsTheIntervalAndKeepsTheExactMinute)
{
    struct Case
    {
        QTime now;
        int interval;
        const char* pick; // a minute entry the user picks, or none
        const char* dateBox;
        const char* lists; // hour, minute, half of the day
        const char* stored;
    };
    // 15:40 plus 7 minutes is 15:47: the minute list shows 40, but the stored time keeps 47 unless
    // the user picks an entry such as 50. 23:50 plus 30 passes midnight, so the date box moves to
    // 3/6 and the half of the day to AM. An interval of 0 suggests the current minute.
    const Case cases[] = {
        {QTime(15, 40), 7, nullptr, "3/5/2024", "03 40 PM", "2024/03/05 15:47"},
        {QTime(15, 40), 7, "50", "3/5/2024", "03 40 PM", "2024/03/05 15:50"},
        {QTime(23, 50), 30, nullptr, "3/6/2024", "12 20 AM", "2024/03/06 00:20"},
        {QTime(9, 0), 0, nullptr, "3/5/2024", "09 00 AM", "2024/03/05 09:00"},
    };
    for (const Case& c : cases) {
        now = QDateTime(QDate(2024, 3, 5), c.now);
        setResendInterval(c.interval);
        // Lists and table start empty in each round, so the single queued callback meets a single
        // message and the count of 1 below is not raised by earlier rounds.
        host.lists.clear();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer")));
        // Another presented message stays listed.
        host.addPresented(PresentedList::Plain,
                          {QString(), QString(), QString(), QString(), QString(), QStringLiteral("0")});
        // 08:00 lies before the earliest case at 09:00, so the message is due in each round. It
        // starts with type U so that the cleared type below is a real change.
        const qint32 id =
            storeRow(gConciergeName, QStringLiteral("2024/03/05 08:00"), QStringLiteral("Hi"), 0, QStringLiteral("U"));
        QString dateBox;
        QStringList lists;
        present({[&](frmPresentMsg& popUp) {
            // isHidden() looks at the widget's own flag, so it works whether or not the window is
            // on screen; isVisible() would need the parents shown too.
            EXPECT_FALSE(popUp.picReminder->isHidden());
            dateBox = popUp.txtSelect[0]->text();
            for (int i = 0; i < 3; ++i)
                lists << popUp.cboTime[i]->currentText();
            // Without a pick the minute list stays untouched, and the stored minute must come from
            // the suggestion rather than from the list's text.
            if (c.pick)
                popUp.cboTime[1]->setCurrentText(QLatin1String(c.pick));
            // The window works on the message and time it holds, whatever its hidden labels say.
            popUp.lblTimerID->setText(QStringLiteral("0"));
            popUp.lblTime->setText(QStringLiteral("01:05 AM"));
            popUp.cmdRemind_Click();
        }});
        EXPECT_EQ(dateBox, QLatin1String(c.dateBox));
        EXPECT_EQ(lists.join(QLatin1Char(' ')), QLatin1String(c.lists));
        const Row row = rows(QStringLiteral("TimerID = ?"), {id}).value(0);
        EXPECT_EQ(row.msgDateTime, QLatin1String(c.stored));
        EXPECT_EQ(row.type, QString()) << "reminded again, no longer urgent";
        // Together the two checks say that the reminded message left the list and the other entry
        // did not.
        EXPECT_EQ(host.lists.value(PresentedList::Plain).size(), 1);
        EXPECT_FALSE(host.isPresented(PresentedList::Plain, id));
    }

    // A date that is no date is refused and the message stays on screen.
    prompt.answer(Prompt::Answer::Ok);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer")));
    storeRow(gConciergeName, QStringLiteral("2024/03/05 08:00"));
    present({[](frmPresentMsg& popUp) {
        // The text has the form of a date but day 45 does not exist, so a check of the form alone
        // would let it through.
        popUp.txtSelect[0]->setText(QStringLiteral("3/45/2024"));
        popUp.cmdRemind_Click();
        EXPECT_FALSE(popUp.dispositionMade());
        // The refused reminder left no disposition, so the message is read to let the window
        // close.
        popUp.cmdRead_Click();
    }});
    // The prompts are not cleared after the loop, so this single text also shows that the valid
    // reminders above asked nothing.
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Please enter a valid Date for message to be delivered.  Thank you.")});
}

TEST_P(frmPresentMsgTest, TheCommandsFollowTheMessageAndTheUser)
{
    struct Case
    {
        const char* target;
        const char* sender;
        bool restricted;
        bool remind, postCompletion, reply, forward;
    };
    // Each row changes one thing. A bracketed count after the sender, with one or two spaces
    // before it, brings the completion command; the Quick Viewer sender takes away the reply; a
    // target that differs from the user's name only in case takes away the reminder; the
    // restricted flag takes away forwarding.
    const Case cases[] = {
        {"Ann Baker", "Bo Diaz", false, true, false, true, true},
        {"Ann Baker", "Bo Diaz  (2 Group)", false, true, true, true, true},
        {"Ann Baker", "Bo Diaz (2 ALL)", false, true, true, true, true},
        {"Ann Baker", "Quick Viewer  (2 Group)", false, true, true, false, true},
        {"ann baker", "Bo Diaz", false, false, false, true, true},
        {"Ann Baker", "Bo Diaz", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Set before the window is built, because popUpFor() already activates it and the commands
        // are settled by then.
        gRestricted = c.restricted;
        auto popUp = popUpFor(QString::fromUtf8(c.target), QString::fromUtf8(c.sender));
        EXPECT_EQ(!popUp->cmdRemind->isHidden(), c.remind) << c.target << " / " << c.sender;
        EXPECT_EQ(!popUp->picReminder->isHidden(), c.remind) << c.target;
        EXPECT_EQ(!popUp->cmdPostCompletion->isHidden(), c.postCompletion) << c.sender;
        EXPECT_EQ(!popUp->cmdReply->isHidden(), c.reply) << c.sender;
        // Forwarding counts as offered only when the button and the list of names both show.
        EXPECT_EQ(!popUp->cmdForward->isHidden() && !popUp->cboConcierges->isHidden(), c.forward) << c.restricted;
    }
}

TEST_P(frmPresentMsgTest, TellAllOthersCompletesEveryCopyOfThatSend)
{
    addStaff({"Ann Baker", "AB", "Bell"});
    addStaff({"Bo Diaz", "BD", "Bell"});
    // The starred target reaches both staff members entered with Bell and gives each a row of
    // their own: index 0 is the user's copy, index 1 the colleague's.
    const SendResult group = InsertTheMessage({QStringLiteral("Pat Lee"), QStringLiteral("*Bell"),
                                               QStringLiteral("2024/03/05 14:00"), QStringLiteral("Cab"), false, 0},
                                              now);
    // A separate send from the same sender to the same user. Its text must survive, so the
    // completion has to go by the send and not by sender or recipient.
    const SendResult single = InsertTheMessage({QStringLiteral("Pat Lee"), QStringLiteral("Ann Baker"),
                                                QStringLiteral("2024/03/09 14:00"), QStringLiteral("Later"), false, 0},
                                               now);
    present({[](frmPresentMsg& popUp) { popUp.cmdPostCompletion_Click(); }});
    const qint32 own = group.timerIds.at(0);
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {own}).value(0).logbookId, kMessageDone);
    EXPECT_TRUE(
        textOf(group.timerIds.at(1)).startsWith(QStringLiteral("NOTE:  All Actions were completed by Ann Baker")));
    // The colleague's copy gets the note in its text but is not marked done, so it can still be
    // presented with the news.
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {group.timerIds.at(1)}).value(0).logbookId, 0);
    EXPECT_EQ(textOf(single.timerIds.at(0)), QStringLiteral("Later"));
}

TEST_P(frmPresentMsgTest, RepliesAndForwardsAreNewMessagesAndTheMessageWaits)
{
    addStaff({"Ann Baker", "AB"});
    addStaff({"Bo Diaz", "BD"});
    addStaff({"Cy Gone", "CG", "", "I"});
    gCardScreening = true;
    // The sender carries a group suffix, while the reply below is expected under the bare name, so
    // the suffix has to be cut before the reply is addressed.
    const qint32 id = storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Cab for 1204"), 0,
                               QString(), QStringLiteral("Pat Lee  (2 Group)"));
    QStringList offered;
    QString current;
    QString masked;
    prompt.answer(Prompt::Answer::Ok);
    present({[&](frmPresentMsg& popUp) {
        popUp.cmdReply_Click();
        EXPECT_TRUE(popUp.replyPanelOpen());
        // The constant is in twips and Qt measures in pixels; at 96 dots per inch a pixel is 1440
        // / 96 = 15 twips.
        EXPECT_EQ(popUp.width(), frmPresentMsg::kWideTwips / 15);
        EXPECT_FALSE(popUp.picHide->isHidden());
        for (int i = 0; i < popUp.cboConcierges->count(); ++i)
            offered << popUp.cboConcierges->itemText(i);
        current = popUp.cboConcierges->currentText();
        SaveWindowShot(&popUp, QStringLiteral("frmPresentMsg-reply"));

        // The refusal uses up the one queued answer and leaves the panel open: the next send works
        // without another cmdReply_Click().
        popUp.cmdSendReply_Click(); // an empty box
        // Two 16-digit numbers on separate lines, then a tracking label. Each number should come
        // out as twelve x and its last four digits, as the label below them must not exempt them.
        popUp.txtMessageText->setPlainText(
            QStringLiteral("Paid with 4111111111111111 or\n5555555555554444 thanks\nTracking Number: 1Z999"));
        popUp.cmdSendReply_Click();
        // Read back from the box itself, so the masking is seen to change the typed text and not
        // just the stored reply.
        masked = popUp.txtMessageText->toPlainText();
        EXPECT_FALSE(popUp.replyPanelOpen());
        EXPECT_TRUE(popUp.picHide->isHidden());

        // Forward without touching the list goes to the user's own name; then to Bo Diaz.
        popUp.cmdReply_Click();
        popUp.txtMessageText->setPlainText(QStringLiteral("For you"));
        popUp.cmdForward_Click();
        popUp.cmdReply_Click();
        popUp.cboConcierges->setCurrentText(QStringLiteral("Bo Diaz"));
        popUp.cmdForward_Click();
        // One reply and two forwards have been sent by now, and none of them counts as a
        // disposition; the message still has to be read.
        EXPECT_FALSE(popUp.dispositionMade());
        popUp.cmdRead_Click();
    }});
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Bo Diaz")}));
    EXPECT_EQ(current, QStringLiteral("Ann Baker"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter your reply.")});
    // Every number: a tracking label names only the number before it on its line.
    EXPECT_EQ(masked, QStringLiteral("Paid with xxxxxxxxxxxx1111 or\nxxxxxxxxxxxx4444 thanks\nTracking Number: 1Z999"));

    // The indexes do not follow the order of sending: the reply went out first but stands at index
    // 2, after the two forwards.
    const QList<Row> answers = rows(QStringLiteral("TimerID <> ?"), {id});
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers.at(0).recipient, QStringLiteral("Ann Baker"));
    EXPECT_TRUE(answers.at(0).text.startsWith(QStringLiteral("FORWARD A MESSAGE:\r\nFor you")));
    EXPECT_EQ(answers.at(1).recipient, QStringLiteral("Bo Diaz"));
    EXPECT_EQ(answers.at(2).recipient, QStringLiteral("Pat Lee"));
    // The frame around the reply uses carriage return and line feed, while the typed lines keep
    // the single line feed of the edit box.
    EXPECT_EQ(answers.at(2).text,
              QStringLiteral("REPLY TO YOUR MESSAGE:\r\nPaid with xxxxxxxxxxxx1111 or\nxxxxxxxxxxxx4444 thanks\n"
                             "Tracking Number: 1Z999\r\n\r\nYOUR MESSAGE:\r\nCab for 1204"));
    EXPECT_EQ(answers.at(2).msgDateTime, QStringLiteral("2024/03/05 14:05"));
    EXPECT_FALSE(answers.at(2).text.contains(QStringLiteral("4111111111111111")));
}

TEST_P(frmPresentMsgTest, AMessageIsCopiedOnceToThePersonalPage)
{
    const QString page = PersonalMessagePagePath(gConciergeInitials);
    // Outer blanks, tags and an ampersand in one note: the page must hold it trimmed and escaped,
    // or the text would act as markup there.
    const QString note = QStringLiteral("  <b>Room 12</b> & bags  ");
    storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"), note);
    // Starts as true, so the false expected below can come only from the callback having run after
    // the copy.
    bool offeredAgain = true;
    present({[&](frmPresentMsg& popUp) {
        SaveWindowShot(&popUp, QStringLiteral("frmPresentMsg"));
        popUp.imgMyMessages_DblClick();
        offeredAgain = !popUp.imgMyMessages->isHidden();
        popUp.cmdRead_Click();
    }});
    EXPECT_FALSE(offeredAgain);
    const QString text = ReadMessagePageFile(page).value_or(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("Personal Message Center for Ann Baker")));
    // The new row must follow the marker line directly, which puts the latest copy above older
    // ones.
    EXPECT_TRUE(text.contains(kMessageMarkerLine + QStringLiteral("\r\n<tr>\r\n<td valign=top>2024/03/05 14:00</td>\r\n"
                                                                  "<td valign=top>Bo Diaz</td>\r\n"
                                                                  "<td>&lt;b&gt;Room 12&lt;/b&gt; &amp; bags</td>")))
        << text.toStdString();
    EXPECT_TRUE(prompt.messages().isEmpty());

    // The warning comes only above the limit, and the copy stays in the page either way.
    const QString row = QStringLiteral("\r\n") +
                        MessagePageRow(QStringLiteral("2024/03/05 14:00"), QStringLiteral("Bo Diaz"), note.trimmed());
    for (const int length : {53000, 53001}) {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Template, filler and new row add up to length, and the page read back is two characters
        // longer, so 53000 ends as 53002. The warning is expected by length, not by that final
        // size.
        file.write(MessagePageBytes(MessageCenterTemplate() +
                                    QString(length - MessageCenterTemplate().size() - row.size(), QLatin1Char('x'))));
        file.close();
        host.lists.clear();
        prompt.clear();
        // Read marked the row done in the round before; without this reset it would not be
        // presented again.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE MsgTimer SET LogbookID = 0")));
        if (length > kPersonalPageWarnLength)
            prompt.answer(Prompt::Answer::Ok);
        present({[](frmPresentMsg& popUp) {
            popUp.imgMyMessages_DblClick();
            popUp.cmdRead_Click();
        }});
        EXPECT_EQ(prompt.messages().size(), length > kPersonalPageWarnLength ? 1 : 0) << length;
        EXPECT_EQ(ReadMessagePageFile(page).value_or(QString()).size(), length + 2) << length;
    }
    // The prompts were cleared at the start of each round, so this text belongs to the 53001
    // round.
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("ATTENTION:  The first page of your Personal")));
    EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
}

TEST_P(frmPresentMsgTest, TheCopyOnThePersonalPageShowsNoCardNumber)
{
    // The stored message keeps what was typed (marked for the scan of stored values); its copy
    // on the shared folder does not.
    storeRow(gConciergeName, QStringLiteral("2024/03/05 14:00"),
             QStringLiteral("TESTCARD as typed\r\nPaid 1204/4012888888881881, UnionPay 6212 3456 7890 1234 569"));
    present({[](frmPresentMsg& popUp) {
        popUp.imgMyMessages_DblClick();
        popUp.cmdRead_Click();
    }});
    const QString text = ReadMessagePageFile(PersonalMessagePagePath(gConciergeInitials)).value_or(QString());
    // The 1204 before the slash is not drawn into the number and stays. The spaced number has 19
    // digits, so it becomes fifteen x and 4569, with its spaces gone.
    EXPECT_TRUE(text.contains(QStringLiteral("Paid 1204/xxxxxxxxxxxx1881, UnionPay xxxxxxxxxxxxxxx4569")))
        << text.toStdString();
}

TEST_P(frmPresentMsgTest, TheEntryPrintAndAboutOpenFromThePictures)
{
    auto popUp = popUpFor(gConciergeName, QStringLiteral("Bo Diaz"));
    popUp->showLogId(42);
    popUp->txtNote->setPlainText(QStringLiteral("Printed note"));
    // Shown by hand so that the print context has a visible frame to report below.
    popUp->picFrame->show();
    popUp->imgLogbook_DblClick();
    // With an entry window open the host is still asked for entry 42, hence 42 twice in the list,
    // and the user is then told why nothing new appears.
    host.entryWindowOpen = true;
    prompt.answer(Prompt::Answer::Ok);
    popUp->imgLogbook_DblClick();
    EXPECT_EQ(host.shownEntries, (QList<qint32>{42, 42}));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "You already have a Logbook Entry Open, we cannot display another at this time.")});

    QString report;
    QString printedNote;
    // The print values are read while the print window is up. If another kind of window came,
    // report would stay empty and the comparison below would fail.
    prompt.onModal([&](QObject* window) {
        if (const auto* print = qobject_cast<PrintWindowBase*>(window))
            report = print->request().reportName + QLatin1Char('/') + print->request().reportTitle;
        printedNote = registeredPrintContext().text(QStringLiteral("frmPresentMsg"), QStringLiteral("txtNote"));
        EXPECT_TRUE(registeredPrintContext()
                        .value(QStringLiteral("frmPresentMsg"), QStringLiteral("picFrame.Visible"))
                        .toBool());
        return 1;
    });
    popUp->imgPrint_DblClick();
    EXPECT_EQ(report, QStringLiteral("PrintMessage/Message"));
    EXPECT_EQ(printedNote, QStringLiteral("Printed note"));

    popUp->imgLogo_Click();
    EXPECT_EQ(host.aboutWindows, 1);
}

// Tests written with TEST_P run only when their suite is instantiated with parameters, so a new
// fixture of this kind needs its own line like this.
QUORVEL_DB_TEST_SUITE(frmPresentMsgTest);

} // namespace
