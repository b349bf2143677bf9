// The key control window driven through its handlers: the tabs and their rights, lending and
// returning with the refusals, the list tabs, the zero removal option and the assignment window.
#include "CloseWays.h"
#include "KeyFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <keycontrol/KeyMovements.h>
#include <keycontrol/frmKeyAssign.h>
#include <keycontrol/frmKeyControl.h>
#include <common/EmptyListNote.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <startup/OptionReaders.h>

#include "MissingTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Stands both for the logged-on user and for the ConciergeID of the rights row. The two have to
// agree, or a row written by setRights would belong to somebody else and open no tab.
const qint32 kDeskUser = 77;

// Holds at most one key control window and starts each test logged on as administrator, so a test
// meets a rights refusal only after it has called setRights. The data a window is to show at
// opening has to be stored before open().
class frmKeyControlTest : public KeyFixture
{
protected:
    void SetUp() override
    {
        KeyFixture::SetUp();
        gConciergeID = kDeskUser;
        StoreLogonFlags(true, gRestricted);
        // Loans made without moving the clock carry this time, which is why later checks expect
        // 2024/05/01 10:00 and due times counted from it.
        setClock("2024/05/01 10:00:00");
    }
    void TearDown() override
    {
        // The window is destroyed first, while the logon and what the base fixture set up still
        // exist. KeyFixture::TearDown runs last because it undoes what the rest stands on.
        window.reset();
        gSession.clearLogon();
        KeyFixture::TearDown();
    }

    // Replaces the window of an earlier call, so a reference returned before is dangling
    // afterwards. Form_Load is called by hand and the window is not shown; tests that need it
    // visible call show() themselves.
    frmKeyControl& open()
    {
        window = std::make_unique<frmKeyControl>();
        window->Form_Load();
        return *window;
    }

    // Turns the administrator flag off, since an administrator passes whatever the row says, and
    // inserts the user's rights. It only inserts: a caller that changes rights within one test
    // deletes the old row first. A failed ASSERT_TRUE leaves this helper alone, not the test that
    // called it.
    void setRights(const QString& addOns)
    {
        StoreLogonFlags(false, gRestricted);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Future1) VALUES (?, ?)"),
                              {kDeskUser, addOns}));
    }

    // Setting the text from code moves no focus, so the handler that looks the number up is called
    // directly. Tests that leave this out and use setText check what Save does with a number not
    // yet looked up.
    void type(int box, const QString& text)
    {
        window->txtData[box]->setText(text);
        window->txtData_LostFocus(box);
    }

    // Takes the tab number counted from 1, while the bar counts from 0: goToTab(6) selects index
    // 5. Selecting the tab that is already current signals no change, so a page is only refreshed
    // by leaving it and coming back.
    void goToTab(int tab) { window->tsTab->setCurrentIndex(tab - 1); }

    // Reads from row 1 because row 0 holds the headings. For the same reason an empty list has
    // Rows() equal to 1 and gives an empty result here.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }

    // Null until open() is called, so type() and goToTab() need an open window.
    std::unique_ptr<frmKeyControl> window;
};

struct TabRightCase
{
    // Rights by position: in the cases below a 1 in the seventh place opens tab 3, in the eighth
    // tabs 4 and 5, in the ninth tabs 6, 7 and 8.
    const char* addOns;
    // The tabs expected to open, counted from 1 as goToTab and currentKeyTab count them.
    std::initializer_list<int> open;
};

// Tries tabs 2 to 8 under each set of rights, coming from tab 2 each time, and compares the page
// shown, the bar and the boxes. Tabs 1 and 2 are in each list because they need no right, as the
// case with the empty string shows.
TEST_P(frmKeyControlTest, EachTabBeyondTheSecondNeedsItsRightAndARefusalShowsTheFirstPage)
{
    const TabRightCase cases[] = {
        {"000000100", {1, 2, 3}}, {"000000010", {1, 2, 4, 5}}, {"000000001", {1, 2, 6, 7, 8}}, {"", {1, 2}}};
    for (const TabRightCase& c : cases) {
        SCOPED_TRACE(c.addOns);
        // setRights only inserts, so the row of the case before has to go first or the user would
        // hold both sets of rights.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar WHERE ConciergeID = ?"), {kDeskUser}));
        setRights(QLatin1String(c.addOns));
        open();
        for (int tab = 2; tab <= 8; ++tab) {
            const bool allowed = std::find(c.open.begin(), c.open.end(), tab) != c.open.end();
            // Each attempt starts from tab 2, which all cases may open. A refusal ends on tab 1,
            // so without this step the next attempt would start from another page and the index
            // read during the box would differ.
            goToTab(2);
            prompt.clear();
            if (!allowed)
                prompt.answer(Prompt::Answer::Ok);
            // Stays -1 if no box appears, which makes the check below fail instead of passing by
            // chance.
            int tabWhileRefused = -1; // the refusal is read under the tab of the page still shown
            prompt.whileShown([&] { tabWhileRefused = window->tsTab->currentIndex(); });
            goToTab(tab);
            // The callback refers to a local of this loop pass, so it is taken off before that
            // local goes out of scope.
            prompt.whileShown({});
            // Index 1 is tab 2, the page the attempt came from: the bar is already back there
            // while the box is up, and moves to the first tab only afterwards.
            if (!allowed)
                EXPECT_EQ(tabWhileRefused, 1) << tab;
            EXPECT_EQ(window->currentKeyTab(), allowed ? tab : 1) << tab;
            // The window itself is not shown here, so isVisible() would be false for each page.
            // isVisibleTo() tells whether the page would appear if the window did. The frames are
            // indexed by the tab number counted from 1.
            EXPECT_EQ(window->picFrame[allowed ? tab : 1]->isVisibleTo(window.get()), true) << tab;
            EXPECT_EQ(prompt.texts(), allowed
                                          ? QStringList()
                                          : QStringList{QStringLiteral("You are not authorized to access this tab.")})
                << tab;
        }
    }
    // An administrator passes every test.
    StoreLogonFlags(true, gRestricted);
    prompt.clear();
    // A fresh window under the administrator flag. The rights row of the last case is empty, so it
    // is the flag alone that opens tabs 3 to 8.
    open();
    for (int tab = 3; tab <= 8; ++tab) {
        goToTab(tab);
        EXPECT_EQ(window->currentKeyTab(), tab);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Follows one key through a whole loan. In cmdSave_Click and the hidden labels, 0 is the lending
// tab and 1 the returning tab; boxes 9 and 2 take the employee number on them, box 1 the key
// number to lend.
TEST_P(frmKeyControlTest, AKeyIsLentAndReturnedThroughTheTabsAndTheRefusalsSayWhy)
{
    const qint32 ann = addEmployee(QStringLiteral("42"), QStringLiteral("Ann Lee"));
    const qint32 k1 = addKey(QStringLiteral("K1"));
    addKey(QStringLiteral("K2"));
    // K1 is assigned to Ann and K2 to nobody, so K2 can be looked up but must not be lent to her.
    assign(ann, {k1});
    open();

    // A key looked up before any employee cannot be lent.
    type(1, QStringLiteral("K1"));
    EXPECT_EQ(window->lblData[3]->text(), QStringLiteral("Not Available for Checkout"));
    // With no employee held, Save does nothing at all: no box is expected, and none has an answer
    // waiting.
    window->cmdSave_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty());

    type(9, QStringLiteral("42"));
    EXPECT_EQ(window->lblData[0]->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(column(window->grdKeysIn, 0), QStringList{QStringLiteral("K1")});
    // A key in but not assigned.
    type(1, QStringLiteral("K2"));
    EXPECT_EQ(window->lblData[2]->text(), QStringLiteral("Rooms: Key K2"));
    // The answer is queued before the click because the box is opened and answered inside
    // cmdSave_Click.
    prompt.answer(Prompt::Answer::Ok);
    window->cmdSave_Click(0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("This key is not available for Check Out by Ann Lee")});

    // Enter in the key box: the number shown is looked up first and that key is lent.
    window->txtData[1]->setText(QStringLiteral("K1"));
    // The window lends to the employee it holds, whatever the hidden label says.
    window->lblKeyEmployeeID[0]->setText(QStringLiteral("0"));
    window->cmdSave_Click(0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE KeyStatus = 'O' AND KeyMasterID = ?"), {k1}),
              1);
    // After a loan the key box is empty and the key label is back at 0, meaning no key is held, so
    // a second Save cannot lend the same key again. One row left in the list is the heading.
    EXPECT_EQ(window->txtData[1]->text(), QString());
    EXPECT_EQ(window->lblKeyMasterID[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(window->grdKeysIn->Rows(), 1);

    // The key is out now: the lending look-up no longer finds it.
    type(1, QStringLiteral("K1"));
    EXPECT_EQ(window->lblData[2]->text(), QStringLiteral("Key Number is Invalid"));
    EXPECT_EQ(window->lblData[3]->text(), QStringLiteral("OR: Key is Checked Out"));

    // The loan of 10:00 was due at 18:00. Returned at 18:30:20 it is stored as 30 minutes from
    // due: the 20 seconds do not count.
    setClock("2024/05/01 18:30:20");
    type(2, QStringLiteral("42"));
    ASSERT_EQ(column(window->grdKeysOut, 0), QStringList{QStringLiteral("K1")});
    // The double-click handler takes no cell, so the cell under the mouse is set first. Row 1 is
    // the first key below the heading.
    window->grdKeysOut->setMouseCell(1, 0);
    window->grdKeysOut_DblClick();
    EXPECT_EQ(window->lblData[8]->text(), QStringLiteral("2024/05/01 10:00"));
    EXPECT_EQ(window->keyId(1), k1);
    // Both hidden labels are spoilt on purpose. The return below still has to reach K1, because
    // the window goes by the ids it holds itself.
    for (QLabel* hidden : {window->lblKeyEmployeeID[1], window->lblKeyMasterID[1]})
        hidden->setText(QStringLiteral("0"));
    window->cmdSave_Click(1);
    EXPECT_EQ(row(QStringLiteral("SELECT KeyStatus, MinutesFromDue FROM KeyHistory WHERE KeyMasterID = ?"), {k1}),
              (QStringList{QStringLiteral("I"), QStringLiteral("30")}));
    EXPECT_EQ(window->grdKeysOut->Rows(), 1);
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-checkin"));
}

// A new site's lending lists say where keys, then employees, are set up, until both are; an
// employee then shown without keys hears where keys are assigned.
TEST_P(frmKeyControlTest, TheLendingListsOfANewSiteSayWhereKeysAndEmployeesAreSetUp)
{
    const QString noKeys =
        QStringLiteral("There are no keys yet.  They are set up on the \"Maintain Key List\" tab of this window.");
    const QString noEmployees = QStringLiteral(
        "There are no employees yet.  They are set up on the \"Maintain Employee List\" tab of this window.");
    // Opened with neither keys nor employees stored. The note about keys comes first; the one
    // about employees appears only once a key exists.
    open();
    for (const MSFlexGrid* grid : {window->grdKeysIn, window->grdKeysAO, window->grdKeysOut})
        EXPECT_EQ(EmptyListNoteShown(grid), noKeys) << grid->objectName().toStdString();
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-new-site"));

    // Set up at another tab (or desk), the lists say the next step as the lending tab comes back.
    const qint32 k1 = addKey(QStringLiteral("K1"));
    goToTab(2);
    EXPECT_EQ(EmptyListNoteShown(window->grdKeysOut), noEmployees);
    goToTab(1);
    for (const MSFlexGrid* grid : {window->grdKeysIn, window->grdKeysAO})
        EXPECT_EQ(EmptyListNoteShown(grid), noEmployees) << grid->objectName().toStdString();

    const qint32 ann = addEmployee(QStringLiteral("42"), QStringLiteral("Ann Lee"));
    // Tab 1 is already current, so selecting it alone would refresh nothing. Going by way of tab 2
    // brings both lending pages up again with Ann in the store.
    goToTab(2);
    goToTab(1);
    for (const MSFlexGrid* grid : {window->grdKeysIn, window->grdKeysAO, window->grdKeysOut})
        EXPECT_EQ(EmptyListNoteShown(grid), QString()) << grid->objectName().toStdString();
    type(9, QStringLiteral("42"));
    EXPECT_TRUE(
        EmptyListNoteShown(window->grdKeysIn).startsWith(QStringLiteral("There are no keys assigned to Ann Lee yet.")));
    assign(ann, {k1});
    // The assignment was stored behind the window's back, so the number is entered again to have
    // her keys read afresh.
    type(9, QStringLiteral("42"));
    EXPECT_EQ(column(window->grdKeysIn, 0), QStringList{QStringLiteral("K1")});
    EXPECT_EQ(EmptyListNoteShown(window->grdKeysIn), QString());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// An employee number nobody has is refused on either lending tab with a box, which says where
// employees are set up while there are none; the number stays selected to be typed over, and
// nothing of an employee is shown for it.
TEST_P(frmKeyControlTest, AnUnknownEmployeeNumberIsRefusedWithABoxOnBothLendingTabs)
{
    struct Case
    {
        int box;
        int tab;
        bool anyEmployee;
        const char* message;
    };
    // The order matters: the first case needs a store without employees, and the employee added
    // for the second stays there for the third.
    const Case cases[] = {
        {9, 1, false,
         "There are no employees to choose from yet.  They are set up on the \"Maintain Employee List\" tab of this "
         "window.  Thank you."},
        {9, 1, true, "Employee Number is Invalid.  No employee has the number 101.  Thank you."},
        {2, 2, true, "Employee Number is Invalid.  No employee has the number 101.  Thank you."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        if (c.anyEmployee && count(QStringLiteral("SELECT COUNT(*) FROM KeyEmployee"), {}) == 0)
            addEmployee(QStringLiteral("42"), QStringLiteral("Ann Lee"));
        open();
        window->show();
        goToTab(c.tab);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        type(c.box, QStringLiteral("101"));
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        // Both tabs are checked by the same lines: the id label is at index 0 or 1, the name label
        // at 0 for the first tab and 4 for the second.
        EXPECT_EQ(window->lblKeyEmployeeID[c.tab - 1]->text(), QStringLiteral("0"));
        EXPECT_EQ(window->lblData[c.tab == 1 ? 0 : 4]->text(), QString());
        EXPECT_EQ(window->txtData[c.box]->selectedText(), QStringLiteral("101"));
        window->hide();
    }
}

// The key is assigned to both employees, so either could borrow it and the only reason left for a
// refusal is that it is already out.
TEST_P(frmKeyControlTest, ALoanLostToAnotherDeskIsToldAndTheListsShowTheKeyOut)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
    const qint32 key = addKey(QStringLiteral("K1"));
    assign(ann, {key});
    assign(bob, {key});
    open();
    type(9, QStringLiteral("1"));
    type(1, QStringLiteral("K1"));
    // Lends the key to Bob directly, after the window has looked it up as available for Ann. The
    // window's knowledge is now out of date, and the Save below must find that out from the store.
    ASSERT_EQ(KeyCheckOut(key, bob).outcome, KeyMoveOutcome::Done);
    prompt.answer(Prompt::Answer::Ok);
    window->cmdSave_Click(0);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("This key has just been checked out at another workstation.  Thank you.")});
    // The key has moved from the list of keys in to the other list, so the refusal also refreshed
    // both. The single history row is Bob's: Ann's failed loan left nothing behind.
    EXPECT_EQ(window->grdKeysIn->Rows(), 1);
    EXPECT_EQ(column(window->grdKeysAO, 0), QStringList{QStringLiteral("K1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 1);
}

// The loans of 10:00 last one and two hours, so at 13:00 both are late and listed by due time,
// 11:00 before 12:00. The names are chosen so that sorting by name turns this order round.
TEST_P(frmKeyControlTest, TheOverdueTabListsLateLoansAndSortsByAClickedHeading)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Zed"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("amy"));
    const qint32 k1 = addKey(QStringLiteral("K1"), 1);
    const qint32 k2 = addKey(QStringLiteral("K2"), 2);
    assign(ann, {k1});
    assign(bob, {k2});
    ASSERT_EQ(KeyCheckOut(k1, ann).outcome, KeyMoveOutcome::Done);
    ASSERT_EQ(KeyCheckOut(k2, bob).outcome, KeyMoveOutcome::Done);
    setClock("2024/05/01 13:00:00");
    open();
    goToTab(3);
    EXPECT_EQ(column(window->grdKeyControl, 0),
              (QStringList{QStringLiteral("2024/05/01 11:00"), QStringLiteral("2024/05/01 12:00")}));
    // Row 0 is the heading and column 4 the employee's name. Sorting ignores case: by character
    // code the capital Z of Zed would come before the small a of amy.
    window->grdKeyControl->setMouseCell(0, 4);
    window->grdKeyControl_Click();
    EXPECT_EQ(column(window->grdKeyControl, 4), (QStringList{QStringLiteral("amy"), QStringLiteral("Zed")}));
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-overdue"));
}

TEST_P(frmKeyControlTest, ListSavesRefuseADuplicateNumberAndKeepWhatWasTyped)
{
    addKey(QStringLiteral("A-1"));
    addEmployee(QStringLiteral("0042"));
    addKeyGroups();
    open();
    goToTab(6);
    ASSERT_GT(window->cboKeyGroup->count(), 0);
    window->cboKeyGroup->setCurrentIndex(0);
    // Differs from the stored A-1 only in case and still counts as a duplicate.
    window->txtData[4]->setText(QStringLiteral("a-1"));
    window->txtData[5]->setText(QStringLiteral("Pool gate"));
    window->txtData[0]->setText(QStringLiteral("2"));
    window->optDuration[1]->setChecked(true);
    prompt.answer(Prompt::Answer::Ok);
    window->cmdSave_Click(4);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "The Key Number must be unique.  This Key Number already exists in your Key List.")});
    // A refused save leaves the editor as it was, the unit of the duration included, so only the
    // number is changed before the next attempt.
    EXPECT_EQ(window->txtData[5]->text(), QStringLiteral("Pool gate"));
    EXPECT_EQ(window->durationUnit(), QStringLiteral("Days"));

    window->txtData[4]->setText(QStringLiteral("B-1"));
    window->cmdSave_Click(3);
    EXPECT_EQ(
        row(QStringLiteral("SELECT Description, OutDuration, OutHoursDays FROM KeyMaster WHERE KeyNumber = 'B-1'")),
        (QStringList{QStringLiteral("Pool gate"), QStringLiteral("2"), QStringLiteral("Days")}));
    // Save & Repeat keeps the values for the next key.
    EXPECT_EQ(window->txtData[5]->text(), QStringLiteral("Pool gate"));
    // The id is back at 0 although the values stay, so the next Save adds another key instead of
    // changing B-1.
    EXPECT_EQ(window->lblKeyMasterID[2]->text(), QStringLiteral("0"));
    // "Bay", the first group of the pick list, stands before "Rooms".
    EXPECT_EQ(column(window->grdKeyMaster, 1), (QStringList{QStringLiteral("B-1"), QStringLiteral("A-1")}));
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-keys"));

    goToTab(7);
    window->txtData[6]->setText(QStringLiteral("Bo"));
    window->txtData[8]->setText(QStringLiteral("0042"));
    window->txtData[7]->setText(QStringLiteral("Maid"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    window->cmdSave_Click(5);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The Employee Number must be unique.  This Employee Number "
                                                         "already exists in your Employee List.")});
    EXPECT_EQ(window->txtData[6]->text(), QStringLiteral("Bo"));

    // Any other failure is the procedure's box, and the tab keeps what was typed.
    MissingTable gone(db(), QStringLiteral("KeyEmployee"));
    window->txtData[8]->setText(QStringLiteral("43"));
    prompt.clear();
    // Two answers are queued, as more than one box may follow the failure. Only the first text is
    // checked, for the procedure it names.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    window->cmdSave_Click(5);
    ASSERT_FALSE(prompt.texts().isEmpty());
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("KeyInsertEmployee of Module modDatabaseKC")));
    EXPECT_EQ(window->txtData[8]->text(), QStringLiteral("43"));
}

// The duration box lets a decimal point through: such a duration is a number, stored rounded
// half to even; what is no number, or too large for a whole number, is the store's box.
TEST_P(frmKeyControlTest, ATypedDurationIsStoredRoundedHalfToEvenOrRefusedWithTheStoresBox)
{
    addKeyGroups();
    open();
    goToTab(6);
    // Both halves are needed to tell the rounding: 2.5 goes down to 2 and 3.5 up to 4, where
    // rounding half up would give 3 and 4. 3000000000 lies above 2147483647, the largest signed
    // 32-bit number.
    const struct
    {
        const char* typed;
        const char* stored; // nullptr: refused with the box
        const char* box;
    } cases[] = {
        {"2.5", "2", nullptr},
        {"3.5", "4", nullptr},
        {"1.4", "1", nullptr},
        {"-", nullptr, "Error: 13\r\nOccurred at:  KeyInsertKey of Module modDatabaseKC\r\nDescription:Type mismatch"},
        {"3000000000", nullptr,
         "Error: 6\r\nOccurred at:  KeyInsertKey of Module modDatabaseKC\r\nDescription:Overflow"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Key numbers must be unique, so each case saves under its own, D-1, D-2 and so on. A
        // duplicate would be refused for the wrong reason.
        const QString keyNumber = QStringLiteral("D-") + QString::number(++number);
        window->cboKeyGroup->setCurrentIndex(0);
        window->txtData[4]->setText(keyNumber);
        window->txtData[5]->setText(QStringLiteral("Gate"));
        window->txtData[0]->setText(QLatin1String(c.typed));
        prompt.clear();
        // Some cases bring a box and others none, so no answer is queued. The texts are compared
        // afterwards, and a box in a case that should store its value still fails there.
        prompt.allowUnexpected();
        window->cmdSave_Click(3);
        const QStringList stored =
            row(QStringLiteral("SELECT OutDuration FROM KeyMaster WHERE KeyNumber = ?"), {keyNumber});
        if (c.stored) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            EXPECT_EQ(stored, QStringList{QLatin1String(c.stored)});
        } else {
            EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.box)});
            // No row came back at all: the refused key was not stored with some other duration.
            EXPECT_TRUE(stored.isEmpty());
            EXPECT_EQ(window->txtData[0]->text(), QLatin1String(c.typed));
        }
    }
}

// Ann has a loan in the history and Bob only an assignment, so she cannot be deleted and he can.
// Between the two, Bob's deletion is tried while the history table is missing.
TEST_P(frmKeyControlTest, DeletesAreRefusedWithHistoryOrWhenItCannotBeReadAndOtherwiseLeaveNoChildren)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
    const qint32 key = addKey(QStringLiteral("K1"));
    assign(ann, {key});
    assign(bob, {key});
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    open();
    goToTab(7);
    ASSERT_EQ(column(window->grdEmployee, 0), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));

    window->grdEmployee->setMouseCell(1, 0);
    window->grdEmployee_DblClick();
    prompt.answer(Prompt::Answer::Ok);
    window->cmdDelete_Click(5);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral(
        "This Employee has History attached to it.\r\nThe last Check Out date is 2024/05/01 10:00\r\n")));

    window->grdEmployee->setMouseCell(2, 0);
    window->grdEmployee_DblClick();
    {
        // The table is missing only within these braces; the deletion after them needs it back. A
        // history that cannot be read must not pass for an empty one, so Bob has to survive this
        // attempt.
        MissingTable gone(db(), QStringLiteral("KeyHistory"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window->cmdDelete_Click(5);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("KeyGetLastOutByEmployee")));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyEmployee")), 2);
    prompt.clear();
    // The window deletes the employee it holds (Bob), not the one its hidden label names.
    EXPECT_EQ(window->employeeId(2), bob);
    // The label now names Ann, who must not be deleted. Had the window gone by the label, her
    // history would have brought a box and Bob would still be listed.
    window->lblKeyEmployeeID[2]->setText(QString::number(ann));
    window->cmdDelete_Click(5);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(column(window->grdEmployee, 0), QStringList{QStringLiteral("Ann")});
    // Bob's assignment to the key went with him, so no row is left pointing to an employee who no
    // longer exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyAssignment WHERE KeyEmployeeID = ?"), {bob}), 0);
    EXPECT_EQ(window->lblKeyEmployeeID[2]->text(), QStringLiteral("0"));
}

TEST_P(frmKeyControlTest, TheZeroOptionIsStoredAndReadAtOpeningAndStripsTypedEmployeeNumbers)
{
    addEmployee(QStringLiteral("42"), QStringLiteral("Ann"));
    open();
    EXPECT_FALSE(window->chkRemoveZeros->isChecked());
    // Without the option the zeros count: nobody has that number.
    prompt.answer(Prompt::Answer::Ok);
    type(9, QStringLiteral("0042"));
    EXPECT_EQ(window->lblKeyEmployeeID[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Employee Number is Invalid.  No employee has the number 0042.  Thank you.")});

    window->chkRemoveZeros->setChecked(true);
    // setChecked() does not send the clicked signal, so the handler that stores the option is
    // called by hand.
    window->chkRemoveZeros_Click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("RemoveKeyEmpZeros"), QString()), QStringLiteral("1"));
    // Only a new window shows that the option is read back from the store and not just kept by the
    // check box.
    open();
    EXPECT_TRUE(window->chkRemoveZeros->isChecked());
    // The leading blank goes as well as the zeros: " 0042" becomes 42, which finds Ann.
    type(9, QStringLiteral(" 0042"));
    EXPECT_EQ(window->txtData[9]->text(), QStringLiteral("42"));
    EXPECT_EQ(window->lblData[0]->text(), QStringLiteral("Ann"));
    // The key boxes keep their zeros.
    type(1, QStringLiteral("007"));
    EXPECT_EQ(window->txtData[1]->text(), QStringLiteral("007"));
    goToTab(8);
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-administration"));
}

TEST_P(frmKeyControlTest, TheAssignmentWindowMovesSortsAndSavesTheSelectedKeys)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    // Numbers and groups are chosen to tell the sort orders apart: 9 and 10 differ between text
    // and number order, bar and Bay between ignoring case and not.
    const qint32 k9 = addKey(QStringLiteral("9"), 8, QStringLiteral("Hours"), QStringLiteral("bar"));
    const qint32 k10 = addKey(QStringLiteral("10"), 8, QStringLiteral("Hours"), QStringLiteral("bar"));
    const qint32 bay = addKey(QStringLiteral("1"), 8, QStringLiteral("Hours"), QStringLiteral("Bay"));
    addKeyGroups();
    assign(ann, {k9});

    frmKeyAssign assignWindow(ann, QStringLiteral("Ann"), QStringLiteral("Porter"));
    assignWindow.Form_Load();
    EXPECT_EQ(column(assignWindow.grdKeySelected, 1), QStringList{QStringLiteral("9")});
    EXPECT_EQ(column(assignWindow.grdKeyMaster, 1), (QStringList{QStringLiteral("10"), QStringLiteral("1")}));

    // Row 2 is key 1 of group Bay; row 1 is key 10 of group bar. Moving the later one first shows
    // that a moved key is sorted into place and not just appended.
    assignWindow.grdKeyMaster->setMouseCell(2, 0);
    assignWindow.grdKeyMaster_DblClick();
    // Group then number, as text and ignoring case: bar before Bay, 10 before 9.
    EXPECT_EQ(column(assignWindow.grdKeySelected, 1), (QStringList{QStringLiteral("9"), QStringLiteral("1")}));
    assignWindow.grdKeyMaster->setMouseCell(1, 0);
    assignWindow.grdKeyMaster_DblClick();
    EXPECT_EQ(column(assignWindow.grdKeySelected, 1),
              (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("1")}));
    EXPECT_EQ(assignWindow.grdKeyMaster->Rows(), 1);

    // Row 3 is key 1 of Bay, which goes back to the left list so that there is something for Add
    // to move by its group.
    assignWindow.grdKeySelected->setMouseCell(3, 0);
    assignWindow.grdKeySelected_DblClick();
    prompt.answer(Prompt::Answer::Ok);
    // No group has been picked yet, so Add only brings the box and the key stays on the left for
    // the second try.
    assignWindow.cmdAdd_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Key Group to Add.  Thank you.")});
    assignWindow.cboKeyGroup->setCurrentIndex(assignWindow.cboKeyGroup->findText(QStringLiteral("Bay")));
    assignWindow.cmdAdd_Click();
    EXPECT_EQ(assignWindow.grdKeyMaster->Rows(), 1);
    SaveWindowShot(&assignWindow, QStringLiteral("frmKeyAssign"));

    assignWindow.cmdSave_Click();
    QList<qint32> stored = KeyGetAssignedKeys(ann);
    // Sorted on both sides because only the set of keys matters. Comparing whole lists also shows
    // that key 9, assigned from the start, is not stored twice.
    std::sort(stored.begin(), stored.end());
    QList<qint32> expected{k9, k10, bay};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
}

TEST_P(frmKeyControlTest, ClosingTheAssignmentWindowWithMovedKeysAsksAndEachAnswerDoesWhatItSays)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    const qint32 k9 = addKey(QStringLiteral("9"), 8, QStringLiteral("Hours"), QStringLiteral("bar"));
    addKey(QStringLiteral("10"), 8, QStringLiteral("Hours"), QStringLiteral("bar"));
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // A Yes in an earlier pass has stored two keys, so each pass goes back to key 9 alone.
        // Otherwise the count after No or Cancel would be wrong.
        ASSERT_TRUE(KeySaveAssignments(ann, {k9}));
        frmKeyAssign w(ann, QStringLiteral("Ann"), QStringLiteral("Porter"));
        w.Form_Load();
        w.show();
        w.grdKeyMaster->setMouseCell(1, 0);
        w.grdKeyMaster_DblClick();
        closeAnswering(prompt, &w, way, answer, [&] { w.cmdClose_Click(); });
        // Key 10 was moved to key 9, so Yes stores two keys, while No and Cancel leave the one.
        // The grid keeps its heading and both keys, three rows, whatever the answer.
        EXPECT_EQ(KeyGetAssignedKeys(ann).size(), answer == Prompt::Answer::Yes ? 2 : 1);
        EXPECT_EQ(w.isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(w.grdKeySelected->Rows(), 3);
    });

    // Moved there and back again, or saved: nothing to ask.
    frmKeyAssign w(ann, QStringLiteral("Ann"), QStringLiteral("Porter"));
    w.Form_Load();
    w.show();
    w.grdKeyMaster->setMouseCell(1, 0);
    w.grdKeyMaster_DblClick();
    // The selected list sorts 10 before 9 as text, so row 1 is the key just moved over. Moving it
    // back restores the stored selection.
    w.grdKeySelected->setMouseCell(1, 0);
    w.grdKeySelected_DblClick();
    prompt.clear();
    w.cmdClose_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// What a desk types into each list tab's editor, the row its Save stores and how a case tidies up.
const TypedEditor<frmKeyControl> kTypedEditors[] = {
    {"key",
     [](frmKeyControl& w) {
         // Index 5 of the bar is tab 6, the key list; the employee entry below uses index 6 for
         // tab 7. These functions get only the window, so they cannot call goToTab.
         w.tsTab->setCurrentIndex(5);
         w.cboKeyGroup->setCurrentIndex(0);
         w.txtData[4]->setText(QStringLiteral("B-1"));
         w.txtData[5]->setText(QStringLiteral("Pool gate"));
         w.txtData[0]->setText(QStringLiteral("2"));
     },
     "SELECT COUNT(*) FROM KeyMaster WHERE KeyNumber = 'B-1'", "DELETE FROM KeyMaster"},
    {"employee",
     [](frmKeyControl& w) {
         w.tsTab->setCurrentIndex(6);
         w.txtData[6]->setText(QStringLiteral("Bo"));
         // The zeros are part of the number as long as the removal option is off, and the query
         // below looks for 0043 as typed.
         w.txtData[8]->setText(QStringLiteral("0043"));
         w.txtData[7]->setText(QStringLiteral("Maid"));
     },
     "SELECT COUNT(*) FROM KeyEmployee WHERE EmployeeNumber = '0043'", "DELETE FROM KeyEmployee"},
};

TEST_P(frmKeyControlTest, ClosingWithATypedKeyOrEmployeeAsksAndEachAnswerDoesWhatItSays)
{
    addKeyGroups();
    for (const TypedEditor<frmKeyControl>& c : kTypedEditors) {
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            // Each pass replaces the window of the pass before, so nothing typed earlier, nor a
            // window left open by Cancel, reaches the next one.
            frmKeyControl& w = open();
            w.show();
            c.type(w);
            closeAnswering(prompt, &w, way, answer, [&] { w.cmdClose_Click(); });
            EXPECT_EQ(row(QLatin1String(c.stored)),
                      QStringList{answer == Prompt::Answer::Yes ? QStringLiteral("1") : QStringLiteral("0")});
            EXPECT_EQ(w.isVisible(), answer == Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_TRUE(w.hasUnsavedChanges());
            // Clears what a Yes stored. The next pass types the same number again, which would be
            // refused as a duplicate, and its count has to start from 0.
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        });
    }

    // A key looked at on its tab closes without a question.
    addKey(QStringLiteral("A-1"));
    frmKeyControl& w = open();
    w.show();
    goToTab(6);
    // Loads the stored key A-1 into the editor. Filling the boxes from a stored row is not typing,
    // so nothing counts as unsaved.
    w.grdKeyMaster->setMouseCell(1, 0);
    w.grdKeyMaster_DblClick();
    prompt.clear();
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The same typing as for closing, but left by going to tab 1. Yes stores it and moves on, No drops
// it and moves on, Cancel stays on the tab with the typing kept.
TEST_P(frmKeyControlTest, LeavingATypedKeyOrEmployeeTabAsksAndEachAnswerDoesWhatItSays)
{
    addKeyGroups();
    for (const TypedEditor<frmKeyControl>& c : kTypedEditors) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(int(answer));
            frmKeyControl& w = open();
            w.show();
            c.type(w);
            const int tabBefore = w.tsTab->currentIndex();
            prompt.clear();
            prompt.answer(answer);
            int tabWhileAsked = -1; // the question is asked under the tab of the page still shown
            prompt.whileShown([&] { tabWhileAsked = w.tsTab->currentIndex(); });
            goToTab(1);
            prompt.whileShown({});
            EXPECT_EQ(tabWhileAsked, tabBefore);
            ExpectOneCloseQuestion(prompt);
            EXPECT_EQ(row(QLatin1String(c.stored)),
                      QStringList{answer == Prompt::Answer::Yes ? QStringLiteral("1") : QStringLiteral("0")});
            const bool stayed = answer == Prompt::Answer::Cancel;
            // The bar counts from 0 and currentKeyTab() from 1, hence the added 1: a key editor
            // kept by Cancel is index 5 and tab 6.
            EXPECT_EQ(w.tsTab->currentIndex(), stayed ? tabBefore : 0);
            EXPECT_EQ(w.currentKeyTab(), stayed ? tabBefore + 1 : 1);
            // Whatever the answer, nothing typed is left to be lost without a question.
            EXPECT_EQ(w.hasUnsavedChanges(), stayed);
            // The close asks only while the typing stayed.
            prompt.clear();
            // Queued for all three answers, though only the pass after Cancel uses it. The number
            // of messages tells whether the close asked.
            prompt.answer(Prompt::Answer::No);
            w.reject();
            EXPECT_EQ(prompt.messages().size(), stayed ? 1 : 0);
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        }
    }
}

QUORVEL_DB_TEST_SUITE(frmKeyControlTest);

} // namespace
