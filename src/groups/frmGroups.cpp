/*
 * Runs the window that lists groups, from which they are opened, added, sorted, printed and
 * cleared out. The constructor builds and connects the controls; Form_Load must follow, as it
 * formats the grid and then writes today's date, whose change signal starts the first fill. Later
 * changes of the date or the check box lead to GetTheGroups again. Opening or adding first stores
 * a group ID in m_groupToOpen and then shows the details window, which reads that ID and the
 * grid's current row back through GroupListHost. Rows may still be arriving after a fill, so
 * sorting completes them first.
 */
#include "frmGroups.h"

#include "GroupGrids.h"
#include "GroupListOverlay.h"
#include "GroupStore.h"
#include "frmGroupsD.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/GridColors.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using DesignParts::named;
using DesignParts::px;

namespace {

// Must equal the number of columns listed in FormatGrid, counting those of width 0.
constexpr int kGridCols = 12;

} // namespace

// The controls have to exist before they are connected, so buildWindow comes first. The date box
// is still empty here, and the grid stays without groups until Form_Load.
frmGroups::frmGroups(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGroups"));
    setWindowTitle(QStringLiteral("Groups and Conventions"));
    buildWindow();
    ForwardFunctionKeys(this);
    // The filter gives eventFilter the box's keys and the arrow's presses, for which no signal is
    // connected here.
    txtSelect[0]->installEventFilter(this);
    picDropDown[0]->installEventFilter(this);
    SelectAllOnFocus(txtSelect[0]);
    // This signal comes for typed text and for text set by code, so the calendar, the stepping
    // keys and Form_Load all refill the list without a call of their own.
    connect(txtSelect[0], &QLineEdit::textChanged, this, [this] { txtSelect_Change(0); });
    connect(picDropDown[0], &ClickLabel::clicked, this, [this] { picDropDown_Click(0); });
    // Unlike toggled, clicked isn't sent when code sets the check mark, so such code would have to
    // call GetTheGroups itself.
    connect(chkShowAll, &QCheckBox::clicked, this, &frmGroups::chkShowAll_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGroups::cmdAdd_Click);
    connect(cmdGroupOldDelete, &QPushButton::clicked, this, &frmGroups::cmdGroupOldDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGroups::cmdExit_Click);
    connect(grdGroup, &MSFlexGrid::Click, this, &frmGroups::grdGroup_Click);
    connect(grdGroup, &MSFlexGrid::DblClick, this, &frmGroups::grdGroup_DblClick);
    connect(imgPrint, &ClickLabel::doubleClicked, this, &frmGroups::imgPrint_DblClick);
    connect(imgIcon, &ClickLabel::doubleClicked, this, &frmGroups::imgIcon_DblClick);
    // A move of the mouse over the window or the grid puts the cell box away.
    setMouseTracking(true);
    installEventFilter(this);
    // Mouse events over the cells go to the grid's viewport, not to the grid, so tracking and
    // filter are set there. Without tracking, moves would arrive only while a button is held down.
    grdGroup->viewport()->setMouseTracking(true);
    grdGroup->viewport()->installEventFilter(this);
}

// Most controls are made without a parent and get this window as theirs when their layout is
// joined to it. A control left out of the layouts needs the parent given at once, as txtOverlay
// has.
void frmGroups::buildWindow()
{
    lblCaption = named(new QLabel(QStringLiteral("Groups and Conventions")), QStringLiteral("lblCaption"));
    QFont title = lblCaption->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblCaption->setFont(title);
    imgIcon = named(new ClickLabel, QStringLiteral("imgIcon"));
    imgIcon->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    imgIcon->setToolTip(QStringLiteral("DoubleClick to Show the About Box for the Quorvel"));
    cmdAdd = DesignParts::button(QStringLiteral("cmdAdd"), QStringLiteral("&Add a Group"));
    chkShowAll = named(new QCheckBox(QStringLiteral("Show ALL Groups")), QStringLiteral("chkShowAll"));
    txtSelect[0] = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    txtSelect[0]->setFixedWidth(px(1350));
    picDropDown[0] = named(new ClickLabel, QStringLiteral("picDropDown"), 0);
    picDropDown[0]->setFocusPolicy(Qt::ClickFocus);
    cmdGroupOldDelete =
        DesignParts::button(QStringLiteral("cmdGroupOldDelete"), QStringLiteral("Delete Departed Groups"));
    cmdExit = DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    // Enter in the date box would otherwise press one of these buttons, as push buttons in a
    // QDialog are auto-default.
    for (QPushButton* button : {cmdAdd, cmdGroupOldDelete, cmdExit})
        button->setAutoDefault(false);
    imgPrint = named(new ClickLabel, QStringLiteral("imgPrint"));
    imgPrint->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    imgPrint->setToolTip(QStringLiteral("DoubleClick to Print Group List"));
    lblGroupID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblGroupID"));
    lblGroupID->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(imgIcon);
    top->addWidget(lblCaption);
    top->addStretch(1);
    top->addWidget(imgPrint);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdAdd);
    commands->addSpacing(px(240));
    commands->addWidget(chkShowAll);
    commands->addSpacing(px(240));
    commands->addWidget(new QLabel(QStringLiteral("In-House Date:")));
    commands->addWidget(txtSelect[0]);
    commands->addWidget(picDropDown[0]);
    commands->addStretch(1);
    commands->addWidget(cmdGroupOldDelete);
    commands->addWidget(cmdExit);
    commands->addWidget(lblGroupID);

    grdGroup = named(new MSFlexGrid, QStringLiteral("grdGroup"));
    grdGroup->setMinimumSize(px(11760), px(4800));
    // The overlay belongs to no layout, because showOverlay places it freely over the grid.
    txtOverlay = named(new QPlainTextEdit(this), QStringLiteral("txtOverlay"));
    txtOverlay->setReadOnly(true);
    txtOverlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtOverlay->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(commands);
    // The stretch of 1 gives the grid all the extra height when the window grows.
    layout->addWidget(grdGroup, 1);
}

// Defined here, where GridListFill is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
frmGroups::~frmGroups() = default;

void frmGroups::Form_Load()
{
    picDropDown[0]->setPixmap(DropDownArrow(false));
    // The columns have to stand before the date is written below, since that write already fills
    // the grid.
    FormatGrid();
    // Writing the day lists the groups in house on it.
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    setWindowTitle(QStringLiteral("Groups and Conventions - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    // With gSecureGroups on, a user who is neither authorized nor restricted sees the list without
    // these two buttons. This reflects the logon at loading time; the click handlers ask again.
    if (gSecureGroups && !gAuthorized && !gRestricted) {
        cmdAdd->setVisible(false);
        cmdGroupOldDelete->setVisible(false);
    }
}

// Widths are in twips. Columns 8 to 11 have width 0: the user doesn't see them, but TextMatrix
// still reads them, which is how a row carries its group ID. The others add up to 11610, which
// fits the grid's minimum width of 11760.
void frmGroups::FormatGrid()
{
    // Column 11 holds the row version the details window saves against.
    FormatGroupGrid(grdGroup,
                    {{"Group Name", 2220, Qt::AlignLeft},
                     {"Atttendees", 900, Qt::AlignRight},
                     {"Arrival Date", 1140, Qt::AlignHCenter},
                     {"Departure Date", 1215, Qt::AlignHCenter},
                     {"Group Contact", 1650, Qt::AlignLeft},
                     {"Group Manager", 1650, Qt::AlignLeft},
                     {"Notes", 2580, Qt::AlignLeft},
                     {"", 255, Qt::AlignLeft},
                     {"0", 0, Qt::AlignLeft},
                     {"", 0, Qt::AlignLeft},
                     {"", 0, Qt::AlignLeft},
                     {"", 0, Qt::AlignLeft}},
                    kGridCols);
}

void frmGroups::GetTheGroups()
{
    // The fill is made once and kept as a member, because its rows may still be coming after this
    // method has returned.
    if (!m_fill) {
        GridListFill<QStringList>::Shape shape;
        // The band colour depends on the row's place in the grid, not on the group, which is why
        // sortByColumn can leave the colours alone.
        shape.fillOf = [](const QStringList& cells, int gridRow) -> MSFlexGrid::RowFill {
            return {cells, -1, GridBandColor(gridRow), GroupListColumn::Count};
        };
        // Column 7 is the last one with a width.
        shape.lastSelectedColumn = 7;
        shape.failed = &ShowGroupListError;
        m_fill = std::make_unique<GridListFill<QStringList>>(grdGroup, shape);
    }
    // The date goes along as it stands in the box, and since every keystroke leads here, it may be
    // half typed.
    m_fill->fill(GroupListReading(chkShowAll->isChecked(), txtSelect[0]->text()), VisibleGridRows(grdGroup));
}

void frmGroups::chkShowAll_Click()
{
    GetTheGroups();
    gLastActivity = Clock::now();
}

void frmGroups::txtSelect_Change(int /*index*/)
{
    GetTheGroups();
}

void frmGroups::txtSelect_KeyDown(int index, int keyCode)
{
    // The index must be a key that buildWindow filled, so 0: on a QMap this operator adds a null
    // pointer for an unknown key. The same holds in picDropDown_Click.
    StepDateBox(txtSelect[index], keyCode);
}

void frmGroups::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // Below the box, at the offsets of the desk's own windows.
    const QPoint at = frameGeometry().topLeft() + box->mapTo(this, QPoint(0, 0)) + QPoint(px(45), px(780));
    DropDownDateBox(box, this, at, Clock::today());
}

void frmGroups::grdGroup_Click()
{
    // Rows counts the header, so fewer than 2 means that no group is listed.
    if (grdGroup->Rows() < 2)
        return;
    const int row = grdGroup->MouseRow();
    const int col = grdGroup->MouseCol();
    if (col < 0)
        return;
    // Row 0 is the header: a click there sorts by that column, and a click on a group's cell shows
    // its full text if the cell is too narrow.
    if (row == 0) {
        sortByColumn(col);
        return;
    }
    if (row > 0)
        showOverlay(row, col);
}

// Reads all rows out, sorts them and writes them back. The hidden columns are moved too, so each
// group keeps its own ID and row version.
void frmGroups::sortByColumn(int col)
{
    // Rows still to come would otherwise be added below the sorted ones.
    CompleteRows(grdGroup);
    QList<QStringList> rows;
    for (int row = 1; row < grdGroup->Rows(); ++row) {
        QStringList cells;
        for (int c = 0; c < grdGroup->Cols(); ++c)
            cells << grdGroup->TextMatrix(row, c);
        rows << cells;
    }
    // Being stable, the sort keeps equal rows in their former order: a click on Group Contact and
    // then on Group Manager lists the contacts in order under each manager.
    std::stable_sort(rows.begin(), rows.end(), [col](const QStringList& a, const QStringList& b) {
        return QString::compare(a.value(col), b.value(col), Qt::CaseInsensitive) < 0;
    });
    // Only the texts move; the bands stay with the rows' places.
    grdGroup->setRedraw(false);
    // Grid row 1 takes the list's entry 0, as the header is not among the sorted rows.
    for (int row = 1; row < grdGroup->Rows(); ++row) {
        for (int c = 0; c < grdGroup->Cols(); ++c)
            grdGroup->setTextMatrix(row, c, rows[row - 1].value(c));
    }
    grdGroup->setRedraw(true);
}

void frmGroups::showOverlay(int row, int col)
{
    const QString text = grdGroup->TextMatrix(row, col);
    // The font gives pixels but the column width is in twips, so the text's width is converted
    // before the two are compared.
    const double textTwips = static_cast<double>(QFontMetrics(font()).horizontalAdvance(text)) * kTwipsPerPixel;
    if (!GroupOverlayNeeded(textTwips, grdGroup->ColWidth(col)))
        return;
    // Makes the clicked cell the current one, which also changes the row that currentGroupRow
    // returns.
    grdGroup->setRow(row);
    grdGroup->setCol(col);
    const QPoint gridAt = grdGroup->mapTo(this, QPoint(0, 0));
    // The column's position counts from the viewport, so the viewport's own offset within the grid
    // is added.
    const int cellLeft = (grdGroup->viewport()->x() + grdGroup->columnViewportPosition(col)) * kTwipsPerPixel;
    // The view doesn't count the header as a row: grid row 1 is its row 0, hence the row - 1.
    const int cellTop = (grdGroup->viewport()->y() + grdGroup->rowViewportPosition(row - 1)) * kTwipsPerPixel;
    const GroupOverlayBox box = GroupCellOverlay(textTwips, gridAt.x() * kTwipsPerPixel, gridAt.y() * kTwipsPerPixel,
                                                 grdGroup->width() * kTwipsPerPixel, cellLeft, cellTop);
    txtOverlay->setPlainText(text);
    txtOverlay->setGeometry(px(box.left), px(box.top), px(box.width), px(box.height));
    // With the caret at the start, a text longer than the box shows its beginning.
    QTextCursor caret = txtOverlay->textCursor();
    caret.setPosition(0);
    txtOverlay->setTextCursor(caret);
    txtOverlay->raise();
    txtOverlay->show();
}

void frmGroups::grdGroup_MouseMove()
{
    txtOverlay->hide();
}

void frmGroups::grdGroup_DblClick()
{
    const int row = grdGroup->MouseRow();
    // Leaves out the header, places outside the rows and a grid without groups.
    if (row < 1 || grdGroup->Rows() < 2)
        return;
    // The current row must be set before the details open, because they read it through
    // currentGroupRow. The selection runs from column 0 to the last, so the whole row is marked.
    grdGroup->setRow(row);
    grdGroup->setCol(0);
    grdGroup->setRowSel(row);
    grdGroup->setColSel(grdGroup->Cols() - 1);
    grdGroup->setHighLight(true);
    showGroupToOpen(grdGroup->TextMatrix(row, GroupListColumn::GroupId));
    showDetails();
}

void frmGroups::cmdAdd_Click()
{
    // The right is asked at the click, since another user may have logged on after the window was
    // loaded.
    if (!HoldsRightAtClick(QStringLiteral("Others"), 7)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Groups."));
        return;
    }
    showGroupToOpen(QStringLiteral("0"));
    showDetails();
    gLastActivity = Clock::now();
}

// Both callers set the group ID first, as the details window asks for it. That window is a local
// object and is destroyed when this method returns, so nothing may keep a pointer to it.
void frmGroups::showDetails()
{
    frmGroupsD details(*this, this);
    details.Form_Load();
    Prompt::showModal(&details);
}

void frmGroups::cmdGroupOldDelete_Click()
{
    // The right that opened the window and the SecureGroups rule that hides this button, asked
    // again of whoever is logged on now.
    const QString refusal = QStringLiteral("You are not authorized to Work with Groups and Conventions.");
    const LogonAtClick logon = LoggedOnAtClick();
    if (gSecureGroups && !logon.administrator && !logon.restricted) {
        RefuseAtClick(refusal);
        return;
    }
    if (!RightAtClick(QStringLiteral("Others"), 1, refusal, RightHolders::Administrators))
        return;
    // Any answer but Yes leaves the groups as they are.
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete all Groups with Departure Dates prior to today?"),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    ::DeleteGroups(Clock::today());
    // Nothing here enables the button again, so the deletion runs once per opened window. The
    // focus is then put on Close, since a disabled button can't hold it.
    cmdGroupOldDelete->setEnabled(false);
    cmdExit->setFocus();
    if (chkShowAll->isChecked())
        GetTheGroups();
}

void frmGroups::imgPrint_DblClick()
{
    // A second double-click while the first print call is still running is ignored.
    if (grdGroup->Rows() < 2 || m_printing)
        return;
    // Puts the flag back on every way out, even when an exception is thrown.
    const QScopedValueRollback busy(m_printing, true);
    // The selection text follows the check box, as the list does: with all groups shown, the date
    // plays no part.
    frmPrintObj::Show({.reportName = QStringLiteral("PrintGroupList"),
                       .reportTitle = QStringLiteral("Group List"),
                       .selection = chkShowAll->isChecked()
                                        ? QStringLiteral("Where all Groups were selected")
                                        : QStringLiteral("Groups in-house as of ") + txtSelect[0]->text(),
                       .grid = grdGroup});
}

void frmGroups::imgIcon_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmGroups::cmdExit_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmGroups::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar doesn't go through cmdExit_Click, so the time of activity is
    // written here as well.
    gLastActivity = Clock::now();
    QDialog::closeEvent(event);
}

QString frmGroups::groupIdToOpen() const
{
    return m_groupToOpen;
}

void frmGroups::showGroupToOpen(const QString& groupId)
{
    m_groupToOpen = groupId;
    lblGroupID->setText(groupId);
}

// Returns GroupListColumn::Count cells in every case, empty ones when the current row is the
// header or out of range, so a caller can index them freely. After cmdAdd_Click these are still
// the texts of the row chosen before; only the ID "0" marks a new group.
QStringList frmGroups::currentGroupRow() const
{
    QStringList cells;
    const int row = grdGroup->Row();
    for (int col = 0; col < GroupListColumn::Count; ++col)
        cells << (row > 0 && row < grdGroup->Rows() ? grdGroup->TextMatrix(row, col) : QString());
    return cells;
}

// No branch returns true, so the watched widget still gets its event: a key steps the date here
// and then reaches the box too.
bool frmGroups::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtSelect[0] && type == QEvent::KeyPress)
        txtSelect_KeyDown(0, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
    if (watched == picDropDown[0])
        ShowDropDownPress(picDropDown[0], type);
    if ((watched == grdGroup->viewport() || watched == this) && type == QEvent::MouseMove)
        grdGroup_MouseMove();
    return QDialog::eventFilter(watched, event);
}
