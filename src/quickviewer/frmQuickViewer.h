#pragma once

#include <common/MSFlexGrid.h>

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QVariant>

#include <array>
#include <functional>

class CalculatorPanel;
class ClickLabel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class frmQuickViewer;

// What the panes bring to the quick viewer. The window itself only shows and hides their
// frames; a pane that has plugged nothing in here opens as its empty frame.
struct QuickViewerPanes
{
    // Fills a pane's frame with its own controls, once, as the window loads.
    std::function<void(frmQuickViewer&)> build;
    // The steps of opening link n (0 to 12), run before its frame is shown.
    std::array<std::function<void(frmQuickViewer&)>, 13> open{};
    // Puts the task list back on today's tasks when it shows yesterday's, as it closes.
    std::function<void(frmQuickViewer&)> leaveTaskList;
    std::array<std::function<void(frmQuickViewer&)>, 6> save{};   // cmdSave 0 to 5
    std::array<std::function<void(frmQuickViewer&)>, 5> remove{}; // cmdDelete 0 to 4
    // The dashboard's counts of today's diary items and of unread memos.
    std::function<qint32(frmQuickViewer&)> countTodaysNotes;
    std::function<qint32(frmQuickViewer&)> countBlankMemoRows;
    // Shows the diary of the day in txtSelect(5) after a date was picked for it.
    std::function<void(frmQuickViewer&)> showDiaryDay;
    // Per frame: asks before what was typed in its pane is dropped; false keeps the pane.
    std::array<std::function<bool(frmQuickViewer&)>, 16> mayLeave{};
};
QuickViewerPanes& quickViewerPanes();

// The dashboard line of a count: "There are No <plural> <rest>" below 1, "There is 1 <one>
// <rest>", else "There are n <plural> <rest>".
QString DashboardText(qint32 count, const QString& one, const QString& plural, const QString& rest);

// The concierge's control centre: a main panel with the day's dashboard, the calculator, the
// categories and the links, and one frame per pane laid over it, exactly one shown at a time.
class frmQuickViewer : public QDialog
{
    Q_OBJECT
public:
    explicit frmQuickViewer(QWidget* parent = nullptr);
    ~frmQuickViewer() override;

    // The frames: pages of fraFrames, fraFrame[1] to fraFrame[15] (no 0).
    QStackedWidget* fraFrames = nullptr;
    std::array<QFrame*, 16> fraFrame{};
    std::array<QLabel*, 16> lblFrameTitle{};
    std::array<QPushButton*, 15> cmdClose{};
    std::array<QPushButton*, 6> cmdSave{};
    std::array<QPushButton*, 5> cmdDelete{};

    // Main panel.
    std::array<QLabel*, 2> lblDate{};
    std::array<ClickLabel*, 4> lblDashboard{}; // 1 to 3
    std::array<ClickLabel*, 13> lblFramed{};
    std::array<QListWidget*, 2> lstCategory{};
    CalculatorPanel* calculator = nullptr;
    ClickLabel* imgLogo = nullptr;

    // Controls of the panes that the window itself prepares, clears or reads.
    MSFlexGrid* grdAGraph = nullptr;
    MSFlexGrid* grdBGraph = nullptr;
    MSFlexGrid* grdCGraph = nullptr;
    MSFlexGrid* grdDOW = nullptr;
    MSFlexGrid* grdGraph = nullptr;
    MSFlexGrid* grdConcierge = nullptr;
    MSFlexGrid* grdConEvent = nullptr;
    MSFlexGrid* grdTaskMaster = nullptr;
    MSFlexGrid* grdTaskStatus = nullptr;
    MSFlexGrid* grdDaily = nullptr;
    MSFlexGrid* grdDocuments = nullptr;
    MSFlexGrid* grdWhenRead = nullptr;
    MSFlexGrid* grdMemos = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    std::array<QLineEdit*, 13> txtSelect{};
    std::array<ClickLabel*, 13> picDropDown{};
    std::array<ClickLabel*, 8> imgPrint{}; // no 2 and 3
    QWidget* fraFramerDD = nullptr;
    QWidget* picCover = nullptr;
    std::array<QPushButton*, 2> cmdToday{};
    QComboBox* cboDiaryGroup = nullptr;
    QPushButton* cmdOtherGroup = nullptr;
    QLabel* lblDiaryDate = nullptr;
    QComboBox* cboCategory = nullptr;
    ClickLabel* imgClear = nullptr;
    QComboBox* cboTaskType = nullptr;
    QComboBox* cboConcierge = nullptr;
    QComboBox* cboConcierges = nullptr;
    ClickLabel* imgClearC = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblDocument = nullptr;
    QComboBox* cboYear = nullptr;
    QComboBox* cboLogbookType = nullptr;
    QComboBox* cboYear1 = nullptr;
    QComboBox* cboMonth1 = nullptr;
    QComboBox* cboYear2 = nullptr;
    QComboBox* cboConciergeG = nullptr;
    QComboBox* cboGroupG = nullptr;
    std::array<ClickLabel*, 2> imgClearCombo{};
    QWidget* fraConfirm = nullptr;
    QLabel* lblCategory = nullptr;
    QLabel* lblCategoryNotes = nullptr;
    std::array<QLabel*, 5> lblCaption{};

    // Window state for the panes, set as the window loads.
    QString mTaskListDay;
    QString mTaskListCategory;
    QString mTaskRecurrence;
    QString mDiaryRepeat;
    qint16 mAddedOrUpdated = 0;
    QDate mCalendarStart;
    qint16 mCalendarMonth = 0;
    qint16 mCalendarYear = 0;
    std::array<qint16, 7> mCalendarCellOffset{};

    void Form_Load();
    void FormatGrids();
    void ShowDashboard();
    void lblFramed_Click(int index);
    // The right of a pane (its link's index) asked again when the pane changes what is stored, of
    // whoever is logged on now: the window may outlive its opener's logon. The maintenance panes (3
    // to 5) ask their own right, the others the window's ("Globals" 4). True after the refusal.
    bool paneRefusedAtClick(int index);
    void lblDashboard_Click(int index);
    void cmdClose_Click(int index);
    void imgPrint_DblClick(int index);
    void picDropDown_Click(int index);
    void imgClear_DblClick();
    void imgClearC_DblClick();
    void imgClearCombo_DblClick(int index);
    void imgLogo_DblClick();
    void Form_KeyDown(int& keyCode, int shift);
    void cmdClear_Click();
    void cmdSave_Click(int index);
    void cmdDelete_Click(int index);

    // The frame of pane n (link index), and the Close button that returns from it.
    static int PaneFrame(int pane);
    static int PaneClose(int pane);
    // Where the calendar of date box i opens against the box's own top-left corner, in twips.
    static QPoint CalendarOffset(int index, bool win2000OrLater);
    // The frame showing now (1 to 15).
    int shownFrame() const;
    // What the printouts read from this window (the print context "frmQuickViewer").
    QHash<QString, QVariant> printContextValues() const;

public Q_SLOTS:
    // Escape and the title bar ask before the pane showing drops what was typed in it.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMainPanel();
    void buildPaneFrames();
    void showFrame(int frame);
    bool mayLeaveShownPane();
    void openPane(int index);
    // Runs a handler; a failure inside it shows the error box and leaves the window as it is.
    void guarded(const char* procedure, const std::function<void()>& action);

    bool mOpenBusy = false;
    bool mPrintBusy = false;
    bool mDeleteBusy = false;
};
