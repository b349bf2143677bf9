// The availability calendar over the booking tab: the filters that decide the locations, both
// displays with their colours and bookings, the availability list, the hand-over of a slot with
// its refusals, and a double-click on a booking.
#include "BookingWorld.h"
#include "ScriptedPrompt.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <timedservices/frmTSCalendar.h>

#include <common/WindowHelpers.h>
#include <timedservices/frmTimedService.h>

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Day number 2, the one day on which Di works; the Tuesday after it serves as the day when nobody
// does.
const QDate kTSCalendarMonday(2030, 3, 4);

QStringList names(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QLatin1String(text));
    return list;
}

// The world of the booking tab plus a facial at the pool and Di, who performs nothing and works
// Mondays 10:00 to 15:00.
class frmTSCalendarTest : public BookingWorld
{
protected:
    // The base goes first, because it opens the database and creates the category that the facial
    // refers to.
    void SetUp() override
    {
        BookingWorld::SetUp();
        // The windows take their date from this clock, so the tests see the same Monday whenever
        // they run.
        Clock::setNow([] { return QDateTime(kTSCalendarMonday, QTime(8, 30)); });
        StoreLogonFlags(true, gRestricted);
        pool = addOther("TSVenue", QStringLiteral("Pool"));
        facial = addService(QStringLiteral("Facial"), spa, pool, 40, 30);
        // With allServices false and no link Di can perform nothing, so she has a column in the
        // provider display but no row in an availability list.
        di = addProvider(QStringLiteral("Di"), MakeWeek({{2, Hours("10:00", "15:00", "", "")}}), false);
        prompt.allowUnexpected();
    }
    // The clock and the logon flag belong to the whole program, not to this object, and would
    // otherwise carry over into the tests that follow.
    void TearDown() override
    {
        Clock::setNow(nullptr);
        gAuthorized = false;
        BookingWorld::TearDown();
    }
    // Form_Load is called by hand, since most tests do not show the tab. The calendar keeps
    // working on the tab it is given, so a test must create the tab first and let it live longer.
    std::unique_ptr<frmTimedService> tab()
    {
        auto w = std::make_unique<frmTimedService>();
        w->Form_Load();
        return w;
    }
    // Books through the store, unlike TimedServicesFixture::book(), so the booking has a location
    // and a duration and has to fit between those already there.
    qint32 book(qint32 provider, const char* time, int duration = 60)
    {
        BookingDraft booking = draft(time);
        booking.providerId = provider;
        booking.duration = duration;
        const BookingSaveResult saved = InsertTimedService(booking, 0, stamp());
        EXPECT_TRUE(saved.status.ok());
        return saved.timedServiceId;
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
    // Row 0 holds the headings, so the search starts at 1. The text must match as shown, "09:00
    // AM" with its leading zero. If the time is not in the grid the result is -1, which callers
    // pass on unchecked.
    static int rowOf(const MSFlexGrid* grid, const char* time)
    {
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, 0) == QLatin1String(time))
                return r;
        }
        return -1;
    }
    // The headings are in row 0 and the times in column 0, so a provider or location is found at 1
    // or higher, and -1 means it has no column.
    static int colOf(const MSFlexGrid* grid, const char* heading)
    {
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->TextMatrix(0, c) == QLatin1String(heading))
                return c;
        }
        return -1;
    }
    // The availability list of the Garden at the time, with the provider's row chosen.
    static void chooseAtGarden(frmTSCalendar& calendar, const char* time, const char* provider)
    {
        // Without a search the grid has only its heading row, and rowOf() would find no time in
        // it.
        calendar.cmdSearch_Click();
        calendar.grdCalendar_DblClick(rowOf(calendar.grdCalendar, time), colOf(calendar.grdCalendar, "Garden"));
        // Column 2 holds the provider's name. Each row with that name is double-clicked, and
        // without a match nothing is chosen and nothing is reported.
        for (int r = 1; r < calendar.grdSelect->Rows(); ++r) {
            if (calendar.grdSelect->TextMatrix(r, 2) == QLatin1String(provider))
                calendar.grdSelect_DblClick(r);
        }
    }

    ScriptedPrompt prompt;
    qint32 pool = 0;
    qint32 facial = 0;
    qint32 di = 0;
};

// The calendar is as large as the window that opens it: it opens off it, the owner's title bar in
// sight, and within the screen.
// The calendar is as large as its owner: it opens beside it, covering as little of it as the screen
// allows, never over it a title bar's height off, and within the screen wherever the owner stands.
TEST_P(frmTSCalendarTest, TheCalendarOpensBesideItsOwnerWithinTheScreen)
{
    const auto w = tab();
    w->show();
    QApplication::processEvents();
    const QRect area = w->screen()->availableGeometry();
    // The shared area in pixels, widened to 64 bits before multiplying so that large screens
    // cannot overflow it.
    const auto covered = [](const QRect& a, const QRect& b) {
        const QRect both = a.intersected(b);
        return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    };
    // The owner stands in the top left corner, in the top right corner and in the middle.
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 an owner
    // 800 wide goes to 1120 and ends at 1919.
    for (const QPoint& ownerAt :
         {area.topLeft(), QPoint(area.right() - w->frameGeometry().width() + 1, area.top()),
          area.center() - QPoint(w->frameGeometry().width(), w->frameGeometry().height()) / 2}) {
        SCOPED_TRACE(std::to_string(ownerAt.x()) + "," + std::to_string(ownerAt.y()));
        w->move(ownerAt);
        QApplication::processEvents();
        frmTSCalendar calendar(*w, w.get());
        calendar.show();
        QApplication::processEvents();
        // The second pass handles events that were posted during the first, so the frames are read
        // after the window has settled.
        QApplication::processEvents();
        const QRect owner = w->frameGeometry();
        const QRect opened = calendar.frameGeometry();
        // The expected place is worked out from the frames as they are on the screen, after both
        // windows have been moved and shown.
        EXPECT_EQ(opened.topLeft(), BesideOwner(owner, opened.size(), area));
        EXPECT_TRUE(area.contains(opened))
            << opened.x() << "," << opened.y() << " " << opened.width() << "x" << opened.height();
        // Less of the owner is hidden than by a window over it a title bar's height off.
        EXPECT_LT(covered(owner, opened), covered(owner, QRect(owner.topLeft() + QPoint(24, 24), opened.size())));
        calendar.hide();
    }
}

// cboSelect holds the locations at 0, the services at 1 and the categories at 2, and
// imgClear_Click() takes the same numbers. A grid of one row is an emptied one, with its headings
// only.
TEST_P(frmTSCalendarTest, FiltersDecideTheLocationsAndEveryChangeEmptiesTheGrid)
{
    auto w = tab();
    {
        frmTSCalendar calendar(*w, w.get());
        EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Check Timed Services Availablility"));
        EXPECT_EQ(calendar.txtSelect->text(), w->txtSelect[11]->text());
        EXPECT_EQ(calendar.cboSelect[2]->currentIndex(), -1);
        EXPECT_EQ(items(calendar.cboSelect[0]), names({"Garden", "Pool"}));
        EXPECT_EQ(calendar.grdCalendar->Rows(), 1);
        calendar.cmdSearch_Click();
        EXPECT_GT(calendar.grdCalendar->Rows(), 1);
        // Setting the text is enough, without a key or a click: the bookings shown would belong to
        // another day.
        calendar.txtSelect->setText(QStringLiteral("3/5/2030"));
        EXPECT_EQ(calendar.grdCalendar->Rows(), 1);
    }
    w->cboCategorySS->setCurrentIndex(w->cboCategorySS->findText(QStringLiteral("Spa")));
    w->cboServiceSS->setCurrentIndex(w->cboServiceSS->findText(QStringLiteral("Facial")));
    frmTSCalendar calendar(*w, w.get());
    // The calendar takes over the category and service chosen on the tab. Facial is offered at the
    // pool only, so the garden drops out.
    EXPECT_EQ(items(calendar.cboSelect[0]), names({"Pool"}));
    EXPECT_EQ(items(calendar.cboSelect[1]), names({"Facial", "Massage"}));
    EXPECT_EQ(calendar.cboSelect[1]->currentText(), QStringLiteral("Facial"));
    calendar.cmdSearch_Click();
    // Clearing the service empties the grid and widens the locations to those of the category,
    // which is still chosen.
    calendar.imgClear_Click(1);
    EXPECT_EQ(calendar.grdCalendar->Rows(), 1);
    EXPECT_EQ(items(calendar.cboSelect[0]), names({"Garden", "Pool"})); // the category's locations
    // Clearing the location takes the category away with it.
    calendar.imgClear_Click(0);
    EXPECT_EQ(calendar.cboSelect[2]->currentIndex(), -1);
    EXPECT_EQ(items(calendar.cboSelect[0]), names({"Garden", "Pool"}));
    EXPECT_EQ(calendar.cboSelect[1]->count(), 2); // the service box keeps its items
    calendar.txtSelect->setText(QStringLiteral("6/1/2010"));
    // Key code 40 steps the date back by one day; starting on the first of a month shows that the
    // month changes with it.
    calendar.txtSelect_KeyDown(40);
    EXPECT_EQ(calendar.txtSelect->text(), QStringLiteral("5/31/2010"));
}

TEST_P(frmTSCalendarTest, ServicesDisplayShowsEachLocationsBookingsAndLinksTheirFirstRow)
{
    // 35 minutes do not fill a whole number of ten-minute rows. The row begun last counts as
    // covered, so the booking takes 10:00, 10:10, 10:20 and 10:30, and 10:40 is free.
    const qint32 booked = book(bea, "10:00 AM", 35);
    auto w = tab();
    frmTSCalendar calendar(*w, w.get());
    calendar.cmdSearch_Click();
    const MSFlexGrid* grid = calendar.grdCalendar;
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("09:00 AM"));
    // The last row is the last one that starts before closing at 05:00 PM.
    EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 0), QStringLiteral("04:50 PM"));
    const int garden = colOf(grid, "Garden");
    const int ten = rowOf(grid, "10:00 AM");
    EXPECT_EQ(grid->TextMatrix(ten, garden), QStringLiteral("Ann Lee"));
    // The colour is an OLE value with red in the lowest byte, so 0xC0FFFF is a light yellow and
    // not a light blue.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(grid->cellBackColorAt(ten + k, garden), 0xC0FFFF) << k; // 35 minutes cover 4 rows
    EXPECT_NE(grid->cellBackColorAt(ten + 4, garden), 0xC0FFFF);
    // grdCalLink mirrors the visible grid cell by cell and holds the booking's id behind its first
    // row only. That is how a double-click finds the booking.
    EXPECT_EQ(calendar.grdCalLink->TextMatrix(ten, garden), QString::number(booked));
    EXPECT_EQ(calendar.grdCalLink->TextMatrix(ten + 1, garden), QString());
    SaveWindowShot(&calendar, QStringLiteral("frmTSCalendar-services"));

    // The heading and the time column do nothing; the booking's first row opens it.
    calendar.grdCalendar_DblClick(0, garden);
    calendar.grdCalendar_DblClick(ten, 0);
    EXPECT_TRUE(calendar.picFrame->isHidden());
    calendar.grdCalendar_DblClick(ten, garden);
    EXPECT_EQ(w->lblTimedServiceID->text(), QString::number(booked));
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lee"));
}

TEST_P(frmTSCalendarTest, ProviderDisplayMarksHoursAndMealsAndRefusesBooking)
{
    book(cy, "02:00 PM", 60);
    auto w = tab();
    frmTSCalendar calendar(*w, w.get());
    calendar.cmdProvider_Click();
    const MSFlexGrid* grid = calendar.grdCalendar;
    const int diCol = colOf(grid, "Di");
    // From here on bea is the number of a grid column and hides the provider's id of the same
    // name.
    const int bea = colOf(grid, "Bea");
    ASSERT_GT(diCol, 0);
    // Both colours come from the palette in use, so the checks hold under any desktop style.
    const qint32 buttonFace = MSFlexGrid::toOleColor(QApplication::palette().color(QPalette::Button));
    struct Case
    {
        const char* time;
        int column;
        const char* text;
        qint32 colour;
    };
    const qint32 base = MSFlexGrid::toOleColor(grid->palette().color(QPalette::Base));
    // The row at the end time itself is still marked: Di works until 15:00, so 03:00 PM has the
    // working colour and 03:10 PM does not. Bea's meal break likewise covers 12:00 PM up to and
    // including 01:00 PM.
    for (const Case& c : {Case{"09:50 AM", diCol, "", buttonFace}, Case{"10:00 AM", diCol, "", base},
                          Case{"03:00 PM", diCol, "", base}, Case{"03:10 PM", diCol, "", buttonFace},
                          Case{"11:50 AM", bea, "", base}, Case{"12:00 PM", bea, "Meal Break", gGridAltColor1},
                          Case{"01:00 PM", bea, "Meal Break", gGridAltColor1}, Case{"01:10 PM", bea, "", base}}) {
        const int row = rowOf(grid, c.time);
        EXPECT_EQ(grid->TextMatrix(row, c.column), QLatin1String(c.text)) << c.time;
        EXPECT_EQ(grid->cellBackColorAt(row, c.column), c.colour) << c.time;
    }
    EXPECT_EQ(grid->TextMatrix(rowOf(grid, "02:00 PM"), colOf(grid, "Cy")), QStringLiteral("Ann Lee"));
    SaveWindowShot(&calendar, QStringLiteral("frmTSCalendar-providers"));
    // The calendar knows it shows the providers, whatever its hidden label is made to say.
    calendar.lblWhich->setText(QStringLiteral("S"));
    calendar.grdCalendar_DblClick(rowOf(grid, "10:00 AM"), bea);
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("We cannot book reservations from the Provider Search display."));
    EXPECT_TRUE(calendar.picFrame->isHidden());

    calendar.txtSelect->setText(QStringLiteral("3/5/2030")); // a Tuesday: nobody works
    calendar.cmdProvider_Click();
    EXPECT_EQ(grid->Rows(), 1);
    // With nobody at work the provider columns go as well, and only the time column is left.
    EXPECT_EQ(grid->Cols(), 1);
}

// The list offers each pair of service and provider that is free at the chosen time and fits the
// filters.
TEST_P(frmTSCalendarTest, AvailabilityListFollowsTheFilters)
{
    auto w = tab();
    frmTSCalendar calendar(*w, w.get());
    calendar.cmdSearch_Click();
    calendar.grdCalendar_DblClick(rowOf(calendar.grdCalendar, "11:00 AM"), colOf(calendar.grdCalendar, "Garden"));
    ASSERT_FALSE(calendar.picFrame->isHidden());
    // The calendar is locked while the list lies over it; closing the list unlocks it again.
    EXPECT_FALSE(calendar.grdCalendar->isEnabled());
    // The headings plus Bea and Cy, both for Massage. Facial belongs to the pool, and Di performs
    // nothing.
    ASSERT_EQ(calendar.grdSelect->Rows(), 3);
    EXPECT_EQ(calendar.grdSelect->TextMatrix(1, 0), QStringLiteral("Spa"));
    EXPECT_EQ(calendar.grdSelect->TextMatrix(1, 1), QStringLiteral("Massage"));
    EXPECT_EQ(calendar.grdSelect->TextMatrix(1, 2), QStringLiteral("Bea"));
    EXPECT_EQ(calendar.grdSelect->TextMatrix(2, 2), QStringLiteral("Cy"));
    // Column 6 carries the provider's id.
    EXPECT_EQ(calendar.grdSelect->TextMatrix(2, 6), QString::number(cy));
    SaveWindowShot(&calendar, QStringLiteral("frmTSCalendar-list"));
    calendar.cmdClose_Click(1);
    EXPECT_TRUE(calendar.picFrame->isHidden());
    EXPECT_TRUE(calendar.grdCalendar->isEnabled());

    // A category alone lists its services at other locations too.
    calendar.cboSelect[2]->setCurrentIndex(calendar.cboSelect[2]->findText(QStringLiteral("Spa")));
    // The handler is called by hand after the index is set in code. The grid then has to be
    // searched again before a slot can be picked.
    calendar.cboSelect_Click(2);
    calendar.cmdSearch_Click();
    calendar.grdCalendar_DblClick(rowOf(calendar.grdCalendar, "11:00 AM"), colOf(calendar.grdCalendar, "Garden"));
    // The headings plus two services times two providers: the garden was clicked, but with a
    // category chosen Facial is listed as well.
    EXPECT_EQ(calendar.grdSelect->Rows(), 5);
    calendar.cmdClose_Click(1);

    // Meal time: nobody is free.
    prompt.clear();
    calendar.grdCalendar_DblClick(rowOf(calendar.grdCalendar, "12:30 PM"), colOf(calendar.grdCalendar, "Garden"));
    EXPECT_TRUE(calendar.picFrame->isHidden());
    EXPECT_EQ(prompt.texts(), names({"There are no Providers and Services available at this time."}));
}

// Choosing a provider and pressing Select passes the slot to the booking tab. The tab either takes
// it and the calendar closes, or a message names the reason and the calendar stays open.
TEST_P(frmTSCalendarTest, HandOverTakesAFreeSlotAndRefusesTakenOnes)
{
    const qint32 own = book(bea, "09:00 AM", 30);
    book(cy, "02:00 PM", 60);
    struct Case
    {
        const char* time;
        const char* message; // empty: taken
        const char* serviceTime; // the booking's own time when the row holds one
        qint32 bookingId;
    };
    // 11:00 is free up to the meal break at noon. 09:10 lies in Bea's own booking of 09:00 to
    // 09:30, so that booking is opened with its own time and id. 02:10 PM lies in Cy's booking at
    // the same location. From 11:30 only 30 minutes are left before the break, too few for a
    // massage.
    for (const Case& c : {Case{"11:00 AM", "", "11:00 AM", 0}, Case{"09:10 AM", "", "09:00 AM", own},
                          Case{"02:10 PM", "This time slot is booked by another Provider.", "", 0},
                          Case{"11:30 AM", "This time slot is not available for the full duration of this service.",
                               "", 0}}) {
        SCOPED_TRACE(c.time);
        prompt.clear();
        // Each case gets a new tab and calendar, so no choice carries over, while the two bookings
        // in the database stay.
        auto w = tab();
        frmTSCalendar calendar(*w, w.get());
        // Shown for real, because the calendar's visibility afterwards tells whether the slot was
        // taken.
        calendar.show();
        chooseAtGarden(calendar, c.time, "Bea");
        calendar.cmdSelect_Click();
        // The choice reaches the booking tab in every case.
        EXPECT_EQ(w->cboServiceSS->currentText(), QStringLiteral("Massage"));
        EXPECT_EQ(w->cboProviderSS->currentText(), QStringLiteral("Bea"));
        // Looks at the first character: an empty message marks a slot that is taken over, and the
        // checks after the block apply to it.
        if (*c.message) {
            EXPECT_EQ(prompt.texts().value(0), QLatin1String(c.message));
            EXPECT_TRUE(calendar.isVisible());
            EXPECT_TRUE(w->lblServiceTime->text().isEmpty());
            continue;
        }
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(w->lblServiceTime->text(), QLatin1String(c.serviceTime));
        const int row = w->grdSAvail->Row();
        // The marked row is the one that was clicked, 09:10, even where the service time above it
        // is the 09:00 of the existing booking.
        EXPECT_EQ(w->grdSAvail->TextMatrix(row, 0), QLatin1String(c.time));
        EXPECT_EQ(w->grdSAvail->TextMatrix(row, 1), QStringLiteral("Selected Time"));
        // An empty label converts to 0, which is what a new booking is expected to have.
        EXPECT_EQ(w->lblTimedServiceID->text().toInt(), c.bookingId);
    }
}

TEST_P(frmTSCalendarTest, HandOverOfATimeTheProvidersDayLacksWritesNothing)
{
    // Ed's rows run 09:05, 09:15, ...: the calendar's 10:00 AM is on none of them.
    addProvider(QStringLiteral("Ed"), MakeWeek({{2, Hours("09:05", "17:00", "", "")}}));
    auto w = tab();
    // Ed performs all services by default, so he is listed for the garden at 10:00 although his
    // own day has no row at that time.
    frmTSCalendar calendar(*w, w.get());
    calendar.show();
    chooseAtGarden(calendar, "10:00 AM", "Ed");
    calendar.cmdSelect_Click();
    EXPECT_EQ(w->cboProviderSS->currentText(), QStringLiteral("Ed"));
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("The selected time is not available for this Provider."));
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_TRUE(w->lblServiceTime->text().isEmpty());
    // The refusal must leave no trace: no row of the day is marked as selected.
    for (int r = 1; r < w->grdSAvail->Rows(); ++r)
        EXPECT_NE(w->grdSAvail->TextMatrix(r, 1), QStringLiteral("Selected Time")) << r;
}

TEST_P(frmTSCalendarTest, CheckCalendarOpensOverTheBookingTab)
{
    auto w = tab();
    bool opened = false;
    // The handler runs in place of the user while cmdCheckCal_Click() has the window open, so
    // opened is already set when that call returns. A window of another kind makes the cast give
    // null and leaves opened false.
    prompt.onModal([&](QObject* window) {
        auto* calendar = qobject_cast<frmTSCalendar*>(window);
        opened = calendar != nullptr;
        if (calendar)
            EXPECT_EQ(calendar->txtSelect->text(), w->txtSelect[11]->text());
        return 0;
    });
    w->cmdCheckCal_Click();
    EXPECT_TRUE(opened);
}

QUORVEL_DB_TEST_SUITE(frmTSCalendarTest);

} // namespace
