// Saving from the entry window: note stamps, the list rows, status boxes, Save and Repeat,
// the panel save with its card screening, and the web-interface takeover.
#include "LogbookWindowFixture.h"

#include <logbook/DataEntryPanel.h>
#include <logbook/EntryStatus.h>
#include <logbook/LogbookList.h>
#include <logbook/LogbookStore.h>

#include <startup/Options.h>
#include <startup/frmCCQuery.h>
#include <startup/modCryption.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The text a save adds behind a note: the initials, date and time of the logged-on user's save. It
// begins with a space, so it can follow a note directly; an entry saved without any text reads
// back without that space.
const QString kLogbookSaveStamp = QStringLiteral(" (AD 2024/12/20 10:30)");

// The status helpers below give four characters each, in the order Complete, Cancelled, OnHold,
// Pending. "1100" therefore means complete and cancelled, and the database row, the check boxes
// and the window's own values can be compared with one expected string.
class LogbookSaveTest : public LogbookWindowTest
{
protected:
    // A query that finds no row gives an empty string here, so an expected empty value does not
    // prove that the row exists.
    QString column1(const QString& sql, qint32 id) { return column(sql, {id}).value(0); }
    // Reads the reasons oldest first and takes the last by position: with three history rows the
    // index is 3 - 1 = 2. Without any history the index is -1, for which value() gives an empty
    // string instead of asserting.
    QString lastReason(qint32 id)
    {
        return column(QStringLiteral("SELECT Reason FROM LogbookHistory WHERE LogbookID = ? ORDER BY LogbookHistoryID"),
                      {id})
            .value(-1 + int(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id})));
    }
    // Reads the stored row, not the window. An entry that is not there gives an empty string,
    // which differs from "0000", and a null column counts as 0.
    QString flags(qint32 id)
    {
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT Complete, Cancelled, OnHold, Pending FROM Logbook WHERE LogID = ?"), {id});
        QString result;
        if (query.next())
            for (int i = 0; i < 4; ++i)
                result += query.value(i).toInt() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }
    // Looks at the fixture's current window, not at one passed in, so the entry to be checked has
    // to be the one opened last.
    QString boxes() const
    {
        QString result;
        for (const QCheckBox* box : {window->chkComplete, window->chkCancelled, window->chkOnHold, window->chkPending})
            result += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }
    // The window keeps these values beside the boxes. They are read separately because a handler
    // could change the one and leave the other behind.
    QString remembered() const
    {
        QString result;
        for (bool flag : {window->mComplete, window->mCancelled, window->mOnHold, window->mPending})
            result += flag ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }
    // The entry window open on a new entry for Ann Smith in a category "Car" whose panel has these
    // lines, card screening on.
    frmLogbook* openCarEntry(const QStringList& lines)
    {
        // The category and its lines are written before the window opens, so that the category can
        // be chosen by name below. The index of each line is also the slot by which the tests set
        // its value in the panel.
        const qint32 car = addCategory(QStringLiteral("Car"));
        for (int i = 0; i < lines.size(); ++i)
            addLine(car, i, lines.at(i));
        gCardScreening = true;
        // The computer name ends up in the activity log line written when a possible card number
        // is kept, so it needs a fixed value.
        gComputerName = QStringLiteral("DESK1");
        frmLogbook* w = open(fromLogbookTab({}, 0));
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtFirstName->setText(QStringLiteral("Ann"));
        chooseCategory(QStringLiteral("Car"));
        return w;
    }
    // Answers the next card question with the button given (0 Yes: take the number out, 1 No:
    // keep it) and notes the field it named.
    void answerCard(int button, QStringList* asked = nullptr)
    {
        // The handler has to be set before the save that raises the question, because the question
        // is answered while that save is still running. The list is held by pointer and must
        // outlive the save. A modal window other than the card question is answered with 0 and not
        // noted.
        prompt.onModal([button, asked](QObject* shown) {
            auto* query = qobject_cast<frmCCQuery*>(shown);
            if (!query)
                return 0;
            if (asked)
                *asked << query->lblCaption[3]->text();
            // The click is made by calling the dialog's own handler, and the result that handler
            // leaves is what the save gets back as the answer.
            query->cmdResponse_Click(button);
            return query->result();
        });
    }
};

// Two desks whose clocks stand two hours ahead and two hours behind the database's, near midnight:
// the entry's creation, its notes, its last change and its history row are stamped by the clock the
// desks share, so the second desk's note follows the first desk's, on the same day.
TEST_P(LogbookSaveTest, DesksHoursApartStampAnEntryAndItsNotesByTheSharedClock)
{
    // At 23:50 the desk two hours ahead already reads 01:50 on December 21, so a stamp taken from
    // the desk's clock would show a different day as well as a different hour.
    QDateTime shared(QDate(2024, 12, 20), QTime(23, 50));
    qint64 deskAhead = 2 * 3600;
    // Both clocks read the local variables by reference. Changing shared or deskAhead later moves
    // them without setting them again.
    SharedClock::setNow([&shared] { return shared; });
    Clock::setNow([&] { return shared.addSecs(deskAhead); });
    frmLogbook* w = open(fromLogbookTab({}, 0));
    w->txtLastName->setText(QStringLiteral("Smith"));
    chooseCategory(QStringLiteral("Dinner"));
    typeNote(QStringLiteral("Table for two"));
    w->cmdSave_Click(0);
    const qint32 id = w->entry().logId;
    ASSERT_GT(id, 0);

    // The shared clock now reads 23:55 and the desk 21:55. A note stamped by the desk's clock
    // would seem two hours older than the one it follows.
    shared = shared.addSecs(5 * 60);
    deskAhead = -2 * 3600;
    typeNote(QStringLiteral("Called back"));
    w->cmdSave_Click(0);
    EXPECT_EQ(storedText(id),
              QStringLiteral("Table for two (AD 2024/12/20 23:50) ~~~ Called back (AD 2024/12/20 23:55)"));
    // The entry date and time stay those of the first save, 23:50, although the entry has been
    // updated at 23:55 since.
    EXPECT_EQ(column1(QStringLiteral("SELECT EntryDate || ' ' || EntryTime || ' ' || UpdatedDate FROM Logbook "
                                     "WHERE LogID = ?"),
                      id),
              QStringLiteral("2024/12/20 23:50 2024/12/20"));
    // The times are compared as text; year-first dates with two-digit fields sort in time order,
    // so MAX gives the latest row.
    EXPECT_EQ(column1(QStringLiteral("SELECT MAX(LogDateTime) FROM LogbookHistory WHERE LogbookID = ?"), id),
              QStringLiteral("2024/12/20 23:55"));
}

// Follows one entry through its insert and its update. The first save gives it an id and adds a
// row to the list; the second has to find that id and change the same row in place.
TEST_P(LogbookSaveTest, ANewEntryIsStampedInsertedAndListedThenUpdatedByTheNextSave)
{
    frmLogbook* w = open(fromLogbookTab({}, 0));
    w->txtLastName->setText(QStringLiteral("Smith"));
    w->txtFirstName->setText(QStringLiteral("Ann"));
    chooseCategory(QStringLiteral("Dinner"));
    w->entry().profileId = 12;
    typeNote(QStringLiteral("Table for two\nby the window"));
    w->chkCancelled->setChecked(true);
    // Setting a check box from code does not emit clicked, so the tests call the click handler
    // themselves. Here it also makes the entry complete, which is why the stored flags are "1100"
    // and not "0100".
    w->chkCancelled_Click();
    w->cmdSave_Click(0);

    EXPECT_TRUE(w->mSaveFinished);
    const qint32 id = w->entry().logId;
    ASSERT_GT(id, 0);
    // The line break typed as a bare line feed is stored as carriage return and line feed, and the
    // stamp stands once, behind the whole note.
    const QString first = QStringLiteral("Table for two\r\nby the window") + kLogbookSaveStamp;
    EXPECT_EQ(storedText(id), first);
    EXPECT_EQ(w->runningText(), first);
    EXPECT_EQ(flags(id), QStringLiteral("1100"));
    // The note box is emptied once its text has moved into the running text; otherwise the next
    // save would add the same note again.
    EXPECT_EQ(w->txtDescription->toPlainText(), QString());
    EXPECT_FALSE(w->mEntryChanged);
    // The category list is locked once the entry is stored. Save and Repeat, which starts a new
    // entry, unlocks it again.
    EXPECT_FALSE(w->lstTypes->isEnabled());
    ASSERT_EQ(list.added.size(), 1);
    const QStringList cells = list.added[0].cells();
    EXPECT_EQ(cells[LogbookGrid::LastName], QStringLiteral("(P) Smith  (CXL)"));
    EXPECT_EQ(cells[LogbookGrid::LogId], QString::number(id));
    EXPECT_EQ(cells[LogbookGrid::ReferDate], QStringLiteral("2024/12/20"));
    EXPECT_EQ(cells[LogbookGrid::Who], QStringLiteral("AD"));
    EXPECT_EQ(cells[LogbookGrid::Description], first);
    EXPECT_EQ(list.colours[0], 12632256) << "the cancelled colour, also when complete";

    // The next save updates the same entry; its note follows the separator.
    typeNote(QStringLiteral("Called back"));
    w->cmdSave_Click(0);
    EXPECT_EQ(w->entry().logId, id);
    EXPECT_EQ(storedText(id), first + QStringLiteral(" ~~~ Called back") + kLogbookSaveStamp);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 1);
    // Cancelled was ticked before the insert, yet it is the reason in the last history row after
    // the update. The window's mark for the stored value then reads True.
    EXPECT_EQ(lastReason(id), QStringLiteral("Logbook Entry was Cancelled."));
    EXPECT_EQ(StoredMarkText(w->entry().storedCancelled), QStringLiteral("True"));
    // An insert reaches the list through added and an update through saved, so each has one row by
    // now. The typed date is passed in the form the window shows, 12/20/2024, while the row's cell
    // has 2024/12/20.
    ASSERT_EQ(list.saved.size(), 1);
    EXPECT_EQ(list.typedDates[0], QStringLiteral("12/20/2024"));

    // A save without a note leaves the text; an empty new entry gets the bare stamp.
    w->cmdSave_Click(0);
    EXPECT_EQ(storedText(id), first + QStringLiteral(" ~~~ Called back") + kLogbookSaveStamp);
    frmLogbook* bare = newEntry();
    bare->cmdSave_Click(0);
    EXPECT_EQ(bare->runningText(), kLogbookSaveStamp);
    // The window's running text keeps the leading space of the stamp; the text read back from the
    // database has lost it.
    EXPECT_EQ(storedText(bare->entry().logId), kLogbookSaveStamp.trimmed());
}

// The row the window writes back to its list after a save is the row the list reads for the entry,
// for a new entry and again after an update, with or without guest ids in the Notify column.
TEST_P(LogbookSaveTest, TheRowWrittenBackIsTheRowTheListReadsForTheEntry)
{
    for (const bool guestIds : {false, true}) {
        SCOPED_TRACE(guestIds ? "guest ids" : "notified");
        // The option is set before the window opens, and both the window and the list query of
        // this round work under the same value.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  BooleanOptionColumn(QStringLiteral("UseGuestID")) + QStringLiteral(" = ?"),
                              {guestIds}));
        // Emptied for each round, so that the checks for exactly one added and one saved row do
        // not count rows of the round before.
        list = RecordingList();
        frmLogbook* w = open(fromLogbookTab({}, 0));
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtFirstName->setText(QStringLiteral("Ann"));
        w->txtGuestID->setText(QStringLiteral("G-17"));
        w->txtRoomNumber->setText(QStringLiteral("1204"));
        w->txtSelect[1]->setText(QStringLiteral("12/22/2024"));
        w->cboNotified->setEditText(QStringLiteral("Front desk"));
        chooseCategory(QStringLiteral("Dinner"));
        w->entry().profileId = 12;
        typeNote(QStringLiteral("Table for two"));
        w->chkComplete->setChecked(true);
        w->chkComplete_Click();
        w->cmdSave_Click(0);
        const qint32 id = w->entry().logId;
        ASSERT_GT(id, 0);

        // Runs the list's own query for this one id each time it is called, so the second call
        // sees the updated row. Rows arrive in batches and are gathered first. Unless exactly one
        // row comes back the result is empty and the comparison fails.
        const auto listed = [id] {
            LogbookListRequest request;
            request.query.where(LogbookQuery::Field::LogID, LogbookQuery::Match::Equal, id);
            QList<LogbookGridRow> rows;
            EXPECT_TRUE(ListLogbookEntries(request, [&rows](const QList<LogbookGridRow>& batch) { rows << batch; }));
            return rows.size() == 1 ? rows[0].cells() : QStringList();
        };
        ASSERT_EQ(list.added.size(), 1);
        EXPECT_EQ(list.added[0].cells(), listed());

        // A plain cell and a status are changed together, so the comparison after the update
        // covers a typed value as well as what the list derives from the flags.
        w->txtRoomNumber->setText(QStringLiteral("1210"));
        w->chkCancelled->setChecked(true);
        w->chkCancelled_Click();
        w->cmdSave_Click(0);
        ASSERT_EQ(list.saved.size(), 1);
        EXPECT_EQ(list.saved[0].cells(), listed());
    }
}

// Two refusals in a row on one window: first the reserved separator in the note, then the empty
// reference date. The note check comes first, so the first save shows one message and the date is
// not yet looked at.
TEST_P(LogbookSaveTest, ARefusedSaveWritesNothingAndKeepsTheNote)
{
    frmLogbook* w = newEntry();
    // A widget reports the keyboard focus only in an active window, so the window is shown,
    // activated and given its events before the focus checks below.
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    typeNote(QStringLiteral("Call back ~~~ later"));
    w->txtSelect[1]->setText(QStringLiteral("1/5"));
    w->cmdSave_Click(0);
    ASSERT_EQ(prompt.texts(),
              QStringList{QStringLiteral("The character string '~~~' is not allowed\rin the text of your "
                                         "Logbook entry.  These\rcharacters are reserved for message "
                                         "separators.")});
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::None);
    EXPECT_TRUE(w->txtDescription->hasFocus());
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("Call back ~~~ later"));
    // An id of 0 marks an entry that has not been stored; the next save would insert it.
    EXPECT_EQ(w->entry().logId, 0);

    // The year of a date typed without one is completed before a later date is refused.
    typeNote(QStringLiteral("Call back"));
    w->txtSelect[0]->clear();
    w->cmdSave_Click(0);
    EXPECT_EQ(prompt.texts().value(1),
              QStringLiteral("Please enter a valid Reference Date for this Logbook Entry.  Thank you."));
    EXPECT_TRUE(w->txtSelect[0]->hasFocus());
    // The clock stands at December 20, 2024, when January 5 of that year is long past, so "1/5" is
    // expected to become 1/5/2025. The completed date stays in its box although the save is
    // refused.
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("1/5/2025"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    // The entry still counts as changed after a refusal, so the window does not take the typed
    // text for saved.
    EXPECT_TRUE(w->mEntryChanged);
}

// Another desk saves the entry while this window shows it: the window's save writes nothing and
// offers the entry as stored; No keeps what was typed, Yes shows the other desk's save.
TEST_P(LogbookSaveTest, ASaveOfAnEntryChangedAtAnotherDeskWritesNothingAndOffersItAsStored)
{
    const qint32 id = storeEntry();
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    ASSERT_EQ(w->entry().logId, id);

    // The other desk's save is made directly on the store, past this window. The window goes on
    // holding the entry as it was when opened, which is what its own save has to notice.
    LogbookEntry other = *GetTheLogEntry(id, LogSource::Current);
    other.roomNumber = QStringLiteral("222");
    ASSERT_TRUE(
        UpdateLogBook(other, CardInput::unchanged(), {QStringLiteral("Bo Li"), QStringLiteral("BL"), Clock::now()}));

    w->txtRoomNumber->setText(QStringLiteral("1204"));
    typeNote(QStringLiteral("Moved to the terrace"));
    prompt.answer(Prompt::Answer::No);
    w->cmdSave_Click(0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("This entry was changed at another workstation after it was opened "
                                                "here.  Your changes have not been saved.\r\rPress <Yes> to show "
                                                "the entry as it is now stored.\rPress <No> to leave this window as "
                                                "it is."));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
    EXPECT_EQ(column1(QStringLiteral("SELECT RoomNumber FROM Logbook WHERE LogID = ?"), id), QStringLiteral("222"));
    EXPECT_EQ(storedText(id), QStringLiteral("Table for two (AD 2024/12/19 09:00)"));
    // The one history row belongs to the other desk's update; the refused save must not leave one
    // of its own.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id}), 1);
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("1204"));
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("Moved to the terrace"));

    // Saved again, it is refused again; Yes shows the entry as the other desk left it.
    prompt.answer(Prompt::Answer::Yes);
    // Answering No did not bring the window up to date with the stored entry, so this save meets
    // the same conflict and asks a second time.
    w->cmdSave_Click(0);
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(column1(QStringLiteral("SELECT RoomNumber FROM Logbook WHERE LogID = ?"), id), QStringLiteral("222"));
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("222"));
    EXPECT_FALSE(w->mEntryChanged);

    // From what it now shows, the window saves.
    w->txtRoomNumber->setText(QStringLiteral("1204"));
    w->cmdSave_Click(0);
    // Still two messages: after Yes the window starts from the stored entry, and its save no
    // longer counts as a conflict.
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(column1(QStringLiteral("SELECT RoomNumber FROM Logbook WHERE LogID = ?"), id), QStringLiteral("1204"));
}

// The Guest ID box shows with UseGuestID; a guest id is demanded only while it shows.
TEST_P(LogbookSaveTest, AGuestIdIsDemandedOnlyWhileItsBoxIsShown)
{
    struct GuestIdOptions
    {
        bool shown;     // UseGuestID
        bool mandatory; // UseGuestIDMand
    };
    // All four combinations are tried. A refusal is expected in the last alone, where the box is
    // shown and the id is mandatory; a mandatory id with a hidden box, as in the second, must not
    // stop the save.
    for (const GuestIdOptions c : {GuestIdOptions{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "UseGuestID " << c.shown << ", UseGuestIDMand " << c.mandatory);
        // Both options are written before the window of this round opens, so nothing is carried
        // over from the round before.
        for (const auto& [option, on] : {std::pair{"UseGuestID", c.shown}, std::pair{"UseGuestIDMand", c.mandatory}})
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("UPDATE GlobalValues SET ") +
                                      BooleanOptionColumn(QLatin1String(option)) + QStringLiteral(" = ?"),
                                  {on}));
        prompt.clear();
        const bool refused = c.shown && c.mandatory;
        // An answer is queued just for the round that expects the refusal. In the other three the
        // check for an empty message list catches a question that should not have come.
        if (refused)
            prompt.answer(Prompt::Answer::Ok);
        frmLogbook* w = newEntry();
        w->show();
        w->activateWindow();
        QCoreApplication::processEvents();
        typeNote(QStringLiteral("Window seat"));
        w->cmdSave_Click(0);

        // isVisible is true only if the window itself is on the screen, which is why the window is
        // shown above even for rounds that do not check the focus.
        EXPECT_EQ(w->txtGuestID->isVisible(), c.shown);
        EXPECT_EQ(w->entry().logId == 0, refused);
        if (refused) {
            EXPECT_EQ(prompt.texts(),
                      QStringList{QStringLiteral("Please enter a Guest ID for this Logbook Entry.  Thank you.")});
            EXPECT_TRUE(w->txtGuestID->hasFocus());
        } else {
            EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        }
    }
}

// The insert fails because its table is gone. Nothing the window holds may be given up before the
// database has taken the entry: not the typed note, not the changed mark, and no row may reach the
// list.
TEST_P(LogbookSaveTest, AFailedInsertKeepsTheNoteAndTheChange)
{
    frmLogbook* w = newEntry();
    typeNote(QStringLiteral("Table for two"));
    prompt.allowUnexpected();
    {
        // The table is missing only within these braces, so the second save below runs against a
        // complete database again.
        MissingTable away(db(), QStringLiteral("Logbook"));
        w->cmdSave_Click(0);
    }
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().text.contains(QLatin1String("InsertLogBook")));
    EXPECT_EQ(w->entry().logId, 0);
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("Table for two"));
    // The stamped note must not stay in the running text after the failure, or the repeated save
    // would store it twice.
    EXPECT_EQ(w->runningText(), QString());
    EXPECT_TRUE(w->mEntryChanged);
    EXPECT_TRUE(list.added.isEmpty());

    // Once the table is back, the same save goes through once.
    w->cmdSave_Click(0);
    EXPECT_EQ(storedText(w->entry().logId), QStringLiteral("Table for two") + kLogbookSaveStamp);
}

// Each case starts from flags written straight to the database, changes one box and follows the
// result through the window, the save and a reopened window. The history reason depends on
// Cancelled alone: from 0 to 1 it says Cancelled, from 1 to 0 Reinstated, and if it stays the
// same, as in "1100" to "0100", updated.
TEST_P(LogbookSaveTest, StatusBoxesShowTheRememberedValuesThatTheSaveStores)
{
    struct Case
    {
        const char* name;
        const char* stored; // Complete, Cancelled, OnHold, Pending
        // Used as the index into both the boxes and the handlers below, so the two arrays must
        // keep the order of StatusFlag.
        int flag;           // StatusFlag
        bool tick;
        const char* after; // boxes and remembered values alike
        const char* reason;
    };
    const Case cases[] = {
        {"cancel an open entry", "0000", int(StatusFlag::Cancelled), true, "1100", "Logbook Entry was Cancelled."},
        {"hold a cancelled entry", "1100", int(StatusFlag::OnHold), true, "0010", "Logbook Entry was Reinstated."},
        {"pending replaces on hold", "0010", int(StatusFlag::Pending), true, "0001", "Logbook Entry was updated."},
        {"complete clears pending", "0001", int(StatusFlag::Complete), true, "1000", "Logbook Entry was updated."},
        {"untick complete of a cancelled entry", "1100", int(StatusFlag::Complete), false, "0100",
         "Logbook Entry was updated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = storeEntry();
        const QString stored = QLatin1String(c.stored);
        // The flags are set behind the window's back and before it opens, so the window starts
        // from the stored state and not from earlier clicks.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE Logbook SET Complete = ?, Cancelled = ?, OnHold = ?, Pending = ? "
                                             "WHERE LogID = ?"),
                              {stored[0] == QLatin1Char('1'), stored[1] == QLatin1Char('1'),
                               stored[2] == QLatin1Char('1'), stored[3] == QLatin1Char('1'), id}));
        frmLogbook* w = open(fromLogbookTab({id}, 1));
        ASSERT_EQ(boxes(), stored);
        ASSERT_EQ(remembered(), stored);
        QCheckBox* box[] = {w->chkComplete, w->chkCancelled, w->chkOnHold, w->chkPending};
        box[c.flag]->setChecked(c.tick); // StatusFlag order: Complete, Cancelled, OnHold, Pending
        void (frmLogbook::*handlers[])() = {&frmLogbook::chkComplete_Click, &frmLogbook::chkCancelled_Click,
                                            &frmLogbook::chkOnHold_Click, &frmLogbook::chkPending_Click};
        (w->*handlers[c.flag])();
        // For "1100" with OnHold ticked both strings become "0010": putting the entry on hold
        // clears Complete and Cancelled together.
        EXPECT_EQ(boxes(), QLatin1String(c.after));
        EXPECT_EQ(remembered(), QLatin1String(c.after));
        EXPECT_TRUE(w->mEntryChanged);
        w->cmdSave_Click(0);
        EXPECT_EQ(flags(id), QLatin1String(c.after));
        EXPECT_EQ(lastReason(id), QLatin1String(c.reason));
        // The condition opens the entry afresh before boxes() is called, so the boxes read are
        // those of the new window. If no window opens, the empty string matches no expected value.
        EXPECT_EQ(open(fromLogbookTab({id}, 1)) ? boxes() : QString(), QLatin1String(c.after));
    }
}

// Save and Repeat stores the entry and keeps the window open on a new one. What describes the
// guest and the stay is kept; what belongs to the single request, such as category, time, notes
// and status, is emptied.
TEST_P(LogbookSaveTest, SaveAndRepeatKeepsTheGuestAndStartsANewEntry)
{
    // The group has to exist before the window opens, so that the group box has an entry to select
    // at index 0.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Pharma Summit')")));
    frmLogbook* w = open(fromLogbookTab({}, 0));
    w->txtLastName->setText(QStringLiteral("Smith"));
    w->txtFirstName->setText(QStringLiteral("Ann"));
    w->txtRoomNumber->setText(QStringLiteral("1204"));
    w->txtSelect[1]->setText(QStringLiteral("12/22/2024"));
    w->txtSelect[2]->setText(QStringLiteral("12/24/2024"));
    w->txtReferTime->setText(QStringLiteral("19:30"));
    w->cboGroup->setCurrentIndex(0);
    w->entry().groupId = w->cboGroup->currentData().toInt();
    w->entry().profileId = 12;
    w->cboNotified->setEditText(QStringLiteral("Voicemail"));
    chooseCategory(QStringLiteral("Dinner"));
    typeNote(QStringLiteral("Table for two"));
    w->txtMsgNotes->setPlainText(QStringLiteral("ring first"));
    w->chkComplete->setChecked(true);
    w->chkComplete_Click();
    // The index tells the save buttons apart: 0 is Save, 1 is Save and Repeat and 2 is the panel's
    // save.
    w->cmdSave_Click(1);

    // The entry's own id is back at 0 for the new entry, so the id of the one just stored is kept
    // separately in repeatedLogId.
    const qint32 first = w->entry().repeatedLogId;
    ASSERT_GT(first, 0);
    EXPECT_EQ(storedText(first), QStringLiteral("Table for two") + kLogbookSaveStamp);
    EXPECT_EQ(w->entry().logId, 0);
    // Kept for the next entry of the same guest.
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Smith"));
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("1204"));
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("12/22/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));
    EXPECT_EQ(w->cboGroup->currentText(), QStringLiteral("Pharma Summit"));
    EXPECT_EQ(w->entry().profileId, 12);
    // Emptied.
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    EXPECT_EQ(w->entry().logTypeId, 0);
    EXPECT_EQ(w->txtReferTime->text(), QString());
    EXPECT_EQ(w->runningText(), QString());
    EXPECT_EQ(w->txtDescription->toPlainText(), QString());
    EXPECT_EQ(w->txtMsgNotes->toPlainText(), QString());
    EXPECT_EQ(w->cboNotified->currentText(), QString());
    EXPECT_EQ(boxes(), QStringLiteral("0000"));
    EXPECT_EQ(remembered(), QStringLiteral("0000"));
    // The mark of what is stored must be reset too, since the new entry has nothing stored that
    // could be cancelled or reinstated.
    EXPECT_EQ(StoredMarkText(w->entry().storedCancelled), QStringLiteral("False"));
    EXPECT_TRUE(w->lstTypes->isEnabled());
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->mEntryChanged);

    // The category was emptied by the repeat, so it is chosen again before the second save. That
    // save must insert a second row and not update the first.
    chooseCategory(QStringLiteral("Dinner"));
    w->cmdSave_Click(0);
    const qint32 second = w->entry().logId;
    EXPECT_NE(second, first);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 2);
    EXPECT_EQ(column1(QStringLiteral("SELECT LastName FROM Logbook WHERE LogID = ?"), second), QStringLiteral("Smith"));
    EXPECT_EQ(column1(QStringLiteral("SELECT ArrivalDate FROM Logbook WHERE LogID = ?"), second),
              QStringLiteral("2024/12/22"));
    EXPECT_EQ(flags(second), QStringLiteral("0000"));
}

// Card numbers stand next to other digits, and the search must cut out exactly the card. In the
// first line four digits of a room number come before the sixteen of the card, twenty in one run
// if the spaces are ignored.
TEST_P(LogbookSaveTest, CardsOfTodaysRangesBesideOtherNumbersAreFoundByTheirOwnDigits)
{
    frmLogbook* w = openCarEntry({QStringLiteral("Credit Card Number"), QStringLiteral("Comments")});
    w->DoDEPanel(false);
    w->dePanel->setValue(0, QStringLiteral("room 1204 2221 0000 0000 0009"));
    w->dePanel->setValue(1, QStringLiteral("call 455 1209 / 6212 3456 7890 1234 569"));
    // One answer is enough for two lines holding cards: the card line is masked without a
    // question, and just the comment is asked about. Yes takes the number out and leaves DELETED
    // CC# in its place, while the phone number before the slash stays.
    answerCard(0);
    w->cmdSave_Click(2);

    EXPECT_EQ(w->heldCardNumber(), QStringLiteral("2221000000000009"));
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("room 1204 xxxxxxxxxxxx0009"));
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("call 455 1209 / DELETED CC#"));
    // The note: a JCB joined to the room number by a dash; the card goes and the room number stays.
    typeNote(w->txtDescription->toPlainText() + QStringLiteral("Room 1204-3530111333300000 pays later"));
    // The handler answers one question, so it is set again for the entry's save, which screens the
    // note.
    answerCard(0);
    w->cmdSave_Click(1);
    const qint32 saved = w->entry().repeatedLogId;
    EXPECT_TRUE(storedText(saved).startsWith(QStringLiteral("Credit Card Number room 1204 xxxxxxxxxxxx0009\r\n"
                                                            "Comments call 455 1209 / DELETED CC#\r\n"
                                                            "Room 1204-DELETED CC# pays later")))
        << storedText(saved).toStdString();
    // The card stored with the entry is the one from the card line, not one of the two taken out
    // of the other texts. Deciphering takes the entry's id as well as the cipher.
    EXPECT_EQ(DecryptCCData(column1(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), saved), saved),
              QStringLiteral("2221000000000009"));
}

// Follows one card from the panel to the stored entry and makes sure it stops there. The panel's
// save masks and holds it, the entry's save stores it enciphered, and the next entry for the same
// guest starts without it.
TEST_P(LogbookSaveTest, ThePanelSaveHoldsTheCardFoundKeepsTheTypedNoteAndNeverCarriesTheCard)
{
    frmLogbook* w = openCarEntry({QStringLiteral("Credit Card Number"), QStringLiteral("Comments"),
                                  QStringLiteral("Cell Phone"), QStringLiteral("Size & Fit")});
    typeNote(QStringLiteral("Guest prefers\nthe window TESTCARD")); // the numbers kept are stored on purpose
    w->DoDEPanel(false);
    ASSERT_FALSE(w->picFrame[2]->isHidden());
    // The phone line below gets the same digits as the card line. It is neither asked about nor
    // masked, so the expected text shows the number in full behind Cell Phone.
    w->dePanel->setValue(0, QStringLiteral("4111 1111 1111 1111"));
    w->dePanel->setValue(1, QStringLiteral("card 5555555555554444 noted"));
    w->dePanel->setValue(2, QStringLiteral("4111111111111111"));
    w->dePanel->setValue(3, QStringLiteral("12\n14"));
    QStringList asked;
    // The number is kept this time, which has its price: a row in Suspicious and a line in the
    // activity log naming the user, the guest and the computer.
    answerCard(1, &asked);
    w->cmdSave_Click(2);

    EXPECT_EQ(asked, QStringList{QStringLiteral("COMMENTS")});
    EXPECT_EQ(w->heldCardNumber(), QStringLiteral("4111111111111111"));
    const QString masked = w->dePanel->value(0);
    EXPECT_FALSE(masked.contains(QLatin1String("4111")));
    EXPECT_TRUE(masked.endsWith(QLatin1String("1111")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Suspicious")), 1);
    EXPECT_TRUE(
        activityLog().contains(QLatin1String("User: Ann Desk Allowed a possible credit card number to be stored in the "
                                             "form 'Logbook' for 'Ann Smith' on: Friday, 12/20/2024 at 10:30 am at PC "
                                             "Named: DESK1")));
    // The panel's lines come first in the note, each as label, space, value and line break. The
    // break inside "12\n14" stays a bare line feed, while the one in the typed note becomes
    // carriage return and line feed.
    const QString lines = QStringLiteral("Credit Card Number ") + masked +
                          QStringLiteral("\r\nComments card 5555555555554444 noted\r\nCell Phone 4111111111111111\r\n"
                                         "Size & Fit 12\n14\r\n");
    EXPECT_EQ(w->noteText(), lines + QStringLiteral("Guest prefers\r\nthe window TESTCARD"));
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_EQ(w->mPanelValues[3], QStringLiteral("12\n14"));
    EXPECT_EQ(w->mPanelCategory, QStringLiteral("Car"));

    // The entry save screens the note, which now holds the kept number, and asks again.
    answerCard(1, &asked);
    w->cmdSave_Click(1);
    // The list goes on growing over both saves, so it shows one question from the panel's save and
    // one from the entry's save.
    EXPECT_EQ(asked, QStringList({QStringLiteral("COMMENTS"), QStringLiteral("DESCRIPTION")}));
    const qint32 first = w->entry().repeatedLogId;
    EXPECT_EQ(storedText(first), lines + QStringLiteral("Guest prefers\r\nthe window TESTCARD") + kLogbookSaveStamp);
    const QString cipher = column1(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), first);
    EXPECT_EQ(DecryptCCData(cipher, first), QStringLiteral("4111111111111111"));
    // The cipher of the stored entry remains available as the last entry's, while the new entry's
    // own cipher and the held number are both empty.
    EXPECT_EQ(w->lastEntryCipher(), cipher);
    EXPECT_EQ(w->entry().encCC, QString());
    EXPECT_EQ(w->heldCardNumber(), QString());

    chooseCategory(QStringLiteral("Dinner"));
    w->cmdSave_Click(0);
    // The next entry has been stored as a row of its own, and its card column must read empty.
    EXPECT_EQ(column1(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), w->entry().logId), QString());
}

// The card line holds the entry's card whatever the screening option: its number is enciphered
// and shown masked, and never stands in the stored text. Without a line labelled for a card, the
// first line holding one is the card line. Screening off asks about nothing else.
TEST_P(LogbookSaveTest, TheCardLineIsEncipheredAndMaskedWhateverTheScreeningOption)
{
    const struct
    {
        bool screening;
        QStringList labels;
        // The slot expected to be treated as the card line. In the third case no label speaks of a
        // card, so slot 1 is found by the number it holds.
        int cardSlot;
    } cases[] = {
        {false, {QStringLiteral("Credit Card Number"), QStringLiteral("Comments")}, 0},
        {true, {QStringLiteral("Credit Card Number"), QStringLiteral("Comments")}, 0},
        {false, {QStringLiteral("Comments"), QStringLiteral("Guarantee")}, 1},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(round);
        // Every round needs a category of its own, since they all share one database: Car1, Car2
        // and Car3. The trace shows the count before it is raised, so trace 0 belongs to Car1.
        const QString category = QStringLiteral("Car") + QString::number(++round);
        const qint32 car = addCategory(category);
        for (int i = 0; i < c.labels.size(); ++i)
            addLine(car, i, c.labels.at(i));
        frmLogbook* w = open(fromLogbookTab({}, 0));
        gCardScreening = c.screening;
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtFirstName->setText(QStringLiteral("Ann"));
        chooseCategory(category);
        w->DoDEPanel(false);
        w->dePanel->setValue(c.cardSlot, QStringLiteral("Visa 4111 1111 1111 1111"));
        // With two slots, 1 - cardSlot is always the other one: slot 1 for card slot 0 and the
        // reverse.
        w->dePanel->setValue(1 - c.cardSlot, QStringLiteral("by the window"));
        w->cmdSave_Click(0);
        const qint32 id = w->entry().logId;
        ASSERT_GT(id, 0);
        // Only the number is replaced, by twelve x and its last four digits; the word typed before
        // it stays.
        EXPECT_EQ(w->dePanel->value(c.cardSlot), QStringLiteral("Visa xxxxxxxxxxxx1111"));
        EXPECT_FALSE(storedText(id).contains(QLatin1String("4111 1111"))) << storedText(id).toStdString();
        EXPECT_TRUE(storedText(id).contains(QLatin1String("xxxxxxxxxxxx1111")));
        EXPECT_EQ(DecryptCCData(column1(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), id), id),
                  QStringLiteral("4111111111111111"));
        EXPECT_TRUE(prompt.modalWindows().isEmpty()) << "the card line is never asked about";
    }
}

// The save asks whether the account may still save into the entry's category, as stored now: a
// grant withdrawn, or the account made read-only, switched off or removed while the new-entry
// window stayed open, saves nothing.
TEST_P(LogbookSaveTest, ANewEntryIsSavedOnlyWhileItsAccountMayStillSaveIntoItsCategory)
{
    const QString notAdding = QStringLiteral("You are not authorized to Add Logbook Entries.");
    const struct
    {
        // A null change is the control round: the same clerk and the same steps, but the save has
        // to succeed.
        const char* change;
        QString refusal;
    } cases[] = {
        {nullptr, QString()},
        {"DELETE FROM EvConText WHERE EvConKey = ?", CategoryNotGrantedText(QStringLiteral("Dinner"))},
        {"UPDATE Zedodidur SET ReadOnly = 1 WHERE ConciergeID = ?", notAdding},
        {"UPDATE Zedodidur SET Status = 'I' WHERE ConciergeID = ?", notAdding},
        {"DELETE FROM Zedodidur WHERE ConciergeID = ?", notAdding},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change ? c.change : "no change");
        // A clerk granted Dinner alone.
        const QString initials = QStringLiteral("C") + QString::number(++round);
        const qint32 clerk = addMember(QStringLiteral("Clerk ") + initials, initials);
        // With AllLogs off, the account depends on the categories granted to it one by one, and
        // the row inserted next grants Dinner.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET AllLogs = 0 WHERE ConciergeID = ?"), {clerk}));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (?, 'U', 1, 'Dinner')"),
                              {clerk}));
        logOn(clerk, QStringLiteral("Clerk ") + initials, initials);
        frmLogbook* w = newEntry();
        ASSERT_EQ(w->cboTypes->currentText(), QStringLiteral("Dinner"));
        // The entry stored by the control round stays in the table, so the check compares with the
        // count before the save and not with a fixed number.
        const qint32 before = count(QStringLiteral("SELECT COUNT(*) FROM Logbook"));
        // The change is made after the window has opened with the grant still in place, so a check
        // made only at opening would let the save through.
        if (c.change)
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.change), {clerk}));
        prompt.clear();
        prompt.allowUnexpected();
        w->cmdSave_Click(0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), before + (c.change ? 0 : 1));
        // In the control round no message is shown, and value(0) of the empty list gives the empty
        // string expected there.
        EXPECT_EQ(prompt.texts().value(0), c.refusal);
    }
}

// The stored text has a head written from the panel and a tail of stamps and notes. Saving the
// panel must rewrite the head and keep the tail to the letter, including the separator inside it.
TEST_P(LogbookSaveTest, APanelFilledFromTheStoredTextReplacesOnlyItsHead)
{
    const qint32 shirt = addCategory(QStringLiteral("Shirt"));
    addLine(shirt, 0, QStringLiteral("Size"));
    const QString tail = QStringLiteral(" (AD 2024/12/19 09:00) ~~~ it's for Tom (AD 2024/12/19 09:05)");
    const qint32 id = storeEntry(QStringLiteral("Size 12\r\n") + tail, false, QStringLiteral("Shirt"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->DoDEPanel(false);
    // As the panel filler leaves it: the values read back from the head of the stored text.
    w->mPanelFromEntry = true;
    w->mPanelSourceText = w->runningText();
    // The head "Size 12\r\n" has seven characters and a two-character line break, so the tail
    // begins at position 9 of the source text. The position is valid only for exactly that text,
    // which is why both are set together.
    w->mPanelSplitPos = 9;
    w->dePanel->setValue(0, QStringLiteral("14"));
    typeNote(QStringLiteral("keep me"));
    w->cmdSave_Click(2);

    // The new head goes into the running text at once, while the note being typed stays in its box
    // until the entry's save adds it with separator and stamp.
    EXPECT_EQ(w->runningText(), QStringLiteral("Size 14\r\n") + tail);
    EXPECT_EQ(w->noteText(), QStringLiteral("keep me"));
    w->cmdSave_Click(0);
    EXPECT_EQ(storedText(id),
              QStringLiteral("Size 14\r\n") + tail + QStringLiteral(" ~~~ keep me") + kLogbookSaveStamp);
}

// Here the entry is saved while the panel is still open, without the panel's own save before it.
// The values must not be lost, and the card must be masked and enciphered just as on the other
// path.
TEST_P(LogbookSaveTest, TheEntrysSaveCarriesTheShownPanelsValuesAsThePanelsSaveDoes)
{
    const qint32 car = addCategory(QStringLiteral("Car"));
    addLine(car, 0, QStringLiteral("Credit Card Number"));
    addLine(car, 1, QStringLiteral("Pick-up"));
    gCardScreening = true;
    gComputerName = QStringLiteral("DESK1");

    // A new entry: the lines stand at the head of the stored text, the card masked and held for the insert.
    frmLogbook* w = open(fromLogbookTab({}, 0));
    w->txtLastName->setText(QStringLiteral("Smith"));
    w->txtFirstName->setText(QStringLiteral("Ann"));
    chooseCategory(QStringLiteral("Car"));
    w->DoDEPanel(false);
    w->dePanel->setValue(0, QStringLiteral("4111 1111 1111 1111"));
    w->dePanel->setValue(1, QStringLiteral("Airport"));
    w->cmdSave_Click(0);
    const qint32 id = w->entry().logId;
    ASSERT_GT(id, 0);
    const QString masked = w->dePanel->value(0);
    EXPECT_FALSE(masked.contains(QLatin1String("4111")));
    // No note was typed, so the stamp follows the line break of the last panel line directly.
    EXPECT_EQ(storedText(id), QStringLiteral("Credit Card Number ") + masked +
                                  QStringLiteral("\r\nPick-up Airport\r\n") + kLogbookSaveStamp);
    EXPECT_EQ(DecryptCCData(column1(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), id), id),
              QStringLiteral("4111111111111111"));
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_FALSE(w->hasUnsavedChanges());

    // A panel read back from the stored text: its lines give way to the new values, the notes stay.
    const qint32 shirt = addCategory(QStringLiteral("Shirt"));
    addLine(shirt, 0, QStringLiteral("Size"));
    const QString tail = QStringLiteral(" (AD 2024/12/19 09:00)");
    const qint32 stored = storeEntry(QStringLiteral("Size 12\r\n") + tail, false, QStringLiteral("Shirt"));
    w = open(fromLogbookTab({stored}, 1));
    // Opening the panel this way fills it from the stored text, so the value 12 checked next has
    // been read back from "Size 12".
    w->imgShowForm_Click();
    ASSERT_EQ(w->dePanel->value(0), QStringLiteral("12"));
    w->dePanel->setValue(0, QStringLiteral("14"));
    w->cmdSave_Click(0);
    // Replacing the head adds no stamp of its own: without a typed note the tail keeps the one
    // stamp it had.
    EXPECT_EQ(storedText(stored), QStringLiteral("Size 14\r\n") + tail);
}

// Both ways of saving must stop while the status message is showing, and each has its own wording.
// After a refused save and exit the window must still be open, or the entry would be lost.
TEST_P(LogbookSaveTest, AnUnacknowledgedStatusMessageRefusesEverySave)
{
    frmLogbook* w = newEntry();
    w->picTNotes->show();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w->cmdSave_Click(0);
    EXPECT_FALSE(w->mSaveFinished);
    w->cmdSaveAndExit_Click();
    EXPECT_EQ(
        prompt.texts(),
        QStringList({QStringLiteral("Please acknowledge that you have read the Logbook Type Status Message by "
                                    "pressing the <OK> button before attempting to Save this logbook entry.  "
                                    "Thank you."),
                     QStringLiteral("Please acknowledge that you have read the Contact Status Message by pressing "
                                    "the <OK> button before attempting to Save this logbook entry.  Thank you.")}));
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    // Acknowledging the message is all that is needed; the same save then goes through.
    w->cmdOK_Click();
    w->cmdSave_Click(0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 1);
}

// An entry that came in through the web interface stands in the name of that interface's account
// until a person saves it. That first save puts the user's name on it, and later saves by others
// leave the name alone.
TEST_P(LogbookSaveTest, AWebInterfaceEntryIsTakenOverAtItsFirstUpdateOnly)
{
    const qint32 web = addMember(QStringLiteral("Web Desk"), QStringLiteral("WD"));
    const qint32 bob = addMember(QStringLiteral("Bob Night"), QStringLiteral("BN"));
    // This row makes the account the web interface's. The entry below is inserted in that
    // account's name, directly and not through a window.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO IFParameter (TypeOfInterface, ConciergeID) VALUES (?, ?)"),
                          {QStringLiteral("Web Interface"), web}));
    LogbookEntry entry = sampleEntry(QStringLiteral("Spa at 4 ~~~ Entry was added by Web Interface"));
    entry.entryType = QStringLiteral("Dinner");
    const qint32 id =
        InsertLogBook(entry, CardInput::unchanged(), {QStringLiteral("Web Desk"), QStringLiteral("WD"), Clock::now()});

    frmLogbook* w = open(fromLogbookTab({id}, 1));
    // Nothing is typed or changed before this save; saving alone is enough to take the entry over.
    w->cmdSave_Click(0);
    EXPECT_EQ(w->lblWhoEntered->text(), QStringLiteral("Ann Desk"));
    EXPECT_EQ(column1(QStringLiteral("SELECT EnteredBy FROM Logbook WHERE LogID = ?"), id), QStringLiteral("Ann Desk"));
    // The list is told of the change with the entry's id and the initials, while the label and the
    // database hold the full name.
    EXPECT_EQ(list.takenOver, (QList<QPair<qint32, QString>>{{id, QStringLiteral("AD")}}));

    // Bob saves when the entry already stands in Ann's name, so the stored name stays and the list
    // is not told again.
    logOn(bob, QStringLiteral("Bob Night"), QStringLiteral("BN"));
    open(fromLogbookTab({id}, 1))->cmdSave_Click(0);
    EXPECT_EQ(column1(QStringLiteral("SELECT EnteredBy FROM Logbook WHERE LogID = ?"), id), QStringLiteral("Ann Desk"));
    EXPECT_EQ(list.takenOver.size(), 1);
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so this line has to name the
// fixture class the tests above are written for.
QUORVEL_DB_TEST_SUITE(LogbookSaveTest);

} // namespace
