#pragma once

// The design helpers the main window and its parts share.

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class MSFlexGrid;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QFrame;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace SearchDesign {

// A date picker with its calendar, in the short date format; a width in twips fixes its width.
QDateEdit* datePicker(const QString& name, int widthTwips = 0);
// An empty result grid: two columns, the heading row only.
MSFlexGrid* grid(const QString& name, int index = -1);
// The widgets side by side, a stretch after them unless told otherwise.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true);

// A text box that selects its text when it takes the focus; a length above 0 limits its text.
QLineEdit* textBox(const QString& name, int maxLength = 0);
// A caption in bold.
QLabel* boldLabel(const QString& caption);

// A list of single choice, of the width the Administration panes give their lists.
QListWidget* listBox(const QString& name);
// The panel shown instead of deleting something still in use: "We found <count> <usage>",
// then the refusal. Hidden until then.
QFrame* usagePanel(const QString& name, QLabel*& count, const QString& countName, const QString& usage,
                   const QString& refusal);

// An option button of an indexed group.
QRadioButton* option(const QString& name, int index, const QString& caption);
// A sort list: each caption with its sort code.
QComboBox* sortList(const QString& name, const QList<std::pair<QString, int>>& items);

} // namespace SearchDesign
