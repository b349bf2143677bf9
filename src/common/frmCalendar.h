#pragma once

#include <QDialog>

#include <QDate>

#include <array>
#include <optional>

class CalendarPanel;
class ClickLabel;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Click to Select Date": the drop-down date picker of the date fields. It starts on the
// given date (today when none is given); picked() is the day chosen, nothing after Cancel.
class frmCalendar : public QDialog
{
    Q_OBJECT
public:
    explicit frmCalendar(const QDate& start = QDate(), QWidget* parent = nullptr);

    void Form_Activate();
    void LoadMonthYearLists();
    void DrawMonth();
    void cboMonth_Click();
    void cboYear_Click();
    void imgMove_DblClick(int index);
    void lblNumber_Click(int index);
    void cmdToday_Click();
    void cmdCancel_Click();
    // Picks the day as a click on its number does.
    void pick(const QDate& date);

    QDate startDate() const { return m_start; }
    std::optional<QDate> picked() const { return m_picked; }

    int displayedMonth() const { return m_month; }
    int displayedYear() const { return m_year; }
    int firstListedYear() const;

    QComboBox* cboMonth = nullptr;
    QComboBox* cboYear = nullptr;
    CalendarPanel* Picture1 = nullptr;
    std::array<ClickLabel*, 2> imgMove{};
    QPushButton* cmdToday = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QDate m_start;
    std::optional<QDate> m_picked;
    int m_month = 1;
    int m_year = 2000;
    int m_startDay = 1;
    bool m_suppressDraw = false;
    bool m_activated = false;
};
