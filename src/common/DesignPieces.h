#pragma once

#include "DesignParts.h"

#include <QStyle>

#include <functional>
#include <initializer_list>

class ClickLabel;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;

// Larger pieces of the window designs, built from those of DesignParts.h.
namespace DesignParts {

// A button that Enter does not press unless it is made the default.
QPushButton* plainButton(const QString& name, const QString& caption, int index = -1);
// A label that holds state and is never shown.
QLabel* hiddenLabel(const QString& name, const QString& caption = QStringLiteral("0"), int index = -1);
QComboBox* fixedCombo(const QString& name, int widthTwips, int index = -1);
// A text box of a fixed width; a length of 0 takes any length.
QLineEdit* fixedTextBox(const QString& name, int widthTwips, int maxLength = 0);
// A picture that reports clicks, drawn from the style's standard pixmaps.
ClickLabel* picture(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip, int index = -1);
// The widgets side by side without margins, followed by a stretch unless told otherwise.
QWidget* rowOf(std::initializer_list<QWidget*> widgets, bool stretch = true);
// The work-day boxes: the day letters "S", "M" ... "S" over seven check boxes, Sunday first, each
// with a frame shown while its box has the focus. 'made' receives each day's box and frame.
void addWorkDayBoxes(QGridLayout* days, const QString& boxName,
                     const std::function<void(int day, QCheckBox* box, QFrame* frame)>& made);

} // namespace DesignParts
