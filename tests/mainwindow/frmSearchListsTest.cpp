// Lists taken out of the main window: extracts, imports, the guest contact list,
// confirmations and itineraries.
#include <contacts/GuestList.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <logbook/LogbookGridRow.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <printing/PrintRequest.h>
#include <startup/OptionReaders.h>

#include "MainWindowFixture.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The answer openRecorded gives. False stands for a written file that no program opens.
bool g_openWorks = true;
bool openRecorded(const QString&)
{
    return g_openWorks;
}

// Loads the window for each test and replaces the print window and the program start by recorders.
// The extracts go to a work folder below the test's root, where written() reads them back.
class frmSearchListsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetUrlOpener(&openRecorded);
        g_openWorks = true;
        // Notes the window and report names, then runs the test's own step while the handler is
        // still waiting for the print to end. That is the moment to look at grids and contexts
        // that exist only during the print.
        frmSearch::hooks().showPrintWindow = [this](const QString& name, const PrintAsk& ask) {
            printed << name + QLatin1Char('/') + ask.reportName;
            noPreview << ask.noPreviewOnce;
            if (whilePrinting)
                whilePrinting(ask);
        };
        // Notes the program's path without starting it, so an empty file is enough to stand for an
        // importer.
        frmSearch::hooks().runProgram = [this](const QString& program) { programs << program; };
        load();
        QDir().mkpath(workFolder());
        QFile::remove(workFolder() + QStringLiteral("QRContacts.csv"));
        QFile::remove(workFolder() + QStringLiteral("QRExtract.csv"));
    }
    QString workFolder() const { return root + QStringLiteral("work/"); }
    // Logs the user on with the test's work folder (the logon sets the user's own).
    void signIn(UserKind kind, const QStringList& granted = {})
    {
        logOn(kind, granted);
        // Has to follow logOn, which sets a folder of its own. The window writes its extracts to
        // this path and written() reads from it.
        gWorkAreaPath = workFolder();
    }
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        MainWindowTest::TearDown();
    }
    void fill(MSFlexGrid* grid, int cols, const QList<QStringList>& rows)
    {
        // The columns are set before the rows are filled. Row 0 stays the heading, so the first
        // row given becomes row 1.
        grid->setCols(cols);
        fillRows(grid, rows);
    }
    QByteArray written(const QString& name) const
    {
        QFile file(gWorkAreaPath + name);
        // The marker tells a missing file from an empty one, which would also read as an empty
        // array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Name lookup in the tests below finds this prompt first, so it is the one they script and
    // read.
    ScriptedPrompt prompt;
    QStringList printed;
    QList<bool> noPreview;
    QStringList programs;
    // Empty unless a test sets it; the hook checks that before calling.
    std::function<void(const PrintAsk& ask)> whilePrinting;
};

TEST_P(frmSearchListsTest, TheContactExtractWritesTheListedPageWithItsHeadingLine)
{
    // Lets boxes appear without a queued answer; the test compares their texts afterwards.
    prompt.allowUnexpected();
    signIn(UserKind::Ordinary);
    // The real click also shows that the button is connected to its handler. The ordinary user
    // fails at the right, while the restricted user below passes it and fails at the empty list.
    window->cmdContactCSV->click();
    signIn(UserKind::Restricted);
    window->cmdContactCSV_Click();
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("You are not authorized to Extract Contacts to CSV File."),
                                           QStringLiteral("Please select some contacts first.  Then create the "
                                                          "extract file.")}));
    EXPECT_EQ(written(QStringLiteral("QRContacts.csv")), QByteArray("<none>"));

    QStringList row(14);
    row[0] = QStringLiteral("Smith, John");
    row[8] = QStringLiteral("7");
    row[13] = QStringLiteral("90210");
    fill(window->grdSearch[0], 14, {row});
    window->cmdContactCSV_Click();
    const QList<QByteArray> lines = written(QStringLiteral("QRContacts.csv")).split('\n');
    // Two lines ending in CR LF split at the line feed into three pieces: the heading, the contact
    // and an empty rest. The first two keep their carriage return.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Primary Name,Contact Data,Address,"));
    EXPECT_TRUE(lines[0].endsWith(",State,Postal Code\r"));
    // The 14 cells give 13 separators. The comma inside the name is dropped, cell 8 follows eight
    // commas and cell 13 comes last.
    EXPECT_EQ(lines[1], QByteArray("Smith John,,,,,,,,7,,,,,90210\r"));
    EXPECT_EQ(window->grdSearch[0]->TextMatrix(1, 0), QStringLiteral("Smith, John")) << "the list stays as shown";
    EXPECT_EQ(prompt.texts().size(), 2) << "an opened file needs no message";

    window->resize(1200, 700);
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("frmSearch_contactExtract"));
    // With no program to open the file, the user must be told where it was written. While the
    // opener worked, there was no message.
    g_openWorks = false;
    window->cmdContactCSV_Click();
    EXPECT_EQ(prompt.texts().last(), WrittenFileBox(gWorkAreaPath + QStringLiteral("QRContacts.csv")));
}

TEST_P(frmSearchListsTest, TheProfileExtractFollowsTheChosenFormatOnce)
{
    prompt.allowUnexpected();
    signIn(UserKind::Administrator);
    window->cmdExtract_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("Please select the information you wish to extract.  Thank you")}));

    QStringList row(16);
    row[0] = QStringLiteral("Smith, Jr.");
    row[15] = QStringLiteral("90210");
    fill(window->grdProfiler, 16, {row});
    window->optExtract[3]->click();
    window->cmdExtract_Click();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(written(QStringLiteral("QRExtract.csv")), QByteArray("<none>")) << "Not Used does nothing";

    // A second Extract while the preview is open opens nothing.
    window->optExtract[1]->click();
    // The sheet prints the profile grid, hidden columns included.
    QTableView* printedGrid = nullptr;
    // Presses Extract again while the first print is running. Were the second call let through, it
    // would print and come back here, so the single entry in 'printed' shows that it was dropped.
    whilePrinting = [this, &printedGrid](const PrintAsk& ask) {
        printedGrid = ask.grid;
        window->cmdExtract_Click();
    };
    window->cmdExtract_Click();
    EXPECT_EQ(printed, QStringList({QStringLiteral("frmPrintObj/PrintFaxList")}));
    EXPECT_EQ(printedGrid, window->grdProfiler);
    // The flag that blocks the second call must be down again, or no later extract would start.
    EXPECT_FALSE(window->mExtractBusy);
    // Removed before the next extract, because the step refers to a local variable and belongs to
    // the print format alone.
    whilePrinting = nullptr;

    window->optExtract[2]->click();
    window->cmdExtract_Click();
    const QList<QByteArray> lines = written(QStringLiteral("QRExtract.csv")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Of the grid's 16 columns the file gets eight fields in its own order: column 15, the postal
    // code, lands in the sixth.
    EXPECT_EQ(lines[1], QByteArray("Smith Jr.,,,,,90210,,\r")) << "no comma splits a field";
}

TEST_P(frmSearchListsTest, ImportsAskAndRunTheirProgramsWithoutAShell)
{
    signIn(UserKind::Administrator);
    // Shown on purpose, so that the check after the import can see the handler hide it.
    window->cmdImportC->show();
    prompt.answer(Prompt::Answer::No);
    window->cmdImportC_Click();
    EXPECT_TRUE(programs.isEmpty());
    prompt.answer(Prompt::Answer::Yes);
    window->cmdImportC_Click();
    // A single entry holding the bare path: the run answered with No left nothing, and no command
    // line is put around the program.
    EXPECT_EQ(programs, QStringList({gNetworkPath + QStringLiteral("ImportC")}));
    EXPECT_TRUE(window->cmdImportC->isHidden());

    programs.clear();
    window->pbImport_Click();
    EXPECT_TRUE(programs.isEmpty()) << "nothing to run and no importer";
    QDir().mkpath(gNetworkPath);
    // An empty file will do, since the handler looks for its presence and the hook starts nothing.
    QFile importer(gNetworkPath + QStringLiteral("Importer"));
    ASSERT_TRUE(importer.open(QIODevice::WriteOnly));
    importer.close();
    prompt.answer(Prompt::Answer::Yes);
    window->pbImport_Click();
    EXPECT_EQ(programs, QStringList({gNetworkPath + QStringLiteral("Importer")}));

    signIn(UserKind::Ordinary);
    prompt.answer(Prompt::Answer::Ok);
    window->pbImportEvents_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("You are not authorized to Import Events."));
    // Still the one entry from the import before, so the refused user started nothing.
    EXPECT_EQ(programs.size(), 1);
}

TEST_P(frmSearchListsTest, TheGuestContactListCountsItsContactsAndPicksThePaper)
{
    // The contact carries two keywords in one field. Wine must find it as part of that field, and
    // Golf must not.
    ASSERT_TRUE(Sql::exec(Db::main(),
                          QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet, Commissionable, CommissionType) "
                                         "VALUES (?, ?, ?, ?)"),
                          {QStringLiteral("Bistro"), QStringLiteral("Dining, Wine"), true, QStringLiteral("0")}));
    prompt.allowUnexpected();
    signIn(UserKind::Administrator);
    gLanguageID = 0;
    window->cboSelect[0]->clear();
    window->cboSelect[0]->addItems({QStringLiteral("Wine"), QStringLiteral("Golf")});
    // No category is chosen, which brings the first message. Index 1, Golf, is chosen next and
    // brings the second with a count of 0.
    window->cboSelect[0]->setCurrentIndex(-1);
    window->cmdPrintGLc_Click();
    window->cboSelect[0]->setCurrentIndex(1);
    window->cmdPrintGLc_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("Please select the category you wish to print.  Thank you."),
                           QStringLiteral("No Contact Information Found Meeting the Selected Criteria.\r"
                                          "To qualify for printing on the Guest List the contacts\r"
                                          "must have the 'Print on Guest List' box checked.\rThank you.")}));
    EXPECT_EQ(window->lblCountGL->text(), QStringLiteral("0"));
    EXPECT_TRUE(printed.isEmpty());

    window->cboSelect[0]->setCurrentIndex(0);
    // Paper choice 3 leads to frmPrintObj and choice 2, further down, to frmPrintLH; the report is
    // the same.
    window->optPaper[3]->setChecked(true);
    // The print reads the criteria the button counted with.
    QStringList carried;
    // The criteria are read from the registered context during the print, as the printout itself
    // would read them.
    whilePrinting = [&](const PrintAsk&) {
        const PrintContext& context = registeredPrintContext();
        carried << context.text(QStringLiteral("frmSearch"), GuestListKeys::kKeyword);
    };
    window->cmdPrintGLc_Click();
    // Taken off before the second print, so 'carried' keeps exactly one entry for the comparison.
    whilePrinting = nullptr;
    EXPECT_EQ(carried, QStringList{window->cboSelect[0]->currentText()});
    // Rules out that the comparison above passed because both sides were empty.
    EXPECT_FALSE(carried.value(0).isEmpty());
    window->optPaper[2]->setChecked(true);
    window->cmdPrintGLc_Click();
    EXPECT_EQ(window->lblCountGL->text(), QStringLiteral("1"));
    EXPECT_EQ(printed, QStringList({QStringLiteral("frmPrintObj/PrintContactGL"),
                                    QStringLiteral("frmPrintLH/PrintContactGL")}));
}

TEST_P(frmSearchListsTest, TheEventsListsPrintTheirQualifyingEventsOnTheChosenPaper)
{
    prompt.allowUnexpected();
    signIn(UserKind::Ordinary);
    // The first call fails at the right. The three after it pass and find no events, which makes
    // the four texts compared below.
    window->cmdPrintGL_Click(0);
    signIn(UserKind::Ordinary, {QStringLiteral("Events:3")});
    for (int index : {0, 1, 2})
        window->cmdPrintGL_Click(index);
    const QString none = QStringLiteral("No Event Information Found Meeting the Selected Criteria.\r"
                                        "To qualify for printing on the Guest Lists the events\r"
                                        "must have the 'Print on Guest Events List' box checked.\rThank you.");
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("You are not authorized to print Guest Lists."), none, none, none}));
    EXPECT_TRUE(printed.isEmpty());
    // The busy flag has to fall even when the list ends early with nothing to print.
    EXPECT_FALSE(window->mEventsListBusy);

    // One on-going event with a blank starting date; the list repairs it first.
    ASSERT_TRUE(Sql::exec(Db::main(),
                          QStringLiteral("INSERT INTO Event (EventName, Location, StartingDate, PrintOnList) "
                                         "VALUES (?, ?, ?, ?)"),
                          {QStringLiteral("Jazz Nights"), QStringLiteral("Blue Room"), QStringLiteral(""), 1}));
    int rowsWhilePrinting = 0;
    QString eventPrinted;
    QString eventTitle;
    whilePrinting = [&](const PrintAsk& ask) {
        // Counted during the print, because the grid is emptied again before the handler returns.
        // The expected 2 is the heading and one event.
        rowsWhilePrinting = window->grdEvents->Rows();
        // The list reads the filled grid and the tab's date pickers from the request.
        const PrintRequest request = MakePrintRequest(ask);
        eventTitle = request.reportTitle;
        // Column 1 holds the event's name and column 0 its location, hence "Jazz Nights/Blue
        // Room".
        eventPrinted = request.grid.text(1, 1) + QLatin1Char('/') + request.grid.text(1, 0);
        EXPECT_TRUE(request.context.value(QStringLiteral("frmSearch"), QStringLiteral("datepickEventsFrom.Visible")).isValid());
        EXPECT_FALSE(request.context.text(QStringLiteral("frmSearch"), QStringLiteral("datepickEventsTo")).isEmpty());
    };
    // For events, choice 0 leads to frmPrintObj and choice 1 to frmPrintLH, a different pair from
    // the contact list's 3 and 2.
    window->optPaper[0]->setChecked(true);
    window->cmdPrintGL_Click(0);
    window->optPaper[1]->setChecked(true);
    window->cmdPrintGL_Click(0);
    EXPECT_EQ(printed, QStringList({QStringLiteral("frmPrintObj/PrintEventContinuous"),
                                    QStringLiteral("frmPrintLH/PrintEventContinuous")}));
    EXPECT_EQ(eventTitle, QStringLiteral("On-Going Events"));
    EXPECT_EQ(rowsWhilePrinting, 2);
    EXPECT_EQ(eventPrinted, QStringLiteral("Jazz Nights/Blue Room"));
    EXPECT_EQ(window->grdEvents->Rows(), 1) << "the grid holds the events only while they print";
    EXPECT_FALSE(window->mEventsListBusy);

    window->resize(1200, 700);
    window->show();
    window->tabControlMain_Select(1);
    SaveWindowShot(window.get(), QStringLiteral("frmSearch_eventsLists"));
}

TEST_P(frmSearchListsTest, ConfirmationsAreRefusedOrPrintedOnTheConfirmationStyle)
{
    prompt.allowUnexpected();
    // The right is granted and the guest viewer is refused all the same: the kind of user counts
    // before the right.
    signIn(UserKind::GuestViewer, {QStringLiteral("Logbook:3")});
    gCurrentTab = 2;
    window->imgPrintConfirmations_DblClick();
    window->mnuContextPrintConfirmation_Click();
    signIn(UserKind::Ordinary);
    // Set again after the logon, so that the tab in force does not depend on what the logon
    // leaves.
    gCurrentTab = 2;
    window->imgPrintConfirmations_DblClick();
    window->mnuContextPrintConfirmation_Click();
    signIn(UserKind::Ordinary, {QStringLiteral("Logbook:3")});
    gCurrentTab = 2;
    window->imgPrintConfirmations_DblClick();
    // Five calls leave four texts. The two by the guest viewer bring one message between them, the
    // ordinary user without the right gets one for each call, and the last call stops at the empty
    // list.
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("As a Guest Viewer you are not\rauthorized to use this\r"
                                                          "feature."),
                                           QStringLiteral("You are not authorized to print Guest Confirmations."),
                                           QStringLiteral("You are not authorized to print Guest Confirmations."),
                                           QStringLiteral("Please <Search> for the Logbook Entries\rbefore "
                                                          "attempting to print this list.  Thank you.")}));
    EXPECT_TRUE(printed.isEmpty());

    fill(window->grdSearch[2], 11, {{QStringLiteral("Smith")}});
    window->grdSearch[2]->setRow(1); // the menu prints the row it was opened on
    // Style 1 prints through frmPrintObj and style 2 through frmPrintLH, whichever handler asks.
    gConfirmationStyle = 1;
    window->imgPrintConfirmations_DblClick();
    gConfirmationStyle = 2;
    window->mnuContextPrintConfirmation_Click();
    gConfirmationStyle = 0;
    EXPECT_EQ(printed, QStringList({QStringLiteral("frmPrintObj/PrintGuestArrivals"),
                                    QStringLiteral("frmPrintLH/PrintGuestArrivals")}));
    // The icon prints with a preview, and the menu skips it for this one print.
    EXPECT_EQ(noPreview, QList<bool>({false, true}));
    EXPECT_FALSE(window->grdSearch[2]->HighLight());
}

TEST_P(frmSearchListsTest, ConfirmationsHandOverTheListAndTheListShowsTheEntriesMarked)
{
    signIn(UserKind::Ordinary, {QStringLiteral("Logbook:3")});
    gCurrentTab = 2;
    MSFlexGrid* grid = window->grdSearch[2];
    QList<QStringList> rows;
    for (const int id : {101, 102, 103}) {
        // One empty cell for each column, so that the column names can be used as indexes straight
        // away.
        QStringList cells(LogbookGrid::kColumnCount);
        cells[LogbookGrid::LastName] = QStringLiteral("Guest ") + QString::number(id);
        cells[LogbookGrid::LogId] = QString::number(id);
        rows << cells;
    }
    fill(grid, LogbookGrid::kColumnCount, rows);
    PrintRequest seen;
    whilePrinting = [&seen](const PrintAsk& ask) {
        // The request is copied out of the hook, so its grid, row and context can still be read
        // after the print has ended.
        seen = MakePrintRequest(ask);
        // Plays the printout reporting its letters sent. Entries 101 and 103 are named and 102 is
        // not, so the middle row must stay unmarked.
        seen.entriesNotified({101, 103}, QStringLiteral("Letter sent"));
    };
    window->imgPrintConfirmations_DblClick();
    EXPECT_EQ(seen.grid.rows(), 4);
    // Row 0 stands for the whole list. The menu further down passes the row it was opened on, 2.
    EXPECT_EQ(seen.gridRow, 0);
    EXPECT_EQ(seen.context.text(QStringLiteral("frmSearch"), QStringLiteral("cmdWhich")), window->cmdWhich->text());
    EXPECT_EQ(grid->TextMatrix(1, LogbookGrid::Notify), QStringLiteral("Letter sent"));
    EXPECT_EQ(grid->TextMatrix(2, LogbookGrid::Notify), QString());
    EXPECT_EQ(grid->TextMatrix(3, LogbookGrid::Notify), QStringLiteral("Letter sent"));

    // The menu asks for its row alone; where the column shows guest ids the mark leaves it alone.
    fill(grid, LogbookGrid::kColumnCount, rows);
    grid->setRow(2);
    // From here on the column shows guest ids. The hook reports the same entries as before, so an
    // unmarked row 1 shows that the option held the mark back.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") +
                                    BooleanOptionColumn(QStringLiteral("UseGuestID")) + QStringLiteral(" = 1")));
    window->mnuContextPrintConfirmation_Click();
    EXPECT_EQ(seen.gridRow, 2);
    EXPECT_TRUE(seen.noPreviewOnce);
    EXPECT_EQ(grid->TextMatrix(1, LogbookGrid::Notify), QString());
    // Nothing of the request stays behind.
    EXPECT_FALSE(registeredPrintContext().value(QStringLiteral("frmSearch"), QStringLiteral("cmdWhich")).isValid());
}

TEST_P(frmSearchListsTest, TheItineraryButtonOpensTheWindowOfTheSearchKind)
{
    QStringList opened;
    // Two windows will open one after the other, so two handlers are queued in advance.
    for (int i = 0; i < 2; ++i) {
        prompt.onModal([&](QObject* shown) {
            opened << shown->objectName();
            return 0;
        });
    }
    signIn(UserKind::Restricted);
    gCurrentTab = 2;
    // The criterion chosen decides, whatever the prompt above the box says.
    window->selectAccess(19);
    // The label deliberately contradicts the criterion. Criterion 19 opens frmItineraryGI under a
    // last name prompt, and criterion 2 opens frmItinerary under a guest id prompt.
    window->lblSelect[2]->setText(QStringLiteral("Enter Last Name:"));
    window->cmdItinerary_Click();
    window->selectAccess(2);
    window->lblSelect[2]->setText(QStringLiteral("Enter Guest ID:"));
    window->cmdItinerary_Click();
    EXPECT_EQ(opened, QStringList({QStringLiteral("frmItineraryGI"), QStringLiteral("frmItinerary")}));
}

// Instantiates the suite; the TEST_P bodies above do not run without it.
QUORVEL_DB_TEST_SUITE(frmSearchListsTest);

} // namespace
