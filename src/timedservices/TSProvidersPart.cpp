// "Maintain Providers": the provider list, name, gender, commission and the default week.
#include "TSProvidersPart.h"

#include "frmTimedService.h"

#include "ProviderSchedules.h"
#include "ProviderStore.h"
#include "TSWeekGrids.h"
#include "frmTSPSchedule.h"

#include <common/DesignPieces.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using DesignParts::fixedCombo;
using DesignParts::fixedTextBox;
using DesignParts::hiddenLabel;
using DesignParts::named;
using DesignParts::plainButton;
using DesignParts::px;
using DesignParts::rowOf;

namespace {

// The grey of the days an exception does not work.
constexpr qint32 kDayOffColour = 0x808080;

// A commission as the box shows it: the number without a fixed format ("15", "12.5").
QString plainCommission(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

TSProvidersPart::TSProvidersPart(frmTimedService& frame) : w(frame) {}

TSProvidersPart::~TSProvidersPart() = default;

void TSProvidersPart::build(QFrame* frame)
{
    lstProvider = named(new QListWidget, QStringLiteral("lstProvider"));
    lstProvider->setFixedWidth(px(2850));
    txtNameP = fixedTextBox(QStringLiteral("txtNameP"), 3000, 50);
    genderGroup = new QButtonGroup(&w);
    const char* const genders[] = {"Male", "Female"};
    for (int i = 0; i < 2; ++i) {
        optGender[i] = named(new QRadioButton(QLatin1String(genders[i])), QStringLiteral("optGender"), i);
        genderGroup->addButton(optGender[i], i);
    }
    txtCommission = fixedTextBox(QStringLiteral("txtCommission"), 900, kCommissionBox.length);
    cmdDeleteP = plainButton(QStringLiteral("cmdDeleteP"), QStringLiteral("Delete"));
    w.cmdClear[3] = plainButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 3);
    const char* const saves[] = {"Set Day", "Set All", "Save", "Set Schedule Exceptions"};
    for (int i = 0; i < 4; ++i)
        cmdSaveP[i] = plainButton(QStringLiteral("cmdSaveP"), QLatin1String(saves[i]), i);
    grdSchedule = TSWeekGrid(QStringLiteral("grdSchedule"));
    grdCalSchedule = TSWeekGrid(QStringLiteral("grdCalSchedule"));
    grdScheduleDates = named(new MSFlexGrid, QStringLiteral("grdScheduleDates"));
    grdScheduleDates->setFixedSize(px(3600), px(2520));
    grdScheduleDates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const TSWeekControls week{picSFrame, chkOnOff, shpSchedule, cboTime, lblWS, lblStartP, lblEndP, lblStartM, lblEndM};
    TSMakeWeekControls(week);
    lblProviderID = hiddenLabel(QStringLiteral("lblProviderID"));

    auto* left = new QVBoxLayout;
    left->addWidget(TSCaption(QStringLiteral("Providers:")));
    left->addWidget(lstProvider, 1);
    left->addWidget(cmdSaveP[3]);

    auto* person = new QGridLayout;
    person->setHorizontalSpacing(px(120));
    person->addWidget(TSCaption(QStringLiteral("Provider Name:")), 0, 0);
    person->addWidget(txtNameP, 0, 1);
    person->addWidget(TSCaption(QStringLiteral("Gender:")), 1, 0);
    person->addWidget(rowOf({optGender[0], optGender[1]}), 1, 1);
    person->addWidget(TSCaption(QStringLiteral("Commission Percentage:")), 2, 0);
    person->addWidget(txtCommission, 2, 1);
    auto* topButtons = new QHBoxLayout;
    topButtons->setAlignment(Qt::AlignTop);
    for (QPushButton* button : {cmdDeleteP, w.cmdClear[3], cmdSaveP[2]}) {
        button->setFixedWidth(px(1050));
        topButtons->addWidget(button);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(person);
    top->addStretch(1);
    top->addLayout(topButtons);

    auto* times = new QGridLayout;
    times->setHorizontalSpacing(px(90));
    times->setVerticalSpacing(px(30));
    TSLayOutWeekControls(times, week);
    times->addWidget(rowOf({cmdSaveP[0], cmdSaveP[1]}), 5, 0, 1, 2);
    times->setRowStretch(6, 1);

    auto* defaultWeek = new QVBoxLayout;
    defaultWeek->setSpacing(0);
    defaultWeek->addWidget(TSWeekHeading());
    defaultWeek->addWidget(grdSchedule);
    auto* middle = new QHBoxLayout;
    middle->addLayout(defaultWeek);
    middle->addSpacing(px(240));
    middle->addLayout(times);
    middle->addStretch(1);

    auto* exceptionWeek = new QVBoxLayout;
    exceptionWeek->setSpacing(0);
    exceptionWeek->addWidget(TSWeekHeading());
    exceptionWeek->addWidget(grdCalSchedule);
    auto* exceptionDates = new QVBoxLayout;
    exceptionDates->setSpacing(0);
    exceptionDates->addWidget(TSCaption(QStringLiteral("Exceptions to the Default Schedule")));
    exceptionDates->addWidget(grdScheduleDates);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(exceptionDates);
    bottom->addSpacing(px(240));
    bottom->addLayout(exceptionWeek);
    bottom->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(middle);
    right->addLayout(bottom);
    right->addWidget(rowOf({lblProviderID, lblWS, lblStartP, lblEndP, lblStartM, lblEndM}));
    right->addStretch(1);

    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(left);
    layout->addSpacing(px(240));
    layout->addLayout(right, 1);
}

void TSProvidersPart::connectHandlers()
{
    connect(lstProvider, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstProvider_Click();
    });
    for (int i = 0; i < 7; ++i) {
        // Every change of a box, by the user or by the tab's own procedures, keeps lblWS in step.
        connect(chkOnOff[i], &QCheckBox::toggled, this, [this, i] { chkOnOff_Click(i); });
        chkOnOff[i]->installEventFilter(&w);
    }
    for (int i = 0; i < 8; ++i)
        connect(cboTime[i], &QComboBox::activated, this, [this, i] { cboTime_Click(i); });
    connect(grdSchedule, &MSFlexGrid::Click, this, &TSProvidersPart::grdSchedule_Click);
    connect(grdScheduleDates, &MSFlexGrid::Click, this, &TSProvidersPart::grdScheduleDates_Click);
    for (int i = 0; i < 4; ++i)
        connect(cmdSaveP[i], &QPushButton::clicked, this, [this, i] { cmdSaveP_Click(i); });
    connect(cmdDeleteP, &QPushButton::clicked, this, &TSProvidersPart::cmdDeleteP_Click);
    connect(w.cmdClear[3], &QPushButton::clicked, this, [this] { w.cmdClear_Click(3); });
    const auto saveOnEnter = [this] { cmdSaveP[2]->setDefault(true); };
    connect(txtNameP, &QLineEdit::textEdited, this, saveOnEnter);
    connect(txtCommission, &QLineEdit::textEdited, this, saveOnEnter);
    connect(genderGroup, &QButtonGroup::idClicked, this, saveOnEnter);
    SelectAllOnFocus(txtNameP);
    SelectAllOnFocus(txtCommission);
    InstallKeyFilter(txtCommission, &AllowNumericKeys);
}

void TSProvidersPart::openProvidersTab()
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

void TSProvidersPart::GetProviders()
{
    const auto providers = w.readProviders();
    if (!providers)
        return;
    const QSignalBlocker blocker(lstProvider);
    lstProvider->clear();
    for (const NamedId& provider : *providers) {
        auto* item = new QListWidgetItem(provider.name, lstProvider);
        item->setData(Qt::UserRole, provider.id);
    }
}

void TSProvidersPart::lstProvider_Click()
{
    const QListWidgetItem* item = lstProvider->currentItem();
    if (!item)
        return;
    TSClearWeekRows(grdCalSchedule);
    GetProviderData(item->data(Qt::UserRole).toInt());
}

void TSProvidersPart::GetProviderData(qint32 providerId)
{
    TSStoreStatus status;
    const auto loaded = ::GetProviderData(providerId, &status);
    ReportTSStoreFailure(status);
    if (!loaded)
        return;
    const ProviderRecord& provider = loaded->provider;
    showProviderId(provider.providerId);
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
    w.keepEditor(frmTimedService::ProviderEditor);
}

void TSProvidersPart::showScheduleExceptions(const QList<ScheduleDates>& exceptions)
{
    grdScheduleDates->setRows(1);
    grdScheduleDates->setHighLight(false);
    QList<MSFlexGrid::RowFill> rows;
    for (const ScheduleDates& dates : exceptions)
        rows.append({{dates.startDate, dates.endDate, QString(), QString::number(dates.scheduleId)}});
    grdScheduleDates->AppendRows(rows);
}

void TSProvidersPart::chkOnOff_Click(int index)
{
    QString flags = mWorkDays.leftJustified(7, QLatin1Char('0'), true);
    flags[index] = chkOnOff[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    showWorkDays(flags);
}

void TSProvidersPart::cboTime_Click(int index)
{
    QLabel* const labels[] = {lblStartP, lblEndP, lblStartM, lblEndM};
    QString* const hours[] = {&mHours.workStart, &mHours.workEnd, &mHours.mealStart, &mHours.mealEnd};
    const int pair = index / 2;
    *hours[pair] = cboTime[2 * pair]->currentText() + QLatin1Char(':') + cboTime[2 * pair + 1]->currentText();
    labels[pair]->setText(*hours[pair]);
}

void TSProvidersPart::grdSchedule_Click()
{
    TSWeekGridClick(grdSchedule);
}

void TSProvidersPart::grdScheduleDates_Click()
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

void TSProvidersPart::cmdSaveP_Click(int index)
{
    if (w.tabRefusedAtClick(4))
        return;
    switch (index) {
    case 0:
        TSSetDay(grdSchedule, chkOnOff, mHours);
        break;
    case 1:
        TSSetAll(grdSchedule, chkOnOff, mHours);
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
        if (mProviderId > 0) {
            frmTSPSchedule schedules(w, &w);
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

bool TSProvidersPart::providerEntered(ProviderRecord& provider)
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
    provider.providerId = mProviderId;
    provider.name = txtNameP->text();
    provider.gender = optGender[1]->isChecked() ? 1 : 0;
    provider.commission = *commission;
    provider.week = TSWeekOfGrid(grdSchedule, mWorkDays);
    return true;
}

void TSProvidersPart::cmdDeleteP_Click()
{
    if (w.tabRefusedAtClick(4))
        return;
    const qint32 providerId = mProviderId;
    if (providerId <= 0) {
        Prompt::msgBox(QStringLiteral("Please select the Provider to Delete."));
        return;
    }
    if (!w.deleteDone(DeleteProvider(providerId), QStringLiteral("provider")))
        return;
    clearProviderFields();
    GetProviders();
}

void TSProvidersPart::clearProviderFields()
{
    showProviderId(0);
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
    showWorkDays(QStringLiteral("0000000"));
    TSClearWeekRows(grdSchedule);
    TSClearWeekRows(grdCalSchedule);
    grdScheduleDates->setRows(1);
    grdScheduleDates->setHighLight(false);
    txtNameP->setFocus();
    w.keepEditor(frmTimedService::ProviderEditor);
}

qint32 TSProvidersPart::scheduleProviderId() const
{
    return mProviderId;
}

void TSProvidersPart::showProviderId(qint32 providerId)
{
    mProviderId = providerId;
    lblProviderID->setText(QString::number(providerId));
}

void TSProvidersPart::showWorkDays(const QString& days)
{
    mWorkDays = days;
    lblWS->setText(days);
}

QString TSProvidersPart::scheduleProviderName() const
{
    return txtNameP->text();
}
