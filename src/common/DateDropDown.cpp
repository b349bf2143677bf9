#include "DateDropDown.h"

#include "Clock.h"
#include "frmCalendar.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

int DateBoxKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_PageUp:
        return kKeyPageUp;
    case Qt::Key_PageDown:
        return kKeyPageDown;
    default:
        return 0;
    }
}

bool StepDateBox(QLineEdit* box, int keyCode)
{
    int days = 0;
    if (keyCode == kKeyUp || keyCode == kKeyPageUp)
        days = 1;
    else if (keyCode == kKeyDown || keyCode == kKeyPageDown)
        days = -1;
    const auto date = Vb::CDate(box->text());
    if (days == 0 || !date)
        return false;
    box->setText(Vb::shortDate(date->addDays(days)));
    return true;
}

bool DropDownDateBox(QLineEdit* box, QWidget* owner, const QPoint& position, const QDate& start, CalendarCorner place)
{
    if (box->isReadOnly())
        return false;
    frmCalendar calendar(Vb::CDate(box->text()).value_or(start.isValid() ? start : Clock::today()), owner);
    QPoint topLeft = position;
    if (place == CalendarCorner::BottomLeft) {
        // The calendar's frame is not known before it shows; the owner's title bar stands in for it.
        calendar.adjustSize();
        const QWidget* top = owner ? owner->window() : nullptr;
        const int titleBar = top ? top->geometry().top() - top->frameGeometry().top() : 0;
        topLeft -= QPoint(0, calendar.height() + titleBar);
    }
    calendar.move(topLeft);
    Prompt::showModal(&calendar);
    if (const auto picked = calendar.picked())
        box->setText(Vb::shortDate(*picked));
    box->setFocus();
    return true;
}

QPixmap DropDownArrow(bool pressed)
{
    QPixmap picture(17, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
    const QPoint offset = pressed ? QPoint(1, 1) : QPoint(0, 0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPolygon arrow({QPoint(4, 8) + offset, QPoint(12, 8) + offset, QPoint(8, 13) + offset});
    painter.drawPolygon(arrow);
    return picture;
}

void ShowDropDownPress(QLabel* button, QEvent::Type type)
{
    if (type == QEvent::MouseButtonPress)
        button->setPixmap(DropDownArrow(true));
    else if (type == QEvent::MouseButtonRelease || type == QEvent::FocusOut)
        button->setPixmap(DropDownArrow(false));
}
