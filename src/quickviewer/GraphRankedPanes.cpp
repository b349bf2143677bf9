/*
 * Builds and runs the three ranked graph panes: by category over a date range, by user, and
 * contacts or events by user. A Graph button goes through runRanked, which checks the dates,
 * counts, and writes the whole ranking into a hidden holding grid. showPage then copies one page
 * of it into the visible grid and the chart, so the arrows can turn pages without counting again.
 * Changing an input calls resetRanked, which takes the result off the screen. mPage keeps the last
 * holding row on show for each pane, and paging works from it.
 */
#include "GraphChart.h"
#include "GraphPanes.h"
#include "frmQuickViewer.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/clsMousePtr.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace DesignParts;

namespace {

// Continues the numbering of the month, day and hour panes, which use 0 to 3 of the same mBusy
// array; 6 is its last place.
enum Busy { Graph = 4, GraphC = 5, GraphCE = 6 };
// Columns of the holding grids, not of the visible ones. Rows are added there with five leading
// tabs, which leave columns 0 to 4 empty and put the label in 5 and the count in 6.
constexpr int kLabelCol = 5;
constexpr int kCountCol = 6;

QRadioButton* radio(QButtonGroup* group, int index, const char* caption, bool checked = false)
{
    auto* button = named(new QRadioButton(QLatin1String(caption)), QStringLiteral("optWhichDate"), index);
    button->setChecked(checked);
    group->addButton(button);
    return button;
}

QPushButton* command(const char* name, const char* caption)
{
    auto* button = DesignParts::button(QLatin1String(name), QLatin1String(caption));
    button->setAutoDefault(false);
    return button;
}

// Holds the full ranking of a pane and is never shown. Row 0 is the heading row, so the data rows
// count from 1 and their number is Rows() - 1.
MSFlexGrid* holdingGrid(QWidget* parent, const char* name)
{
    auto* grid = named(new MSFlexGrid(parent), QLatin1String(name));
    grid->setCols(7);
    grid->setRows(1);
    grid->hide();
    return grid;
}

// Turns a grid cell back into a number: "1,234 " is trimmed and loses its comma, giving 1234. Text
// that is no number, such as an empty total, gives 0.
qint32 cellCount(const QString& text)
{
    return text.trimmed().remove(QLatin1Char(',')).toInt();
}

// Inserts a pane's options row under its inputs and its buttons before Close; the grid gets
// the chart beside it.
void placeRanked(QFrame* frame, MSFlexGrid* grid, GraphChart* chart, QWidget* options,
                 std::initializer_list<QWidget*> buttons, bool note)
{
    // The same demands on the frame as in placeGraph: a vertical box with the button row as its
    // last item. The grid's index has to be read before the grid is removed.
    auto* column = qobject_cast<QVBoxLayout*>(frame->layout());
    const int at = column->indexOf(grid);
    column->removeWidget(grid);
    int twips = 0;
    for (int col = 0; col < 3; ++col)
        twips += grid->ColWidth(col);
    // Sums only the first three columns and adds 600 twips, the width that Compare later gives to
    // column 3, before converting to pixels.
    grid->setFixedWidth(px(twips + 600) + 24);
    grid->setColWidth(3, 0); // last year's column opens with Compare; the users' grids never fill it
    auto* area = new QHBoxLayout;
    area->addWidget(grid);
    area->addWidget(chart, 1);
    column->insertLayout(at, area, 1);
    if (options)
        column->insertWidget(at, options);
    if (note) {
        auto* text = new QLabel(QStringLiteral(
            "Please Note:  If you request that the data be retrieved from the Archive file then the time required to "
            "process this request is dependent upon the size of your Archive file.  It may take several minutes to "
            "accumulate all of the data.  There is no way to cancel the process once it has begun."));
        text->setWordWrap(true);
        column->insertWidget(column->count() - 1, text);
    }
    auto* bottom = qobject_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    int position = 1;
    for (QWidget* button : buttons)
        bottom->insertWidget(position++, button);
}

} // namespace

// Gathers the controls of one pane, so that running, paging and resetting are written once for all
// three. The pointers own nothing, and busy is an index into mBusy.
struct GraphPanes::Ranked
{
    QLineEdit* from;
    QLineEdit* to;
    MSFlexGrid* holding;
    MSFlexGrid* grid;
    GraphChart* chart;
    ClickLabel* previous;
    ClickLabel* next;
    int busy;
};

// The braces fill Ranked by position, so their order must follow the struct. The controls must
// already exist: before buildRankedPanes has finished, some of these pointers are still null.
GraphPanes::Ranked GraphPanes::ranked(int pane) const
{
    switch (pane) {
    case 0:
        return {w.txtSelect[3], w.txtSelect[4], grdHolding, w.grdGraph, chtLogbook, imgMove[0], imgMove[1], Graph};
    case 1:
        return {w.txtSelect[6], w.txtSelect[7], grdHoldingC, w.grdConcierge, chtConcierge, imgMove[4], imgMove[5],
                GraphC};
    default:
        return {w.txtSelect[11], w.txtSelect[12], grdHoldingCE, w.grdConEvent, chtConEvent, imgMove[6], imgMove[7],
                GraphCE};
    }
}

void GraphPanes::buildRankedPanes()
{
    for (int i : {0, 1, 4, 5, 6, 7}) {
        // Even indexes go back and odd ones forward, in the pairs 0 and 1, 4 and 5, 6 and 7 for
        // panes 0, 1 and 2. imgMove_DblClick relies on the same rule.
        const bool previous = i % 2 == 0;
        imgMove[i] = named(new ClickLabel, QStringLiteral("imgMove"), i);
        imgMove[i]->setPixmap(
            CachedStandardIcon(previous ? QStyle::SP_ArrowBack : QStyle::SP_ArrowForward).pixmap(20, 20));
        imgMove[i]->setToolTip(previous ? QStringLiteral("Double-Click for the Previous Page")
                                        : QStringLiteral("Double-Click for the Next Page"));
        // Hidden until showPage finds that there is a page before or after the one on show.
        imgMove[i]->hide();
        connect(imgMove[i], &ClickLabel::doubleClicked, this, [this, i] { imgMove_DblClick(i); });
    }
    for (int i : {3, 4, 6, 7, 11, 12})
        SelectAllOnFocus(w.txtSelect[i]);

    // Date range.
    auto* dateKind = new QButtonGroup(this);
    optWhichDate[0] = radio(dateKind, 0, "Reference Date", true);
    optWhichDate[1] = radio(dateKind, 1, "Entry Date");
    auto* table = new QButtonGroup(this);
    optWhichDate[5] = radio(table, 5, "Current");
    optWhichDate[4] = radio(table, 4, "Archive", true);
    cmdGraph = command("cmdGraph", "&Graph");
    cmdCompare = command("cmdCompare", "Compare to Last Year");
    cmdCompare->hide();
    chtLogbook = new GraphChart(QStringLiteral("chtLogbook"));
    chtLogbook->hide();
    grdHolding = holdingGrid(w.fraFrame[12], "grdHolding");
    w.cboConciergeG->setPlaceholderText(QStringLiteral("Select Zedodidur Name"));
    w.cboGroupG->setPlaceholderText(QStringLiteral("Select Group Name"));
    InstallComboAutoComplete(w.cboConciergeG);
    InstallComboAutoComplete(w.cboGroupG);
    placeRanked(w.fraFrame[12], w.grdGraph, chtLogbook,
                widgetsInRow({optWhichDate[0], optWhichDate[1], new QLabel(QStringLiteral("   ")), optWhichDate[5],
                              optWhichDate[4], new QLabel(QStringLiteral("   ")), imgMove[0], imgMove[1]}),
                {cmdCompare, cmdGraph, cmdExport[0]}, true);
    connect(cmdGraph, &QPushButton::clicked, this, &GraphPanes::cmdGraph_Click);
    connect(cmdCompare, &QPushButton::clicked, this, &GraphPanes::cmdCompare_Click);
    connect(w.cboConciergeG, &QComboBox::activated, this, &GraphPanes::cboConciergeG_Click);
    connect(w.cboGroupG, &QComboBox::activated, this, &GraphPanes::cboGroupG_Click);
    // Type-ahead picks an entry without an activation; the window's refill happens without focus.
    connect(w.cboConciergeG, &QComboBox::currentIndexChanged, this, [this] {
        // The focus test tells a choice made by the user from a change made in code. It also keeps
        // the clearing of one combo by the other's handler from setting off a second reset.
        if (w.cboConciergeG->hasFocus())
            cboConciergeG_Click();
    });
    connect(w.cboGroupG, &QComboBox::currentIndexChanged, this, [this] {
        if (w.cboGroupG->hasFocus())
            cboGroupG_Click();
    });
    for (int i = 0; i < 2; ++i) // the window empties the combo first, then this clears the graph
        connect(w.imgClearCombo[i], &ClickLabel::doubleClicked, this, [this] { resetRanked(0); });
    for (int i : {3, 4})
        connect(w.txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });

    // Users.
    auto* userKind = new QButtonGroup(this);
    optWhichDate[6] = radio(userKind, 6, "Reference Date", true);
    optWhichDate[7] = radio(userKind, 7, "Entry Date");
    auto* userTable = new QButtonGroup(this);
    optWhichDate[8] = radio(userTable, 8, "Current");
    optWhichDate[9] = radio(userTable, 9, "Archive", true);
    cmdGraphC = command("cmdGraphC", "Graph");
    chtConcierge = new GraphChart(QStringLiteral("chtConcierge"));
    chtConcierge->hide();
    grdHoldingC = holdingGrid(w.fraFrame[14], "grdHoldingC");
    placeRanked(w.fraFrame[14], w.grdConcierge, chtConcierge,
                widgetsInRow({optWhichDate[6], optWhichDate[7], new QLabel(QStringLiteral("   ")), optWhichDate[8],
                              optWhichDate[9], new QLabel(QStringLiteral("   ")), imgMove[4], imgMove[5]}),
                {cmdGraphC, cmdExport[6]}, true);
    connect(cmdGraphC, &QPushButton::clicked, this, &GraphPanes::cmdGraphC_Click);
    // Buttons 2 and 3 are left out because buildTimePane makes and connects them; connecting them
    // here too would run their handler twice per click.
    for (int i : {0, 1, 4, 5, 6, 7, 8, 9})
        connect(optWhichDate[i], &QRadioButton::clicked, this, [this, i] { optWhichDate_Click(i); });

    // Contacts and events.
    auto* kind = new QButtonGroup(this);
    auto* change = new QButtonGroup(this);
    const char* const kinds[2] = {"Contacts", "Events"};
    const char* const changes[2] = {"Added", "Updated"};
    for (int i = 0; i < 2; ++i) {
        optConEvent[i] = named(new QRadioButton(QLatin1String(kinds[i])), QStringLiteral("optConEvent"), i);
        optAddUp[i] = named(new QRadioButton(QLatin1String(changes[i])), QStringLiteral("optAddUp"), i);
        kind->addButton(optConEvent[i]);
        change->addButton(optAddUp[i]);
        // Connected to clicked, which setChecked does not emit. The defaults set below therefore
        // do not run resetRanked(2) at a time when this pane's chart and holding grid are still
        // null.
        connect(optConEvent[i], &QRadioButton::clicked, this, [this, i] { optConEvent_Click(i); });
        connect(optAddUp[i], &QRadioButton::clicked, this, [this, i] { optAddUp_Click(i); });
    }
    optConEvent[0]->setChecked(true);
    optAddUp[0]->setChecked(true);
    cmdGraphCE = command("cmdGraphCE", "Graph");
    chtConEvent = new GraphChart(QStringLiteral("chtConEvent"));
    chtConEvent->hide();
    grdHoldingCE = holdingGrid(w.fraFrame[15], "grdHoldingCE");
    placeRanked(w.fraFrame[15], w.grdConEvent, chtConEvent,
                widgetsInRow({optConEvent[0], optConEvent[1], new QLabel(QStringLiteral("   ")), optAddUp[0], optAddUp[1],
                              new QLabel(QStringLiteral("   ")), imgMove[6], imgMove[7]}),
                {cmdGraphCE, cmdExport[5]}, false);
    connect(cmdGraphCE, &QPushButton::clicked, this, &GraphPanes::cmdGraphCE_Click);
}

// Reads the date-range pane's choices afresh at each call. A chosen user goes before a group; the
// combo handlers clear the other combo, so normally just one is set. With neither chosen, user and
// groupId keep their defaults.
LogEntryFilter GraphPanes::rangeFilter() const
{
    LogEntryFilter filter;
    filter.table = optWhichDate[5]->isChecked() ? GraphTable::Current : GraphTable::Archive;
    filter.date = optWhichDate[0]->isChecked() ? GraphDate::Reference : GraphDate::Entry;
    if (w.cboConciergeG->currentIndex() >= 0)
        filter.user = w.cboConciergeG->currentText();
    else if (w.cboGroupG->currentIndex() >= 0)
        filter.groupId = w.cboGroupG->currentData().toInt();
    return filter;
}

// The only step that differs between the panes when they are run. Each passes its own radio
// buttons on, and an empty optional means that the count failed, while an empty list means that
// nothing was counted.
std::optional<QList<GraphRow>> GraphPanes::countRanked(int pane, const QDate& from, const QDate& to,
                                                       StoreStatus* status)
{
    switch (pane) {
    case 0:
        return CountLogEntries(rangeFilter(), from, to, status);
    case 1:
        return CountConciergeEntries(optWhichDate[8]->isChecked() ? GraphTable::Current : GraphTable::Archive,
                                     optWhichDate[6]->isChecked() ? GraphDate::Reference : GraphDate::Entry, from, to,
                                     status);
    default:
        return CountConEventEntries(optConEvent[0]->isChecked() ? ConEventKind::Contacts : ConEventKind::Events,
                                    optAddUp[0]->isChecked(), from, to, status);
    }
}

void GraphPanes::runRanked(int pane)
{
    const Ranked r = ranked(pane);
    mPage[pane] = 0;
    if (mBusy[r.busy]) {
        gLastActivity = Clock::now();
        return;
    }
    const BusyFlag busy(mBusy[r.busy]);
    // An empty through date takes over the starting date, so one date alone asks for a single day.
    // In pane 0 this setText also triggers txtSelect_Change and so a reset, which is harmless here
    // because the new result is not yet filled in.
    if (r.to->text().trimmed().isEmpty() && Vb::IsDate(r.from->text()))
        r.to->setText(r.from->text());
    const auto from = Vb::CDate(r.from->text());
    const auto to = Vb::CDate(r.to->text());
    // The focus goes to the field at fault: if the starting date was readable, it must be the
    // through date. With both unreadable it goes to the starting date.
    if (!from || !to) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        (from ? r.to : r.from)->setFocus();
        return;
    }
    // Equal dates give 0 and pass, so a range of one day is allowed; only a through date before
    // the starting date is refused.
    if (from->daysTo(*to) < 0) {
        Prompt::msgBox(QStringLiteral("Through date must be greater than starting date."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        r.from->setFocus();
        return;
    }
    const clsMousePtr pointer;
    StoreStatus status;
    const auto rows = countRanked(pane, *from, *to, &status);
    // Cleared only after the count, but before the failure test, so the old ranking is dropped in
    // either case.
    r.holding->setRows(1);
    if (!rows) {
        resetRanked(pane);
        ReportStoreFailure(status);
        return;
    }
    if (rows->isEmpty()) {
        // Nothing counted: the total row is the one row shown, with its empty "#,###" total.
        r.holding->AddItem(QStringLiteral("\t\t\t\t\tTOTAL:\t"));
    }
    for (const GraphRow& row : RankGraphRows(*rows))
        r.holding->AddItem(QStringLiteral("\t\t\t\t\t") + row.label + QLatin1Char('\t') + QString::number(row.count));
    // The heading row is not counted: 26 rows in the holding grid mean 25 to share out among the
    // pages.
    showPage(pane, FirstGraphPage(r.holding->Rows() - 1));
    // Compare is offered only when the first category on the page has at least one archived entry
    // in last year's range. That takes one extra count, and must come after showPage because the
    // name is read from the visible grid.
    if (pane == 0) {
        const QString top = w.grdGraph->Rows() > 1 ? w.grdGraph->TextMatrix(1, 1) : QString();
        cmdCompare->setVisible(rangeLastYear(top) >= 1);
    }
    r.chart->show();
    gLastActivity = Clock::now();
}

// Reads the dates from the fields again instead of keeping them from the run. Editing a date field
// empties the grid, so the rows on show still belong to these dates. An unreadable date gives 0.
qint32 GraphPanes::rangeLastYear(const QString& category) const
{
    const auto from = Vb::CDate(w.txtSelect[3]->text());
    const auto to = Vb::CDate(w.txtSelect[4]->text());
    if (!from || !to)
        return 0;
    const LogEntryFilter filter = rangeFilter();
    return CountLastYearArchEntries(filter.date, filter.user, *from, *to, category);
}

// Copies holding rows page.first to page.last, both included and counted from 1, into the visible
// grid and the chart. The test for j >= 1 keeps the heading row out if a page starts at 0.
void GraphPanes::showPage(int pane, const GraphPage& page)
{
    const Ranked r = ranked(pane);
    const int n = r.holding->Rows() - 1;
    r.grid->setRows(1);
    QList<qint32> values;
    for (int j = page.first; j <= page.last && j >= 1; ++j) {
        const QString count = r.holding->TextMatrix(j, kCountCol);
        // The number restarts on each page: on a page from 11 to 20, holding row 13 is shown as 3.
        r.grid->AddItem(QString::number(j - page.first + 1) + QLatin1Char('\t') + r.holding->TextMatrix(j, kLabelCol) +
                        QLatin1Char('\t') + count + QLatin1Char(' '));
        values << cellCount(count);
    }
    // Only the last row is remembered; the first is worked out from the number of rows in the
    // visible grid. Each holding row must therefore give exactly one grid row.
    mPage[pane] = page.last;
    // With 25 rows and the page 11 to 20, both arrows show; on the page 21 to 25 only the previous
    // one does.
    r.previous->setVisible(page.first > 1);
    r.next->setVisible(page.last < n);
    r.chart->setPoints({}, {values});
}

// Takes a result off the screen and undoes the column widths set by Compare. The holding grid
// keeps its rows, but with both arrows hidden they cannot be paged to; the next run replaces them.
void GraphPanes::resetRanked(int pane)
{
    const Ranked r = ranked(pane);
    r.grid->setRows(1);
    r.grid->setColWidth(1, 1890);
    r.grid->setColWidth(3, 0);
    r.previous->hide();
    r.next->hide();
    r.chart->hide();
    if (pane == 0)
        cmdCompare->hide();
}

void GraphPanes::cmdGraph_Click()
{
    runRanked(0);
}

void GraphPanes::cmdGraphC_Click()
{
    runRanked(1);
}

void GraphPanes::cmdGraphCE_Click()
{
    runRanked(2);
}

// Adds last year's counts for the rows on show, not for the whole ranking, with one count per row.
// This year's numbers are read back from the grid cells.
void GraphPanes::cmdCompare_Click()
{
    const clsMousePtr pointer;
    // The label column gives up the 600 twips that column 3 receives (1890 - 1290), so the columns
    // keep their total width.
    w.grdGraph->setColWidth(1, 1290);
    w.grdGraph->setColWidth(3, 600);
    QList<qint32> thisYear;
    QList<qint32> lastYear;
    for (int row = 1; row < w.grdGraph->Rows(); ++row) {
        thisYear << cellCount(w.grdGraph->TextMatrix(row, 2));
        const qint32 count = rangeLastYear(w.grdGraph->TextMatrix(row, 1));
        w.grdGraph->setTextMatrix(row, 3, QString::number(count) + QLatin1Char(' '));
        lastYear << count;
    }
    // The order matters: the first series is drawn as this year and the second as last year.
    chtLogbook->setPoints({}, {thisYear, lastYear});
}

void GraphPanes::imgMove_DblClick(int index)
{
    // The chain puts 2 to 5 into pane 1, so 2 and 3, which belong to no ranked pane, are turned
    // away separately below. Indexes above 7 give -1.
    const int pane = index <= 1 ? 0 : index <= 5 ? 1 : index <= 7 ? 2 : -1;
    if (pane < 0 || index == 2 || index == 3)
        return;
    const Ranked r = ranked(pane);
    const int n = r.holding->Rows() - 1;
    const bool next = index % 2 == 1;
    // Works back from the last row shown. With mPage at 20 and ten rows plus the heading in the
    // grid, it is 20 - 10 + 1 = 11.
    const int first = mPage[pane] - (r.grid->Rows() - 1) + 1;
    // Applies the same limits that decide whether the arrows are visible, so a request past either
    // end changes nothing.
    if (next ? mPage[pane] >= n : first <= 1)
        return;
    // Closes last year's column, because showPage fills only the first three columns and draws a
    // single series.
    r.grid->setColWidth(1, 1890);
    r.grid->setColWidth(3, 0);
    showPage(pane, next ? NextGraphPage(mPage[pane], n) : PreviousGraphPage(first));
}

// User and group exclude each other. The other combo is cleared only when something is chosen
// here; otherwise emptying this one would also throw away a chosen group.
void GraphPanes::cboConciergeG_Click()
{
    if (w.cboConciergeG->currentIndex() >= 0)
        w.cboGroupG->setCurrentIndex(-1);
    resetRanked(0);
}

void GraphPanes::cboGroupG_Click()
{
    if (w.cboGroupG->currentIndex() >= 0)
        w.cboConciergeG->setCurrentIndex(-1);
    resetRanked(0);
}

// One handler serves buttons of three panes: 2 and 3 belong to the hour graph, 6 to 9 to the
// users, and 0, 1, 4 and 5 to the date range.
void GraphPanes::optWhichDate_Click(int index)
{
    if (index == 2 || index == 3)
        resetTimeGraph();
    else if (index >= 6)
        resetRanked(1);
    else
        resetRanked(0);
}

void GraphPanes::optAddUp_Click(int)
{
    resetRanked(2);
}

// The frame title follows the choice, since the same frame serves contacts and events.
void GraphPanes::optConEvent_Click(int index)
{
    resetRanked(2);
    w.lblFrameTitle[15]->setText(index == 0 ? QStringLiteral("All Contact Entries by Zedodidur and Date Range")
                                            : QStringLiteral("All Event Entries by Zedodidur and Date Range"));
}

void InstallGraphPanes()
{
    // Only registers the hooks; nothing is built until one of the links is opened. All seven call
    // the same function, so the first one opened builds every graph pane and the later ones find
    // them ready. The returned pointer can be dropped because the window owns the object.
    QuickViewerPanes& panes = quickViewerPanes();
    for (int link = 6; link <= 12; ++link)
        panes.open[link] = [](frmQuickViewer& window) { GraphPanes::of(window); };
}
