// The profile window's logbook links: the guest's entry list, opening an entry or a new one in
// the entry window, the reminder about the guest and the spa link.
#include <logbook/ProfileEntrySource.h>
#include <messages/frmEvtMessager.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>

#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <common/OutsidePrograms.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Filled by position in the tests, so the order of the fields matters: {"2026/03/05", "Spa",
// wedding, true, false, true} is a cancelled and complete entry of the wedding group. Fields left
// out keep their defaults.
struct Entry
{
    const char* referDate;
    const char* category;
    // 0 means no group, and the list then shows an empty group cell.
    qint32 groupId = 0;
    // The four flags are independent and several may be set at once; the list has to pick one
    // colour from them.
    bool cancelled = false;
    bool pending = false;
    bool complete = false;
    bool onHold = false;
};

// What the entry window was shown with, read through the window's interface.
struct Shown
{
    // "0" when the window was asked for a new entry, otherwise the LogID of the row opened.
    QString logBookId;
    QString caption;
};

// Replaces the entry window with a callback that records what it was asked to show, so the tests
// can check the id and the source without building that window. It also stores a profile with
// address and email for the reminder and a group for the list's group column.
class frmProfileEditLogbookTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ann Desk");
        // Rights are looked up under this id: the refusal test stores its VazuzedavUdar row with
        // it.
        gConciergeID = 7;
        StoreLogonFlags(true, false);
        gGlobalsLoaded = true;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("profile_logbook_settings"));
        // Stored as text before any window opens; the list test expects the same numbers back as
        // cell colours.
        const std::pair<const char*, const char*> colours[] = {
            {"ColorCancel", "255"}, {"ColorPending", "65280"}, {"ColorComplete", "16711680"}, {"ColorIncomplete", "8421504"}};
        for (const auto& [option, value] : colours)
            UpdateGlobalString(QLatin1String(value), StringOptionName(QLatin1String(option)));
        ProfileRecord p;
        p.lastName = QStringLiteral("Lee");
        p.firstName = QStringLiteral("Ann");
        p.profileColor = kProfileColorBlack;
        // The fifth address field stays empty, and the expected reminder has no line for it.
        p.addresses[0] = {QStringLiteral("1 Main St"), QStringLiteral("Apt 2"), QStringLiteral("Salem"),
                          QStringLiteral("OR"), QString(), QStringLiteral("97301")};
        p.emailAddress = QStringLiteral("ann@example.com");
        profileId = InsertProfile(p);
        ASSERT_GT(profileId, 0);
        wedding = qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Wedding') "
                                                             "RETURNING GroupID"))
                             .value_or(0));
        // Reads id and source during the call and keeps only copies, so no pointer to the window
        // remains in the list. The result tells the window whether the entry window could be
        // opened; false leads to the message about returning to the Logbook Panel.
        profileWindowOpeners().showLogbook = [this](const ProfileEntrySource& source, QWidget*) {
            shown.append({source.LogBookID(), LogSwitchCaption(source.WhichSource())});
            return entryWindowFree;
        };
    }
    void TearDown() override
    {
        gAuthorized = false;
        gGlobalsLoaded = false;
        // The opener holds this fixture's address, so it must go before the fixture does; a later
        // call would reach a destroyed object.
        profileWindowOpeners() = {};
        // The spa runner refers to local variables of a test body, which no longer exist at this
        // point.
        SetSpaRunner({});
        DbTest::TearDown();
    }
    // Stores an entry and returns its LogID, or 0 if the insert fails. A negative profile means
    // the fixture's own guest; another id puts the entry under a different guest.
    qint32 entry(const Entry& e, bool archived = false, qint32 profile = -1)
    {
        // The archive insert names its LogID, while the Logbook insert leaves it to the database.
        // Column list, placeholders and values therefore each switch on archived, and the three
        // must stay in step or the bound values shift by one column.
        return qint32(
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO ") +
                              (archived ? QStringLiteral("LogbookArch (LogID, ") : QStringLiteral("Logbook (")) +
                              QStringLiteral("ProfileID, ReferDate, EntryType, GroupID, Cancelled, Pending, "
                                             "Complete, OnHold, LastName, FirstName) VALUES (") +
                              (archived ? QStringLiteral("?, ") : QString()) +
                              QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, 'Lee', 'Ann') RETURNING LogID"),
                          (archived ? QVariantList{++archivedId} : QVariantList{}) +
                              QVariantList{profile < 0 ? profileId : profile, QLatin1String(e.referDate),
                                           QLatin1String(e.category), e.groupId, e.cancelled, e.pending, e.complete,
                                           e.onHold})
                .value_or(0));
    }
    // Opens the stored guest only. Entries added after this call appear once the list is
    // refreshed.
    std::unique_ptr<frmProfileEdit> open()
    {
        auto w = std::make_unique<frmProfileEdit>(ProfileOpening{profileId, nullptr, std::nullopt});
        w->Form_Load();
        return w;
    }
    // Includes the hidden id column, so a comparison also proves which entry the row stands for.
    static QStringList row(const MSFlexGrid* grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(r, c);
        return cells;
    }
    // One value per cell; -1 marks a cell without a colour of its own.
    static QList<qint32> rowColours(const MSFlexGrid* grid, int r)
    {
        QList<qint32> colours;
        for (int c = 0; c < grid->Cols(); ++c)
            colours << grid->cellBackColorAt(r, c);
        return colours;
    }

    qint32 profileId = 0;
    qint32 wedding = 0;
    // Raised before use, so the first archived entry gets 9001.
    qint32 archivedId = 9000;
    // Read through the fixture at each call, so a test can change the answer while its window is
    // open.
    bool entryWindowFree = true;
    QList<Shown> shown;
};

TEST_P(frmProfileEditLogbookTest, TheEntryListShowsCurrentOrArchivedEntriesNewestFirstColouredByStatus)
{
    // The flags overlap on purpose. Spa is cancelled and complete and must take the cancel colour
    // 255; Dinner is pending and complete and must take 65280; Tour is only complete and gets
    // 16711680. Golf is only on hold and falls back to the incomplete colour 8421504.
    const qint32 spa = entry({"2026/03/05", "Spa", wedding, true, false, true});
    const qint32 dinner = entry({"2026/04/01", "Dinner", 0, false, true, true});
    const qint32 tour = entry({"2026/01/10", "Tour", 0, false, false, true});
    const qint32 held = entry({"2026/02/20", "Golf", 0, false, false, false, true});
    // The newest date of all, but for another guest: if the list did not filter by profile, this
    // entry would stand in row 1.
    entry({"2026/05/01", "Other guest"}, false, profileId + 1);
    const qint32 old = entry({"2024/07/04", "Boat", wedding}, true);

    auto w = open();
    MSFlexGrid* grid = w->grdLogbook;
    // Headings plus four entries. ASSERT, because the checks below read up to row 4.
    ASSERT_EQ(grid->Rows(), 5);
    // The columns are date, category, group, one that stays empty here, and the entry's id.
    EXPECT_EQ(row(grid, 1), (QStringList{QStringLiteral("4/1/2026"), QStringLiteral("Dinner"), QString(), QString(),
                                         QString::number(dinner)}));
    EXPECT_EQ(row(grid, 2), (QStringList{QStringLiteral("3/5/2026"), QStringLiteral("Spa"), QStringLiteral("Wedding"),
                                         QString(), QString::number(spa)}));
    EXPECT_EQ(grid->TextMatrix(3, 4), QString::number(held));
    EXPECT_EQ(grid->TextMatrix(4, 4), QString::number(tour));
    // Cancelled before pending before complete; on hold has no colour of its own. The hidden id
    // column is never coloured.
    EXPECT_EQ(rowColours(grid, 1), (QList<qint32>{65280, 65280, 65280, 65280, -1}));
    EXPECT_EQ(rowColours(grid, 2), (QList<qint32>{255, 255, 255, 255, -1}));
    EXPECT_EQ(rowColours(grid, 3), (QList<qint32>{8421504, 8421504, 8421504, 8421504, -1}));
    EXPECT_EQ(rowColours(grid, 4), (QList<qint32>{16711680, 16711680, 16711680, 16711680, -1}));
    // No row is highlighted until one has been opened by a double click.
    EXPECT_FALSE(grid->HighLight());

    EXPECT_EQ(w->WhichSource(), LogSource::Current);
    // The switch reloads the list at once; no refresh is needed to see the archive.
    w->cmdWhich_Click();
    EXPECT_EQ(w->WhichSource(), LogSource::Archive);
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Archive"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(row(grid, 1), (QStringList{QStringLiteral("7/4/2024"), QStringLiteral("Boat"), QStringLiteral("Wedding"),
                                         QString(), QString::number(old)}));
    // Refresh lists the switch's table again.
    entry({"2024/08/01", "Train"}, true);
    // Refresh stays on the archive instead of falling back to the current entries. Train, dated
    // 2024/08/01, is newer than Boat of 2024/07/04 and so takes row 1.
    w->cmdRefresh_Click();
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Train"));
    w->cmdWhich_Click();
    EXPECT_EQ(w->WhichSource(), LogSource::Current);
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_TRUE(prompt.texts().isEmpty());

    w->show();
    w->chooseTab(w->tsTab, 4);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_logbook"));
}

TEST_P(frmProfileEditLogbookTest, OpeningAListedEntryNeedsTheRightAndARowOfTheList)
{
    auto w = open();
    MSFlexGrid* grid = w->grdLogbook;
    // No entries: nothing opens.
    w->grdLogbook_DblClick();
    EXPECT_TRUE(shown.isEmpty());

    entry({"2026/03/05", "Spa"});
    const qint32 dinner = entry({"2026/04/01", "Dinner"});
    // The two entries were stored after the window had loaded, so the grid does not hold them
    // before this call.
    w->cmdRefresh_Click();

    StoreLogonFlags(false, gRestricted);
    // Without the general right, the user's own row decides. Only the ninth character is 0 here,
    // and opening is refused; the later update turns it round, with only the ninth at 1, and
    // opening is allowed. The window stays open between the two, so the right is read at each
    // double click.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Profiles) VALUES (?, ?)"),
                          {gConciergeID, QStringLiteral("1111111101")}));
    grid->setMouseCell(1, 0);
    // The answer has to be queued before the click, because the message is raised inside the
    // handler.
    prompt.answer(Prompt::Answer::Ok);
    w->grdLogbook_DblClick();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to maintain Logbook Entries.")});
    EXPECT_TRUE(shown.isEmpty());

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Profiles = '0000000010'")));
    // The heading row names no entry.
    grid->setMouseCell(0, 1);
    w->grdLogbook_DblClick();
    EXPECT_TRUE(shown.isEmpty());

    // The column clicked does not matter for the id: the click is in the group column, yet the
    // entry opened is the one in the row's hidden last column.
    grid->setMouseCell(1, 2);
    w->grdLogbook_DblClick();
    ASSERT_EQ(shown.size(), 1);
    // Dinner is the newer of the two entries and therefore stands in row 1.
    EXPECT_EQ(shown[0].logBookId, QString::number(dinner));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Current"));
    EXPECT_EQ(grid->Row(), 1);
    // The selection reaches the last column, so the whole row is marked as the one opened.
    EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);
    EXPECT_TRUE(grid->HighLight());
    EXPECT_TRUE(w->cmdRefresh->isDefault());
    // Still only the refusal from before: neither the heading row nor the permitted opening raised
    // a message.
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_P(frmProfileEditLogbookTest, ANewEntryNeedsNoRightAndAShownEntryWindowGetsTheReturnMessage)
{
    auto w = open();
    // No rights row is stored either, so the new entry opens without any permission.
    StoreLogonFlags(false, gRestricted);
    // An id left over in the label must not be passed on. The opener has to receive "0" and not
    // "55", otherwise an existing entry would open in place of a new one.
    w->lblLogBookID->setText(QStringLiteral("55"));
    w->imgLogbook_DblClick();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].logBookId, QStringLiteral("0"));
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Opened from an entry window that is still shown: the message, no second window.
    entryWindowFree = false;
    prompt.answer(Prompt::Answer::Ok);
    w->imgLogbook_DblClick();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("To RETURN to the Logbook Panel please press the Close button.  Thank you.")});

    // Without an opener the entry window's place is taken by a plain window of its name.
    profileWindowOpeners().showLogbook = {};
    QString opened;
    // Receives the window that would be shown modally; returning 0 ends it without user input.
    prompt.onModal([&](QObject* window) {
        opened = window->objectName();
        return 0;
    });
    w->imgLogbook_DblClick();
    EXPECT_EQ(opened, QStringLiteral("frmLogbook"));
}

TEST_P(frmProfileEditLogbookTest, TheReminderIsAboutTheGuestAndTheSpaButtonRunsTheLinkProgram)
{
    auto w = open();
    w->txtEmailAddress->setText(QStringLiteral("new@example.com")); // unsaved changes count
    QString text;
    prompt.onModal([&](QObject* window) {
        // The cast gives null for a window of another type; text then stays empty and the
        // comparison below fails, so no separate check is needed.
        auto* editor = qobject_cast<frmEvtMessager*>(window);
        if (editor)
            text = editor->txtMessageText->toPlainText();
        return 0;
    });
    w->imgReminder_DblClick();
    // The editor's box shows the text's line ends as plain line feeds.
    EXPECT_EQ(text.toStdString(), QStringLiteral("Please Note the following Profile information:\n\n"
                                   "Last Name:   Lee\nFirst Name:   Ann\nAddress:   1 Main St\n"
                                   "Address 2:   Apt 2\nCity:   Salem\nState:   OR\nPostal Code:   97301\n"
                                   "Home Email:   new@example.com\n").toStdString());

    // The window must be visible first: one that was never shown counts as hidden, and the check
    // inside the runner would prove nothing.
    w->show();
    QStringList run;
    bool hiddenWhileRunning = false;
    SetSpaRunner([&](const QString& program, const QStringList& arguments) {
        // Keeps only the part after the last slash, so the folder of the program does not affect
        // the comparison. The arguments follow in the same list, giving the program name and then
        // "Profile" joined with the id.
        run << program.section(QLatin1Char('/'), -1) << arguments;
        hiddenWhileRunning = w->isHidden();
        return 0;
    });
    // The window hides itself while the program runs and comes back afterwards. The runner can see
    // the hidden state only during the call, so it records it there.
    w->pbService_Click();
    EXPECT_EQ(run, (QStringList{QStringLiteral("QrSpaLink"), QStringLiteral("Profile") + QString::number(profileId)}));
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_FALSE(w->isHidden());
}

} // namespace

// Supplies the parameters the TEST_P cases above need in order to run.
QUORVEL_DB_TEST_SUITE(frmProfileEditLogbookTest);
