#pragma once

#include "GraphCounts.h"

#include <QObject>

#include <array>

class ClickLabel;
class GraphChart;
class MSFlexGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class frmQuickViewer;

// The seven activity graph panes of the quick viewer: archived entries by month (all categories,
// frame 13; one category, frame 8), entries by day (frame 10) and by hour (frame 9), and the
// ranked graphs by category over a date range (frame 12), by user (frame 14) and contacts or
// events by user (frame 15), with the CSV export of each pane's grid.
class GraphPanes : public QObject
{
    Q_OBJECT
public:
    // The window's graph panes, built into their frames the first time they are asked for.
    static GraphPanes* of(frmQuickViewer& window);

    std::array<QRadioButton*, 4> optUseDate{};
    std::array<QRadioButton*, 2> optWhichADate{};
    std::array<QRadioButton*, 2> optCA{};
    std::array<QRadioButton*, 10> optWhichDate{};
    std::array<QRadioButton*, 2> optConEvent{};
    std::array<QRadioButton*, 2> optAddUp{};
    QPushButton* cmdAllYear = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdDayGraph = nullptr;
    QPushButton* cmdTimeGraph = nullptr;
    QPushButton* cmdGraph = nullptr;
    QPushButton* cmdGraphC = nullptr;
    QPushButton* cmdGraphCE = nullptr;
    QPushButton* cmdCompare = nullptr;
    std::array<QPushButton*, 7> cmdExport{};
    GraphChart* chtByYear = nullptr;
    GraphChart* chtByMonth = nullptr;
    GraphChart* chtByDay = nullptr;
    GraphChart* chtByTime = nullptr;
    GraphChart* chtLogbook = nullptr;
    GraphChart* chtConcierge = nullptr;
    GraphChart* chtConEvent = nullptr;
    QWidget* picDowFrame = nullptr;
    std::array<QLabel*, 32> lblDoW{}; // 1 to 31
    ClickLabel* imgSwap = nullptr;
    std::array<ClickLabel*, 8> imgMove{}; // 0, 1 and 4 to 7 (2 and 3 step the diary)
    MSFlexGrid* grdHolding = nullptr;
    MSFlexGrid* grdHoldingC = nullptr;
    MSFlexGrid* grdHoldingCE = nullptr;

    void cmdAllYear_Click();
    void cmdFind_Click();
    void cboYear2_Click();
    void cboYear_Click();
    void cboLogbookType_Click();
    void optWhichADate_Click(int index);

    void cmdDayGraph_Click();
    void cmdTimeGraph_Click();
    void cboMonth1_Click();
    void cboYear1_Click();
    void optCA_Click(int index);
    void imgSwap_DblClick();
    void txtSelect_Change(int index);
    void cmdExport_Click(int index);

    void cmdGraph_Click();
    void cmdGraphC_Click();
    void cmdGraphCE_Click();
    void cmdCompare_Click();
    void imgMove_DblClick(int index);
    void cboConciergeG_Click();
    void cboGroupG_Click();
    void optWhichDate_Click(int index);
    void optAddUp_Click(int index);
    void optConEvent_Click(int index);

    // The page position of a ranked pane (0 date range, 1 users, 2 contacts and events).
    int pagePosition(int pane) const { return mPage[pane]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GraphPanes(frmQuickViewer& window);
    void build();
    void buildMonthPanes();
    void buildDayPane();
    void buildTimePane();
    void buildRankedPanes();

    // Month graphs: the twelve counts or the failure, into the pane's chart and grid.
    void showMonths(GraphChart* chart, MSFlexGrid* grid, const std::optional<QList<qint32>>& counts,
                    const StoreStatus& status);
    void resetDayGraph();
    // Sets each weekday letter of the strip under its day's bar, as the chart is laid out now.
    void placeDayLabels();
    void resetTimeGraph();

    // Ranked graphs (pane 0 date range, 1 users, 2 contacts and events).
    struct Ranked;
    Ranked ranked(int pane) const;
    void runRanked(int pane);
    std::optional<QList<GraphRow>> countRanked(int pane, const QDate& from, const QDate& to, StoreStatus* status);
    void showPage(int pane, const GraphPage& page);
    void resetRanked(int pane);
    LogEntryFilter rangeFilter() const;
    // Last year's archived count of a category in the date-range pane's range, user and date kind.
    qint32 rangeLastYear(const QString& category) const;

    frmQuickViewer& w;
    std::array<bool, 7> mBusy{}; // per Graph button
    std::array<int, 3> mPage{};
    int mDays = 0; // days in the month of the day graph on show
};

// Plugs the graph panes into the quick viewer's pane hooks (links 6 to 12).
void InstallGraphPanes();
