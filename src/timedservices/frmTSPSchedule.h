#pragma once

#include "TimedServiceRecords.h"
#include "WeekSchedule.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The "AddOns" right of the timed-services tabs that keep services and providers and purge old
// bookings, which this window's providers tab needs too; their deletes ask it again when they run.
inline constexpr qint16 kTSMaintenanceRight = 14;
inline const QString kTSTabRefusal = QStringLiteral("You are not authorized to access this tab.");

// What the scheduling-exceptions window reads from and gives back to the providers tab.
class TSScheduleProviderTab
{
public:
    virtual ~TSScheduleProviderTab() = default;
    // The provider on the tab and its name as typed there.
    virtual qint32 scheduleProviderId() const = 0;
    virtual QString scheduleProviderName() const = 0;
    // The provider's dated exceptions changed: the tab lists them again.
    virtual void showScheduleExceptions(const QList<ScheduleDates>& exceptions) = 0;
};

// "Maintain Scheduling Exceptions": one provider's master schedules and dated exceptions, the
// editor of their week, and the rotation that lays the masters over a number of weeks.
class frmTSPSchedule : public QDialog
{
    Q_OBJECT

public:
    explicit frmTSPSchedule(TSScheduleProviderTab& providerTab, QWidget* parent = nullptr);
    ~frmTSPSchedule() override;

    void Form_Load();
    void FormatScheduleGrids();
    void cboTime_Click(int index);
    void chkOnOff_Click(int index);
    // 0 Set Day, 1 Set All, 2 Save Schedule Exceptions, 3 Save Master Schedule, 4 Rotate.
    void cmdSaveP_Click(int index);
    // 0 the exception, 1 the master.
    void cmdDelete_Click(int index);
    void cmdClear_Click();
    void cmdClose_Click();
    void grdMPS_Click();
    void grdScheduleDates_Click();
    void grdCalSchedule_Click();
    void picDropDown_Click(int index);
    void txtSelect_Change(int index);
    void imgLogo_Click();

    // The lists: both of this window, or the exceptions here and on the providers tab.
    void GetProviderSchedules(qint32 providerId);
    void BuildScheduleGrids();
    // Loads one master or exception into the editor.
    void GetProviderScheduleDetail(qint32 scheduleKey);
    // 0, or the number of the error that kept the row.
    int DeleteProviderSchedule(qint32 scheduleKey);

    // The running program's name; the logo opens the About window only in "Kestal". Tests replace it.
    static std::function<QString()>& programName();

    ClickLabel* imgLogo = nullptr;
    QLabel* lblName = nullptr;
    MSFlexGrid* grdMPS = nullptr;
    MSFlexGrid* grdScheduleDates = nullptr;
    MSFlexGrid* grdCalSchedule = nullptr;
    QLineEdit* txtMPS = nullptr;
    QLineEdit* txtWeeks = nullptr;
    std::array<QLineEdit*, 3> txtSelect{};    // 0 starting date, 1 through date, 2 weeks starting on
    std::array<ClickLabel*, 3> picDropDown{}; // beside the date boxes
    std::array<QPushButton*, 5> cmdSaveP{};
    std::array<QPushButton*, 2> cmdDelete{};
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* picSFrame = nullptr;
    std::array<QCheckBox*, 7> chkOnOff{};
    std::array<QFrame*, 7> shpSchedule{};
    std::array<QComboBox*, 8> cboTime{};
    QLabel* lblWS = nullptr;
    QLabel* lblStartP = nullptr;
    QLabel* lblEndP = nullptr;
    QLabel* lblStartM = nullptr;
    QLabel* lblEndM = nullptr;
    QLabel* lblMPS = nullptr;
    QLabel* lblPScheduleID = nullptr;
    // The exception or master shown (0 for none), the days the edited week works ("1" a day, Sunday
    // first) and the hours picked in the time boxes; the hidden labels are written from them.
    qint32 mScheduleId = 0;
    qint32 mMasterId = 0;
    QString mWorkDays = QStringLiteral("0000000");
    DayHours mHours{QStringLiteral("12:00"), QStringLiteral("12:00"), QStringLiteral("12:00"), QStringLiteral("12:00")};
    void showScheduleId(qint32 scheduleId);
    void showMasterId(qint32 masterId);
    void showWorkDays(const QString& days);

    // A week, dates or master name typed into the editor and not saved yet.
    bool hasUnsavedChanges() const { return editorValues() != mSavedValues; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the editor shows of what its Saves store; keepEditor remembers it as saved.
    QStringList editorValues() const;
    void keepEditor() { mSavedValues = editorValues(); }
    // Saves as an exception, or as a master when a master is loaded or only a name was typed.
    bool saveEditor();
    void buildWindow();
    void connectHandlers();
    void saveException();
    void saveMaster();
    void rotateMasters();
    // Selects the clicked data row of a list; false for the heading or an empty list.
    static bool selectListRow(MSFlexGrid* list);
    void lockDates(bool locked);
    WeekSchedule editedWeek() const;

    TSScheduleProviderTab& mProviderTab;
    // The loaded exception has no end: a save with the through date still empty keeps it open.
    bool mOpenEnded = false;
    qint32 mScheduleVersion = 0; // of the master or exception shown, for the next save
    // Another desk changed the schedule since it was shown: offers to show it as now stored.
    void offerStoredSchedule(qint32 scheduleId);
    QStringList mSavedValues;
    bool mClosing = false;
};
