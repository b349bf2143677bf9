/*
 * Checks what choosing a tab of the main window does: whether it opens for the user, what it
 * prepares, and where the focus and the default button end up. The choose helper moves the tab
 * control and then reads both the control and gCurrentTab, because a refusal has to put both back.
 * Tests set up the user first with logOn or logonAs and answer the message boxes through prompt.
 * Several of them go to tab 0 and return, since setting the index that is already current changes
 * nothing and so prepares nothing.
 */
#include <common/MSFlexGrid.h>
#include <platform/db/Sql.h>

#include "MainWindowFixture.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

class frmSearchTabsTest : public MainWindowTest
{
protected:
    // Chooses a tab as the user does; true when the tab was opened.
    bool choose(int tab)
    {
        // The window's handler runs inside this call, so a refusal has already been undone when
        // the next line reads the index.
        window->tabControlMain->setCurrentIndex(tab);
        return window->tabControlMain->currentIndex() == tab && gCurrentTab == tab;
    }
    // Finds the pressed pane by the bold font of its button in cmdSelect and returns that button's
    // key, or -1 when none is bold.
    int boldPane() const
    {
        for (auto it = window->cmdSelect.cbegin(); it != window->cmdSelect.cend(); ++it) {
            if (it.value()->font().bold())
                return it.key();
        }
        return -1;
    }
};

// Tries tabs 1 to 6 for each kind of user, starting from tab 0 every time. A refusal must show its
// one message and leave the user on tab 0.
TEST_P(frmSearchTabsTest, EachUserKindReachesExactlyItsTabs)
{
    const QString refusal = QStringLiteral("You are not authorized to access this tab.");
    struct Case
    {
        const char* label;
        UserKind kind;
        bool grantTheTab;     // ordinary users: the tab's own right, or every other tab's
        // The loop starts at tab 1, so a 0 listed here is not looked up.
        QList<int> reachable; // of tabs 0 to 6
    };
    const QList<Case> cases = {
        {"administrator", UserKind::Administrator, false, {0, 1, 2, 3, 4, 5, 6}},
        {"restricted", UserKind::Restricted, false, {0, 1, 2, 3}},
        {"guest viewer", UserKind::GuestViewer, false, {0, 1, 2}},
        {"ordinary with the tab's right", UserKind::Ordinary, true, {0, 1, 2, 3, 4, 5, 6}},
        {"ordinary with every other tab's right", UserKind::Ordinary, false, {}},
    };
    load();
    for (const Case& c : cases) {
        for (int tab = 1; tab <= 6; ++tab) {
            QStringList granted;
            for (int position = 1; position <= 7; ++position) {
                // Rights count the tabs from 1, the control counts from 0: tab 3 belongs to
                // Tabs:4. With grantTheTab the user gets Tabs:4 alone; without it, Tabs:1, 2, 3,
                // 5, 6 and 7, and an ordinary user must still be refused.
                if ((position == tab + 1) == c.grantTheTab)
                    granted << QStringLiteral("Tabs:") + QString::number(position);
            }
            logOn(c.kind, granted);
            // Back to tab 0 before the prompt is cleared, so that the texts compared below come
            // from the choice alone.
            window->tabControlMain_Select(0);
            prompt.clear();
            const bool reachable = c.reachable.contains(tab);
            if (!reachable)
                prompt.answer(Prompt::Answer::Ok);
            SCOPED_TRACE(std::string(c.label) + " tab " + std::to_string(tab));
            int tabWhileRefused = -1;
            // Runs while the refusal is on screen. The control must be back on tab 0 by then, not
            // just after the OK.
            prompt.whileShown([&] { tabWhileRefused = window->tabControlMain->currentIndex(); });
            EXPECT_EQ(choose(tab), reachable);
            // The callback holds a reference to a local of this pass, so it is removed before that
            // local goes away.
            prompt.whileShown({});
            if (!reachable) // read under the tab and page still shown
                EXPECT_EQ(tabWhileRefused, 0);
            EXPECT_EQ(prompt.texts(), reachable ? QStringList() : QStringList{refusal});
            if (!reachable) {
                EXPECT_EQ(window->tabControlMain->currentIndex(), 0);
                EXPECT_EQ(gCurrentTab, 0);
            }
        }
    }
}

TEST_P(frmSearchTabsTest, ChoosingATabWithNobodyLoggedOnAsksForTheLogonAndACancelKeepsThePreviousTab)
{
    frmSearch* w = load();
    cancelLogon();
    EXPECT_FALSE(choose(2));
    EXPECT_EQ(logonWindows, 1);
    EXPECT_EQ(w->tabControlMain->currentIndex(), 0);
    EXPECT_EQ(gCurrentTab, 0);
    EXPECT_EQ(w->cboSelect[1]->count(), 0); // the Logbook tab was not prepared

    // Inserted after the window was loaded, so finding it in the list below shows that the list
    // was read later than the start.
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining')"));
    logonAs(QStringLiteral("Ann Baker"), true);
    EXPECT_TRUE(choose(2));
    // The count includes the cancelled window: the second choice asked again instead of
    // remembering the refusal.
    EXPECT_EQ(logonWindows, 2);
    EXPECT_GE(w->cboSelect[1]->findText(QStringLiteral("Dining")), 0);
    EXPECT_EQ(w->defaultButton(), w->pbSearch[2]);

    // A selection made while an earlier one is still being prepared only stamps the activity.
    w->mTabChanging = true;
    // The stamp is put a day back and the handler called directly for tab 0. With mTabChanging
    // set, gCurrentTab stays 2 and the stamp becomes current.
    gLastActivity = QDateTime::currentDateTime().addDays(-1);
    w->tabControlMain_SelectedChanged(0);
    EXPECT_EQ(gCurrentTab, 2);
    EXPECT_LT(gLastActivity.secsTo(QDateTime::currentDateTime()), 5);
}

TEST_P(frmSearchTabsTest, LogbookTabFollowsTheGuestIdOptionAndKeepsTheProfileTypeChoice)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP'), "
                                   "('ProType', 'Guest')"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    // The test reads heading column 4 without running a search, so the grid gets its columns by
    // hand.
    w->grdSearch[2]->setCols(8);
    QComboBox* types = w->cboSearchProfileTypes;

    EXPECT_TRUE(choose(2));
    EXPECT_EQ(w->grdSearch[2]->TextMatrix(0, 4), QStringLiteral("Notify"));
    // isHidden reads the widget's own flag and so works in a window that was never shown, where
    // isVisible would be false throughout.
    EXPECT_TRUE(w->optAccess[19]->isHidden());
    types->setCurrentIndex(types->findText(QStringLiteral("VIP")));

    // The option and the new profile type are picked up when the tab is chosen again: column 4
    // changes from Notify to Guest ID, while the profile type chosen earlier stays selected.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureB16 = 1"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'Family')"));
    choose(0);
    EXPECT_TRUE(choose(2));
    EXPECT_EQ(w->grdSearch[2]->TextMatrix(0, 4), QStringLiteral("Guest ID"));
    EXPECT_FALSE(w->optAccess[19]->isHidden());
    EXPECT_GE(types->findText(QStringLiteral("Family")), 0);
    EXPECT_EQ(types->currentText(), QStringLiteral("VIP"));

    // A choice that left the pick list falls back to the first entry.
    Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherValue = 'VIP'"));
    choose(0);
    choose(2);
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_EQ(types->currentText(), QStringLiteral("No Filter"));
}

// The number of a right is not the number of its pane: Administration:1 leads to pane 0, 3 to pane
// 2 and 6 to pane 4, while 5 alone leads to none. With rights 3 and 9 together, pane 2 is pressed.
TEST_P(frmSearchTabsTest, AdministrationTabPressesTheFirstPaneTheUserMayUse)
{
    struct Case
    {
        const char* label;
        UserKind kind;
        QStringList rights;
        int pane; // -1: none
        bool prepared;
    };
    const QList<Case> cases = {
        {"administrator", UserKind::Administrator, {}, 0, true},
        {"keywords right", UserKind::Ordinary, {QStringLiteral("Administration:1")}, 0, true},
        {"whiteboard right only", UserKind::Ordinary, {QStringLiteral("Administration:6")}, 4, false},
        {"categories and map",
         UserKind::Ordinary,
         {QStringLiteral("Administration:3"), QStringLiteral("Administration:9")},
         2,
         false},
        {"staff right only", UserKind::Ordinary, {QStringLiteral("Administration:5")}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new window for every row, so that mAdminPrepared does not carry over from the user
        // before.
        frmSearch* w = restart();
        // Tabs:7 is the right to the Administration tab at index 6, without which the ordinary
        // users could not open it.
        logOn(c.kind, QStringList(c.rights) << QStringLiteral("Tabs:1") << QStringLiteral("Tabs:7"));
        // Pane 3 is no row's expected pane, so finding it afterwards shows that the choice of the
        // tab left the panes alone.
        w->tabControlAdmin->setCurrentIndex(3);
        EXPECT_TRUE(choose(6));
        EXPECT_EQ(boldPane(), c.pane);
        EXPECT_EQ(w->tabControlAdmin->currentIndex(), c.pane < 0 ? 3 : c.pane);
        EXPECT_EQ(w->mAdminPrepared, c.prepared);
        // Users not prepared get their first pane again at every choice of the tab.
        w->tabControlAdmin->setCurrentIndex(3);
        choose(0);
        choose(6);
        // A prepared user finds the pane he left, 3. The whiteboard user, not prepared, is sent to
        // pane 4 again, and the user without a pane stays on 3.
        EXPECT_EQ(w->tabControlAdmin->currentIndex(), c.pane >= 0 && !c.prepared ? c.pane : 3);
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

TEST_P(frmSearchTabsTest, MessagesTabOffersTheRecipientsAndTheSendButton)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status) VALUES "
                                   "('ANN', 'AB', 'Ann Baker', 'A'), ('BOB', 'BC', 'Bob Carr', 'A')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('MsgGroup', 'Night Desk')"));
    frmSearch* w = load();
    logOn(UserKind::Ordinary, {QStringLiteral("Tabs:4")});
    EXPECT_TRUE(choose(3));
    QStringList entries;
    for (int row = 0; row < w->lstConcierges->count(); ++row)
        entries << w->lstConcierges->item(row)->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("*All QR Users"), QStringLiteral("*Night Desk"),
                                    QStringLiteral("Ann Baker"), QStringLiteral("Bob Carr")}));
    // Two starred groups stand before the people, so row 2 is the first person. The list starts
    // there and not on a group.
    EXPECT_EQ(w->lstConcierges->currentRow(), 2);
    // Only the shape is checked, since the time itself changes: two digits, a colon, two digits,
    // AM or PM.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d [AP]M$")).match(w->lblTime->text()).hasMatch())
        << w->lblTime->text().toStdString();
    EXPECT_FALSE(w->pbSendMsg->isHidden());

    // Restricted users send nothing where messaging is switched off.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureB3 = 1"));
    logOn(UserKind::Restricted);
    choose(0);
    EXPECT_TRUE(choose(3));
    EXPECT_TRUE(w->pbSendMsg->isHidden());
}

TEST_P(frmSearchTabsTest, ProfilesAndOthersTabsPrepareTheirControls)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
    // Sequence and flag differ on purpose of the check below: Allergy stands before Wine despite
    // sequence 9 against 2, and the type with PublicPrivate 1 is not offered to this user.
    Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo, PublicPrivate) VALUES "
                                   "('Wine', 2, 0), ('Allergy', 9, 0), ('Spouse', 1, 1)"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET NewBool07 = 1"));
    frmSearch* w = load();
    logOn(UserKind::Ordinary, {QStringLiteral("Tabs:1"), QStringLiteral("Tabs:5"), QStringLiteral("Tabs:6")});
    EXPECT_TRUE(choose(5));
    EXPECT_EQ(w->optPISelect[2]->text(), QStringLiteral("Unit"));
    EXPECT_EQ(w->cboProfileFilter->itemText(0), QStringLiteral("No Filter"));
    EXPECT_EQ(w->cboProfileFilter->currentIndex(), 0);
    QStringList types;
    for (int i = 0; i < w->cboProfileType->count(); ++i)
        types << w->cboProfileType->itemText(i);
    EXPECT_EQ(types, (QStringList{QStringLiteral("*Business Email"), QStringLiteral("*Group Name"),
                                  QStringLiteral("*Job/Title"), QStringLiteral("*Last Contacted"),
                                  QStringLiteral("Allergy"), QStringLiteral("Wine")}));
    EXPECT_EQ(w->defaultButton(), w->pbSearch[3]);
    // The filter list is filled once; the indicator types at every choice.
    w->cboProfileFilter->setCurrentIndex(1);
    choose(0);
    choose(5);
    EXPECT_EQ(w->cboProfileFilter->currentIndex(), 1);

    // Hidden by hand first, so that finding them shown proves that choosing the tab did it.
    for (int item : {7, 8, 9, 10})
        w->imgOthers[item]->hide();
    EXPECT_TRUE(choose(4));
    for (int item : {7, 8, 9, 10}) {
        EXPECT_FALSE(w->imgOthers[item]->isHidden()) << item;
        EXPECT_FALSE(w->lblOthers[item]->isHidden()) << item;
    }
}

TEST_P(frmSearchTabsTest, AChosenTabShowsItsPageWithTheFocusInItTheFirstTimeAsLater)
{
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    // isVisible is true only inside a window that is shown, so this test shows the window where
    // the others need not.
    w->show();
    w->txtSelect[0]->setFocus();
    // The first pass meets the page unprepared, the second one prepared; the focus must land in
    // the same field both times.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(choose(5));
        EXPECT_TRUE(w->grdProfiler->isVisible()) << pass;
        // The window is asked for its own focus widget, so the check does not depend on the window
        // being the active one on the desktop.
        EXPECT_EQ(w->focusWidget(), w->txtSelectPI) << pass;
        ASSERT_TRUE(choose(0));
    }
}

QUORVEL_DB_TEST_SUITE(frmSearchTabsTest);

} // namespace
