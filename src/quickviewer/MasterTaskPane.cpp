/*
 * Edits recurring tasks in a frame of the quick viewer window: a grid lists the stored tasks, and
 * an editor built in code below it changes one of them or describes a new one. Opening the pane
 * fills the grid, a double click copies a row into the editor, and saving or deleting writes
 * through the store functions, empties the editor and reloads the grid. The task id, its row
 * version, a snapshot of the typed values and the exact reminder time are kept beside the
 * controls, while the chosen recurrence lives in the window. Each load or clear must end with a
 * new snapshot, or the next move would ask about changes nobody made.
 */
#include "MasterTaskPane.h"

#include "TaskListStore.h"
#include "TaskMasterStore.h"
#include "frmQuickViewer.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/TextFormat.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

const QString kModule = QStringLiteral("Module modDatabaseQV");
// The position ties several things together: radio button i, frame fraFramer[i] and this text
// belong to one recurrence. The text is also what goes into mTaskRecurrence, which checkRecurrence
// compares with the kRecur constants case-sensitively, so the spelling must match theirs.
const char* const kRecurrences[4] = {"Daily", "Weekly", "Monthly", "Yearly"};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDayLetters[7] = {"S", "M", "T", "W", "T", "F", "S"};
// Same order as the check boxes and the characters of m_workSchedule, Sunday first. These names
// are searched for in the stored weekday text, so they can't be reordered or reworded on their
// own.
const QString kDayNames[7] = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                              QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                              QStringLiteral("Sat")};

void reportFailure(const StoreStatus& status)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, kModule, status.error.text());
}

// The first entry whose text (or the part of it 'key' picks) equals the value, case ignored; -1 for none.
int findEntry(const QComboBox* combo, const QString& value, QString (*key)(const QString&) = nullptr)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = key ? key(combo->itemText(i)) : combo->itemText(i);
        if (entry.compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Takes the text between the first "(" and the first ")". For "Front Desk (FD)" the positions are
// 11 and 14, so two characters from position 12 are returned, "FD". A missing parenthesis, or a
// ")" ahead of the "(", gives an empty string.
QString betweenParentheses(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return QString();
    return text.mid(open + 1, close - open - 1);
}

// The whole number a numeric box holds; 0 for anything else.
int number(const QLineEdit* box)
{
    bool ok = false;
    // toInt fails on text that is no whole number and on values too large for an int. Both end as
    // 0, which checkRecurrence refuses as a day and which a sequence number simply takes as its
    // value.
    const int value = TrimBlanks(box->text()).toInt(&ok);
    return ok ? value : 0;
}

QComboBox* listOnly(const QString& name, int index, const QStringList& entries)
{
    auto* combo = named(new QComboBox, name, index);
    combo->addItems(entries);
    // QComboBox selects the first entry when items are added to an empty list, so the choice is
    // taken back here.
    combo->setCurrentIndex(-1);
    return combo;
}

void focus(QWidget* control)
{
    control->setFocus();
}

} // namespace

// Turns the 12-hour text of the label into 24-hour text for the store. "03:40 PM" gives 3 % 12 +
// 12 = 15, so "15:40"; "12:30 AM" gives 12 % 12 + 0 = 0, so "00:30". The positions are fixed: five
// characters of time, one blank, then AM or PM. Anything but PM counts as morning, and an
// unreadable time or an hour above 12 gives an empty string.
QString ReminderTimeStored(const QString& shown)
{
    const QTime time = QTime::fromString(shown.left(5), QStringLiteral("hh:mm"));
    if (!time.isValid() || time.hour() > 12)
        return QString();
    const bool pm = shown.mid(6, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
    const int hour = time.hour() % 12 + (pm ? 12 : 0);
    return QTime(hour, time.minute()).toString(QStringLiteral("HH:mm"));
}

// The reverse of ReminderTimeStored: "15:40" becomes "03:40 PM" and "00:30" becomes "12:30 AM".
// The hour is padded to two digits because SetTimeCombos cuts the text at fixed positions. Empty
// or unreadable text gives an empty string, which the caller uses to fall back to the current
// time.
QString ReminderTimeShown(const QString& stored)
{
    const QTime time = QTime::fromString(TrimBlanks(stored), QStringLiteral("H:mm"));
    if (!time.isValid())
        return QString();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hour).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           QString::number(time.minute()).rightJustified(2, QLatin1Char('0')) +
           (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// Returns the pane that already belongs to the window, or creates it on the first call. The window
// is its QObject parent, so it both owns the pane and serves as the place to find it again;
// callers must not delete it.
MasterTaskPane* MasterTaskPane::of(frmQuickViewer& window)
{
    if (auto* pane = window.findChild<MasterTaskPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new MasterTaskPane(window);
}

MasterTaskPane::MasterTaskPane(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("MasterTaskPane"));
    build();
    keepShownTask();
}

// These three values decide whether the editor counts as changed. The snapshot and the later
// comparison both come from here, so a control added to the list is covered by both.
QStringList MasterTaskPane::taskValues() const
{
    return TypedValues({txtTask, txtSequence, w.cboTaskType});
}

void MasterTaskPane::keepShownTask()
{
    mShownTask = taskValues();
}

// Compares the editor with the last snapshot and passes on cmdSave_Click as the way to save. A new
// task, id 0, with neither description nor sequence number counts as unchanged even if a category
// is chosen.
bool MasterTaskPane::mayLeaveTask()
{
    // A category chosen for a new task is no task yet.
    const auto typed = [this] {
        if (m_masterId == 0 && TrimBlanks(txtTask->toPlainText()).isEmpty() &&
            TrimBlanks(txtSequence->text()).isEmpty())
            return false;
        return taskValues() != mShownTask;
    };
    return MayLeaveWithChanges(typed, [this] { cmdSave_Click(); });
}

void MasterTaskPane::build()
{
    txtTask = named(new QPlainTextEdit, QStringLiteral("txtTask"));
    // Tab moves on to the next control instead of putting a tab character into the description.
    txtTask->setTabChangesFocus(true);
    txtTask->setFixedHeight(px(900));
    txtSequence = named(new QLineEdit, QStringLiteral("txtSequence"));
    txtSequence->setToolTip(QStringLiteral("Used to Place Tasks in Proper Order"));
    txtSequence->setFixedWidth(px(700));
    lblWorkSchedule = named(new QLabel(QStringLiteral("0000000")), QStringLiteral("lblWorkSchedule"));
    lblWorkSchedule->hide();
    lblMasterID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblMasterID"));
    lblMasterID->hide();

    static const char* const frameCaptions[4] = {"Recurrence Pattern", "Select Day(s) of the Week", "Day of the Month:",
                                                 "Select the Calendar Date this Task Should be Performed"};
    for (int i = 0; i < 4; ++i)
        fraFramer[i] = named(new QGroupBox(QLatin1String(frameCaptions[i])), QStringLiteral("fraFramer"), i);
    auto* recurrences = new QHBoxLayout(fraFramer[0]);
    for (int i = 0; i < 4; ++i) {
        optRecur[i] = named(new QRadioButton(QLatin1String(kRecurrences[i])), QStringLiteral("optRecur"), i);
        recurrences->addWidget(optRecur[i]);
        // clicked is sent for the user's clicks but not for setChecked, so code that selects a
        // recurrence has to call optRecur_Click itself to switch the frames. The weekday boxes
        // below work the same way.
        connect(optRecur[i], &QRadioButton::clicked, this, [this, i] { optRecur_Click(i); });
    }
    optRecur[0]->setChecked(true);
    auto* days = new QHBoxLayout(fraFramer[1]);
    for (int i = 0; i < 7; ++i) {
        chkWorkSchedule[i] = named(new QCheckBox(QLatin1String(kDayLetters[i])), QStringLiteral("chkWorkSchedule"), i);
        days->addWidget(chkWorkSchedule[i]);
        connect(chkWorkSchedule[i], &QCheckBox::clicked, this, [this, i] { chkWorkSchedule_Click(i); });
    }
    txtDayOfMonth = named(new QLineEdit, QStringLiteral("txtDayOfMonth"));
    txtDayOfMonth->setMaxLength(2);
    txtDayOfMonth->setFixedWidth(px(600));
    auto* monthly = new QVBoxLayout(fraFramer[2]);
    monthly->addWidget(txtDayOfMonth);
    monthly->addWidget(new QLabel(QStringLiteral("Note:  Enter '99' to set task for the Last Day of each month.")));
    QStringList months;
    for (const char* month : kMonths)
        months << QLatin1String(month);
    cboMonth = listOnly(QStringLiteral("cboMonth"), -1, months);
    // The month number, 1 for Jan to 12 for Dec, travels as item data; checkRecurrence reads it
    // back to find the length of the month.
    for (int i = 0; i < 12; ++i)
        cboMonth->setItemData(i, i + 1);
    txtDay = named(new QLineEdit, QStringLiteral("txtDay"));
    txtDay->setMaxLength(2);
    txtDay->setFixedWidth(px(600));
    auto* yearly = new QHBoxLayout(fraFramer[3]);
    yearly->addWidget(new QLabel(QStringLiteral("Month:")));
    yearly->addWidget(cboMonth);
    yearly->addWidget(new QLabel(QStringLiteral("Day:")));
    yearly->addWidget(txtDay);
    yearly->addStretch(1);
    for (int i = 1; i < 4; ++i)
        fraFramer[i]->hide();

    cboTime[0] = listOnly(QStringLiteral("cboTime"), 0,
                          {QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                           QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"),
                           QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")});
    cboTime[1] = listOnly(QStringLiteral("cboTime"), 1,
                          {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                           QStringLiteral("40"), QStringLiteral("50")});
    cboTime[2] = listOnly(QStringLiteral("cboTime"), 2, {QStringLiteral("AM"), QStringLiteral("PM")});
    // currentIndexChanged also fires when code changes a list. That is why SetTimeCombos and
    // cmdClearLabel_Click raise mSettingTime while they work.
    for (int i = 0; i < 3; ++i)
        connect(cboTime[i], &QComboBox::currentIndexChanged, this, [this, i] { cboTime_Click(i); });

    cmdClearLabel = button(QStringLiteral("cmdClearLabel"), QStringLiteral("C&lear"), 2);
    cmdClearLabel->setToolTip(QStringLiteral("Clear the Display to Create a New Task"));
    cmdResequence = button(QStringLiteral("cmdResequence"), QStringLiteral("Resequence"));
    cmdResequence->setToolTip(QStringLiteral("Resequence Tasks by Category"));
    cmdOneTimeTask = button(QStringLiteral("cmdOneTimeTask"), QStringLiteral("One-Time Task"));
    cmdOneTimeTask->setToolTip(QStringLiteral("To add a One-Time Task to Today's List"));
    cmdOther = button(QStringLiteral("cmdOther"), QStringLiteral("..."));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Task Categories"));
    cmdOther->setFixedWidth(px(450));
    // In a dialog an auto-default button takes over the Enter key when it gets the focus, which
    // would work against makeSaveDefault.
    for (QPushButton* each : {cmdClearLabel, cmdResequence, cmdOneTimeTask, cmdOther})
        each->setAutoDefault(false);
    connect(cmdClearLabel, &QPushButton::clicked, this, &MasterTaskPane::cmdClearLabel_Click);
    connect(cmdResequence, &QPushButton::clicked, this, &MasterTaskPane::cmdResequence_Click);
    connect(cmdOneTimeTask, &QPushButton::clicked, this, &MasterTaskPane::cmdOneTimeTask_Click);
    connect(cmdOther, &QPushButton::clicked, this, &MasterTaskPane::cmdOther_Click);

    // The window's own controls of the pane: they take typed text completed from their lists.
    for (QComboBox* combo : {w.cboTaskType, w.cboConcierge, w.cboConcierges}) {
        combo->setEditable(true);
        // Without this, pressing Enter on typed text would add it to the list as a new entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    InstallKeyPress(w.cboTaskType, [this](int& key) { cboTaskType_KeyPress(key); });
    InstallComboAutoComplete(w.cboConcierge);
    InstallComboAutoComplete(w.cboConcierges);
    connect(w.cboTaskType, &QComboBox::activated, this, &MasterTaskPane::cboTaskType_Click);
    for (QComboBox* combo : {w.cboConcierge, w.cboConcierges, cboMonth})
        connect(combo, &QComboBox::activated, this, &MasterTaskPane::makeSaveDefault);
    connect(txtTask, &QPlainTextEdit::textChanged, this, &MasterTaskPane::makeSaveDefault);
    connect(txtSequence, &QLineEdit::textEdited, this, &MasterTaskPane::makeSaveDefault);
    for (QWidget* box : std::initializer_list<QWidget*>{txtTask, txtSequence, txtDay, txtDayOfMonth})
        SelectAllOnFocus(box);
    for (QWidget* box : std::initializer_list<QWidget*>{txtSequence, txtDay, txtDayOfMonth})
        InstallKeyFilter(box, AllowNumericKeys);
    connect(w.grdTaskMaster, &MSFlexGrid::DblClick, this, &MasterTaskPane::grdTaskMaster_DblClick);

    // The editor below the list, in the pane's frame.
    auto* editor = new QWidget;
    auto* grid = new QGridLayout(editor);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Task Description:")), 0, 0);
    grid->addWidget(txtTask, 1, 0, 1, 2);
    grid->addWidget(widgetsInRow({new QLabel(QStringLiteral("Task Category:")), w.cboTaskType, cmdOther}), 2, 0);
    grid->addWidget(widgetsInRow({new QLabel(QStringLiteral("Display Sequence Number:")), txtSequence,
                                  new QLabel(QStringLiteral("(Used to Order the Tasks)"))}),
                    2, 1);
    grid->addWidget(
        widgetsInRow({new QLabel(QStringLiteral("(Optional) Assign to Zedodidur:")), w.cboConcierge, w.imgClearC}), 3,
        0);
    grid->addWidget(fraFramer[0], 3, 1);
    grid->addWidget(widgetsInRow({fraFramer[1], fraFramer[2], fraFramer[3]}), 4, 0, 1, 2);
    grid->addWidget(widgetsInRow({new QLabel(QStringLiteral("Optionally:  Please remind:")), w.cboConcierges,
                                  new QLabel(QStringLiteral("to \"follow-up\" at:")), cboTime[0], cboTime[1],
                                  cboTime[2], w.lblTime}),
                    5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("on the day the task is assigned.")), 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("(Note:  Tasks will be displayed in Status, Category and Sequence Number "
                                              "Order On the Daily Duties Panel)")),
                    7, 0, 1, 2);
    grid->addWidget(lblWorkSchedule, 8, 0);
    grid->addWidget(lblMasterID, 8, 1);
    w.grdTaskMaster->setMaximumHeight(px(1900));
    // The frame must already have a QVBoxLayout with at least three items, the last one being the
    // row of buttons. The editor goes in at position 2, so that row is still last when it is
    // looked up by count() - 1.
    auto* column = qobject_cast<QVBoxLayout*>(w.fraFrame[5]->layout());
    column->insertWidget(2, editor);
    auto* buttons = qobject_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    // Each button is inserted at position 1 and pushes the earlier ones to the right, so they end
    // up in reverse order: cmdClearLabel, cmdResequence, cmdOneTimeTask.
    for (QPushButton* each : {cmdOneTimeTask, cmdResequence, cmdClearLabel})
        buttons->insertWidget(1, each);
}

// Called after edits so that Save becomes the default button. The mark is first taken from the
// other push buttons in the frame, so that cmdSave[2] alone holds it there.
void MasterTaskPane::makeSaveDefault()
{
    for (QPushButton* each : w.fraFrame[5]->findChildren<QPushButton*>())
        each->setDefault(false);
    w.cmdSave[2]->setDefault(true);
}

// Resets the pane for showing. The reminder time has to be set before SetTimeCombos, which reads
// it, and the snapshot comes last because emptying the category list changes one of the values it
// holds.
void MasterTaskPane::Open()
{
    setReminderTime(Vb::Format(Clock::now(), QStringLiteral("HH:MM AM/PM")));
    // The lists the window filled start with no entry chosen.
    for (QComboBox* combo : {w.cboTaskType, w.cboConcierge, w.cboConcierges})
        combo->setCurrentIndex(-1);
    SetTimeCombos();
    GetTaskMasters();
    keepShownTask();
}

void MasterTaskPane::GetTaskMasters()
{
    MSFlexGrid* grid = w.grdTaskMaster;
    // Keeps the heading row and drops the tasks. If the load then fails, the grid stays empty.
    grid->setRows(1);
    grid->setHighLight(false);
    StoreStatus status;
    // The leading :: is needed to reach the store's function, since the member of the same name
    // hides it here.
    const auto tasks = ::GetTaskMasters(&status);
    if (!tasks) {
        reportFailure(status);
        return;
    }
    QList<MSFlexGrid::RowFill> rows;
    // Row versions have no column in the grid, so they are kept by task id and refilled with each
    // load. The double click looks up the version that belongs to the row it copies.
    m_taskVersions.clear();
    for (const TaskMaster& task : *tasks) {
        m_taskVersions.insert(task.masterId, task.rowVersion);
        // The order of these values is the column layout that grdTaskMaster_DblClick reads by
        // number: 0 recurrence, 1 sequence, 2 category, 3 initials, 4 description, 6 id, 7
        // weekdays, 8 month, 9 day, 10 message group, 11 message time. Moving one means changing
        // the reader too.
        rows.append(
            {{task.recurrence, QString::number(task.sequence), task.category, task.initials, task.description,
              QString(), QString::number(task.masterId), task.when.taskDoW, QString::number(task.when.taskMonth),
              QString::number(task.when.taskDay), task.messageGroup, task.messageTime}});
    }
    grid->AppendRows(rows);
    if (!rows.isEmpty()) {
        grid->setRow(1);
        grid->setCol(0);
        grid->setRowSel(1);
        grid->setColSel(7);
    }
}

// Sets the id and its hidden label together. An id of 0 means that the editor holds a new task:
// cmdDelete_Click then refuses, and mayLeaveTask is more lenient.
void MasterTaskPane::setMasterId(qint32 masterId)
{
    m_masterId = masterId;
    lblMasterID->setText(QString::number(masterId));
}

void MasterTaskPane::setReminderTime(const QString& shown)
{
    m_reminderTime = shown;
    w.lblTime->setText(shown);
}

// Shows m_reminderTime in the three lists by fixed positions. "03:47 PM" selects "03", then "4"
// with a "0" added for "40", then PM. The flag keeps cboTime_Click from writing the rounded 03:40
// back over the exact time. A part that is not in its list leaves that list without a choice.
void MasterTaskPane::SetTimeCombos()
{
    mSettingTime = true;
    const QString& time = m_reminderTime;
    cboTime[0]->setCurrentIndex(cboTime[0]->findText(time.left(2)));
    cboTime[1]->setCurrentIndex(cboTime[1]->findText(time.mid(3, 1) + QLatin1Char('0')));
    cboTime[2]->setCurrentIndex(time.mid(6, 2) == QLatin1String("AM") ? 0 : 1);
    mSettingTime = false;
}

void MasterTaskPane::cboTime_Click(int)
{
    if (mSettingTime)
        return;
    // A list without a choice adds nothing: after a clear, picking 03 first gives "03:" and a
    // trailing blank until the other two are picked. cmdSave_Click insists on all three before it
    // stores a reminder.
    setReminderTime(cboTime[0]->currentText() + QLatin1Char(':') + cboTime[1]->currentText() + QLatin1Char(' ') +
                    cboTime[2]->currentText());
    makeSaveDefault();
}

// Selects the recurrence, shows the one frame that goes with it and records its text in the
// window. Daily, index 0, needs no further input, so all three detail frames stay hidden.
void MasterTaskPane::optRecur_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    optRecur[index]->setChecked(true);
    for (int i = 1; i < 4; ++i)
        fraFramer[i]->hide();
    if (index > 0)
        fraFramer[index]->show();
    w.mTaskRecurrence = QLatin1String(kRecurrences[index]);
    makeSaveDefault();
}

void MasterTaskPane::chkWorkSchedule_Click(int index)
{
    // One character for each day, Sunday first: with just Monday and Wednesday ticked the string
    // is "0101000". It must be kept in step with the boxes, because checking and saving read the
    // string and not the boxes.
    m_workSchedule[index] = chkWorkSchedule[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    lblWorkSchedule->setText(m_workSchedule);
    makeSaveDefault();
}

void MasterTaskPane::grdTaskMaster_DblClick()
{
    MSFlexGrid* grid = w.grdTaskMaster;
    const int row = grid->MouseRow();
    if (row < 1 || grid->Rows() < 2) {
        grid->setHighLight(false);
        return;
    }
    // Asked before anything is overwritten, so a refusal leaves the editor and the selection as
    // they were.
    if (!mayLeaveTask())
        return;
    const auto cell = [grid, row](int col) { return grid->TextMatrix(row, col); };
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
    for (int i = 0; i < 4; ++i) {
        if (cell(0).compare(QLatin1String(kRecurrences[i]), Qt::CaseInsensitive) == 0) {
            optRecur_Click(i);
            break;
        }
    }
    const QString recurrence = cell(0);
    if (recurrence.compare(kRecurWeekly, Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < 7; ++i) {
            chkWorkSchedule[i]->setChecked(cell(7).contains(kDayNames[i], Qt::CaseInsensitive));
            // setChecked does not send clicked, so the handler is called for all seven days,
            // including the unticked ones; otherwise days of the task shown before would remain in
            // m_workSchedule.
            chkWorkSchedule_Click(i);
        }
    } else if (recurrence.compare(kRecurMonthly, Qt::CaseInsensitive) == 0) {
        txtDayOfMonth->setText(cell(9));
    } else if (recurrence.compare(kRecurYearly, Qt::CaseInsensitive) == 0) {
        // Stored months count from 1 and list positions from 0, so 3 selects position 2, Mar. A
        // stored 0 becomes -1, which leaves no month chosen.
        cboMonth->setCurrentIndex(cell(8).toInt() - 1);
        txtDay->setText(cell(9));
    }
    if (!cell(3).isEmpty()) {
        // An assignee who is no longer listed leaves the choice as it is.
        if (const int entry = findEntry(w.cboConcierge, cell(3), betweenParentheses); entry >= 0)
            w.cboConcierge->setCurrentIndex(entry);
    } else {
        w.cboConcierge->setCurrentIndex(-1);
    }
    if (!cell(10).isEmpty()) {
        if (const int entry = findEntry(w.cboConcierges, cell(10)); entry >= 0)
            w.cboConcierges->setCurrentIndex(entry);
    } else {
        w.cboConcierges->setCurrentIndex(-1);
    }
    const QString shown = ReminderTimeShown(cell(11));
    // A task without a readable reminder time starts from the current time, sent through the same
    // conversion so that it has the layout SetTimeCombos expects.
    setReminderTime(!shown.isEmpty() ? shown
                                     : ReminderTimeShown(Clock::now().time().toString(QStringLiteral("HH:mm"))));
    SetTimeCombos();
    if (const int entry = findEntry(w.cboTaskType, cell(2)); entry >= 0)
        w.cboTaskType->setCurrentIndex(entry);
    txtTask->setPlainText(cell(4));
    txtSequence->setText(cell(1));
    setMasterId(cell(6).toInt());
    // The version as it was when the list was loaded. It goes back with the save, which is how a
    // change made elsewhere in the meantime can be noticed.
    m_shownTaskVersion = m_taskVersions.value(cell(6).toInt());
    keepShownTask();
}

// Gives the initials in parentheses of the chosen entry. The box is editable, so text typed
// without choosing an entry counts as no assignee and gives an empty string.
QString MasterTaskPane::chosenInitials() const
{
    return w.cboConcierge->currentIndex() >= 0 ? betweenParentheses(w.cboConcierge->currentText()) : QString();
}

// Checks just the input that belongs to the chosen recurrence and stops at the first problem, with
// a message and, where there is a single control to correct, the focus on it. Daily has nothing to
// check. Comparing happens on mTaskRecurrence, not on the radio buttons.
bool MasterTaskPane::checkRecurrence()
{
    const QString& recurrence = w.mTaskRecurrence;
    auto refuse = [](const QString& text, QWidget* control) {
        Prompt::msgBox(text);
        if (control)
            focus(control);
        return false;
    };
    const QString monthDayMissing = QStringLiteral("Please enter the day of the month this event occurs.");
    if (recurrence == kRecurWeekly && !m_workSchedule.contains(QLatin1Char('1')))
        return refuse(QStringLiteral("Please select the Day(s) of the Week for this task."), nullptr);
    if (recurrence == kRecurMonthly) {
        if (TrimBlanks(txtDayOfMonth->text()).isEmpty())
            return refuse(monthDayMissing, txtDayOfMonth);
        // A day that no month has would store a task that is never due.
        const int day = number(txtDayOfMonth);
        if ((day < 1 || day > 31) && day != kLastDayOfMonth)
            return refuse(QStringLiteral("The day of the month must be a number between 1 and 31, or 99."),
                          txtDayOfMonth);
    }
    if (recurrence == kRecurYearly) {
        if (cboMonth->currentIndex() < 0)
            return refuse(QStringLiteral("Please select the month for this task."), cboMonth);
        if (TrimBlanks(txtDay->text()).isEmpty())
            return refuse(monthDayMissing, txtDay);
        const int month = cboMonth->currentData().toInt();
        // The limit follows the chosen month in the current year, so 31 is refused for Apr but
        // accepted for May. An unreadable day arrives as 0 and is refused as well.
        const int days = DaysInMonth(month, Clock::today().year());
        const int day = number(txtDay);
        if (day > days || day <= 0)
            return refuse(QStringLiteral("The day of the month must be a number between 1 and ") +
                              QString::number(month == 2 ? 28 : days) + QLatin1Char('.'),
                          txtDay);
    }
    return true;
}

// Shared by saving and by the one-time task. It changes the editor as it checks: an empty sequence
// number becomes "0" in the box itself. The initials are set even when the missing description
// makes it return false.
bool MasterTaskPane::checkTask(QString* initials)
{
    if (TrimBlanks(txtSequence->text()).isEmpty())
        txtSequence->setText(QStringLiteral("0"));
    *initials = chosenInitials();
    if (TrimBlanks(txtTask->toPlainText()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please describe this task."));
        focus(txtTask);
        return false;
    }
    return true;
}

// Runs the checks first and builds the record only when all have passed; each refusal returns with
// the typed values still in the editor. It also serves mayLeaveTask as its way to save.
void MasterTaskPane::cmdSave_Click()
{
    if (w.paneRefusedAtClick(4))
        return;
    QString initials;
    if (!checkRecurrence() || !checkTask(&initials))
        return;
    QString description = txtTask->toPlainText();
    PrepareSQLText(description, false);
    // The prepared text is put back so that the box shows exactly what is about to be stored.
    txtTask->setPlainText(description);
    if (TrimBlanks(w.cboTaskType->currentText()).isEmpty()) {
        Prompt::msgBox(taskCategoryRefusal());
        focus(w.cboTaskType);
        return;
    }
    // A reminder counts only when a list entry is chosen. Without one the time lists may stay
    // empty, and no message time is stored.
    const bool reminder = w.cboConcierges->currentIndex() >= 0;
    if (reminder) {
        for (QComboBox* part : cboTime) {
            if (part->currentIndex() < 0) {
                Prompt::msgBox(QStringLiteral("Please enter a valid Time for message to be delivered.  Thank you."));
                focus(part);
                return;
            }
        }
    }
    TaskMaster task;
    task.masterId = m_masterId;
    task.rowVersion = m_shownTaskVersion;
    task.recurrence = w.mTaskRecurrence;
    task.sequence = number(txtSequence);
    task.category = w.cboTaskType->currentText();
    task.initials = initials;
    task.description = description;
    // Two boxes can hold a day. The monthly one is read for a monthly task and the yearly one
    // otherwise, so a number left over in the hidden box is not picked up by mistake.
    task.when = EncodeRecurrence(task.recurrence, m_workSchedule, ChosenItemId(cboMonth),
                                 task.recurrence == kRecurMonthly ? number(txtDayOfMonth) : number(txtDay));
    task.messageGroup = w.cboConcierges->currentText();
    // The time kept, not the lists, is saved: the lists show the minutes rounded down.
    task.messageTime = reminder ? ReminderTimeStored(m_reminderTime) : QString();
    StoreStatus status;
    if (!SaveTaskMaster(task, &status)) {
        // What was typed stays in the editor, so nothing is lost; the list shows a task changed
        // at another desk as it is now stored.
        if (!RecordChanged(status.error))
            reportFailure(status);
        else if (OfferRecordAsStored(QStringLiteral("task")))
            GetTaskMasters();
        return;
    }
    // Clearing sets the id back to 0 and takes a new snapshot, so the saved text no longer counts
    // as an open change.
    cmdClearLabel_Click();
    GetTaskMasters();
}

// Prepares the editor for a new task without asking about unsaved input. Category, assignee,
// recurrence and its days stay as they are, which helps when entering several similar tasks; the
// new snapshot includes the category that remains.
void MasterTaskPane::cmdClearLabel_Click()
{
    txtTask->clear();
    txtSequence->clear();
    setMasterId(0);
    w.cboConcierges->setCurrentIndex(-1);
    // The box is editable and may hold typed text that is no list entry, so its text is emptied as
    // well as its choice.
    w.cboConcierges->setEditText(QString());
    // Emptying the lists leaves the label's time as it is.
    mSettingTime = true;
    for (QComboBox* part : cboTime)
        part->setCurrentIndex(-1);
    mSettingTime = false;
    keepShownTask();
}

void MasterTaskPane::cmdResequence_Click()
{
    if (w.paneRefusedAtClick(4))
        return;
    // A click that arrives while a resequence is still running is dropped, so two runs can't
    // overlap.
    if (mResequenceBusy)
        return;
    const BusyFlag busy(mResequenceBusy);
    StoreStatus status;
    if (!ResequenceTasks(&status))
        reportFailure(status);
    // Reloaded after a failure too, so that the grid shows the sequence numbers as they are
    // stored.
    GetTaskMasters();
}

// Deletes the task loaded into the editor by a double click, not the row merely selected in the
// grid. With id 0 there is nothing to delete. The editor is cleared only after the store has
// succeeded, so a failure keeps the task on screen.
void MasterTaskPane::cmdDelete_Click()
{
    if (w.paneRefusedAtClick(4))
        return;
    if (m_masterId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Task you wish to Delete.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete this task?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    StoreStatus status;
    if (!DeleteTaskMaster(m_masterId, &status)) {
        reportFailure(status);
        return;
    }
    cmdClearLabel_Click();
    GetTaskMasters();
}

// Chooses the message for a missing category. If the list has no entries at all, asking for a
// choice would not help, so the text points to the button that maintains the list, using that
// button's own tooltip.
QString MasterTaskPane::taskCategoryRefusal() const
{
    if (w.cboTaskType->count() > 0)
        return QStringLiteral("Please select a category for this task.");
    return EmptyListMessage(QStringLiteral("Task Categories"),
                            ListButtonBeside(QStringLiteral("Task Category"), cmdOther->toolTip()));
}

// Adds the editor's content once, for today, without creating a recurring task. Recurrence and
// reminder are therefore neither checked nor passed on, and the grid needs no reload because the
// master tasks have not changed.
void MasterTaskPane::cmdOneTimeTask_Click()
{
    if (w.paneRefusedAtClick(4))
        return;
    QString initials;
    if (!checkTask(&initials))
        return;
    if (TrimBlanks(w.cboTaskType->currentText()).isEmpty()) {
        Prompt::msgBox(taskCategoryRefusal());
        focus(w.cboTaskType);
        return;
    }
    StoreStatus status;
    if (!InsertOneTimeTask(number(txtSequence), w.cboTaskType->currentText(), txtTask->toPlainText(), initials,
                           Clock::today(), &status)) {
        reportFailure(status);
        return;
    }
    cmdClearLabel_Click();
}

void MasterTaskPane::cmdOther_Click()
{
    if (w.paneRefusedAtClick(4))
        return;
    if (!EditPickList(&w, QStringLiteral("TaskType"), [this] { return !w.paneRefusedAtClick(4); }))
        return;
    GetOtherData(w.cboTaskType, QStringLiteral("TaskType"), false, false, false);
    // The refilled list starts without a choice, so a category picked earlier has to be chosen
    // again before saving.
    w.cboTaskType->setCurrentIndex(-1);
}

void MasterTaskPane::cboTaskType_Click()
{
    makeSaveDefault();
}

void MasterTaskPane::cboTaskType_KeyPress(int& keyAscii)
{
    ComboAutoComplete(w.cboTaskType, keyAscii);
}
