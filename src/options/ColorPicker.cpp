/*
 * A tool button that paints its colour as its own icon and changes it through a colour dialog.
 */
#include "ColorPicker.h"

#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>

#include <QColorDialog>
#include <QDialog>
#include <QPainter>
#include <QPixmap>

ColorPicker::ColorPicker(QWidget* parent) : QToolButton(parent)
{
    setIconSize(QSize(44, 14));
    setFixedSize(62, 24);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(this, &QToolButton::clicked, this, &ColorPicker::choose);
    setColor(0);
}

void ColorPicker::setColor(qint32 oleColor)
{
    m_color = oleColor;
    QPixmap swatch(iconSize());
    swatch.fill(MSFlexGrid::toQColor(oleColor));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Dark));
    // An outlined rectangle reaches one pixel beyond its size, so it is drawn one smaller to keep
    // the right and bottom edges inside the swatch.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}

void ColorPicker::choose()
{
    QColorDialog dialog(MSFlexGrid::toQColor(m_color), this);
    dialog.setWindowTitle(toolTip());
    if (Prompt::showModal(&dialog) != QDialog::Accepted)
        return;
    // The colour is stored before the signal goes out, so a receiver that asks for Color gets the
    // new one.
    setColor(MSFlexGrid::toOleColor(dialog.currentColor()));
    Q_EMIT picked();
}
