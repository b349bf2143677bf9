/*
 * Drives the main window through its icon, button and command handlers and checks which windows,
 * browser pages and print requests come out. A test loads the window, logs a user on with chosen
 * rights, queues the prompt's answers, calls a handler and compares what was recorded. Two
 * replacements catch what would leave the program: a URL opener that notes addresses in namespace
 * variables, and a print hook that copies the request into the fixture. Answers and modal
 * expectations must be queued before the handler runs, because it opens and closes its boxes
 * within the call.
 */
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/TextFormat.h>
#include <mainwindow/CommandIds.h>
#include <mainwindow/FeatureWindows.h>
#include <options/frmConfigOpt.h>
#include <options/frmPrintOpt.h>
#include <platform/db/Sql.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>
#include <startup/OptionReaders.h>

#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Kept outside the fixture because recordOpen is a plain function and has no object to write to.
QStringList openedAddresses;
// What recordOpen reports back. False lets a test play a workstation on which no program takes the
// address.
bool g_programTakesIt = true;

bool recordOpen(const QString& address)
{
    // The address is noted before the answer is given, so a refused address can still be compared
    // with the text the user sees.
    openedAddresses << address;
    return g_programTakesIt;
}

// Adds recorders for browser addresses, list printouts and modal windows to the main window
// fixture. The recorders are filled while a handler runs and read after it returns.
class frmSearchLauncherTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // These variables outlive a test, so the addresses and the refusal left by the previous
        // one have to go before the next handler runs.
        openedAddresses.clear();
        g_programTakesIt = true;
        SetUrlOpener(&recordOpen);
        // Takes the place of the list preview. Title and report name are joined with a slash, so
        // one string comparison covers both; the grid is kept as a pointer, to be compared by
        // identity.
        frmSearch::hooks().showListPreview = [this](const PrintAsk& ask) {
            requests << ask.reportTitle + QLatin1Char('/') + ask.reportName;
            selectionWhilePrinting = ask.selection;
            descriptionWhilePrinting = ask.description;
            gridWhilePrinting = ask.grid;
            // Calls PrintMain again from inside the running print. If the window let that call
            // through, it would come back here without end, so a single entry in 'requests' shows
            // that it was turned away.
            if (nested)
                window->PrintMain();
        };
    }
    void TearDown() override
    {
        // Takes recordOpen out again, so that code running after this test does not write into its
        // address list.
        SetUrlOpener(nullptr);
        MainWindowTest::TearDown();
    }
    // Expects a modal window: its name goes to 'shown'.
    void expectModal()
    {
        // The object name is noted rather than the title, because the tables of cases identify
        // their windows by object name. Call this before the click, since the modal window opens
        // and closes inside it.
        prompt.onModal([this](QObject* opened) {
            shown << opened->objectName();
            return 1;
        });
    }
    void resetPrompt()
    {
        // The prompt's record and 'shown' are emptied together: the loops compare both with exact
        // lists, and an entry from the round before would fail the next one.
        prompt.clear();
        shown.clear();
    }
    // Creates the folders on the way, so a caller may name a path whose folder does not exist yet.
    // The assertion leaves this helper alone; the calling test carries on after a failure.
    void writeFile(const QString& path, const QByteArray& text = "x")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The count includes the heading row: 1 means an empty list and 5 means four entries.
    void fillGrid(int index, int rows) { window->grdSearch[index]->setRows(rows); }

    // One "title/report name" entry for each request, in the order the requests came.
    QStringList requests;
    QString selectionWhilePrinting;
    QString descriptionWhilePrinting;
    // Points at the window's own grid, not at a copy, so it is good for comparing while the window
    // lives.
    QTableView* gridWhilePrinting = nullptr;
    QStringList shown;
    // Switches on the second PrintMain call inside the print hook.
    bool nested = false;
};

// One icon with the right it asks for, the text shown without that right and the window it opens.
// A null window marks an icon that opens something other than a modal window.
struct IconCase
{
    // Passed to both imgOthers_DblClick and lblOthers_Click, which take the same numbering.
    int index;
    const char* right;
    const char* refusal;
    const char* window; // shown modally when the right is held
};

// Index 4 has no row here, and index 10, the web site import, has a test of its own. The position
// of icon 6 matters to the checks after the loop, as icons 7 to 9 still run after it.
const QList<IconCase>& iconCases()
{
    static const QList<IconCase> cases = {
        {0, "Others:1", "You are not authorized to Work with Groups and Conventions.", "frmGroups"},
        {1, "Others:2", "You are not authorized to Work with Rental and Inventory Items.", "frmRental1"},
        {2, "Others:3", "You are not authorized to Work with Reservations.", "frmReservation"},
        {3, "Others:4", "You are not authorized to Work with Your Personal Message Center.", "frmEditMsgCtr"},
        {5, "Others:5", "You are not authorized to Work with the Logbook Report Writer.", nullptr},
        {6, "Others:6", "You are not authorized to Create Your Own MapPoint Map.", nullptr},
        {7, "AddOns:2", "You are not authorized to Work with Lost and Found.", "frmLostAndFound"},
        {8, "AddOns:1", "You are not authorized to Work with Key Control.", "frmKeyControl"},
        {9, "AddOns:3", "You are not authorized to Work with Timed Services.", "frmTimedService"},
    };
    return cases;
}

// Makes four calls for each icon, 36 for the nine rows: refused to an ordinary and to a restricted
// user without rights, then opened for a user holding the right and for an administrator. Refusals
// go through the picture and openings through the caption, so both handlers are exercised.
TEST_P(frmSearchLauncherTest, OthersIconsTestTheirRightForEveryoneButAdministrators)
{
    load();
    // Icon 3 needs this page. Without it, even a user with the right would get the message that
    // there is nothing to edit instead of the window.
    writeFile(gNetworkPath + QStringLiteral("WebPages/MsgCtrAB.htm"));
    for (const IconCase& c : iconCases()) {
        SCOPED_TRACE(c.index);
        for (UserKind kind : {UserKind::Ordinary, UserKind::Restricted}) {
            logOn(kind);
            resetPrompt();
            prompt.answer(Prompt::Answer::Ok);
            window->imgOthers_DblClick(c.index);
            EXPECT_EQ(prompt.texts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_TRUE(prompt.modalWindows().isEmpty());
        }
        for (bool administrator : {false, true}) {
            // The administrator is given no rights at all, so an opened window shows that the
            // right was not asked for.
            logOn(administrator ? UserKind::Administrator : UserKind::Ordinary,
                  administrator ? QStringList()
                                : QStringList{QString::fromLatin1(c.right), QStringLiteral("Administration:9")});
            resetPrompt();
            // Icons 5 and 6 open no modal window. No expectation is queued for them, and 'shown'
            // has to stay empty.
            if (c.window)
                expectModal();
            window->lblOthers_Click(c.index);
            EXPECT_TRUE(prompt.messages().isEmpty());
            EXPECT_EQ(shown, c.window ? QStringList{QString::fromLatin1(c.window)} : QStringList());
        }
    }
    // The map icon opens the map pane of the Administration tab.
    EXPECT_EQ(window->tabControlMain->currentIndex(), 6);
    // The global is compared as well as the tab control, because PrintMain chooses its list by the
    // global. Both still show what icon 6 set, so icons 7 to 9 have left the tab alone.
    EXPECT_EQ(gCurrentTab, 6);
    EXPECT_EQ(window->tabControlAdmin->currentIndex(), 7);
}

TEST_P(frmSearchLauncherTest, TheReportWriterStaysOpenBesideTheMainWindowOnce)
{
    load();
    logOn(UserKind::Administrator);
    window->imgOthers_DblClick(5);
    QDialog* writer = window->modelessWindow(FeatureWindow::ReportWriter);
    // Has to be fatal, because the next lines use the pointer.
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->isVisible());
    EXPECT_EQ(writer->windowTitle(), QStringLiteral("Logbook Report Writer"));
    window->imgOthers_DblClick(5);
    // The same pointer after the second double-click means the open window was used again and no
    // second one was built.
    EXPECT_EQ(window->modelessWindow(FeatureWindow::ReportWriter), writer);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    // A plugged-in window replaces the plain one.
    writer->close();
    // Qt destroys a window marked for later deletion when its DeferredDelete event is delivered.
    // No event loop is running here, so the event is delivered by hand; until then the closed
    // window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->modelessWindow(FeatureWindow::ReportWriter), nullptr);
    // The factory gives its dialog a name of its own, which is how the lookup below tells it from
    // the plain window. It is consulted because the earlier writer is gone; an open one would have
    // been reused.
    frmSearch::hooks().featureWindows.insert(FeatureWindow::ReportWriter, [] {
        auto* plugged = new QDialog;
        plugged->setObjectName(QStringLiteral("pluggedWriter"));
        return plugged;
    });
    window->imgOthers_DblClick(5);
    ASSERT_NE(window->modelessWindow(FeatureWindow::ReportWriter), nullptr);
    EXPECT_EQ(window->modelessWindow(FeatureWindow::ReportWriter)->objectName(), QStringLiteral("pluggedWriter"));
}

TEST_P(frmSearchLauncherTest, ThePrintOptionsButtonOpensTheReportWriterAfterTheSameRightsTest)
{
    load();
    // A print options window built on its own, so the request reaches the main window from outside
    // its own icons.
    frmPrintOpt options;
    logOn(UserKind::Ordinary);
    prompt.answer(Prompt::Answer::Ok);
    options.cmdCreateVC_Click();
    EXPECT_EQ(prompt.texts(), TextList({"You are not authorized to Work with the Logbook Report Writer."}));
    EXPECT_EQ(window->modelessWindow(FeatureWindow::ReportWriter), nullptr);
    // The ordinary user with the right comes first and the administrator without any rights
    // second; both must get the window without a message.
    for (bool administrator : {false, true}) {
        logOn(administrator ? UserKind::Administrator : UserKind::Ordinary,
              administrator ? QStringList() : QStringList{QStringLiteral("Others:5")});
        resetPrompt();
        options.cmdCreateVC_Click();
        EXPECT_TRUE(prompt.messages().isEmpty());
        QDialog* writer = window->modelessWindow(FeatureWindow::ReportWriter);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->objectName(), QStringLiteral("frmVenCom"));
        writer->close();
        // Delivers the pending deletion before the next round. Otherwise the administrator's round
        // could find the writer left by the ordinary user's and pass without opening one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(frmSearchLauncherTest, MessagePageAndWebSiteImportNeedWhatTheyWorkOn)
{
    load();
    // The right for icon 3 is granted, so the message that follows is about the missing page and
    // not about authorization.
    logOn(UserKind::Ordinary, {QStringLiteral("Others:4")});
    prompt.answer(Prompt::Answer::Ok);
    window->imgOthers_DblClick(3);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You have not created your personal message DayBook.\r"
                                                         "There is nothing to edit.  Thank you.")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // The import program writes a mark; "No" starts nothing.
    const QString mark = root + QStringLiteral("imported");
    writeFile(gNetworkPath + QStringLiteral("WebImport"), "#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n");
    // A newly written file is not executable, so the owner's execute bit is added. The read bit is
    // needed too, because the shell has to read the script it runs.
    QFile::setPermissions(gNetworkPath + QStringLiteral("WebImport"), QFile::ReadOwner | QFile::ExeOwner);
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    // The user still holds Others:4 alone, and icon 10 asks its question all the same: it needs a
    // logged-on user but no right of its own.
    window->imgOthers_DblClick(10);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Do you wish to process the Web Site Import?")});
    EXPECT_FALSE(QFile::exists(mark));

    prompt.clear();
    // The answers are used in order: Yes for the question before the import, Ok for the notice
    // after it.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window->imgOthers_DblClick(10);
    EXPECT_TRUE(QFile::exists(mark)); // waited for the program to end
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("The Web Site Import process has completed."));

    // Nobody logged on: no import.
    window->Logon(false);
    prompt.clear();
    // No answer is queued, because without a user the icon does nothing and shows neither question
    // nor refusal.
    window->imgOthers_DblClick(10);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmSearchLauncherTest, OptionButtonsTestTheirRightExceptForAdministratorsAndRestrictedUsers)
{
    struct Case
    {
        // A pointer to member, so the table can name the button before it is looked up; it is
        // applied to w->admin() in the checks.
        QPushButton* SearchAdminPart::*button;
        void (frmSearch::*click)();
        const char* right;
        const char* refusal;
        const char* window;
        // False for the print options, which stay open beside the main window and so never pass
        // through the modal handler.
        bool modal;
    };
    const char* featureRefusal = "You are not authorized to use this Administration feature.";
    const QList<Case> cases = {
        {&SearchAdminPart::cmdConfigOpt, &frmSearch::cmdConfigOpt_Click, "Administration:10", featureRefusal,
         "frmConfigOpt", true},
        {&SearchAdminPart::cmdPrintOpt, &frmSearch::cmdPrintOpt_Click, "Administration:11", featureRefusal,
         "frmPrintOpt", false},
        {&SearchAdminPart::cmdInterOpt, &frmSearch::cmdInterOpt_Click, "Administration:12", featureRefusal,
         "frmInterfaceOpt", true},
        {&SearchAdminPart::cmdStaff, &frmSearch::cmdStaff_Click, "Administration:5",
         "You are not authorized to Maintain Staff Information.", "frmStaffPlus", true},
    };
    frmSearch* w = load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        logOn(UserKind::Administrator);
        // Puts the bold mark on cmdSelect[0] first. The refused click below must leave it there,
        // and the first successful click must move it to the option button.
        w->cmdSelect_Click(0);
        logOn(UserKind::Ordinary);
        resetPrompt();
        prompt.answer(Prompt::Answer::Ok);
        (w->*c.click)();
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_TRUE(w->cmdSelect[0]->font().bold());
        EXPECT_FALSE((w->admin().*c.button)->font().bold());

        for (UserKind kind : {UserKind::Restricted, UserKind::Administrator, UserKind::Ordinary}) {
            logOn(kind, {QString::fromLatin1(c.right)});
            resetPrompt();
            // The three modal windows need an expectation in each round. The print options get
            // none, and 'shown' must then be empty.
            if (c.modal)
                expectModal();
            (w->*c.click)();
            EXPECT_TRUE(prompt.messages().isEmpty());
            EXPECT_EQ(shown, c.modal ? QStringList{QString::fromLatin1(c.window)} : QStringList());
            EXPECT_TRUE((w->admin().*c.button)->font().bold());
            EXPECT_FALSE(w->cmdSelect[0]->font().bold());
        }
    }
    // The print options stay open beside the main window, once.
    QDialog* printOptions = w->modelessWindow(FeatureWindow::PrintOptions);
    ASSERT_NE(printOptions, nullptr);
    EXPECT_EQ(printOptions->objectName(), QStringLiteral("frmPrintOpt"));
    EXPECT_TRUE(printOptions->windowTitle().contains(QStringLiteral("Print Options")));

    // After the configuration window the message commands follow the Whiteboard option.
    frmSearch::hooks().featureWindows.insert(FeatureWindow::ConfigOptions, [this] {
        // The option changes while the configuration window is being opened, so the window shows
        // the right commands only if it reads the option again afterwards. With the value at 1 the
        // Message Center replaces the Whiteboard.
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ReplaceWB = 1"));
        return CreatePlaceholderWindow(FeatureWindow::ConfigOptions);
    });
    logOn(UserKind::Administrator);
    expectModal();
    w->cmdConfigOpt_Click();
    EXPECT_TRUE(w->isCommandVisible(CommandId::MessageCenter));
    EXPECT_FALSE(w->isCommandVisible(CommandId::Whiteboard));

    // While the log-off resets the tab the staff button asks for no right.
    logOn(UserKind::Ordinary);
    // The user has no rights at this point, so the staff window can open only because this flag
    // skips the test.
    w->mLogOffReset = true;
    resetPrompt();
    expectModal();
    w->cmdStaff_Click();
    w->mLogOffReset = false;
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmStaffPlus")});
}

TEST_P(frmSearchLauncherTest, ASavedConfigurationEmptiesTheContactGridAndNamesItsCityColumn)
{
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    fillGrid(0, 5);
    frmSearch::hooks().featureWindows.insert(FeatureWindow::ConfigOptions, [] {
        auto* options = new frmConfigOpt;
        // Loads the options before the window is handed over, so the handler below changes a form
        // that is already filled.
        options->Form_Load();
        return options;
    });
    prompt.onModal([](QObject* opened) {
        // The cast holds because the factory above returns a frmConfigOpt.
        auto* options = static_cast<frmConfigOpt*>(opened);
        options->optCityCross[1]->setChecked(true);
        options->cmdSaveOptions_Click();
        return 0;
    });
    w->cmdConfigOpt_Click();
    // The grid had five rows, a heading and four contacts; saving leaves the heading alone.
    EXPECT_EQ(w->grdSearch[0]->Rows(), 1);
    // Row 0 is the heading, and column 3 takes its name from the choice of optCityCross[1].
    EXPECT_EQ(w->grdSearch[0]->TextMatrix(0, 3), QStringLiteral("Cross Streets"));
    EXPECT_FALSE(frmConfigOpt::hooks().optionsSaved); // unplugged once the window is closed
}

TEST_P(frmSearchLauncherTest, CommandsOpenTheirWindowsAfterTheirRightsTest)
{
    struct Case
    {
        int command;
        const char* right; // for ordinary users
        const char* refusal;
        const char* window;
    };
    // The Whiteboard and the Message Center share right, refusal and window. The query console has
    // no right to test, so its null entries skip the refusal part of the loop.
    const QList<Case> cases = {
        {CommandId::Export, "Globals:9", "You are not authorized to work with Logbook Export.", "frmExport"},
        {CommandId::QuickViewer, "Globals:4", "You are not authorized to use the Quick Viewer.", "frmQuickViewer"},
        {CommandId::Whiteboard, "Globals:3", "You are not authorized to view the Whiteboard/Message Center.",
         "frmNewsNote"},
        {CommandId::MessageCenter, "Globals:3", "You are not authorized to view the Whiteboard/Message Center.",
         "frmNewsNote"},
        {CommandId::QueryMaster, nullptr, nullptr, "frmQMaster"},
    };
    frmSearch* w = load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (c.right) {
            logOn(UserKind::Ordinary);
            resetPrompt();
            prompt.answer(Prompt::Answer::Ok);
            w->CommandBarMain_Execute(c.command);
            EXPECT_EQ(prompt.texts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_TRUE(prompt.modalWindows().isEmpty());
        }
        for (UserKind kind : {UserKind::Restricted, UserKind::Ordinary}) {
            logOn(kind, c.right ? QStringList{QString::fromLatin1(c.right)} : QStringList());
            resetPrompt();
            expectModal();
            // Set back a whole day after the logon, so a time within the last five seconds can
            // only come from the command itself.
            gLastActivity = QDateTime::currentDateTime().addDays(-1);
            w->CommandBarMain_Execute(c.command);
            EXPECT_TRUE(prompt.messages().isEmpty());
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.window)});
            // The export is left out, so this test says nothing about the activity time after it.
            if (c.command != CommandId::Export) {
                EXPECT_LT(gLastActivity.secsTo(QDateTime::currentDateTime()), 5);
            }
        }
    }

    // The quick viewer asks for a logon first; a cancelled logon ends the request quietly.
    w->Logon(false);
    cancelLogon();
    resetPrompt();
    // The rounds above may have opened logon windows already, so the check counts from here.
    const int logonsBefore = logonWindows;
    w->CommandBarMain_Execute(CommandId::QuickViewer);
    EXPECT_EQ(logonWindows, logonsBefore + 1);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());

    // After the About window the query console is hidden, also from those who saw it.
    logonAs(QStringLiteral("Support Profile"), true);
    w->Logon(true);
    // Without this the last check would also pass for a command that had never been visible.
    ASSERT_TRUE(w->isCommandVisible(CommandId::QueryMaster));
    resetPrompt();
    expectModal();
    w->CommandBarMain_Execute(CommandId::About);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmAbout")});
    EXPECT_FALSE(w->isCommandVisible(CommandId::QueryMaster));
}

TEST_P(frmSearchLauncherTest, WebPagesAndTheMakersPagesOpenInTheBrowser)
{
    // ANN has a mail address, while BOB's is a single blank, which has to count as none.
    Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, EmailAddress) VALUES "
                                   "('ANN', 'AB', 'Ann Baker', 'ann@hotel.example'), ('BOB', 'BC', 'Bob Carr', ' ')"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = 'Grand Hotel & Spa' "
                                   "WHERE StringName = 'ConfirmationLine1'"));
    // The heading for language 2. The one for language 0 is the ConfirmationLine1 value set above,
    // so the two addresses below show which source was read.
    SetValueFromKey(QStringLiteral("CFText1_2"), QStringLiteral("Grand Hôtel"));
    frmSearch* w = load();

    logOn(UserKind::Ordinary);
    prompt.answer(Prompt::Answer::Ok);
    w->CommandBarMain_Execute(CommandId::WebPages);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to view the Quorvel Web Pages.")});
    EXPECT_TRUE(openedAddresses.isEmpty());
    // A restricted user without rights gets the page that an ordinary user without rights was just
    // refused.
    logOn(UserKind::Restricted);
    writeFile(gNetworkPath + QStringLiteral("WebPages/Index.htm"));
    w->CommandBarMain_Execute(CommandId::WebPages);
    EXPECT_EQ(openedAddresses, QStringList{gNetworkPath + QStringLiteral("WebPages/Index.htm")});

    // The database hands out the ids, so they are looked up by profile instead of being assumed.
    const auto idOf = [this](const char* profile) {
        return Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = ?"),
                           {QString::fromLatin1(profile)})
            ->toInt();
    };
    // Common to both help addresses. They are compared by their ending, which keeps the test
    // independent of where the page lives.
    const QString tail = QStringLiteral("&application=Quorvel&code=Hq3Lr8VnZt2Kp9SxYm4Wj");
    gConciergeID = idOf("ANN");
    gLanguageID = 0;
    openedAddresses.clear();
    w->CommandBarMain_Execute(CommandId::HelpOnline);
    ASSERT_EQ(openedAddresses.size(), 1);
    // Blanks become plus signs and other special characters a percent sign with the hexadecimal
    // code: "&" turns into %26, "@" into %40 and even the full stop into %2E.
    EXPECT_TRUE(openedAddresses[0].endsWith(
        QStringLiteral("?fromSite=Grand+Hotel+%26+Spa&loginUser=ann%40hotel%2Eexample") + tail))
        << openedAddresses[0].toStdString();
    // Another language names the site by its own heading; a user without an address by name.
    gConciergeID = idOf("BOB");
    gLanguageID = 2;
    openedAddresses.clear();
    w->CommandBarMain_Execute(CommandId::HelpOnline);
    ASSERT_EQ(openedAddresses.size(), 1);
    // The accented letter is sent as the single Latin-1 byte F4; UTF-8 would have given the two
    // bytes C3 B4.
    EXPECT_TRUE(openedAddresses[0].endsWith(QStringLiteral("?fromSite=Grand+H%F4tel&loginUser=Bob+Carr") + tail))
        << openedAddresses[0].toStdString();
    gLanguageID = 0;

    openedAddresses.clear();
    for (int command : {CommandId::Tutorials, CommandId::Website, CommandId::RemoteSupport})
        w->CommandBarMain_Execute(command);
    EXPECT_EQ(openedAddresses.size(), 3);
    // A set drops duplicates, so a size of 3 proves that no two commands lead to the same address.
    EXPECT_EQ(QSet<QString>(openedAddresses.cbegin(), openedAddresses.cend()).size(), 3);
}

// Every page of the Tools and Help commands: where nothing opens it, the user hears what is
// missing rather than seeing nothing happen.
TEST_P(frmSearchLauncherTest, APageThatCannotBeOpenedSaysWhatIsMissing)
{
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    const QString index = gNetworkPath + QStringLiteral("WebPages/Index.htm");
    // Makes sure the page is missing; removing a file that is not there does no harm.
    QFile::remove(index);
    prompt.answer(Prompt::Answer::Ok);
    w->CommandBarMain_Execute(CommandId::WebPages);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("The Quorvel Web Pages have not been set up: there is no file ") + index +
                          QLatin1Char('.')});
    EXPECT_TRUE(openedAddresses.isEmpty());

    // The page has to exist now. Otherwise the command would stop at the missing file and never
    // reach the opener that refuses.
    writeFile(index);
    g_programTakesIt = false;
    for (int command : {CommandId::WebPages, CommandId::HelpOnline, CommandId::Tutorials, CommandId::Website,
                        CommandId::RemoteSupport}) {
        SCOPED_TRACE(command);
        openedAddresses.clear();
        resetPrompt();
        prompt.answer(Prompt::Answer::Ok);
        w->CommandBarMain_Execute(command);
        ASSERT_EQ(openedAddresses.size(), 1);
        ASSERT_EQ(prompt.texts().size(), 1);
        // Only the beginning is compared, and it must name the very address that was tried.
        EXPECT_TRUE(
            prompt.texts()[0].startsWith(QStringLiteral("No program on this workstation opens ") + openedAddresses[0]))
            << prompt.texts()[0].toStdString();
    }
}

TEST_P(frmSearchLauncherTest, PrintMainRequestsTheListOfTheCurrentTab)
{
    const QString notAvailable = QStringLiteral("Print feature is not available for this panel.");
    frmSearch* w = load();

    // Without the print right every tab refuses.
    logOn(UserKind::Ordinary);
    // The lists are never looked at here: the refusal is the same for empty tabs and for tabs
    // without any printout.
    for (int tab = 0; tab <= 6; ++tab) {
        gCurrentTab = tab;
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->CommandBarMain_Execute(CommandId::PrintMenu);
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Print Search Lists.")}) << tab;
    }
    EXPECT_TRUE(requests.isEmpty());

    // An empty list is told, not printed; the profile list's own report tells it (the printouts' tests).
    struct Case
    {
        int tab;
        // Row counts for grids 3 and 4, headings included. Other tabs leave both at 1.
        int rows3;
        int rows4;
        QStringList requested;
        QString notice;
    };
    // Tab 3 holds two lists. Counts of 1 and 5 give the notice although the second grid has four
    // entries, 4 and 1 print the messages alone, and 4 and 5 print both in that order. Tab 5 makes
    // its request without looking at these grids.
    const QList<Case> cases = {
        {0, 1, 1, {}, NothingToPrintText()},
        {4, 1, 1, {}, notAvailable},
        {6, 1, 1, {}, notAvailable},
        {5, 1, 1, {QStringLiteral("Profile List/PrintProfileList")}, {}},
        {3, 1, 5, {}, NothingToPrintText()},
        {3, 4, 1, {QStringLiteral("Logbook Messages/PrintLogbookMessages")}, {}},
        {3,
         4,
         5,
         {QStringLiteral("Logbook Messages/PrintLogbookMessages"), QStringLiteral("Message List/PrintMessageList")},
         {}},
    };
    logOn(UserKind::Ordinary, {QStringLiteral("Globals:1")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        gCurrentTab = c.tab;
        fillGrid(3, c.rows3);
        fillGrid(4, c.rows4);
        requests.clear();
        prompt.clear();
        if (!c.notice.isEmpty())
            prompt.answer(Prompt::Answer::Ok);
        w->CommandBarMain_Execute(CommandId::PrintToolbar);
        EXPECT_EQ(requests, c.requested);
        EXPECT_EQ(prompt.texts(), c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
    }

    // A list with rows carries its search description and grid; a nested call only stamps the activity.
    gCurrentTab = 1;
    fillGrid(1, 3);
    w->mSelectionText = QStringLiteral("Events from 2026/05/01");
    requests.clear();
    nested = true;
    // Set back so that the stamp of this very call can be recognized below.
    gLastActivity = QDateTime::currentDateTime().addDays(-1);
    w->PrintMain();
    EXPECT_EQ(requests, QStringList{QStringLiteral("Event List/PrintEventList")});
    // The search text reaches the request twice, as description and as selection; the event and
    // contact lists both fill the selection.
    EXPECT_EQ(descriptionWhilePrinting, QStringLiteral("Events from 2026/05/01"));
    // The event list heads every page with the search.
    EXPECT_EQ(selectionWhilePrinting, QStringLiteral("Events from 2026/05/01"));
    EXPECT_EQ(gridWhilePrinting, w->grdSearch[1]);
    EXPECT_LT(gLastActivity.secsTo(QDateTime::currentDateTime()), 5);

    // So does the contact list.
    nested = false;
    gCurrentTab = 0;
    fillGrid(0, 3);
    w->mSelectionText = QStringLiteral("Where Keyword is Dining");
    requests.clear();
    w->PrintMain();
    EXPECT_EQ(requests, QStringList{QStringLiteral("Contact List/PrintContactList")});
    EXPECT_EQ(selectionWhilePrinting, QStringLiteral("Where Keyword is Dining"));
}

TEST_P(frmSearchLauncherTest, TheLogbookListCarriesItsSearchTheElementSwitchesAndTheCheckMark)
{
    frmSearch* w = load();
    logOn(UserKind::Ordinary, {QStringLiteral("Globals:1")});
    QHash<QString, QVariant> seen;
    // Replaces the fixture's recorder for this test, because the control values have to be read
    // from the registered context while the print is running.
    frmSearch::hooks().showListPreview = [&seen](const PrintAsk& ask) {
        const PrintContext& context = registeredPrintContext();
        for (const char* control : {"chkElement", "cboCategory.ListIndex", "imgCheckMark", "cmdWhich"})
            seen.insert(QLatin1String(control), context.value(QStringLiteral("frmSearch"), QLatin1String(control)));
        seen.insert(QStringLiteral("selection"), ask.selection);
        seen.insert(QStringLiteral("report"), ask.reportName);
    };
    gCurrentTab = 2;
    fillGrid(2, 3);
    w->mSelectionText = QStringLiteral("Reference Date from 2026/05/01");
    w->cboCategory->addItems({QStringLiteral("Dinner"), QStringLiteral("Spa")});
    // The list index travels as a number, so the second entry must arrive as 1.
    w->cboCategory->setCurrentIndex(1);
    w->chkElement->setChecked(true);
    w->PrintMain();
    EXPECT_EQ(seen.value(QStringLiteral("report")).toString(), QStringLiteral("PrintLogbookList"));
    EXPECT_EQ(seen.value(QStringLiteral("selection")).toString(), QStringLiteral("Reference Date from 2026/05/01"));
    EXPECT_EQ(seen.value(QStringLiteral("chkElement")).toInt(), 1);
    EXPECT_EQ(seen.value(QStringLiteral("cboCategory.ListIndex")).toInt(), 1);
    // The picture is handed over although its label is hidden on the window, as the next line
    // checks.
    EXPECT_FALSE(seen.value(QStringLiteral("imgCheckMark")).value<QImage>().isNull());
    EXPECT_TRUE(w->imgCheckMark->isHidden());
}

// TEST_P only defines test patterns; without an instantiation of the suite none of them would run.
QUORVEL_DB_TEST_SUITE(frmSearchLauncherTest);

} // namespace
