/*
 * Builds the month, day and hour graph panes inside frames that the quick viewer window already
 * has, and handles their Graph, Export and input events. A Graph button checks the inputs, runs
 * one count, and puts the result into both the pane's grid and its chart. Picking another month,
 * year or category, or editing the hour pane's date, hides the chart again, so old counts do not
 * stand beside a new choice. One GraphPanes object per window holds the controls, the busy flags
 * and the number of days in the day graph. The ranked panes are built last, through
 * buildRankedPanes, and share the Export handler here.
 */
#include "GraphPanes.h"

#include "GraphChart.h"
#include "frmQuickViewer.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/WindowHelpers.h>
#include <export/CsvWriter.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <startup/clsMousePtr.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTime>

using namespace DesignParts;

namespace {

// Shown on the two month panes, which have no table choice and count the archive each time. The
// day and hour panes let the user pick Current or Archive, so they carry the conditional wording
// below instead.
const QString kArchiveNote = QStringLiteral(
    "Please Note:  The time required to process this request is dependent upon the size of your Archive file.  It may "
    "take several minutes to accumulate all of the data.  There is no way to cancel the process once it has begun.");
const QString kChoiceNote = QStringLiteral(
    "Please Note:  If you request that the data be retrieved from the Archive file then the time required to process "
    "this request is dependent upon the size of your Archive file.  It may take several minutes to accumulate all of "
    "the data.  There is no way to cancel the process once it has begun.");
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Indexes into mBusy, one per Graph button. They take 0 to 3; the ranked panes use 4 to 6 of the
// same array, so a new value here must not run into theirs.
enum Busy { AllYear, Find, DayGraph, TimeGraph };

// A count as the month and hour grids show it: digits and two blanks.
QString countText(qint64 count)
{
    return QString::number(count) + QStringLiteral("  ");
}

// The group, not the parent widget, makes the buttons exclusive. Two independent choices can
// therefore sit in one options row, as table and date kind do on the day pane. The button has no
// parent until its row is laid out.
QRadioButton* radio(QButtonGroup* group, const char* name, int index, const char* caption, bool checked = false)
{
    auto* button = named(new QRadioButton(QLatin1String(caption)), QLatin1String(name), index);
    button->setChecked(checked);
    group->addButton(button);
    return button;
}

QPushButton* command(const char* name, const char* caption, int index = -1)
{
    auto* button = DesignParts::button(QLatin1String(name), QLatin1String(caption), index);
    // In a dialog an auto-default button can be pressed by Enter from another field; switching it
    // off keeps Enter in an input from starting a long count.
    button->setAutoDefault(false);
    return button;
}

// Adds up the current column widths in twips and converts the sum once, so column widths must be
// final before this is called. The 24 on top is in pixels, not twips.
int gridWidth(const MSFlexGrid* grid)
{
    int twips = 0;
    for (int col = 0; col < grid->Cols(); ++col)
        twips += grid->ColWidth(col);
    return px(twips) + 24;
}

// Lays a graph pane out in its frame: the options under the inputs, the grid (when there is
// one) with the chart area beside it, the note text, and Graph and Export before Close.
void placeGraph(QFrame* frame, QWidget* gridOrPlace, QWidget* chartArea, QWidget* options,
                std::initializer_list<QPushButton*> buttons, const QString& note, bool keepGrid = true)
{
    // The frame's layout must be a vertical box whose last item is the row of buttons holding
    // Close; the insertions below count on both.
    auto* column = qobject_cast<QVBoxLayout*>(frame->layout());
    const int at = column->indexOf(gridOrPlace);
    column->removeWidget(gridOrPlace);
    auto* area = new QHBoxLayout;
    if (keepGrid) {
        if (auto* grid = qobject_cast<MSFlexGrid*>(gridOrPlace))
            grid->setFixedWidth(gridWidth(grid));
        area->addWidget(gridOrPlace);
    }
    area->addWidget(chartArea, 1);
    // The area takes the index the grid had, and the options then go in at that same index, which
    // pushes the area down one. With the grid at 2, the options end at 2 and the area at 3.
    column->insertLayout(at, area, 1);
    if (options)
        column->insertWidget(at, options);
    if (!note.isEmpty()) {
        auto* text = new QLabel(note);
        text->setWordWrap(true);
        // Inserting before the last item keeps the button row last, which the lookup that follows
        // needs.
        column->insertWidget(column->count() - 1, text);
    }
    auto* bottom = qobject_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    // Position 0 of the row is left as it is. The buttons go in from 1 in the order given, so
    // {cmdAllYear, cmdExport[4]} puts Graph at 1 and Export at 2, ahead of whatever stood at 1
    // before.
    int position = 1;
    for (QPushButton* button : buttons)
        bottom->insertWidget(position++, button);
}

QWidget* optionRow(std::initializer_list<QWidget*> widgets)
{
    return widgetsInRow(widgets);
}

} // namespace

// The window itself serves as the cache: the panes object is its direct child, so a second call
// finds it, and it is destroyed with the window. No separate pointer has to be kept or cleared.
GraphPanes* GraphPanes::of(frmQuickViewer& window)
{
    if (auto* panes = window.findChild<GraphPanes*>(QString(), Qt::FindDirectChildrenOnly))
        return panes;
    return new GraphPanes(window);
}

GraphPanes::GraphPanes(frmQuickViewer& window) : QObject(&window), w(window)
{
    build();
}

void GraphPanes::build()
{
    // The Export buttons come first because each pane's build method places its own one from this
    // array. The captured index selects the row of the table in cmdExport_Click, so both
    // numberings must stay the same.
    for (int i = 0; i < 7; ++i) {
        static const char* const captions[7] = {"Export", "Export", "Export", "Export", "Export", "Export", "Export"};
        cmdExport[i] = command("cmdExport", captions[i], i);
        connect(cmdExport[i], &QPushButton::clicked, this, [this, i] { cmdExport_Click(i); });
    }
    buildMonthPanes();
    buildDayPane();
    buildTimePane();
    buildRankedPanes();
}

void GraphPanes::buildMonthPanes()
{
    auto* useDate = new QButtonGroup(this);
    optUseDate[0] = radio(useDate, "optUseDate", 0, "Reference Date", true);
    optUseDate[1] = radio(useDate, "optUseDate", 1, "Entry Date");
    cmdAllYear = command("cmdAllYear", "&Graph");
    chtByYear = new GraphChart(QStringLiteral("chtByYear"));
    chtByYear->hide();
    connect(cmdAllYear, &QPushButton::clicked, this, &GraphPanes::cmdAllYear_Click);
    // A combo's activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the combo in code does not run the handler.
    connect(w.cboYear2, &QComboBox::activated, this, &GraphPanes::cboYear2_Click);
    placeGraph(w.fraFrame[13], w.grdCGraph, chtByYear, optionRow({optUseDate[0], optUseDate[1]}),
               {cmdAllYear, cmdExport[4]}, kArchiveNote);

    auto* whichDate = new QButtonGroup(this);
    optWhichADate[0] = radio(whichDate, "optWhichADate", 0, "Reference Date");
    optWhichADate[1] = radio(whichDate, "optWhichADate", 1, "Entry Date", true);
    cmdFind = command("cmdFind", "&Graph");
    chtByMonth = new GraphChart(QStringLiteral("chtByMonth"));
    chtByMonth->hide();
    connect(cmdFind, &QPushButton::clicked, this, &GraphPanes::cmdFind_Click);
    connect(w.cboYear, &QComboBox::activated, this, &GraphPanes::cboYear_Click);
    connect(w.cboLogbookType, &QComboBox::activated, this, &GraphPanes::cboLogbookType_Click);
    for (int i = 0; i < 2; ++i)
        connect(optWhichADate[i], &QRadioButton::clicked, this, [this, i] { optWhichADate_Click(i); });
    placeGraph(w.fraFrame[8], w.grdAGraph, chtByMonth, optionRow({optWhichADate[0], optWhichADate[1]}),
               {cmdFind, cmdExport[3]}, kArchiveNote);
}

void GraphPanes::showMonths(GraphChart* chart, MSFlexGrid* grid, const std::optional<QList<qint32>>& counts,
                            const StoreStatus& status)
{
    // Keeps only the heading row. This happens before the failure test, so a failed count leaves
    // an empty grid rather than the previous year's numbers.
    grid->setRows(1);
    if (!counts) {
        chart->hide();
        ReportStoreFailure(status);
        return;
    }
    QStringList labels;
    // Kept in 64 bits because twelve 32-bit counts can add up to more than 32 bits hold. The loop
    // reads entries 0 to 11, so a successful count must bring at least twelve.
    qint64 total = 0;
    for (int month = 0; month < 12; ++month) {
        labels << QLatin1String(kMonths[month]);
        // The tab separates the grid's columns. A January count of 40 becomes "Jan", a tab, then
        // "40" with two blanks.
        grid->AddItem(labels.last() + QLatin1Char('\t') + countText(counts->at(month)));
        total += counts->at(month);
    }
    grid->AddItem(QStringLiteral("Total\t") + countText(total));
    chart->setPoints(labels, {*counts});
    chart->show();
    gLastActivity = Clock::now();
}

void GraphPanes::cmdAllYear_Click()
{
    if (w.cboYear2->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please Select the Year."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        w.cboYear2->setFocus();
        return;
    }
    // A click that arrives while this pane's count is still running starts no second one; it only
    // records that the user is active. The test has to stand before the BusyFlag is made on the
    // same flag.
    if (mBusy[AllYear]) {
        gLastActivity = Clock::now();
        return;
    }
    const BusyFlag busy(mBusy[AllYear]);
    const clsMousePtr pointer;
    StoreStatus status;
    const auto counts = CountArchiveEntries(w.cboYear2->currentText().toInt(), QString(),
                                            optUseDate[0]->isChecked() ? GraphDate::Reference : GraphDate::Entry, &status);
    showMonths(chtByYear, w.grdCGraph, counts, status);
}

void GraphPanes::cmdFind_Click()
{
    if (w.cboLogbookType->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please Select the Logbook Category."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        w.cboLogbookType->setFocus();
        return;
    }
    if (w.cboYear->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please Select the Year."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        w.cboYear->setFocus();
        return;
    }
    if (mBusy[Find]) {
        gLastActivity = Clock::now();
        return;
    }
    const BusyFlag busy(mBusy[Find]);
    const clsMousePtr pointer;
    // Empties the grid before the count begins, so the old category's numbers are not on view
    // during a wait that may be long.
    w.grdAGraph->setRows(1);
    StoreStatus status;
    const auto counts = CountArchiveEntries(w.cboYear->currentText().toInt(), w.cboLogbookType->currentText(),
                                            optWhichADate[0]->isChecked() ? GraphDate::Reference : GraphDate::Entry,
                                            &status);
    showMonths(chtByMonth, w.grdAGraph, counts, status);
}

void GraphPanes::cboYear2_Click()
{
    // Chart and grid are cleared together because Export reads the grid: leaving its rows would
    // let the old year's counts be exported under the new choice.
    chtByYear->hide();
    w.grdCGraph->setRows(1);
}

void GraphPanes::cboYear_Click()
{
    chtByMonth->hide();
    w.grdAGraph->setRows(1);
}

void GraphPanes::cboLogbookType_Click()
{
    cboYear_Click();
}

void GraphPanes::optWhichADate_Click(int)
{
    cboYear_Click();
}

// Gives each of the 31 letters the left edge and width of its bar. Days past the end of the month,
// and all days while the chart has no layout yet, get width 0 and so vanish: in a 28-day month,
// labels 29 to 31 collapse.
void GraphPanes::placeDayLabels()
{
    // The strip lies right under the chart in the same column, so a bar's slot in the chart
    // maps straight across to the strip.
    for (int d = 1; d <= 31; ++d) {
        const QRect slot = chtByDay->pointSlot(d - 1);
        if (d > mDays || slot.isEmpty()) {
            lblDoW[d]->setGeometry(0, 0, 0, picDowFrame->height());
            continue;
        }
        // The slot is in the chart's coordinates and the letter needs the strip's, so the point
        // goes through global coordinates. If both widgets start at global x 100, a slot at 40
        // maps to 140 and back to 40.
        const int left = picDowFrame->mapFromGlobal(chtByDay->mapToGlobal(slot.topLeft())).x();
        lblDoW[d]->setGeometry(left, 0, slot.width(), picDowFrame->height());
    }
}

// Watches the chart and the strip for moves and resizes, since either can shift a bar against its
// letter. Nothing is placed before the first day graph, while mDays is 0. The event is passed on
// to the base class, so the widgets still handle it themselves.
bool GraphPanes::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == chtByDay || watched == picDowFrame) && mDays > 0 &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeDayLabels();
    return QObject::eventFilter(watched, event);
}

void GraphPanes::buildDayPane()
{
    auto* table = new QButtonGroup(this);
    optCA[1] = radio(table, "optCA", 1, "Current");
    optCA[0] = radio(table, "optCA", 0, "Archive", true);
    auto* useDate = new QButtonGroup(this);
    optUseDate[2] = radio(useDate, "optUseDate", 2, "Reference Date", true);
    optUseDate[3] = radio(useDate, "optUseDate", 3, "Entry Date");
    cmdDayGraph = command("cmdDayGraph", "&Graph");
    chtByDay = new GraphChart(QStringLiteral("chtByDay"));
    chtByDay->hide();
    picDowFrame = named(new QWidget, QStringLiteral("picDowFrame"));
    picDowFrame->setFixedHeight(18);
    picDowFrame->hide();
    // Entry 0 stays null so that the index is the day of the month; loops over the labels must
    // start at 1. The labels have width 0 until a graph is drawn.
    for (int d = 1; d <= 31; ++d) {
        lblDoW[d] = named(new QLabel(picDowFrame), QStringLiteral("lblDoW"), d);
        lblDoW[d]->setAlignment(Qt::AlignCenter);
        lblDoW[d]->setGeometry(0, 0, 0, 18);
    }
    // Resizing the window moves the bars and the strip; the letters follow them.
    connect(chtByDay, &GraphChart::plotAreaChanged, this, [this] {
        if (mDays > 0)
            placeDayLabels();
    });
    chtByDay->installEventFilter(this);
    picDowFrame->installEventFilter(this);
    imgSwap = named(new ClickLabel, QStringLiteral("imgSwap"));
    imgSwap->setToolTip(QStringLiteral("Double-Click to Show the Count by Day of Week"));
    imgSwap->setPixmap(CachedStandardIcon(QStyle::SP_BrowserReload).pixmap(20, 20));
    connect(imgSwap, &ClickLabel::doubleClicked, this, &GraphPanes::imgSwap_DblClick);

    // The weekday table lies over the chart when it is swapped in.
    auto* area = new QWidget;
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(chtByDay, 0, 0);
    stack->addWidget(picDowFrame, 1, 0);
    // Wide enough for "Wednesday" in the desk's font.
    w.grdDOW->setColWidth(0, 1200);
    // The width is measured from the columns, so the column width has to be set first. The height
    // comes to 193 pixels.
    w.grdDOW->setFixedSize(gridWidth(w.grdDOW), 9 * 21 + 4);
    auto* holder = new QWidget;
    auto* swap = new QHBoxLayout(holder);
    swap->setContentsMargins(0, 0, 0, 0);
    swap->addWidget(area, 1);
    swap->addWidget(imgSwap, 0, Qt::AlignTop);
    // With keepGrid false the weekday grid only marks the place in the frame's column and is taken
    // out of it. It must still be in that column at this point, so it joins the chart's stack only
    // afterwards.
    placeGraph(w.fraFrame[10], w.grdDOW, holder,
               optionRow({optCA[1], optCA[0], new QLabel(QStringLiteral("   ")), optUseDate[2], optUseDate[3]}),
               {cmdDayGraph, cmdExport[1]}, kChoiceNote, false);
    stack->addWidget(w.grdDOW, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    w.grdDOW->hide();
    connect(cmdDayGraph, &QPushButton::clicked, this, &GraphPanes::cmdDayGraph_Click);
    connect(w.cboMonth1, &QComboBox::activated, this, &GraphPanes::cboMonth1_Click);
    connect(w.cboYear1, &QComboBox::activated, this, &GraphPanes::cboYear1_Click);
    for (int i = 0; i < 2; ++i)
        connect(optCA[i], &QRadioButton::clicked, this, [this, i] { optCA_Click(i); });
}

void GraphPanes::cmdDayGraph_Click()
{
    if (w.cboMonth1->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please Select the Month."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        w.cboMonth1->setFocus();
        return;
    }
    if (w.cboYear1->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please Select the Year."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        w.cboYear1->setFocus();
        return;
    }
    if (mBusy[DayGraph]) {
        gLastActivity = Clock::now();
        return;
    }
    const BusyFlag busy(mBusy[DayGraph]);
    const clsMousePtr pointer;
    // The month number comes from the item's data, not from its position in the list; it has to be
    // 1 to 12 for the date below to be valid.
    const int month = w.cboMonth1->currentData().toInt();
    const int year = w.cboYear1->currentText().toInt();
    // The calendar settles the length, leap years included: February gives 28 or 29. It decides
    // how many counts are read and how many bars and letters appear.
    const int days = QDate(year, month, 1).daysInMonth();
    // Rows 1 to 7 are the weekdays and row 8 the total. They start at zero and all 31 letters are
    // cleared, so nothing of the last month is left during the count.
    for (int row = 1; row <= 8; ++row)
        w.grdDOW->setTextMatrix(row, 1, QStringLiteral("0"));
    for (int d = 1; d <= 31; ++d)
        lblDoW[d]->clear();
    StoreStatus status;
    const auto counts = CountEntriesByDay(optCA[0]->isChecked() ? GraphTable::Archive : GraphTable::Current,
                                          optUseDate[2]->isChecked() ? GraphDate::Reference : GraphDate::Entry, year,
                                          month, &status);
    // On failure the cells are blanked instead of left at "0", so a count that could not be made
    // does not read as a month without entries.
    if (!counts) {
        resetDayGraph();
        for (int row = 1; row <= 8; ++row)
            w.grdDOW->setTextMatrix(row, 1, QString());
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("CountEntriesByDay"),
                                   QStringLiteral("Module modDatabaseQV"), status.error.text());
        return;
    }
    // Eight places so that the weekday number 1 to 7 is the index directly; place 0 is unused.
    std::array<qint64, 8> weekdays{};
    QStringList labels;
    for (int d = 1; d <= days; ++d) {
        const QDate date(year, month, d);
        // Qt numbers Monday 1 to Sunday 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and
        // Saturday 6 % 7 + 1 = 7, which are also the rows of the weekday grid.
        const int weekday = date.dayOfWeek() % 7 + 1; // Sunday 1 to Saturday 7
        weekdays[weekday] += counts->at(d - 1);
        lblDoW[d]->setText(QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat).left(1));
        labels << QString::number(d);
    }
    qint64 total = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        w.grdDOW->setTextMatrix(weekday, 1, QString::number(weekdays[weekday]));
        total += weekdays[weekday];
    }
    w.grdDOW->setTextMatrix(8, 1, QString::number(total));
    chtByDay->setPoints(labels, {*counts});
    // Must be set before the letters are placed, because placeDayLabels hides each day beyond it.
    // It keeps its value when the graph is hidden, until the next successful count.
    mDays = days;
    picDowFrame->show();
    picDowFrame->raise();
    chtByDay->show();
    // Called directly as well, because redrawing a chart whose size has not changed need not bring
    // a move or resize event.
    placeDayLabels();
    gLastActivity = Clock::now();
}

void GraphPanes::resetDayGraph()
{
    chtByDay->hide();
    picDowFrame->hide();
    w.grdDOW->hide();
}

void GraphPanes::cboMonth1_Click()
{
    resetDayGraph();
}

void GraphPanes::cboYear1_Click()
{
    resetDayGraph();
}

void GraphPanes::optCA_Click(int)
{
    resetDayGraph();
}

// Does nothing while the chart is hidden, since the weekday table would then have no current
// counts. The table shares the chart's cell, so it is raised before it is shown, or it could open
// underneath. isHidden looks at the widget's own state, not at whether its parents are visible.
void GraphPanes::imgSwap_DblClick()
{
    if (chtByDay->isHidden())
        return;
    w.grdDOW->raise();
    w.grdDOW->setVisible(w.grdDOW->isHidden());
}

void GraphPanes::buildTimePane()
{
    auto* table = new QButtonGroup(this);
    optWhichDate[2] = radio(table, "optWhichDate", 2, "Archive", true);
    optWhichDate[3] = radio(table, "optWhichDate", 3, "Current");
    cmdTimeGraph = command("cmdTimeGraph", "&Graph");
    chtByTime = new GraphChart(QStringLiteral("chtByTime"));
    chtByTime->hide();
    connect(cmdTimeGraph, &QPushButton::clicked, this, &GraphPanes::cmdTimeGraph_Click);
    for (int i = 2; i <= 3; ++i)
        connect(optWhichDate[i], &QRadioButton::clicked, this, [this, i] { optWhichDate_Click(i); });
    // Unlike a combo's activated signal, textChanged also comes when the text is set in code, so
    // each change of the date clears the graph, typed or not.
    connect(w.txtSelect[0], &QLineEdit::textChanged, this, [this] { txtSelect_Change(0); });
    SelectAllOnFocus(w.txtSelect[0]);
    w.grdBGraph->setColWidth(0, 1000); // "12:00 pm" whole in the desk's font
    placeGraph(w.fraFrame[9], w.grdBGraph, chtByTime,
               optionRow({optWhichDate[2], optWhichDate[3], new QLabel(QStringLiteral("(Using Entry Date)"))}),
               {cmdTimeGraph, cmdExport[2]}, kChoiceNote);
}

void GraphPanes::cmdTimeGraph_Click()
{
    const auto day = Vb::CDate(w.txtSelect[0]->text().trimmed());
    if (!day) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Date for this Chart.  Thank you."));
        w.txtSelect[0]->setFocus();
        return;
    }
    if (mBusy[TimeGraph]) {
        gLastActivity = Clock::now();
        return;
    }
    w.grdBGraph->setRows(1);
    const BusyFlag busy(mBusy[TimeGraph]);
    const clsMousePtr pointer;
    StoreStatus status;
    const auto counts =
        CountEntriesByTime(optWhichDate[2]->isChecked() ? GraphTable::Archive : GraphTable::Current, *day, &status);
    if (!counts) {
        resetTimeGraph();
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("CountEntriesByTime"),
                                   QStringLiteral("Module modDatabaseQV"), status.error.text());
        return;
    }
    QStringList labels;
    qint64 total = 0;
    // Rows count from 1 and the counts from 0. TimeGraphHour gives the hour that a row stands for,
    // so the rows need not begin at midnight. For hour 13 the chart label is "1 pm" and the grid
    // cell "01:00 pm".
    for (int row = 1; row <= kTimeGraphRows; ++row) {
        // The C locale keeps the am and pm texts the same on each desk, whatever the system
        // language.
        const QTime hour(TimeGraphHour(row), 0);
        labels << QLocale::c().toString(hour, QStringLiteral("h ap"));
        w.grdBGraph->AddItem(QLocale::c().toString(hour, QStringLiteral("hh:mm ap")) + QLatin1Char('\t') +
                             countText(counts->at(row - 1)));
        total += counts->at(row - 1);
    }
    w.grdBGraph->AddItem(QStringLiteral("Total\t") + countText(total));
    chtByTime->setPoints(labels, {*counts});
    chtByTime->show();
    gLastActivity = Clock::now();
}

void GraphPanes::resetTimeGraph()
{
    chtByTime->hide();
    w.grdBGraph->setRows(1);
}

// Sends an edited date field to the pane it belongs to: field 0 to the hour graph, 3 and 4 to the
// date-range graph. Other indexes are ignored.
void GraphPanes::txtSelect_Change(int index)
{
    if (index == 0)
        resetTimeGraph();
    else if (index == 3 || index == 4)
        resetRanked(0);
}

void GraphPanes::cmdExport_Click(int index)
{
    struct Export
    {
        MSFlexGrid* grid;
        qint16 lastColumn;
        QString base;
    };
    // The order must match the index each Export button was made with, for example 4 for the
    // all-categories month pane. The table is built at each click, so the file name of entry 5
    // follows the Contacts or Events choice at that moment. Entry 0 goes up to column 3 to take in
    // last year's counts.
    const Export exports[7] = {
        {w.grdGraph, 3, QStringLiteral("QRLogbookGraph")},
        {w.grdDOW, 1, QStringLiteral("QRDoWGraph")},
        {w.grdBGraph, 1, QStringLiteral("QRLogbookTime")},
        {w.grdAGraph, 1, QStringLiteral("QRLogTypesByMonth")},
        {w.grdCGraph, 1, QStringLiteral("QRAllLogsByMonth")},
        {w.grdConEvent, 2,
         optConEvent[0]->isChecked() ? QStringLiteral("QRContactsByConcierge") : QStringLiteral("QREventsByConcierge")},
        {w.grdConcierge, 2, QStringLiteral("QRLogsByConcierge")},
    };
    if (index < 0 || index > 6)
        return;
    const Export& pane = exports[index];
    const QString fileName = GetNextCsvFileName(pane.base);
    GridCsv<MSFlexGrid> grid(pane.grid);
    // The file is opened only when writing it succeeded.
    if (CreateCSVFile(grid, pane.lastColumn, fileName))
        OpenCreatedFile(fileName);
}
