// The timed-services window as a whole: opening, the tabs with their rights and what entering
// them loads, the date boxes, closing, and a picture of every tab.
#include "CloseWays.h"
#include "StaffLogon.h"
#include "TimedServicesFixture.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/MSFlexGrid.h>
#include <common/frmCalendar.h>
#include <platform/VbCompat.h>
#include <profiles/ProfilePick.h>
#include <timedservices/frmTimedService.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Monday 21 June 2010.
const QDate kToday(2010, 6, 21);

// Every test runs with the clock pinned to 10:00 on kToday and an administrator logged on, so the
// dates expected in texts and titles are fixed values. A test seeds its rows, builds a loaded
// window with open(), moves through it with chooseTab() and reads back the visible page with
// shownFrame(). Rights are changed by calling logOn() again before another window is opened. The
// clock and the logon are process-wide state, so TearDown puts both back before the base fixture
// finishes.
class frmTimedServiceTest : public TimedServicesFixture
{
protected:
    // The base runs first because logOn() writes through the fixture's database. A failed
    // assertion in there is fatal to SetUp, and the test body is then skipped.
    void SetUp() override
    {
        TimedServicesFixture::SetUp();
        Clock::setNow([] { return QDateTime(kToday, QTime(10, 0)); });
        logOn(true, QString());
    }
    void TearDown() override
    {
        Clock::setNow(nullptr);
        gSession.clearLogon();
        TimedServicesFixture::TearDown();
    }
    // An administrator, or a member with the "AddOns" rights string given.
    void logOn(bool administrator, const QString& addOns)
    {
        // Name and id go together: the window title shows this name, and the rights row below is
        // stored under the same id 8.
        gConciergeName = QStringLiteral("Ann Member");
        gConciergeID = 8;
        StoreLogonFlags(administrator, gRestricted);
        // Tests log on several times, so the old rows go first and exactly one rights string is
        // left for id 8.
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        // When a test body calls logOn(), a failure here returns from logOn() alone; the failure
        // is recorded but the test carries on.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Future1) VALUES (8, ?)"),
                              {addOns}));
    }
    // Gives back a window that is loaded but not shown. Tests that depend on visibility or take
    // pictures call show() themselves.
    static std::unique_ptr<frmTimedService> open()
    {
        auto window = std::make_unique<frmTimedService>();
        window->Form_Load();
        return window;
    }
    // Tests number the tabs from 1 while the tab bar counts from 0, so tab 3 is index 2. Choosing
    // the tab that is already current changes no index and so triggers no entry.
    static void chooseTab(frmTimedService& w, int tab) { w.tbsTab->setCurrentIndex(tab - 1); }
    static int shownFrame(const frmTimedService& w)
    {
        // Returns 0 when no frame is shown. With more than one, the expectation fails and the
        // highest number is returned.
        int shown = 0;
        for (int i = 1; i <= 7; ++i) {
            // isHidden() reads the frame's own flag. isVisible() would be false for every frame as
            // long as the window itself has not been shown.
            if (!w.picTSFrame[i]->isHidden()) {
                EXPECT_EQ(shown, 0) << "two frames shown";
                shown = i;
            }
        }
        return shown;
    }
};

TEST_P(frmTimedServiceTest, AFreshWindowStartsOnTheBookingTabWithTodayAndTheCategoryListsFilled)
{
    addOther("TService", QStringLiteral("Massage"));
    addOther("TService", QStringLiteral("Facial"));
    addOther("TSVenue", QStringLiteral("Room 1"));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, Restricted, IsReserved) VALUES "
                                               "('Spa', 0, 0), ('Dining', 0, 0)")));
    const auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Work with Timed Services - Ann Member - Monday, June 21, 2010"));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->mShownTab, 1);
    EXPECT_EQ(shownFrame(*w), 1);
    EXPECT_EQ(w->txtSelect[11]->text(), QStringLiteral("6/21/2010"));
    ASSERT_EQ(w->cboCategorySS->count(), 2);
    // Facial was inserted after Massage yet comes first, so the list is sorted and does not follow
    // insertion order.
    EXPECT_EQ(w->cboCategorySS->itemText(0), QStringLiteral("Facial"));
    EXPECT_EQ(w->cboCategorySS->currentIndex(), -1);
    EXPECT_EQ(w->cboCategoryLS->count(), 2);
    EXPECT_EQ(w->cboCategoryLS->currentIndex(), -1);
    // With no category selected, these two dependent lists have nothing to offer.
    EXPECT_EQ(w->cboServiceSS->count(), 0);
    EXPECT_EQ(w->cboProviderSS->count(), 0);
    // The single row is the heading.
    EXPECT_EQ(w->grdSAvail->Rows(), 1);
    EXPECT_EQ(w->grdSAvail->TextMatrix(0, 1), QStringLiteral("Service Information"));
    // Row 0 is the heading here as well, so the weekdays take rows 1 to 7.
    EXPECT_EQ(w->grdSchedule->TextMatrix(1, 0), QStringLiteral("Sunday"));
    EXPECT_EQ(w->grdSchedule->TextMatrix(7, 0), QStringLiteral("Saturday"));
    // The ids are held as label text, and a window with nothing loaded reads "0", not an empty
    // text.
    for (QLabel* id : {w->lblTimedServiceID, w->lblProfileID, w->lblLogLinkID, w->lblServiceID, w->lblProviderID})
        EXPECT_EQ(id->text(), QStringLiteral("0")) << id->objectName().toStdString();
    EXPECT_TRUE(w->imgLogbook->isHidden());
    // The tabs load their lists only when entered.
    EXPECT_EQ(w->cboCategoryS->count(), 0);
    EXPECT_EQ(w->lstProvider->count(), 0);
}

TEST_P(frmTimedServiceTest, EachTabButTheFirstNeedsItsRightAndARefusalShowsTheBookingTab)
{
    struct Case
    {
        // The position counts from 1 in the rights string, hence the minus one below: tab 2 is
        // decided by position 13, which is index 12.
        int tab;
        int position;
    };
    const Case cases[] = {{2, 13}, {3, 14}, {4, 14}, {5, 14}, {6, 15}, {7, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // The two strings are opposites. One grants nothing but the position under test, the other
        // grants everything except it, so a tab that looked at a wrong position would fail one
        // half of the case.
        QString granted(15, QLatin1Char('0'));
        granted[c.position - 1] = QLatin1Char('1');
        QString refused(15, QLatin1Char('1'));
        refused[c.position - 1] = QLatin1Char('0');

        logOn(false, granted);
        auto w = open();
        chooseTab(*w, c.tab);
        EXPECT_EQ(w->mShownTab, c.tab);
        EXPECT_EQ(shownFrame(*w), c.tab);
        EXPECT_TRUE(prompt.messages().isEmpty());

        // Refused while another tab is shown: the message, then the booking tab.
        logOn(false, refused);
        w = open();
        // The starting tab must differ from the one under test and be allowed by the refused
        // string: tab 3 needs position 14 when 13 is withheld, and tab 2 needs 13 in the other
        // cases. Starting from the booking tab would not show that a refusal moves there.
        const int before = c.tab == 2 ? 3 : 2;
        chooseTab(*w, before);
        ASSERT_EQ(w->mShownTab, before);
        // The answer is queued beforehand because the message comes up inside chooseTab().
        prompt.answer(Prompt::Answer::Ok);
        // Stays at -1 if the message never appears, which matches no tab index.
        int tabWhileRefused = -1;
        prompt.whileShown([&] { tabWhileRefused = w->tbsTab->currentIndex(); });
        chooseTab(*w, c.tab);
        // The callback holds a reference to a local of this pass, so it is removed before that
        // local goes out of scope.
        prompt.whileShown({});
        EXPECT_EQ(tabWhileRefused, before - 1); // read under the tab of the page still shown
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to access this tab.")});
        EXPECT_EQ(w->tbsTab->currentIndex(), 0);
        EXPECT_EQ(w->mShownTab, 1);
        EXPECT_EQ(shownFrame(*w), 1);
        // The next pass expects no messages at first and then exactly one, so this pass's message
        // must not linger.
        prompt.clear();
    }
    // An administrator enters every tab without a rights row.
    logOn(true, QString());
    const auto w = open();
    // Counting down makes the first step a real change; a new window already stands on tab 1.
    for (int tab = 7; tab >= 1; --tab) {
        chooseTab(*w, tab);
        EXPECT_EQ(shownFrame(*w), tab);
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmTimedServiceTest, EnteringATabLoadsWhatItNeeds)
{
    const qint32 ann = addProvider(QStringLiteral("Ann"));
    addOther("TService", QStringLiteral("Massage"));
    const auto w = open();
    // The sheet dates and the purge date are set at every entry.
    w->txtSelect[13]->setText(QStringLiteral("1/1/2001"));
    chooseTab(*w, 2);
    EXPECT_EQ(w->txtSelect[13]->text(), QStringLiteral("6/21/2010"));
    EXPECT_EQ(w->txtSelect[10]->text(), QStringLiteral("6/21/2010"));
    w->txtSelect[13]->setText(QStringLiteral("1/1/2001"));
    chooseTab(*w, 2); // already shown: nothing reloads
    EXPECT_EQ(w->txtSelect[13]->text(), QStringLiteral("1/1/2001"));
    chooseTab(*w, 7);
    // The first day of the current month, one year back: 21 June 2010 gives 1 June 2009.
    EXPECT_EQ(w->txtSelect[12]->text(), QStringLiteral("6/1/2009"));
    chooseTab(*w, 2);
    EXPECT_EQ(w->txtSelect[13]->text(), QStringLiteral("6/21/2010"));

    // Tab 3 is entered twice so that a load which appended without clearing would show up as 48
    // durations and two categories.
    for (int round = 0; round < 2; ++round) {
        chooseTab(*w, 3);
        chooseTab(*w, 1);
    }
    ASSERT_EQ(w->cboDurationS->count(), 24);
    EXPECT_EQ(w->cboDurationS->itemText(0), QStringLiteral("10"));
    EXPECT_EQ(w->cboDurationS->itemText(23), QStringLiteral("240"));
    EXPECT_EQ(w->cboCategoryS->count(), 1);

    chooseTab(*w, 4);
    EXPECT_EQ(w->lstProvider->count(), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->cboTime[i]->currentText(), QStringLiteral("00"));
    EXPECT_EQ(w->lblStartP->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w->lblEndM->text(), QStringLiteral("00:00"));
    chooseTab(*w, 5);
    ASSERT_EQ(w->cboProvider->count(), 1);
    // The item carries the provider's id as its data, so a choice is resolved by id and not by
    // name.
    EXPECT_EQ(w->cboProvider->itemData(0).toInt(), ann);
    EXPECT_EQ(w->cboProvider->currentIndex(), -1);
    chooseTab(*w, 6);
    EXPECT_EQ(w->cboCategoryTS->count(), 1);
}

// Up and Page Up add a day, Down takes one away, and the steps cross a year end and a leap day.
// Left changes nothing, and text that is not a date stays as typed.
TEST_P(frmTimedServiceTest, DateBoxesStepByTheArrowKeysOnlyWhileTheyHoldADate)
{
    const auto w = open();
    const struct
    {
        const char* text;
        int key;
        const char* after;
    } cases[] = {
        {"12/31/2010", Qt::Key_Up, "1/1/2011"},   {"3/1/2012", Qt::Key_Down, "2/29/2012"},
        {"3/1/2012", Qt::Key_PageUp, "3/2/2012"}, {"Tomorrow", Qt::Key_PageDown, "Tomorrow"},
        {"3/1/2012", Qt::Key_Left, "3/1/2012"},
    };
    for (const auto& c : cases) {
        for (int index = 10; index <= 13; ++index) {
            w->txtSelect[index]->setText(QLatin1String(c.text));
            w->txtSelect_KeyDown(index, DateBoxKeyCode(c.key));
            EXPECT_EQ(w->txtSelect[index]->text(), QLatin1String(c.after)) << c.text << " box " << index;
        }
    }
}

TEST_P(frmTimedServiceTest, TheDropDownWritesThePickedDayAndTheLastGuestOutlivesTheWindow)
{
    auto w = open();
    // This handler stands in for the user while the calendar is open, and it must be set before
    // the click that opens it.
    prompt.onModal([](QObject* window) {
        auto* calendar = qobject_cast<frmCalendar*>(window);
        EXPECT_NE(calendar, nullptr);
        if (calendar)
            calendar->pick(calendar->startDate().addDays(3));
        return 1;
    });
    w->txtSelect[12]->setText(QStringLiteral("not a date"));
    w->picDropDown_Click(12);
    // The pick is three days after the calendar's start date, so 24 June shows that unreadable
    // text made it start on today, the 21st.
    EXPECT_EQ(w->txtSelect[12]->text(), QStringLiteral("6/24/2010"));

    frmTimedService::lastGuest() = {QStringLiteral("Ann"), QStringLiteral("O'Hara"), QStringLiteral("Quiet room"), 42};
    w->cmdClose_Click();
    EXPECT_EQ(gLastActivity, QDateTime(kToday, QTime(10, 0)));
    w = open();
    EXPECT_EQ(frmTimedService::lastGuest().lastName, QStringLiteral("O'Hara"));
    EXPECT_EQ(frmTimedService::lastGuest().profileId, 42);
    // The last guest is static and would otherwise carry over into later tests.
    frmTimedService::lastGuest() = {};
}

TEST_P(frmTimedServiceTest, EveryTabAsTheDeskSeesIt)
{
    const qint32 massage = addOther("TService", QStringLiteral("Massage"));
    const qint32 room = addOther("TSVenue", QStringLiteral("Treatment Room 1"));
    addService(QStringLiteral("Aroma Massage"), massage, room, 85, 60);
    addService(QStringLiteral("Hot Stone Massage"), massage, room, 120, 90);
    const qint32 ann = addProvider(
        QStringLiteral("Ann Smith"),
        MakeWeek({{2, Hours("09:00", "17:00", "12:00", "12:30")}, {3, Hours("09:00", "17:00", "12:00", "12:30")}}),
        false, 1, 15);
    addProvider(QStringLiteral("Bob Jones"));
    addSchedule(ann, QStringLiteral("2010/07/01"), QStringLiteral("2010/07/14"), WeekSchedule());
    link(ann, QStringLiteral("Aroma Massage"));
    const auto w = open();
    w->show();
    // The empty first entry lets the tab number index the names directly.
    const char* const names[] = {"",          "booking",           "print",         "services",
                                 "providers", "service-providers", "logbook-links", "administration"};
    for (int tab = 1; tab <= 7; ++tab) {
        chooseTab(*w, tab);
        // These three tabs get a row selected so that their pictures show filled fields.
        if (tab == 3) {
            // The click handler takes no arguments and works from the cell under the mouse, so
            // that is set first.
            w->grdServices->setMouseCell(1, 1);
            w->grdServices_Click();
        } else if (tab == 4) {
            w->lstProvider->setCurrentRow(0);
        } else if (tab == 5) {
            w->cboProvider->setCurrentIndex(0);
        }
        SaveWindowShot(w.get(), QStringLiteral("frmTimedService-") + QLatin1String(names[tab]));
    }
    // The original client area at least, and every tab shown.
    EXPECT_GE(w->width(), 11880 / 15);
    EXPECT_EQ(w->height(), 8175 / 15);
    // A tab bar narrower than its size hint would have to scroll or shorten its tabs.
    EXPECT_LE(w->tbsTab->sizeHint().width(), w->tbsTab->width());
}

TEST_P(frmTimedServiceTest, ClosingWithATypedEditorAsksAndEachAnswerDoesWhatItSays)
{
    addOther("TService", QStringLiteral("Massage"));
    addOther("TSVenue", QStringLiteral("Treatment Room 1"));
    const TypedEditor<frmTimedService> cases[] = {
        {"service",
         [](frmTimedService& w) {
             // The tab is entered first because its lists are empty until then and index 0 would
             // select nothing.
             chooseTab(w, 3);
             for (QComboBox* box : {w.cboCategoryS, w.cboVenueS, w.cboDurationS})
                 box->setCurrentIndex(0);
             w.txtNameS->setText(QStringLiteral("Facial"));
             w.txtPriceS->setText(QStringLiteral("20"));
         },
         "SELECT COUNT(*) FROM Services WHERE ServiceName = 'Facial'", "DELETE FROM Services"},
        {"provider",
         [](frmTimedService& w) {
             chooseTab(w, 4);
             w.txtNameP->setText(QStringLiteral("Ann"));
             w.optGender[1]->setChecked(true);
         },
         "SELECT COUNT(*) FROM Providers WHERE ProviderName = 'Ann'", "DELETE FROM Providers"},
    };
    for (const TypedEditor<frmTimedService>& c : cases) {
        // Each way of closing is paired with each answer on a fresh window. Yes must store one
        // row, No and Cancel none, and only Cancel leaves the window open with its changes still
        // pending.
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            const auto w = open();
            w->show();
            c.type(*w);
            closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdClose_Click(); });
            EXPECT_EQ(count(QLatin1String(c.stored)), answer == Prompt::Answer::Yes ? 1 : 0);
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_TRUE(w->hasUnsavedChanges());
            // Removes what a Yes stored, so the next combination counts 1 and not 2.
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        });
    }

    // A guest typed on the booking tab: Yes runs the booking's checks, and a refusal keeps the window.
    auto w = open();
    w->show();
    w->txtLastName->setText(QStringLiteral("O'Hara"));
    prompt.clear();
    // Answers are used in order: Yes to the question about saving, then Ok to the message from the
    // booking's check.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->reject();
    // Index 1 is the second message, after the question itself. value() gives an empty text if
    // there is none, so the comparison fails without reading out of range.
    EXPECT_EQ(prompt.texts().value(1), QStringLiteral("Please select the Category for this Service.  Thank you."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("O'Hara"));

    // Looking through the tabs and loading a provider asks nothing.
    addProvider(QStringLiteral("Bob Jones"));
    w = open();
    w->show();
    for (int tab = 1; tab <= 7; ++tab)
        chooseTab(*w, tab);
    chooseTab(*w, 4);
    // Selecting a provider fills the editor by code, and those values must not count as typed
    // changes.
    w->lstProvider->setCurrentRow(0);
    chooseTab(*w, 5);
    w->cboProvider->setCurrentIndex(0);
    prompt.clear();
    w->cmdClose_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmTimedServiceTest);

} // namespace
