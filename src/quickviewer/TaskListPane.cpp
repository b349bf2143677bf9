#include "TaskListPane.h"

#include "MasterTaskPane.h"
#include "frmQuickViewer.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace DesignParts;

namespace {

const QString kModule = QStringLiteral("Module modDatabaseQV");
constexpr int kDescriptionCol = 2;
constexpr int kNotesCol = 6;
constexpr int kKeyCol = 8;
constexpr int kOverlayMaxWidth = 6600;

bool sameText(const QString& a, const QString& b)
{
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

void setBold(QPushButton* button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

} // namespace

QRect TaskOverlayGeometry(int col, int textWidthTwips, int cellTopTwips)
{
    const int base = col == kDescriptionCol ? 2580 : 4830;
    int width = int(std::lround(textWidthTwips + 300.0));
    int height = 285;
    if (width > kOverlayMaxWidth) {
        height = 285 + 210 * int(std::lround(double(width) / kOverlayMaxWidth));
        width = kOverlayMaxWidth;
    }
    return {base + kOverlayMaxWidth - width, cellTopTwips - 30, width, height};
}

TaskListPane* TaskListPane::of(frmQuickViewer& window)
{
    if (auto* pane = window.findChild<TaskListPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new TaskListPane(window);
}

TaskListPane::TaskListPane(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("TaskListPane"));
    build();
}

void TaskListPane::build()
{
    cmdWhich = button(QStringLiteral("cmdWhich"), LogSwitchCaption(m_which));
    cmdGetATasks = button(QStringLiteral("cmdGetATasks"), QStringLiteral("Get Tasks"));
    lblTask = named(new QLabel, QStringLiteral("lblTask"));
    lblTask->setWordWrap(true);
    lblTask->setMinimumWidth(px(5000));
    lblWarning = named(new QLabel(QStringLiteral("NOTE:  This Task is Not Assigned to You.")), QStringLiteral("lblWarning"));
    lblWarning->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lblWarning->hide();
    chkComplete = named(new QCheckBox(QStringLiteral("Task is Completed")), QStringLiteral("chkComplete"));
    txtNotes = named(new QLineEdit, QStringLiteral("txtNotes"));
    txtNotes->setMaxLength(100);
    lblStatusID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblStatusID"));
    lblStatusID->hide();
    cmdUndo = button(QStringLiteral("cmdUndo"), QStringLiteral("Reset Task"));
    cmdUndo->setToolTip(QStringLiteral("Will Mark Task as Incomplete and Remove Initials and Notes"));
    cmdUndo->hide();
    for (QPushButton* each : {cmdWhich, cmdGetATasks, cmdUndo})
        each->setAutoDefault(false);

    connect(cmdWhich, &QPushButton::clicked, this, &TaskListPane::cmdWhich_Click);
    connect(cmdGetATasks, &QPushButton::clicked, this, &TaskListPane::cmdGetATasks_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &TaskListPane::cmdUndo_Click);
    connect(chkComplete, &QCheckBox::clicked, this, &TaskListPane::chkComplete_Click);
    connect(txtNotes, &QLineEdit::textEdited, this, &TaskListPane::txtNotes_Change);
    for (int i = 0; i < 2; ++i)
        connect(w.cmdToday[i], &QPushButton::clicked, this, [this, i] { cmdToday_Click(i); });
    connect(w.cboCategory, &QComboBox::activated, this, &TaskListPane::cboCategory_Click);
    // The window empties the filter first; the list follows here.
    connect(w.imgClear, &ClickLabel::doubleClicked, this, &TaskListPane::cboCategory_Click);
    MSFlexGrid* grid = w.grdTaskStatus;
    connect(grid, &MSFlexGrid::DblClick, this, &TaskListPane::grdTaskStatus_DblClick);
    connect(grid, &MSFlexGrid::Click, this, &TaskListPane::grdTaskStatus_Click);
    grid->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    setBold(w.cmdToday[0], true);

    // The archive panel over the day buttons: its date box is the window's.
    auto* cover = qobject_cast<QHBoxLayout*>(w.picCover->layout());
    cover->insertWidget(2, cmdGetATasks);
    w.picCover->setMinimumWidth(w.picCover->sizeHint().width());
    auto* column = qobject_cast<QVBoxLayout*>(w.fraFrame[4]->layout());
    auto* top = qobject_cast<QHBoxLayout*>(column->itemAt(1)->widget()->layout());
    top->insertWidget(2, cmdWhich);
    // The archive's note goes under the row, shown with the archive panel.
    lblArchiveNote = new QLabel(QStringLiteral("Note:  Tasks are available for the last 31 days"));
    lblArchiveNote->hide();
    column->insertWidget(2, lblArchiveNote);
    column->insertWidget(4, widgetsInRow({lblTask, lblWarning}));
    column->insertWidget(5, widgetsInRow({chkComplete, new QLabel(QStringLiteral("Notes:")), txtNotes, cmdUndo,
                                          lblStatusID}));
    txtNotes->setMinimumWidth(px(5500));

    txtOverlay = named(new QPlainTextEdit(w.fraFrame[4]), QStringLiteral("txtOverlay"));
    txtOverlay->setReadOnly(true);
    txtOverlay->setFrameShape(QFrame::Box);
    txtOverlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtOverlay->hide();
    ClearTaskStatus();
}

bool TaskListPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w.grdTaskStatus->viewport() && event->type() == QEvent::MouseMove)
        grdTaskStatus_MouseMove();
    return QObject::eventFilter(watched, event);
}

void TaskListPane::Open()
{
    // The filter list is refilled with nothing chosen, so the list shows every category again.
    w.mTaskListCategory = kTaskListAllCategories;
    GetTheTasks(kTaskListToday, kTaskListAllCategories);
    // The window has just refilled the filter list from the "TaskType" pick list.
    w.cboCategory->setCurrentIndex(-1);
}

void TaskListPane::Leave()
{
    if (!w.cmdToday[0]->font().bold())
        cmdToday_Click(0);
}

void TaskListPane::GetTheTasks(const QString& day, const QString& category)
{
    StoreStatus status;
    fill(::GetTheTasks(day, category, &status));
    if (!status)
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("GetTheTasks"), kModule,
                                   status.error.text());
}

void TaskListPane::GetTheTasksByDate(const QDate& date, const QString& category)
{
    StoreStatus status;
    fill(::GetTheTasksByDate(date, category, &status));
    if (!status)
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("GetTheTasksByDate"), kModule,
                                   status.error.text());
}

void TaskListPane::fill(const std::optional<QList<TaskDayRow>>& rows)
{
    MSFlexGrid* grid = w.grdTaskStatus;
    grid->setRows(1);
    grid->setHighLight(false);
    txtOverlay->hide();
    if (!rows)
        return;
    QList<MSFlexGrid::RowFill> cells;
    for (const TaskDayRow& row : *rows) {
        cells.append({{row.completed, row.category, row.description, row.initials, row.completedBy,
                       row.completionDateTime, row.notes, QString(), QString::number(row.statusId)}});
    }
    grid->AppendRows(cells);
    if (mPickIndex == 0)
        mPickIndex = 1;
    if (cells.isEmpty())
        return;
    // A shorter list than the one the row was taken from ends at its last row.
    const int row = qMin(mPickIndex, int(cells.size()));
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(5);
    grid->scrollTo(grid->model()->index(row - grid->FixedRows(), 0));
}

void TaskListPane::reload()
{
    ClearTaskStatus();
    GetTheTasks(w.mTaskListDay, w.mTaskListCategory);
}

void TaskListPane::setStatusId(qint32 statusId)
{
    m_statusId = statusId;
    lblStatusID->setText(QString::number(statusId));
}

void TaskListPane::ClearTaskStatus()
{
    setStatusId(0);
    lblWarning->hide();
    lblTask->clear();
    chkComplete->setChecked(false);
    txtNotes->clear();
    w.cmdSave[3]->setEnabled(false);
    cmdUndo->hide();
}

bool TaskListPane::mayLeaveTask()
{
    // The Save is on exactly while a chosen task holds changes.
    return MayLeaveWithChanges([this] { return w.cmdSave[3]->isEnabled() && !w.cmdSave[3]->isHidden(); },
                               [this] { cmdSave_Click(); }, [this] { ClearTaskStatus(); });
}

void TaskListPane::grdTaskStatus_DblClick()
{
    if (!mayLeaveTask())
        return;
    MSFlexGrid* grid = w.grdTaskStatus;
    w.cmdSave[3]->setEnabled(false);
    const int row = grid->MouseRow();
    if (row < 1 || grid->Rows() < 2) {
        grid->setHighLight(false);
        return;
    }
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    mPickIndex = row - 1;
    const auto cell = [grid, row](int col) { return grid->TextMatrix(row, col); };
    const bool own = sameText(cell(4), gConciergeInitials);
    if (TrimBlanks(cell(4)).isEmpty() || own) {
        lblTask->setText(cell(kDescriptionCol));
        txtNotes->setText(cell(kNotesCol));
        chkComplete->setChecked(cell(0) == QLatin1String("Yes"));
        cmdUndo->setVisible(own);
        lblWarning->setVisible(!TrimBlanks(cell(3)).isEmpty() && !sameText(cell(3), gConciergeInitials));
        setStatusId(cell(kKeyCol).toInt());
        chkComplete->setFocus();
        grid->setHighLight(true);
        return;
    }
    // Another desk saved the task last: it stays theirs.
    setStatusId(0);
    lblWarning->hide();
    chkComplete->setChecked(false);
    txtNotes->clear();
    cmdUndo->hide();
    grid->setHighLight(false);
}

void TaskListPane::grdTaskStatus_Click()
{
    MSFlexGrid* grid = w.grdTaskStatus;
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    if ((col != kDescriptionCol && col != kNotesCol) || grid->Row() < 1 || grid->Rows() < 2 || row < 1)
        return;
    grid->setRow(row);
    grid->setCol(col);
    const QString text = grid->TextMatrix(row, col);
    const int textWidth = QFontMetrics(grid->font()).horizontalAdvance(text) * kTwipsPerPixel;
    if (textWidth <= grid->ColWidth(col) - 72)
        return;
    const int modelRow = row - grid->FixedRows();
    const int cellTop = (grid->rowViewportPosition(modelRow) + grid->horizontalHeader()->height()) * kTwipsPerPixel;
    const QRect twips = TaskOverlayGeometry(col, textWidth, cellTop);
    const QPoint origin = grid->mapTo(w.fraFrame[4], QPoint(0, 0));
    QRect box(origin.x() + px(twips.x()), origin.y() + px(twips.y()), px(twips.width()), px(twips.height()));
    // Tall enough for every wrapped line in this screen's font.
    const QFontMetrics metrics(txtOverlay->font());
    const int lines = 1 + metrics.horizontalAdvance(text) / qMax(1, box.width() - 16);
    box.setHeight(qMax(box.height(), lines * metrics.lineSpacing() + 12));
    // Kept inside the grid, whatever its width on this screen.
    box.moveRight(qMin(box.right(), origin.x() + grid->width() - 1));
    box.moveLeft(qMax(box.left(), origin.x()));
    txtOverlay->setGeometry(box);
    txtOverlay->setPlainText(text);
    txtOverlay->moveCursor(QTextCursor::Start);
    txtOverlay->raise();
    txtOverlay->show();
}

void TaskListPane::grdTaskStatus_MouseMove()
{
    txtOverlay->hide();
}

void TaskListPane::changed()
{
    if (m_statusId == 0)
        return;
    w.cmdSave[3]->setEnabled(true);
    for (QPushButton* each : w.fraFrame[4]->findChildren<QPushButton*>())
        each->setDefault(false);
    w.cmdSave[3]->setDefault(true);
}

void TaskListPane::chkComplete_Click()
{
    changed();
    txtNotes->setFocus();
}

void TaskListPane::txtNotes_Change()
{
    changed();
}

void TaskListPane::cmdSave_Click()
{
    if (w.paneRefusedAtClick(1))
        return;
    if (!chkComplete->isChecked() && TrimBlanks(txtNotes->text()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("If the Task is not marked as complete\nyou must enter a note to explain."));
        txtNotes->setFocus();
        return;
    }
    if (m_statusId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the task you wish to update."));
    } else {
        StoreStatus status;
        const TaskSave saved = UpdateTaskStatus(m_statusId, chkComplete->isChecked(), txtNotes->text(),
                                                gConciergeInitials, Clock::now(), &status);
        if (saved == TaskSave::TakenByOther)
            Prompt::msgBox(QStringLiteral("This Task has been updated by another user."));
        else if (saved == TaskSave::Failed)
            Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("UpdateTaskStatus"), kModule,
                                       status.error.text());
    }
    reload();
}

void TaskListPane::cmdUndo_Click()
{
    if (w.paneRefusedAtClick(1))
        return;
    if (Prompt::msgBox(QStringLiteral("Do you wish to Set this task as Incomplete and to Remove your Initials and Notes?"),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    chkComplete->setChecked(false);
    txtNotes->clear();
    StoreStatus status;
    const TaskSave reset = ResetTaskStatus(m_statusId, gConciergeInitials, Clock::now(), &status);
    if (reset == TaskSave::TakenByOther)
        Prompt::msgBox(QStringLiteral("This Task has been updated by another user."));
    else if (reset == TaskSave::Failed)
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("UpdateTaskStatus"), kModule,
                                   status.error.text());
    reload();
}

void TaskListPane::cmdToday_Click(int index)
{
    if (index < 0 || index > 1 || !mayLeaveTask())
        return;
    w.mTaskListDay = index == 0 ? QStringLiteral("Today") : QStringLiteral("Yesterday");
    reload();
    setBold(w.cmdToday[index], true);
    setBold(w.cmdToday[1 - index], false);
    // Yesterday's list can always be read; the site decides whether it may be changed.
    w.cmdSave[3]->setVisible(index == 0 || GetBooleanValue(BoolOption::kYesterday));
}

void TaskListPane::cmdWhich_Click()
{
    if (!mayLeaveTask())
        return;
    m_which = m_which == LogSource::Current ? LogSource::Archive : LogSource::Current;
    cmdWhich->setText(LogSwitchCaption(m_which));
    if (m_which == LogSource::Archive) {
        w.picCover->show();
        lblArchiveNote->show();
        for (QPushButton* day : w.cmdToday)
            day->hide();
        w.cmdSave[3]->hide();
        return;
    }
    w.picCover->hide();
    lblArchiveNote->hide();
    for (QPushButton* day : w.cmdToday)
        day->show();
    cmdToday_Click(0);
}

void TaskListPane::cmdGetATasks_Click()
{
    if (!mayLeaveTask())
        return;
    QLineEdit* box = w.txtSelect[9];
    const auto date = Vb::CDate(TrimBlanks(box->text()));
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        box->setFocus();
        return;
    }
    if (date->daysTo(Clock::today()) > kTaskListKeptDays) {
        Prompt::msgBox(QStringLiteral("Tasks are only Available for the last 31 days."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        box->setFocus();
        return;
    }
    GetTheTasksByDate(*date, w.mTaskListCategory);
}

void TaskListPane::cboCategory_Click()
{
    if (!mayLeaveTask())
        return;
    w.mTaskListCategory = w.cboCategory->currentIndex() >= 0 ? w.cboCategory->currentText() : kTaskListAllCategories;
    reload();
}

void TaskListPane::imgClear_DblClick()
{
    w.imgClear_DblClick();
    cboCategory_Click();
}

void InstallTaskPanes()
{
    QuickViewerPanes& panes = quickViewerPanes();
    panes.open[1] = [](frmQuickViewer& window) { TaskListPane::of(window)->Open(); };
    panes.leaveTaskList = [](frmQuickViewer& window) { TaskListPane::of(window)->Leave(); };
    panes.save[3] = [](frmQuickViewer& window) { TaskListPane::of(window)->cmdSave_Click(); };
    panes.mayLeave[4] = [](frmQuickViewer& window) { return TaskListPane::of(window)->mayLeaveTask(); };
    panes.open[4] = [](frmQuickViewer& window) { MasterTaskPane::of(window)->Open(); };
    panes.mayLeave[5] = [](frmQuickViewer& window) { return MasterTaskPane::of(window)->mayLeaveTask(); };
    panes.save[2] = [](frmQuickViewer& window) { MasterTaskPane::of(window)->cmdSave_Click(); };
    panes.remove[2] = [](frmQuickViewer& window) { MasterTaskPane::of(window)->cmdDelete_Click(); };
}
