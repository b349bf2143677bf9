#pragma once

#include "TaskListStore.h"

#include <logbook/LogbookEntry.h>

#include <QDate>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmQuickViewer;

// Where the box that shows a long description (column 2) or note (column 6) in full goes, in
// twips against the grid's left edge and the cell's top: as wide as the text plus a margin, at
// most 6600, growing a line for every 6600 beyond; its right edge stays put.
QRect TaskOverlayGeometry(int col, int textWidthTwips, int cellTopTwips);

// The task list pane of the quick viewer (frame 4): one day's tasks, the editor that saves or
// resets a task's state, the day buttons, the archive of past days and the category filter.
class TaskListPane : public QObject
{
    Q_OBJECT
public:
    // The window's pane, built into its frame the first time it is asked for.
    static TaskListPane* of(frmQuickViewer& window);

    QPushButton* cmdWhich = nullptr;
    QPushButton* cmdGetATasks = nullptr;
    QLabel* lblTask = nullptr;
    QLabel* lblWarning = nullptr;
    QCheckBox* chkComplete = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblStatusID = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPlainTextEdit* txtOverlay = nullptr;

    // Opening the pane: today's tasks of every category, the category filter empty.
    void Open();
    // Closing it: back on today's list when it shows yesterday's.
    void Leave();
    void GetTheTasks(const QString& day, const QString& category);
    void GetTheTasksByDate(const QDate& date, const QString& category);
    void ClearTaskStatus();
    // Asks before a chosen task's changes not yet saved are dropped; Yes saves them, No clears
    // them. False keeps the task as it is.
    bool mayLeaveTask();
    void grdTaskStatus_DblClick();
    void grdTaskStatus_Click();
    void grdTaskStatus_MouseMove();
    void chkComplete_Click();
    void txtNotes_Change();
    void cmdSave_Click();
    void cmdUndo_Click();
    void cmdToday_Click(int index);
    // Switches between the day's list and the archive of past days; the caption shows the choice.
    void cmdWhich_Click();
    // Whether the pane shows the day's list (Current) or the archive of past days.
    LogSource which() const { return m_which; }
    void cmdGetATasks_Click();
    void cboCategory_Click();
    void imgClear_DblClick();

    // The row the next load makes current (the one above the task last taken); 0 for none.
    int pickIndex() const { return mPickIndex; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TaskListPane(frmQuickViewer& window);
    void build();
    void fill(const std::optional<QList<TaskDayRow>>& rows);
    void reload();
    void changed();

    frmQuickViewer& w;
    // The switch's choice; cmdWhich's caption is written from it.
    LogSource m_which = LogSource::Current;
    // The chosen task's status row, 0 for none; lblStatusID shows it.
    qint32 m_statusId = 0;
    void setStatusId(qint32 statusId);
    QLabel* lblArchiveNote = nullptr;
    int mPickIndex = 0;
};

// Plugs the task list and master task list panes into the quick viewer's pane hooks.
void InstallTaskPanes();
