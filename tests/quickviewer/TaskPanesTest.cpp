#include <quickviewer/MasterTaskPane.h>
#include <quickviewer/TaskListPane.h>
#include <quickviewer/frmQuickViewer.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"
#include "PickListEdit.h"

#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

const QDateTime kTaskPanesNow(QDate(2026, 1, 14), QTime(9, 37));
const QString kTaskPanesToday = QStringLiteral("2026/01/14");

class TaskPanesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([this] { return m_now; });
        InstallTaskPanes();
        StoreLogonFlags(true, gRestricted);
        gConciergeName = QStringLiteral("Ann Member");
        gConciergeInitials = QStringLiteral("AM");
        for (const char* name : {"Ann Member|AM", "Bob King|BK"}) {
            const QStringList parts = QString::fromLatin1(name).split(QLatin1Char('|'));
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (Zedodidur, Initials, Status) VALUES (?, ?, 'A')"),
                                  {parts[0], parts[1]}));
        }
        for (const char* category : {"Bell", "Desk"}) {
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('TaskType', ?)"),
                                  {QLatin1String(category)}));
        }
    }
    void TearDown() override
    {
        m_window.reset();
        quickViewerPanes() = QuickViewerPanes();
        Clock::setNow(nullptr);
        gSession.clearLogon();
        DbTest::TearDown();
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    frmQuickViewer& window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmQuickViewer>();
            m_window->Form_Load();
        }
        return *m_window;
    }
    MasterTaskPane& openMaster()
    {
        window().lblFramed_Click(4);
        return *MasterTaskPane::of(window());
    }
    TaskListPane& openList()
    {
        window().lblFramed_Click(1);
        return *TaskListPane::of(window());
    }
    qint32 addRow(const QString& description, const QString& assigned = QString(),
                  const QVariant& completedBy = QVariant(), const QString& date = kTaskPanesToday)
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO TaskStatus (TaskID, Sequence, Category, Description, TaskDate, "
                                                     "Initials, Completed, CompletedBy) VALUES (1, ?, 'Desk', ?, ?, ?, 'No', ?) "
                                                     "RETURNING StatusID"),
                                      {++m_sequence, description, date, assigned, completedBy});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    QDateTime m_now = kTaskPanesNow;
    int m_sequence = 0;
    std::unique_ptr<frmQuickViewer> m_window;
};

TEST_P(TaskPanesTest, MasterEditorChecksInOrderWithTheTexts)
{
    struct Case
    {
        const char* name;
        int recurrence;
        std::function<void(MasterTaskPane&)> fill;
        const char* message; // nullptr: saved
        QDate today;
    };
    auto weekday = [](MasterTaskPane& p) { p.chkWorkSchedule[1]->click(); };
    auto monthDay = [](const char* day) { return [day](MasterTaskPane& p) { p.txtDayOfMonth->setText(QLatin1String(day)); }; };
    auto yearDay = [](int month, const char* day) {
        return [month, day](MasterTaskPane& p) {
            p.cboMonth->setCurrentIndex(month - 1);
            p.txtDay->setText(QLatin1String(day));
        };
    };
    const QDate common(2026, 1, 14);
    const QDate leap(2028, 1, 14);
    const Case cases[] = {
        {"daily", 0, [](MasterTaskPane&) {}, nullptr, common},
        {"weekly none", 1, [](MasterTaskPane&) {}, "Please select the Day(s) of the Week for this task.", common},
        {"weekly Monday", 1, weekday, nullptr, common},
        {"monthly empty", 2, monthDay(""), "Please enter the day of the month this event occurs.", common},
        {"monthly 99", 2, monthDay("99"), nullptr, common},
        {"monthly 31", 2, monthDay("31"), nullptr, common},
        {"monthly 0", 2, monthDay("0"), "The day of the month must be a number between 1 and 31, or 99.", common},
        {"monthly 45", 2, monthDay("45"), "The day of the month must be a number between 1 and 31, or 99.", common},
        {"yearly no month", 3, [](MasterTaskPane& p) { p.txtDay->setText(QStringLiteral("3")); },
         "Please select the month for this task.", common},
        {"yearly no day", 3, yearDay(4, ""), "Please enter the day of the month this event occurs.", common},
        {"April 31", 3, yearDay(4, "31"), "The day of the month must be a number between 1 and 30.", common},
        {"April 30", 3, yearDay(4, "30"), nullptr, common},
        {"February 29 common", 3, yearDay(2, "29"), "The day of the month must be a number between 1 and 28.", common},
        {"February 29 leap", 3, yearDay(2, "29"), nullptr, leap},
        {"February 30 leap", 3, yearDay(2, "30"), "The day of the month must be a number between 1 and 28.", leap},
    };
    for (const Case& c : cases) {
        m_now = QDateTime(c.today, QTime(9, 37));
        MasterTaskPane& pane = openMaster();
        pane.optRecur_Click(c.recurrence);
        for (QCheckBox* box : pane.chkWorkSchedule) {
            if (box->isChecked())
                box->click();
        }
        pane.txtDayOfMonth->clear();
        pane.txtDay->clear();
        pane.cboMonth->setCurrentIndex(-1);
        c.fill(pane);
        pane.txtTask->setPlainText(QStringLiteral("Task ") + QLatin1String(c.name));
        choose(window().cboTaskType, QStringLiteral("Desk"));
        prompt.clear();
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        window().cmdSave_Click(2);
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.name;
        EXPECT_EQ(pane.txtTask->toPlainText().isEmpty(), !c.message) << c.name;
        // A refused task is still typing: the pane's Close asks, and No drops it.
        prompt.clear();
        if (c.message)
            prompt.answer(Prompt::Answer::No);
        window().cmdClose_Click(2);
        EXPECT_EQ(prompt.messages().size(), c.message ? 1 : 0) << c.name;
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Recurrence, TaskDoW, TaskMonth, TaskDay FROM TaskMaster ORDER BY MasterID")),
              TextList({"Daily|SunMonTueWedThuFriSat|0|0", "Weekly|Mon|0|0", "Monthly||0|99", "Monthly||0|31",
                        "Yearly||4|30", "Yearly||2|29"}));
    // Description and category come after the recurrence, in that order.
    MasterTaskPane& pane = openMaster();
    pane.optRecur_Click(0);
    pane.txtTask->setPlainText(QStringLiteral("   "));
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    window().cmdSave_Click(2);
    pane.txtTask->setPlainText(QStringLiteral("Count the | floats & keys "));
    window().cboTaskType->setCurrentIndex(-1);
    window().cboTaskType->setEditText(QString());
    window().cmdSave_Click(2);
    EXPECT_EQ(prompt.texts().mid(prompt.texts().size() - 2),
              TextList({"Please describe this task.", "Please select a category for this task."}));
    EXPECT_EQ(pane.txtTask->toPlainText(), QStringLiteral("Count the ! floats and keys"));
}

TEST_P(TaskPanesTest, ReminderTimeComesFromTheLabelAndEveryTimePartIsNeeded)
{
    MasterTaskPane& pane = openMaster();
    frmQuickViewer& w = window();
    EXPECT_EQ(w.lblTime->text(), QStringLiteral("09:37 AM"));
    EXPECT_EQ(pane.cboTime[0]->currentText(), QStringLiteral("09"));
    EXPECT_EQ(pane.cboTime[1]->currentText(), QStringLiteral("30"));
    EXPECT_EQ(pane.cboTime[2]->currentText(), QStringLiteral("AM"));
    auto saveWith = [&](const QString& recipient, const std::function<void()>& touch) {
        pane.txtTask->setPlainText(recipient);
        choose(w.cboTaskType, QStringLiteral("Bell"));
        choose(w.cboConcierges, recipient);
        touch();
        w.cmdSave_Click(2);
    };
    saveWith(QStringLiteral("Bob King"), [] {});
    // The pane keeps the time to the minute; the combos showed it rounded.
    pane.setReminderTime(QStringLiteral("09:37 AM"));
    pane.SetTimeCombos();
    saveWith(QStringLiteral("*All QR Users"), [&] {
        pane.cboTime[0]->setCurrentIndex(pane.cboTime[0]->findText(QStringLiteral("12")));
        pane.cboTime[1]->setCurrentIndex(pane.cboTime[1]->findText(QStringLiteral("50")));
        pane.cboTime[2]->setCurrentIndex(1);
    });
    EXPECT_EQ(w.lblTime->text(), QStringLiteral("12:50 PM"));
    // Clear took the time lists' choice away: a missing part is refused.
    prompt.answer(Prompt::Answer::Ok);
    saveWith(QStringLiteral("Ann Member"), [&] {
        pane.cboTime[0]->setCurrentIndex(3);
        pane.cboTime[1]->setCurrentIndex(0);
    });
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter a valid Time for message to be delivered.  Thank you.")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Description, MessageGroup, MessageTime FROM TaskMaster ORDER BY MasterID")),
              TextList({"Bob King|Bob King|09:37", "*All QR Users|*All QR Users|12:50"}));
    EXPECT_EQ(ReminderTimeStored(QStringLiteral("12:05 AM")), QStringLiteral("00:05"));
    EXPECT_EQ(ReminderTimeShown(QStringLiteral("21:30")), QStringLiteral("09:30 PM"));
}

TEST_P(TaskPanesTest, PickingATaskFillsTheEditorAndClearKeepsTheRecurrence)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, Initials, TaskDoW, "
                                               "TaskMonth, TaskDay, Sequence, MessageGroup, MessageTime) VALUES "
                                               "('Weekly', 'desk', 'Polish the brass', 'bk', 'MonFri', 0, 0, 7, 'Bob King', '21:30'), "
                                               "('Yearly', 'Bell', 'Gone staff', 'ZZ', '', 3, 17, 2, '', '')")));
    const qint32 first = Sql::scalar(db(), QStringLiteral("SELECT MIN(MasterID) FROM TaskMaster"))->toInt();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                               "VALUES (?, 'T', 1, ' and the rails')"),
                          {first}));
    MasterTaskPane& pane = openMaster();
    frmQuickViewer& w = window();
    ASSERT_EQ(w.grdTaskMaster->Rows(), 3);
    EXPECT_EQ(w.grdTaskMaster->TextMatrix(1, 4), QStringLiteral("Polish the brass and the rails"));
    QStringList hidden;
    for (int col = 6; col < 12; ++col)
        hidden << w.grdTaskMaster->TextMatrix(2, col);
    EXPECT_EQ(hidden.mid(1), TextList({"", "3", "17", "", ""}));
    w.grdTaskMaster->setMouseCell(1, 2);
    pane.grdTaskMaster_DblClick();
    EXPECT_TRUE(pane.optRecur[1]->isChecked());
    EXPECT_EQ(w.mTaskRecurrence, QStringLiteral("Weekly"));
    EXPECT_TRUE(pane.fraFramer[1]->isVisibleTo(w.fraFrame[5]));
    EXPECT_EQ(pane.workSchedule(), QStringLiteral("0100010"));
    EXPECT_EQ(pane.lblWorkSchedule->text(), pane.workSchedule());
    EXPECT_EQ(w.cboConcierge->currentText(), QStringLiteral("Bob King (BK)"));
    EXPECT_EQ(w.cboConcierges->currentText(), QStringLiteral("Bob King"));
    EXPECT_EQ(w.lblTime->text(), QStringLiteral("09:30 PM"));
    EXPECT_EQ(pane.cboTime[0]->currentText(), QStringLiteral("09"));
    EXPECT_EQ(w.cboTaskType->currentText(), QStringLiteral("Desk"));
    EXPECT_EQ(pane.txtTask->toPlainText(), QStringLiteral("Polish the brass and the rails"));
    EXPECT_EQ(pane.txtSequence->text(), QStringLiteral("7"));
    EXPECT_EQ(pane.masterId(), first);
    EXPECT_EQ(pane.lblMasterID->text(), QString::number(first));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-mastertasks-weekly"));
    // An assignee no longer listed leaves the choice; no reminder clears the recipient.
    w.grdTaskMaster->setMouseCell(2, 0);
    pane.grdTaskMaster_DblClick();
    EXPECT_EQ(w.cboConcierge->currentText(), QStringLiteral("Bob King (BK)"));
    EXPECT_EQ(w.cboConcierges->currentIndex(), -1);
    EXPECT_EQ(w.lblTime->text(), QStringLiteral("09:37 AM"));
    EXPECT_EQ(pane.cboMonth->currentText(), QStringLiteral("Mar"));
    EXPECT_EQ(pane.txtDay->text(), QStringLiteral("17"));
    // Clear keeps recurrence, category and assignee for the next task.
    pane.cmdClearLabel_Click();
    EXPECT_EQ(pane.lblMasterID->text(), QStringLiteral("0"));
    EXPECT_TRUE(pane.txtTask->toPlainText().isEmpty());
    EXPECT_EQ(w.mTaskRecurrence, QStringLiteral("Yearly"));
    EXPECT_EQ(w.cboTaskType->currentText(), QStringLiteral("Bell"));
    EXPECT_EQ(w.cboConcierge->currentText(), QStringLiteral("Bob King (BK)"));
    EXPECT_EQ(pane.cboTime[0]->currentIndex(), -1);
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-mastertasks"));
    pane.cmdResequence_Click();
    EXPECT_EQ(w.grdTaskMaster->TextMatrix(1, 1), QStringLiteral("10"));
    EXPECT_EQ(w.grdTaskMaster->TextMatrix(2, 1), QStringLiteral("10"));
}

TEST_P(TaskPanesTest, DeleteAsksAndAFailedSaveOrDeleteKeepsTheEditor)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, TaskDoW) "
                                               "VALUES ('Daily', 'Desk', 'Water plants', 'SunMonTueWedThuFriSat')")));
    MasterTaskPane& pane = openMaster();
    frmQuickViewer& w = window();
    prompt.answer(Prompt::Answer::Ok);
    w.cmdDelete_Click(2);
    w.grdTaskMaster->setMouseCell(1, 0);
    pane.grdTaskMaster_DblClick();
    prompt.answer(Prompt::Answer::No);
    w.cmdDelete_Click(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TaskMaster")), QStringList{QStringLiteral("1")});
    pane.txtTask->setPlainText(QString(120, QLatin1Char('w')));
    {
        const MissingTable away(db(), QStringLiteral("EvConText"));
        prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        w.cmdSave_Click(2);
        w.cmdDelete_Click(2);
    }
    ASSERT_EQ(prompt.messages().size(), 5);
    EXPECT_TRUE(prompt.texts().at(2).contains(QStringLiteral("SaveTaskMaster of Module modDatabaseQV")));
    EXPECT_TRUE(prompt.texts().at(4).contains(QStringLiteral("DeleteTaskMaster of Module modDatabaseQV")));
    EXPECT_EQ(pane.txtTask->toPlainText(), QString(120, QLatin1Char('w')));
    EXPECT_NE(pane.lblMasterID->text(), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Description FROM TaskMaster")), QStringList{QStringLiteral("Water plants")});
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDelete_Click(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TaskMaster")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(w.grdTaskMaster->Rows(), 1);
    EXPECT_EQ(pane.masterId(), 0);
    EXPECT_EQ(pane.lblMasterID->text(), QStringLiteral("0"));
}

TEST_P(TaskPanesTest, TheTaskKeptNotItsHiddenLabelIsWhatDeleteRemoves)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, TaskDoW) "
                                               "VALUES ('Daily', 'Desk', 'Water plants', 'SunMonTueWedThuFriSat'), "
                                               "('Daily', 'Desk', 'Wind the clock', 'SunMonTueWedThuFriSat')")));
    const qint32 clock = Sql::scalar(db(), QStringLiteral("SELECT MAX(MasterID) FROM TaskMaster"))->toInt();
    MasterTaskPane& pane = openMaster();
    pane.setMasterId(clock);
    EXPECT_EQ(pane.lblMasterID->text(), QString::number(clock));
    // What the hidden label says is only shown: the task kept is the one deleted.
    pane.lblMasterID->setText(QStringLiteral("0"));
    prompt.answer(Prompt::Answer::Yes);
    window().cmdDelete_Click(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Description FROM TaskMaster")), QStringList{QStringLiteral("Water plants")});
}

TEST_P(TaskPanesTest, TakingAndSavingTasksByWhoSavedThemLast)
{
    struct Case
    {
        const char* name;
        const char* assigned;
        QVariant completedBy;
        bool taken, warning, reset;
    };
    const Case cases[] = {
        {"own saved", "", QStringLiteral("am"), true, false, true},
        {"another's saved", "AM", QStringLiteral("BK"), false, false, false},
        {"another's assigned", "BK", QVariant(), true, true, false},
        {"unassigned", "", QVariant(), true, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM TaskStatus")));
        for (int i = 0; i < 4; ++i)
            addRow(QStringLiteral("Filler %1").arg(i));
        addRow(QStringLiteral("The task"), QLatin1String(c.assigned), c.completedBy);
        TaskListPane& pane = openList();
        frmQuickViewer& w = window();
        MSFlexGrid* grid = w.grdTaskStatus;
        const int row = 5;
        ASSERT_EQ(grid->TextMatrix(row, 2), QStringLiteral("The task")) << c.name;
        grid->setMouseCell(row, 2);
        pane.grdTaskStatus_DblClick();
        EXPECT_EQ(pane.lblStatusID->text() != QLatin1String("0"), c.taken) << c.name;
        EXPECT_EQ(pane.lblTask->text(), c.taken ? QStringLiteral("The task") : QString()) << c.name;
        EXPECT_EQ(pane.lblWarning->isVisibleTo(w.fraFrame[4]), c.warning) << c.name;
        EXPECT_EQ(pane.cmdUndo->isVisibleTo(w.fraFrame[4]), c.reset) << c.name;
        EXPECT_EQ(grid->HighLight(), c.taken) << c.name;
        EXPECT_FALSE(w.cmdSave[3]->isEnabled());
        if (c.warning)
            SaveWindowShot(&w, QStringLiteral("frmQuickViewer-tasklist-taken"));
        if (!c.taken) {
            w.cmdClose_Click(3);
            continue;
        }
        // Not done without a note is refused; with a note it is saved.
        pane.chkComplete->setChecked(false);
        pane.chkComplete_Click();
        pane.txtNotes->setText(QStringLiteral("  "));
        prompt.answer(Prompt::Answer::Ok);
        w.cmdSave_Click(3);
        EXPECT_EQ(prompt.texts().last(), QStringLiteral("If the Task is not marked as complete\nyou must enter a note to explain."));
        EXPECT_NE(pane.lblStatusID->text(), QStringLiteral("0"));
        pane.txtNotes->setText(QStringLiteral("Waiting for parts"));
        pane.txtNotes_Change();
        EXPECT_TRUE(w.cmdSave[3]->isEnabled());
        w.cmdSave_Click(3);
        EXPECT_EQ(rows(QStringLiteral("SELECT Completed, CompletedBy, CompletionDateTime, TaskNotes FROM TaskStatus "
                                      "WHERE Description = 'The task'")),
                  QStringList{QStringLiteral("No|AM|2026/01/14 09:37|Waiting for parts")})
            << c.name;
        EXPECT_EQ(pane.lblStatusID->text(), QStringLiteral("0"));
        // The row above the one taken is current after the reload.
        EXPECT_EQ(grid->Row(), row - 1) << c.name;
        EXPECT_FALSE(grid->HighLight());
        w.cmdClose_Click(3);
    }
    // The remembered row (4) is clamped to a shorter list, and an empty list has no current row.
    TaskListPane& pane = openList();
    frmQuickViewer& w = window();
    ASSERT_EQ(pane.pickIndex(), 4);
    choose(w.cboCategory, QStringLiteral("Bell"));
    pane.cboCategory_Click();
    EXPECT_EQ(w.grdTaskStatus->Rows(), 1);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TaskStatus SET Category = 'Bell' WHERE Description LIKE 'Filler%'")));
    pane.cboCategory_Click();
    EXPECT_EQ(w.grdTaskStatus->Rows(), 5);
    EXPECT_EQ(w.grdTaskStatus->Row(), 4);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TaskStatus SET Category = 'Desk' WHERE Description <> 'Filler 0'")));
    pane.cboCategory_Click();
    EXPECT_EQ(w.grdTaskStatus->Rows(), 2);
    EXPECT_EQ(w.grdTaskStatus->Row(), 1);
}

TEST_P(TaskPanesTest, AnotherDeskSavingFirstIsToldAndResetStaysWithTheOwner)
{
    const qint32 id = addRow(QStringLiteral("Shared"));
    TaskListPane& pane = openList();
    frmQuickViewer& w = window();
    w.grdTaskStatus->setMouseCell(1, 0);
    pane.grdTaskStatus_DblClick();
    pane.chkComplete->setChecked(true);
    pane.chkComplete_Click();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TaskStatus SET CompletedBy = 'BK', Completed = 'Yes' WHERE StatusID = ?"),
                          {id}));
    prompt.answer(Prompt::Answer::Ok);
    w.cmdSave_Click(3);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("This Task has been updated by another user.")});
    EXPECT_EQ(w.grdTaskStatus->TextMatrix(1, 4), QStringLiteral("BK"));
    // Reset of the user's own save.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TaskStatus SET CompletedBy = 'AM', TaskNotes = 'n' WHERE StatusID = ?"),
                          {id}));
    pane.GetTheTasks(QStringLiteral("Today"), QStringLiteral("All"));
    pane.grdTaskStatus_DblClick();
    ASSERT_TRUE(pane.cmdUndo->isVisibleTo(w.fraFrame[4]));
    prompt.answer(Prompt::Answer::No);
    pane.cmdUndo_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Completed FROM TaskStatus")), QStringList{QStringLiteral("Yes")});
    prompt.answer(Prompt::Answer::Yes);
    pane.cmdUndo_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Completed, CompletedBy, CompletionDateTime, TaskNotes FROM TaskStatus")),
              QStringList{QStringLiteral("No||2026/01/14 09:37|")});
    EXPECT_EQ(w.grdTaskStatus->TextMatrix(1, 0), QStringLiteral("No"));
}

TEST_P(TaskPanesTest, DaysArchiveAndCategoryFilter)
{
    addRow(QStringLiteral("today desk"));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO TaskStatus (TaskID, Category, Description, TaskDate, Completed) "
                                               "VALUES (2, 'Bell', 'today bell', '2026/01/14', 'No'), "
                                               "(3, 'Desk', 'yesterday', '2026/01/13', 'No'), "
                                               "(4, 'Desk', 'thirty-one back', '2025/12/14', 'No')")));
    TaskListPane& pane = openList();
    frmQuickViewer& w = window();
    MSFlexGrid* grid = w.grdTaskStatus;
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(w.cboCategory->count(), 2);
    EXPECT_EQ(w.cboCategory->currentIndex(), -1);
    choose(w.cboCategory, QStringLiteral("Bell"));
    pane.cboCategory_Click();
    EXPECT_EQ(w.mTaskListCategory, QStringLiteral("Bell"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("today bell"));
    pane.imgClear_DblClick();
    EXPECT_EQ(w.mTaskListCategory, QStringLiteral("All"));
    EXPECT_EQ(grid->Rows(), 3);

    // Yesterday: Save shows only with the site option; closing goes back to today.
    for (bool allowed : {false, true}) {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QStringLiteral("Yesterday")) +
                                        QStringLiteral(" = ?"),
                              {allowed}));
        pane.cmdToday_Click(1);
        EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("yesterday"));
        EXPECT_TRUE(w.cmdToday[1]->font().bold());
        EXPECT_EQ(w.cmdSave[3]->isVisibleTo(w.fraFrame[4]), allowed);
    }
    w.cmdClose_Click(3);
    EXPECT_EQ(w.mTaskListDay, QStringLiteral("Today"));
    EXPECT_TRUE(w.cmdToday[0]->font().bold());
    EXPECT_TRUE(w.cmdSave[3]->isVisibleTo(w.fraFrame[4]));

    // Archive: up to 31 days back, a later date lists nothing, other texts are refused.
    openList();
    EXPECT_EQ(pane.which(), LogSource::Current);
    pane.cmdWhich_Click();
    EXPECT_EQ(pane.which(), LogSource::Archive);
    EXPECT_EQ(pane.cmdWhich->text(), QStringLiteral("Archive"));
    EXPECT_TRUE(w.picCover->isVisibleTo(w.fraFrame[4]));
    EXPECT_FALSE(w.cmdSave[3]->isVisibleTo(w.fraFrame[4]));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-tasklist-archive"));
    struct Case
    {
        const char* date;
        const char* message;
        int rows;
    };
    const Case cases[] = {{"2025/12/14", nullptr, 2},
                          {"2025/12/13", "Tasks are only Available for the last 31 days.", 2},
                          {"2026/02/01", nullptr, 1},
                          {"not a date", "Please enter a valid date.", 1}};
    for (const Case& c : cases) {
        prompt.clear();
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        w.txtSelect[9]->setText(QLatin1String(c.date));
        pane.cmdGetATasks_Click();
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.date;
        EXPECT_EQ(grid->Rows(), c.rows) << c.date;
    }
    EXPECT_EQ(prompt.messages().last().icon, Prompt::Icon::Exclamation);
    pane.cmdWhich_Click();
    EXPECT_EQ(pane.which(), LogSource::Current);
    EXPECT_EQ(pane.cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_TRUE(w.cmdSave[3]->isVisibleTo(w.fraFrame[4]));
}

TEST_P(TaskPanesTest, LongCellsShowInTheOverlay)
{
    struct Case
    {
        int col, textWidth;
        QRect expected;
    };
    const Case cases[] = {
        {2, 1000, {2580 + 6600 - 1300, 470, 1300, 285}},
        {6, 6300, {4830, 470, 6600, 285}},
        {2, 20000, {2580, 470, 6600, 285 + 210 * 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskOverlayGeometry(c.col, c.textWidth, 500), c.expected);

    addRow(QStringLiteral("Short"));
    addRow(QStringLiteral("A long description of a task that the desk must do, well beyond what the column shows at once"));
    TaskListPane& pane = openList();
    frmQuickViewer& w = window();
    w.resize(w.size());
    w.show();
    MSFlexGrid* grid = w.grdTaskStatus;
    grid->setMouseCell(1, 2);
    pane.grdTaskStatus_Click();
    EXPECT_FALSE(pane.txtOverlay->isVisible());
    grid->setMouseCell(2, 2);
    pane.grdTaskStatus_Click();
    EXPECT_TRUE(pane.txtOverlay->isVisible());
    EXPECT_EQ(pane.txtOverlay->toPlainText(), grid->TextMatrix(2, 2));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-tasklist-overlay"));
    pane.grdTaskStatus_MouseMove();
    EXPECT_FALSE(pane.txtOverlay->isVisible());
}

TEST_P(TaskPanesTest, OneTimeTaskFromTheMasterEditorGoesToTodaysList)
{
    MasterTaskPane& pane = openMaster();
    frmQuickViewer& w = window();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    pane.cmdOneTimeTask_Click();
    pane.txtTask->setPlainText(QStringLiteral("Call the florist"));
    w.cboTaskType->setCurrentIndex(-1);
    pane.cmdOneTimeTask_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please describe this task.", "Please select a category for this task."}));
    const QString text = QStringLiteral("Call O'Hara's florist") + QString(100, QLatin1Char('.')) + QStringLiteral(" then");
    pane.txtTask->setPlainText(text);
    choose(w.cboTaskType, QStringLiteral("Desk"));
    choose(w.cboConcierge, QStringLiteral("Bob King (BK)"));
    pane.txtSequence->clear();
    pane.cmdOneTimeTask_Click();
    EXPECT_TRUE(pane.txtTask->toPlainText().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT TaskID, Sequence, Category, Initials, Completed FROM TaskStatus")),
              QStringList{QStringLiteral("-1|0|Desk|BK|No")});
    w.cmdClose_Click(2);
    openList();
    EXPECT_EQ(w.grdTaskStatus->TextMatrix(1, 2), text);
    EXPECT_EQ(w.grdTaskStatus->TextMatrix(1, 3), QStringLiteral("BK"));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-tasklist"));
}

TEST_P(TaskPanesTest, TaskCategoriesAreMaintainedAndTypedTextCompletes)
{
    MasterTaskPane& pane = openMaster();
    frmQuickViewer& w = window();
    // The pick-list window leaves the list as it was: nothing is refilled.
    prompt.onModal([](QObject*) { return 0; });
    choose(w.cboTaskType, QStringLiteral("Bell"));
    pane.cmdOther_Click();
    EXPECT_EQ(w.cboTaskType->currentText(), QStringLiteral("Bell"));
    prompt.onModal([](QObject* editor) {
        AddInPickListEditor(editor, QStringLiteral("Concierge"));
        return 0;
    });
    pane.cmdOther_Click();
    EXPECT_EQ(w.cboTaskType->count(), 3);
    EXPECT_EQ(w.cboTaskType->currentIndex(), -1);
    int key = 'c';
    pane.cboTaskType_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w.cboTaskType->currentText(), QStringLiteral("Concierge"));
}

} // namespace

QUORVEL_DB_TEST_SUITE(TaskPanesTest);
