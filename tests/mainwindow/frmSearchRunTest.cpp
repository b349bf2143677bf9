/*
 * Runs the searches of the contact, event, logbook and profile pages against a real test database
 * and checks what reaches the grid, the status line and the message boxes. A test puts rows into
 * the tables, opens the window, sets the criteria controls and then starts the search through its
 * button handler, RunSearch or a list function. Long lists arrive in parts, so the grid is read
 * either at once for its first screen or after letTheRestArrive for the whole. Expected messages
 * get their answer queued in prompt before the search that shows them. Row counts include the
 * heading row, so an empty list has one row.
 */
#include <common/GridColors.h>
#include <common/SearchStatus.h>
#include <logbook/LogbookGridFill.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookQuery.h>
#include <mainwindow/CommandIds.h>

#include "SearchFixture.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace {

// Adds to the fixture what these tests share: a search started the way the user does it, and the
// text of the status pane, which can be compared with the global status strings.
class frmSearchRunTest : public SearchTest
{
protected:
    // Runs the search of a tab as its Search button does.
    void search(int tab)
    {
        // The profile search has number 3 but its page is number 5; for the other searches page
        // and search numbers are the same.
        choose(tab == 3 ? 5 : tab);
        window->pbSearch_Click(tab);
    }
    QString statusLine() const { return window->statusPane(StatusPane::SearchStatus)->text(); }
};

TEST_P(frmSearchRunTest, UnfilteredSearchesAskAndRefuseAtTheirLimits)
{
    // One search page with its limits and texts. The loop below takes each page through the same
    // three stages, so a new page needs only a new entry here.
    struct Page
    {
        const char* name;
        int tab;
        // The values are an SQL expression list evaluated for each inserted row, with i as the
        // row's counter, so 'C' || i gives the names C1, C2 and so on.
        QString table, columns, values;
        // Both numbers are the last count still allowed: with 1000 and 2000, 1000 rows are listed
        // at once, 1001 bring the question and 2001 the refusal.
        int asked, refused;
        QString question, refusal;
    };
    const QList<Page> pages = {
        {"contacts", 0, QStringLiteral("Contact"), QStringLiteral("ContactName, CommissionType"),
         QStringLiteral("'C' || i, '0'"), 1000, 2000,
         QStringLiteral("There are 1001 entries in the Contact\r List meeting the selection requirements.\r Shall we "
                        "list them all?"),
         QStringLiteral("There are 2001 entries in the Contact List\r meeting the selection requirements.\r Please "
                        "refine your selection criteria")},
        {"events", 1, QStringLiteral("Event"), QStringLiteral("EventName"), QStringLiteral("'E' || i"), 1000, 2000,
         QStringLiteral("There are 1001 entries in the Event\r List meeting the selection requirements.\r Shall we "
                        "list them all?"),
         QStringLiteral("There are 2001 entries in the Event List\r meeting the selection requirements.\r Please "
                        "refine your selection criteria")},
        {"logbook", 2, QStringLiteral("Logbook"), QStringLiteral("LastName, EntryType"),
         QStringLiteral("'L' || i, 'Bell'"), 500, 1000,
         QStringLiteral("There are 501 entries in the Logbook\r meeting the selection requirements.\r Shall we list "
                        "them all?"),
         QStringLiteral("There are 1001 entries in the Logbook\r meeting the selection requirements.\r Please refine "
                        "your selection criteria")},
        {"profiles", 3, QStringLiteral("Profile"), QStringLiteral("LastName"), QStringLiteral("'P' || i"), 500, 1000,
         QStringLiteral("There are 501 entries in the Profile\r List meeting the selection requirements.\r Shall we "
                        "list them all?"),
         QStringLiteral("There are 1001 entries in the Profile List\r meeting the selection requirements.\r Please "
                        "refine your selection criteria")},
    };
    frmSearch* w = open();
    choose(0);
    // Choice 14 lists contacts without asking for a search text, which is what makes the contact
    // search an unfiltered one.
    w->selectAccess(14);
    for (const Page& page : pages) {
        // The profile list has a grid of its own; the other three share the array grdSearch,
        // indexed by the search number.
        MSFlexGrid* grid = page.tab == 3 ? w->grdProfiler : w->grdSearch[page.tab];
        // At the lower limit the list comes without a question.
        fill(page.table, page.columns, page.values, page.asked);
        // Drops the refusal recorded for the previous page, which would otherwise be taken for a
        // message of this search.
        prompt.clear();
        search(page.tab);
        EXPECT_TRUE(prompt.messages().isEmpty()) << page.name;
        // The grid holds the full number of rows only after the later parts have come in, so the
        // count must wait for them.
        letTheRestArrive(grid);
        EXPECT_EQ(grid->Rows(), page.asked + 1) << page.name;

        // One more asks; No searches nothing and leaves the grid as it was.
        fill(page.table, page.columns, page.values, 1);
        // Three rows are a mark that no search here would produce: if the grid were emptied it
        // would have 1 row, and a list of contacts would have 1002.
        grid->setRows(3);
        prompt.answer(Prompt::Answer::No);
        search(page.tab);
        // Stops the test when the count is wrong, because reading message 0 of an empty list would
        // be out of range.
        ASSERT_EQ(prompt.messages().size(), 1) << page.name;
        EXPECT_EQ(prompt.messages().at(0).text, page.question) << page.name;
        EXPECT_EQ(prompt.messages().at(0).buttons, Prompt::Buttons::YesNo) << page.name;
        EXPECT_EQ(grid->Rows(), 3) << page.name;

        // Above the upper limit the search is refused.
        fill(page.table, page.columns, page.values, page.refused - page.asked);
        // The table now holds one row above the upper limit, for contacts 1000 + 1 + 1000 = 2001.
        // The question answered with No is still recorded and has to go, or two messages would be
        // counted.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        search(page.tab);
        ASSERT_EQ(prompt.messages().size(), 1) << page.name;
        EXPECT_EQ(prompt.messages().at(0).text, page.refusal) << page.name;
        EXPECT_EQ(prompt.messages().at(0).buttons, Prompt::Buttons::Ok) << page.name;
    }
    // None of the searches, whether listed, declined or refused, may leave a record chosen on its
    // page.
    EXPECT_EQ(w->lblContactID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblEventID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblLogBookID->text(), QStringLiteral("0"));
}

TEST_P(frmSearchRunTest, AnyFilterSkipsTheSizeCheckAndTheArchiveSwitchCountsTheArchive)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Bell')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
    fill(QStringLiteral("Logbook"), QStringLiteral("LastName, EntryType, EntryDate"),
         QStringLiteral("'L' || i, 'Bell', '2020/01/01'"), 1001);
    // 1001 entries and 2001 contacts are each one above the upper limit, so a size check that
    // still ran would be bound to show a message.
    fill(QStringLiteral("Contact"), QStringLiteral("ContactName, City, CommissionType"),
         QStringLiteral("'C' || i, 'Springfield', '0'"), 2001);
    frmSearch* w = open();
    choose(2);
    // Each entry sets one filter by itself. The functions hold a copy of the window pointer and
    // run later, inside the loop, after the controls have been reset.
    const QList<std::pair<const char*, std::function<void()>>> filters = {
        {"status", [w] { w->selectStatus(0); }},
        {"category", [w] { w->cboCategory->setCurrentIndex(0); }},
        {"time frame", [w] { w->selectDateOption(0); }},
        {"profile type", [w] { w->cboSearchProfileTypes->setCurrentIndex(1); }},
        {"criterion",
         [w] {
             w->selectAccess(2);
             w->txtLogSearch->setText(QStringLiteral("L1"));
         }},
    };
    for (const auto& [name, set] : filters) {
        // Puts all five filters back to their neutral setting, so that a round tests its own
        // filter and not one left over from the round before.
        w->selectAccess(7);
        w->selectStatus(2);
        w->selectDateOption(2);
        w->cboCategory->setCurrentIndex(-1);
        w->cboSearchProfileTypes->setCurrentIndex(0);
        set();
        prompt.clear();
        // Only the messages matter here, so the loop does not wait for the rows of these lists to
        // arrive.
        w->RunSearch(2);
        EXPECT_TRUE(prompt.messages().isEmpty()) << name;
    }

    // The archive holds two entries: its unfiltered list needs no question.
    w->selectAccess(7);
    // The time frame needs no reset: the last round of the loop set it to the neutral 2 and its
    // filter did not touch it.
    w->selectStatus(2);
    w->cboCategory->setCurrentIndex(-1);
    w->cboSearchProfileTypes->setCurrentIndex(0);
    entry({.lastName = QStringLiteral("Old"), .archived = true});
    entry({.lastName = QStringLiteral("Older"), .archived = true});
    // From here the search reads the archive. The current logbook still holds its 1001 entries, so
    // counting the wrong table would bring the refusal instead of the two names.
    w->cmdWhich_Click();
    prompt.clear();
    w->RunSearch(2);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Old"), QStringLiteral("Older")}));

    // A chosen city skips the contacts' check.
    choose(0);
    w->selectAccess(14);
    w->cboCityNames->setCurrentIndex(w->cboCityNames->findText(QStringLiteral("Springfield")));
    w->RunSearch(0);
    EXPECT_TRUE(prompt.messages().isEmpty());
    letTheRestArrive(w->grdSearch[0]);
    // 2001 contacts and the heading row.
    EXPECT_EQ(w->grdSearch[0]->Rows(), 2002);
}

// Calls the list function directly, without the page's criteria, so that the written cells,
// colours and selection depend on nothing but the three entries and the arguments.
TEST_P(frmSearchRunTest, TheLogbookListWritesItsRowsCountLineAndSelectedRow)
{
    frmSearch* w = open();
    choose(2);
    const qint32 first = entry({.lastName = QStringLiteral("Able"),
                                .referDate = QStringLiteral("2026/05/01"),
                                .arrivalDate = QStringLiteral("2026/04/30")});
    const qint32 second = entry({.lastName = QStringLiteral("Baker"),
                                 .referDate = QStringLiteral("2026/05/02"),
                                 .cancelled = true,
                                 .onHold = true});
    entry({.lastName = QStringLiteral("Cole"), .referDate = QStringLiteral("2026/05/03"), .complete = true});

    // The current entry must be set before the list is filled, since filling the list is what
    // looks for its row and selects it; Baker is the second entry, hence row 2.
    w->m_logbookId.show(second);
    w->GetTheLogEntries(2, 2, LogbookQuery{});
    MSFlexGrid* grid = w->grdSearch[2];
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Able"), QStringLiteral("Baker"), QStringLiteral("Cole")}));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(gLogbookSearchStatus, QStringLiteral("3 Entries were selected"));
    EXPECT_EQ(statusLine(), QStringLiteral("3 Entries were selected"));
    EXPECT_EQ(grid->TextMatrix(1, LogbookGrid::LogId), QString::number(first));
    // Dates are stored as year/month/day text and shown as month/day/year without leading zeros,
    // so 2026/04/30 becomes 4/30/2026.
    EXPECT_EQ(grid->TextMatrix(1, LogbookGrid::ArrivalDate), QStringLiteral("4/30/2026"));
    // The cancelled mark is part of the cell's text, after two spaces; code that needs the bare
    // name cannot take it from this cell.
    EXPECT_EQ(grid->TextMatrix(2, LogbookGrid::LastName), QStringLiteral("Baker  (CXL)"));
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::Complete), QStringLiteral("True"));
    // The status colours cover the visible columns only; cancelled wins over on hold.
    EXPECT_EQ(grid->cellForeColorAt(2, 0), gCancelledForeColor);
    EXPECT_EQ(grid->cellForeColorAt(2, 9), gCancelledForeColor);
    // Column 9 is the last one coloured; -1 is read from a cell that was given no colour of its
    // own.
    EXPECT_EQ(grid->cellForeColorAt(2, 10), -1);
    EXPECT_EQ(grid->cellForeColorAt(3, 0), gCompleteForeColor);
    // Able is neither cancelled, on hold nor complete and so gets the colour of an open entry.
    EXPECT_EQ(grid->cellForeColorAt(1, 5), gIncompleteForeColor);
    EXPECT_FALSE(grid->HighLight());

    // An entry not listed leaves the first row selected; an empty list only its heading row.
    w->m_logbookId.show(0);
    // The first argument decides the order: 2 gave Able, Baker, Cole, while 12 puts Cole first.
    w->GetTheLogEntries(12, 2, LogbookQuery{});
    EXPECT_EQ(logbookNames().first(), QStringLiteral("Cole"));
    EXPECT_EQ(grid->Row(), 1);
    LogbookQuery none;
    none.where(LogbookQuery::Field::LastName, LogbookQuery::Match::Equal, QStringLiteral("Nobody"));
    w->GetTheLogEntries(2, 2, none);
    EXPECT_EQ(grid->Rows(), 1);
    // The logbook's line for an empty list ends in a full stop; its line for three entries and the
    // contacts' line for none do not.
    EXPECT_EQ(statusLine(), QStringLiteral("0 Entries were selected."));
}

TEST_P(frmSearchRunTest, ALongListShowsItsFirstScreenAndEndsWhole)
{
    fill(QStringLiteral("Logbook"), QStringLiteral("LastName, EntryType, ReferDate"),
         QStringLiteral("'L' || i, 'Bell', '2026/05/20'"), 1234);
    frmSearch* w = open();
    choose(2);
    w->grdSearch[2]->setFixedHeight(120); // a few rows on screen
    // A status filter skips the size check. Without it the 1234 entries would be above the limit
    // of 1000 and the search would be refused.
    w->selectStatus(0);
    w->RunSearch(2);
    // The first screen and its count at once; the rest arrives while the window answers.
    const int screen = VisibleGridRows(w->grdSearch[2]);
    // Must be read before any events are processed, because the remaining rows are added as soon
    // as the window gets to answer.
    EXPECT_EQ(w->grdSearch[2]->Rows(), screen + 1);
    // The line counts the rows shown so far, not those still to come. The plain number fits
    // because a screen of this height is far below 1,000 rows, where the separator would appear.
    EXPECT_EQ(gLogbookSearchStatus, QString::number(screen) + QStringLiteral(" Entries were selected"));
    letTheRestArrive(w->grdSearch[2]);
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1235);
    EXPECT_EQ(gLogbookSearchStatus, QStringLiteral("1,234 Entries were selected"));
    EXPECT_EQ(statusLine(), QStringLiteral("1,234 Entries were selected"));
    // All entries share one reference date, so the names decide, and they compare as text: L999
    // comes after L1234 because 9 is greater than 1 at the second character.
    EXPECT_EQ(w->grdSearch[2]->TextMatrix(1234, 0), QStringLiteral("L999"));
}

TEST_P(frmSearchRunTest, TheLogbookIdCriterionWantsANumberAndReadsTheTableOfTheSwitch)
{
    frmSearch* w = open();
    choose(2);
    const qint32 live = entry({.lastName = QStringLiteral("Live"), .entryDate = QStringLiteral("2020/01/01")});
    const qint32 archived = entry({.lastName = QStringLiteral("Kept"), .archived = true});
    w->selectAccess(8);
    // The first text is no number at all; the second is written like one but exceeds the largest
    // double, about 1.8e308. Both must end in the same message.
    for (const char* typed : {"12a", "1e309"}) {
        w->txtLogSearch->setText(QLatin1String(typed));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->RunSearch(2);
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter the Logbook ID number.")}) << typed;
    }

    w->txtLogSearch->setText(QString::number(live));
    w->RunSearch(2);
    EXPECT_EQ(logbookNames(), QStringList{QStringLiteral("Live")});
    // The time frame applies: the entry was not entered recently.
    w->selectDateOption(0);
    w->txtLogSearch->setText(QString::number(live));
    w->RunSearch(2);
    // The id still matches, but the entry date of 2020 lies outside the chosen time frame, which
    // leaves just the heading row.
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);

    // Lifts the time frame again before the switch, so that the archive search depends on the id
    // alone.
    w->selectDateOption(2);
    w->cmdWhich_Click();
    w->txtLogSearch->setText(QString::number(archived));
    w->RunSearch(2);
    EXPECT_EQ(logbookNames(), QStringList{QStringLiteral("Kept")});
    EXPECT_EQ(w->mLastLogbookList, QStringLiteral("Search"));
}

TEST_P(frmSearchRunTest, TheSwitchTogglesItsLookAndEmptiesTheGrid)
{
    frmSearch* w = open();
    choose(2);
    entry({});
    w->GetTheLogEntries(2, 2, LogbookQuery{});
    // There must be a row to lose, or the later check for an emptied grid would prove nothing.
    ASSERT_EQ(w->grdSearch[2]->Rows(), 2);
    w->cmdWhich_Click();
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Archive"));
    EXPECT_TRUE(w->cmdWhich->font().bold());
    EXPECT_EQ(w->cmdWhich->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
    w->cmdWhich_Click();
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_FALSE(w->cmdWhich->font().bold());
    EXPECT_EQ(w->cmdWhich->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
}

TEST_P(frmSearchRunTest, SortListsStoreTheirChoiceAndRerunOrSortTheRowsShown)
{
    frmSearch* w = open();
    choose(2);
    // Name order and date order are opposite for these two entries, so the sequence of names tells
    // which sort was used.
    entry({.lastName = QStringLiteral("Zed"), .referDate = QStringLiteral("2026/05/01")});
    entry({.lastName = QStringLiteral("Amos"), .referDate = QStringLiteral("2026/05/02")});
    // Picks by the visible text, so the test does not depend on positions in the list; an unknown
    // text gives index -1 and clears the choice. The click handler is called separately
    // afterwards.
    auto pickSort = [](QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); };

    // With an empty grid the choice is only stored.
    pickSort(w->cboLogSort, QStringLiteral("Last Name, First Name"));
    w->cboLogSort_Click();
    EXPECT_EQ(w->mLogbookSort, 0);
    EXPECT_EQ(w->mLogbookSortText, QStringLiteral("Last Name, First Name"));
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
    w->RunSearch(2);
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Amos"), QStringLiteral("Zed")}));
    pickSort(w->cboLogSort, QStringLiteral("Reference Date and Name"));
    // With rows in the grid the click alone brings the new order; no search is started by the test
    // in between.
    w->cboLogSort_Click();
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Zed"), QStringLiteral("Amos")}));

    // The event list is sorted where it stands, by the price as a number.
    Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventName, HighPrice) VALUES ('A', 100), ('B', 20), ('C', 3)"));
    choose(1);
    w->RunSearch(1);
    // With the table emptied, a renewed search would find nothing. Rows that are still there
    // afterwards were sorted in the grid.
    Sql::exec(db(), QStringLiteral("DELETE FROM Event"));
    pickSort(w->cboEventSort, QStringLiteral("High Price"));
    w->cboEventSort_Click();
    // As text the ascending order would be 100.00, 20.00, 3.00, the exact reverse of the order by
    // value.
    EXPECT_EQ(column(w->grdSearch[1], 6),
              (QStringList{QStringLiteral("3.00"), QStringLiteral("20.00"), QStringLiteral("100.00")}));
    EXPECT_EQ(w->mEventSort, 25);
}

TEST_P(frmSearchRunTest, NobodyLoggedOnGetsTheLogonInsteadOfASearch)
{
    entry({});
    // Uses load instead of open, which leaves the window without a user; the logon that then
    // appears is cancelled, and the stored entry must stay unlisted.
    frmSearch* w = load();
    cancelLogon();
    w->RunSearch(2);
    EXPECT_EQ(logonWindows, 1);
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
}

TEST_P(frmSearchRunTest, ContactSearchNeedsItsRightAndListsByItsCriteria)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Contact (ContactName, NickName, City, DocumentLink, KeywordSet, "
                                   "Ranking, OTRestaurantID, UpdateDate, CommissionType) VALUES "
                                   "('Blue Door', 'Bistro', 'Springfield', 'Uptown', 'Dining, Wine', 2, 55, "
                                   "'2026/04/02', '0'), "
                                   "('Bluebird Cafe', 'Coffee', 'Shelbyville', 'Downtown', 'Coffee', 1, 0, "
                                   "'2026/03/01', '0'), "
                                   "('Blue Moon', 'Bar', 'Springfield', 'Uptown', 'Wine', 3, 0, '2026/01/05', '1')"));
    Sql::exec(db(), QStringLiteral("UPDATE Contact SET IsClosed = 1 WHERE ContactName = 'Blue Door'"));
    // Restaurant booking in use: bookable restaurants are marked.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureB17 = 1"));
    // An ordinary user opened without any rights, so the first search has to be turned down.
    frmSearch* w = open(UserKind::Ordinary);
    choose(0);
    prompt.answer(Prompt::Answer::Ok);
    w->RunSearch(0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Search for Contacts.")});

    // The right is added while the window is open and counts from the next search on, so it is not
    // remembered from opening.
    rights.insert(QStringLiteral("Contacts:13"));
    w->selectAccess(10);
    prompt.answer(Prompt::Answer::Ok);
    w->RunSearch(0);
    // The messages are not cleared in this test and pile up, hence the look at the last one.
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Please enter the information you wish to use to filter your selections."));

    w->txtSelect[0]->setText(QStringLiteral("blue"));
    w->RunSearch(0);
    // Rank order, in the user's language only; a restaurant with a booking id is marked.
    EXPECT_EQ(column(w->grdSearch[0], 0),
              (QStringList{QStringLiteral("Bluebird Cafe"), QStringLiteral("Blue Door (OT)")}));
    // Three names begin with Blue, but Blue Moon has CommissionType 1 and is left out of this
    // user's list, so two remain. The lower-case search text shows that case does not matter.
    EXPECT_EQ(gContactSearchStatus, QStringLiteral("2 Entries were selected"));
    EXPECT_TRUE(w->cmdContactCSV->isEnabled());
    MSFlexGrid* grid = w->grdSearch[0];
    EXPECT_EQ(grid->cellForeColorAt(2, 7), 255) << "a closed contact is red";
    // Compared with the heading cell, which no closed contact colours: the red ends at column 7.
    EXPECT_EQ(grid->cellForeColorAt(2, 8), grid->cellForeColorAt(0, 8));
    // The selection covers the first row from column 0 to 14, with the current cell at its left
    // end.
    EXPECT_EQ(std::tuple(grid->Row(), grid->RowSel(), grid->Col(), grid->ColSel()), std::tuple(1, 1, 0, 14));

    // A refused search empties the grid and leaves the rest as it was.
    w->txtSelect[0]->setText(QStringLiteral("  "));
    // Blanks count as no text, so this search is refused just like the empty one before.
    prompt.answer(Prompt::Answer::Ok);
    w->RunSearch(0);
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Please enter the information you wish to use to filter your selections."));
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(gContactSearchStatus, QStringLiteral("2 Entries were selected"));
    EXPECT_TRUE(w->cmdContactCSV->isEnabled());

    w->txtSelect[0]->setText(QStringLiteral("door"));
    w->chkStartWith->setChecked(true);
    w->RunSearch(0);
    // Door stands inside a name but begins none, so matching from the start finds nothing. Unlike
    // a refusal, this search did run and therefore updates the count and disables the CSV button.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(gContactSearchStatus, QStringLiteral("0 Entries were selected"));
    EXPECT_FALSE(w->cmdContactCSV->isEnabled());

    w->selectAccess(11);
    w->chkStartWith->setChecked(false);
    // A piece from the middle of Coffee, which does not occur in any of the names, so choice 11
    // has to look beyond the name.
    w->txtSelect[0]->setText(QStringLiteral("offe"));
    w->RunSearch(0);
    EXPECT_EQ(column(w->grdSearch[0], 0), QStringList{QStringLiteral("Bluebird Cafe")});

    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Wine'), ('Coffee')"));
    w->selectAccess(13);
    w->cboSelect[0]->setCurrentIndex(w->cboSelect[0]->findText(QStringLiteral("Wine")));
    w->chkArea->setChecked(true);
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Area', 'Uptown')"));
    // The handler has to run after the area was inserted and the box checked, so that Uptown can
    // be found in the list that otherwise offers cities.
    w->chkArea_Click();
    w->cboCityNames->setCurrentIndex(w->cboCityNames->findText(QStringLiteral("Uptown")));
    w->cboContactSort->setCurrentIndex(w->cboContactSort->findText(QStringLiteral("Last Updated")));
    w->cboContactSort_Click();
    w->RunSearch(0);
    // Wine and Uptown fit both Blue Door and Blue Moon, and again the CommissionType removes the
    // second.
    EXPECT_EQ(column(w->grdSearch[0], 0), QStringList{QStringLiteral("Blue Door (OT)")});
    // Column 5 takes its heading from the chosen sort and shows the date for reading, while column
    // 11 keeps the stored form, whose text order is also its date order.
    EXPECT_EQ(w->grdSearch[0]->TextMatrix(0, 5), QStringLiteral("Last Updated"));
    EXPECT_EQ(w->grdSearch[0]->TextMatrix(1, 5), QStringLiteral("4/2/2026"));
    EXPECT_EQ(w->grdSearch[0]->TextMatrix(1, 11), QStringLiteral("2026/04/02"));
}

TEST_P(frmSearchRunTest, ALongContactListShowsItsFirstScreenAndEndsWhole)
{
    // Every tenth contact is private: the ordinary user's list and count skip them.
    fill(QStringLiteral("Contact"), QStringLiteral("ContactName, PublicPrivate, CommissionType"),
         QStringLiteral("'C' || i, CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, '0'"), 1234);
    frmSearch* w = open(UserKind::Ordinary, {QStringLiteral("Contacts:13")});
    choose(0);
    MSFlexGrid* grid = w->grdSearch[0];
    grid->setFixedHeight(120); // a few rows on screen
    w->selectAccess(10);
    w->txtSelect[0]->setText(QStringLiteral("c"));
    w->RunSearch(0);
    // Rows and their count at once, the count following the rows in the grid; the rest arrives
    // while the window answers.
    EXPECT_GT(grid->Rows(), 1);
    // An upper bound only: in contrast to the logbook test, the first part may be shorter than the
    // screen.
    EXPECT_LE(grid->Rows(), VisibleGridRows(grid) + 1);
    EXPECT_EQ(gContactSearchStatus, EntriesSelectedLine(grid->Rows() - 1));
    EXPECT_EQ(std::tuple(grid->Row(), grid->RowSel(), grid->Col(), grid->ColSel()), std::tuple(1, 1, 0, 14));
    letTheRestArrive(grid);
    // Of 1234 contacts 123 have a number divisible by ten and are private, which leaves 1111 rows
    // and the heading.
    EXPECT_EQ(grid->Rows(), 1112);
    EXPECT_EQ(gContactSearchStatus, QStringLiteral("1,111 Entries were selected"));
    EXPECT_EQ(statusLine(), QStringLiteral("1,111 Entries were selected"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("C1"));
    EXPECT_EQ(grid->TextMatrix(1111, 0), QStringLiteral("C999"));
    EXPECT_FALSE(column(grid, 0).contains(QStringLiteral("C10")));
    EXPECT_TRUE(w->cmdContactCSV->isEnabled());
    // The rows that came later must not move the selection made with the first screen.
    EXPECT_EQ(std::tuple(grid->Row(), grid->RowSel(), grid->Col(), grid->ColSel()), std::tuple(1, 1, 0, 14));
}

TEST_P(frmSearchRunTest, EventSearchListsTheEventsOfItsCriteria)
{
    Sql::exec(db(),
              QStringLiteral("INSERT INTO Event (EventName, StartingDate, ThroughDate, Location, EventType, "
                             "LowPrice, HighPrice, UpdateDate) VALUES "
                             "('Opera Night', '2026/05/10', '2026/05/12', 'Hall', 'Music', 0, 1234.5, '2026/01/01'), "
                             "('Long Show', NULL, '2026/12/31', 'Park', 'Theatre', 5, 10, '2026/05/02'), "
                             "('Past Fair', '2026/04/01', '2026/04/03', 'Hall', 'Fair', 1, 2, '2026/05/03')"));
    frmSearch* w = open();
    choose(1);
    w->selectAccess(20);
    // The range need only overlap the event: Opera Night from 10 to 12 May reaches into 11 to 20
    // May, and Long Show without a starting date counts through its end in December. Past Fair
    // ended in April.
    w->datepickEventsFrom->setDate(QDate(2026, 5, 11));
    w->datepickEventsTo->setDate(QDate(2026, 5, 20));
    w->RunSearch(1);
    EXPECT_EQ(column(w->grdSearch[1], 0), (QStringList{QStringLiteral("Long Show"), QStringLiteral("Opera Night")}));
    EXPECT_EQ(w->grdSearch[1]->TextMatrix(2, 2), QStringLiteral("5/10/2026"));
    // Prices have two decimals, no zero before the point and no thousands separator, so 0 becomes
    // .00 and 1234.5 becomes 1234.50.
    EXPECT_EQ(w->grdSearch[1]->TextMatrix(2, 5), QStringLiteral(".00"));
    EXPECT_EQ(w->grdSearch[1]->TextMatrix(2, 6), QStringLiteral("1234.50"));
    EXPECT_EQ(w->grdSearch[1]->TextMatrix(2, 12), QStringLiteral("2026/05/10"));
    MSFlexGrid* grid = w->grdSearch[1];
    EXPECT_EQ(std::tuple(grid->Row(), grid->RowSel(), grid->Col(), grid->ColSel()), std::tuple(1, 1, 0, 3));
    EXPECT_EQ(grid->cellBackColorAt(1, 12), gGridAltColor2);
    EXPECT_EQ(grid->cellBackColorAt(2, 0), gGridAltColor1);

    // An empty keyword is refused with the grid emptied.
    w->selectAccess(21);
    prompt.answer(Prompt::Answer::Ok);
    w->RunSearch(1);
    EXPECT_EQ(grid->Rows(), 1);
    // Reading with value gives an empty text when no message came, so the check fails without an
    // access out of range.
    EXPECT_EQ(prompt.texts().value(0),
              QStringLiteral("Please select the keyword you wish to use to filter your selections."));

    w->selectAccess(23);
    w->datepickEventsFrom->setDate(QDate(2026, 5, 1));
    w->datepickEventsTo->setDate(QDate(2026, 5, 2));
    w->RunSearch(1);
    EXPECT_EQ(column(w->grdSearch[1], 0), QStringList{QStringLiteral("Long Show")});

    w->selectAccess(22);
    // Part of Hall in lower case fits Opera Night and Past Fair, and the event type then keeps
    // only the fair. The dates still set to 1 and 2 May play no part in this choice, as the fair
    // was over in April.
    w->txtEventSearch->setText(QStringLiteral("hal"));
    Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType) VALUES ('Fair')"));
    w->cboEventType->addItem(QStringLiteral("Fair"));
    w->cboEventType->setCurrentIndex(w->cboEventType->findText(QStringLiteral("Fair")));
    w->RunSearch(1);
    EXPECT_EQ(column(w->grdSearch[1], 0), QStringList{QStringLiteral("Past Fair")});
    EXPECT_EQ(gEventSearchStatus, QStringLiteral("1 Entry was selected"));
}

// The fourth item of the sort list follows the search: it names whatever the extra column
// currently holds, so it is read again after each of the three searches.
TEST_P(frmSearchRunTest, TheProfileSearchNamesItsExtraColumn)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
    frmSearch* w = open();
    choose(5);
    w->SearchProfiles();
    EXPECT_EQ(w->cboProfileSort->itemText(3), QStringLiteral("Email Address"));
    EXPECT_EQ(w->cboProfileFilter->property("Tag").toString(), QStringLiteral("No Filter"));
    w->cboProfileType->setCurrentIndex(w->cboProfileType->findText(QStringLiteral("*Job/Title")));
    w->SearchProfiles();
    EXPECT_EQ(w->cboProfileSort->itemText(3), QStringLiteral("Job/Title"));
    Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES ('Diet', 1)"));
    w->optPISelect_Click(3);
    w->cboSelectPI->setCurrentIndex(w->cboSelectPI->findText(QStringLiteral("Diet")));
    w->SearchProfiles();
    // The test leaves the type list as it was set for Job/Title, so the name here has to come from
    // the chosen preference.
    EXPECT_EQ(w->cboProfileSort->itemText(3), QStringLiteral("Selection"));
}

TEST_P(frmSearchRunTest, SearchPagesWithTheirLists)
{
    // The picture names do not contain the backend, so a second database would write the same
    // files again.
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "one set of pictures";
    Sql::exec(db(),
              QStringLiteral("INSERT INTO Contact (ContactName, NickName, Address, City, KeywordSet, Ranking, "
                             "Rating, CommissionType) VALUES ('Blue Door', 'Bistro', '12 Main St', 'Springfield', "
                             "'Dining, Wine', 1, 4, '0')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventName, StartingDate, ThroughDate, Location, EventType, "
                                   "LowPrice, HighPrice) VALUES ('Opera Night', '2026/05/10', '2026/05/12', 'Hall', "
                                   "'Music', 25, 120)"));
    entry({.lastName = QStringLiteral("Baker"), .cancelled = true, .noteField = QStringLiteral("Table for two")});
    entry({.lastName = QStringLiteral("Cole"), .complete = true, .noteField = QStringLiteral("Limousine at 7")});
    entry({.lastName = QStringLiteral("Dunn"), .noteField = QStringLiteral("Theatre tickets")});
    frmSearch* w = open();
    w->resize(1200, 800);
    // Each picture shows its page's list holding what was searched for.
    const char* const found[] = {"Blue Door", "Opera Night", "Dunn"};
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        choose(tab);
        // Gives each page its own criterion. The fields below are filled for all pages in each
        // round, and a search reads those that belong to its page.
        w->selectAccess(tab == 0 ? 10 : tab == 1 ? 20 : 6);
        w->txtSelect[0]->setText(QStringLiteral("Blue"));
        w->datepickEventsFrom->setDate(QDate(2026, 5, 1));
        w->datepickEventsTo->setDate(QDate(2026, 5, 31));
        w->datepickLogFrom->setDate(QDate(2026, 5, 20));
        w->RunSearch(tab);
        // Lets waiting rows arrive and the window paint itself before the picture is taken.
        QApplication::processEvents();
        SaveWindowShot(w, QStringLiteral("frmSearch_search") + QString::number(tab));
        // Collects all cells below the heading, as the text looked for may be in any column. It
        // must equal a whole cell, which is why the logbook looks for Dunn and not for Baker,
        // whose cell carries the cancelled mark.
        QStringList listed;
        for (int row = 1; row < w->grdSearch[tab]->Rows(); ++row) {
            for (int col = 0; col < w->grdSearch[tab]->Cols(); ++col)
                listed << w->grdSearch[tab]->TextMatrix(row, col);
        }
        EXPECT_TRUE(listed.contains(QLatin1String(found[tab]))) << listed.join(QLatin1Char('|')).toStdString();
    }
}

// Tests written with TEST_P do not run until the suite is instantiated with its parameters, here
// the database backends.
QUORVEL_DB_TEST_SUITE(frmSearchRunTest);

} // namespace
