#include "CalendarPanel.h"

#include "ClickLabel.h"
#include "WindowHelpers.h"

#include <QDate>
#include <QLocale>

namespace {

constexpr int kCellTwips = 360;
constexpr int kCell = kCellTwips / kTwipsPerPixel;

// The seven offsets 0, 360, ..., 2160 of the day grid.
int offset(int number)
{
    return (number - 1) * kCell;
}

} // namespace

CalendarPanel::CalendarPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(7 * kCell, 7 * kCell);
    const QLocale locale = QLocale::system();
    for (int column = 0; column < 7; ++column) {
        // Sunday first; the system's own short day names, cut to two letters.
        const int weekday = column == 0 ? 7 : column;
        auto* header = new QLabel(locale.standaloneDayName(weekday, QLocale::ShortFormat).left(2), this);
        header->setObjectName(QStringLiteral("lblHeader"));
        header->setAlignment(Qt::AlignCenter);
        header->setAutoFillBackground(true);
        header->setStyleSheet(QStringLiteral("QLabel { background: #0000c0; color: white; font-weight: bold; }"));
        header->setGeometry(column * kCell, 0, kCell, kCell);
        m_headers[static_cast<size_t>(column)] = header;
    }
    for (int index = 0; index < 31; ++index) {
        auto* cellLabel = new ClickLabel(QString::number(index + 1), this);
        cellLabel->setObjectName(QStringLiteral("lblNumber"));
        cellLabel->setAlignment(Qt::AlignCenter);
        cellLabel->setStyleSheet(
            QStringLiteral("QLabel { background: #ffffe0; color: #000080; border: 1px solid #d0d0a0; }"));
        cellLabel->resize(kCell, kCell);
        connect(cellLabel, &ClickLabel::clicked, this, [this, index] { Q_EMIT dayClicked(index); });
        m_cells[static_cast<size_t>(index)] = cellLabel;
    }
}

int CalendarPanel::DaysInMonth(int year, int month)
{
    int last = 28;
    while (last < 31 && QDate::isValid(year, month, last + 1))
        ++last;
    return last;
}

void CalendarPanel::DrawMonth(int year, int month)
{
    // QDate: Monday 1 .. Sunday 7; the grid counts Sunday 1 .. Saturday 7.
    int column = QDate(year, month, 1).dayOfWeek() % 7 + 1;
    int row = 1;
    for (int index = 0; index < 31; ++index) {
        // Row 1 of the cells lies under the heading row.
        m_cells[static_cast<size_t>(index)]->move(offset(column), offset(row) + kCell);
        if (++column > 7) {
            column = 1;
            ++row;
        }
    }
    m_daysShown = DaysInMonth(year, month);
    for (int index = 28; index < 31; ++index)
        m_cells[static_cast<size_t>(index)]->setVisible(index < m_daysShown);
}

int CalendarPanel::rowOf(int index) const
{
    return m_cells.at(static_cast<size_t>(index))->y() / kCell;
}

int CalendarPanel::columnOf(int index) const
{
    return m_cells.at(static_cast<size_t>(index))->x() / kCell + 1;
}
