// The result grids of the main window: clicks and the details box, the right-button menus,
// and opening and adding records.
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <logbook/LogbookGridRow.h>
#include <mainwindow/GridDetailBox.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include "MainWindowFixture.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <stdexcept>

namespace {

// One input and the box expected for it. The text width and both box sizes are in twips, 15 to the
// pixel.
struct BoxCase
{
    double text;
    // True for the large box of a Description cell, whose size does not depend on the text width.
    bool description;
    int width;
    int height;
};

class DetailBoxTest : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(DetailBoxTest, WidthAndHeightFollowTheTextWithHalvesToEven)
{
    const BoxCase c = GetParam();
    const DetailBoxSize size = DetailBoxTwips(c.text, c.description);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
}

// The expected widths are the text plus 300, capped at 6000. Past the cap, the height is 285 plus
// 210 for each (text + 300) / 6000, rounded with halves to even. 8700 gives 1.5, rounded to 2, so
// 705; 14700 gives 2.5, also 2, so 705 again; 20700 gives 3.5, rounded to 4, so 1125. 5700 just
// fits the cap and keeps the single height of 285, while 5701 adds one step.
INSTANTIATE_TEST_SUITE_P(Cases, DetailBoxTest,
                         ::testing::Values(BoxCase{1000, false, 1300, 285}, BoxCase{5700, false, 6000, 285},
                                           BoxCase{5701, false, 6000, 495}, BoxCase{8700, false, 6000, 705},
                                           BoxCase{14700, false, 6000, 705}, BoxCase{20700, false, 6000, 1125},
                                           BoxCase{50, true, 6000, 2400}));

TEST(DetailBoxNeededTest, ACellNeedsTheBoxOnlyWhenItsTextAndMarginPassTheColumn)
{
    // The margin is 100: 2150 + 100 equals the column width of 2250 and still fits, and one more
    // does not.
    EXPECT_FALSE(DetailBoxNeeded(2150, 2250));
    EXPECT_TRUE(DetailBoxNeeded(2151, 2250));
}

// Puts the whole main window on screen with its grids filled by hand, so clicks can be replayed
// without running a search. Tests set the mouse cell and call the window's handlers directly; what
// opens as a result is caught by the logbook hook or by the scripted prompt.
class frmSearchGridTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Records the request to open a logbook entry in place of showing a window, so tests can
        // check the arguments. It is set before load(), and a test may replace it with its own.
        frmSearch::hooks().showLogbook = [this](const LogbookOpening& opening, LogbookListHost*) {
            openings << opening;
        };
        load();
        window->resize(1200, 800);
        window->show();
    }
    // Fills a grid's rows (after its heading row) with the given cells.
    MSFlexGrid* fill(int index, const QList<QStringList>& rows)
    {
        MSFlexGrid* grid = window->grdSearch[index];
        // The logbook rows are addressed by LogbookGrid column, so the grid needs all its columns
        // before the cells are written.
        if (index == 2)
            grid->setCols(LogbookGrid::kColumnCount);
        fillRows(grid, rows);
        // Leaves the first data row current. Tests rely on this both to open a row without
        // clicking it and to see whether a click moved the selection. The rows passed in must
        // therefore not be empty.
        grid->setRow(1);
        return grid;
    }
    QStringList column(int index, int col) const
    {
        QStringList cells;
        // Starts at 1 to leave out the heading row.
        for (int r = 1; r < window->grdSearch[index]->Rows(); ++r)
            cells << window->grdSearch[index]->TextMatrix(r, col);
        return cells;
    }
    void clickAt(int index, int row, int col)
    {
        // The handler takes no cell of its own, so the cell under the mouse has to be set before
        // it is called.
        window->grdSearch[index]->setMouseCell(row, col);
        window->grdSearch_Click(index);
    }
    void rightClickAt(int index, int row)
    {
        window->grdSearch[index]->setMouseCell(row, 0);
        window->grdSearch_MouseUp(index, Qt::RightButton);
    }
    // A logbook row: its name, its Description cell and its LogID.
    static QStringList logRow(const QString& name, const QString& description, qint32 logId)
    {
        // Starts with an empty text for every column, so cells a test does not set read as blank.
        QStringList cells(LogbookGrid::kColumnCount);
        cells[LogbookGrid::LastName] = name;
        cells[LogbookGrid::Description] = description;
        cells[LogbookGrid::LogId] = QString::number(logId);
        return cells;
    }

    // Filled by the hook set in SetUp, one entry for each opening asked for.
    QList<LogbookOpening> openings;
    // Stands in for the user: runs the queued handlers when a modal window or menu is shown, and
    // keeps the message texts.
    ScriptedPrompt prompt;
};

TEST_P(frmSearchGridTest, OnlyTheAllowedHeadingsSort)
{
    logOn(UserKind::Administrator);
    fill(0, {{QStringLiteral("beta")}, {QStringLiteral("Alpha")}, {QStringLiteral("gamma")}});
    // Row 0 is the heading row, so this is a click on the heading of column 0.
    clickAt(0, 0, 0);
    EXPECT_EQ(column(0, 0), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));

    fill(1, {{QStringLiteral("b")}, {QStringLiteral("a")}});
    clickAt(1, 0, 0);
    EXPECT_EQ(column(1, 0), QStringList({QStringLiteral("b"), QStringLiteral("a")})) << "events headings do not sort";

    // The descriptions run against the LogIDs, so a sort by Description would show up as 2, 1.
    fill(2, {logRow(QStringLiteral("Zed"), QStringLiteral("b"), 1),
             logRow(QStringLiteral("Amy"), QStringLiteral("a"), 2)});
    clickAt(2, 0, LogbookGrid::Description);
    EXPECT_EQ(column(2, LogbookGrid::LogId), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    clickAt(2, 0, LogbookGrid::LogId);
    EXPECT_EQ(column(2, LogbookGrid::LogId), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // With Element ticked the Description column holds element values, and now its heading does
    // sort: "a" belongs to LogID 2, which moves to the top.
    window->chkElement->setChecked(true);
    clickAt(2, 0, LogbookGrid::Description);
    EXPECT_EQ(column(2, LogbookGrid::LogId), QStringList({QStringLiteral("2"), QStringLiteral("1")}))
        << "the Description column sorts while Element is ticked";
    clickAt(2, 0, LogbookGrid::LastName);
    EXPECT_EQ(column(2, LogbookGrid::LastName), QStringList({QStringLiteral("Amy"), QStringLiteral("Zed")}));
}

TEST_P(frmSearchGridTest, ACutOffCellShowsTheBoxUntilThePointerMoves)
{
    logOn(UserKind::Administrator);
    const QString longText = QStringLiteral("A restaurant with a very long name indeed ").repeated(6);
    // Row 1 has short cells that fit; row 2 has a text far wider than its column.
    fill(0, {{QStringLiteral("Al"), QStringLiteral("x")}, {longText}});
    // The box opens at this point, which is set by hand because no real mouse moves here.
    window->mGridCursor = QPoint(50, 60);

    clickAt(0, 1, 1);
    EXPECT_TRUE(window->txtOverlay->isHidden()) << "a cell that fits shows no box";
    MSFlexGrid* grid = window->grdSearch[0];
    // The click still has to select its cell, even though no box is shown.
    EXPECT_EQ(std::make_pair(grid->Row(), grid->Col()), std::make_pair(1, 1));

    clickAt(0, 2, 0);
    ASSERT_FALSE(window->txtOverlay->isHidden());
    EXPECT_EQ(window->txtOverlay->toPlainText(), longText);
    // Pixels times 15 gives twips, the unit in which the box is sized. The window's own font is
    // measured, so the check holds whatever font the machine has.
    const double measured = QFontMetrics(window->font()).horizontalAdvance(longText) * 15.0;
    const DetailBoxSize size = DetailBoxTwips(measured, false);
    // Back to pixels: the widest box, 6000 twips, is 400 pixels.
    EXPECT_EQ(window->txtOverlay->size(), QSize(size.width / 15, size.height / 15));
    EXPECT_EQ(window->txtOverlay->pos(), QPoint(50, 60));
    SaveWindowShot(window.get(), QStringLiteral("frmSearch_detailBox"));

    window->grdSearch_MouseMove(0);
    EXPECT_TRUE(window->txtOverlay->isHidden());
}

TEST_P(frmSearchGridTest, TheDescriptionCellShowsTheWholeEntryInTheLargeBox)
{
    logOn(UserKind::Administrator);
    // The continuation of entry 41. The grid cell holds only the beginning, so the box has to join
    // the cell text and this row.
    ASSERT_TRUE(Sql::exec(Db::main(),
                          QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, 1, ?)"),
                          {41, QStringLiteral(" and the rest of it")}));
    gCurrentTab = 2;
    fill(2, {logRow(QStringLiteral("Smith"), QStringLiteral("Dinner"), 41)});
    clickAt(2, 1, LogbookGrid::Description);
    ASSERT_FALSE(window->txtOverlay->isHidden());
    // The fixed Description size of 6000 by 2400 twips, divided by 15.
    EXPECT_EQ(window->txtOverlay->size(), QSize(400, 160));
    EXPECT_TRUE(window->txtOverlay->toPlainText().startsWith(QStringLiteral("Dinner")));
    EXPECT_TRUE(window->txtOverlay->toPlainText().endsWith(QStringLiteral("the rest of it")));
    // The box carries the LogID of the entry it shows.
    EXPECT_EQ(window->txtOverlay->property("Tag").toInt(), 41);

    // With a category and the element search the cell holds the element value: only that shows.
    window->cboCategory->addItem(QStringLiteral("Dining"));
    window->cboCategory->setCurrentIndex(0);
    window->chkElement->setChecked(true);
    fill(2, {logRow(QStringLiteral("Smith"), QStringLiteral("Table 4"), 41)});
    clickAt(2, 1, LogbookGrid::Description);
    // Entry 41 still has its continuation row, but it must not be appended to an element value.
    EXPECT_EQ(window->txtOverlay->toPlainText(), QStringLiteral("Table 4"));
    EXPECT_EQ(window->txtOverlay->size(), QSize(400, 160));
}

TEST_P(frmSearchGridTest, RightClickMenusAreOfferedOnDataRowsToUsersOtherThanTheGuestViewer)
{
    // Gives contact 7 a web site and leaves contact 8 without one, so the web site item of the
    // menu must show for the first and stay hidden for the second. The address is split over the
    // two file name columns.
    ASSERT_TRUE(Sql::exec(Db::main(),
                          QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, "
                                         "FileName2) VALUES (?, ?, ?, ?, ?)"),
                          {7, QStringLiteral("C"), QStringLiteral("Web Site"), QStringLiteral("https://"),
                           QStringLiteral("example.org")}));
    QStringList menus;
    QList<bool> webSiteShown;
    // Queues more handlers than there should be menus, so a menu too many would appear in the
    // recorded list instead of going unnoticed.
    for (int i = 0; i < 8; ++i) {
        prompt.onModal([&](QObject* shown) {
            if (auto* menu = qobject_cast<QMenu*>(shown)) {
                menus << menu->objectName() + QLatin1Char('/') + menu->defaultAction()->text();
                // Read while the menu is open, since the item is shown or hidden to suit the
                // contact that was clicked. The 0 returned afterwards picks no action.
                webSiteShown << window->mnuDialerWebSite->isVisible();
            }
            return 0;
        });
    }
    prompt.allowUnexpected();
    // Nine cells, because the ContactID is kept in column 8 of the contacts grid.
    QStringList contact(9);
    contact[8] = QStringLiteral("7");
    QStringList other(9);
    other[8] = QStringLiteral("8");

    logOn(UserKind::GuestViewer);
    gCurrentTab = 0;
    MSFlexGrid* grid = fill(0, {contact, other});
    // Row 2 is clicked while row 1 is current, so a selection made in spite of the refusal would
    // be seen.
    rightClickAt(0, 2);
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_EQ(grid->Row(), 1) << "the guest viewer's right click selects nothing";

    logOn(UserKind::Ordinary);
    gCurrentTab = 0;
    fill(0, {contact, other});
    rightClickAt(0, 1);
    rightClickAt(0, 2);
    // The heading row offers no menu, so only the two clicks above add to the list.
    rightClickAt(0, 0);
    gCurrentTab = 2;
    fill(2, {logRow(QStringLiteral("Smith"), QString(), 41)});
    rightClickAt(2, 1);
    // Only the heading row is left, so a click reported for row 1 has no data row under it and
    // must offer nothing.
    window->grdSearch[2]->setRows(1);
    rightClickAt(2, 1);
    EXPECT_EQ(menus, QStringList({QStringLiteral("mnuDialer/Create Logbook Entry"),
                                  QStringLiteral("mnuDialer/Create Logbook Entry"),
                                  QStringLiteral("mnuContext/Print Confirmation")}));
    // Only the first two entries come from contact menus; the third was recorded for the logbook
    // menu.
    EXPECT_EQ(webSiteShown.mid(0, 2), QList<bool>({true, false}));

    // The click that ends the menu is swallowed; the next one is a click again.
    const QString longText = QStringLiteral("A long long long text that is cut off ").repeated(5);
    fill(2, {logRow(longText, QString(), 41)});
    clickAt(2, 1, LogbookGrid::LastName);
    EXPECT_TRUE(window->txtOverlay->isHidden());
    // The same cell with the same text as before: that the box shows now proves the first click
    // was swallowed and not judged to fit.
    clickAt(2, 1, LogbookGrid::LastName);
    EXPECT_FALSE(window->txtOverlay->isHidden());
}

TEST_P(frmSearchGridTest, CreateLogbookEntryStartsANewEntryForTheRightClickedContact)
{
    logOn(UserKind::Ordinary);
    gCurrentTab = 0;
    QStringList contact(9);
    contact[8] = QStringLiteral("7");
    QStringList other(9);
    other[8] = QStringLiteral("12");
    fill(0, {contact, other});
    // The window is looking at the archive, but a new entry must be opened in the current logbook.
    window->setWhich(LogSource::Archive);
    // The action is triggered from inside the open menu, as a user's choice would be.
    prompt.onModal([&](QObject* shown) {
        if (qobject_cast<QMenu*>(shown))
            window->mnuDialerCreateLogbook->trigger();
        return 0;
    });
    rightClickAt(0, 2);
    ASSERT_EQ(openings.size(), 1);
    // The contact of the clicked row 2, not the 7 of row 1 that fill() left current.
    EXPECT_EQ(openings[0].pickedContactId, 12);
    EXPECT_EQ(openings[0].source, LogSource::Current);
    // The busy mark has to be down again once the entry has been opened, or it would outlast the
    // action.
    EXPECT_FALSE(window->mDialerLogbookBusy);
}

// One user and the answer expected for each of the two Add buttons, contacts and events.
struct AddCase
{
    const char* name;
    int kind; // MainWindowTest::UserKind
    QStringList rights;
    // Sets both the contact and the event security for the case.
    bool secured;
    const char* contactText; // empty: the window opens
    const char* eventText;
};

TEST_P(frmSearchGridTest, AddingContactsAndEventsIsRefusedInTheOrderOfTheTests)
{
    // The cases pin the order of the refusals. A restricted user without rights gets the
    // restricted text, so that test comes before the one for the right. A guest without rights
    // gets the plain text and a guest with them the guest text, so the right is tested before the
    // guest. Security refuses an ordinary user who holds the rights, but not an administrator.
    const QList<AddCase> cases = {
        {"no right",
         int(UserKind::Ordinary),
         {},
         false,
         "You are not authorized to Add Contacts.",
         "You are not authorized to Add Events."},
        {"restricted",
         int(UserKind::Restricted),
         {},
         false,
         "As a Restricted User you are not authorized\rto maintain contact information.",
         "As a Restricted User you are not authorized\rto maintain event information."},
        {"guest without right",
         int(UserKind::GuestViewer),
         {},
         false,
         "You are not authorized to Add Contacts.",
         "You are not authorized to Add Events."},
        {"guest",
         int(UserKind::GuestViewer),
         {QStringLiteral("Contacts:1"), QStringLiteral("Events:1")},
         false,
         "As a Guest Viewer you are not\rauthorized to maintain contact\rinformation.",
         "As a Guest Viewer you are not\rauthorized to maintain event\rinformation."},
        {"secured",
         int(UserKind::Ordinary),
         {QStringLiteral("Contacts:1"), QStringLiteral("Events:1")},
         true,
         "Authorization control has been selected and\ryou are not authorized to maintain contact\rinformation.",
         "Event maintenance security has been selected\rand you are not authorized to maintain event\r"
         "information."},
        {"secured administrator", int(UserKind::Administrator), {}, true, "", ""},
        {"with right",
         int(UserKind::Ordinary),
         {QStringLiteral("Contacts:1"), QStringLiteral("Events:1")},
         false,
         "",
         ""},
    };
    QStringList opened;
    for (int i = 0; i < 40; ++i) {
        prompt.onModal([&](QObject* shown) {
            opened << shown->objectName();
            return 0;
        });
    }
    prompt.allowUnexpected();
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        logOn(UserKind(c.kind), c.rights);
        // These are globals, so they outlive the window and are put back after the loop.
        gSecureContacts = gSecureEvents = c.secured;
        for (int index : {0, 1}) {
            gCurrentTab = index;
            // One data row, so that a successful add can be seen to empty the grid.
            fill(index, {{QStringLiteral("row")}});
            opened.clear();
            // The prompt gathers texts over all the cases, so a new message is found by comparing
            // with the count before the click.
            const qsizetype before = prompt.texts().size();
            window->cmdAdd_Click(index);
            const QString expected = QString::fromUtf8(index == 0 ? c.contactText : c.eventText);
            if (expected.isEmpty()) {
                EXPECT_EQ(prompt.texts().size(), before);
                EXPECT_EQ(opened,
                          QStringList({index == 0 ? QStringLiteral("frmContactForm") : QStringLiteral("frmEvent")}));
                EXPECT_EQ(window->grdSearch[index]->Rows(), 1) << "the add leaves only the heading row";
            } else {
                // An assertion that stops the test, because last() on an empty list is not
                // allowed.
                ASSERT_EQ(prompt.texts().size(), before + 1);
                EXPECT_EQ(prompt.texts().last(), expected);
                EXPECT_TRUE(opened.isEmpty());
            }
        }
    }
    gSecureContacts = gSecureEvents = false;

    // A restricted administrator may still add logbook entries.
    logOn(UserKind::Restricted);
    // Changes the logon flags after logOn(), which by itself leaves a plain restricted user.
    StoreLogonFlags(true, true);
    gCurrentTab = 2;
    window->cmdAdd_Click(2);
    // The contact and event adds above opened modal windows, so this is the first opening the hook
    // has recorded.
    EXPECT_EQ(openings.size(), 1);
    gAuthorized = false;
}

TEST_P(frmSearchGridTest, AFailingAddEndsInItsErrorBox)
{
    // Replaces the recorder from SetUp, so the failure comes from within the opening of the entry.
    frmSearch::hooks().showLogbook = [](const LogbookOpening&, LogbookListHost*) {
        throw std::runtime_error("Out of memory");
    };
    prompt.allowUnexpected();
    logOn(UserKind::Administrator);
    gCurrentTab = 2;
    window->cmdAdd_Click(2);
    // The exception must not leave the handler. A standard exception carries no error number, so
    // the box shows 0, with the what() text as the description.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Error: 0\r\nOccurred at:  cmdAdd_Click of Form frmSearch\r\n"
                                                         "Description:Out of memory")});
}

TEST_P(frmSearchGridTest, DoubleClicksOpenTheRowOrShowItsMessage)
{
    logOn(UserKind::GuestViewer);
    QStringList opened;
    for (int i = 0; i < 40; ++i) {
        prompt.onModal([&](QObject* shown) {
            opened << shown->objectName();
            return 0;
        });
    }
    prompt.allowUnexpected();
    QStringList event(12);
    // The events grid keeps the event's ID in column 11.
    event[11] = QStringLiteral("33");
    gCurrentTab = 1;
    fill(1, {event});
    // A double click on the box acts on the current row of the current tab, here the row selected
    // by fill(), with no click before it.
    window->txtOverlay_DblClick();
    EXPECT_EQ(window->lblEventID->text(), QStringLiteral("33"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("frmEvent")}));

    gCurrentTab = 3;
    // The message grid has index 4 although tab 3 is current, so grid index and tab number do not
    // agree here. The message text is in its fourth column.
    fill(4, {{QString(), QString(), QString(), QStringLiteral("Call the front desk")}});
    window->grdSearch_DblClick(4);
    EXPECT_FALSE(window->txtLogBookMsg->isHidden());
    EXPECT_EQ(window->txtLogBookMsg->toPlainText(), QStringLiteral("Call the front desk"));

    // The box of a logbook row opens its entry with the marker kept with the row.
    gCurrentTab = 2;
    QStringList row = logRow(QStringLiteral("(VIP) Smith  (CXL)"), QStringLiteral("Dinner"), 41);
    // The name cell shows the marker too, among other text; the opening has to receive it from its
    // own column.
    row[LogbookGrid::ProfileMarker] = QStringLiteral("(VIP)");
    fill(2, {row});
    clickAt(2, 1, LogbookGrid::Description);
    window->txtOverlay_DblClick();
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(window->lblLogBookID->text(), QStringLiteral("41"));
    EXPECT_EQ(openings[0].profileMarker, QStringLiteral("(VIP)"));
    // Opening an existing entry picks no contact, unlike Create Logbook Entry, which passes the
    // clicked one.
    EXPECT_EQ(openings[0].pickedContactId, 0);

    gCurrentTab = 4;
    // On tab 4 there is no row to open, so both counts must stay at the one opening each had
    // before.
    window->txtOverlay_DblClick();
    EXPECT_EQ(openings.size(), 1);
    EXPECT_EQ(opened.size(), 1);
}

// Names the fixture class for instantiation, without which its TEST_P bodies would not run.
QUORVEL_DB_TEST_SUITE(frmSearchGridTest);

} // namespace
