/*
 * Drives the rental window through its public controls and click handlers, then checks the boxes,
 * the messages shown and the rows left in the database. A case usually seeds items and rentals,
 * logs a user on, opens the window, picks a tab and calls a handler as a click would. Controls sit
 * in arrays indexed by item kind: 4 is hourly, 5 daily and 6 inventory, shown on tabs 2, 3 and 4,
 * so kind is tab plus 2. The clock is pinned to one moment, since proposed return times, due dates
 * and the window title derive from it. Messages are recorded by the prompt object, which also
 * supplies the answers to questions, so a case clears it before an action whose messages it
 * counts.
 */
#include "CloseWays.h"
#include "MissingTable.h"
#include "RentalsFixture.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <common/frmOtherData.h>
#include <mainwindow/FeatureWindows.h>
#include <rentals/RentalTexts.h>
#include <rentals/frmRental1.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Friday 10 May 2030, 2:37 in the afternoon.
const QDateTime kNow(QDate(2030, 5, 10), QTime(14, 37));

// Each test gets a fresh object of this class, so the two categories are made anew and a clock
// moved by one case does not reach the next.
class frmRental1Test : public RentalsFixture
{
protected:
    // The base SetUp comes first because the steps after it use what the fixture provides: the
    // prompt and the database in which the categories are created.
    void SetUp() override
    {
        RentalsFixture::SetUp();
        // Messages with OK alone pass; the cases check their texts.
        prompt.allowUnexpected();
        // The lambda reads m_now on each call instead of copying it, so a later setNow() also
        // reaches a window that is already open.
        Clock::setNow([this] { return m_now; });
        bikes = category(QStringLiteral("Bikes"));
        boats = category(QStringLiteral("Boats"));
    }
    // Logs on before the window is built, so that its rights and categories are those of this
    // user. The numbers in without are the rights taken away from him. Form_Load is called by hand
    // because constructing the window does not load it; the caller owns the result.
    std::unique_ptr<frmRental1> open(RentalUser user = RentalUser::Administrator, const QList<int>& without = {})
    {
        logOn(user, without);
        auto window = std::make_unique<frmRental1>();
        window->Form_Load();
        return window;
    }
    // Takes the tab number counted from 1, as mCurrentTab does, while QTabBar counts from 0: tab 3
    // is index 2.
    static void selectTab(frmRental1& w, int tab) { w.tsTab->setCurrentIndex(tab - 1); }
    // The mouse cell has to be set before the handler runs, because the handler gets only the kind
    // and finds the clicked cell in the grid. Row 0 is the heading, and clicking it sorts by col;
    // rows from 1 select an item.
    static void clickItem(frmRental1& w, int kind, int row, int col = 1)
    {
        w.grdItems[kind]->setMouseCell(row, col);
        w.grdItems_Click(kind);
    }
    // Starts at row 1 to leave out the heading, so an empty grid gives an empty list.
    static QStringList column(MSFlexGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    // An unknown name makes findText return -1, which leaves the box with no selection rather than
    // failing here.
    static void chooseCategory(frmRental1& w, int kind, const QString& name)
    {
        w.cboCategory[kind]->setCurrentIndex(w.cboCategory[kind]->findText(name));
    }
    // Affects what is computed afterwards; values already proposed in the boxes stay until the
    // item is clicked again.
    void setNow(const QDateTime& now) { m_now = now; }

    // Ids of the two categories, needed where a table stores the id instead of the name, as
    // RentalCT does.
    qint32 bikes = 0;
    qint32 boats = 0;

private:
    QDateTime m_now = kNow;
};

// Right 23 decides for a member, the Rental option for a restricted user, and the administrator
// needs neither. The cases set the deciding and the irrelevant factor against each other: the
// member without 23 has the option on and is still refused, the restricted user without 23 is
// allowed by the option.
TEST_P(frmRental1Test, UsersWithoutTheMaintenanceRightSeeOnlyTheCloseButtonAndCannotMaintainAnyway)
{
    struct Case
    {
        const char* name;
        RentalUser user;
        bool rentalOption;
        QList<int> without;
        bool buttons;
    };
    for (const Case& c : {Case{"administrator", RentalUser::Administrator, false, {23}, true},
                          Case{"member with 23", RentalUser::AllRentals, false, {}, true},
                          Case{"member without 23", RentalUser::AllRentals, true, {23}, false},
                          Case{"restricted, option off", RentalUser::Restricted, false, {}, false},
                          Case{"restricted, option on", RentalUser::Restricted, true, {23}, true}}) {
        SCOPED_TRACE(c.name);
        // The option is written before the window opens, so that loading already sees it. It is
        // set in every round because the database carries over from one case to the next.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  BooleanOptionColumn(QStringLiteral("Rental")) + QStringLiteral(" = ?"),
                              {c.rentalOption}));
        const auto w = open(c.user, c.without);
        EXPECT_EQ(w->MayMaintainRentals(), c.buttons);
        // One button from each group stands for the rest. Index 4 of cmdClose goes with the
        // maintenance buttons, while index 1, which closes the window, must stay for everybody.
        for (QPushButton* button : {w->cmdSave[4], w->cmdSaveR[5], w->cmdDelete[6], w->cmdOther[4], w->cmdCheckOut[4],
                                    w->cmdCheckIn, w->cmdSearch, w->cmdSaveRText[0], w->cmdClose[4]})
            EXPECT_EQ(button->isHidden(), !c.buttons) << button->objectName().toStdString();
        EXPECT_FALSE(w->cmdClose[1]->isHidden());
        // Pictures, boxes and grids stay.
        EXPECT_FALSE(w->imgPrint[4]->isHidden());
        EXPECT_FALSE(w->txtItem[4]->isHidden());

        // The handler tests the right again, whatever became of its button.
        selectTab(*w, 2);
        // Category, description and period are all filled in, so that a missing row can only come
        // from the missing right and not from a failed field check.
        chooseCategory(*w, 4, QStringLiteral("Bikes"));
        w->txtItem[4]->setText(QStringLiteral("Scooter"));
        w->txtRentalPeriod[4]->setText(QStringLiteral("2"));
        // Rounds that are allowed to save leave their row behind, so the count is compared with
        // the one just before the click and not with a fixed number.
        const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Stuff"));
        w->cmdSave_Click(4);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff")), before + (c.buttons ? 1 : 0));
    }
}

// Right 14 opens the search tab and right 15 the defaults tab. They bind only the member: the
// administrator and the restricted user lack both and still get in.
TEST_P(frmRental1Test, TheSearchAndDefaultTabsAreRefusedWithoutTheirRightsAndTheShownPanelStays)
{
    struct Case
    {
        const char* name;
        RentalUser user;
        QList<int> without;
        bool search;
        bool defaults;
    };
    for (const Case& c : {Case{"administrator", RentalUser::Administrator, {14, 15}, true, true},
                          Case{"restricted", RentalUser::Restricted, {14, 15}, true, true},
                          Case{"member without 14", RentalUser::AllRentals, {14}, false, true},
                          Case{"member without 15", RentalUser::AllRentals, {15}, true, false}}) {
        SCOPED_TRACE(c.name);
        const auto w = open(c.user, c.without);
        selectTab(*w, 3);
        // The label holds the tab number plus 2, so tab 3 shows 5 and the tabs tried below show 7
        // and 8.
        EXPECT_EQ(w->lblIndex->text(), QStringLiteral("5"));
        for (const auto& [tab, allowed, refusal] :
             {std::tuple{5, c.search, "You are not authorized to Search Rentals by Date."},
              std::tuple{6, c.defaults, "You are not authorized to Set Default Values."}}) {
            prompt.clear();
            // Stays -1 if no message appears, which tells a refusal that was never shown from one
            // shown under the wrong tab.
            int tabWhileRefused = -1;
            prompt.whileShown([&] { tabWhileRefused = w->tsTab->currentIndex(); });
            selectTab(*w, tab);
            // The hook refers to a local variable of this round, so it is taken off before that
            // variable goes out of scope.
            prompt.whileShown({});
            if (allowed) {
                EXPECT_TRUE(prompt.texts().isEmpty());
                EXPECT_EQ(w->mCurrentTab, tab);
                EXPECT_EQ(w->lblIndex->text(), QString::number(tab + 2));
                // Back to tab 3, so that the second tab is tried from the same starting point and
                // a refusal has the same panel to return to.
                selectTab(*w, 3);
            } else {
                EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(refusal)});
                EXPECT_EQ(tabWhileRefused, 2); // read under the tab of the page still shown
                EXPECT_EQ(w->tsTab->currentIndex(), 2);
                EXPECT_EQ(w->mCurrentTab, 3);
                EXPECT_EQ(w->lblIndex->text(), QStringLiteral("5"));
                EXPECT_FALSE(w->picFrame[3]->isHidden());
                EXPECT_TRUE(w->picFrame[tab]->isHidden());
            }
        }
    }
}

// The three charges 10, 2.5 and 100 are chosen so that sorting as text and sorting as numbers give
// different orders.
TEST_P(frmRental1Test, ItemGridsShowTheItemsOutInRedAndSortByAColumnAsNumbersOrText)
{
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 10);
    item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("canoe"), QStringLiteral(" "), 1, 2.5);
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Unicycle"), QStringLiteral(" "), 1, 100);
    lend(tandem, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/12"));
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 3);
    MSFlexGrid* grid = w->grdItems[5];
    // Unsorted, the grid goes by category first: both Bikes items stand before the one from Boats.
    EXPECT_EQ(column(grid, 1), TextList({"Tandem", "Unicycle", "canoe"}));
    const auto red = [grid](int row) { return grid->cellForeColorAt(row, 0) == frmRental1::kItemOutColor; };
    EXPECT_TRUE(red(1));
    // The colour reaches column 6 but not column 9, so it marks part of the row and not the whole
    // of it.
    EXPECT_EQ(grid->cellForeColorAt(1, 6), frmRental1::kItemOutColor);
    EXPECT_NE(grid->cellForeColorAt(1, 9), frmRental1::kItemOutColor);
    EXPECT_FALSE(red(2));

    // Row 0 is the heading, so this sorts by charge. As text the order would be 10.00, 100.00,
    // 2.50; as numbers 2.50 comes first.
    clickItem(*w, 5, 0, 4);
    EXPECT_EQ(column(grid, 4), TextList({"2.50", "10.00", "100.00"}));
    // Tandem costs 10.00 and has moved from row 1 to row 2. The red must travel with the item, not
    // stay with the row number.
    EXPECT_TRUE(red(2));
    EXPECT_FALSE(red(1));
    clickItem(*w, 5, 0, 1);
    // Text is compared without regard to case: by character code the small c of canoe would put it
    // after both capitals.
    EXPECT_EQ(column(grid, 1), TextList({"canoe", "Tandem", "Unicycle"}));
    EXPECT_TRUE(red(2));

    // An empty grid keeps its heading row alone.
    selectTab(*w, 4);
    clickItem(*w, 6, 0, 1);
    EXPECT_EQ(w->grdItems[6]->Rows(), 1);
}

// Selecting an item copies it into the boxes and works out a return time and charge from its
// period and rate. The three kinds differ in the unit, so each is checked with its own numbers.
TEST_P(frmRental1Test, SelectingAnItemFillsThePanelAndProposesTheCheckoutOfItsKind)
{
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 10);
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 12.5);
    item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"), QStringLiteral(" "), 2, 0);
    item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen"), QStringLiteral(" "), 0, 4.5, 10,
         3);
    const auto w = open(RentalUser::AllRentals);

    // Hourly: back after the item's hours from now cut to the ten minutes, charged by the hours.
    selectTab(*w, 2);
    // At 14:37 the time out is cut to 02:30 PM. Three hours later is 05:30 PM on the same day, and
    // 3 hours at 10 make 30.00.
    clickItem(*w, 4, 1);
    EXPECT_EQ(w->cboCategory[4]->currentText(), QStringLiteral("Bikes"));
    EXPECT_EQ(w->lblStuffID[4]->text(), QString::number(scooter));
    EXPECT_EQ(w->txtItemNumber[4]->text(), QStringLiteral("S1"));
    EXPECT_EQ(w->lblOutTime[4]->text(), QStringLiteral("02:30 PM"));
    EXPECT_EQ(w->lblReturnTime[4]->text(), QStringLiteral("05:30 PM"));
    // The return time is also spread over three lists for hour, minute and half of the day, joined
    // here to compare them in one go.
    EXPECT_EQ(w->cboTime[3]->currentText() + w->cboTime[4]->currentText() + w->cboTime[5]->currentText(),
              QStringLiteral("0530PM"));
    EXPECT_EQ(w->txtSelect[4]->text(), QStringLiteral("5/10/2030"));
    EXPECT_EQ(w->txtGuestCharge[4]->text(), QStringLiteral("30.00"));
    EXPECT_TRUE(w->cmdHistory[4]->isEnabled());
    EXPECT_TRUE(w->cmdDelete[4]->isEnabled());
    EXPECT_TRUE(w->cmdCheckOut[4]->isEnabled());
    // A return past midnight is due the next day.
    setNow(QDateTime(kNow.date(), QTime(22, 15)));
    clickItem(*w, 4, 1);
    EXPECT_EQ(w->lblReturnTime[4]->text(), QStringLiteral("01:10 AM"));
    EXPECT_EQ(w->txtSelect[4]->text(), QStringLiteral("5/11/2030"));
    setNow(kNow);

    // Daily: due after the item's days and charged by the days; a rate of .00 stays as it is.
    lend(tandem, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/14"));
    selectTab(*w, 3);
    EXPECT_EQ(column(w->grdItems[5], 1), TextList({"Tandem", "Canoe"}));
    // Row 2 is the Canoe, as the Bikes item comes first. Its 2 days from 5/10 give 5/12.
    clickItem(*w, 5, 2);
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/12/2030"));
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral(".00"));
    EXPECT_TRUE(w->txtName[5]->isEnabled());
    // An item that is out shows its renter and due date and locks the check-out.
    clickItem(*w, 5, 1);
    // For an item that is out the boxes describe the running rental: the due date is the 5/14 it
    // was lent until, not the 5/12 that two days from now would give, and the charge is 12.50, not
    // 25.00.
    EXPECT_EQ(w->txtName[5]->text(), QStringLiteral("Ann Guest"));
    EXPECT_EQ(w->txtRoomNumber[5]->text(), QStringLiteral("512"));
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/14/2030"));
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral("12.50"));
    // The casts give the list one common type, since the initializer list cannot deduce QWidget
    // from a mix of line edits and buttons.
    for (QWidget* locked : {static_cast<QWidget*>(w->txtName[5]), static_cast<QWidget*>(w->txtSelect[5]),
                            static_cast<QWidget*>(w->cmdCheckOut[5]), static_cast<QWidget*>(w->cmdUseLast[5])})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // Back to an item that is in: unlocked, a fresh proposal of 2 days at 12.50 does not apply to a rate of .00.
    clickItem(*w, 5, 2);
    // Selecting must undo the lock as well as set it, and the last renter's name must not remain
    // for the next check-out.
    EXPECT_TRUE(w->txtName[5]->isEnabled());
    EXPECT_TRUE(w->txtName[5]->text().isEmpty());

    // Inventory: one piece at the item's charge, par and on hand shown, no history.
    selectTab(*w, 4);
    clickItem(*w, 6, 1);
    EXPECT_EQ(w->txtQuantity[6]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtGuestCharge[6]->text(), QStringLiteral("4.50"));
    EXPECT_EQ(w->txtPar[6]->text(), QStringLiteral("10"));
    EXPECT_EQ(w->txtOnHand[6]->text(), QStringLiteral("3"));
    EXPECT_FALSE(w->cmdHistory[6]->isEnabled());
}

// Without right 12 the click is refused with a message and fills nothing.
TEST_P(frmRental1Test, SelectingAnItemNeedsTheCheckOutRightAndAMissingCategoryKeepsTheChoice)
{
    item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"));
    // No category named Gone is set up, so this item's category cannot be found in the list.
    item(StuffKind::Hourly, QStringLiteral("Gone"), QStringLiteral("Segway"));
    const auto w = open(RentalUser::AllRentals, {12});
    selectTab(*w, 2);
    prompt.clear();
    clickItem(*w, 4, 1);
    EXPECT_EQ(prompt.texts(), TextList({"You are not authorized to Check Out Rental Items."}));
    EXPECT_TRUE(w->txtItem[4]->text().isEmpty());

    // A second window is opened for another user while the first still exists; what is checked
    // from here on belongs to the new log on.
    const auto admin = open(RentalUser::Administrator);
    // The administrator sees no category that is not granted to him.
    selectTab(*admin, 2);
    EXPECT_EQ(admin->grdItems[4]->Rows(), 1);
    const auto all = open(RentalUser::AllRentals);
    selectTab(*all, 2);
    clickItem(*all, 4, 1);
    EXPECT_EQ(all->cboCategory[4]->currentText(), QStringLiteral("Bikes"));
    // The Bikes selection left by the row before is the point here: Segway's category is not in
    // the list, so the box keeps Bikes while the other fields change to Segway.
    clickItem(*all, 4, 2);
    EXPECT_EQ(all->txtItem[4]->text(), QStringLiteral("Segway"));
    EXPECT_EQ(all->cboCategory[4]->currentText(), QStringLiteral("Bikes"));
}

// The list takes rentals due on or before the date in the box, earliest first. The three due dates
// lie before, on and after the pinned day.
TEST_P(frmRental1Test, TheItemsDueBackFollowTheDateBoxAndShowAll)
{
    lend(item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Today")), QStringLiteral("Ann"),
         QStringLiteral("2030/05/10"));
    lend(item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Overdue")), QStringLiteral("Bob"),
         QStringLiteral("2030/05/09"), QStringLiteral("04:00 PM"));
    lend(item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Next Month")), QStringLiteral("Cy"),
         QStringLiteral("2030/06/15"));
    const auto w = open(RentalUser::AllRentals);
    EXPECT_EQ(column(w->grdSchedule, 1), TextList({"Overdue", "Today"}));
    // Date and time are joined by a space, so a daily rental, which has no time, ends in one.
    EXPECT_EQ(column(w->grdSchedule, 0), TextList({"5/9/2030 04:00 PM", "5/10/2030 "}));
    EXPECT_EQ(w->grdSchedule->Row(), 1);
    w->chkShowAll->setChecked(true);
    // Setting the check box in code is followed by its click handler by hand, as a real click
    // would run it.
    w->chkShowAll_Click();
    EXPECT_EQ(column(w->grdSchedule, 1), TextList({"Overdue", "Today", "Next Month"}));
    // The click handler is not called this time; the change of the date box below refills the list
    // and reads the check box as it then is.
    w->chkShowAll->setChecked(false);
    // Changing the text is enough to refill the list. An empty date leaves only the heading and
    // not all the rentals.
    w->txtSelect[0]->clear();
    EXPECT_EQ(w->grdSchedule->Rows(), 1);
    // Both ends of the comparison are included: with 5/9 the rental due that day stays and the one
    // due on 5/10 drops out.
    w->txtSelect[0]->setText(QStringLiteral("5/9/2030"));
    EXPECT_EQ(column(w->grdSchedule, 1), TextList({"Overdue"}));
}

// The checks run in the order category, description, period and stop at the first failure. Each
// step fills what the checks before it need, so exactly one message is expected.
TEST_P(frmRental1Test, SaveChecksEachKindInOrderAndStoresTheTextsAsTheBoxesThenShowThem)
{
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 3);
    struct Step
    {
        const char* category;
        const char* description;
        const char* period;
        const char* message;
        QWidget* focus;
    };
    const Step steps[] = {
        {"", "Tandem", "2", "Please select the Category for this Item.  Thank you.", w->cboCategory[5]},
        {"Bikes", "   ", "2", "Please enter the Item Description.  Thank you.", w->txtItem[5]},
        {"Bikes", "Tandem", "", "Please enter a Rental Period for this Item.  Thank you.", w->txtRentalPeriod[5]},
        {"Bikes", "Tandem", "-1", "Please enter a Rental Period for this Item.  Thank you.", w->txtRentalPeriod[5]},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        // Starts each step from empty fields, since a refused save leaves the boxes of the step
        // before filled.
        w->cmdClear_Click(5);
        if (*step.category)
            chooseCategory(*w, 5, QLatin1String(step.category));
        w->txtItem[5]->setText(QLatin1String(step.description));
        w->txtRentalPeriod[5]->setText(QLatin1String(step.period));
        prompt.clear();
        w->cmdSave_Click(5);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff")), 0);
    }
    // A refused save leaves the rejected -1 in the box, while an empty period is turned into 0
    // before it is checked.
    EXPECT_EQ(w->txtRentalPeriod[5]->text(), QStringLiteral("-1"));
    w->txtRentalPeriod[5]->clear();
    w->cmdSave_Click(5);
    EXPECT_EQ(w->txtRentalPeriod[5]->text(), QStringLiteral("0"));

    // Stored as prepared, the boxes showing the same until the fields are cleared.
    w->txtItem[5]->setText(QStringLiteral("  Kid''s bike & helmet | red "));
    w->txtItemNumber[5]->clear();
    w->txtRentalPeriod[5]->setText(QStringLiteral("2.5"));
    w->txtCharge[5]->clear();
    prompt.clear();
    w->cmdSaveR_Click(5);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(w->txtItem[5]->text(), QStringLiteral("Kid's bike and helmet ! red"));
    // The rows are joined with bars. An empty number is stored as one space, the period 2.5 as 2
    // and an empty charge as 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT StuffType, Category, ItemName, ItemNumber, RentalDays, RentalCharge, Par, "
                                  "OnHand FROM Stuff")),
              TextList({"5|Bikes|Kid's bike and helmet ! red| |2|0|0|0"}));
    // Save and Repeat keeps all but the number for the next item of the series.
    EXPECT_TRUE(w->txtItemNumber[5]->text().isEmpty());
    // Id 0 stands for a new item, so the next save inserts a second row and does not overwrite the
    // one just stored.
    EXPECT_EQ(w->lblStuffID[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(column(w->grdItems[5], 1), TextList({"Kid's bike and helmet ! red"}));
    w->txtItemNumber[5]->setText(QStringLiteral("K2"));
    // The thousands separator is accepted: 1,212.5 is stored as 1212.5.
    w->txtCharge[5]->setText(QStringLiteral("1,212.5"));
    w->cmdSaveR_Click(5);
    // A period of 0 is refused like a missing one, so the query below still finds two rows.
    w->txtRentalPeriod[5]->setText(QStringLiteral("0"));
    prompt.clear();
    w->cmdSaveR_Click(5);
    EXPECT_EQ(prompt.texts(), TextList({"Please enter a Rental Period for this Item.  Thank you."}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemName, ItemNumber, RentalCharge FROM Stuff ORDER BY StuffID")),
              TextList({"Kid's bike and helmet ! red| |0", "Kid's bike and helmet ! red|K2|1212.5"}));

    // An inventory item needs no period; Save empties the fields.
    selectTab(*w, 4);
    chooseCategory(*w, 6, QStringLiteral("Boats"));
    w->txtItem[6]->setText(QStringLiteral("Sunscreen"));
    w->txtPar[6]->setText(QStringLiteral("12"));
    w->txtOnHand[6]->clear();
    w->txtCharge[6]->setText(QStringLiteral("4.5"));
    // No period was typed and none is asked for: RentalDays becomes 0. The cleared on hand box is
    // stored as 0 too.
    w->cmdSave_Click(6);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemNumber, RentalDays, RentalCharge, Par, OnHand FROM Stuff WHERE "
                                  "StuffType = 6")),
              TextList({" |0|4.5|12|0"}));
    EXPECT_TRUE(w->txtItem[6]->text().isEmpty());
    EXPECT_EQ(w->cboCategory[6]->currentIndex(), -1);
    EXPECT_EQ(column(w->grdItems[6], 1), TextList({"Sunscreen"}));
}

// Three ways for a save to fail: a charge that is no number, a table that is gone and a row that
// is gone. In each the typed text must survive so that the user can try again.
TEST_P(frmRental1Test, AFailedOrRefusedSaveShowsTheProceduresBoxAndKeepsTheFields)
{
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 2);
    chooseCategory(*w, 4, QStringLiteral("Bikes"));
    w->txtItem[4]->setText(QStringLiteral("Scooter"));
    w->txtRentalPeriod[4]->setText(QStringLiteral("2"));
    // The charge passes the window's own checks and fails only in InsertItem, whose name then
    // appears in the message.
    w->txtCharge[4]->setText(QStringLiteral("ten"));
    w->cmdSave_Click(4);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("Occurred at:  InsertItem of Module modDatabase")));
    EXPECT_EQ(w->txtItem[4]->text(), QStringLiteral("Scooter"));

    w->txtCharge[4]->setText(QStringLiteral("10"));
    {
        // The table is missing only inside this block; the later save in the same window needs it
        // back.
        MissingTable gone(db(), QStringLiteral("Stuff"));
        prompt.clear();
        w->cmdSave_Click(4);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("InsertItem")));
    }
    EXPECT_EQ(w->txtItem[4]->text(), QStringLiteral("Scooter"));
    EXPECT_EQ(w->cboCategory[4]->currentText(), QStringLiteral("Bikes"));

    // An item deleted at another desk is not silently lost on update.
    w->cmdSave_Click(4);
    // Selecting the saved item puts its id in the panel, so the next save is an update and not an
    // insert.
    clickItem(*w, 4, 1);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Stuff")));
    w->txtItem[4]->setText(QStringLiteral("Scooter Deluxe"));
    prompt.clear();
    // The update finds no row to change. That has to be reported as a failure, or the typed change
    // would vanish without a word.
    w->cmdSave_Click(4);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("UpdateItem")));
    EXPECT_EQ(w->txtItem[4]->text(), QStringLiteral("Scooter Deluxe"));
}

TEST_P(frmRental1Test, DeleteAsksFirstRefusesAnItemThatIsOutAndTakesTheHistoryOfOneThatIsIn)
{
    const qint32 scooter = item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"));
    const qint32 segway = item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Segway"));
    pastRental(scooter, QStringLiteral("Earlier"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/01"));
    lend(segway, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/10"), QStringLiteral("05:00 PM"));
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 2);
    ASSERT_EQ(column(w->grdItems[4], 1), TextList({"Scooter", "Segway"}));

    clickItem(*w, 4, 2);
    prompt.clear();
    // The answer Yes is given first to show that the refusal comes from the item being out, not
    // from the question.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(4);
    EXPECT_EQ(prompt.texts(),
              TextList({"Press <Yes> to DELETE this Item.\rPress <No> if you DO NOT wish to delete.",
                        "This item is checked out.  It may be deleted after it has been checked in.  Thank you."}));
    EXPECT_EQ(prompt.messages().first().buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(w->lblStuffID[4]->text(), QString::number(segway));

    clickItem(*w, 4, 1);
    // No leaves both items in place; the same item is then deleted with Yes, so only the answer
    // differs.
    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click(4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff")), 2);
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(4);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemName FROM Stuff")), TextList({"Segway"}));
    // The past rental seeded for Scooter has to go with it, or StuffArch would keep rows for an
    // item that no longer exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ?"), {scooter}), 0);
    EXPECT_EQ(column(w->grdItems[4], 1), TextList({"Segway"}));
    EXPECT_EQ(w->lblStuffID[4]->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->cmdDelete[4]->isEnabled());
}

// The running rental and the past ones come from different calls of the fixture but share one
// list, newest first. The running one has no return date yet, so that cell is empty.
TEST_P(frmRental1Test, TheHistoryPanelListsTheItemsRentalsAndClosesAgain)
{
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    pastRental(tandem, QStringLiteral("Earlier Guest"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/03"));
    lend(tandem, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/12"), QString(), QStringLiteral("2030/05/10"));
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 3);
    clickItem(*w, 5, 1);
    w->cmdHistory_Click(5);
    EXPECT_FALSE(w->picHistory[5]->isHidden());
    EXPECT_EQ(column(w->grdHistory[5], 0), TextList({"Ann Guest", "Earlier Guest"}));
    EXPECT_EQ(column(w->grdHistory[5], 2), TextList({"5/10/2030", "4/1/2030"}));
    EXPECT_EQ(column(w->grdHistory[5], 3), TextList({"", "4/3/2030"}));
    SaveWindowShot(w.get(), QStringLiteral("frmRental1_daily_history"));
    // With a kind as its index the close handler only hides the history panel; index 1 closes the
    // window.
    w->cmdClose_Click(5);
    EXPECT_TRUE(w->picHistory[5]->isHidden());
    w->cmdClear_Click(5);
    EXPECT_EQ(w->grdHistory[5]->Rows(), 1);
}

// The dialog for editing categories is modal, so the handler that plays the user must be in place
// before the button is clicked.
TEST_P(frmRental1Test, TheCategoryButtonRefillsTheListAfterAnEdit)
{
    const auto w = open(RentalUser::AllRentals);
    selectTab(*w, 2);
    prompt.onModal([](QObject* window) {
        auto* editor = qobject_cast<frmOtherData*>(window);
        // EXPECT and the test below it take the place of an ASSERT, which returns without a value
        // and so cannot stand in a lambda that returns one.
        EXPECT_NE(editor, nullptr);
        if (editor) {
            editor->txtOtherValue->setText(QStringLiteral("Scooters"));
            editor->cmdAdd_Click();
            editor->cmdClose_Click();
        }
        return 1;
    });
    w->cmdOther_Click(4);
    EXPECT_GE(w->cboCategory[4]->findText(QStringLiteral("Scooters")), 0);
    // Refilling the list drops the selection; the new category is offered but not chosen.
    EXPECT_EQ(w->cboCategory[4]->currentIndex(), -1);
}

TEST_P(frmRental1Test, EachCategoryKeepsItsOwnTextFromItsPanelAndTheDefaultsFromTheirTab)
{
    // The two flags are printing at check-in and at check-out; they differ so that swapped boxes
    // would show up.
    ASSERT_TRUE(UpdateRentalText({QStringLiteral("Default text\r\nsecond line"), true, false}, nullptr));
    const auto w = open(RentalUser::AllRentals);
    EXPECT_TRUE(w->chkPrintCheckIn->isChecked());
    EXPECT_FALSE(w->chkPrintCheckOut->isChecked());
    // The stored text breaks lines with carriage return and line feed, while the text box gives
    // back a line feed alone.
    EXPECT_EQ(w->txtConfirmation[0]->toPlainText(), QStringLiteral("Default text\nsecond line"));

    selectTab(*w, 2);
    w->cmdRentText_Click(4);
    EXPECT_EQ(prompt.texts(), TextList({"Please select the Category for the Rental Text.  Thank you"}));
    EXPECT_TRUE(w->picConfirm[4]->isHidden());
    prompt.clear();
    w->cmdSaveRText_Click(4);
    EXPECT_EQ(prompt.texts(), TextList({"Please select a Category before attempting to save.  Thank you."}));

    chooseCategory(*w, 4, QStringLiteral("Bikes"));
    // A category without a text of its own starts from the default text.
    EXPECT_EQ(w->txtConfirmation[4]->toPlainText(), QStringLiteral("Default text\nsecond line"));
    EXPECT_TRUE(w->cmdRentText[4]->isEnabled());
    w->cmdRentText_Click(4);
    EXPECT_FALSE(w->picConfirm[4]->isHidden());
    w->txtConfirmation[4]->setPlainText(QStringLiteral("Bikes go back\nby noon & locked"));
    w->cmdSaveRText_Click(4);
    // On saving, the line break goes back to the two-character form and the ampersand becomes the
    // word and, as in item names. The row is keyed by the category id.
    EXPECT_EQ(rows(QStringLiteral("SELECT CategoryID, RentConf1 FROM RentalCT")),
              QStringList{QString::number(bikes) + QStringLiteral("|Bikes go back\r\nby noon and locked")});
    SaveWindowShot(w.get(), QStringLiteral("frmRental1_hourly_text"));
    w->cmdCloseR_Click(4);
    EXPECT_TRUE(w->picConfirm[4]->isHidden());
    chooseCategory(*w, 4, QStringLiteral("Boats"));
    // The text saved for Bikes must not turn up under Boats, which still shows the default.
    EXPECT_EQ(w->txtConfirmation[4]->toPlainText(), QStringLiteral("Default text\nsecond line"));
    chooseCategory(*w, 4, QStringLiteral("Bikes"));
    EXPECT_EQ(w->txtConfirmation[4]->toPlainText(), QStringLiteral("Bikes go back\nby noon and locked"));

    // The box takes 500 characters at the most, a line break counting as two.
    w->txtConfirmation[4]->setPlainText(QString(300, QLatin1Char('a')) + QLatin1Char('\n') +
                                        QString(300, QLatin1Char('b')));
    EXPECT_EQ(w->txtConfirmation[4]->toPlainText().size(), 499);

    selectTab(*w, 6);
    w->txtConfirmation[0]->setPlainText(QStringLiteral("New default"));
    w->chkPrintCheckIn->setChecked(false);
    w->chkPrintCheckOut->setChecked(true);
    // Index 0 saves the defaults, text and both flags together, and needs no category.
    w->cmdSaveRText_Click(0);
    const RentalDefaults stored = GetRentalDefaults();
    EXPECT_EQ(stored.text, QStringLiteral("New default"));
    EXPECT_FALSE(stored.printCheckIn);
    EXPECT_TRUE(stored.printCheckOut);
}

TEST_P(frmRental1Test, TheOthersTabOpensTheRentalWindowLoaded)
{
    logOn(RentalUser::AllRentals);
    // Takes the maker registered for the rental window, the way by which the main window is meant
    // to open it, so Form_Load is not called here: the checks below prove that the maker has done
    // it.
    const auto maker = PluggedFeatureWindows().value(FeatureWindow::Rentals);
    ASSERT_TRUE(maker);
    // The pointer owns the dialog; the cast below only borrows it under its real type.
    const std::unique_ptr<QDialog> window(maker());
    auto* rental = qobject_cast<frmRental1*>(window.get());
    ASSERT_NE(rental, nullptr);
    EXPECT_EQ(rental->windowTitle(), QStringLiteral("Rental and Inventory Items - Ann Member - Friday, May 10, 2030"));
    EXPECT_EQ(rental->txtSelect[0]->text(), QStringLiteral("5/10/2030"));
    EXPECT_EQ(rental->cboCategory[4]->count(), 2);
    // The icon shows the About box.
    QString shown;
    prompt.onModal([&shown](QObject* modal) {
        shown = QLatin1String(modal->metaObject()->className());
        return 1;
    });
    rental->imgIcon_DblClick();
    EXPECT_EQ(shown, QStringLiteral("frmAbout"));
}

// Every tab at the window's size, with items of each kind, some of them out.
TEST_P(frmRental1Test, EveryTabAsTheDeskSeesIt)
{
    const qint32 scooter = item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Electric Scooter"),
                                QStringLiteral("ES-01"), 3, 15);
    item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Electric Scooter"), QStringLiteral("ES-02"), 3,
         15);
    item(StuffKind::Hourly, QStringLiteral("Boats"), QStringLiteral("Pedal Boat"), QStringLiteral("PB-1"), 1, 25);
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem Bicycle"), QStringLiteral("T1"), 2, 45);
    item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Kayak with Paddles"), QStringLiteral("K-7"), 1, 60);
    item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen SPF 50"), QStringLiteral(" "), 0,
         12.5, 24, 6);
    item(StuffKind::Inventory, QStringLiteral("Bikes"), QStringLiteral("Phone Charger"), QStringLiteral(" "), 0, 19.99,
         10, 12);
    lend(scooter, QStringLiteral("Margaret Thompson"), QStringLiteral("2030/05/10"), QStringLiteral("05:30 PM"));
    lend(tandem, QStringLiteral("Jonathan Weatherby"), QStringLiteral("2030/05/11"));
    ASSERT_TRUE(UpdateRentalText({QStringLiteral("Thank you for renting with the concierge desk. Please return "
                                                 "the item by the time shown on this receipt."),
                                  true, true},
                                 nullptr));
    const auto w = open(RentalUser::Administrator);
    // An administrator sees only categories granted to him, so without this the item grids would
    // be empty. It comes after the log on and before the lists are read again.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET AllRentals = 1")));
    w->chkShowAll->setChecked(true);
    w->chkShowAll_Click();
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmRental1_tab1_rental_and_inventory"));
    // The first two entries are empty so that the tab number serves as the index; tab 1 has its
    // picture taken above.
    const char* names[] = {"", "", "tab2_hourly", "tab3_daily", "tab4_inventory", "tab5_search", "tab6_defaults"};
    for (int tab = 2; tab <= 6; ++tab) {
        selectTab(*w, tab);
        // Tabs 5 and 6 have no item grid. On the others the first item is selected so that the
        // picture shows a filled panel.
        if (tab >= 2 && tab <= 4)
            clickItem(*w, tab + 2, 1);
        SaveWindowShot(w.get(), QStringLiteral("frmRental1_") + QLatin1String(names[tab]));
    }
}

// Each editor is tried with every pairing of close way and answer that the helper supplies. Yes
// stores and closes, No closes without storing, and Cancel keeps the window and what was typed.
TEST_P(frmRental1Test, ClosingWithATypedItemOrTextAsksAndEachAnswerDoesWhatItSays)
{
    // An entry holds a name for failure output, the typing, a query that counts the stored result
    // and the statement that removes it again.
    const TypedEditor<frmRental1> cases[] = {
        {"daily item",
         [](frmRental1& w) {
             selectTab(w, 3);
             chooseCategory(w, 5, QStringLiteral("Bikes"));
             w.txtItem[5]->setText(QStringLiteral("Tandem"));
             w.txtRentalPeriod[5]->setText(QStringLiteral("2"));
         },
         "SELECT COUNT(*) FROM Stuff WHERE ItemName = 'Tandem'", "DELETE FROM Stuff"},
        {"category text",
         [](frmRental1& w) {
             selectTab(w, 2);
             chooseCategory(w, 4, QStringLiteral("Bikes"));
             w.cmdRentText_Click(4);
             w.txtConfirmation[4]->setPlainText(QStringLiteral("Bikes go back by noon"));
         },
         "SELECT COUNT(*) FROM RentalCT WHERE RentConf1 = 'Bikes go back by noon'", "DELETE FROM RentalCT"},
    };
    for (const TypedEditor<frmRental1>& c : cases) {
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            const auto w = open(RentalUser::AllRentals);
            w->show();
            c.type(*w);
            // The close button is passed as a function because its handler belongs to this window;
            // the helper needs it for one of the ways.
            closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdClose_Click(1); });
            EXPECT_EQ(count(QLatin1String(c.stored)), answer == Prompt::Answer::Yes ? 1 : 0);
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_TRUE(w->hasUnsavedChanges());
            // Removes what a Yes has stored, so that the next round again expects exactly one row
            // or none.
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        });
    }

    // Choosing an item or a category, or a user who may not maintain items typing, asks nothing.
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    // The first round only selects, which fills boxes but is no edit. The second types a name
    // without right 23, and a question would be pointless since that user could not save.
    for (const bool maintains : {true, false}) {
        const auto w = open(RentalUser::AllRentals, maintains ? QList<int>{} : QList<int>{23});
        w->show();
        selectTab(*w, 3);
        clickItem(*w, 5, 1);
        chooseCategory(*w, 4, QStringLiteral("Boats"));
        if (!maintains)
            w->txtItem[5]->setText(QStringLiteral("Racer"));
        prompt.clear();
        w->reject();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

// Cases written with TEST_P run only once their suite is instantiated with parameters, so this
// line has to stay with the class.
QUORVEL_DB_TEST_SUITE(frmRental1Test);

} // namespace
