#pragma once

#include <common/MSFlexGrid.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

// Notes when a result grid has first painted rows of the search under way, on the caller's
// timer: the moment the user sees the first screen. The time is taken once the grid's cells are
// drawn, not when their paint begins: drawing a screen of cells costs as much as its statement.
class PaintWatch final : public QObject
{
public:
    PaintWatch(MSFlexGrid* grid, const QElapsedTimer& timer) : m_grid(grid), m_timer(timer)
    {
        grid->viewport()->installEventFilter(this);
    }
    void restart() { m_firstRows = -1; }
    qint64 firstRows() const { return m_firstRows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painting || m_firstRows >= 0 || m_grid->Rows() <= 1)
            return QObject::eventFilter(watched, event);
        // The paint is handed on from here, so that the time follows it.
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        m_firstRows = m_timer.nsecsElapsed();
        return true;
    }

private:
    MSFlexGrid* m_grid;
    const QElapsedTimer& m_timer;
    qint64 m_firstRows = -1;
    bool m_painting = false;
};
