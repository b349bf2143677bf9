/*
 * Drives the quick viewer's graph panes against a test database and checks what they show: grids,
 * charts, prompts and exported files. A test usually inserts log rows first, then opens a pane by
 * its link number, sets the inputs on the window and calls the pane's click handlers directly. The
 * fixture pins the clock, the logon, the export folder and the URL opener, all of which are
 * global, so SetUp and TearDown must stay in step. The same counts are often read twice, from the
 * grid as padded text and from the chart as numbers, and clearing is checked as a grid cut down to
 * its heading row plus a hidden chart.
 */
#include <quickviewer/GraphChart.h>
#include <quickviewer/GraphPanes.h>
#include <quickviewer/frmQuickViewer.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Clock::now is pinned to this moment, so a test can compare gLastActivity with it exactly after a
// graph has been built.
const QDateTime kGraphPanesNow(QDate(2026, 1, 14), QTime(9, 37));

// Shared by all tests in the process, because the opener is a plain function pointer and cannot
// carry a fixture. SetUp empties it, so its size counts the current test's openings alone.
QStringList opened;
// Takes the place of the real opener: it keeps the path and reports success, so an export launches
// nothing.
bool recordGraphOpen(const QString& path)
{
    opened << path;
    return true;
}

class GraphPanesTest : public DbTest
{
protected:
    // The base set-up comes first. Clock, panes, logon and export folder are all in place before
    // any test can call window(), because Form_Load runs there and not here.
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return kGraphPanesNow; });
        InstallGraphPanes();
        StoreLogonFlags(true, gRestricted);
        gConciergeName = QStringLiteral("Ann Member");
        gWorkAreaPath = TestScratchFolder(QStringLiteral("graph-exports"));
        SetUrlOpener(&recordGraphOpen);
        opened.clear();
    }
    // Undoes SetUp with the window going first, so it is destroyed while its panes, the clock and
    // the database are still in place. The globals are put back before the base class finishes,
    // otherwise they would leak into the next test.
    void TearDown() override
    {
        m_window.reset();
        quickViewerPanes() = QuickViewerPanes();
        SetUrlOpener(nullptr);
        Clock::setNow(nullptr);
        gSession.clearLogon();
        gLastActivity = QDateTime();
        DbTest::TearDown();
    }
    // Builds the window on first use rather than in SetUp, so rows a test inserts beforehand, such
    // as the LogType names, already exist when Form_Load runs. Later calls return the same window
    // with its state kept.
    frmQuickViewer& window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmQuickViewer>();
            m_window->Form_Load();
        }
        return *m_window;
    }
    // Goes through the same link click as a user and returns the panes attached to the window.
    // Calling it again in one test switches pane without rebuilding the window, so earlier graphs
    // and inputs can still be examined.
    GraphPanes& open(int link)
    {
        window().lblFramed_Click(link);
        return *GraphPanes::of(window());
    }
    // Inserts the given number of identical rows. ReferDate and EntryDate get the same value, so
    // counts made with this helper cannot tell the two date kinds apart. The table name is joined
    // into the statement because SQL placeholders stand for values only.
    void entry(const char* table, const QString& type, const QString& date, int copies = 1,
               const QString& time = QStringLiteral("10:00"), const QString& by = QStringLiteral("Ann Member"))
    {
        // Static, so the numbers keep rising over calls, tables and tests, and no two rows from
        // this helper share a LogID within one run of the program.
        static int logId = 1;
        for (int i = 0; i < copies; ++i) {
            // A failed ASSERT returns from entry() only; the calling test goes on and is still
            // reported as failed.
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                                      QStringLiteral(" (LogID, EntryType, ReferDate, EntryDate, EntryTime, EnteredBy, "
                                                     "GroupID) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                                  {logId++, type, date, date, time, by}));
        }
    }
    // Row 0 is included, so an expected list starts with the heading: a month grid gives 14 texts,
    // being the heading, twelve months and the total.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = 0; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }
    // findText gives -1 for a text that is not in the list, which leaves the box with no
    // selection. A misspelt choice therefore shows up later as a "Please Select" prompt or a
    // missing graph.
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    QString shot(QWidget* widget, const char* name) { return SaveWindowShot(widget, QLatin1String(name)); }

    // Empty until window() is first called. TearDown resets it explicitly instead of leaving it to
    // the destructor, which would run after the globals had been restored.
    std::unique_ptr<frmQuickViewer> m_window;
};

// The rows sit on the first and last day of 2024 to test both ends of the year. The five February
// rows are in Logbook, not LogbookArch, and must not count: February shows 0 and the total is 17 +
// 2 = 19.
TEST_P(GraphPanesTest, MonthGraphsListTwelveMonthsAndTheTotalAndResetOnTheirInputs)
{
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/01/01"), 17);
    entry("LogbookArch", QStringLiteral("Guest's Car"), QStringLiteral("2024/12/31"), 2);
    entry("Logbook", QStringLiteral("Bell"), QStringLiteral("2024/02/01"), 5);
    // The doubled apostrophe is SQL quoting; the stored name is Guest's Car, matching the rows
    // inserted above with a bound value.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Bell'), ('Guest''s Car')")));

    GraphPanes& panes = open(10);
    // No year: the message, focus on the year, nothing drawn.
    prompt.answer(Prompt::Answer::Ok);
    // The answer is queued before the click because the prompt comes up inside the handler.
    panes.cmdAllYear_Click();
    ASSERT_EQ(prompt.texts(), QStringList{QStringLiteral("Please Select the Year.")});
    EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
    EXPECT_TRUE(panes.chtByYear->isHidden());

    choose(window().cboYear2, QStringLiteral("2024"));
    panes.cmdAllYear_Click();
    const MSFlexGrid* grid = window().grdCGraph;
    EXPECT_EQ(column(grid, 0), TextList({"Month", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                                         "Nov", "Dec", "Total"}));
    // Row number equals month number, with the total in row 13. The two trailing spaces are part
    // of the cell text, so comparisons must include them.
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("17  "));
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("0  "));
    EXPECT_EQ(grid->TextMatrix(12, 1), QStringLiteral("2  "));
    EXPECT_EQ(grid->TextMatrix(13, 1), QStringLiteral("19  "));
    EXPECT_FALSE(panes.chtByYear->isHidden());
    // Chart values count from 0, so January is value 0 here but row 1 in the grid.
    EXPECT_EQ(panes.chtByYear->values().value(0), 17);
    EXPECT_EQ(gLastActivity, kGraphPanesNow);
    shot(&window(), "graph-all-months");
    // The date kind leaves the graph; the year clears it.
    panes.optUseDate[1]->click();
    EXPECT_EQ(grid->Rows(), 14);
    // The handler is called directly with the year still 2024: the call itself clears the graph,
    // whether or not the choice differs.
    panes.cboYear2_Click();
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(panes.chtByYear->isHidden());

    // One category: the category is asked for first; a name with an apostrophe counts.
    window().lblFramed_Click(6);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    panes.cmdFind_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please Select the Logbook Category.")});
    choose(window().cboLogbookType, QStringLiteral("Guest's Car"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    panes.cmdFind_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please Select the Year.")});
    choose(window().cboYear, QStringLiteral("2024"));
    panes.cmdFind_Click();
    // Only the chosen category counts, so December and the total are both 2 and Bell's 17 January
    // rows are left out.
    EXPECT_EQ(window().grdAGraph->TextMatrix(12, 1), QStringLiteral("2  "));
    EXPECT_EQ(window().grdAGraph->TextMatrix(13, 1), QStringLiteral("2  "));
    shot(&window(), "graph-category-months");
    // Each round draws the graph again first, so each handler is shown to clear a full 14-row grid
    // on its own instead of finding it already empty.
    for (auto reset : {&GraphPanes::cboYear_Click, &GraphPanes::cboLogbookType_Click}) {
        panes.cmdFind_Click();
        ASSERT_EQ(window().grdAGraph->Rows(), 14);
        (panes.*reset)();
        EXPECT_EQ(window().grdAGraph->Rows(), 1);
        EXPECT_TRUE(panes.chtByMonth->isHidden());
    }
    panes.cmdFind_Click();
    panes.optWhichADate_Click(0);
    EXPECT_EQ(window().grdAGraph->Rows(), 1);
}

// February 2024 has 29 days and starts on a Thursday. The four rows of 1 March check that the
// month's end is respected: the weekday table totals 3 + 2 = 5.
TEST_P(GraphPanesTest, DayGraphOfALeapFebruaryWithItsWeekdayStripAndTable)
{
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/02/04"), 3); // a Sunday
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/02/29"), 2); // a Thursday
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/03/01"), 4);
    GraphPanes& panes = open(8);
    panes.imgSwap_DblClick(); // nothing before a day graph
    EXPECT_TRUE(window().grdDOW->isHidden());

    // The month list counts from 0, so index 1 is February and index 2, used further down, is
    // March.
    window().cboMonth1->setCurrentIndex(1);
    choose(window().cboYear1, QStringLiteral("2024"));
    panes.cmdDayGraph_Click();
    EXPECT_EQ(panes.chtByDay->pointCount(), 29);
    EXPECT_EQ(panes.chtByDay->labels().last(), QStringLiteral("29"));
    // Value 3 is the fourth day, as chart values start at 0, whereas lblDoW is indexed by the day
    // number itself.
    EXPECT_EQ(panes.chtByDay->values().value(3), 3);
    // Below the heading the rows run from Sunday to Saturday and end with the total: 3 on Sunday,
    // 2 on Thursday, 5 in all.
    EXPECT_EQ(column(window().grdDOW, 1),
              TextList({"Count  ", "3", "0", "0", "0", "2", "0", "0", "5"}));
    EXPECT_EQ(panes.lblDoW[1]->text(), QStringLiteral("T"));
    EXPECT_EQ(panes.lblDoW[4]->text(), QStringLiteral("S"));
    // A label beyond the month's last day stays blank. In March, label 31 is in use and shows S,
    // since 31 March 2024 is a Sunday.
    EXPECT_EQ(panes.lblDoW[30]->text(), QString());
    EXPECT_FALSE(panes.picDowFrame->isHidden());
    shot(&window(), "graph-by-day");

    panes.imgSwap_DblClick();
    EXPECT_FALSE(window().grdDOW->isHidden());
    shot(&window(), "graph-by-day-weekdays");
    panes.imgSwap_DblClick();
    EXPECT_TRUE(window().grdDOW->isHidden());

    // A 31-day month; the month choice hides chart, strip and table.
    window().cboMonth1->setCurrentIndex(2);
    panes.cmdDayGraph_Click();
    EXPECT_EQ(panes.lblDoW[31]->text(), QStringLiteral("S"));
    EXPECT_EQ(window().grdDOW->TextMatrix(8, 1), QStringLiteral("4"));
    panes.imgSwap_DblClick();
    panes.cboMonth1_Click();
    EXPECT_TRUE(panes.chtByDay->isHidden());
    EXPECT_TRUE(panes.picDowFrame->isHidden());
    EXPECT_TRUE(window().grdDOW->isHidden());
    // The month choice hides the table without emptying it, so the March total of 4 can still be
    // read.
    EXPECT_EQ(window().grdDOW->TextMatrix(8, 1), QStringLiteral("4"));
}

// The horizontal spans of the bars as drawn: runs of the bar colour along a line just above
// the axis, in the chart's coordinates.
QList<std::pair<int, int>> drawnBars(GraphChart* chart)
{
    const QImage picture = chart->grab().toImage();
    const QColor colour = chart->barColour();
    // Two pixels above the bottom of the first slot, low enough for the line to cross even the
    // shortest bar. The chart needs at least one point for this slot to exist.
    const int y = chart->pointSlot(0).bottom() - 2;
    // The differences of the three channels are added and must stay below 40, which tolerates
    // slight blending: 10 off in each channel gives 30 and passes, 15 in each gives 45 and does
    // not.
    const auto isBar = [&](int x) {
        const QColor c = picture.pixelColor(x, y);
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <
               40;
    };
    QList<std::pair<int, int>> spans;
    for (int x = 0; x < picture.width(); ++x) {
        if (!isBar(x))
            continue;
        // The inner loop stops on the bar's last pixel, so both ends of a span are inclusive. Bars
        // that touched would merge into one span, which is why the caller compares the number of
        // spans with the number of days first.
        const int from = x;
        while (x + 1 < picture.width() && isBar(x + 1))
            ++x;
        spans.append({from, x});
    }
    return spans;
}

TEST_P(GraphPanesTest, WeekdayLettersSitUnderTheirDaysBars)
{
    // Every day has entries, so every bar is drawn.
    for (int d = 1; d <= 31; ++d) {
        // Padded to two digits to fit the stored date form: day 5 becomes "05" and the date
        // 2024/02/05.
        const QString day = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (d <= 29)
            entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/02/") + day, 1 + d % 3);
        // Counts are never 0: 1 + d % 3 gives 1 to 3 for February and 1 + d % 2 gives 1 or 2 for
        // March. A day with no rows would have no bar to find.
        entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/03/") + day, 1 + d % 2);
    }
    GraphPanes& panes = open(8);
    window().resize(900, 640);
    choose(window().cboYear1, QStringLiteral("2024"));

    struct Case {
        int month; // index in the month list
        int days;
        QSize window;
    };
    // The first graph is drawn before the window shows; later ones are resized after drawing.
    const Case cases[] = {{1, 29, {900, 640}}, {2, 31, {900, 640}}, {2, 31, {1280, 720}}, {1, 29, {760, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        window().cboMonth1->setCurrentIndex(c.month);
        panes.cmdDayGraph_Click();
        window().resize(c.window);
        window().show();
        // Lets the pending show, resize and layout events run, so letters and bars are measured at
        // the new window size.
        QCoreApplication::processEvents();
        const auto bars = drawnBars(panes.chtByDay);
        // Must be an ASSERT, because the loop below indexes bars by day and would read past the
        // end if one were missing.
        ASSERT_EQ(bars.size(), c.days);
        for (int d = 1; d <= c.days; ++d) {
            QLabel* letter = panes.lblDoW[d];
            EXPECT_FALSE(letter->text().isEmpty());
            // Letter and chart are separate widgets with their own coordinates, so the letter's
            // centre is taken to the screen and back into the chart before it is compared with the
            // bar's span.
            const int centre = panes.chtByDay->mapFromGlobal(letter->mapToGlobal(letter->rect().center())).x();
            EXPECT_GE(centre, bars[d - 1].first) << "day " << d;
            EXPECT_LE(centre, bars[d - 1].second) << "day " << d;
            // The letter is whole: it does not reach into the next day's place.
            EXPECT_GE(letter->width(), letter->fontMetrics().horizontalAdvance(QStringLiteral("W")));
            // QRect::right() is the last pixel inside the label, x + width - 1, so labels placed
            // edge to edge pass. Day 1 has no neighbour to its left.
            if (d > 1)
                EXPECT_GE(letter->x(), panes.lblDoW[d - 1]->geometry().right()) << "day " << d;
        }
    }
    shot(&window(), "graph-by-day-letters-wide");
}

// The graph's day runs from 6 am to the end of the 1 am hour on the next date. So 00:30 on 9 March
// falls outside the graph for 9 March, while 01:45 on 10 March falls in its last hour.
TEST_P(GraphPanesTest, TimeGraphRowsFromSixToOneOfTheNextDay)
{
    entry("Logbook", QStringLiteral("Bell"), QStringLiteral("2024/03/09"), 1, QStringLiteral("06:00"));
    entry("Logbook", QStringLiteral("Bell"), QStringLiteral("2024/03/09"), 1, QStringLiteral("00:30"));
    entry("Logbook", QStringLiteral("Bell"), QStringLiteral("2024/03/10"), 2, QStringLiteral("01:45"));
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/03/09"), 4, QStringLiteral("12:15"));
    GraphPanes& panes = open(7);
    // 31 February has the form of a date but does not exist, so the check has to go beyond the
    // format.
    window().txtSelect[0]->setText(QStringLiteral("2/31/2024"));
    prompt.answer(Prompt::Answer::Ok);
    panes.cmdTimeGraph_Click();
    ASSERT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter a valid Date for this Chart.  Thank you.")});
    EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::None);

    window().txtSelect[0]->setText(QStringLiteral("3/9/2024"));
    panes.optWhichDate[3]->click();
    panes.cmdTimeGraph_Click();
    const MSFlexGrid* grid = window().grdBGraph;
    // Twenty hours, 6 to 23 and then 0 and 1, plus the heading and the total make 22 rows. From 6
    // am until 11 pm an hour h is in row h - 5, so noon is row 7.
    ASSERT_EQ(grid->Rows(), 22);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("06:00 am"));
    EXPECT_EQ(grid->TextMatrix(7, 0), QStringLiteral("12:00 pm"));
    EXPECT_EQ(grid->TextMatrix(8, 0), QStringLiteral("01:00 pm"));
    EXPECT_EQ(grid->TextMatrix(19, 0), QStringLiteral("12:00 am"));
    EXPECT_EQ(grid->TextMatrix(20, 0), QStringLiteral("01:00 am"));
    EXPECT_EQ(grid->TextMatrix(21, 0), QStringLiteral("Total"));
    EXPECT_EQ(panes.chtByTime->labels().mid(0, 2), TextList({"6 am", "7 am"}));
    EXPECT_EQ(panes.chtByTime->labels().last(), QStringLiteral("1 am"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("1  "));
    EXPECT_EQ(grid->TextMatrix(20, 1), QStringLiteral("2  "));
    // One row at 06:00 and two at 01:45 make 3. The 00:30 row and the four archive rows are left
    // out.
    EXPECT_EQ(grid->TextMatrix(21, 1), QStringLiteral("3  "));
    shot(&window(), "graph-by-time");
    panes.optWhichDate[2]->click();
    EXPECT_EQ(grid->Rows(), 1);
    panes.cmdTimeGraph_Click();
    // With this option the archive is counted instead of Logbook: the four 12:15 rows fall into
    // the noon hour.
    EXPECT_EQ(grid->TextMatrix(7, 1), QStringLiteral("4  "));
    // Setting the text is enough to clear the graph; no button is clicked before the checks.
    window().txtSelect[0]->setText(QStringLiteral("3/10/2024"));
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(panes.chtByTime->isHidden());
}

// Type 01 has 40 rows, Type 02 has 39, down to a single one for Type 40. With no ties the ranking
// is fixed, and the 40 categories fill pages of 15, 15 and 10.
TEST_P(GraphPanesTest, RangeGraphPagesFifteenAtATimeAndComparesWithLastYear)
{
    // 40 categories, category k counted 41 - k times, so the rank is by number.
    for (int k = 1; k <= 40; ++k)
        entry("LogbookArch", QStringLiteral("Type %1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("2024/05/10"),
              41 - k);
    // These six rows lie outside the May 2024 range, so they leave the first count at 40 and
    // appear only once Compare looks a year back.
    entry("LogbookArch", QStringLiteral("Type 01"), QStringLiteral("2023/05/10"), 6);
    GraphPanes& panes = open(9);
    MSFlexGrid* grid = window().grdGraph;
    window().txtSelect[3]->setText(QStringLiteral("5/1/2024"));
    window().txtSelect[4]->setText(QStringLiteral("5/31/2024"));
    panes.cmdGraph_Click();
    // Takes the last two characters of each description, skipping the heading, so a whole page can
    // be compared as one string of category numbers.
    auto labels = [grid] {
        QStringList texts;
        for (int row = 1; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, 1).right(2);
        return texts.join(QLatin1Char(' '));
    };
    ASSERT_EQ(grid->Rows(), 16);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("40 "));
    EXPECT_EQ(labels(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15"));
    EXPECT_TRUE(panes.imgMove[0]->isHidden());
    EXPECT_FALSE(panes.imgMove[1]->isHidden());
    EXPECT_FALSE(panes.cmdCompare->isHidden());
    EXPECT_EQ(panes.chtLogbook->pointCount(), 15);

    panes.cmdCompare_Click();
    EXPECT_EQ(grid->ColWidth(3), 600);
    // Type 01 has six rows in May 2023. Type 02 has none and shows 0 rather than a blank.
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("6 "));
    EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("0 "));
    EXPECT_EQ(panes.chtLogbook->seriesCount(), 2);
    shot(&window(), "graph-range-compared");

    // Arrow 1 goes forward and arrow 0 back. Paging also drops the comparison: column 3 goes back
    // to width 0 and the chart to one series. The number column starts again at 1, so it is the
    // place on the page, not the overall rank.
    panes.imgMove_DblClick(1);
    EXPECT_EQ(labels(), QStringLiteral("16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->ColWidth(3), 0);
    EXPECT_EQ(panes.chtLogbook->seriesCount(), 1);
    panes.imgMove_DblClick(1);
    EXPECT_EQ(labels(), QStringLiteral("31 32 33 34 35 36 37 38 39 40"));
    EXPECT_TRUE(panes.imgMove[1]->isHidden());
    EXPECT_FALSE(panes.imgMove[0]->isHidden());
    panes.imgMove_DblClick(0);
    EXPECT_EQ(labels(), QStringLiteral("16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"));
    panes.imgMove_DblClick(0);
    EXPECT_EQ(labels(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15"));
    EXPECT_TRUE(panes.imgMove[0]->isHidden());
    EXPECT_EQ(panes.pagePosition(0), 15);

    // A user filter: the top category has nothing a year earlier by that user, Compare hides.
    window().cboConciergeG->addItem(QStringLiteral("Bob King"));
    window().cboConciergeG->setCurrentIndex(0);
    panes.cboConciergeG_Click();
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(panes.chtLogbook->isHidden());
    panes.cmdGraph_Click();
    // An empty result still draws the heading and a TOTAL: row, whose count cell is a single space
    // instead of 0.
    EXPECT_EQ(column(grid, 1), TextList({"X-Axis Description", "TOTAL:"}));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral(" "));
    EXPECT_TRUE(panes.cmdCompare->isHidden());
    EXPECT_TRUE(panes.imgMove[1]->isHidden());
}

// A blank through date takes over the starting date, and an equal date is accepted, so one day is
// a valid range. The starting date is checked first: with "May" the focus goes to box 6 and the
// blank through box stays blank.
TEST_P(GraphPanesTest, ThroughDateRulesOfTheRangePanes)
{
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/05/10"));
    struct Case
    {
        const char* from;
        const char* to;
        const char* message; // nullptr: drawn
        // Read only when a message is expected; the 0 in the drawn cases has no effect.
        int focusBox;        // the box that gets the focus after the message
        const char* toAfter;
    };
    const Case cases[] = {
        {"5/10/2024", "", nullptr, 0, "5/10/2024"},
        {"5/10/2024", "5/10/2024", nullptr, 0, "5/10/2024"},
        {"5/10/2024", "5/9/2024", "Through date must be greater than starting date.", 6, "5/9/2024"},
        {"5/10/2024", "2/30/2024", "Please enter a valid date.", 7, "2/30/2024"},
        {"May", "", "Please enter a valid date.", 6, ""},
    };
    GraphPanes& panes = open(11);
    // hasFocus() is true only for a widget in an active window, so the window has to be on screen
    // before the focus checks.
    window().show();
    for (const Case& c : cases) {
        // Empties the list of shown prompts, so texts() below holds this case's message alone.
        prompt.clear();
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        window().txtSelect[6]->setText(QLatin1String(c.from));
        window().txtSelect[7]->setText(QLatin1String(c.to));
        panes.cmdGraphC_Click();
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.from << c.to;
        EXPECT_EQ(window().txtSelect[7]->text(), QLatin1String(c.toAfter));
        if (c.message) {
            EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
            EXPECT_TRUE(window().txtSelect[c.focusBox]->hasFocus()) << c.from << c.to;
        } else {
            EXPECT_EQ(window().grdConcierge->TextMatrix(1, 1), QStringLiteral("Ann Member"));
        }
    }
    shot(&window(), "graph-users");
    // The users' options clear the users' graph only.
    window().lblFramed_Click(9);
    window().txtSelect[3]->setText(QStringLiteral("5/10/2024"));
    panes.cmdGraph_Click();
    // Makes sure the range graph is drawn before the users' option is clicked; otherwise finding
    // it untouched afterwards would prove nothing.
    ASSERT_EQ(window().grdGraph->Rows(), 2);
    panes.optWhichDate[7]->click();
    EXPECT_EQ(window().grdConcierge->Rows(), 1);
    EXPECT_TRUE(panes.chtConcierge->isHidden());
    EXPECT_EQ(window().grdGraph->Rows(), 2);
    panes.optWhichDate[1]->click();
    EXPECT_EQ(window().grdGraph->Rows(), 1);
}

TEST_P(GraphPanesTest, ExportsWriteNumberedFilesOfThePaneGrid)
{
    entry("Logbook", QStringLiteral("Bell"), QStringLiteral("2024/03/09"), 2, QStringLiteral("06:10"));
    GraphPanes& panes = open(7);
    window().txtSelect[0]->setText(QStringLiteral("3/9/2024"));
    panes.optWhichDate[3]->click();
    panes.cmdTimeGraph_Click();
    panes.cmdExport_Click(2);
    panes.cmdExport_Click(2);
    // The file name is appended straight to the folder, so gWorkAreaPath has to end with a
    // separator.
    const QString first = gWorkAreaPath + QStringLiteral("QRLogbookTime1.csv");
    ASSERT_TRUE(QFile::exists(first));
    // The second export takes the next number and leaves the first file in place.
    EXPECT_TRUE(QFile::exists(gWorkAreaPath + QStringLiteral("QRLogbookTime2.csv")));
    EXPECT_EQ(opened.size(), 2);
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Lines end in CR LF and the split is on LF, so each piece keeps its CR. The padding spaces of
    // the grid cells are written out too.
    EXPECT_EQ(lines.value(0), QByteArray("Time,Count  \r"));
    EXPECT_EQ(lines.value(1), QByteArray("06:00 am,2  \r"));
    // Line numbers match grid rows: heading 0, twenty hours in 1 to 20, total in 21.
    EXPECT_EQ(lines.value(21), QByteArray("Total,2  \r"));

    // The contact and event pane names its file by the kind chosen at the moment of export.
    GraphPanes& same = open(12);
    same.optConEvent[1]->click();
    EXPECT_EQ(window().lblFrameTitle[15]->text(), QStringLiteral("All Event Entries by Zedodidur and Date Range"));
    // No graph button is clicked on this pane first, yet each export writes a file. Both names end
    // in 1 because numbering goes by file name, not by pane.
    same.cmdExport_Click(5);
    same.optConEvent[0]->click();
    same.cmdExport_Click(5);
    EXPECT_TRUE(QFile::exists(gWorkAreaPath + QStringLiteral("QREventsByConcierge1.csv")));
    EXPECT_TRUE(QFile::exists(gWorkAreaPath + QStringLiteral("QRContactsByConcierge1.csv")));
}

TEST_P(GraphPanesTest, AFailingCountShowsOneBoxAndNoPartialGraph)
{
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/01/05"), 3);
    GraphPanes& panes = open(10);
    choose(window().cboYear2, QStringLiteral("2024"));
    panes.cmdAllYear_Click();
    // A full graph must be there first, so the single row found after the failure shows that the
    // old graph was removed.
    ASSERT_EQ(window().grdCGraph->Rows(), 14);
    {
        // The table is gone only while this object lives. The closing brace brings it back, and
        // the last click of the test depends on that.
        const MissingTable away(db(), QStringLiteral("LogbookArch"));
        prompt.answer(Prompt::Answer::Ok);
        panes.cmdAllYear_Click();
        ASSERT_EQ(prompt.texts().size(), 1);
        // The message names the query that failed, which differs between the two panes:
        // CountArchiveEntries here and CountLogEntries for the range graph.
        EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("CountArchiveEntries")));
        EXPECT_EQ(window().grdCGraph->Rows(), 1);
        EXPECT_TRUE(panes.chtByYear->isHidden());

        window().lblFramed_Click(9);
        window().txtSelect[3]->setText(QStringLiteral("1/1/2024"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        panes.cmdGraph_Click();
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("CountLogEntries")));
        EXPECT_EQ(window().grdGraph->Rows(), 1);
        EXPECT_TRUE(panes.chtLogbook->isHidden());
    }
    // The in-progress flag was cleared: the next click builds again.
    panes.cmdAllYear_Click();
    EXPECT_EQ(window().grdCGraph->TextMatrix(1, 1), QStringLiteral("3  "));
}

TEST_P(GraphPanesTest, ASecondGraphClickDuringARunDoesNothing)
{
    entry("LogbookArch", QStringLiteral("Bell"), QStringLiteral("2024/01/05"), 3);
    GraphPanes& panes = open(10);
    choose(window().cboYear2, QStringLiteral("2024"));
    // The wait pointer lets pending events run once: the click queued here arrives mid-run.
    QTimer::singleShot(0, &window(), [&panes] { panes.cmdAllYear_Click(); });
    // Read after the pane is open and the year chosen, so the difference covers the click alone. A
    // queued click that also built the graph would make it 2 instead of 1.
    const qint64 before = Sql::statementCount();
    panes.cmdAllYear_Click();
    EXPECT_EQ(Sql::statementCount() - before, 1);
    EXPECT_EQ(window().grdCGraph->Rows(), 14);

    window().lblFramed_Click(9);
    window().txtSelect[3]->setText(QStringLiteral("1/1/2024"));
    window().txtSelect[4]->setText(QStringLiteral("1/31/2024"));
    // The first half of the test already set this to the pinned time; clearing it makes the last
    // check prove that the range graph sets it as well.
    gLastActivity = QDateTime();
    QTimer::singleShot(0, &window(), [&panes] { panes.cmdGraph_Click(); });
    const qint64 start = Sql::statementCount();
    panes.cmdGraph_Click();
    EXPECT_EQ(Sql::statementCount() - start, 2); // the count and the Compare test
    EXPECT_EQ(window().grdGraph->TextMatrix(1, 1), QStringLiteral("Bell"));
    EXPECT_EQ(gLastActivity, kGraphPanesNow);
}

} // namespace

// TEST_P only defines test patterns. They run once a suite is instantiated with parameter values,
// so without this line none of the tests above would execute.
QUORVEL_DB_TEST_SUITE(GraphPanesTest);
