#pragma once

#include <common/WindowHelpers.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <initializer_list>

// The small pieces the window designs are built from.
namespace DesignParts {

inline int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// Names the control as the system does; a control of an array gets "_" and its index.
template <typename T> T* named(T* widget, const QString& name, int index = -1)
{
    widget->setObjectName(index < 0 ? name : name + QLatin1Char('_') + QString::number(index));
    return widget;
}

// A caption on the parent, wrapped at word boundaries when 'wrap' is set.
inline QLabel* label(const QString& text, QWidget* parent, bool wrap = false)
{
    auto* caption = new QLabel(text, parent);
    caption->setWordWrap(wrap);
    return caption;
}

inline QPushButton* button(const QString& name, const QString& caption, int index = -1)
{
    return named(new QPushButton(caption), name, index);
}

// The widgets side by side, left-aligned (a stretch after them unless 'stretch' is false).
inline QWidget* widgetsInRow(std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch(1);
    return holder;
}

// The widgets one below the other.
inline QWidget* widgetsInColumn(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return holder;
}

} // namespace DesignParts
