#pragma once

#include <QDate>
#include <QEvent>
#include <QPixmap>
#include <QPoint>

class QLabel;
class QLineEdit;
class QWidget;

// The date boxes of the windows: a text box holding a date in the short date form, with a
// drop-down button beside it that opens the calendar.

// Virtual-key codes the date boxes answer to.
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// The virtual-key code of a toolkit key the date boxes answer to, 0 for any other.
int DateBoxKeyCode(int qtKey);
// Up or Page Up puts the box's date one day later, Down or Page Down one day earlier, in the
// short date form. False (the box unchanged) for other keys and for a box without a date.
bool StepDateBox(QLineEdit* box, int keyCode);
// Where the calendar stands against the position it is given: its top-left corner there, or
// its bottom-left corner there (so that it opens above a box).
enum class CalendarCorner { TopLeft, BottomLeft };
// Shows the calendar modally at the position (screen coordinates), starting on the box's date,
// else on the given start when it is valid, else on today; a picked day is written into the box,
// which then gets the focus back. A read-only box opens nothing (false).
bool DropDownDateBox(QLineEdit* box, QWidget* owner, const QPoint& position, const QDate& start = QDate(),
                     CalendarCorner corner = CalendarCorner::TopLeft);
// The picture of the drop-down button, at rest or while the mouse button is down.
QPixmap DropDownArrow(bool pressed);
// Shows a drop-down button pressed while the mouse button is held on it: pressed on a press, at
// rest again on the release or when the focus leaves. Other events change nothing.
void ShowDropDownPress(QLabel* button, QEvent::Type type);
