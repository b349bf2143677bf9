#include "frmSearch.h"

#include "CommandIds.h"
#include "DailyJobs.h"
#include "FeatureWindows.h"
#include "MainWindowGlobals.h"
#include "MainWindowMessenger.h"
#include "SkinSheets.h"
#include "UserSettings.h"

#include <common/Files.h>
#include <itineraries/ItineraryWindows.h>
#include <options/DateShift.h>
#include <options/frmPrintOpt.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <common/WindowHelpers.h>
#include <events/frmEvent.h>
#include <interfaces/OdsLimoStore.h>
#include <messages/MessagePresenter.h>
#include <messages/ShowWhiteboard.h>
#include <profiles/frmProfileEdit.h>
#include <logbook/LogbookGridFill.h>
#include <contacts/ContactGridFill.h>
#include <common/GridListFill.h>
#include <events/EventGridFill.h>
#include <profiles/ProfileSearch.h>
#include <messages/MessageSearch.h>
#include <logbook/LogbookListHost.h>
#include <logbook/frmLogbook.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/RegularFile.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <startup/Globals.h>
#include <startup/LogonRecords.h>
#include <startup/Main.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>
#include <startup/frmLogon.h>
#include <startup/frmWarning.h>
#include <startup/modWhereDB.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <stdexcept>

namespace {

// The web map page written as the site's map address when none is set.
const QString kDefaultMapUrl = QStringLiteral("https://maps.tolvane.com/directions.aspx");

int twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}
int pixels(int twipValue)
{
    return twipValue / kTwipsPerPixel;
}

// The design size (12000 x 8685 twips).
QSize plainDesignSize()
{
    return {pixels(12000), pixels(8685)};
}

// The design size, grown where the controls need more in the desk's fonts.
QSize designSize(const QWidget* window)
{
    return plainDesignSize().expandedTo(window->minimumSizeHint());
}

} // namespace

frmSearch::Hooks frmSearch::defaultHooks()
{
    Hooks defaults;
    defaults.showLogon = [] {
        frmLogon logon;
        Prompt::showModal(&logon);
    };
    defaults.showWarning = [] { ShowInactivityWarning(nullptr); };
    defaults.updateLogoffDate = &UpdateLogoffDate;
    defaults.inactivateInactiveStaff = &InactivateInactiveStaff;
    defaults.userRight = [](const QString& area, int position) {
        return GetUserRight(area, static_cast<qint16>(position));
    };
    // The message centre: the count and the two presentations of the timer's message step.
    defaults.countMessages = &CountMessages;
    defaults.checkForMessages = &CheckForMessages;
    defaults.checkForMessagesU = &CheckForMessagesU;
    defaults.showWhiteboard = [](QWidget* owner) {
        ShowWhiteboard(
            owner, [](const QString& area, int position) { return GetUserRight(area, static_cast<qint16>(position)); });
    };
    defaults.featureWindows = PluggedFeatureWindows();
    defaults.showLogbook = [](const LogbookOpening& opening, LogbookListHost* list) {
        // The entry window offers the limousine hand-off for the main window's limousine category.
        if (!frmLogbook::hooks().odsLogTypeId)
            frmLogbook::hooks().odsLogTypeId = [] { return gOdsLogTypeID; };
        ShowLogbookEntry(opening, list);
    };
    defaults.showProfile = [](const ProfileOpening& opening) { ShowProfileEdit(opening); };
    defaults.showEventManager = &ShowEventManager;
    defaults.showItinerary = &ShowItineraryWindow;
    return defaults;
}

frmSearch::Hooks& frmSearch::hooks()
{
    static Hooks instance = defaultHooks();
    return instance;
}

frmSearch::frmSearch(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(CaptionPrefix(AppPaths::programName()));
    userSettingsFolder = AppPaths::userSettingsFolder();
    allUsersFolder = AppPaths::allUsersFolder();
    buildCommandBar();
    buildStatusBar();
    buildTabs();
    buildHiddenControls();
    txtMsgCenter->setPlainText(MessageCenterTemplate());
    // Every key pressed anywhere in the window reaches Form_KeyDown's handler first.
    ForwardFunctionKeys(this);
    setMouseTracking(true);
    resizerMain->setMouseTracking(true);
    setMinimumSize(pixels(8000), pixels(5000));
    // The design size; the settings file or the first-run size replace it at start-up. What the
    // controls need is measured then, once the skin is laid on: measured now, it would be thrown
    // away with the skin's fonts and margins.
    resize(plainDesignSize());
    SetStatusPaneWriter([this](const QString& text) { statusPane(StatusPane::SearchStatus)->setText(text); });
    m_messenger = std::make_unique<MainWindowMessenger>(*this);
    SetMessengerHost(m_messenger.get());
    // The print options window opens the report writer as the Others image 5 does, rights test included.
    SetReportWriterOpener([this](QWidget*) { imgOthers_DblClick(5); });
}

frmSearch::~frmSearch()
{
    if (CurrentMessengerHost() == m_messenger.get())
        SetMessengerHost(nullptr);
    SetStatusPaneWriter({});
    SetReportWriterOpener({});
    Form_QueryUnload();
    DetachFromControls(this);
}

bool frmSearch::Form_Load()
{
    int line = 0;
    try {
        line = 10;
        SetFormIcon(this, QStringLiteral("MAINICON"), true);

        line = 20;
        UserSettings::PrepareFolders(userSettingsFolder, allUsersFolder);
        const QString settingsFile = UserSettings::FilePath();
        line = 30;
        const bool firstRun = UserSettings::CreateIfMissing();
        line = 40;
        INIWrite(UserSettings::kSettings, QStringLiteral("QR_Version"),
                 UserSettings::VersionText(versionMajor, versionRevision), settingsFile);

        line = 50;
        setUpCommandBar();

        line = 60;
        QString skin = INIRead(UserSettings::kSettings, QStringLiteral("Skin"), settingsFile, QString());
        const QString marker = gCommonSettingsPath + QStringLiteral("DisableSkin.cjstyles");
        if (!gCommonSettingsPath.isEmpty() && FileExists(marker)) {
            skin = QStringLiteral("NONE");
            QFile::remove(marker);
        }
        mSkinApplied = false;
        SetSkinStyle(skin);

        line = 80;
        SetToolbarSize(Vb::CInt(Vb::toNumber(
            INIRead(UserSettings::kSettings, QStringLiteral("ToolbarSize"), settingsFile, QStringLiteral("1")))));
        SetTabSize(Vb::CInt(Vb::toNumber(
            INIRead(UserSettings::kSettings, QStringLiteral("TabSize"), settingsFile, QStringLiteral("2")))));

        line = 90;
        setUpControlsBeforeDatabase();

        line = 70;
        // Placed once the tabs have their captions and icon size: the measure lays the tab strip out
        // under its style sheet, which a later caption or size would make it do again at the show.
        const auto top = UserSettings::ReadMeasure(QStringLiteral("Top"));
        const auto left = UserSettings::ReadMeasure(QStringLiteral("Left"));
        // A measure the file does not keep is the design's, grown to the room the controls need
        // in the skin's fonts: the window is placed at that size.
        QSize size = designSize(this);
        if (const auto height = UserSettings::ReadMeasure(QStringLiteral("Height")))
            size.setHeight(pixels(*height));
        if (const auto width = UserSettings::ReadMeasure(QStringLiteral("Width")))
            size.setWidth(pixels(*width));
        resize(size);
        // A first start centres the window, and so does a file that keeps no place of it (the
        // program was ended without its close, or the other program's first session is still
        // open), rather than leaving it at the screen's corner with its title bar off the screen;
        // an edge the file keeps then moves the window on that axis only.
        if (firstRun || !top || !left)
            CenterForm(this);
        QPoint position = pos();
        if (top)
            position.setY(pixels(*top));
        if (left)
            position.setX(pixels(*left));
        move(position);
        UserSettings::ReadWindowState(); // read, not applied: the window opens in the normal state

        line = 110;
        const qint32 openCode = OpenDatabase();
        if (openCode != 0) {
            const bool cleared = openCode == 1 || openCode == 2;
            ReleaseMainSplash();
            // The separators of this message are single line feeds. A failure already told in its
            // box gets no second one.
            if (!gOpenFailureTold)
                Prompt::msgBox(QStringLiteral("Could Not Open the ") +
                               QString(DatabaseEngineOf(gConnectString) + QStringLiteral(" Database")).trimmed() +
                               QStringLiteral("\n\nPlease contact your Help Desk or System Administrator. \n\n"
                                              "The dwRc Code is ") +
                               QString::number(openCode) + QStringLiteral("\n\nThe Error Message (dwRc) is ") +
                               QString::number(cleared ? 0 : gLastErrorNumber) + QStringLiteral(":  ") +
                               (cleared ? QString() : gLastErrorDescription) + QStringLiteral("\n\nThank you."));
            Form_QueryUnload();
            return false;
        }

        line = 115;
        // A date shift that stopped between the database and its shared events is finished now.
        if (gCommonEvents && Db::isOpen(Db::kCommon)) {
            if (const QString behind = FinishSharedEventShifts().behindText(); !behind.isEmpty()) {
                ReleaseMainSplash();
                Prompt::msgBox(behind, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
            }
        }

        line = 120;
        gOdsLogTypeID = GetValueFromKey(QStringLiteral("OdsLimoInterface"), QStringLiteral("false")).toLower() ==
                                QLatin1String("true")
                            ? GetOdsLogbookCategoryID()
                            : 0;

        line = 130;
        if (GetValueFromKey(QStringLiteral("MapProvider"), QString()).toUpper() != QLatin1String("GOOGLE"))
            SetValueFromKey(QStringLiteral("MapProvider"), QStringLiteral("Google"));
        if (GetValueFromKey(QStringLiteral("MapURL"), QString()).isEmpty())
            SetValueFromKey(QStringLiteral("MapURL"), kDefaultMapUrl);
        if (GetValueFromKey(QStringLiteral("PropertyID"), QString()).isEmpty())
            SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("0"));
        gGoogleMapEnabled = true;

        line = 140;
        DailyJobsContext daily;
        daily.computerName = gComputerName;
        daily.maskedMode = gMaskedMode;
        daily.networkPath = gNetworkPath;
        daily.inactivateNoLogon = gInactivateNoLogon;
        daily.inactivateStaff = hooks().inactivateInactiveStaff;
        daily.startProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };
        RunDailyJobs(daily);

        line = 150;
        setUpControlsForOptions();

        // The developer-workstation logon is not built: no workstation logs on without the logon window.

        line = 170;
        // The page in view behind the logon window; the others' defaults come with them.
        SetSearchGridHeadings();
        setUpContactsPageDefaults();

        line = 180;
        ReleaseMainSplash();
        m_loaded = true;
        tmrTimer->start();
        tmrResize->start();
        tmrResizeSlow->start();
        return true;
    } catch (const std::exception& error) {
        ReleaseMainSplash();
        Prompt::msgBox(QStringLiteral("Error 0\r\nLine Number:") + QString::number(line) + QStringLiteral("\r\n (") +
                       QString::fromLocal8Bit(error.what()) +
                       QStringLiteral(")\r\nProcedure: Form_Load of Form frmSearch"));
        Form_QueryUnload();
        return false;
    }
}

void frmSearch::Form_QueryUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    tmrTimer->stop();
    if (!gUserSettingsPath.isEmpty()) {
        const QString settingsFile = UserSettings::FilePath();
        // A minimised window writes nothing; a maximised one only its state, so the place and
        // size of the last normal close stay for the next start.
        const int state = windowStateCode();
        if (state != 1)
            INIWrite(UserSettings::kScreen, QStringLiteral("WindowState"), QString::number(state), settingsFile);
        if (state == 0) {
            const QRect measures = geometryTwips();
            INIWrite(UserSettings::kScreen, QStringLiteral("Top"), QString::number(measures.top()), settingsFile);
            INIWrite(UserSettings::kScreen, QStringLiteral("Left"), QString::number(measures.left()), settingsFile);
            INIWrite(UserSettings::kScreen, QStringLiteral("Height"), QString::number(measures.height()), settingsFile);
            INIWrite(UserSettings::kScreen, QStringLiteral("Width"), QString::number(measures.width()), settingsFile);
        }
    }
    CloseDatabase();
}

int frmSearch::windowStateCode() const
{
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

QRect frmSearch::geometryTwips() const
{
    return {twips(pos().x()), twips(pos().y()), twips(width()), twips(height())};
}

void frmSearch::Form_KeyDown(int keyCode)
{
    HandleFunctionKeys(keyCode, this);
}

void frmSearch::Form_MouseMove()
{
    txtOverlay->hide();
    txtLogBookMsg->hide();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

void frmSearch::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    QMainWindow::mouseMoveEvent(event);
}

bool frmSearch::isCommandVisible(int id) const
{
    const QAction* action = commandAction(id);
    return action && action->isVisible();
}

void frmSearch::setCommandVisible(int id, bool visible)
{
    if (QAction* action = commandAction(id))
        action->setVisible(visible);
}

bool frmSearch::isCommandChecked(int id) const
{
    const QAction* action = commandAction(id);
    return action && action->isChecked();
}

QString frmSearch::appliedStyleSheet() const
{
    return m_styleSheet;
}

void frmSearch::SetSkinStyle(const QString& skinName)
{
    const int heightBefore = height();
    QString sheet;
    if (skinName != QLatin1String("NONE")) {
        // The style sheet engine needs no attaching; the flag keeps the first-time step apart.
        mSkinApplied = true;
        QFile file(gCommonSettingsPath + skinName + QStringLiteral(".qss"));
        if (!gCommonSettingsPath.isEmpty() && OpenRegularFile(file, QIODevice::ReadOnly | QIODevice::Text))
            sheet = QString::fromUtf8(file.readAll());
        else
            sheet = BuiltInSkinSheet(skinName);
    }
    m_styleSheet = sheet;
    setStyleSheet(sheet);
    for (const auto& [name, id] : SkinCommands())
        commandAction(id)->setChecked(skinName == name);
    if (!gUserSettingsPath.isEmpty())
        INIWrite(UserSettings::kSettings, QStringLiteral("Skin"), skinName, UserSettings::FilePath());
    if (height() != heightBefore)
        resize(width(), heightBefore);
}

void frmSearch::SetToolbarSize(int size)
{
    const int iconSize = size == 1 ? 16 : 32;
    toolbarStandard->setIconSize(QSize(iconSize, iconSize));
    commandAction(CommandId::ToolbarSmall)->setChecked(size == 1);
    commandAction(CommandId::ToolbarLarge)->setChecked(size != 1);
    if (!gUserSettingsPath.isEmpty())
        INIWrite(UserSettings::kSettings, QStringLiteral("ToolbarSize"), QString::number(size),
                 UserSettings::FilePath());
}

void frmSearch::SetTabSize(int size)
{
    m_tabIconSize = size == 1 ? 16 : 32;
    tabControlMain->setIconSize(QSize(m_tabIconSize, m_tabIconSize));
    commandAction(CommandId::TabSmall)->setChecked(size == 1);
    commandAction(CommandId::TabLarge)->setChecked(size != 1);
    if (!gUserSettingsPath.isEmpty())
        INIWrite(UserSettings::kSettings, QStringLiteral("TabSize"), QString::number(size), UserSettings::FilePath());
}
