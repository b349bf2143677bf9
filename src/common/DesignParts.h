#pragma once

#include <common/WindowHelpers.h>

#include <QPushButton>
#include <QString>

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

inline QPushButton* button(const QString& name, const QString& caption, int index = -1)
{
    return named(new QPushButton(caption), name, index);
}

} // namespace DesignParts
