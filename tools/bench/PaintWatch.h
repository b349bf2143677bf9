#pragma once

#include <common/MSFlexGrid.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

// Notes when a result grid first paints rows of the search under way, on the caller's timer:
// the moment the user sees the first screen.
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
        if (event->type() == QEvent::Paint && m_firstRows < 0 && m_grid->Rows() > 1)
            m_firstRows = m_timer.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    MSFlexGrid* m_grid;
    const QElapsedTimer& m_timer;
    qint64 m_firstRows = -1;
};
