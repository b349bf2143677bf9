/*
 * Drives the search window's criteria controls from code and checks what each choice leaves
 * behind. Most cases open the window through the fixture, make a page current with choose(), call
 * the window's own handlers directly, and then read the widgets and the remembered criterion
 * members. The seeded rows give the lists known contents, so a test can name the entry it expects.
 * State carries over from step to step within a test, so the order of the calls is part of what is
 * checked.
 */
#include "SearchFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class frmSearchCriteriaTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Two keywords, so the list of criterion 13 must count exactly two entries.
        Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Wine'), ('Dining')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Acme Corp')"));
        // Party Size is both a log type and an element label below, while Time is an element label
        // only. The Element test needs one name that has a matching category and one that has
        // none.
        Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining'), ('Party Size')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES "
                                       "(1, 1, 'Party Size'), (1, 2, 'Time')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
    }
    // The controls of a tab whose showing a criterion decides, by name.
    QStringList shown(int tab) const
    {
        const frmSearch* w = window.get();
        // The order of this table is the order of the returned names, and the cases compare whole
        // lists. An expected list must therefore name txtSelect0 before chkStartWith.
        const QList<std::tuple<int, const char*, QWidget*>> inputs = {
            {0, "txtSelect0", w->txtSelect[0]},       {0, "chkStartWith", w->chkStartWith},
            {0, "cboSelect0", w->cboSelect[0]},       {1, "txtEventSearch", w->txtEventSearch},
            {1, "eventDates", w->datepickEventsFrom}, {2, "txtLogSearch", w->txtLogSearch},
            {2, "cboSelect2", w->cboSelect[2]},       {2, "logDates", w->datepickLogFrom},
            {2, "cmdItinerary", w->cmdItinerary}};
        QStringList names;
        // isHidden() reads the widget's own hidden state, so an input does not count as hidden
        // just because its parent is not on screen.
        for (const auto& [page, name, widget] : inputs)
            if (page == tab && !widget->isHidden())
                names << QLatin1String(name);
        return names;
    }
};

TEST_P(frmSearchCriteriaTest, EachCriterionShowsItsInputItsPromptAndTakesTheFocus)
{
    frmSearch* w = open();
    struct Case
    {
        int tab;
        // The value given to selectAccess(). The numbers are not restarted per tab: the cases use
        // 10 to 15 on tab 0, 20 to 24 on tab 1, and 0 to 9 and 19 on tab 2.
        int index;
        // Empty for a criterion that needs no input; the label must then be cleared, not left with
        // the previous prompt.
        QString prompt;
        QStringList shown;
        QWidget* focus; // nothing: the focus stays where it was
    };
    // The last case of each tab matters beyond its own checks: it fixes the criterion expected to
    // be remembered after the loop. Adding a case at the end of a tab's group changes those
    // numbers.
    const QList<Case> cases = {
        {0,
         10,
         QStringLiteral("Enter Primary Name:"),
         {QStringLiteral("txtSelect0"), QStringLiteral("chkStartWith")},
         w->txtSelect[0]},
        {0,
         12,
         QStringLiteral("Enter Address Data:"),
         {QStringLiteral("txtSelect0"), QStringLiteral("chkStartWith")},
         w->txtSelect[0]},
        {0, 13, QStringLiteral("Select Search Keyword:"), {QStringLiteral("cboSelect0")}, w->cboSelect[0]},
        {0, 15, QString(), {}, nullptr},
        {1, 20, QStringLiteral("Select Event Dates:"), {QStringLiteral("eventDates")}, nullptr},
        {1, 22, QStringLiteral("Enter Event Location:"), {QStringLiteral("txtEventSearch")}, w->txtEventSearch},
        {1, 23, QStringLiteral("Select Updated Dates:"), {QStringLiteral("eventDates")}, w->datepickEventsFrom},
        {1, 24, QString(), {}, nullptr},
        {2, 0, QStringLiteral("Select Arrival Date:"), {QStringLiteral("logDates")}, nullptr},
        {2, 1, QStringLiteral("Select Zedodidur:"), {QStringLiteral("cboSelect2")}, w->cboSelect[2]},
        {2,
         2,
         QStringLiteral("Enter Last Name:"),
         {QStringLiteral("txtLogSearch"), QStringLiteral("cmdItinerary")},
         w->txtLogSearch},
        {2, 4, QStringLiteral("Enter Room Number:"), {QStringLiteral("txtLogSearch")}, w->txtLogSearch},
        {2, 7, QString(), {}, nullptr},
        {2, 8, QStringLiteral("Enter Logbook ID:"), {QStringLiteral("txtLogSearch")}, w->txtLogSearch},
        {2, 9, QStringLiteral("Select Group Name:"), {QStringLiteral("cboSelect2")}, w->cboSelect[2]},
        {2,
         19,
         QStringLiteral("Enter Guest ID:"),
         {QStringLiteral("txtLogSearch"), QStringLiteral("cmdItinerary")},
         w->txtLogSearch},
    };
    for (const Case& c : cases) {
        choose(c.tab);
        // Focus is parked on the Search button first, so a criterion that moves it can be told
        // from one that leaves it alone.
        w->pbSearch[c.tab]->setFocus();
        // Gives the grid rows to lose; choosing a criterion must cut it back to the heading row
        // alone.
        w->grdSearch[c.tab]->setRows(4);
        w->selectAccess(c.index);
        const QString label = QString::number(c.tab) + QLatin1Char('/') + QString::number(c.index);
        EXPECT_EQ(w->lblSelect[c.tab]->text(), c.prompt) << label.toStdString();
        EXPECT_EQ(shown(c.tab), c.shown) << label.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.focus ? c.focus : w->pbSearch[c.tab]) << label.toStdString();
        EXPECT_EQ(w->grdSearch[c.tab]->Rows(), 1) << label.toStdString();
    }
    // Each tab keeps its own last choice, so the later tabs have not overwritten the 15 chosen on
    // tab 0.
    EXPECT_EQ(w->mContactCriterion, 15);
    EXPECT_EQ(w->mEventCriterion, 24);
    EXPECT_EQ(w->mLogbookCriterion, 19);

    // The lists of the list criteria.
    choose(0);
    w->selectAccess(13);
    EXPECT_EQ(w->cboSelect[0]->count(), 2);
    EXPECT_TRUE(w->cmdPrintGLc->isEnabled());
    // Printing is tied to the criterion: 13 enables the button and moving on to 14 must disable it
    // again.
    w->selectAccess(14);
    EXPECT_FALSE(w->cmdPrintGLc->isEnabled());
    choose(2);
    w->selectAccess(9);
    EXPECT_EQ(w->cboSelect[2]->itemText(0), QStringLiteral("Acme Corp"));
    // The list is filled but nothing is picked in it, so the user has to choose a group.
    EXPECT_EQ(w->cboSelect[2]->currentIndex(), -1);

    // Picking from the list, or typing in the contacts box, makes the tab's Search the default button.
    w->cboSelect[2]->setCurrentIndex(0);
    w->cboSelect_Click(2);
    EXPECT_EQ(w->defaultButton(), w->pbSearch[2]);
    choose(0);
    w->selectAccess(10);
    // Focus is taken off the text box, so the default button checked below does not depend on the
    // box holding it.
    w->cboContactSort->setFocus();
    w->txtSelect_Change(0);
    EXPECT_EQ(w->defaultButton(), w->pbSearch[0]);
}

TEST_P(frmSearchCriteriaTest, DateCriteriaTakeAllDatesAndLockTheTimeFrame)
{
    frmSearch* w = open();
    choose(2);
    w->selectDateOption(1);
    for (int dateCriterion : {0, 5, 6}) {
        // Set back on every pass, because the pass before left option 2 chosen and the check would
        // otherwise prove nothing.
        w->selectDateOption(1);
        w->selectAccess(dateCriterion);
        EXPECT_TRUE(w->optSelectDate[2]->isChecked());
        EXPECT_EQ(w->mDateOption, 2);
        EXPECT_EQ(w->mDateOptionText, QStringLiteral("All Dates"));
        EXPECT_FALSE(w->fraOneOfMany[0]->isEnabled());
    }
    // Leaving the date criteria unlocks the frame but does not bring back option 1; All Dates
    // stays chosen.
    w->selectAccess(3);
    EXPECT_TRUE(w->fraOneOfMany[0]->isEnabled());
    EXPECT_TRUE(w->optSelectDate[2]->isChecked());

    // An option chosen from code while another page is current empties only that page's grid.
    choose(5);
    // Criterion 2 would normally show cmdItinerary and be remembered. With page 5 current neither
    // happens, so the 3 chosen before still stands.
    w->selectAccess(2);
    EXPECT_EQ(w->mLogbookCriterion, 3);
    EXPECT_TRUE(w->cmdItinerary->isHidden());
}

TEST_P(frmSearchCriteriaTest, TogglesSwitchTheCaptionsThePromptsAndTheFilterList)
{
    frmSearch* w = open();
    choose(2);
    w->selectAccess(0);
    // Criterion 0 is the chosen one, so its prompt has to follow the new caption at once, without
    // being selected again.
    w->cmdAorD_Click();
    EXPECT_EQ(w->optAccess[0]->text(), QStringLiteral("Departure"));
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Select Departure:"));
    // Selecting it again must build the prompt from the current caption and not from a fixed text.
    w->selectAccess(0);
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Select Departure:"));
    w->cmdAorD_Click();
    EXPECT_EQ(w->optAccess[0]->text(), QStringLiteral("Arrival Date"));
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Select Arrival Date:"));
    // Another prompt is left as it is.
    w->selectAccess(2);
    w->cmdEorU_Click();
    EXPECT_EQ(w->optAccess[5]->text(), QStringLiteral("Update Date"));
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Enter Last Name:"));
    // The caption changed while criterion 2 was chosen; the prompt picks it up only now that
    // criterion 5 is selected.
    w->selectAccess(5);
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Select Update Date:"));

    QLabel* caption = w->lblCaption[4];
    w->cmdCorP_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("Profile Type (Opt):"));
    // The Tag records which list is showing: Profile for the profile types, empty for the
    // categories.
    EXPECT_EQ(caption->property("Tag").toString(), QStringLiteral("Profile"));
    EXPECT_FALSE(w->cboSearchProfileTypes->isHidden());
    EXPECT_TRUE(w->cboCategory->isHidden());
    // The profile types stand where the categories stood.
    QApplication::processEvents();
    EXPECT_EQ(w->cboSearchProfileTypes->geometry(), w->cboCategory->geometry());

    // Element ticked over the profile list: the element labels; the toggle then gives the categories.
    w->chkElement->setChecked(true);
    w->chkElement_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("DE Element:"));
    EXPECT_EQ(w->cboCategory->itemText(0), QStringLiteral("Party Size"));
    EXPECT_TRUE(w->cboSearchProfileTypes->isHidden());
    // With Element ticked the toggle swaps the contents of the list but leaves the caption, so
    // here the caption does not tell which list is loaded.
    w->cmdCorP_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("DE Element:"));
    EXPECT_EQ(caption->property("Tag").toString(), QString());
    EXPECT_EQ(w->cboCategory->itemText(0), QStringLiteral("Dining"));
    w->chkElement->setChecked(false);
    w->chkElement_Click();
    w->cmdCorP_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("Profile Type (Opt):"));
    w->cmdCorP_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("Category (Opt):"));

    // Unticking Element reselects the category named like the chosen element.
    w->chkElement->setChecked(true);
    w->chkElement_Click();
    // Found by name because the positions differ: Party Size is first among the elements, while
    // Dining comes first among the categories.
    w->cboCategory->setCurrentIndex(w->cboCategory->findText(QStringLiteral("Party Size")));
    w->chkElement->setChecked(false);
    w->chkElement_Click();
    EXPECT_EQ(caption->text(), QStringLiteral("Category (Opt):"));
    EXPECT_EQ(w->cboCategory->currentText(), QStringLiteral("Party Size"));
    w->chkElement->setChecked(true);
    w->chkElement_Click();
    // No log type is called Time, so unticking Element finds no category and leaves the list
    // without a selection.
    w->cboCategory->setCurrentIndex(w->cboCategory->findText(QStringLiteral("Time")));
    w->chkElement->setChecked(false);
    w->chkElement_Click();
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);

    // The clear icon empties both filter lists.
    w->cboCategory->setCurrentIndex(0);
    w->cboSearchProfileTypes->setCurrentIndex(1);
    w->imgClear_DblClick();
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    // The two lists are empty in different ways: the categories go to -1, the profile types back
    // to their first entry.
    EXPECT_EQ(w->cboSearchProfileTypes->currentIndex(), 0);
}

TEST_P(frmSearchCriteriaTest, TheEventRangeMovesItsEndOnlyWhenInvertedTheLogbookRangeCollapses)
{
    frmSearch* w = open();
    choose(1);
    w->datepickEventsFrom->setDate(QDate(2026, 5, 5));
    w->datepickEventsTo->setDate(QDate(2026, 5, 10));
    // The start moves from the 5th to the 7th, still before the 10th, so the end stays. Moving it
    // to the 12th below passes the end and pulls it along to the 12th.
    w->datepickEventsFrom->setDate(QDate(2026, 5, 7));
    EXPECT_EQ(w->datepickEventsTo->date(), QDate(2026, 5, 10));
    w->datepickEventsFrom->setDate(QDate(2026, 5, 12));
    EXPECT_EQ(w->datepickEventsTo->date(), QDate(2026, 5, 12));
    EXPECT_EQ(w->defaultButton(), w->pbSearch[1]);
    w->datepickEventsTo->setDate(QDate(2026, 5, 1)); // accepted here; the search takes it as it is
    EXPECT_EQ(w->datepickEventsTo->date(), QDate(2026, 5, 1));
    w->selectAccess(20);
    // Copies the start date to the end: the end goes from the 1st to the 12th, and focus moves to
    // Search.
    w->pbThrough_Click(0);
    EXPECT_EQ(w->datepickEventsTo->date(), QDate(2026, 5, 12));
    EXPECT_EQ(QApplication::focusWidget(), w->pbSearch[1]);

    choose(2);
    w->selectAccess(6);
    w->datepickLogFrom->setDate(QDate(2026, 5, 5));
    w->datepickLogTo->setDate(QDate(2026, 5, 10));
    // Unlike the event range, the end follows although the 7th is still before the 10th.
    w->datepickLogFrom->setDate(QDate(2026, 5, 7));
    EXPECT_EQ(w->datepickLogTo->date(), QDate(2026, 5, 7));
    w->datepickLogTo->setDate(QDate(2026, 5, 9));
    // The index counts the date ranges, 0 for events and 1 for the logbook, whereas pbSearch is
    // indexed by tab, here 2.
    w->pbThrough_Click(1);
    EXPECT_EQ(w->datepickLogTo->date(), QDate(2026, 5, 7));
    EXPECT_EQ(QApplication::focusWidget(), w->pbSearch[2]);
    EXPECT_EQ(w->defaultButton(), w->pbSearch[2]);
}

// TEST_P bodies run only for an instantiated suite, so the fixture class has to be named here.
QUORVEL_DB_TEST_SUITE(frmSearchCriteriaTest);

} // namespace
