// "Print Schedules" and "Administration": the print requests of the day's provider and location
// sheets, the sheets themselves, and the purge of old bookings.
#include "frmTimedService.h"

#include "TSSheets.h"
#include "TimedServiceStore.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Prepares the day's provider and location sheets and deletes old bookings. A print click checks
// the date, fills the list of providers or locations if it is empty, publishes these values under
// the window's name and asks for the report; GetTimedServicesP and GetTimedServicesL then fill
// grdAdmPrint for one provider or location. The dates come from txtSelect: 13 for providers, 10
// for locations, 12 for the purge. The purge can be started by its button, with questions, or
// through PurgeTimedServices, which answers with a number.
const QString kSheetsWindow = QStringLiteral("frmTimedService");

// Gives no value when the trimmed text is no date, so callers have to test the result before using
// it.
std::optional<QDate> boxDate(const QLineEdit* box)
{
    return Vb::CDate(box->text().trimmed());
}

// Writes a list under indexed control names, counted from 0. A list lstProvider of two entries
// gives lstProvider.ListCount = 2, the texts lstProvider(0) and lstProvider(1), and the ids
// lstProvider.ItemData(0) and lstProvider.ItemData(1).
void addListValues(QHash<QString, QVariant>& values, const QString& name, const QListWidget* list)
{
    values.insert(name + QStringLiteral(".ListCount"), list->count());
    for (int i = 0; i < list->count(); ++i) {
        const QString index = QStringLiteral("(") + QString::number(i) + QLatin1Char(')');
        values.insert(name + index, list->item(i)->text());
        values.insert(name + QStringLiteral(".ItemData") + index, list->item(i)->data(Qt::UserRole));
    }
}

} // namespace

void frmTimedService::connectSheetsHandlers()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdPrintPS[i], &QPushButton::clicked, this, [this, i] { cmdPrintPS_Click(i); });
    connect(cmdDeleteTS, &QPushButton::clicked, this, &frmTimedService::cmdDeleteTS_Click);
}

// Returns a reference to one shared function, so a caller can put another in its place, and that
// one stays until it is replaced again. It may be empty, which cmdPrintPS_Click tests before
// calling it.
std::function<void(const PrintAsk&)>& frmTimedService::showPrintWindow()
{
    static std::function<void(const PrintAsk&)> show = [](const PrintAsk& ask) { frmPrintLH::Show(ask); };
    return show;
}

// Copies the texts and list entries as they are at the call; entries added to the lists later are
// not in the result.
QHash<QString, QVariant> frmTimedService::printContextValues() const
{
    QHash<QString, QVariant> values{
        {QStringLiteral("txtSelect(13)"), txtSelect[13]->text()},
        {QStringLiteral("txtSelect(10)"), txtSelect[10]->text()},
    };
    addListValues(values, QStringLiteral("lstProvider"), lstProvider);
    addListValues(values, QStringLiteral("lstLocations"), lstLocations);
    return values;
}

void frmTimedService::cmdPrintPS_Click(int index)
{
    const bool providers = index == 0;
    QLineEdit* box = txtSelect[providers ? 13 : 10];
    if (!boxDate(box)) {
        Prompt::msgBox(providers ? QStringLiteral("Please enter the Date to be used for the Provider Sheets.  Thank you.")
                                 : QStringLiteral("Please enter the Date to be used for the Location Sheets.  Thank you."));
        box->setFocus();
        return;
    }
    // The sheets are printed for the items of these lists, filled once while the window is open.
    if (providers && lstProvider->count() == 0)
        m_providers->GetProviders();
    if (!providers && lstLocations->count() == 0) {
        for (const OtherEntry& location : GetOtherDataEntries(QStringLiteral("TSVenue"), false, false)) {
            auto* item = new QListWidgetItem(location.text, lstLocations);
            // The id kept here comes out as lstLocations.ItemData(i) in the print context.
            item->setData(Qt::UserRole, location.otherId);
        }
    }
    // Built after the lists are filled, or the context would hold empty ones. The object lives to
    // the end of the method and so spans the call of the print window.
    const ScopedPrintContext context(kSheetsWindow, printContextValues());
    if (showPrintWindow())
        showPrintWindow()(
            {.reportName = providers ? QStringLiteral("PrintProviderSheets") : QStringLiteral("PrintLocationSheets"),
             .reportTitle = providers ? QStringLiteral("Provider Sheets") : QStringLiteral("Location Sheets")});
}

void frmTimedService::showSheet(const SheetGrid& sheet)
{
    lblStartDateP->setText(sheet.workStart);
    lblEndDateP->setText(sheet.workEnd);
    lblStartDateM->setText(sheet.mealStart);
    lblEndDateM->setText(sheet.mealEnd);
    fillRowGrid(grdAdmPrint, sheet.rows);
}

void frmTimedService::showSheetOf(int dateBox, const std::function<SheetGrid(const QDate&, TSStoreStatus*)>& read)
{
    // Cuts the grid back to one row before the date is read, so a missing date does not leave the
    // previous sheet on view.
    grdAdmPrint->setRows(1);
    const auto date = boxDate(txtSelect[dateBox]);
    if (!date)
        return;
    TSStoreStatus status;
    showSheet(read(*date, &status));
    ReportTSStoreFailure(status);
}

void frmTimedService::GetTimedServicesP(qint32 providerId)
{
    showSheetOf(13, [providerId](const QDate& date, TSStoreStatus* status) {
        return ::GetTimedServicesP(providerId, date, status);
    });
}

void frmTimedService::GetTimedServicesL(qint32 locationId)
{
    showSheetOf(10, [locationId](const QDate& date, TSStoreStatus* status) {
        return ::GetTimedServicesL(locationId, date, status);
    });
}

// A text that is no date comes back as a refused status with number 13, so both callers handle it
// in the same way as an error of the store.
TSStoreStatus frmTimedService::purgeBookings()
{
    const auto date = boxDate(txtSelect[12]);
    if (!date)
        return TSStoreStatus::refused(QStringLiteral("PurgeTimedServices"), 13, QStringLiteral("Type mismatch"));
    // The store gets the date as text with the year first: 5 March 2024 goes over as 2024/03/05.
    return ::PurgeTimedServices(date->toString(QStringLiteral("yyyy/MM/dd")));
}

// Returns 0 for success and an error number otherwise, and asks the user nothing.
int frmTimedService::PurgeTimedServices()
{
    const TSStoreStatus status = purgeBookings();
    if (status)
        return 0;
    const int number = status.error.nativeErrorCode().toInt();
    // toInt gives 0 for a code that is no number, such as "42P01". Returning 1 instead keeps that
    // failure from reading as success.
    return number != 0 ? number : 1;
}

void frmTimedService::cmdDeleteTS_Click()
{
    if (tabRefusedAtClick(7))
        return;
    QLineEdit* box = txtSelect[12];
    const auto date = boxDate(box);
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you."));
        box->setFocus();
        return;
    }
    // Today itself is accepted: on 10 March the 10th passes and the 11th is refused.
    if (*date > Clock::today()) {
        Prompt::msgBox(QStringLiteral("The date selected to be used for deleting the Timed Service\r"
                                      "Information cannot be a future date.  Thank you."));
        box->setFocus();
        return;
    }
    // Kept as typed, so the question and the closing message name the same date in the user's own
    // writing.
    const QString typed = box->text();
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete ALL Timed Service entries prior to ") + typed,
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const TSStoreStatus status = purgeBookings();
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    Prompt::msgBox(QStringLiteral("ALL Timed Service entries prior to ") + typed +
                   QStringLiteral(" have been deleted.  Thank you."));
}
