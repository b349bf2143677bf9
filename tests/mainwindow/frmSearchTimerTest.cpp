/*
 * Drives the main window's timer handler by direct calls and checks what each tick does with
 * waiting messages: counting them, marking the caption, asking the user, presenting them, or
 * stopping. Most message tests swap the window's static hooks for counters in the fixture, while
 * two run the default hooks against stored messages. Modal windows are answered by handlers that
 * must be registered before the ticks that open them. The later tests cover the host interface
 * used by the pop-up, the fitting of grid columns, the least window size and a logon put off while
 * minimised.
 */
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <common/frmFakeMsgbox.h>
#include <logbook/LogbookOpening.h>
#include <messages/MessagePresenter.h>
#include <messages/MessageStore.h>
#include <messages/MessengerHost.h>
#include <messages/frmPresentMsg.h>
#include <platform/db/Sql.h>

#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Compared character for character with the window title, leading spaces included. A count above
// one follows it as " (3)"; a single message leaves it bare.
const QString kMarker = QStringLiteral("  ~~~  You,ve Got Mail!");

class frmSearchTimerTest : public MainWindowTest
{
protected:
    // A message centre stand-in: 'due' messages are waiting.
    void plugMessageCentre()
    {
        frmSearch::hooks().countMessages = [this] {
            ++counts;
            return due;
        };
        // The returned value is the stop request: true ends the counting for the rest of the run.
        frmSearch::hooks().checkForMessages = [this] {
            ++presentations;
            return stopWhenPresented;
        };
        frmSearch::hooks().checkForMessagesU = [this] { ++urgentChecks; };
    }
    // Calls the timer's handler directly, so no real time has to pass and the number of ticks is
    // exact.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            window->tmrTimer_Timer();
    }
    // Answers the waiting-messages question with its Yes (0) or No (1) button.
    void answerQuestion(int button, QString* label = nullptr)
    {
        // The handler runs later, inside ticks(), so whatever label points to must still exist
        // then. The button is captured by value.
        prompt.onModal([button, label](QObject* shown) {
            auto* question = qobject_cast<frmFakeMsgbox*>(shown);
            if (!question)
                return 0;
            question->Form_Load();
            if (label)
                *label = question->lblLabel->text();
            question->cmdResponse_Click(button);
            return 1;
        });
    }
    // The message centre itself in place of the stand-in.
    void plugRealMessageCentre()
    {
        // Only the three message hooks return to their defaults; any other hook a test has set
        // stays in place.
        const frmSearch::Hooks real = frmSearch::defaultHooks();
        frmSearch::hooks().countMessages = real.countMessages;
        frmSearch::hooks().checkForMessages = real.checkForMessages;
        frmSearch::hooks().checkForMessagesU = real.checkForMessagesU;
    }
    // Two plain messages to the logged-on user, due since long ago; their ids.
    QList<qint32> storeTwoDueMessages()
    {
        // The recipient is read from gConciergeName at the time of the call, so log on first. The
        // ids come back in the order of the texts; value(0) gives 0 instead of failing when an
        // insert returns no id.
        const QDateTime now = QDateTime::currentDateTime();
        QList<qint32> ids;
        for (const char* text : {"Cab at noon", "Flowers for 1204"})
            ids << InsertTheMessage({QStringLiteral("Bo Diaz"), gConciergeName, QStringLiteral("2024/01/01 08:00"),
                                     QLatin1String(text), false, 0},
                                    now)
                       .timerIds.value(0);
        return ids;
    }
    void setNoMailMsg(bool on)
    {
        // 1 selects the caption marker in place of pop-ups, 0 selects the question and the
        // pop-ups. The tests change it between ticks, and the next count follows the new value.
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ContactSubscriber = ?"), {on ? 1 : 0});
    }

    int due = 0;
    bool stopWhenPresented = false;
    int counts = 0;
    int presentations = 0;
    int urgentChecks = 0;
};

// With pop-ups turned off, the count only edits the title: the marker is replaced when the number
// changes, never added a second time, and nothing is presented.
TEST_P(frmSearchTimerTest, WithoutMailPopUpsTheCaptionCarriesOneMarkerWithTheLatestCount)
{
    frmSearch* w = load();
    plugMessageCentre();
    setNoMailMsg(true);
    logOn(UserKind::Ordinary);
    const QString caption = w->windowTitle();

    due = 3;
    ticks(5);
    // The fifth tick is the count step and makes no urgent check, so five ticks give one count and
    // four urgent checks.
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(urgentChecks, 4);
    EXPECT_EQ(w->windowTitle(), caption + kMarker + QStringLiteral(" (3)"));
    due = 4;
    ticks(5);
    EXPECT_EQ(w->windowTitle(), caption + kMarker + QStringLiteral(" (4)"));
    // The same count again must leave the title alone rather than append another marker.
    ticks(5);
    EXPECT_EQ(w->windowTitle(), caption + kMarker + QStringLiteral(" (4)"));
    // One message adds the plain marker only where none stands.
    due = 1;
    ticks(5);
    EXPECT_EQ(w->windowTitle(), caption + kMarker + QStringLiteral(" (4)"));
    // A new logon puts back the caption without its marker. The ten ticks then count twice with
    // one message due: the first count adds the plain marker, the second finds it standing and
    // adds nothing.
    logOn(UserKind::Ordinary);
    ticks(10);
    EXPECT_EQ(w->windowTitle(), caption + kMarker);
    EXPECT_EQ(presentations, 0);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

// Above one message the user is asked first, and only Yes leads to the presentation hook. The
// answer field has to be empty after either reply.
TEST_P(frmSearchTimerTest, SeveralMessagesAreAnnouncedAndPresentedOnlyOnYes)
{
    frmSearch* w = load();
    plugMessageCentre();
    logOn(UserKind::Ordinary);
    due = 3;
    QString question;
    answerQuestion(1, &question);
    ticks(5);
    EXPECT_EQ(question, QStringLiteral("You have 3  messages.  Would you like to view them now?"));
    EXPECT_EQ(presentations, 0);
    EXPECT_TRUE(w->txtFakeMsgBox->text().isEmpty());

    answerQuestion(0);
    ticks(5);
    EXPECT_EQ(presentations, 1);
    EXPECT_TRUE(w->txtFakeMsgBox->text().isEmpty());
    EXPECT_FALSE(w->mMsgBusy);

    // One message is presented at once, without the question.
    due = 1;
    ticks(5);
    EXPECT_EQ(presentations, 2);
    // Both windows are the two questions; the single message went straight to the hook, which
    // opens no window here.
    EXPECT_EQ(prompt.modalWindows().size(), 2);
}

// Once the presentation hook returns true, the count step is not reached again, while urgent
// checks go on at every tick, including those that would have counted.
TEST_P(frmSearchTimerTest, AStopRequestEndsTheCountingForTheRunButNotTheUrgentChecks)
{
    load();
    plugMessageCentre();
    logOn(UserKind::Ordinary);
    due = 2;
    stopWhenPresented = true;
    answerQuestion(0);
    ticks(5);
    EXPECT_EQ(presentations, 1);
    const int urgentBefore = urgentChecks;
    ticks(20);
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(urgentChecks, urgentBefore + 20);
    // The tick counter must not go on climbing either: 5 plus 20 further ticks would otherwise
    // make 25.
    EXPECT_LE(window->mTickCount, 6);
}

// The pop-up's defer box reaches the timer as the presentation's answer: the count step ends at
// once and is not run again, and the message not presented stays due.
TEST_P(frmSearchTimerTest, ThePopUpsDeferBoxEndsTheCountingThroughTheRealPresentation)
{
    frmSearch* w = load();
    plugRealMessageCentre();
    logOn(UserKind::Ordinary);
    storeTwoDueMessages();
    setNoMailMsg(false);
    answerQuestion(0);
    // Stands in for the user at the first pop-up: ticks the defer box, runs its click handler,
    // then reads the message. The box has to be handled before the read, which finishes this
    // pop-up.
    prompt.onModal([](QObject* shown) {
        auto* popUp = qobject_cast<frmPresentMsg*>(shown);
        if (!popUp)
            return 0;
        popUp->chkStopMessenger->setChecked(true);
        popUp->chkStopMessenger_Click();
        popUp->cmdRead_Click();
        return 1;
    });
    ticks(5);
    ASSERT_EQ(prompt.modalWindows().size(), 2); // the question and one pop-up
    EXPECT_FALSE(w->mMsgBusy);
    // The counter is left at 5 rather than set back to 0, so the following ticks do not work their
    // way up to another count step.
    EXPECT_EQ(w->mTickCount, 5);
    // No further question or pop-up: an unexpected one fails the test.
    ticks(10);
    EXPECT_EQ(prompt.modalWindows().size(), 2);
    // Two were stored and the one read is no longer due, which leaves the other.
    EXPECT_EQ(CountMessages(), 1);
}

// Without a logon the fifth tick still takes the place of an urgent check and sets the counter
// back to 0, but the count hook is not called.
TEST_P(frmSearchTimerTest, NobodyLoggedOnCountsNothingAndTheSwitchStopsEveryCheck)
{
    load();
    plugMessageCentre();
    due = 5;
    ticks(5);
    EXPECT_EQ(urgentChecks, 4);
    EXPECT_EQ(counts, 0);
    EXPECT_EQ(window->mTickCount, 0);

    // Without a message centre plugged in, nothing is due.
    frmSearch::hooks().countMessages = nullptr;
    logOn(UserKind::Ordinary);
    ticks(5);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    plugMessageCentre();
    // With the switch on, neither kind of check runs; ten ticks would otherwise have made eight
    // urgent checks and two counts.
    gMessengerOff = true;
    const int urgentBefore = urgentChecks;
    ticks(10);
    EXPECT_EQ(urgentChecks, urgentBefore);
    EXPECT_EQ(counts, 0);
}

TEST_P(frmSearchTimerTest, StoredDueMessagesMarkTheCaptionOrArePresentedAndListed)
{
    frmSearch* w = load();
    plugRealMessageCentre();
    logOn(UserKind::Ordinary);
    const QString caption = w->windowTitle();
    const QList<qint32> ids = storeTwoDueMessages();
    setNoMailMsg(true);
    ticks(5);
    EXPECT_EQ(w->windowTitle(), caption + kMarker + QStringLiteral(" (2)"));
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // One message is presented at once and listed as presented in this logon.
    setNoMailMsg(false);
    // Leaves only the first message due, so the next count presents it without the question. A
    // question here would need an answer that no handler gives.
    MarkMessageDelivered(ids.at(1));
    QString shown;
    prompt.onModal([&shown](QObject* shownWindow) {
        auto* popUp = qobject_cast<frmPresentMsg*>(shownWindow);
        if (!popUp)
            return 0;
        shown = popUp->lblSender->text();
        popUp->cmdRead_Click();
        return 1;
    });
    ticks(5);
    EXPECT_EQ(shown, QStringLiteral("Bo Diaz"));
    // Row 0 is the heading, so two rows mean one listed message. Column 3 holds its text and
    // column 5 its id.
    ASSERT_EQ(w->grdSearch[4]->Rows(), 2);
    EXPECT_EQ(w->grdSearch[4]->TextMatrix(1, 3), QStringLiteral("Cab at noon"));
    EXPECT_EQ(w->grdSearch[4]->TextMatrix(1, 5), QString::number(ids.at(0)));
    ticks(5);
    EXPECT_EQ(prompt.modalWindows().size(), 1);
}

TEST_P(frmSearchTimerTest, ThePopUpReachesTheMessageListsAndTheEntryWindowThroughTheWindow)
{
    frmSearch* w = load();
    MessengerHost* host = CurrentMessengerHost();
    ASSERT_NE(host, nullptr);
    // A row for the plain list, with the id in column 5, where isPresented and removePresented
    // look for it.
    auto plain = [](const char* id) {
        return QStringList{QString(), QString(), QString(), QString(), QString(), QLatin1String(id)};
    };
    for (const char* id : {"7", "9", "7"})
        host->addPresented(PresentedList::Plain, plain(id));
    // Ids may be listed twice, and one removal takes one row, the lowest match. From 7, 9, 7 the
    // last 7 goes, leaving 7 in row 1 and 9 in row 2, so 7 still counts as presented.
    host->removePresented(PresentedList::Plain, 7);
    EXPECT_EQ(w->grdSearch[4]->Rows(), 3);
    EXPECT_EQ(w->grdSearch[4]->TextMatrix(2, 5), QStringLiteral("9"));
    EXPECT_TRUE(host->isPresented(PresentedList::Plain, 7));
    host->removePresented(PresentedList::Plain, 7);
    host->removePresented(PresentedList::Plain, 9);
    EXPECT_EQ(w->grdSearch[4]->Rows(), 1);
    // A reminder's row keeps its TimerID in column 10.
    QStringList reminder(11, QString());
    reminder[10] = QStringLiteral("12");
    host->addPresented(PresentedList::Logbook, reminder);
    EXPECT_TRUE(host->isPresented(PresentedList::Logbook, 12));
    EXPECT_FALSE(host->isPresented(PresentedList::Plain, 12));

    // The entry opens from the live table.
    w->setWhich(LogSource::Archive);
    QString opened;
    frmSearch::hooks().showLogbookEntry = [&opened](qint32 logId, const QString& from) {
        opened = from + QLatin1Char(':') + QString::number(logId);
        return true;
    };
    EXPECT_TRUE(host->showLogbookEntry(42));
    EXPECT_EQ(opened, QStringLiteral("frmPresentMsg:42"));
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));

    // The entry window is opened from the pop-up on that entry, once.
    frmSearch::hooks().showLogbookEntry = nullptr;
    QList<LogbookOpening> openings;
    frmSearch::hooks().showLogbook = [&openings](const LogbookOpening& opening, LogbookListHost*) {
        openings << opening;
    };
    // With no showLogbookEntry hook set, the request falls through to showLogbook, carrying the
    // pop-up as its origin and the current table as its source.
    EXPECT_TRUE(host->showLogbookEntry(42));
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(openings[0].from, LogbookOpening::From::MessagePopup);
    EXPECT_EQ(openings[0].logId, 42);
    EXPECT_EQ(openings[0].source, LogSource::Current);
    // A visible window with this object name is enough to count as an open entry window, so the
    // second request is refused and no opening is made.
    QDialog open;
    open.setObjectName(QStringLiteral("frmLogbook"));
    open.show();
    EXPECT_FALSE(host->showLogbookEntry(42));
    EXPECT_EQ(openings.size(), 1);
}

// Each width is scaled by the grid's width over the sum of all columns, and exact halves round to
// the even number. In the first case 6000 / 8000 = 0.75, so 10 becomes 7.5 and then 8, while 6
// becomes 4.5 and then 4. Hidden columns stay at 0, and a sum of 0 must not be divided by.
TEST_P(frmSearchTimerTest, GridColumnsShareTheGridWidthInProportion)
{
    struct Case
    {
        const char* label;
        int gridPixels;
        QList<int> widths;
        QList<int> fitted;
    };
    // 400 pixels are 6000 twips.
    const QList<Case> cases = {
        {"halves to the even neighbour", 400, {10, 0, 1, 6, 7983}, {8, 0, 1, 4, 5987}},
        {"narrowed", 400, {4000, 4000, 4000}, {2000, 2000, 2000}},
        {"wider than a 16-bit width", 4000, {1000, 0, 500}, {40000, 0, 20000}},
        {"every column hidden", 400, {0, 0, 0}, {0, 0, 0}},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MSFlexGrid grid;
        grid.resize(c.gridPixels, 200);
        grid.setCols(static_cast<int>(c.widths.size()));
        for (int col = 0; col < c.widths.size(); ++col)
            grid.setColWidth(col, c.widths[col]);
        window->FitGridColumns(&grid);
        QList<int> fitted;
        for (int col = 0; col < c.widths.size(); ++col)
            fitted << grid.ColWidth(col);
        EXPECT_EQ(fitted, c.fitted);
    }
}

TEST_P(frmSearchTimerTest, TheCurrentTabsGridsAreFittedAndTheWindowKeepsItsLeastSize)
{
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->resize(900, 600);
    w->show();
    // Two columns only, so that their sum is the whole fitted width; the tolerance of 1 twip
    // allows for rounding.
    w->grdSearch[0]->setCols(2);
    // Sets known widths, so a grid that was not fitted can be told by its 1500.
    auto prime = [w] {
        for (int index : {0, 3, 4}) {
            w->grdSearch[index]->setColWidth(0, 1500);
            w->grdSearch[index]->setColWidth(1, 1500);
        }
    };
    prime();
    w->FitCurrentTabGrids();
    const int contactsWidth = w->grdSearch[0]->width() * kTwipsPerPixel;
    EXPECT_NEAR(w->grdSearch[0]->ColWidth(0) + w->grdSearch[0]->ColWidth(1), contactsWidth, 1);

    w->tabControlMain_Select(4);
    // Primed again because the first fit changed grid 0; its 1500 afterwards shows that fitting on
    // tab 4 leaves the other tabs' grids alone.
    prime();
    w->FitCurrentTabGrids();
    EXPECT_EQ(w->grdSearch[0]->ColWidth(0), 1500);
    EXPECT_EQ(w->grdSearch[3]->ColWidth(0), 1500);
    // The tab change refits the new tab's grids a little later.
    EXPECT_TRUE(w->tmrResize->isActive());

    w->resize(100, 100);
    w->Form_Resize();
    // The least size is 8000 by 5000 twips. At 15 twips a pixel, 8000 is 533.3 pixels, and 533
    // whole pixels give only 7995, hence the allowance of one pixel.
    EXPECT_GE(w->width() * kTwipsPerPixel, 8000 - kTwipsPerPixel);
    EXPECT_GE(w->height() * kTwipsPerPixel, 5000 - kTwipsPerPixel);
}

TEST_P(frmSearchTimerTest, ALogOffWhileMinimisedLogsOnAtTheRestore)
{
    frmSearch* w = load();
    logOn(UserKind::Ordinary);
    gInactivityLogoff = true;
    gInactiveMinutes = 10;
    w->showMinimized();
    if (!w->isMinimized())
        GTEST_SKIP() << "this platform does not minimise windows";
    // Twenty idle minutes against a limit of ten, so a single tick logs the user off.
    gLastActivity = QDateTime::currentDateTime().addSecs(-20 * 60);
    w->tmrTimer_Timer();
    EXPECT_EQ(logonWindows, 1);
    // The logon window is put off while the main window is minimised, and this flag remembers it.
    // Form_Resize after the restore opens the window, taking the count from 1 to 2, and clears the
    // flag so that it opens once.
    EXPECT_TRUE(w->mLogonOnRestore);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Quorvel"));
    w->showNormal();
    w->Form_Resize();
    EXPECT_EQ(logonWindows, 2);
    EXPECT_FALSE(w->mLogonOnRestore);
}

QUORVEL_DB_TEST_SUITE(frmSearchTimerTest);

} // namespace
