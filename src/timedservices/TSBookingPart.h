#pragma once

#include "TimeRows.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class ClickLabel;
class frmTimedService;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;
struct BookingDraft;
struct NamedId;
struct PickedValue;

// The "Schedule Service" tab of the timed-services window: the choice of date, category, service,
// provider and time row, the booking's guest, and its saving, clearing and deleting. The window's
// handlers of these controls, and its side of the availability calendar, hand over to the part.
class TSBookingPart : public QObject
{
public:
    explicit TSBookingPart(frmTimedService& frame);
    ~TSBookingPart() override;

    // The tab's controls into its frame, beside the reference date box of the window.
    void build(QFrame* frame);
    void connectHandlers();

    void ClearBookingFields();
    void txtSelect_Change(int index);
    void cboCategorySS_Click();
    void cboServiceSS_Click();
    void cboProviderSS_Click();
    void grdSAvail_Click(int row);
    void GetTimedServices();
    void GetTimedServiceFromCal(qint32 timedServiceId, const QString& calendarDate);
    void cmdCheckCal_Click();
    void cmdBookSS_Click(int index);
    void cmdUseLG_Click();
    void imgLogbook_DblClick();
    void imgProfile_DblClick();
    void txtGuest_Change();
    void TakePickedProfile(const QList<PickedValue>& values);

    // What the availability calendar reads of the tab and hands back to it.
    QString calendarDateText() const;
    QList<NamedId> calendarCategories(int* chosen) const;
    QList<NamedId> calendarServices(int* chosen) const;
    void takeCalendarDate(const QString& dateText);
    void takeCalendarCategory(qint32 categoryId);
    void takeCalendarService(qint32 serviceId);
    void takeCalendarProvider(qint32 providerId);
    QString calendarDurationText() const;
    QList<TimeRows::Row> calendarDayRows() const;
    void takeCalendarSlot(int gridRow);

    QPushButton* cmdCheckCal = nullptr;
    QComboBox* cboCategorySS = nullptr;
    QComboBox* cboServiceSS = nullptr;
    QComboBox* cboProviderSS = nullptr;
    QLabel* lblLocationName = nullptr;
    QLabel* lblPriceSS = nullptr;
    QLabel* lblGenderSS = nullptr;
    QLabel* lblDurationSS = nullptr;
    QLabel* lblServiceTime = nullptr;
    std::array<QCheckBox*, 3> chkStuff{};
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtGratuity = nullptr;
    QLineEdit* txtConfirmation = nullptr;
    QLineEdit* txtPOSNumber = nullptr;
    QTextEdit* txtInstructions = nullptr;
    QPushButton* cmdUseLG = nullptr;
    std::array<QPushButton*, 4> cmdBookSS{}; // 0 Save, 2 Clear, 3 Delete
    ClickLabel* imgLogbook = nullptr;
    ClickLabel* imgProfile = nullptr;
    MSFlexGrid* grdSAvail = nullptr;
    QLabel* lblTimedServiceID = nullptr;
    QLabel* lblProfileID = nullptr;
    QLabel* lblLocationID = nullptr;
    QLabel* lblDuration = nullptr;
    QLabel* lblStartDate = nullptr;
    QLabel* lblEndDate = nullptr;
    QLabel* lblStartDateSM = nullptr;
    QLabel* lblEndDateSM = nullptr;
    QLabel* lblCommission = nullptr;
    QLabel* lblEncCC = nullptr;
    // What the tab shows of the chosen service, provider, slot and booking, kept as values; the labels
    // are written from them and never read back.
    struct Shown
    {
        qint32 timedServiceId = 0; // 0 for a new booking
        qint64 profileId = 0;
        QString serviceTime; // the slot's time as the grid shows it, empty while none is chosen
        qint32 locationId = 0;
        std::optional<int> duration; // minutes, once a service is shown
        QString priceText;           // "#.00"
        QString locationName;
        QString providerGender;
        QString commission;
    };
    Shown mShown;
    void showTimedServiceId(qint32 timedServiceId);
    void showProfileId(qint64 profileId);
    void showServiceTime(const QString& time);
    // The LogID of the booking's logbook entry, kept apart from the Logbook Links tab's link id.
    qint64 mBookingLogID = 0;
    qint32 mBookingVersion = 0; // of the booking as shown, for the next save
    // The rows of the provider's day shown in grdSAvail (grid row r is mDayRows[r - 1]).
    QList<TimeRows::Row> mDayRows;

private:
    // The booking's ids and guest fields emptied: a new booking.
    void clearBookingGuest();
    bool validReferenceDate() const;
    void cutDayGrid();
    void refuseChoice(QComboBox* combo, const QString& message, QWidget* focus);
    void showDayRows();
    void showServiceData(qint32 serviceId);
    void loadBooking();
    void rememberLastGuest();
    bool bookingChecked();
    BookingDraft bookingDraft() const;
    void saveBooking();
    void deleteBooking();
    void endBookingChange();

    frmTimedService& w;
};
