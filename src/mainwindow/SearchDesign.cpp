#include "SearchDesign.h"

#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <platform/VbCompat.h>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace SearchDesign {

using DesignParts::named;
using DesignParts::px;

QDateEdit* datePicker(const QString& name, int widthTwips)
{
    auto* picker = named(new QDateEdit, name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(Vb::shortDateFormat());
    if (widthTwips > 0)
        picker->setFixedWidth(px(widthTwips));
    return picker;
}

MSFlexGrid* grid(const QString& name, int index)
{
    auto* flexGrid = named(new MSFlexGrid, name, index);
    flexGrid->setIndex(index);
    flexGrid->setCols(2);
    flexGrid->setRows(1);
    return flexGrid;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(px(60));
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretchAtEnd)
        layout->addStretch(1);
    return layout;
}

QLineEdit* textBox(const QString& name, int maxLength)
{
    auto* box = named(new QLineEdit, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    SelectAllOnFocus(box);
    return box;
}

QLabel* boldLabel(const QString& caption)
{
    auto* label = new QLabel(caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace SearchDesign
