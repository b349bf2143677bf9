#include "frmQuickViewer.h"

#include "CalculatorPanel.h"
#include "TaskStore.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/frmCalendar.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <groups/GroupLookups.h>
#include <logbook/CategoriesOffered.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <staff/StaffLists.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <numeric>
#include <utility>

using namespace DesignParts;

namespace {

const QString kWindow = QStringLiteral("frmQuickViewer");
const QString kOwner = QStringLiteral("Form frmQuickViewer");
const QString kGuestViewer = QStringLiteral("Guest Viewer");

QString indexed(const char* control, int index)
{
    return QLatin1String(control) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The links: caption, tool tip, group heading.
struct Link
{
    const char* caption;
    const char* tip;
    int group;
};
const char* const kGroups[] = {"Zedodidur Information:", "Control Center:", "Logbook Activity Graphs:",
                               "Contact && Event Graph:"};
const Link kLinks[13] = {
    {"Zedodidur Daily Diary", "", 0},
    {"Zedodidur Task List", "", 0},
    {"Memos and Documents", "", 0},
    {"Quick Viewer Categories", "", 1},
    {"Master Task List", "", 1},
    {"Document Links", "", 1},
    {"Selected Logbook Type by Month", "Shows Count by Month for a Year", 2},
    {"All Logbook Entries by Time", "Shows Count by Hour for a Day", 2},
    {"All Logbook Entries by Day", "Shows Count by Day for a Month", 2},
    {"All Entries by Date Range", "Shows Count by Type for Selected Date Range", 2},
    {"All Logbook Entries by Month", "Shows Count by Month for a Year", 2},
    {"All Entries by Zedodidur", "Shows Count by Zedodidur for Selected Date Range", 2},
    {"All Entries by Zedodidur", "Shows Count by Zedodidur for Selected Date Range", 3},
};

// Per link: its frame, its Close button; per frame: its title.
constexpr int kPaneFrames[13] = {11, 4, 7, 3, 5, 6, 8, 9, 10, 12, 13, 14, 15};
constexpr int kPaneCloses[13] = {10, 3, 6, 1, 2, 5, 7, 9, 8, 11, 12, 13, 14};
const char* const kFrameTitles[16] = {
    "",
    "",
    "",
    "Maintain Quick Viewer Categories",
    "Zedodidur Task List",
    "Zedodidur Master Task List",
    "Zedodidur Document Manager",
    "Zedodidur Memos and Documents",
    "Selected Logbook Type Entries by Month (from Archives)",
    "All Logbook Entries by Time",
    "All Logbook Entries by Day",
    "Zedodidur Daily Diary",
    "All Logbook Entries by Date Range",
    "All Logbook Entries by Month (from Archives)",
    "All Logbook Entries by Zedodidur and Date Range",
    "All Contact Entries by Zedodidur and Date Range",
};

// The rights position of a link for users who are not administrators; 0 for none.
int linkRight(int index)
{
    if (index >= 6)
        return 8;
    if (index >= 3)
        return index + 2;
    return 0;
}

const QString kQuickViewerRefusal = QStringLiteral("You are not authorized to use the Quick Viewer.");
const QString kRestrictedPaneRefusal =
    QStringLiteral("As a Restricted User or Guest Viewer you are not\rauthorized to use these features.");
const char* const kLinkRefusals[3] = {"You are not authorized to maintain the Quick Viewer Categories.",
                                      "You are not authorized to maintain the Master Task List.",
                                      "You are not authorized to maintain the Document Links."};

struct PrintIcon
{
    int index;
    const char* tip;
    const char* title;
    const char* report;
};
const PrintIcon kPrintIcons[] = {
    {0, "DoubleClick to Print Details", "Task List", "PrintDailyDuties"},
    {1, "DoubleClick to Print Details", "Quick Viewer", "PrintQVList"},
    {4, "", "Daily Diary", "PrintDailyDiary"},
    {5, "DoubleClick to Print Document Read Status (Plain Paper)", "Document Read", "PrintDocRead"},
    {6, "DoubleClick to Print All Documents Read Status (Plain Paper)", "Documents Read", "PrintDocsRead"},
    {7, "DoubleClick to Print All Documents Read Status (Plain Paper)", "Documents by Zedodidur",
     "PrintDocsByConcierge"},
};

const PrintIcon* printIcon(int index)
{
    for (const PrintIcon& icon : kPrintIcons) {
        if (icon.index == index)
            return &icon;
    }
    return nullptr;
}

// One column of a grid layout: header, width in twips, alignment.
enum Align { L, C, R };
struct Column
{
    const char* header;
    int width;
    Align align;
};

void layOut(MSFlexGrid* grid, int rows, std::initializer_list<Column> columns)
{
    grid->setRows(rows);
    grid->setCols(int(columns.size()));
    int col = 0;
    for (const Column& column : columns) {
        const Qt::Alignment vertical = Qt::AlignVCenter;
        grid->setColAlignment(col, column.align == L   ? Qt::AlignLeft | vertical
                                   : column.align == C ? Qt::AlignCenter
                                                       : Qt::AlignRight | vertical);
        if (column.width >= 0)
            grid->setColWidth(col, column.width);
        if (column.header)
            grid->setTextMatrix(0, col, QLatin1String(column.header));
        ++col;
    }
}

void fillCombo(QComboBox* combo, const QStringList& entries)
{
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
}

ClickLabel* pictureButton(const QString& name, int index, const QString& tip)
{
    auto* label = named(new ClickLabel, name, index);
    label->setToolTip(tip);
    return label;
}

QLabel* caption(const QString& text)
{
    return new QLabel(text);
}

// The controls that take Tab within a layout, in the order it shows them: a box's items from
// its start, a grid's cells line by line, a holder's own layout in the holder's place. A
// control that takes Tab itself keeps its own parts' order.
void collectTabStops(QLayout* layout, QList<QWidget*>& order)
{
    QList<int> items(layout->count());
    std::iota(items.begin(), items.end(), 0);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const auto cell = [grid](int item) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(item, &row, &column, &rows, &columns);
            return std::pair(row, column);
        };
        std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return cell(a) < cell(b); });
    }
    for (int i : items) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            collectTabStops(inner, order);
        } else if (QWidget* control = item->widget()) {
            if ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                order << control;
            else if (control->layout())
                collectTabStops(control->layout(), order);
        }
    }
}

} // namespace

QuickViewerPanes& quickViewerPanes()
{
    static QuickViewerPanes panes;
    return panes;
}

QString DashboardText(qint32 count, const QString& one, const QString& plural, const QString& rest)
{
    if (count < 1)
        return QStringLiteral("There are No ") + plural + QLatin1Char(' ') + rest;
    if (count == 1)
        return QStringLiteral("There is 1 ") + one + QLatin1Char(' ') + rest;
    return QStringLiteral("There are ") + QString::number(count) + QLatin1Char(' ') + plural + QLatin1Char(' ') + rest;
}

frmQuickViewer::frmQuickViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("The Quorvel Quick Viewer"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fraFrames = named(new QStackedWidget, QStringLiteral("fraFrames"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(fraFrames);
    for (int i = 1; i <= 15; ++i) {
        fraFrame[i] = named(new QFrame, QStringLiteral("fraFrame"), i);
        fraFrames->addWidget(fraFrame[i]);
    }
    for (int i = 0; i < 15; ++i) {
        cmdClose[i] = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), i);
        cmdClose[i]->setAutoDefault(false);
        connect(cmdClose[i], &QPushButton::clicked, this, [this, i] { cmdClose_Click(i); });
    }
    for (int i = 0; i < 13; ++i) {
        txtSelect[i] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[i]->setFixedWidth(px(1200));
        picDropDown[i] = pictureButton(QStringLiteral("picDropDown"), i, QString());
        picDropDown[i]->setPixmap(DropDownArrow(false));
        picDropDown[i]->installEventFilter(this);
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
    }
    for (const PrintIcon& icon : kPrintIcons) {
        const int i = icon.index;
        imgPrint[i] = pictureButton(QStringLiteral("imgPrint"), i, QLatin1String(icon.tip));
        imgPrint[i]->setPixmap(CachedStandardIcon(QStyle::SP_DialogSaveButton).pixmap(24, 24));
        connect(imgPrint[i], &ClickLabel::doubleClicked, this, [this, i] { imgPrint_DblClick(i); });
    }
    auto makeGrid = [](const char* name) { return named(new MSFlexGrid, QLatin1String(name)); };
    grdAGraph = makeGrid("grdAGraph");
    grdBGraph = makeGrid("grdBGraph");
    grdCGraph = makeGrid("grdCGraph");
    grdDOW = makeGrid("grdDOW");
    grdGraph = makeGrid("grdGraph");
    grdConcierge = makeGrid("grdConcierge");
    grdConEvent = makeGrid("grdConEvent");
    grdTaskMaster = makeGrid("grdTaskMaster");
    grdTaskStatus = makeGrid("grdTaskStatus");
    grdDaily = makeGrid("grdDaily");
    grdDocuments = makeGrid("grdDocuments");
    grdWhenRead = makeGrid("grdWhenRead");
    grdMemos = makeGrid("grdMemos");
    grdSearch = makeGrid("grdSearch");
    buildMainPanel();
    buildPaneFrames();
    // The design's size; larger where the desk's fonts need more, rather than squeezing the
    // calendar into its scroll bar.
    FixSizeAtLeast(this, QSize(px(11820), px(8160)));
    ForwardKeyDown(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

frmQuickViewer::~frmQuickViewer()
{
    DetachFromControls(this);
}

void frmQuickViewer::buildMainPanel()
{
    QFrame* frame = fraFrame[1];
    auto* grid = new QGridLayout(frame);
    imgLogo = named(new ClickLabel(QStringLiteral("The Quorvel")), QStringLiteral("imgLogo"));
    QFont logoFont = imgLogo->font();
    logoFont.setPointSize(logoFont.pointSize() + 6);
    logoFont.setBold(true);
    imgLogo->setFont(logoFont);
    connect(imgLogo, &ClickLabel::doubleClicked, this, &frmQuickViewer::imgLogo_DblClick);

    auto* dashboard = new QVBoxLayout;
    dashboard->addWidget(imgLogo);
    for (int i = 0; i < 2; ++i) {
        lblDate[i] = named(new QLabel, QStringLiteral("lblDate"), i);
        QFont font = lblDate[i]->font();
        font.setBold(true);
        lblDate[i]->setFont(font);
        dashboard->addWidget(lblDate[i]);
    }
    const char* const zeroTexts[3] = {"There are No Items in Today's Daily Diary",
                                      "There are No Tasks Remaining to be Done",
                                      "There are No Memos Waiting to be Read"};
    for (int i = 1; i <= 3; ++i) {
        lblDashboard[i] = named(new ClickLabel(QLatin1String(zeroTexts[i - 1])), QStringLiteral("lblDashboard"), i);
        lblDashboard[i]->setCursor(Qt::PointingHandCursor);
        lblDashboard[i]->setStyleSheet(QStringLiteral("color: #000080;"));
        connect(lblDashboard[i], &ClickLabel::clicked, this, [this, i] { lblDashboard_Click(i); });
        dashboard->addWidget(lblDashboard[i]);
    }
    dashboard->addSpacing(12);
    calculator = named(new CalculatorPanel, QStringLiteral("calculator"));
    dashboard->addWidget(calculator, 0, Qt::AlignLeft);
    dashboard->addStretch(1);
    grid->addLayout(dashboard, 0, 0);

    auto* categories = new QVBoxLayout;
    categories->addWidget(caption(QStringLiteral("Quick Viewer Categories:")));
    for (int i = 0; i < 2; ++i)
        lstCategory[i] = named(new QListWidget, QStringLiteral("lstCategory"), i);
    categories->addWidget(lstCategory[0]);
    grid->addLayout(categories, 0, 1);

    auto* links = new QVBoxLayout;
    int group = -1;
    for (int i = 0; i < 13; ++i) {
        if (kLinks[i].group != group) {
            group = kLinks[i].group;
            auto* heading = new QLabel(QString::fromLatin1(kGroups[group]).replace(QStringLiteral("&&"), QStringLiteral("&")));
            QFont font = heading->font();
            font.setBold(true);
            heading->setFont(font);
            if (i > 0)
                links->addSpacing(6);
            links->addWidget(heading);
        }
        lblFramed[i] = named(new ClickLabel(QLatin1String(kLinks[i].caption)), QStringLiteral("lblFramed"), i);
        lblFramed[i]->setToolTip(QLatin1String(kLinks[i].tip));
        lblFramed[i]->setCursor(Qt::PointingHandCursor);
        lblFramed[i]->setStyleSheet(QStringLiteral("color: #000080; text-decoration: underline;"));
        lblFramed[i]->setContentsMargins(12, 0, 0, 0);
        connect(lblFramed[i], &ClickLabel::clicked, this, [this, i] { lblFramed_Click(i); });
        links->addWidget(lblFramed[i]);
    }
    links->addStretch(1);
    links->addWidget(cmdClose[4], 0, Qt::AlignRight);
    grid->addLayout(links, 0, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
}

void frmQuickViewer::buildPaneFrames()
{
    auto combo = [](const char* name) {
        auto* box = named(new QComboBox, QLatin1String(name));
        box->setMinimumWidth(px(2000));
        return box;
    };
    auto dateBox = [this](int i) { return widgetsInRow({txtSelect[i], picDropDown[i]}, false); };
    auto clearIcon = [](const QString& name, int index) {
        auto* icon = pictureButton(name, index, QStringLiteral("DoubleClick to Clear"));
        icon->setPixmap(CachedStandardIcon(QStyle::SP_DialogResetButton).pixmap(16, 16));
        return icon;
    };
    for (int i = 0; i < 6; ++i) {
        static const char* const captions[6] = {"&Save", "&Save", "&Save", "&Save", "&Add", "Save"};
        cmdSave[i] = button(QStringLiteral("cmdSave"), QLatin1String(captions[i]), i);
        cmdSave[i]->setAutoDefault(false);
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        cmdDelete[i] = button(QStringLiteral("cmdDelete"), i == 3 ? QStringLiteral("Delete") : QStringLiteral("&Delete"), i);
        cmdDelete[i]->setAutoDefault(false);
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    }
    for (int i = 0; i < 5; ++i)
        lblCaption[i] = named(new QLabel, QStringLiteral("lblCaption"), i);

    cboDiaryGroup = combo("cboDiaryGroup");
    cmdOtherGroup = button(QStringLiteral("cmdOtherGroup"), QStringLiteral("..."));
    lblDiaryDate = named(new QLabel, QStringLiteral("lblDiaryDate"));
    cboCategory = combo("cboCategory");
    imgClear = clearIcon(QStringLiteral("imgClear"), -1);
    connect(imgClear, &ClickLabel::doubleClicked, this, &frmQuickViewer::imgClear_DblClick);
    cboTaskType = combo("cboTaskType");
    cboConcierge = combo("cboConcierge");
    cboConcierges = combo("cboConcierges");
    imgClearC = clearIcon(QStringLiteral("imgClearC"), -1);
    connect(imgClearC, &ClickLabel::doubleClicked, this, &frmQuickViewer::imgClearC_DblClick);
    lblTime = named(new QLabel, QStringLiteral("lblTime"));
    lblDocument = named(new QLabel, QStringLiteral("lblDocument"));
    cboYear = combo("cboYear");
    cboLogbookType = combo("cboLogbookType");
    cboYear1 = combo("cboYear1");
    cboMonth1 = combo("cboMonth1");
    cboYear2 = combo("cboYear2");
    cboConciergeG = combo("cboConciergeG");
    cboGroupG = combo("cboGroupG");
    for (int i = 0; i < 2; ++i) {
        imgClearCombo[i] = clearIcon(QStringLiteral("imgClearCombo"), i);
        connect(imgClearCombo[i], &ClickLabel::doubleClicked, this, [this, i] { imgClearCombo_DblClick(i); });
    }
    for (int i = 0; i < 2; ++i) {
        cmdToday[i] = button(QStringLiteral("cmdToday"), i == 0 ? QStringLiteral("Today") : QStringLiteral("Yesterday"), i);
        cmdToday[i]->setAutoDefault(false);
    }
    fraFramerDD = named(new QFrame, QStringLiteral("fraFramerDD"), 0);
    {
        auto* inner = new QHBoxLayout(fraFramerDD);
        inner->addWidget(caption(QStringLiteral("Starting Date:")));
        inner->addWidget(dateBox(8));
        inner->addWidget(caption(QStringLiteral("Through Date:")));
        inner->addWidget(dateBox(2));
        inner->addWidget(cmdSave[5]);
        inner->addWidget(cmdDelete[3]);
        inner->addStretch(1);
    }
    picCover = named(new QFrame, QStringLiteral("picCover"));
    {
        auto* inner = new QHBoxLayout(picCover);
        inner->addWidget(caption(QStringLiteral("Select Date:")));
        inner->addWidget(dateBox(9));
        inner->addStretch(1);
        picCover->hide();
    }
    fraConfirm = named(new QFrame, QStringLiteral("fraConfirm"));
    fraConfirm->hide();
    lblCategory = named(new QLabel, QStringLiteral("lblCategory"));
    lblCategoryNotes = named(new QLabel, QStringLiteral("lblCategoryNotes"));

    // Each pane frame: its title, its own rows of controls, its grids, its buttons and Close.
    auto frame = [this](int index, std::initializer_list<QWidget*> rows, std::initializer_list<QWidget*> buttons) {
        auto* column = new QVBoxLayout(fraFrame[index]);
        if (index == 2) {
            lblFrameTitle[index] = lblCategory;
        } else {
            lblFrameTitle[index] = named(new QLabel(QLatin1String(kFrameTitles[index])), QStringLiteral("lblFrameTitle"), index);
        }
        QFont font = lblFrameTitle[index]->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 2);
        lblFrameTitle[index]->setFont(font);
        column->addWidget(lblFrameTitle[index]);
        for (QWidget* row : rows)
            column->addWidget(row, row->inherits("QTableView") ? 1 : 0);
        column->addStretch(0);
        auto* bottom = new QHBoxLayout;
        bottom->addStretch(1);
        for (QWidget* button : buttons)
            bottom->addWidget(button);
        column->addLayout(bottom);
    };
    frame(11, {widgetsInRow({lblDiaryDate, dateBox(5), caption(QStringLiteral("Group:")), cboDiaryGroup, cmdOtherGroup, imgPrint[4]}),
               grdDaily, fraFramerDD},
          {cmdClose[10]});
    frame(4, {widgetsInRow({cmdToday[0], cmdToday[1], picCover, caption(QStringLiteral("Optional Select by Category:")),
                            cboCategory, imgClear, imgPrint[0]}),
              grdTaskStatus},
          {cmdSave[3], cmdClose[3]});
    frame(7, {grdMemos, fraConfirm}, {cmdClose[6]});
    frame(3, {lstCategory[1]}, {cmdSave[1], cmdDelete[1], cmdClose[1]});
    // The master task pane lays these out in its editor when it is built.
    frame(5, {grdTaskMaster, widgetsInRow({cboTaskType, cboConcierge, imgClearC, cboConcierges, lblTime})},
          {cmdSave[2], cmdDelete[2], cmdClose[2]});
    frame(6, {grdDocuments, grdWhenRead,
              widgetsInRow({caption(QStringLiteral("Effective Date:")), dateBox(1), caption(QStringLiteral("Expiration Date:")),
                            dateBox(10), lblDocument, imgPrint[5], imgPrint[6], imgPrint[7]})},
          {cmdSave[4], cmdDelete[4], cmdClose[5]});
    frame(8, {widgetsInRow({caption(QStringLiteral("Logbook Category:")), cboLogbookType, caption(QStringLiteral("Select Year:")), cboYear}),
              grdAGraph},
          {cmdClose[7]});
    frame(9, {widgetsInRow({caption(QStringLiteral("Select Date:")), dateBox(0)}), grdBGraph}, {cmdClose[9]});
    frame(10, {widgetsInRow({caption(QStringLiteral("Select Month and Year:")), cboMonth1, cboYear1}), grdDOW},
          {cmdClose[8]});
    frame(12, {widgetsInRow({caption(QStringLiteral("Starting:")), dateBox(3), caption(QStringLiteral("Through:")), dateBox(4)}),
               widgetsInRow({caption(QStringLiteral("(Opt):")), cboConciergeG, imgClearCombo[0], caption(QStringLiteral("(Opt):")),
                             cboGroupG, imgClearCombo[1]}),
               grdGraph},
          {cmdClose[11]});
    frame(13, {widgetsInRow({caption(QStringLiteral("Select Year:")), cboYear2}), grdCGraph}, {cmdClose[12]});
    frame(14, {widgetsInRow({caption(QStringLiteral("Starting:")), dateBox(6), caption(QStringLiteral("Through:")), dateBox(7)}),
               grdConcierge},
          {cmdClose[13]});
    frame(15, {widgetsInRow({caption(QStringLiteral("Starting:")), dateBox(11), caption(QStringLiteral("Through:")), dateBox(12)}),
               grdConEvent},
          {cmdClose[14]});
    frame(2, {lblCategoryNotes, widgetsInRow({lblCaption[0], lblCaption[1], lblCaption[2], lblCaption[3], lblCaption[4], imgPrint[1]}),
              grdSearch},
          {cmdSave[0], cmdDelete[0], cmdClose[0]});
}

void frmQuickViewer::guarded(const char* procedure, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& failure) {
        Prompt::errorBoxInProcedure(0, QString::fromLocal8Bit(failure.what()), QLatin1String(procedure), kOwner);
    }
}

void frmQuickViewer::Form_Load()
{
    const QDate today = Clock::today();
    setWindowTitle(QStringLiteral("The Quorvel Quick Viewer - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::Format(today, QStringLiteral("Long Date")));
    for (int n = 1; n <= 7; ++n)
        mCalendarCellOffset[n - 1] = qint16((n - 1) * 360);
    lblDocument->clear();
    const QDate monthBefore = today.addMonths(-1);
    mCalendarMonth = qint16(monthBefore.month());
    mCalendarYear = qint16(monthBefore.year());
    mCalendarStart = QDate(monthBefore.year(), monthBefore.month(), 1);
    mDiaryRepeat = QStringLiteral("Daily");
    mAddedOrUpdated = 0;
    QStringList years;
    for (int year = 1999; year <= today.year(); ++year)
        years << QString::number(year);
    for (QComboBox* box : {cboYear, cboYear1, cboYear2})
        fillCombo(box, years);
    cboMonth1->clear();
    for (int n = 1; n <= 12; ++n)
        cboMonth1->addItem(QLocale().monthName(n, QLocale::LongFormat), n);
    cboMonth1->setCurrentIndex(-1);
    if (gConciergeName == kGuestViewer || gRestricted)
        cmdOtherGroup->hide();
    cboLogbookType->clear();
    if (const auto categories = GetAllCategories(kCallerQuickViewer, QStringLiteral(" "))) {
        for (const CategoryItem& item : categories->items)
            cboLogbookType->addItem(item.name);
    }
    cboLogbookType->setCurrentIndex(-1);
    mTaskRecurrence = QStringLiteral("Daily");
    mTaskListDay = QStringLiteral("Today");
    mTaskListCategory = QStringLiteral("All");
    if (quickViewerPanes().build)
        quickViewerPanes().build(*this);
    FormatGrids();
    ShowDashboard();
    showFrame(1);
}

void frmQuickViewer::FormatGrids()
{
    layOut(grdAGraph, 1, {{"Month", 750, C}, {"Count  ", 750, R}});
    layOut(grdBGraph, 1, {{"Time", 810, C}, {"Count  ", 750, R}});
    layOut(grdCGraph, 1, {{"Month", 750, C}, {"Count  ", 750, R}});
    layOut(grdDOW, 9, {{"Day", 1005, L}, {"Count  ", 705, R}});
    const char* const days[9] = {"Day",      "Sunday", "Monday",   "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday", "Total"};
    for (int row = 0; row < 9; ++row)
        grdDOW->setTextMatrix(row, 0, QLatin1String(days[row]));
    layOut(grdGraph, 1, {{"X", 255, C}, {"X-Axis Description", 1890, L}, {"Count ", 600, R}, {"Year-1 ", 0, R}});
    for (MSFlexGrid* grid : {grdConcierge, grdConEvent})
        layOut(grid, 1, {{"X", 255, C}, {"X-Axis Description", 1890, L}, {"Count ", 600, R}, {nullptr, -1, L}});
    layOut(grdTaskMaster, 1,
           {{"Recurrence", 1200, L},
            {"Sequence", 1200, L},
            {"Category", 1800, L},
            {"Assigned to", 1200, L},
            {"Task Description", 5835, L},
            {"", 240, L},
            {"KeyField", 0, L},
            {"TaskDoW", 0, L},
            {"TaskMonth", 0, L},
            {"TaskDay", 0, L},
            {"MessageGroup", 0, L},
            {"MessageTime", 0, L}});
    layOut(grdTaskStatus, 1,
           {{"Done", 600, L},
            {"Category", 1800, L},
            {"Task Description", 3900, L},
            {"Assigned to", 1200, L},
            {"Completed by", 1200, L},
            {"Date/Time Done", 1500, L},
            {"Notes", 4935, L},
            {"", 240, L},
            {"KeyField", 0, L}});
    layOut(grdDaily, 1, {{"Event or Note", 7260, L}, {"", 240, C}, {"0", 0, R}, {"0", 0, R}, {"0", 0, R}});
    layOut(grdDocuments, 1,
           {{"Effective", 1020, C},
            {"Expires", 1020, C},
            {"Document Description", 4180, L},
            {"", 240, L},
            {"FileName", 0, L},
            {"KeyField", 0, L}});
    layOut(grdWhenRead, 1, {{"Date Read", 1455, C}, {"Zedodidur Name", 3090, L}, {"", 240, L}, {"Initials", 0, L}});
    layOut(grdMemos, 1,
           {{"Effective", 1455, C},
            {"Date Read", 1455, C},
            {"Document Description", 4780, L},
            {"", 240, L},
            {"FileName", 0, L},
            {"KeyField", 0, L},
            {"", 0, L},
            {"", 0, L}});
}

void frmQuickViewer::ShowDashboard()
{
    const QDate today = Clock::today();
    lblDate[0]->setText(Vb::Format(today, QStringLiteral("dddd")));
    lblDate[1]->setText(Vb::Format(today, QStringLiteral("mmmm d, yyyy")));
    const QuickViewerPanes& panes = quickViewerPanes();
    const qint32 notes = panes.countTodaysNotes ? panes.countTodaysNotes(*this) : 0;
    lblDashboard[1]->setText(DashboardText(notes, QStringLiteral("Item"), QStringLiteral("Items"),
                                           QStringLiteral("in Today's Daily Diary")));
    lblDashboard[2]->setText(DashboardText(CountOpenTasksToday(today), QStringLiteral("Task"), QStringLiteral("Tasks"),
                                           QStringLiteral("Remaining to be Done")));
    const qint32 memos = panes.countBlankMemoRows ? panes.countBlankMemoRows(*this) : 0;
    lblDashboard[3]->setText(DashboardText(memos, QStringLiteral("Memo"), QStringLiteral("Memos"),
                                           QStringLiteral("Waiting to be Read")));
}

int frmQuickViewer::PaneFrame(int pane)
{
    return pane >= 0 && pane < 13 ? kPaneFrames[pane] : 0;
}

int frmQuickViewer::PaneClose(int pane)
{
    return pane >= 0 && pane < 13 ? kPaneCloses[pane] : -1;
}

int frmQuickViewer::shownFrame() const
{
    return fraFrames->currentIndex() + 1;
}

void frmQuickViewer::showFrame(int frame)
{
    for (QPushButton* close : cmdClose)
        close->setDefault(false);
    // The panes insert their controls among the frame's own, some only when first opened, so
    // Tab is laid along the pane as it stands each time it shows.
    if (frame > 1) {
        QList<QWidget*> order;
        collectTabStops(fraFrame[frame]->layout(), order);
        for (qsizetype i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }
    fraFrames->setCurrentIndex(frame - 1);
}

void frmQuickViewer::lblFramed_Click(int index)
{
    if (index < 0 || index > 12)
        return;
    if (gConciergeName == kGuestViewer || LoggedOnAtClick().restricted) {
        Prompt::msgBox(kRestrictedPaneRefusal);
        return;
    }
    if (index > 5 && !HoldsRightAtClick(QStringLiteral("Globals"), 8, RightHolders::Administrators, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to work with Logbook Activity Graphs."));
        return;
    }
    if (mOpenBusy)
        return;
    const BusyFlag busy(mOpenBusy);
    // The links stay in sight beside the pane shown: a pane holding typing is saved, dropped or
    // kept before any pane, itself included, is laid out again.
    if (!mayLeaveShownPane())
        return;
    guarded("lblFramed_Click", [this, index] { openPane(index); });
}

bool frmQuickViewer::paneRefusedAtClick(int index)
{
    // The diary, the task list and the memos are the window's own: its right opened them.
    if (index < 3)
        return !RightAtClick(QStringLiteral("Globals"), 4, kQuickViewerRefusal);
    if (gConciergeName == kGuestViewer || LoggedOnAtClick().restricted) {
        Prompt::msgBox(kRestrictedPaneRefusal);
        return true;
    }
    return !RightAtClick(QStringLiteral("Globals"), qint16(linkRight(index)), QLatin1String(kLinkRefusals[index - 3]),
                         RightHolders::Administrators);
}

void frmQuickViewer::openPane(int index)
{
    const int right = linkRight(index);
    if (index >= 3 && index <= 5 &&
        !HoldsRightAtClick(QStringLiteral("Globals"), qint16(right), RightHolders::Administrators, RightUse::Reads)) {
        RefuseAtClick(QLatin1String(kLinkRefusals[index - 3]));
        return;
    }
    const QDate today = Clock::today();
    switch (index) {
    case 0:
        cboDiaryGroup->clear();
        GetOtherData(cboDiaryGroup, QStringLiteral("Diary"), false, false, false);
        txtSelect[5]->setText(Vb::shortDate(today));
        lblDiaryDate->setText(Vb::Format(today, QStringLiteral("dddd")) + QStringLiteral(", ") + Vb::shortDate(today));
        break;
    case 1:
        GetOtherData(cboCategory, QStringLiteral("TaskType"), false, false, false);
        break;
    case 4: {
        GetOtherData(cboTaskType, QStringLiteral("TaskType"), false, false, false);
        const auto staff = GetAllConcierges(false, true, true, false);
        fillCombo(cboConcierge, staff ? staff->entries : QStringList());
        const auto recipients = GetAllConcierges(true, true, false, false);
        fillCombo(cboConcierges, recipients ? recipients->entries : QStringList());
        break;
    }
    case 9: {
        const auto staff = GetAllConcierges(false, true, false, false);
        fillCombo(cboConciergeG, staff ? staff->entries : QStringList());
        QStringList groups;
        if (const auto names = GetGroupNames()) {
            for (const GroupItem& group : *names)
                groups << group.GroupName;
        }
        fillCombo(cboGroupG, groups);
        break;
    }
    default:
        break;
    }
    if (const auto& open = quickViewerPanes().open[index])
        open(*this);
    showFrame(kPaneFrames[index]);
    cmdClose[kPaneCloses[index]]->setDefault(true);
}

void frmQuickViewer::lblDashboard_Click(int index)
{
    if (index >= 1 && index <= 3)
        lblFramed_Click(index - 1);
}

bool frmQuickViewer::mayLeaveShownPane()
{
    const auto& ask = quickViewerPanes().mayLeave[size_t(shownFrame())];
    return !ask || ask(*this);
}

void frmQuickViewer::reject()
{
    if (mayLeaveShownPane())
        QDialog::reject();
}

void frmQuickViewer::cmdClose_Click(int index)
{
    if (index < 0 || index > 14 || !mayLeaveShownPane())
        return;
    if (index == 4) {
        close();
        return;
    }
    guarded("cmdClose_Click", [this, index] {
        if (index == 3 && quickViewerPanes().leaveTaskList)
            quickViewerPanes().leaveTaskList(*this);
        if (index == 6)
            fraConfirm->hide();
        gLastActivity = Clock::now();
        ShowDashboard();
    });
    showFrame(1);
}

void frmQuickViewer::imgPrint_DblClick(int index)
{
    const PrintIcon* icon = printIcon(index);
    if (!icon || mPrintBusy)
        return;
    const BusyFlag busy(mPrintBusy);
    try {
        const ScopedPrintContext context(kWindow, printContextValues());
        frmPrintObj::Show({.reportName = QLatin1String(icon->report), .reportTitle = QLatin1String(icon->title)});
    } catch (const std::exception&) {
        // A print request that fails is dropped without a word.
    }
}

QHash<QString, QVariant> frmQuickViewer::printContextValues() const
{
    QHash<QString, QVariant> values;
    values.insert(QStringLiteral("lblCategory"), lblCategory->text());
    values.insert(QStringLiteral("lblCategoryNotes"), lblCategoryNotes->text());
    for (int i = 0; i < int(lblCaption.size()); ++i)
        values.insert(indexed("lblCaption", i), lblCaption[i]->text());
    for (int i : {5, 9})
        values.insert(indexed("txtSelect", i), txtSelect[i]->text());
    values.insert(QStringLiteral("cmdToday(0).FontBold"), cmdToday[0]->font().bold());
    // The captions the page headings go by live on the panes plugged into the window.
    for (const QString& name : {QStringLiteral("cmdWhich"), QStringLiteral("cmdDiaryShow")}) {
        if (const auto* button = findChild<QPushButton*>(name))
            values.insert(name, button->text());
    }
    const auto grid = [&values](const QString& name, const MSFlexGrid* source) {
        values.insert(name, QVariant::fromValue(SnapshotGrid(source)));
        values.insert(name + QStringLiteral(".Row"), source->Row());
    };
    grid(QStringLiteral("grdSearch"), grdSearch);
    grid(QStringLiteral("grdDaily"), grdDaily);
    grid(QStringLiteral("grdTaskStatus"), grdTaskStatus);
    grid(QStringLiteral("grdDocuments"), grdDocuments);
    grid(QStringLiteral("grdWhenRead"), grdWhenRead);
    const int row = grdDocuments->Row();
    values.insert(QStringLiteral("grdDocuments.Row(2)"),
                  row > 0 && row < grdDocuments->Rows() ? grdDocuments->TextMatrix(row, 2) : QString());
    return values;
}

QPoint frmQuickViewer::CalendarOffset(int index, bool win2000OrLater)
{
    const int below = win2000OrLater ? 780 : 645;
    switch (index) {
    case 1:
    case 10:
    case 2:
    case 8:
        return {-1500, -3495};
    case 5:
    case 9:
        return {-750, below};
    default:
        return {-1500, below};
    }
}

void frmQuickViewer::picDropDown_Click(int index)
{
    if (index < 0 || index > 12)
        return;
    guarded("picDropDown_Click", [this, index] {
        QLineEdit* box = txtSelect[index];
        const QLineEdit* startBox = index == 4 ? txtSelect[3] : index == 7 ? txtSelect[6] : box;
        const QPoint offset = CalendarOffset(index, IsWin2000OrLater());
        frmCalendar calendar(Vb::CDate(startBox->text().trimmed()).value_or(Clock::today()), this);
        calendar.move(box->mapToGlobal(QPoint(0, 0)) + QPoint(px(offset.x()), px(offset.y())));
        Prompt::showModal(&calendar);
        if (const auto picked = calendar.picked())
            box->setText(Vb::shortDate(*picked));
        box->setFocus();
        if (index == 5 && quickViewerPanes().showDiaryDay)
            quickViewerPanes().showDiaryDay(*this);
    });
}

bool frmQuickViewer::eventFilter(QObject* watched, QEvent* event)
{
    for (ClickLabel* button : picDropDown) {
        if (watched == button)
            ShowDropDownPress(button, event->type());
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuickViewer::imgClear_DblClick()
{
    cboCategory->setCurrentIndex(-1);
}

void frmQuickViewer::imgClearC_DblClick()
{
    cboConcierge->setCurrentIndex(-1);
}

void frmQuickViewer::imgClearCombo_DblClick(int index)
{
    if (index == 0)
        cboConciergeG->setCurrentIndex(-1);
    else if (index == 1)
        cboGroupG->setCurrentIndex(-1);
}

void frmQuickViewer::imgLogo_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmQuickViewer::Form_KeyDown(int& keyCode, int)
{
    HandleFunctionKeys(keyCode, this);
}

void frmQuickViewer::cmdClear_Click()
{
    calculator->cmdClear_Click();
}

void frmQuickViewer::cmdSave_Click(int index)
{
    if (index < 0 || index > 5)
        return;
    if (const auto& save = quickViewerPanes().save[index])
        guarded("cmdSave_Click", [this, &save] { save(*this); });
}

void frmQuickViewer::cmdDelete_Click(int index)
{
    if (index < 0 || index > 4 || mDeleteBusy)
        return;
    const BusyFlag busy(mDeleteBusy);
    if (const auto& remove = quickViewerPanes().remove[index])
        guarded("cmdDelete_Click", [this, &remove] { remove(*this); });
}
