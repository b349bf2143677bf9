// "Schedule Service": the choice of date, category, service, provider and time row, and the
// saving, clearing and deleting of a booking.
#include "TSBookingPart.h"

#include "TSWeekGrids.h"
#include "frmTimedService.h"

#include "ScheduleStore.h"
#include "TimedServiceStore.h"

#include <common/TextFormat.h>
#include <common/ClickLabel.h>
#include <common/DesignPieces.h>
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
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>

using DesignParts::fixedCombo;
using DesignParts::fixedTextBox;
using DesignParts::hiddenLabel;
using DesignParts::named;
using DesignParts::picture;
using DesignParts::plainButton;
using DesignParts::px;
using DesignParts::rowOf;

namespace {

// The choices depend on one another in the order date, category, service, provider. Each message
// names the earliest one still missing, and refuseChoice shows it.
const QString kDateFirst = QStringLiteral("Please select the Reference Date First.  Thank you.");
const QString kCategoryFirst = QStringLiteral("Please select the Category First.  Thank you.");
const QString kServiceFirst = QStringLiteral("Please select the Service First.  Thank you.");

// The dark blue of the tab's names and values (&H800000).
const QColor kTSValueColour(0, 0, 128);

// A value label of the tab: dark blue, sized to its text.
QLabel* tsValue(const QString& name)
{
    auto* label = DesignParts::named(new QLabel, name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTSValueColour);
    label->setPalette(palette);
    return label;
}

// Replaces the list with names as item text and ids as item data, which is why the handlers read
// currentData() as an id. It ends with nothing chosen, so the user must pick an entry even from a
// list of one.
void fillNamedIds(QComboBox* combo, const QList<NamedId>& entries)
{
    // Clearing and filling a combo move its current index. Without the block, currentIndexChanged
    // would run the choice handlers in the middle of the refill.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const NamedId& entry : entries)
        combo->addItem(entry.name, entry.id);
    combo->setCurrentIndex(-1);
}

// Blocked for the same reason as in fillNamedIds: dropping a chosen entry changes the index to -1,
// and the handler would take that for a choice.
void emptyCombo(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
}

} // namespace

// Only the window reference is kept here. The control pointers stay null until build() has run.
TSBookingPart::TSBookingPart(frmTimedService& frame) : w(frame) {}

TSBookingPart::~TSBookingPart() = default;

// Creates the controls and lays them out, with the fields on the left and the day grid on the
// right. The window's own txtSelect[11] must already exist and have a parent widget, since that
// parent is moved into the first row.
void TSBookingPart::build(QFrame* frame)
{
    cmdCheckCal = plainButton(QStringLiteral("cmdCheckCal"), QStringLiteral("Check Calendar"));
    cboCategorySS = fixedCombo(QStringLiteral("cboCategorySS"), 3000);
    cboServiceSS = fixedCombo(QStringLiteral("cboServiceSS"), 3000);
    cboProviderSS = fixedCombo(QStringLiteral("cboProviderSS"), 3000);
    lblLocationName = tsValue(QStringLiteral("lblLocationName"));
    lblPriceSS = tsValue(QStringLiteral("lblPriceSS"));
    lblGenderSS = tsValue(QStringLiteral("lblGenderSS"));
    lblDurationSS = tsValue(QStringLiteral("lblDurationSS"));
    lblServiceTime = tsValue(QStringLiteral("lblServiceTime"));
    // The position in this list is the index into chkStuff: 0 confirmed, 1 paid, 2 checked in.
    // loadBooking and bookingDraft rely on these positions, so a change of order must be made
    // there too.
    const char* const statuses[] = {"Confirmed", "Paid", "Checked In"};
    for (int i = 0; i < 3; ++i)
        chkStuff[i] = named(new QCheckBox(QLatin1String(statuses[i])), QStringLiteral("chkStuff"), i);
    txtLastName = fixedTextBox(QStringLiteral("txtLastName"), 1800, 50);
    txtFirstName = fixedTextBox(QStringLiteral("txtFirstName"), 1800, 255);
    for (QLineEdit* name : {txtLastName, txtFirstName}) {
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        QPalette palette = name->palette();
        palette.setColor(QPalette::Text, kTSValueColour);
        name->setPalette(palette);
    }
    txtGratuity = fixedTextBox(QStringLiteral("txtGratuity"), 720, 50);
    txtConfirmation = fixedTextBox(QStringLiteral("txtConfirmation"), 1200, 50);
    txtPOSNumber = fixedTextBox(QStringLiteral("txtPOSNumber"), 1200, 50);
    txtInstructions = named(new QTextEdit, QStringLiteral("txtInstructions"));
    txtInstructions->setAcceptRichText(false);
    txtInstructions->setFixedSize(px(3000), px(720));
    cmdUseLG = plainButton(QStringLiteral("cmdUseLG"), QStringLiteral("Use Last\nGuest Info"));
    cmdUseLG->setFixedSize(px(1200), px(660));
    // Slot 1 of the array stays null, so loops over the buttons must name the indexes 0, 2 and 3,
    // as connectHandlers does.
    cmdBookSS[0] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Save"), 0);
    cmdBookSS[2] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Clear"), 2);
    cmdBookSS[3] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Delete"), 3);
    imgLogbook = picture(QStringLiteral("imgLogbook"), QStyle::SP_FileDialogContentsView,
                         QStringLiteral("Show the Logbook Entry"));
    imgProfile =
        picture(QStringLiteral("imgProfile"), QStyle::SP_DirHomeIcon, QStringLiteral("Link to a Guest Profile"));
    imgLogbook->setVisible(false);
    imgProfile->setVisible(false);
    grdSAvail = named(new MSFlexGrid, QStringLiteral("grdSAvail"));
    // Wider than the original 4590 twips by the time column, which today's fonts need wider.
    grdSAvail->setFixedWidth(px(5100));
    // These labels only mirror values. Saving reads mShown, so writing to one of them directly
    // would not change a booking.
    lblTimedServiceID = hiddenLabel(QStringLiteral("lblTimedServiceID"));
    lblProfileID = hiddenLabel(QStringLiteral("lblProfileID"));
    lblLocationID = hiddenLabel(QStringLiteral("lblLocationID"));
    lblDuration = hiddenLabel(QStringLiteral("lblDuration"), QStringLiteral("Duration"));
    lblStartDate = hiddenLabel(QStringLiteral("lblStartDate"), QStringLiteral("StartDate"));
    lblEndDate = hiddenLabel(QStringLiteral("lblEndDate"), QStringLiteral("EndDate"));
    lblStartDateSM = hiddenLabel(QStringLiteral("lblStartDateSM"), QStringLiteral("StartDateSM"));
    lblEndDateSM = hiddenLabel(QStringLiteral("lblEndDateSM"), QStringLiteral("EndDateSM"));
    lblCommission = hiddenLabel(QStringLiteral("lblCommission"), QStringLiteral("Commission"));
    // No card is kept with a booking: the holder starts empty.
    lblEncCC = hiddenLabel(QStringLiteral("lblEncCC"), QString());

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(px(150));
    fields->setVerticalSpacing(px(45));
    int r = 0;
    // Puts a caption in column 1 and its field in column 2, then moves on to the next row. Column
    // 0 is left for the two icons.
    const auto line = [&](const char* caption, QWidget* field) {
        fields->addWidget(TSCaption(QLatin1String(caption)), r, 1);
        fields->addWidget(field, r++, 2);
    };
    line("Reference Date:", rowOf({w.txtSelect[11]->parentWidget(), cmdCheckCal}));
    line("Select Category:", cboCategorySS);
    line("Select Service:", cboServiceSS);
    line("Select Provider:", cboProviderSS);
    line("Location:", lblLocationName);
    line("Price:", rowOf({lblPriceSS, TSCaption(QStringLiteral("Provider Gender:")), lblGenderSS}));
    line("Duration:", rowOf({lblDurationSS, TSCaption(QStringLiteral("Service Time:")), lblServiceTime}));
    // The second captions of the price and duration rows line up.
    for (QWidget* value : {static_cast<QWidget*>(lblPriceSS), static_cast<QWidget*>(lblDurationSS)})
        value->setMinimumWidth(px(1035));
    // r is not advanced here, because the icon shares its row with the three status boxes that
    // follow. The profile icon below likewise starts on the Last Name row and spans the First Name
    // row.
    fields->addWidget(imgLogbook, r, 0);
    fields->addWidget(rowOf({chkStuff[0], chkStuff[1], chkStuff[2]}), r++, 1, 1, 2);
    fields->addWidget(imgProfile, r, 0, 2, 1);
    line("Last Name:", txtLastName);
    line("First Name:", txtFirstName);
    // Placed before the next two line() calls, while r still points at the Gratuity row. With r at
    // 10 the button covers rows 10 and 11, at the right edge of the Gratuity and Confirmation
    // fields.
    fields->addWidget(cmdUseLG, r, 2, 2, 1, Qt::AlignRight);
    line("Gratuity:", txtGratuity);
    line("Confirmation:", txtConfirmation);
    line("POS Number:", txtPOSNumber);
    line("Special Instructions:", txtInstructions);
    fields->addWidget(rowOf({cmdBookSS[3], cmdBookSS[2], cmdBookSS[0]}), r++, 1, 1, 2);
    fields->addWidget(rowOf({lblTimedServiceID, lblProfileID, lblLocationID, lblDuration, lblStartDate, lblEndDate,
                             lblStartDateSM, lblEndDateSM, lblCommission, lblEncCC}),
                      r++, 1);
    // r is now one past the last used row, and that empty row takes up spare height so that the
    // fields stay together at the top.
    fields->setRowStretch(r, 1);
    // Keeps column 0 from collapsing while both icons are hidden, as a hidden widget takes no room
    // in a layout.
    fields->setColumnMinimumWidth(0, 26);

    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(px(450), px(225), px(450), px(150));
    layout->addLayout(fields);
    layout->addSpacing(px(600));
    layout->addWidget(grdSAvail);
    layout->addStretch(1);
}

// Must run after build(), as it uses the control pointers. The combos are connected to
// currentIndexChanged, so an index set by code runs the handler just as a user's choice does; code
// that doesn't want this has to block signals.
void TSBookingPart::connectHandlers()
{
    connect(w.txtSelect[11], &QLineEdit::textChanged, this, [this] { txtSelect_Change(11); });
    connect(cboCategorySS, &QComboBox::currentIndexChanged, this, &TSBookingPart::cboCategorySS_Click);
    connect(cboServiceSS, &QComboBox::currentIndexChanged, this, &TSBookingPart::cboServiceSS_Click);
    connect(cboProviderSS, &QComboBox::currentIndexChanged, this, &TSBookingPart::cboProviderSS_Click);
    // The boxes accept typing for the auto-completion, but NoInsert keeps typed text from becoming
    // an item of its own. Such an item would have no id, and the handlers would read 0 from it.
    for (QComboBox* box : {cboCategorySS, cboServiceSS, cboProviderSS}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(box);
    }
    connect(cmdCheckCal, &QPushButton::clicked, this, &TSBookingPart::cmdCheckCal_Click);
    connect(grdSAvail, &MSFlexGrid::Click, this, [this] { grdSAvail_Click(grdSAvail->MouseRow()); });
    for (int index : {0, 2, 3})
        connect(cmdBookSS[index], &QPushButton::clicked, this, [this, index] { cmdBookSS_Click(index); });
    connect(cmdUseLG, &QPushButton::clicked, this, &TSBookingPart::cmdUseLG_Click);
    connect(imgLogbook, &ClickLabel::doubleClicked, this, &TSBookingPart::imgLogbook_DblClick);
    connect(imgProfile, &ClickLabel::doubleClicked, this, &TSBookingPart::imgProfile_DblClick);
    // textEdited comes only from typing, so filling these boxes from a stored booking does not
    // call txtGuest_Change. QTextEdit has no such signal, so the instructions below use
    // textChanged, which setPlainText sends as well.
    for (QLineEdit* box : {txtFirstName, txtLastName, txtGratuity, txtConfirmation, txtPOSNumber}) {
        connect(box, &QLineEdit::textEdited, this, &TSBookingPart::txtGuest_Change);
        SelectAllOnFocus(box);
    }
    connect(txtInstructions, &QTextEdit::textChanged, this, &TSBookingPart::txtGuest_Change);
    SelectAllOnFocus(txtInstructions);
    InstallKeyFilter(txtGratuity, AllowNumericKeys);
}

// Drops the booking but keeps the date, the three choices, the day's rows and the service's price,
// duration and location. With the service time emptied, bookingChecked refuses a save until a time
// row is chosen again.
void TSBookingPart::ClearBookingFields()
{
    grdSAvail->setHighLight(false);
    imgLogbook->setVisible(false);
    imgProfile->setVisible(false);
    showServiceTime(QString());
    clearBookingGuest();
}

void TSBookingPart::clearBookingGuest()
{
    // An id of 0 means a new booking: the next save inserts, and a delete is refused.
    showTimedServiceId(0);
    showProfileId(0);
    mBookingLogID = 0;
    for (QLineEdit* box : {txtLastName, txtFirstName, txtGratuity, txtConfirmation, txtPOSNumber})
        box->clear();
    txtInstructions->clear();
    for (QCheckBox* box : chkStuff)
        box->setChecked(false);
    // Comes last here and in loadBooking, once the booking's fields hold their new values.
    w.keepEditor(frmTimedService::BookingEditor);
}

// The choice handlers dereference Vb::CDate of this same trimmed text without a further test, so
// they have to call this first.
bool TSBookingPart::validReferenceDate() const
{
    return Vb::CDate(w.txtSelect[11]->text().trimmed()).has_value();
}

// The row list and the grid are cut together, leaving only the heading row 0. This keeps grid row
// r matched to mDayRows[r - 1], and grdSAvail_Click then turns down every row.
void TSBookingPart::cutDayGrid()
{
    mDayRows.clear();
    grdSAvail->setRows(1);
}

// Shows the message, moves the focus to the control that must be filled first and takes the choice
// back. The index is reset under a blocker, since the change to -1 would otherwise call the same
// handler and show the message a second time.
void TSBookingPart::refuseChoice(QComboBox* combo, const QString& message, QWidget* focus)
{
    Prompt::msgBox(message);
    focus->setFocus();
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
}

// Runs on every change of the date text, typed or set by code. What was loaded for the old date is
// dropped first. If a provider was chosen, the provider list is then read again for the new date
// and the same provider is picked from it.
void TSBookingPart::txtSelect_Change(int index)
{
    if (index != 11)
        return;
    cutDayGrid();
    ClearBookingFields();
    // Without a provider there is no day to reload, so the choice starts again from the category.
    // The blocker matters here: the category handler would answer a half-typed date with a
    // message.
    if (cboProviderSS->currentIndex() < 0) {
        const QSignalBlocker blocker(cboCategorySS);
        cboCategorySS->setCurrentIndex(-1);
        emptyCombo(cboServiceSS);
        emptyCombo(cboProviderSS);
        return;
    }
    // Read before cboServiceSS_Click, which refills the provider list and leaves nothing chosen in
    // it.
    const QString provider = cboProviderSS->currentText();
    if (cboServiceSS->currentIndex() < 0)
        return;
    // Called directly because the chosen service stays the same, so the combo sends no signal of
    // its own.
    cboServiceSS_Click();
    for (int i = 0; i < cboProviderSS->count(); ++i) {
        if (cboProviderSS->itemText(i) == provider) {
            // The refill left the index at -1, so this is a change and runs cboProviderSS_Click,
            // which loads the new day. If the name is no longer listed, the provider stays
            // unchosen and the grid empty.
            cboProviderSS->setCurrentIndex(i);
            break;
        }
    }
}

// A new category makes the provider list and the day out of date, so both are emptied, and the
// service list is read anew with nothing chosen. The date is checked before the index, so a
// missing date is reported first.
void TSBookingPart::cboCategorySS_Click()
{
    if (!validReferenceDate()) {
        refuseChoice(cboCategorySS, kDateFirst, w.txtSelect[11]);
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

// Loads the providers for the chosen service and date, then the service's own data. The providers
// are looked up by the service's name, while showServiceData uses its id.
void TSBookingPart::cboServiceSS_Click()
{
    const bool dateValid = validReferenceDate();
    if (cboCategorySS->currentIndex() < 0 || !dateValid) {
        // With a valid date, the missing category must be the cause. With no valid date, the date
        // is asked for even if the category is missing too.
        if (dateValid)
            refuseChoice(cboServiceSS, kCategoryFirst, cboCategorySS);
        else
            refuseChoice(cboServiceSS, kDateFirst, w.txtSelect[11]);
        return;
    }
    if (cboServiceSS->currentIndex() < 0)
        return;
    cutDayGrid();
    ClearBookingFields();
    TSStoreStatus status;
    fillNamedIds(cboProviderSS,
                 GetProvidersByS(cboServiceSS->currentText(), *Vb::CDate(w.txtSelect[11]->text().trimmed()), &status));
    ReportTSStoreFailure(status);
    // The location and duration must be in mShown before a provider is chosen: GetTimedServices
    // reads bookings by that location, and grdSAvail_Click tests a row against that duration.
    showServiceData(cboServiceSS->currentData().toInt());
}

// Copies the service's data into mShown and then into the labels. If no data comes back, it
// returns before changing either.
void TSBookingPart::showServiceData(qint32 serviceId)
{
    const auto data = GetServiceData(serviceId);
    if (!data)
        return;
    // The formatted text is the price that counts: bookingDraft turns it back into a number, so
    // the saved price has the two decimals shown. A price of 45 becomes 45.00 here.
    mShown.priceText = Vb::FormatNumber(data->service.price, QStringLiteral("#.00"));
    mShown.duration = data->service.duration;
    mShown.locationName = data->locationName;
    mShown.locationId = data->service.locationId;
    lblPriceSS->setText(mShown.priceText);
    lblDurationSS->setText(CountOf(data->service.duration, QStringLiteral("minute"), QStringLiteral("minutes")));
    lblDuration->setText(QString::number(data->service.duration));
    lblLocationName->setText(mShown.locationName);
    lblLocationID->setText(QString::number(mShown.locationId));
}

// Last step of the choice: reads the provider's hours for the day, builds the time rows from them
// and has GetTimedServices mark the bookings. A missing date, category or service is reported in
// that order.
void TSBookingPart::cboProviderSS_Click()
{
    const bool dateValid = validReferenceDate();
    if (!dateValid || cboCategorySS->currentIndex() < 0 || cboServiceSS->currentIndex() < 0) {
        if (!dateValid)
            refuseChoice(cboProviderSS, kDateFirst, w.txtSelect[11]);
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
        GetProviderDaySchedule(cboProviderSS->currentData().toInt(), *Vb::CDate(w.txtSelect[11]->text().trimmed()));
    // With no schedule for the day, a default one stands in, so the hours, gender and commission
    // of the provider shown before are overwritten and not left on show.
    const ProviderDaySchedule hours = day.value_or(ProviderDaySchedule{});
    lblStartDate->setText(hours.workStart);
    lblEndDate->setText(hours.workEnd);
    lblStartDateSM->setText(hours.mealStart);
    lblEndDateSM->setText(hours.mealEnd);
    mShown.providerGender = hours.gender;
    mShown.commission = hours.commission;
    lblGenderSS->setText(hours.gender);
    lblCommission->setText(hours.commission);
    // The rows must be laid out before GetTimedServices, which paints the bookings onto mDayRows
    // and creates no rows itself.
    mDayRows = TimeRows::layOutDay(hours.workStart, hours.workEnd, hours.mealStart, hours.mealEnd);
    GetTimedServices();
}

// Reads the provider's bookings for the day and paints them onto the rows already laid out. It
// also refreshes the grid after a save, a delete or a slot found taken. The chosen time is dropped
// at the start, so a row must be clicked again before the next save.
void TSBookingPart::GetTimedServices()
{
    showServiceTime(QString());
    grdSAvail->setHighLight(false);
    const auto date = Vb::CDate(w.txtSelect[11]->text().trimmed());
    if (cboProviderSS->currentIndex() < 0 || !date)
        return;
    const qint32 providerId = cboProviderSS->currentData().toInt();
    TSStoreStatus status;
    // The leading :: selects the store's function. Without it, the name would mean this method,
    // which takes no arguments.
    const auto bookings = ::GetTimedServices(providerId, mShown.locationId, Vb::dbDate(*date), &status);
    ReportTSStoreFailure(status);
    TimeRows::paint(mDayRows, providerId, bookings);
    showDayRows();
}

void TSBookingPart::showDayRows()
{
    frmTimedService::fillRowGrid(grdSAvail, mDayRows);
}

// TimeRows::choose decides from the row and the service's duration whether the click starts a new
// booking, opens a stored one or is refused.
void TSBookingPart::grdSAvail_Click(int row)
{
    imgLogbook->setVisible(false);
    // Row 0 is the heading. With three time rows, grid rows 1 to 3 are accepted, and row 2 stands
    // for mDayRows[1].
    if (row < 1 || row > mDayRows.size())
        return;
    grdSAvail->setRow(row);
    grdSAvail->setCol(0);
    grdSAvail->setRowSel(row);
    grdSAvail->setColSel(2);
    grdSAvail->setHighLight(true);
    const TimeRows::Choice choice = TimeRows::choose(mDayRows, row, mShown.duration.value_or(0));
    // The refused row stays highlighted, but the service time and booking id on show are left as
    // they were.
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
        showServiceTime(mDayRows.at(row - 1).time);
        // Makes the next save an insert at this time, even if a stored booking was on show before.
        showTimedServiceId(0);
        mBookingLogID = 0;
        imgProfile->setVisible(true);
        for (QLineEdit* box : {txtLastName, txtFirstName, txtGratuity})
            box->clear();
        txtInstructions->clear();
        return;
    case TimeRows::Choice::Booking:
        showServiceTime(mDayRows.at(row - 1).time);
        // The row's key is the booking's id as text. It has to be in mShown before loadBooking,
        // which takes the id from there.
        showTimedServiceId(mDayRows.at(row - 1).key.toInt());
        loadBooking();
        // Tested after loadBooking, which is what sets mBookingLogID.
        imgLogbook->setVisible(mBookingLogID > 0);
        rememberLastGuest();
        imgProfile->setVisible(false);
        return;
    }
}

// Reads the booking whose id is in mShown and fills the fields from it. A failed read is reported
// and leaves the fields alone; a booking that is no longer stored empties them, as for a new one.
void TSBookingPart::loadBooking()
{
    TSStoreStatus status;
    const auto stored = GetTimedService(mShown.timedServiceId, &status);
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    if (!stored) {
        clearBookingGuest();
        return;
    }
    const BookingDraft& booking = stored->booking;
    showTimedServiceId(booking.timedServiceId);
    mBookingLogID = stored->logbookId;
    // Kept for the next save: bookingDraft sends it back with the update, and saveBooking handles
    // the answer that the record has changed in the meantime.
    mBookingVersion = booking.rowVersion;
    showProfileId(booking.profileId);
    const auto time = ResTime::parse(booking.referTime);
    // A stored time that cannot be parsed is shown as it stands.
    showServiceTime(time ? ResTime::text(*time) : booking.referTime);
    txtLastName->setText(booking.lastName);
    txtFirstName->setText(booking.firstName);
    txtGratuity->setText(Vb::FormatNumber(booking.gratuity, QStringLiteral("#.00")));
    txtInstructions->setPlainText(booking.instructions);
    txtConfirmation->setText(booking.confirmation);
    txtPOSNumber->setText(booking.posNumber);
    chkStuff[0]->setChecked(booking.confirmed);
    chkStuff[1]->setChecked(booking.paid);
    chkStuff[2]->setChecked(booking.checkedIn);
    w.keepEditor(frmTimedService::BookingEditor);
}

// Opens a booking by making the tab's choices in code and letting the handlers do the loading. The
// order is fixed: the date is needed by all the handlers, the category fills the services, the
// service fills the providers, and the provider lays out the day that is searched below.
void TSBookingPart::GetTimedServiceFromCal(qint32 timedServiceId, const QString& calendarDate)
{
    const auto stored = GetTimedService(timedServiceId);
    if (!stored)
        return;
    const BookingDraft& booking = stored->booking;
    w.txtSelect[11]->setText(calendarDate);
    // An id that is not in the list leaves the combo as it is. An entry already chosen sends no
    // signal, so what it loaded before stays in use.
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
        showServiceTime(booking.referTime);
        // Set before loadBooking, which reads the id from mShown.
        showTimedServiceId(timedServiceId);
        loadBooking();
    }
    grdSAvail->setHighLight(true);
}

// Keeps the guest in the window class's shared store, from which cmdUseLG_Click fills another
// booking. Only the names, profile id and instructions are kept.
void TSBookingPart::rememberLastGuest()
{
    TimedServiceLastGuest& guest = frmTimedService::lastGuest();
    guest.firstName = txtFirstName->text();
    guest.lastName = txtLastName->text();
    guest.profileId = mShown.profileId;
    guest.instructions = txtInstructions->toPlainText();
}

void TSBookingPart::cmdBookSS_Click(int index)
{
    // Clear (2) writes nothing to the store, so it skips the check that can refuse Save and
    // Delete.
    if (index != 2 && w.tabRefusedAtClick(2))
        return;
    // Done before the switch because each action can empty the fields. A guest just cleared can
    // therefore be brought back with cmdUseLG.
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

// Goes through the conditions in the order the tab is filled in and stops at the first that fails,
// so the user sees one message at a time. Only the gratuity is tested afterwards, since an empty
// one is filled in and not refused.
bool TSBookingPart::bookingChecked()
{
    const QString date = w.txtSelect[11]->text().trimmed();
    struct Check
    {
        bool passes;
        const char* message;
        QWidget* focus;
    };
    const Check checks[] = {
        {date.isEmpty() || Vb::IsDate(date), "Please enter a valid Reference Date for this Service.  Thank you.",
         w.txtSelect[11]},
        {cboCategorySS->currentIndex() >= 0, "Please select the Category for this Service.  Thank you.", cboCategorySS},
        {cboServiceSS->currentIndex() >= 0, "Please select the Service.  Thank you.", cboServiceSS},
        {cboProviderSS->currentIndex() >= 0, "Please select the Provider for this Service.  Thank you.", cboProviderSS},
        {!mShown.serviceTime.isEmpty(),
         "Please select the Service Time by Clicking on the Selected Time Row in the Grid.", nullptr},
        {!txtLastName->text().trimmed().isEmpty(), "Please enter the Last Name.  Thank you.", txtLastName},
        {!txtFirstName->text().trimmed().isEmpty(), "Please enter the First Name.  Thank you.", txtFirstName},
    };
    for (const Check& check : checks) {
        if (check.passes)
            continue;
        Prompt::msgBox(QLatin1String(check.message));
        // The service time has no focus control, as it is chosen by clicking in the grid.
        if (check.focus)
            check.focus->setFocus();
        return false;
    }
    // The zero is written into the box itself, so the number and the gratuity text that
    // bookingDraft reads agree.
    if (txtGratuity->text().trimmed().isEmpty())
        txtGratuity->setText(QStringLiteral("0"));
    if (!Vb::CDbl(txtGratuity->text())) {
        Prompt::msgBox(QStringLiteral("Please enter the Gratuity as a number.  Thank you."));
        txtGratuity->setFocus();
        return false;
    }
    return true;
}

// Gathers the booking from the fields, the combos' item ids and mShown without checking anything,
// so bookingChecked must have passed first. Names and formatted texts go along with the ids and
// numbers.
BookingDraft TSBookingPart::bookingDraft() const
{
    BookingDraft booking;
    booking.timedServiceId = mShown.timedServiceId;
    booking.rowVersion = mBookingVersion;
    booking.categoryId = cboCategorySS->currentData().toInt();
    booking.serviceId = cboServiceSS->currentData().toInt();
    booking.providerId = cboProviderSS->currentData().toInt();
    booking.locationId = mShown.locationId;
    booking.profileId = qint32(mShown.profileId);
    booking.duration = mShown.duration.value_or(0);
    booking.gratuity = Vb::CDbl(txtGratuity->text()).value_or(0.0); // checked by bookingChecked()
    booking.price = Vb::toNumber(mShown.priceText);
    booking.lastName = txtLastName->text();
    booking.firstName = txtFirstName->text();
    const auto date = Vb::CDate(w.txtSelect[11]->text().trimmed());
    booking.referDate = date ? Vb::dbDate(*date) : QString();
    booking.referTime = mShown.serviceTime;
    booking.confirmation = txtConfirmation->text();
    booking.posNumber = txtPOSNumber->text();
    booking.confirmed = chkStuff[0]->isChecked();
    booking.paid = chkStuff[1]->isChecked();
    booking.checkedIn = chkStuff[2]->isChecked();
    booking.instructions = txtInstructions->toPlainText();
    booking.serviceName = cboServiceSS->currentText();
    booking.locationName = mShown.locationName;
    booking.providerName = cboProviderSS->currentText();
    booking.providerGender = mShown.providerGender;
    booking.commission = mShown.commission;
    booking.gratuityText = txtGratuity->text();
    booking.priceText = mShown.priceText;
    return booking;
}

// Checks the entries, prepares the texts, runs the card screening if it is on, and only then
// builds the draft. The prepared texts are written back into the boxes because bookingDraft reads
// them from there.
void TSBookingPart::saveBooking()
{
    if (!bookingChecked())
        return;
    for (QLineEdit* box : {txtLastName, txtFirstName}) {
        QString text = box->text();
        box->setText(PrepareSQLText(text, false));
    }
    QString instructions = txtInstructions->toPlainText();
    txtInstructions->setPlainText(PrepareSQLText(instructions, false));
    // Comes before bookingDraft(), so the draft is taken from the fields as they stand after the
    // screening.
    if (gCardScreening)
        CheckFormCCFields(&w, QStringLiteral("Timed Services"),
                          txtFirstName->text() + QLatin1Char(' ') + txtLastName->text(), {QStringLiteral("none")});

    const BookingDraft booking = bookingDraft();
    // The id decides: after a click on a free row it is 0 and the booking is inserted; after a
    // click on a booking with key 412 it is 412 and that record is updated.
    const BookingSaveResult result = booking.timedServiceId == 0
                                         ? InsertTimedService(booking, gLanguageID, CurrentSaveStamp())
                                         : UpdateTimedService(booking, gLanguageID, CurrentSaveStamp());
    // The day is read again so the grid shows the slot as taken, and the chosen time is dropped.
    // Clicking another free row empties the names, but cmdBookSS_Click has already remembered the
    // guest for cmdUseLG.
    if (result.slotTaken) {
        Prompt::msgBox(kTSSlotTaken);
        GetTimedServices();
        return;
    }
    // A record changed since it was read is not an ordinary failure: the user is offered the
    // stored one. Accepting replaces the entries on show and takes over the new row version;
    // declining leaves the entries in place.
    if (!result.status) {
        if (!RecordChanged(result.status.error))
            ReportTSStoreFailure(result.status);
        else if (OfferRecordAsStored(QStringLiteral("booking")))
            loadBooking();
        return;
    }
    endBookingChange();
}

void TSBookingPart::deleteBooking()
{
    // Taken before the question is asked, so the delete uses the id that was on show at the click.
    const qint32 id = mShown.timedServiceId;
    if (id == 0) {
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

// Shared end of a successful save or delete. The day can be reloaded because the date and provider
// stay chosen; the booking's fields are then emptied, and the current row moves to the heading so
// that no time row remains current.
void TSBookingPart::endBookingChange()
{
    GetTimedServices();
    ClearBookingFields();
    grdSAvail->setRow(0);
}

// This and the next two methods are the way to change these values: each sets mShown, which is
// what gets saved, together with the label that displays it.
void TSBookingPart::showTimedServiceId(qint32 timedServiceId)
{
    mShown.timedServiceId = timedServiceId;
    lblTimedServiceID->setText(QString::number(timedServiceId));
}

void TSBookingPart::showProfileId(qint64 profileId)
{
    mShown.profileId = profileId;
    lblProfileID->setText(QString::number(profileId));
}

void TSBookingPart::showServiceTime(const QString& time)
{
    mShown.serviceTime = time;
    lblServiceTime->setText(time);
}

// Fills in the remembered guest but leaves the booking id and service time alone, so the guest
// goes into whichever slot is chosen.
void TSBookingPart::cmdUseLG_Click()
{
    const TimedServiceLastGuest& guest = frmTimedService::lastGuest();
    txtFirstName->setText(guest.firstName);
    txtLastName->setText(guest.lastName);
    showProfileId(guest.profileId);
    txtInstructions->setPlainText(guest.instructions);
}

void TSBookingPart::imgLogbook_DblClick()
{
    LogbookOpening opening;
    opening.from = LogbookOpening::From::TimedService;
    opening.logId = qint32(mBookingLogID);
    ShowLogbookEntry(opening, nullptr, &w);
}

void TSBookingPart::imgProfile_DblClick()
{
    PickProfileFor(PickTarget::TimedService, w, &w);
}

// Matches each value by control name and ignores names other than these three. The id goes through
// showProfileId so that the saved value follows the label; text that is not a number gives 0.
void TSBookingPart::TakePickedProfile(const QList<PickedValue>& values)
{
    for (const PickedValue& value : values) {
        if (value.control == QLatin1String("txtFirstName"))
            txtFirstName->setText(value.value);
        else if (value.control == QLatin1String("txtLastName"))
            txtLastName->setText(value.value);
        else if (value.control == QLatin1String("lblProfileID"))
            showProfileId(value.value.toLongLong());
    }
}

void TSBookingPart::txtGuest_Change()
{
    // In a dialog, Enter presses the default button, so after an edit it saves the booking.
    cmdBookSS[0]->setDefault(true);
}
