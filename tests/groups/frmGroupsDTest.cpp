/*
 * Tests the group window's own work: loading a group, checking and saving it, keeping its meeting
 * schedule, deleting, clearing and closing. A test opens the window on a new group or from a
 * stored list row, types through the fixture's helpers and calls the click handlers directly. It
 * then compares three things that must agree: the fields and buttons, the messages shown, and the
 * rows in the database. Answers to message boxes are queued before the click that raises them, and
 * the logon globals are set before the step that reads them.
 */
#include <groups/GroupListHost.h>
#include <groups/GroupStore.h>
#include <groups/frmGroupsD.h>

#include "CloseWays.h"
#include "GroupWindowTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/frmCalendar.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/frmCCQuery.h>
#include <startup/Options.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Supplies the pick-list rows and the typing helpers. Two of the values contain an apostrophe, so
// choosing and saving them also tests that quotes survive the way into the database and back.
class frmGroupsDTest : public GroupWindowTest
{
protected:
    void SetUp() override
    {
        GroupWindowTest::SetUp();
        // Stored before a test creates a window, because Form_Load fills the lists. The two
        // GroupMgr rows are the two managers that the new-group test counts.
        for (const auto& [kind, value] :
             {std::pair{"GroupMgr", "D'Arcy"}, std::pair{"GroupMgr", "Gil"}, std::pair{"SalesMgr", "Sue"},
              std::pair{"Venue", "Ballroom"}, std::pair{"Venue", "Captain's Room"}})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                  {QLatin1String(kind), QLatin1String(value)}));
    }
    // A stored group opened from its list row.
    qint32 openStored(frmGroupsD*& window, std::unique_ptr<frmGroupsD>& owner)
    {
        // The owner keeps the window alive and the plain pointer is only for convenience, so the
        // caller's owner has to last as long as the pointer is used.
        const qint32 id = storeChessClub(list);
        owner = std::make_unique<frmGroupsD>(list);
        window = owner.get();
        window->Form_Load();
        return id;
    }
    // Arrival goes in before departure because the window copies an arrival day into an empty
    // departure box; the departure typed next then replaces that copy.
    static void typeGroup(frmGroupsD& window, const char* name, const char* attendees, const char* arrival,
                          const char* departure)
    {
        window.txtGroupName->setText(QLatin1String(name));
        window.txtAttendees->setText(QLatin1String(attendees));
        window.txtSelect[1]->setText(QLatin1String(arrival));
        window.txtSelect[2]->setText(QLatin1String(departure));
    }
    // A time takes three neighbouring lists for hour, minute and half of the day. Pass 0 for the
    // start, which fills lists 0 to 2, or 3 for the end, which fills lists 3 to 5.
    static void chooseTime(frmGroupsD& window, int first, const char* hour, const char* minute, const char* half)
    {
        window.cboTime[first]->setCurrentText(QLatin1String(hour));
        window.cboTime[first + 1]->setCurrentText(QLatin1String(minute));
        window.cboTime[first + 2]->setCurrentText(QLatin1String(half));
    }
    // Fills the panel with an entry that lasts from 12:00 AM to 11:50 PM, stored as 00:00 and
    // 23:50. Tests that need an incomplete entry take a choice away afterwards.
    static void typeEntry(frmGroupsD& window, const char* date, const char* what)
    {
        window.txtSelect[3]->setText(QLatin1String(date));
        chooseTime(window, 0, "12", "00", "AM");
        chooseTime(window, 3, "11", "50", "PM");
        window.txtWhat->setText(QLatin1String(what));
        window.cboVenue->setCurrentIndex(window.cboVenue->findText(QStringLiteral("Captain's Room")));
    }
    QStringList storedEntries()
    {
        QStringList rows;
        // Ordering by id gives the entries in the order they were stored, which can differ from
        // the order in the window's grid.
        QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT MeetingDate, MeetingTime, EndTime, MeetingName, Venue FROM "
                                                    "GroupSchedule ORDER BY GroupScheduleID"));
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    }

    // Plays the list that the window was opened from. It supplies the row to load and counts how
    // often it was asked to refill.
    FakeList list;
};

// Loading sets the fields, and that must not count as an edit. Save stays disabled until the first
// typed character and then becomes the default button.
TEST_P(frmGroupsDTest, ANewGroupOpensEmptyUnderTheCoverWithSaveAwaitingAnEdit)
{
    frmGroupsD window(list);
    window.Form_Load();
    EXPECT_EQ(window.lblGroupID->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.txtGroupName->text().isEmpty());
    EXPECT_FALSE(window.picFrame->isHidden());
    // The cover lies over the schedule part of the window until the group is stored, since an
    // entry needs a group id.
    EXPECT_EQ(window.picFrame->y(), DesignParts::px(frmGroupsD::kCoverTop));
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    EXPECT_FALSE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.cboGroupManager->count(), 2);
    EXPECT_EQ(window.cboGroupManager->currentIndex(), -1);
    EXPECT_EQ(window.cboVenue->currentIndex(), -1);
    SaveWindowShot(&window, QStringLiteral("frmGroupsD-new"));
    window.txtGroupName->setText(QStringLiteral("C"));
    EXPECT_TRUE(window.cmdSave->isEnabled());
    EXPECT_TRUE(window.cmdSave->isDefault());
    // The arrival day goes into an empty departure box.
    window.txtSelect[1]->setText(QStringLiteral("5/10/2024"));
    EXPECT_EQ(window.txtSelect[2]->text(), QStringLiteral("5/10/2024"));
}

// Most rows leave later fields wrong as well, so the expected message also proves which check
// comes first. In the first row the attendees and both dates are bad too, yet only the name is
// reported.
TEST_P(frmGroupsDTest, TheSaveChecksRefuseInTheirOrderWithTheFocusOnTheField)
{
    struct Case
    {
        const char* name;
        const char* attendees;
        const char* arrival;
        const char* departure;
        // Also decides whether an answer is queued, where the focus belongs and whether the cover
        // must be gone.
        const char* message; // nullptr: stored
        const char* focus;
    };
    // The last row has arrival and departure on the same day, the shortest stay that is accepted.
    for (const Case& c :
         {Case{"  ", "", "x", "x", "Please enter the Group Name.  Thank you.", "txtGroupName"},
          Case{"Chess", " ", "x", "x", "Please enter the number of Attendees for this Group Entry.  Thank you.",
               "txtAttendees"},
          Case{"Chess", "1", "x", "x", "At a minimum 2 Attendees are required for a Group Entry.  Thank you.",
               "txtAttendees"},
          Case{"Chess", "2", "5/40/2024", "x", "Please enter a valid Arrival Date for this Group Entry.  Thank you.",
               "txtSelect_1"},
          Case{"Chess", "2", "5/10/2024", "soon",
               "Please enter a valid Departure Date for this Group Entry.  Thank you.", "txtSelect_2"},
          Case{"Chess", "2", "5/10/2024", "5/9/2024",
               "The Departure Date must be Equal to or Later than the Arrival Date.  Thank you.", "txtSelect_2"},
          Case{"Chess", "2", "5/10/2024", "5/10/2024", nullptr, "cmdExit"}}) {
        SCOPED_TRACE(c.message ? c.message : "stored");
        // Drops the messages of the previous case, since the texts are compared as a whole list.
        prompt.clear();
        frmGroupsD window(list);
        window.Form_Load();
        typeGroup(window, c.name, c.attendees, c.arrival, c.departure);
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
        // The focus widget is asked for on the window itself, which works without the window being
        // shown or active.
        ASSERT_NE(window.focusWidget(), nullptr);
        EXPECT_EQ(window.focusWidget()->objectName(), QLatin1String(c.focus));
        // A refused save keeps the cover; only the stored case takes it away.
        EXPECT_EQ(window.picFrame->isHidden(), c.message == nullptr);
    }
    // Seven cases ran and only the last may have added a row.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 1);
}

// The boxes and the database differ on purpose: the box shows the prepared text with doubled
// apostrophes, while the row holds single ones. A second save therefore starts from text that has
// been prepared once already.
TEST_P(frmGroupsDTest, SavingStoresTheTextsAsTypedShowsThemPreparedAndASecondSaveUpdates)
{
    frmGroupsD window(list);
    window.Form_Load();
    typeGroup(window, " O'Brien & Sons ", "25", "5/10/2024", "5/12/2024");
    window.txtMeetingPlanner->setText(QStringLiteral("Ann | Bo"));
    window.cboGroupManager->setCurrentIndex(window.cboGroupManager->findText(QStringLiteral("D'Arcy")));
    // The counter shows what is left of 250, so 260 characters give -10. Going over does not block
    // the save or shorten the notes.
    window.txtNotes->setPlainText(QString(260, QLatin1Char('n')));
    EXPECT_EQ(window.lblCharacterCount->text(), QStringLiteral("-10"));
    window.cmdSave_Click();
    ASSERT_NE(window.lblGroupID->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.picFrame->isHidden());
    EXPECT_EQ(list.refills, 1);
    // The outer blanks are gone, the ampersand has become the word and, and the apostrophe is
    // doubled.
    EXPECT_EQ(window.txtGroupName->text(), QStringLiteral("O''Brien and Sons"));
    // An empty box is saved as one blank and shown that way afterwards.
    EXPECT_EQ(window.txtGroupContact->text(), QStringLiteral(" "));
    // Returns the columns to compare for one group, or an empty list when there is no such row.
    // Notes are given by their length, because only the full 260 characters matter here.
    const auto stored = [this](const QString& id) {
        QSqlQuery row = Sql::run(db(),
                                 QStringLiteral("SELECT GroupName, GroupContact, MeetingPlanner, GroupMgr, Notes, "
                                                "Attendees FROM GroupName WHERE GroupID = ?"),
                                 {id.toInt()});
        return row.next() ? QStringList{row.value(0).toString(),
                                        row.value(1).toString(),
                                        row.value(2).toString(),
                                        row.value(3).toString(),
                                        QString::number(row.value(4).toString().size()),
                                        row.value(5).toString()}
                          : QStringList{};
    };
    EXPECT_EQ(stored(window.lblGroupID->text()),
              (QStringList{QStringLiteral("O'Brien and Sons"), QStringLiteral(" "), QStringLiteral("Ann ! Bo"),
                           QStringLiteral("D'Arcy"), QStringLiteral("260"), QStringLiteral("25")}));

    // Saving again prepares nothing twice and rewrites the same row.
    const QString id = window.lblGroupID->text();
    window.txtAttendees->setText(QStringLiteral("30"));
    window.cmdSave_Click();
    EXPECT_EQ(window.lblGroupID->text(), id);
    // Doubling again would have shown four apostrophes here and stored two.
    EXPECT_EQ(window.txtGroupName->text(), QStringLiteral("O''Brien and Sons"));
    EXPECT_EQ(stored(id).value(0), QStringLiteral("O'Brien and Sons"));
    EXPECT_EQ(stored(id).value(5), QStringLiteral("30"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 1);
}

// Answers the card question with Yes and follows the masked value to both places it must reach,
// the database row and the box.
TEST_P(frmGroupsDTest, CardScreeningAsksAboutEveryBoxAndTheMaskedValueIsStored)
{
    // A global switch, so it is turned off again at the end and the tests that follow are not
    // asked about cards.
    gCardScreening = true;
    frmGroupsD window(list);
    window.Form_Load();
    typeGroup(window, "Chess", "4", "5/10/2024", "5/12/2024");
    window.txtGroupContact->setText(QStringLiteral("4111111111111111"));
    QStringList asked;
    // Works the question window as a user would and returns its own result, so the save carries on
    // with the answer given. Other windows get 0.
    prompt.onModal([&asked](QObject* shown) {
        auto* query = qobject_cast<frmCCQuery*>(shown);
        if (!query)
            return 0;
        asked << query->lblCaption[3]->text() + QLatin1Char('/') + query->lblCaption[5]->text();
        query->cmdResponse_Click(0); // Yes: mask it
        return query->result();
    });
    window.cmdSave_Click();
    // Of the filled boxes only the contact looks like a card number, so one question is expected
    // and it has to name that box.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("GROUPCONTACT"))) << asked[0].toStdString();
    const QString stored = Sql::scalar(db(), QStringLiteral("SELECT GroupContact FROM GroupName WHERE GroupID = ?"),
                                       {window.lblGroupID->text().toInt()})
                               ->toString();
    // Eight digits in a row from the number typed would mean that it was stored unmasked.
    EXPECT_FALSE(stored.contains(QStringLiteral("41111111"))) << stored.toStdString();
    EXPECT_EQ(stored, window.txtGroupContact->text());
    gCardScreening = false;
}

// Checks where the calendar appears, which day it starts on and where the picked day goes. The two
// date boxes differ in that the departure calendar opens below its box and the event calendar
// above.
TEST_P(frmGroupsDTest, TheCalendarsOpenBelowTheirBoxesAndAboveTheEventDateBox)
{
    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    openStored(window, owner);
    // The window is shown first, because its frame position is part of the expected calendar
    // position.
    window->show();
    struct Seen
    {
        QPoint at;
        QDate start;
    };
    // Prepares the next calendar: it notes position and start day before picking, then returns 1
    // so that the pick is taken over. It has to be called again before each click and keeps a
    // reference to seen until then.
    const auto pick = [this](Seen& seen, QDate day) {
        prompt.onModal([&seen, day](QObject* shown) {
            auto* calendar = qobject_cast<frmCalendar*>(shown);
            if (!calendar)
                return 0;
            seen = {calendar->pos(), calendar->startDate()};
            calendar->pick(day);
            return 1;
        });
    };
    // Adds the box's place inside the window to the frame's corner. The expected offsets are
    // measured from the resulting point.
    const auto boxAt = [window](int index) {
        return window->frameGeometry().topLeft() + window->txtSelect[index]->mapTo(window, QPoint(0, 0));
    };
    Seen seen;
    // With the departure box empty the calendar has no day of its own to start on and takes the
    // arrival day instead.
    window->txtSelect[2]->clear();
    pick(seen, {2024, 5, 13});
    window->picDropDown_Click(2);
    EXPECT_EQ(seen.at, boxAt(2) + QPoint(DesignParts::px(45), DesignParts::px(780)));
    EXPECT_EQ(seen.start, QDate(2024, 5, 10)); // the arrival day
    EXPECT_EQ(window->txtSelect[2]->text(), QStringLiteral("5/13/2024"));
    pick(seen, {2024, 5, 11});
    window->picDropDown_Click(3);
    // The offset upwards is subtracted, which puts the calendar above the box.
    EXPECT_EQ(seen.at, boxAt(3) + QPoint(DesignParts::px(45), -DesignParts::px(3495)));
    EXPECT_EQ(window->txtSelect[3]->text(), QStringLiteral("5/11/2024"));
    // A day picked from the calendar counts as an edit, the same as a typed one.
    EXPECT_TRUE(window->cmdSaveMS->isEnabled());
}

// After a failed insert the window must still be on a new group. If it had taken an id or lifted
// the cover, schedule entries could be saved under a group that does not exist.
TEST_P(frmGroupsDTest, AFailedStoreKeepsTheCoverTheIdAndTheList)
{
    frmGroupsD window(list);
    window.Form_Load();
    typeGroup(window, "Chess", "4", "5/10/2024", "5/12/2024");
    // Acknowledges the error box that the failed insert shows.
    prompt.answer(Prompt::Answer::Ok);
    {
        // The table is gone only inside this block, so the save after it can succeed.
        MissingTable away(db(), QStringLiteral("GroupName"));
        EXPECT_FALSE(window.EditAndSave());
    }
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("Occurred at:  InsertGroup of Module modDatabase")));
    EXPECT_EQ(window.lblGroupID->text(), QStringLiteral("0"));
    EXPECT_FALSE(window.picFrame->isHidden());
    // The list is refilled after a successful store only.
    EXPECT_EQ(list.refills, 0);
    // A later save inserts the group once.
    window.cmdSave_Click();
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 1);
}

// Goes through a stored group's life in one window: loaded from the list row, kept on No, deleted
// on Yes, and then refused because no group is held any more.
TEST_P(frmGroupsDTest, AStoredGroupOpensFromItsListRowAndDeletesBackToANewGroup)
{
    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    const qint32 id = openStored(window, owner);
    // The row, not the database, fills the fields.
    Sql::exec(db(), QStringLiteral("UPDATE GroupName SET GroupName = 'Changed elsewhere'"));
    EXPECT_EQ(window->txtGroupName->text(), QStringLiteral("Chess Club"));
    EXPECT_EQ(window->txtAttendees->text(), QStringLiteral("12"));
    EXPECT_EQ(window->txtSelect[1]->text(), QStringLiteral("5/10/2024"));
    EXPECT_EQ(window->txtSelect[2]->text(), QStringLiteral("5/14/2024"));
    EXPECT_EQ(window->cboGroupManager->currentText(), QStringLiteral("Gil"));
    // The stored group has no sales manager, so its list stays without a choice and does not fall
    // to the first name.
    EXPECT_EQ(window->cboSalesManager->currentIndex(), -1);
    EXPECT_TRUE(window->picFrame->isHidden());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(window->cmdDelete->isEnabled());
    SaveWindowShot(window, QStringLiteral("frmGroupsD-stored"));

    prompt.answer(Prompt::Answer::No);
    window->cmdDelete_Click();
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 1);
    // Gives the group a schedule row, to see what a delete does with it.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GroupSchedule (GroupID, Venue) VALUES (?, 'Hall')"), {id}));
    prompt.answer(Prompt::Answer::Yes);
    window->lblGroupID->setText(QStringLiteral("0")); // the window deletes the group it holds
    window->cmdDelete_Click();
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("Press <Yes> to DELETE this Group record.\rPress <No> if you DO NOT wish to delete."));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 0);
    // Deleting a group removes its GroupName row and leaves its schedule rows in place.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupSchedule"))->toInt(), 1);
    // One refill for the delete; the answer No before it caused none.
    EXPECT_EQ(list.refills, 1);
    EXPECT_EQ(window->lblGroupID->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->txtGroupName->text().isEmpty());
    EXPECT_FALSE(window->picFrame->isHidden());
    EXPECT_FALSE(window->cmdDelete->isEnabled());

    // The window is back on a new group, so the click is refused with a message and asks no
    // question.
    prompt.answer(Prompt::Answer::Ok);
    window->cmdDelete_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please select the Group record to delete.  Thank you."));
}

// The delete touches GroupLog as well, so removing that table makes it fail. The group's row must
// then still be there, and the window must still hold the same id.
TEST_P(frmGroupsDTest, AFailedDeleteShowsItsErrorAndKeepsTheGroup)
{
    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    const qint32 id = openStored(window, owner);
    // The answers are used in order: Yes for the question, then Ok for the error box.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    {
        MissingTable away(db(), QStringLiteral("GroupLog"));
        window->cmdDelete_Click();
    }
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("Occurred at:  DeleteGroup of Module modDatabase")));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName WHERE GroupID = ?"), {id})->toInt(), 1);
    EXPECT_EQ(window->lblGroupID->text(), QString::number(id));
    EXPECT_EQ(list.refills, 0);
}

// Three results are kept apart: whether buttons are shown, whether they are enabled, and whether
// typing brings Save to life. A restricted user has hidden but enabled buttons, while a user with
// right 8 under group security sees them disabled.
TEST_P(frmGroupsDTest, TheViewOnlyModesFollowTheLogonRightsAndGroupSecurity)
{
    struct Case
    {
        const char* who;
        bool authorized;
        bool restricted;
        // The names with 8 and without 8 refer to the eighth character: 10000001 has it and
        // 10000010 does not.
        const char* others; // nullptr: no rights row
        bool secure;
        bool shown;
        bool enabled; // Clear, the pick-list buttons
        bool editEnablesSave;
    };
    for (const Case& c : {Case{"administrator", true, false, nullptr, true, true, true, true},
                          Case{"restricted", false, true, nullptr, false, false, true, false},
                          Case{"guest viewer", false, false, nullptr, false, false, true, false},
                          Case{"with 8", false, false, "10000001", false, true, true, true},
                          Case{"without 8", false, false, "10000010", false, false, true, false},
                          Case{"with 8 secured", false, false, "10000001", true, true, false, false},
                          Case{"without 8 secured", false, false, "10000000", true, false, false, false}}) {
        SCOPED_TRACE(c.who);
        // Logon and concierge name are set before the window is made, because the buttons are
        // arranged while it loads.
        logOn(c.authorized, c.restricted, c.others, c.secure);
        gConciergeName = QLatin1String(c.who) == QLatin1String("guest viewer") ? QStringLiteral("Guest Viewer")
                                                                               : QStringLiteral("Pat Desk");
        frmGroupsD window(list);
        window.Form_Load();
        // Tests isHidden and not isVisible, since the window is never shown here and its buttons
        // would count as not visible in any case.
        for (QPushButton* button :
             {window.cmdSave, window.cmdClear, window.cmdDelete, window.cmdExit, window.cmdOther[0], window.cmdSaveMS,
              window.cmdClearMS, window.cmdDocLink, window.cmdLogbook})
            EXPECT_EQ(!button->isHidden(), c.shown) << button->objectName().toStdString();
        EXPECT_EQ(window.cmdClear->isEnabled(), c.enabled);
        EXPECT_EQ(window.cmdOther[1]->isEnabled(), c.enabled);
        // Exit stays enabled under all seven logons.
        EXPECT_TRUE(window.cmdExit->isEnabled());
        // One edit for each half of the window: the name for the group's Save and the event date
        // for the entry's.
        window.txtGroupName->setText(QStringLiteral("Chess"));
        window.txtSelect[3]->setText(QStringLiteral("5/10/2024"));
        EXPECT_EQ(window.cmdSave->isEnabled(), c.editEnablesSave);
        EXPECT_EQ(window.cmdSaveMS->isEnabled(), c.editEnablesSave);
    }
}

// Covers the way from a refused entry to a listed one: a group must be stored first, then date,
// times and place are checked, then the entry is saved and the panel emptied.
TEST_P(frmGroupsDTest, AScheduleEntryIsCheckedStoredAndListedUnderTheGroup)
{
    frmGroupsD fresh(list);
    fresh.Form_Load();
    prompt.answer(Prompt::Answer::Ok);
    fresh.cmdSaveMS_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "Please <Save> this Group before working with Meeting Schedules.  Thank you.")});

    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    openStored(window, owner); // staying 5/10/2024 to 5/14/2024
    struct Case
    {
        const char* arrival;
        const char* date;
        // Index into the six time lists: 1 is the start minute and 5 is the half of the day for
        // the end.
        int unchosen; // a time list left without a choice, -1 none
        bool venue;
        const char* message;
        const char* focus;
    };
    // The stay is 5/10/2024 to 5/14/2024, so 5/9 is a day too early and 5/15 a day too late. A
    // missing arrival day is refused with the same message as a date before it.
    for (const Case& c :
         {Case{"5/10/2024", "someday", -1, true, "Please enter a valid Date for this Group Event.  Thank you.",
               "txtSelect_3"},
          Case{"5/10/2024", "5/9/2024", -1, true,
               "The Event Date must be Equal to or Later than the Arrival Date.  Thank you.", "txtSelect_3"},
          Case{"", "5/12/2024", -1, true, "The Event Date must be Equal to or Later than the Arrival Date.  Thank you.",
               "txtSelect_3"},
          Case{"5/10/2024", "5/15/2024", -1, true,
               "The Event Date must be Equal to or Earlier than the Departure Date.  Thank you.", "txtSelect_3"},
          Case{"5/10/2024", "5/14/2024", 1, true,
               "Please enter a valid Time for the Event or Meeting to Start.  Thank you.", "cboTime_1"},
          Case{"5/10/2024", "5/14/2024", 5, true,
               "Please enter a valid Time for the Event or Meeting to End.  Thank you.", "cboTime_5"},
          Case{"5/10/2024", "5/10/2024", -1, false, "Please select the Place of this Group Event.  Thank you.",
               "cboVenue"}}) {
        SCOPED_TRACE(c.message);
        prompt.clear();
        window->txtSelect[1]->setText(QLatin1String(c.arrival));
        // Types a complete entry first and then takes away at most one choice, so that each case
        // fails for a single reason.
        typeEntry(*window, c.date, "Dinner");
        if (c.unchosen >= 0)
            window->cboTime[c.unchosen]->setCurrentIndex(-1);
        if (!c.venue)
            window->cboVenue->setCurrentIndex(-1);
        prompt.answer(Prompt::Answer::Ok);
        window->cmdSaveMS_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focus));
    }
    // None of the refused entries may have left a row behind.
    EXPECT_TRUE(storedEntries().isEmpty());

    // Both ends of the stay are accepted; an end before the start is kept as chosen.
    window->txtSelect[1]->setText(QStringLiteral("5/10/2024"));
    prompt.clear();
    // Shows the text changes for an entry: outer blanks go, the ampersand becomes and, the bar
    // becomes an exclamation mark, and the apostrophe is stored single.
    typeEntry(*window, "5/14/2024", " Captain's & Crew | Party ");
    window->cmdSaveMS_Click();
    // An empty description is no reason to refuse; it is stored as one blank.
    typeEntry(*window, "5/10/2024", "");
    chooseTime(*window, 0, "12", "00", "PM");
    chooseTime(*window, 3, "02", "30", "PM");
    window->cmdSaveMS_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    // Times turn into 24-hour form: 12:00 AM is 00:00, 12:00 PM is 12:00 and 02:30 PM is 14:30.
    EXPECT_EQ(storedEntries(),
              (QStringList{QStringLiteral("2024/05/14|00:00|23:50|Captain's and Crew ! Party|Captain's Room"),
                           QStringLiteral("2024/05/10|12:00|14:30| |Captain's Room")}));
    ASSERT_EQ(window->grdSchedule->Rows(), 3);
    // The grid goes by date, so the entry of 5/10 stored second stands in row 1, above the one of
    // 5/14.
    EXPECT_EQ(window->grdSchedule->TextMatrix(1, 1), QStringLiteral("12:00 PM"));
    EXPECT_EQ(window->grdSchedule->TextMatrix(2, 1), QStringLiteral("12:00 AM"));
    EXPECT_EQ(window->grdSchedule->TextMatrix(2, 2), QStringLiteral("11:50 PM"));
    // After a save the panel is empty and holds entry 0, so the next save adds a new entry and
    // does not overwrite this one.
    EXPECT_TRUE(window->txtSelect[3]->text().isEmpty());
    EXPECT_EQ(window->lblGroupScheduleID->text(), QStringLiteral("0"));
    EXPECT_FALSE(window->cmdSaveMS->isEnabled());
}

// Follows one entry through the panel: loaded by double-click, kept after a failed update, saved
// to the same row, and deleted.
TEST_P(frmGroupsDTest, ADoubleClickedEntryLoadsIntoThePanelAndSavesOrDeletesThatEntry)
{
    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    const qint32 id = openStored(window, owner);
    // Stored minutes off the lists and a venue no longer offered keep the lists' choices.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO GroupSchedule (GroupID, MeetingDate, MeetingTime, EndTime, "
                                         "MeetingName, Venue) VALUES (?, '2024/05/11', '14:35', '00:00', "
                                         "'Talk', 'Old Hall')"),
                          {id}));
    window->GetGroupSchedule();
    // Sets known choices before loading. The stored 14:35 changes hour and half of the day to 02
    // and PM, but 35 is not in the minute list, so the 20 chosen here stays.
    chooseTime(*window, 0, "09", "20", "AM");
    window->cboVenue->setCurrentIndex(window->cboVenue->findText(QStringLiteral("Ballroom")));
    // Says which cell the mouse is over, since the double-click handler takes its row from there.
    window->grdSchedule->setMouseCell(1, 3);
    window->grdSchedule_DblClick();
    EXPECT_EQ(window->txtSelect[3]->text(), QStringLiteral("5/11/2024"));
    EXPECT_EQ(window->cboTime[0]->currentText(), QStringLiteral("02"));
    EXPECT_EQ(window->cboTime[1]->currentText(), QStringLiteral("20"));
    EXPECT_EQ(window->cboTime[2]->currentText(), QStringLiteral("PM"));
    // The stored end 00:00 is midnight, shown as 12:00 AM.
    EXPECT_EQ(window->cboTime[3]->currentText(), QStringLiteral("12"));
    EXPECT_EQ(window->cboTime[4]->currentText(), QStringLiteral("00"));
    EXPECT_EQ(window->cboTime[5]->currentText(), QStringLiteral("AM"));
    EXPECT_EQ(window->cboVenue->currentText(), QStringLiteral("Ballroom"));
    EXPECT_EQ(window->txtWhat->text(), QStringLiteral("Talk"));
    EXPECT_TRUE(window->cmdSaveMS->isEnabled());
    EXPECT_TRUE(window->cmdDeleteMS->isEnabled());

    // A failing update shows its box and keeps what was typed.
    window->txtWhat->setText(QStringLiteral("Keynote"));
    // Acknowledges the error box; the update fails because the table is missing inside the block
    // below.
    prompt.answer(Prompt::Answer::Ok);
    {
        MissingTable away(db(), QStringLiteral("GroupSchedule"));
        EXPECT_FALSE(window->SaveScheduleEntry());
    }
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("UpdateGroupScheduleEntry of Module modDatabase")));
    EXPECT_EQ(window->txtWhat->text(), QStringLiteral("Keynote"));
    // The entry must stay loaded after the failure, so that another try updates it and does not
    // add a second one.
    EXPECT_NE(window->lblGroupScheduleID->text(), QStringLiteral("0"));
    EXPECT_EQ(window->grdSchedule->Rows(), 2);

    // The save works on the group, entry and times the window holds, whatever its hidden labels say.
    EXPECT_EQ(window->groupId(), id);
    EXPECT_NE(window->scheduleId(), 0);
    for (QLabel* hidden : {window->lblGroupID, window->lblGroupScheduleID})
        hidden->setText(QStringLiteral("0"));
    // These labels get a time that differs from the lists, so a save that read them would store
    // 23:45.
    for (QLabel* hidden : {window->lblStartTime, window->lblEndTime})
        hidden->setText(QStringLiteral("11:45 PM"));
    window->cmdSaveMS_Click();
    // Still one row, so the entry was updated. Its start is what the panel showed, 02:20 PM, and
    // no longer the 14:35 stored before.
    EXPECT_EQ(storedEntries(), QStringList{QStringLiteral("2024/05/11|14:20|00:00|Keynote|Ballroom")});

    // The save emptied the panel, so the entry has to be loaded again before it can be deleted.
    window->grdSchedule->setMouseCell(1, 3);
    window->grdSchedule_DblClick();
    prompt.answer(Prompt::Answer::Yes);
    window->cmdDeleteMS_Click();
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("Press <Yes> to DELETE this Group Schedule record.\rPress "
                                                            "<No> if you DO NOT wish to delete."));
    EXPECT_TRUE(storedEntries().isEmpty());
    EXPECT_EQ(window->grdSchedule->Rows(), 1);
    // Nothing is loaded after the delete, so a second one is refused with a message.
    prompt.answer(Prompt::Answer::Ok);
    window->cmdDeleteMS_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please select the Group Schedule record to delete.  Thank you."));
}

// The rights are changed after the window is open, so the result shows that the double-click
// itself reads them and does not rely on the state set at loading.
TEST_P(frmGroupsDTest, ADoubleClickSetsTheEntryButtonsByTheRightsRule)
{
    struct Case
    {
        const char* name;
        bool authorized;
        bool secure;
        bool enabled;
    };
    // A guest is refused by name and an ordinary user by group security, while an administrator
    // passes even with security on.
    for (const Case& c : {Case{"Pat Desk", false, false, true}, Case{"Guest Viewer", false, false, false},
                          Case{"Pat Desk", false, true, false}, Case{"Pat Desk", true, true, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.secure ? " secured" : ""));
        // Opens the window as an administrator in each case, so all four start from the same
        // button state.
        StoreLogonFlags(true, gRestricted);
        std::unique_ptr<frmGroupsD> owner;
        frmGroupsD* window = nullptr;
        openStored(window, owner);
        gConciergeName = QLatin1String(c.name);
        StoreLogonFlags(c.authorized, gRestricted);
        gSecureGroups = c.secure;
        // On the heading row nothing loads, but the buttons are set all the same.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO GroupSchedule (GroupID, MeetingDate, MeetingTime, "
                                             "EndTime, Venue) VALUES (?, '2024/05/11', '09:00', '10:00', 'Hall')"),
                              {window->lblGroupID->text().toInt()}));
        window->GetGroupSchedule();
        // Row 0 is the heading, so no entry is under the mouse.
        window->grdSchedule->setMouseCell(0, 1);
        window->grdSchedule_DblClick();
        EXPECT_EQ(window->lblGroupScheduleID->text(), QStringLiteral("0"));
        EXPECT_EQ(window->cmdSaveMS->isEnabled(), c.enabled);
        EXPECT_EQ(window->cmdDeleteMS->isEnabled(), c.enabled);
        // Both are globals, so they are put back before the next case opens its window.
        gSecureGroups = false;
        gConciergeName = QStringLiteral("Pat Desk");
    }
}

// Fills both halves of the window first, a stored group and a typed entry, so that the clear has
// something to remove in each.
TEST_P(frmGroupsDTest, ClearReturnsToANewGroupWithEveryFieldEmpty)
{
    std::unique_ptr<frmGroupsD> owner;
    frmGroupsD* window = nullptr;
    openStored(window, owner);
    typeEntry(*window, "5/11/2024", "Dinner");
    window->cmdClear_Click();
    for (QLineEdit* box : {window->txtGroupName, window->txtAttendees, window->txtSelect[1], window->txtSelect[2],
                           window->txtSelect[3], window->txtWhat})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(window->cboGroupManager->currentIndex(), -1);
    EXPECT_EQ(window->cboTime[0]->currentIndex(), -1);
    EXPECT_EQ(window->cboVenue->currentIndex(), -1);
    // With the id back at 0 and the cover up, a later save would insert a new group and leave the
    // one shown before alone.
    EXPECT_EQ(window->lblGroupID->text(), QStringLiteral("0"));
    EXPECT_FALSE(window->picFrame->isHidden());
    for (QPushButton* button : {window->cmdSave, window->cmdDelete, window->cmdSaveMS, window->cmdDeleteMS})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Save is disabled now, so Exit takes over as the default button.
    EXPECT_TRUE(window->cmdExit->isDefault());
}

// Tries the combinations of close way and answer, once with a typed group and once with a typed
// entry. Yes stores one row and closes, No closes without storing, and Cancel keeps the window
// open with its edits.
TEST_P(frmGroupsDTest, ClosingWithATypedGroupOrEntryAsksAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        const char* name;
        bool stored;
        std::function<void(frmGroupsD&)> type;
        // Query that counts the rows of the table this case would add to.
        const char* count;
    };
    const Case cases[] = {
        {"new group", false, [](frmGroupsD& w) { typeGroup(w, "Chess Club", "25", "5/10/2024", "5/12/2024"); },
         "SELECT COUNT(*) FROM GroupName"},
        {"schedule entry", true, [](frmGroupsD& w) { typeEntry(w, "5/11/2024", "Dinner"); },
         "SELECT COUNT(*) FROM GroupSchedule"},
    };
    for (const Case& c : cases) {
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            // Each combination starts with both tables empty, so rows saved by an earlier Yes do
            // not carry over.
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GroupSchedule")));
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GroupName")));
            frmGroupsD* window = nullptr;
            std::unique_ptr<frmGroupsD> owner;
            if (c.stored) {
                openStored(window, owner);
            } else {
                owner = std::make_unique<frmGroupsD>(list);
                window = owner.get();
                window->Form_Load();
            }
            window->show();
            // Counted after opening, because opening a stored group adds rows of its own before
            // anything is typed.
            const int before = Sql::scalar(db(), QLatin1String(c.count)).value_or(-1).toInt();
            c.type(*window);
            // The lambda supplies the Exit button's click for the close way that uses it.
            closeAnswering(prompt, window, way, answer, [&] { window->cmdExit_Click(); });
            EXPECT_EQ(Sql::scalar(db(), QLatin1String(c.count)).value_or(-1).toInt(),
                      before + (answer == Prompt::Answer::Yes ? 1 : 0));
            EXPECT_EQ(window->isVisible(), answer == Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_TRUE(window->hasUnsavedChanges());
        });
    }

    // A stored group and its entry looked at close without a question.
    frmGroupsD* window = nullptr;
    std::unique_ptr<frmGroupsD> owner;
    openStored(window, owner);
    window->show();
    typeEntry(*window, "5/11/2024", "Dinner");
    window->cmdSaveMS_Click();
    // Loading a saved entry fills the panel and enables its Save button, yet it is no change, so
    // the close must not ask.
    window->grdSchedule->setMouseCell(1, 0);
    window->grdSchedule_DblClick();
    // Clears earlier messages, so that the empty list below speaks for the close alone.
    prompt.clear();
    window->reject();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Names the fixture whose parameterized cases are to be run; without an instantiation none of them
// would.
QUORVEL_DB_TEST_SUITE(frmGroupsDTest);

} // namespace
