#pragma once

#include "WeekSchedule.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class frmTimedService;
class MSFlexGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct ProviderRecord;
struct ScheduleDates;

// The "Maintain Providers" tab of the timed-services window: the provider list, name, gender,
// commission, the default week and the exceptions to it. The window's handlers of these controls,
// and its side of the scheduling-exceptions window, hand over to the part.
class TSProvidersPart : public QObject
{
public:
    explicit TSProvidersPart(frmTimedService& frame);
    ~TSProvidersPart() override;

    // The tab's controls into its frame; its Clear button is the window's cmdClear(3).
    void build(QFrame* frame);
    void connectHandlers();
    // The tab as it opens: the week's times chosen, the providers listed once.
    void openProvidersTab();

    void lstProvider_Click();
    void chkOnOff_Click(int index);
    void cboTime_Click(int index);
    void grdSchedule_Click();
    void grdScheduleDates_Click();
    void cmdSaveP_Click(int index);
    void cmdDeleteP_Click();
    void clearProviderFields();
    // Lists every provider.
    void GetProviders();
    qint32 scheduleProviderId() const;
    QString scheduleProviderName() const;
    void showScheduleExceptions(const QList<ScheduleDates>& exceptions);

    QListWidget* lstProvider = nullptr;
    QLineEdit* txtNameP = nullptr;
    std::array<QRadioButton*, 2> optGender{};
    QButtonGroup* genderGroup = nullptr;
    QLineEdit* txtCommission = nullptr;
    QPushButton* cmdDeleteP = nullptr;
    std::array<QPushButton*, 4> cmdSaveP{}; // 0 Set Day, 1 Set All, 2 Save, 3 Set Schedule Exceptions
    MSFlexGrid* grdSchedule = nullptr;
    QFrame* picSFrame = nullptr;
    std::array<QCheckBox*, 7> chkOnOff{};
    std::array<QFrame*, 7> shpSchedule{};
    std::array<QComboBox*, 8> cboTime{};
    MSFlexGrid* grdScheduleDates = nullptr;
    MSFlexGrid* grdCalSchedule = nullptr;
    QLabel* lblProviderID = nullptr;
    QLabel* lblWS = nullptr;
    QLabel* lblStartP = nullptr;
    QLabel* lblEndP = nullptr;
    QLabel* lblStartM = nullptr;
    QLabel* lblEndM = nullptr;
    qint32 mProviderVersion = 0; // of the provider as shown
    // The provider shown (0 for a new one), the days its week works ("1" a day, Sunday first) and the
    // hours picked in the time boxes; the hidden labels are written from them.
    qint32 mProviderId = 0;
    QString mWorkDays = QStringLiteral("0000000");
    DayHours mHours{QStringLiteral("12:00"), QStringLiteral("12:00"), QStringLiteral("12:00"), QStringLiteral("12:00")};
    void showProviderId(qint32 providerId);
    void showWorkDays(const QString& days);

private:
    void GetProviderData(qint32 providerId);
    bool providerEntered(ProviderRecord& provider);

    frmTimedService& w;
};
