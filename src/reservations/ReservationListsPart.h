#pragma once

#include <QDate>
#include <QObject>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class frmReservation;
class ClickLabel;
class MSFlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct NameFilter;
struct ReportWriterFilter;
struct ReservationListRow;
struct UnavailabilityFilter;
struct WaitListEntry;
template <typename Row> class GridListFill;

// The list tabs of the reservation window: the Report Writer (one category between two dates, with its
// total, sorting, CSV export and prints), the Name Search and the Unavailability/Wait List. The
// window's handlers of these controls hand over to the part.
class ReservationListsPart : public QObject
{
public:
    explicit ReservationListsPart(frmReservation& frame);
    ~ReservationListsPart() override;

    void connectControls();

    // "Report Writer", "Name Search" and "Unavailability/Wait List".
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
    void GetTheReservations(const ReportWriterFilter& filter);
    void GetTheReservationsByName(const NameFilter& filter);
    void GetResUnAvail(const UnavailabilityFilter& filter);
    void GetResScheduleRW(qint32 resTypeId);
    // Empties the Report Writer's list, the rows still coming too: its grid shows nothing until they
    // come, so emptying the grid alone would not tell them to stop.
    void clearReportWriter();

    // Tab 2, "Report Writer".
    QComboBox* cboCategory = nullptr;
    std::array<QPushButton*, 3> cmdSearch{};
    QPushButton* cmdExport = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QLabel* lblHeader = nullptr;
    std::array<ClickLabel*, 5> imgPrint{};
    // Tab 3, "Name Search".
    QLineEdit* txtName = nullptr;
    MSFlexGrid* grdByName = nullptr;
    QLabel* lblHeaderN = nullptr;
    // Tab 4, "Unavailability/Wait List".
    QComboBox* cboCategoryU = nullptr;
    MSFlexGrid* grdUnavailable = nullptr;
    MSFlexGrid* grdWaitList = nullptr;

private:
    // The from and through dates of a list tab (boxes fromBox and fromBox + 1); an empty through box
    // takes the from text first. Nothing, after the message with the focus moved, when they are
    // refused; two invalid dates when either box holds none and dates are not required.
    std::optional<std::pair<QDate, QDate>> searchDates(int fromBox, bool required);
    // The chosen category's ResTypeID; 0 after the message when none is chosen.
    qint32 searchCategory(QComboBox* combo);
    void searchReportWriter();
    void sortSearchByDate();
    void appendReportTotal();
    void searchByName();
    void searchUnavailability();

    frmReservation& w;
    // The Report Writer list's sort and the print images' guard.
    int mSortColumn = 0;
    bool mSortAscending = false;
    bool mPrintBusy = false;
    // The lists whose rest may still be coming, and the Report Writer's amounts listed so far.
    std::unique_ptr<GridListFill<ReservationListRow>> mReportFill;
    std::unique_ptr<GridListFill<ReservationListRow>> mByNameFill;
    std::unique_ptr<GridListFill<WaitListEntry>> mWaitListFill;
    double mReportTotal = 0;
};
