/*
 * Drives the lending side of the rental window against a test database: check-out, stock issue,
 * check-in, moved returns, search, export and printing. A test typically stores items and rentals,
 * opens the window for a user, calls the window's event handlers directly, and compares controls,
 * messages and database rows. Messages and modal windows reach the prompt object; a print preview
 * is answered by a handler that recordPrints() queues beforehand and that keeps the request for
 * checking. The clock is pinned, and the expected dates and charges follow from it. Item panels
 * are numbered tab plus 2: hourly 4, daily 5, inventory 6.
 */
#include "MissingTable.h"
#include "RentalsFixture.h"
#include "RowsArriving.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/frmCalendar.h>
#include <platform/VbCompat.h>
#include <printing/frmPrintObj.h>
#include <profiles/ProfilePick.h>
#include <profiles/frmGetProfile.h>
#include <rentals/RentalTexts.h>
#include <rentals/frmRental1.h>
#include <startup/OptionReaders.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Friday 10 May 2030, 2:37 in the afternoon.
const QDateTime kRental1LendingNow(QDate(2030, 5, 10), QTime(14, 37));

// Global because the opener is installed as a plain function, which cannot carry a reference to
// the fixture. SetUp() empties it so that no test sees another's paths.
QStringList g_opened;
bool recordOpen(const QString& path)
{
    g_opened << path;
    return true;
}

// A print request as the preview window received it.
struct Requested
{
    QString name;
    QString title;
    PrintContext context;

    QString text(const char* control) const
    {
        return context.text(QStringLiteral("frmRental1"), QLatin1String(control));
    }
    GridSnapshot grid(const char* control) const
    {
        // value<>() gives a default-constructed snapshot when the entry is absent or of another
        // type, so a wrong control name shows up as a failed cell comparison.
        return context.value(QStringLiteral("frmRental1"), QLatin1String(control)).value<GridSnapshot>();
    }
    // A cell of the row the request names for a grid ("<grid>.Row").
    QString rowCell(const char* gridName, int col) const
    {
        // The row comes from the request itself, not from the live grid, so a check through
        // rowCell() proves which item the receipt would print even if the grid has moved on since.
        const int row =
            context.value(QStringLiteral("frmRental1"), QLatin1String(gridName) + QStringLiteral(".Row")).toInt();
        return grid(gridName).text(row, col);
    }
};

class frmRental1LendingTest : public RentalsFixture
{
protected:
    void SetUp() override
    {
        RentalsFixture::SetUp();
        prompt.allowUnexpected();
        // The function reads m_now at each call, so setNow() moves the time for a window that is
        // already open. It captures this, which is why the base TearDown() has to clear it.
        Clock::setNow([this] { return m_now; });
        bikes = category(QStringLiteral("Bikes"));
        boats = category(QStringLiteral("Boats"));
        g_opened.clear();
        SetUrlOpener(&recordOpen);
    }
    void TearDown() override
    {
        // The opener and the work area are process-wide, so they are put back here; otherwise
        // later tests would record into this list or export into this test's folder.
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        RentalsFixture::TearDown();
    }
    // Logs the user on before the window is built, so that the window finds the rights in place.
    // Form_Load() is called by hand, since constructing the window does not show it. Each call
    // adds a new staff member, so a second window in the same test runs under its own rights.
    std::unique_ptr<frmRental1> open(RentalUser user = RentalUser::AllRentals, const QList<int>& without = {})
    {
        logOn(user, without);
        auto window = std::make_unique<frmRental1>();
        window->Form_Load();
        return window;
    }
    void setOption(const char* name, bool on)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement; only
        // the value is bound. There is no WHERE, so the option changes in every row of
        // GlobalValues.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
    // Records the print requests the next previews are shown for.
    void recordPrints(int count = 1)
    {
        // One handler is queued per expected preview, so the count has to match the number of
        // previews the next action opens. It must be called before that action, because the modal
        // window is answered while the action is still running.
        for (int i = 0; i < count; ++i) {
            prompt.onModal([this](QObject* window) {
                auto* preview = qobject_cast<frmPrintObj*>(window);
                // EXPECT and not ASSERT, since the handler must return a value. If a different
                // window opens, the cast gives null, the test fails and nothing is recorded.
                EXPECT_NE(preview, nullptr);
                if (preview)
                    printed.append(
                        {preview->request().reportName, preview->request().reportTitle, preview->request().context});
                return 0;
            });
        }
    }
    // Tabs are counted from 1 in the tests and from 0 in the tab bar. Selecting the tab that is
    // already current emits no change signal, so a reload by this way needs a step to another tab
    // first.
    static void selectTab(frmRental1& w, int tab) { w.tsTab->setCurrentIndex(tab - 1); }
    static void clickItem(frmRental1& w, int kind, int row)
    {
        // The handler takes the clicked cell from the grid, so the mouse cell is set first. Row 0
        // is the heading, and a click there sorts instead of picking.
        w.grdItems[kind]->setMouseCell(row, 1);
        w.grdItems_Click(kind);
    }
    static void pickRental(frmRental1& w, int row)
    {
        // As with clickItem(), the cell has to be in place before the handler runs. The
        // double-click loads the rental into panel 1, the return panel.
        w.grdSchedule->setMouseCell(row, 1);
        w.grdSchedule_DblClick();
    }
    static QStringList column(MSFlexGrid* grid, int col)
    {
        QStringList cells;
        // Starts at 1 to leave out the heading row. A position in the result is therefore one less
        // than the grid row, and callers add 1 to what indexOf() finds.
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    // The time combos come in threes: hour, minutes, half of the day. The set for returns starts
    // at 0 and the one for hourly check-outs at 3. The texts must match the entries exactly ("06",
    // not "6"), because findText() otherwise gives -1 and clears the selection.
    static void setReturnTime(frmRental1& w, int first, const char* hour, const char* minutes, const char* half)
    {
        w.cboTime[first]->setCurrentIndex(w.cboTime[first]->findText(QLatin1String(hour)));
        w.cboTime[first + 1]->setCurrentIndex(w.cboTime[first + 1]->findText(QLatin1String(minutes)));
        w.cboTime[first + 2]->setCurrentIndex(w.cboTime[first + 2]->findText(QLatin1String(half)));
    }
    void setNow(const QDateTime& now) { m_now = now; }

    qint32 bikes = 0;
    qint32 boats = 0;
    QList<Requested> printed;

private:
    QDateTime m_now = kRental1LendingNow;
};

// Labels on the panel must only display. The test overwrites them with another item's id, zero
// days and a different time, and then checks that the check-out and its receipt still use what the
// window keeps itself.
TEST_P(frmRental1LendingTest, TheItemAndTimesKeptNotTheHiddenLabelsAreWhatACheckOutStores)
{
    // Three rental hours counted from 02:30 PM, the half hour in which 2:37 falls, give the 05:30
    // PM expected below.
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 10);
    const qint32 boat =
        item(StuffKind::Hourly, QStringLiteral("Boats"), QStringLiteral("Pedal Boat"), QStringLiteral("P1"), 1, 25);
    setOption("PrintCheckOut", true);
    const auto w = open();
    selectTab(*w, 2);
    clickItem(*w, 4, 1);
    ASSERT_EQ(w->stuffId(4), scooter);
    EXPECT_EQ(w->lblStuffID[4]->text(), QString::number(scooter));
    w->txtName[4]->setText(QStringLiteral("Ann O'Hara"));
    w->txtRoomNumber[4]->setText(QStringLiteral("512"));
    // What the hidden labels are made to say is only shown.
    w->lblStuffID[4]->setText(QString::number(boat));
    w->lblRentalDays[4]->setText(QStringLiteral("0"));
    w->lblReturnTime[4]->setText(QStringLiteral("11:00 PM"));
    w->lblIndex->setText(QStringLiteral("7"));
    // Clears what opening and picking may have left, so that the check after the check-out sees
    // only its own messages. The preview handler is queued after it.
    prompt.clear();
    recordPrints();
    w->cmdCheckOut_Click(4);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT RenterName, ReturnTime FROM Stuff WHERE StuffID = ?"), {scooter}),
              TextList({"Ann O'Hara|05:30 PM"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ?"), {boat}), 0);
    ASSERT_EQ(printed.size(), 1);
    // The receipt's panel index is 4 although the label was set to 7, so it is taken from the
    // current panel and not from the label.
    EXPECT_EQ(printed.first().text("lblIndex"), QStringLiteral("4"));
    EXPECT_EQ(printed.first().text("lblReturnTime(4)"), QStringLiteral("05:30 PM"));
    EXPECT_EQ(printed.first().rowCell("grdItems(4)", 1), QStringLiteral("Scooter"));
}

// Follows one hourly check-out from the pick to the receipt, the stored rows and the emptied
// panel, then carries the guest over to a daily check-out with receipts turned off.
TEST_P(frmRental1LendingTest, ACheckOutStoresTheRentalPrintsItsReceiptFromThePanelAndEmptiesIt)
{
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 10);
    item(StuffKind::Hourly, QStringLiteral("Boats"), QStringLiteral("Pedal Boat"), QStringLiteral("P1"), 1, 25);
    setOption("PrintCheckOut", true);
    const auto w = open();
    selectTab(*w, 2);
    clickItem(*w, 4, 1);
    w->txtName[4]->setText(QStringLiteral("Ann O'Hara"));
    w->txtRoomNumber[4]->setText(QStringLiteral("512"));
    // A later return time changes what is stored, not the charge.
    setReturnTime(*w, 3, "06", "00", "PM");
    EXPECT_EQ(w->lblReturnTime[4]->text(), QStringLiteral("06:00 PM"));
    // Still 3 hours at 10 each. The half hour added by moving the return from 05:30 to 06:00 PM is
    // not charged.
    EXPECT_EQ(w->txtGuestCharge[4]->text(), QStringLiteral("30.00"));
    // The grid is sorted after the pick: the receipt still reads the item of the panel.
    w->grdItems[4]->setMouseCell(0, 1);
    w->grdItems_Click(4);
    ASSERT_EQ(column(w->grdItems[4], 1), TextList({"Pedal Boat", "Scooter"}));
    w->grdItems[4]->setRow(1);
    prompt.clear();
    recordPrints();
    w->cmdCheckOut_Click(4);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('/')).toStdString();

    ASSERT_EQ(printed.size(), 1);
    const Requested& receipt = printed.first();
    EXPECT_EQ(receipt.name, QStringLiteral("PrintRentalCharges"));
    EXPECT_EQ(receipt.title, QStringLiteral("Rental Charges"));
    EXPECT_EQ(receipt.text("lblIndex"), QStringLiteral("4"));
    EXPECT_EQ(receipt.text("txtName(4)"), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(receipt.text("txtRoomNumber(4)"), QStringLiteral("512"));
    EXPECT_EQ(receipt.text("txtSelect(4)"), QStringLiteral("5/10/2030"));
    EXPECT_EQ(receipt.text("lblReturnTime(4)"), QStringLiteral("06:00 PM"));
    EXPECT_EQ(receipt.text("txtGuestCharge(4)"), QStringLiteral("30.00"));
    EXPECT_EQ(receipt.text("cboCategory(4)"), QStringLiteral("Bikes"));
    EXPECT_EQ(receipt.rowCell("grdItems(4)", 1), QStringLiteral("Scooter"));
    EXPECT_EQ(receipt.rowCell("grdItems(4)", 4), QStringLiteral("10.00"));

    EXPECT_EQ(rows(QStringLiteral("SELECT RenterName, RoomNumber, ReturnDate, ReturnTime, ReturnTimeSort FROM Stuff "
                                  "WHERE StuffID = ?"),
                   {scooter}),
              TextList({"Ann O'Hara|512|2030/05/10|06:00 PM|PM 06:00"}));
    // The last column is the return date, empty because the rental is open. The charge is 30, the
    // panel's amount, and the check-out time is 02:30 PM, not 2:37.
    EXPECT_EQ(rows(QStringLiteral("SELECT CategoryID, CheckoutDate, CheckoutTime, RentalCharge, ReturnDate FROM "
                                  "StuffArch WHERE StuffID = ?"),
                   {scooter}),
              QStringList{QString::number(bikes) + QStringLiteral("|2030/05/10|02:30 PM|30|")});
    // The panel is empty, the item shows as out, and the guest can be used again.
    EXPECT_TRUE(w->txtName[4]->text().isEmpty());
    EXPECT_TRUE(w->txtSelect[4]->text().isEmpty());
    EXPECT_EQ(w->grdItems[4]->cellForeColorAt(1, 0), frmRental1::kItemOutColor);
    EXPECT_TRUE(w->cmdUseLast[4]->isEnabled());
    selectTab(*w, 3);
    // The guest was typed on the hourly panel and is fetched here on the daily one, so the last
    // guest is shared between the panels.
    w->cmdUseLast_Click(5);
    EXPECT_EQ(w->txtName[5]->text(), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(w->txtRoomNumber[5]->text(), QStringLiteral("512"));

    // With the option off no receipt is asked for.
    setOption("PrintCheckOut", false);
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 25);
    // Tab 3 is already current, and the Tandem was added after its list was filled. Going to tab 2
    // and back makes a real tab change, which lists the new item.
    selectTab(*w, 2);
    selectTab(*w, 3);
    clickItem(*w, 5, 1);
    w->cmdUseLast_Click(5);
    w->cmdCheckOut_Click(5);
    // Still the one receipt of the first check-out, so the second asked for none.
    EXPECT_EQ(printed.size(), 1);
    // Two days from 5/10 give 5/12, and 2 x 25 gives 50. A daily rental has no return time, so the
    // middle column is empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT s.ReturnDate, a.ReturnTime, a.RentalCharge FROM StuffArch a JOIN Stuff s "
                                  "ON s.StuffID = a.StuffID WHERE s.ItemName = 'Tandem'")),
              TextList({"2030/05/12||50"}));
}

// Goes through the ways a check-out can end without a rental: a bad field, a database error,
// another desk being faster, and a missing right. In the cases with an item picked, what was typed
// must survive so that the user can correct it and try again.
TEST_P(frmRental1LendingTest, AFailedOrRefusedCheckOutPrintsNothingAndKeepsThePanel)
{
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 25);
    setOption("PrintCheckOut", true);
    const auto w = open();
    selectTab(*w, 3);
    clickItem(*w, 5, 1);
    struct Step
    {
        const char* name;
        const char* room;
        const char* date;
        const char* message;
        QWidget* focus;
    };
    // Each step spoils one field and keeps the others valid, so the message can come only from
    // that field. A name of one blank counts as no name, and 5/32 has the form of a date without
    // being one.
    const Step steps[] = {
        {" ", "512", "5/12/2030", "Please enter the Name.  Thank you", w->txtName[5]},
        {"Ann", "", "5/12/2030", "Please enter the Room Number.  Thank you", w->txtRoomNumber[5]},
        {"Ann", "512", "5/32/2030", "Please enter a valid Return Date for this Item.  Thank you.", w->txtSelect[5]},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        w->txtName[5]->setText(QLatin1String(step.name));
        w->txtRoomNumber[5]->setText(QLatin1String(step.room));
        w->txtSelect[5]->setText(QLatin1String(step.date));
        prompt.clear();
        w->cmdCheckOut_Click(5);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
    }
    w->txtSelect[5]->setText(QStringLiteral("5/12/2030"));
    {
        // The table is gone only within this block. It has to be back before lend() writes to it
        // below.
        MissingTable gone(db(), QStringLiteral("StuffArch"));
        prompt.clear();
        w->cmdCheckOut_Click(5);
        ASSERT_EQ(prompt.texts().size(), 1);
        // The error is told once, with the place it happened, and no receipt preview opens for a
        // rental that was not stored.
        EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("Occurred at:  CheckOutItem of Module modDatabase")));
        EXPECT_TRUE(prompt.modalWindows().isEmpty());
    }
    // Another desk lends the item first: this desk is told, nothing is written twice.
    lend(tandem, QStringLiteral("Other Desk"), QStringLiteral("2030/05/11"));
    prompt.clear();
    w->cmdCheckOut_Click(5);
    EXPECT_EQ(prompt.texts(), TextList({"This item has just been checked out at another workstation.  Thank you."}));
    // The one row is the other desk's, written by lend(). A second would mean that this desk had
    // lent the same item again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch")), 1);
    EXPECT_EQ(w->txtName[5]->text(), QStringLiteral("Ann"));
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/12/2030"));
    // The refusal also brings the list up to date: the item is now coloured as out although this
    // window did not lend it.
    EXPECT_EQ(w->grdItems[5]->cellForeColorAt(1, 0), frmRental1::kItemOutColor);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // Without right 12 nothing is checked out.
    const auto member = open(RentalUser::AllRentals, {12});
    prompt.clear();
    // Nothing is picked or typed in this window, and the only message is still the one about the
    // right, so the right is checked before the fields.
    member->cmdCheckOut_Click(5);
    EXPECT_EQ(prompt.texts(), TextList({"You are not authorized to Check Out Rental Items."}));
}

// Daily charges follow the return date and inventory charges the quantity. The cases of each loop
// build on one another, because refused or unreadable input leaves the previous charge in place;
// their order matters.
TEST_P(frmRental1LendingTest, TheChargeFollowsTheDailyDateAndTheQuantityAndAnIssueLowersTheStock)
{
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 1200);
    const qint32 sunscreen = item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen"),
                                  QStringLiteral(" "), 0, 4.5, 10, 2);
    const qint32 map =
        item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Map"), QStringLiteral(" "), 0, 0, 5, 5);
    setOption("PrintCheckOut", true);
    const auto w = open();
    selectTab(*w, 3);
    clickItem(*w, 5, 1);
    // 2 days at 1,200 each.
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral("2,400.00"));
    struct Case
    {
        const char* date;
        const char* charge;
        bool told;
    };
    // From 5/10, the 13th is 3 days: 3,600. Today and a past day are refused with a message, and
    // the 3,600 stays. The 11th is 1 day: 1,200. A text that is no date keeps that amount without
    // any message, since the user may still be typing.
    for (const Case& c :
         {Case{"5/13/2030", "3,600.00", false}, Case{"5/10/2030", "3,600.00", true}, Case{"5/1/2030", "3,600.00", true},
          Case{"5/11/2030", "1,200.00", false}, Case{"not a date", "1,200.00", false}}) {
        SCOPED_TRACE(c.date);
        prompt.clear();
        w->txtSelect[5]->setText(QLatin1String(c.date));
        EXPECT_EQ(w->txtGuestCharge[5]->text(), QLatin1String(c.charge));
        EXPECT_EQ(prompt.texts(),
                  c.told ? TextList({"Return Date must be a future date.  Thank you."}) : QStringList());
    }

    selectTab(*w, 4);
    // The list is sorted by name, so row 2 is the Sunscreen and row 1 the Map, although they were
    // stored the other way round.
    ASSERT_EQ(column(w->grdItems[6], 1), TextList({"Map", "Sunscreen"}));
    clickItem(*w, 6, 2);
    // At 4.50 each, 2 cost 9.00 and 10 cost 45.00. A quantity of 2.5 is priced as 2, 9.00 and not
    // 11.25, but it is refused when issued, as the next loop shows. Zero is written as ".00",
    // without a leading 0.
    for (const auto& [quantity, charge] : {std::pair{"2", "9.00"}, std::pair{"0", ".00"}, std::pair{"10", "45.00"},
                                           std::pair{"2.5", "9.00"}, std::pair{"3", "13.50"}}) {
        w->txtQuantity[6]->setText(QLatin1String(quantity));
        EXPECT_EQ(w->txtGuestCharge[6]->text(), QLatin1String(charge)) << quantity;
    }
    w->txtQuantity[6]->clear();
    // An emptied box keeps the last amount, 3 x 4.50, instead of falling to zero.
    EXPECT_EQ(w->txtGuestCharge[6]->text(), QStringLiteral("13.50"));
    // Only a whole number of 1 or more is issued: a negative one would raise the stock.
    for (const char* refused : {"three", "-2", "0", "2.5", "1e309"}) {
        SCOPED_TRACE(refused);
        w->txtQuantity[6]->setText(QLatin1String(refused));
        prompt.clear();
        w->cmdCheckOut_Click(6);
        EXPECT_EQ(prompt.texts(), TextList({"Please enter the Quantity as a whole number of 1 or more.  Thank you."}));
        // The refused text stays in the box for correction, and the stock remains at 2.
        EXPECT_EQ(w->txtQuantity[6]->text(), QLatin1String(refused));
        EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {sunscreen}), 2);
    }
    // An issue needs no guest; a priced item gets its receipt.
    w->txtQuantity[6]->setText(QStringLiteral("3"));
    recordPrints();
    w->cmdCheckOut_Click(6);
    // 2 in stock less 3 issued gives -1. An issue is not held back by the stock on hand, and the
    // list shows the negative number too.
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {sunscreen}), -1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().text("txtGuestCharge(6)"), QStringLiteral("13.50"));
    EXPECT_EQ(printed.first().rowCell("grdItems(6)", 1), QStringLiteral("Sunscreen"));
    EXPECT_TRUE(w->txtQuantity[6]->text().isEmpty());
    EXPECT_EQ(column(w->grdItems[6], 6), TextList({"5", "-1"}));
    // An item without a price gets none.
    clickItem(*w, 6, 1);
    prompt.clear();
    // No quantity is typed after the pick, and the stock falls from 5 to 4, so a picked item
    // starts with a quantity of 1.
    w->cmdCheckOut_Click(6);
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {map}), 4);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

// The date box can be changed by keys and by the calendar, and either way has to run the same
// charge and future-date checks as typing.
TEST_P(frmRental1LendingTest, TheDateBoxesStepByTheKeysAndTakeTheCalendarsDayWithTheirCharge)
{
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 25);
    const auto w = open();
    selectTab(*w, 3);
    clickItem(*w, 5, 1);
    ASSERT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/12/2030"));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the result can be read on the next line.
    QApplication::sendEvent(w->txtSelect[5], &up);
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/13/2030"));
    // From 5/10 to 5/13 are 3 days at 25. Page Down goes one day back, to 2 days and 50.00.
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral("75.00"));
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(w->txtSelect[5], &pageDown);
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/12/2030"));
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral("50.00"));

    // The calendar starts on the box's date; today's day is no future date.
    QDate shown;
    prompt.clear();
    // Queued before the click, because the calendar is modal and is answered while
    // picDropDown_Click() is still running. The start date is copied out for the check after the
    // window has closed.
    prompt.onModal([&shown](QObject* window) {
        auto* calendar = qobject_cast<frmCalendar*>(window);
        EXPECT_NE(calendar, nullptr);
        if (calendar) {
            shown = calendar->startDate();
            calendar->cmdToday_Click();
        }
        return 1;
    });
    w->picDropDown_Click(5);
    EXPECT_EQ(shown, QDate(2030, 5, 12));
    // The box does take the chosen day, even though it is refused as a return date. Only the
    // charge stays at the last valid amount, 50.00.
    EXPECT_EQ(w->txtSelect[5]->text(), QStringLiteral("5/10/2030"));
    EXPECT_EQ(prompt.texts(), TextList({"Return Date must be a future date.  Thank you."}));
    EXPECT_EQ(w->txtGuestCharge[5]->text(), QStringLiteral("50.00"));
}

// Covers the return panel: loading a rental by double-click, a refused and a successful check-in,
// a rental already closed elsewhere, and a missing right.
TEST_P(frmRental1LendingTest, APickedRentalIsTakenBackWithItsReceiptAndNotWithoutAReturnDate)
{
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 5);
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 20);
    lend(scooter, QStringLiteral("Ann"), QStringLiteral("2030/05/10"), QStringLiteral("02:30 PM"),
         QStringLiteral("2030/05/10"));
    lend(tandem, QStringLiteral("Bob"), QStringLiteral("2030/05/10"), QString(), QStringLiteral("2030/05/08"));
    setOption("PrintCheckIn", true);
    const auto w = open();
    // Both are due on 5/10. The Tandem has an empty time key and is listed ahead of the Scooter,
    // whose key is "PM 02:30".
    ASSERT_EQ(column(w->grdSchedule, 1), TextList({"Tandem", "Scooter"}));
    pickRental(*w, 2);
    EXPECT_TRUE(w->fraRental->isEnabled());
    EXPECT_EQ(w->txtName[1]->text(), QStringLiteral("Ann"));
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("5/10/2030"));
    EXPECT_EQ(w->lblCheckoutDate->text(), QStringLiteral("5/10/2030"));
    EXPECT_EQ(w->lblCheckoutTime->text(), QStringLiteral("09:00 AM"));
    // The stored charge, 20 from lend(), and not a new calculation from the item's rate of 5.
    EXPECT_EQ(w->txtGuestCharge[1]->text(), QStringLiteral("20.00"));
    EXPECT_EQ(w->lblStuffType->text(), QStringLiteral("Hourly"));
    EXPECT_TRUE(w->cmdCheckIn->isEnabled());
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmRental1_tab1_picked_rental"));

    w->txtSelect[1]->clear();
    prompt.clear();
    w->cmdCheckIn_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please enter a valid Return Date.  Thank you."}));
    // Both rentals are still open, so the refused check-in wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE ReturnDate = ''")), 2);

    // Another row clicked since: the receipt is still the picked rental's.
    w->txtSelect[1]->setText(QStringLiteral("5/10/2030"));
    // Row 1 is the Tandem while the panel holds the Scooter. The check-in and its receipt must go
    // by the picked rental, not by the current row.
    w->grdSchedule->setRow(1);
    setReturnTime(*w, 0, "04", "40", "PM");
    // An emptied charge is allowed: it is stored as 0 and printed as "0".
    w->txtGuestCharge[1]->clear();
    prompt.clear();
    recordPrints();
    w->cmdCheckIn_Click();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('/')).toStdString();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().name, QStringLiteral("PrintRentalCharges"));
    // Tab 1 plus 2. The controls of the return panel itself carry index 1, which is why its fields
    // are read as txtName(1) and the like.
    EXPECT_EQ(printed.first().text("lblIndex"), QStringLiteral("3"));
    EXPECT_EQ(printed.first().text("txtName(1)"), QStringLiteral("Ann"));
    EXPECT_EQ(printed.first().text("txtGuestCharge(1)"), QStringLiteral("0"));
    EXPECT_EQ(printed.first().rowCell("grdSchedule", 1), QStringLiteral("Scooter"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ReturnDate, ReturnTime, ReturnTimeSort, RentalCharge FROM StuffArch WHERE "
                                  "StuffID = ?"),
                   {scooter}),
              TextList({"2030/05/10|04:40 PM|PM 04:40|0"}));
    // Once returned, the Scooter leaves the list, and the button goes off because no rental is
    // left in the panel.
    EXPECT_EQ(column(w->grdSchedule, 1), TextList({"Tandem"}));
    EXPECT_FALSE(w->cmdCheckIn->isEnabled());
    EXPECT_TRUE(w->txtName[1]->text().isEmpty());

    // Taken back at another desk meanwhile: told, and closed once.
    pickRental(*w, 1);
    // Changes only the item's row, after this window has loaded the rental, as a return at another
    // desk would appear to it.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("UPDATE Stuff SET RenterName = '', RoomNumber = '', ReturnDate = '' "
                                         "WHERE StuffID = ?"),
                          {tandem}));
    prompt.clear();
    w->cmdCheckIn_Click();
    EXPECT_EQ(prompt.texts(), TextList({"This item has just been checked in at another workstation.  Thank you."}));
    EXPECT_EQ(printed.size(), 1);
    // The statement above left the history row open. That it is still open shows that the refused
    // check-in did not write to it, and the receipt count has not grown either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ? AND ReturnDate = ''"), {tandem}),
              1);

    // Without right 11 no rental is picked.
    const auto member = open(RentalUser::AllRentals, {11});
    prompt.clear();
    // Picking, checking in and changing the date each ask for the right themselves, hence the same
    // message three times. Stopping only the pick would not cover the other two.
    pickRental(*member, 1);
    member->cmdCheckIn_Click();
    member->cmdChangeDate_Click();
    EXPECT_EQ(prompt.texts(), TextList({"You are not authorized to Check In Rental Items.",
                                        "You are not authorized to Check In Rental Items.",
                                        "You are not authorized to Check In Rental Items."}));
}

// Moves the due date of a daily and an hourly rental several times and compares the new charge.
// When the new return is not after the check-out, the date is stored but the charge stays as it
// was.
TEST_P(frmRental1LendingTest, AMovedReturnIsRechargedForThePickedRentalAndLeavesClosedRentalsAlone)
{
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 5);
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 20);
    // An earlier rental of the same item, with the same check-out day and time as Bob's. Only its
    // return date marks it as closed, so a change that matched on item and check-out alone would
    // alter it too.
    pastRental(tandem, QStringLiteral("Earlier"), QStringLiteral("2030/05/03"), QStringLiteral("2030/05/03"));
    lend(tandem, QStringLiteral("Bob"), QStringLiteral("2030/05/05"), QString(), QStringLiteral("2030/05/03"));
    lend(scooter, QStringLiteral("Ann"), QStringLiteral("2030/05/10"), QStringLiteral("12:00 PM"),
         QStringLiteral("2030/05/10"));
    const auto w = open();
    ASSERT_EQ(column(w->grdSchedule, 1), TextList({"Tandem", "Scooter"}));

    struct Case
    {
        const char* name;
        int row;
        const char* date;
        const char* hour;
        const char* minutes;
        const char* half;
        const char* charge;
    };
    // Rates 20 a day (out on the 3rd) and 5 an hour (out at 09:00 AM on the 10th).
    for (const Case& c : {Case{"daily, four days", 1, "5/7/2030", "12", "00", "PM", "80.00"},
                          Case{"daily, the day it went out", 1, "5/3/2030", "12", "00", "PM", "80.00"},
                          Case{"hourly, begun hours", 2, "5/10/2030", "01", "10", "PM", "25.00"},
                          Case{"hourly, past midnight", 2, "5/11/2030", "01", "00", "AM", "80.00"},
                          Case{"hourly, earlier", 2, "5/10/2030", "08", "00", "AM", "80.00"}}) {
        SCOPED_TRACE(c.name);
        w->chkShowAll->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called separately to list the
        // rentals again.
        w->chkShowAll_Click();
        // The case's row number only tells the two items apart. Moved dates can reorder the list,
        // so the real row is looked up by name.
        const QString item = c.row == 1 ? QStringLiteral("Tandem") : QStringLiteral("Scooter");
        const int row = int(column(w->grdSchedule, 1).indexOf(item)) + 1;
        pickRental(*w, row);
        // A click on the other row since does not change the rate used.
        w->grdSchedule->setRow(row == 1 ? 2 : 1);
        w->txtSelect[1]->setText(QLatin1String(c.date));
        setReturnTime(*w, 0, c.hour, c.minutes, c.half);
        w->cmdChangeDate_Click();
        const qint32 id = c.row == 1 ? tandem : scooter;
        // Restricted to the open rental, since the Tandem also has a closed one. The charge text
        // goes through a number because the database gives "80" and not "80.00".
        EXPECT_EQ(
            rows(QStringLiteral("SELECT RentalCharge FROM StuffArch WHERE StuffID = ? AND ReturnDate = ''"), {id}),
            QStringList{QString::number(Vb::toNumber(QLatin1String(c.charge)))});
        EXPECT_EQ(rows(QStringLiteral("SELECT ReturnDate FROM Stuff WHERE StuffID = ?"), {id}),
                  QStringList{Vb::dbDate(*Vb::CDate(QLatin1String(c.date)))});
        // A successful change empties the panel, so each round has to pick its rental again.
        EXPECT_TRUE(w->txtName[1]->text().isEmpty());
    }
    // The rental of the same day that came back keeps its charge; the daily item now has a time.
    EXPECT_EQ(rows(QStringLiteral("SELECT RenterName, RentalCharge FROM StuffArch WHERE StuffID = ? ORDER BY "
                                  "StuffArchID"),
                   {tandem}),
              TextList({"Earlier|20", "Bob|80"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ReturnTime FROM Stuff WHERE StuffID = ?"), {tandem}), TextList({"12:00 PM"}));
    // A date that is no date is refused.
    pickRental(*w, 1);
    // "someday" is refused here, while the check-out panel accepts it silently during typing: the
    // return panel is judged when the change is asked for.
    w->txtSelect[1]->setText(QStringLiteral("someday"));
    prompt.clear();
    w->cmdChangeDate_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please enter a valid Return Date for this Item.  Thank you."}));
}

// The combos show the time the tab was opened (02:30 PM here), not the rental's due time: a
// return change moves the date and keeps the stored time unless the desk chose another.
TEST_P(frmRental1LendingTest, AReturnChangeKeepsTheStoredDueTimeUnlessTheDeskChoseAnother)
{
    const qint32 scooter =
        item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"), QStringLiteral("S1"), 3, 5);
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 2, 20);
    struct Case
    {
        const char* name;
        qint32 stuffId;
        const char* chosen; // "hh|mm|AM" chosen after the pick, or nothing
        const char* stored; // ReturnDate|ReturnTime|ReturnTimeSort after the change
        const char* charge;
    };
    // Rates 5 an hour (out at 09:00 AM on the 10th: 38 and 35 begun hours) and 20 a day.
    const Case cases[] = {
        {"hourly, date only", scooter, nullptr, "2030/05/11|10:30 PM|PM 10:30", "190.00"},
        {"hourly, time chosen", scooter, "08|00|PM", "2030/05/11|08:00 PM|PM 08:00", "175.00"},
        {"daily, date only", tandem, nullptr, "2030/05/11||", "20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // lend() adds a new open rental each round. Without this the earlier ones would stay open,
        // and the charge query would return more than one row.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM StuffArch")));
        lend(scooter, QStringLiteral("Ann"), QStringLiteral("2030/05/10"), QStringLiteral("10:30 PM"),
             QStringLiteral("2030/05/10"));
        lend(tandem, QStringLiteral("Bob"), QStringLiteral("2030/05/10"), QString(), QStringLiteral("2030/05/10"));
        // A new window for each case, so that the combos again show the opening time and not what
        // the case before chose.
        const auto w = open();
        ASSERT_EQ(w->lblReturnTime[3]->text(), QStringLiteral("02:30 PM"));
        const QString name = c.stuffId == scooter ? QStringLiteral("Scooter") : QStringLiteral("Tandem");
        pickRental(*w, int(column(w->grdSchedule, 1).indexOf(name)) + 1);
        w->txtSelect[1]->setText(QStringLiteral("5/11/2030"));
        if (c.chosen) {
            const QStringList parts = QString::fromLatin1(c.chosen).split(QLatin1Char('|'));
            // The byte arrays are temporaries, but they live until the whole call has ended, so
            // the pointers are good for as long as setReturnTime() uses them.
            setReturnTime(*w, 0, parts[0].toLatin1().constData(), parts[1].toLatin1().constData(),
                          parts[2].toLatin1().constData());
        }
        w->cmdChangeDate_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT ReturnDate, ReturnTime, ReturnTimeSort FROM Stuff WHERE StuffID = ?"),
                       {c.stuffId}),
                  QStringList{QLatin1String(c.stored)});
        EXPECT_EQ(rows(QStringLiteral("SELECT RentalCharge FROM StuffArch WHERE StuffID = ? AND ReturnDate = ''"),
                       {c.stuffId}),
                  QStringList{QString::number(Vb::toNumber(QLatin1String(c.charge)))});
    }
}

// Checks the search dates, the listed rows with their total, the exported file, and that changing
// a search condition empties the list. An emptied list has just its heading row, so Rows() is 1.
TEST_P(frmRental1LendingTest, TheSearchChecksItsDatesListsTheRentalsWithTheirTotalAndExportsThem)
{
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem, red"), QStringLiteral("T1"), 2, 20);
    const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    // The return days differ, the 3rd and the 4th, so that a one-day search finds one rental and a
    // two-day search both. The comma in the Tandem's name is there for the export.
    for (const auto& [id, category, out, back, charge] : {std::tuple{tandem, bikes, "2030/05/01", "2030/05/03", 1200.0},
                                                          std::tuple{canoe, boats, "2030/05/02", "2030/05/04", 34.5}})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                             "CheckoutDate, CheckoutTime, RentalCharge, ReturnDate, ReturnTime, "
                                             "ReturnTimeSort) VALUES (?, ?, 'Guest', '7', ?, '09:00 AM', ?, ?, "
                                             "'10:00 AM', 'AM 10:00')"),
                              {id, category, QLatin1String(out), charge, QLatin1String(back)}));
    const auto w = open();
    selectTab(*w, 5);
    struct Case
    {
        const char* from;
        const char* through;
        const char* message;
        QWidget* focus;
    };
    for (const Case& c :
         {Case{"5/1/2030", "not a date", "Please enter a valid date.", w->txtSelect[3]},
          Case{"", "5/4/2030", "Please enter a valid date.", w->txtSelect[2]},
          Case{"5/4/2030", "5/1/2030", "Through date must be greater than the From date.", w->txtSelect[2]}}) {
        SCOPED_TRACE(c.message);
        w->txtSelect[2]->setText(QLatin1String(c.from));
        w->txtSelect[3]->setText(QLatin1String(c.through));
        // Without this, the message of the case before would be counted with the present one.
        prompt.clear();
        w->cmdSearch_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
        EXPECT_EQ(w->grdSearch->Rows(), 1);
    }
    // A From date alone searches that one day.
    w->txtSelect[2]->setText(QStringLiteral("5/3/2030"));
    w->txtSelect[3]->clear();
    w->cmdSearch_Click();
    // The empty Through box is filled with the From date, and this value stays there for later
    // searches.
    EXPECT_EQ(w->txtSelect[3]->text(), QStringLiteral("5/3/2030"));
    EXPECT_EQ(column(w->grdSearch, 3), TextList({"Tandem, red", ""}));
    // The rows show the amount without a thousands separator and the total row with one. The total
    // is an extra last row, so even a single hit gives two rows.
    EXPECT_EQ(column(w->grdSearch, 7), TextList({"1200.00", "1,200.00"}));

    w->txtSelect[3]->setText(QStringLiteral("5/4/2030"));
    // Changing a date already empties the list, before any new search, so that old rows never
    // stand under new dates.
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    w->cmdSearch_Click();
    EXPECT_EQ(column(w->grdSearch, 5), TextList({"Guest", "Guest", "TOTAL:"}));
    EXPECT_EQ(column(w->grdSearch, 7), TextList({"1200.00", "34.50", "1,234.50"}));
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmRental1_tab5_search_results"));

    const QString folder = TestScratchFolder(QStringLiteral("rental-export"));
    gWorkAreaPath = folder;
    w->imgExtract_Click();
    QFile file(folder + QStringLiteral("QRRentals.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Commas would split a field, so the name loses its comma and the total becomes 1234.50. The
    // total row keeps its place under the right headings through the empty fields before it.
    EXPECT_EQ(QString::fromLatin1(file.readAll()),
              QStringLiteral("Checked Out,Return Date,Return Time,Item Description,Item #,Renter Name,Room #,Rental "
                             "Charge\r\n"
                             "5/1/2030 09:00 AM,5/3/2030,10:00 AM,Tandem red,T1,Guest,7,1200.00\r\n"
                             "5/2/2030 09:00 AM,5/4/2030,10:00 AM,Canoe, ,Guest,7,34.50\r\n"
                             ",,,,,TOTAL:,,1234.50\r\n"));
    EXPECT_EQ(g_opened, QStringList{folder + QStringLiteral("QRRentals.csv")});

    // The category and the choice of date empty the list; an empty list is not exported.
    w->cboCategory[7]->setCurrentIndex(w->cboCategory[7]->findText(QStringLiteral("Boats")));
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    w->cmdSearch_Click();
    EXPECT_EQ(column(w->grdSearch, 3), TextList({"Canoe", ""}));
    // setChecked() does not emit clicked(), so the handler that empties the list is called
    // directly.
    w->optSearchBy[1]->setChecked(true);
    w->optSearchBy_Click(1);
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    // remove() also closes the file, which is still open from reading. It must be gone so that the
    // check below can prove that no new one was written.
    file.remove();
    g_opened.clear();
    prompt.clear();
    w->imgExtract_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please select some information first.  Then create the Export file."}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("QRRentals.csv")));
    EXPECT_TRUE(g_opened.isEmpty());
}

// A long result arrives in portions: the first rows at once, the rest later. The test checks that
// nothing is lost or counted twice, and that a new search ends the old one's deliveries.
TEST_P(frmRental1LendingTest, ALongSearchShowsAFirstScreenThenTheRestWithItsTotalAndANewSearchStopsTheOld)
{
    // Rentals R10001 .. R11200 of one canoe, all returned on 5/3/2030, listed in that order.
    constexpr int kMany = 1200;
    const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    // The rows are made within the database, as 1200 single inserts would be slow. Values bind in
    // the order of the text: the limit, the item, the category. Numbers from 10001 to 11200 have
    // equal length, so their order as text is their order as numbers.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                         "CheckoutDate, CheckoutTime, RentalCharge, ReturnDate, ReturnTime, "
                                         "ReturnTimeSort) "
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), 'R' || (10000 + i), '7', "
                                         "'2030/05/02', '09:00 AM', 1.5, '2030/05/03', '10:00 AM', 'AM 10:00' FROM n"),
                          {kMany, canoe, boats}));
    const auto w = open();
    // Shown so that the grid has a real size, from which a first screen of rows can follow.
    w->show();
    selectTab(*w, 5);
    w->txtSelect[2]->setText(QStringLiteral("5/3/2030"));
    w->txtSelect[3]->clear();
    w->cmdSearch_Click();
    const int screen = w->grdSearch->Rows() - 1;
    EXPECT_GT(screen, 0);
    EXPECT_LT(screen, kMany);
    EXPECT_TRUE(RowsStillComing(w->grdSearch));
    // Must come before the rows are compared, since the list is complete only after the remaining
    // portions.
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    const QStringList renters = column(w->grdSearch, 5);
    ASSERT_EQ(renters.size(), kMany + 1);
    EXPECT_EQ(renters.first(), QStringLiteral("R10001"));
    EXPECT_EQ(renters[kMany - 1], QStringLiteral("R11200"));
    EXPECT_EQ(renters.last(), QStringLiteral("TOTAL:"));
    // 1200 rentals at 1.50 each. A portion added twice or left out would change the total.
    EXPECT_EQ(column(w->grdSearch, 7).last(), QStringLiteral("1,800.00")) << "every row counted once";

    // A search of another day while the long one still comes shows only its own rows.
    w->cmdSearch_Click();
    // Makes sure that the first search is still running; otherwise the new search would have
    // nothing to stop and the test would prove nothing.
    ASSERT_TRUE(RowsStillComing(w->grdSearch));
    w->txtSelect[2]->setText(QStringLiteral("5/4/2030"));
    // The search before had filled this box with 5/3. Left there, a From date of 5/4 would lie
    // after it and the search would be refused.
    w->txtSelect[3]->clear();
    w->cmdSearch_Click();
    // Gives late rows of the old search the chance to appear before the list is found empty. With
    // no hits there is no total row either.
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    EXPECT_EQ(w->grdSearch->Rows(), 1);
}

// Each picture has to ask for its own report and hand over the window's state. The request must
// carry everything it needs, as no context is left registered afterwards.
TEST_P(frmRental1LendingTest, EachPrintPictureAsksForItsReportWithTheWindowAsItStands)
{
    item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen"), QStringLiteral(" "), 0, 4.5, 10,
         4);
    lend(item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem")), QStringLiteral("Ann"),
         QStringLiteral("2030/05/10"));
    const auto w = open();
    // Par 10 less 4 on hand leaves 6 to buy.
    EXPECT_EQ(column(w->grdParCheck, 3), TextList({"6"}));
    struct Case
    {
        int picture;
        int tab;
        const char* title;
        const char* name;
    };
    for (const Case& c :
         {Case{0, 5, "Rental Results", "PrintRentalResults"}, Case{1, 1, "Items Due Back", "PrintDueBack"},
          Case{2, 1, "Rental Charges", "PrintRentalCharges"}, Case{3, 1, "Shopping List", "PrintShoppingList"},
          Case{4, 2, "Inventory List", "PrintInventoryList"}, Case{6, 4, "Inventory List", "PrintInventoryList"}}) {
        SCOPED_TRACE(c.name);
        selectTab(*w, c.tab);
        if (c.picture == 2)
            pickRental(*w, 1); // the return receipt is of the rental in the panel
        // Emptied each round, so that the first entry is this round's request. After the loop it
        // is the one of the last case, the inventory list of tab 4.
        printed.clear();
        recordPrints();
        w->imgPrint_DblClick(c.picture);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed.first().title, QLatin1String(c.title));
        EXPECT_EQ(printed.first().name, QLatin1String(c.name));
        EXPECT_EQ(printed.first().text("lblIndex"), QString::number(c.tab + 2));
        EXPECT_FALSE(w->mPrintBusy);
    }
    // What the lists' headings and tables read.
    const Requested& inventory = printed.first();
    EXPECT_EQ(inventory.grid("grdItems(6)").text(1, 1), QStringLiteral("Sunscreen"));
    // -1 means that no single category is chosen, and "0" in the next check is an unticked box:
    // the request carries the controls' states as text.
    EXPECT_EQ(inventory.text("cboCategory(6).ListIndex"), QStringLiteral("-1"));
    EXPECT_EQ(inventory.text("chkShowAll"), QStringLiteral("0"));
    EXPECT_EQ(inventory.text("txtSelect(0)"), QStringLiteral("5/10/2030"));
    EXPECT_EQ(inventory.grid("grdSchedule").text(1, 1), QStringLiteral("Tandem"));
    EXPECT_EQ(inventory.grid("grdParCheck").text(1, 0), QStringLiteral("Sunscreen"));
    EXPECT_EQ(inventory.grid("grdSearch").text(0, 7), QStringLiteral("Rental Charge"));
    // The context is the request's alone.
    EXPECT_TRUE(registeredPrintContext().value(QStringLiteral("frmRental1"), QStringLiteral("lblIndex")).isNull());

    const auto member = open(RentalUser::AllRentals, {13});
    printed.clear();
    prompt.clear();
    // No preview handler is queued here, because the missing right has to stop the print before
    // any window opens.
    member->imgPrint_DblClick(1);
    EXPECT_EQ(prompt.texts(), TextList({"You are not authorized to Print Rental Reports."}));
    EXPECT_TRUE(printed.isEmpty());
}

// A return receipt needs a rental in the panel or one just returned. Otherwise a message explains
// what to do, and no preview opens.
TEST_P(frmRental1LendingTest, TheReturnReceiptNamesWhatToChooseUntilARentalIsChosenOrReturned)
{
    lend(item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem")), QStringLiteral("Ann"),
         QStringLiteral("2030/05/10"));
    const auto w = open();
    selectTab(*w, 1);
    ASSERT_EQ(w->grdSchedule->Rows(), 2);
    // Nothing in the panel: no row chosen, a row only clicked, a rental the return change emptied
    // from the panel while it stays listed.
    const std::function<void()> noRental[] = {
        [] {},
        [&] { w->grdSchedule->setRow(1); },
        [&] {
            pickRental(*w, 1);
            w->cmdChangeDate_Click();
            // Inside a lambda a failed ASSERT leaves only the lambda, and the loop goes on with
            // the checks after it.
            ASSERT_EQ(w->grdSchedule->Rows(), 2);
        },
    };
    for (const auto& arrange : noRental) {
        arrange();
        prompt.clear();
        w->imgPrint_DblClick(2);
        EXPECT_EQ(prompt.texts(),
                  TextList({"Please double-click the rental in the Items Due Back list before printing its Return "
                            "Receipt.  A receipt is printed at each return when \"Print Receipt for Check In\" is "
                            "ticked on the \"Set Default Values\" tab.  Thank you."}));
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_FALSE(w->mPrintBusy);
    }

    // The receipt a double-click prints, without a question.
    const auto printReceipt = [&] {
        printed.clear();
        prompt.clear();
        recordPrints();
        w->imgPrint_DblClick(2);
        EXPECT_TRUE(prompt.texts().isEmpty());
        return printed.size() == 1;
    };
    pickRental(*w, 1);
    ASSERT_TRUE(printReceipt());
    EXPECT_EQ(printed.first().rowCell("grdSchedule", 1), QStringLiteral("Tandem"));
    EXPECT_EQ(printed.first().text("txtName(1)"), QStringLiteral("Ann"));
    EXPECT_EQ(printed.first().text("txtSelect(1)"), QStringLiteral("5/10/2030"));
    // Nine days at 10 since the return change above.
    EXPECT_EQ(printed.first().text("txtGuestCharge(1)"), QStringLiteral("90.00"));

    // Returned, the rental leaves the list; its receipt is still the one printed, until another
    // rental is picked.
    const qint32 kayak = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Kayak"));
    lend(kayak, QStringLiteral("Bob"), QStringLiteral("2030/05/10"));
    // The Kayak was lent behind the window's back, so the list has to be loaded again before it
    // shows both rentals.
    w->GetItemsRented();
    ASSERT_EQ(w->grdSchedule->Rows(), 3);
    // Looked up by name, as the list now holds two rentals and their order is not what this test
    // is about.
    pickRental(*w, column(w->grdSchedule, 1).indexOf(QStringLiteral("Tandem")) + 1);
    ASSERT_EQ(w->txtName[1]->text(), QStringLiteral("Ann"));
    w->cmdCheckIn_Click();
    ASSERT_EQ(w->grdSchedule->Rows(), 2);
    // The Tandem is no longer in the list, so the receipt must come from what the window kept of
    // the returned rental.
    ASSERT_TRUE(printReceipt());
    EXPECT_EQ(printed.first().rowCell("grdSchedule", 1), QStringLiteral("Tandem"));
    EXPECT_EQ(printed.first().text("txtName(1)"), QStringLiteral("Ann"));
    EXPECT_EQ(printed.first().text("lblIndex"), QStringLiteral("3"));
    // Picking the Kayak replaces the kept rental, and the date change then empties the panel.
    // After that neither rental may be printed, and the message comes again.
    pickRental(*w, 1);
    w->cmdChangeDate_Click();
    printed.clear();
    prompt.clear();
    w->imgPrint_DblClick(2);
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(printed.isEmpty());
}

// Checks both directions of the profile link: what the picker is told about its opener, and where
// a picked guest is put.
TEST_P(frmRental1LendingTest, TheProfileLinkHandsThePanelToThePickerAndTakesTheGuestBack)
{
    const auto w = open();
    selectTab(*w, 4);
    // Starts as false and is set only inside the handler, so the test also fails when no picker
    // opens at all.
    bool raised = false;
    int pickIndex = 0;
    prompt.onModal([&](QObject* window) {
        const auto* picker = qobject_cast<frmGetProfile*>(window);
        EXPECT_NE(picker, nullptr);
        if (picker && picker->opener()) {
            raised = picker->opener()->target == PickTarget::Rental && picker->opener()->window == w.get();
            pickIndex = picker->opener()->pickIndex;
        }
        return 0;
    });
    w->imgProfile_DblClick(6);
    EXPECT_TRUE(raised);
    EXPECT_EQ(pickIndex, 6);
    // The picker was closed without a choice, so the result is handed over directly here. Each
    // entry names a control, its panel index and the text, and the index has to be the one the
    // picker was given.
    w->TakePickedProfile({{QStringLiteral("txtName"), 6, QStringLiteral("Mary Smith")},
                          {QStringLiteral("txtRoomNumber"), 6, QStringLiteral("1204")}});
    EXPECT_EQ(w->txtName[6]->text(), QStringLiteral("Mary Smith"));
    EXPECT_EQ(w->txtRoomNumber[6]->text(), QStringLiteral("1204"));
    EXPECT_TRUE(w->cmdCheckOut[6]->isEnabled());
}

// Guest names may contain a card number next to other digits. The export must mask the card down
// to its last four digits and leave room and phone numbers beside it readable.
TEST_P(frmRental1LendingTest, TheExportShowsNoMoreOfACardThanItsLastFourWhateverStandsBesideIt)
{
    const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    // The first name has 20 digits in groups of four, where the leading 1204 is the room and only
    // the 16 after it the card. The second has a 19-digit number after a phone number, the third
    // an unspaced one after a dash.
    const char* const renters[] = {"Ann room 1204 2221 0000 0000 0009", "Bo call 455 1209 / 6212 3456 7890 1234 569",
                                   "Cy 1204 - 3530111333300000"};
    for (const char* renter : renters)
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                             "CheckoutDate, CheckoutTime, RentalCharge, ReturnDate, ReturnTime, "
                                             "ReturnTimeSort) VALUES (?, ?, ?, '7', '2030/05/02', '09:00 AM', 10, "
                                             "'2030/05/02', '10:00 AM', 'AM 10:00')"),
                              {canoe, boats, QLatin1String(renter)}));
    const auto w = open();
    selectTab(*w, 5);
    w->txtSelect[2]->setText(QStringLiteral("5/2/2030"));
    w->txtSelect[3]->setText(QStringLiteral("5/2/2030"));
    w->cmdSearch_Click();
    const QString folder = TestScratchFolder(QStringLiteral("rental-export"));
    gWorkAreaPath = folder;
    w->imgExtract_Click();
    QFile file(folder + QStringLiteral("QRRentals.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString exported = QString::fromLatin1(file.readAll());
    for (const char* renter :
         {"Ann room 1204 xxxxxxxxxxxx0009", "Bo call 455 1209 / xxxxxxxxxxxxxxx4569", "Cy 1204 - xxxxxxxxxxxx0000"})
        EXPECT_TRUE(exported.contains(QLatin1String(renter))) << exported.toStdString();
    // The rentals keep the names as typed; they go, so the file alone is left for the scan of the run.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM StuffArch")));
}

QUORVEL_DB_TEST_SUITE(frmRental1LendingTest);

} // namespace
