#pragma once

class ClickLabel;
class frmSearch;
class QPushButton;

// The one-click lists of the Logbook page: today's entries, the entries updated today and the due
// and overdue entries. The main window's handlers of these controls hand over to the part.
class SearchTodayPart
{
public:
    explicit SearchTodayPart(frmSearch& frame);

    void buildTodayLinks();
    void connectTodayLinks();

    void lblToday_Click();
    void lblUpToday_Click();
    void cmdGetToday_Click();

    ClickLabel* lblToday = nullptr;
    ClickLabel* lblUpToday = nullptr;
    QPushButton* cmdGetToday = nullptr;

private:
    // The Refer Date criterion on today, all dates, the status, no category, current entries.
    void selectReferToday(int status);

    frmSearch& w;
};
