// The report, export, purge and import work of the key control window, driven through its
// handlers: what each tab lists and refuses, the files it writes, what a purge removes and what
// an import stores, and two desks importing one key list at once.
#include "KeyFixture.h"
#include "ProgramRace.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <export/RecordFiles.h>
#include <keycontrol/frmKeyControl.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Transaction.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// The key control window is driven by calling its handlers directly, and the tests then look at
// its grids, its prompts, the files it wrote and the rows left in the database. The fixture sets
// the logon flags, fixes the clock at 2024/05/10, points the two folder globals into a scratch
// folder and swaps the opener, so that an exported file's path lands in the list below. Answers to
// expected prompts have to be queued before the handler that asks is called. Two tests also start
// other programs on the same database: one is killed just after its purge commits, and a pair
// imports the same key lists at once.
QStringList gOpened;
// Returning true reports the file as opened, so the window has no failure to tell the user.
bool recordOpen(const QString& path)
{
    gOpened << path;
    return true;
}

// A file that cannot be opened reads as "<missing>", so it cannot pass for an empty one and the
// failed comparison shows the cause.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file is closed on return, so its bytes are written before a handler reads it. A failed
// ASSERT leaves this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Row 0 holds the headings, so the texts start at row 1 and a grid without data gives an empty
// list.
QStringList column(const MSFlexGrid* grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, col);
    return texts;
}

class frmKeyControlReportsTest : public KeyFixture
{
protected:
    void SetUp() override
    {
        KeyFixture::SetUp();
        StoreLogonFlags(true, gRestricted);
        // This is the "today" of the window: the purge refuses 2024/05/11 as a future date and
        // accepts 2024/05/10.
        setClock("2024/05/10 10:00:00");
        folder = TestScratchFolder(QStringLiteral("key-reports"));
        // Both paths end in a slash because file names are appended to them directly.
        gWorkAreaPath = folder + QStringLiteral("work/");
        gNetworkPath = folder + QStringLiteral("net/");
        QDir().mkpath(gWorkAreaPath);
        QDir().mkpath(gNetworkPath);
        // The list is global and would otherwise still hold the paths of the test before.
        gOpened.clear();
        SetUrlOpener(&recordOpen);
    }
    void TearDown() override
    {
        // The window goes first, while the database, the opener and the folders it works with are
        // still in place.
        window.reset();
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        gNetworkPath.clear();
        gAuthorized = false;
        KeyFixture::TearDown();
    }

    // Makes a new window and runs its load handler by hand. Tests with a table of cases call this
    // again for a new start; the new window is built before the old one is destroyed, so for a
    // moment both exist.
    frmKeyControl& open()
    {
        window = std::make_unique<frmKeyControl>();
        window->Form_Load();
        return *window;
    }

    // Tabs are numbered from 1 in these tests and from 0 in the tab bar, so goToTab(4) selects
    // index 3.
    void goToTab(int tab) { window->tsTab->setCurrentIndex(tab - 1); }

    // Ann holds K1 (back late and out again), Bob took K2; keys in groups Bar and Rooms.
    void addLoans()
    {
        ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
        bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
        k1 = addKey(QStringLiteral("K1"), 8, QStringLiteral("Hours"), QStringLiteral("Rooms"));
        k2 = addKey(QStringLiteral("K2"), 2, QStringLiteral("Days"), QStringLiteral("Bar"));
        // The comma in the description shows what the exports do with one: the files hold "Suite
        // north".
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE KeyMaster SET Description = 'Suite, north' WHERE KeyMasterID = ?"),
                              {k1}));
        // The lateness values 10, 9, -5 and none are ordered differently as text and as numbers,
        // which the sorting test relies on.
        addLoan(ann, k1, "2024/05/01 08:00", "2024/05/01 16:00", "2024/05/01 16:10", 10);
        addLoan(ann, k1, "2024/05/02 08:00", "2024/05/02 16:00", "2024/05/02 16:09", 9);
        addLoan(bob, k1, "2024/05/03 08:00", "2024/05/03 16:00", "2024/05/03 15:55", -5);
        addLoan(ann, k1, "2024/05/09 08:00", "2024/05/09 16:00");
        // The key row is brought in line with the open loan above, with the same holder and times,
        // so that the key counts as out in both tables.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE KeyMaster SET KeyStatus = 'O', KeyEmployeeID = ?, DateTimeOut = "
                                             "'2024/05/09 08:00', DateTimeDue = '2024/05/09 16:00' WHERE KeyMasterID = ?"),
                              {ann, k1}));
    }

    void choose(const QString& text)
    {
        // A text that is not in the list gives index -1, which clears the selection, so a misspelt
        // name acts like no choice.
        window->cboSelect->setCurrentIndex(window->cboSelect->findText(text));
    }

    QString folder;
    std::unique_ptr<frmKeyControl> window;
    qint32 ann = 0, bob = 0, k1 = 0, k2 = 0;
};

TEST_P(frmKeyControlReportsTest, KeyReportsFollowTheChosenOptionAndExportTheirColumns)
{
    addLoans();
    open();
    goToTab(4);
    const MSFlexGrid* grid = window->grdReportK;
    ASSERT_EQ(grid->Cols(), 8);
    EXPECT_EQ(grid->TextMatrix(0, 4), QStringLiteral("Checked Out By"));
    // The tab starts with the report of keys that are out, and K1 is the one key out.
    EXPECT_EQ(column(grid, 1), TextList({"K1"}));
    EXPECT_EQ(grid->TextMatrix(1, 4) + QLatin1Char('/') + grid->TextMatrix(1, 3), QStringLiteral("Ann/2024/05/09 08:00"));
    EXPECT_EQ(grid->cellBackColorAt(1, 5), gGridAltColor2);
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-keyreport"));

    // The index picks the report to export: 0 the overdue keys, 1 the key report, 2 the activity
    // report.
    window->cmdExport_Click(1);
    // Six of the eight grid columns reach the file. Lines of this report end with a comma before
    // the line end, the heading line too, unlike those of the other two reports.
    EXPECT_EQ(readFile(gWorkAreaPath + QStringLiteral("KeyReport.csv")),
              QByteArray("Key Group,Key Number,Description,Checked Out,Checked Out By,Job Title,\r\n"
                         "Rooms,K1,Suite north,2024/05/09 08:00,Ann,Porter,\r\n"));
    // The comma leaves the file; the grid keeps what it shows.
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Suite, north"));
    EXPECT_EQ(gOpened, QStringList{gWorkAreaPath + QStringLiteral("KeyReport.csv")});

    // Option 1 lists the keys that are in, which is K2 alone. Option 2 lists all keys by group,
    // and Bar comes before Rooms, so K2 is the first data line in both files and one expected
    // beginning serves for both.
    for (int option : {1, 2}) {
        window->optKSelect_Click(option);
        ASSERT_EQ(grid->Cols(), 7);
        EXPECT_EQ(column(grid, 1), option == 1 ? TextList({"K2"}) : TextList({"K2", "K1"}));
        window->cmdExport_Click(1);
        EXPECT_TRUE(readFile(gWorkAreaPath + QStringLiteral("KeyReport.csv"))
                        .startsWith("Key Group,Key Number,Description,Out Duration,Hours or Days,\r\nBar,K2,Key K2,2,Days,\r\n"))
            << option;
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

struct SearchCase
{
    const char* from;
    const char* through;
    bool chosen;
    const char* refusal; // nullptr: the search runs
    // The text in the through box afterwards. A lone starting date is copied there even when the
    // search is then refused for want of a choice.
    const char* throughAfter;
    int rows;
};

TEST_P(frmKeyControlReportsTest, TheActivitySearchRefusesBadDatesInOrderAndCopiesALoneStartingDate)
{
    addLoans();
    // The checks run in a fixed order: starting date, through date, through date without a start,
    // dates the wrong way round, and last the missing choice. A lone 2024/05/01 searches that one
    // day and finds one loan. Up to 2024/05/09 there are three, since Bob's loan of May 3 is not
    // Ann's.
    const SearchCase cases[] = {
        {"soon", "", true, "Please enter a valid Starting Date for this Search.  Thank you.", "", 0},
        {"2024/05/01", "later", true, "Please enter a valid Through Date for this Search.  Thank you.", "later", 0},
        {"", "2024/05/01", true, "If the Through Date is entered you must have a Starting Date.  Thank you.",
         "2024/05/01", 0},
        {"2024/05/02", "2024/05/01", true,
         "The Through Date must be Equal to or Later than the Starting Date.  Thank you.", "2024/05/01", 0},
        {"2024/05/01", "", false, "Please select the Key or Employee.  Thank you.", "2024/05/01", 0},
        {"2024/05/01", "", true, nullptr, "2024/05/01", 1},
        {"2024/05/01", "2024/05/09", true, nullptr, "2024/05/09", 3},
        {"", "", true, nullptr, "", 3},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.through);
        open();
        goToTab(5);
        window->txtSelect[0]->setText(QLatin1String(c.from));
        window->txtSelect[1]->setText(QLatin1String(c.through));
        if (c.chosen)
            choose(QStringLiteral("Ann"));
        prompt.clear();
        // An answer is queued just for the cases that should be refused, so the searches that
        // should run have no scripted reply for a prompt.
        if (c.refusal)
            prompt.answer(Prompt::Answer::Ok);
        window->cmdSearch_Click();
        EXPECT_EQ(prompt.texts(), c.refusal ? QStringList{QLatin1String(c.refusal)} : QStringList());
        EXPECT_EQ(window->txtSelect[1]->text(), QLatin1String(c.throughAfter));
        // The heading row is taken off the count.
        EXPECT_EQ(window->grdReportA->Rows() - 1, c.rows);
    }
}

TEST_P(frmKeyControlReportsTest, ActivityByKeySortsMinutesAsTextAndExportsSixColumns)
{
    addLoans();
    open();
    goToTab(5);
    window->optASelect_Click(1);
    EXPECT_EQ(window->lblCaption[13]->text(), QStringLiteral("Select Key:"));
    EXPECT_EQ(window->grdReportA->TextMatrix(0, 3), QStringLiteral("Minutes Late"));
    // Nothing has been searched yet, so the export has to refuse and leave no file behind.
    prompt.answer(Prompt::Answer::Ok);
    window->cmdExport_Click(2);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("There is no Key Activity information to Export.")});
    EXPECT_FALSE(QFile::exists(gWorkAreaPath + QStringLiteral("KeyActivityReport.csv")));

    // The entry is found by the key id stored with it, whatever text it shows.
    window->cboSelect->setCurrentIndex(window->cboSelect->findData(k1));
    window->cmdSearch_Click();
    EXPECT_EQ(column(window->grdReportA, 3), TextList({"10", "9", "-5", ""}));
    // Row 0 is the heading, so this stands for a click on the heading of column 3. Sorted as text,
    // the empty value comes first, then "-5", and "10" comes before "9" because the character 1
    // sorts before 9.
    window->grdReportA->setMouseCell(0, 3);
    window->grdReportA_Click();
    EXPECT_EQ(column(window->grdReportA, 3), TextList({"", "-5", "10", "9"}));
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-activity"));
    window->cmdExport_Click(2);
    // Splitting at the line feed leaves the carriage return on the pieces, which is why the
    // expected lines end with it.
    const QList<QByteArray> lines = readFile(gWorkAreaPath + QStringLiteral("KeyActivityReport.csv")).split('\n');
    EXPECT_EQ(lines[0], QByteArray("Date/Time Out,Date/Time Due,Date/Time Back,Minutes Late,Employee,Job Title\r"));
    // The file follows the sorted grid: the open loan now comes first, with its return time and
    // minutes left empty.
    EXPECT_EQ(lines[1], QByteArray("2024/05/09 08:00,2024/05/09 16:00,,,Ann,Porter\r"));

    // A click on the heading of an empty grid does nothing.
    window->optASelect_Click(0);
    window->grdReportA->setMouseCell(0, 1);
    window->grdReportA_Click();
    EXPECT_EQ(window->grdReportA->Rows(), 1);
}

TEST_P(frmKeyControlReportsTest, TheOverdueExportRefusesAnEmptyListAndWritesSixColumns)
{
    open();
    goToTab(3);
    prompt.answer(Prompt::Answer::Ok);
    window->cmdExport_Click(0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("There are no Overdue Keys to Export.")});
    addLoans();
    // Leaving the tab and coming back reads the overdue list again; it was loaded before the loans
    // existed.
    goToTab(1);
    goToTab(3);
    window->cmdExport_Click(0);
    // K1 was due on 2024/05/09 at 16:00 and the clock stands at May 10, so its open loan is the
    // one overdue entry.
    EXPECT_EQ(readFile(gWorkAreaPath + QStringLiteral("OverDueKeys.csv")),
              QByteArray("Due Back,Key Group,Key Number,Description,Checked Out By,Job Title\r\n"
                         "2024/05/09 16:00,Rooms,K1,Suite north,Ann,Porter\r\n"));
}

struct PurgeRefusal
{
    const char* date;
    // The reply to the first prompt. Yes carries the purge past its question to a second prompt,
    // which needs a reply of its own.
    Prompt::Answer answer;
    const char* text;
};

TEST_P(frmKeyControlReportsTest, ThePurgeChecksItsDateAndAsksFirst)
{
    addLoans();
    // The first two cases fail the date check, and the third passes it and is declined at the
    // question. The fourth is confirmed, but no loan was due before 2024/04/01, so it ends with
    // the message that there is nothing to export.
    const PurgeRefusal cases[] = {
        {"", Prompt::Answer::Ok, "Please enter the Date to be used for this mass delete.  Thank you."},
        {"2024/05/11", Prompt::Answer::Ok,
         "The date selected to be used for deleting the Key Control\rInformation cannot be a future date.  Thank you."},
        {"2024/05/10", Prompt::Answer::No, "Do you wish to delete ALL Key History entries prior to 2024/05/10"},
        {"2024/04/01", Prompt::Answer::Yes, "There is no Key History to Export."},
    };
    open();
    goToTab(8);
    for (const PurgeRefusal& c : cases) {
        SCOPED_TRACE(c.date);
        window->txtSelect[2]->setText(QLatin1String(c.date));
        prompt.clear();
        prompt.answer(c.answer);
        if (c.answer == Prompt::Answer::Yes)
            prompt.answer(Prompt::Answer::Ok);
        window->cmdDeleteTS_Click();
        EXPECT_EQ(prompt.texts().last(), QLatin1String(c.text));
        // However the purge was stopped, the four loans must still be there.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 4);
    }
    EXPECT_FALSE(QFile::exists(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")));
}

TEST_P(frmKeyControlReportsTest, ThePurgeWritesWhatItListsBeforeDeletingTheReturnedLoans)
{
    addLoans();
    open();
    goToTab(8);
    // The loans due on May 1 and May 2 fall before this day. Bob's was due on May 3 at 16:00, so
    // it stays, as does the open loan.
    window->txtSelect[2]->setText(QStringLiteral("2024/05/03"));
    // Yes goes to the question and Ok to the closing message.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window->cmdDeleteTS_Click();
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("ALL Key History entries prior to 2024/05/03 have been deleted.  Thank you."));
    EXPECT_EQ(readFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")),
              QByteArray("Key Group,Key Number,Date Time Out,Date Time Due Back,Date Time Back,Minutes From Due,"
                         "Employee Name,Job Title\r\n"
                         "Rooms,K1,2024/05/01 08:00,2024/05/01 16:00,2024/05/01 16:10,10,Ann,Porter\r\n"
                         "Rooms,K1,2024/05/02 08:00,2024/05/02 16:00,2024/05/02 16:09,9,Ann,Porter\r\n"));
    EXPECT_EQ(gOpened, QStringList{gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE DateTimeOut < '2024/05/03'")), 0);

    // The open loan due before the day is listed and stays.
    window->txtSelect[2]->setText(QStringLiteral("2024/05/10"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window->cmdDeleteTS_Click();
    // The heading and two loans: Bob's, which came back, and Ann's, which is still out. Bob's
    // alone is deleted, which leaves one row.
    EXPECT_EQ(window->grdKeyDelete->Rows(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE DateTimeBack IS NULL")), 1);
}

// The record has to be written before rows are deleted, so a write that fails must end the purge
// with the four loans still stored.
TEST_P(frmKeyControlReportsTest, APurgeWhoseFileCannotBeWrittenDeletesNothing)
{
    addLoans();
    open();
    goToTab(8);
    // The work folder's file name is taken by a folder, so the file cannot be written.
    QDir().mkpath(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv/held"));
    window->txtSelect[2]->setText(QStringLiteral("2024/05/10"));
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window->cmdDeleteTS_Click();
    // The question and one more message, which must not be the one that reports success.
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_FALSE(prompt.texts().last().contains(QStringLiteral("have been deleted")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 4);
    EXPECT_TRUE(gOpened.isEmpty());
}

TEST_P(frmKeyControlReportsTest, APurgeWhoseDeletionFailsKeepsTheEarlierRecord)
{
    addLoans();
    open();
    goToTab(8);
    // With an older record in place, the test can see whether a purge that fails has replaced it.
    writeFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv"), "the earlier purge\r\n");
    window->txtSelect[2]->setText(QStringLiteral("2024/05/10"));
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // The hook's false makes the commit fail, so the purge gets as far as it can without its
    // deletion taking effect.
    Transaction::setBeforeCommit([] { return false; });
    window->cmdDeleteTS_Click();
    // The hook is static and would outlast this test, so it has to be reset or later commits would
    // fail as well.
    Transaction::setBeforeCommit({});
    EXPECT_FALSE(prompt.texts().last().contains(QStringLiteral("have been deleted")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 4);
    EXPECT_EQ(readFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")), QByteArray("the earlier purge\r\n"));
    // The new record must not be left behind under another name; the older one is the sole file in
    // the folder.
    EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files), QStringList{QStringLiteral("DeletedKeyHistory.csv")});
    EXPECT_TRUE(gOpened.isEmpty());
}

// The program side of the next test: the purge on the starter's database, killed just after its
// commit, before the record takes its place.
const char* const kKillDatabase = "QUORVEL_KEY_PURGE_KILL_DATABASE";
// The killed program works in the starter's folders, so the starter can look at what it left
// there.
const char* const kKillFolder = "QUORVEL_KEY_PURGE_KILL_FOLDER";

TEST(KeyPurgeKillProgram, IsKilledAfterTheCommitWhenStartedByTheTest)
{
    // The variable is unset in an ordinary run, and the test then skips itself before it reaches
    // the kill.
    const QString database = qEnvironmentVariable(kKillDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program a purge test kills";
    ScriptedPrompt prompt;
    // One answer is enough, because the program ends before the closing message would be shown.
    prompt.answer(Prompt::Answer::Yes);
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gWorkAreaPath = qEnvironmentVariable(kKillFolder) + QStringLiteral("work/");
    gNetworkPath = qEnvironmentVariable(kKillFolder) + QStringLiteral("net/");
    StoreLogonFlags(true, gRestricted);
    // SIGKILL cannot be caught, so no destructor and no later step runs: the deletion is
    // committed, but the record has not yet been moved to its final name.
    Transaction::setAfterCommit([] { std::raise(SIGKILL); });
    frmKeyControl window;
    window.Form_Load();
    window.txtSelect[2]->setText(QStringLiteral("2024/05/10"));
    window.cmdDeleteTS_Click();
    // Reached only when the purge returns, which means that the hook did not end the program.
    ADD_FAILURE() << "the purge ended without reaching its commit";
}

TEST_P(frmKeyControlReportsTest, APurgeKilledAfterItsCommitHasItsRecordPutInPlaceAtTheNextStart)
{
    addLoans();
    writeFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv"), "the earlier purge\r\n");
    // Starts the test above in a program of its own, with the database and folder handed over
    // through the environment variables it reads.
    RunProgramToItsKill(QStringLiteral("KeyPurgeKillProgram.*"),
                        {{kKillDatabase, gConnectString}, {kKillFolder, folder}});
    // The deletion holds although the program died: the three returned loans are gone. The older
    // record is still in place at this point, because the exchange comes after the commit.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 1) << "the open loan stays";
    EXPECT_EQ(readFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")), QByteArray("the earlier purge\r\n"));

    // The next logon settles the work folder: the complete record of the committed purge takes its place.
    SettleCommittedRecords(gWorkAreaPath);
    const QList<QByteArray> lines = readFile(gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv")).split('\n');
    ASSERT_EQ(lines.size(), 6); // the headings, four loans and the end of the last line
    EXPECT_TRUE(lines[1].startsWith("Rooms,K1,2024/05/01 08:00,"));
    // The open loan is in the record too, with its return time and minutes empty, because the file
    // holds what was listed and not just what was deleted.
    EXPECT_TRUE(lines[4].startsWith("Rooms,K1,2024/05/09 08:00,2024/05/09 16:00,,"));
    // Once settled, the folder must hold the record alone, with no pending file beside it.
    EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files), QStringList{QStringLiteral("DeletedKeyHistory.csv")});
}

struct KeyImportCase
{
    const char* name;
    QByteArray file;
    std::initializer_list<const char*> keys; // number|group|description|duration|unit, by number
    std::initializer_list<const char*> messages;
};

// How far an import gets depends on the fault. A repeated key number or a bad duration costs that
// one line, and the import goes on: B1 and B3 are stored. A line with seven fields is found before
// anything is stored, so even C1 is missing. An empty or short line stops the import where it
// stands and keeps the lines before it, so E1 stays and E2 is not reached.
TEST_P(frmKeyControlReportsTest, TheKeyImportStoresEachLineAsTheTabWouldAndStopsWhereTheFileIsWrong)
{
    addKeyGroups(); // "Bay", "Rooms", "bar"
    // The first case shows how fields are converted. A missing or zero duration becomes 10, "H"
    // and "Hours" give Hours, and other units give Days, even the lower-case "h". A line whose key
    // number is blank is skipped. Group " Bay" leaves the key without a group. Further down, a
    // half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 1e10 is too large
    // and is refused as an overflow.
    const KeyImportCase cases[] = {
        {"rules",
         "Key Number,Key Group,Description,Checkout Duration,Hours or Days\r\n"
         "A1,Bay,Front,, D\r\nA2,Bay,Back,0,D\r\nA3,BAY,Side,3,H,\r\nA4, Bay,Gate,4,Hours\r\n"
         "A5,,Shed,5,h\r\n   ,Bay,skipped,1,H\r\nA6,Bay,Caf\xe9,6,Days",
         {"A1|Bay|Front|10|Days", "A2|Bay|Back|10|Days", "A3|BAY|Side|3|Hours", "A4||Gate|4|Hours", "A5||Shed|5|Days",
          "A6|Bay|Caf\u00e9|6|Days"},
         {}},
        {"duplicate and bad duration",
         "B1,Bay,One,1,H\rB1,Bay,Again,1,H\rB2,Bay,Two,x,H\rB3,Bay,Three,1,H",
         {"B1|Bay|One|1|Hours", "B3|Bay|Three|1|Hours"},
         {"The Key Number must be unique.  This Key Number already exists in your Key List.",
          "Error: 13\nOccurred at:  KeyInsertKey of Module modDatabaseKC\nDescription:Type mismatch"}},
        {"seven fields",
         "C1,Bay,One,1,H\r\nC2,Bay,Two,1,H,,\r\n",
         {},
         {"The file <net>KeyList.csv contains at least one comma in row number 2.  This will cause the import to "
          "fail.  Please repair the file and try again."}},
        {"line feeds only", "D1,Bay,One,1,H\nD2,Bay,Two,1,H\n", {"D1|Bay|One|1|Hours", "D2|Bay|Two|1|Hours"}, {}},
        {"decimal durations, mixed line ends",
         "G1,Bay,One,2.5,H\nG2,Bay,Two,3.5,H\r\nG3,Bay,Three,1e10,H\rG4,Bay,Four,-,H",
         {"G1|Bay|One|2|Hours", "G2|Bay|Two|4|Hours"},
         {"Error: 6\nOccurred at:  KeyInsertKey of Module modDatabaseKC\nDescription:Overflow",
          "Error: 13\nOccurred at:  KeyInsertKey of Module modDatabaseKC\nDescription:Type mismatch"}},
        {"empty line",
         "E1,Bay,One,1,H\r\n\r\nE2,Bay,Two,1,H\r\n",
         {"E1|Bay|One|1|Hours"},
         {"Error: 9\nOccurred at:  cmdImport_Click of Form frmKeyControl\nDescription:Subscript out of range"}},
        {"short line",
         "F1,Bay,One\r\n",
         {},
         {"Error: 9\nOccurred at:  cmdImport_Click of Form frmKeyControl\nDescription:Subscript out of range"}},
        {"heading only", "Key Number,Key Group,Description,Checkout Duration,Hours or Days\r\n", {}, {}},
    };
    for (const KeyImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys are removed for a new case but groups are kept, so the group count after the loop
        // covers the cases together.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM KeyMaster")));
        writeFile(gNetworkPath + QStringLiteral("KeyList.csv"), c.file);
        open();
        goToTab(6);
        prompt.clear();
        // Prompts are allowed without queued answers here because their texts are compared as a
        // whole list below.
        prompt.allowUnexpected();
        // Index 0 imports the key list and index 1 the employee list.
        window->cmdImport_Click(0);
        QStringList stored;
        QSqlQuery keys = Sql::run(db(), QStringLiteral("SELECT KeyNumber, KeyGroupName, Description, OutDuration, "
                                                       "OutHoursDays FROM KeyMaster ORDER BY KeyNumber"));
        while (keys.next())
            stored << QStringList{keys.value(0).toString(), keys.value(1).toString(), keys.value(2).toString(),
                                  keys.value(3).toString(), keys.value(4).toString()}
                          .join(QLatin1Char('|'));
        QStringList expectedKeys;
        for (const char* key : c.keys)
            expectedKeys << QString::fromUtf8(key);
        EXPECT_EQ(stored, expectedKeys);
        QStringList expected;
        // The marker is replaced with the scratch folder of this run, so the message can be
        // compared in full.
        for (const char* text : c.messages)
            expected << QString::fromUtf8(text).replace(QStringLiteral("<net>"), gNetworkPath);
        QStringList shown = prompt.texts();
        // The window's messages can break lines with "\r\n" while the table writes "\n", so the
        // two are made equal first.
        for (QString& text : shown)
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(shown, expected);
        // The grid is reloaded only after a whole file.
        const bool whole = c.messages.size() == 0 || QByteArray(c.name) == "duplicate and bad duration" ||
                           QByteArray(c.name) == "decimal durations, mixed line ends";
        // After an import that stopped, the grid still shows no keys, even where some were stored,
        // as E1 was in the empty line case.
        EXPECT_EQ(window->grdKeyMaster->Rows() - 1, whole ? qsizetype(c.keys.size()) : 0);
    }
    // Groups the list did not show were added: "BAY", " Bay" and "".
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'KeyGroup'")), 6);
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-keyimport"));
}

TEST_P(frmKeyControlReportsTest, TheEmployeeImportStoresEveryLineButTheHeadingAndAMissingFileIsTold)
{
    open();
    goToTab(7);
    // The employee file does not exist yet, so the first import ends with a message that names the
    // full path.
    prompt.answer(Prompt::Answer::Ok);
    window->cmdImport_Click(1);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Could not find the file: ") + gNetworkPath + QStringLiteral("EmployeeList.csv")});

    // The two lines of bare commas share the empty employee number: the first is stored and the
    // second is refused as a repeat. The last line has no line end and must still be imported.
    writeFile(gNetworkPath + QStringLiteral("EmployeeList.csv"),
              "Employee Name,Employee Number,Job Title\r\nO'Hara,0042,Porter,\r\n,,\r\n,,\r\n\"Lee\",7,Maid");
    prompt.clear();
    prompt.allowUnexpected();
    window->cmdImport_Click(1);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "The Employee Number must be unique.  This Employee Number already exists in your "
                                  "Employee List.")});
    // Three employees are stored, and "0042" keeps its zeros, so the number goes in as the file
    // has it.
    EXPECT_EQ(column(window->grdEmployee, 1), TextList({"", "7", "0042"}));
    EXPECT_EQ(window->txtData[6]->text(), QString());
    SaveWindowShot(window.get(), QStringLiteral("frmKeyControl-employeeimport"));
}

// Two desks import the same key list at the same moment, a new list each round.
const char* const kImportRaceDatabase = "QUORVEL_KEY_IMPORT_RACE_DATABASE";
// Holds the meeting files of the two programs and one subfolder for each round's list.
const char* const kImportRaceFolder = "QUORVEL_KEY_IMPORT_RACE_FOLDER";
// Tells the two programs apart when they meet; here it names no employee.
const char* const kImportRaceTag = "QUORVEL_KEY_IMPORT_RACE_TAG";
// Used on both sides: the starter writes the folders round0 to round7, and the programs go through
// them in that order.
constexpr int kImportRounds = 8;

// Builds six keys spread over two groups by odd and even number. Round 2 gives R2-0 to R2-5, with
// R2-0 in "Group 2b" and R2-1 in "Group 2a". Key numbers and groups are new in each round, so both
// programs try to add them at the same time.
QByteArray roundFile(int round)
{
    QByteArray file = "Key Number,Key Group,Description,Checkout Duration,Hours or Days\r\n";
    for (int key = 0; key < 6; ++key)
        file += "R" + QByteArray::number(round) + "-" + QByteArray::number(key) + ",Group " +
                QByteArray::number(round) + (key % 2 ? "a" : "b") + ",Key,1,H\r\n";
    return file;
}

TEST(KeyImportRaceProgram, ImportsTheRoundsListAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kImportRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the key import race test";
    ScriptedPrompt prompt;
    // How many keys the other program stores first is not known beforehand, so refusals are let
    // through here and their texts are checked at the end.
    prompt.allowUnexpected();
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kImportRaceTag);
    const QString folder = qEnvironmentVariable(kImportRaceFolder);
    StoreLogonFlags(true, gRestricted);
    {
        // The inner block destroys the window before the database is closed.
        frmKeyControl window;
        window.Form_Load();
        // Index 5 is the sixth tab, the key import, which goToTab(6) selects in the other tests.
        window.tsTab->setCurrentIndex(5);
        for (int round = 0; round < kImportRounds; ++round) {
            // Set before the meeting, so that both programs can go straight into the import once
            // they have met.
            gNetworkPath = folder + QStringLiteral("round") + QString::number(round) + QLatin1Char('/');
            ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
            window.cmdImport_Click(0);
        }
    }
    // Losing a key to the other program is the one message allowed; a database error or a failed
    // group would show up here.
    for (const QString& text : prompt.texts())
        EXPECT_EQ(text, QStringLiteral("The Key Number must be unique.  This Key Number already exists in your Key List."));
    // The account stays as it is: the other program, logged on as the same account, may still be
    // importing its last round.
    gNetworkPath.clear();
    Db::close(Db::kMain);
}

TEST_P(frmKeyControlReportsTest, TwoDesksImportingOneKeyListStoreEachKeyAndEachNewGroupOnce)
{
    const QString raceFolder = TestScratchFolder(QStringLiteral("key-import-race"));
    for (int round = 0; round < kImportRounds; ++round) {
        const QString path = raceFolder + QStringLiteral("round") + QString::number(round) + QLatin1Char('/');
        QDir().mkpath(path);
        // The lists are written before the programs start, so neither can find a round's file
        // missing.
        writeFile(path + QStringLiteral("KeyList.csv"), roundFile(round));
    }
    RunTwoRacePrograms(QStringLiteral("KeyImportRaceProgram.*"), kImportRaceDatabase, gConnectString,
                       kImportRaceFolder, raceFolder, kImportRaceTag);
    // Eight rounds give 48 keys and 16 groups. A higher count would mean that both programs stored
    // the same entry, a lower one that a line was lost.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster")), 6 * kImportRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'KeyGroup'")), 2 * kImportRounds);
    // A program that finds the group just added by the other must still store its name with the
    // key and not leave it empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster WHERE KeyGroupName = ''")), 0);
}

QUORVEL_DB_TEST_SUITE(frmKeyControlReportsTest);

} // namespace
