#pragma once

#include <QDialog>

#include <array>

class CalendarPanel;
class ClickLabel;
class QLabel;
class QPushButton;
class QScrollBar;

// "Three Month Calendar View": three consecutive months for looking up dates (F3).
// The scroll bar's value counts months from the current month to the first panel.
class frmQuarter : public QDialog
{
    Q_OBJECT
public:
    explicit frmQuarter(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void DrawThreeMonths();
    void hsbScroll_Change();
    void cmdClose_Click(int index);

    // Day cell by the window's numbering: 0-30, 100-130 and 200-230.
    ClickLabel* lblNumber(int index) const;

    std::array<CalendarPanel*, 3> Picture1{};
    std::array<QLabel*, 3> lblTitle{};
    QScrollBar* hsbScroll = nullptr;
    std::array<QPushButton*, 2> cmdClose{};

    int heldMonth() const { return m_month; }
    int heldYear() const { return m_year; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
    void hold(const QDate& date);

    int m_month = 1;
    int m_year = 2000;
};
