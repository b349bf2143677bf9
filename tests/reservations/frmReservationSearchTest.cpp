// The list tabs of the reservation window: the Report Writer with its total, sorting, export and
// prints, the Name Search and the Unavailability/Wait List.
#include "MissingTable.h"
#include "ReservationFixture.h"
#include "RowsArriving.h"
#include "StaffLogon.h"
#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportDispatch.h>
#include <reservations/ReservationSearch.h>
#include <reservations/WaitListStore.h>
#include <reservations/frmReservation.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSet>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The searches, the wait list and the window opening all see this day at 10:00, set through
// Clock::setNow in SetUp, so no expected date depends on when the tests run.
const QDate kReservationSearchToday(2026, 12, 13);

const char* const kListReports[] = {"PrintReservations", "PrintReservationsPB", "PrintUnavailability", "PrintWaitList",
                                    "PrintReservationsByName"};

// The opener is handed over as a plain function pointer, which can't capture anything, so what it
// records and what it answers live in these two globals. They outlast a test, so a test that uses
// them sets both first.
QStringList gOpened;
bool gOpenSucceeds = true;
// Takes the place of the desktop's opener while the export test runs: it notes the path and
// answers with gOpenSucceeds, so both outcomes can be tried without starting a program.
bool recordOpen(const QString& path)
{
    gOpened << path;
    return gOpenSucceeds;
}

// What a list report saw of its request.
struct ListRequest
{
    QString name;
    QString title;
    // The cells row by row with the heading row first, the same order in which lines() reads a
    // grid.
    QList<QStringList> grid;
    QStringList shown; // lblHeader, lblHeaderN, cboCategoryU, txtSelect(3), txtSelect(4)
};

// Runs one shown frmReservation against the fixture's database with two types of different kinds,
// golf and cabanas. The helpers drive the window as a user would: choose a category, fill the date
// boxes, press a search button, click a heading, then read the grids back as text.
class frmReservationSearchTest : public ReservationFixture
{
protected:
    // The order matters: the database comes first, then the clock and the logged-on concierge,
    // then the two types, and the window last, so that it loads with all of them in place.
    void SetUp() override
    {
        ReservationFixture::SetUp();
        Clock::setNow([] { return QDateTime(kReservationSearchToday, QTime(10, 0)); });
        gConciergeID = 8;
        gConciergeName = QStringLiteral("Ann Member");
        StoreLogonFlags(true, gRestricted);
        // Golf is a timed list, so its slots are times and column 3 is headed Time; Cabanas is an
        // item list whose slots are names, headed Table. The sorting test relies on that
        // difference.
        golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                       QStringLiteral("08:00 AM"), QStringLiteral("12:00 PM"), 3, 12.5);
        cabanas = addType(QStringLiteral("Cabanas"), kItemList);
        w = std::make_unique<frmReservation>(ReservationOpening{});
        w->Form_Load();
        w->show();
    }
    void TearDown() override
    {
        // The window goes first, while the clock, the logon and the database it works with are
        // still there.
        w.reset();
        // The print test registers reports whose handlers hold that test's fixture and a local
        // list by reference, so they must not stay registered after it. The loop runs after the
        // other tests too.
        for (const char* name : kListReports)
            UnregisterReport(PrintWindow::Obj, QLatin1String(name));
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        logOffAndRestoreClock();
        ReservationFixture::TearDown();
    }
    // A Reservation row as booking writes it; the price is the row's amount.
    void reserve(qint32 type, const char* date, const QString& name, const QString& item, const QString& here,
                 double price)
    {
        // The one slot text fills AvailableHere, AvailableFrom and AvailableThrough alike. Dates
        // are given as yyyy/mm/dd, so their text order is their date order. A failed ASSERT leaves
        // only this helper; the calling test goes on and is reported as failed.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Reservation (ResTypeID, ReservationDate, ReservationFor, "
                                             "ListItem, Price, AvailableHere, AvailableFrom, AvailableThrough, "
                                             "ConciergeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 8)"),
                              {type, QLatin1String(date), name, item, price, here, here, here}));
    }
    // Tabs are numbered from 1 here and from 0 in Qt: showTab(2) selects index 1, the Report
    // Writer; 3 is the Name Search and 4 the Unavailability/Wait List.
    void showTab(int tab) { w->tsTab->setCurrentIndex(tab - 1); }
    // A search with the rows it reads beside the window all in, as the window takes them between
    // the desk's events.
    void search(int button)
    {
        // Button 0 is the Report Writer, 1 the Unavailability/Wait List and 2 the Name Search. All
        // three grids that can still be filling are waited for, whichever button was pressed; a
        // test that wants to see a half-filled grid calls cmdSearch_Click itself.
        w->cmdSearch_Click(button);
        for (const MSFlexGrid* grid : {w->grdSearch, w->grdByName, w->grdWaitList})
            EXPECT_TRUE(LetTheRestArrive(grid));
    }
    void choose(QComboBox* combo, const QString& category)
    {
        // A category that is not in the list gives index -1, which leaves none chosen. The click
        // handler of cboCategory is called by hand, since it sets the headings and empties the
        // list; cboCategoryU needs no such call here.
        combo->setCurrentIndex(combo->findText(category));
        if (combo == w->cboCategory)
            w->cboCategory_Click();
    }
    void reportWriter(const QString& category, const QString& from, const QString& through)
    {
        // Category and dates are set before the search because changing either of them empties the
        // list again. An empty through date is allowed: the search then takes the from date for
        // it.
        showTab(2);
        choose(w->cboCategory, category);
        w->txtSelect[1]->setText(from);
        w->txtSelect[2]->setText(through);
        search(0);
    }
    // Every row of a grid, cells joined by "|".
    static QStringList lines(const MSFlexGrid* grid)
    {
        // The heading row is included. The last column of these grids reads as empty text, so the
        // expected lines end in "|", as in "2026/12/11|Dan|Tee 1|08:00 AM|.50|".
        QStringList result;
        for (int row = 0; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->Cols(); ++col)
                cells << grid->TextMatrix(row, col);
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
    void clickSearchGrid(int row, int col)
    {
        // grdSearch_Click takes no arguments and goes by the cell under the mouse, so the cell has
        // to be set before the click.
        w->grdSearch->setMouseCell(row, col);
        w->grdSearch_Click();
    }
    // Golf bookings over three days, one of another type and one outside the dates searched.
    void golfBookings()
    {
        // For 12/10 to 12/11 the golf prices add up to 20 + 100 + 5 + 0.5 = 125.50; 12/10 alone
        // has three golf rows. The names mix upper and lower case, and two share the 09:30 slot,
        // so that ties and case show in the sort order.
        reserve(golf, "2026/12/10", QStringLiteral("bob"), QStringLiteral("Tee 1"), QStringLiteral("09:30 AM"), 20);
        reserve(golf, "2026/12/10", QStringLiteral("Alice"), QStringLiteral("Tee 2"), QStringLiteral("09:30 AM"), 100);
        reserve(golf, "2026/12/10", QStringLiteral("Carl"), QStringLiteral("Tee 1"), QStringLiteral("08:00 AM"), 5);
        reserve(golf, "2026/12/11", QStringLiteral("Dan"), QStringLiteral("Tee 1"), QStringLiteral("08:00 AM"), 0.5);
        reserve(golf, "2026/12/12", QStringLiteral("Eve"), QStringLiteral("Tee 1"), QStringLiteral("08:00 AM"), 7);
        reserve(cabanas, "2026/12/10", QStringLiteral("Zoe"), QString(), QStringLiteral("Cabana 1"), 9);
    }

    qint32 golf = 0;
    qint32 cabanas = 0;
    std::unique_ptr<frmReservation> w;
};

// Runs a table of inputs through the three search buttons and checks the message, its icon, the
// focus, the through box and the header labels after each one. Two closing searches check the
// selection line and the empty name.
TEST_P(frmReservationSearchTest, TheSearchesCheckTheirInputsInOrder)
{
    prompt.allowUnexpected();
    golfBookings();
    struct Case
    {
        int button;
        const char* category; // nullptr: none chosen
        const char* from;
        const char* through;
        const char* message; // nullptr: the search runs
        int focus;           // the date box that gets the focus, -1 the category or name box
        const char* throughAfter;
    };
    // A blank through date is filled from the from date, spaces counting as blank: "12/10/2026"
    // and "  " search the one day and leave "12/10/2026" in the box. With "soon" and "" the from
    // date is refused first, so the through box stays empty. Equal dates are accepted.
    const Case cases[] = {
        {0, nullptr, "12/10/2026", "12/11/2026", "Must select a Category for this Search.", -1, "12/11/2026"},
        {0, "Golf", "12/10/2026", "12/9/2026", "Through date must be greater than starting date.", 1, "12/9/2026"},
        {0, "Golf", "soon", "12/11/2026", "Please enter a valid date.", 1, "12/11/2026"},
        {0, "Golf", "12/10/2026", "later", "Please enter a valid date.", 2, "later"},
        {0, "Golf", "soon", "", "Please enter a valid date.", 1, ""},
        {0, "Golf", "12/10/2026", "  ", nullptr, 0, "12/10/2026"},
        {0, "Golf", "12/10/2026", "12/10/2026", nullptr, 0, "12/10/2026"},
        {1, nullptr, "12/10/2026", "12/11/2026", "Must select a Category for this Search.", -1, "12/11/2026"},
        {1, "Golf", "12/10/2026", "12/9/2026", "Through date must be greater than starting date.", 3, "12/9/2026"},
        {1, "Golf", "12/10/2026", "later", "Please enter a valid date.", 4, "later"},
        {1, "Golf", "", "12/10/2026", "Please enter a valid date.", 3, "12/10/2026"},
        {1, "Golf", "12/10/2026", "", nullptr, 0, "12/10/2026"},
        {2, nullptr, "12/10/2026", "12/9/2026", "Through date must be greater than starting date.", 5, "12/9/2026"},
        {2, nullptr, "12/10/2026", "", nullptr, 0, "12/10/2026"},
    };
    for (const Case& c : cases) {
        // The boxes come in pairs, from and through side by side: 1 and 2 for the Report Writer, 3
        // and 4 for the Unavailability tab, 5 and 6 for the Name Search.
        const int tab = c.button == 0 ? 2 : (c.button == 1 ? 4 : 3);
        const int fromBox = c.button == 0 ? 1 : (c.button == 1 ? 3 : 5);
        SCOPED_TRACE(testing::Message() << c.button << " " << c.from << " to " << c.through);
        showTab(tab);
        QComboBox* combo = c.button == 0 ? w->cboCategory : w->cboCategoryU;
        // The index is set directly, and -1 stands for no choice. For button 2 this touches
        // cboCategoryU, which the Name Search does not ask for.
        combo->setCurrentIndex(c.category ? combo->findText(QLatin1String(c.category)) : -1);
        // A name is present in every case, so the Name Search gets past its name check and on to
        // its dates.
        w->txtName->setText(QStringLiteral("bob"));
        w->txtSelect[fromBox]->setText(QLatin1String(c.from));
        w->txtSelect[fromBox + 1]->setText(QLatin1String(c.through));
        // Both labels get a text no search writes, so a refused search that still changed a header
        // would be noticed below.
        w->lblHeader->setText(QStringLiteral("before"));
        w->lblHeaderN->setText(QStringLiteral("before"));
        // Takes the focus away from the boxes, so that a box still focused from the case before
        // can't pass for the one this search should have chosen.
        w->setFocus();
        prompt.clear();
        search(c.button);
        EXPECT_EQ(w->txtSelect[fromBox + 1]->text(), QLatin1String(c.throughAfter));
        if (c.message) {
            ASSERT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
            // The date messages carry the exclamation icon; the missing category is announced
            // without one.
            const bool warning = QLatin1String(c.message) != u"Must select a Category for this Search.";
            EXPECT_EQ(prompt.messages().first().icon, warning ? Prompt::Icon::Exclamation : Prompt::Icon::None);
            QWidget* focus = c.focus >= 0 ? static_cast<QWidget*>(w->txtSelect[c.focus]) : combo;
            // An editable combo box may hand the focus on to its line edit, so either of the two
            // counts as the category box.
            if (combo->isEditable() && c.focus < 0)
                EXPECT_TRUE(w->focusWidget() == combo || w->focusWidget() == combo->lineEdit());
            else
                EXPECT_EQ(w->focusWidget(), focus);
            EXPECT_EQ(w->lblHeader->text(), QStringLiteral("before"));
            EXPECT_EQ(w->lblHeaderN->text(), QStringLiteral("before"));
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'/').toStdString();
        }
    }
    // The Report Writer's selection line and its one day; the Name Search's without dates.
    reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QString());
    EXPECT_EQ(w->lblHeader->text(),
              QStringLiteral("Where Reservation Date is between  12/10/2026 and 12/10/2026 And Category is Golf"));
    // Five rows: the headings, three golf bookings on 12/10 and the total.
    EXPECT_EQ(w->grdSearch->Rows(), 5);
    prompt.clear();
    // A name of spaces only counts as no name at all. The date boxes still hold 12/10/2026 from
    // the last case, so the name is the one thing that can be refused.
    w->txtName->setText(QStringLiteral("   "));
    search(2);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter the Name for this Search.")});
    EXPECT_EQ(w->focusWidget(), w->txtName);
}

// Follows the order of the list through a new search, clicks on headings and changes of category.
// The total row has to stay at the bottom each time, although its cells take part in no sort.
TEST_P(frmReservationSearchTest, TheReportWriterListsLatestFirstWithItsTotalLastInEverySort)
{
    golfBookings();
    showTab(2);
    choose(w->cboCategory, QStringLiteral("Golf"));
    // The headings follow the chosen category at once, before any search has run.
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 3), QStringLiteral("Time"));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 4), QStringLiteral("Price"));
    w->txtSelect[1]->setText(QStringLiteral("12/10/2026"));
    w->txtSelect[2]->setText(QStringLiteral("12/11/2026"));
    search(0);
    const QString header = QStringLiteral("Reserved For|List Item|Time|Price|");
    // Latest date first, then the later time first within a day, then the name without regard to
    // case: Alice and bob share 09:30, so Alice comes before bob, and Carl at 08:00 comes last.
    // Amounts below one have no leading zero, hence ".50".
    const QStringList latestFirst = {
        QStringLiteral("2026/12/11|Dan|Tee 1|08:00 AM|.50|"), QStringLiteral("2026/12/10|Alice|Tee 2|09:30 AM|100.00|"),
        QStringLiteral("2026/12/10|bob|Tee 1|09:30 AM|20.00|"), QStringLiteral("2026/12/10|Carl|Tee 1|08:00 AM|5.00|")};
    const QString total = QStringLiteral("ZZZ|ZZZ|ZZZ|TOTAL:|125.50|");
    EXPECT_EQ(lines(w->grdSearch),
              QStringList{QStringLiteral("Reservation Date (v)|") + header} + latestFirst + QStringList{total});
    // The marker does not show; the label and amount do.
    const int last = w->grdSearch->Rows() - 1;
    // The ZZZ cells stay in the grid's text and are hidden by drawing them in the background
    // colour, which is why lines() and the export still show them.
    EXPECT_EQ(w->grdSearch->cellForeColorAt(last, 0), MSFlexGrid::toOleColor(w->palette().color(QPalette::Base)));
    EXPECT_EQ(w->grdSearch->cellForeColorAt(last, 4), MSFlexGrid::toOleColor(w->palette().color(QPalette::Text)));

    // A click on the date column gives exactly the reverse; the total stays last.
    clickSearchGrid(2, 0);
    QStringList earliestFirst = latestFirst;
    std::reverse(earliestFirst.begin(), earliestFirst.end());
    EXPECT_EQ(lines(w->grdSearch),
              QStringList{QStringLiteral("Reservation Date (^)|") + header} + earliestFirst + QStringList{total});

    // Another column: descending first, then ascending, amounts as text.
    const auto column = [this](int col) {
        // Starts below the headings, so the last cell returned is the one from the total row.
        QStringList cells;
        for (int row = 1; row < w->grdSearch->Rows(); ++row)
            cells << w->grdSearch->TextMatrix(row, col);
        return cells;
    };
    clickSearchGrid(0, 4);
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 0), QStringLiteral("Reservation Date"));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 4), QStringLiteral("Price (v)"));
    // As text the first character decides: "5" is above "2", "2" above "1", and "." is below all
    // digits, so 5.00 leads and .50 ends the descending list. The 125.50 after it is the total,
    // which is not sorted.
    EXPECT_EQ(column(4), texts({"5.00", "20.00", "100.00", ".50", "125.50"}));
    clickSearchGrid(3, 4);
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 4), QStringLiteral("Price (^)"));
    EXPECT_EQ(column(4), texts({".50", "100.00", "20.00", "5.00", "125.50"}));
    clickSearchGrid(1, 1);
    // Case is ignored here too; a case-sensitive descending sort would put bob ahead of Dan.
    EXPECT_EQ(column(1), texts({"Dan", "Carl", "bob", "Alice", "ZZZ"}));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 1), QStringLiteral("Reserved For (v)"));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 4), QStringLiteral("Price"));

    // A new search sorts by date again, latest first.
    search(0);
    EXPECT_EQ(lines(w->grdSearch),
              QStringList{QStringLiteral("Reservation Date (v)|") + header} + latestFirst + QStringList{total});

    // An item list: the slot is no time, so a day's rows go by name, and the category's header.
    reserve(cabanas, "2026/12/10", QStringLiteral("amy"), QString(), QStringLiteral("Cabana 2"), 9);
    reserve(cabanas, "2026/12/11", QStringLiteral("Max"), QString(), QStringLiteral("Cabana 1"), 9);
    reportWriter(QStringLiteral("Cabanas"), QStringLiteral("12/10/2026"), QStringLiteral("12/11/2026"));
    // Three cabanas at 9 give 27.00. The empty List Item shows as "||", and the lower-case amy
    // stands before Zoe on 12/10.
    EXPECT_EQ(lines(w->grdSearch),
              texts({"Reservation Date (v)|Reserved For|List Item|Table|Price|", "2026/12/11|Max||Cabana 1|9.00|",
                     "2026/12/10|amy||Cabana 2|9.00|", "2026/12/10|Zoe||Cabana 1|9.00|", "ZZZ|ZZZ|ZZZ|TOTAL:|27.00|"}));
    clickSearchGrid(1, 0);
    EXPECT_EQ(column(1), texts({"Zoe", "amy", "Max", "ZZZ"}));

    // A type with row totals heads the amount column with the party; nothing found gives the total row.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE ResType SET Option4 = 1, ColumnHeader = ? WHERE ResTypeID = ?"),
                          {QStringLiteral("Court (Indoor)"), golf}));
    // The changed type row is picked up because reportWriter chooses the category again. The date
    // has no booking, so the total row stands alone with ".00".
    reportWriter(QStringLiteral("Golf"), QStringLiteral("1/5/2027"), QString());
    EXPECT_EQ(lines(w->grdSearch), texts({"Reservation Date (v)|Reserved For|List Item|Court (Indoor)|Number in Party|",
                                          "ZZZ|ZZZ|ZZZ|TOTAL:|.00|"}));
    // The first click on a new column sorts descending and the second ascending, so two clicks
    // lead to the (^) marker.
    clickSearchGrid(0, 3);
    clickSearchGrid(0, 3);
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 3), QStringLiteral("Court (Indoor) (^)"));
    clickSearchGrid(0, 0);
    // The heading has brackets of its own. Taking the sort marker off must remove just " (^)" and
    // leave "(Indoor)" standing.
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 3), QStringLiteral("Court (Indoor)"));
    // Choosing a category empties the list; changing a date too.
    choose(w->cboCategory, QStringLiteral("Cabanas"));
    EXPECT_EQ(w->grdSearch->Rows(), 1);
}

// Tries the export first with nothing to write, then with a filled grid, then with an opener that
// fails. The file is read back from the scratch folder set as the work area.
TEST_P(frmReservationSearchTest, TheExportWritesTheGridAsShownWithoutCommasAndOpensIt)
{
    prompt.allowUnexpected();
    const QString folder = TestScratchFolder(QStringLiteral("reservation-export")) + QLatin1Char('/');
    // The export puts its file in this folder, so the path ends in a slash, and the file name is
    // joined to it as it is.
    gWorkAreaPath = folder;
    gOpened.clear();
    gOpenSucceeds = true;
    SetUrlOpener(&recordOpen);
    const QString path = folder + QStringLiteral("QRReservations.csv");
    // Opened without text mode, so the line ends come back as the "\r\n" that was written. A file
    // that can't be opened reads as an empty string.
    const auto file = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };

    // Before a search, and after a date box changed.
    showTab(2);
    // The grid has only its headings at this point, and again after the date change below, so both
    // calls refuse with the same message and write nothing.
    w->cmdExport_Click();
    reserve(golf, "2026/12/10", QStringLiteral("Smith, John"), QStringLiteral("Tee 1"), QStringLiteral("09:30 AM"),
            1250);
    reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QString());
    w->txtSelect[2]->setText(QStringLiteral("12/11/2026"));
    w->cmdExport_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList(2, QStringLiteral("Please select some information first.  Then create the Export file.")));
    EXPECT_FALSE(QFile::exists(path));

    prompt.clear();
    search(0);
    // The cell is changed in the grid alone, not in the database, so finding the new text in the
    // file proves that the export takes the cells as they stand.
    w->grdSearch->setTextMatrix(1, 2, QStringLiteral("Tee 1, North"));
    w->cmdExport_Click();
    // Commas inside a cell are dropped, not quoted: "Smith, John" becomes "Smith John". The
    // trailing comma on each line comes from the empty last column, and the hidden ZZZ cells are
    // written out as well.
    EXPECT_EQ(file(), QStringLiteral("Reservation Date (v),Reserved For,List Item,Time,Price,\r\n"
                                     "2026/12/10,Smith John,Tee 1 North,09:30 AM,1250.00,\r\n"
                                     "ZZZ,ZZZ,ZZZ,TOTAL:,1250.00,\r\n"));
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 1), QStringLiteral("Smith, John")) << "the list stays as shown";
    // The opener was called once in all, so the two refused exports did not reach it.
    EXPECT_EQ(gOpened, QStringList{path});
    EXPECT_TRUE(prompt.texts().isEmpty());

    // A file the desktop cannot open is named.
    gOpenSucceeds = false;
    // The grid still has its rows, so the export runs again and gets as far as the opener, which
    // now answers false. The box must give the full path so the user can find the file.
    w->cmdExport_Click();
    EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(path)});
}

// Searches names holding an apostrophe, "_", "%", a backslash and inner spaces, which are the
// characters likely to go wrong on their way into a LIKE pattern, and checks how the dates narrow
// the result.
TEST_P(frmReservationSearchTest, TheNameSearchMatchesAnyTypeByTheTypedTextIgnoringCase)
{
    reserve(golf, "2026/12/10", QStringLiteral("O'Brien, Pat"), QStringLiteral("Tee 1"), QStringLiteral("09:30 AM"),
            20);
    reserve(cabanas, "2026/12/11", QStringLiteral("obrien sam"), QString(), QStringLiteral("Cabana 1"), 5);
    reserve(golf, "2026/12/12", QStringLiteral("Smith_Jones"), QStringLiteral("Tee 2"), QStringLiteral("08:00 AM"), 1);
    reserve(golf, "2026/12/14", QStringLiteral("SmithXJones"), QStringLiteral("Tee 2"), QStringLiteral("08:00 AM"), 1);
    reserve(golf, "2026/12/15", QStringLiteral("100% Club"), QStringLiteral("Tee 2"), QStringLiteral("08:00 AM"), 1);
    reserve(golf, "2026/12/16", QStringLiteral("Back\\Slash"), QStringLiteral("Tee 2"), QStringLiteral("08:00 AM"), 1);
    const qint32 gone = addType(QStringLiteral("Gone"));
    // The type is deleted after its booking is written, which leaves a reservation that points to
    // no type. The search must still list it.
    reserve(gone, "2026/12/17", QStringLiteral("Pat Gone"), QStringLiteral("Tee 1"), QStringLiteral("08:00 AM"), 3);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ResType WHERE ResTypeID = ?"), {gone}));

    struct Case
    {
        const char* name;
        const char* from;
        const char* through;
        QStringList found;
    };
    // "_" and "%" work as wildcards, so "smith_jones" also finds SmithXJones, while a backslash
    // and an apostrophe stand for themselves. The text is not trimmed: "sam " finds nothing
    // because the name ends in "sam". A through date without a from date is ignored, so "Pat Gone"
    // on 12/17 is found; a from date alone searches that single day.
    const Case cases[] = {
        {"o'b", "", "", texts({"O'Brien, Pat"})},
        {"O''B", "", "", {}},
        {"OBRIEN", "", "", texts({"obrien sam"})},
        {"smith_jones", "", "", texts({"Smith_Jones", "SmithXJones"})},
        {"h%j", "", "", texts({"Smith_Jones", "SmithXJones"})},
        {"0%", "", "", texts({"100% Club"})},
        {"k\\s", "", "", texts({"Back\\Slash"})},
        {" sam", "", "", texts({"obrien sam"})},
        {"sam ", "", "", {}},
        {"pat", "", "", texts({"O'Brien, Pat", "Pat Gone"})},
        {"pat", "", "12/10/2026", texts({"O'Brien, Pat", "Pat Gone"})},
        {"b", "12/11/2026", "", texts({"obrien sam"})},
        {"b", "12/10/2026", "12/16/2026", texts({"O'Brien, Pat", "obrien sam", "100% Club", "Back\\Slash"})},
    };
    showTab(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->txtName->setText(QLatin1String(c.name));
        w->txtSelect[5]->setText(QLatin1String(c.from));
        w->txtSelect[6]->setText(QLatin1String(c.through));
        search(2);
        QStringList found;
        for (int row = 1; row < w->grdByName->Rows(); ++row)
            found << w->grdByName->TextMatrix(row, 1);
        EXPECT_EQ(found, c.found);
    }
    // A search that finds nothing, such as "O''B", gives an empty list and no message.
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(w->lblHeaderN->text(), QStringLiteral("Where Reservation Date is between  12/10/2026 and 12/16/2026 And "
                                                    "Reservation Name contains:  b"));
    // Each row names its category; a type that is gone leaves it empty.
    w->txtName->setText(QStringLiteral("Pat"));
    // With both date boxes empty the header leaves out its date part and names just the text
    // searched for.
    w->txtSelect[5]->clear();
    w->txtSelect[6]->clear();
    search(2);
    EXPECT_EQ(lines(w->grdByName), texts({"Reservation Date|Reserved For|Category|List Item|Time/Slot|Price|",
                                          "2026/12/10|O'Brien, Pat|Golf|Tee 1|09:30 AM|20.00|",
                                          "2026/12/17|Pat Gone||Tee 1|08:00 AM|3.00|"}));
    EXPECT_EQ(w->lblHeaderN->text(), QStringLiteral("Where Reservation Name contains:  Pat"));
}

// One button fills two grids. Rows of the other type and rows after the through date are stored as
// well, and must stay out of both.
TEST_P(frmReservationSearchTest, TheUnavailabilitySearchFillsBothListsForTheTypeAndDates)
{
    // 12/10 is tracked twice, so it has to come out as one row with 2 requests. 12/14 lies one day
    // past the range searched.
    for (const QDate& day : {QDate(2026, 12, 10), QDate(2026, 12, 10), QDate(2026, 12, 12), QDate(2026, 12, 14)})
        ASSERT_TRUE(TrackResUnAvail(golf, day, nullptr));
    ASSERT_TRUE(TrackResUnAvail(cabanas, QDate(2026, 12, 11), nullptr));
    // Stored out of date order, with Dee before Al on the same day. The list is expected by date
    // and then in the order of entry, so Cy moves to the front but Al does not pass Dee.
    ASSERT_TRUE(InsertWaitList(golf, QDate(2026, 12, 12), QStringLiteral("Dee"), QStringLiteral("Room 4"), nullptr));
    ASSERT_TRUE(InsertWaitList(golf, QDate(2026, 12, 11), QStringLiteral("Cy"), QStringLiteral("Cell"), nullptr));
    ASSERT_TRUE(InsertWaitList(golf, QDate(2026, 12, 12), QStringLiteral("Al"), QStringLiteral("Room 2"), nullptr));
    ASSERT_TRUE(InsertWaitList(golf, QDate(2026, 12, 14), QStringLiteral("Late"), QStringLiteral("Lobby"), nullptr));
    ASSERT_TRUE(InsertWaitList(cabanas, QDate(2026, 12, 11), QStringLiteral("Other"), QStringLiteral("Pool"), nullptr));

    showTab(4);
    choose(w->cboCategoryU, QStringLiteral("Golf"));
    w->txtSelect[3]->setText(QStringLiteral("12/10/2026"));
    w->txtSelect[4]->setText(QStringLiteral("12/13/2026"));
    search(1);
    EXPECT_EQ(lines(w->grdUnavailable),
              texts({"Date|Day of Week|Requests|", "2026/12/10|Thursday|2|", "2026/12/12|Saturday|1|"}));
    QStringList waiting;
    // Only the first three columns are compared as text; column 4 holds a number that is checked
    // on its own below to be above zero.
    for (int row = 0; row < w->grdWaitList->Rows(); ++row)
        waiting << QStringList{w->grdWaitList->TextMatrix(row, 0), w->grdWaitList->TextMatrix(row, 1),
                               w->grdWaitList->TextMatrix(row, 2)}
                       .join(u'|');
    EXPECT_EQ(waiting, texts({"Date|Name|How to Contact", "2026/12/11|Cy|Cell", "2026/12/12|Dee|Room 4",
                              "2026/12/12|Al|Room 2"}));
    EXPECT_GT(w->grdWaitList->TextMatrix(1, 4).toInt(), 0);
    EXPECT_TRUE(prompt.texts().isEmpty());
    // A changed date empties both lists.
    w->txtSelect[4]->setText(QStringLiteral("12/14/2026"));
    EXPECT_EQ(w->grdUnavailable->Rows(), 1);
    EXPECT_EQ(w->grdWaitList->Rows(), 1);
}

// Takes one table away at a time and runs the action that reads it. The single message must name
// the procedure that failed, and afterwards the same window must still be able to fill its lists.
TEST_P(frmReservationSearchTest, AFailedListNamesItsProcedureAndTheWindowStaysUsable)
{
    prompt.allowUnexpected();
    golfBookings();
    struct Case
    {
        const char* table;
        int button;
        const char* procedure;
    };
    // Button -1 stands for choosing a Report Writer category, which reads ResType without any
    // search. Button 1 appears twice because it reads two tables, and losing either one must give
    // just one message.
    const Case cases[] = {{"Reservation", 0, "GetTheReservations"},
                          {"Reservation", 2, "GetTheReservationsByName"},
                          {"ResTrackUn", 1, "GetResUnAvail"},
                          {"ResWaitList", 1, "GetWaitList"},
                          {"ResType", -1, "GetResScheduleRW"}};
    showTab(4);
    // The inputs are filled in while all tables are present, so the searches pass their input
    // checks and the missing table is the one thing left to complain about.
    choose(w->cboCategoryU, QStringLiteral("Golf"));
    w->txtSelect[3]->setText(QStringLiteral("12/10/2026"));
    w->txtName->setText(QStringLiteral("a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        prompt.clear();
        {
            // The table is away only within this block. It is back before the checks and before
            // the next case, so one failure can't carry over into another.
            const MissingTable away(db(), QLatin1String(c.table));
            if (c.button < 0)
                choose(w->cboCategory, QStringLiteral("Golf"));
            else if (c.button == 0)
                reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QString());
            else
                search(c.button);
        }
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  ") + QLatin1String(c.procedure) +
                                                    QStringLiteral(" of Module modDatabase")))
            << prompt.texts().first().toStdString();
    }
    // Afterwards the lists fill again.
    prompt.clear();
    reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QString());
    EXPECT_EQ(w->grdSearch->Rows(), 5);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Uses enough rows that a list can't arrive in one go, then acts while rows are still coming:
// searching again, sorting, or changing the category or date. cmdSearch_Click is called directly
// where the half-filled state matters.
TEST_P(frmReservationSearchTest, LongListsShowAFirstScreenAndReadTheRestBesideAndANewSearchStopsTheOld)
{
    // Golf bookings R10001 .. R11200 on one day and slot (each of its own tee), and as many wait-list
    // requests.
    constexpr int kMany = 1200;
    // One statement builds all the rows, the recursive part counting from 1 to kMany. Adding 10000
    // makes the names equally long, so text order is number order: i = 1 gives R10001 and i = 1200
    // gives R11200. The count is bound before the type because it comes first in the text.
    ASSERT_TRUE(Sql::exec(
        db(),
        QStringLiteral("INSERT INTO Reservation (ResTypeID, ReservationDate, ReservationFor, ListItem, Price, "
                       "AvailableHere, AvailableFrom, AvailableThrough, ConciergeID) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "SELECT CAST(? AS INTEGER), '2026/12/10', 'R' || (10000 + i), 'Tee ' || i, 1, '08:00 AM', "
                       "'08:00 AM', '08:00 AM', 8 FROM n"),
        {kMany, golf}));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO ResWaitList (ResTypeID, RequestedDate, RequestedBy, HowToContact) "
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "SELECT CAST(? AS INTEGER), '2026/12/10', 'W' || (10000 + i), 'Lobby' FROM n"),
                          {kMany, golf}));
    const auto column = [](const MSFlexGrid* grid, int col) {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    };

    // The Name Search and the wait list: a first screen at once, the rest beside in the same order.
    showTab(3);
    w->txtName->setText(QStringLiteral("R1"));
    w->cmdSearch_Click(2);
    // Counted without the heading row, before any further rows could be let in.
    const int screen = w->grdByName->Rows() - 1;
    EXPECT_GT(screen, 0);
    EXPECT_LT(screen, 100);
    EXPECT_TRUE(RowsStillComing(w->grdByName));
    ASSERT_TRUE(LetTheRestArrive(w->grdByName));
    const QStringList names = column(w->grdByName, 1);
    ASSERT_EQ(names.size(), kMany);
    EXPECT_EQ(names.first(), QStringLiteral("R10001"));
    EXPECT_EQ(names.last(), QStringLiteral("R11200"));
    // The count and the two ends alone would miss a row repeated in place of another where the
    // first screen and the rest meet; the set of distinct names would not.
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), kMany) << "no row came twice";
    // A narrower search while the long one is still coming shows only its own rows.
    w->cmdSearch_Click(2);
    ASSERT_TRUE(RowsStillComing(w->grdByName));
    // The long search is still under way here. Its remaining rows must be dropped, or they would
    // be added below the one row that matches.
    w->txtName->setText(QStringLiteral("R10005"));
    search(2);
    EXPECT_EQ(column(w->grdByName, 1), QStringList{QStringLiteral("R10005")});

    showTab(4);
    choose(w->cboCategoryU, QStringLiteral("Golf"));
    w->txtSelect[3]->setText(QStringLiteral("12/10/2026"));
    w->cmdSearch_Click(1);
    EXPECT_LT(w->grdWaitList->Rows() - 1, 100);
    EXPECT_TRUE(RowsStillComing(w->grdWaitList));
    ASSERT_TRUE(LetTheRestArrive(w->grdWaitList));
    const QStringList waiting = column(w->grdWaitList, 1);
    ASSERT_EQ(waiting.size(), kMany);
    EXPECT_EQ(waiting.last(), QStringLiteral("W11200"));

    // The Report Writer's order is known only once its list is whole: nothing shows until the
    // sorted list comes, and its total follows it.
    reserve(cabanas, "2026/12/10", QStringLiteral("Zoe"), QString(), QStringLiteral("Cabana 1"), 9);
    showTab(2);
    choose(w->cboCategory, QStringLiteral("Golf"));
    w->txtSelect[1]->setText(QStringLiteral("12/10/2026"));
    w->txtSelect[2]->clear();
    w->cmdSearch_Click(0);
    // Only the headings are there, unlike the other two lists, which show a first screen.
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    EXPECT_TRUE(RowsStillComing(w->grdSearch));
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    QStringList reserved = column(w->grdSearch, 1);
    // The total's ZZZ cell is counted too, hence 1200 + 1. The bookings share day and slot, so the
    // name settles their order and R10001 comes first.
    ASSERT_EQ(reserved.size(), kMany + 1);
    EXPECT_EQ(reserved.first(), QStringLiteral("R10001"));
    EXPECT_EQ(reserved[kMany - 1], QStringLiteral("R11200"));
    // 1200 bookings at a price of 1 each; the amount has no thousands separator. Row kMany + 1 is
    // the total, row 0 being the headings.
    EXPECT_EQ(w->grdSearch->TextMatrix(kMany + 1, 4), QStringLiteral("1200.00"));
    // A heading sort and the export take the rest first, the total row included.
    w->cmdSearch_Click(0);
    // Clicked while the rows are still coming. Sorting a part of the list would give a wrong
    // order, so the click has to bring in the rest before it sorts.
    clickSearchGrid(0, 1);
    EXPECT_FALSE(RowsStillComing(w->grdSearch));
    reserved = column(w->grdSearch, 1);
    ASSERT_EQ(reserved.size(), kMany + 1);
    EXPECT_EQ(reserved.first(), QStringLiteral("R11200")) << "descending by name";
    EXPECT_EQ(reserved.last(), QStringLiteral("ZZZ"));
    // Waits once more, to show that rows already taken in by the sort are not delivered again:
    // headings, 1200 bookings and the total make 1202.
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    EXPECT_EQ(w->grdSearch->Rows(), kMany + 2) << "no row came twice";
    // Another category or date chosen while the list comes leaves its grid empty.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"category", [this] { choose(w->cboCategory, QStringLiteral("Cabanas")); }},
        {"date", [this] { w->txtSelect[2]->setText(QStringLiteral("12/11/2026")); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Set anew in each round, because the change made in the round before leaves another
        // category or date behind.
        choose(w->cboCategory, QStringLiteral("Golf"));
        w->txtSelect[2]->setText(QStringLiteral("12/10/2026"));
        w->cmdSearch_Click(0);
        // Needed for the check to mean anything: a change made after the last row had come would
        // empty the grid in any case.
        ASSERT_TRUE(RowsStillComing(w->grdSearch));
        change();
        // The grid is looked at only after this wait, so late rows of the abandoned search would
        // have had time to turn up.
        ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
        EXPECT_EQ(w->grdSearch->Rows(), 1);
    }
    // The other category's own search lists it alone.
    choose(w->cboCategory, QStringLiteral("Cabanas"));
    // The from box still holds 12/10/2026, so the search covers that day alone and finds Zoe and
    // the total row.
    w->txtSelect[2]->clear();
    search(0);
    EXPECT_EQ(column(w->grdSearch, 1), texts({"Zoe", "ZZZ"}));
}

// Puts a recording report in place of each real one, fills all the lists, then double-clicks the
// five print images and compares each request with what the window shows.
TEST_P(frmReservationSearchTest, EachPrintImageRequestsItsListWithTheGridAndTextsAsShown)
{
    prompt.allowUnexpected();
    QList<ListRequest> requested;
    for (const char* name : kListReports) {
        RegisterReport(
            PrintWindow::Obj, QLatin1String(name),
            {QLatin1String(name), false, [this, &requested](ReportJob& job) {
                 const QString window = QStringLiteral("frmReservation");
                 // The texts are those of the request, whatever the window shows meanwhile.
                 const QString before = w->lblHeaderN->text();
                 w->lblHeaderN->setText(QStringLiteral("changed during the print"));
                 QStringList shown;
                 for (const char* control : {"lblHeader", "lblHeaderN", "cboCategoryU", "txtSelect(3)", "txtSelect(4)"})
                     shown << job.request.context.text(window, QLatin1String(control));
                 w->lblHeaderN->setText(before);
                 // Noted before the second double-click below. If that click were not ignored, it
                 // would come back into this handler and the test would find more than one
                 // request.
                 requested.append({job.request.reportName, job.request.reportTitle, job.request.grid.cells, shown});
                 // A second double-click while the first print is open is ignored.
                 w->imgPrint_DblClick(0);
             }});
    }
    golfBookings();
    // All lists are filled before the first print, since each request carries the texts of every
    // tab and not just its own. No unavailable day is tracked in this test, so that grid goes to
    // its report with headings only.
    reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QStringLiteral("12/11/2026"));
    w->txtName->setText(QStringLiteral("a"));
    search(2);
    showTab(4);
    choose(w->cboCategoryU, QStringLiteral("Golf"));
    w->txtSelect[3]->setText(QStringLiteral("12/10/2026"));
    w->txtSelect[4]->setText(QStringLiteral("12/11/2026"));
    ASSERT_TRUE(InsertWaitList(golf, QDate(2026, 12, 10), QStringLiteral("Dee"), QStringLiteral("Room 4"), nullptr));
    search(1);

    const struct
    {
        const char* name;
        const char* title;
        const MSFlexGrid* grid;
    } cases[] = {
        {"PrintReservations", "Reservations", w->grdSearch},
        {"PrintReservationsPB", "Reservations with Page Break on Items", w->grdSearch},
        {"PrintUnavailability", "Unavailability", w->grdUnavailable},
        {"PrintWaitList", "Wait List", w->grdWaitList},
        {"PrintReservationsByName", "Reservations By Name", w->grdByName},
    };
    // In the same order as the controls read in the report handler, since the two lists are
    // compared as joined text.
    const QStringList shown = {w->lblHeader->text(), w->lblHeaderN->text(), QStringLiteral("Golf"),
                               QStringLiteral("12/10/2026"), QStringLiteral("12/11/2026")};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        requested.clear();
        w->imgPrint_DblClick(index);
        ASSERT_EQ(requested.size(), 1);
        EXPECT_EQ(requested[0].name, QLatin1String(cases[index].name));
        EXPECT_EQ(requested[0].title, QLatin1String(cases[index].title));
        QStringList grid;
        for (const QStringList& row : requested[0].grid)
            grid << row.join(u'|');
        EXPECT_EQ(grid, lines(cases[index].grid));
        EXPECT_EQ(requested[0].shown.join(u'|').toStdString(), shown.join(u'|').toStdString());
    }
}

// Makes a picture of each list tab for a person to judge. The checks prove only that a picture was
// made; the long names and the longer amounts are there to show whether the columns hold them.
TEST_P(frmReservationSearchTest, TheListTabsAreLaidOutForLooking)
{
    golfBookings();
    reserve(golf, "2026/12/11", QStringLiteral("Smith, John (Party of 4)"), QStringLiteral("Tee 2"),
            QStringLiteral("10:30 AM"), 50);
    reportWriter(QStringLiteral("Golf"), QStringLiteral("12/10/2026"), QStringLiteral("12/12/2026"));
    EXPECT_FALSE(SaveWindowShot(w.get(), QStringLiteral("frmReservation-search-2")).isEmpty());
    showTab(3);
    w->txtName->setText(QStringLiteral("a"));
    search(2);
    EXPECT_FALSE(SaveWindowShot(w.get(), QStringLiteral("frmReservation-search-3")).isEmpty());
    ASSERT_TRUE(TrackResUnAvail(golf, QDate(2026, 12, 10), nullptr));
    ASSERT_TRUE(
        InsertWaitList(golf, QDate(2026, 12, 10), QStringLiteral("Dee Long-Name"), QStringLiteral("Room 4"), nullptr));
    showTab(4);
    choose(w->cboCategoryU, QStringLiteral("Golf"));
    w->txtSelect[3]->setText(QStringLiteral("12/10/2026"));
    search(1);
    EXPECT_FALSE(SaveWindowShot(w.get(), QStringLiteral("frmReservation-search-4")).isEmpty());
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with parameters, so
// the tests above depend on this line.
QUORVEL_DB_TEST_SUITE(frmReservationSearchTest);

} // namespace
