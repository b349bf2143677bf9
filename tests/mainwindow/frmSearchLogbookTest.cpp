// Opening the logbook entry window from the main window, and the rows it writes back.
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmGetContact.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookListHost.h>
#include <logbook/frmLogbook.h>
#include <mainwindow/CommandIds.h>
#include <messages/frmSetMessager.h>
#include <profiles/frmProfileEdit.h>
#include <startup/Options.h>

#include "MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Replaces the showLogbook hook, so an opening is noted in openings instead of bringing up the
// entry window. The tests then play that window themselves: they call entryAdded, entrySaved,
// entryTakenOver and entryDeleted on the captured host and look at what the grid and the status
// pane show.
class frmSearchLogbookTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Set before load(), so the window already finds the recording hook when it comes up.
        frmSearch::hooks().showLogbook = [this](const LogbookOpening& opening, LogbookListHost* list) {
            openings << opening;
            host = list;
        };
        // Emptied just before load(), so a test that finds these two hooks filled knows that
        // loading the window filled them, not an earlier test.
        frmLogbook::hooks().openWindow = {};
        frmLogbook::hooks().pickContact = {};
        load();
    }
    void TearDown() override
    {
        // The hooks are reached without an instance and outlive the window, so whatever load() put
        // there is dropped before the base class takes its part down.
        frmLogbook::hooks().openWindow = {};
        frmLogbook::hooks().pickContact = {};
        MainWindowTest::TearDown();
    }
    // The Logbook list with one row per LogID, the first selected.
    MSFlexGrid* logbookList(const QList<qint32>& ids)
    {
        // Index 2 is the Logbook list, the same number that gCurrentTab carries for that tab.
        MSFlexGrid* grid = window->grdSearch[2];
        grid->setCols(LogbookGrid::kColumnCount);
        // Row 0 is the heading. Shrinking to one row drops earlier entries, so calling this again
        // replaces the list instead of adding to it.
        grid->setRows(1);
        for (qint32 id : ids) {
            LogbookGridRow row;
            row.lastName = QStringLiteral("Guest") + QString::number(id);
            row.logId = id;
            // Who, Complete and the arrival date get values that differ from those a later save
            // carries, so a test can tell a kept cell from an overwritten one.
            row.who = QStringLiteral("ZZ");
            row.complete = true;
            row.arrivalDate = QStringLiteral("1/2/2025");
            // The count before growing is the index of the new row: with only the heading Rows()
            // is 1, so the first id goes to row 1 and the second to row 2.
            const int r = grid->Rows();
            grid->setRows(r + 1);
            const QStringList cells = row.cells();
            for (int col = 0; col < cells.size(); ++col)
                grid->setTextMatrix(r, col, cells[col]);
        }
        // Row 1 exists only if at least one id was given, so ids must not be empty.
        grid->setRow(1);
        return grid;
    }
    // Read from the pane itself, so it can be compared with gLogbookSearchStatus, which has to
    // hold the same text.
    QString statusText() const { return window->statusPane(StatusPane::SearchStatus)->text(); }

    QList<LogbookOpening> openings;
    // Stays null until the showLogbook hook runs; a test has to open an entry once before it can
    // write anything back.
    LogbookListHost* host = nullptr;
};

TEST_P(frmSearchLogbookTest, AddingAnEntryIsRefusedOrOpensANewOneOnTheCurrentLogbook)
{
    gCurrentTab = 2;
    // No rights are granted here, so the first refusal comes from the missing Logbook right. The
    // guest viewer below does hold Logbook:1 and is still refused, with another text: for that
    // kind of user the right does not help.
    logOn(UserKind::Ordinary);
    prompt.answer(Prompt::Answer::Ok);
    window->pbNewLogEntry_Click();
    logOn(UserKind::GuestViewer, {QStringLiteral("Logbook:1")});
    prompt.answer(Prompt::Answer::Ok);
    window->pbNewLogEntry_Click();
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("You are not authorized to Add Logbook Entries."),
                                           QStringLiteral("As a Guest Viewer you are not\rauthorized to add\r"
                                                          "information to the logbook.")}));
    EXPECT_TRUE(openings.isEmpty());

    // A restricted user needs no right.
    logOn(UserKind::Restricted);
    // Two rows, the archive and entry 41 are set up as leftovers that adding has to clear:
    // afterwards the list holds its heading alone, the source is Current, the shown id is 0 and no
    // category is chosen.
    logbookList({41, 42});
    window->setWhich(LogSource::Archive);
    window->m_logbookId.show(41);
    // click() goes through the button, which ignores it while disabled, so this also covers the
    // connection to the handler that the direct calls above bypass.
    window->pbNewLogEntry->click();
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(window->grdSearch[2]->Rows(), 1);
    EXPECT_EQ(window->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_EQ(window->lblLogBookID->text(), QStringLiteral("0"));
    EXPECT_EQ(window->cboCategory->currentIndex(), -1);
    const LogbookOpening& opening = openings[0];
    EXPECT_EQ(opening.from, LogbookOpening::From::MainWindow);
    EXPECT_EQ(opening.currentTab, 2);
    EXPECT_EQ(opening.source, LogSource::Current);
    // The opening carries the very grid shown in the main window, not a copy of it.
    EXPECT_EQ(opening.list, window->grdSearch[2]);
    EXPECT_EQ(opening.pickedContactId, 0);
    EXPECT_NE(host, nullptr);
}

TEST_P(frmSearchLogbookTest, AddAContactOpensTheContactManagerOnANewContact)
{
    logOn(UserKind::Ordinary, {QStringLiteral("Contacts:1")});
    // Two contacts with the second selected, so the final check on row 0 proves that adding took
    // the selection off an existing contact.
    window->grdSearch[0]->setRows(3);
    window->grdSearch[0]->setRow(2);
    QString mode;
    // The mode is read inside the callback, while the contact window is up; the test holds no
    // pointer to that window afterwards.
    prompt.onModal([&](QObject* shown) {
        if (auto* form = qobject_cast<frmContactForm*>(shown))
            mode = form->ContactEditMode;
        return 0;
    });
    window->pbNewContact->click();
    EXPECT_EQ(mode, QStringLiteral("Add"));
    EXPECT_EQ(window->grdSearch[0]->Row(), 0);
}

TEST_P(frmSearchLogbookTest, ADoubleClickedRowHandsOverItsEntryAndTheMarkerKeptWithIt)
{
    gCurrentTab = 2;
    logOn(UserKind::GuestViewer);
    MSFlexGrid* grid = logbookList({41, 42});
    // The name cell is composed text, while the marker also has a column of its own. The opening
    // must carry the plain "(VIP)" and not the whole name cell.
    grid->setTextMatrix(2, LogbookGrid::LastName,
                        LogbookNameCell(QStringLiteral("(VIP)"), QStringLiteral("Smith"), true));
    grid->setTextMatrix(2, LogbookGrid::ProfileMarker, QStringLiteral("(VIP)"));
    grid->setRow(2);
    // A double click keeps the archive as its source, whereas the add button switches back to
    // Current.
    window->setWhich(LogSource::Archive);
    window->grdSearch_DblClick(2);
    ASSERT_EQ(openings.size(), 1);
    // Row 2 holds 42, the second id given to logbookList, so the id follows the selected row and
    // not the first one.
    EXPECT_EQ(window->lblLogBookID->text(), QStringLiteral("42"));
    EXPECT_EQ(openings[0].profileMarker, QStringLiteral("(VIP)"));
    EXPECT_EQ(openings[0].source, LogSource::Archive);
    EXPECT_EQ(openings[0].listLogIdColumn, LogbookGrid::LogId);

    grid->setRows(1);
    window->grdSearch_DblClick(2);
    EXPECT_EQ(openings.size(), 1) << "an empty list opens nothing";
}

TEST_P(frmSearchLogbookTest, SavedAndDeletedEntriesAreWrittenBackToTheirOwnRows)
{
    gCurrentTab = 2;
    logOn(UserKind::Administrator);
    MSFlexGrid* grid = logbookList({41, 42, 43, 44, 45});
    // Adding an entry is how the test gets its host, but it also empties the list, so the five
    // rows are filled in again before anything is written back.
    window->pbNewLogEntry_Click();
    ASSERT_NE(host, nullptr);
    logbookList({41, 42, 43, 44, 45});

    // A new entry goes at the end, columns 0 to 9 in its colour.
    LogbookGridRow row;
    // This one row object is reused to the end of the test. Fields not reassigned keep their
    // values from the step before, which later expectations rely on.
    row.profileMarker = QStringLiteral("(P)");
    row.lastName = QStringLiteral("Smith");
    row.cancelled = true;
    row.logId = 46;
    row.who = QStringLiteral("AD");
    row.description = QStringLiteral("Table for two");
    host->entryAdded(row, 255);
    // One heading, five entries and the new one make 7 rows, and the status counts 6 because the
    // heading is left out.
    ASSERT_EQ(grid->Rows(), 7);
    // The count line follows the rows it counts.
    EXPECT_EQ(statusText(), QStringLiteral("6 Entries were selected"));
    EXPECT_EQ(gLogbookSearchStatus, statusText());
    // The cell joins marker, name and cancellation mark, with two spaces before "(CXL)".
    EXPECT_EQ(grid->TextMatrix(6, LogbookGrid::LastName), QStringLiteral("(P) Smith  (CXL)"));
    EXPECT_EQ(grid->TextMatrix(6, LogbookGrid::LogId), QStringLiteral("46"));
    EXPECT_EQ(grid->cellForeColorAt(6, 0), 255);
    EXPECT_EQ(grid->cellForeColorAt(6, 9), 255);
    // Column 10 reads -1, so the colour stops after column 9.
    EXPECT_EQ(grid->cellForeColorAt(6, 10), -1);

    // A saved entry rewrites its own row, even when another row is selected; the id, the
    // complete flag and the arrival date stay, and a Who already there is kept.
    grid->setRow(1);
    // Id 43 sits in row 3 while row 1 is selected. The row object still says Who "AD", complete is
    // now false and its arrival date was not set, yet the cells must go on showing "ZZ", "True"
    // and "1/2/2025".
    row.logId = 43;
    row.cancelled = false;
    row.complete = false;
    row.firstName = QStringLiteral("Ann");
    // The sortable year-first date travels in the row and the typed one as a separate argument.
    // The Logbook list's SortReferDate column takes the first; the Messages list further down
    // shows the second.
    row.referDate = QStringLiteral("2024/12/20");
    host->entrySaved(row, QStringLiteral("12/20/2024"), 1);
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::LastName), QStringLiteral("(P) Smith"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::FirstName), QStringLiteral("Ann"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::SortReferDate), QStringLiteral("2024/12/20"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::Who), QStringLiteral("ZZ"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::Complete), QStringLiteral("True"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::ArrivalDate), QStringLiteral("1/2/2025"));
    EXPECT_EQ(grid->TextMatrix(1, LogbookGrid::LastName), QStringLiteral("Guest41"));
    // Taking over replaces a Who that is already filled, which saving does not do.
    host->entryTakenOver(43, QStringLiteral("AD"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::Who), QStringLiteral("AD"));

    // Deleting takes the entry's row out and counts the rest; an entry not listed changes nothing.
    host->entryDeleted(99);
    EXPECT_EQ(grid->Rows(), 7);
    host->entryDeleted(43);
    EXPECT_EQ(grid->Rows(), 6);
    // The text after a deletion differs from the one after an addition: it starts with a space and
    // ends with a full stop. Both forms are compared exactly.
    EXPECT_EQ(statusText(), QStringLiteral(" 5 Entries were selected."));
    // A short list walks the count through 1, which needs the singular, and 0, which takes the
    // plural again.
    logbookList({41, 42});
    host->entryDeleted(42);
    EXPECT_EQ(statusText(), QStringLiteral(" 1 Entry was selected."));
    host->entryDeleted(41);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(statusText(), QStringLiteral(" 0 Entries were selected."));
    EXPECT_EQ(gLogbookSearchStatus, statusText());

    // A new site's empty list: the first entry saved is counted as one, in the singular.
    host->entryAdded(row, 255);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(statusText(), QStringLiteral("1 Entry was selected"));

    // The Messages list shows the name, room, category, typed date and text.
    gCurrentTab = 3;
    // With gCurrentTab at 3 the same entrySaved call writes to the Messages grid. Its row 1
    // carries LogID 43, which the reused row object still has from the save above.
    MSFlexGrid* messages = window->grdSearch[3];
    messages->setCols(MessagesGrid::kColumnCount);
    messages->setRows(2);
    messages->setTextMatrix(1, MessagesGrid::LogId, QStringLiteral("43"));
    messages->setTextMatrix(1, MessagesGrid::SentTo, QStringLiteral("Bob"));
    row.cancelled = true;
    row.roomNumber = QStringLiteral("1204");
    row.category = QStringLiteral("Dinner");
    host->entrySaved(row, QStringLiteral("12/20"), 1);
    // Here the first name comes first and the "(P)" marker is left out, although the row object
    // still holds it; the Logbook list shows "(P) Smith" for the same marker and last name.
    EXPECT_EQ(messages->TextMatrix(1, MessagesGrid::LogbookName), QStringLiteral("Ann Smith  (CXL)"));
    EXPECT_EQ(messages->TextMatrix(1, MessagesGrid::ReferDate), QStringLiteral("12/20"));
    EXPECT_EQ(messages->TextMatrix(1, MessagesGrid::Category), QStringLiteral("Dinner"));
    EXPECT_EQ(messages->TextMatrix(1, MessagesGrid::Description), QStringLiteral("Table for two"));
    // The recipient belongs to the message and not to the entry, so a save leaves it alone.
    EXPECT_EQ(messages->TextMatrix(1, MessagesGrid::SentTo), QStringLiteral("Bob"));
}

TEST_P(frmSearchLogbookTest, TheEntryWindowOpensTheRealWindowsOfOtherAreas)
{
    // SetUp emptied this hook before load(), so finding it filled shows that loading the window
    // connects it.
    const auto& openWindow = frmLogbook::hooks().openWindow;
    ASSERT_TRUE(openWindow);
    // Starts on tab 3 so that a change is visible: the profile window must see tab 2 while it is
    // up, and the last check wants 3 back.
    gCurrentTab = 3;
    QStringList shown;
    // Notes the object name of the opened window plus a detail that shows the request got through:
    // the reminder's text holds the log id, the profile shows the last name and the current tab,
    // the picker shows its line text.
    const auto record = [&](QObject* opened) {
        QString seen = opened->objectName();
        if (const auto* reminder = qobject_cast<frmSetMessager*>(opened))
            seen += QLatin1Char('/') + reminder->txtMessageText->text();
        if (const auto* profile = qobject_cast<frmProfileEdit*>(opened))
            seen += QLatin1Char('/') + profile->txtLastName->text() + QLatin1Char('/') + QString::number(gCurrentTab);
        if (const auto* picker = qobject_cast<frmGetContact*>(opened))
            seen += QLatin1Char('/') + picker->lineText();
        shown << seen;
        return 0;
    };
    LogbookWindowRequest request;
    request.logId = 812;
    request.referenceDate = QStringLiteral("3/12/2025");
    // The apostrophe must reach the profile's name box unchanged.
    request.lastName = QStringLiteral("O'Brien");
    for (const char* name : {"frmSetMessager", "frmAbout", "frmProfileEdit", "frmReservation"}) {
        request.window = QLatin1String(name);
        // A new profile takes the entry's names only from the pane's Edit.
        request.namesForProfile = request.window == QLatin1String("frmProfileEdit");
        // A handler is set up again before every opening, one for each window expected.
        prompt.onModal(record);
        openWindow(request, window.get());
    }
    request.namesForProfile = false;
    // A line's contact button: the picker searches for the text of that line.
    request.window = QStringLiteral("frmGetContact");
    request.panelLines = {{QStringLiteral("Guests"), QStringLiteral("2")}, {QStringLiteral("Restaurant"), QStringLiteral("Bistro")}};
    request.contactLine = 1;
    prompt.onModal(record);
    openWindow(request, window.get());
    // The entry window's own picking goes the same way and answers the contact picked.
    ASSERT_TRUE(frmLogbook::hooks().pickContact);
    // The handler records the window as before, then picks contact 77, which pickContact must hand
    // back as its result.
    prompt.onModal([&](QObject* opened) {
        record(opened);
        if (auto* picker = qobject_cast<frmGetContact*>(opened))
            picker->pick(77);
        return 1;
    });
    EXPECT_EQ(frmLogbook::hooks().pickContact(request, window.get()), 77);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSetMessager/812"), QStringLiteral("frmAbout"),
                                  QStringLiteral("frmProfileEdit/O'Brien/2"), QStringLiteral("frmReservation"),
                                  QStringLiteral("frmGetContact/Bistro"), QStringLiteral("frmGetContact/Bistro")}));
    EXPECT_EQ(gCurrentTab, 3);
}

// TEST_P bodies run only once their suite is instantiated, so this line has to name the fixture
// exactly.
QUORVEL_DB_TEST_SUITE(frmSearchLogbookTest);

} // namespace
