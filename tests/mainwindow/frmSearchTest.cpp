/*
 * Checks the main window from its start to its close: the settings file, skins and site options,
 * logon and log-off, the idle limit, the late building of the hidden pages, and how the texts fit
 * on each tab. A test usually calls load or restart, runs the window's handlers directly and reads
 * back controls, files, database rows and globals such as gConciergeName and gLastActivity. The
 * window and the tests share these globals and the frmSearch hooks, so they must be set before the
 * handler that reads them. A restart builds a new window on the same settings and database, as a
 * second start of the program would.
 */
#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <export/RecordFiles.h>
#include <mainwindow/CommandIds.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/UserSettings.h>
#include <mainwindow/frmSearch.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/frmWarning.h>
#include <startup/Options.h>
#include <startup/modWhereDB.h>

#include "MainWindowFixture.h"
#include "CutTexts.h"
#include "WindowShot.h"

#include <platform/db/BackgroundWork.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// an expected text fails instead of stopping the run.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class frmSearchTest : public MainWindowTest
{
};

TEST_P(frmSearchTest, NewUserGetsTheTwoLineFileThenVersionAndSizesAndTheFirstRunWindow)
{
    frmSearch* w = load();
    const QByteArray text = fileText(gUserSettingsPath + QStringLiteral("QrSettings.ini"));
    // Only the beginning is compared, because the start-up adds the version and the sizes to the
    // same file after these two lines.
    EXPECT_TRUE(text.startsWith("[Settings]\r\nSkin=WinXPLuna\r\n")) << text.constData();
    const QString settings = UserSettings::FilePath();
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("QR_Version"), settings, QString()),
              QStringLiteral("5.0.007(QRL)"));
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("ToolbarSize"), settings, QString()),
              QStringLiteral("1"));
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("TabSize"), settings, QString()), QStringLiteral("2"));
    // The design size, grown only where the controls need more room in the desk's fonts.
    EXPECT_EQ(w->size(), QSize(12000 / kTwipsPerPixel, 8685 / kTwipsPerPixel).expandedTo(w->minimumSizeHint()));
    // The check above would let the height grow with the size hint too. This one holds it to the
    // design height, so only the width may grow.
    EXPECT_EQ(w->height(), 8685 / kTwipsPerPixel);
    // Centred at that size, the skin's included.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the window's border, so it is the framed window that is centred.
    EXPECT_EQ(w->pos().x(), area.left() + (area.width() - w->frameGeometry().width()) / 2);
    EXPECT_TRUE(w->isCommandChecked(CommandId::SkinLuna));
    EXPECT_TRUE(w->isCommandChecked(CommandId::ToolbarSmall));
    EXPECT_TRUE(w->isCommandChecked(CommandId::TabLarge));
    // Start-up leaves nobody logged on and asks for nothing.
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmSearchTest, ClosingNormalRestoresPlaceAndSizeMinimisedWritesNothingMaximisedOnlyItsState)
{
    frmSearch* w = load();
    w->move(30, 40);
    w->resize(700, 500);
    // Called directly in place of a real close; this is the step that writes the window's place,
    // size and state.
    w->Form_QueryUnload();
    const QString screen = QStringLiteral("Screen");
    // Places are stored in twips, 15 to a pixel: the top edge at 40 becomes 600.
    EXPECT_EQ(INIRead(screen, QStringLiteral("Top"), UserSettings::FilePath(), QString()), QStringLiteral("600"));
    EXPECT_EQ(INIRead(screen, QStringLiteral("WindowState"), UserSettings::FilePath(), QString()), QStringLiteral("0"));

    w = restart();
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    EXPECT_EQ(w->size(), QSize(700, 500));

    // The whole file is compared, so closing a minimised window may not change a single key. The
    // place and size of the last normal close stay available for the next start.
    const QByteArray before = fileText(UserSettings::FilePath());
    w->showMinimized();
    w->Form_QueryUnload();
    EXPECT_EQ(fileText(UserSettings::FilePath()), before);

    w = restart();
    w->showMaximized();
    // This size must not reach the file. After the close, Width is still 10500, the 700 pixels of
    // the first close, and only the state has become 2.
    w->resize(900, 650);
    // The state is set again after the resize, so that the close finds a maximised window whatever
    // the resize did to it.
    w->setWindowState(Qt::WindowMaximized);
    w->Form_QueryUnload();
    EXPECT_EQ(INIRead(screen, QStringLiteral("WindowState"), UserSettings::FilePath(), QString()), QStringLiteral("2"));
    EXPECT_EQ(INIRead(screen, QStringLiteral("Width"), UserSettings::FilePath(), QString()), QStringLiteral("10500"));
}

// A settings file without the window's place (the program ended without its close, or the other
// program's first session still open) centres the window as a first start does; a place it keeps
// in part is applied in part.
TEST_P(frmSearchTest, AFileWithoutThePlaceCentresTheWindowAndAPartOfItMovesThatEdge)
{
    load();
    // The first load has created the settings file. The window is dropped before the rows write
    // their own content into it.
    window.reset();
    // -1: centred on that axis.
    const struct
    {
        const char* label;
        QByteArray screen;
        // In pixels, from the twips in the file: 600 is 40 and 450 is 30.
        QPoint place;
    } cases[] = {
        {"no place", "", {-1, -1}},
        {"not numeric", "[Screen]\r\nTop=abc\r\nLeft=\r\n", {-1, -1}},
        {"top only", "[Screen]\r\nTop=600\r\n", {-1, 40}},
        {"left only", "[Screen]\r\nLeft=450\r\n", {30, -1}},
        {"both", "[Screen]\r\nTop=600\r\nLeft=450\r\n", {30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile file(UserSettings::FilePath());
        // Opening for writing alone empties the file, so nothing of the row before remains.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\r\nSkin=WinXPLuna\r\n" + c.screen);
        file.close();
        frmSearch* w = restart();
        // Measured after the restart, because the window may come out wider than its design and
        // the centre follows from its real size.
        const QRect area = w->screen()->availableGeometry();
        const QSize size = w->frameGeometry().size();
        const QPoint centred(area.left() + (area.width() - size.width()) / 2,
                             area.top() + (area.height() - size.height()) / 2);
        EXPECT_EQ(w->pos(),
                  QPoint(c.place.x() < 0 ? centred.x() : c.place.x(), c.place.y() < 0 ? centred.y() : c.place.y()));
        // Makes the vertical checks count: were the centre at 0, a window left at the top edge
        // would pass as centred.
        EXPECT_GT(centred.y(), 0);
        window.reset();
    }
}

TEST_P(frmSearchTest, DisableSkinMarkerActsOnceAndIsRemembered)
{
    load();
    window.reset();
    // The file's existence is the whole signal; it is left empty.
    QFile marker(gCommonSettingsPath + QStringLiteral("DisableSkin.cjstyles"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    frmSearch* w = restart();
    // The start removes the marker and records the choice as Skin=NONE, which is why the second
    // restart, without a marker, still comes up with no skin.
    EXPECT_FALSE(marker.exists());
    EXPECT_TRUE(w->isCommandChecked(CommandId::SkinNone));
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("Skin"), UserSettings::FilePath(), QString()),
              QStringLiteral("NONE"));
    w = restart();
    EXPECT_TRUE(w->isCommandChecked(CommandId::SkinNone));
}

TEST_P(frmSearchTest, SkinStyleSheetComesFromTheAllUsersFolderAndKeepsTheHeight)
{
    frmSearch* w = load();
    // The file appears after the start, so its content can only have been read when the skin was
    // chosen.
    QFile sheet(gCommonSettingsPath + QStringLiteral("Vista.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("QMainWindow { background: #dde8f5; }");
    sheet.close();
    const int height = w->height();
    w->CommandBarMain_Execute(CommandId::SkinVista);
    EXPECT_EQ(w->appliedStyleSheet(), QStringLiteral("QMainWindow { background: #dde8f5; }"));
    EXPECT_TRUE(w->isCommandChecked(CommandId::SkinVista));
    EXPECT_FALSE(w->isCommandChecked(CommandId::SkinLuna));
    EXPECT_EQ(w->height(), height);
    // Without a file the skin's own sheet applies.
    w->CommandBarMain_Execute(CommandId::SkinOffice2007);
    EXPECT_TRUE(w->appliedStyleSheet().contains(QStringLiteral("#dfe9f5")));
    w->CommandBarMain_Execute(CommandId::SkinNone);
    EXPECT_TRUE(w->appliedStyleSheet().isEmpty());
    // Choosing no skin also counts as applied, so this flag does not tell whether a style sheet is
    // in force.
    EXPECT_TRUE(w->skinApplied());
}

TEST_P(frmSearchTest, SiteMapSettingsAreCompletedAtEveryStart)
{
    // The provider is recognised whatever its case: this spelling enables the Google map and is
    // kept as it is. MapURL, not set here, is filled in by the start, and a provider of MapPoint
    // is later replaced by Google.
    SetValueFromKey(QStringLiteral("MapProvider"), QStringLiteral("gOoGlE"));
    SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("77"));
    load();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("MapProvider"), QString()), QStringLiteral("gOoGlE"));
    EXPECT_FALSE(GetValueFromKey(QStringLiteral("MapURL"), QString()).isEmpty());
    EXPECT_EQ(GetValueFromKey(QStringLiteral("PropertyID"), QString()), QStringLiteral("77"));
    EXPECT_TRUE(gGoogleMapEnabled);

    SetValueFromKey(QStringLiteral("MapProvider"), QStringLiteral("MapPoint"));
    restart();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("MapProvider"), QString()), QStringLiteral("Google"));
}

TEST_P(frmSearchTest, LimousineCategoryIsReadOnlyWhenTheInterfaceIsOn)
{
    // The mapping row is there from the first start, so the 0 read before the interface is
    // switched on comes from the switch and not from missing data.
    Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoMapping (OdsElement, LogbookCategoryID) VALUES ('Car', 14)"));
    load();
    EXPECT_EQ(gOdsLogTypeID, 0);
    SetValueFromKey(QStringLiteral("OdsLimoInterface"), QStringLiteral("TRUE"));
    restart();
    EXPECT_EQ(gOdsLogTypeID, 14);
}

TEST_P(frmSearchTest, ControlsStartWithTheirDesignedState)
{
    frmSearch* w = load();
    ASSERT_EQ(w->tabControlMain->count(), 7);
    EXPECT_EQ(w->tabControlMain->tabText(0), QStringLiteral(" Contacts  "));
    EXPECT_EQ(w->tabControlMain->tabText(6), QStringLiteral(" Administration  "));
    for (int i = 0; i < w->tabControlMain->count(); ++i)
        EXPECT_FALSE(w->tabControlMain->tabIcon(i).isNull()) << i;
    EXPECT_EQ(gCurrentTab, 0);
    // The ids are compared in list order. They do not simply ascend: 4 belongs to the last entry.
    QList<int> languageIds;
    for (int i = 0; i < w->cboLanguage->count(); ++i)
        languageIds << w->cboLanguage->itemData(i).toInt();
    EXPECT_EQ(languageIds, (QList<int>{0, 1, 2, 3, 5, 6, 4}));
    EXPECT_EQ(w->cboLanguage->currentText(), QStringLiteral("English"));
    EXPECT_FALSE(w->isCommandVisible(CommandId::LogOff));
    EXPECT_TRUE(w->isCommandVisible(CommandId::LogOn));
    EXPECT_EQ(w->cboLogSort->currentData().toInt(), 2);
    EXPECT_EQ(w->cboContactSort->currentData().toInt(), 10);
    EXPECT_FALSE(w->mSettingControls);
    EXPECT_FALSE(w->mSkipGridClick);
    EXPECT_TRUE(w->optAccess[10]->isChecked());
    EXPECT_TRUE(w->optStatus[2]->isChecked());
    EXPECT_EQ(w->pbMailAlert->text(), QString());
    EXPECT_EQ(w->grdSearch.size(), 5);
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
    EXPECT_TRUE(w->cmdImportC->isHidden());
    EXPECT_FALSE(w->cmdSelect[7]->isHidden()); // the web map is always enabled
    EXPECT_EQ(w->statusPane(StatusPane::Spare)->width(), 55);
    // Counted, not just searched for, so that a heading written twice would show up.
    EXPECT_EQ(w->txtMsgCenter->toPlainText().count(QStringLiteral("The Zedodidur Message Center")), 1);
    EXPECT_TRUE(w->txtFakeMsgBox->isHidden());
    ASSERT_NE(w->statusPane(StatusPane::CapsLock), nullptr);
    ASSERT_NE(w->statusPane(StatusPane::NumLock), nullptr);
}

TEST_P(frmSearchTest, SiteOptionsPickMessageCommandsAndImportButton)
{
    struct Case
    {
        const char* column;
        bool messageCenter;
        bool import;
    };
    // The null column stands for a site with none of the options on. Boolean6 and NewBool06 each
    // bring up the import button by themselves.
    for (const Case& c : {Case{nullptr, false, false}, Case{"ReplaceWB", true, false}, Case{"Boolean6", false, true},
                          Case{"NewBool06", false, true}}) {
        // All three options are cleared first, so that a row has at most its own one on.
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ReplaceWB = 0, Boolean6 = 0, NewBool06 = 0"));
        if (c.column)
            Sql::exec(db(),
                      QStringLiteral("UPDATE GlobalValues SET ") + QLatin1String(c.column) + QStringLiteral(" = 1"));
        frmSearch* w = restart();
        SCOPED_TRACE(c.column ? c.column : "none");
        EXPECT_EQ(w->isCommandVisible(CommandId::MessageCenter), c.messageCenter);
        EXPECT_EQ(w->isCommandVisible(CommandId::Whiteboard), !c.messageCenter);
        EXPECT_EQ(!w->pbImport->isHidden(), c.import);
        EXPECT_EQ(w->cmdSelect[5]->text(), c.messageCenter ? QStringLiteral("Check Msg Center Usage")
                                                           : QStringLiteral("Check Whiteboard Usage"));
    }
}

// A database that cannot be opened, or one a newer version of the program has updated, ends the
// start-up after one box, the one that tells the failure and its reason: the window adds none.
TEST_P(frmSearchTest, DatabaseThatCannotBeOpenedEndsStartUpWithOneBox)
{
    struct Case
    {
        const char* what;
        bool serverRefuses; // else the database is of a newer level
        QString begins;
    };
    const Case cases[] = {
        {"newer", false, QStringLiteral("The database ")},
        {"refused", true, QStringLiteral("Could not open the connection:  ")},
    };
    // The string is shared by the whole program, so it is kept here and put back after each pass;
    // the next pass and the clean-up need the real database again.
    const QString database = gConnectString;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.clear();
        // The box is not announced to the prompt beforehand. It is allowed here and its text is
        // examined afterwards.
        prompt.allowUnexpected();
        // Port 1 of the own machine, where a database server does not normally listen, stands for
        // a server that refuses. The other row raises the level stored in the test database far
        // above the program's.
        if (c.serverRefuses)
            gConnectString =
                QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;User ID=u;Password=p");
        else
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 99999999")));
        // The window is built by hand because the false result of Form_Load is itself what is
        // tested. The two folders are set before that call, so that the start works in the test's
        // own directories.
        window = std::make_unique<frmSearch>();
        window->userSettingsFolder = root + QStringLiteral("user/Tolvane/Quorvel/");
        window->allUsersFolder = root + QStringLiteral("all/Tolvane/Quorvel/");
        EXPECT_FALSE(window->Form_Load());
        ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join(QStringLiteral("\n--\n")).toStdString();
        EXPECT_TRUE(prompt.texts().at(0).startsWith(c.begins)) << prompt.texts().at(0).toStdString();
        // The unload still wrote the window state.
        EXPECT_EQ(INIRead(QStringLiteral("Screen"), QStringLiteral("WindowState"), UserSettings::FilePath(), QString()),
                  QStringLiteral("0"));
        EXPECT_EQ(logonWindows, 0);
        // The window goes before the connection string is put back, so the next pass starts
        // without one.
        window.reset();
        gConnectString = database;
    }
}

TEST_P(frmSearchTest, LogonSetsCaptionAndCommandsAndLogOffClearsThem)
{
    // Three entries of the same table: the two of type ProType must reach the profile type list,
    // the colour must not.
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP'), "
                                   "('ProType', 'Guest'), ('Color', 'Red')"));
    frmSearch* w = load();
    logonAs(QStringLiteral("Ann Baker"), false);
    // The user is no administrator, so this right is what opens tab 6 further down.
    rights = {QStringLiteral("Tabs:7")};
    w->Form_Activate();
    EXPECT_EQ(logonWindows, 1);
    EXPECT_GE(w->cboSearchProfileTypes->findText(QStringLiteral("VIP")), 0);
    EXPECT_GE(w->cboSearchProfileTypes->findText(QStringLiteral("Guest")), 0);
    EXPECT_LT(w->cboSearchProfileTypes->findText(QStringLiteral("Red")), 0);
    EXPECT_EQ(w->cboSearchProfileTypes->currentIndex(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Quorvel - Ann Baker - ") + Vb::longDate(QDate::currentDate()));
    EXPECT_TRUE(w->isCommandVisible(CommandId::LogOff));
    EXPECT_FALSE(w->isCommandVisible(CommandId::LogOn));
    EXPECT_FALSE(w->isCommandVisible(CommandId::QueryMaster));
    // Activations while somebody is logged on ask nothing.
    w->Form_Activate();
    EXPECT_EQ(logonWindows, 1);

    w->tabControlMain->setCurrentIndex(6);
    // Set by hand so that the log-off has something to clear; were they false already, the checks
    // below would pass without it.
    gMessengerOff = true;
    gRestricted = true;
    gReadOnly = true;
    w->CommandBarMain_Execute(CommandId::LogOff);
    // A log-off chosen by the user is written once, unlike the one after idle time, which writes
    // nothing.
    EXPECT_EQ(logoffWrites, 1);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_TRUE(gConciergeInitials.isEmpty());
    // Nothing stays granted while nobody is logged on.
    EXPECT_FALSE(gAuthorized);
    EXPECT_FALSE(gRestricted);
    EXPECT_FALSE(gReadOnly);
    EXPECT_FALSE(gMessengerOff);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Quorvel"));
    EXPECT_EQ(w->tabControlMain->currentIndex(), 0);
    EXPECT_TRUE(w->isCommandVisible(CommandId::LogOn));
    EXPECT_FALSE(w->isCommandVisible(CommandId::LogOff));
    // The reset of the Administration pane skipped the rights test.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmSearchTest, LogonFillsTheLogbookCategoriesWithNothingSelected)
{
    // RETURNING hands back the key of the new row, which has to turn up as the item data of the
    // list entry.
    const auto id =
        Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining') RETURNING LogTypeID"));
    ASSERT_TRUE(id);
    frmSearch* w = load();
    logonAs(QStringLiteral("Ann Baker"), true);
    w->Logon(true);
    const int index = w->cboCategory->findText(QStringLiteral("Dining"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(w->cboCategory->itemData(index).toLongLong(), *id);
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
}

TEST_P(frmSearchTest, TheLogonPutsACommittedRecordOfTheWorkFolderInPlace)
{
    frmSearch* w = load();
    gConciergeInitials = QStringLiteral("AB");
    SetWorkAreaPath();
    // A key history purge killed after its commit, before its record took the file's place.
    const QString target = gWorkAreaPath + QStringLiteral("DeletedKeyHistory.csv");
    const QString token = QStringLiteral("66666666666666666666666666666666");
    // Two files stand beside the target, named with its path, the token and a suffix: the finished
    // record (.done) and the lock (.lock).
    for (const auto& [kind, text] : {std::pair{"done", "committed record\r\n"}, std::pair{"lock", "1 desk\n"}}) {
        QFile file(target + QLatin1Char('.') + token + QLatin1Char('.') + QLatin1String(kind));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        Transaction transaction(db());
        QSqlError error;
        // The token is marked in the database within a transaction that commits. That is the
        // evidence the settle needs to put the .done file in the target's place.
        ASSERT_TRUE(MarkRecord(transaction, token, target, &error));
        ASSERT_TRUE(transaction.commit());
    }
    logonAs(QStringLiteral("Ann Baker"), true);
    w->Logon(true);
    // The settle runs beside the window, on a connection of its own.
    ASSERT_TRUE(BackgroundWork::waitForNone(30000));
    // Lets whatever the background work has queued for this thread run before the files are looked
    // at.
    QCoreApplication::processEvents();
    EXPECT_EQ(fileText(target), QByteArray("committed record\r\n"));
    // The target is the one file left: the .done file has taken its place and the lock is gone.
    EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files), QStringList{QStringLiteral("DeletedKeyHistory.csv")});
}

TEST_P(frmSearchTest, TheLogonWindowIsShownModallyAndLogOffStampsOnlyThisWorkstation)
{
    frmSearch* w = load();
    // The log-off finds its row by this name, so of the two open rows below only DESK1 may get a
    // time.
    gComputerName = QStringLiteral("DESK1");
    Sql::exec(db(), QStringLiteral("INSERT INTO LoggedOn (Workstation, Zedodidur, LogDateTime, OffDateTime) "
                                   "VALUES ('DESK1', 'Ann Baker', '2026/12/12 08:00', ''), "
                                   "('DESK2', 'Bob Carr', '2026/12/12 08:05', '')"));
    // The fixture's hooks stand in for the logon window and the log-off record. The default hooks
    // bring back the real ones, and the modal window is then answered by the callback below.
    frmSearch::hooks() = frmSearch::defaultHooks();
    QString shown;
    // Plays the user: it notes which window opened, sets the name and initials as a logon would,
    // and returns 1, the value of QDialog::Accepted.
    prompt.onModal([&shown](QObject* opened) {
        shown = opened->objectName();
        gConciergeName = QStringLiteral("Ann Baker");
        gConciergeInitials = QStringLiteral("AB");
        return 1;
    });
    w->Form_Activate();
    EXPECT_EQ(shown, QStringLiteral("frmLogon"));
    EXPECT_EQ(gConciergeName, QStringLiteral("Ann Baker"));

    w->CommandBarMain_Execute(CommandId::LogOff);
    EXPECT_FALSE(Sql::scalar(db(), QStringLiteral("SELECT OffDateTime FROM LoggedOn WHERE Workstation = 'DESK1'"))
                     ->toString()
                     .isEmpty());
    EXPECT_TRUE(Sql::scalar(db(), QStringLiteral("SELECT OffDateTime FROM LoggedOn WHERE Workstation = 'DESK2'"))
                    ->toString()
                    .isEmpty());
    EXPECT_TRUE(gConciergeName.isEmpty());
}

// The start builds the pages behind the Contacts page once the logon window has painted: what
// the logon window leaves in view is the Contacts page in its designed state, and the window is
// whole before anyone is logged on.
class DeferredPagesTest : public MainWindowTest
{
protected:
    frmSearch* loadWithoutHiddenPages()
    {
        // Stops after Form_Load, with the hidden pages still to be built, whereas the fixture's
        // load returns a window that has all its pages.
        window = std::make_unique<frmSearch>();
        window->userSettingsFolder = root + QStringLiteral("user/Tolvane/Quorvel/");
        window->allUsersFolder = root + QStringLiteral("all/Tolvane/Quorvel/");
        EXPECT_TRUE(window->Form_Load());
        return window.get();
    }
    frmSearch* restartWithoutHiddenPages()
    {
        // The old window is destroyed before the new one is made, so two never exist side by side.
        window.reset();
        return loadWithoutHiddenPages();
    }
    // The pages' start-up state, as a window built at once has it.
    static void expectPagesSetUp(frmSearch* w)
    {
        // Guards the reads that follow. ASSERT_NE returns from this helper, not from the test that
        // called it.
        ASSERT_NE(w->cboCategory, nullptr);
        EXPECT_EQ(w->grdSearch.size(), 5);
        EXPECT_EQ(w->cboLogSort->currentData().toInt(), 2);
        EXPECT_TRUE(w->optStatus[2]->isChecked());
        EXPECT_TRUE(w->optPISelect[7]->isChecked());
        EXPECT_EQ(w->pbSearch[4]->text(), QStringLiteral("Search Messages"));
        EXPECT_EQ(w->pbMailAlert->toolTip(), QStringLiteral("Retrieve Messages"));
        EXPECT_EQ(w->grdProfiler->TextMatrix(0, 0), QStringLiteral("Last Name"));
        EXPECT_TRUE(w->datepickLogFrom->isHidden());
    }
};

TEST_P(DeferredPagesTest, ThePagesBehindTheFirstAreBuiltWhileTheLogonWindowIsOpen)
{
    frmSearch* w = loadWithoutHiddenPages();
    // A null control stands for a page not yet built. At this point one grid exists instead of
    // five, and the checks below show the Contacts page already complete.
    EXPECT_EQ(w->cboCategory, nullptr);
    EXPECT_EQ(w->grdSearch.size(), 1);
    EXPECT_TRUE(w->optAccess[10]->isChecked());
    EXPECT_FALSE(w->cmdPrintGLc->isEnabled());
    EXPECT_EQ(w->pbSearch[0]->text(), QStringLiteral("Search"));
    EXPECT_EQ(w->pbNewContact->text(), QStringLiteral("&Add a Contact"));
    EXPECT_EQ(w->grdSearch[0]->TextMatrix(0, 0), QStringLiteral("Primary Name"));
    EXPECT_FALSE(w->isCommandVisible(CommandId::MessageCenter));

    frmSearch::hooks() = frmSearch::defaultHooks();
    // Both flags start at the value that fails, so a logon window that never opens cannot pass the
    // test.
    bool builtBeforeShown = true;
    bool builtWhileOpen = false;
    prompt.onModal([&](QObject* opened) {
        // Read before the logon window is shown: the pages must not be built yet, or the user
        // would wait for them before seeing it.
        builtBeforeShown = w->cboCategory != nullptr;
        auto* logon = qobject_cast<QWidget*>(opened);
        logon->show();
        // Events are handled in slices of at most 20 milliseconds until the pages appear. The ten
        // second limit turns pages that never come into a failed check instead of an endless loop.
        QDeadlineTimer deadline(10000);
        while (!w->cboCategory && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        builtWhileOpen = w->cboCategory != nullptr;
        logon->hide();
        gConciergeName = QStringLiteral("Ann Baker");
        gConciergeInitials = QStringLiteral("AB");
        return 1;
    });
    w->Form_Activate();
    EXPECT_FALSE(builtBeforeShown);
    EXPECT_TRUE(builtWhileOpen);
    expectPagesSetUp(w);
}

TEST_P(DeferredPagesTest, ATabChosenBeforeOrALogonWindowThatNeverPaintsBuildsThem)
{
    frmSearch* w = loadWithoutHiddenPages();
    // No logon window has opened yet, so the choice of the tab must build the pages itself, within
    // this call.
    w->tabControlMain->setCurrentIndex(2);
    expectPagesSetUp(w);
    // The control must sit on the page of tab 2, not merely exist.
    EXPECT_TRUE(w->tabControlMain->widget(2)->isAncestorOf(w->cboCategory));

    frmSearch* again = restartWithoutHiddenPages();
    // The logon is answered without a real window, so nothing is ever painted that could start the
    // building. Logon has to see to it before it returns.
    logonAs(QStringLiteral("Ann Baker"), false);
    again->Logon(true);
    expectPagesSetUp(again);
    EXPECT_EQ(logonWindows, 1);
}

TEST_P(frmSearchTest, CancelledLogonIsNotReopenedByTheActivationThatFollows)
{
    frmSearch* w = load();
    cancelLogon();
    // Gives the grid rows to lose: the activation must bring it back to its one heading row.
    w->grdSearch[3]->setRows(4);
    // Closing the logon window activates the main window again. One activation after a cancel is
    // therefore let pass; otherwise the cancelled logon would reopen at once, without end.
    w->Form_Activate();
    EXPECT_EQ(logonWindows, 1);
    EXPECT_EQ(w->grdSearch[3]->Rows(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Quorvel"));
    EXPECT_TRUE(w->isCommandVisible(CommandId::LogOn));
    w->Form_Activate(); // the activation after the logon window closed
    EXPECT_EQ(logonWindows, 1);
    w->Form_Activate(); // a later activation asks again
    EXPECT_EQ(logonWindows, 2);
}

TEST_P(frmSearchTest, QueryMasterIsShownOnlyToItsTwoAdministrators)
{
    struct Case
    {
        QString name;
        bool administrator;
        bool shown;
    };
    frmSearch* w = load();
    // The name and the administrator's right are both needed. Case does not matter, as the
    // lower-case name shows; the same name without the right is refused, and so is an
    // administrator of another name.
    for (const Case& c :
         {Case{QStringLiteral("Support Profile"), true, true}, Case{QStringLiteral("toby krane"), true, true},
          Case{QStringLiteral("Toby Krane"), false, false}, Case{QStringLiteral("Ann Baker"), true, false}}) {
        logonAs(c.name, c.administrator);
        w->Logon(true);
        EXPECT_EQ(w->isCommandVisible(CommandId::QueryMaster), c.shown) << c.name.toStdString();
    }
    // The name is a site setting.
    SetValueFromKey(QStringLiteral("QueryMasterUser"), QStringLiteral("Ann Baker"));
    // The setting takes effect at the next logon: the user turned down by the last row now
    // qualifies.
    w->Logon(true);
    EXPECT_TRUE(w->isCommandVisible(CommandId::QueryMaster));
    w->Logon(false);
    EXPECT_FALSE(w->isCommandVisible(CommandId::QueryMaster));
}

TEST_P(frmSearchTest, AdministratorIsWarnedOnlyAboveTheMessagePageLimit)
{
    frmSearch* w = load();
    QDir().mkpath(gNetworkPath + QStringLiteral("WebPages"));
    QFile page(gNetworkPath + QStringLiteral("WebPages/MsgCtrAB.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // Exactly at the limit: 36000 bytes bring no warning. The byte appended further down makes it
    // 36001, and the administrator's next logon warns.
    page.write(QByteArray(36000, 'x'));
    page.close();
    logonAs(QStringLiteral("Ann Baker"), true);
    w->Logon(true);
    EXPECT_TRUE(prompt.messages().isEmpty());
    logonAs(QStringLiteral("Bob Carr"), false);
    ASSERT_TRUE(page.open(QIODevice::Append));
    page.write("x");
    page.close();
    w->Logon(true);
    EXPECT_TRUE(prompt.messages().isEmpty());

    logonAs(QStringLiteral("Ann Baker"), true);
    // An answer is queued only for this logon, because the two before it must not open a box.
    prompt.answer(Prompt::Answer::Ok);
    w->Logon(true);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Your Personal Message DayBook is getting full.\r"
                                                         "Please edit it as soon as possible.  Thank you.")});
}

// The idle time in whole minutes is set against gInactiveMinutes at each timer tick. The hooks
// replace the warning window, so a test decides what the warning does to gLastActivity.
TEST_P(frmSearchTest, IdleUserIsWarnedAtTheLimitAndLoggedOffPastItWithoutALogOffTime)
{
    frmSearch* w = load();
    logonAs(QStringLiteral("Ann Baker"), false);
    w->Logon(true);
    int warnings = 0;
    auto& hooks = frmSearch::hooks();
    gInactivityLogoff = true;
    gInactiveMinutes = 10;

    // OK in the warning stamps the activity: no log-off.
    hooks.showWarning = [&warnings] {
        ++warnings;
        // Moves the stamp to now, so the check after the warning finds an active user.
        gLastActivity = QDateTime::currentDateTime();
    };
    gLastActivity = QDateTime::currentDateTime().addSecs(-10 * 60);
    w->tmrTimer_Timer();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(gConciergeName, QStringLiteral("Ann Baker"));

    // The countdown ran out: the same tick logs off and asks for a new logon.
    hooks.showWarning = [&warnings] {
        ++warnings;
        // Moves the stamp back a minute, as if the countdown had run out: ten idle minutes become
        // eleven, which is past the limit when the same tick looks again.
        gLastActivity = gLastActivity.addSecs(-60);
    };
    // The new logon asked for by this tick is to be cancelled, so the name stays empty and can be
    // checked.
    cancelLogon();
    gLastActivity = QDateTime::currentDateTime().addSecs(-10 * 60);
    w->tmrTimer_Timer();
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(logonWindows, 2);
    EXPECT_TRUE(gConciergeName.isEmpty());
    EXPECT_TRUE(gSuppressLogon);
    // The idle log-off leaves no log-off record, unlike the command in the menu.
    EXPECT_EQ(logoffWrites, 0);

    // Past the limit without a tick at the limit: no warning, straight to the logon.
    logonAs(QStringLiteral("Ann Baker"), false);
    w->Logon(true);
    // Three times the limit, as after a computer that slept: the warning is skipped.
    gLastActivity = QDateTime::currentDateTime().addSecs(-30 * 60);
    w->tmrTimer_Timer();
    EXPECT_EQ(warnings, 2);
    // Two more than before: one window for the logon made by hand, one for the logon asked for
    // after the idle time.
    EXPECT_EQ(logonWindows, 4);
    EXPECT_EQ(logoffWrites, 0);

    // Nobody logged on, or the option off: nothing happens.
    gConciergeName.clear();
    w->tmrTimer_Timer();
    gInactivityLogoff = false;
    // The name is put back so that the option alone holds off this second tick.
    gConciergeName = QStringLiteral("Ann Baker");
    w->tmrTimer_Timer();
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(logonWindows, 4);
}

// Around the limit, with a warning that leaves the activity as it was: one minute short nothing
// happens, at exactly the limit the warning shows and the user stays, one minute past it the user is
// logged off without a warning. The desk's clock is pinned so no minute boundary passes in a tick.
TEST_P(frmSearchTest, TheIdleLimitWarnsAtExactlyItsMinuteAndLogsOffOnlyPastIt)
{
    frmSearch* w = load();
    const QDateTime deskNow(QDate(2026, 12, 12), QTime(10, 30, 30));
    // The clock is pinned at half past the minute, and the idle times are whole minutes before it,
    // so each row gives exactly 9, 10 or 11.
    Clock::setNow([deskNow] { return deskNow; });
    gInactivityLogoff = true;
    gInactiveMinutes = 10;
    int warnings = 0;
    // Counts and leaves the stamp alone. At the limit the user must stay logged on without having
    // answered anything.
    frmSearch::hooks().showWarning = [&warnings] { ++warnings; };
    struct Case
    {
        qint64 idleMinutes;
        int warnings;
        bool loggedOff;
    };
    for (const Case& c : {Case{9, 0, false}, Case{10, 1, false}, Case{11, 0, true}}) {
        SCOPED_TRACE(c.idleMinutes);
        // Nobody is logged on at the start, nor after a row that logs off, so the user is logged
        // on again where needed.
        if (gConciergeName.isEmpty()) {
            logonAs(QStringLiteral("Ann Baker"), false);
            w->Logon(true);
        }
        ASSERT_EQ(gConciergeName, QStringLiteral("Ann Baker"));
        // Set after the logon above, which must succeed. From here on a logon is cancelled, which
        // keeps the name empty after an idle log-off.
        cancelLogon();
        warnings = 0;
        // Logons made by the test itself count too, so the tick is judged by the difference.
        const int windowsBefore = logonWindows;
        gLastActivity = deskNow.addSecs(-60 * c.idleMinutes);
        w->tmrTimer_Timer();
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(gConciergeName.isEmpty(), c.loggedOff);
        EXPECT_EQ(logonWindows - windowsBefore, c.loggedOff ? 1 : 0) << "a new logon is asked for";
    }
    EXPECT_EQ(logoffWrites, 0);
    // The clock is shared by the whole program; without this, later tests would run at the pinned
    // time.
    Clock::setNow({});
}

TEST_P(frmSearchTest, TheCountdownWindowIsShownAtTheLimitAndItsOkKeepsTheUser)
{
    frmSearch* w = load();
    logonAs(QStringLiteral("Ann Baker"), false);
    w->Logon(true);
    // Only the warning goes back to the real window; the logon stays scripted by the fixture.
    frmSearch::hooks().showWarning = frmSearch::defaultHooks().showWarning;
    gInactivityLogoff = true;
    gInactiveMinutes = 5;
    gLastActivity = QDateTime::currentDateTime().addSecs(-5 * 60);
    QString shown;
    prompt.onModal([&shown](QObject* opened) {
        shown = opened->objectName();
        // The cast keeps the callback from pressing a button on some other window, and the name
        // check below then reports which one opened.
        if (auto* warning = qobject_cast<frmWarning*>(opened))
            warning->cmdResponse_Click();
        return 1;
    });
    w->tmrTimer_Timer();
    EXPECT_EQ(shown, QStringLiteral("frmWarning"));
    EXPECT_EQ(gConciergeName, QStringLiteral("Ann Baker"));
    EXPECT_EQ(logonWindows, 1);
}

TEST_P(frmSearchTest, KeyPressStampsActivityAndMouseMoveHidesPopUps)
{
    frmSearch* w = load();
    // A stamp one day old, so that an age under five seconds can only come from the key press.
    gLastActivity = QDateTime::currentDateTime().addDays(-1);
    w->Form_KeyDown(Qt::Key_A);
    EXPECT_GE(gLastActivity.secsTo(QDateTime::currentDateTime()), 0);
    EXPECT_LT(gLastActivity.secsTo(QDateTime::currentDateTime()), 5);
    // Both pop-ups are shown first, so that the mouse move has something to hide.
    w->txtOverlay->show();
    w->txtLogBookMsg->show();
    w->Form_MouseMove();
    EXPECT_TRUE(w->txtOverlay->isHidden());
    EXPECT_TRUE(w->txtLogBookMsg->isHidden());
}

TEST_P(frmSearchTest, Screenshots)
{
    // Runs on the SQLite backend alone; on the others the test counts as skipped, not passed.
    if (backend() != Backend::Sqlite)
        GTEST_SKIP();
    frmSearch* w = load();
    logonAs(QStringLiteral("Ann Baker"), true);
    w->Logon(true);
    // A result list as a search leaves it, fitted to the grid.
    MSFlexGrid* contacts = w->grdSearch[0];
    contacts->setCols(4);
    contacts->setRows(3);
    const QStringList headings = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Telephone"),
                                  QStringLiteral("Rank")};
    for (int col = 0; col < 4; ++col) {
        contacts->setTextMatrix(0, col, headings[col]);
        // The widths rise from 1000 to 4000, so the columns start out unequal before they are
        // fitted.
        contacts->setColWidth(col, (col + 1) * 1000);
        contacts->setTextMatrix(1, col, QStringLiteral("Row 1"));
        contacts->setTextMatrix(2, col, QStringLiteral("Row 2"));
    }
    w->show();
    // The fitting comes after show, when the grid has its real width.
    w->FitCurrentTabGrids();
    for (int tab = 0; tab < 7; ++tab) {
        w->tabControlMain->setCurrentIndex(tab);
        // An empty result means that no picture was saved, which counts as a failure for that tab.
        EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmSearch_tab") + QString::number(tab)).isEmpty());
        // At the window's default size every caption and heading shows whole ("Last 7 Days", "Room #").
        EXPECT_EQ(CutTexts(w), QStringList()) << "tab " << tab;
    }
}

// Tests written with TEST_P do not run until their suite is instantiated, so each fixture class
// needs a line of its own here. DeferredPagesTest derives from MainWindowTest directly and is a
// separate suite.
QUORVEL_DB_TEST_SUITE(frmSearchTest);
QUORVEL_DB_TEST_SUITE(DeferredPagesTest);

} // namespace
