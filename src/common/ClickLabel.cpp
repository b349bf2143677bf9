#include "ClickLabel.h"

#include <QMetaMethod>
#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool ClickLabel::acts() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::doubleClicked));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
