#pragma once

#include <QWidget>

#include <array>

class ClickLabel;
class QLabel;

// One month of day cells under the weekday headings (Sunday first), the layout shared by
// the date picker and the three-month view. Cells stand at multiples of 360 twips.
class CalendarPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarPanel(QWidget* parent = nullptr);

    // Places the 31 cells for the month and hides the days the month does not have.
    void DrawMonth(int year, int month);

    ClickLabel* cell(int index) const { return m_cells.at(static_cast<size_t>(index)); }
    QLabel* header(int index) const { return m_headers.at(static_cast<size_t>(index)); }
    // 1-based row and column of a cell as last drawn.
    int rowOf(int index) const;
    int columnOf(int index) const;
    // The days shown: 28 to 31.
    int daysShown() const { return m_daysShown; }

    static int DaysInMonth(int year, int month);

Q_SIGNALS:
    void dayClicked(int index);

private:
    std::array<ClickLabel*, 31> m_cells{};
    std::array<QLabel*, 7> m_headers{};
    int m_daysShown = 31;
};
