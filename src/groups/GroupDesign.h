#pragma once

#include <common/DesignParts.h>

#include <QWidget>

// Places a control of a group window at a position and size given in twips within its parent.
template <typename T> T* place(T* widget, QWidget* parent, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setGeometry(DesignParts::px(left), DesignParts::px(top), DesignParts::px(width), DesignParts::px(height));
    return widget;
}
