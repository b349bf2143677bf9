/*
 * Drives the reservation window by setting its controls and calling its click handlers, then
 * checks the messages shown, the controls and the database tables. A case usually adds types,
 * items and bookings to the database first, opens a window on them and goes from tab to tab. The
 * logged-on user, the clock and the prompt are shared global state: the fixture sets them before
 * each case, and a case that changes the user must do so before it opens the window concerned.
 * Messages gather in the prompt until cleared, and answers to questions must be queued before the
 * handler that asks them. The last two cases run a shared table of half-typed editors through
 * closing the window and leaving the editor.
 */
#include "CloseWays.h"
#include "ReservationFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <reservations/frmReservation.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Sunday 13 December 2026.
const QDate kReservationToday(2026, 12, 13);

// Each value stands for a mix of stored flags, name, id and rights string that logOn() sets up.
// LoggedOff has the full rights row of id 8 but an empty name.
enum class User { Administrator, Restricted, GuestViewer, Member, MemberWithoutRowLimits, LoggedOff };

class frmReservationTest : public ReservationFixture
{
protected:
    // The base class comes first because logOn() writes to the database it prepares. The clock is
    // fixed before a window opens, since the window takes its starting date and its title from it.
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // Messages with OK alone pass; the cases queue every question's answer and check the texts.
        prompt.allowUnexpected();
        Clock::setNow([] { return QDateTime(kReservationToday, QTime(10, 0)); });
        logOn(User::Administrator);
    }
    void TearDown() override
    {
        logOffAndRestoreClock();
        ReservationFixture::TearDown();
    }
    // Rights strings of "Others": every position granted, or all but 21 (row limits) and 24 (unbook).
    void logOn(User user)
    {
        gConciergeName = user == User::GuestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Member");
        // The ids select one of the rights rows inserted below: 7 has no rights, 8 has all of them
        // and 9 lacks two.
        gConciergeID = user == User::GuestViewer ? 7 : user == User::MemberWithoutRowLimits ? 9 : 8;
        StoreLogonFlags(user == User::Administrator, user == User::Restricted);
        // Logged off after the flags are stored, so the stored name is not taken back.
        if (user == User::LoggedOff)
            gConciergeName.clear();
        // A case may log on several times, so the old rows go first; otherwise the same ids would
        // be inserted again.
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        const QString all = QString(25, QLatin1Char('1'));
        QString limited = all;
        // Rights positions are counted from 1 and string indexes from 0, so position 21 is index
        // 20 and position 24 is index 23.
        limited[20] = QLatin1Char('0');
        limited[23] = QLatin1Char('0');
        // The three rows are written whoever logs on; the id set above decides which one applies.
        for (const auto& [id, rights] :
             {std::pair{7, QString(25, QLatin1Char('0'))}, std::pair{8, all}, std::pair{9, limited}})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Others) VALUES (?, ?)"),
                                  {id, rights}));
    }
    // Loads the window without showing it. Cases that go no further must test isHidden() or
    // isVisibleTo(), because isVisible() is false throughout a window that is not shown.
    std::unique_ptr<frmReservation> open(const ReservationOpening& opening = {})
    {
        auto window = std::make_unique<frmReservation>(opening);
        window->Form_Load();
        return window;
    }
    // Selecting in code sends no click, so the handler is run by hand to load the type into the
    // editor. The type must already be in the list; one added to the database later appears only
    // after the list is filled again.
    static void chooseType(frmReservation& w, const QString& category)
    {
        const auto found = w.lstResType->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        w.lstResType->setCurrentItem(found.first());
        w.lstResType_Click();
    }
    // What a desk types into each set-up editor, the row its Save stores and how a case tidies up.
    using TypedEditor = ::TypedEditor<frmReservation>;
    // Each entry only types and never saves, so its count must be 0 until a Save stores exactly
    // one row. Callers must first add a Golf type that is offered on Saturdays, and run the
    // clean-up after each use so that the next count starts from 0.
    static const std::vector<TypedEditor>& typedEditors()
    {
        static const std::vector<TypedEditor> editors = {
            {"type",
             [](frmReservation& w) {
                 w.tsTab->setCurrentIndex(4);
                 w.txtResType->setText(QStringLiteral("Spa"));
             },
             "SELECT COUNT(*) FROM ResType WHERE Category = 'Spa'", "DELETE FROM ResType WHERE Category = 'Spa'"},
            {"item",
             [](frmReservation& w) {
                 w.tsTab->setCurrentIndex(4);
                 // An item is saved under the chosen type, so the type has to be loaded before the
                 // item's name is typed.
                 chooseType(w, QStringLiteral("Golf"));
                 w.txtItemName->setText(QStringLiteral("Court B"));
             },
             "SELECT COUNT(*) FROM ResItem WHERE ItemName = 'Court B'",
             "DELETE FROM ResItem WHERE ItemName = 'Court B'"},
            {"row limit",
             [](frmReservation& w) {
                 w.tsTab->setCurrentIndex(5);
                 w.cboRowType->setCurrentIndex(0);
                 w.cboRowType_Click();
                 // 19 December 2026 is a Saturday, a day on which the callers' first row type is
                 // offered. On any other kind of day the grid would have no row to set a limit
                 // for.
                 w.txtSelect[8]->setText(QStringLiteral("12/19/2026"));
                 w.txtRowLimit->setText(QStringLiteral("5"));
             },
             "SELECT COUNT(*) FROM ResRowLimits WHERE RowTotal = 5", "DELETE FROM ResRowLimits"},
            {"sign-up sheet",
             [](frmReservation& w) {
                 w.tsTab->setCurrentIndex(6);
                 w.txtCorrespondenceName->setText(QStringLiteral("Golf Day"));
                 w.txtCorrespondence->setPlainText(QStringLiteral("Sign here"));
             },
             "SELECT COUNT(*) FROM Other WHERE OtherType = 'SignUp' AND OtherValue = 'Golf Day'",
             "DELETE FROM Other WHERE OtherType = 'SignUp'"},
        };
        return editors;
    }
    // The grid's click handler works from the cell under the mouse, so that cell is set first. Row
    // 0 is the heading, which makes row 1 the first item.
    static void clickItem(frmReservation& w, int row)
    {
        w.grdItems->setMouseCell(row, 1);
        w.grdItems_Click();
    }
    // Starts at row 1 to leave out the heading, so a grid without data gives an empty list.
    static QStringList gridColumn(MSFlexGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
};

// Runs one table through the three places a window can be opened from. Golf counts party sizes and
// is offered on Fridays; Spa does not count them and is offered on Sundays and Fridays.
TEST_P(frmReservationTest, EachOpeningFillsDateCategoryAndNameWithThePartySizeFromTheFirstLineSoLabelled)
{
    addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("Fri"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 AM"), 3, 12, true);
    addType(QStringLiteral("Spa"), kTimedList, QStringLiteral("SunFri"));
    using Line = ReservationOpening::PanelLine;
    // The party size is found by its label, not its place: the first line is the room and is
    // passed over, and the second gives 4.
    const QList<Line> party{{QStringLiteral("Room:"), QStringLiteral("12")},
                            {QStringLiteral("Number in Party:"), QStringLiteral("4")}};
    // The search ends at the first line with the right label. That line reads "four", which is no
    // number, so the 4 on the next line is not used and the cost box shows 0.
    const QList<Line> firstHoldsNoNumber{{QStringLiteral("Number in Party:"), QStringLiteral("four")},
                                         {QStringLiteral("Number in Party:"), QStringLiteral("4")}};
    struct Case
    {
        const char* name;
        ReservationOpening::From from;
        const char* category;
        QList<Line> lines;
        bool firstLineShown;
        const char* date;
        const char* chosen;
        const char* reservedFor;
        const char* cost;
    };
    // 18 December 2026 is a Friday, when both types are offered. The 16th is a Wednesday, so Golf
    // is not chosen and the cost stays empty, though the guest's name is still filled in. The cost
    // box holds the party size for Golf, 4 or 0, and the price for Spa, where zero is shown as
    // ".00".
    const Case cases[] = {
        {"party", ReservationOpening::From::Logbook, "Golf", party, true, "12/18/2026", "Golf",
         "Smith, Ann (Party of 4)", "4"},
        {"first label stops", ReservationOpening::From::Logbook, "Golf", firstHoldsNoNumber, true, "12/18/2026", "Golf",
         "Smith, Ann", "0"},
        {"panel hidden", ReservationOpening::From::Logbook, "Golf", party, false, "12/18/2026", "Golf", "Smith, Ann",
         "0"},
        {"no party sizes", ReservationOpening::From::Logbook, "Spa", party, true, "12/18/2026", "Spa", "Smith, Ann",
         ".00"},
        {"not that day", ReservationOpening::From::Logbook, "Golf", party, true, "12/16/2026", "", "Smith, Ann", ""},
        {"group", ReservationOpening::From::Group, "Spa", {}, false, "12/18/2026", "Spa", "Acme Sales Meeting", ".00"},
        {"main window", ReservationOpening::From::MainWindow, "Spa", {}, false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Guest and group names are set for every row, so the rows also show that "from" alone
        // decides which of them is used, if either.
        ReservationOpening opening;
        opening.from = c.from;
        opening.dateText = QLatin1String(c.date);
        opening.category = QLatin1String(c.category);
        opening.lastName = QStringLiteral("Smith");
        opening.firstName = QStringLiteral("Ann");
        opening.panelLines = c.lines;
        opening.firstLineShown = c.firstLineShown;
        opening.groupName = QStringLiteral("Acme Sales Meeting");
        const auto w = open(opening);
        // Opened from the main window, the date handed over is not used and the booking date is
        // today.
        const QString date =
            c.from == ReservationOpening::From::MainWindow ? QStringLiteral("12/13/2026") : QLatin1String(c.date);
        EXPECT_EQ(w->txtSelect[0]->text(), date) << c.name;
        EXPECT_EQ(w->cboAvailType->currentText(), QLatin1String(c.chosen)) << c.name;
        EXPECT_EQ(w->mLastCategory, QLatin1String(c.chosen)) << c.name;
        EXPECT_EQ(w->txtReservation->text(), QLatin1String(c.reservedFor)) << c.name;
        EXPECT_EQ(w->txtCost->text(), QLatin1String(c.cost)) << c.name;
        EXPECT_EQ(w->imgLogbook->isHidden(), c.from == ReservationOpening::From::Logbook) << c.name;
    }
    // Today's categories from the main window: Sunday offers only Spa.
    const auto fromMain = open();
    EXPECT_EQ(fromMain->cboAvailType->count(), 1);
    EXPECT_EQ(fromMain->windowTitle(),
              QStringLiteral("Reservation Subsystem - Ann Member - Sunday, December 13, 2026"));
    ReservationOpening logbookTab;
    // With this main tab the window hides its own tab strip, while the default opening above keeps
    // it.
    logbookTab.mainTab = 2;
    EXPECT_TRUE(open(logbookTab)->tsTab->isHidden());
    EXPECT_FALSE(fromMain->tsTab->isHidden());
}

// Visits tabs 2 to 7 in turn for each user. After a refusal the page before stays: without the
// row-limit right, a user on tab 5 who selects tab 6 remains on 5 and can then go on to 7.
TEST_P(frmReservationTest, TabRightsAreTestedForEveryUserButAdministratorsAndRestrictedUsers)
{
    struct Case
    {
        User user;
        bool rowLimits; // tab 6
        bool others;    // tabs 2 to 5 and 7
    };
    for (const Case& c : {Case{User::Administrator, true, true}, Case{User::Restricted, true, true},
                          Case{User::GuestViewer, false, false}, Case{User::Member, true, true},
                          Case{User::MemberWithoutRowLimits, false, true}, Case{User::LoggedOff, false, false}}) {
        logOn(c.user);
        const auto w = open();
        for (int tab = 2; tab <= 7; ++tab) {
            const bool allowed = tab == 6 ? c.rowLimits : c.others;
            // Read before the tab changes, because after a refusal both the page and the tab strip
            // must be back at this value.
            const int before = w->mCurrentTab;
            prompt.clear();
            // Stays -1 if no message is shown, a value no tab has, so a missing refusal fails the
            // check below.
            int tabWhileRefused = -1;
            prompt.whileShown([&] { tabWhileRefused = w->tsTab->currentIndex(); });
            w->tsTab->setCurrentIndex(tab - 1);
            // The callback refers to a variable of this loop pass, so it is taken away before that
            // variable goes out of scope.
            prompt.whileShown({});
            if (!allowed) // the refusal is read under the tab of the page still shown
                EXPECT_EQ(tabWhileRefused, before - 1);
            const int shown = allowed ? tab : before;
            EXPECT_EQ(w->mCurrentTab, shown) << int(c.user) << " tab " << tab;
            EXPECT_EQ(w->tsTab->currentIndex(), shown - 1);
            // Exactly one of the seven frames may be showing. isHidden() is used because the
            // window itself was never shown.
            for (int frame = 1; frame <= 7; ++frame)
                EXPECT_EQ(!w->picFrame[frame]->isHidden(), frame == shown) << int(c.user) << " tab " << tab;
            EXPECT_EQ(prompt.texts(), allowed ? QStringList() : texts({"You are not authorized to access this tab."}));
        }
    }
}

// The difference matters to a type added from elsewhere: the set-up lists pick it up on the next
// visit, while the report writer's list keeps what it first read.
TEST_P(frmReservationTest, TheReportWriterListFillsOnceAndTheSetUpListsOnEveryVisit)
{
    addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("Sat"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 AM"), 3, 12, true);
    const auto w = open();
    w->tsTab->setCurrentIndex(1);
    w->tsTab->setCurrentIndex(4);
    w->tsTab->setCurrentIndex(5);
    EXPECT_EQ(w->cboCategory->count(), 1);
    EXPECT_EQ(w->lstResType->count(), 1);
    // Added straight to the database, so the window is not told of it. Only a list that is read
    // again can grow from 1 entry to 2.
    addType(QStringLiteral("Spa"), kTimedList, QStringLiteral("Sat"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 AM"), 3, 8, true);
    for (int tab : {2, 5, 6})
        w->tsTab->setCurrentIndex(tab - 1);
    EXPECT_EQ(w->cboCategory->count(), 1);
    EXPECT_EQ(w->lstResType->count(), 2);
    EXPECT_EQ(w->cboRowType->count(), 2);
    w->tsTab->setCurrentIndex(6);
    EXPECT_EQ(w->txtSelect[10]->text(), QStringLiteral("12/13/2026"));
}

TEST_P(frmReservationTest, TypeChecksRunInOrderAndANewTypeIsStoredWithTheEditorsValues)
{
    const auto w = open();
    w->tsTab->setCurrentIndex(4);
    // The editor after Clear: a timed list of every day, 12:00 AM to 11:00 PM, hourly.
    EXPECT_EQ(w->lblStartTime->text(), QStringLiteral("12:00 AM"));
    EXPECT_EQ(w->lblEndTime->text(), QStringLiteral("11:00 PM"));
    EXPECT_TRUE(w->optMinutes[4]->isChecked());
    // With hourly times there are no minutes to pick, so the minutes list is disabled.
    EXPECT_FALSE(w->cboTime[7]->isEnabled());
    EXPECT_EQ(w->txtColumnHeader->text(), QStringLiteral("Time"));
    EXPECT_FALSE(w->txtColumnHeader->isEnabled());
    EXPECT_FALSE(w->chkOption[4]->isEnabled());
    // One digit for each day of the week, beginning with Sunday; 1 means the type is offered.
    EXPECT_EQ(w->lblWorkSchedule->text(), QStringLiteral("1111111"));
    EXPECT_EQ(w->txtItemName->maxLength(), 20);

    struct Case
    {
        const char* category;
        int list;
        const char* header;
        const char* from;
        const char* through;
        const char* message;
    };
    const char* const timesMessage =
        "The Start Time (Available From) must be earlier thanthe End Time (Available Through).  Thank you.";
    // The hours as the desk picks them: hour, minutes and AM/PM from the lists starting at 'first'.
    const auto chooseTime = [&w](int first, const QString& time) {
        // Cuts "09:06 AM" into "09", "06" and "AM" and selects them in three neighbouring lists.
        // Lists 6 to 8 hold the start and 9 to 11 the end. One click is enough here, after the
        // three are set.
        const QString pieces[] = {time.mid(0, 2), time.mid(3, 2), time.mid(6, 2)};
        for (int k = 0; k < 3; ++k)
            w->cboTime[size_t(first + k)]->setCurrentIndex(w->cboTime[size_t(first + k)]->findText(pieces[k]));
        w->cboTime_Click(first);
    };
    // The first row has a blank category and also equal times, yet only the category is reported,
    // so it is checked first. The last row ends at 12:00 AM, which is the start of the day and so
    // comes before 09:00 AM.
    for (const Case& c : {Case{" ", 0, "", "09:00 AM", "09:00 AM", "The Category is required.  Thank you."},
                          Case{"Cabanas", 1, " ", "", "",
                               "The Item List Column Header is required for Item List type "
                               "Entries.  Thank you."},
                          Case{"Tennis", 0, "", "09:00 AM", "09:00 AM", timesMessage},
                          Case{"Tennis", 0, "", "09:00 AM", "12:00 AM", timesMessage}}) {
        w->cmdClear_Click(0);
        w->optType_Click(c.list);
        w->txtResType->setText(QLatin1String(c.category));
        w->txtColumnHeader->setText(QLatin1String(c.header));
        if (c.list == kTimedList) {
            chooseTime(6, QLatin1String(c.from));
            chooseTime(9, QLatin1String(c.through));
        }
        prompt.clear();
        w->cmdSave_Click(0);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << c.category;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResType")), 0);

    w->cmdClear_Click(0);
    w->txtResType->setText(QStringLiteral("Tennis"));
    w->txtPrice->setText(QString());
    // The interval is picked before the times because it decides which minutes the lists offer;
    // "06" has to be there for the end time of 09:06 AM.
    w->optMinutes_Click(0);
    w->cboTime[6]->setCurrentIndex(w->cboTime[6]->findText(QStringLiteral("09")));
    w->cboTime_Click(6);
    w->cboTime[9]->setCurrentIndex(w->cboTime[9]->findText(QStringLiteral("09")));
    w->cboTime_Click(9);
    w->cboTime[10]->setCurrentIndex(w->cboTime[10]->findText(QStringLiteral("06")));
    w->cboTime_Click(10);
    w->cboTime[11]->setCurrentIndex(0);
    w->cboTime_Click(11);
    // Unticks Monday, Wednesday and Friday, counting from Sunday as 0, which leaves SunTueThuSat
    // in the stored row.
    for (int day : {1, 3, 5}) {
        w->chkWorkSchedule[day]->setChecked(false);
        w->chkWorkSchedule_Click(day);
    }
    w->chkOption[3]->setChecked(true);
    // Ticking this option ticks the first one as well and turns the price box into the default row
    // total. The two are stored as Option4 and Option1.
    w->chkOption_Click(3);
    EXPECT_TRUE(w->chkOption[0]->isChecked());
    EXPECT_EQ(w->lblCaption[0]->text(), QStringLiteral("Default Row Total:"));
    // A price that is no number, or none a double holds, fails as its conversion does.
    for (const QString& price : {QStringLiteral("twelve"), QStringLiteral("1e309"), QStringLiteral("-1e309")}) {
        // The largest double is about 1.8e308, so 1e309 and its negative are out of range although
        // they are written as numbers. The failed saves must leave the rest of the editor as it
        // was, since the last save below stores it.
        w->txtPrice->setText(price);
        prompt.clear();
        w->cmdSave_Click(0);
        ASSERT_EQ(prompt.texts().size(), 1) << price.toStdString();
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("InsertResType of Module modDatabase")));
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Type mismatch")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResType")), 0);
    }
    w->txtPrice->setText(QString());
    prompt.clear();
    w->cmdSave_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
    // An empty price is stored as 0. The end time, six minutes after the start, is late enough to
    // pass the check that refused equal times.
    EXPECT_EQ(rows(QStringLiteral("SELECT Category, Price, TypeOfList, MinuteInterval, DayOfWeek, AvailableFrom, "
                                  "AvailableThrough, Option1, Option4, Option5 FROM ResType")),
              texts({"Tennis|0|0|0|SunTueThuSat|09:00 AM|09:06 AM|1|1|0"}));
    // After the save the editor is back at id 0, ready for another new type, and the lists already
    // hold the stored one.
    EXPECT_EQ(w->lblResTypeID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lstResType->count(), 1);
    EXPECT_EQ(w->cboCategory->count(), 1);
}

// A category added, renamed or deleted on "Define Reservation Items" shows in the lists of the
// other tabs at once; a category chosen for booking stays chosen while it is offered.
TEST_P(frmReservationTest, ASavedCategoryShowsInTheOtherTabsListsAtOnce)
{
    addType(QStringLiteral("Golf"));
    const auto w = open();
    const auto listed = [](const QComboBox* combo) {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    };
    w->cboAvailType->setCurrentIndex(w->cboAvailType->findText(QStringLiteral("Golf")));
    w->cboAvailType_Click();
    // Visits the tabs so that their lists are filled once before the save. The last one visited is
    // tab 5, where the type editor is.
    for (int tab : {2, 4, 5})
        w->tsTab->setCurrentIndex(tab - 1);
    w->cboCategoryU->setCurrentIndex(0);

    w->txtResType->setText(QStringLiteral("Kayak"));
    w->cmdSave_Click(0);
    // The lists are in name order and keep their selection by category, so Golf stays chosen
    // although a new entry has come in beside it.
    EXPECT_EQ(listed(w->cboAvailType), texts({"Golf", "Kayak"}));
    EXPECT_EQ(w->cboAvailType->currentText(), QStringLiteral("Golf"));
    EXPECT_EQ(listed(w->cboCategory), texts({"Golf", "Kayak"}));
    EXPECT_EQ(listed(w->cboCategoryU), texts({"Golf", "Kayak"}));
    EXPECT_EQ(w->cboCategoryU->currentText(), QStringLiteral("Golf"));

    chooseType(*w, QStringLiteral("Kayak"));
    // The type was loaded first, so this Save updates its row: Canoe takes the place of Kayak, and
    // no third category appears.
    w->txtResType->setText(QStringLiteral("Canoe"));
    w->cmdSave_Click(0);
    EXPECT_EQ(listed(w->cboAvailType), texts({"Canoe", "Golf"}));
    EXPECT_EQ(listed(w->cboCategoryU), texts({"Canoe", "Golf"}));

    chooseType(*w, QStringLiteral("Canoe"));
    // The type has no bookings, so one Yes is enough to delete it.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(0);
    EXPECT_EQ(listed(w->cboAvailType), texts({"Golf"}));
    EXPECT_EQ(listed(w->cboCategory), texts({"Golf"}));
}

// 45 is in the minutes list only once the quarter-hour interval is selected. If the times were set
// first, 08:45 AM could not be found in the list.
TEST_P(frmReservationTest, LoadingATypeSelectsTheIntervalBeforeTheTimes)
{
    addType(QStringLiteral("Spa"), kTimedList, QStringLiteral("MonWed"), QStringLiteral("08:45 AM"),
            QStringLiteral("06:15 PM"), 2, 0);
    const auto w = open();
    w->tsTab->setCurrentIndex(4);
    chooseType(*w, QStringLiteral("Spa"));
    EXPECT_EQ(w->txtPrice->text(), QStringLiteral(".00"));
    EXPECT_TRUE(w->optMinutes[2]->isChecked());
    EXPECT_EQ(w->cboTime[7]->currentText(), QStringLiteral("45"));
    EXPECT_EQ(w->lblStartTime->text(), QStringLiteral("08:45 AM"));
    EXPECT_EQ(w->lblEndTime->text(), QStringLiteral("06:15 PM"));
    // Monday and Wednesday are the second and fourth digits, as the week begins with Sunday.
    EXPECT_EQ(w->lblWorkSchedule->text(), QStringLiteral("0101000"));
    EXPECT_TRUE(w->cmdSUS->isVisibleTo(w.get()));
    // The type has no items yet, so the first sequence number offered is 10.
    EXPECT_EQ(w->txtSequence->text(), QStringLiteral("10"));
}

// Works through the rules for item names on one window: duplicates on adding, duplicates on
// renaming, the effect of a rename on bookings, and then a type limited to one item.
TEST_P(frmReservationTest, ItemsRefuseDuplicatesAndASecondSingleItemAndRenamesReachTheBookings)
{
    const qint32 courts = addType(QStringLiteral("Tennis"));
    addItem(courts, QStringLiteral("Court 1"), 10);
    addItem(courts, QStringLiteral("Court 2"), 20);
    addItem(courts, QStringLiteral("Court 3"), 40);
    // The booking lies years in the past, so the rename has to reach old bookings as well as
    // coming ones.
    bookSlot(courts, QStringLiteral("2020/06/01"), QStringLiteral("Court 1"), QStringLiteral("09:00 AM"));
    const auto w = open();
    w->tsTab->setCurrentIndex(4);
    chooseType(*w, QStringLiteral("Tennis"));
    // The next sequence is 10 above the highest in use, 40 here, and not a count of the items.
    EXPECT_EQ(w->txtSequence->text(), QStringLiteral("50"));

    const QString duplicate = QStringLiteral("This item already exists in the list.  Duplicates are not allowed.");
    // Names are compared without regard to case, so both spellings count as items already in the
    // list.
    for (const char* name : {"COURT 2", "court 1"}) {
        w->txtItemName->setText(QLatin1String(name));
        prompt.clear();
        w->cmdSave_Click(1);
        EXPECT_EQ(prompt.texts(), QStringList{duplicate}) << name;
    }
    // A leading blank makes a different name, so this one is accepted. It takes sequence 50 and is
    // therefore listed last.
    w->txtItemName->setText(QStringLiteral(" Court 1"));
    w->cmdSave_Click(1);
    EXPECT_EQ(gridColumn(w->grdItems, 1), (texts({"Court 1", "Court 2", "Court 3", " Court 1"})));

    // Court 1 renamed to Court 2 is refused; to Court A it is saved with its bookings.
    clickItem(*w, 1);
    w->txtItemName->setText(QStringLiteral("court 2"));
    prompt.clear();
    w->cmdSave_Click(1);
    EXPECT_EQ(prompt.texts(), QStringList{duplicate});
    // Clicks the item again so that the editor holds Court 1 once more before the rename that
    // should succeed.
    clickItem(*w, 1);
    w->txtItemName->setText(QStringLiteral("Court A"));
    w->cmdSave_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ListItem FROM Reservation")), texts({"Court A"}));

    // Renumbers the four items 10, 20, 30 and 40 in their present order, closing the gap left
    // between 20 and 40. The next number offered is 50 again.
    w->cmdResequence_Click();
    EXPECT_EQ(gridColumn(w->grdItems, 0), (texts({"10", "20", "30", "40"})));
    EXPECT_EQ(w->txtSequence->text(), QStringLiteral("50"));

    const qint32 pro = addType(QStringLiteral("Pro Lesson"));
    // Option2 marks a timed list with a single item. Such a type refuses a second item and allows
    // names of 50 characters instead of 20.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE ResType SET Option2 = 1 WHERE ResTypeID = ?"), {pro}));
    addItem(pro, QStringLiteral("Head Pro"), 10);
    // The new type was added behind the window, so the tab is left and entered again for the list
    // to show it.
    w->tsTab->setCurrentIndex(0);
    w->tsTab->setCurrentIndex(4);
    chooseType(*w, QStringLiteral("Pro Lesson"));
    EXPECT_EQ(w->txtItemName->maxLength(), 50);
    w->txtItemName->setText(QStringLiteral("Assistant Pro"));
    prompt.clear();
    w->cmdSave_Click(1);
    EXPECT_EQ(prompt.texts(), texts({"This has been defined as a Single Item Timed List.  You may only add ONE "
                                     "Item to the list."}));
    // With the one item loaded, Save renames it and does not add to the list, so the limit of one
    // item does not stand in the way.
    clickItem(*w, 1);
    w->txtItemName->setText(QStringLiteral("Club Pro"));
    prompt.clear();
    w->cmdSave_Click(1);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(gridColumn(w->grdItems, 1), texts({"Club Pro"}));
}

// The same change is tried by a user without the unbook right, then cancelled, then confirmed.
// Only the third try may touch the bookings or the stored hours.
TEST_P(frmReservationTest, NarrowingWarnsWithTheCountAndDeletesOnlyAfterOkForAUserWhoMayUnbook)
{
    const qint32 courts = addType(QStringLiteral("Tennis"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                                  QStringLiteral("08:00 AM"), QStringLiteral("06:00 PM"), 4);
    for (const char* item : {"Court 1", "Court 2"})
        bookSlot(courts, QStringLiteral("2030/01/01"), QLatin1String(item), QStringLiteral("08:00 AM"));
    // The type's hours become 09:00 AM to 05:00 PM. The two bookings at 08:00 AM fall outside;
    // this one is exactly at the new start and stays, so the warning must count 2 of 3.
    bookSlot(courts, QStringLiteral("2030/01/01"), QStringLiteral("Court 1"), QStringLiteral("09:00 AM"));
    // Only the hours are picked; minutes and AM/PM keep what the type loaded, so "05" means 05:00
    // PM.
    const auto narrow = [](frmReservation& w) {
        w.tsTab->setCurrentIndex(4);
        chooseType(w, QStringLiteral("Tennis"));
        w.cboTime[6]->setCurrentIndex(w.cboTime[6]->findText(QStringLiteral("09")));
        w.cboTime_Click(6);
        w.cboTime[9]->setCurrentIndex(w.cboTime[9]->findText(QStringLiteral("05")));
        w.cboTime_Click(9);
        w.cmdSave_Click(0);
    };
    const QString stored = QStringLiteral("SELECT AvailableFrom, AvailableThrough FROM ResType");

    logOn(User::MemberWithoutRowLimits);
    // The window lives until the end of this statement, long enough for the whole edit. Each try
    // starts from a new one and so from the stored hours.
    narrow(*open());
    EXPECT_EQ(prompt.texts(), texts({"You are not authorized to Unbook Reservations."}));
    EXPECT_EQ(prompt.messages().first().title, QStringLiteral("Function not Authorized"));

    logOn(User::Member);
    prompt.clear();
    prompt.answer(Prompt::Answer::Cancel);
    narrow(*open());
    ASSERT_EQ(prompt.messages().size(), 1);
    const Prompt::Message warning = prompt.messages().first();
    EXPECT_EQ(warning.title, QStringLiteral("Reservation Warning"));
    EXPECT_EQ(warning.icon, Prompt::Icon::Critical);
    // Cancel is the default button, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(warning.defaultButton, Prompt::Answer::Cancel);
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("There are 2 reservations in the system that fall outside")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 3);
    // Cancel gives up the whole save: the old hours stay along with the bookings, since new hours
    // with the old bookings would not agree.
    EXPECT_EQ(rows(stored), texts({"08:00 AM|06:00 PM"}));

    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    narrow(*open());
    EXPECT_EQ(rows(QStringLiteral("SELECT AvailableHere FROM Reservation")), texts({"09:00 AM"}));
    EXPECT_EQ(rows(stored), texts({"09:00 AM|05:00 PM"}));
}

// A type with bookings cannot be deleted at all, whereas an item can, after a warning. The case
// therefore clears the bookings through the item and then deletes the type.
TEST_P(frmReservationTest, AnItemsBookingsGoOnlyAfterOkAndATypeWithBookingsStays)
{
    const qint32 courts = addType(QStringLiteral("Tennis"));
    addItem(courts, QStringLiteral("Court 1"), 10);
    for (const char* slot : {"09:00 AM", "09:30 AM", "10:00 AM"})
        bookSlot(courts, QStringLiteral("2030/01/05"), QStringLiteral("Court 1"), QLatin1String(slot));
    const auto w = open();
    w->tsTab->setCurrentIndex(4);
    chooseType(*w, QStringLiteral("Tennis"));

    prompt.answer(Prompt::Answer::Ok); // the category has bookings
    w->cmdDelete_Click(0);
    EXPECT_EQ(prompt.texts(), texts({"Tennis has 3 reservation entries.  We cannot delete this category."}));

    clickItem(*w, 1);
    prompt.clear();
    prompt.answer(Prompt::Answer::Cancel);
    w->cmdDelete_Click(1);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().first().title, QStringLiteral("Confirm Removal"));
    EXPECT_EQ(prompt.messages().first().defaultButton, Prompt::Answer::Cancel);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("You currently have 3 reservation entries ")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 3);

    prompt.clear();
    // Two questions follow each other: Ok removes the bookings, and No then keeps the item itself.
    // Hence 0 bookings and still 1 item below.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::No);
    w->cmdDelete_Click(1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResItem")), 1);

    prompt.clear();
    // With the bookings gone a Yes deletes the type, and its item goes with it.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResType")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResItem")), 0);
    EXPECT_EQ(w->lstResType->count(), 0);
}

TEST_P(frmReservationTest, RowLimitsWalkDownTheRowsAndASecondSaveUpdates)
{
    const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SatSun"),
                                QStringLiteral("08:00 AM"), QStringLiteral("09:00 AM"), 3, 12, true);
    const auto w = open();
    w->tsTab->setCurrentIndex(5);
    w->cboRowType->setCurrentIndex(0);
    w->cboRowType_Click();
    // Setting the date is enough to start the check. 14 December 2026 is a Monday, when this type
    // is not offered, so only the heading row remains in the grid.
    w->txtSelect[8]->setText(QStringLiteral("12/14/2026"));
    EXPECT_EQ(prompt.texts(), texts({"Golf Reservations are not available on Mondays"}));
    EXPECT_EQ(w->grdRowLimits->Rows(), 1);
    EXPECT_EQ(w->lblDoW->text(), QStringLiteral("Monday"));

    w->txtSelect[8]->setText(QStringLiteral("12/19/2026"));
    // Half-hour rows from 08:00 to 09:00 AM include the end time, which makes three. Each starts
    // with 12, the type's default row total, as no limit is stored yet.
    EXPECT_EQ(gridColumn(w->grdRowLimits, 0), (texts({"08:00 AM", "08:30 AM", "09:00 AM"})));
    EXPECT_EQ(gridColumn(w->grdRowLimits, 1), (texts({"12", "12", "12"})));
    EXPECT_EQ(w->lblRowTime->text(), QStringLiteral("08:00 AM"));

    prompt.clear();
    // The prompt is not cleared between the three, so the check below expects the same message
    // three times.
    for (const char* refused : {"", "-", "1-2"}) {
        w->txtRowLimit->setText(QLatin1String(refused));
        w->cmdSave_Click(2);
    }
    EXPECT_EQ(prompt.texts(), QStringList(3, QStringLiteral("Please enter a valid number for this row.  Thank you.")));

    w->txtRowLimit->setText(QStringLiteral("2.5"));
    w->cmdSave_Click(2);
    // After a save the editor moves on to the next row, so a desk can type limits down the list
    // without clicking.
    EXPECT_EQ(w->lblRowTime->text(), QStringLiteral("08:30 AM"));
    w->grdRowLimits->setMouseCell(1, 1);
    w->grdRowLimits_Click();
    // An id other than 0 means the row already has a stored limit, so the next Save must update it
    // and not insert a second one.
    EXPECT_NE(w->lblResRowID->text(), QStringLiteral("0"));
    w->txtRowLimit->setText(QStringLiteral("9"));
    w->cmdSave_Click(2);
    w->grdRowLimits->setMouseCell(3, 1);
    w->grdRowLimits_Click();
    w->txtRowLimit->setText(QStringLiteral("4"));
    w->cmdSave_Click(2);
    EXPECT_EQ(gridColumn(w->grdRowLimits, 1), (texts({"9", "12", "4"})));
    // The last row has no successor, so saving it empties the editor and takes the highlight away.
    EXPECT_TRUE(w->lblRowTime->text().isEmpty());
    EXPECT_EQ(w->lblResRowID->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->grdRowLimits->HighLight());
    // Two stored rows for three grid rows: 08:00 AM was saved twice but is stored once, and 08:30
    // AM shows the default without a row of its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT RowText, RowTotal FROM ResRowLimits WHERE ResTypeID = %1 ORDER BY RowText")
                       .arg(golf)),
              (texts({"08:00 AM|9", "09:00 AM|4"})));

    // An interval code outside 0 to 4 leaves the grid and the editor empty.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE ResType SET MinuteInterval = 7")));
    w->cboRowType_Click();
    EXPECT_EQ(w->grdRowLimits->Rows(), 1);
    EXPECT_TRUE(w->txtRowLimit->text().isEmpty());
}

// Mostly produces pictures for a person to look at; the checks only require that a picture was
// made and that the calendars open on the proper side of their boxes.
TEST_P(frmReservationTest, TheWindowsTabsAreLaidOutForLooking)
{
    const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SatSun"),
                                QStringLiteral("08:00 AM"), QStringLiteral("10:00 AM"), 3, 12, true);
    addItem(golf, QStringLiteral("Tee 1"), 10);
    const auto w = open();
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmReservation-1"));
    for (int tab : {2, 3, 4, 5, 6, 7}) {
        w->tsTab->setCurrentIndex(tab - 1);
        if (tab == 5)
            chooseType(*w, QStringLiteral("Golf"));
        if (tab == 6) {
            w->cboRowType->setCurrentIndex(0);
            w->cboRowType_Click();
            w->txtSelect[8]->setText(QStringLiteral("12/19/2026"));
        }
        EXPECT_FALSE(SaveWindowShot(w.get(), QStringLiteral("frmReservation-%1").arg(tab)).isEmpty());
    }
    // The activity date's calendar opens above its box, every other one below.
    w->tsTab->setCurrentIndex(6);
    EXPECT_LT(w->calendarPosition(10).y(), w->txtSelect[10]->mapToGlobal(QPoint()).y());
    w->tsTab->setCurrentIndex(0);
    EXPECT_GT(w->calendarPosition(0).y(), w->txtSelect[0]->mapToGlobal(QPoint()).y());
}

// Tries each half-typed editor with each way of closing and each answer, on a new window every
// time. Yes must store one row, No none, and Cancel none while the window stays open with its
// typing.
TEST_P(frmReservationTest, ClosingWithATypedEditorAsksAndEachAnswerDoesWhatItSays)
{
    const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SatSun"),
                                QStringLiteral("08:00 AM"), QStringLiteral("09:00 AM"), 3, 12, true);
    addItem(golf, QStringLiteral("Court A"), 10);
    // Tennis with its one court gives the booking entry a cell to double-click. Court A is there
    // for Golf, and the new item typed for it is named Court B, so it is no duplicate.
    addItem(addType(QStringLiteral("Tennis")), QStringLiteral("Court 1"), 1);
    // Besides the set-up editors, a name typed for a booking not yet made.
    std::vector<TypedEditor> typed = typedEditors();
    typed.push_back({"booking",
                     [](frmReservation& w) {
                         w.cboAvailType->setCurrentIndex(w.cboAvailType->findText(QStringLiteral("Tennis")));
                         w.cboAvailType_Click();
                         w.grdCalendar->setMouseCell(1, 1);
                         w.grdCalendar_DblClick();
                         w.txtReservation->setText(QStringLiteral("Smith"));
                         // setText() resets the modified mark of the box, so the mark has to be
                         // set after it.
                         w.txtReservation->setModified(true); // as typing leaves it
                     },
                     "SELECT COUNT(*) FROM Reservation WHERE ReservationFor = 'Smith'", "DELETE FROM Reservation"});
    for (const TypedEditor& c : typed) {
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            const auto w = open();
            w->show();
            c.type(*w);
            closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdClose_Click(1); });
            EXPECT_EQ(rows(QLatin1String(c.stored)), texts({answer == Prompt::Answer::Yes ? "1" : "0"}));
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_TRUE(w->hasUnsavedChanges());
            // Removes what a Yes stored; otherwise the next round would count an old row. The
            // ASSERT leaves only this lambda, so the rounds go on after a failure.
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        });
    }

    // Looking through the tabs without typing closes without a question.
    const auto w = open();
    w->show();
    // These are indexes from 0, so the tabs looked through are 5, 6 and 7.
    for (int tab : {4, 5, 6})
        w->tsTab->setCurrentIndex(tab);
    chooseType(*w, QStringLiteral("Golf"));
    // A name the window put in itself (a group's, a wait-list request's) is no typing.
    w->txtReservation->setText(QStringLiteral("Chess Club"));
    prompt.clear();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Leaving an editor must ask the same question as closing the window. Yes stores and leaves, No
// drops the typing and leaves, and Cancel stays with the typing intact.
TEST_P(frmReservationTest, LeavingATypedEditorAsksAndEachAnswerDoesWhatItSays)
{
    const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SatSun"),
                                QStringLiteral("08:00 AM"), QStringLiteral("09:00 AM"), 3, 12, true);
    addItem(golf, QStringLiteral("Court A"), 10);
    addType(QStringLiteral("Tennis"), kTimedList, QStringLiteral("SatSun"), QStringLiteral("08:00 AM"),
            QStringLiteral("09:00 AM"), 3, 12, true);
    // Every editor left for the first tab, and the type's editor left for another type.
    struct Case
    {
        TypedEditor typed;
        std::function<void(frmReservation&)> leave;
    };
    std::vector<Case> cases;
    for (const TypedEditor& typed : typedEditors())
        cases.push_back({typed, [](frmReservation& w) { w.tsTab->setCurrentIndex(0); }});
    // The first shared entry is the type editor. Choosing another type stays on the same tab but
    // would load over the typed one, so it counts as leaving too.
    cases.push_back({typedEditors().front(), [](frmReservation& w) { chooseType(w, QStringLiteral("Tennis")); }});
    for (const Case& c : cases) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(c.typed.name);
            SCOPED_TRACE(int(answer));
            const auto w = open();
            w->show();
            c.typed.type(*w);
            // Tab and type id are noted together because either may show that the editor was left:
            // the tab for most rows, the id for the row that chooses Tennis.
            const int tabBefore = w->tsTab->currentIndex();
            const QString typeBefore = w->lblResTypeID->text();
            prompt.clear();
            prompt.answer(answer);
            c.leave(*w);
            ExpectOneCloseQuestion(prompt);
            EXPECT_EQ(rows(QLatin1String(c.typed.stored)), texts({answer == Prompt::Answer::Yes ? "1" : "0"}));
            const bool stayed = answer == Prompt::Answer::Cancel;
            const bool left = w->tsTab->currentIndex() != tabBefore || w->lblResTypeID->text() != typeBefore;
            EXPECT_EQ(left, !stayed);
            // Whatever the answer, nothing typed is left to be lost without a question.
            EXPECT_EQ(w->hasUnsavedChanges(), stayed);
            if (stayed) {
                EXPECT_EQ(w->lblResTypeID->text(), typeBefore);
                // Staying leaves the list marking the type the editor shows.
                const QListWidgetItem* marked = w->lstResType->currentItem();
                // A new type has id 0 and no marked list entry, so no mark is read as "0". After
                // Cancel the mark must not rest on Tennis while the editor still holds the new
                // type.
                EXPECT_EQ(marked ? QString::number(marked->data(Qt::UserRole).toInt()) : QStringLiteral("0"),
                          typeBefore);
            }
            // The close asks only while the typing stayed.
            prompt.clear();
            // The answer is used only after Cancel, when typing is still there to ask about; in
            // the other rounds the window closes without a question.
            prompt.answer(Prompt::Answer::No);
            w->reject();
            EXPECT_EQ(prompt.messages().size(), stayed ? 1 : 0);
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.typed.cleanUp)));
        }
    }
}

QUORVEL_DB_TEST_SUITE(frmReservationTest);

} // namespace
