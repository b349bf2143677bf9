// The export window's criteria: what the desk does on the pages and what the summary then says.
#include "ExportWindowFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace {

// One row of the table that TheSummaryStatesTheChoices walks through. The action gets the test and
// the window as arguments, and choices is the exact list, order included, that choiceLines() must
// return afterwards; an empty list means that the summary states no choice.
struct ActionCase
{
    const char* name;
    std::function<void(ExportWindowTest&, frmExport&)> act;
    QStringList choices; // the summary lines that are not "No Options Selected"
};

class ExportCriteriaActions : public ExportWindowTest
{
};

QStringList lines(std::initializer_list<const char*> texts)
{
    return TextList(texts);
}

// The table is a function's static, built on the first call and kept for the rest of the run. Its
// actions capture nothing and work on the test and window handed to them, because the table
// outlives each single test.
const std::vector<ActionCase>& actionCases()
{
    static const std::vector<ActionCase> cases{
        {"OneItemSelectsItsCategory",
         [](ExportWindowTest& t, frmExport& w) {
             t.openCategory("Restaurant");
             t.check(w.lvwLogCatItems, "Party Size");
         },
         lines({"Logbook Categories: Restaurant(Party Size)"})},
        {"ASecondItemRewritesTheLine",
         [](ExportWindowTest& t, frmExport& w) {
             t.openCategory("Restaurant");
             t.check(w.lvwLogCatItems, "Party Size");
             t.check(w.lvwLogCatItems, "Time");
         },
         lines({"Logbook Categories: Restaurant(Party Size,Time)"})},
        {"UncheckingTheLastItemDeselects",
         [](ExportWindowTest& t, frmExport& w) {
             t.openCategory("Restaurant");
             t.check(w.lvwLogCatItems, "Party Size");
             t.check(w.lvwLogCatItems, "Party Size", false);
         },
         {}},
        {"TwoCategoriesInTheOrderTheyBecameSelected",
         [](ExportWindowTest& t, frmExport& w) {
             // Restaurant is chosen before Limousine although the category list shows Limousine
             // first. The expected lines therefore tell the order of choosing apart from the order
             // of the list.
             t.openCategory("Restaurant");
             t.check(w.lvwLogCatItems, "Time");
             t.openCategory("Limousine");
             t.check(w.lvwLogCatItems, "Company");
         },
         lines({"Logbook Categories: Restaurant(Time)", "Logbook Categories: Limousine(Company)"})},
        {"SelectAllChecksEveryItem",
         [](ExportWindowTest& t, frmExport& w) {
             t.openCategory("Limousine");
             w.chkSelectAllCats->setChecked(true);
         },
         lines({"Logbook Categories: Limousine(Pickup Time,Company)"})},
        {"SelectAllClearedUnchecksThemAll",
         [](ExportWindowTest& t, frmExport& w) {
             t.openCategory("Limousine");
             w.chkSelectAllCats->setChecked(true);
             w.chkSelectAllCats->setChecked(false);
         },
         {}},
        {"StaffOnlyWhileTheElementIsChecked",
         [](ExportWindowTest& t, frmExport& w) {
             t.check(w.lvwConcierges, "Bob Ray");
             t.check(w.lvwConcierges, "Ann Lee");
         },
         {}},
        {"StaffNamesJoinedOnceTheElementIsChecked",
         [](ExportWindowTest& t, frmExport& w) {
             // Bob Ray is checked before Ann Lee, yet the expected line reads "Ann Lee, Bob Ray":
             // the names follow the list, not the order of the clicks.
             t.check(w.lvwConcierges, "Bob Ray");
             t.check(w.lvwConcierges, "Ann Lee");
             t.check(w.lvElements, "Zedodidur");
         },
         lines({"Zedodidur: Ann Lee, Bob Ray"})},
        {"ACheckedElementWithoutChoices",
         [](ExportWindowTest& t, frmExport& w) { t.check(w.lvElements, "Group"); },
         {}},
        {"EntryDates",
         [](ExportWindowTest& t, frmExport& w) {
             // Only the from date is set. The other end of the expected range, 03/05/2025, is the
             // value the window opened with.
             t.check(w.lvElements, "Date Ranges");
             w.rbDateType[1]->setChecked(true);
             w.datepickFrom->setDate(QDate(2025, 3, 1));
         },
         lines({"Date Ranges: Entry Date from 03/01/2025 to 03/05/2025"})},
        {"ClosedWithCancelled",
         [](ExportWindowTest& t, frmExport& w) {
             // Index 1 of rbStatus is Closed and index 0 of rbCancelled is Include. The next case
             // checks the element alone and gets the opposite of both, so neither value here can
             // come from the start state.
             t.check(w.lvElements, "Status");
             w.rbStatus[1]->setChecked(true);
             w.rbCancelled[0]->setChecked(true);
         },
         lines({"Status: Closed entries (Include Cancelled)"})},
        {"OpenWithoutCancelledAsTheWindowStarts",
         [](ExportWindowTest& t, frmExport& w) { t.check(w.lvElements, "Status"); },
         lines({"Status: Open entries (Do Not Include Cancelled)"})},
        {"ProfileTypesAndGroups",
         [](ExportWindowTest& t, frmExport& w) {
             t.check(w.lvElements, "Profile Types");
             t.check(w.lvwProfileTypes, "VIP");
             t.check(w.lvElements, "Group");
             t.check(w.lvwGroups, "Smith Wedding");
         },
         lines({"Profile Types: VIP", "Group: Smith Wedding"})},
        {"ResetClearsEveryChoice",
         [](ExportWindowTest& t, frmExport& w) {
             // Choices are made on three pages first, so the empty result shows that the reset
             // reaches the category items, the staff and the status element alike.
             t.openCategory("Restaurant");
             t.check(w.lvwLogCatItems, "Time");
             t.check(w.lvElements, "Status");
             t.check(w.lvElements, "Zedodidur");
             t.check(w.lvwConcierges, "Bob Ray");
             w.ClearEverything();
         },
         {}},
    };
    return cases;
}

TEST_P(ExportCriteriaActions, TheSummaryStatesTheChoices)
{
    // Each row calls open() again and counts on a window without the choices of the row before;
    // the rows that expect an empty list would fail otherwise. The trace names the failing row.
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        frmExport& w = open();
        c.act(*this, w);
        EXPECT_EQ(choiceLines(), c.choices);
    }
}

TEST_P(ExportCriteriaActions, CategoriesAndItemsAreMarkedBoldAndRedWhileChosen)
{
    frmExport& w = open();
    openCategory("Restaurant");
    EXPECT_EQ(w.lblCatHeader->text(), QStringLiteral("Restaurant"));
    EXPECT_EQ(texts(w.lvwLogCatItems), TextList({"Party Size", "Time"}));
    // One checked item of two is enough to mark the category, while select-all must wait for the
    // second.
    check(w.lvwLogCatItems, "Party Size");
    EXPECT_TRUE(boldRed(item(w.lvwLogCatItems, "Party Size")));
    EXPECT_FALSE(boldRed(item(w.lvwLogCatItems, "Time")));
    EXPECT_TRUE(boldRed(item(w.lvwLogbookCategories, "Restaurant")));
    EXPECT_FALSE(w.chkSelectAllCats->isChecked());
    // The last unchecked item checks the box without running select-all.
    check(w.lvwLogCatItems, "Time");
    EXPECT_TRUE(w.chkSelectAllCats->isChecked());
    check(w.lvwLogCatItems, "Party Size", false);
    check(w.lvwLogCatItems, "Time", false);
    EXPECT_FALSE(boldRed(item(w.lvwLogbookCategories, "Restaurant")));
    // boldRed() gives one answer for two marks, so a false could mean that only the colour is
    // gone. The font is therefore asked for separately.
    EXPECT_FALSE(item(w.lvwLogbookCategories, "Restaurant")->font().bold());

    // The two lists differ: a checked profile type is marked even while its element is unchecked,
    // but a checked staff name keeps its plain font.
    check(w.lvwProfileTypes, "VIP");
    check(w.lvwConcierges, "Bob Ray");
    EXPECT_TRUE(boldRed(item(w.lvwProfileTypes, "VIP")));
    EXPECT_FALSE(item(w.lvwConcierges, "Bob Ray")->font().bold());

    // A category without data-entry items cannot become selected.
    openCategory("Wake Up");
    EXPECT_EQ(w.lvwLogCatItems->count(), 0);
    EXPECT_FALSE(w.chkSelectAllCats->isEnabled());
    // "Every item is checked" holds trivially for an empty list, so the box must be kept off
    // explicitly here.
    EXPECT_FALSE(w.chkSelectAllCats->isChecked());
}

TEST_P(ExportCriteriaActions, ElementsShowTheirPagesAndCategoriesStayChecked)
{
    frmExport& w = open();
    // Unchecking this element does not last: it is checked again at once, since an export needs a
    // category.
    check(w.lvElements, "Logbook Categories", false);
    EXPECT_EQ(item(w.lvElements, "Logbook Categories")->checkState(), Qt::Checked);
    check(w.lvElements, "Status");
    EXPECT_EQ(w.tabControlMain->currentIndex(), 5);
    // Making an element current is enough to show its page; it need not be checked. The page index
    // equals the element's place in lvElements, 2 for Profile Types and 5 for Status.
    w.lvElements->setCurrentItem(item(w.lvElements, "Profile Types"));
    EXPECT_EQ(w.tabControlMain->currentIndex(), 2);
}

TEST_P(ExportCriteriaActions, ItemChoicesAreKeptPerCategoryUntilTheReset)
{
    frmExport& w = open();
    openCategory("Restaurant");
    check(w.lvwLogCatItems, "Time");
    // The design changes meanwhile; the window keeps the items it showed.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 3, "
                                         "'Seating')"),
                          {restaurant}));
    // Going to another category and back is what would show a fresh read of the design, and with
    // it the new Seating item.
    openCategory("Limousine");
    openCategory("Restaurant");
    EXPECT_EQ(texts(w.lvwLogCatItems), TextList({"Party Size", "Time"}));
    EXPECT_EQ(item(w.lvwLogCatItems, "Time")->checkState(), Qt::Checked);
    // Index 0 is a placeholder, and the categories follow in the order they were opened. Coming
    // back to Restaurant reuses its set, so the size stays 3 and not 4.
    ASSERT_EQ(w.mCategoryItemSets.size(), 3);
    EXPECT_EQ(w.mCategoryItemSets.at(1).CategoryID, restaurant);
    EXPECT_EQ(w.mCategoryItemSets.at(2).CategoryID, limousine);

    w.ClearEverything();
    EXPECT_EQ(w.mCategoryItemSets.size(), 2) << "the placeholder and the first category, opened by the reset";
    EXPECT_EQ(w.lvwLogbookCategories->currentItem()->text(), QStringLiteral("Limousine"));
    // The reset dropped Restaurant's set, so opening it reads the design again: Seating appears
    // and Time is unchecked.
    openCategory("Restaurant");
    EXPECT_EQ(texts(w.lvwLogCatItems), TextList({"Party Size", "Time", "Seating"}));
    EXPECT_EQ(item(w.lvwLogCatItems, "Time")->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.rbStatus[0]->isChecked(), true) << "the options keep their state";
}

TEST_P(ExportCriteriaActions, DoubleClickingASummaryLineOpensItsPage)
{
    frmExport& w = open();
    // The lines are found by their position on the screen, so the tree needs a size and a layout
    // before the clicks.
    w.resize(900, 700);
    w.show();
    openCategory("Restaurant");
    check(w.lvwLogCatItems, "Time");
    openCategory("Limousine");
    // Double-clicks one summary line. The root is found by the key in its user data, not by its
    // shown text, so rootKey must match an existing key; a child of -1 means the root line itself.
    auto clickAt = [&](const char* rootKey, int child) {
        QTreeWidgetItem* root = nullptr;
        for (int top = 0; top < w.tvwDetails->topLevelItemCount(); ++top)
            if (w.tvwDetails->topLevelItem(top)->data(0, Qt::UserRole).toString() == QLatin1String(rootKey))
                root = w.tvwDetails->topLevelItem(top);
        QTreeWidgetItem* line = child < 0 ? root : root->child(child);
        // visualItemRect() is relative to the viewport, so the line is brought into view before
        // its centre is taken.
        w.tvwDetails->scrollToItem(line);
        const QPoint at = w.tvwDetails->visualItemRect(line).center();
        // No mouse event is sent. The handler takes the position from these two members, so they
        // must be set before the call.
        w.mTreeMouseX = at.x();
        w.mTreeMouseY = at.y();
        w.tvwDetails_DblClick();
    };
    // Status was not checked in this test, so a line without a choice opens its page too.
    clickAt("Status", 0);
    EXPECT_EQ(w.tabControlMain->currentIndex(), 5);
    // The key is "Logbook Category", in the singular, unlike the element's text "Logbook
    // Categories". Limousine is current at this point, so the click must also change the category.
    clickAt("Logbook Category", 0);
    EXPECT_EQ(w.tabControlMain->currentIndex(), 0);
    EXPECT_EQ(w.lvwLogbookCategories->currentItem()->text(), QStringLiteral("Restaurant"));
    clickAt("Date Ranges", -1); // a root line does nothing
    EXPECT_EQ(w.tabControlMain->currentIndex(), 0);
    // The window is 700 high, so a y of 5000 lies below every line and no item is hit.
    w.mTreeMouseY = 5000; // empty space
    w.tvwDetails_DblClick();
    EXPECT_EQ(w.tabControlMain->currentIndex(), 0);
}

QUORVEL_DB_TEST_SUITE(ExportCriteriaActions);

} // namespace
