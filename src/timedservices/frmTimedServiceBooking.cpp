// "Schedule Service": the choice of date, category, service, provider and time row, and the
// saving, clearing and deleting of a booking.
#include "frmTimedService.h"

#include "ScheduleStore.h"
#include "TimedServiceStore.h"

#include <common/TextFormat.h>
#include <common/ClickLabel.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/ResTimeText.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <logbook/LogbookOpening.h>
#include <logbook/frmLogbook.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <profiles/frmGetProfile.h>
#include <startup/FormCardScreen.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

const QString kDateFirst = QStringLiteral("Please select the Reference Date First.  Thank you.");
const QString kCategoryFirst = QStringLiteral("Please select the Category First.  Thank you.");
const QString kServiceFirst = QStringLiteral("Please select the Service First.  Thank you.");

// The back colours of the service information cells (&HC0FFFF light yellow, &HE0E0E0 light grey).
constexpr qint32 kBookedColour = 0xC0FFFF;
constexpr qint32 kOtherProviderColour = 0xE0E0E0;

void fillNamedIds(QComboBox* combo, const QList<NamedId>& entries)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const NamedId& entry : entries)
        combo->addItem(entry.name, entry.id);
    combo->setCurrentIndex(-1);
}

void emptyCombo(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
}

} // namespace

void frmTimedService::connectBookingHandlers()
{
    connect(txtSelect[11], &QLineEdit::textChanged, this, [this] { txtSelect_Change(11); });
    connect(cboCategorySS, &QComboBox::currentIndexChanged, this, &frmTimedService::cboCategorySS_Click);
    connect(cboServiceSS, &QComboBox::currentIndexChanged, this, &frmTimedService::cboServiceSS_Click);
    connect(cboProviderSS, &QComboBox::currentIndexChanged, this, &frmTimedService::cboProviderSS_Click);
    for (QComboBox* box : {cboCategorySS, cboServiceSS, cboProviderSS}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(box);
    }
    connect(cmdCheckCal, &QPushButton::clicked, this, &frmTimedService::cmdCheckCal_Click);
    connect(grdSAvail, &MSFlexGrid::Click, this, [this] { grdSAvail_Click(grdSAvail->MouseRow()); });
    for (int index : {0, 2, 3})
        connect(cmdBookSS[index], &QPushButton::clicked, this, [this, index] { cmdBookSS_Click(index); });
    connect(cmdUseLG, &QPushButton::clicked, this, &frmTimedService::cmdUseLG_Click);
    connect(imgLogbook, &ClickLabel::doubleClicked, this, &frmTimedService::imgLogbook_DblClick);
    connect(imgProfile, &ClickLabel::doubleClicked, this, &frmTimedService::imgProfile_DblClick);
    for (QLineEdit* box : {txtFirstName, txtLastName, txtGratuity, txtConfirmation, txtPOSNumber}) {
        connect(box, &QLineEdit::textEdited, this, &frmTimedService::txtGuest_Change);
        SelectAllOnFocus(box);
    }
    connect(txtInstructions, &QTextEdit::textChanged, this, &frmTimedService::txtGuest_Change);
    SelectAllOnFocus(txtInstructions);
    InstallKeyFilter(txtGratuity, AllowNumericKeys);
}

bool frmTimedService::validReferenceDate() const
{
    return Vb::CDate(txtSelect[11]->text().trimmed()).has_value();
}

void frmTimedService::cutDayGrid()
{
    mDayRows.clear();
    grdSAvail->setRows(1);
}

void frmTimedService::refuseChoice(QComboBox* combo, const QString& message, QWidget* focus)
{
    Prompt::msgBox(message);
    focus->setFocus();
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
}

void frmTimedService::txtSelect_Change(int index)
{
    if (index != 11)
        return;
    cutDayGrid();
    ClearBookingFields();
    if (cboProviderSS->currentIndex() < 0) {
        const QSignalBlocker blocker(cboCategorySS);
        cboCategorySS->setCurrentIndex(-1);
        emptyCombo(cboServiceSS);
        emptyCombo(cboProviderSS);
        return;
    }
    const QString provider = cboProviderSS->currentText();
    if (cboServiceSS->currentIndex() < 0)
        return;
    cboServiceSS_Click();
    for (int i = 0; i < cboProviderSS->count(); ++i) {
        if (cboProviderSS->itemText(i) == provider) {
            cboProviderSS->setCurrentIndex(i);
            break;
        }
    }
}

void frmTimedService::cboCategorySS_Click()
{
    if (!validReferenceDate()) {
        refuseChoice(cboCategorySS, kDateFirst, txtSelect[11]);
        return;
    }
    if (cboCategorySS->currentIndex() < 0)
        return;
    cutDayGrid();
    ClearBookingFields();
    emptyCombo(cboProviderSS);
    TSStoreStatus status;
    fillNamedIds(cboServiceSS, GetServicesByC(cboCategorySS->currentData().toInt(), &status));
    ReportTSStoreFailure(status);
}

void frmTimedService::cboServiceSS_Click()
{
    const bool dateValid = validReferenceDate();
    if (cboCategorySS->currentIndex() < 0 || !dateValid) {
        if (dateValid)
            refuseChoice(cboServiceSS, kCategoryFirst, cboCategorySS);
        else
            refuseChoice(cboServiceSS, kDateFirst, txtSelect[11]);
        return;
    }
    if (cboServiceSS->currentIndex() < 0)
        return;
    cutDayGrid();
    ClearBookingFields();
    TSStoreStatus status;
    fillNamedIds(cboProviderSS,
                 GetProvidersByS(cboServiceSS->currentText(), *Vb::CDate(txtSelect[11]->text().trimmed()), &status));
    ReportTSStoreFailure(status);
    showServiceData(cboServiceSS->currentData().toInt());
}

void frmTimedService::showServiceData(qint32 serviceId)
{
    const auto data = GetServiceData(serviceId);
    if (!data)
        return;
    lblPriceSS->setText(Vb::FormatNumber(data->service.price, QStringLiteral("#.00")));
    lblDurationSS->setText(CountOf(data->service.duration, QStringLiteral("minute"), QStringLiteral("minutes")));
    lblDuration->setText(QString::number(data->service.duration));
    lblLocationName->setText(data->locationName);
    lblLocationID->setText(QString::number(data->service.locationId));
}

void frmTimedService::cboProviderSS_Click()
{
    const bool dateValid = validReferenceDate();
    if (!dateValid || cboCategorySS->currentIndex() < 0 || cboServiceSS->currentIndex() < 0) {
        if (!dateValid)
            refuseChoice(cboProviderSS, kDateFirst, txtSelect[11]);
        else if (cboCategorySS->currentIndex() < 0)
            refuseChoice(cboProviderSS, kCategoryFirst, cboCategorySS);
        else
            refuseChoice(cboProviderSS, kServiceFirst, cboServiceSS);
        return;
    }
    if (cboProviderSS->currentIndex() < 0)
        return;
    cutDayGrid();
    ClearBookingFields();
    const auto day =
        GetProviderDaySchedule(cboProviderSS->currentData().toInt(), *Vb::CDate(txtSelect[11]->text().trimmed()));
    const ProviderDaySchedule hours = day.value_or(ProviderDaySchedule{});
    lblStartDate->setText(hours.workStart);
    lblEndDate->setText(hours.workEnd);
    lblStartDateSM->setText(hours.mealStart);
    lblEndDateSM->setText(hours.mealEnd);
    lblGenderSS->setText(hours.gender);
    lblCommission->setText(hours.commission);
    mDayRows = TimeRows::layOutDay(hours.workStart, hours.workEnd, hours.mealStart, hours.mealEnd);
    GetTimedServices();
}

void frmTimedService::GetTimedServices()
{
    lblServiceTime->clear();
    grdSAvail->setHighLight(false);
    const auto date = Vb::CDate(txtSelect[11]->text().trimmed());
    if (cboProviderSS->currentIndex() < 0 || !date)
        return;
    const qint32 providerId = cboProviderSS->currentData().toInt();
    TSStoreStatus status;
    const auto bookings = ::GetTimedServices(providerId, lblLocationID->text().toInt(), Vb::dbDate(*date), &status);
    ReportTSStoreFailure(status);
    TimeRows::paint(mDayRows, providerId, bookings);
    showDayRows();
}

void frmTimedService::fillRowGrid(MSFlexGrid* grid, const QList<TimeRows::Row>& rows)
{
    grid->setRows(int(rows.size()) + 1);
    const qint32 background = MSFlexGrid::toOleColor(grid->palette().color(QPalette::Base));
    for (int r = 1; r <= rows.size(); ++r) {
        const TimeRows::Row& row = rows.at(r - 1);
        grid->setTextMatrix(r, 0, row.time);
        grid->setTextMatrix(r, 1, row.info);
        grid->setTextMatrix(r, 3, row.key);
        const qint32 back = row.shade == TimeRows::Shade::Booked  ? kBookedColour
                            : row.shade == TimeRows::Shade::Other ? kOtherProviderColour
                                                                  : background;
        grid->setCellColors(r, 1, grid->cellForeColorAt(r, 1), back);
    }
}

void frmTimedService::showDayRows()
{
    fillRowGrid(grdSAvail, mDayRows);
}

void frmTimedService::grdSAvail_Click(int row)
{
    imgLogbook->setVisible(false);
    if (row < 1 || row > mDayRows.size())
        return;
    grdSAvail->setRow(row);
    grdSAvail->setCol(0);
    grdSAvail->setRowSel(row);
    grdSAvail->setColSel(2);
    grdSAvail->setHighLight(true);
    const TimeRows::Choice choice = TimeRows::choose(mDayRows, row, lblDuration->text().toInt());
    if (const QString refused = TimeRows::refusal(choice); !refused.isEmpty()) {
        Prompt::msgBox(refused);
        return;
    }
    switch (choice) {
    case TimeRows::Choice::None:
    case TimeRows::Choice::OtherProvider:
    case TimeRows::Choice::MealBreak:
    case TimeRows::Choice::NotFullDuration:
        return;
    case TimeRows::Choice::Free:
        lblServiceTime->setText(mDayRows.at(row - 1).time);
        lblTimedServiceID->setText(QStringLiteral("0"));
        mBookingLogID = 0;
        imgProfile->setVisible(true);
        for (QLineEdit* box : {txtLastName, txtFirstName, txtGratuity})
            box->clear();
        txtInstructions->clear();
        return;
    case TimeRows::Choice::Booking:
        lblServiceTime->setText(mDayRows.at(row - 1).time);
        lblTimedServiceID->setText(mDayRows.at(row - 1).key);
        loadBooking();
        imgLogbook->setVisible(mBookingLogID > 0);
        rememberLastGuest();
        imgProfile->setVisible(false);
        return;
    }
}

void frmTimedService::loadBooking()
{
    TSStoreStatus status;
    const auto stored = GetTimedService(lblTimedServiceID->text().toInt(), &status);
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    if (!stored) {
        clearBookingGuest();
        return;
    }
    const BookingDraft& booking = stored->booking;
    lblTimedServiceID->setText(QString::number(booking.timedServiceId));
    mBookingLogID = stored->logbookId;
    mBookingVersion = booking.rowVersion;
    lblProfileID->setText(QString::number(booking.profileId));
    const auto time = ResTime::parse(booking.referTime);
    lblServiceTime->setText(time ? ResTime::text(*time) : booking.referTime);
    txtLastName->setText(booking.lastName);
    txtFirstName->setText(booking.firstName);
    txtGratuity->setText(Vb::FormatNumber(booking.gratuity, QStringLiteral("#.00")));
    txtInstructions->setPlainText(booking.instructions);
    txtConfirmation->setText(booking.confirmation);
    txtPOSNumber->setText(booking.posNumber);
    chkStuff[0]->setChecked(booking.confirmed);
    chkStuff[1]->setChecked(booking.paid);
    chkStuff[2]->setChecked(booking.checkedIn);
    keepEditor(BookingEditor);
}

void frmTimedService::GetTimedServiceFromCal(qint32 timedServiceId, const QString& calendarDate)
{
    const auto stored = GetTimedService(timedServiceId);
    if (!stored)
        return;
    const BookingDraft& booking = stored->booking;
    txtSelect[11]->setText(calendarDate);
    const auto choose = [](QComboBox* combo, qint32 id) {
        const int index = combo->findData(id);
        if (index >= 0)
            combo->setCurrentIndex(index);
    };
    choose(cboCategorySS, booking.categoryId);
    choose(cboServiceSS, booking.serviceId);
    choose(cboProviderSS, booking.providerId);
    for (int r = 1; r <= mDayRows.size(); ++r) {
        if (mDayRows.at(r - 1).time != booking.referTime)
            continue;
        grdSAvail->setRow(r);
        grdSAvail->setCol(1);
        grdSAvail->setRowSel(r);
        grdSAvail->setColSel(grdSAvail->Cols() - 1);
        grdSAvail->scrollTo(grdSAvail->model()->index(r, 0), QAbstractItemView::PositionAtTop);
        lblServiceTime->setText(booking.referTime);
        lblTimedServiceID->setText(QString::number(timedServiceId));
        loadBooking();
    }
    grdSAvail->setHighLight(true);
}

void frmTimedService::rememberLastGuest()
{
    TimedServiceLastGuest& guest = lastGuest();
    guest.firstName = txtFirstName->text();
    guest.lastName = txtLastName->text();
    guest.profileId = lblProfileID->text().toLongLong();
    guest.instructions = txtInstructions->toPlainText();
}

void frmTimedService::cmdBookSS_Click(int index)
{
    if (index != 2 && tabRefusedAtClick(2))
        return;
    rememberLastGuest();
    switch (index) {
    case 0:
        saveBooking();
        break;
    case 2:
        ClearBookingFields();
        break;
    case 3:
        deleteBooking();
        break;
    default:
        break;
    }
}

bool frmTimedService::bookingChecked()
{
    const QString date = txtSelect[11]->text().trimmed();
    struct Check
    {
        bool passes;
        const char* message;
        QWidget* focus;
    };
    const Check checks[] = {
        {date.isEmpty() || Vb::IsDate(date), "Please enter a valid Reference Date for this Service.  Thank you.",
         txtSelect[11]},
        {cboCategorySS->currentIndex() >= 0, "Please select the Category for this Service.  Thank you.", cboCategorySS},
        {cboServiceSS->currentIndex() >= 0, "Please select the Service.  Thank you.", cboServiceSS},
        {cboProviderSS->currentIndex() >= 0, "Please select the Provider for this Service.  Thank you.", cboProviderSS},
        {!lblServiceTime->text().isEmpty(),
         "Please select the Service Time by Clicking on the Selected Time Row in the Grid.", nullptr},
        {!txtLastName->text().trimmed().isEmpty(), "Please enter the Last Name.  Thank you.", txtLastName},
        {!txtFirstName->text().trimmed().isEmpty(), "Please enter the First Name.  Thank you.", txtFirstName},
    };
    for (const Check& check : checks) {
        if (check.passes)
            continue;
        Prompt::msgBox(QLatin1String(check.message));
        if (check.focus)
            check.focus->setFocus();
        return false;
    }
    if (txtGratuity->text().trimmed().isEmpty())
        txtGratuity->setText(QStringLiteral("0"));
    if (!Vb::CDbl(txtGratuity->text())) {
        Prompt::msgBox(QStringLiteral("Please enter the Gratuity as a number.  Thank you."));
        txtGratuity->setFocus();
        return false;
    }
    return true;
}

BookingDraft frmTimedService::bookingDraft() const
{
    BookingDraft booking;
    booking.timedServiceId = lblTimedServiceID->text().toInt();
    booking.rowVersion = mBookingVersion;
    booking.categoryId = cboCategorySS->currentData().toInt();
    booking.serviceId = cboServiceSS->currentData().toInt();
    booking.providerId = cboProviderSS->currentData().toInt();
    booking.locationId = lblLocationID->text().toInt();
    booking.profileId = lblProfileID->text().toInt();
    booking.duration = lblDuration->text().toInt();
    booking.gratuity = Vb::CDbl(txtGratuity->text()).value_or(0.0); // checked by bookingChecked()
    booking.price = Vb::toNumber(lblPriceSS->text());
    booking.lastName = txtLastName->text();
    booking.firstName = txtFirstName->text();
    const auto date = Vb::CDate(txtSelect[11]->text().trimmed());
    booking.referDate = date ? Vb::dbDate(*date) : QString();
    booking.referTime = lblServiceTime->text();
    booking.confirmation = txtConfirmation->text();
    booking.posNumber = txtPOSNumber->text();
    booking.confirmed = chkStuff[0]->isChecked();
    booking.paid = chkStuff[1]->isChecked();
    booking.checkedIn = chkStuff[2]->isChecked();
    booking.instructions = txtInstructions->toPlainText();
    booking.serviceName = cboServiceSS->currentText();
    booking.locationName = lblLocationName->text();
    booking.providerName = cboProviderSS->currentText();
    booking.providerGender = lblGenderSS->text();
    booking.commission = lblCommission->text();
    booking.gratuityText = txtGratuity->text();
    booking.priceText = lblPriceSS->text();
    return booking;
}

void frmTimedService::saveBooking()
{
    if (!bookingChecked())
        return;
    for (QLineEdit* box : {txtLastName, txtFirstName}) {
        QString text = box->text();
        box->setText(PrepareSQLText(text, false));
    }
    QString instructions = txtInstructions->toPlainText();
    txtInstructions->setPlainText(PrepareSQLText(instructions, false));
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Timed Services"),
                          txtFirstName->text() + QLatin1Char(' ') + txtLastName->text(), {QStringLiteral("none")});

    const BookingDraft booking = bookingDraft();
    const BookingSaveResult result = booking.timedServiceId == 0
                                         ? InsertTimedService(booking, gLanguageID, CurrentSaveStamp())
                                         : UpdateTimedService(booking, gLanguageID, CurrentSaveStamp());
    if (result.slotTaken) {
        Prompt::msgBox(kTSSlotTaken);
        GetTimedServices();
        return;
    }
    if (!result.status) {
        if (!RecordChanged(result.status.error))
            ReportTSStoreFailure(result.status);
        else if (OfferRecordAsStored(QStringLiteral("booking")))
            loadBooking();
        return;
    }
    endBookingChange();
}

void frmTimedService::deleteBooking()
{
    bool number = false;
    const qint32 id = lblTimedServiceID->text().toInt(&number);
    if (!number || id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Timed Service you wish to Delete."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Timed Service, \rpress <No> if you DO NOT wish to "
                                      "delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const TSStoreStatus status = DeleteTimedService(id, CurrentSaveStamp());
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    endBookingChange();
}

void frmTimedService::endBookingChange()
{
    GetTimedServices();
    ClearBookingFields();
    grdSAvail->setRow(0);
}

void frmTimedService::cmdUseLG_Click()
{
    const TimedServiceLastGuest& guest = lastGuest();
    txtFirstName->setText(guest.firstName);
    txtLastName->setText(guest.lastName);
    lblProfileID->setText(QString::number(guest.profileId));
    txtInstructions->setPlainText(guest.instructions);
}

void frmTimedService::imgLogbook_DblClick()
{
    LogbookOpening opening;
    opening.from = LogbookOpening::From::TimedService;
    opening.logId = qint32(mBookingLogID);
    ShowLogbookEntry(opening, nullptr, this);
}

void frmTimedService::imgProfile_DblClick()
{
    PickProfileFor(PickTarget::TimedService, *this, this);
}

void frmTimedService::TakePickedProfile(const QList<PickedValue>& values)
{
    for (const PickedValue& value : values) {
        if (value.control == QLatin1String("txtFirstName"))
            txtFirstName->setText(value.value);
        else if (value.control == QLatin1String("txtLastName"))
            txtLastName->setText(value.value);
        else if (value.control == QLatin1String("lblProfileID"))
            lblProfileID->setText(value.value);
    }
}

void frmTimedService::txtGuest_Change()
{
    cmdBookSS[0]->setDefault(true);
}
