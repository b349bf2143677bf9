// Every writer of a file the user asks for, asked for its folder: the file goes to the work
// folder the logon sets, never the program's folder (which a test program, like any program
// started from its build tree or by root, can write); and the writer says where the file went in
// its window's status line, and in a message when no program takes the file. The file has the mode
// of the work folder: the user's alone in a folder of the user's own, the group's (in the group of
// the shared folder, whatever the umask) where the desks' group shares the network data folder.

#include "MainWindowFixture.h"
#include "WrittenFileBox.h"

#include <common/ActivityLog.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <groups/GroupListHost.h>
#include <groups/frmGroupsD.h>
#include <keycontrol/KeyLists.h>
#include <keycontrol/frmKeyControl.h>
#include <lostfound/LostFoundStore.h>
#include <lostfound/frmLostAndFound.h>
#include <options/AuditPage.h>
#include <options/frmConfigOpt.h>
#include <options/frmPrintOpt.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <quickviewer/GraphPanes.h>
#include <quickviewer/frmQuickViewer.h>
#include <rentals/frmRental1.h>
#include <reportwriter/frmVenCom.h>
#include <reservations/frmReservation.h>
#include <staffadmin/frmStaffPlus.h>
#include <startup/modWhereDB.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool g_opens = false;
bool openIfAllowed(const QString&)
{
    return g_opens;
}

// A group window's list with nothing chosen: the window holds a new group.
struct NoGroups final : GroupListHost
{
    QString groupIdToOpen() const override { return QStringLiteral("0"); }
    QStringList currentGroupRow() const override { return {}; }
    void refillGroups() override {}
};

const QString kSweepReport = QStringLiteral("WorkFolderSweep");

class WorkFolderWritersTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        load();
        logOn(UserKind::Administrator);
        SetUrlOpener(&openIfAllowed);
        g_opens = false;
        SetStatusLineWriter([this](const QString& text) { statusLine << text; });
        // An RTF-capable report of the standard report window, run through the report frame.
        FrameOptions frame;
        frame.procedure = kSweepReport;
        frame.rtf = true;
        const auto body = [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("Gold ring")); };
        RegisterReport(PrintWindow::Obj, kSweepReport, {kSweepReport, true, Framed(frame, body)});
    }
    void TearDown() override
    {
        UnregisterReport(PrintWindow::Obj, kSweepReport);
        SetUrlOpener(nullptr);
        SetStatusLineWriter(nullptr);
        quickViewerPanes() = QuickViewerPanes();
        MainWindowTest::TearDown();
    }
    static QStringList cells(int count, const QString& first)
    {
        QStringList row(count, QStringLiteral("x"));
        row[0] = first;
        return row;
    }

    QStringList statusLine;
};

struct Writer
{
    const char* name;
    QString file; // in the work folder
    std::function<void()> run;
};

// A whole-table export of the print options window.
std::function<void()> printOptions(void (frmPrintOpt::*click)())
{
    return [click] {
        frmPrintOpt options;
        options.Form_Load();
        (options.*click)();
    };
}

TEST_P(WorkFolderWritersTest, EveryWriterPutsItsFileInTheUsersWorkFolderAtItsModeAndSaysWhere)
{
    // Each run of a writer that stores rows first stores rows of its own.
    int run = 0;
    const QList<Writer> writers = {
        {"contact list", QStringLiteral("QRContacts.csv"),
         [this] {
             MainWindowTest::fillRows(window->grdSearch[0], {cells(14, QStringLiteral("Harbour Grill"))});
             window->cmdContactCSV_Click();
         }},
        {"profile extract", QStringLiteral("QRExtract.csv"),
         [this] {
             MainWindowTest::fillRows(window->grdProfiler,
                                      {cells(window->grdProfiler->Cols(), QStringLiteral("Byron"))});
             window->optExtract_Click(2);
             window->cmdExtract_Click();
         }},
        {"staff list", QStringLiteral("AllStaff.csv"),
         [] {
             frmStaffPlus staff;
             staff.Form_Load();
             staff.cmdExport_Click();
         }},
        {"all contacts", QStringLiteral("AllContacts.csv"), printOptions(&frmPrintOpt::cmdAllContacts_Click)},
        {"all events", QStringLiteral("AllEvents.csv"), printOptions(&frmPrintOpt::cmdAllEvents_Click)},
        {"all profiles", QStringLiteral("AllProfiles.csv"), printOptions(&frmPrintOpt::cmdAllProfiles_Click)},
        {"group entries", QStringLiteral("AllGroupLogEntries.csv"),
         [] {
             NoGroups groups;
             frmGroupsD group(groups);
             group.Form_Load();
             group.txtGroupName->setText(QStringLiteral("Chess Club"));
             group.imgCSV_DblClick();
         }},
        {"report writer", QStringLiteral("QRVenComm.csv"),
         [] {
             frmVenCom writer;
             writer.Form_Load();
             MainWindowTest::fillRows(writer.grdSearch, {cells(writer.grdSearch->Cols(), QStringLiteral("Bistro"))});
             writer.cmdExport_Click();
         }},
        {"reservation list", QStringLiteral("QRReservations.csv"),
         [] {
             frmReservation reservations{ReservationOpening{}};
             reservations.Form_Load();
             MainWindowTest::fillRows(reservations.grdSearch,
                                      {cells(reservations.grdSearch->Cols(), QStringLiteral("Court 1"))});
             reservations.cmdExport_Click();
         }},
        {"rental list", QStringLiteral("QRRentals.csv"),
         [] {
             frmRental1 rentals;
             rentals.Form_Load();
             MainWindowTest::fillRows(rentals.grdSearch, {cells(rentals.grdSearch->Cols(), QStringLiteral("Bike"))});
             rentals.imgExtract_Click();
         }},
        {"overdue keys", QStringLiteral("OverDueKeys.csv"),
         [] {
             frmKeyControl keys;
             keys.Form_Load();
             MainWindowTest::fillRows(keys.grdKeyControl, {cells(keys.grdKeyControl->Cols(), QStringLiteral("Pool"))});
             keys.cmdExport_Click(0);
         }},
        {"key history cleared", QStringLiteral("DeletedKeyHistory.csv"),
         [this, &run] {
             ++run;
             const KeySave key = KeyInsertKey({0, QStringLiteral("Rooms"), QStringLiteral("K%1").arg(run),
                                               QStringLiteral("Suite"), 8, QStringLiteral("Hours")});
             const KeySave porter = KeyInsertEmployee(
                 {0, QStringLiteral("Ann %1").arg(run), QString::number(run), QStringLiteral("Porter")});
             ASSERT_TRUE(Sql::exec(db(),
                                   QStringLiteral("INSERT INTO KeyHistory (KeyEmployeeID, KeyMasterID, KeyStatus, "
                                                  "DateTimeOut, DateTimeDue, DateTimeBack, MinutesFromDue) "
                                                  "VALUES (?, ?, 'I', '2020/01/01 08:00', '2020/01/01 16:00', "
                                                  "'2020/01/01 16:10', 10)"),
                                   {porter.id, key.id}));
             frmKeyControl keys;
             keys.Form_Load();
             keys.txtSelect[2]->setText(QStringLiteral("2020/01/02"));
             prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
             keys.cmdDeleteTS_Click();
         }},
        {"security records", QStringLiteral("SuspiciousActivity.csv"),
         [] {
             frmConfigOpt options;
             options.Form_Load();
             auto* page = dynamic_cast<AuditPage*>(options.page(int(AuditPage::Kind::Suspicious)));
             ASSERT_NE(page, nullptr);
             MainWindowTest::fillRows(page->grid, {cells(page->grid->Cols(), QStringLiteral("Lee, Al"))});
             page->cmdExport_Click();
         }},
        {"activity graph", QStringLiteral("QRLogbookTime1.csv"),
         [] {
             InstallGraphPanes();
             frmQuickViewer viewer;
             viewer.Form_Load();
             viewer.lblFramed_Click(7);
             GraphPanes::of(viewer)->cmdExport_Click(2);
         }},
        {"lost items cleared", QStringLiteral("DeletedLostItems.csv"),
         [this] {
             ItemRecord lost;
             lost.itemText = QStringLiteral("Scarf");
             lost.lostDate = QStringLiteral("2020/01/01");
             ASSERT_GT(LFInsertLostItem(lost), 0);
             frmLostAndFound admin;
             admin.Form_Load();
             admin.txtSelect[4]->setText(QStringLiteral("1/1/2021"));
             prompt.answer(Prompt::Answer::Yes);
             admin.cmdDeleteLF_Click(1);
         }},
        {"RTF", QStringLiteral("Export.rtf"),
         [] {
             PrintRequest request = MakePrintRequest({.reportName = kSweepReport});
             frmPrintObj print(request);
             print.cmdRTF_Click();
         }},
    };
    // Every file of the work folder, writer's or not, has the folder's mode and group.
    const auto sweep = [&](const QString& work, QFileDevice::Permissions mode, gid_t group) {
        ASSERT_EQ(work, gNetworkPath + gConciergeInitials + QLatin1Char('/'));
        ASSERT_NE(QDir(work).canonicalPath(), QDir(AppPaths::programFolder()).canonicalPath());
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.name);
            // Every other writer's file finds a program that takes it.
            g_opens = !g_opens;
            prompt.clear();
            prompt.allowUnexpected();
            statusLine.clear();
            const QString path = work + writer.file;
            writer.run();
            EXPECT_TRUE(QFileInfo::exists(path));
            EXPECT_FALSE(QFileInfo::exists(AppPaths::programFolder() + writer.file));
            EXPECT_EQ(QFileInfo(path).permissions() & (FileModes::kShared | QFileDevice::ReadOther), mode);
            EXPECT_EQ(QFileInfo(path).groupId(), group);
            const QString created = QStringLiteral("The file: ") + path + QStringLiteral(" has been created.");
            EXPECT_EQ(statusLine, QStringList{created});
            if (g_opens)
                EXPECT_FALSE(prompt.texts().contains(WrittenFileBox(path)));
            else
                EXPECT_EQ(prompt.texts().value(prompt.texts().size() - 1), WrittenFileBox(path));
        }

        // A PDF names its file on the window, and again only when no program opens it from there; a
        // scratch log has no word of its own.
        {
            prompt.clear();
            PrintRequest request =
                MakePrintRequest({.reportName = kSweepReport, .reportTitle = QStringLiteral("Found Item")});
            frmPrintObj print(request);
            print.cmdPDF_Click(0);
            EXPECT_EQ(print.lblPDF[1]->text(), work + QStringLiteral("Found Item.pdf"));
            EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("Found Item.pdf")));
            EXPECT_TRUE(prompt.texts().isEmpty());
            statusLine.clear();
            g_opens = false;
            prompt.allowUnexpected();
            print.lblPDF_Click(1);
            EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(work + QStringLiteral("Found Item.pdf"))});
            EXPECT_TRUE(statusLine.isEmpty());
        }
        LogMessage(QStringLiteral("To: guest@example.com"), QStringLiteral("TempMail.txt"));
        EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("TempMail.txt")));
        for (const QString& name : QDir(work).entryList(QDir::Files)) {
            EXPECT_FALSE(QFileInfo::exists(AppPaths::programFolder() + name)) << name.toStdString();
            EXPECT_EQ(QFileInfo(work + name).permissions() & (FileModes::kShared | QFileDevice::ReadOther), mode)
                << name.toStdString();
            EXPECT_EQ(QFileInfo(work + name).groupId(), group) << name.toStdString();
        }
    };

    {
        SCOPED_TRACE("a network folder of the user's own");
        ASSERT_FALSE(FileModes::isGroupShared(gNetworkPath));
        sweep(gWorkAreaPath, FileModes::kOwnerOnly, QFileInfo(gWorkAreaPath).groupId());
        EXPECT_EQ(QFileInfo(gWorkAreaPath).permissions() & FileModes::kSharedFolder, FileModes::kOwnFolder);
    }
    {
        SCOPED_TRACE("a network folder the desks' group shares, under a narrow umask");
        // The desks' group, another than this account's own where the superuser can give one.
        gNetworkPath = SharedScratchFolder(QStringLiteral("mainwindow-shared"));
        const gid_t desks = ::chown(QFile::encodeName(gNetworkPath).constData(), uid_t(-1), 65534) == 0
                                ? gid_t(65534)
                                : QFileInfo(gNetworkPath).groupId();
        ::chmod(QFile::encodeName(gNetworkPath).constData(), S_ISGID | S_IRWXU | S_IRWXG);
        const mode_t before = ::umask(077);
        SetWorkAreaPath();
        sweep(gWorkAreaPath, FileModes::kShared, desks);
        EXPECT_EQ(QFileInfo(gWorkAreaPath).permissions() & FileModes::kSharedFolder, FileModes::kSharedFolder);
        EXPECT_EQ(QFileInfo(gWorkAreaPath).groupId(), desks);
        ::umask(before);
    }
}

QUORVEL_DB_TEST_SUITE(WorkFolderWritersTest);

} // namespace
