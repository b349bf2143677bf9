#pragma once

#include <QDialog>

#include <array>

class CalendarPanel;
class ClickLabel;
class QComboBox;
class QLineEdit;
class QPushButton;

// The box the date picker fills; set by the caller before frmCalendar is shown.
inline QLineEdit* gDateTextBox = nullptr;

// "Click to Select Date": the drop-down date picker of the date fields. It starts from
// gCalendarDate, writes the picked day into gDateTextBox in the short date format and
// into gCalendarDate, and leaves both alone on Cancel.
class frmCalendar : public QDialog
{
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    void Form_Activate();
    void LoadMonthYearLists();
    void DrawMonth();
    void cboMonth_Click();
    void cboYear_Click();
    void imgMove_DblClick(int index);
    void lblNumber_Click(int index);
    void cmdToday_Click();
    void cmdCancel_Click();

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
    void pick(const QDate& date);

    int m_month = 1;
    int m_year = 2000;
    int m_startDay = 1;
    bool m_suppressDraw = false;
    bool m_activated = false;
};
