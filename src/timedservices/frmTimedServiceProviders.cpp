// "Maintain Providers": the provider list, name, gender, commission and the default week.
#include "frmTimedService.h"

#include "ProviderSchedules.h"
#include "ProviderStore.h"
#include "TSWeekGrids.h"
#include "frmTSPSchedule.h"

#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The grey of the days an exception does not work.
constexpr qint32 kDayOffColour = 0x808080;

// A commission as the box shows it: the number without a fixed format ("15", "12.5").
QString plainCommission(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

void frmTimedService::connectProvidersHandlers()
{
    connect(lstProvider, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstProvider_Click();
    });
    for (int i = 0; i < 7; ++i) {
        // Every change of a box, by the user or by the tab's own procedures, keeps lblWS in step.
        connect(chkOnOff[i], &QCheckBox::toggled, this, [this, i] { chkOnOff_Click(i); });
        chkOnOff[i]->installEventFilter(this);
    }
    for (int i = 0; i < 8; ++i)
        connect(cboTime[i], &QComboBox::activated, this, [this, i] { cboTime_Click(i); });
    connect(grdSchedule, &MSFlexGrid::Click, this, &frmTimedService::grdSchedule_Click);
    connect(grdScheduleDates, &MSFlexGrid::Click, this, &frmTimedService::grdScheduleDates_Click);
    for (int i = 0; i < 4; ++i)
        connect(cmdSaveP[i], &QPushButton::clicked, this, [this, i] { cmdSaveP_Click(i); });
    connect(cmdDeleteP, &QPushButton::clicked, this, &frmTimedService::cmdDeleteP_Click);
    connect(cmdClear[3], &QPushButton::clicked, this, [this] { cmdClear_Click(3); });
    const auto saveOnEnter = [this] { cmdSaveP[2]->setDefault(true); };
    connect(txtNameP, &QLineEdit::textEdited, this, saveOnEnter);
    connect(txtCommission, &QLineEdit::textEdited, this, saveOnEnter);
    connect(genderGroup, &QButtonGroup::idClicked, this, saveOnEnter);
    SelectAllOnFocus(txtNameP);
    SelectAllOnFocus(txtCommission);
    InstallKeyFilter(txtCommission, &AllowNumericKeys);
}

void frmTimedService::openProvidersTab()
{
    for (int i = 0; i < 8; ++i) {
        if (cboTime[i]->currentIndex() < 0) {
            cboTime[i]->setCurrentIndex(0);
            cboTime_Click(i);
        }
    }
    if (lstProvider->count() == 0)
        GetProviders();
}

void frmTimedService::GetProviders()
{
    const auto providers = readProviders();
    if (!providers)
        return;
    const QSignalBlocker blocker(lstProvider);
    lstProvider->clear();
    for (const NamedId& provider : *providers) {
        auto* item = new QListWidgetItem(provider.name, lstProvider);
        item->setData(Qt::UserRole, provider.id);
    }
}

void frmTimedService::lstProvider_Click()
{
    const QListWidgetItem* item = lstProvider->currentItem();
    if (!item)
        return;
    TSClearWeekRows(grdCalSchedule);
    GetProviderData(item->data(Qt::UserRole).toInt());
}

void frmTimedService::GetProviderData(qint32 providerId)
{
    TSStoreStatus status;
    const auto loaded = ::GetProviderData(providerId, &status);
    ReportTSStoreFailure(status);
    if (!loaded)
        return;
    const ProviderRecord& provider = loaded->provider;
    lblProviderID->setText(QString::number(provider.providerId));
    mProviderVersion = provider.rowVersion;
    txtNameP->setText(provider.name);
    txtCommission->setText(plainCommission(provider.commission));
    if (provider.gender == 0 || provider.gender == 1) {
        optGender[provider.gender]->setChecked(true);
    } else {
        genderGroup->setExclusive(false);
        for (QRadioButton* option : optGender)
            option->setChecked(false);
        genderGroup->setExclusive(true);
    }
    TSShowWeekTimes(grdSchedule, provider.week);
    for (int day = 1; day <= WeekSchedule::kDays; ++day)
        chkOnOff[day - 1]->setChecked(provider.week.workSchedule().at(day - 1) != QLatin1Char('0'));
    grdSchedule->setHighLight(false);
    showScheduleExceptions(loaded->exceptions);
    keepEditor(ProviderEditor);
}

void frmTimedService::showScheduleExceptions(const QList<ScheduleDates>& exceptions)
{
    grdScheduleDates->setRows(1);
    grdScheduleDates->setHighLight(false);
    QList<MSFlexGrid::RowFill> rows;
    for (const ScheduleDates& dates : exceptions)
        rows.append({{dates.startDate, dates.endDate, QString(), QString::number(dates.scheduleId)}});
    grdScheduleDates->AppendRows(rows);
}

void frmTimedService::chkOnOff_Click(int index)
{
    QString flags = lblWS->text().leftJustified(7, QLatin1Char('0'), true);
    flags[index] = chkOnOff[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    lblWS->setText(flags);
}

void frmTimedService::cboTime_Click(int index)
{
    QLabel* const labels[] = {lblStartP, lblEndP, lblStartM, lblEndM};
    const int pair = index / 2;
    labels[pair]->setText(cboTime[2 * pair]->currentText() + QLatin1Char(':') + cboTime[2 * pair + 1]->currentText());
}

void frmTimedService::grdSchedule_Click()
{
    TSWeekGridClick(grdSchedule);
}

void frmTimedService::grdScheduleDates_Click()
{
    const int row = grdScheduleDates->MouseRow();
    if (row < 1 || row >= grdScheduleDates->Rows())
        return;
    grdScheduleDates->setRow(row);
    grdScheduleDates->setCol(0);
    grdScheduleDates->setColSel(grdScheduleDates->Cols() - 1);
    grdScheduleDates->setHighLight(true);
    const auto detail = GetProviderScheduleDetail(grdScheduleDates->TextMatrix(row, 3).toInt());
    if (!detail)
        return;
    // Only a look at the exception: the default week's day boxes, and with them what "Save"
    // stores, stay as they are. The days the exception does not work are greyed.
    TSShowWeekTimes(grdCalSchedule, detail->week);
    for (int day = 1; day <= WeekSchedule::kDays; ++day) {
        for (int col = 0; col <= 4; ++col)
            grdCalSchedule->setCellColors(day, col, detail->week.worksOn(day) ? -1 : kDayOffColour, -1);
    }
}

void frmTimedService::cmdSaveP_Click(int index)
{
    if (tabRefusedAtClick(4))
        return;
    switch (index) {
    case 0:
        TSSetDay(grdSchedule, chkOnOff, {lblStartP->text(), lblEndP->text(), lblStartM->text(), lblEndM->text()});
        break;
    case 1:
        TSSetAll(grdSchedule, chkOnOff, {lblStartP->text(), lblEndP->text(), lblStartM->text(), lblEndM->text()});
        break;
    case 2: {
        ProviderRecord provider;
        if (!providerEntered(provider))
            return;
        provider.rowVersion = mProviderVersion;
        const TSStoreStatus status =
            provider.providerId > 0 ? UpdateProvider(provider) : InsertProvider(provider).status;
        if (!status) {
            if (!RecordChanged(status.error))
                ReportTSStoreFailure(status);
            else if (OfferRecordAsStored(QStringLiteral("provider")))
                GetProviderData(provider.providerId);
            return;
        }
        GetProviders();
        clearProviderFields();
        break;
    }
    case 3:
        if (lblProviderID->text().toInt() > 0) {
            frmTSPSchedule schedules(*this, this);
            schedules.Form_Load();
            Prompt::showModal(&schedules);
        } else {
            Prompt::msgBox(QStringLiteral("Please select the Provider."));
        }
        break;
    default:
        break;
    }
}

bool frmTimedService::providerEntered(ProviderRecord& provider)
{
    if (txtNameP->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Provider is Required.  Thank you."));
        txtNameP->setFocus();
        return false;
    }
    if (!optGender[0]->isChecked() && !optGender[1]->isChecked()) {
        Prompt::msgBox(QStringLiteral("You must select the Provider Gender to continue."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("Form Incomplete"));
        return false;
    }
    if (txtCommission->text().trimmed().isEmpty())
        txtCommission->setText(QStringLiteral("0"));
    const std::optional<double> commission = Vb::CDbl(txtCommission->text());
    if (!commission) {
        Prompt::msgBox(QStringLiteral("Please enter the Commission Percentage as a number.  Thank you."));
        txtCommission->setFocus();
        return false;
    }
    if (const auto refusal = AmountsRefusal({{*commission, kCommissionBox}})) {
        Prompt::msgBox(refusal->text());
        txtCommission->setFocus();
        return false;
    }
    provider.providerId = lblProviderID->text().toInt();
    provider.name = txtNameP->text();
    provider.gender = optGender[1]->isChecked() ? 1 : 0;
    provider.commission = *commission;
    provider.week = TSWeekOfGrid(grdSchedule, lblWS->text());
    return true;
}

void frmTimedService::cmdDeleteP_Click()
{
    if (tabRefusedAtClick(4))
        return;
    const qint32 providerId = lblProviderID->text().toInt();
    if (providerId <= 0) {
        Prompt::msgBox(QStringLiteral("Please select the Provider to Delete."));
        return;
    }
    if (!deleteDone(DeleteProvider(providerId), QStringLiteral("provider")))
        return;
    clearProviderFields();
    GetProviders();
}

void frmTimedService::clearProviderFields()
{
    lblProviderID->setText(QStringLiteral("0"));
    {
        const QSignalBlocker blocker(lstProvider);
        lstProvider->setCurrentRow(-1);
        lstProvider->clearSelection();
    }
    txtNameP->clear();
    txtCommission->clear();
    genderGroup->setExclusive(false);
    for (QRadioButton* option : optGender)
        option->setChecked(false);
    genderGroup->setExclusive(true);
    for (QCheckBox* day : chkOnOff)
        day->setChecked(false);
    lblWS->setText(QStringLiteral("0000000"));
    TSClearWeekRows(grdSchedule);
    TSClearWeekRows(grdCalSchedule);
    grdScheduleDates->setRows(1);
    grdScheduleDates->setHighLight(false);
    txtNameP->setFocus();
    keepEditor(ProviderEditor);
}

qint32 frmTimedService::scheduleProviderId() const
{
    return lblProviderID->text().toInt();
}

QString frmTimedService::scheduleProviderName() const
{
    return txtNameP->text();
}
