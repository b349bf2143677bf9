/*
 * Drives the event window's actions by calling its handlers directly: schedule exceptions,
 * deleting, stepping through the list, printing, reminders and linked documents. A test stores
 * events, opens the window on a row of the fake list, queues answers for the boxes it expects and
 * calls a handler. It then compares the box texts, the fields, the list and the database. Failures
 * are produced by taking the EventSE table away for a while. Opened links are collected in
 * g_opened instead of being launched, and the activity log is read back from a scratch folder.
 */
#include "CloseWays.h"
#include "EventWindowFixture.h"
#include "MissingTable.h"

#include <common/ClickLabel.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <contacts/frmContactDoc.h>
#include <events/EventExceptions.h>
#include <messages/frmEvtMessager.h>
#include <printing/PrintRequest.h>
#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/frmPrintObj.h>
#include <printing/engine/PrintJob.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Global because the opener is installed as a plain function pointer, which cannot carry a test
// object; SetUp empties it.
QStringList g_opened;
bool recordOpen(const QString& location)
{
    g_opened << location;
    // Reports success, so the caller goes on as if the link had opened.
    return true;
}

class frmEventActionsTest : public EventWindowFixture
{
protected:
    void SetUp() override
    {
        EventWindowFixture::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("event_network"));
        gComputerName = QStringLiteral("DESK-3");
        g_opened.clear();
        SetUrlOpener(&recordOpen);
    }
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        EventWindowFixture::TearDown();
    }
    QString activityLog() const
    {
        // Read as UTF-8 text despite its extension. A file that cannot be opened gives an empty
        // string, which the delete test takes as nothing logged.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        // Starts at 1 to skip the heading row.
        for (int row = 1; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }
    static void typeException(frmEvent& w, const QString& from, const QString& through, const QString& description)
    {
        // Fills the three fields as typing would and saves nothing, so the window is left with an
        // unsaved exception.
        w.txtSE[0]->setText(from);
        w.txtSE[1]->setText(through);
        w.txtSE[2]->setText(description);
    }
};

TEST_P(frmEventActionsTest, ExceptionsKeepTheirTextsAsTypedInFromOrder)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    const qint32 other = storedEvent(QStringLiteral("Opera"));
    // These look like a date with blanks, a number, a boolean and a piece of SQL with quotes. Each
    // must come back character for character, so nothing may convert or trim it on the way.
    const struct
    {
        QString from, through, description;
    } typed[] = {
        {QStringLiteral("Every"), QStringLiteral("Monday"), QStringLiteral("Dark on Monday's")},
        {QStringLiteral(" 12/24/2026 "), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("12/31/2026"), QStringLiteral("True"), QStringLiteral("'quoted' , ) end")},
    };
    for (const auto& t : typed)
        ASSERT_TRUE(InsertEventSE(id, t.from, t.through, t.description));
    // A second event's exception, to show that reading by event id leaves it out: three are listed
    // for the first event, not four.
    ASSERT_TRUE(InsertEventSE(other, QStringLiteral("Every"), QStringLiteral("Sunday"), QStringLiteral("Closed")));
    QList<EventException> listed = GetEventSEs(id);
    ASSERT_EQ(listed.size(), 3);
    // A blank sorts before "1" and "1" before "E", so the row typed first, "Every", comes last.
    // These are texts, not dates, in the ordering.
    EXPECT_EQ(listed[0].from, QStringLiteral(" 12/24/2026 ")) << "in text order, blanks kept";
    EXPECT_EQ(listed[1].from, QStringLiteral("12/31/2026"));
    EXPECT_EQ(listed[2].from, QStringLiteral("Every"));
    EXPECT_EQ(listed[0].through, QStringLiteral("1"));
    EXPECT_EQ(listed[0].description, QStringLiteral("0"));
    EXPECT_EQ(listed[1].description, QStringLiteral("'quoted' , ) end"));
    EXPECT_EQ(listed[2].description, QStringLiteral("Dark on Monday's"));

    // An exception is changed and deleted only as one of its own event's.
    const qint32 otherException = GetEventSEs(other).first().exceptionId;
    // The id belongs to the other event, so no row matches. Both calls still report success, true
    // and 0, which means that success alone does not prove a change.
    ASSERT_TRUE(UpdateEventSE(id, otherException, 0, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")));
    EXPECT_EQ(DeleteEventSE(id, otherException), 0);
    EXPECT_EQ(GetEventSEs(other).first().description, QStringLiteral("Closed"));
    // Passes back the row version read together with the exception.
    ASSERT_TRUE(UpdateEventSE(id, listed[2].exceptionId, listed[2].rowVersion, QStringLiteral("Every"),
                              QStringLiteral("Tuesday "), QStringLiteral("Dark")));
    // The trailing blank of "Tuesday " survives a change as it does an insert.
    EXPECT_EQ(GetEventSEs(id)[2].through, QStringLiteral("Tuesday "));
    EXPECT_EQ(DeleteEventSE(id, listed[0].exceptionId), 0);
    EXPECT_EQ(GetEventSEs(id).size(), 2);
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Failures show their box.
    MissingTable away(db(), QStringLiteral("EventSE"));
    prompt.allowUnexpected();
    EXPECT_TRUE(GetEventSEs(id).isEmpty());
    EXPECT_FALSE(InsertEventSE(id, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_FALSE(UpdateEventSE(id, 1, 0, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_NE(DeleteEventSE(id, 1), 0);
    const QStringList texts = prompt.texts();
    // Four failing calls give four boxes in call order, so index 0 is the read and index 3 the
    // delete.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Occurred at:  GetEventSEs of Module modDatabase")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("Occurred at:  DeleteEventSE of Module modDatabase")));
}

TEST_P(frmEventActionsTest, ThePanelAddsLoadsChangesDeletesAndClearsExceptions)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    auto w = openWindow(1);
    ASSERT_TRUE(w->picFrame[2]->isVisibleTo(w.get()));

    // The three refusals in their order, a field of blanks counting as empty.
    const struct
    {
        const char *from, *through, *description, *message, *focus;
    } refusals[] = {
        {"  ", "Monday", "Dark", "Please enter the From Date OR the word 'Every'.", "txtSE_0"},
        {"Every", "", "Dark", "Please enter the Through Date OR the Day of the Week.", "txtSE_1"},
        {"Every", "Monday", " ", "Please enter the Description of the Schedule Exception.", "txtSE_2"},
    };
    for (const auto& r : refusals) {
        typeException(*w, QLatin1String(r.from), QLatin1String(r.through), QLatin1String(r.description));
        // Drops the texts of the round before, so that the comparison below sees one box.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSaveSE_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(r.message)});
        EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(r.focus));
    }
    EXPECT_TRUE(GetEventSEs(id).isEmpty());

    // Add: the list is reloaded and the fields emptied.
    typeException(*w, QStringLiteral("Every"), QStringLiteral("Monday"), QStringLiteral("Dark on Monday's"));
    // Typing makes Save the button that Enter presses; once the fields are stored and emptied, the
    // default goes back to Exit.
    EXPECT_TRUE(w->cmdSaveSE->isDefault());
    w->cmdSaveSE_Click();
    typeException(*w, QStringLiteral("7/2/2026"), QStringLiteral("7/2/2026"), QStringLiteral("Private party"));
    w->cmdSaveSE_Click();
    // "7/2/2026" was added second but is listed first, as a digit sorts before a letter.
    EXPECT_EQ(column(w->grdSchedule, 0), (QStringList{QStringLiteral("7/2/2026"), QStringLiteral("Every")}));
    // "0" means that no exception is loaded, so the next save adds one instead of changing one.
    EXPECT_EQ(w->lblSEID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtSE[2]->text().isEmpty());
    EXPECT_TRUE(w->cmdExit->isDefault());

    // Load the second row and change it: no third row.
    w->grdSchedule->setRow(2);
    w->grdSchedule_Click();
    EXPECT_EQ(w->txtSE[2]->text(), QStringLiteral("Dark on Monday's"));
    // Column 4 of the grid holds the exception's id.
    EXPECT_EQ(w->lblSEID->text(), w->grdSchedule->TextMatrix(2, 4));
    w->txtSE[1]->setText(QStringLiteral("Tuesday"));
    w->cmdSaveSE_Click();
    // Still two rows, with the new day in the second: the save changed the loaded exception.
    EXPECT_EQ(column(w->grdSchedule, 1), (QStringList{QStringLiteral("7/2/2026"), QStringLiteral("Tuesday")}));

    // A failed store keeps what was typed, the loaded exception and the list.
    w->grdSchedule->setRow(1);
    w->grdSchedule_Click();
    const QString loaded = w->lblSEID->text();
    w->txtSE[2]->setText(QStringLiteral("Wedding"));
    {
        MissingTable away(db(), QStringLiteral("EventSE"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSaveSE_Click();
        // The delete needs two answers, Yes to its question and Ok to the error box. With the one
        // box of the failed save that makes the three texts counted below.
        prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        w->cmdDeleteSE_Click();
    }
    EXPECT_EQ(prompt.texts().size(), 3);
    EXPECT_EQ(w->txtSE[2]->text(), QStringLiteral("Wedding"));
    EXPECT_EQ(w->lblSEID->text(), loaded);
    // The heading and two exceptions: the failed calls did not empty the grid.
    EXPECT_EQ(w->grdSchedule->Rows(), 3);

    // Delete: No keeps it loaded, Yes removes it.
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->cmdDeleteSE_Click();
    EXPECT_EQ(w->lblSEID->text(), loaded);
    EXPECT_EQ(GetEventSEs(id).size(), 2);
    // The window acts on the event and exception it holds, not on what its hidden labels say.
    EXPECT_EQ(w->eventId(), id);
    EXPECT_EQ(QString::number(w->exceptionId()), loaded);
    // Both labels now read 0. A delete that took its ids from them would find nothing selected and
    // leave the row.
    w->lblEventID->setText(QStringLiteral("0"));
    w->lblSEID->setText(QStringLiteral("0"));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteSE_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Do You Wish to Delete this Event Schedule Exception?"));
    EXPECT_EQ(column(w->grdSchedule, 0), QStringList{QStringLiteral("Every")});
    EXPECT_EQ(w->lblSEID->text(), QStringLiteral("0"));

    // Nothing loaded: the message, nothing else; Clear only empties the fields.
    prompt.answer(Prompt::Answer::Ok);
    w->cmdDeleteSE_Click();
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("No Event Schedule Exception has been selected for Deletion, thank you."));
    w->grdSchedule->setRow(1);
    w->grdSchedule_Click();
    w->cmdClearSE_Click();
    EXPECT_EQ(w->lblSEID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtSE[0]->text().isEmpty());
    // The exception that was loaded and then cleared is still stored.
    EXPECT_EQ(GetEventSEs(id).size(), 1);

    // Deleting the event removes its exceptions.
    EXPECT_EQ(DeleteEvent(id), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EventSE WHERE EventID = ?"), {id}), 0);
}

TEST_P(frmEventActionsTest, AnExceptionTypedButNotSavedIsAskedAboutHoweverTheWindowCloses)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // A run answered with Yes stores an exception, which would spoil the count of the next
        // run.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EventSE")));
        auto w = openWindow(1);
        w->show();
        typeException(*w, QStringLiteral("Every"), QStringLiteral("Monday"), QStringLiteral("Dark"));
        closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdExit_Click(); });
        // Yes saves the typing and so empties the field. No closes without storing, and Cancel
        // keeps the window open; in both the field still reads "Dark".
        EXPECT_EQ(GetEventSEs(id).size(), answer == Prompt::Answer::Yes ? 1 : 0);
        EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(w->txtSE[2]->text(), answer == Prompt::Answer::Yes ? QString() : QStringLiteral("Dark"));
    });

    // Choosing another exception asks too; Cancel keeps the typing and the one it belongs to.
    ASSERT_TRUE(InsertEventSE(id, QStringLiteral("Every"), QStringLiteral("Sunday"), QStringLiteral("Closed")));
    auto w = openWindow(1);
    // Typed with nothing loaded, so it would become a new exception. That is why the label must
    // still read 0 after the Cancel.
    typeException(*w, QStringLiteral("7/2/2026"), QStringLiteral("7/2/2026"), QStringLiteral("Private party"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Cancel);
    w->grdSchedule->setRow(1);
    w->grdSchedule_Click();
    ExpectOneCloseQuestion(prompt);
    EXPECT_EQ(w->txtSE[2]->text(), QStringLiteral("Private party"));
    EXPECT_EQ(w->lblSEID->text(), QStringLiteral("0"));
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    // The grid still stands on row 1, so the click can be repeated. This time the typing is
    // dropped and the stored "Closed" is loaded.
    w->grdSchedule_Click();
    EXPECT_EQ(w->txtSE[2]->text(), QStringLiteral("Closed"));
    // One row: the dropped "Private party" was not stored.
    EXPECT_EQ(GetEventSEs(id).size(), 1);
}

TEST_P(frmEventActionsTest, DeleteRemovesTheEventAndItsRowOnlyAfterItSucceeded)
{
    const qint32 first = storedEvent(QStringLiteral("First"));
    const qint32 id = storedEvent(QStringLiteral("Second"));
    auto w = openWindow(2);
    w->show();
    // Left unsaved on purpose: the log line must carry this name, and closing after the delete
    // must not ask about the change.
    w->txtName->setText(QStringLiteral("Second (moved)"));

    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click();
    EXPECT_TRUE(GetTheEvent(id));
    EXPECT_EQ(list.ids.size(), 2);
    EXPECT_TRUE(w->isVisible());

    {
        // Deleting an event also deletes its exceptions, so without their table the whole delete
        // fails. The event, its list row and the window must all remain, and the log must stay
        // empty.
        MissingTable away(db(), QStringLiteral("EventSE"));
        prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        w->cmdDelete_Click();
    }
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("DeleteEvent")));
    EXPECT_TRUE(GetTheEvent(id));
    EXPECT_EQ(list.ids.size(), 2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(activityLog().isEmpty());

    // Yes: gone with its row, one audit line naming it as shown, the window closed unasked.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Event?\r"
                                                    "Press <No> to cancel the request."));
    EXPECT_FALSE(GetTheEvent(id));
    EXPECT_EQ(list.ids, QList<qint32>{first});
    EXPECT_FALSE(w->isVisible());
    // The log may hold other lines, so just those about the deletion are counted.
    const QStringList lines = activityLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.filter(QStringLiteral("Deleted the Event")).size(), 1);
    // 14:05 on the fixed clock is written as 02:05 pm. startsWith leaves the rest of the line
    // unchecked.
    EXPECT_TRUE(lines.filter(QStringLiteral("Deleted the Event"))
                    .first()
                    .startsWith(QStringLiteral(
                        "User: Ann Desk Deleted the Event: Second (moved) for the Starting Date: 7/1/2026 on: "
                        "Monday, 06/15/2026 at 02:05 pm at PC Named: DESK-3")));

    // The only event of a list: the list goes back to its heading row; a new event has no delete.
    list.ids.clear();
    const qint32 only = storedEvent(QStringLiteral("Only"));
    auto single = openWindow(1);
    prompt.answer(Prompt::Answer::Yes);
    single->cmdDelete_Click();
    EXPECT_FALSE(GetTheEvent(only));
    EXPECT_EQ(list.RowCount(), 1);
    auto fresh = openWindow(0);
    // Row 0 opened a new event, which has nothing to delete. No answer is queued, and none may be
    // left over from the delete before.
    fresh->cmdDelete_Click();
    EXPECT_EQ(prompt.pendingAnswers(), 0);
}

TEST_P(frmEventActionsTest, StepsMoveThroughTheListAskingAboutChanges)
{
    for (const char* name : {"First", "Second", "Third"})
        storedEvent(QLatin1String(name));
    auto w = openWindow(1);

    // No drops the change and shows the next event.
    w->txtTime->setText(QStringLiteral("noon"));
    prompt.answer(Prompt::Answer::No);
    // Index 0 steps forward and index 1 back, so this goes from row 1 to row 2.
    w->imgNext_DblClick(0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Do you wish to save your changes?")});
    EXPECT_EQ(list.current, 2);
    // Row 2 belongs to ids[1], since the heading takes row 0.
    EXPECT_EQ(list.chosenId, list.ids[1]);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Second"));
    // The typed "noon" was dropped; the first event keeps its stored time.
    EXPECT_EQ(GetTheEvent(list.ids[0])->eventTime, QStringLiteral("8 pm"));
    EXPECT_TRUE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->imgNext[1]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->EventChanged);
    EXPECT_FALSE(w->NextBusy);

    // Yes with a field the save refuses stays on the event.
    w->txtSelect[0]->setText(QStringLiteral("13/45/2026"));
    // Yes answers the question about saving, Ok the box that refuses the date.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->imgNext_DblClick(0);
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("13/45/2026"));
    // The flag must be down after a refused step too, not just after one that went through.
    EXPECT_FALSE(w->NextBusy);

    // Yes with good fields saves, then steps; at the last row the next image goes.
    w->txtSelect[0]->setText(QStringLiteral("7/2/2026"));
    prompt.answer(Prompt::Answer::Yes);
    w->imgNext_DblClick(0);
    // The date typed as 7/2/2026 is stored with year first and zeros, while the list cell keeps
    // the short form.
    EXPECT_EQ(GetTheEvent(list.ids[1])->startingDate, QStringLiteral("2026/07/02"));
    // Found under row 2, so the list row was rewritten before the list moved on. After the move
    // the cells would have landed in row 3.
    EXPECT_EQ(list.rewritten.value(2).value(2), QStringLiteral("7/2/2026"));
    EXPECT_EQ(list.current, 3);
    EXPECT_FALSE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->imgNext[1]->isVisibleTo(w.get()));
    // Two steps back, from row 3 to row 1. No answer is queued, because the saved event has no
    // changes left to ask about.
    w->imgNext_DblClick(1);
    w->imgNext_DblClick(1);
    EXPECT_EQ(list.current, 1);
    EXPECT_TRUE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->imgNext[1]->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblEventID->text(), QString::number(list.ids[0]));
    EXPECT_EQ(w->EventEditMode, QStringLiteral("Change"));

    // A step after Clear shows a stored event again, deletable.
    w->cmdClear_Click();
    // Clear empties the window for a new event, so there is nothing to delete until a step loads a
    // stored one.
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    w->imgNext_DblClick(0);
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_TRUE(w->picFrame[2]->isVisibleTo(w.get()));
}

TEST_P(frmEventActionsTest, PrintReminderAndDocumentViewingTestTheirRights)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    // Gives the event one linked document, which is row 1 of the grid for the third gate.
    InsertCDocument(DocumentOwner{QStringLiteral("E"), id}, QStringLiteral("Poster"), QStringLiteral("/docs/p.pdf"));
    const struct
    {
        const char* label;
        // The position of the right in the ten-character string, counted from 1.
        int right;
        const char* refusal;
        std::function<void(frmEvent&)> run;
    } gates[] = {
        {"print", 6, "You are not authorized to Print Event Details.", [](frmEvent& w) { w.imgPrint_DblClick(); }},
        {"reminder", 7, "You are not authorized to Send Event Messages.",
         [](frmEvent& w) { w.imgReminder_DblClick(); }},
        {"view a document", 8, "You are not authorized to View Event Linked Documents.",
         [](frmEvent& w) {
             w.grdDocument->setRow(1);
             w.grdDocument_DblClick();
         }},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.label);
        QString rights(10, QLatin1Char('1'));
        // Takes away the one right and grants the other nine. For print, 6 clears index 5 and
        // gives "1111101111", so a refusal can come from that right alone.
        rights[gate.right - 1] = QLatin1Char('0');
        logOn(EventUser::Ordinary, rights);
        auto w = openWindow(1);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        gate.run(*w);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(gate.refusal)});
        EXPECT_TRUE(prompt.modalWindows().isEmpty());
        EXPECT_TRUE(g_opened.isEmpty());
        for (EventUser passer : {EventUser::Administrator, EventUser::Restricted}) {
            // The same window stays open while the user changes, so the test of the right must
            // happen when the action runs, not when the window opens. Neither user has a rights
            // row, and both pass.
            logOn(passer);
            prompt.clear();
            prompt.allowUnexpected(true);
            // Print and reminder open a modal window, which needs a handler to end it; a document
            // goes to the link opener instead.
            if (gate.right != 8)
                prompt.onModal([](QObject*) { return 0; });
            gate.run(*w);
            prompt.allowUnexpected(false);
            EXPECT_FALSE(prompt.texts().contains(QLatin1String(gate.refusal)));
        }
        EXPECT_FALSE(w->PrintBusy);
    }
    // One entry from the administrator and one from the restricted user. The refused ordinary user
    // added none.
    EXPECT_EQ(g_opened, (QStringList{QStringLiteral("/docs/p.pdf"), QStringLiteral("/docs/p.pdf")}));

    // The guest viewer never reaches the reminder; a restricted user only under NoMessaging.
    const QString messaging =
        QStringLiteral("As a Guest or Restricted User you do not have the ability to use messaging.  Thank you.");
    // Even with all ten rights granted the guest is stopped, so this test does not depend on the
    // rights string.
    logOn(EventUser::GuestViewer, QStringLiteral("1111111111"));
    auto w = openWindow(1);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->imgReminder_DblClick();
    EXPECT_EQ(prompt.texts(), QStringList{messaging});
    logOn(EventUser::Restricted);
    // Without this option the restricted user got past the reminder gate above; with it, the same
    // user gets the messaging refusal.
    setOption("NoMessaging", true);
    prompt.answer(Prompt::Answer::Ok);
    w->imgReminder_DblClick();
    EXPECT_EQ(prompt.texts().last(), messaging);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

TEST_P(frmEventActionsTest, TheWindowsOpenedOnTheEventWorkOnItAsItStands)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    auto w = openWindow(1);
    // Neither change is saved, so anything that shows "Jazz & Blues" or "Theatre" below took it
    // from the window and not from the database.
    w->txtName->setText(QStringLiteral("Jazz & Blues"));
    w->cboEventType->setCurrentIndex(w->cboEventType->findText(QStringLiteral("Theatre")));

    // The print reads the fields as they stand, for this one request.
    RegisterEventGroupItineraryReports();
    // The checks run inside the handler because the print context holds the window's fields just
    // while the print is under way; after it the name reads empty.
    prompt.onModal([](QObject* window) {
        // The details sheet carries the unsaved name.
        const auto* print = dynamic_cast<frmPrintObj*>(window);
        EXPECT_NE(print, nullptr);
        if (print)
            EXPECT_NE(print->vp->document().findText(QStringLiteral("Jazz & Blues")), nullptr);
        // EXPECT does not stop the function, so a window of the wrong type is guarded against here
        // as well.
        EXPECT_EQ(print ? print->request().reportName : QString(), QStringLiteral("PrintEventEntry"));
        EXPECT_EQ(print ? print->request().reportTitle : QString(), QStringLiteral("Event Details"));
        const PrintContext& context = registeredPrintContext();
        EXPECT_EQ(context.text(QStringLiteral("frmEvent"), QStringLiteral("txtName")), QStringLiteral("Jazz & Blues"));
        EXPECT_EQ(context.text(QStringLiteral("frmEvent"), QStringLiteral("cboEventType")), QStringLiteral("Theatre"));
        // A ticked box is passed on as 1; storedEvent set printOnList.
        EXPECT_EQ(context.value(QStringLiteral("frmEvent"), QStringLiteral("chkOnList")).toInt(), 1);
        // Index 1 is the through date, shown in the short form in which it was entered.
        EXPECT_EQ(context.text(QStringLiteral("frmEvent"), QStringLiteral("txtSelect(1)")), QStringLiteral("7/4/2026"));
        return 0;
    });
    prompt.allowUnexpected(true);
    w->imgPrint_DblClick();
    prompt.allowUnexpected(false);
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_TRUE(registeredPrintContext().text(QStringLiteral("frmEvent"), QStringLiteral("txtName")).isEmpty());

    // The reminder describes the event as shown.
    prompt.onModal([](QObject* window) {
        auto* reminder = qobject_cast<frmEvtMessager*>(window);
        EXPECT_NE(reminder, nullptr);
        if (reminder) {
            const QString text = reminder->txtMessageText->toPlainText();
            EXPECT_TRUE(text.contains(QStringLiteral("Event Name:   Jazz & Blues")));
            EXPECT_TRUE(text.contains(QStringLiteral("Type of Event:   Theatre")));
        }
        return 0;
    });
    w->imgReminder_DblClick();

    // Its links, refreshed when the link window closes.
    prompt.onModal([](QObject* window) {
        auto* links = qobject_cast<frmContactDoc*>(window);
        EXPECT_NE(links, nullptr);
        if (!links)
            return 0;
        EXPECT_EQ(links->lblContactName->text(), QStringLiteral("Jazz & Blues"));
        links->txtDescription->setText(QStringLiteral("Program"));
        links->txtFileName->setText(QStringLiteral("https://jazz.example/program"));
        // Saves from inside the modal window, as a user would, before the handler's return ends
        // it.
        links->cmdSave_Click();
        return 0;
    });
    w->cmdDocLink_Click();
    // The heading and the new link: the grid was reloaded once the link window had closed.
    ASSERT_EQ(w->grdDocument->Rows(), 2);
    // Links of an event are rows with source type E and the event's id as ContactID.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE SourceType = 'E' AND ContactID = ?"), {id}),
              1);
    w->grdDocument->setRow(1);
    w->grdDocument_DblClick();
    EXPECT_EQ(g_opened, QStringList{QStringLiteral("https://jazz.example/program")});

    // A new event has no links yet, and an empty list opens nothing.
    auto fresh = openWindow(0);
    // An event that is not stored has no id for a link to belong to, so one box appears and no
    // link window opens.
    prompt.answer(Prompt::Answer::Ok);
    fresh->cmdDocLink_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please save the Basic Event Information before adding Linked "
                                                    "Documents, thank you."));
    // With no document row there is nothing to open, and the count stays at the one link opened
    // before.
    fresh->grdDocument_DblClick();
    EXPECT_EQ(g_opened.size(), 1);

    // About.
    prompt.onModal([](QObject* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmAbout"));
        return 0;
    });
    w->imgLogo_DblClick();
}

QUORVEL_DB_TEST_SUITE(frmEventActionsTest);

} // namespace
