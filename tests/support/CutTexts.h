#pragma once

#include <QStringList>

class QWidget;

// The captions and headings of a window that its fonts do not fit into, as the desk sees
// them: labels, buttons, option and check boxes, frame titles, tabs and the headings of its
// grids, each shown (visible in the window) and narrower (or lower) than its text needs.
// One line per cut text: the control's object name and the text.
QStringList CutTexts(const QWidget* window);
