/*
 * Checks what the group window passes on when a user goes from it to another window, a print, an
 * extract or a linked document. SetUp puts recorders in place of the window's hooks and the
 * desktop opener, and a modal handler notes the windows shown and closes them. The tests call the
 * click handlers directly, then compare the recorded calls, opened paths and print requests with
 * what the window's fields held. Hooks, opener and work folder are shared by the whole process, so
 * SetUp installs them before a window opens and TearDown takes them back.
 */
#include <groups/GroupHandOffs.h>
#include <groups/GroupSchedule.h>
#include <groups/GroupStore.h>
#include <groups/frmGroupsD.h>

#include "GroupWindowTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <export/GroupLogExport.h>
#include <messages/frmEvtMessager.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <printing/PrintWindowBase.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// These two are globals because the opener is a free function with no fixture to reach. They
// outlive a single test, so SetUp resets both.
QStringList g_opened;
bool g_openWorks = true;

// Notes the path before giving its result, so an attempt that fails is counted in g_opened as
// well.
bool recordOpen(const QString& pathOrUrl)
{
    g_opened << pathOrUrl;
    return g_openWorks;
}

// What a print window was asked for.
struct SeenPrint
{
    // Class name taken from the window's meta-object, which tells the two print windows apart.
    QString window;
    PrintRequest request;
};

// The recorders write into this fixture's members, so a test reads its results from there after
// calling a click handler.
class frmGroupsDHandOffsTest : public GroupWindowTest
{
protected:
    void SetUp() override
    {
        GroupWindowTest::SetUp();
        // The extract is written under this path, so it points to a scratch folder, which must
        // exist before the first write.
        gWorkAreaPath = TestScratchFolder(QStringLiteral("group_handoffs"));
        QDir().mkpath(gWorkAreaPath);
        g_opened.clear();
        g_openWorks = true;
        SetUrlOpener(&recordOpen);
        // The pick lists are filled from these rows when a window loads, so they are stored before
        // a test opens one. Gil is the manager of the stored group; Sue and Ballroom are chosen by
        // tests.
        for (const auto& [kind, value] : {std::pair{"GroupMgr", "Gil"}, std::pair{"GroupMgr", "Hal"},
                                          std::pair{"SalesMgr", "Sue"}, std::pair{"Venue", "Ballroom"}})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                  {QLatin1String(kind), QLatin1String(value)}));
        auto& hooks = groupWindowHooks();
        // The row is added inside the hook, so it shows up in the window's list only if the window
        // reads its documents again after the hook returns.
        hooks.openDocumentLinks = [this](QWidget*, const GroupHandOff& group) {
            calls << QStringLiteral("links %1 %2").arg(group.groupId).arg(group.groupName);
            // The user adds a link while the window is open.
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, "
                                     "FileName2) VALUES (?, 'G', 'Rooming list', 'rooming.xls', '')"),
                      {group.groupId});
        };
        hooks.openReservation = [this](QWidget*, const GroupReservationRequest& request) {
            calls << QStringLiteral("reservation %1|%2|%3").arg(request.eventDate, request.venue, request.groupName);
        };
        // Stands in for filling the itinerary grid. It cuts the grid to its heading row first, and
        // a false result tells the window that the group has no entries to print.
        hooks.printItineraries = [this](qint32 printedGroupId, MSFlexGrid& grid) {
            calls << QStringLiteral("itineraries %1").arg(printedGroupId);
            grid.setRows(1);
            if (!itineraryRows)
                return false;
            // Tabs separate the cells: cell 0 is the date 5/11/2024, cell 3 is 5/10/2024 and cell
            // 4 is Jo Ames, which the itinerary test looks up in row 1.
            grid.AddItem(QStringLiteral("5/11/2024\t09:00\tSpa\t5/10/2024\tJo Ames\t7\tMassage\t3\t12\t0"));
            return true;
        };
        hooks.openGroupLog = [this](QWidget*, const GroupLogOpening& opening) {
            // The three texts go in with a single arg call, so a percent sign inside a group name
            // could not be taken for a later placeholder.
            calls << QStringLiteral("entry set %1 %2 %3 %4").arg(opening.groupId).arg(opening.groupName,
                                                                              opening.fromDate, opening.toDate);
            scheduleRows = opening.scheduleRows;
        };
        // Many tests here provoke a message box without queueing an answer for it first.
        prompt.allowUnexpected();
        watchWindows();
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they have to go before it is destroyed; a later test
        // would otherwise call into a dead object.
        groupWindowHooks() = {};
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        GroupWindowTest::TearDown();
    }
    // The stored group "Chess Club" with one schedule entry, opened from its list row.
    std::unique_ptr<frmGroupsD> openStored()
    {
        // Stores the group and fills the list row that the window opens from. The schedule entry
        // follows before Form_Load, so the window finds it when it loads its grid.
        groupId = storeChessClub(list);
        EXPECT_TRUE(InsertGroupScheduleEntry(
            {0, groupId, {2024, 5, 11}, QStringLiteral("09:00"), QStringLiteral("10:30"), QStringLiteral("Opening"),
             QStringLiteral("Ballroom")}));
        auto window = std::make_unique<frmGroupsD>(list);
        window->Form_Load();
        return window;
    }
    std::unique_ptr<frmGroupsD> openNew()
    {
        // An id of 0 in the list row makes the window start on a new, unsaved group.
        list.id = QStringLiteral("0");
        auto window = std::make_unique<frmGroupsD>(list);
        window->Form_Load();
        return window;
    }
    // Records every window shown modally and closes it at once.
    void watchWindows()
    {
        // Print windows are matched by their common base class, and the class name then says which
        // one was shown. A reminder adds two items to calls, a marker and its text, so a test must
        // expect a count of two.
        prompt.onModal([this](QObject* shown) {
            if (auto* print = dynamic_cast<PrintWindowBase*>(shown))
                prints.append({QLatin1String(shown->metaObject()->className()), print->request()});
            else if (auto* reminder = qobject_cast<frmEvtMessager*>(shown))
                calls << QStringLiteral("reminder") << reminder->txtMessageText->toPlainText();
            else if (qobject_cast<frmAbout*>(shown))
                calls << QStringLiteral("about");
            // Registers the handler again from inside itself, so that a second window shown by the
            // same test is recorded too.
            watchWindows();
            return 0;
        });
    }
    // Clearing the prompt is followed by a new registration of the handler, so windows shown
    // afterwards are still recorded. The calls, prints and opened paths stay as they are.
    void clearMessages()
    {
        prompt.clear();
        watchWindows();
    }
    // Everything the hand-offs reached: hooks, opened files and print windows.
    int reached() const { return static_cast<int>(calls.size() + g_opened.size() + prints.size()); }

    FakeList list;
    // Stays 0 until openStored has stored the group.
    qint32 groupId = 0;
    QStringList calls;
    QList<SeenPrint> prints;
    QList<QStringList> scheduleRows;
    // Set to false to make the itinerary hook report a group without entries.
    bool itineraryRows = true;
};

// Runs six hand-offs under four logons each. A logon that lacks the right must see exactly the
// refusal and reach nothing, and the other three must reach at least one recorder.
TEST_P(frmGroupsDHandOffsTest, EachRightGuardsItsHandOffAndAdministratorsAndRestrictedUsersPass)
{
    struct Case
    {
        const char* name;
        // Counted from 1, so position 9 is index 8 of the string.
        int position; // of the "Others" rights string
        const char* refusal;
        std::function<void(frmGroupsD&)> run;
    };
    const QList<Case> cases = {
        {"links", 9, "You are not authorized to work with Linked Documents.", [](frmGroupsD& w) { w.cmdDocLink_Click(); }},
        {"open a document", 22, "You are not authorized to View Group Linked Documents.",
         [](frmGroupsD& w) {
             w.grdDocument->setRow(1);
             w.grdDocument_DblClick();
         }},
        {"letterhead print", 10, "You are not authorized to print Group Information.",
         [](frmGroupsD& w) { w.imgPrint_DblClick(0); }},
        {"plain print", 10, "You are not authorized to print Group Information.",
         [](frmGroupsD& w) { w.imgPrint_DblClick(1); }},
        {"itineraries", 10, "You are not authorized to print Group Information.",
         [](frmGroupsD& w) { w.imgItinerary_DblClick(); }},
        {"extract", 10, "You are not authorized to extract Group Logbook Information.",
         [](frmGroupsD& w) { w.imgCSV_DblClick(); }},
    };
    auto window = openStored();
    // A web link is used here, so the open goes to the recorder without a file having to exist.
    Sql::exec(db(), QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, FileName2) "
                                   "VALUES (?, 'G', 'Menu', 'https://example.com/menu', '')"),
              {groupId});
    window->cmdDocLink_Click(); // lists the document
    // The heading, the Menu link stored above and the Rooming list link that the hook added make
    // three rows.
    ASSERT_EQ(window->grdDocument->Rows(), 3);
    const QString allRights(30, QLatin1Char('1'));
    for (const Case& c : cases) {
        QString without = allRights;
        // Takes away one right and leaves the other 29, so a handler that looked at a wrong
        // position would let this logon through and fail the test.
        without[c.position - 1] = QLatin1Char('0');
        struct Logon
        {
            const char* who;
            bool authorized, restricted;
            QString others;
            bool passes;
        };
        // The last two logons have no rights string at all, which shows that they pass by their
        // flags and not by a position in the string.
        const Logon logons[] = {{"without the right", false, false, without, false},
                                {"with the right", false, false, allRights, true},
                                {"administrator", true, false, QString(), true},
                                {"restricted", false, true, QString(), true}};
        for (const Logon& logon : logons) {
            // An empty string is passed as a null pointer, meaning no rights. The temporary byte
            // array lives until the call has returned, so its pointer is valid for the call.
            logOn(logon.authorized, logon.restricted,
                  logon.others.isEmpty() ? nullptr : logon.others.toLatin1().constData(), false);
            clearMessages();
            const int before = reached();
            c.run(*window);
            // The whole list is compared, so a refusal with a second message after it would not
            // count as refused.
            const bool refused = prompt.texts() == QStringList{QLatin1String(c.refusal)};
            EXPECT_EQ(refused, !logon.passes) << c.name << ", " << logon.who;
            EXPECT_EQ(reached() > before, logon.passes) << c.name << ", " << logon.who;
        }
    }
}

// Links and itineraries need a stored group id, while the prints and the extract need only a name
// in the box.
TEST_P(frmGroupsDHandOffsTest, AGroupNotYetSavedIsRefusedTheLinksAndItinerariesButPrintsByItsName)
{
    auto window = openNew();
    window->cmdDocLink_Click();
    window->imgItinerary_DblClick();
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Please <Save> this Group before working with Linked Documents.  Thank you."),
                           QStringLiteral("The Group must be saved before itineraries can be printed.")}));
    // Without a name the prints and the extract do nothing; with one they run for the unsaved group.
    window->imgPrint_DblClick(0);
    window->imgCSV_DblClick();
    // Covers the four clicks so far: the two refused ones never called their hooks, and the two
    // without a name ended silently.
    EXPECT_EQ(reached(), 0);
    // Blanks alone count as no name.
    window->txtGroupName->setText(QStringLiteral("  "));
    window->imgPrint_DblClick(1);
    EXPECT_EQ(reached(), 0);
    window->txtGroupName->setText(QStringLiteral("Newcomers"));
    window->imgPrint_DblClick(1);
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0].request.context.text(QStringLiteral("frmGroupsD"), QStringLiteral("txtGroupName")),
              QStringLiteral("Newcomers"));
}

// Changes fields without saving, then checks that both print requests carry those values and the
// schedule grid. Index 0 leads to frmPrintLH and index 1 to frmPrintObj.
TEST_P(frmGroupsDHandOffsTest, TheDetailsPrintsCarryTheWindowAsItStandsOnTheirPrintWindow)
{
    auto window = openStored();
    window->txtAttendees->setText(QStringLiteral("40")); // not saved
    window->txtNotes->setPlainText(QStringLiteral("Late check-in\nVIP"));
    window->cboSalesManager->setCurrentIndex(window->cboSalesManager->findText(QStringLiteral("Sue")));
    window->imgPrint_DblClick(0);
    window->imgPrint_DblClick(1);
    ASSERT_EQ(prints.size(), 2);
    EXPECT_EQ(prints[0].window, QStringLiteral("frmPrintLH"));
    EXPECT_EQ(prints[1].window, QStringLiteral("frmPrintObj"));
    for (const SeenPrint& seen : prints) {
        const PrintRequest& r = seen.request;
        EXPECT_EQ(r.reportName, QStringLiteral("PrintGroupDetails"));
        EXPECT_EQ(r.reportTitle, QStringLiteral("Group Details"));
        // Looks up a control's text in the request by window and control name; an element of a
        // control array is named with its index, as in txtSelect(1).
        const auto field = [&r](const char* control) {
            return r.context.text(QStringLiteral("frmGroupsD"), QLatin1String(control));
        };
        EXPECT_EQ(field("txtAttendees"), QStringLiteral("40"));
        EXPECT_EQ(field("txtSelect(1)"), window->txtSelect[1]->text());
        EXPECT_EQ(field("cboGroupManager"), QStringLiteral("Gil"));
        EXPECT_EQ(field("cboSalesManager"), QStringLiteral("Sue"));
        EXPECT_EQ(field("txtNotes"), QStringLiteral("Late check-in\nVIP"));
        // Row 0 is the heading and row 1 the one entry that openStored added.
        ASSERT_EQ(r.grid.rows(), 2);
        EXPECT_EQ(r.grid.text(1, GroupScheduleColumn::What), QStringLiteral("Opening"));
        EXPECT_EQ(r.grid.text(1, GroupScheduleColumn::Where), QStringLiteral("Ballroom"));
    }
    // The flag has to be down again after a print, or no further print could be started from this
    // window.
    EXPECT_FALSE(window->mPrintBusy);
    // While a print is under way a further double-click does nothing.
    window->mPrintBusy = true;
    window->imgPrint_DblClick(0);
    EXPECT_EQ(prints.size(), 2);
}

// The hook is asked on both clicks, but only the second, with its rows filled, leads to a print
// window.
TEST_P(frmGroupsDHandOffsTest, TheItineraryPrintReadsTheFilledGridAndAGroupWithoutEntriesIsRefused)
{
    auto window = openStored();
    itineraryRows = false;
    window->imgItinerary_DblClick();
    ASSERT_EQ(prompt.messages().size(), 1);
    const Prompt::Message& notice = prompt.messages().first();
    EXPECT_EQ(notice.text, QStringLiteral("This group must be associated with one or more Logbook \nEntries before "
                                          "itineraries can be printed."));
    EXPECT_EQ(notice.title, QStringLiteral("No Associated Logbook Entries"));
    EXPECT_EQ(notice.icon, Prompt::Icon::Information);
    EXPECT_TRUE(prints.isEmpty());

    itineraryRows = true;
    window->imgItinerary_DblClick();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("itineraries %1").arg(groupId),
                                  QStringLiteral("itineraries %1").arg(groupId)}));
    // The first click added nothing here, so the single request belongs to the second.
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0].window, QStringLiteral("frmPrintLH"));
    EXPECT_EQ(prints[0].request.reportName, QStringLiteral("PrintGroupItineraries"));
    EXPECT_EQ(prints[0].request.reportTitle, QStringLiteral("Group Itineraries"));
    ASSERT_EQ(prints[0].request.grid.rows(), 2);
    EXPECT_EQ(prints[0].request.grid.text(0, 0), QStringLiteral("Refer Date"));
    EXPECT_EQ(prints[0].request.grid.text(1, 4), QStringLiteral("Jo Ames"));
}

// Follows the extract through four clicks: written and opened, written with no program to open it,
// ignored while busy, and failed.
TEST_P(frmGroupsDHandOffsTest, TheExtractWritesTheGroupsFileAndOpensIt)
{
    auto window = openStored();
    window->txtGroupName->setText(QStringLiteral("Chess Club (renamed)")); // the heading shows the box
    window->imgCSV_DblClick();
    const QString path = gWorkAreaPath + kGroupLogExtractFile;
    EXPECT_EQ(g_opened, QStringList{path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the start of the first line is compared. It holds the name from the box, not the stored
    // one, and the arrival day 5/10/2024 written as 2024/05/10.
    EXPECT_TRUE(file.readLine().startsWith("\"Group Name:\",\"Chess Club (renamed)\",\"\",\"Arriving:\",\"2024/05/10\""));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_FALSE(window->mCSVBusy);

    // Without a program for the file, the desk is told where it is.
    g_openWorks = false;
    window->imgCSV_DblClick();
    EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(path)});
    window->mCSVBusy = true;
    window->imgCSV_DblClick();
    // Two attempts were recorded, the first click and the one that could not open the file; the
    // click made while busy added none.
    EXPECT_EQ(g_opened.size(), 2);

    // A failed extract keeps the earlier file and opens nothing.
    window->mCSVBusy = false;
    prompt.clear();
    QFile::remove(path);
    // A folder now has the file's name, so the file cannot be opened for writing and the extract
    // fails.
    QDir().mkpath(path);
    prompt.answer(Prompt::Answer::Ok);
    window->imgCSV_DblClick();
    EXPECT_EQ(g_opened.size(), 2);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("BuildAllGroupLogsCSV")));
}

// A link belongs to the group only if both its number and its source type match. The E row has the
// group's number and still must not be listed.
TEST_P(frmGroupsDHandOffsTest, LinksAreTheGroupsOwnAndADoubleClickOpensTheChosenDocument)
{
    auto window = openStored();
    // Another owner's link under the same number is not the group's.
    Sql::exec(db(), QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, FileName2) "
                                   "VALUES (?, 'E', 'Event sheet', 'event.doc', '')"),
              {groupId});
    window->grdDocument_DblClick(); // the heading row only: nothing opens
    EXPECT_TRUE(g_opened.isEmpty());
    window->cmdDocLink_Click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("links %1 Chess Club").arg(groupId)});
    // The heading and the G link from the hook are listed; the E link would have made it three.
    ASSERT_EQ(window->grdDocument->Rows(), 2);
    EXPECT_EQ(window->grdDocument->TextMatrix(1, 0), QStringLiteral("Rooming list"));
    window->grdDocument->setRow(1);
    window->grdDocument_DblClick();
    // The desktop is handed the file the link names, with its full path.
    EXPECT_EQ(g_opened, QStringList{QFileInfo(QStringLiteral("rooming.xls")).absoluteFilePath()});
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The text must come from the window's boxes, since the 40 typed here was never stored.
TEST_P(frmGroupsDHandOffsTest, TheReminderReadsTheUnsavedGroupWhileTheFlagIsUp)
{
    auto window = openStored();
    window->txtAttendees->setText(QStringLiteral("40"));
    window->imgReminder_DblClick();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringLiteral("reminder"));
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Please Note the following Group information:")));
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Attendees:   40")));
    window->imgIcon_DblClick();
    EXPECT_EQ(calls.last(), QStringLiteral("about"));
}

// The date cases run as an ordinary user, so the refusal of guests and restricted users cannot
// hide the result of the date check.
TEST_P(frmGroupsDHandOffsTest, TheReservationNeedsADateAndIsRefusedToGuestsAndRestrictedUsers)
{
    auto window = openStored();
    window->cboVenue->setCurrentIndex(window->cboVenue->findText(QStringLiteral("Ballroom")));
    const QString firstMeeting = QStringLiteral("Please select the Event or Meeting first.  Thank you.");
    const QString refusal =
        QStringLiteral("As a Guest or Restricted User you do not have the ability to use Reservations.  Thank you.");
    struct Case
    {
        const char* user;
        bool restricted;
        const char* date;
        QString message; // empty: the reservation window opens
    };
    const Case cases[] = {
        {"Guest Viewer", false, "5/11/2024", refusal}, {"Pat Desk", true, "5/11/2024", refusal},
        {"Pat Desk", false, "", firstMeeting},         {"Pat Desk", false, "next week", firstMeeting},
        {"Pat Desk", false, " 5/11/2024", QString()},
    };
    for (const Case& c : cases) {
        gConciergeName = QLatin1String(c.user);
        StoreLogonFlags(gAuthorized, c.restricted);
        window->txtSelect[3]->setText(QLatin1String(c.date));
        clearMessages();
        // Emptied for each case, so the count is exactly 0 or 1 and the final check sees only the
        // last case.
        calls.clear();
        window->imgResCheck_Click();
        EXPECT_EQ(prompt.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.date;
        EXPECT_EQ(calls.size(), c.message.isEmpty() ? 1 : 0) << c.date;
    }
    // The date is passed on as typed: its leading blank passes the check and gives the two blanks
    // after the word reservation.
    EXPECT_EQ(calls, QStringList{QStringLiteral("reservation  5/11/2024|Ballroom|Chess Club")});
}

// Expects the id, name and both dates from the window's boxes, along with the schedule rows.
TEST_P(frmGroupsDHandOffsTest, TheEntrySetOpensOnTheGroupItsDatesAndSchedule)
{
    auto window = openStored();
    window->txtSelect[2]->setText(QStringLiteral("5/15/2024")); // as typed, saved or not
    window->cmdLogbook_Click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("entry set %1 Chess Club %2 5/15/2024")
                                     .arg(groupId)
                                     .arg(window->txtSelect[1]->text())});
    ASSERT_EQ(scheduleRows.size(), 1);
    EXPECT_EQ(scheduleRows[0].value(GroupScheduleColumn::What), QStringLiteral("Opening"));
    // A row comes over with one value for each grid column, so the receiver can index it by
    // GroupScheduleColumn.
    EXPECT_EQ(scheduleRows[0].size(), GroupScheduleColumn::Count);
    SaveWindowShot(window.get(), QStringLiteral("frmGroupsD-handoffs"));
}

// TEST_P cases run only for a suite that has been instantiated with parameters, so the fixture has
// to be named here.
QUORVEL_DB_TEST_SUITE(frmGroupsDHandOffsTest);

} // namespace
