#include "TSWeekGrids.h"

#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/ResTimeText.h>
#include <platform/Prompt.h>

#include <QCheckBox>
#include <QDate>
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
