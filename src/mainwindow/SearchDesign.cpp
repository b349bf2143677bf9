/*
 * Builds widgets with their name, size and style already set, so the panes only have to place and
 * connect them. Widgets with a name go through named(), and fixed measures are given in twips and
 * converted by px(). The functions keep no state and give the widgets they return no parent: the
 * caller owns a result until a parent or an installed layout takes it over.
 */
#include "SearchDesign.h"

#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QFrame>
#include <QVBoxLayout>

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
    // At 0 the box keeps Qt's own limit of 32767 characters.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    SelectAllOnFocus(box);
    return box;
}

QLabel* boldLabel(const QString& caption)
{
    auto* label = new QLabel(caption);
    // The font is changed on a copy, so it has to be set back on the label to take effect.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}


QListWidget* listBox(const QString& name)
{
    auto* list = named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedWidth(px(3300));
    return list;
}

QFrame* usagePanel(const QString& name, QLabel*& count, const QString& countName, const QString& usage,
                   const QString& refusal)
{
    auto* panel = named(new QFrame, name);
    panel->setFrameShape(QFrame::Box);
    // The selector names this one frame. A plain QFrame rule would also colour the labels inside,
    // because QLabel derives from QFrame.
    panel->setStyleSheet(QStringLiteral("QFrame#") + name + QStringLiteral(" { background-color: #ffffe1; }"));
    // The caller's pointer is set here so it can write the number later. The panel owns the label,
    // so the pointer is good only while the panel lives.
    count = named(new QLabel, countName);
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    count->setMinimumWidth(px(450));
    count->setAlignment(Qt::AlignCenter);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("We found")));
    first->addWidget(count);
    auto* usageLabel = new QLabel(usage);
    usageLabel->setWordWrap(true);
    first->addWidget(usageLabel, 1);
    auto* second = new QLabel(refusal);
    second->setWordWrap(true);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(px(90), px(45), px(90), px(45));
    layout->addLayout(first);
    layout->addWidget(second);
    // Shown whole: the boxes around it give way.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    panel->hide();
    return panel;
}

QRadioButton* option(const QString& name, int index, const QString& caption)
{
    return named(new QRadioButton(caption), name, index);
}

QComboBox* sortList(const QString& name, const QList<std::pair<QString, int>>& items)
{
    auto* combo = named(new QComboBox, name);
    // The code travels as the item's user data, so captions can be reordered without changing what
    // a choice means.
    for (const auto& [caption, data] : items)
        combo->addItem(caption, data);
    return combo;
}

} // namespace SearchDesign
