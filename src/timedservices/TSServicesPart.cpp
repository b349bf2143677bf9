// "Maintain Services": the services grid, the edit fields with their pick lists, save and delete.
#include "TSServicesPart.h"

#include "ServiceStore.h"
#include "TSWeekGrids.h"
#include "frmTimedService.h"

#include <common/DesignPieces.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/frmOtherData.h>
#include <common/modFlexGridSort.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::fixedCombo;
using DesignParts::fixedTextBox;
using DesignParts::hiddenLabel;
using DesignParts::named;
using DesignParts::plainButton;
using DesignParts::px;
using DesignParts::rowOf;

namespace {

enum ServiceColumn {
    kServiceCategory = 0,
    kServiceName = 1,
    kServiceLocation = 2,
    kServicePrice = 3,
    kServiceMinutes = 4,
    kServiceKey = 6
};

int compareServiceText(const MSFlexGrid* grid, int row1, int row2, int col)
{
    return grid->TextMatrix(row1, col).compare(grid->TextMatrix(row2, col), Qt::CaseInsensitive);
}

// Selects the first item whose text is exactly the cell's; without one the box keeps its choice.
void selectServiceItem(QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

TSServicesPart::TSServicesPart(frmTimedService& frame) : w(frame) {}

TSServicesPart::~TSServicesPart() = default;

void TSServicesPart::build(QFrame* frame)
{
    grdServices = named(new MSFlexGrid, QStringLiteral("grdServices"));
    grdServices->setMinimumWidth(px(9855));
    grdServices->setFixedHeight(px(4140));
    cboCategoryS = fixedCombo(QStringLiteral("cboCategoryS"), 3000);
    cboVenueS = fixedCombo(QStringLiteral("cboVenueS"), 3000);
    cboDurationS = fixedCombo(QStringLiteral("cboDurationS"), 1200);
    for (int i = 0; i < 2; ++i) {
        cmdOther[i] = named(new QPushButton, QStringLiteral("cmdOther"), i);
        cmdOther[i]->setAutoDefault(false);
        cmdOther[i]->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
        cmdOther[i]->setToolTip(i == 0 ? QStringLiteral("Maintain the Timed Services Categories")
                                       : QStringLiteral("Maintain the Timed Services Locations"));
    }
    txtNameS = fixedTextBox(QStringLiteral("txtNameS"), 3000, 50);
    txtPriceS = fixedTextBox(QStringLiteral("txtPriceS"), 1200, kServicePriceBox.length);
    cmdSaveS = plainButton(QStringLiteral("cmdSaveS"), QStringLiteral("Save"));
    w.cmdClear[4] = plainButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 4);
    cmdDeleteS = plainButton(QStringLiteral("cmdDeleteS"), QStringLiteral("Delete"));
    lblServiceID = hiddenLabel(QStringLiteral("lblServiceID"));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(px(120));
    fields->addWidget(TSCaption(QStringLiteral("Category:")), 0, 0);
    fields->addWidget(rowOf({cboCategoryS, cmdOther[0]}), 0, 1);
    fields->addWidget(TSCaption(QStringLiteral("Service Name:")), 1, 0);
    fields->addWidget(txtNameS, 1, 1);
    fields->addWidget(TSCaption(QStringLiteral("Location:")), 0, 2);
    fields->addWidget(rowOf({cboVenueS, cmdOther[1]}), 0, 3);
    fields->addWidget(TSCaption(QStringLiteral("Price:")), 1, 2);
    fields->addWidget(txtPriceS, 1, 3);
    fields->addWidget(TSCaption(QStringLiteral("Duration in Minutes:")), 2, 2);
    fields->addWidget(cboDurationS, 2, 3);
    fields->addWidget(lblServiceID, 2, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdSaveS, w.cmdClear[4], cmdDeleteS}) {
        button->setFixedWidth(px(1200));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(fields);
    lower->addStretch(1);
    lower->addLayout(buttons);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(px(690), px(240), px(630), px(120));
    layout->addWidget(grdServices);
    layout->addSpacing(px(240));
    layout->addLayout(lower);
    layout->addStretch(1);
}

void TSServicesPart::connectHandlers()
{
    connect(grdServices, &MSFlexGrid::Click, this, &TSServicesPart::grdServices_Click);
    connect(cmdSaveS, &QPushButton::clicked, this, &TSServicesPart::cmdSaveS_Click);
    connect(cmdDeleteS, &QPushButton::clicked, this, &TSServicesPart::cmdDeleteS_Click);
    connect(w.cmdClear[4], &QPushButton::clicked, this, [this] { w.cmdClear_Click(4); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOther[i], &QPushButton::clicked, this, [this, i] { cmdOther_Click(i); });
    SelectAllOnFocus(txtNameS);
    SelectAllOnFocus(txtPriceS);
    for (QComboBox* box : {cboCategoryS, cboVenueS, cboDurationS}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(box);
    }
}

void TSServicesPart::openServicesTab()
{
    if (grdServices->Rows() == 1)
        GetServicesForEdit();
    if (cboCategoryS->count() == 0)
        w.fillPickList(cboCategoryS, QStringLiteral("TService"));
    if (cboVenueS->count() == 0)
        w.fillPickList(cboVenueS, QStringLiteral("TSVenue"));
    if (cboDurationS->count() == 0) {
        for (int minutes = 10; minutes <= 240; minutes += 10)
            cboDurationS->addItem(QString::number(minutes));
        cboDurationS->setCurrentIndex(-1);
    }
}

void TSServicesPart::GetServicesForEdit()
{
    TSStoreStatus status;
    const QList<ServiceListRow> services = ::GetServicesForEdit(&status);
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    grdServices->setRows(1);
    grdServices->setHighLight(false);
    QList<MSFlexGrid::RowFill> rows;
    mServiceVersions.clear();
    for (const ServiceListRow& row : services) {
        mServiceVersions.insert(row.service.serviceId, row.service.rowVersion);
        rows.append({{row.categoryName, row.service.name, row.locationName,
                      Vb::FormatNumber(row.service.price, QStringLiteral("#.00")),
                      QString::number(row.service.duration), QString(), QString::number(row.service.serviceId)}});
    }
    grdServices->AppendRows(rows);
    sortServicesByCategory();
}

void TSServicesPart::sortServicesByCategory()
{
    if (grdServices->Rows() < 2)
        return;
    SortFlexGridRows(grdServices, 1, grdServices->Rows() - 1, [this](int row1, int row2) {
        const int category = compareServiceText(grdServices, row1, row2, kServiceCategory);
        return category != 0 ? category < 0 : compareServiceText(grdServices, row1, row2, kServiceName) < 0;
    });
}

void TSServicesPart::grdServices_Click()
{
    if (grdServices->Rows() < 2)
        return;
    const int col = grdServices->MouseCol();
    if (grdServices->MouseRow() == 0) {
        grdServices->setHighLight(false);
        if (col == kServiceCategory) {
            sortServicesByCategory();
        } else if (col > 0) {
            const bool numeric = col >= kServicePrice;
            SortFlexGridRows(grdServices, 1, grdServices->Rows() - 1, [this, col, numeric](int row1, int row2) {
                if (numeric)
                    return Vb::toNumber(grdServices->TextMatrix(row1, col)) <
                           Vb::toNumber(grdServices->TextMatrix(row2, col));
                return compareServiceText(grdServices, row1, row2, col) < 0;
            });
        }
        return;
    }
    const int row = grdServices->MouseRow();
    if (row < 1 || row >= grdServices->Rows())
        return;
    grdServices->setRow(row);
    grdServices->setCol(0);
    grdServices->setColSel(grdServices->Cols() - 1);
    grdServices->setHighLight(true);
    showServiceId(grdServices->TextMatrix(row, kServiceKey).toInt());
    mServiceVersion = mServiceVersions.value(mServiceId);
    txtNameS->setText(grdServices->TextMatrix(row, kServiceName));
    txtPriceS->setText(grdServices->TextMatrix(row, kServicePrice));
    selectServiceItem(cboCategoryS, grdServices->TextMatrix(row, kServiceCategory));
    selectServiceItem(cboVenueS, grdServices->TextMatrix(row, kServiceLocation));
    selectServiceItem(cboDurationS, grdServices->TextMatrix(row, kServiceMinutes));
    w.keepEditor(frmTimedService::ServiceEditor);
}

bool TSServicesPart::serviceEntered(ServiceRecord& service)
{
    const auto refuse = [](const char* message, QWidget* focus) {
        Prompt::msgBox(QLatin1String(message));
        focus->setFocus();
        return false;
    };
    if (txtNameS->text().trimmed().isEmpty())
        return refuse("The Service Name is Required.  Thank you.", txtNameS);
    if (cboCategoryS->currentIndex() < 0)
        return refuse("Must select a Category for this Service.", cboCategoryS);
    if (cboVenueS->currentIndex() < 0)
        return refuse("Must select a Location for this Service.", cboVenueS);
    if (cboDurationS->currentIndex() < 0)
        return refuse("Must select a Duration for this Service.", cboDurationS);
    service.serviceId = mServiceId;
    // A price that is no number, or none a double holds ("1e309"), fails as its conversion did: the
    // writer's box, nothing stored.
    const std::optional<double> price = Vb::CDbl(txtPriceS->text());
    if (!price) {
        ReportTSStoreFailure(TSStoreStatus::refused(service.serviceId > 0 ? QStringLiteral("UpdateService")
                                                                          : QStringLiteral("InsertService"),
                                                    13, QStringLiteral("Type mismatch")));
        return false;
    }
    if (const auto refusal = AmountsRefusal({{*price, kServicePriceBox}})) {
        Prompt::msgBox(refusal->text());
        txtPriceS->setFocus();
        return false;
    }
    service.name = txtNameS->text();
    service.categoryId = cboCategoryS->currentData().toInt();
    service.locationId = cboVenueS->currentData().toInt();
    service.price = *price;
    service.duration = cboDurationS->currentText().toInt();
    return true;
}

void TSServicesPart::cmdSaveS_Click()
{
    if (w.tabRefusedAtClick(3))
        return;
    ServiceRecord service;
    if (!serviceEntered(service))
        return;
    service.rowVersion = mServiceVersion;
    const TSStoreStatus status = service.serviceId > 0 ? UpdateService(service) : InsertService(service).status;
    if (!status) {
        // The list shows a service changed at another desk as now stored; the typed change stays.
        if (!RecordChanged(status.error))
            ReportTSStoreFailure(status);
        else if (OfferRecordAsStored(QStringLiteral("service")))
            GetServicesForEdit();
        return;
    }
    GetServicesForEdit();
    w.cmdClear_Click(4);
}

void TSServicesPart::cmdDeleteS_Click()
{
    if (w.tabRefusedAtClick(3))
        return;
    const qint32 serviceId = mServiceId;
    if (serviceId <= 0) {
        Prompt::msgBox(QStringLiteral("Please select the Service to Delete."));
        return;
    }
    if (!w.deleteDone(DeleteService(serviceId), QStringLiteral("Service")))
        return;
    w.cmdClear_Click(4);
    GetServicesForEdit();
}

void TSServicesPart::cmdOther_Click(int index)
{
    if (w.tabRefusedAtClick(3))
        return;
    const QString list = index == 0 ? QStringLiteral("TService") : QStringLiteral("TSVenue");
    if (EditPickList(&w, list, [this] { return !w.tabRefusedAtClick(3); }))
        w.fillPickList(index == 0 ? cboCategoryS : cboVenueS, list);
}

void TSServicesPart::clearServiceFields()
{
    showServiceId(0);
    for (QComboBox* box : {cboCategoryS, cboVenueS, cboDurationS})
        box->setCurrentIndex(-1);
    txtNameS->clear();
    txtPriceS->setText(QStringLiteral(".00"));
    cboCategoryS->setFocus();
    w.keepEditor(frmTimedService::ServiceEditor);
}

void TSServicesPart::showServiceId(qint32 serviceId)
{
    mServiceId = serviceId;
    lblServiceID->setText(QString::number(serviceId));
}
