/*
 * Drives the two itinerary windows through their handlers, without a user, and checks grids,
 * captions, buttons and print jobs. A hook takes the place of the print window and notes each job,
 * while queued prompt answers stand in for message boxes. The tests call Form_Load before
 * Form_Activate, after which the guest window has searched for its start text. Hooks, language,
 * card screening and the spa runner are shared beyond a single window, so they are put back after
 * use.
 */
#include <itineraries/frmItinerary.h>
#include <itineraries/frmItineraryGI.h>

#include "ItineraryFixture.h"
#include "RowsArriving.h"
#include "WindowShot.h"

#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <platform/db/BackgroundWork.h>
#include <common/OutsidePrograms.h>
#include <platform/ProgramState.h>
#include <printing/PrintRequest.h>
#include <startup/CardNumbers.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One print job as the print window would have received it.
struct Job
{
    QString window;
    QString title;
    QString guest;
    bool noPreview = false;
    bool logo = false;
    // Number of itinerary rows, or -1 if the asking form is not an ItineraryPrintForm.
    int rows = 0;
};

class ItineraryWindowsTest : public ItineraryFixture
{
protected:
    void SetUp() override
    {
        ItineraryFixture::SetUp();
        category(QStringLiteral("Dining"));
        category(QStringLiteral("Spa"));
        // Copied before the replacement below, so that TearDown can restore it.
        saved = ItineraryWindowBase::hooks();
        // The hook holds a pointer to this fixture and must be removed before the fixture ends. It
        // copies the values at once, because the window changes its guest and rows after a job.
        ItineraryWindowBase::hooks().showPrintWindow = [this](const QString& window, const PrintAsk& ask) {
            auto* form = dynamic_cast<ItineraryPrintForm*>(ask.form);
            jobs.append({window, ask.reportTitle, form ? form->selectedGuestCaption() : QString(), ask.noPreviewOnce,
                         ask.useLHLogoOnce, form ? int(form->itineraryValues().rows.size()) : -1});
            // The job is already in the list when this throws, so a failed job is counted too. The
            // flag clears itself, and the next job succeeds.
            if (failNext) {
                failNext = false;
                throw std::runtime_error("printer jammed");
            }
        };
        gLanguageID = 0;
    }
    void TearDown() override
    {
        ItineraryWindowBase::hooks() = saved;
        // Drops any runner a test has set, along with its references to that test's local
        // variables.
        SetSpaRunner({});
        ItineraryFixture::TearDown();
    }
    static void doubleClick(MSFlexGrid* grid, int row)
    {
        // The signal carries no position, so the cell under the mouse has to be set before it is
        // sent. Row 0 is the header.
        grid->setMouseCell(row, 0);
        Q_EMIT grid->DblClick();
    }
    ItineraryWindowBase::Hooks saved;
    QList<Job> jobs;
    bool failNext = false;
};

// One grid serves two modes. In name mode a double-click chooses a guest and fills the grid with
// entries; in entry mode it removes the entry clicked.
TEST_P(ItineraryWindowsTest, GuestWindowGoesFromNamesToEntriesAndRemovesRows)
{
    // Two entries for one guest must give one name: "smi" finds Smith and Smithers, so the grid
    // has three rows with its header.
    for (const QString& date : {QStringLiteral("2026/06/02"), QStringLiteral("2026/06/03")})
        entry({QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("Dining"), date});
    entry({QStringLiteral("Smithers"), QStringLiteral("Jane")});

    frmItinerary window;
    window.Form_Load(QStringLiteral("smi"));
    window.Form_Activate();
    EXPECT_EQ(window.grdGuestSearch->Rows(), 3) << "the main window's text is searched at once";
    EXPECT_TRUE(window.isNameMode());
    // isHidden() tells whether the control itself was hidden, even while its window is not shown;
    // isVisible() would be false for all of them then.
    EXPECT_TRUE(window.cmdPrintItinerary->isHidden());
    EXPECT_TRUE(window.fraFrame->isHidden());
    EXPECT_TRUE(window.cmdGetSpaSoft->isHidden()) << "no spa link set up";
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("Double-Click Guest Name to Select -->"));
    EXPECT_EQ(window.cboLanguage->currentText(), QStringLiteral("English"));

    doubleClick(window.grdGuestSearch, 0);
    EXPECT_TRUE(window.isNameMode()) << "the header row chooses nobody";
    doubleClick(window.grdGuestSearch, 1);
    EXPECT_FALSE(window.isNameMode());
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("John Smith"));
    EXPECT_EQ(window.lblCaption[7]->text(), QStringLiteral("(John Smith)"));
    EXPECT_FALSE(window.cmdPrintItinerary->isHidden());
    EXPECT_TRUE(window.cmdGetSpaSoft->isEnabled());
    // The header and John Smith's two entries.
    ASSERT_EQ(window.grdGuestSearch->Rows(), 3);
    EXPECT_EQ(window.grdGuestSearch->Cols(), 10);
    SaveWindowShot(&window, QStringLiteral("frmItinerary"));

    // Removes the entry of 6/2/2026, so the one of 6/3/2026 moves up to row 1.
    doubleClick(window.grdGuestSearch, 1);
    EXPECT_EQ(window.grdGuestSearch->Rows(), 2);
    EXPECT_EQ(window.grdGuestSearch->TextMatrix(1, 0), QStringLiteral("6/3/2026"));
    doubleClick(window.grdGuestSearch, 1);
    EXPECT_EQ(window.grdGuestSearch->Rows(), 1) << "the last entry leaves the header row";
    // Emptying the list does not return the window to name mode, so printing stays on offer.
    EXPECT_FALSE(window.cmdPrintItinerary->isHidden());

    // A new search leaves entry mode, and the entry buttons go even when nobody is found.
    window.txtLastName->setText(QStringLiteral("nobody"));
    window.cmdGuestSelect_Click();
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("No Guests Found for the Last Name Selected"));
    EXPECT_TRUE(window.cmdEmailItinerary->isHidden());
}

// More guests of one last name than the first screen (50 rows while the window is not shown):
// "Guest1001, Ann" .. "Guest1120, Ann" in the list's order, each with one entry.
constexpr int kManyGuests = 120;

// Adds enough guests to split the name list into a first screen and a remainder that arrives
// later.
class ItineraryGuestListTest : public ItineraryWindowsTest
{
protected:
    void SetUp() override
    {
        ItineraryWindowsTest::SetUp();
        // The counter n runs from 1 to 120 within one statement. Adding 1000 gives all names four
        // digits, so sorting them as text also sorts them by number.
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Logbook (LastName, FirstName, EntryType, ReferDate, ReferTime, EntryDate) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "SELECT 'Guest' || (1000 + i), 'Ann', 'Dining', '2026/06/02', '09:00', '2026/06/01' FROM n"),
            {kManyGuests}));
        // The insert above leaves Cancelled out, so it is set here for all the rows.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Cancelled = ?"), {false}));
    }
    static QString guest(int n) { return QStringLiteral("Guest%1, Ann").arg(1000 + n); }
};

// Covers the split list, and what happens to rows still on their way when the user searches again
// or chooses a guest.
TEST_P(ItineraryGuestListTest, TheGuestsOfALastNameShowAFirstScreenAtOnceAndTheRestBesideTheWindow)
{
    frmItinerary window;
    window.Form_Load(QStringLiteral("guest"));
    window.Form_Activate();
    // The header and the first 50 names.
    EXPECT_EQ(window.grdGuestSearch->Rows(), 51);
    EXPECT_TRUE(RowsStillComing(window.grdGuestSearch));
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("Double-Click Guest Name to Select -->"));
    ASSERT_TRUE(LetTheRestArrive(window.grdGuestSearch));
    ASSERT_EQ(window.grdGuestSearch->Rows(), kManyGuests + 1);
    // Rows 50 and 51 lie on either side of the seam between the first screen and the rest, where a
    // name could be lost or doubled.
    for (int row : {1, 50, 51, kManyGuests})
        EXPECT_EQ(window.grdGuestSearch->TextMatrix(row, 0), guest(row));

    // A new search stops the old one.
    window.cmdGuestSelect_Click();
    // The old search has to be still running here, or the next one would have nothing to stop.
    ASSERT_TRUE(RowsStillComing(window.grdGuestSearch));
    window.txtLastName->setText(QStringLiteral("guest1007"));
    window.cmdGuestSelect_Click();
    ASSERT_TRUE(LetTheRestArrive(window.grdGuestSearch));
    // The header and one guest; names left over from the old search would raise this count.
    EXPECT_EQ(window.grdGuestSearch->Rows(), 2);
    EXPECT_EQ(window.grdGuestSearch->TextMatrix(1, 0), guest(7));

    // A guest chosen while the names still come shows that guest's entries alone.
    window.txtLastName->setText(QStringLiteral("guest"));
    window.cmdGuestSelect_Click();
    ASSERT_TRUE(RowsStillComing(window.grdGuestSearch));
    // Row 3 is Guest1003, who has a single entry. Late names must not be added below it.
    doubleClick(window.grdGuestSearch, 3);
    ASSERT_TRUE(LetTheRestArrive(window.grdGuestSearch));
    EXPECT_FALSE(window.isNameMode());
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("Ann Guest1003"));
    EXPECT_EQ(window.grdGuestSearch->Rows(), 2);
}

TEST_P(ItineraryGuestListTest, AWindowClosedWhileItsGuestsArriveTakesNoMoreOfThem)
{
    // Made with new so that it can be deleted while its rows are still coming.
    auto* window = new frmItinerary;
    window->Form_Load(QStringLiteral("guest"));
    window->Form_Activate();
    ASSERT_TRUE(RowsStillComing(window->grdGuestSearch));
    delete window;
    // First the background work has to end, then the waiting events are handled, so that a late
    // delivery to the deleted window would show up inside this test.
    EXPECT_TRUE(BackgroundWork::waitForNone(30000));
    QCoreApplication::processEvents();
}

// GoogleTest groups TEST_P cases by fixture class, so this derived fixture has its own line
// besides the one for ItineraryWindowsTest.
QUORVEL_DB_TEST_SUITE(ItineraryGuestListTest);

// Prints the same guest twice, with the paper type changed in between.
TEST_P(ItineraryWindowsTest, PrintCarriesTheLogoOnceAndScreensTheClosingText)
{
    // A global switch. It is turned off again before the first ASSERT, which could leave the test
    // early.
    gCardScreening = true;
    entry({QStringLiteral("Smith"), QStringLiteral("John")});
    frmItinerary window;
    window.Form_Load(QStringLiteral("Smith"));
    window.Form_Activate();
    doubleClick(window.grdGuestSearch, 1);
    window.chkUseLHLogo->setChecked(true);
    // A tracking label names only the number before it on its line: the card stays screened.
    window.txtValediction->setPlainText(QStringLiteral("Card 4111 1111 1111 1111 on file\nTracking Number: 1Z999"));
    window.cmdPrintItinerary_Click();
    // Paper type 1 sends the second job to frmPrintObj in place of frmPrintLH.
    window.optPaperType_Click(1);
    window.cmdPrintItinerary_Click();
    gCardScreening = false;
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].window, QStringLiteral("frmPrintLH"));
    EXPECT_EQ(jobs[0].title, QStringLiteral("Guest Itinerary"));
    EXPECT_TRUE(jobs[0].logo);
    EXPECT_EQ(jobs[0].rows, 1);
    EXPECT_EQ(jobs[1].window, QStringLiteral("frmPrintObj"));
    // The first print has used up the logo choice and cleared its check box.
    EXPECT_FALSE(jobs[1].logo);
    EXPECT_FALSE(window.chkUseLHLogo->isChecked());
    // The number is looked for with and without blanks, so merely closing it up would not pass.
    EXPECT_FALSE(window.txtValediction->toPlainText().contains(QStringLiteral("4111 1111 1111 1111")));
    EXPECT_FALSE(window.txtValediction->toPlainText().contains(QStringLiteral("4111111111111111")));
    // Text that is no card number must come through unchanged.
    EXPECT_TRUE(window.txtValediction->toPlainText().endsWith(QStringLiteral("\nTracking Number: 1Z999")));
}

// Covers the arrival date panel from wrong input to a finished run: refused dates, a name taken
// off the list, a guest without entries and a failing job.
TEST_P(ItineraryWindowsTest, ArrivalRunPrintsOneJobPerGuestWithEntriesAndResetsOnFailure)
{
    for (const char* last : {"Adams", "Brown", "Cole"})
        entry({QString::fromLatin1(last), QStringLiteral("Pat")});
    // Housekeeping is not among the categories SetUp adds, so this guest appears in the name list
    // but has nothing to print.
    Entry noListed{QStringLiteral("Dunn"), QStringLiteral("Dee"), QStringLiteral("Housekeeping")};
    entry(noListed);

    frmItinerary window;
    window.Form_Load(QString());
    window.Form_Activate();
    window.cmdByADate_Click();
    EXPECT_FALSE(window.picFrame->isHidden());
    window.txtSelect[0]->setText(QStringLiteral("not a date"));
    // The answer is queued before the click because the box opens during it.
    prompt.answer(Prompt::Answer::Ok);
    window.cmdSearch_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("Please enter a valid Arrival Date.  Thank you."));

    prompt.answer(Prompt::Answer::Ok);
    // The failed search left no guests, so printing is refused with its own message and no job is
    // made.
    window.cmdPrintADate_Click();
    EXPECT_EQ(prompt.texts().value(1),
              QStringLiteral("Please select a valid Arrival Date and search for guests.  Thank you."));
    EXPECT_TRUE(jobs.isEmpty());

    window.txtSelect[0]->setText(QStringLiteral("6/1/2026"));
    window.cmdSearch_Click();
    // The header and Adams, Brown, Cole and Dunn, in that order, which makes Cole row 3.
    ASSERT_EQ(window.grdANames->Rows(), 5);
    doubleClick(window.grdANames, 3); // Cole is not printed
    EXPECT_EQ(window.grdANames->Rows(), 4);

    window.chkUseLHLogo->show();
    window.chkUseLHLogo->setChecked(true);
    // Adams fails after being noted and Brown follows, which gives the two jobs expected.
    failNext = true;
    window.cmdPrintADate_Click();
    ASSERT_EQ(jobs.size(), 2) << "Dunn has no listed entry; the failing first job does not stop the run";
    EXPECT_EQ(jobs[0].guest, QStringLiteral("Pat Adams"));
    EXPECT_EQ(jobs[1].guest, QStringLiteral("Pat Brown"));
    EXPECT_EQ(jobs[0].title, QStringLiteral("Guest Intinerary"));
    EXPECT_TRUE(jobs[0].noPreview && jobs[1].noPreview);
    EXPECT_TRUE(jobs[0].logo);
    EXPECT_FALSE(jobs[1].logo) << "the logo goes on the first itinerary only";
    // After the run the window is back in name mode with only the header row in its grid.
    EXPECT_TRUE(window.isNameMode());
    EXPECT_EQ(window.grdGuestSearch->Rows(), 1);
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("Double-Click Guest Name to Remove -->"));
    // The arrival names are still listed, so a second run adds Adams and Brown again: 2 + 2 = 4
    // jobs.
    window.cmdPrintADate_Click();
    EXPECT_EQ(jobs.size(), 4) << "the run is not left busy";
    SaveWindowShot(&window, QStringLiteral("frmItinerary_arrivals"));
}

// The button is shown once the link has a property id, but stays disabled until a guest is chosen.
TEST_P(ItineraryWindowsTest, SpaButtonLooksTheGuestUpByNameWhenTheLinkIsOn)
{
    SetValueFromKey(QStringLiteral("SpaSoftPropertyID"), QStringLiteral("12"));
    entry({QStringLiteral("Smith"), QStringLiteral("John")});
    QStringList arguments;
    // Stands in for starting the outside program: it keeps the arguments and returns 0.
    SetSpaRunner([&arguments](const QString&, const QStringList& args) {
        arguments << args;
        return 0;
    });
    frmItinerary window;
    window.Form_Load(QStringLiteral("Smith"));
    window.Form_Activate();
    EXPECT_FALSE(window.cmdGetSpaSoft->isHidden());
    EXPECT_FALSE(window.cmdGetSpaSoft->isEnabled());
    doubleClick(window.grdGuestSearch, 1);
    window.lblProfileID->setText(QStringLiteral("55")); // the window goes by the guest it holds
    window.cmdGetSpaSoft_Click();
    // Exactly one argument, first name before last name.
    EXPECT_EQ(arguments, QStringList{QStringLiteral("John:Smith")});
}

// The choice must outlive the window that made it, without reaching the single guest window.
TEST_P(ItineraryWindowsTest, NoReferTimeIsRememberedByTheGuestWindowOnly)
{
    {
        // The inner block destroys this window before the next one loads, so the setting cannot
        // come from a window still open.
        frmItinerary window;
        window.Form_Load(QString());
        window.chkNoTime->setChecked(true);
        // The handler is called directly after the box is set, as a click by the user would do.
        window.chkNoTime_Click();
    }
    frmItinerary again;
    again.Form_Load(QString());
    EXPECT_TRUE(again.chkNoTime->isChecked());
    frmItineraryGI single;
    single.Form_Load(QString());
    EXPECT_FALSE(single.chkNoTime->isChecked());
}

// This window takes a guest id instead of typed text and starts with the guest's entries, without
// a name step.
TEST_P(ItineraryWindowsTest, SingleGuestWindowListsItsGuestAtOnce)
{
    Entry e{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("Spa")};
    e.guestId = QStringLiteral("G-17");
    entry(e);
    // The same entry is stored twice, giving two rows under the header.
    entry(e);
    // Language 4 must select "User Defined"; the global goes back to 0 further down.
    gLanguageID = 4;
    frmItineraryGI window;
    window.Form_Load(QStringLiteral("G-17"));
    window.Form_Activate();
    EXPECT_EQ(window.cboLanguage->currentText(), QStringLiteral("User Defined"));
    EXPECT_EQ(window.lblSelectedGuest->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(window.grdGuestSearch->Cols(), 9);
    EXPECT_EQ(window.grdGuestSearch->Rows(), 3);
    EXPECT_EQ(window.grdGuestSearch->TextMatrix(0, 1), QStringLiteral("Seq Time"));
    EXPECT_FALSE(window.cmdPrintItinerary->isHidden());
    // The entries keep the default profile id 0, which is shown as it is.
    EXPECT_EQ(window.profileIdCaption(), QStringLiteral("0"));
    SaveWindowShot(&window, QStringLiteral("frmItineraryGI"));
    // Removed from the bottom up, so the second click still finds an entry in row 1.
    doubleClick(window.grdGuestSearch, 2);
    doubleClick(window.grdGuestSearch, 1);
    EXPECT_EQ(window.grdGuestSearch->Rows(), 1);
    gLanguageID = 0;

    frmItineraryGI empty;
    // Without a guest id there is just the header row, and the label keeps its prompt to choose a
    // guest.
    empty.Form_Load(QString());
    EXPECT_EQ(empty.grdGuestSearch->Rows(), 1);
    EXPECT_EQ(empty.lblSelectedGuest->text(), QStringLiteral("Double-Click Guest Name to Select -->"));
}

QUORVEL_DB_TEST_SUITE(ItineraryWindowsTest);

} // namespace
