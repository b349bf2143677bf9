/*
 * Drives the lost-and-found list window through its event handlers and checks captions, grid,
 * message boxes and counters afterwards. The fixture replaces the window's hooks with lambdas over
 * its own members, so a test sets those members, calls open() and then clicks. Answers to message
 * boxes are queued on prompt before the click that raises them, and the texts are read back after
 * it. Hooks, program-end handler, URL opener and logon globals outlive a single test, so SetUp
 * installs them and TearDown puts them back. The expected row counts of the grid include its
 * heading row.
 */
#include "LostFoundFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/modDatabaseOther.h>
#include <lostfound/frmLostAndFound.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintObj.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/ProgramEnd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

// Paths handed to the URL opener. It lives outside the fixture because the opener is installed as
// a plain function, which cannot capture the fixture; SetUp empties it for each test.
QStringList g_opened;

// Takes the place of the opener, so a click on a photograph leaves a trace here instead of
// starting a viewer. The true tells the caller that the path was opened.
bool recordOpen(const QString& path)
{
    g_opened << path;
    return true;
}

// Some members are inputs that a test sets (programName, rights, logonAs, itemWindowChanged), the
// others record what the window asked for. The hooks read the inputs at each call, so a test may
// change them while a window is open.
class frmLostAndFoundTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        gConciergeName = QStringLiteral("Ann Bell");
        StoreLogonFlags(false, gRestricted);
        // Each of the four lists gets the same eight values, 32 rows in all, so a test can use
        // "Safe" or "Held" without minding which list the value belongs to.
        for (const char* list : {"LFCategory", "LFLocation", "Disposal", "LFStorage"}) {
            for (const char* value : {"Jewelry", "Clothing", "Lobby", "Garage", "Held", "Returned", "Safe", "Closet"})
                ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                      {QLatin1String(list), QLatin1String(value)}));
        }
        frmLostAndFound::Hooks& hooks = frmLostAndFound::hooks();
        hooks.programName = [this] { return programName; };
        // Rights exist for the "AddOns" area alone. A window that asked about another area would
        // be refused here whatever the list holds.
        hooks.userRight = [this](const QString& area, int position) {
            return area == QLatin1String("AddOns") && rights.contains(position);
        };
        // The hook returns nothing; the window learns the outcome from the globals. An empty
        // logonAs plays a cancelled logon and leaves the name untouched, while a filled one
        // becomes the name of the user.
        hooks.showLogon = [this] {
            ++logons;
            if (logonAs.isEmpty()) {
                gSuppressLogon = true; // as the logon window's Cancel leaves it
                return;
            }
            gConciergeName = logonAs;
            gConciergeInitials = QStringLiteral("CD");
        };
        hooks.updateLogoffDate = [this] { ++logoffs; };
        // The returned flag tells the list whether the item window changed data; true makes it
        // search again.
        hooks.showItemWindow = [this](LostFoundItemWindow kind, QWidget*) {
            opened.append(kind);
            return itemWindowChanged;
        };
        // Counted instead of carried out, because a real program end would take the test run with
        // it.
        SetProgramEndHandler([this] { ++programEnds; });
        SetUrlOpener(&recordOpen);
        g_opened.clear();
    }
    void TearDown() override
    {
        // The hooks installed by SetUp capture this fixture, so they must be gone before it is
        // destroyed; a later call through them would reach a dead object.
        frmLostAndFound::hooks() = frmLostAndFound::defaultHooks();
        SetProgramEndHandler(nullptr);
        SetUrlOpener(nullptr);
        // A test may end with a cancelled logon, as the one by the safe picture does, which leaves
        // this flag set. Left standing, it would swallow the first logon of a later test.
        gSuppressLogon = false;
        gSession.clearLogon();
        LostFoundFixture::TearDown();
    }

    std::unique_ptr<frmLostAndFound> open()
    {
        // The load is called by hand and the window is not shown. The tests therefore ask
        // isHidden() of its controls; isVisible() would be false for each of them while the window
        // itself is not on screen.
        auto window = std::make_unique<frmLostAndFound>();
        window->Form_Load();
        return window;
    }
    // A found-item list of the items given, searched with "None".
    void listFound(frmLostAndFound& w)
    {
        // Kinds are numbered 0 for lost, 1 for found and 2 for disposed items.
        w.optSelect_Click(1);
        w.cmdSearch_Click();
    }

    QString programName = QStringLiteral("Kestal");
    // Right 2 lets a user in but does not let him add items; with an empty list the stand-alone
    // user is turned away.
    QList<int> rights{2};
    QString logonAs;
    bool itemWindowChanged = false;
    int logons = 0;
    int logoffs = 0;
    int programEnds = 0;
    QList<LostFoundItemWindow> opened;
};

TEST_P(frmLostAndFoundTest, TheProgramNameChoosesDeskOrStandAloneMode)
{
    struct Case
    {
        const char* name;
        const char* close;
        bool safeShown;
    };
    // The name is compared with regard to case: "kestal" already counts as stand-alone. "@Kestal"
    // lies between the two modes, with "Exit" on the button but no safe picture.
    for (const Case& c : {Case{"Kestal", "Close", false}, Case{"@Kestal", "Exit", false}, Case{"kestal", "Exit", true},
                          Case{"QrLostFound", "Exit", true}}) {
        SCOPED_TRACE(c.name);
        programName = QLatin1String(c.name);
        auto w = open();
        w->Form_Activate();
        EXPECT_EQ(w->pbClose->text(), QLatin1String(c.close));
        EXPECT_EQ(!w->imgSafe[0]->isHidden(), c.safeShown);
        EXPECT_TRUE(w->imgSafe[1]->isHidden());
        // The desk's user stays logged on: no logon in either mode.
        EXPECT_EQ(logons, 0);
    }
}

TEST_P(frmLostAndFoundTest, StandAloneLogsOnAndOffByItsSafePictures)
{
    programName = QStringLiteral("QrLostFound");
    auto w = open();
    logonAs = QStringLiteral("Carl Dunn");
    // Picture 0 logs on and picture 1 logs off. One of the two shows at a time, so the visible one
    // tells whether somebody is logged on.
    w->imgSafe_DblClick(0);
    EXPECT_EQ(logons, 1);
    EXPECT_TRUE(w->imgSafe[0]->isHidden());
    EXPECT_FALSE(w->imgSafe[1]->isHidden());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Work with Lost and Found Items - Carl Dunn - ")));
    w->imgSafe_DblClick(1);
    EXPECT_EQ(logoffs, 1);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Work with Lost and Found Items"));
    EXPECT_FALSE(w->imgSafe[0]->isHidden());
    EXPECT_TRUE(w->imgSafe[1]->isHidden());
    // Logged off, the next activation asks again.
    w->Form_Activate();
    EXPECT_EQ(logons, 2);
    EXPECT_EQ(programEnds, 0);
}

TEST_P(frmLostAndFoundTest, ACancelledLogonAtActivationEndsTheProgramOnce)
{
    programName = QStringLiteral("QrLostFound");
    auto w = open();
    // With the name cleared and logonAs left empty, the activation asks for a logon and the hook
    // answers as cancelled, which sets gSuppressLogon.
    gConciergeName.clear();
    w->Form_Activate();
    EXPECT_EQ(logons, 1);
    EXPECT_EQ(programEnds, 1);
    // The logon window closing activates the window once more: no second logon, no second end.
    SetProgramEndHandler([this] { ++programEnds; });
    programEnds = 0;
    // The flag left by the cancel is used up here: this activation skips the logon and resets the
    // flag, so it holds back one activation and not all later ones.
    w->Form_Activate();
    EXPECT_EQ(logons, 1);
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(gSuppressLogon);
    // A cancelled logon by the safe picture leaves the window open with nobody logged on.
    w->imgSafe_DblClick(0);
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(w->imgSafe[0]->isHidden());
}

TEST_P(frmLostAndFoundTest, AStandAloneUserWithoutTheRightIsRefusedAndTheProgramEnds)
{
    programName = QStringLiteral("QrLostFound");
    rights.clear();
    auto w = open();
    // The logon itself goes through; the refusal comes from the test of the rights that follows
    // it, so a known name alone does not admit the user.
    logonAs = QStringLiteral("Carl Dunn");
    prompt.answer(Prompt::Answer::Ok);
    w->imgSafe_DblClick(0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Work with Lost and Found.")});
    EXPECT_EQ(programEnds, 1);
}

TEST_P(frmLostAndFoundTest, TheAdministrationPageAndAddFollowTheRights)
{
    struct Case
    {
        const char* label;
        bool administrator;
        QList<int> rights;
        bool adminPage;
        bool mayAdd;
    };
    // The administrator holds no rights at all and passes on the flag alone. The second case
    // grants 10 and 12 together; that 10 without 12 is enough for adding shows in the double-click
    // test.
    for (const Case& c :
         {Case{"administrator", true, {}, true, true}, Case{"right 12 and 10", false, {12, 10}, true, true},
          Case{"plain user", false, {2}, false, false}}) {
        SCOPED_TRACE(c.label);
        // Flag and rights must be in place before open(), because the load decides whether the
        // administration page is visible.
        StoreLogonFlags(c.administrator, gRestricted);
        rights = c.rights;
        opened.clear();
        prompt.clear();
        auto w = open();
        EXPECT_EQ(w->tabMain->isTabVisible(1), c.adminPage);
        // The set-up fills the page whoever sees it.
        EXPECT_GT(w->cboDefault->count(), 0);
        if (!c.mayAdd)
            prompt.answer(Prompt::Answer::Ok);
        w->cmdAdd_Click();
        EXPECT_EQ(opened,
                  c.mayAdd ? QList<LostFoundItemWindow>{LostFoundItemWindow::Found} : QList<LostFoundItemWindow>{});
        EXPECT_EQ(prompt.texts().size(), c.mayAdd ? 0 : 1);
        // An id of 0 in lblItemID stands for a new item when the item window is opened.
        if (c.mayAdd)
            EXPECT_EQ(w->lblItemID->text(), QStringLiteral("0"));
    }
}

TEST_P(frmLostAndFoundTest, ADoubleClickOpensTheRowsItemInTheWindowOfItsKind)
{
    const qint32 scarf = addFound(foundItem(QStringLiteral("Scarf")));
    ItemRecord ring = foundItem(QStringLiteral("Ring"));
    // The disposed date alone moves the ring from the found list to the disposed list, hence the
    // two rows below: the heading and the scarf.
    ring.disposedDate = QStringLiteral("2031/03/02");
    const qint32 disposed = addFound(ring);
    auto w = open();
    listFound(*w);
    ASSERT_EQ(w->grdSearch->Rows(), 2);
    EXPECT_EQ(w->lblCounter->text(), QStringLiteral("1 Entry was selected."));
    // Row 0 is the heading. A double-click there must open nothing, though the grid reports a
    // valid cell.
    w->grdSearch->setMouseCell(0, 1);
    w->grdSearch_DblClick();
    EXPECT_TRUE(opened.isEmpty());
    // An item window that changed the data has the list searched again.
    addFound(foundItem(QStringLiteral("Hat")));
    itemWindowChanged = true;
    // The hat was stored after the last search, so the grid can reach three rows only by searching
    // again once the item window reports a change.
    w->grdSearch->setMouseCell(1, 2);
    w->grdSearch_DblClick();
    EXPECT_EQ(w->lblItemID->text(), QString::number(scarf));
    EXPECT_EQ(opened, QList<LostFoundItemWindow>{LostFoundItemWindow::Found});
    EXPECT_EQ(w->grdSearch->Rows(), 3);

    w->optSelect_Click(2);
    EXPECT_TRUE(w->cmdAdd->isHidden());
    w->cmdSearch_Click();
    w->grdSearch->setMouseCell(1, 0);
    w->grdSearch_DblClick();
    EXPECT_EQ(w->lblItemID->text(), QString::number(disposed));
    EXPECT_EQ(opened.last(), LostFoundItemWindow::Disposed);
    w->optSelect_Click(0);
    EXPECT_EQ(w->cmdAdd->text(), QStringLiteral("&Add a Lost Item"));
    // Granted while the window is open: the Add button asks for the right at the click and not at
    // the load.
    rights << 10;
    w->cmdAdd_Click();
    EXPECT_EQ(opened.last(), LostFoundItemWindow::Lost);
}

TEST_P(frmLostAndFoundTest, PrintingAsksForTheListOfTheKindShown)
{
    auto w = open();
    listFound(*w);
    // An empty list prints nothing and says so.
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->pbPrint_Click();
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    addFound(foundItem(QStringLiteral("Scarf")));
    // The scarf has to be searched for before it can be printed, as the report takes its rows from
    // the grid.
    w->cmdSearch_Click();
    QStringList asked;
    // The handler receives the preview window in place of a user and reads the request from it;
    // its return value serves as the result of the modal window.
    prompt.onModal([&asked](QObject* window) {
        auto* preview = qobject_cast<frmPrintObj*>(window);
        EXPECT_NE(preview, nullptr);
        if (preview) {
            asked << preview->request().reportName << preview->request().reportTitle;
            // The grid travels to the report as a snapshot, filed under the window's name and the
            // control's name. Both strings must match for the value to be found.
            const GridSnapshot grid = preview->request()
                                          .context.value(QStringLiteral("frmLostAndFound"), QStringLiteral("grdSearch"))
                                          .value<GridSnapshot>();
            asked << grid.text(0, 3) << grid.text(1, 2);
        }
        return 0;
    });
    w->pbPrint_Click();
    // The title is the number of the kind, here 1 for found items. The last two values are the
    // heading of column 3 and the description in the first item's row.
    EXPECT_EQ(asked, TextList({"PrintLostFoundList", "1", "Date Found", "Scarf"}));
}

TEST_P(frmLostAndFoundTest, EachKindOffersItsOptionsAndTheSearchChecksTheCriterion)
{
    auto w = open();
    EXPECT_EQ(w->itemKind(), 1);
    EXPECT_EQ(w->searchOption(), 7);
    EXPECT_EQ(w->grdSearch->Cols(), 9);
    // Column 6 is part of the grid but has no width, so the user does not see it and the column
    // numbers after it still count it.
    EXPECT_EQ(w->grdSearch->ColWidth(6), 0);
    w->optSelect_Click(0);
    EXPECT_TRUE(w->optSearch[4]->isHidden());
    EXPECT_TRUE(w->optSearch[5]->isHidden());
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 5), QStringLiteral("Name"));
    w->optSelect_Click(2);
    EXPECT_EQ(w->optSearch[3]->text(), QStringLiteral("Last Name"));
    EXPECT_EQ(w->grdSearch->Cols(), 7);

    struct Case
    {
        int kind;
        int option;
        const char* first;
        const char* last;
        const char* message;
    };
    // Option 1 takes dates, 0 and 5 take text, 2 and 4 a choice from a list, and each group has
    // its own message. Three spaces count as nothing entered, and February 30 is refused as no
    // real day. The last case must stay last: the check after the loop reads the dates it leaves
    // behind.
    for (const Case& c :
         {Case{1, 0, "   ", "", "Please enter your selection criteria."},
          Case{1, 5, "", "", "Please enter your selection criteria."},
          Case{0, 5, "", "", nullptr}, // not offered for lost items: no criterion
          Case{1, 1, "2/30/2031", "", "Please enter a valid date."},
          Case{2, 1, "3/1/2031", "soon", "Please enter a valid date."},
          Case{1, 2, "", "", "Please select your selection criteria."},
          Case{2, 4, "", "", "Please select your selection criteria."}, Case{1, 1, "3/1/2031", "", nullptr}}) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.option));
        prompt.clear();
        w->optSelect_Click(c.kind);
        w->optSearch_Click(c.option);
        w->txtSelect[0]->setText(QLatin1String(c.first));
        w->txtSelect[1]->setText(QLatin1String(c.last));
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        w->cmdSearch_Click();
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
    }
    // A first date alone searches that one day.
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("3/1/2031"));
}

TEST_P(frmLostAndFoundTest, TheTagOptionSearchesTheItemIdWhenTheSiteSaysSo)
{
    const qint32 scarf = addFound(foundItem(QStringLiteral("Scarf")));
    addFound(foundItem(QStringLiteral("Hat")));
    // Set before open(), because the caption of option 5 is settled when the window loads.
    SetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QStringLiteral("1"));
    auto w = open();
    EXPECT_EQ(w->optSearch[5]->text(), QStringLiteral("Item ID"));
    w->optSearch_Click(5);
    EXPECT_EQ(w->lblSelect->text(), QStringLiteral("Item ID:"));
    w->txtSelect[0]->setText(QString::number(scarf));
    w->cmdSearch_Click();
    ASSERT_EQ(w->grdSearch->Rows(), 2);
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 2), QStringLiteral("Scarf"));
}

TEST_P(frmLostAndFoundTest, HeadingsSortTheListAndARightClickOpensOnlyAPhotoOfTheFolder)
{
    ASSERT_TRUE(QDir().mkpath(gNetworkPath + QStringLiteral("FoundImages")));
    QFile picture(gNetworkPath + QStringLiteral("FoundImages/scarf.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    // One picture in the folder, one name that leads out of it, one file that is no picture and
    // one item without a photograph. Only the first may be opened.
    for (const char* name : {"scarf.jpg", "../outside.jpg", "notes.txt", ""}) {
        ItemRecord item = foundItem(QStringLiteral("Item ") + QLatin1String(name));
        item.photographName = QLatin1String(name);
        // By character code "Z" (90) comes before "a" (97). The check that "a" heads the list
        // after the click thus shows that the sort ignores case.
        item.category = QLatin1String(name).isEmpty() ? QStringLiteral("a") : QStringLiteral("Z");
        addFound(item);
    }
    auto w = open();
    listFound(*w);
    ASSERT_EQ(w->grdSearch->Rows(), 5);
    w->grdSearch->setMouseCell(0, 1);
    w->grdSearch_Click();
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 1), QStringLiteral("a"));
    SaveWindowShot(w.get(), QStringLiteral("frmLostAndFound_found"));
    // Both buttons are tried on each row. The single path expected below proves two things at
    // once: the left button opens nothing, and the right one opens nothing but the picture.
    for (int row = 1; row < w->grdSearch->Rows(); ++row) {
        w->grdSearch->setMouseCell(row, 2);
        w->grdSearch_MouseUp(Qt::LeftButton);
        w->grdSearch_MouseUp(Qt::RightButton);
    }
    EXPECT_EQ(g_opened,
              QStringList{QDir(gNetworkPath + QStringLiteral("FoundImages")).filePath(QStringLiteral("scarf.jpg"))});
    w->optSearch_Click(1);
    SaveWindowShot(w.get(), QStringLiteral("frmLostAndFound_dates"));
    StoreLogonFlags(true, gRestricted);
    auto administrator = open();
    administrator->tabMain->setCurrentIndex(1);
    SaveWindowShot(administrator.get(), QStringLiteral("frmLostAndFound_admin"));
}

TEST_P(frmLostAndFoundTest, APhotoFolderThatCannotBeMadeIsReportedOnceAndPhotosStayShut)
{
    QFile blocker(gNetworkPath + QStringLiteral("FoundImages"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // Queued before open(), since the box already appears while the window loads.
    prompt.answer(Prompt::Answer::Ok);
    auto w = open();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The photograph folder ")));
    EXPECT_TRUE(prompt.texts()[0].endsWith(QStringLiteral(" could not be created.")));
    // With no folder to show, neither this click nor the activation opens anything or raises the
    // box a second time.
    w->lblPhotoPath_Click();
    w->Form_Activate();
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(prompt.texts().size(), 1);
}

} // namespace

QUORVEL_DB_TEST_SUITE(frmLostAndFoundTest);
