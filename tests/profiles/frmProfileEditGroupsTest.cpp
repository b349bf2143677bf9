/*
 * Drives the profile window's group link against a test database by calling its handlers directly.
 * Each test stores profile, group and link rows, opens the window, chooses a group in the combo
 * box and may click the button that creates the group's logbook entries. It then compares button,
 * label, grid and prompts with what the tables hold. Logon flags, user name and both clocks are
 * process-wide, so they are set before each test. Rows must be stored before the window opens if
 * its loaded link list is to show them.
 */
#include <groups/GroupStore.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Starts at row 1 because row 0 holds the headings; a grid without data has Rows() == 1 and gives
// an empty list.
QStringList column(const MSFlexGrid* grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, col);
    return texts;
}

// Leaves each test with one stored profile, Jo Ames, a group "Medics" with two log entries and a
// group "Empty" with none. No link exists yet, so a test that needs one calls link() before
// open().
class frmProfileEditGroupsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The desk's day, far from the machine's: every stamp of the window comes from it.
        Clock::setNow([] { return QDateTime(QDate(2031, 2, 3), QTime(10, 15)); });
        // Both clocks get the same moment, so an expected date holds whichever of them a stamp is
        // taken from.
        SharedClock::setNow([] { return QDateTime(QDate(2031, 2, 3), QTime(10, 15)); });
        // Name and initials come back in the created entries: the name in EnteredBy, the initials
        // in the note's closing stamp "(AD 2031/02/03 10:15)".
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeInitials = QStringLiteral("AD");
        StoreLogonFlags(true, false);
        gGlobalsLoaded = true;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("grouplink_settings"));
        // The tests here queue no answers; they let the messages pass and read them afterwards
        // from prompt.texts().
        prompt.allowUnexpected();
        ProfileRecord p;
        p.lastName = QStringLiteral("Ames");
        p.firstName = QStringLiteral("Jo");
        p.profileColor = kProfileColorBlack;
        profileId = InsertProfile(p);
        medics = group("Medics");
        for (const char* name : {"Tour", "Dinner"})
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, EntryType, ReferDate, LogData1) VALUES "
                                     "(?, ?, 'Spa', '2026/03/05', 'Meet in the lobby')"),
                      {medics, QLatin1String(name)});
        empty = group("Empty");
    }
    void TearDown() override
    {
        gAuthorized = false;
        gGlobalsLoaded = false;
        // The fixed time is static state that outlives the fixture; left in place, later tests in
        // the process would run in February 2031.
        Clock::setNow({});
        SharedClock::setNow({});
        DbTest::TearDown();
    }
    qint32 group(const char* name)
    {
        GroupRecord record;
        record.groupName = QLatin1String(name);
        // A failed insert gives 0 instead of an id.
        return InsertGroup(record).value_or(0);
    }
    // The date is text with the year first, so comparing strings gives date order. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void link(qint32 groupId, const char* date)
    {
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID, CreationDate) VALUES (?, ?, ?)"),
                      {profileId, groupId, QLatin1String(date)}));
    }
    // An id of 0 opens the window for a new profile. Form_Load is called by hand, as the window is
    // not shown first.
    std::unique_ptr<frmProfileEdit> open(qint32 id)
    {
        auto w = std::make_unique<frmProfileEdit>(ProfileOpening{id, nullptr, std::nullopt});
        w->Form_Load();
        return w;
    }
    // Sets the index and then runs the click handler itself. An id that is not in the list makes
    // findData return -1, which clears the selection.
    static void choose(frmProfileEdit& w, qint32 groupId)
    {
        w.cboGroupName->setCurrentIndex(w.cboGroupName->findData(groupId));
        w.cboGroupName_Click();
    }
    // A query that gives no value counts as -1, so a check for 0 rows cannot pass because the
    // query failed.
    int count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toInt(); }

    qint32 profileId = 0;
    qint32 medics = 0;
    qint32 empty = 0;
};

TEST_P(frmProfileEditGroupsTest, ChoosingAGroupOffersItsEntriesOnceForAStoredProfile)
{
    // Stored before the window opens, so "Empty" counts as already done while "Medics" is still
    // open.
    link(empty, "2026/01/10");
    auto w = open(profileId);
    choose(*w, medics);
    EXPECT_FALSE(w->cmdGroupLog->isHidden());
    EXPECT_TRUE(w->cmdGroupLog->isEnabled());
    EXPECT_TRUE(w->lblGroupLog->text().isEmpty());
    EXPECT_TRUE(w->cmdSave->isDefault());
    // Choosing a group alone marks the profile as changed.
    EXPECT_TRUE(w->mProfileChanged);

    choose(*w, empty); // done earlier
    EXPECT_FALSE(w->cmdGroupLog->isEnabled());
    EXPECT_EQ(w->lblGroupLog->text(), QStringLiteral("<- Created ") + Vb::shortDate({2026, 1, 10}));

    // With no group chosen the button is hidden, not just disabled as for a group already done.
    w->cboGroupName->setCurrentIndex(-1);
    w->cboGroupName_Click();
    EXPECT_TRUE(w->cmdGroupLog->isHidden());
    EXPECT_TRUE(w->lblGroupLog->text().isEmpty());

    // Typing completes to the first matching group and decides the button for it.
    int key = 'm';
    // The key is passed by reference: lower-case 'm' selects "Medics", and the handler sets the
    // key to 0 so that the box does not also take the letter.
    w->cboGroupName_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->cboGroupName->currentText(), QStringLiteral("Medics"));
    EXPECT_FALSE(w->cmdGroupLog->isHidden());
    EXPECT_TRUE(w->cmdGroupLog->isEnabled());

    // A profile not yet stored never shows the button.
    auto fresh = open(0);
    choose(*fresh, medics);
    EXPECT_TRUE(fresh->cmdGroupLog->isHidden());
}

TEST_P(frmProfileEditGroupsTest, CreatesTheGroupsEntriesAndRecordsTheLinkWithoutSavingTheProfile)
{
    // These two preferences supply the ArrivalDate and GuestID expected in the new Logbook rows.
    for (const auto& [type, value] : {std::pair{"Arrival Date", "2026/03/02"}, std::pair{"GuestID", "G-7"}})
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection, SequenceNo) "
                                 "VALUES (?, ?, ?, 1)"),
                  {profileId, QLatin1String(type), QLatin1String(value)});
    auto w = open(profileId);
    w->txtFirstName->setText(QStringLiteral("Joanna")); // not saved
    // A group without entries produces only the message; no link is recorded, so the group is not
    // marked as done.
    choose(*w, empty);
    w->cmdGroupLog_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No Logbook Entries are available for this group.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), 0);

    prompt.clear();
    choose(*w, medics);
    w->cmdGroupLog_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("2 Logbook Entries have been created for Joanna Ames\n\nClick on the Logbook "
                                         "Entries tab to view the entries and \nto add any additional information "
                                         "specific to this guest.")});
    EXPECT_FALSE(w->cmdGroupLog->isEnabled());
    EXPECT_EQ(w->lblGroupLog->text(), QStringLiteral("<-  Created 2/3/2031"));
    EXPECT_EQ(column(w->grdGroupLogs, 1), QStringList{QStringLiteral("Medics")});
    EXPECT_EQ(column(w->grdGroupLogs, 4), QStringList{QStringLiteral("2031/02/03")});
    // The count is 2 for "Tour" and "Dinner". Both take the first name from the edit box,
    // "Joanna", although the stored profile still says "Jo".
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE FirstName = 'Joanna' AND GuestID = 'G-7' AND "
                                   "ArrivalDate = '2026/03/02' AND EnteredBy = 'Ann Desk' AND EntryDate = '2031/02/03' "
                                   "AND EntryTime = '10:15' AND NoteField LIKE "
                                   "'%(AD 2031/02/03 10:15)'")),
              2);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" - Monday, February 3, 2031")))
        << w->windowTitle().toStdString();
    // The stored row keeps its old name and no group: creating entries writes the link but leaves
    // the pending edits to the user's own save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Profile WHERE FirstName = 'Jo' AND (GroupID IS NULL OR "
                                   "GroupID = 0)")),
              1);
    w->chooseTab(w->tsTab, 3);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_grouplinks"));
}

TEST_P(frmProfileEditGroupsTest, AUserWithoutTheGroupLogRightIsRefused)
{
    auto w = open(profileId);
    choose(*w, medics);
    // The right is withdrawn after the group was chosen, so the refusal shows that it is checked
    // at the click. Passing gRestricted keeps the second flag as it is.
    StoreLogonFlags(false, gRestricted);
    w->cmdGroupLog_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Create Group Logbook Entries.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    EXPECT_TRUE(w->cmdGroupLog->isEnabled());
}

TEST_P(frmProfileEditGroupsTest, AFailedCreationStoresNothingAndKeepsTheButton)
{
    auto w = open(profileId);
    choose(*w, medics);
    {
        // The object lives only for this block, so just the click runs while the Logbook table is
        // gone.
        MissingTable gone(db(), QStringLiteral("Logbook"));
        w->cmdGroupLog_Click();
    }
    // ASSERT, because first() on an empty list below would be invalid.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("CreateGroupLogEntries")));
    EXPECT_TRUE(w->cmdGroupLog->isEnabled());
    EXPECT_TRUE(w->lblGroupLog->text().isEmpty());
    // One row means headings only: the failed creation adds no link to the grid, and the next
    // check finds none in the table.
    EXPECT_EQ(w->grdGroupLogs->Rows(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), 0);
}

TEST_P(frmProfileEditGroupsTest, TheLinkListSortsByDateOrByName)
{
    const qint32 zeta = group("Zeta");
    const qint32 beta = group("beta");
    // Dates and names give different orders, and neither matches the order of insertion. By date,
    // newest first, the list is beta, Zeta, Medics; by name it is beta, Medics, Zeta. The
    // lower-case "beta" proves that case is ignored, since a plain character comparison would put
    // it after "Zeta".
    link(zeta, "2026/02/01");
    link(medics, "2026/01/01");
    link(beta, "2026/03/01");
    auto w = open(profileId);
    const QStringList newestFirst{QStringLiteral("beta"), QStringLiteral("Zeta"), QStringLiteral("Medics")};
    EXPECT_EQ(column(w->grdGroupLogs, 1), newestFirst);
    EXPECT_EQ(column(w->grdGroupLogs, 0)[0], Vb::shortDate({2026, 3, 1}));
    w->optSort_Click(1);
    EXPECT_EQ(column(w->grdGroupLogs, 1),
              (QStringList{QStringLiteral("beta"), QStringLiteral("Medics"), QStringLiteral("Zeta")}));
    // Column 4 keeps the stored year-first date of the row whose column 0 shows the short form.
    EXPECT_EQ(column(w->grdGroupLogs, 4)[0], QStringLiteral("2026/03/01"));
    w->optSort_Click(0);
    EXPECT_EQ(column(w->grdGroupLogs, 1), newestFirst);
}

// GoogleTest runs TEST_P cases only for an instantiated suite, so without this line none of the
// tests above would run.
QUORVEL_DB_TEST_SUITE(frmProfileEditGroupsTest);

} // namespace
