#pragma once

#include "RentalItem.h"

#include <profiles/ProfilePick.h>

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class ClickLabel;
class MSFlexGrid;
struct RentalSearchRow;
template <typename Row> class GridListFill;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;

// The rental window: six tabs over six panels (picFrame 1..6), opened modally from the main
// window's Others tab. The panels of the item tabs use the control elements whose index is
// the item kind (4 hourly, 5 daily, 6 inventory); the panel index of tab n is n + 2. This file
// holds the frame of the window, the lists and the item selection; the layout lives in
// frmRental1Design.cpp, the item maintenance and history in frmRental1Maintenance.cpp and the
// confirmation texts and default values in frmRental1Texts.cpp, check-out and issue in
// frmRental1Checkout.cpp, the return panel in frmRental1Return.cpp and the searches, restock
// list, export and print requests in frmRental1Lists.cpp.
class frmRental1 : public QDialog, public ProfilePickTarget
{
    Q_OBJECT

public:
    explicit frmRental1(QWidget* parent = nullptr);

    // The text colour of an item that is out in the item grids (red).
    static constexpr qint32 kItemOutColor = 255;
    ~frmRental1() override;

    void Form_Load();

    // Tabs, lists and the item selection.
    void tsTab_Click();
    void grdItems_Click(int index);
    void cboCategory_Click(int index);
    void chkShowAll_Click();
    void txtSelect_Change(int index);
    void cmdClear_Click(int index);
    void cmdClose_Click(int index);
    void cmdCloseR_Click(int index);
    void optSearchBy_Click(int index);
    void imgIcon_DblClick();

    // Item maintenance and history.
    void cmdSave_Click(int index);
    void cmdSaveR_Click(int index);
    void cmdDelete_Click(int index);
    void cmdHistory_Click(int index);
    void cmdOther_Click(int index);

    // Confirmation texts and default values.
    void cmdRentText_Click(int index);
    void cmdSaveRText_Click(int index);

    // Check-out and issue on the item panels (4, 5, 6).
    void cmdCheckOut_Click(int index);
    void cmdUseLast_Click(int index);
    void imgProfile_DblClick(int index);
    void cboTime_Click(int index);
    void txtQuantity_Change(int index);
    void txtName_Change(int index);
    void txtRoomNumber_Change(int index);
    void txtGuestCharge_Change(int index);
    void picDropDown_Click(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    // The guest the profile picker chose, into the panel its picture opened it for.
    void TakePickedProfile(const QList<PickedValue>& values) override;

    // The return panel of the first tab.
    void grdSchedule_DblClick();
    void cmdCheckIn_Click();
    void cmdChangeDate_Click();
    // Fills the check-out date, time and charge of the picked rental from the item's open rental.
    void GetStuffCheckout(qint32 stuffId);

    // Searches, restock list, export and print requests.
    void cmdSearch_Click();
    void GetStuffSearch();
    void GetReStockItems();
    void imgExtract_Click();
    void imgPrint_DblClick(int index);
    // What the rental printouts read of the window for one request, by control name (see
    // docs/architecture/rentals.md, "Rentals").
    QHash<QString, QVariant> printContextValues() const;

    // What the handlers share.
    void ClearItem(int index);
    void ClearCheckout(int index);
    void FormatGrids();
    void SetTimeCombos();
    // Fills grdItems(kind) with the items of the kind the user may see, those out in red.
    void GetRentalItems1(int kind);
    // Fills grdSchedule by "Show ALL Items" and the due-back date of txtSelect(0).
    void GetItemsRented();
    void GetStuffHistory(qint32 stuffId, int index);
    // Whether whoever is logged on may maintain rental items: what decides that every command
    // button but Close is hidden.
    bool MayMaintainRentals() const;
    // The same asked again when a maintenance command is pressed; true after the refusal.
    bool maintenanceRefusedAtClick() const;

    // Outside the panels.
    QTabBar* tsTab = nullptr;
    QLabel* lblTitle = nullptr;
    ClickLabel* imgIcon = nullptr;
    std::array<QWidget*, 7> picFrame{};     // 1 .. 6
    std::array<QPushButton*, 6> cmdClose{}; // 1 the window; 4, 5 the history panels
    std::array<ClickLabel*, 7> imgPrint{};  // 0 .. 6

    // Tab 1, "Rental and Inventory": the return panel, the items due back and below par.
    QGroupBox* fraRental = nullptr;
    QLabel* lblStuffType = nullptr;
    QLabel* lblCheckoutDate = nullptr;
    QLabel* lblCheckoutTime = nullptr;
    QPushButton* cmdChangeDate = nullptr;
    QPushButton* cmdCheckIn = nullptr;
    MSFlexGrid* grdSchedule = nullptr;
    QCheckBox* chkShowAll = nullptr;
    MSFlexGrid* grdParCheck = nullptr;

    // Shared by the panels by index: the guest fields (1, 4, 5, 6), the date boxes (0 .. 5) and
    // the time combos (0 .. 2 the return panel, 3 .. 5 the hourly panel).
    std::array<QLineEdit*, 7> txtName{};
    std::array<QLineEdit*, 7> txtRoomNumber{};
    std::array<QLineEdit*, 7> txtGuestCharge{};
    std::array<QLineEdit*, 6> txtSelect{};
    std::array<ClickLabel*, 6> picDropDown{};
    std::array<QComboBox*, 6> cboTime{};

    // Tabs 2 to 4, the item panels (4, 5, 6).
    std::array<QComboBox*, 8> cboCategory{}; // 7 is the search's
    std::array<QPushButton*, 7> cmdOther{};
    std::array<QLineEdit*, 7> txtItem{};
    std::array<QLineEdit*, 7> txtItemNumber{};
    std::array<QLineEdit*, 7> txtRentalPeriod{};
    std::array<QLineEdit*, 7> txtCharge{};
    std::array<QLineEdit*, 7> txtPar{};
    std::array<QLineEdit*, 7> txtOnHand{};
    std::array<QPushButton*, 7> cmdSave{};
    std::array<QPushButton*, 7> cmdSaveR{};
    std::array<QPushButton*, 7> cmdClear{};
    std::array<QPushButton*, 7> cmdDelete{};
    std::array<QPushButton*, 7> cmdHistory{};
    std::array<QPushButton*, 7> cmdRentText{};
    std::array<MSFlexGrid*, 7> grdItems{};
    std::array<ClickLabel*, 7> imgProfile{};
    std::array<QPushButton*, 7> cmdCheckOut{};
    std::array<QPushButton*, 7> cmdUseLast{};
    std::array<QLineEdit*, 7> txtQuantity{}; // 6
    std::array<QFrame*, 6> picHistory{};     // 4, 5
    std::array<MSFlexGrid*, 6> grdHistory{};
    std::array<QFrame*, 6> picConfirm{};         // 4, 5
    std::array<QTextEdit*, 6> txtConfirmation{}; // 0, 4, 5
    std::array<QPushButton*, 6> cmdSaveRText{};  // 0, 4, 5
    std::array<QPushButton*, 6> cmdCloseR{};

    // Tab 5, "Search Rentals by Date".
    std::array<QRadioButton*, 2> optSearchBy{};
    QPushButton* cmdSearch = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    ClickLabel* imgExtract = nullptr;

    // Tab 6, "Set Default Values".
    QCheckBox* chkPrintCheckIn = nullptr;
    QCheckBox* chkPrintCheckOut = nullptr;

    // Hidden labels showing what the window keeps (see m_stuffId and the members beside it).
    std::array<QLabel*, 7> lblStuffID{};
    // The row versions of the listed items, and the version and On Hand of each panel's item as
    // the list showed it when it was picked (see RentalItem).
    QHash<qint32, qint32> m_itemVersions;
    std::array<qint32, 7> m_pickedVersion{};
    std::array<qint32, 7> m_pickedOnHand{};
    // The row version of each panel's category text as shown (none while it shows the default).
    std::array<std::optional<qint32>, 7> m_textVersion{};
    std::array<QLabel*, 7> lblRentalDays{};
    std::array<QLabel*, 6> lblOutTime{};    // 4, 5
    std::array<QLabel*, 5> lblReturnTime{}; // 3, 4
    QLabel* lblTime = nullptr;
    QLabel* lblReturnDate = nullptr;
    QLabel* lblPeriodRate = nullptr;
    QLabel* lblGuestCharge = nullptr;
    QLabel* lblIndex = nullptr;

    // The item of a panel's fields, 0 for a new one; lblStuffID shows it.
    qint32 stuffId(int index) const { return m_stuffId[size_t(index)]; }

    // Window state.
    int mCurrentTab = 1;
    int mPaneIndex = 3;
    bool mFilling = false;
    bool mInTabClick = false;
    // The rental in the return panel: none until a row is double-clicked, none again once the
    // panel is emptied. Its due time as stored stays through a return change unless the desk
    // chose another time in the combos since the pick.
    bool mRentalPicked = false;
    QString mPickedDueTime;
    bool mReturnTimeChosen = false;
    // The guest of the last check-out, issue, check-in or return change.
    QString mLastRenterName;
    QString mLastRoomNumber;
    bool mSearchBusy = false;
    // The search's list, whose rest may still be coming, and the charges of its rows listed so far.
    std::unique_ptr<GridListFill<RentalSearchRow>> mSearchFill;
    double mSearchTotal = 0;
    bool mPrintBusy = false;
    // The return panel as the last check-in left it, for the receipt of the rental just returned
    // (it is no longer listed to be picked); empty once another rental is picked.
    QHash<QString, QVariant> mReturnedReceipt;

    // Values typed into an item panel or a confirmation text and not saved yet, where this user may save them.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    // The editors with a Save of their own: the item panels (4, 5, 6) and the confirmation texts
    // (kTextEditor + 0, 4, 5).
    static constexpr int kTextEditor = 10;
    static const std::array<int, 6> kEditors;
    // What an editor shows of what its Save stores; keepEditor remembers it as saved.
    QStringList editorValues(int editor) const;
    void keepEditor(int editor);
    bool editorChanged(int editor) const;
    // The close question when an editor holds changes; false when the window stays open.
    bool mayClose();

    void buildWindow();
    void connectHandlers();
    void hideCommandButtons();
    bool tabAllowed(int tab) const;
    // Refills a category combo from the pick list, without a selection.
    void fillCategories(int index);
    // The check-out proposals of a selected item: return date and time, charge.
    void proposeCheckout(int index, int row);
    void sortItems(int index, int column);
    // Locks or unlocks the check-out fields of an item panel.
    void enableCheckout(int index, bool enabled);
    // The item of the panel's fields as stored, or nothing after the failure box of 'procedure'.
    std::optional<RentalItem> itemFromFields(int index, const QString& procedure);
    // The checks and the store of both save buttons; false when the save did not happen.
    bool saveItem(int index);
    // The text of a confirmation box, each line break as carriage return and line feed.
    QString confirmationText(int index) const;
    void setConfirmationText(int index, const QString& text);
    void connectCheckoutHandlers();
    // The row of the panel's item (lblStuffID) in its grid, 0 when it is not listed.
    int itemRow(int index) const;
    // The row of the rental in the return panel in grdSchedule; 0 when the panel holds none.
    int pickedScheduleRow() const;
    // Shows the print request of the title and report on frmPrintObj, with the window's context
    // (or the one given).
    void showPrintRequest(const QString& title, const QString& reportName);
    void showPrintRequest(const QString& title, const QString& reportName, const QHash<QString, QVariant>& values);
    // After a check-out, issue, check-in or return change: the guest for "Use Last Guest Info".
    void keepLastGuest(int index);

    QHash<int, QStringList> mSavedEditor;
    bool mClosing = false;

    // What the panels hold, which the hidden labels show: each panel's item (lblStuffID), its
    // rental days as listed (lblRentalDays, "0" for an item lent, not rented), the check-out time
    // (lblOutTime), the due-back time chosen (lblReturnTime), and the time the return tab opened
    // at (lblTime), which its time lists start from.
    std::array<qint32, 7> m_stuffId{};
    std::array<QString, 7> m_rentalDays;
    std::array<QString, 6> m_outTime;
    std::array<QString, 5> m_returnTime;
    QString m_openedTime;
    void setStuffId(int index, qint32 stuffId);
    // The rental picked in the return panel as listed and stored: its rate a period, its kind
    // ("Hourly" or "Daily"; empty once the panel is emptied) and when it went out; the panel's
    // labels show them.
    struct PickedRental
    {
        QString periodRate;
        QString stuffType;
        QString checkoutDate;
        QString checkoutTime;
    };
    PickedRental m_picked;
    void showPicked();
};
