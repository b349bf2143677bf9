/*
 * Paints a chart of the 24 hours into a pixmap while the dialog is being built and shows it in a
 * label, with the window fixed to the size its layout asks for.
 */
#include "frmMTime.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString twelveHour(int hour)
{
    // Hours 0 and 12 both leave remainder 0 and are shown as 12: 0 gives "12:00 AM", 12 gives
    // "12:00 PM" and 15 gives "3:00 PM".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(shown) + QStringLiteral(":00 ") + (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Two halves of the day next to each other, one hour a row.
QPixmap timeChart()
{
    constexpr int rowHeight = 24;
    constexpr int columnWidth = 100;
    constexpr int top = 34;
    // With these sizes the picture is 420 by 332 pixels, which leaves a margin of 10 at the left,
    // right and bottom.
    QPixmap picture(4 * columnWidth + 20, top + 12 * rowHeight + 10);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont heading = painter.font();
    heading.setBold(true);
    painter.setFont(heading);
    const QStringList titles = {QStringLiteral("Standard"), QStringLiteral("Military"), QStringLiteral("Standard"),
                                QStringLiteral("Military")};
    for (int column = 0; column < 4; ++column)
        painter.drawText(QRect(10 + column * columnWidth, 6, columnWidth, rowHeight), Qt::AlignCenter,
                         titles.at(column));
    QFont body = heading;
    body.setBold(false);
    painter.setFont(body);
    for (int hour = 0; hour < 24; ++hour) {
        // Hour 15 falls on row 3 of the right half, which starts at x = 210.
        const int row = hour % 12;
        const int left = 10 + (hour < 12 ? 0 : 2) * columnWidth;
        const QRect standard(left, top + row * rowHeight, columnWidth, rowHeight);
        // The band spans both columns of this half and has to be filled before the texts, or it
        // would cover them.
        if (row % 2 == 0)
            painter.fillRect(standard.united(standard.translated(columnWidth, 0)), QColor(0xe8, 0xee, 0xf6));
        painter.drawText(standard, Qt::AlignCenter, twelveHour(hour));
        // Padding to four digits turns 0 into "0000" and 900 into "0900".
        painter.drawText(standard.translated(columnWidth, 0), Qt::AlignCenter,
                         QString::number(hour * 100).rightJustified(4, QLatin1Char('0')));
    }
    painter.setPen(Qt::gray);
    // drawRect paints one pixel beyond the given width and height, hence the two subtractions.
    painter.drawRect(QRect(10, top, 4 * columnWidth - 1, 12 * rowHeight - 1));
    painter.drawLine(10 + 2 * columnWidth, top, 10 + 2 * columnWidth, top + 12 * rowHeight - 1);
    return picture;
}

} // namespace

frmMTime::frmMTime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMTime"));
    setWindowTitle(QStringLiteral("Military Time Chart"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    imgChart = new QLabel(this);
    imgChart->setObjectName(QStringLiteral("imgChart"));
    imgChart->setPixmap(timeChart());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgChart);
    setFixedSize(sizeHint());
}
