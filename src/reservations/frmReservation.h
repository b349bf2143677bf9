#pragma once

#include "ReservationListsPart.h"
#include "ReservationSignUpPart.h"
#include "ReservationRowLimitsPart.h"
#include "ReservationOpening.h"
#include "ReservationPanelValues.h"

#include <startup/UserRights.h>

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

enum class ResTypeFilter;
struct NameFilter;
struct ReportWriterFilter;
struct ReservationListRow;
struct UnavailabilityFilter;
struct WaitListEntry;
template <typename Row> class GridListFill;
class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;

// The reservation window: seven tabs over seven frames (picFrame 1..7), opened modally from the
// main window, the logbook entry window or the group window with a ReservationOpening. This file
// holds the frame of the window; the set-up tab ("Define Reservation Items") lives in
// frmReservationSetup.cpp, the row limits tab in frmReservationRowLimits.cpp, the sign-up sheets in
// frmReservationSignUp.cpp and the purge in frmReservationPurge.cpp.
class frmReservation : public QDialog
{
    Q_OBJECT
    // The parts of the window, made with it: the controls the window's handlers and lists reach
    // are theirs.
    std::unique_ptr<ReservationListsPart> m_lists = std::make_unique<ReservationListsPart>(*this);
    std::unique_ptr<ReservationSignUpPart> m_signUp = std::make_unique<ReservationSignUpPart>(*this);
    std::unique_ptr<ReservationRowLimitsPart> m_rowLimits = std::make_unique<ReservationRowLimitsPart>(*this);

public:
    explicit frmReservation(const ReservationOpening& opening, QWidget* parent = nullptr);
    ~frmReservation() override;

    // Windows of other areas the reservation window opens; the program plugs them in.
    struct Hooks
    {
        // The logbook entry window, opened through its own opening without hand-over.
        std::function<void(QWidget* parent, int mainTab)> showLogbook;
        // The document-link window for the sign-up sheets.
        std::function<void(QWidget* parent)> showContactDoc;
    };
    static Hooks& hooks();

    void Form_Load();

    // Tabs and shared controls.
    void tsTab_Click();
    void picDropDown_Click(int index);
    void cmdClose_Click(int index);
    void imgIcon_Click();
    void imgLogbook_Click();
    void chkWorkSchedule_Click(int index);
    void txtName_Change();
    // The booking calendar and panel of the Reservations tab.
    void cboAvailType_Click();
    void cboAvailType_Change();
    void GetResSchedule(qint32 resTypeId);
    void BuildCalendar();
    void GetReservations();
    // True when no data cell of the calendar is free.
    bool WaitListed() const;
    void cboFrom_Click();
    void grdCalendar_DblClick();
    void txtSelect_KeyDown(int index, int key);
    void cmdClearRes_Click();
    void optPM_Click(int index);
    void cmdBook_Click();
    void cmdIU_Click();
    void cmdWaitList_Click();
    // Sorts the unavailability counts by the clicked column's text, ignoring case, ascending.
    void grdUnavailable_Click();

    // "Report Writer", "Name Search" and "Unavailability/Wait List" (frmReservationSearch.cpp).
    // The Search buttons: 0 Report Writer, 1 Unavailability/Wait List, 2 Name Search.
    void cmdSearch_Click(int index);
    // Sorts the Report Writer list by the clicked column; a second click reverses.
    void grdSearch_Click();
    // The date sort's order of two rows while it runs: -1 row1 first, 1 row2 first; 0 otherwise.
    int grdSearch_Compare(int row1, int row2) const;
    // Moves the sort mark " (v)" / " (^)" to the header of the column.
    void SetSortIndicators(int column);
    void cmdExport_Click();
    void imgPrint_DblClick(int index);
    void cboCategory_Click();

    // "Define Reservation Items".
    void optType_Click(int index);
    void optMinutes_Click(int index);
    void cboTime_Click(int index);
    void chkOption_Click(int index);
    void lstResType_Click();
    void grdItems_Click();
    void cmdSave_Click(int index);
    void cmdDelete_Click(int index);
    void cmdClear_Click(int index);
    void cmdResequence_Click();

    // "Define Row Limits".
    void cboRowType_Click();
    void txtSelect_Change(int index);
    void grdRowLimits_Click();
    void ResetRowLimits();

    // "SignUp Sheets", the sheet made from a type on the set-up tab, and the purge.
    void lstCorrespondence_Click();
    void cmdSaveSU_Click();
    void cmdSUS_Click();
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void cmdPrint_Click();
    void cmdDeleteRes_Click();
    // What the sign-up sheet's printout reads: the name, the activity date, the text, the limit
    // of attendees and the names booked ("GetReservationForList", a list); empty for another control.
    QVariant signUpPrintValue(const QString& control) const;

    // Where the calendar opens for a date box, in pixels of the screen (the placement table in twips).
    QPoint calendarPosition(int index) const;

    // The list tabs' controls (Report Writer, Name Search, Unavailability/Wait List).
    QComboBox*& cboCategory = m_lists->cboCategory;
    std::array<QPushButton*, 3>& cmdSearch = m_lists->cmdSearch;
    QPushButton*& cmdExport = m_lists->cmdExport;
    MSFlexGrid*& grdSearch = m_lists->grdSearch;
    QLabel*& lblHeader = m_lists->lblHeader;
    std::array<ClickLabel*, 5>& imgPrint = m_lists->imgPrint;
    QLineEdit*& txtName = m_lists->txtName;
    MSFlexGrid*& grdByName = m_lists->grdByName;
    QLabel*& lblHeaderN = m_lists->lblHeaderN;
    QComboBox*& cboCategoryU = m_lists->cboCategoryU;
    MSFlexGrid*& grdUnavailable = m_lists->grdUnavailable;
    MSFlexGrid*& grdWaitList = m_lists->grdWaitList;

    // The row limits tab's controls.
    QComboBox*& cboRowType = m_rowLimits->cboRowType;
    QLabel*& lblDoW = m_rowLimits->lblDoW;
    QLabel*& lblRowFrom = m_rowLimits->lblRowFrom;
    QLabel*& lblRowThrough = m_rowLimits->lblRowThrough;
    QLabel*& lblRowMinute = m_rowLimits->lblRowMinute;
    QLabel*& lblRowCount = m_rowLimits->lblRowCount;
    QLabel*& lblRowDoW = m_rowLimits->lblRowDoW;
    MSFlexGrid*& grdRowLimits = m_rowLimits->grdRowLimits;
    QLabel*& lblRowTime = m_rowLimits->lblRowTime;
    QLineEdit*& txtRowLimit = m_rowLimits->txtRowLimit;
    QLabel*& lblResRowID = m_rowLimits->lblResRowID;

    // The sign-up sheets tab's controls.
    QListWidget*& lstCorrespondence = m_signUp->lstCorrespondence;
    QLineEdit*& txtCorrespondenceName = m_signUp->txtCorrespondenceName;
    QTextEdit*& txtCorrespondence = m_signUp->txtCorrespondence;
    QLabel*& lblCorrespondenceID = m_signUp->lblCorrespondenceID;
    QLineEdit*& txtAttendees = m_signUp->txtAttendees;
    MSFlexGrid*& grdDocument = m_signUp->grdDocument;
    QPushButton*& cmdSaveSU = m_signUp->cmdSaveSU;
    QPushButton*& cmdDocLink = m_signUp->cmdDocLink;
    QPushButton*& cmdPrint = m_signUp->cmdPrint;

    // Outside the frames.
    QTabBar* tsTab = nullptr;
    std::array<QPushButton*, 2> cmdClose{};
    std::array<QLabel*, 66> lblCaption{};
    ClickLabel* imgIcon = nullptr;
    ClickLabel* imgLogbook = nullptr;
    std::array<QWidget*, 8> picFrame{};
    std::array<QLineEdit*, 11> txtSelect{};
    std::array<ClickLabel*, 11> picDropDown{};
    std::array<QGroupBox*, 4> fraOneOfMany{};

    // Tab 1, "Reservations".
    QComboBox* cboAvailType = nullptr;
    MSFlexGrid* grdCalendar = nullptr;
    QComboBox* cboFrom = nullptr;
    QComboBox* cboThrough = nullptr;
    QComboBox* cboVenue = nullptr;
    QLineEdit* txtReservation = nullptr;
    QLineEdit* txtCost = nullptr;
    std::array<QRadioButton*, 5> optPM{};
    QPushButton* cmdBook = nullptr;
    QPushButton* cmdClearRes = nullptr;
    QPushButton* cmdIU = nullptr;
    QPushButton* cmdWaitList = nullptr;
    QLabel* lblReservationID = nullptr;
    QLabel* lblConciergeID = nullptr;
    QLabel* lblWaitListID = nullptr;
    QLabel* lblCost = nullptr;
    QLabel* lblTypeOfList = nullptr;
    QLabel* lblMinuteInterval = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblEnd = nullptr;
    QLabel* lblColumnHeader = nullptr;
    std::array<QLabel*, 5> lblOption{};

    // Tab 5, "Define Reservation Items".
    QListWidget* lstResType = nullptr;
    QLineEdit* txtResType = nullptr;
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtColumnHeader = nullptr;
    QGroupBox* fraType = nullptr;
    QGroupBox* fraMinutes = nullptr;
    std::array<QRadioButton*, 2> optType{};
    std::array<QRadioButton*, 5> optMinutes{};
    std::array<QComboBox*, 12> cboTime{}; // 6 .. 11
    QLabel* lblStartTime = nullptr;
    QLabel* lblEndTime = nullptr;
    std::array<QCheckBox*, 7> chkWorkSchedule{};
    std::array<QWidget*, 7> shpSchedule{};
    QLabel* lblWorkSchedule = nullptr;
    std::array<QCheckBox*, 5> chkOption{};
    QLabel* lblResTypeID = nullptr;
    QLineEdit* txtItemName = nullptr;
    QLineEdit* txtSequence = nullptr;
    QLabel* lblResItemID = nullptr;
    qint32 m_typeVersion = 0;             // of the category shown, for the next save
    QHash<qint32, qint32> m_itemVersions; // of the listed items
    qint32 m_itemVersion = 0;             // of the item shown
    MSFlexGrid* grdItems = nullptr;
    QPushButton* cmdResequence = nullptr;
    std::array<QPushButton*, 3> cmdSave{};
    std::array<QPushButton*, 3> cmdDelete{};
    std::array<QPushButton*, 3> cmdClear{};
    QPushButton* cmdSUS = nullptr;
    QPushButton* cmdDeleteRes = nullptr;

    // Window state.
    int mCurrentTab = 1;
    bool mTabChanging = false;
    int mTypeOfList = 0;
    int mMinuteInterval = 3;
    QString mLastCategory;

    // Values typed into a set-up editor (type, item, row limit, sign-up sheet) and not saved yet,
    // or a name typed for a booking not yet made.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The set-up editors with a Save of their own.
    enum Editor { TypeEditor, ItemEditor, RowLimitEditor, SignUpEditor, EditorCount };
    // What an editor shows of what its Save stores; keepEditor remembers it as saved.
    QStringList editorValues(int editor) const;
    void keepEditor(int editor);
    bool editorChanged(int editor) const;
    // Saves those of 'editors' that hold changes, in the order their Saves need; stops at a refusal.
    void saveChangedEditors(const QList<int>& editors);
    // The close question when an editor holds changes; false when the window stays open.
    bool mayClose();
    // A name typed into "Reserve for:" for a new booking (Book, not Unbook), not yet booked.
    bool bookingTyped() const;
    // The same question before a tab is left, or another type is chosen, while 'editors' hold
    // changes: their next showing would lose them. No empties them; false when the user stays.
    bool mayLeaveEditors(const QList<int>& editors);
    // The editors tab 'tab' holds.
    static QList<int> editorsOfTab(int tab);
    // Marks the type of 'typeId' in lstResType, or none when it is not listed.
    void selectListedType(qint32 typeId);

    void buildWindow();
    void connectHandlers();
    void FormatGrids();
    // Whether whoever is logged on now may use the tab (1 to 7): write in it, or with 'use' Reads
    // look at it.
    bool tabAllowed(int tab, RightUse use = RightUse::Writes) const;
    // The right of the tab (1 to 7) a command stands on, asked again of whoever is logged on when
    // the command changes what is stored; true after the refusal.
    bool tabRefusedAtClick(int tab) const;
    // Fills a category combo with the types the filter offers, without a selection; a failed read
    // leaves its entries as they were.
    void fillTypeCombo(QComboBox* combo, ResTypeFilter filter, const QDate& date = QDate());
    // Fills cboAvailType with the categories bookable on the date's weekday.
    void fillAvailTypes(const QString& dateText);
    // The sequence proposed for the next item: 10 past the last row's.
    QString nextSequence() const;
    void selectCategory(const QString& category);
    void fillPartySize();
    void makeDefault(QPushButton* button);

    // Set-up tab helpers.
    void fillTypeList(QListWidget* list);
    void setItemNameLimit(int limit);
    bool unbookAllowed();
    void loadItems(qint32 resTypeId);
    void saveType();
    // After a category was added, changed or deleted, the category lists of the other tabs show
    // the change at once, each keeping its chosen category where that is still offered.
    void categoriesChanged();
    void saveItem();
    void deleteType();
    void deleteItem();
    // Booking calendar and panel.
    void GetReservation();
    void bookingDateChanged();
    void hideRowCounters();
    void showRowCounters();
    void bookSlot();
    void unbookSlot();
    std::optional<QDate> selectDate() const;
    qint32 currentTypeId() const;
    bool timedList() const;
    // Empties the Report Writer's list, the rows still coming too: its grid shows nothing until they
    // come, so emptying the grid alone would not tell them to stop.
    void clearReportWriter();
    void GetTheReservations(const ReportWriterFilter& filter);
    void GetTheReservationsByName(const NameFilter& filter);
    void GetResUnAvail(const UnavailabilityFilter& filter);
    void GetResScheduleRW(qint32 resTypeId);

    // The values the booking panel and the set-up editors keep, which their hidden labels show.
    ReservationPanelValues m_kept{*this};

    ReservationOpening m_opening;
    std::array<QStringList, EditorCount> mSavedEditor;
    bool mClosing = false;

    friend class ReservationListsPart;
    friend class ReservationSignUpPart;
    friend class ReservationRowLimitsPart;
};

// Opens the reservation window modally with the caller's context; a fresh window each time.
void ShowReservation(const ReservationOpening& opening, QWidget* parent = nullptr);

// Whether the site has any reservation category, bookable on the day shown or not: the lists of the
// window hold only what that day and the opened tabs filled. A store that cannot be read is not
// taken for none.
bool AnyReservationCategory();
