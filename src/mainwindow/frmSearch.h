#pragma once

#include <contacts/GuestList.h>
#include <logbook/LogbookOpening.h>
#include <profiles/ProfileSearch.h>
#include <startup/UserRights.h>

#include "SearchAdminPart.h"
#include "SearchCategoriesPart.h"
#include "SearchLauncherPart.h"
#include "SearchMapPart.h"
#include "SearchMessagesPart.h"
#include "SearchPagesPart.h"
#include "SearchProfilesPart.h"
#include "SearchResultsPart.h"
#include "SearchTimerPart.h"
#include "SearchTodayPart.h"
#include "SearchVocabulariesPart.h"
#include "SearchWhiteboardPart.h"
#include <common/ShownId.h>

#include <QMainWindow>
#include <QHash>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClickLabel;
class EventList;
class MainWindowMessenger;
class ContactGridFill;
template <typename Row> class GridListFill;
struct ProfileSearchRow;
class EventGridFill;
class LogbookGridFill;
class LogbookListHost;
class MSFlexGrid;
struct LogbookQuery;
struct PrintAsk;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QTimeEdit;
class QTimer;
class QToolBar;
struct IndicatorTypeFields;

struct ProfileOpening;

// The "Administration" right of each pane button of the Administration tab (the button's index):
// positions 1 to 4 for the first four panes, 6 to 9 for the rest (5 is the staff button).
constexpr int AdministrationPaneRight(int pane)
{
    return pane < 4 ? pane + 1 : pane + 2;
}
inline constexpr int kWhiteboardPane = 4;
inline constexpr int kWhiteboardUsagePane = 5;
inline constexpr int kManageMessagesPane = 6;

// The hub window of the desk program: command bar, seven tabs, status bar and the main timer.
class frmSearch : public QMainWindow
{
    Q_OBJECT
    // The parts of the window, made with it: the controls the window's handlers and lists reach
    // are theirs.
    std::unique_ptr<SearchMessagesPart> m_messages = std::make_unique<SearchMessagesPart>(*this);
    std::unique_ptr<SearchWhiteboardPart> m_whiteboard = std::make_unique<SearchWhiteboardPart>(*this);
    std::unique_ptr<SearchMapPart> m_map = std::make_unique<SearchMapPart>(*this);
    std::unique_ptr<SearchVocabulariesPart> m_vocabularies = std::make_unique<SearchVocabulariesPart>(*this);
    std::unique_ptr<SearchCategoriesPart> m_categories = std::make_unique<SearchCategoriesPart>(*this);
    std::unique_ptr<SearchTimerPart> m_timer = std::make_unique<SearchTimerPart>(*this);
    std::unique_ptr<SearchTodayPart> m_today = std::make_unique<SearchTodayPart>(*this);
    std::unique_ptr<SearchAdminPart> m_admin = std::make_unique<SearchAdminPart>(*this);
    std::unique_ptr<SearchProfilesPart> m_profiles = std::make_unique<SearchProfilesPart>(*this);
    std::unique_ptr<SearchPagesPart> m_pages = std::make_unique<SearchPagesPart>(*this);
    std::unique_ptr<SearchResultsPart> m_results = std::make_unique<SearchResultsPart>(*this);
    std::unique_ptr<SearchLauncherPart> m_launcher = std::make_unique<SearchLauncherPart>(*this);

public:
    // The windows and procedures of other areas that the main window calls. Each may be
    // replaced (tests drive them; the defaults call the real ones). An empty hook does
    // what the comment beside it says.
    struct Hooks
    {
        std::function<void()> showLogon;
        std::function<void()> showWarning;
        std::function<void()> updateLogoffDate;
        std::function<void()> inactivateInactiveStaff;
        // The logged-on user's right at a position (counted from 1) of a rights area; empty: no right.
        std::function<bool(const QString& area, int position)> userRight;
        // The message centre: the number of the user's due messages (empty: 0), and the
        // presentation of the due messages and of the due urgent ones (empty: nothing to present).
        // The first presentation answers true when the pop-up's defer box ended it.
        std::function<int()> countMessages;
        std::function<bool()> checkForMessages;
        std::function<void()> checkForMessagesU;
        // The Message Center and Whiteboard commands, over the main window (empty: the whiteboard
        // with the rights of userRight).
        std::function<void(QWidget* owner)> showWhiteboard;
        // Shows the logbook entry window modally on a live entry, opened from a message window
        // ("frmPresentMsg": the pop-up; the window names itself). False when an entry window is
        // open already (empty: the entry window through showLogbook, unless one is open).
        std::function<bool(qint32 logId, const QString& openedFrom)> showLogbookEntry;
        // The feature windows by name ("frmGroups", ...; see FeatureWindows.h), each made fresh
        // for every modal opening. A name without a window opens a plain window with its caption.
        QMap<QString, std::function<QDialog*()>> featureWindows;
        // Shows the itinerary window for the search kind with the search text (empty: the feature
        // window of that name).
        std::function<void(QWidget* owner, bool byGuestId, const QString& searchText)> showItinerary;
        // Shows the list preview of the print request (empty: the print path's preview).
        std::function<void(const PrintAsk& ask)> showListPreview;
        // Shows the event window modally on the list's current event, a new one when no row is
        // current (empty: the feature window "frmEvent").
        std::function<void(QWidget* owner, EventList& list)> showEventManager;
        // Shows the logbook entry window for the opening, writing back to the list (empty: the window).
        std::function<void(const LogbookOpening& opening, LogbookListHost* list)> showLogbook;
        // Shows the profile window modally for the opening (empty: nothing opens).
        std::function<void(const ProfileOpening& opening)> showProfile;
        // Shows the print window of that name ("frmPrintObj", "frmPrintLH") on the print
        // request (empty: the window).
        std::function<void(const QString& window, const PrintAsk& ask)> showPrintWindow;
        // Runs an outside program and returns when it has ended (empty: started with no shell,
        // waited for while the windows keep painting).
        std::function<void(const QString& program)> runProgram;
    };
    static Hooks& hooks();
    // The real windows and procedures.
    static Hooks defaultHooks();

    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Loads the fonts the window's first screen draws, so that its start finds them ready; for a
    // pause before the window is made (the splash's).
    static void readFirstScreenAhead();

    // Start-up: settings, appearance, database, daily jobs, controls. False when the program
    // must end (the message has been shown and the window unloaded).
    bool Form_Load();
    // Builds the pages of the tabs behind the first (the Contacts page is built with the window),
    // with their wiring and their start-up state. The start leaves them for after the logon window
    // has been painted, or for when it closes; a tab chosen before asks for them too. Nothing
    // before Form_Load has succeeded or once they are built.
    void buildHiddenPages();
    void Form_Activate();
    // Saves the window state and closes the database; never refuses.
    void Form_QueryUnload();
    void Form_KeyDown(int keyCode);
    void Form_MouseMove();
    // True logs a user on through the logon window, false logs the current user off.
    void Logon(bool logOn);
    // The main timer's tick: the inactivity warning and log-off, then the message checks.
    void tmrTimer_Timer();
    void CommandBarMain_Execute(int id);
    void LoadOnlineHelp();

    // The main tabs: the rights test before a user's selection, the preparation after any.
    void tabControlMain_BeforeItemClick(int index, bool& cancel);
    void tabControlMain_SelectedChanged(int index);
    // Selects a tab from code (no rights test; the preparation runs).
    void tabControlMain_Select(int index);
    void cmdSelect_Click(int index);

    // Administration panes. Their actions need a logged-on user; with nobody logged on they do nothing.
    // Contact keywords.
    void lvwKeywords_ItemClick(QListWidgetItem* item);
    void txtKeyword_Change();
    void txtReplaceKeyword_Change();
    void cmdAddKeyword_Click();
    void cmdDeleteKeyword_Click();
    // Profile indicators.
    void lvwPrefTypes_ItemClick(QListWidgetItem* item);
    void txtPreferenceType_Change();
    void txtReplacePreference_Change();
    void cmdAddPreference_Click();
    void cmdDeletePreference_Click();
    void cmdUpdateSequence_Click();
    // Event types.
    void lvwEventTypes_ItemClick(QListWidgetItem* item);
    void txtType_Change();
    void txtReplaceType_Change();
    void cmdAddType_Click();
    void cmdDeleteType_Click();
    // Logbook categories.
    void lstCategories_Click();
    void txtCategory_Change();
    // The user's edit of the replace box (a change made by the page only sets the add button's caption).
    void txtReplaceCategory_Change();
    void chkAuthorized_Click();
    void chkRestriction_Click();
    void chkDNP_Click();
    void txtConfirmationText_Change();
    void txtConfirmationText_LostFocus();
    void lblCaption_Click(int index);
    void cboTextDefinitions_Click();
    void cmdCloneText_Click();
    void cmdConfirmationText_Click();
    void cmdAddCategory_Click();
    void cmdDeleteCategory_Click();
    void cmdPanel_Click();
    void cmdDEForm_Click();
    void cmdTickler_Click();
    // A click on the pop-up text of the result lists hides it.
    void txtLogBookMsg_Click();
    // The id of the category chosen on the category pane, 0 when none is.
    qint32 chosenCategoryId() const;
    // Map.
    void optMapAddress_Click(int index);
    void cmdSaveAddress_Click();
    void cmdMakeMap_Click();
    void imgHidden_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // Sets the Messages tab's time picker to now.
    void SetMessageTimeNow();
    // The send panel of the Messages tab.
    void lstConcierges_DblClick();
    void lstSelected_DblClick();
    void cmdNow_Click();
    void txtMessageText_Change();
    void cmdSpellCheck_Click();
    void pbSendMsg_Click();
    // The message buttons: Retrieve Messages, Message Center, and the buttons under the
    // managed messages (0 Show Logbook, 1 resend or take out, 2 purge).
    void pbMailAlert_Click();
    void pbMessageCenter_Click();
    void pbMsgButton_Click(int index);
    // The Manage Messages pane.
    void optWhich_Click(int index);
    void optGetMessage_Click(int index);
    void optDeleteMessage_Click(int index);
    void cboMsgNames_Click();
    void lblMessageSort_Click();
    void SearchMessages();
    // A double-click on a row of the managed messages (the row under the mouse).
    void grdMessages_DblClick(int row);
    void ResendOrDeleteMessage();
    void DeleteMessagesByOption();
    // The whiteboard pane: a double-clicked line (grid row) is edited until Save.
    void grdNews_DblClick(int row);
    void GetNewsItem(int line);
    void cmdSaveNews_Click();
    void rbColor_Click(int index);
    void chkUseBoldFont_Click();
    void txtNewsNote_GotFocus();
    // The text, colour and boldness of the whiteboard line being edited.
    QStringList whiteboardLineValues() const;
    // A line being edited holds typing not yet saved.
    bool whiteboardLineTyped() const;
    // The usage pane.
    void GetWhiteBoardViewLog();
    void lblWhiteBoardSort_Click();
    void cmdSendWBMsg_Click();

    // The search pages. A search of tab 0 (Contacts), 1 (Events) or 2 (Logbook), after the
    // size check of an unfiltered list; any other index does nothing.
    void RunSearch(int index);
    void SearchProfiles();
    // Empties the grid of the selected page to its heading row, its highlight off.
    void ResetSearchGrid();
    // The Logbook page's criteria as a query, with the selection line in mSelectionText; nothing
    // ("Oops") when an entry is missing: the user has been told and the focus moved there.
    std::optional<LogbookQuery> BuildSelectionString();
    // Lists the Logbook entries of the query into the current tab's grid from the table of the
    // Current/Archive switch, with the count line; the entry of lblLogBookID stays selected.
    void GetTheLogEntries(int sortCode, int timeFrame, const LogbookQuery& query);
    void pbSearch_Click(int index);
    void txtLogSearch_KeyPress(int& keyAscii);
    void txtLogSearch_Change();
    void cboCategory_Click();
    void cboCityNames_Click();
    void cboSearchProfileTypes_Click();
    void chkNoCancels_Click();
    void chkStartWith_Click();
    void chkNoResults_Click();
    void optSelectDate_Click(int index);
    void optStatus_Click(int index);
    void cboContactSort_Click();
    void cboEventSort_Click();
    void cboLogSort_Click();
    void cmdWhich_Click();
    // Whether the lists show live or archived entries; cmdWhich's caption is written from it.
    LogSource which() const { return m_which; }
    void setWhich(LogSource source);
    // Criteria panels.
    void optAccess_Click(int index);
    void cboSelect_Click(int index);
    void txtSelect_Change(int index);
    void chkArea_Click();
    void chkElement_Click();
    void chkByDate_Click();
    void imgClear_DblClick();
    void imgClearC_DblClick();
    void imgClearEvent_DblClick();
    void cmdAorD_Click();
    void cmdEorU_Click();
    void cmdCorP_Click();
    // Date ranges.
    void datepickEventsFrom_Change();
    void datepickEventsTo_Change();
    void datepickLogFrom_Change();
    void datepickLogTo_Change();
    void pbThrough_Click(int index);
    // The one-click lists of the Logbook page.
    void lblToday_Click();
    void lblUpToday_Click();
    void cmdGetToday_Click();
    // Selects an option from code and runs its click handling once.
    void selectAccess(int index);
    void selectStatus(int index);
    void selectDateOption(int index);

    // Grid fitting and resizing.
    void FitGridColumns(MSFlexGrid* grid);
    void FitCurrentTabGrids();
    void Form_Resize();
    void tmrResize_Timer();
    void tmrResizeSlow_Timer();

    // The feature-window launcher.
    void imgOthers_DblClick(int index);
    void lblOthers_Click(int index);
    void cmdConfigOpt_Click();
    void cmdPrintOpt_Click();
    void cmdInterOpt_Click();
    void cmdStaff_Click();
    void ShowWebPages();
    void ShowQuickViewer();
    // The entry window through its hook; false when one is open already.
    bool showLogbookEntry(qint32 logId, const QString& openedFrom);
    // Prints the result list of the current tab.
    void PrintMain();
    // Opening and adding logbook entries from the result grids.
    void cmdAdd_Click(int index);
    // Prints a guest events list: 0 on-going, 1 running now, 2 future.
    void cmdPrintGL_Click(int index);
    void pbNewLogEntry_Click();
    // The contact manager, on a new contact or on the contact list's chosen row.
    void pbNewContact_Click();
    // The Profiles page's criteria (handed over to the profiles part): the criterion options, the
    // inputs that empty the list, the sort list that re-sorts the listed rows.
    void optPISelect_Click(int index);
    void cboSelectPI_Click();
    void cboSelectPI_KeyPress(int& keyAscii);
    void txtSelectPI_Change();
    void txtSelectPIC_Change();
    void cboProfileType_Click();
    void cboProfileFilter_Click();
    void cboProfileSort_Click();
    void datepickProfiles_Change(int index);
    // The Profiles page's list (handed over to the profiles part): the add button opens a new profile after
    // the rights test, a double-clicked row its profile with next and previous over the list; a
    // click shows a cut-off cell in the floating box or sorts by a heading; the right button
    // offers the guest's photograph. The cell under the pointer is the grid's MouseRow and MouseCol.
    void pbAddProfile_Click();
    void grdProfiler_DblClick();
    void grdProfiler_Click();
    void grdProfiler_MouseMove();
    void grdProfiler_MouseUp(Qt::MouseButton button);
    void mnuProfilePhotograph_Click();
    QMenu*& mnuProfile = m_profiles->mnuProfile;
    QAction*& mnuProfilePhotograph = m_profiles->mnuProfilePhotograph;
    // Refills the profile type filter from its pick list, keeping the chosen type when it is still there.
    void RefillProfileFilter();
    void showContactManager();
    // The event window over the Events grid and lblEventID.
    void showEventManager();
    void grdSearch_DblClick(int index);
    // The result grids (handed over to the results part): a click sorts by a heading or shows the whole text of
    // a cut-off cell in the floating box; the next pointer move hides the box; the right button
    // offers the Logbook and Contacts menus. The cell under the pointer is the grid's MouseRow
    // and MouseCol; the pointer itself is mGridCursor (pixels in resizerMain).
    void grdSearch_Click(int index);
    void grdSearch_MouseMove(int index);
    void grdSearch_MouseUp(int index, Qt::MouseButton button);
    void txtOverlay_DblClick();
    void mnuDialerCreateLogbook_Click();
    // A new current logbook entry for the contact.
    void showNewEntryForPickedContact(qint32 contactId);
    void mnuDialerWebSite_Click();
    void pbNewEvent_Click();
    QMenu*& mnuContext = m_results->mnuContext;
    QAction*& mnuContextPrintConfirmation = m_results->mnuContextPrintConfirmation;
    QMenu*& mnuDialer = m_results->mnuDialer;
    QAction*& mnuDialerCreateLogbook = m_results->mnuDialerCreateLogbook;
    QAction*& mnuDialerWebSite = m_results->mnuDialerWebSite;
    QPoint& mGridCursor = m_results->mGridCursor;
    bool& mSkipGridClick = m_results->mSkipGridClick;
    bool& mDialerLogbookBusy = m_results->mDialerLogbookBusy;
    bool& mDialerWebSiteBusy = m_results->mDialerWebSiteBusy;
    // Lists taken out of the result grids (handed over to the results part): the contact and profile
    // extracts, the import programs, the guest contact list, confirmations and itineraries.
    void cmdContactCSV_Click();
    void optExtract_Click(int index);
    void cmdExtract_Click();
    void cmdImportC_Click();
    void pbImport_Click();
    void pbImportEvents_Click();
    void cmdPrintGLc_Click();
    void imgPrintConfirmations_DblClick();
    void mnuContextPrintConfirmation_Click();
    void cmdItinerary_Click();
    QMap<int, QRadioButton*>& optExtract = m_results->optExtract;
    QPushButton*& cmdExtract = m_results->cmdExtract;
    QLabel*& lblCountGL = m_pages->lblCountGL;
    ClickLabel*& imgPrintConfirmations = m_results->imgPrintConfirmations;
    QLabel*& imgCheckMark = m_results->imgCheckMark;
    qint16& mExtractOption = m_results->mExtractOption;
    bool& mExtractBusy = m_results->mExtractBusy;
    bool& mGuestListBusy = m_results->mGuestListBusy;
    bool& mEventsListBusy = m_results->mEventsListBusy;
    bool& mConfirmationsBusy = m_results->mConfirmationsBusy;
    bool& mConfirmationBusy = m_results->mConfirmationBusy;
    // What the entry window is handed when the main window opens it.
    LogbookOpening logbookOpening() const;
    // The open modeless window of that name, if any.
    QDialog* modelessWindow(const QString& name) const { return m_launcher->m_modeless.value(name); }
    QPushButton* defaultButton() const { return m_defaultButton; }

    void SetSkinStyle(const QString& skinName);
    void SetToolbarSize(int size);
    void SetTabSize(int size);
    void SetUsagePageCaptions();
    void SetSearchGridHeadings();
    // After the site options were saved: the contact grid is cut back to its headings, and its
    // city column follows the stored choice of city or cross streets.
    void ResetContactGridAfterOptions();

    // Command-bar access by command id.
    QAction* commandAction(int id) const { return m_commands.value(id); }
    bool isCommandVisible(int id) const;
    void setCommandVisible(int id, bool visible);
    bool isCommandChecked(int id) const;
    QLabel* statusPane(int id) const { return m_statusPanes.value(id); }

    bool isLoaded() const { return m_loaded; }
    bool skinApplied() const { return mSkinApplied; }
    QString appliedStyleSheet() const;
    // A point of a control in the tabs' area, also for a control of a page not shown yet.
    QPoint tabAreaPoint(const QWidget* control, const QPoint& at) const;
    // The window's measures in twips, as the settings file keeps them.
    QRect geometryTwips() const;
    int windowStateCode() const;

    // Program version parts written to the settings file.
    int versionMajor = 1;
    int versionRevision = 0;
    // The per-user and all-users settings folders (tests point them at scratch folders).
    QString userSettingsFolder;
    QString allUsersFolder;

    // Command bar.
    QToolBar* toolbarStandard = nullptr;
    QComboBox* cboLanguage = nullptr; // command 1024

    // Tabs.
    QWidget* resizerMain = nullptr;
    QTabWidget* tabControlMain = nullptr;

    // Result grids: grdSearch(0..4) and the Profiles grid.
    QMap<int, MSFlexGrid*> grdSearch;

    // The controls of the search pages part (Contacts, Events and Logbook tabs) are under their
    // names on the window among the rows below.
    // The results part: the result grids, their menus and the lists taken out of them.
    SearchResultsPart& results() const { return *m_results; }

    // Buttons.
    QMap<int, QPushButton*> pbSearch;
    QPushButton*& pbNewLogEntry = m_pages->pbNewLogEntry;
    QPushButton*& cmdGetToday = m_today->cmdGetToday;
    QPushButton*& pbNewContact = m_pages->pbNewContact;
    QPushButton*& pbNewEvent = m_pages->pbNewEvent;
    QPushButton*& pbImportEvents = m_pages->pbImportEvents;
    QMap<int, QPushButton*>& pbThrough = m_pages->pbThrough;
    QMap<int, QPushButton*> cmdAdd;
    QPushButton*& cmdImportC = m_pages->cmdImportC;
    QPushButton*& cmdContactCSV = m_pages->cmdContactCSV;
    QPushButton*& cmdWhich = m_pages->cmdWhich;
    LogSource& m_which = m_pages->m_which;
    QPushButton*& cmdItinerary = m_pages->cmdItinerary;
    QPushButton* cmdTemp = nullptr;
    QPushButton* Command1 = nullptr;

    // Search rows.
    QMap<int, QLabel*>& lblSelect = m_pages->lblSelect;
    QMap<int, QLineEdit*>& txtSelect = m_pages->txtSelect;
    QLineEdit*& txtEventSearch = m_pages->txtEventSearch;
    QLineEdit*& txtLogSearch = m_pages->txtLogSearch;
    QMap<int, QComboBox*>& cboSelect = m_pages->cboSelect;
    QCheckBox*& chkStartWith = m_pages->chkStartWith;
    QCheckBox*& chkArea = m_pages->chkArea;
    QCheckBox*& chkElement = m_pages->chkElement;
    QCheckBox*& chkNoCancels = m_pages->chkNoCancels;
    ClickLabel*& imgClear = m_pages->imgClear;
    ClickLabel*& imgClearC = m_pages->imgClearC;
    ClickLabel*& imgClearEvent = m_pages->imgClearEvent;
    ClickLabel*& lblToday = m_today->lblToday;
    ClickLabel*& lblUpToday = m_today->lblUpToday;
    QPushButton*& cmdAorD = m_pages->cmdAorD;
    QPushButton*& cmdEorU = m_pages->cmdEorU;
    QPushButton*& cmdCorP = m_pages->cmdCorP;
    QPushButton*& cmdPrintGLc = m_pages->cmdPrintGLc;
    // The guest events lists: 0 on-going, 1 running now, 2 future.
    QMap<int, QPushButton*>& cmdPrintGL = m_pages->cmdPrintGL;
    MSFlexGrid*& grdEvents = m_pages->grdEvents;
    QMap<int, QRadioButton*>& optPaper = m_pages->optPaper;
    QMap<int, QGroupBox*>& fraOneOfMany = m_pages->fraOneOfMany;
    // Hidden: the id of the contact or event last opened from a grid ("0" for none or a new record).
    QLabel* lblContactID = nullptr;
    QLabel* lblEventID = nullptr;
    ShownId m_contactId; // written with lblContactID
    ShownId m_eventId;   // written with lblEventID
    QMap<int, QRadioButton*>& optAccess = m_pages->optAccess;
    QMap<int, QRadioButton*>& optStatus = m_pages->optStatus;
    QMap<int, QRadioButton*>& optSelectDate = m_pages->optSelectDate;
    QComboBox*& cboContactSort = m_pages->cboContactSort;
    QComboBox*& cboEventSort = m_pages->cboEventSort;
    QComboBox*& cboLogSort = m_pages->cboLogSort;
    QComboBox*& cboCategory = m_pages->cboCategory;
    QComboBox*& cboCityNames = m_pages->cboCityNames;
    QComboBox*& cboEventType = m_pages->cboEventType;
    QComboBox*& cboSearchProfileTypes = m_pages->cboSearchProfileTypes;
    QDateEdit*& datepickEventsFrom = m_pages->datepickEventsFrom;
    QDateEdit*& datepickEventsTo = m_pages->datepickEventsTo;
    QDateEdit*& datepickLogFrom = m_pages->datepickLogFrom;
    QDateEdit*& datepickLogTo = m_pages->datepickLogTo;

    // The messages part and its controls under their names on the window (Messages tab, and the
    // Manage Messages pane, pane 6 of the Administration tab).
    SearchMessagesPart& messages() const { return *m_messages; }
    QDateEdit*& datepickSearchMessages = m_messages->datepickSearchMessages;
    QDateEdit*& datepickMessages = m_messages->datepickMessages;
    QTimeEdit*& timepickMessages = m_messages->timepickMessages;
    QCheckBox*& chkWebMessage = m_messages->chkWebMessage;
    QListWidget*& lstConcierges = m_messages->lstConcierges;
    QListWidget*& lstSelected = m_messages->lstSelected;
    QLabel*& lblTime = m_messages->lblTime;
    QCheckBox*& chkUrgentMsg = m_messages->chkUrgentMsg;
    QTextEdit*& txtMessageText = m_messages->txtMessageText;
    QPushButton*& pbSendMsg = m_messages->pbSendMsg;
    QPushButton*& pbMessageCenter = m_messages->pbMessageCenter;
    QPushButton*& pbMailAlert = m_messages->pbMailAlert;
    QMap<int, QPushButton*>& pbMsgButton = m_messages->pbMsgButton;
    QMap<int, QRadioButton*>& optWhich = m_messages->optWhich;
    QMap<int, QRadioButton*>& optDeleteMessage = m_messages->optDeleteMessage;
    QMap<int, QGroupBox*>& fraFrame = m_messages->fraFrame;
    QComboBox*& cboMsgNames = m_messages->cboMsgNames;
    MSFlexGrid*& grdMessages = m_messages->grdMessages;
    QLineEdit*& txtMsgMgrText = m_messages->txtMsgMgrText;
    QLabel*& lblTimerID = m_messages->lblTimerID;
    QLabel*& lblMessageSort = m_messages->lblMessageSort;
    QLabel*& lblSentFrom = m_messages->lblSentFrom;

    // The profiles part and its controls under their names on the window (the Profiles tab).
    QMap<int, QLabel*>& lblSelectPI = m_profiles->lblSelectPI;
    QLineEdit*& txtSelectPI = m_profiles->txtSelectPI;
    QLineEdit*& txtSelectPIC = m_profiles->txtSelectPIC;
    QComboBox*& cboSelectPI = m_profiles->cboSelectPI;
    QMap<int, QRadioButton*>& optPISelect = m_profiles->optPISelect;
    QMap<int, QDateEdit*>& datepickProfiles = m_profiles->datepickProfiles;
    QCheckBox*& chkNoResults = m_profiles->chkNoResults;
    QCheckBox*& chkByDate = m_profiles->chkByDate;
    QComboBox*& cboProfileSort = m_profiles->cboProfileSort;
    QLabel*& lblProfileFilter = m_profiles->lblProfileFilter;
    QComboBox*& cboProfileFilter = m_profiles->cboProfileFilter;
    QLabel*& lblProfileType = m_profiles->lblProfileType;
    QComboBox*& cboProfileType = m_profiles->cboProfileType;
    QLabel*& lblProfileID = m_profiles->lblProfileID;
    QPushButton*& pbAddProfile = m_profiles->pbAddProfile;
    QPushButton*& pbImport = m_profiles->pbImport;
    MSFlexGrid*& grdProfiler = m_profiles->grdProfiler;

    // The whiteboard part and its controls under their names on the window (Whiteboard pane,
    // pane 4 of the Administration tab, and the usage pane, pane 5).
    SearchWhiteboardPart& whiteboard() const { return *m_whiteboard; }
    QTableWidget*& grdNews = m_whiteboard->grdNews;
    QMap<int, QRadioButton*>& rbColor = m_whiteboard->rbColor;
    QCheckBox*& chkUseBoldFont = m_whiteboard->chkUseBoldFont;
    QLineEdit*& txtNewsNote = m_whiteboard->txtNewsNote;
    QLabel*& lblWBLineNumber = m_whiteboard->lblWBLineNumber;
    QPushButton*& cmdSaveNews = m_whiteboard->cmdSaveNews;
    MSFlexGrid*& grdWBViewer = m_whiteboard->grdWBViewer;
    ClickLabel*& lblWhiteBoardSort = m_whiteboard->lblWhiteBoardSort;
    QPushButton*& cmdSendWBMsg = m_whiteboard->cmdSendWBMsg;

    // Others tab: the feature icons and their captions.
    QMap<int, QLabel*>& imgOthers = m_launcher->imgOthers;
    QMap<int, QLabel*>& lblOthers = m_launcher->lblOthers;

    // The captions of the pages, by index.
    QMap<int, QLabel*> lblCaption;
    // The administration part and its controls under their names on the window (the Administration
    // tab's buttons and the frame of its panes).
    SearchAdminPart& admin() const { return *m_admin; }
    QTabWidget*& tabControlAdmin = m_admin->tabControlAdmin;
    QMap<int, QPushButton*>& cmdSelect = m_admin->cmdSelect;
    QPushButton*& cmdStaff = m_admin->cmdStaff;
    QPushButton*& cmdConfigOpt = m_admin->cmdConfigOpt;
    QPushButton*& cmdPrintOpt = m_admin->cmdPrintOpt;
    QPushButton*& cmdInterOpt = m_admin->cmdInterOpt;
    QMap<int, QFrame*>& shapeAdmin = m_admin->shapeAdmin;
    QFrame*& picBlueLine = m_admin->picBlueLine;
    // The vocabularies part and its controls under their names on the window (panes 0, 1 and 3 of
    // the Administration tab: contact keywords, event types, profile indicators).
    SearchVocabulariesPart& vocabularies() const { return *m_vocabularies; }
    QListWidget*& lvwKeywords = m_vocabularies->lvwKeywords;
    QLineEdit*& txtKeyword = m_vocabularies->txtKeyword;
    QLineEdit*& txtReplaceKeyword = m_vocabularies->txtReplaceKeyword;
    QPushButton*& cmdAddKeyword = m_vocabularies->cmdAddKeyword;
    QPushButton*& cmdDeleteKeyword = m_vocabularies->cmdDeleteKeyword;
    QFrame*& picKeywordMsg = m_vocabularies->picKeywordMsg;
    QLabel*& lblKeywordCount = m_vocabularies->lblKeywordCount;
    QLabel*& lblKeywordID = m_vocabularies->lblKeywordID;
    QListWidget*& lvwEventTypes = m_vocabularies->lvwEventTypes;
    QLineEdit*& txtType = m_vocabularies->txtType;
    QLineEdit*& txtReplaceType = m_vocabularies->txtReplaceType;
    QFrame*& picTypeMessage = m_vocabularies->picTypeMessage;
    QLabel*& lblTypeCount = m_vocabularies->lblTypeCount;
    QLabel*& lblTypeID = m_vocabularies->lblTypeID;
    QListWidget*& lvwPrefTypes = m_vocabularies->lvwPrefTypes;
    QLineEdit*& txtPreferenceType = m_vocabularies->txtPreferenceType;
    QLineEdit*& txtReplacePreference = m_vocabularies->txtReplacePreference;
    QLineEdit*& txtEntryHint = m_vocabularies->txtEntryHint;
    QLineEdit*& txtPIEmailAddress = m_vocabularies->txtPIEmailAddress;
    QLineEdit*& txtTSSequence = m_vocabularies->txtTSSequence;
    QCheckBox*& chkPubPriv = m_vocabularies->chkPubPriv;
    QFrame*& picPrefTypeMessage = m_vocabularies->picPrefTypeMessage;
    QLabel*& lblPrefTypeCount = m_vocabularies->lblPrefTypeCount;
    // The categories part and its controls under their names on the window (pane 2 of the
    // Administration tab).
    SearchCategoriesPart& categories() const { return *m_categories; }
    QListWidget*& lstCategories = m_categories->lstCategories;
    QLabel*& lblCategoryID = m_categories->lblCategoryID;
    QLineEdit*& txtCategory = m_categories->txtCategory;
    QLineEdit*& txtReplaceCategory = m_categories->txtReplaceCategory;
    QPushButton*& cmdAddCategory = m_categories->cmdAddCategory;
    QPushButton*& cmdDeleteCategory = m_categories->cmdDeleteCategory;
    QFrame*& picMessage = m_categories->picMessage;
    QLabel*& lblCountCategories = m_categories->lblCountCategories;
    QCheckBox*& chkAuthorized = m_categories->chkAuthorized;
    QCheckBox*& chkRestriction = m_categories->chkRestriction;
    QCheckBox*& chkDNP = m_categories->chkDNP;
    QCheckBox*& chkDayLogs = m_categories->chkDayLogs;
    QLineEdit*& txtDayLogs = m_categories->txtDayLogs;
    QTextEdit*& txtConfirmationText = m_categories->txtConfirmationText;
    QPlainTextEdit*& txtVenText = m_categories->txtVenText;
    QComboBox*& cboTextDefinitions = m_categories->cboTextDefinitions;
    QPushButton*& cmdCloneText = m_categories->cmdCloneText;
    QPushButton*& cmdConfirmationText = m_categories->cmdConfirmationText;
    QPushButton*& cmdPanel = m_categories->cmdPanel;
    QPushButton*& cmdDEForm = m_categories->cmdDEForm;
    // The map part and its controls under their names on the window (the map pane, pane 7 of the
    // Administration tab): starting point (1) and ending point (2).
    SearchMapPart& map() const { return *m_map; }
    QLineEdit*& txtName1 = m_map->txtName1;
    QLineEdit*& txtAddress1 = m_map->txtAddress1;
    QLineEdit*& txtCity1 = m_map->txtCity1;
    QLineEdit*& txtState1 = m_map->txtState1;
    QLineEdit*& txtPostalCode1 = m_map->txtPostalCode1;
    QLineEdit*& txtName2 = m_map->txtName2;
    QLineEdit*& txtAddress2 = m_map->txtAddress2;
    QLineEdit*& txtCity2 = m_map->txtCity2;
    QLineEdit*& txtState2 = m_map->txtState2;
    QLineEdit*& txtPostalCode2 = m_map->txtPostalCode2;
    QMap<int, QRadioButton*>& optMapAddress = m_map->optMapAddress;
    QPushButton*& cmdSaveAddress = m_map->cmdSaveAddress;

    // Hidden hand-over boxes and pop-ups.
    QLineEdit* txtFakeMsgBox = nullptr;
    QPlainTextEdit* txtMsgCenter = nullptr;
    QTextEdit* txtOverlay = nullptr;
    QTextEdit* txtLogBookMsg = nullptr;
    // The LogID handed to the entry window; "0" for a new entry.
    QLabel* lblLogBookID = nullptr;
    ShownId m_logbookId; // written with lblLogBookID

    // The timer part and its timers and state under their names on the window.
    QTimer*& tmrTimer = m_timer->tmrTimer;
    QTimer*& tmrResize = m_timer->tmrResize;
    QTimer*& tmrResizeSlow = m_timer->tmrResizeSlow;

    // The search state of the four search pages (criterion, sort code and text of each page,
    // the Logbook status and time frame, the selection line printed under list titles and
    // which logbook list the Logbook grid holds).
    qint16& mContactCriterion = m_pages->mContactCriterion;
    qint16& mEventCriterion = m_pages->mEventCriterion;
    qint16& mLogbookCriterion = m_pages->mLogbookCriterion;
    qint16& mProfileCriterion = m_profiles->mProfileCriterion;
    qint16& mContactSort = m_pages->mContactSort;
    QString& mContactSortText = m_pages->mContactSortText;
    qint16& mEventSort = m_pages->mEventSort;
    QString& mEventSortText = m_pages->mEventSortText;
    qint16& mLogbookSort = m_pages->mLogbookSort;
    QString& mLogbookSortText = m_pages->mLogbookSortText;
    qint16& mProfileSort = m_profiles->mProfileSort;
    QString& mProfileSortText = m_profiles->mProfileSortText;
    qint16& mStatusOption = m_pages->mStatusOption;
    QString& mStatusText = m_pages->mStatusText;
    qint16& mDateOption = m_pages->mDateOption;
    QString& mDateOptionText = m_pages->mDateOptionText;
    QString mSelectionText;
    QString mLastLogbookList = QStringLiteral("Search");
    // True while code sets the search controls: the sort lists then do nothing and a status
    // choice leaves the grid as it is.
    bool mSettingControls = false;
    bool mLogOffReset = false;
    bool& mLogonOnRestore = m_timer->mLogonOnRestore;
    bool mTabChanging = false;
    bool& mAdminPrepared = m_admin->mAdminPrepared;
    qint16& mTickCount = m_timer->mTickCount;
    bool& mMsgBusy = m_timer->mMsgBusy;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MainWindowMessenger;
    friend class SearchMapPart;
    friend class SearchCategoriesPart;
    friend class SearchMessagesPart;
    friend class SearchVocabulariesPart;
    friend class SearchWhiteboardPart;
    friend class SearchTimerPart;
    friend class SearchTodayPart;
    friend class SearchAdminPart;
    friend class SearchProfilesPart;
    friend class SearchPagesPart;
    friend class SearchResultsPart;
    friend class SearchLauncherPart;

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
    void showMainTabPage(int index);
    void buildHiddenControls();
    QAction* addCommand(int id, const QString& caption, const QString& tooltip = QString());

    // The steps of the control set-up, in start-up order; those of the window and the Contacts
    // page run in Form_Load, those of the other pages when the pages are built.
    void setUpCommandBar();
    void setUpControlsBeforeDatabase();
    void setUpControlsForOptions();
    void setUpContactsPageDefaults();
    void setUpHiddenPages();
    void setUpSearchDefaults();
    void clearResultGrids();
    void logonCommonEnd();
    void applyAdministratorControls();
    void applyUserControls();
    void startWithToday();
    void syncLanguageFromGlobal();
    void fillCategoryList(const QString& selectName);

    // Tabs.
    void onMainTabChanged(int index);
    void prepareMessagesTab();
    void setDefaultButton(QPushButton* button);

    // Launcher.
    bool hasRight(const QString& area, int position) const;
    // Whether whoever is logged on now passes the right's test, read from the stored flags. Most
    // of the main window's rights open a window, pane or list, which a read-only account may; a
    // command that writes here says so.
    bool holdsRight(const QString& area, int position, RightHolders holders = RightHolders::AdministratorsAndRestricted,
                    RightUse use = RightUse::Reads) const;
    // Administrators and restricted users pass; others need the right, else they get the refusal.
    bool passesRightsTest(const QString& area, int position, const QString& refusal,
                          RightUse use = RightUse::Reads) const;
    // Shows a feature window modally; returns when it has closed.
    void showFeatureWindow(const QString& name);
    // Shows a feature window beside the main window; an open one is brought forward.
    void showModelessWindow(const QString& name);
    void printList(PrintAsk ask, MSFlexGrid* grid);

    QMap<int, QAction*> m_commands;
    QMap<int, QLabel*> m_statusPanes;
    QString m_styleSheet;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_activating = false;
    bool m_shownOnce = false;
    bool mSkinApplied = false;
    int m_tabIconSize = 32;
    // The tab the window last accepted, to go back to when a selection is refused.
    int m_shownTab = 0;
    bool m_tabByCode = false;
    bool m_revertingTab = false;
    bool m_printBusy = false;
    QPushButton* m_defaultButton = nullptr;
    // The main tabs' pages that have not been shown yet, by tab (null once shown). They join the
    // window when first shown, so the skin's style sheet and the polish of a start reach only the
    // page in front.
    std::vector<std::unique_ptr<QWidget>> m_pagesNotShown;
    bool m_hiddenPagesBuilt = false;
    // The message centre's view of this window, registered while the window exists.
    std::unique_ptr<MainWindowMessenger> m_messenger;
    // The fills of the Contacts, Events and Logbook lists are the results part's, under their
    // names here for the searches that fill them.
    std::unique_ptr<ContactGridFill>& m_contactFill = m_results->m_contactFill;
    std::unique_ptr<EventGridFill>& m_eventFill = m_results->m_eventFill;
    std::unique_ptr<LogbookGridFill>& m_logbookFill = m_results->m_logbookFill;
};
