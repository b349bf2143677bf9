#pragma once

#include "TSBookingPart.h"
#include "TSProvidersPart.h"
#include "TSServicesPart.h"
#include "TimeRows.h"
#include "frmTSCalendar.h"
#include "frmTSPSchedule.h"

#include <profiles/ProfilePick.h>
#include <startup/UserRights.h>

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QVariant>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClickLabel;
class MSFlexGrid;
struct PrintAsk;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;
struct NamedId;
struct ProviderRecord;
struct TSDeleteResult;
struct ServiceRecord;
struct BookingDraft;
struct BookingSaveResult;
struct SheetGrid;
struct TSStoreStatus;

// The guest of the booking last opened on the booking tab, kept while the program runs so that
// "Use Last Guest Info" brings it back after the window was closed and opened again.
struct TimedServiceLastGuest
{
    QString firstName;
    QString lastName;
    QString instructions;
    qint64 profileId = 0;
};

// The timed-services window: seven tabs over seven frames (picTSFrame 1..7), opened modally from
// the main window's Others tab. This file holds the frame of the window; the layout lives in
// frmTimedServiceDesign.cpp and the provider-services tab in frmTimedServiceLinks.cpp. The
// booking, services and providers tabs are parts of their own (TSBookingPart, TSServicesPart,
// TSProvidersPart), the window's handlers of them handing over.
class frmTimedService : public QDialog,
                        public ProfilePickTarget,
                        public TSCalendarBookingTab,
                        public TSScheduleProviderTab
{
    Q_OBJECT

public:
    explicit frmTimedService(QWidget* parent = nullptr);
    ~frmTimedService() override;

    // The frame of the window.
    void Form_Load();
    void tbsTab_Click();
    void cmdClose_Click();
    void imgLogo_Click();
    void Form_KeyDown(int keyCode);
    // The date boxes 10 to 13.
    void picDropDown_Click(int index);
    void txtSelect_KeyDown(int index, int key);
    // Where the calendar opens for a date box, in pixels of the screen.
    QPoint calendarPosition(int index) const;
    void ClearBookingFields();
    void FormatTimedServiceGrids();
    static TimedServiceLastGuest& lastGuest();

    // "Maintain Services".
    void grdServices_Click();
    void cmdSaveS_Click();
    void cmdDeleteS_Click();
    void cmdOther_Click(int index);
    void GetServicesForEdit();
    // "Maintain Providers".
    void lstProvider_Click();
    void chkOnOff_Click(int index);
    void cboTime_Click(int index);
    void grdSchedule_Click();
    // Shows the clicked exception's hours in grdCalSchedule, its days off greyed.
    void grdScheduleDates_Click();
    // 3 "Set Schedule Exceptions" opens the scheduling-exceptions window for the tab's provider.
    void cmdSaveP_Click(int index);
    qint32 scheduleProviderId() const override;
    QString scheduleProviderName() const override;
    void showScheduleExceptions(const QList<ScheduleDates>& exceptions) override;
    void cmdDeleteP_Click();
    // "Maintain Service Providers".
    void cboProvider_Click();
    void chkAll_Click();
    void lstCategories_DblClick();
    void lstSelected_DblClick();
    void cmdSave_Click(int index);
    // "Clear" of the services (4) and providers (3) tabs.
    void cmdClear_Click(int index);
    // "Schedule Service": the choice of date, category, service, provider and time.
    void txtSelect_Change(int index);
    void cboCategorySS_Click();
    void cboServiceSS_Click();
    void cboProviderSS_Click();
    // A click on grid row 'row' (the row under the mouse; 1 = the first time row).
    void grdSAvail_Click(int row);
    // Lays the provider's bookings of the date over the day's rows.
    void GetTimedServices();
    // The booking chosen in the availability calendar: its date, category, service, provider
    // and row chosen on this tab, and the booking loaded.
    void GetTimedServiceFromCal(qint32 timedServiceId, const QString& calendarDate);
    // "Check Calendar": the availability calendar over the booking tab.
    void cmdCheckCal_Click();
    QString calendarDateText() const override;
    QList<NamedId> calendarCategories(int* chosen) const override;
    QList<NamedId> calendarServices(int* chosen) const override;
    void takeCalendarDate(const QString& dateText) override;
    void takeCalendarCategory(qint32 categoryId) override;
    void takeCalendarService(qint32 serviceId) override;
    void takeCalendarProvider(qint32 providerId) override;
    QString calendarDurationText() const override;
    QList<TimeRows::Row> calendarDayRows() const override;
    void takeCalendarSlot(int gridRow) override;
    void openCalendarBooking(qint32 timedServiceId, const QString& dateText) override;
    // "Schedule Service": saving, clearing and deleting.
    void cmdBookSS_Click(int index);
    void cmdUseLG_Click();
    void imgLogbook_DblClick();
    void imgProfile_DblClick();
    void txtGuest_Change();
    void TakePickedProfile(const QList<PickedValue>& values) override;
    // "Logbook Links".
    void cboCategoryTS_Click();
    void cboCategoryLS_Click();
    // "Print Schedules": 0 the provider sheets, 1 the location sheets.
    void cmdPrintPS_Click(int index);
    // One provider's or location's sheet of the sheet date in grdAdmPrint and the hour labels.
    void GetTimedServicesP(qint32 providerId);
    void GetTimedServicesL(qint32 locationId);
    // "Administration": the purge of the bookings before the date box's day.
    void cmdDeleteTS_Click();
    // 0, or the number of the error that kept every booking.
    int PurgeTimedServices();
    // Shows the letterhead window for the print request (frmPrintLH::Show); tests replace it.
    static std::function<void(const PrintAsk& ask)>& showPrintWindow();
    // The values the sheet reports read from this window for one print request.
    QHash<QString, QVariant> printContextValues() const;

private:
    // The parts, made before the references to their controls below.
    std::unique_ptr<TSBookingPart> m_booking = std::make_unique<TSBookingPart>(*this);
    std::unique_ptr<TSServicesPart> m_services = std::make_unique<TSServicesPart>(*this);
    std::unique_ptr<TSProvidersPart> m_providers = std::make_unique<TSProvidersPart>(*this);

public:
    // Outside the frames.
    ClickLabel* imgLogo = nullptr;
    std::array<QLabel*, 12> lblCaption{};
    QPushButton* cmdClose = nullptr;
    QTabBar* tbsTab = nullptr;
    std::array<QFrame*, 8> picTSFrame{};
    std::array<QLineEdit*, 14> txtSelect{};    // 10 .. 13
    std::array<ClickLabel*, 14> picDropDown{}; // 10 .. 13

    // Tab 1, "Schedule Service": the booking tab's part and its controls.
    TSBookingPart& booking() const { return *m_booking; }
    QPushButton*& cmdCheckCal = m_booking->cmdCheckCal;
    QComboBox*& cboCategorySS = m_booking->cboCategorySS;
    QComboBox*& cboServiceSS = m_booking->cboServiceSS;
    QComboBox*& cboProviderSS = m_booking->cboProviderSS;
    QLabel*& lblLocationName = m_booking->lblLocationName;
    QLabel*& lblPriceSS = m_booking->lblPriceSS;
    QLabel*& lblGenderSS = m_booking->lblGenderSS;
    QLabel*& lblDurationSS = m_booking->lblDurationSS;
    QLabel*& lblServiceTime = m_booking->lblServiceTime;
    std::array<QCheckBox*, 3>& chkStuff = m_booking->chkStuff;
    QLineEdit*& txtLastName = m_booking->txtLastName;
    QLineEdit*& txtFirstName = m_booking->txtFirstName;
    QLineEdit*& txtGratuity = m_booking->txtGratuity;
    QLineEdit*& txtConfirmation = m_booking->txtConfirmation;
    QLineEdit*& txtPOSNumber = m_booking->txtPOSNumber;
    QTextEdit*& txtInstructions = m_booking->txtInstructions;
    QPushButton*& cmdUseLG = m_booking->cmdUseLG;
    std::array<QPushButton*, 4>& cmdBookSS = m_booking->cmdBookSS;
    ClickLabel*& imgLogbook = m_booking->imgLogbook;
    ClickLabel*& imgProfile = m_booking->imgProfile;
    MSFlexGrid*& grdSAvail = m_booking->grdSAvail;
    QLabel*& lblTimedServiceID = m_booking->lblTimedServiceID;
    QLabel*& lblProfileID = m_booking->lblProfileID;
    QLabel*& lblLocationID = m_booking->lblLocationID;
    QLabel*& lblDuration = m_booking->lblDuration;
    QLabel*& lblStartDate = m_booking->lblStartDate;
    QLabel*& lblEndDate = m_booking->lblEndDate;
    QLabel*& lblStartDateSM = m_booking->lblStartDateSM;
    QLabel*& lblEndDateSM = m_booking->lblEndDateSM;
    QLabel*& lblCommission = m_booking->lblCommission;
    QLabel*& lblEncCC = m_booking->lblEncCC;

    // Tab 2, "Print Schedules".
    std::array<QGroupBox*, 2> fraPrint{};
    std::array<QPushButton*, 2> cmdPrintPS{};
    QListWidget* lstLocations = nullptr;
    MSFlexGrid* grdAdmPrint = nullptr;
    QLabel* lblStartDateP = nullptr;
    QLabel* lblEndDateP = nullptr;
    QLabel* lblStartDateM = nullptr;
    QLabel* lblEndDateM = nullptr;

    // Tab 3, "Maintain Services": the services tab's part and its controls.
    TSServicesPart& services() const { return *m_services; }
    MSFlexGrid*& grdServices = m_services->grdServices;
    QComboBox*& cboCategoryS = m_services->cboCategoryS;
    QComboBox*& cboVenueS = m_services->cboVenueS;
    QComboBox*& cboDurationS = m_services->cboDurationS;
    std::array<QPushButton*, 2>& cmdOther = m_services->cmdOther;
    QLineEdit*& txtNameS = m_services->txtNameS;
    QLineEdit*& txtPriceS = m_services->txtPriceS;
    QPushButton*& cmdSaveS = m_services->cmdSaveS;
    QPushButton*& cmdDeleteS = m_services->cmdDeleteS;
    QLabel*& lblServiceID = m_services->lblServiceID;
    std::array<QPushButton*, 5> cmdClear{}; // 3 providers, 4 services

    // Tab 4, "Maintain Providers": the providers tab's part and its controls.
    TSProvidersPart& providers() const { return *m_providers; }
    QListWidget*& lstProvider = m_providers->lstProvider;
    QLineEdit*& txtNameP = m_providers->txtNameP;
    std::array<QRadioButton*, 2>& optGender = m_providers->optGender;
    QButtonGroup*& genderGroup = m_providers->genderGroup;
    QLineEdit*& txtCommission = m_providers->txtCommission;
    QPushButton*& cmdDeleteP = m_providers->cmdDeleteP;
    std::array<QPushButton*, 4>& cmdSaveP = m_providers->cmdSaveP;
    MSFlexGrid*& grdSchedule = m_providers->grdSchedule;
    QFrame*& picSFrame = m_providers->picSFrame;
    std::array<QCheckBox*, 7>& chkOnOff = m_providers->chkOnOff;
    std::array<QFrame*, 7>& shpSchedule = m_providers->shpSchedule;
    std::array<QComboBox*, 8>& cboTime = m_providers->cboTime;
    MSFlexGrid*& grdScheduleDates = m_providers->grdScheduleDates;
    MSFlexGrid*& grdCalSchedule = m_providers->grdCalSchedule;
    QLabel*& lblProviderID = m_providers->lblProviderID;
    QLabel*& lblWS = m_providers->lblWS;
    QLabel*& lblStartP = m_providers->lblStartP;
    QLabel*& lblEndP = m_providers->lblEndP;
    QLabel*& lblStartM = m_providers->lblStartM;
    QLabel*& lblEndM = m_providers->lblEndM;

    // Tab 5, "Maintain Service Providers".
    QComboBox* cboProvider = nullptr;
    QCheckBox* chkAll = nullptr;
    std::array<QPushButton*, 5> cmdSave{}; // 3 links, 4 logbook links
    QListWidget* lstCategories = nullptr;
    QListWidget* lstSelected = nullptr;
    QLabel* lblProvidersID = nullptr;
    qint32 mProvidersId = 0; // the provider whose services are shown

    // Tab 6, "Logbook Links" (its handlers come with the booking store).
    QComboBox* cboCategoryTS = nullptr;
    QComboBox* cboCategoryLS = nullptr;
    std::array<QLabel*, 10> lblTSLink{};
    std::array<QComboBox*, 10> cboDEElement{};
    QLabel* lblLogLinkID = nullptr;
    qint32 mLogLinkId = 0; // the logbook link shown, 0 for a new one
    // Keeps the logbook link shown and writes its hidden label.
    void showLogLinkId(qint32 linkId);
    qint32 mLogLinkVersion = 0; // of the logbook link shown

    // Tab 7, "Administration".
    QGroupBox* fraAdmin = nullptr;
    QPushButton* cmdDeleteTS = nullptr;

    // The tab whose frame is shown, 1 to 7.
    int mShownTab = 1;

    // Values typed into an editor with a Save of its own (booking, service, provider, the provider's
    // services, logbook link) and not saved yet.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Editor { BookingEditor, ServiceEditor, ProviderEditor, LinksEditor, LogLinkEditor, EditorCount };
    // What an editor shows of what its Save stores; keepEditor remembers it as saved.
    QStringList editorValues(int editor) const;
    void keepEditor(int editor);
    bool editorChanged(int editor) const;
    // Runs the editor's Save; true when nothing of it is left unsaved.
    bool saveEditor(int editor);
    // The close question when an editor holds changes; false when the window stays open.
    bool mayClose();

    void buildWindow();
    void buildPrintFrame();
    void buildLinksFrame();
    void buildLogbookLinksFrame();
    void buildAdministrationFrame();
    void connectHandlers();
    void connectLinksHandlers();
    // Whether whoever is logged on now may write in the tab, or with 'use' Reads look at it.
    bool tabAllowed(int tab, RightUse use = RightUse::Writes) const;
    // The right of the tab asked again when one of its buttons deletes, of whoever is logged on
    // now: the window may outlive its opener's logon. True after the refusal.
    bool tabRefusedAtClick(int tab);
    void enterTab(int tab);
    void showFrame(int tab);
    // Every provider, or nothing after the failure's box.
    std::optional<QList<NamedId>> readProviders();
    // Shows why a delete did not happen ("provider", "Service"); true when it did.
    bool deleteDone(const TSDeleteResult& result, const QString& kind);

    // A pick list filled from the other-data list, nothing chosen.
    void fillPickList(QComboBox* combo, const QString& list);
    // The day grid's note while no service is set up yet.
    void noteServicesToSetUp();
    // "Maintain Service Providers".
    void openLinksTab();
    void moveListEntry(QListWidget* from, QListWidget* to);
    // "Logbook Links".
    void connectLogLinksHandlers();
    void GetTSLogLink();
    void saveLogLink();
    // "Print Schedules" and "Administration".
    void connectSheetsHandlers();
    // The 10-minute rows in a grid of the day grid's columns, from row 1.
    static void fillRowGrid(MSFlexGrid* grid, const QList<TimeRows::Row>& rows);
    void showSheet(const SheetGrid& sheet);
    // The sheet that 'read' gives for the date in the date box, or the grid cut to its heading.
    void showSheetOf(int dateBox, const std::function<SheetGrid(const QDate&, TSStoreStatus*)>& read);
    // The purge of the date box's day with its outcome.
    TSStoreStatus purgeBookings();

    bool mTabChanging = false;
    std::array<QStringList, EditorCount> mSavedEditor;
    bool mClosing = false;

    friend class TSBookingPart;
    friend class TSProvidersPart;
    friend class TSServicesPart;
};

// Opens the timed-services window modally; a fresh window each time.
void ShowTimedService(QWidget* parent = nullptr);
