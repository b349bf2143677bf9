#pragma once

#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <platform/db/BackgroundWork.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

// Turns the event loop until the rest of the grid's list is in, as the window does between the
// desk's events; false when it has not come within half a minute.
inline bool LetTheRestArrive(const MSFlexGrid* grid)
{
    const QDeadlineTimer deadline(30000);
    while ((RowsStillComing(grid) || BackgroundWork::running() > 0) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return !RowsStillComing(grid);
}
