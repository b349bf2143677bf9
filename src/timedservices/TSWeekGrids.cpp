#include "TSWeekGrids.h"

#include <common/DesignPieces.h>
#include <common/MSFlexGrid.h>
#include <common/ResTimeText.h>
#include <platform/Prompt.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using DesignParts::named;
using DesignParts::px;

namespace {

// Wider than the original 1050 and 540 twips, which cut "Wednesday" and "hh:mm" in today's fonts.
const int kDayColumn = 1350;
const int kTimeColumn = 630;

void setDayRow(MSFlexGrid* grid, int row, const DayHours& hours)
{
    grid->setTextMatrix(row, 1, hours.workStart);
    grid->setTextMatrix(row, 2, hours.workEnd);
    grid->setTextMatrix(row, 3, hours.mealStart);
    grid->setTextMatrix(row, 4, hours.mealEnd);
}

} // namespace

void TSLayoutGrid(MSFlexGrid* grid, int rows, std::initializer_list<TSGridColumn> columns)
{
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRows(rows);
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const TSGridColumn& column : columns) {
        grid->setColAlignment(col, (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (column.width >= 0)
            grid->setColWidth(col, column.width);
        grid->setTextMatrix(0, col, QLatin1String(column.header));
        ++col;
    }
}

QLabel* TSCaption(const QString& text)
{
    return new QLabel(text);
}

MSFlexGrid* TSWeekGrid(const QString& name)
{
    auto* grid = named(new MSFlexGrid, name);
    // The five columns and the eight rows with the heading, inside the grid's frame.
    grid->setFixedSize(px(kDayColumn + 4 * kTimeColumn) + 4, px(2520));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

QWidget* TSWeekHeading()
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(px(kDayColumn), 0, 0, 0);
    layout->setSpacing(0);
    for (const char* text : {"WorkTime", "Meal Time"}) {
        auto* label = new QLabel(QLatin1String(text));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(px(2 * kTimeColumn));
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return holder;
}

void TSLayoutWeekGrid(MSFlexGrid* grid)
{
    TSLayoutGrid(grid, 8,
                 {{"Day of Week", kDayColumn},
                  {"Start", kTimeColumn, true},
                  {"End", kTimeColumn, true},
                  {"Start", kTimeColumn, true},
                  {"End", kTimeColumn, true}});
    const QDate sunday(2023, 1, 1);
    for (int row = 1; row <= 7; ++row)
        grid->setTextMatrix(row, 0, ResTime::dayName(sunday.addDays(row - 1)));
}

void TSClearWeekRows(MSFlexGrid* grid)
{
    for (int row = 1; row <= 7; ++row) {
        setDayRow(grid, row, {});
        for (int col = 0; col <= 4; ++col)
            grid->setCellColors(row, col, -1, -1);
    }
}

void TSShowWeekTimes(MSFlexGrid* grid, const WeekSchedule& week)
{
    for (int day = 1; day <= WeekSchedule::kDays; ++day)
        setDayRow(grid, day, week.hours(day));
}

WeekSchedule TSWeekOfGrid(const MSFlexGrid* grid, const QString& flags)
{
    WeekSchedule week;
    week.setWorkSchedule(flags);
    for (int day = 1; day <= WeekSchedule::kDays; ++day) {
        week.setHours(day, {grid->TextMatrix(day, 1), grid->TextMatrix(day, 2), grid->TextMatrix(day, 3),
                            grid->TextMatrix(day, 4)});
    }
    return week;
}

void TSSetDay(MSFlexGrid* grid, const std::array<QCheckBox*, 7>& days, const DayHours& hours)
{
    const int row = grid->Row();
    if (row < 1 || row > 7)
        Prompt::msgBox(QStringLiteral("Please select the day on the grid.  Thank you."));
    else if (days[row - 1]->isChecked())
        setDayRow(grid, row, hours);
    else
        Prompt::msgBox(QStringLiteral("The Provider is not scheduled to work on this day of the week.  Thank you."));
}

void TSSetAll(MSFlexGrid* grid, const std::array<QCheckBox*, 7>& days, const DayHours& hours)
{
    for (int day = 1; day <= 7; ++day)
        setDayRow(grid, day, days[day - 1]->isChecked() ? hours : DayHours());
}

void TSWeekGridClick(MSFlexGrid* grid)
{
    const int row = grid->MouseRow();
    if (row == 0) {
        grid->setHighLight(false);
        return;
    }
    if (row < 1 || row > 7)
        return;
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(4);
    grid->setHighLight(true);
}

void TSMakeWeekControls(const TSWeekControls& c)
{
    c.picSFrame = named(new QFrame, QStringLiteral("picSFrame"));
    auto* days = new QGridLayout(c.picSFrame);
    days->setContentsMargins(0, 0, 0, 0);
    days->setHorizontalSpacing(2);
    days->setVerticalSpacing(0);
    DesignParts::addWorkDayBoxes(days, QStringLiteral("chkOnOff"), [&c](int day, QCheckBox* box, QFrame* frame) {
        c.chkOnOff[day] = box;
        c.shpSchedule[day] = frame;
    });
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    const QStringList minutes{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                              QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    for (int i = 0; i < 8; ++i) {
        c.cboTime[i] = DesignParts::fixedCombo(QStringLiteral("cboTime"), 720, i);
        c.cboTime[i]->addItems(i % 2 == 0 ? hours : minutes);
        c.cboTime[i]->setCurrentIndex(-1);
    }
    c.lblWS = DesignParts::hiddenLabel(QStringLiteral("lblWS"), QStringLiteral("0000000"));
    c.lblStartP = DesignParts::hiddenLabel(QStringLiteral("lblStartP"), QStringLiteral("12:00"));
    c.lblEndP = DesignParts::hiddenLabel(QStringLiteral("lblEndP"), QStringLiteral("12:00"));
    c.lblStartM = DesignParts::hiddenLabel(QStringLiteral("lblStartM"), QStringLiteral("12:00"));
    c.lblEndM = DesignParts::hiddenLabel(QStringLiteral("lblEndM"), QStringLiteral("12:00"));
}

void TSLayOutWeekControls(QGridLayout* grid, const TSWeekControls& c)
{
    grid->addWidget(new QLabel(QStringLiteral("Work Schedule:")), 0, 0);
    grid->addWidget(c.picSFrame, 0, 1, 1, 2, Qt::AlignLeft);
    const char* const captions[] = {"Work Start:", "Work End:", "Meal Start:", "Meal End:"};
    for (int pair = 0; pair < 4; ++pair) {
        grid->addWidget(new QLabel(QLatin1String(captions[pair])), pair + 1, 0);
        grid->addWidget(DesignParts::rowOf({c.cboTime[2 * pair], c.cboTime[2 * pair + 1]}), pair + 1, 1);
    }
}
