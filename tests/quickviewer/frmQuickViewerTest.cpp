/*
 * Drives the Quick Viewer window against a test database, with the clock pinned to Wednesday,
 * January 14, 2026. A typical test logs a user on, builds the window, runs Form_Load and then
 * works the controls, reading back frames, labels, grids and the texts of message boxes. Modal
 * windows run inside the click that opens them, so an answer or handler is queued on prompt before
 * that click. Panes are stubbed through the global quickViewerPanes() hooks; a hook that Form_Load
 * needs is set before the window is opened, and TearDown resets them together with the clock and
 * the logon.
 */
#include <quickviewer/frmQuickViewer.h>

#include "CutTexts.h"
#include "DbTest.h"
#include "DeskScreen.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/CalendarPanel.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/frmCalendar.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <printing/frmPrintObj.h>
#include <quickviewer/CalculatorPanel.h>
#include <quickviewer/DiaryPane.h>
#include <quickviewer/QuarterCalendar.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include <memory>

namespace {

// The kinds differ in how logOn marks them: a Guest Viewer by the session name, an Administrator
// or Restricted user by a logon flag, and a Member by neither, so that the "Globals" rights
// decide.
enum class User { Administrator, Restricted, GuestViewer, Member };

// Compared with the message box text character for character, so the carriage return between the
// two lines is part of the expectation.
const QString kRestrictedText =
    QStringLiteral("As a Restricted User or Guest Viewer you are not\rauthorized to use these features.");
const QString kGraphRefusal = QStringLiteral("You are not authorized to work with Logbook Activity Graphs.");

// The alignment a column's cells are drawn with, read from a row added for the look.
int alignmentOf(MSFlexGrid& grid, int col)
{
    // Many grids hold just their heading row at load, which leaves no cell to ask. The new row
    // gets the index rows; the model leaves out fixed rows and columns, so both indexes are
    // shifted. With one fixed row and one fixed column, grid row 1, column 2 is model row 0,
    // column 1, while a fixed column is read from the vertical header.
    const int rows = grid.Rows();
    grid.setRows(rows + 1);
    const int alignment = col < grid.FixedCols()
                              ? grid.model()->headerData(rows - grid.FixedRows(), Qt::Vertical, Qt::TextAlignmentRole).toInt()
                              : grid.model()->index(rows - grid.FixedRows(), col - grid.FixedCols()).data(Qt::TextAlignmentRole).toInt();
    // Puts the row count back, so the look leaves the grid at its old size for the next column.
    grid.setRows(rows);
    return alignment;
}

// Gives each test a pinned date, a logged-on user with chosen rights and a loaded window.
class QuickViewerWindowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Titles, year lists, calendar starts and "today's" counts in the tests below follow from
        // this date, so changing it means recomputing those expectations.
        Clock::setNow([] { return QDateTime(QDate(2026, 1, 14), QTime(9, 30)); });
    }
    void TearDown() override
    {
        // Hooks set by a test often capture its local variables by reference. They are global and
        // would outlive those variables, so they are dropped here before another test can call
        // them.
        quickViewerPanes() = QuickViewerPanes();
        Clock::setNow(nullptr);
        gSession.clearLogon();
        DbTest::TearDown();
    }
    // Logs a user of the kind on; a member lacks the "Globals" rights positions listed.
    void logOn(User user, const QList<int>& without = {})
    {
        // The window title shows this name, and it is also what tells a Guest Viewer from the
        // other kinds here.
        gConciergeName = user == User::GuestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Member");
        // Braced initialisers are evaluated left to right, so the increment comes first and both
        // values carry the same number: "Member 1" with "M1", then "Member 2" with "M2". Swapping
        // the two values would pair different numbers.
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO Zedodidur (Zedodidur, Initials) VALUES (?, ?) "
                                                     "RETURNING ConciergeID"),
                                      {QStringLiteral("Member %1").arg(++m_members), QStringLiteral("M%1").arg(m_members)});
        // ASSERT macros leave with a plain return, so this function has to stay void. The check
        // also guards the dereference of id below.
        ASSERT_TRUE(id);
        gConciergeID = int(*id);
        StoreLogonFlags(user == User::Administrator, user == User::Restricted);
        // One character per right, '1' for granted. Positions count from 1, so without = {8}
        // clears index 7; a position must lie between 1 and 25 to stay inside the string.
        QString globals(25, QLatin1Char('1'));
        for (int position : without)
            globals[position - 1] = QLatin1Char('0');
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Globals) VALUES (?, ?)"),
                              {gConciergeID, globals}));
    }
    // The logon comes first because Form_Load already depends on the user, for instance for the
    // title and for hiding cmdOtherGroup. Each call adds a new member and makes that one current,
    // so a test may open several windows in turn.
    std::unique_ptr<frmQuickViewer> open(User user, const QList<int>& without = {})
    {
        logOn(user, without);
        auto window = std::make_unique<frmQuickViewer>();
        window->Form_Load();
        return window;
    }
    // Members added so far in this test; it keeps names and initials distinct when open is called
    // repeatedly.
    int m_members = 0;
    // The date is text in the form 2026/01/14 and completed is "Yes" or "No". TaskID is 1 in each
    // row, so the rows of one test differ at most in day and state.
    void addTask(const QString& date, const char* completed)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO TaskStatus (TaskID, Category, Description, TaskDate, Completed) "
                                             "VALUES (1, 'Desk', 'Check', ?, ?)"),
                              {date, QLatin1String(completed)}));
    }
};

TEST_P(QuickViewerWindowTest, LoadPreparesStateListsAndMainPanel)
{
    auto w = open(User::Member);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Quorvel Quick Viewer - Ann Member - Wednesday, January 14, 2026"));
    EXPECT_EQ(w->shownFrame(), 1);
    EXPECT_EQ(w->mTaskListDay, QStringLiteral("Today"));
    EXPECT_EQ(w->mTaskListCategory, QStringLiteral("All"));
    EXPECT_EQ(w->mTaskRecurrence, QStringLiteral("Daily"));
    EXPECT_EQ(w->mDiaryRepeat, QStringLiteral("Daily"));
    // In January the calendars start at December of the year before.
    EXPECT_EQ(w->mCalendarStart, QDate(2025, 12, 1));
    EXPECT_EQ(w->mCalendarMonth, 12);
    EXPECT_EQ(w->mCalendarYear, 2025);
    // Seven cell offsets, one per weekday column, in steps of 360: the last is 6 * 360 = 2160.
    EXPECT_EQ(w->mCalendarCellOffset, (std::array<qint16, 7>{0, 360, 720, 1080, 1440, 1800, 2160}));
    for (QComboBox* years : {w->cboYear, w->cboYear1, w->cboYear2}) {
        // Both end years are included: 2026 - 1999 + 1 = 28 entries, with no year chosen at load.
        EXPECT_EQ(years->count(), 2026 - 1999 + 1);
        EXPECT_EQ(years->itemText(0), QStringLiteral("1999"));
        EXPECT_EQ(years->itemText(years->count() - 1), QStringLiteral("2026"));
        EXPECT_EQ(years->currentIndex(), -1);
    }
    ASSERT_EQ(w->cboMonth1->count(), 12);
    EXPECT_EQ(w->cboMonth1->itemText(0), QLocale().monthName(1));
    EXPECT_EQ(w->cboMonth1->itemText(11), QLocale().monthName(12));
    // The item's data holds the month number counted from 1, while the index counts from 0, so
    // December is index 11 with data 12.
    EXPECT_EQ(w->cboMonth1->itemData(11).toInt(), 12);
    EXPECT_EQ(w->lblDate[0]->text(), QStringLiteral("Wednesday"));
    EXPECT_EQ(w->lblDate[1]->text(), QStringLiteral("January 14, 2026"));
    EXPECT_FALSE(w->cmdOtherGroup->isHidden());
    // This second window lives until the end of the statement, but the Guest Viewer stays the
    // current user afterwards. The picture below is still of the member's window.
    EXPECT_TRUE(open(User::GuestViewer)->cmdOtherGroup->isHidden());
    SaveWindowShot(w.get(), QStringLiteral("frmQuickViewer-main"));
}

// A desk with a larger font: the window makes room for its panels rather than squeezing them,
// which runs the three months into one another and into the scroll bar under them.
TEST_P(QuickViewerWindowTest, TheMonthsStayAboveTheirScrollBarAtALargerFont)
{
    // Has to exist before the window is built, and lasts to the end of the test, so the layout is
    // computed with the larger font throughout.
    const LargerDeskFont font(2);
    InstallNotePanes();
    auto w = open(User::Administrator);
    w->show();
    // Geometry is settled once the window is shown and its pending layout events have run;
    // positions read earlier would not be the final ones.
    QCoreApplication::processEvents();
    const QuarterCalendar* calendar = QuarterCalendar::of(*w);
    // Rectangles are taken in window coordinates, since pos() is relative to each control's own
    // parent and could not be compared across parents.
    const auto placed = [&w](const QWidget* control) {
        return QRect(control->mapTo(w.get(), QPoint(0, 0)), control->size());
    };
    const QRect scrollBar = placed(calendar->hsbScroll);
    for (size_t month = 0; month < calendar->Picture1.size(); ++month) {
        const QRect panel = placed(calendar->Picture1[month]);
        // QRect::bottom() is top + height - 1, the last row inside. A panel at 10 with height 20
        // ends at 29, so a scroll bar starting at 30 passes as touching without overlap.
        EXPECT_LT(panel.bottom(), scrollBar.top()) << month;
        if (month > 0)
            EXPECT_GT(panel.left(), placed(calendar->Picture1[month - 1]).right()) << month;
    }
    const QSize needed = w->layout()->totalMinimumSize();
    EXPECT_GE(w->width(), needed.width());
    EXPECT_GE(w->height(), needed.height());
    SaveWindowShot(w.get(), QStringLiteral("frmQuickViewer-larger-font"));
}

TEST_P(QuickViewerWindowTest, RightsOverUserKindsLinksAndDashboardLines)
{
    struct Case
    {
        User user;
        QList<int> without;
        // The refusal per link 0 to 12; empty where the pane opens.
        QStringList refusals;
    };
    const QString none;
    const QStringList restricted(13, kRestrictedText);
    const QStringList graphs(7, kGraphRefusal);
    // Restricted users and Guest Viewers are refused on each link whatever their rights, and an
    // Administrator passes even with positions 4 to 8 cleared. For a member, position 5 guards
    // link 3, position 6 link 4, position 7 link 5, and position 8 the seven links 6 to 12, hence
    // 6 empty entries plus 7 refusals.
    const QList<Case> cases = {
        {User::GuestViewer, {}, restricted},
        {User::Restricted, {}, restricted},
        {User::Administrator, {4, 5, 6, 7, 8}, QStringList(13, none)},
        {User::Member, {}, QStringList(13, none)},
        {User::Member, {8}, QStringList(6, none) + graphs},
        {User::Member,
         {5},
         {none, none, none, QStringLiteral("You are not authorized to maintain the Quick Viewer Categories."), none, none, none,
          none, none, none, none, none, none}},
        {User::Member,
         {6},
         {none, none, none, none, QStringLiteral("You are not authorized to maintain the Master Task List."), none, none, none,
          none, none, none, none, none}},
        {User::Member,
         {7},
         {none, none, none, none, none, QStringLiteral("You are not authorized to maintain the Document Links."), none, none,
          none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        auto w = open(c.user, c.without);
        for (int link = 0; link < 13; ++link) {
            SCOPED_TRACE(testing::Message() << "user " << int(c.user) << " link " << link);
            // Forgets the texts of the previous link, so the checks below see what this click
            // alone brought up.
            prompt.clear();
            if (!c.refusals[link].isEmpty())
                prompt.answer(Prompt::Answer::Ok);
            // Raises the label's signal instead of calling the handler, so the connection made by
            // the window is tested too.
            w->lblFramed[link]->clicked();
            if (c.refusals[link].isEmpty()) {
                EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(w->shownFrame(), frmQuickViewer::PaneFrame(link));
                // Enter acts on the pane's own Close.
                w->show();
                QPushButton* close = w->cmdClose[frmQuickViewer::PaneClose(link)];
                EXPECT_TRUE(close->isDefault());
                close->click();
                w->hide();
            } else {
                EXPECT_EQ(prompt.texts(), QStringList{c.refusals[link]});
            }
            // Holds on both paths: a refused link never left the main panel, and an opened pane
            // was closed again.
            EXPECT_EQ(w->shownFrame(), 1);
        }
        // The dashboard lines open the three first panes through the same tests.
        for (int line = 1; line <= 3; ++line) {
            prompt.clear();
            if (!c.refusals[line - 1].isEmpty())
                prompt.answer(Prompt::Answer::Ok);
            w->lblDashboard_Click(line);
            EXPECT_EQ(w->shownFrame(), c.refusals[line - 1].isEmpty() ? frmQuickViewer::PaneFrame(line - 1) : 1);
            // Also clicked after a refusal, when the main panel is already in front, so each line
            // ends on the same step.
            w->cmdClose[frmQuickViewer::PaneClose(line - 1)]->click();
        }
    }
}

TEST_P(QuickViewerWindowTest, EnterOnAPaneActsOnItsClose)
{
    auto w = open(User::Administrator);
    w->show();
    for (int link = 0; link < 13; ++link) {
        w->lblFramed_Click(link);
        ASSERT_EQ(w->shownFrame(), frmQuickViewer::PaneFrame(link));
        // The key goes to the window, not to the button, so it reaches Close through the
        // default-button handling. sendEvent delivers at once and takes no ownership, which is why
        // the event may live on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        EXPECT_EQ(w->shownFrame(), 1) << "link " << link;
    }
}

TEST_P(QuickViewerWindowTest, DashboardCountsAndRefreshOnClose)
{
    struct Case
    {
        qint32 count;
        const char* diary;
        const char* tasks;
        const char* memos;
    };
    // Covers the three wordings: "No" with the plural for zero, the singular with "is" for one,
    // and the plural with "are" beyond that. The 1234 case shows that no thousands separator is
    // put in.
    const Case cases[] = {
        {0, "There are No Items in Today's Daily Diary", "There are No Tasks Remaining to be Done",
         "There are No Memos Waiting to be Read"},
        {1, "There is 1 Item in Today's Daily Diary", "There is 1 Task Remaining to be Done",
         "There is 1 Memo Waiting to be Read"},
        {1234, "There are 1234 Items in Today's Daily Diary", "There are 1234 Tasks Remaining to be Done",
         "There are 1234 Memos Waiting to be Read"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DashboardText(c.count, QStringLiteral("Item"), QStringLiteral("Items"), QStringLiteral("in Today's Daily Diary")),
                  QLatin1String(c.diary));
        EXPECT_EQ(DashboardText(c.count, QStringLiteral("Task"), QStringLiteral("Tasks"), QStringLiteral("Remaining to be Done")),
                  QLatin1String(c.tasks));
        EXPECT_EQ(DashboardText(c.count, QStringLiteral("Memo"), QStringLiteral("Memos"), QStringLiteral("Waiting to be Read")),
                  QLatin1String(c.memos));
    }
    // Today's open tasks of all users; done ones and other days do not count.
    addTask(QStringLiteral("2026/01/14"), "No");
    addTask(QStringLiteral("2026/01/14"), "No");
    addTask(QStringLiteral("2026/01/14"), "Yes");
    addTask(QStringLiteral("2026/01/13"), "No");
    int memos = 1;
    // Set before open, because loading the window already fills the dashboard. The reference
    // capture lets the test change the count later without replacing the hook.
    quickViewerPanes().countBlankMemoRows = [&memos](frmQuickViewer&) { return memos; };
    auto w = open(User::Member);
    EXPECT_EQ(w->lblDashboard[2]->text(), QStringLiteral("There are 2 Tasks Remaining to be Done"));
    EXPECT_EQ(w->lblDashboard[3]->text(), QStringLiteral("There is 1 Memo Waiting to be Read"));
    EXPECT_EQ(w->lblDashboard[1]->text(), QStringLiteral("There are No Items in Today's Daily Diary"));
    // Closing a pane refreshes the dashboard; the main panel's Close does not.
    memos = 0;
    // Leaves no open task for today, so the count must fall from 2 to 0 once a pane is closed.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TaskStatus SET Completed = 'Yes' WHERE TaskDate = '2026/01/14'")));
    w->lblFramed_Click(1);
    w->cmdClose[3]->click();
    EXPECT_EQ(w->lblDashboard[2]->text(), QStringLiteral("There are No Tasks Remaining to be Done"));
    EXPECT_EQ(w->lblDashboard[3]->text(), QStringLiteral("There are No Memos Waiting to be Read"));
    // A refresh would now read "There are 5 Memos", so the unchanged label below proves that the
    // main panel's Close, button 4, just hides the window.
    memos = 5;
    w->show();
    w->cmdClose[4]->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->lblDashboard[3]->text(), QStringLiteral("There are No Memos Waiting to be Read"));
}

TEST_P(QuickViewerWindowTest, TaskListClosesBackOnTodayAndPanesRunTheirSteps)
{
    QStringList steps;
    auto& panes = quickViewerPanes();
    panes.open[1] = [&steps](frmQuickViewer&) { steps << QStringLiteral("open tasks"); };
    panes.leaveTaskList = [&steps](frmQuickViewer&) { steps << QStringLiteral("back to today"); };
    panes.save[3] = [&steps](frmQuickViewer&) { steps << QStringLiteral("save 3"); };
    // Calls its own handler from inside the hook. The nested call must add no step; without that
    // guard the hook would call itself without end.
    panes.remove[2] = [&steps](frmQuickViewer& w) {
        steps << QStringLiteral("delete 2");
        w.cmdDelete_Click(2); // ignored while the first runs
    };
    auto w = open(User::Member);
    w->lblFramed_Click(1);
    w->cmdSave_Click(3);
    // Save 2 has no hook here and must pass without a step or an error.
    w->cmdSave_Click(2);
    w->cmdDelete_Click(2);
    // A second, separate delete must run again, which shows that the guard is released after the
    // first one.
    w->cmdDelete_Click(2);
    w->cmdClose_Click(3);
    // Five steps from six calls: save 2 adds none, and each outer delete adds one despite its
    // nested call. Close 3 belongs to the task list and brings the last step.
    EXPECT_EQ(steps, TextList({"open tasks", "save 3", "delete 2", "delete 2", "back to today"}));
}

TEST_P(QuickViewerWindowTest, FailureInsideAHandlerShowsTheErrorBoxAndTheWindowStays)
{
    // The exception has to be caught inside the slot, since Qt does not support exceptions thrown
    // through its signal delivery. Its what() text appears in the box, with number 0 and the
    // handler's name.
    quickViewerPanes().save[1] = [](frmQuickViewer&) { throw std::runtime_error("disk full"); };
    auto w = open(User::Member);
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSave_Click(1);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Error 0 (disk full) in procedure cmdSave_Click of Form frmQuickViewer")});
    EXPECT_EQ(w->shownFrame(), 1);
}

TEST_P(QuickViewerWindowTest, GridLayouts)
{
    // Headings are compared exactly, including trailing blanks such as "Count  ". A column of
    // width 0 still counts as a column and keeps its heading.
    struct Col
    {
        const char* header;
        int width;
        Qt::Alignment align;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto w = open(User::Member);
    struct Grid
    {
        // The row count includes the heading row, so grdDOW has 1 + 7 weekdays + 1 total = 9.
        MSFlexGrid* grid;
        int rows;
        QList<Col> cols;
    };
    const QList<Grid> grids = {
        {w->grdAGraph, 1, {{"Month", 750, centre}, {"Count  ", 750, right}}},
        {w->grdBGraph, 1, {{"Time", 810, centre}, {"Count  ", 750, right}}},
        {w->grdCGraph, 1, {{"Month", 750, centre}, {"Count  ", 750, right}}},
        {w->grdDOW, 9, {{"Day", 1005, left}, {"Count  ", 705, right}}},
        {w->grdGraph, 1, {{"X", 255, centre}, {"X-Axis Description", 1890, left}, {"Count ", 600, right}, {"Year-1 ", 0, right}}},
        {w->grdConcierge, 1, {{"X", 255, centre}, {"X-Axis Description", 1890, left}, {"Count ", 600, right}}},
        {w->grdConEvent, 1, {{"X", 255, centre}, {"X-Axis Description", 1890, left}, {"Count ", 600, right}}},
        {w->grdTaskMaster,
         1,
         {{"Recurrence", 1200, left},
          {"Sequence", 1200, left},
          {"Category", 1800, left},
          {"Assigned to", 1200, left},
          {"Task Description", 5835, left},
          {"", 240, left},
          {"KeyField", 0, left},
          {"TaskDoW", 0, left},
          {"TaskMonth", 0, left},
          {"TaskDay", 0, left},
          {"MessageGroup", 0, left},
          {"MessageTime", 0, left}}},
        {w->grdTaskStatus,
         1,
         {{"Done", 600, left},
          {"Category", 1800, left},
          {"Task Description", 3900, left},
          {"Assigned to", 1200, left},
          {"Completed by", 1200, left},
          {"Date/Time Done", 1500, left},
          {"Notes", 4935, left},
          {"", 240, left},
          {"KeyField", 0, left}}},
        {w->grdDaily, 1, {{"Event or Note", 7260, left}, {"", 240, centre}, {"0", 0, right}, {"0", 0, right}, {"0", 0, right}}},
        {w->grdDocuments,
         1,
         {{"Effective", 1020, centre},
          {"Expires", 1020, centre},
          {"Document Description", 4180, left},
          {"", 240, left},
          {"FileName", 0, left},
          {"KeyField", 0, left}}},
        {w->grdWhenRead, 1, {{"Date Read", 1455, centre}, {"Zedodidur Name", 3090, left}, {"", 240, left}, {"Initials", 0, left}}},
        {w->grdMemos,
         1,
         {{"Effective", 1455, centre},
          {"Date Read", 1455, centre},
          {"Document Description", 4780, left},
          {"", 240, left},
          {"FileName", 0, left},
          {"KeyField", 0, left},
          {"", 0, left},
          {"", 0, left}}},
    };
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.grid->objectName().toStdString());
        EXPECT_EQ(g.grid->Rows(), g.rows);
        // These two grids have a fourth column that the table leaves out, so the loop checks three
        // of them; the heading of the fourth is checked for grdConcierge after the loop.
        const int cols = g.grid == w->grdConcierge || g.grid == w->grdConEvent ? 4 : int(g.cols.size());
        // Stops the test on a mismatch, because the loop below reads each listed column from the
        // grid.
        ASSERT_EQ(g.grid->Cols(), cols);
        for (int col = 0; col < int(g.cols.size()); ++col) {
            EXPECT_EQ(g.grid->TextMatrix(0, col), QLatin1String(g.cols[col].header)) << col;
            EXPECT_EQ(g.grid->ColWidth(col), g.cols[col].width) << col;
            EXPECT_EQ(alignmentOf(*g.grid, col), int(g.cols[col].align)) << col;
        }
    }
    EXPECT_EQ(w->grdConcierge->TextMatrix(0, 3), QString());
    EXPECT_EQ(w->grdDOW->TextMatrix(1, 0), QStringLiteral("Sunday"));
    EXPECT_EQ(w->grdDOW->TextMatrix(7, 0), QStringLiteral("Saturday"));
    EXPECT_EQ(w->grdDOW->TextMatrix(8, 0), QStringLiteral("Total"));
}

TEST_P(QuickViewerWindowTest, PrintIconsPlaceTheirRequestsWithTheWindowsContext)
{
    // The values are copied while the preview is open, so the checks after the loop don't depend
    // on the preview still existing.
    struct Printed
    {
        QString name, title;
        PrintContext context;
    };
    QList<Printed> printed;
    auto w = open(User::Member);
    w->lblCategory->setText(QStringLiteral("Restaurants"));
    // Three rows make row 2 the last one; selecting it is what puts "Fire drill" into the print
    // context under "grdDocuments.Row(2)".
    w->grdDocuments->setRows(3);
    w->grdDocuments->setTextMatrix(2, 2, QStringLiteral("Fire drill"));
    w->grdDocuments->setRow(2);
    const QList<std::pair<int, std::pair<const char*, const char*>>> icons = {
        {0, {"PrintDailyDuties", "Task List"}},      {1, {"PrintQVList", "Quick Viewer"}},
        {4, {"PrintDailyDiary", "Daily Diary"}},     {5, {"PrintDocRead", "Document Read"}},
        {6, {"PrintDocsRead", "Documents Read"}},    {7, {"PrintDocsByConcierge", "Documents by Zedodidur"}},
    };
    for (const auto& icon : icons) {
        prompt.onModal([&printed](QObject* window) {
            auto* preview = qobject_cast<frmPrintObj*>(window);
            EXPECT_NE(preview, nullptr);
            // EXPECT records a failure and carries on, so the null case still needs its own test
            // before the preview is read.
            if (preview)
                printed.append({preview->request().reportName, preview->request().reportTitle, preview->request().context});
            return 0;
        });
        w->imgPrint[icon.first]->doubleClicked();
    }
    ASSERT_EQ(printed.size(), icons.size());
    for (int i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(printed[i].name, QLatin1String(icons[i].second.first));
        EXPECT_EQ(printed[i].title, QLatin1String(icons[i].second.second));
    }
    // Index 5 is the last entry, icon 7, because the list skips icons 2 and 3.
    const PrintContext& context = printed[5].context;
    EXPECT_EQ(context.text(QStringLiteral("frmQuickViewer"), QStringLiteral("lblCategory")), QStringLiteral("Restaurants"));
    EXPECT_EQ(context.text(QStringLiteral("frmQuickViewer"), QStringLiteral("grdDocuments.Row(2)")), QStringLiteral("Fire drill"));
    const auto grid = context.value(QStringLiteral("frmQuickViewer"), QStringLiteral("grdTaskStatus")).value<GridSnapshot>();
    EXPECT_EQ(grid.text(0, 2), QStringLiteral("Task Description"));
    // No icons 2 and 3.
    EXPECT_EQ(w->imgPrint[2], nullptr);
    w->imgPrint_DblClick(2);
    // The six windows are those opened in the loop; the double click on the absent icon 2 must add
    // none.
    EXPECT_TRUE(prompt.modalWindows().size() == icons.size());
}

TEST_P(QuickViewerWindowTest, DateDropDownStartsAndPlacesTheCalendarPerBox)
{
    auto w = open(User::Administrator);
    // Moves the window off the screen's origin, so a calendar placed by window instead of screen
    // coordinates would be noticed.
    w->move(100, 80);
    w->txtSelect[3]->setText(QStringLiteral("3/9/2025"));
    w->txtSelect[4]->setText(QStringLiteral("4/1/2025"));
    w->txtSelect[6]->clear();
    w->txtSelect[7]->setText(QStringLiteral("4/1/2025"));
    w->txtSelect[1]->setText(QStringLiteral("no date"));
    w->txtSelect[2]->setText(QStringLiteral(" 5/6/2025 "));
    w->txtSelect[12]->setText(QStringLiteral("7/7/2025"));
    w->txtSelect[11]->setText(QStringLiteral("1/1/2025"));
    const QDate today(2026, 1, 14);
    // Box 4 starts at the date in box 3, not at its own 4/1/2025. Box 7 likewise looks to box 6,
    // which is empty, so it falls back to today. Text that is no date also gives today, blanks
    // around a date are ignored, and box 12 uses its own date although box 11 holds one.
    const QList<std::pair<int, QDate>> starts = {
        {4, QDate(2025, 3, 9)}, {7, today}, {1, today}, {2, QDate(2025, 5, 6)}, {12, QDate(2025, 7, 7)},
    };
    for (const auto& [box, start] : starts) {
        QDate seen;
        QPoint at;
        prompt.onModal([&seen, &at](QObject* window) {
            at = static_cast<QWidget*>(window)->pos();
            auto* calendar = qobject_cast<frmCalendar*>(window);
            EXPECT_NE(calendar, nullptr);
            if (calendar)
                seen = calendar->startDate();
            return 0;
        });
        w->picDropDown[box]->clicked();
        EXPECT_EQ(seen, start) << box;
        const QPoint offset = frmQuickViewer::CalendarOffset(box, true);
        // Offsets are in twips, 15 to the pixel here: (-1500, 780) puts the calendar 100 pixels
        // left of and 52 below the box's top left corner.
        EXPECT_EQ(at, w->txtSelect[box]->mapToGlobal(QPoint(0, 0)) + QPoint(offset.x() / 15, offset.y() / 15)) << box;
    }
    // The placement table: left and top against the box, in twips.
    const QList<std::pair<QList<int>, QPoint>> table = {
        {{0, 3, 4, 6, 7, 11, 12}, QPoint(-1500, 780)},
        {{1, 10, 2, 8}, QPoint(-1500, -3495)},
        {{5, 9}, QPoint(-750, 780)},
    };
    for (const auto& [boxes, offset] : table) {
        for (int box : boxes)
            EXPECT_EQ(frmQuickViewer::CalendarOffset(box, true), offset) << box;
    }
    // With false as the second argument the calendar sits higher: 645 / 15 = 43 pixels below the
    // box's top instead of 52.
    EXPECT_EQ(frmQuickViewer::CalendarOffset(0, false), QPoint(-1500, 645));
    // A day picked for the diary's box shows that day's diary.
    int shown = 0;
    // The hook reads the box itself, so the picked day must already be written there, without
    // leading zeros, when the hook is called.
    quickViewerPanes().showDiaryDay = [&shown](frmQuickViewer& window) {
        ++shown;
        EXPECT_EQ(window.txtSelect[5]->text(), QStringLiteral("1/20/2026"));
    };
    prompt.onModal([](QObject* window) {
        if (auto* calendar = qobject_cast<frmCalendar*>(window))
            calendar->pick(QDate(2026, 1, 20));
        return 1;
    });
    w->picDropDown_Click(5);
    EXPECT_EQ(shown, 1);
}

TEST_P(QuickViewerWindowTest, ClearIconsLogoAndCalculatorClear)
{
    auto w = open(User::Administrator);
    w->lblFramed_Click(9);
    w->cboConciergeG->addItem(QStringLiteral("Ann"));
    w->cboGroupG->addItem(QStringLiteral("Wedding"));
    w->cboCategory->addItem(QStringLiteral("Desk"));
    w->cboConcierge->addItem(QStringLiteral("Ann (AM)"));
    // Selects the item just added, which addItem puts last. Without a selection the later checks
    // for -1 would pass even if the icons did nothing.
    for (QComboBox* box : {w->cboConciergeG, w->cboGroupG, w->cboCategory, w->cboConcierge})
        box->setCurrentIndex(box->count() - 1);
    w->imgClearCombo[0]->doubleClicked();
    EXPECT_EQ(w->cboConciergeG->currentIndex(), -1);
    // The first icon must leave the other combo box alone; the second one clears it.
    EXPECT_NE(w->cboGroupG->currentIndex(), -1);
    w->imgClearCombo[1]->doubleClicked();
    EXPECT_EQ(w->cboGroupG->currentIndex(), -1);
    w->imgClear->doubleClicked();
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    w->imgClearC->doubleClicked();
    EXPECT_EQ(w->cboConcierge->currentIndex(), -1);

    prompt.onModal([](QObject* window) {
        EXPECT_NE(qobject_cast<frmAbout*>(window), nullptr);
        return 0;
    });
    w->imgLogo->doubleClicked();
    EXPECT_EQ(prompt.modalWindows().size(), 1);

    CalculatorPanel& calc = *w->calculator;
    calc.cmdNumber[7]->click();
    calc.cmdOperator[1]->click();
    calc.cmdNumber[2]->click();
    // Drops the pending 7, the operator and the 2. If any of that survived, the 3 entered next
    // would be combined with it and Equals would not show a plain 3.
    w->cmdClear_Click();
    calc.cmdNumber[3]->click();
    calc.cmdEquals->click();
    EXPECT_EQ(calc.txtDisplay->text(), QStringLiteral("3"));
}

// Each picture shows the pane its link opens, with every caption whole.
TEST_P(QuickViewerWindowTest, PanePictures)
{
    auto w = open(User::Administrator);
    w->show();
    for (int link : {0, 1, 4, 5, 9}) {
        SCOPED_TRACE(link);
        w->lblFramed_Click(link);
        SaveWindowShot(w.get(), QStringLiteral("frmQuickViewer-pane%1").arg(link));
        EXPECT_EQ(w->shownFrame(), frmQuickViewer::PaneFrame(link));
        // Checked while the pane is in front; an empty list means no caption was found cut off.
        EXPECT_EQ(CutTexts(w.get()), QStringList());
        w->cmdClose[frmQuickViewer::PaneClose(link)]->click();
    }
}

// TEST_P bodies run only once the suite is given parameters, so the name here must match the
// fixture used above.
QUORVEL_DB_TEST_SUITE(QuickViewerWindowTest);

} // namespace
