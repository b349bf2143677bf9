// The contact picker: its searches and refusals, the rows it lists, the rights and the pick.
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <contacts/ContactFilterInput.h>
#include <contacts/frmGetContact.h>
#include <platform/db/BackgroundWork.h>
#include <startup/LogonState.h>

#include "ContactPickerFixture.h"
#include "RowsArriving.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the picker by calling its handlers directly, with prompts answered from a script and the
// rights lookup replaced by a recorder. A test opens a window, searches through the helper below
// and compares the grid's rows.
class frmGetContactTest : public ContactPickerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the keyword inserts below go through db().
        ContactPickerFixture::SetUp();
        // These fill the list for mode 2. "Bar" is also part of a longer keyword, and "Chef's"
        // carries an apostrophe.
        for (const char* keyword : {"Bar", "Coffee", "Chef's"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {QLatin1String(keyword)});
        // Records the area and position as one string, so area "Contacts" with position 13 becomes
        // "Contacts13", and answers with whatever hasRight holds at that moment.
        frmGetContact::userRight() = [this](const QString& area, int position) {
            rightsAsked << area + QString::number(position);
            return hasRight;
        };
    }
    void TearDown() override
    {
        // The lookup is shared by the pickers and its lambda holds this fixture's pointer, so it
        // must be emptied before the fixture goes away or a later call would use a dead object.
        frmGetContact::userRight() = {};
        ContactPickerFixture::TearDown();
    }
    std::unique_ptr<frmGetContact> open(const QString& lineText = QString())
    {
        auto window = std::make_unique<frmGetContact>(lineText);
        // Form_Activate is left to the tests that need it, since that is the step that searches
        // for a line's text.
        window->Form_Load();
        return window;
    }
    static QStringList names(const frmGetContact& window)
    {
        QStringList list;
        // Row 0 is the heading, so a grid without contacts has Rows() == 1 and gives an empty
        // list.
        for (int row = 1; row < window.grdSearch->Rows(); ++row)
            list << window.grdSearch->TextMatrix(row, 0);
        return list;
    }
    // Chooses the mode and enters the text (or picks the keyword), then searches.
    void search(frmGetContact& window, int mode, const QString& text)
    {
        // Ticking the button and calling its handler are separate steps here; the search that
        // follows depends on both having named the same mode.
        window.optAccess[mode]->setChecked(true);
        window.optAccess_Click(mode);
        // Mode 2 reads the keyword box and the other modes read the text box. A text that is not
        // in the list gives index -1, which clears the choice; the empty keyword case relies on
        // that.
        if (mode == 2)
            window.cboSelect[0]->setCurrentIndex(window.cboSelect[0]->findText(text));
        else
            window.txtSelect[0]->setText(text);
        window.cmdGetData_Click();
    }

    ScriptedPrompt prompt;
    // Starts false, so a user who needs the right is refused unless a test grants it.
    bool hasRight = false;
    QStringList rightsAsked;
};

QStringList texts(const std::vector<const char*>& list)
{
    // An empty list stays empty and so compares equal to names() of a grid with no contacts.
    QStringList result;
    for (const char* text : list)
        result << QString::fromUtf8(text);
    return result;
}

// One search and its outcome: what goes in, what the text box shows afterwards and the names
// listed, in grid order.
struct SearchCase
{
    // 0 searches the primary name, 1 the address and 2 the keywords.
    int mode;
    const char* typed;
    // Not compared for mode 2, which does not use the text box.
    const char* boxAfter;
    std::vector<const char*> listed;
};

TEST_P(frmGetContactTest, EachModeFindsTheTextAnywhereAndShowsTheCleanedText)
{
    // The second case is trimmed, "&" becomes "and" and the apostrophe is doubled in the box, yet
    // the stored name with its single apostrophe is still found. In the fourth, "|" turns into
    // "!", so nothing matches.
    const SearchCase cases[] = {
        {0, "bistro", "bistro", {"Bay Bistro", "Bistro Royal"}},
        {0, "  Chef's Table & Bar ", "Chef''s Table and Bar", {"Chef's Table and Bar"}},
        // Searching again with the box as it was left does not double the apostrophe twice.
        {0, "Chef''s Table and Bar", "Chef''s Table and Bar", {"Chef's Table and Bar"}},
        {0, "Table|Bar", "Table!Bar", {}},
        {1, "elm st", "elm st", {"Chef's Table and Bar", "Bistro Royal"}},
        // A keyword inside a longer one also matches (Bar in Barbecue).
        {2, "Bar", "", {"Chef's Table and Bar", "Bay Bistro", "Cove Club"}},
        {2, "Chef's", "", {}},
    };
    for (const SearchCase& c : cases) {
        // A new window for each case keeps text and rows of the previous search from leaking into
        // the next.
        auto window = open();
        search(*window, c.mode, QString::fromUtf8(c.typed));
        EXPECT_EQ(names(*window), texts(c.listed)) << c.typed;
        if (c.mode < 2) {
            EXPECT_EQ(window->txtSelect[0]->text(), QString::fromUtf8(c.boxAfter)) << c.typed;
        }
    }
    // A search that finds nothing, such as "Table|Bar", is not an error and raises no message.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmGetContactTest, NothingToSearchForIsRefusedAndTheGridKeepsItsRows)
{
    const struct
    {
        int mode;
        const char* typed;
        const char* message;
    } cases[] = {
        {0, "   ", "Please enter the information you wish to use to filter your selections."},
        {1, "", "Please enter the information you wish to use to filter your selections."},
        {2, "", "Please select the keyword you wish to use to filter your selections."},
    };
    for (const auto& c : cases) {
        auto window = open();
        // A successful search first puts two rows in the grid, so the last check can tell "kept"
        // from "was empty anyway".
        search(*window, 0, QStringLiteral("Bistro"));
        prompt.clear();
        // The answer is queued before the search because the prompt comes up inside
        // cmdGetData_Click.
        prompt.answer(Prompt::Answer::Ok);
        search(*window, c.mode, QString::fromUtf8(c.typed));
        // This one stops the test on failure, since the next lines read message 0.
        ASSERT_EQ(prompt.messages().size(), 1) << c.mode;
        EXPECT_EQ(prompt.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
        EXPECT_EQ(names(*window), QStringList({QStringLiteral("Bay Bistro"), QStringLiteral("Bistro Royal")}));
    }
}

TEST_P(frmGetContactTest, RowsFollowRightsLanguageColoursAndOptions)
{
    // The colour stored here for the profile is the same number expected as text colour in row 3
    // below.
    UpdateGlobalString(QStringLiteral("16711680"), StringOptionName(QStringLiteral("ColorProfile")));
    setOption("OpenTable", true);
    setOption("CrossStreets", true);
    auto window = open();
    // "%" is the SQL LIKE wildcard, so this lists every contact the user may see.
    search(*window, 0, QStringLiteral("%"));
    // Ranking order, then name; the private Cove Club listed for an administrator.
    EXPECT_EQ(names(*window),
              QStringList({QStringLiteral("Chef's Table and Bar (OT)"), QStringLiteral("Dune Grill"),
                           QStringLiteral("Bay Bistro"), QStringLiteral("Bistro Royal"), QStringLiteral("Cove Club")}));
    const MSFlexGrid* grid = window->grdSearch;
    // With the option on, column 3 is headed and filled with cross streets; the second half of the
    // test expects the city there instead.
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Cross Streets"));
    EXPECT_EQ(grid->TextMatrix(3, 3), QStringLiteral("Oak & Main"));
    // Column 6 carries the contact's ID, although the grid gives that column no width.
    EXPECT_EQ(grid->TextMatrix(1, 6), QString::number(idOf("Chef's Table and Bar")));
    EXPECT_EQ(grid->TextMatrix(1, 7), QStringLiteral("7"));
    EXPECT_EQ(grid->cellForeColorAt(3, 0), 16711680); // colour-coded
    EXPECT_EQ(grid->cellForeColorAt(4, 5), 255);      // closed beats colour-coded
    // A row with no special colour answers -1.
    EXPECT_EQ(grid->cellForeColorAt(2, 0), -1);
    // Row 1 is selected over every column, ready for Enter.
    EXPECT_EQ(grid->Row(), 1);
    // Column 7 is the last of the eight, so the selection spans the whole row.
    EXPECT_EQ(grid->ColSel(), 7);

    // The user is now no administrator but holds the right: searching works, while the private
    // Cove Club drops out. The same window is used again, so rights and options have to take
    // effect at the next search.
    gAuthorized = false;
    hasRight = true;
    setOption("OpenTable", false);
    setOption("CrossStreets", false);
    search(*window, 0, QStringLiteral("%"));
    EXPECT_EQ(names(*window), QStringList({QStringLiteral("Chef's Table and Bar"), QStringLiteral("Dune Grill"),
                                           QStringLiteral("Bay Bistro"), QStringLiteral("Bistro Royal")}));
    EXPECT_EQ(grid->TextMatrix(3, 3), QStringLiteral("Springfield"));
}

TEST_P(frmGetContactTest, AdministratorsAndTheGuestViewerSearchOthersNeedTheRight)
{
    // The right matters when the user is neither an administrator nor the guest viewer: Ann Desk
    // searches with it and is refused without it, while the restricted flag gives her no way round
    // that.
    const struct
    {
        bool administrator;
        bool restricted;
        const char* user;
        bool right;
        bool searches;
    } cases[] = {
        {true, false, "Ann Desk", false, true},  {false, false, "Guest Viewer", false, true},
        {false, false, "Ann Desk", true, true},  {false, false, "Ann Desk", false, false},
        {false, true, "Ann Desk", false, false},
    };
    for (const auto& c : cases) {
        gAuthorized = c.administrator;
        gRestricted = c.restricted;
        gConciergeName = QString::fromUtf8(c.user);
        hasRight = c.right;
        // Both recorders gather over the loop, so they are emptied before each case.
        rightsAsked.clear();
        prompt.clear();
        // An answer is queued just where a refusal is expected.
        if (!c.searches)
            prompt.answer(Prompt::Answer::Ok);
        // The automatic search of a line's text obeys the same rule.
        auto window = open(QStringLiteral("Bistro"));
        window->Form_Activate();
        // More than the heading row means the search ran and found the bistros.
        EXPECT_EQ(window->grdSearch->Rows() > 1, c.searches) << c.user << c.right;
        EXPECT_EQ(prompt.texts(), c.searches ? QStringList()
                                             : QStringList(QStringLiteral("You are not authorized to Search for "
                                                                          "Contacts.")));
        // Nothing is claimed about lookups for administrators and the guest viewer. For the others
        // the lookup must happen exactly once, for position 13 of "Contacts".
        if (!c.administrator && QLatin1String(c.user) != kGuestViewerName) {
            EXPECT_EQ(rightsAsked, QStringList(QStringLiteral("Contacts13")));
        }
    }
}

TEST_P(frmGetContactTest, ALineTextListsAtOnceAndEnterOrCtrlPicksTheSelectedRow)
{
    // The lower-case text finds "Bay Bistro", so the search ignores case.
    auto window = open(QStringLiteral("bistro"));
    window->Form_Activate();
    EXPECT_EQ(names(*window), QStringList({QStringLiteral("Bay Bistro"), QStringLiteral("Bistro Royal")}));
    EXPECT_EQ(window->grdSearch->Row(), 1);
    // 13 is the key code of Enter; the second half sends 17, the code of Ctrl.
    int enter = 13;
    window->grdSearch_KeyPress(enter);
    EXPECT_EQ(window->result(), idOf("Bay Bistro"));
    EXPECT_EQ(window->pickedContactId(), idOf("Bay Bistro"));
    window->Form_Load();
    EXPECT_EQ(window->pickedContactId(), 0); // every load starts without a pick

    auto second = open(QStringLiteral("bistro"));
    second->Form_Activate();
    // Moving off the preselected row shows that the pick follows the current row and is not fixed
    // to the first.
    second->grdSearch->setRow(2);
    second->grdSearch_KeyDown(17);
    EXPECT_EQ(second->pickedContactId(), idOf("Bistro Royal"));
}

TEST_P(frmGetContactTest, WithoutARowOrAfterCloseNothingIsPicked)
{
    auto window = open(QStringLiteral("   "));
    window->Form_Activate();
    EXPECT_EQ(window->grdSearch->Rows(), 1); // a blank line does not search
    search(*window, 0, QStringLiteral("Nowhere"));
    EXPECT_EQ(window->grdSearch->Rows(), 1);
    // With the heading alone in the grid, both ways of picking must leave the result at 0.
    window->grdSearch_DblClick();
    int enter = 13;
    window->grdSearch_KeyPress(enter);
    EXPECT_EQ(window->pickedContactId(), 0);

    search(*window, 0, QStringLiteral("Bistro"));
    // There are contacts in the grid now, but a double-click with the heading current still picks
    // none.
    window->grdSearch->setRow(0); // the heading row
    window->grdSearch_DblClick();
    EXPECT_EQ(window->pickedContactId(), 0);
    window->cmdClose_Click();
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(window->pickedContactId(), 0);
}

TEST_P(frmGetContactTest, F6OpensAnEmptyPickerOverTheCaller)
{
    // The key table is shared by the whole program. Setting an empty action returns the old one,
    // which is put back at the end so that later tests find it unchanged.
    const FunctionKeyAction saved = SetFunctionKeyAction(kKeyF2 + 4, {});
    InstallContactPickerKey();
    QWidget caller;
    bool shown = false;
    // Runs in place of the modal loop, while HandleFunctionKeys is still on the stack; the
    // returned 0 is the dialog's result.
    prompt.onModal([&](QObject* shownWindow) {
        auto* picker = qobject_cast<frmGetContact*>(shownWindow);
        // The pointer is tested in each expectation because a failed EXPECT does not stop the
        // lambda, and a null picker would then be read.
        EXPECT_TRUE(picker && picker->parentWidget() == &caller);
        EXPECT_TRUE(picker && picker->grdSearch->Rows() == 1 && picker->grdSearch->Cols() == 8);
        EXPECT_TRUE(picker && picker->lblSelect[0]->text() == QStringLiteral("Enter Primary Name:"));
        shown = true;
        return 0;
    });
    int key = kKeyF2 + 4;
    HandleFunctionKeys(key, &caller);
    SetFunctionKeyAction(kKeyF2 + 4, saved);
    // Without this the test would pass even if the key opened nothing, as the checks above sit in
    // the lambda.
    EXPECT_TRUE(shown);
}

TEST_P(frmGetContactTest, TheGridFitsTheWindowAndKeepsHiddenColumnsHidden)
{
    auto window = open();
    search(*window, 0, QStringLiteral("Bistro"));
    window->resize(1200, 700);
    window->ResizeGrid();
    const MSFlexGrid* grid = window->grdSearch;
    // The grid reaches down to 50 pixels above the window's bottom edge and leaves the same margin
    // on the right as on the left.
    EXPECT_EQ(grid->height(), 700 - grid->y() - 50);
    EXPECT_EQ(grid->width(), 1200 - 2 * grid->x());
    // The name column grows with the window: in whole numbers 3000 * 1184 / 766 is 4637, so the
    // width must exceed 4607.
    EXPECT_GT(grid->ColWidth(0), 3000 * 1184 / 766 - 30);
    EXPECT_EQ(grid->ColWidth(6), 0);
    EXPECT_EQ(grid->ColWidth(7), 0);
    window->resize(800, 460);
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("frmGetContact"));
    window->hide();
}

// The interface options window's restaurant search, through a window with its two controls.
TEST_P(frmGetContactTest, TheInterfaceFilterFollowsThePickerRules)
{
    QWidget fake;
    auto* txtSelect = new QLineEdit(&fake);
    auto* cboSelect = new QComboBox(&fake);
    cboSelect->addItems({QStringLiteral("Bar"), QStringLiteral("O'Neil's")});
    // A combo box selects its first item when items are added, so the choice is cleared to make
    // the keyword refusal below possible.
    cboSelect->setCurrentIndex(-1);

    qint16 searchBy = 1;
    txtSelect->setText(QStringLiteral(" Chef's & Co "));
    // " Chef's & Co " ends up in two forms: the box shows the apostrophe doubled, while the
    // pattern keeps it single between the two wildcards.
    const ContactFilterChoice address = BuildWhereInterface(searchBy, txtSelect, cboSelect);
    ASSERT_TRUE(address.filter);
    EXPECT_EQ(address.filter->column, ContactFilter::Column::Address);
    EXPECT_EQ(address.filter->pattern, QStringLiteral("%Chef's and Co%"));
    EXPECT_EQ(txtSelect->text(), QStringLiteral("Chef''s and Co"));

    searchBy = 2;
    prompt.answer(Prompt::Answer::Ok);
    // No keyword is chosen yet, so this call prompts and reports a refusal instead of a filter.
    EXPECT_TRUE(BuildWhereInterface(searchBy, txtSelect, cboSelect).refused);
    cboSelect->setCurrentIndex(1);
    const ContactFilterChoice keyword = BuildWhereInterface(searchBy, txtSelect, cboSelect);
    ASSERT_TRUE(keyword.filter);
    EXPECT_EQ(keyword.filter->pattern, QStringLiteral("%O'Neil's%"));

    // A number outside 0 to 2 gives neither a filter nor a refusal. The message count of 1 is
    // still the one from the keyword refusal.
    searchBy = 5;
    const ContactFilterChoice none = BuildWhereInterface(searchBy, txtSelect, cboSelect);
    EXPECT_FALSE(none.refused || none.filter);
    EXPECT_EQ(prompt.messages().size(), 1);

    // Its grid, laid out like the picker's, takes the same rows.
    auto picker = open();
    searchBy = 0;
    txtSelect->setText(QStringLiteral("royal"));
    // Declared after the picker so that it is destroyed first, while the grid it fills still
    // exists.
    std::unique_ptr<GridListFill<ContactPickRow>> fill;
    GetTheContactsB(fill, picker->grdSearch, BuildWhereInterface(searchBy, txtSelect, cboSelect).filter);
    EXPECT_EQ(names(*picker), QStringList(QStringLiteral("Bistro Royal")));
}

// More contacts of one name than the picker's first screen (50 rows while the window is not
// shown): "Many 1001" .. "Many 1120" in the list's order.
constexpr int kManyContacts = 120;

// Adds enough contacts of one kind that a search cannot show them in a single step, which the
// tests on arriving rows need.
class frmGetContactLongListTest : public frmGetContactTest
{
protected:
    void SetUp() override
    {
        frmGetContactTest::SetUp();
        // The recursive query counts from 1 to 120. Adding 1000 keeps the numbers at four digits,
        // so sorting by name equals counting order, and the equal ranking leaves the name to
        // decide.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Contact (ContactName, Ranking, CommissionType) "
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                             "i < ?) SELECT 'Many ' || (1000 + i), 5, '0' FROM n"),
                              {kManyContacts}));
    }
};

TEST_P(frmGetContactLongListTest, ManyContactsShowTheFirstScreenAtOnceAndTheRestBesideTheWindow)
{
    auto window = open();
    search(*window, 0, QStringLiteral("many"));
    // The heading plus the first 50 contacts.
    EXPECT_EQ(window->grdSearch->Rows(), 51);
    EXPECT_TRUE(RowsStillComing(window->grdSearch));
    EXPECT_EQ(std::tuple(window->grdSearch->Row(), window->grdSearch->RowSel()), std::tuple(1, 1));
    EXPECT_TRUE(window->grdSearch->HighLight());
    ASSERT_TRUE(LetTheRestArrive(window->grdSearch));
    const QStringList listed = names(*window);
    ASSERT_EQ(listed.size(), kManyContacts);
    // The positions sit on the seam: 49 is the last row of the first screen and 50 the first that
    // came later, "Many 1051".
    for (int i : {0, 49, 50, kManyContacts - 1})
        EXPECT_EQ(listed[i], QStringLiteral("Many %1").arg(1001 + i));
    EXPECT_EQ(window->grdSearch->ColSel(), window->grdSearch->Cols() - 1) << "the window's selection stands";

    // A new search stops the old one.
    search(*window, 0, QStringLiteral("many"));
    ASSERT_TRUE(RowsStillComing(window->grdSearch));
    // Starts while rows of the previous search are still due. Had any of them been added
    // afterwards, the list would hold more than the one name.
    search(*window, 0, QStringLiteral("Many 1007"));
    ASSERT_TRUE(LetTheRestArrive(window->grdSearch));
    EXPECT_EQ(names(*window), QStringList{QStringLiteral("Many 1007")});
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmGetContactLongListTest, APickerClosedWhileItsContactsArriveTakesNoMoreOfThem)
{
    auto window = open();
    search(*window, 0, QStringLiteral("many"));
    ASSERT_TRUE(RowsStillComing(window->grdSearch));
    // Destroys the window, and the grid with it, in the middle of the filling.
    window.reset();
    EXPECT_TRUE(BackgroundWork::waitForNone(30000));
    // Delivers whatever the background work had queued, so that a row meant for the destroyed grid
    // would do its harm here, inside this test.
    QCoreApplication::processEvents();
}

// A TEST_P body runs once its suite is instantiated. The derived fixture is a suite of its own and
// does not repeat the tests of its base.
QUORVEL_DB_TEST_SUITE(frmGetContactTest);
QUORVEL_DB_TEST_SUITE(frmGetContactLongListTest);

} // namespace
