#pragma once

#include <QStringList>

class QWidget;

// Where Tab through the shown page leaves the reading order (left to right along a line, lines
// top to bottom, a column beside others read whole before the next): each control that Tab
// never reaches, and each step back to a control above and to the left, or to the left on the
// same line. One line each.
QStringList TabOrderFaults(const QWidget* window);
