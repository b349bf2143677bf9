#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class frmQuickViewer;

// The reminder time as the pane shows it ("09:30 PM") and as it is stored ("21:30"); an empty
// text for a time that does not read.
QString ReminderTimeStored(const QString& shown);
QString ReminderTimeShown(const QString& stored);

// The master task list pane of the quick viewer (frame 5): the recurring tasks and the editor of
// one task, with the one-time task that goes to today's list only. The window's own controls of
// the pane (grid, category, assignee, recipient, time label, Save and Delete) are used as they are.
class MasterTaskPane : public QObject
{
    Q_OBJECT
public:
    // The window's pane, built into its frame the first time it is asked for.
    static MasterTaskPane* of(frmQuickViewer& window);

    QPlainTextEdit* txtTask = nullptr;
    QLineEdit* txtSequence = nullptr;
    std::array<QGroupBox*, 4> fraFramer{};
    std::array<QRadioButton*, 4> optRecur{};
    std::array<QCheckBox*, 7> chkWorkSchedule{};
    QLabel* lblWorkSchedule = nullptr;
    QLineEdit* txtDayOfMonth = nullptr;
    QComboBox* cboMonth = nullptr;
    QLineEdit* txtDay = nullptr;
    std::array<QComboBox*, 3> cboTime{};
    QLabel* lblMasterID = nullptr;
    QPushButton* cmdClearLabel = nullptr; // index 2 of the window's array
    QPushButton* cmdResequence = nullptr;
    QPushButton* cmdOneTimeTask = nullptr;
    QPushButton* cmdOther = nullptr;

    // Opening the pane, after the window filled the category, assignee and recipient lists.
    void Open();
    void GetTaskMasters();
    // Sets the time lists from the reminder time kept.
    void SetTimeCombos();
    // The chosen task, 0 for a new one; lblMasterID shows it.
    qint32 masterId() const { return m_masterId; }
    void setMasterId(qint32 masterId);
    // The reminder time as shown ("09:37 AM"), to the minute; the window's time label shows it and
    // the save stores it.
    const QString& reminderTime() const { return m_reminderTime; }
    void setReminderTime(const QString& shown);
    // The days of a weekly task, Sunday first, "1" for a day chosen; lblWorkSchedule shows it.
    const QString& workSchedule() const { return m_workSchedule; }
    void grdTaskMaster_DblClick();
    void optRecur_Click(int index);
    void chkWorkSchedule_Click(int index);
    void cboTime_Click(int index);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClearLabel_Click();
    void cmdResequence_Click();
    void cmdOneTimeTask_Click();
    void cmdOther_Click();
    void cboTaskType_Click();
    void cboTaskType_KeyPress(int& keyAscii);
    // Asks before a task typed, or a chosen one changed, is dropped; Yes saves it. False keeps
    // the editor as it is.
    bool mayLeaveTask();

private:
    explicit MasterTaskPane(frmQuickViewer& window);
    void build();
    void makeSaveDefault();
    // The initials between "(" and ")" of the chosen assignee; empty when none is chosen.
    QString chosenInitials() const;
    // The first failing check of the editor with its message and the control to focus.
    bool checkRecurrence();
    bool checkTask(QString* initials);
    // The refusal of a task without a category; with none to choose from yet, where they are added.
    QString taskCategoryRefusal() const;

    QStringList taskValues() const;
    void keepShownTask();

    frmQuickViewer& w;
    bool mSettingTime = false;
    bool mResequenceBusy = false;
    // The row versions of the listed tasks, and of the one shown for a change.
    QHash<qint32, qint32> m_taskVersions;
    qint32 m_shownTaskVersion = 0;
    QStringList mShownTask;
    qint32 m_masterId = 0;
    QString m_reminderTime;
    QString m_workSchedule = QStringLiteral("0000000");
};
