// The main window's timer and resize handlers: each hands over to the timer part.
#include "frmSearch.h"

#include <QEvent>

void frmSearch::tmrTimer_Timer()
{
    m_timer->tmrTimer_Timer();
}

void frmSearch::FitGridColumns(MSFlexGrid* grid)
{
    m_timer->FitGridColumns(grid);
}

void frmSearch::FitCurrentTabGrids()
{
    m_timer->FitCurrentTabGrids();
}

void frmSearch::Form_Resize()
{
    m_timer->Form_Resize();
}

void frmSearch::tmrResize_Timer()
{
    m_timer->tmrResize_Timer();
}

void frmSearch::tmrResizeSlow_Timer()
{
    m_timer->tmrResizeSlow_Timer();
}

void frmSearch::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_timer->queueResize();
}

void frmSearch::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_timer->queueResize();
}
