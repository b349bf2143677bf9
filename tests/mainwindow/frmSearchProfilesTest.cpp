// The Profiles page: its criteria and selection lines, its list, opening and adding profiles
// and the photograph menu.
#include <common/Files.h>
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <mainwindow/CommandIds.h>
#include <mainwindow/GridDetailBox.h>
#include <profiles/ProfileWindow.h>

#include "MainWindowFixture.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// Fixture for the Profiles page. It replaces the hook that shows a profile with a recorder, so a
// test can read which id and list an opening was given, and can act on that list through onOpen as
// the profile window would.
class frmSearchProfilesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frmSearch::hooks().showProfile = [this](const ProfileOpening& opening) {
            openings << opening;
            // Both tests are needed: adding a profile passes a null list, and calling an empty
            // std::function throws.
            if (opening.list && onOpen)
                onOpen(*opening.list);
        };
        load();
    }

    // Openings in the order they were requested. Tests check the size before they index into it.
    QList<ProfileOpening> openings;
    // Runs inside the hook, so its changes to the list are made before the double-click handler
    // returns.
    std::function<void(ProfileList&)> onOpen;
};

// Takes both ways into the profile window: adding passes id 0 and no list, a double-click passes
// the row's id and the list it came from.
TEST_P(frmSearchProfilesTest, AddOpensANewProfileAndARowItsProfileOverTheList)
{
    // Without right 1 of "Profiles" the add is refused.
    logOn(UserKind::Ordinary);
    prompt.answer(Prompt::Answer::Ok);
    // The handler is called directly here because click() does nothing on a disabled button, while
    // the refusal has to be reached in either case.
    window->pbAddProfile_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Add Profiles Information.")});
    EXPECT_TRUE(openings.isEmpty());
    logOn(UserKind::Ordinary, {QStringLiteral("Profiles:1")});
    window->pbAddProfile->click();
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(openings[0].profileId, 0);
    EXPECT_EQ(openings[0].list, nullptr);

    MSFlexGrid* grid = window->grdProfiler;
    // One row is the heading alone, which is what an empty list looks like.
    grid->setRows(1);
    window->grdProfiler_DblClick();
    EXPECT_EQ(openings.size(), 1); // an empty list opens nothing

    // Adds rows 1 to 3 below the heading. Column 8 carries the profile id as text, and it is the
    // column the opening reads, so row 2 stands for profile 12.
    for (const char* id : {"11", "12", "13"}) {
        const int row = grid->Rows();
        grid->setRows(row + 1);
        grid->setTextMatrix(row, 0, QStringLiteral("Guest ") + QLatin1String(id));
        grid->setTextMatrix(row, 8, QLatin1String(id));
    }
    // The double-click handler takes its row from the cell under the mouse, so this has to be set
    // first.
    grid->setMouseCell(2, 0);
    onOpen = [](ProfileList& list) {
        EXPECT_EQ(list.SelectedRow(), 2);
        // The count includes the heading: one heading and three guests make 4.
        EXPECT_EQ(list.RowCount(), 4);
        EXPECT_EQ(list.ProfileIdOfRow(3), 13);
        // What the window does after deleting the guest of row 2.
        list.RemoveRow(2);
        // The count line has to reach both the status pane and gProfileSearchStatus, which are
        // checked separately below.
        list.SetCountLine(QStringLiteral(" 2 Entries were selected."));
    };
    window->grdProfiler_DblClick();
    ASSERT_EQ(openings.size(), 2);
    EXPECT_EQ(openings[1].profileId, 12);
    // The label still names profile 12 although its row was removed while the profile was open.
    EXPECT_EQ(window->lblProfileID->text(), QStringLiteral("12"));
    EXPECT_EQ(grid->Rows(), 3);
    // With row 2 gone, profile 13 has moved up from row 3 to row 2 and the grid has shrunk from 4
    // rows to 3.
    EXPECT_EQ(grid->TextMatrix(2, 8), QStringLiteral("13"));
    EXPECT_EQ(window->statusPane(StatusPane::SearchStatus)->text(), QStringLiteral(" 2 Entries were selected."));
    EXPECT_EQ(gProfileSearchStatus, QStringLiteral(" 2 Entries were selected."));
}

// The refill is reached through profileWindowOpeners(), the route by which the profile window asks
// for it, and not by calling the page.
TEST_P(frmSearchProfilesTest, TheProfileWindowRefillsTheTypeFilterKeepingItsChoice)
{
    for (const char* type : {"VIP", "Staff"})
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', ?)"),
                  {QLatin1String(type)});
    QComboBox* filter = window->cboProfileFilter;
    window->RefillProfileFilter();
    filter->setCurrentIndex(filter->findText(QStringLiteral("VIP")));
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'Guest')"));
    // Stops the test here if no function was registered, since the next line calls it.
    ASSERT_TRUE(profileWindowOpeners().refillProfileTypeFilter);
    profileWindowOpeners().refillProfileTypeFilter();
    // findText gives -1 for a missing entry, so 0 or more means the new type was read from the
    // table.
    EXPECT_GE(filter->findText(QStringLiteral("Guest")), 0);
    // The choice is compared by its text because a new entry may shift the index of the old ones.
    EXPECT_EQ(filter->currentText(), QStringLiteral("VIP"));
    // A type that was removed falls back to the first entry.
    Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherValue = 'VIP'"));
    profileWindowOpeners().refillProfileTypeFilter();
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(filter->currentText(), QStringLiteral("No Filter"));
}

// TEST_P cases run only once their suite is instantiated. The derived fixture below is a suite of
// its own and needs its own instantiation.
QUORVEL_DB_TEST_SUITE(frmSearchProfilesTest);

// The page over a few guests: the criteria, the lines they print and the rows they list.
class frmSearchProfileListTest : public frmSearchProfilesTest
{
protected:
    void SetUp() override
    {
        frmSearchProfilesTest::SetUp();
        // The id is kept because O'Neil's row refers to it. A GroupID of 0 in the other rows means
        // no group.
        golf = qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Golf') "
                                                         "RETURNING GroupID"))
                          .value_or(0));
        // Each row follows the column order of the INSERT below, and ids receives the new keys in
        // the same order: 0 O'Neil, 1 Smith, 2 Smithers, 3 brown. The last value is PublicPrivate:
        // 1 makes Smithers private, while both 0 and NULL leave a guest public. The lower-case
        // "brown" shows that sorting ignores case, as it is expected before "O'Neil".
        for (const QVariantList& row :
             {QVariantList{QStringLiteral("O'Neil"), QStringLiteral("Mary"), QStringLiteral("NY"),
                           QStringLiteral("New York"), QStringLiteral("VIP"), golf, 0},
              QVariantList{QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("NJ"),
                           QStringLiteral("Newark"), QStringLiteral("Guest"), 0, QVariant()},
              QVariantList{QStringLiteral("Smithers"), QStringLiteral("Anna"), QStringLiteral("NY"),
                           QStringLiteral("Albany"), QStringLiteral("VIP"), 0, 1},
              QVariantList{QStringLiteral("brown"), QStringLiteral("Joan"), QStringLiteral("CA"),
                           QStringLiteral("Los Angeles"), QStringLiteral("Guest"), 0, 0}})
            ids << qint32(Sql::insertId(db(),
                                        QStringLiteral("INSERT INTO Profile (LastName, FirstName, StateS, CityS, "
                                                       "ProfileType, GroupID, PublicPrivate) VALUES (?, ?, ?, ?, ?, "
                                                       "?, ?) RETURNING ProfileID"),
                                        row)
                              .value_or(0));
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) "
                                 "VALUES (?, 'Diet', 'Vegan'), (?, 'Diet', 'Kosher')"),
                  {ids[0], ids[1]});
        Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES ('Diet', 1)"));
        // O'Neil's call on 1 February has no result, and Smith's letter on 9 March has one. The
        // contact and date cases depend on this difference.
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, ContactResult) "
                                 "VALUES (?, '2026/02/01', 'Call', NULL), (?, '2026/03/09', 'Letter', 'Sent')"),
                  {ids[0], ids[1]});
        for (const char* value : {"VIP", "Guest"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', ?)"),
                      {QLatin1String(value)});
        for (const char* value : {"Call", "Letter"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Contacted', ?)"),
                      {QLatin1String(value)});
        // An administrator also sees the private guest, so the expected rows of the tests can
        // include Smithers.
        logOn(UserKind::Administrator);
        window->tabControlMain_Select(5);
    }
    // Texts of one column from top to bottom, starting at row 1 to leave out the heading.
    // Comparing the whole list checks the order as well as which rows are there.
    QStringList listed(int col = 0) const
    {
        QStringList texts;
        for (int r = 1; r < window->grdProfiler->Rows(); ++r)
            texts << window->grdProfiler->TextMatrix(r, col);
        return texts;
    }
    void choose(QComboBox* list, const QString& text)
    {
        list->setCurrentIndex(list->findText(text));
        // A text that is not in the list gives index -1 and fails here. ASSERT_GE leaves only this
        // helper, so the calling test still goes on.
        ASSERT_GE(list->currentIndex(), 0) << text.toStdString();
    }

    qint32 golf = 0;
    // Profile ids in insertion order; the tests name guests by their index in this list.
    QList<qint32> ids;
};

// Runs one search per case and compares the selection line, the text left in the input box and the
// listed ids in their order.
TEST_P(frmSearchProfileListTest, EachCriterionListsItsProfilesUnderItsSelectionLine)
{
    struct Case
    {
        int criterion;
        const char* typed;
        const char* city;
        // Null means that nothing is picked and the list stays as the criterion set it up.
        const char* choice;
        bool byDate;
        const char* line;
        const char* shown; // txtSelectPI after the search
        QList<int> rows;   // indexes into ids
    };
    // The text is trimmed and its quote doubled, so " o'neil " becomes "o''neil", while an already
    // doubled quote is not doubled again. A "|" turns into "!". Matching is by part and ignores
    // case: "jo" finds Joan brown and John Smith, listed by last name as {3, 1}. State "N" with
    // city "new" keeps New York and Newark but drops Albany.
    const QList<Case> cases = {
        {0, " o'neil ", "", nullptr, false, "Where Last Name contains o''neil, Sorted by Last Name", "o''neil", {0}},
        {0, "o''neil", "", nullptr, false, "Where Last Name contains o''neil, Sorted by Last Name", "o''neil", {0}},
        {0, "A&B|", "", nullptr, false, "Where Last Name contains A&B!, Sorted by Last Name", "A&B!", {}},
        {1, "jo", "", nullptr, false, "Where First Name contains jo, Sorted by Last Name", "jo", {3, 1}},
        {2,
         "N",
         "new",
         nullptr,
         false,
         "Where State contains NAnd City contains new, Sorted by Last Name",
         "N",
         {0, 1}},
        {3, "", "", "Diet", false, "Where Indicator = Diet, Sorted by Last Name", "", {0, 1}},
        {3, "kosh", "", "Diet", false, "Where Indicator Diet contains kosh, Sorted by Last Name", "kosh", {1}},
        {4, "", "", "Golf", false, "Where Group Name = Golf, Sorted by Last Name", "", {0}},
        {5, "", "", "Call", false, "Where Contact without Results is Call, Sorted by Last Name", "", {0}},
        {5, "", "", nullptr, false, "Where All Entries Have Been Selected ", "", {0, 1}},
        {5, "", "", nullptr, true, "Where Contacts without Results Have Been Selected , Sorted by Last Name", "", {1}},
        {6, "", "", "Guest", false, "Where Profile Type = Guest, Sorted by Last Name", "", {3, 1}},
        {7, "", "", nullptr, false, "Where All Entries Have Been Selected ", "", {3, 0, 1, 2}},
        {8,
         "",
         "",
         nullptr,
         false,
         "Where Profile Is Viewable Only By Authorized Users., Sorted by Last Name",
         "",
         {2}},
    };
    for (const Case& c : cases) {
        // The criterion comes first because the choice list depends on it: it offers "Diet" under
        // 3, "Golf" under 4 and "Guest" under 6.
        window->optPISelect_Click(c.criterion);
        window->txtSelectPI->setText(QString::fromUtf8(c.typed));
        window->txtSelectPIC->setText(QString::fromUtf8(c.city));
        if (c.choice)
            choose(window->cboSelectPI, QString::fromUtf8(c.choice));
        window->chkByDate->setChecked(c.byDate);
        // The range is set in every case but counts only with the box checked: the "Call" case
        // still lists O'Neil, whose contact of 1 February lies outside March.
        window->datepickProfiles[0]->setDate(QDate(2026, 3, 1));
        window->datepickProfiles[1]->setDate(QDate(2026, 3, 31));
        window->pbSearch_Click(3);
        // Labels a failure with its case, since all cases share the same expectations.
        const std::string name =
            std::to_string(c.criterion) + " " + c.typed + (c.choice ? c.choice : "") + (c.byDate ? " by date" : "");
        EXPECT_EQ(window->mSelectionText, QString::fromUtf8(c.line)) << name;
        EXPECT_EQ(window->txtSelectPI->text(), QString::fromUtf8(c.shown)) << name;
        QStringList expected;
        for (int i : c.rows)
            expected << QString::number(ids[i]);
        EXPECT_EQ(listed(8), expected) << name;
    }
    window->chkByDate->setChecked(false);
    // No case may raise a message, not even the one that finds no profile.
    EXPECT_TRUE(prompt.messages().isEmpty());

    // Other users never see the private profile.
    logOn(UserKind::Ordinary);
    window->optPISelect_Click(7);
    window->pbSearch_Click(3);
    // Smith is listed although his PublicPrivate is NULL; just the value 1 hides a guest.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("brown"), QStringLiteral("O'Neil"), QStringLiteral("Smith")}));
    EXPECT_EQ(gProfileSearchStatus, QStringLiteral("3 Entries were selected"));
}

// Criteria 5, 7 and 8 are not tried here, as they search without any input in the test above.
TEST_P(frmSearchProfileListTest, AnIncompletePanelTellsWhatIsMissing)
{
    struct Case
    {
        int criterion;
        const char* text;
    };
    for (const Case& c : {Case{0, "Please enter the information"}, Case{2, "Please enter the information"},
                          Case{3, "Please select the Indicator you wish"}, Case{4, "Please select the Group you wish"},
                          Case{6, "Please select the Profile Type you wish"}}) {
        window->optPISelect_Click(c.criterion);
        window->txtSelectPIC->setText(QStringLiteral("Albany")); // a city alone is no state
        // Blanks count as no input, so this has to be refused like an empty box.
        window->txtSelectPI->setText(QStringLiteral("  "));
        if (c.criterion == 6)
            window->cboSelectPI->setCurrentIndex(0); // "No Filter" names no type
        // A marker: the grid is given 3 rows by hand, and finding them unchanged after the click
        // shows that the search stopped before it touched the list.
        window->grdProfiler->setRows(3);
        // Drops the message of the previous case, so the count below is that of this case alone.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window->pbSearch_Click(3);
        // Has to stop the test on failure, because the next lines read the first message.
        ASSERT_EQ(prompt.messages().size(), 1) << c.criterion;
        EXPECT_TRUE(prompt.messages()[0].text.startsWith(QLatin1String(c.text))) << c.criterion;
        EXPECT_TRUE(prompt.messages()[0].text.endsWith(QLatin1String(" your selections."))) << c.criterion;
        EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
        EXPECT_EQ(window->grdProfiler->Rows(), 3) << "nothing was searched";
    }
}

TEST_P(frmSearchProfileListTest, TheSortListReSortsTheListedRowsAndTheTypeFilterAppliesWhileShown)
{
    choose(window->cboProfileFilter, QStringLiteral("VIP"));
    window->optPISelect_Click(7);
    window->pbSearch_Click(3);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Smithers")}));
    // The Profile Type criterion hides the filter, which then does not apply.
    window->optPISelect_Click(6);
    // isHidden() reads the widget's own state, so it works even if the window itself is not shown.
    EXPECT_TRUE(window->cboProfileFilter->isHidden());
    choose(window->cboSelectPI, QStringLiteral("Guest"));
    window->pbSearch_Click(3);
    // The filter is still set to "VIP". Had it applied, no guest of type "Guest" could be listed.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("brown"), QStringLiteral("Smith")}));
    window->optPISelect_Click(7);
    choose(window->cboProfileFilter, QStringLiteral("No Filter"));
    // The asterisk is not part of the heading: column 6 and the fourth sort entry both read "Group
    // Name" afterwards.
    choose(window->cboProfileType, QStringLiteral("*Group Name"));
    window->pbSearch_Click(3);
    EXPECT_EQ(window->grdProfiler->TextMatrix(0, 6), QStringLiteral("Group Name"));
    EXPECT_EQ(window->cboProfileSort->itemText(3), QStringLiteral("Group Name"));
    // In last name order the rows are brown, O'Neil, Smith and Smithers, and only O'Neil belongs
    // to a group.
    EXPECT_EQ(listed(6), (QStringList{QString(), QStringLiteral("Golf"), QString(), QString()}));

    // The rows are re-sorted and re-banded in the grid; the database is not asked again.
    Sql::exec(db(), QStringLiteral("DELETE FROM Profile"));
    // Setting the index stands for the user's choice, and the handler is then called to sort.
    // Entry 1 orders by first name.
    window->cboProfileSort->setCurrentIndex(1);
    window->cboProfileSort_Click();
    EXPECT_EQ(listed(1), (QStringList{QStringLiteral("Anna"), QStringLiteral("Joan"), QStringLiteral("John"),
                                      QStringLiteral("Mary")}));
    // The bands follow the row's position and not the guest, so they must alternate again after
    // the sort: even rows take the first colour, odd rows the second.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(window->grdProfiler->cellBackColorAt(r, 3), r % 2 == 0 ? gGridAltColor1 : gGridAltColor2);
    window->cboProfileSort->setCurrentIndex(3);
    window->cboProfileSort_Click();
    // Empty group names sort first, which puts the one filled cell at the end.
    EXPECT_EQ(listed(6).last(), QStringLiteral("Golf"));
    EXPECT_EQ(window->mProfileSortText, QStringLiteral("Group Name"));
}

TEST_P(frmSearchProfileListTest, TheLastOpenedProfileIsTheCurrentRowAfterASearch)
{
    window->optPISelect_Click(7);
    window->pbSearch_Click(3);
    // Row 3 is Smith in last name order, after brown and O'Neil.
    window->grdProfiler->setMouseCell(3, 0);
    window->grdProfiler_DblClick();
    EXPECT_EQ(window->lblProfileID->text(), QString::number(ids[1]));
    // The profile kept, not what its hidden label is made to say, is the row made current.
    window->lblProfileID->setText(QString::number(ids[0]));
    window->cboProfileSort->setCurrentIndex(1);
    window->cboProfileSort_Click();
    window->pbSearch_Click(3);
    // Compares the id in the current row and not a row number, so the check holds wherever the new
    // order puts Smith.
    EXPECT_EQ(window->grdProfiler->TextMatrix(window->grdProfiler->Row(), 8), QString::number(ids[1]));
}

TEST_P(frmSearchProfileListTest, ThePhotographMenuIsOfferedForAProfileWithAPicture)
{
    Sql::exec(db(),
              QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName) VALUES "
                             "(?, 'P', 'Photograph', '/pics/mary.jpg')"),
              {ids[0]});
    window->optPISelect_Click(7);
    window->pbSearch_Click(3);
    // Index 1 is grid row 2, as listed() skips the heading. This confirms that the row clicked
    // below is the guest with the picture.
    ASSERT_EQ(listed(8).at(1), QString::number(ids[0]));
    // Static so that the opener can use it without a capture. It outlives a single run of the
    // test, hence the clear().
    static QStringList opened;
    opened.clear();
    SetUrlOpener([](const QString& path) {
        opened << path;
        return true;
    });
    // The menu is shown modally; answering at once keeps the test from waiting, and the menu entry
    // is then called by hand.
    prompt.onModal([](QObject*) { return 0; });
    window->grdProfiler->setMouseCell(2, 3);
    window->grdProfiler_MouseUp(Qt::RightButton);
    ASSERT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_EQ(prompt.modalWindows()[0], window->mnuProfile);
    window->mnuProfilePhotograph_Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/pics/mary.jpg")});

    // None of the next three right-clicks may bring up the menu. The last one is on the row with
    // the picture, so there it is the kind of user that decides. The count of modal windows
    // therefore stays at 1.
    window->grdProfiler->setMouseCell(3, 3); // no picture
    window->grdProfiler_MouseUp(Qt::RightButton);
    window->grdProfiler->setMouseCell(0, 3); // the heading row
    window->grdProfiler_MouseUp(Qt::RightButton);
    logOn(UserKind::GuestViewer);
    window->grdProfiler->setMouseCell(2, 3);
    window->grdProfiler_MouseUp(Qt::RightButton);
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    // The opener was set outside the window, so it is put back for the tests that follow.
    SetUrlOpener(nullptr);
}

TEST_P(frmSearchProfileListTest, ALongCellShowsTheBoxAndAHeadingSorts)
{
    window->resize(1200, 800);
    window->show();
    // setChecked() does not emit clicked(), so the handler is called separately.
    window->optPISelect[3]->setChecked(true);
    window->optPISelect_Click(3);
    choose(window->cboSelectPI, QStringLiteral("Diet"));
    window->pbSearch_Click(3);
    MSFlexGrid* grid = window->grdProfiler;
    // Overwrites the cell with 200 characters, far more than the column can show, while column 1
    // keeps a short first name.
    grid->setTextMatrix(1, 6, QStringLiteral("A very long indicator selection that does not fit ").repeated(4));
    grid->setMouseCell(1, 1);
    window->grdProfiler_Click();
    EXPECT_TRUE(window->txtOverlay->isHidden()) << "a cell that fits";
    grid->setMouseCell(1, 6);
    window->grdProfiler_Click();
    ASSERT_FALSE(window->txtOverlay->isHidden());
    // The large box of column 6, converted from twips at 15 to the pixel: 400 by 160 pixels.
    EXPECT_EQ(window->txtOverlay->size(), QSize(6000 / 15, 2400 / 15));
    SaveWindowShot(window.get(), QStringLiteral("frmSearch_profiles"));
    window->grdProfiler_MouseMove();
    EXPECT_TRUE(window->txtOverlay->isHidden());

    grid->setMouseCell(0, 6);
    window->grdProfiler_Click();
    // The overwritten text begins with "A" and so sorts before "Kosher".
    EXPECT_EQ(listed(6).last(), QStringLiteral("Kosher"));
    EXPECT_EQ(grid->cellBackColorAt(1, 0), gGridAltColor2);
}

QUORVEL_DB_TEST_SUITE(frmSearchProfileListTest);

// The box over the Profiles list, in twips: column 6 always the large box, other columns one
// line up to 6000 wide and then 210 higher per 6000 (halves to even), kept within the grid.
TEST(ProfilerDetailBoxTest, SizesFollowTheTextAndTheColumn)
{
    // The text width, cell and grid are the input, and box is the expected result.
    struct Case
    {
        double text;
        int col;
        int cellLeft;
        int gridWidth;
        ProfilerDetailBox box;
    };
    for (const Case& c : {
             // The box is 300 wider than the text, up to 6000: 2700 gives 3000. The height is 285
             // plus 210 for each extra line, so 8700 gives 285 + 2 * 210 = 705 and 7200 gives 495.
             // Outside column 6 the box starts 120 right of the cell. In the last case that would
             // be 12120, ending at 15120 beyond the grid's 15000, so the box is moved left to
             // 11340.
             Case{20000, 6, 9000, 20000, {5505, 700, 6000, 2400}},
             Case{8700, 2, 1000, 20000, {1120, 700, 6000, 705}},  // 9000 / 6000 = 1.5 -> 2
             Case{7200, 2, 1000, 20000, {1120, 700, 6000, 495}},  // 7500 / 6000 = 1.25 -> 1
             Case{2700, 0, 0, 20000, {120, 700, 3000, 285}},      // one line
             Case{2700, 4, 12000, 15000, {11340, 700, 3000, 285}} // kept within the grid
         }) {
        const ProfilerDetailBox box = ProfilerDetailBoxTwips(c.text, c.col, c.cellLeft, 700, c.gridWidth);
        // Compares the four fields as one tuple. std::tie binds to lvalues, which is why the
        // result is held in a named variable.
        EXPECT_EQ(std::tie(box.left, box.top, box.width, box.height),
                  std::tie(c.box.left, c.box.top, c.box.width, c.box.height))
            << c.text << " " << c.col;
    }
    // A cell far down the grid: the large box is moved up from 9000 to stay inside.
    EXPECT_EQ(ProfilerDetailBoxTwips(20000, 6, 0, 9000, 20000).top, 5400);
    // The limit lies 72 below the column width: in 1500 a text of 1428 still fits, and one of 1429
    // is cut off.
    EXPECT_FALSE(ProfilerCellCutOff(1428, 1500));
    EXPECT_TRUE(ProfilerCellCutOff(1429, 1500));
}

} // namespace
