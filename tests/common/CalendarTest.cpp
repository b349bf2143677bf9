/*
 * Drives the date picker and the three-month view by calling their handlers directly, mostly
 * without showing a window, and reads the result from their labels, lists and cells. The clock is
 * pinned first, since the year list, the Today button and the opening months all depend on the
 * current date. Each form is constructed, then activated or loaded, and only then examined. Cells
 * count from 0, so day 1 is cell 0.
 */
#include <common/CalendarPanel.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/frmCalendar.h>
#include <common/frmQuarter.h>

#include "WindowShot.h"

#include <platform/VbCompat.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pinned to 15 June 2026; the years and dates expected below hold only for this day. A
        // test that needs another day sets the clock again.
        Clock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30)); });
    }
    void TearDown() override { Clock::setNow({}); }

    // The marked day is known only by "white" in its cell's style sheet, so a change of the mark's
    // colour has to be made here too.
    static bool marked(const frmCalendar& picker, int index)
    {
        return picker.Picture1->cell(index)->styleSheet().contains(QLatin1String("white"));
    }
};

struct MonthCase
{
    int year;
    int month;
    int days;
};

// Joins the pinned clock of CalendarTest with gtest's parameters, so each month runs as a test of
// its own.
class MonthLengthTest : public CalendarTest, public ::testing::WithParamInterface<MonthCase>
{
};

TEST_P(MonthLengthTest, ShowsTheCellsOfTheMonthOnly)
{
    const MonthCase c = GetParam();
    frmCalendar picker(QDate(c.year, c.month, 10));
    picker.Form_Activate();
    EXPECT_EQ(picker.Picture1->daysShown(), c.days);
    // Cells 27 to 30 are days 28 to 31, the ones that can differ between months. In February 2026,
    // with 28 days, cells 28, 29 and 30 are hidden. isHidden is asked because isVisible is false
    // for every cell of a window not yet shown.
    for (int index = 27; index < 31; ++index)
        EXPECT_EQ(picker.Picture1->cell(index)->isHidden(), index >= c.days) << index;
}

INSTANTIATE_TEST_SUITE_P(Months, MonthLengthTest,
                         ::testing::Values(MonthCase{2024, 2, 29}, MonthCase{2026, 2, 28}, MonthCase{2026, 4, 30},
                                           MonthCase{2027, 12, 31}));

TEST_F(CalendarTest, MonthStartingOnSaturdayUsesSixRows)
{
    frmCalendar picker(QDate(2025, 3, 1));
    picker.Form_Activate(); // a Saturday
    // Columns run from Sunday, 1, to Saturday, 7. Six cells stand empty before the 1st, so the
    // 31st is at offset 6 + 30 = 36, five full rows and one cell on: row 6, column 2.
    EXPECT_EQ(picker.Picture1->columnOf(0), 7);
    EXPECT_EQ(picker.Picture1->rowOf(0), 1);
    EXPECT_EQ(picker.Picture1->rowOf(30), 6);
    EXPECT_EQ(picker.Picture1->columnOf(30), 2);
    SaveWindowShot(&picker, QStringLiteral("frmCalendar"));
}

TEST_F(CalendarTest, ListsUseSystemMonthNamesAndFourteenYears)
{
    frmCalendar picker(QDate(2026, 6, 1));
    picker.Form_Activate();
    ASSERT_EQ(picker.cboMonth->count(), 12);
    EXPECT_EQ(picker.cboMonth->itemText(0), QLocale::system().standaloneMonthName(1));
    // The list runs from three years before the pinned year to ten after it, 2023 to 2036.
    ASSERT_EQ(picker.cboYear->count(), 14);
    EXPECT_EQ(picker.cboYear->itemText(0), QStringLiteral("2023"));
    EXPECT_EQ(picker.cboYear->itemText(13), QStringLiteral("2036"));
}

// 2038 lies beyond the list's last year, 2036. Only the year is replaced: March stays, and so does
// the mark on the 10th, cell 9.
TEST_F(CalendarTest, StartOutsideTheYearListTakesTheCurrentYear)
{
    frmCalendar picker(QDate(2038, 3, 10));
    picker.Form_Activate();
    EXPECT_EQ(picker.displayedYear(), 2026);
    EXPECT_EQ(picker.displayedMonth(), 3);
    EXPECT_EQ(picker.cboYear->currentText(), QStringLiteral("2026"));
    EXPECT_TRUE(marked(picker, 9));
}

TEST_F(CalendarTest, ArrowsCrossYearsAndStopAtTheEndsOfTheList)
{
    frmCalendar picker(QDate(2026, 12, 5));
    picker.Form_Activate();
    // Arrow 1 goes a month forward and arrow 0 a month back.
    picker.imgMove_DblClick(1);
    EXPECT_EQ(picker.displayedMonth(), 1);
    EXPECT_EQ(picker.displayedYear(), 2027);
    EXPECT_EQ(picker.Picture1->daysShown(), 31);
    EXPECT_TRUE(marked(picker, 4)); // the mark stays on the start day's number
    picker.imgMove_DblClick(0);
    EXPECT_EQ(picker.displayedMonth(), 12);
    EXPECT_EQ(picker.displayedYear(), 2026);

    frmCalendar first(QDate(2023, 1, 20));
    first.Form_Activate();
    // January 2023 and December 2036 are the two ends of the list; an arrow pointing past them
    // leaves the month as it is.
    first.imgMove_DblClick(0);
    EXPECT_EQ(first.displayedMonth(), 1);
    EXPECT_EQ(first.displayedYear(), 2023);

    frmCalendar last(QDate(2036, 12, 20));
    last.Form_Activate();
    last.imgMove_DblClick(1);
    EXPECT_EQ(last.displayedMonth(), 12);
    EXPECT_EQ(last.displayedYear(), 2036);
}

TEST_F(CalendarTest, PickTodayAndCancel)
{
    {
        frmCalendar picker(QDate(2026, 2, 3));
        picker.Form_Activate();
        picker.cboYear->setCurrentIndex(1); // 2024: February has 29 days
        // Cell 28 is the 29th, which exists only because the year was changed first: February 2026
        // ends on the 28th.
        picker.lblNumber_Click(28);
        EXPECT_EQ(picker.picked(), std::optional<QDate>(QDate(2024, 2, 29)));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    }
    {
        frmCalendar picker(QDate(2024, 2, 29));
        picker.Form_Activate();
        picker.cmdToday_Click();
        EXPECT_EQ(picker.picked(), std::optional<QDate>(QDate(2026, 6, 15)));
    }
    {
        frmCalendar picker(QDate(2026, 1, 1));
        picker.Form_Activate();
        picker.cmdCancel_Click();
        // Cancelling leaves the optional empty, so a caller can tell it from any picked date.
        EXPECT_FALSE(picker.picked());
    }
}

TEST_F(CalendarTest, ThreeMonthViewStartsOneMonthBackAndScrolls)
{
    // January replaces the fixture's June so that the month before it falls in the previous year.
    Clock::setNow([] { return QDateTime(QDate(2026, 1, 15), QTime(9, 0)); });
    frmQuarter view;
    view.Form_Load();
    const QLocale locale = QLocale::system();
    EXPECT_EQ(view.lblTitle[0]->text(), locale.standaloneMonthName(12) + QStringLiteral(" 2025"));
    EXPECT_EQ(view.lblTitle[1]->text(), locale.standaloneMonthName(1) + QStringLiteral(" 2026"));
    EXPECT_EQ(view.lblTitle[2]->text(), locale.standaloneMonthName(2) + QStringLiteral(" 2026"));
    // The third month's cells start at 200, so 228 is its 29th day; cell 30 below is 31 December
    // in the first month.
    EXPECT_TRUE(view.lblNumber(228)->isHidden()); // 29 February 2026 does not exist
    EXPECT_FALSE(view.lblNumber(30)->isHidden());
    EXPECT_EQ(view.heldMonth(), 2);
    SaveWindowShot(&view, QStringLiteral("frmQuarter"));

    // Scrolling to 12 puts the month twelve after the current one first: January 2027.
    view.hsbScroll->setValue(12);
    // The second view opens at the current month though the first has been scrolled, and the
    // first, checked last, keeps its place: each view holds its own position.
    frmQuarter shown; // shown without the caller's Form_Load
    shown.show();
    EXPECT_EQ(shown.lblTitle[1]->text(), locale.standaloneMonthName(1) + QStringLiteral(" 2026"));

    EXPECT_EQ(view.lblTitle[0]->text(), locale.standaloneMonthName(1) + QStringLiteral(" 2027"));
    EXPECT_EQ(view.lblTitle[2]->text(), locale.standaloneMonthName(3) + QStringLiteral(" 2027"));
}

} // namespace
