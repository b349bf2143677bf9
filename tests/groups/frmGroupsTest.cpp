/*
 * Drives the group list window with its handlers called directly, against a test database, and
 * checks what the grid, the labels and the prompts then hold. A test usually inserts groups first,
 * builds the window and calls Form_Load, because loading fills the list. Modal windows are met by
 * handlers or answers placed in prompt beforehand, and these read the opened window while it is
 * up. A second fixture adds enough groups that part of the list arrives later, and the overlay
 * arithmetic is checked without a window. Expected lists rest on a test day of May 10, 2024.
 */
#include <groups/GroupListOverlay.h>
#include <groups/GroupStore.h>
#include <groups/frmGroups.h>
#include <groups/frmGroupsD.h>

#include "GroupWindowTest.h"
#include "RowsArriving.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/GridColors.h>
#include <common/GridRowsComing.h>
#include <common/frmCalendar.h>
#include <common/DateDropDown.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/BackgroundWork.h>
#include <platform/db/Sql.h>
#include <printing/PrintRequest.h>
#include <printing/PrintWindowBase.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Helpers shared by the list tests and, through inheritance, by the long-list fixture.
class frmGroupsTest : public GroupWindowTest
{
protected:
    // Both dates count as days in house. An ASSERT in a helper ends only the helper, so after a
    // failed insert the failure is reported but the calling test goes on.
    void add(const char* name, QDate arrival, QDate departure, qint32 attendees = 12)
    {
        GroupRecord record;
        record.groupName = QLatin1String(name);
        record.attendees = attendees;
        record.arrivalDate = arrival;
        record.departureDate = departure;
        ASSERT_TRUE(InsertGroup(record));
    }
    // Starts at row 1 because row 0 holds the headings, so an empty list gives an empty result
    // while Rows() is still 1.
    static QStringList column(const frmGroups& window, int col)
    {
        QStringList cells;
        for (int row = 1; row < window.grdGroup->Rows(); ++row)
            cells << window.grdGroup->TextMatrix(row, col);
        return cells;
    }
    // The click handler takes no cell argument, so the grid's mouse cell has to be set first. Row
    // 0 is the heading row, where a click sorts by that column.
    static void clickCell(frmGroups& window, int row, int col)
    {
        window.grdGroup->setMouseCell(row, col);
        window.grdGroup_Click();
    }
    // What the print window receives when the list is printed.
    PrintRequest printed(frmGroups& window)
    {
        // Cleared first, so when no print window opens the caller gets a default request and not
        // the one from an earlier print.
        m_printed = {};
        // The handler must be in place before the double click, since the print window is met
        // inside that call. The request is copied there, while the window still exists.
        prompt.onModal([this](QObject* shown) {
            if (auto* print = dynamic_cast<PrintWindowBase*>(shown))
                m_printed = print->request();
            return 0;
        });
        window.imgPrint_DblClick();
        return m_printed;
    }
    // A member and not a local of printed(), so the stored handler does not refer to a variable of
    // a call that has ended.
    PrintRequest m_printed;
};

TEST_P(frmGroupsTest, OpensOnTodaysGroupsAndRelistsOnEveryDateChangeAndTheAllSwitch)
{
    // The three stays meet at the edges: on 5/10 the group departing that day still counts, while
    // the one that departed on 5/9 does not.
    add("Here today", {2024, 5, 8}, {2024, 5, 10});
    add("Came yesterday", {2024, 5, 9}, {2024, 5, 11});
    add("Left yesterday", {2024, 5, 1}, {2024, 5, 9});
    frmGroups window;
    window.Form_Load();
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("5/10/2024"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Groups and Conventions - Pat Desk - Friday, May 10, 2024"));
    // The order is by name, not by insertion: "Here today" was added first but is listed second.
    EXPECT_EQ(column(window, 0), (QStringList{QStringLiteral("Came yesterday"), QStringLiteral("Here today")}));
    EXPECT_FALSE(window.grdGroup->HighLight());
    // The rows band from the first data row on; the key and the hidden values take no room.
    EXPECT_EQ(window.grdGroup->cellBackColorAt(1, 10), gGridAltColor2);
    EXPECT_EQ(window.grdGroup->cellBackColorAt(2, 0), gGridAltColor1);
    EXPECT_EQ(window.grdGroup->Cols(), 12);
    EXPECT_EQ(window.grdGroup->TextMatrix(0, 1), QStringLiteral("Atttendees"));
    for (int col : {8, 9, 10})
        EXPECT_EQ(window.grdGroup->ColWidth(col), 0) << col;
    SaveWindowShot(&window, QStringLiteral("frmGroups"));

    // Down goes back one day, to 5/9, when all three groups are in house. Page Up and Up together
    // then move two days on, to 5/11, the last day of "Came yesterday".
    window.txtSelect_KeyDown(0, kKeyDown);
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("5/9/2024"));
    EXPECT_EQ(column(window, 0).size(), 3);
    window.txtSelect_KeyDown(0, kKeyPageUp);
    window.txtSelect_KeyDown(0, kKeyUp);
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("5/11/2024"));
    EXPECT_EQ(column(window, 0), QStringList{QStringLiteral("Came yesterday")});

    // Text that is no date is left as typed by the arrow key and lists no group, so only the
    // heading row stays.
    window.txtSelect[0]->setText(QStringLiteral("soon"));
    window.txtSelect_KeyDown(0, kKeyUp);
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("soon"));
    EXPECT_EQ(window.grdGroup->Rows(), 1);

    // Qt emits no clicked signal for setChecked, so the click handler is called by hand after each
    // change.
    window.chkShowAll->setChecked(true);
    window.chkShowAll_Click();
    EXPECT_EQ(column(window, 0).size(), 3);
    // With the switch off the box decides again, and it still holds "soon", so the list goes back
    // to empty.
    window.chkShowAll->setChecked(false);
    window.chkShowAll_Click();
    EXPECT_EQ(window.grdGroup->Rows(), 1);
}

TEST_P(frmGroupsTest, ADayPickedInTheCalendarBelowTheBoxRelistsTheGroups)
{
    add("Next week", {2024, 5, 17}, {2024, 5, 19});
    frmGroups window;
    window.Form_Load();
    window.show();
    ASSERT_EQ(window.grdGroup->Rows(), 1);
    QPoint at;
    QDate start;
    // The calendar has to open on the date in the box, 5/10. Picking 5/18 falls inside the stay of
    // 5/17 to 5/19, so the list, empty at first, must gain that group.
    prompt.onModal([&at, &start](QObject* shown) {
        auto* calendar = qobject_cast<frmCalendar*>(shown);
        if (!calendar)
            return 0;
        at = calendar->pos();
        start = calendar->startDate();
        calendar->pick(QDate(2024, 5, 18));
        return 1;
    });
    window.picDropDown_Click(0);
    EXPECT_EQ(start, QDate(2024, 5, 10));
    EXPECT_EQ(at, window.frameGeometry().topLeft() + window.txtSelect[0]->mapTo(&window, QPoint(0, 0)) +
                      QPoint(DesignParts::px(45), DesignParts::px(780)));
    EXPECT_EQ(column(window, 0), QStringList{QStringLiteral("Next week")});
}

TEST_P(frmGroupsTest, AHeaderClickSortsTheRowsAsTextWithoutRegardToCase)
{
    add("beta", {2024, 5, 8}, {2024, 5, 12}, 9);
    add("Alpha", {2024, 5, 8}, {2024, 5, 12}, 10);
    add("Gamma", {2024, 5, 8}, {2024, 5, 12}, 100);
    frmGroups window;
    window.Form_Load();
    EXPECT_EQ(column(window, 0),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));
    // As text "10" comes before "100" and both before "9"; a numeric sort would give 9, 10, 100.
    clickCell(window, 0, 1);
    EXPECT_EQ(column(window, 1), (QStringList{QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("9")}));
    EXPECT_EQ(column(window, 0),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma"), QStringLiteral("beta")}));
    // The whole row moves, its id included.
    EXPECT_EQ(window.grdGroup->TextMatrix(3, 8),
              Sql::scalar(db(), QStringLiteral("SELECT GroupID FROM GroupName WHERE GroupName = 'beta'"))->toString());
    // The rows now stand as Alpha, Gamma, beta, so this sort has to move them. A case-sensitive
    // one would leave beta last, as capitals come before small letters.
    clickCell(window, 0, 0);
    EXPECT_EQ(column(window, 0),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));
}

// More groups than the grid's first screen (50 rows while the window is not shown), none in house
// on the test's day: "G1001" .. "G1150" in the list's order.
constexpr int kManyGroups = 150;

// Fills the table before each test. With stays in January 2023 the window opens on an empty list,
// and only "show all" brings the groups in.
class frmGroupsLongListTest : public frmGroupsTest
{
protected:
    void SetUp() override
    {
        frmGroupsTest::SetUp();
        for (int i = 1; i <= kManyGroups; ++i) {
            GroupRecord record;
            // Counting from 1001 keeps every name at four digits, so text order and number order
            // agree.
            record.groupName = QStringLiteral("G%1").arg(1000 + i);
            record.arrivalDate = {2023, 1, 1};
            record.departureDate = {2023, 1, 2};
            ASSERT_TRUE(InsertGroup(record));
        }
    }
    static void showAll(frmGroups& window, bool all)
    {
        window.chkShowAll->setChecked(all);
        window.chkShowAll_Click();
    }
};

TEST_P(frmGroupsLongListTest, AllGroupsShowTheFirstScreenAtOnceAndTheRestArrivesBesideTheWindow)
{
    frmGroups window;
    window.Form_Load();
    showAll(window, true);
    // The heading row plus the first 50 groups.
    EXPECT_EQ(window.grdGroup->Rows(), 51);
    EXPECT_TRUE(RowsStillComing(window.grdGroup));
    // The first data row is selected up to column 7, the last one before the zero-width columns 8
    // to 10.
    EXPECT_EQ(std::tuple(window.grdGroup->Row(), window.grdGroup->RowSel(), window.grdGroup->ColSel()),
              std::tuple(1, 1, 7));
    ASSERT_TRUE(LetTheRestArrive(window.grdGroup));
    const QStringList names = column(window, 0);
    ASSERT_EQ(names.size(), kManyGroups);
    // Checks both ends of each part: 0 and 49 bound the first screen, 50 is the first row that
    // came later (G1051) and 149 the last (G1150).
    for (int i : {0, 49, 50, kManyGroups - 1})
        EXPECT_EQ(names[i], QStringLiteral("G%1").arg(1001 + i));
    // Banding must carry on across the later rows: odd rows have gGridAltColor2 and even rows
    // gGridAltColor1, as at the top of the list.
    EXPECT_EQ(window.grdGroup->cellBackColorAt(120, 0), gGridAltColor1);
    EXPECT_EQ(window.grdGroup->cellBackColorAt(121, 0), gGridAltColor2);

    // A new list stops the old one: none of the groups of "show all" comes after it.
    showAll(window, true);
    ASSERT_TRUE(RowsStillComing(window.grdGroup));
    add("Here today", {2024, 5, 8}, {2024, 5, 10});
    showAll(window, false);
    ASSERT_TRUE(LetTheRestArrive(window.grdGroup));
    EXPECT_EQ(column(window, 0), QStringList{QStringLiteral("Here today")});
}

TEST_P(frmGroupsLongListTest, ASortOrAPrintTakesTheRestFirst)
{
    frmGroups window;
    window.Form_Load();
    showAll(window, true);
    ASSERT_TRUE(RowsStillComing(window.grdGroup));
    // Sorting only the 50 loaded rows would leave later ones out of order, so the heading click
    // must have all 150 in the grid when it returns.
    clickCell(window, 0, 0);
    EXPECT_EQ(column(window, 0).size(), kManyGroups);
    EXPECT_EQ(window.grdGroup->TextMatrix(kManyGroups, 0), QStringLiteral("G1150"));

    showAll(window, true);
    ASSERT_TRUE(RowsStillComing(window.grdGroup));
    // The printed grid has the heading and all 150 groups, though only the first screen was loaded
    // when printing began.
    EXPECT_EQ(printed(window).grid.rows(), kManyGroups + 1);
    ASSERT_TRUE(LetTheRestArrive(window.grdGroup));
    EXPECT_EQ(window.grdGroup->Rows(), kManyGroups + 1) << "no row came twice";
}

TEST_P(frmGroupsLongListTest, AWindowClosedWhileItsGroupsArriveTakesNoMoreOfThem)
{
    // Created with new so that it can be destroyed at a chosen moment, while rows are still on
    // their way.
    auto* window = new frmGroups;
    window->Form_Load();
    showAll(*window, true);
    ASSERT_TRUE(RowsStillComing(window->grdGroup));
    delete window;
    EXPECT_TRUE(BackgroundWork::waitForNone(30000));
    // Runs whatever the finished background work may have left in the event queue, now that the
    // window it was meant for is gone.
    QCoreApplication::processEvents();
}

// GoogleTest ties TEST_P tests to the fixture they name, so this derived fixture needs its own
// entry and does not repeat the tests of frmGroupsTest.
QUORVEL_DB_TEST_SUITE(frmGroupsLongListTest);

TEST(GroupListOverlay, TheBoxSizesFollowTheTextWidth)
{
    struct Case
    {
        double textTwips;
        int width;
        int height;
    };
    // The width is the text plus 300, at most 6600. Beyond that the height is 285 plus 210 for
    // each line of (text + 300) / 6600, rounded with halves going to the even number: 9600 gives
    // 1.5, so 2 and 705; 16500 gives about 2.55, so 3 and 915.
    for (const Case& c : {Case{1000, 1300, 285}, Case{6300, 6600, 285}, Case{6301, 6600, 495},
                          Case{9600, 6600, 705},  // 1.5 lines round to 2
                          Case{16200, 6600, 705}, // 2.5 lines round to 2
                          Case{16500, 6600, 915}}) {
        const GroupOverlayBox box = GroupCellOverlay(c.textTwips, 0, 0, 12000, 0, 0);
        EXPECT_EQ(box.width, c.width) << c.textTwips;
        EXPECT_EQ(box.height, c.height) << c.textTwips;
    }
    // Near the grid's right side the box ends where a wide box would.
    EXPECT_EQ(GroupCellOverlay(1000, 60, 600, 12000, 5000, 255).left, 60 + 5120);
    // 5300 + 120 passes the limit of 12000 - 6660 = 5340, from which a 6600 wide box would end at
    // 11940. The 1300 wide box is set to end there too, at 10640 plus the offset 60. A cell at
    // 5000 gives 5120 and stays below the limit.
    EXPECT_EQ(GroupCellOverlay(1000, 60, 600, 12000, 5300, 255).left, 60 + 12000 - 6660 + 6600 - 1300);
    EXPECT_EQ(GroupCellOverlay(1000, 60, 600, 12000, 5300, 255).top, 600 + 255 - 30);
    // The overlay is needed while the column is narrower than the text plus 72, so 1072 is the
    // first width that does without it.
    EXPECT_TRUE(GroupOverlayNeeded(1000, 1071));
    EXPECT_FALSE(GroupOverlayNeeded(1000, 1072));
}

TEST_P(frmGroupsTest, AClickedCellTooLongForItsColumnShowsTheWholeText)
{
    GroupRecord record;
    record.groupName = QStringLiteral("Short");
    record.attendees = 2;
    record.arrivalDate = {2024, 5, 10};
    record.departureDate = {2024, 5, 10};
    record.notes = QString(400, QLatin1Char('n'));
    ASSERT_TRUE(InsertGroup(record));
    frmGroups window;
    window.Form_Load();
    // A child widget reports isVisible only when its window is shown, so without this the overlay
    // checks could not succeed.
    window.show();
    clickCell(window, 1, 0);
    EXPECT_FALSE(window.txtOverlay->isVisible());
    clickCell(window, 1, 6);
    EXPECT_TRUE(window.txtOverlay->isVisible());
    EXPECT_EQ(window.txtOverlay->toPlainText(), record.notes);
    window.grdGroup_MouseMove();
    EXPECT_FALSE(window.txtOverlay->isVisible());
}

// Opens the details window through the handler and reports what it was opened on.
struct Opened
{
    // Stays false when no modal window opens, and is also false when the one that opens is not the
    // details window.
    bool shown = false;
    QString id;
    QString name;
};

TEST_P(frmGroupsTest, AddAndADoubleClickOpenTheDetailsOnANewGroupOrTheRow)
{
    add("Chess Club", {2024, 5, 8}, {2024, 5, 12});
    frmGroups window;
    window.Form_Load();
    Opened opened;
    const auto capture = [&opened](QObject* shown) {
        auto* details = qobject_cast<frmGroupsD*>(shown);
        opened = {details != nullptr, details ? details->lblGroupID->text() : QString(),
                  details ? details->txtGroupName->text() : QString()};
        return 0;
    };
    prompt.onModal(capture);
    window.grdGroup->setMouseCell(1, 2);
    window.grdGroup_DblClick();
    ASSERT_TRUE(opened.shown);
    EXPECT_EQ(opened.name, QStringLiteral("Chess Club"));
    EXPECT_EQ(opened.id, window.grdGroup->TextMatrix(1, 8));
    EXPECT_EQ(window.lblGroupID->text(), opened.id);
    EXPECT_TRUE(window.grdGroup->HighLight());
    // The group to open is the one the window holds, whatever its hidden label says.
    window.lblGroupID->setText(QStringLiteral("0"));
    EXPECT_EQ(window.groupIdToOpen(), opened.id);

    prompt.onModal(capture);
    window.cmdAdd_Click();
    EXPECT_EQ(opened.id, QStringLiteral("0"));
    // Qt treats a null QString as equal to an empty one, so this holds for an empty name box.
    EXPECT_EQ(opened.name, QString());

    // The heading row opens nothing.
    opened = {};
    window.grdGroup->setMouseCell(0, 2);
    window.grdGroup_DblClick();
    EXPECT_FALSE(opened.shown);
}

TEST_P(frmGroupsTest, AddAndTheDepartedDeleteFollowTheRightsAndGroupSecurity)
{
    struct Case
    {
        const char* who;
        bool authorized;
        bool restricted;
        const char* others; // the user's Others rights, nullptr for no rights row
        bool secure;
        bool commandsShown;
        bool addRefused;
    };
    // The seventh character of the rights string decides whether Add is allowed, and a missing
    // rights row counts as refused. Group security hides both buttons, except for the authorized
    // and the restricted user, who also need no rights row.
    for (const Case& c : {Case{"administrator", true, false, nullptr, true, true, false},
                          Case{"restricted", false, true, nullptr, true, true, false},
                          Case{"with 7", false, false, "1000001", false, true, false},
                          Case{"without 7", false, false, "1000000", false, true, true},
                          Case{"guest viewer", false, false, nullptr, false, true, true},
                          Case{"secured with 7", false, false, "1000001", true, false, false}}) {
        SCOPED_TRACE(c.who);
        logOn(c.authorized, c.restricted, c.others, c.secure);
        frmGroups window;
        window.Form_Load();
        // This window is never shown, so isVisible would be false for both buttons in every case;
        // isHidden reports the state of the button itself.
        EXPECT_EQ(!window.cmdAdd->isHidden(), c.commandsShown);
        EXPECT_EQ(!window.cmdGroupOldDelete->isHidden(), c.commandsShown);
        // prompt is shared by all cases, and texts left from an earlier one would spoil the
        // comparison below.
        prompt.clear();
        if (c.addRefused)
            prompt.answer(Prompt::Answer::Ok);
        else
            prompt.onModal([](QObject*) { return 0; });
        // Called even where the button is hidden: in the last case the handler still opens the
        // window, because it goes by the right and not by the button.
        window.cmdAdd_Click();
        EXPECT_EQ(prompt.texts(),
                  c.addRefused ? QStringList{QStringLiteral("You are not authorized to Add Groups.")} : QStringList{});
        EXPECT_EQ(prompt.modalWindows().size(), c.addRefused ? 0 : 1);
    }
}

TEST_P(frmGroupsTest, DeletingDepartedGroupsAsksThenRefreshesOnlyTheListOfAll)
{
    add("Left yesterday", {2024, 5, 1}, {2024, 5, 9});
    add("Leaves today", {2024, 5, 1}, {2024, 5, 10});
    frmGroups window;
    window.Form_Load();
    window.chkShowAll->setChecked(true);
    window.chkShowAll_Click();
    prompt.answer(Prompt::Answer::No);
    window.cmdGroupOldDelete_Click();
    EXPECT_EQ(column(window, 0).size(), 2);
    EXPECT_TRUE(window.cmdGroupOldDelete->isEnabled());
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Do you wish to delete all Groups with Departure Dates prior to today?")});

    prompt.answer(Prompt::Answer::Yes);
    window.cmdGroupOldDelete_Click();
    // Only departures before today go: 5/9 is deleted, 5/10 stays.
    EXPECT_EQ(column(window, 0), QStringList{QStringLiteral("Leaves today")});
    EXPECT_FALSE(window.cmdGroupOldDelete->isEnabled());

    // Listing a day, the list keeps its rows until it is next filled.
    add("Left last week", {2024, 5, 1}, {2024, 5, 3});
    frmGroups dated;
    dated.Form_Load();
    // Changing the text alone refills the list; no key handler is called here. 5/2 lies inside
    // both remaining stays.
    dated.txtSelect[0]->setText(QStringLiteral("5/2/2024"));
    const QStringList listed = {QStringLiteral("Leaves today"), QStringLiteral("Left last week")};
    ASSERT_EQ(column(dated, 0), listed);
    prompt.answer(Prompt::Answer::Yes);
    dated.cmdGroupOldDelete_Click();
    EXPECT_EQ(column(dated, 0), listed);
    // The old group is gone from the table although the grid still lists it.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 1);
}

TEST_P(frmGroupsTest, ThePrintRequestsTheGroupListWithItsSelectionLine)
{
    frmGroups window;
    window.Form_Load();
    window.imgPrint_DblClick(); // an empty list prints nothing
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    add("Chess Club", {2024, 5, 8}, {2024, 5, 12});
    // The leading zero shows that the selection line repeats the box text as typed and does not
    // reformat the date.
    window.txtSelect[0]->setText(QStringLiteral("05/10/2024"));
    const PrintRequest seen = printed(window);
    EXPECT_EQ(seen.reportName, QStringLiteral("PrintGroupList"));
    EXPECT_EQ(seen.reportTitle, QStringLiteral("Group List"));
    EXPECT_EQ(seen.selection, QStringLiteral("Groups in-house as of 05/10/2024"));
    ASSERT_EQ(seen.grid.rows(), 2);
    EXPECT_EQ(seen.grid.text(0, 1), QStringLiteral("Atttendees"));
    EXPECT_EQ(seen.grid.text(1, 0), QStringLiteral("Chess Club"));

    window.chkShowAll->setChecked(true);
    window.chkShowAll_Click();
    EXPECT_EQ(printed(window).selection, QStringLiteral("Where all Groups were selected"));
}

QUORVEL_DB_TEST_SUITE(frmGroupsTest);

} // namespace
