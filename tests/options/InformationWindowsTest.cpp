/*
 * Tests the windows and texts that tell a user about the installation: the report heading window,
 * the about window, the version lines, the connection text without credentials, and the desktop
 * shortcut. The window cases store options in the database or in program globals, call Form_Load
 * and the handlers directly, and read the controls back. Addresses that a window opens go to a
 * recorder instead of the desktop, and boxes are answered by a script. Since the windows read and
 * change process-wide flags, the fixture puts the ones its cases use back after each test.
 */
#include <options/DesktopShortcut.h>
#include <options/VersionLines.h>
#include <options/frmAbout.h>
#include <options/frmPropShow.h>

#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <platform/ProgramState.h>
#include <platform/ProgramState.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <printing/engine/PrintOptions.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QStringList g_infoOpened;
// Stands in for the real opener, so a click is recorded without starting another program.
// Returning true tells the caller that the address was opened.
bool recordInfoOpen(const QString& address)
{
    g_infoOpened << address;
    return true;
}

TEST(VersionLines, KeepTheirFormatsWithTheCardOptionsAndNameTheEngine)
{
    const ProgramVersion version{9, 0, 8};
    struct Case
    {
        bool screening, enhanced;
        const char* engine;
        const char* heading;
        const char* about;
    };
    // The heading pads the revision to three digits, 8 becoming 008, while the about line leaves
    // it as 8. Enhanced encryption gives "ve" whether or not screening is on, screening alone
    // gives "e", and with neither the dash goes as well. An empty engine text drops the " on "
    // along with it.
    const QList<Case> cases = {
        {true, false, "SQLite 3.40.1", "Version 9.0.008 on SQLite 3.40.1  -  e", "Version: 9.0.8 on SQLite 3.40.1 - e"},
        {true, true, "PostgreSQL 15.5", "Version 9.0.008 on PostgreSQL 15.5  -  ve",
         "Version: 9.0.8 on PostgreSQL 15.5 - ve"},
        {false, true, "", "Version 9.0.008  -  ve", "Version: 9.0.8 - ve"},
        {false, false, "SQLite 3.40.1", "Version 9.0.008 on SQLite 3.40.1", "Version: 9.0.8 on SQLite 3.40.1"},
    };
    for (const Case& c : cases) {
        const QString engine = QLatin1String(c.engine);
        EXPECT_EQ(HeadingVersionLine(version, c.screening, c.enhanced, engine), QString::fromLatin1(c.heading));
        EXPECT_EQ(AboutVersionLine(version, c.screening, c.enhanced, engine), QString::fromLatin1(c.about));
    }
    // Three digits are a minimum width, not a limit: 1234 is shown whole.
    EXPECT_EQ(HeadingVersionLine({1, 2, 1234}, false, false, QString()), QStringLiteral("Version 1.2.1234"));
}

TEST(ConnectionText, ShowsNoUserOrPasswordWhereverTheyStand)
{
    // User and password keys are found in any letter case, with spaces around them, under their
    // short names and at any position. A password may itself contain a semicolon: in
    // "Password=a;b;Database=desk" the piece "b" has no equals sign, so it goes with the password
    // instead of being shown. A text of credentials alone becomes empty.
    const QList<std::pair<const char*, const char*>> cases = {
        {"Provider=SQLite;Data Source=/srv/desk/Quorvel.db", "Provider=SQLite;Data Source=/srv/desk/Quorvel.db"},
        {"Provider=PostgreSQL;Server=db1;Port=5432;Database=desk;User ID=ana;Password=s3cret",
         "Provider=PostgreSQL;Server=db1;Port=5432;Database=desk"},
        {"password=s3cret;Provider=PostgreSQL;USER ID=ana;Server=db1;Database=desk",
         "Provider=PostgreSQL;Server=db1;Database=desk"},
        {"Provider=SQLOLEDB;UID=ana;Data Source=SRV1;PWD=s3cret;Initial Catalog=DESK",
         "Provider=SQLOLEDB;Data Source=SRV1;Initial Catalog=DESK"},
        {"Provider=PostgreSQL; user = ana ;Server=db1;Password=a;b;Database=desk",
         "Provider=PostgreSQL;Server=db1;Database=desk"},
        {"uid=ana;pwd=x", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(ConnectionString::withoutCredentials(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

// Sends opened addresses to the recorder and clears what an earlier test recorded. The globals
// reset in TearDown are those that the cases, or the switches of the about window, turn on.
class InformationWindowsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetUrlOpener(&recordInfoOpen);
        g_infoOpened.clear();
    }
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        gMessengerOff = false;
        gNoPrintPreview = false;
        gUseLogo1 = false;
        gCardScreening = false;
        gLanguageID = 0;
        gAuthorized = false;
        DbTest::TearDown();
    }
    void setOptions(bool enhanced)
    {
        // The column for the encryption option depends on the naming done by BooleanOptionColumn,
        // so it is looked up and not written out. The six logo values all differ, so a margin
        // taken from the wrong logo or the wrong side shows up in the checks.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  BooleanOptionColumn(QStringLiteral("EnhancedEncryption")) +
                                  QStringLiteral(" = ?, DBUpdateLevel = 42.5, LogoLeftMargin = 1, LogoRightMargin = 2, "
                                                 "LogoAspect = 3, Logo1LeftMargin = 4, Logo1RightMargin = 5, "
                                                 "Logo1Aspect = 6"),
                              {enhanced ? 1 : 0}));
    }
};

TEST_P(InformationWindowsTest, TheHeadingWindowShowsTheLanguagesTextsAndTheInstallation)
{
    UpdateGlobalString(QStringLiteral("Harbour View"), QStringLiteral("ConfirmationLine1"));
    UpdateGlobalString(QStringLiteral("1 Quay Street"), QStringLiteral("ConfirmationLine2"));
    SetValueFromKey(QStringLiteral("CFText1_4"), QStringLiteral("Vue du Port"));
    SetValueFromKey(QStringLiteral("CFText3_4"), QStringLiteral("Quai 1"));
    setOptions(true);
    gNetworkPath = QStringLiteral("/srv/desk/data/");
    gConnectString = QStringLiteral("Provider=PostgreSQL;Server=db1;User ID=ana;Database=desk;Password=s3cret");

    frmPropShow window;
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Report Heading Information"));
    EXPECT_EQ(window.txtData.at(0)->text(), QStringLiteral("Harbour View"));
    EXPECT_EQ(window.txtData.at(1)->text(), QStringLiteral("1 Quay Street"));
    EXPECT_EQ(window.lblConnectString->text(), QStringLiteral("Provider=PostgreSQL;Server=db1;Database=desk"));
    EXPECT_EQ(window.lblCaption.at(2)->text(), QStringLiteral("42.5"));
    EXPECT_TRUE(window.lblCaption.at(3)->text().endsWith(QStringLiteral("  -  ve")));
    // The engine in use and its version, as the connection answers.
    const QString engine = DatabaseEngineText(db());
    EXPECT_TRUE(
        engine.startsWith(backend() == Backend::Postgres ? QStringLiteral("PostgreSQL ") : QStringLiteral("SQLite ")))
        << engine.toStdString();
    EXPECT_TRUE(engine.back().isDigit()) << engine.toStdString();
    EXPECT_TRUE(window.lblCaption.at(3)->text().startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(window.lblCaption.at(3)->text().contains(QStringLiteral(" on ") + engine + QStringLiteral("  -  ")));

    gLanguageID = 4;
    // Loading the same window a second time must replace the earlier texts. The second box held "1
    // Quay Street" and has to end up empty, not keep the old line.
    window.Form_Load();
    EXPECT_EQ(window.txtData.at(0)->text(), QStringLiteral("Vue du Port"));
    EXPECT_EQ(window.txtData.at(1)->text(), QString()) << "a missing key leaves its box empty";
    EXPECT_EQ(window.txtData.at(2)->text(), QStringLiteral("Quai 1"));
    SaveWindowShot(&window, QStringLiteral("frmPropShow"));

    // The first click comes before the logon flags are stored and must open nothing. The same
    // click afterwards opens exactly the network path.
    window.txtPath_Click();
    EXPECT_TRUE(g_infoOpened.isEmpty()) << "only an administrator opens the folder";
    StoreLogonFlags(true, gRestricted);
    window.txtPath_Click();
    EXPECT_EQ(g_infoOpened, QStringList{QStringLiteral("/srv/desk/data/")});
    gNetworkPath.clear();
}

TEST_P(InformationWindowsTest, F8OpensTheHeadingWindowFromAnyWindow)
{
    InstallReportHeadingKey();
    QString shown;
    // The callback takes the place of the modal window: it notes the name of the window and
    // returns at once, so the test does not wait for a user.
    prompt.onModal([&shown](QObject* window) {
        shown = window->objectName();
        return 0;
    });
    QWidget caller;
    // The function key codes are consecutive, so six past F2 is F8.
    int key = kKeyF2 + 6;
    HandleFunctionKeys(key, &caller);
    EXPECT_EQ(shown, QStringLiteral("frmPropShow"));
}

TEST_P(InformationWindowsTest, AboutShowsTheVersionAndItsSwitchesActOnTheRunningProgram)
{
    // Encryption off and card screening on together give the ending " - e" that is checked below.
    setOptions(false);
    gCardScreening = true;
    gNoPrintPreview = true;
    frmAbout about;
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About The Quorvel"));
    const ProgramVersion version = CurrentProgramVersion();
    EXPECT_EQ(about.lblCaption.at(5)->text(),
              QStringLiteral("Version: %1.%2.%3 on ").arg(version.major).arg(version.minor).arg(version.revision) +
                  DatabaseEngineText(db()) + QStringLiteral(" - e"));
    EXPECT_TRUE(about.lblCaption.at(5)->text().endsWith(QStringLiteral(" - e")));
    EXPECT_EQ(about.lblCaption.at(25)->text(), QStringLiteral("Database Level: 42.5"));
    EXPECT_FALSE(about.chkStopMessenger->isChecked());
    EXPECT_TRUE(about.chkStopPrintPreview->isChecked()) << "a set flag shows ticked";

    // In Qt, setChecked does not send a clicked signal, so the handler is called by hand after the
    // state is set. The order matters because the handler takes the new value from the box.
    about.chkStopMessenger->setChecked(true);
    about.chkStopMessenger_Click();
    EXPECT_TRUE(gMessengerOff);
    about.chkStopPrintPreview->setChecked(false);
    about.chkStopPrintPreview_Click();
    EXPECT_FALSE(gNoPrintPreview);
    // Ticking the box loads the second logo's values 4, 5 and 6 into the running program, and
    // clearing it brings back those of the first logo, so the change works without a restart.
    about.chkUseAltLogo->setChecked(true);
    about.chkUseAltLogo_Click();
    EXPECT_TRUE(gUseLogo1);
    EXPECT_EQ(gLogoLeftMargin, 4);
    EXPECT_EQ(gLogoRightMargin, 5);
    EXPECT_EQ(gLogoAspect, 6);
    about.chkUseAltLogo->setChecked(false);
    about.chkUseAltLogo_Click();
    EXPECT_FALSE(gUseLogo1);
    EXPECT_EQ(gLogoLeftMargin, 1);
    EXPECT_EQ(gLogoAspect, 3);

    // A new window has to show the messenger switch as ticked, which proves that the state lives
    // in the program's flag and not in the window that changed it.
    frmAbout again;
    again.Form_Load();
    SaveWindowShot(&again, QStringLiteral("frmAbout"));
    EXPECT_TRUE(again.chkStopMessenger->isChecked());

    // The cycle of acknowledgements comes back to its first line after 23 ticks.
    const QString first = again.lblScrollOfFame->text();
    EXPECT_EQ(frmAbout::ScrollLines().size(), 23);
    QStringList seen;
    // The window starts on the first line, so tick 1 shows the second and tick 22 the last. Tick
    // 23 wraps round, which is why the last text seen equals the first and the 22 before it equal
    // the list without its first line.
    for (int tick = 0; tick < 23; ++tick) {
        again.Timer1_Timer();
        seen << again.lblScrollOfFame->text();
    }
    EXPECT_EQ(seen.last(), first);
    EXPECT_EQ(seen.mid(0, 22), frmAbout::ScrollLines().mid(1));

    again.lblEmailSupport_Click();
    again.lblHyperLink_Click();
    ASSERT_EQ(g_infoOpened.size(), 2);
    EXPECT_EQ(g_infoOpened.at(0), QStringLiteral("mailto:") + again.lblEmailSupport->text());
    EXPECT_EQ(g_infoOpened.at(1), again.lblHyperLink->text());
}

TEST(DesktopShortcut, IsALauncherOfTheProgramReadableAndExecutableByAll)
{
    const QString folder = TestScratchFolder(QStringLiteral("desktop-shortcut")) + QStringLiteral("Desktop");
    ASSERT_TRUE(InstallDesktopShortcut(folder, QStringLiteral("The Quorvel"), QStringLiteral("/opt/quorvel/Kestal")));
    QFile file(folder + QStringLiteral("/The Quorvel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text, QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=The Quorvel\n"
                                   "Exec=\"/opt/quorvel/Kestal\"\nPath=/opt/quorvel\nTerminal=false\n"));
    const QFileDevice::Permissions wanted = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Qt also reports what the current user may do, in separate flags, so the comparison is
    // limited to the owner, group and other bits. The write bits of group and others are in the
    // mask so that a file too widely writable fails the check.
    const QFileDevice::Permissions unixBits = wanted | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_EQ(file.permissions() & unixBits, wanted) << "mode 0755";

    // A program path with characters the launcher must quote.
    ASSERT_TRUE(InstallDesktopShortcut(folder, QStringLiteral("Desk"), QStringLiteral("/opt/a $b/\"c\"")));
    QFile quoted(folder + QStringLiteral("/Desk.desktop"));
    ASSERT_TRUE(quoted.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(quoted.readAll()).contains(QStringLiteral("Exec=\"/opt/a \\\\$b/\\\\\"c\\\\\"\"")));

    // A desktop folder that cannot be made: the failure is reported.
    QFile blocker(folder + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(InstallDesktopShortcut(folder + QStringLiteral("/file/sub"), QStringLiteral("Desk"),
                                        QStringLiteral("/opt/quorvel/Kestal")));
}

TEST(AboutShortcut, ReportsSuccessAndFailure)
{
    ScriptedPrompt prompt;
    // Both variables are pointed at a scratch folder so that the shortcut goes to a Desktop folder
    // there and not to the desktop of whoever runs the tests. The old values are kept because the
    // environment belongs to the whole process.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString folder = TestScratchFolder(QStringLiteral("about-shortcut"));
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("config")).toUtf8());
    qputenv("HOME", folder.toUtf8());
    frmAbout about;
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    about.cmdShortcut_Click();
    // The desktop folder made unusable: a file where the folder should be.
    QDir(folder + QStringLiteral("Desktop")).removeRecursively();
    QFile blocker(folder + QStringLiteral("Desktop"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    about.cmdShortcut_Click();
    qputenv("HOME", home);
    // An empty saved value is put back by removing the variable, so that a variable that was unset
    // before does not stay behind as an empty one.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    // Each click shows one box, success first and failure second. The failed install is told to
    // the user in the same way as the good one.
    EXPECT_EQ(prompt.texts(), TextList({"The Shortcut has been installed.  Thank you.", "Unable to install shortcuts."}));
}

QUORVEL_DB_TEST_SUITE(InformationWindowsTest);

} // namespace
