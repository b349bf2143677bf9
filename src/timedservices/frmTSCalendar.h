#pragma once

#include "TimeRows.h"
#include "TimedServiceRecords.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class ClickLabel;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct CalendarGrid;

// What the availability calendar reads from and hands back to the booking tab.
class TSCalendarBookingTab
{
public:
    virtual ~TSCalendarBookingTab() = default;

    virtual QString calendarDateText() const = 0;
    // The tab's category and service lists with the position chosen in each (-1: none).
    virtual QList<NamedId> calendarCategories(int* chosen) const = 0;
    virtual QList<NamedId> calendarServices(int* chosen) const = 0;

    // The hand-over, in this order: the date, then category, service and provider by id (a list
    // without the id keeps its choice), each refilling what follows it on the tab.
    virtual void takeCalendarDate(const QString& dateText) = 0;
    virtual void takeCalendarCategory(qint32 categoryId) = 0;
    virtual void takeCalendarService(qint32 serviceId) = 0;
    virtual void takeCalendarProvider(qint32 providerId) = 0;
    // The chosen service's duration label and the provider's day rows as the tab now shows them.
    virtual QString calendarDurationText() const = 0;
    virtual QList<TimeRows::Row> calendarDayRows() const = 0;
    // Takes day row 'gridRow' (1 = the first time row), which passed the slot test: its booking
    // is loaded, or the guest fields are emptied for a new one, and the row shows "Selected Time".
    virtual void takeCalendarSlot(int gridRow) = 0;
    // Opens the booking chosen on the calendar's grid.
    virtual void openCalendarBooking(qint32 timedServiceId, const QString& dateText) = 0;
};

// The availability calendar: a day of 10-minute rows with one column per location and its
// bookings ("Services") or one per provider working that day ("Providers"); a double-click on a
// location's row lists the services and providers free then, and Select hands one to the
// booking tab.
class frmTSCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit frmTSCalendar(TSCalendarBookingTab& bookingTab, QWidget* parent = nullptr);

    void Form_Load();
    void cboSelect_Click(int index);
    void cboSelect_Change(int index);
    void imgClear_Click(int index);
    void txtSelect_Change();
    void txtSelect_KeyDown(int key);
    void picDropDown_Click();
    void cmdSearch_Click();
    void cmdProvider_Click();
    // A double-click on cell (row, col) of the day grid.
    void grdCalendar_DblClick(int row, int col);
    void grdSelect_DblClick(int row);
    void cmdSelect_Click();
    void cmdClose_Click(int index);

    // The services display: the time grid of the listed locations and their bookings.
    void RefreshAvailability();
    void BuildProviderTimeGrid();
    void FormatServiceGrid();
    // Loads every location into the location list.
    void loadAllLocations();
    void GetAvailability(qint32 locationId);

    std::array<QLabel*, 87> lblCaption{};
    QLineEdit* txtSelect = nullptr;
    ClickLabel* picDropDown = nullptr;
    std::array<QComboBox*, 3> cboSelect{}; // 0 locations (hidden), 1 services, 2 categories
    std::array<ClickLabel*, 2> imgClear{};
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdProvider = nullptr;
    std::array<QPushButton*, 2> cmdClose{};
    MSFlexGrid* grdCalendar = nullptr;
    MSFlexGrid* grdCalLink = nullptr;
    QComboBox* cboProvider = nullptr;
    QLabel* lblWhich = nullptr;
    // Which search the calendar shows: the services' (a cell books) or the providers' (it does not).
    enum class Shown { Services, Providers };
    Shown mShown = Shown::Services;
    // Keeps which search is shown and writes its hidden label ("S" or "P").
    void showWhich(Shown shown);
    QFrame* picFrame = nullptr;
    MSFlexGrid* grdSelect = nullptr;
    QPushButton* cmdSelect = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyDayGrid();
    void showGrid(const CalendarGrid& grid, bool providers);
    void fillCombo(QComboBox* combo, const QList<NamedId>& entries, int chosen = -1);
    void applyComboFilters(int index, bool click);

    TSCalendarBookingTab& mBookingTab;
};
