#include "clsMousePtr.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr qint32 kHourglass = 11;

Qt::CursorShape shapeOf(qint32 pointer)
{
    switch (pointer) {
    case kHourglass:
        return Qt::WaitCursor;
    case 13:
        return Qt::BusyCursor;
    case 1:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 99:
    case 0:
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

clsMousePtr::clsMousePtr() { setMousePointer(kHourglass); }

// The pointer is put back without turning the event loop: the handler that made the guard is
// still running, and neither the desk's next click nor rows arriving for a list may run inside it.
clsMousePtr::~clsMousePtr()
{
    while (m_overrides-- > 0)
        QApplication::restoreOverrideCursor();
}

void clsMousePtr::setMousePointer(qint32 pointer)
{
    QApplication::setOverrideCursor(QCursor(shapeOf(static_cast<qint16>(pointer))));
    ++m_overrides;
    QApplication::processEvents();
}
