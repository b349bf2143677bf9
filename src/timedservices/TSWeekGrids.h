#pragma once

#include "WeekSchedule.h"

#include <array>
#include <initializer_list>

class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QWidget;
class QString;

// The week grids the providers tab and the scheduling-exceptions window share: the day names in
// rows 1 to 7 (Sunday first), work start and end in columns 1 and 2, meal start and end in 3 and 4.

struct TSGridColumn
{
    const char* header;
    int width; // twips; -1 keeps the grid's own
    bool right = false;
};
// A grid of one heading row and no fixed column with the columns' headings, widths and alignment.
void TSLayoutGrid(MSFlexGrid* grid, int rows, std::initializer_list<TSGridColumn> columns);
// A week grid sized to show its eight rows and five columns without scrolling.
MSFlexGrid* TSWeekGrid(const QString& name);
// A caption beside a field of the timed-services window's pages.
QLabel* TSCaption(const QString& text);
// "WorkTime" and "Meal Time" over the two column pairs of a week grid.
QWidget* TSWeekHeading();
// The headings and the day names of a week grid.
void TSLayoutWeekGrid(MSFlexGrid* grid);

// Empties the time columns of the seven day rows and takes their colours away.
void TSClearWeekRows(MSFlexGrid* grid);
// The four times of every day as stored (five blanks for none).
void TSShowWeekTimes(MSFlexGrid* grid, const WeekSchedule& week);
// The week of the work-day flags and the grid's times, each pair written by the pair rule.
WeekSchedule TSWeekOfGrid(const MSFlexGrid* grid, const QString& flags);
// "Set Day": the hours go into the grid's current day row when its day box is ticked; otherwise
// the reason in a box.
void TSSetDay(MSFlexGrid* grid, const std::array<QCheckBox*, 7>& days, const DayHours& hours);
// "Set All": every ticked day gets the hours, every other day is emptied.
void TSSetAll(MSFlexGrid* grid, const std::array<QCheckBox*, 7>& days, const DayHours& hours);
// A click on a week grid: a day row becomes current, marked across the row; the heading only
// takes the mark away.
void TSWeekGridClick(MSFlexGrid* grid);

// The controls that edit a week, as the window keeps them: the work-day boxes in picSFrame with their
// focus marks, the hour and minute lists of the four times, and the hidden labels of the flags and
// the four chosen times.
struct TSWeekControls
{
    QFrame*& picSFrame;
    std::array<QCheckBox*, 7>& chkOnOff;
    std::array<QFrame*, 7>& shpSchedule;
    std::array<QComboBox*, 8>& cboTime;
    QLabel*& lblWS;
    QLabel*& lblStartP;
    QLabel*& lblEndP;
    QLabel*& lblStartM;
    QLabel*& lblEndM;
};
// Makes them; the time lists start without a choice.
void TSMakeWeekControls(const TSWeekControls& controls);
// "Work Schedule:" with the boxes on the grid's first row, the four times with their captions below.
void TSLayOutWeekControls(QGridLayout* grid, const TSWeekControls& controls);
