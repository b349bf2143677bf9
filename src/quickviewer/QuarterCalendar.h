#pragma once

#include <QObject>

#include <array>

class CalendarPanel;
class QLabel;
class QScrollBar;
class frmQuickViewer;

// The three months on the quick viewer's main panel (last, this and next month when the window
// opens), moved a month at a time by the scroll bar under them, up to ten years on.
class QuarterCalendar : public QObject
{
    Q_OBJECT
public:
    static QuarterCalendar* of(frmQuickViewer& window);

    std::array<CalendarPanel*, 3> Picture1{};
    std::array<QLabel*, 3> lblTitle{};
    QScrollBar* hsbScroll = nullptr;

    // Draws the month of the window's mCalendarMonth / mCalendarYear and the two after it.
    void BuildMonthCalendar();
    void hsbScroll_Change();

private:
    explicit QuarterCalendar(frmQuickViewer& window);
    frmQuickViewer& w;
};
