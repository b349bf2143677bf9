#pragma once

#include <QMainWindow>
#include <QMap>
#include <QString>

#include <functional>

class MSFlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimeEdit;
class QTimer;
class QToolBar;

// The search state of the tabs, as start-up leaves it; the search handlers keep it up to date.
struct SearchState
{
    int contactAccess = 10; // "Primary Name"
    int eventAccess = 24;   // "None"
    int logAccess = 7;      // "None"
    int profileAccess = 7;  // "None"
    int contactSort = 10;
    QString contactSortCaption = QStringLiteral("Rank and Name");
    int eventSort = 20;
    QString eventSortCaption = QStringLiteral("Event Name");
    int logSort = 2;
    QString logSortCaption = QStringLiteral("Reference Date, Name");
    int profileSort = 0;
    QString profileSortCaption = QStringLiteral("Last Name");
    int logStatus = 2;
    QString logStatusCaption = QStringLiteral("All");
    int logDateOption = 2;
    QString logDateOptionCaption = QStringLiteral("All Dates");
    QString logListMode = QStringLiteral("Search");
    QString messageSortKey = QStringLiteral("Date");
    QString whiteboardColor = QStringLiteral("0");
    bool whiteboardBold = false;
};

// The hub window of the desk program: command bar, seven tabs, status bar and the main timer.
class frmSearch : public QMainWindow
{
    Q_OBJECT
public:
    // The windows of other areas that the main window shows modally. Each may be replaced
    // (tests drive them; the defaults show the real windows).
    struct Hooks
    {
        std::function<void()> showLogon;
        std::function<void()> showWarning;
        std::function<void()> updateLogoffDate;
        std::function<void()> inactivateInactiveStaff;
        // The logged-on user's right at a position (counted from 1) of a rights area.
        std::function<bool(const QString& area, int position)> userRight;
    };
    static Hooks& hooks();
    // The real windows and procedures.
    static Hooks defaultHooks();

    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Start-up: settings, appearance, database, daily jobs, controls. False when the program
    // must end (the message has been shown and the window unloaded).
    bool Form_Load();
    void Form_Activate();
    // Saves the window state and closes the database; never refuses.
    void Form_QueryUnload();
    void Form_KeyDown(int keyCode);
    void Form_MouseMove();
    // True logs a user on through the logon window, false logs the current user off.
    void Logon(bool logOn);
    // The main timer's tick: the inactivity warning and log-off.
    void tmrTimer_Timer();
    void CommandBarMain_Execute(int id);

    void SetSkinStyle(const QString& skinName);
    void SetToolbarSize(int size);
    void SetTabSize(int size);
    void SetUsagePageCaptions();
    void SetSearchGridHeadings();

    // Command-bar access by command id.
    QAction* commandAction(int id) const { return m_commands.value(id); }
    bool isCommandVisible(int id) const;
    void setCommandVisible(int id, bool visible);
    bool isCommandChecked(int id) const;
    QLabel* statusPane(int id) const { return m_statusPanes.value(id); }

    bool isLoaded() const { return m_loaded; }
    bool skinApplied() const { return mSkinApplied; }
    QString appliedStyleSheet() const;
    // The window's measures in twips, as the settings file keeps them.
    QRect geometryTwips() const;
    int windowStateCode() const;

    // Program version parts written to the settings file.
    int versionMajor = 1;
    int versionRevision = 0;
    // The per-user and all-users settings folders (tests point them at scratch folders).
    QString userSettingsFolder;
    QString allUsersFolder;
    // The pause of the daily task-build claim.
    int dailyClaimWaitMs = 1338;

    // Command bar.
    QToolBar* toolbarStandard = nullptr;
    QComboBox* cboLanguage = nullptr; // command 1024

    // Tabs.
    QWidget* resizerMain = nullptr;
    QTabWidget* tabControlMain = nullptr;
    QTabWidget* tabControlAdmin = nullptr;

    // Result grids: grdSearch(0..4) and the Profiles grid.
    QMap<int, MSFlexGrid*> grdSearch;
    MSFlexGrid* grdProfiler = nullptr;

    // Buttons.
    QMap<int, QPushButton*> pbSearch;
    QPushButton* pbNewLogEntry = nullptr;
    QPushButton* cmdGetToday = nullptr;
    QPushButton* pbNewContact = nullptr;
    QPushButton* pbNewEvent = nullptr;
    QPushButton* pbImportEvents = nullptr;
    QPushButton* pbSendMsg = nullptr;
    QPushButton* pbMessageCenter = nullptr;
    QPushButton* pbMailAlert = nullptr;
    QPushButton* pbAddProfile = nullptr;
    QPushButton* pbImport = nullptr;
    QMap<int, QPushButton*> pbMsgButton;
    QMap<int, QPushButton*> pbThrough;
    QMap<int, QPushButton*> cmdAdd;
    QPushButton* cmdImportC = nullptr;
    QPushButton* cmdWhich = nullptr;
    QPushButton* cmdItinerary = nullptr;
    QPushButton* cmdTemp = nullptr;
    QPushButton* Command1 = nullptr;
    QMap<int, QPushButton*> cmdSelect;
    QPushButton* cmdStaff = nullptr;
    QPushButton* cmdConfigOptions = nullptr;
    QPushButton* cmdPrintOptions = nullptr;
    QPushButton* cmdInterfaceOptions = nullptr;

    // Search rows.
    QMap<int, QLabel*> lblSelect;
    QMap<int, QLabel*> lblSelectPI;
    QMap<int, QLineEdit*> txtSelect;
    QLineEdit* txtSelectPI = nullptr;
    QMap<int, QComboBox*> cboSelect;
    QCheckBox* chkStartWith = nullptr;
    QLabel* imgClearEvent = nullptr;
    QMap<int, QRadioButton*> optAccess;
    QMap<int, QRadioButton*> optStatus;
    QMap<int, QRadioButton*> optSelectDate;
    QMap<int, QRadioButton*> optPISelect;
    QComboBox* cboContactSort = nullptr;
    QComboBox* cboEventSort = nullptr;
    QComboBox* cboLogSort = nullptr;
    QComboBox* cboProfileSort = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboCityNames = nullptr;
    QComboBox* cboEventType = nullptr;
    QComboBox* cboSearchProfileTypes = nullptr;
    QDateEdit* datepickEventFrom = nullptr;
    QDateEdit* datepickEventTo = nullptr;
    QDateEdit* datepickLogFrom = nullptr;
    QDateEdit* datepickLogTo = nullptr;

    // Messages tab.
    QDateEdit* datepickSearchMessages = nullptr;
    QDateEdit* datepickMessages = nullptr;
    QTimeEdit* timepickMessages = nullptr;
    QCheckBox* chkWebMessage = nullptr;

    // Others tab: the feature icons and their captions.
    QMap<int, QLabel*> imgOthers;
    QMap<int, QLabel*> lblOthers;

    // Administration tab.
    QMap<int, QFrame*> shapeAdmin;
    QFrame* picBlueLine = nullptr;
    QLabel* lblKeywordID = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLabel* lblUsageCaption = nullptr;

    // Hidden hand-over boxes and pop-ups.
    QLineEdit* txtFakeMsgBox = nullptr;
    QPlainTextEdit* txtMsgCenter = nullptr;
    QTextEdit* txtOverlay = nullptr;
    QTextEdit* txtLogBookMsg = nullptr;

    QTimer* tmrTimer = nullptr;

    SearchState searchState;
    bool mGridMenuShown = true;
    bool mSortGuard = false;
    bool mLogOffReset = false;
    bool mLogonOnRestore = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Building the controls (the window's design).
    void buildCommandBar();
    void buildStatusBar();
    void buildTabs();
    QWidget* buildContactsTab();
    QWidget* buildEventsTab();
    QWidget* buildLogbookTab();
    QWidget* buildMessagesTab();
    QWidget* buildOthersTab();
    QWidget* buildProfilesTab();
    QWidget* buildAdministrationTab();
    void buildHiddenControls();
    QAction* addCommand(int id, const QString& caption, const QString& tooltip = QString());

    // The steps of the control set-up, in start-up order.
    void setUpCommandBar();
    void setUpControlsBeforeDatabase();
    void setUpControlsForOptions();
    void setUpSearchDefaults();
    void clearResultGrids();
    void logonCommonEnd();
    void applyAdministratorControls();
    void applyUserControls();
    void startWithToday();
    void cmdSelect_Click(int index);
    void tabControlMain_Select(int index);
    void syncLanguageFromGlobal();
    void fillCategoryList(const QString& selectName);

    QMap<int, QAction*> m_commands;
    QMap<int, QLabel*> m_statusPanes;
    QString m_styleSheet;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_activating = false;
    bool m_shownOnce = false;
    bool mSkinApplied = false;
    int m_tabIconSize = 32;
};
