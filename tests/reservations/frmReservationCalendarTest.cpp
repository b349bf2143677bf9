/*
 * Drives the reservation calendar and its wait list by calling their click and key handlers
 * directly, then compares what the widgets show, what the scripted prompt was asked and which rows
 * the database holds. The fixture fixes the clock and logs a staff member on. Categories, items
 * and bookings a test wants on the calendar have to be stored before the window is opened, because
 * it draws from the database at that point. A cell is chosen by setting the mouse cell and then
 * calling the double-click handler, and an answer has to be queued before the handler that asks
 * for it.
 */
#include "MissingTable.h"
#include "CloseWays.h"
#include "ReservationFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <reservations/RowLimitStore.h>
#include <reservations/WaitListStore.h>
#include <reservations/frmReservation.h>
#include <reservations/frmWaitList.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Sunday 13 December 2026, shown as 12/13/2026.
const QDate kToday(2026, 12, 13);
// The same day in the form the tables store. It has to change together with kToday, or bookings
// made with it miss the calendar on show.
const QString kDate = QStringLiteral("2026/12/13");

// Adds a fixed day, a logged-on member and shortcuts for opening the window and booking a cell.
class frmReservationCalendarTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        prompt.allowUnexpected();
        // The clock is process-wide, so "today" stays fixed for any code that asks it until
        // TearDown restores it.
        Clock::setNow([] { return QDateTime(kToday, QTime(10, 0)); });
        gConciergeID = 8;
        gConciergeName = QStringLiteral("Ann Member");
        // With the first flag on, the member may unbook what others created; the unbooking test
        // turns it off to reach the stricter rules.
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        // Undoes this class's globals first and leaves the rest to the base class, the reverse of
        // SetUp.
        logOffAndRestoreClock();
        ReservationFixture::TearDown();
    }
    void setOption(qint32 type, int option, bool on = true)
    {
        // A column name cannot be a bound parameter, so the option number is put into the SQL
        // text: 2 gives Option2. The value and the id are bound.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE ResType SET Option%1 = ? WHERE ResTypeID = ?").arg(option),
                              {on ? 1 : 0, type}));
    }
    // The window opened from the main window on today with the category chosen.
    std::unique_ptr<frmReservation> open(const QString& category)
    {
        auto w = std::make_unique<frmReservation>(ReservationOpening{});
        w->Form_Load();
        w->show();
        // findText gives -1 when the category is not offered on the day shown. The test then fails
        // here but goes on with nothing selected.
        const int index = w->cboAvailType->findText(category);
        EXPECT_GE(index, 0);
        w->cboAvailType->setCurrentIndex(index);
        // Setting the index that is already current sends no change signal, so the handler is
        // called outright to make sure the calendar is built.
        w->cboAvailType_Click();
        return w;
    }
    static void dblClick(frmReservation& w, int row, int col)
    {
        // The handler reads the clicked cell from the grid, so the position has to be set before
        // the call.
        w.grdCalendar->setMouseCell(row, col);
        w.grdCalendar_DblClick();
    }
    // Double-clicks the free cell, names the booking and presses Book.
    static void bookCell(frmReservation& w, int row, int col, const QString& name)
    {
        // The cell must be free: on a booked one the same button would unbook. The double-click
        // comes first because it fills in the time and the item.
        dblClick(w, row, col);
        w.txtReservation->setText(name);
        w.cmdBook_Click();
    }
    // A golf course from 09:00 AM to 12:00 PM by 30 minutes with two tees.
    qint32 golfCourse()
    {
        // Makes seven slots, so row 1 is 09:00 AM, row 2 is 09:30 AM and row 7 is 12:00 PM. Tee 1
        // is column 1 and Tee 2 column 2. A slot costs 12.50.
        const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                                    QStringLiteral("09:00 AM"), QStringLiteral("12:00 PM"), 3, 12.5);
        addItem(golf, QStringLiteral("Tee 1"), 10);
        addItem(golf, QStringLiteral("Tee 2"), 20);
        return golf;
    }
};

TEST_P(frmReservationCalendarTest, TheGridFollowsTheKindIntervalAndItemsOfTheCategory)
{
    // One category and the grid expected for it. The row and column counts include the heading row
    // and the label column.
    struct Case
    {
        const char* name;
        int typeOfList;
        const char* through;
        int interval;
        int items;
        // Stored as Option2 of the category.
        bool singleItem;
        int rows;
        int cols;
        // Only the columns listed here are checked, starting with the label column.
        std::vector<int> widths;
        // Left out, and so null, where the grid has just its heading row; the label and colour
        // checks are then skipped.
        const char* lastLabel;
    };
    // From 09:00 AM to 05:00 PM by 30 minutes is 17 slots, plus the heading 18 rows. 05:15 PM lies
    // 16.5 steps on and ends at step 16, 05:20 PM lies 16.67 steps on and ends at step 17, which
    // is 05:30 PM. An interval code of 7 gives no slots. In an item list the items are the rows,
    // so two items make three rows.
    const Case cases[] = {
        {"Three", kTimedList, "05:00 PM", 3, 3, false, 18, 4, {930, 2100, 2100, 2100}, "05:00 PM"},
        {"One", kTimedList, "05:00 PM", 3, 1, false, 18, 2, {930, 3600}, "05:00 PM"},
        {"Wide", kTimedList, "05:15 PM", 3, 2, true, 18, 3, {930, 3600}, "05:00 PM"},
        {"Odd", kTimedList, "05:20 PM", 3, 1, false, 19, 2, {930, 3600}, "05:30 PM"},
        {"Hourly", kTimedList, "11:00 AM", 4, 1, false, 4, 2, {930, 3600}, "11:00 AM"},
        {"Broken", kTimedList, "05:00 PM", 7, 1, false, 1, 2, {930, 3600}},
        {"Tables", kItemList, "05:00 PM", 3, 2, false, 3, 2, {2400, 3600}, "Item 2"},
        {"Empty", kItemList, "05:00 PM", 3, 0, false, 1, 2, {2400, 3600}},
    };
    // The categories are all stored before the first window opens, so each window has to pick its
    // own out of eight.
    for (const Case& c : cases) {
        const qint32 type = addType(QLatin1String(c.name), c.typeOfList, QStringLiteral("SunMonTueWedThuFriSat"),
                                    QStringLiteral("09:00 AM"), QLatin1String(c.through), c.interval);
        setOption(type, 2, c.singleItem);
        for (int i = 1; i <= c.items; ++i)
            addItem(type, QStringLiteral("Item %1").arg(i), i * 10);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = open(QLatin1String(c.name));
        MSFlexGrid* g = w->grdCalendar;
        EXPECT_EQ(g->Rows(), c.rows);
        EXPECT_EQ(g->Cols(), c.cols);
        for (size_t col = 0; col < c.widths.size(); ++col)
            EXPECT_EQ(g->ColWidth(int(col)), c.widths[col]) << col;
        EXPECT_EQ(g->TextMatrix(0, 0), c.typeOfList == kTimedList ? QStringLiteral("Time") : QStringLiteral("Table"));
        // The From box lists one entry for each row below the heading, times or tables. An item
        // list has no time range, so its Through box is empty and hidden.
        EXPECT_EQ(w->cboFrom->count(), c.rows - 1);
        EXPECT_EQ(w->cboThrough->count(), c.typeOfList == kTimedList ? c.rows - 1 : 0);
        EXPECT_EQ(w->cboThrough->isHidden(), c.typeOfList == kItemList);
        if (c.lastLabel) {
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), QLatin1String(c.lastLabel));
            // The two colours alternate by row, starting with the second one in row 1, and leave
            // the label column out.
            EXPECT_EQ(g->cellBackColorAt(1, 1), gGridAltColor2);
            EXPECT_NE(g->cellBackColorAt(1, 0), gGridAltColor2);
            if (g->Rows() > 2) {
                EXPECT_EQ(g->cellBackColorAt(2, g->Cols() - 1), gGridAltColor1);
            }
        }
    }
}

TEST_P(frmReservationCalendarTest, ADoubleClickLoadsAFreeOrABookedCellIntoThePanel)
{
    const qint32 golf = golfCourse();
    // One booking over three slots is stored as three rows that share the same From and Through.
    for (const char* slot : {"09:30 AM", "10:00 AM", "10:30 AM"})
        book(golf, kDate, QStringLiteral("Tee 2"), QLatin1String(slot), QStringLiteral("09:30 AM"),
             QStringLiteral("10:30 AM"));
    const auto w = open(QStringLiteral("Golf"));
    // Row 3 is 10:00 AM and column 2 is Tee 2; the fixture books under the name "Guest".
    EXPECT_EQ(w->grdCalendar->TextMatrix(3, 2), QStringLiteral("Guest"));
    EXPECT_EQ(w->grdCalendar->TextMatrix(3, 1), QString());

    w->txtReservation->setText(QStringLiteral("Typed"));
    // A free cell sets From and Through to its own slot and the item to its column, but leaves a
    // name already typed alone.
    dblClick(*w, 2, 1);
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("Book"));
    EXPECT_EQ(w->cboFrom->currentText(), QStringLiteral("09:30 AM"));
    EXPECT_EQ(w->cboThrough->currentText(), QStringLiteral("09:30 AM"));
    EXPECT_EQ(w->cboVenue->currentText(), QStringLiteral("Tee 1"));
    EXPECT_EQ(w->txtReservation->text(), QStringLiteral("Typed"));

    // This is the middle slot of the booking, yet the panel shows the whole range from 09:30 to
    // 10:30 and not just the slot clicked.
    dblClick(*w, 3, 2);
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("UnBook"));
    EXPECT_EQ(w->txtReservation->text(), QStringLiteral("Guest"));
    EXPECT_EQ(w->cboFrom->currentText(), QStringLiteral("09:30 AM"));
    EXPECT_EQ(w->cboThrough->currentText(), QStringLiteral("10:30 AM"));
    EXPECT_EQ(w->cboVenue->currentText(), QStringLiteral("Tee 2"));
    EXPECT_NE(w->lblReservationID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtCost->text(), QStringLiteral("1.00"));

    // Any id other than 0 will do here. A double-click on the heading row drops the pending
    // request but leaves the loaded booking, so the button still says UnBook.
    w->lblWaitListID->setText(QStringLiteral("5"));
    dblClick(*w, 0, 1);
    EXPECT_EQ(w->lblWaitListID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("UnBook"));

    // Clearing empties the panel but keeps the category, so the calendar stays on show.
    w->cmdClearRes_Click();
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("Book"));
    EXPECT_EQ(w->cboFrom->currentIndex(), -1);
    EXPECT_EQ(w->txtReservation->text(), QString());
    EXPECT_EQ(w->cboAvailType->currentText(), QStringLiteral("Golf"));
}

TEST_P(frmReservationCalendarTest, BookingRefusesInTheOrderOfItsChecksAndWritesNothing)
{
    const qint32 golf = golfCourse();
    // Lies in row 3, one slot after the cell that the cases below start from.
    bookSlot(golf, kDate, QStringLiteral("Tee 1"), QStringLiteral("10:00 AM"));
    const auto w = open(QStringLiteral("Golf"));
    // A message and the change to a valid panel that brings it up.
    struct Case
    {
        const char* text;
        std::function<void(frmReservation&)> setUp;
    };
    // From is 09:30 AM in each case. Through index 0 is 09:00 AM, which lies before it; index 4 is
    // 11:00 AM, so the range runs over the booked 10:00 AM slot.
    const Case cases[] = {
        {"Please enter a valid date.",
         [](frmReservation& f) { f.txtSelect[0]->setText(QStringLiteral("13/45/2026")); }},
        {"The Reservation name is a required field.  Thank you.",
         [](frmReservation& f) { f.txtReservation->setText(QStringLiteral("  ")); }},
        {"The Time: is a required field.  Thank you.", [](frmReservation& f) { f.cboFrom->setCurrentIndex(-1); }},
        {"The Item to be Reserved is a required field.  Thank you.",
         [](frmReservation& f) { f.cboVenue->setCurrentIndex(-1); }},
        {"The Through Time is a required field.  Thank you.",
         [](frmReservation& f) { f.cboThrough->setCurrentIndex(-1); }},
        {"The Through Time must be at or after the From Time.  Thank you.",
         [](frmReservation& f) { f.cboThrough->setCurrentIndex(0); }},
        {"At least one segment of the selected time frame is booked.  You may not replace this reservation.",
         [](frmReservation& f) { f.cboThrough->setCurrentIndex(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dblClick(*w, 2, 1); // 09:30 AM on Tee 1
        w->txtReservation->setText(QStringLiteral("Smith"));
        // Spoils one field after the double-click has refilled time, item and Through, so no case
        // inherits the damage of the one before.
        c.setUp(*w);
        prompt.clear();
        w->cmdBook_Click();
        // Exactly one message means that booking stops at the first check that fails.
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(prompt.texts()[0], QLatin1String(c.text));
        // The double-click does not refill the date, so it is put back by hand for the next case.
        w->txtSelect[0]->setText(QStringLiteral("12/13/2026"));
    }
    // The one row is the booking made at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);
}

// A category that is not bookable on the day shown is still a category: the desk is asked for what
// is missing, not told to define categories.
TEST_P(frmReservationCalendarTest, BookingOnADayNoCategoryTakesAsksForWhatIsMissingNotForCategories)
{
    addType(QStringLiteral("Brunch"), kTimedList, QStringLiteral("Sat"));
    // The open() helper would fail here, because it expects to find the category in the box.
    auto w = std::make_unique<frmReservation>(ReservationOpening{});
    w->Form_Load();
    w->show();
    // Brunch is offered on Saturdays and today is a Sunday, so the box is empty although a
    // category exists.
    ASSERT_EQ(w->cboAvailType->count(), 0);
    w->txtReservation->setText(QStringLiteral("Smith"));
    prompt.clear();
    w->cmdBook_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    // With a timed category loaded the same message says "Time:", as the test above shows; here no
    // category has changed the caption.
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("The From: is a required field.  Thank you."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 0);
}

TEST_P(frmReservationCalendarTest, BookingWritesTheRowsAndRedrawsAndAnotherDesksBookingIsRefused)
{
    const qint32 golf = golfCourse();
    const auto w = open(QStringLiteral("Golf"));
    // Starts at 09:00 AM on Tee 2. Through index 2 is 10:00 AM, so the booking covers three slots.
    dblClick(*w, 1, 2);
    w->cboThrough->setCurrentIndex(2);
    w->txtReservation->setText(QStringLiteral("O'Hara"));
    w->optPM[3]->setChecked(true);
    w->optPM_Click(3);
    // Three slots at 12.50 each make 37.50.
    EXPECT_EQ(w->txtCost->text(), QStringLiteral("37.50"));
    w->cmdBook_Click();
    // Each slot gets its own row, but the full range and the full price are repeated in it, so
    // adding up Price would count this booking three times. The 8 is the member logged on.
    EXPECT_EQ(rows(QStringLiteral("SELECT AvailableHere, AvailableFrom, AvailableThrough, Price, ConciergeID FROM "
                                  "Reservation ORDER BY ReservationID")),
              texts({"09:00 AM|09:00 AM|10:00 AM|37.5|8", "09:30 AM|09:00 AM|10:00 AM|37.5|8",
                     "10:00 AM|09:00 AM|10:00 AM|37.5|8"}));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(w->grdCalendar->TextMatrix(row, 2), QStringLiteral("O'Hara"));
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("Book"));
    EXPECT_EQ(w->txtReservation->text(), QString());

    // Another desk books 11:00 AM on Tee 1 after this calendar was drawn.
    dblClick(*w, 5, 1);
    bookSlot(golf, kDate, QStringLiteral("Tee 1"), QStringLiteral("11:00 AM"));
    w->txtReservation->setText(QStringLiteral("Late"));
    prompt.clear();
    w->cmdBook_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "At least one segment of the selected time frame is booked.  You may not replace "
                                  "this reservation.")});
    // The refusal also redraws the calendar, so the desk now sees who holds the slot.
    EXPECT_EQ(w->grdCalendar->TextMatrix(5, 1), QStringLiteral("Guest"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE ReservationFor = 'Late'")), 0);

    // Unbooking the apostrophe name frees its three cells.
    dblClick(*w, 2, 2);
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBook_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE ListItem = 'Tee 2'")), 0);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(w->grdCalendar->TextMatrix(row, 2), QString());
}

TEST_P(frmReservationCalendarTest, RowTotalsShowTheCountersAndANoToTheLimitWritesNothing)
{
    // Hourly slots from 09:00 to 11:00 AM, so 10:00 AM is row 2. The last argument turns the row
    // totals on, and Price then holds the number in the party.
    const qint32 boat = addType(QStringLiteral("Boat"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                                QStringLiteral("09:00 AM"), QStringLiteral("11:00 AM"), 4, 20, true);
    addItem(boat, QStringLiteral("Launch"), 10);
    ResStoreStatus status;
    ASSERT_TRUE(SaveRowLimit(boat, kToday, QStringLiteral("10:00 AM"), 20, &status));
    const qint32 taken = book(boat, kDate, QStringLiteral("Launch"), QStringLiteral("10:00 AM"),
                              QStringLiteral("10:00 AM"), QStringLiteral("10:00 AM"));
    // An item name that the calendar does not draw leaves the cell free to click, while its party
    // of 12 still counts towards the total of the row.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("UPDATE Reservation SET Price = 12, ListItem = 'Other' WHERE ReservationID = ?"),
                  {taken}));
    const auto w = open(QStringLiteral("Boat"));
    EXPECT_EQ(w->lblCaption[3]->text(), QStringLiteral("Number in Party:"));
    EXPECT_EQ(w->txtCost->text(), QStringLiteral("0"));
    dblClick(*w, 2, 1);
    // Limit 20, booked 12, so 8 are left.
    EXPECT_EQ(w->lblCaption[17]->text(), QStringLiteral("20"));
    EXPECT_EQ(w->lblCaption[19]->text(), QStringLiteral("12"));
    EXPECT_EQ(w->lblCaption[21]->text(), QStringLiteral("8"));
    EXPECT_FALSE(w->lblCaption[21]->isHidden());

    w->txtReservation->setText(QStringLiteral("Crew"));
    // None of these is a usable number of people: zero, a bare sign, a range, and a value beyond
    // what a double can hold.
    for (const char* party : {"0", "-", "1-2", "1e309"}) {
        w->txtCost->setText(QLatin1String(party));
        prompt.clear();
        w->cmdBook_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter the Number in Party.  Thank you.")});
    }
    // A party of 9 against 8 places left makes 12 + 9 = 21, one over the limit. The desk may still
    // go ahead, so this is a question and not a refusal.
    w->txtCost->setText(QStringLiteral("9"));
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->cmdBook_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "This reservation exceeds the limits established for this time slot.  Do you wish "
                                  "to Book it?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);
    // Nothing is typed again, so the No above must have left the panel filled. The sum then reads
    // 21.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBook_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Price) FROM Reservation")), 21);
}

TEST_P(frmReservationCalendarTest, UnbookingFollowsTheRightAndCreatorRulesAndOffersTheOldestRequest)
{
    const qint32 golf = golfCourse();
    bookSlot(golf, kDate, QStringLiteral("Tee 1"), QStringLiteral("09:00 AM"));
    // The booking now belongs to member 3, so neither of the two members used below created it.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Reservation SET ConciergeID = 3")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar")));
    // 9 may use the calendar tab (position 16) but not unbook.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Others) VALUES (8, ?), (9, ?)"),
                          {QString(25, QLatin1Char('1')),
                           QString(QString(15, QLatin1Char('0')) + QLatin1Char('1') + QString(9, QLatin1Char('0')))}));
    ResStoreStatus status;
    // Ann is entered before Bob, so hers is the oldest request and the one to be offered first.
    InsertWaitList(golf, kToday, QStringLiteral("Ann"), QStringLiteral("Room 1"), &status);
    InsertWaitList(golf, kToday, QStringLiteral("Bob"), QStringLiteral("Room 2"), &status);
    const auto w = open(QStringLiteral("Golf"));

    StoreLogonFlags(false, gRestricted);
    gConciergeID = 9;
    StoreLogonFlags(false, gRestricted);
    // The booking is loaded once. The later presses of the button rely on refusals and a Cancel
    // leaving it in the panel.
    dblClick(*w, 1, 1);
    prompt.clear();
    w->cmdBook_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("You are not authorized to Unbook Reservations."));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Function not Authorized"));

    // Member 8 has the right to unbook but did not create this booking, so the second rule refuses
    // and names the creator.
    gConciergeID = 8;
    prompt.clear();
    w->cmdBook_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("You are not authorized to Unbook this Reservation.\n\n"
                                                            "This reservation was created by ")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);

    // With the flag on, the creator rule no longer applies and the press reaches the confirming
    // question. Cancel there deletes nothing.
    StoreLogonFlags(true, gRestricted);
    prompt.clear();
    prompt.answer(Prompt::Answer::Cancel);
    w->cmdBook_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBook_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 0);
    // The freed slot is offered at once: name and contact of the request go into the name box, and
    // the panel is ready to book the same time.
    EXPECT_EQ(w->txtReservation->text(), QStringLiteral("Ann Room 1"));
    EXPECT_EQ(w->cmdBook->text(), QStringLiteral("Book"));
    EXPECT_EQ(w->cboFrom->currentText(), QStringLiteral("09:00 AM"));

    // Booking the offered request also takes it off the wait list. Bob's stays, and the pending id
    // goes back to 0.
    w->cmdBook_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ReservationFor FROM Reservation")), texts({"Ann Room 1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT RequestedBy FROM ResWaitList")), texts({"Bob"}));
    EXPECT_EQ(w->lblWaitListID->text(), QStringLiteral("0"));
}

TEST_P(frmReservationCalendarTest, TheCounterCountsOnlyWhenEverySlotIsBooked)
{
    const qint32 tables = addType(QStringLiteral("Tables"), kItemList);
    addItem(tables, QStringLiteral("Table 1"), 10);
    addItem(tables, QStringLiteral("Table 2"), 20);
    auto w = std::make_unique<frmReservation>(ReservationOpening{});
    w->Form_Load();
    prompt.clear();
    w->cmdIU_Click();
    EXPECT_EQ(prompt.texts(), texts({"Please select some Reservation Information first."}));
    // WaitListed() is also true while no category is chosen, so the button has to tell that state
    // apart from a full calendar.
    EXPECT_TRUE(w->WaitListed());

    w = open(QStringLiteral("Tables"));
    // One of the two tables is still free, so the counter must not move yet.
    bookCell(*w, 1, 1, QStringLiteral("Ann"));
    EXPECT_FALSE(w->WaitListed());
    prompt.clear();
    w->cmdIU_Click();
    EXPECT_EQ(prompt.texts(), texts({"There are slots available, we cannot increment the Unavailability counter "
                                     "until all slots have been filled."}));
    bookCell(*w, 2, 1, QStringLiteral("Bob"));
    EXPECT_TRUE(w->WaitListed());
    prompt.clear();
    w->cmdIU_Click();
    // The second press raises the counter already stored for this day instead of starting another.
    w->cmdIU_Click();
    EXPECT_EQ(prompt.texts(), texts({"The Unavailability counter has been incremented to 1 with this request.",
                                     "The Unavailability counter has been incremented to 2 with this request."}));
    SaveWindowShot(w.get(), QStringLiteral("frmReservation-calendar-items"));
}

TEST_P(frmReservationCalendarTest, DateBoxesStepByDayAndTheBookingDateRebuildsTheCalendar)
{
    golfCourse();
    addType(QStringLiteral("Weekend"), kTimedList, QStringLiteral("SunSat"));
    // Golf is offered daily and Weekend only on Saturday and Sunday, so stepping the day changes
    // which categories the box holds.
    const auto w = open(QStringLiteral("Weekend"));
    EXPECT_GT(w->grdCalendar->Rows(), 1);
    w->txtSelect_KeyDown(0, Qt::Key_Up); // Monday: no weekend category
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/14/2026"));
    // Golf is still on offer, but the window does not switch to it: nothing is selected and only
    // the heading row is left.
    EXPECT_EQ(w->cboAvailType->currentIndex(), -1);
    EXPECT_EQ(w->grdCalendar->Rows(), 1);
    w->txtSelect_KeyDown(0, Qt::Key_PageDown);
    // Back on Sunday the earlier choice returns by itself, although Golf could have been picked as
    // well.
    EXPECT_EQ(w->cboAvailType->currentText(), QStringLiteral("Weekend"));
    EXPECT_GT(w->grdCalendar->Rows(), 1);
    w->txtSelect[3]->setText(QStringLiteral("11/30/2026"));
    // The step crosses the end of the month, and the result is written without leading zeros.
    w->txtSelect_KeyDown(3, Qt::Key_Up);
    EXPECT_EQ(w->txtSelect[3]->text(), QStringLiteral("12/1/2026"));
    w->txtSelect[3]->setText(QStringLiteral("soon"));
    w->txtSelect_KeyDown(3, Qt::Key_PageDown);
    // A text that is no date is left as typed instead of being replaced.
    EXPECT_EQ(w->txtSelect[3]->text(), QStringLiteral("soon"));

    const auto golf = open(QStringLiteral("Golf"));
    bookCell(*golf, 2, 1, QStringLiteral("Zed"));
    SaveWindowShot(golf.get(), QStringLiteral("frmReservation-calendar-timed"));
}

TEST_P(frmReservationCalendarTest, TheWaitListOpensForTheCalendarAndAddsOnlyWhenItIsFull)
{
    const qint32 tables = addType(QStringLiteral("Tables"), kItemList);
    addItem(tables, QStringLiteral("Table 1"), 10);
    auto w = std::make_unique<frmReservation>(ReservationOpening{});
    w->Form_Load();
    prompt.clear();
    // The three refusals are collected from one clear and compared together further down: no
    // category loaded, category deselected, date unreadable.
    w->cmdWaitList_Click();
    w = open(QStringLiteral("Tables"));
    w->cboAvailType->setCurrentIndex(-1);
    w->cmdWaitList_Click();
    w->cboAvailType->setCurrentIndex(0);
    w->txtSelect[0]->setText(QStringLiteral("someday"));
    w->cmdWaitList_Click();
    EXPECT_EQ(prompt.texts(),
              texts({"Must select some Reservation Information first.",
                     "Must select a Category for this Wait List Entry.", "Please enter a valid date."}));
    w->txtSelect[0]->setText(QStringLiteral("12/13/2026"));
    // Starts as true so that the check also fails if the wait list never opens.
    bool addShown = true;
    // Runs in place of the modal window and looks at it while it exists. The cast is unchecked, so
    // this button may open nothing but a frmWaitList here.
    prompt.onModal([&](QObject* window) {
        addShown = !static_cast<frmWaitList*>(window)->cmdSave->isHidden();
        return 0;
    });
    w->cmdWaitList_Click();
    EXPECT_FALSE(addShown); // Table 1 is still free

    // The last value says that the calendar is full, which is what lets the list take new
    // requests.
    frmWaitList list({tables, QStringLiteral("Tables"), kToday, true});
    list.Form_Load();
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Reservation Wait List - Ann Member - Sunday, December 13, 2026"));
    EXPECT_EQ(list.lblCaption[2]->text(), QStringLiteral("Sunday, December 13, 2026"));
    prompt.clear();
    list.txtName->setText(QStringLiteral("   "));
    list.cmdSave_Click();
    list.txtName->setText(QStringLiteral("D''Arcy"));
    list.cmdSave_Click();
    // The blank name is refused first. Once a name is there, the missing contact is refused and
    // the focus goes to its box.
    EXPECT_EQ(list.focusWidget(), list.txtContact);
    EXPECT_EQ(prompt.texts(), texts({"The Name must be entered.", "The How to Contact information must be entered."}));
    list.txtContact->setText(QStringLiteral("Room 12 | Cell"));
    list.cmdSave_Click();
    list.txtName->setText(QStringLiteral("A&B"));
    list.txtContact->setText(QStringLiteral("Lobby"));
    list.cmdSave_Click();
    // The texts are changed before they are stored: a doubled apostrophe becomes one, a bar
    // becomes an exclamation mark and an ampersand becomes "and".
    EXPECT_EQ(
        rows(QStringLiteral("SELECT RequestedDate, RequestedBy, HowToContact FROM ResWaitList ORDER BY WaitListID")),
        texts({"2026/12/13|D'Arcy|Room 12 ! Cell", "2026/12/13|AandB|Lobby"}));
    // Two requests and the heading row.
    ASSERT_EQ(list.grdWaitList->Rows(), 3);
    EXPECT_EQ(list.grdWaitList->TextMatrix(1, 1), QStringLiteral("D'Arcy"));
    EXPECT_EQ(list.txtName->text(), QString());

    list.grdWaitList->setMouseCell(1, 2);
    list.grdWaitList_DblClick();
    // A picked request can be removed but not added again, so the two buttons swap.
    EXPECT_FALSE(list.cmdSave->isEnabled());
    EXPECT_TRUE(list.cmdRemove->isEnabled());
    EXPECT_EQ(list.txtContact->text(), QStringLiteral("Room 12 ! Cell"));
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    list.cmdRemove_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResWaitList")), 2);
    prompt.answer(Prompt::Answer::Yes);
    list.cmdRemove_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT RequestedBy FROM ResWaitList")), texts({"AandB"}));
    EXPECT_EQ(list.grdWaitList->Rows(), 2);
    // The removal also drops the selection, so another press asks for an entry instead of removing
    // the next one.
    list.cmdRemove_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please select the Wait List Entry you wish to Remove."));
    SaveWindowShot(&list, QStringLiteral("frmWaitList"));
}

TEST_P(frmReservationCalendarTest, AFailedStepShowsTheBoxNamingItAndKeepsWhatWasTyped)
{
    const qint32 tables = addType(QStringLiteral("Tables"), kItemList);
    addItem(tables, QStringLiteral("Table 1"), 10);
    const auto w = open(QStringLiteral("Tables"));
    bookCell(*w, 1, 1, QStringLiteral("Ann"));
    ResStoreStatus status;
    InsertWaitList(tables, kToday, QStringLiteral("Bob"), QStringLiteral("Room 2"), &status);
    // Takes the second line of each message, which in an error box names the failed step. A
    // message of one line gives an empty string.
    const auto boxes = [this] {
        QStringList where;
        for (const QString& text : prompt.texts())
            where << text.section(QLatin1Char('\n'), 1, 1).trimmed();
        return where;
    };
    {
        // The table is away only until this block ends, so the steps after it run against the
        // stored rows again.
        const MissingTable gone(db(), QStringLiteral("ResTrackUn"));
        prompt.clear();
        w->cmdIU_Click();
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Occurred at:  TrackResUnAvail of Module modDatabase")});
    }
    {
        // The unbooking fails: the cell still shows the booking and nobody is offered it.
        dblClick(*w, 1, 1);
        const MissingTable gone(db(), QStringLiteral("Reservation"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Yes);
        w->cmdBook_Click();
        // The confirming question is among the messages too, so the error box is searched for and
        // not expected at a fixed place.
        EXPECT_TRUE(boxes().contains(QStringLiteral("Occurred at:  DeleteReservation of Module modDatabase")));
        EXPECT_EQ(w->lblWaitListID->text(), QStringLiteral("0"));
        EXPECT_EQ(w->txtReservation->text(), QString());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);
    // Draws the calendar again now that the table can be read; the booking has survived the failed
    // delete.
    w->BuildCalendar();
    EXPECT_EQ(w->grdCalendar->TextMatrix(1, 1), QStringLiteral("Ann"));
    dblClick(*w, 1, 1);
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBook_Click();
    EXPECT_EQ(w->txtReservation->text(), QStringLiteral("Bob Room 2"));
    {
        // The booking for the request fails: the request and the panel stay as they were.
        const MissingTable gone(db(), QStringLiteral("Reservation"));
        prompt.clear();
        w->cmdBook_Click();
        // Further boxes may follow while the table is away, so only the first one is compared.
        EXPECT_EQ(boxes().first(), QStringLiteral("Occurred at:  InsertReservation of Module modDatabase"));
        EXPECT_EQ(w->txtReservation->text(), QStringLiteral("Bob Room 2"));
        EXPECT_NE(w->lblWaitListID->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResWaitList")), 1);
    // The same press now succeeds without any retyping, and only then does the request leave the
    // wait list.
    w->cmdBook_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResWaitList")), 0);
    EXPECT_EQ(w->grdCalendar->TextMatrix(1, 1), QStringLiteral("Bob Room 2"));
}

TEST_P(frmReservationCalendarTest, AClickOnTheUnavailabilityListSortsItByTheColumnsTextIgnoringCase)
{
    auto w = std::make_unique<frmReservation>(ReservationOpening{});
    w->Form_Load();
    MSFlexGrid* g = w->grdUnavailable;
    const QStringList data[] = {texts({"2026/12/14", "Monday", "3"}), texts({"2026/12/13", "sunday", "12"}),
                                texts({"2026/12/15", "Tuesday", "1"})};
    // The rows are filled in by hand below the heading, so the test depends on nothing stored.
    g->setRows(4);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 0; col < 3; ++col)
            g->setTextMatrix(row, col, data[row - 1].at(col));
    }
    const auto column = [g](int col) {
        QStringList cells;
        for (int row = 1; row < g->Rows(); ++row)
            cells << g->TextMatrix(row, col);
        return cells;
    };
    g->setMouseCell(0, 1);
    w->grdUnavailable_Click();
    // Comparing with case would put "sunday" last, because small letters sort after capitals. The
    // counts in column 2 show that whole rows move.
    EXPECT_EQ(column(1), texts({"Monday", "sunday", "Tuesday"}));
    EXPECT_EQ(column(2), texts({"3", "12", "1"}));
    // A click on a data cell sorts as well. The order is that of text: "12" comes before "3",
    // where numbers would give 1, 3, 12.
    g->setMouseCell(2, 2);
    w->grdUnavailable_Click();
    w->grdUnavailable_Click(); // never reversed
    EXPECT_EQ(column(2), texts({"1", "12", "3"}));
    EXPECT_EQ(column(0), texts({"2026/12/15", "2026/12/13", "2026/12/14"}));
}

TEST_P(frmReservationCalendarTest, ClosingTheWaitListWithATypedRequestAsksAndEachAnswerDoesWhatItSays)
{
    const qint32 tables = addType(QStringLiteral("Tables"), kItemList);
    // The rows of earlier rounds stay in the table, so the expected count is a running total.
    int requests = 0;
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        frmWaitList list({tables, QStringLiteral("Tables"), kToday, true});
        list.Form_Load();
        list.show();
        list.txtName->setText(QStringLiteral("Lee"));
        list.txtContact->setText(QStringLiteral("Room 12"));
        // The last argument is how the list is closed by its own button, for the rounds that close
        // it that way.
        closeAnswering(prompt, &list, way, answer, [&] { list.cmdClose_Click(1); });
        // Only Yes stores the typed request; No drops it, and Cancel leaves the window open with
        // nothing written.
        requests += answer == Prompt::Answer::Yes ? 1 : 0;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResWaitList")), requests);
        EXPECT_EQ(list.isVisible(), answer == Prompt::Answer::Cancel);
    });

    // A request picked from the list, or a list that takes no requests, closes without a question.
    for (const bool full : {true, false}) {
        frmWaitList list({tables, QStringLiteral("Tables"), kToday, full});
        list.Form_Load();
        list.show();
        // Row 1 is a request saved by a Yes in the rounds above, so this part cannot run without
        // them.
        list.grdWaitList->setMouseCell(1, 2);
        list.grdWaitList_DblClick();
        // The name is changed after the pick, yet closing must not ask: this text is not a new
        // request waiting to be added.
        list.txtName->setText(QStringLiteral("Someone"));
        prompt.clear();
        list.reject();
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

// Needed for the TEST_P cases above to run at all.
QUORVEL_DB_TEST_SUITE(frmReservationCalendarTest);

} // namespace
