// The result grids of the search pages: clicks, the floating details box, the right-button
// menus, and opening and adding the records they list.
#include "SearchResultsPart.h"

#include "frmSearch.h"

#include "FeatureWindows.h"
#include "GridDetailBox.h"
#include "MainWindowGlobals.h"

#include <common/GridRowsComing.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <contacts/ContactSearch.h>
#include <contacts/DocumentLinkLookups.h>
#include <logbook/LogbookEntry.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookListHost.h>
#include <logbook/LogbookStore.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

namespace {

// Answers the pointer on the result grids 0 to 4: sorting by a heading, showing a cell's text in a
// floating box, and opening the right-button menus. Event filters on the viewports store the
// pointer position at a press or release, and the boxes and menus are placed from it. A click
// shows one of two shared boxes, and a pointer move over a grid hides them again. A right-button
// release selects the row before its menu opens, because the website action reads the grid's
// current row afterwards. Logbook entries are opened by filling a LogbookOpening and passing it to
// the window's hook.
constexpr int kMessageTextColumn = 3;
constexpr int kMessageBoxHeight = 1400;

// The result is cut to a whole pixel, so a length shorter than one pixel becomes 0.
int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// Passes the grids' pointer events to the window's handlers.
class GridMouseFilter : public QObject
{
public:
    // The window is the filter's QObject parent, so it deletes the filter and the stored pointer
    // does not outlive it.
    GridMouseFilter(frmSearch* window, int index) : QObject(window), m_window(window), m_index(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_window->grdSearch_MouseMove(m_index);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* viewport = static_cast<QWidget*>(watched);
            // The position is converted from the viewport to the tab area, the coordinates in
            // which the boxes and menus are placed. It is stored before the release is handed on,
            // because grdSearch_MouseUp may open a menu there at once.
            m_window->mGridCursor = m_window->tabAreaPoint(viewport, mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonRelease)
                m_window->grdSearch_MouseUp(m_index, mouse->button());
            break;
        }
        default:
            break;
        }
        // False lets the event go on to the grid, which still needs it for its own clicks and
        // selection.
        return false;
    }

private:
    frmSearch* m_window;
    int m_index;
};

// A double click on the floating box.
class OverlayFilter : public QObject
{
public:
    explicit OverlayFilter(frmSearch* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_window->txtOverlay_DblClick();
        return false;
    }

private:
    frmSearch* m_window;
};

} // namespace

// Grids 0 to 4 and the overlay must exist before this runs, since their pointers are used
// unchecked. It must also run before connectListCommands, which connects the print confirmation
// action made here.
void SearchResultsPart::connectGridCommands()
{
    for (int index = 0; index <= 4; ++index) {
        MSFlexGrid* grid = w.grdSearch.value(index);
        // Without tracking, Qt reports moves only while a button is held, and the boxes would not
        // hide when the pointer merely passes over the grid.
        grid->viewport()->setMouseTracking(true);
        // The filter sits on the viewport because a scrolling widget receives its pointer events
        // there, not on the grid itself.
        grid->viewport()->installEventFilter(new GridMouseFilter(&w, index));
        QObject::connect(grid, &MSFlexGrid::Click, &w, [this, index] { w.grdSearch_Click(index); });
        QObject::connect(grid, &MSFlexGrid::DblClick, &w, [this, index] { w.grdSearch_DblClick(index); });
    }
    w.txtOverlay->viewport()->installEventFilter(new OverlayFilter(&w));
    w.txtOverlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    mnuContext = new QMenu(QStringLiteral("Context"), &w);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    mnuContextPrintConfirmation = mnuContext->addAction(QStringLiteral("Print Confirmation"));
    mnuContextPrintConfirmation->setObjectName(QStringLiteral("mnuContextPrintConfirmation"));
    mnuDialer = new QMenu(QStringLiteral("Dialer"), &w);
    mnuDialer->setObjectName(QStringLiteral("mnuDialer"));
    mnuDialerCreateLogbook = mnuDialer->addAction(QStringLiteral("Create Logbook Entry"));
    mnuDialerCreateLogbook->setObjectName(QStringLiteral("mnuDialerCreateLogbook"));
    mnuDialerWebSite = mnuDialer->addAction(QStringLiteral("Launch Web Site"));
    mnuDialerWebSite->setObjectName(QStringLiteral("mnuDialerWebSite"));
    QObject::connect(mnuDialerCreateLogbook, &QAction::triggered, &w, &frmSearch::mnuDialerCreateLogbook_Click);
    QObject::connect(mnuDialerWebSite, &QAction::triggered, &w, &frmSearch::mnuDialerWebSite_Click);
    QObject::connect(w.pbNewEvent, &QPushButton::clicked, &w, &frmSearch::pbNewEvent_Click);
}

void SearchResultsPart::grdSearch_Click(int index)
{
    // The flag set by showMenuAtCursor swallows one click and is then cleared, so the click that
    // closed a menu neither sorts nor opens a box.
    if (mSkipGridClick) {
        mSkipGridClick = false;
        return;
    }
    gLastActivity = Clock::now();
    MSFlexGrid* grid = w.grdSearch.value(index);
    // Rows counts the heading, so a single row means an empty list.
    if (!grid || grid->Rows() <= 1)
        return;
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    if (row == 0) {
        // Grid 0 sorts by any column. Grid 2 sorts by columns 0 to 7, and by column 8 only while
        // chkElement is checked; a heading click on another grid does nothing.
        const bool sorts = (index == 0 && col >= 0) ||
                           (index == 2 && ((col >= 0 && col <= 7) || (col == 8 && w.chkElement->isChecked())));
        if (!sorts)
            return;
        // Rows still on their way must be in the grid before the sort, or they would arrive
        // outside the sorted order.
        CompleteRows(grid);
        // The selection runs from row 1 to the last row and leaves the heading out: with 21 rows
        // it covers 1 to 20.
        grid->setRow(1);
        grid->setCol(col);
        grid->setRowSel(grid->Rows() - 1);
        grid->setColSel(col);
        SortRowsByColumns(grid, {col});
        // The sort has moved the rows, so their colours are drawn again for the new order.
        RedrawRowColors(grid);
        return;
    }
    if (row < 1 || col < 0)
        return;
    grid->setRow(row);
    grid->setRowSel(row);
    grid->setCol(col);
    grid->setColSel(col);
    showCellDetails(index, grid, row, col);
    gLastActivity = Clock::now();
}

void SearchResultsPart::showCellDetails(int index, MSFlexGrid* grid, int row, int col)
{
    QString text = grid->TextMatrix(row, col);
    const QFontMetrics metrics(w.font());
    // The width is turned into twips because it is compared with ColWidth and handed to the detail
    // box helpers in that unit.
    const double textTwips = static_cast<double>(metrics.horizontalAdvance(text)) * kTwipsPerPixel;
    const bool description = index == 2 && col == LogbookGrid::Description;
    const bool message = index == 4 && col == kMessageTextColumn;
    const DetailBoxSize size = DetailBoxTwips(textTwips, description);
    // Description cells on grid 2 and message cells on grid 4 get a box however short their text
    // is; other cells need one only when DetailBoxNeeded says so for the column's width.
    if (!description && !message && !DetailBoxNeeded(textTwips, grid->ColWidth(col)))
        return;

    // The grid's corner is taken in tab area coordinates so that it can be compared with
    // mGridCursor.
    const QPoint gridTopLeft = w.tabAreaPoint(grid, QPoint(0, 0));
    const int gridRight = gridTopLeft.x() + grid->width();
    if (message) {
        w.txtOverlay->hide();
        w.txtLogBookMsg->setPlainText(text);
        w.txtLogBookMsg->resize(px(size.width), px(kMessageBoxHeight));
        QPoint at = mGridCursor;
        // A box that would pass the grid's right edge is moved left to end on it. With the edge at
        // 900, a box 300 wide and the pointer at 700, 1000 is too far and the box starts at 600.
        if (at.x() + w.txtLogBookMsg->width() > gridRight)
            at.setX(gridRight - w.txtLogBookMsg->width());
        w.txtLogBookMsg->move(at);
        w.txtLogBookMsg->raise();
        w.txtLogBookMsg->show();
        return;
    }

    w.txtLogBookMsg->hide();
    // The entry's number is kept in the overlay's Tag property, where txtOverlay_DblClick finds
    // the entry to open. Text that is not a number gives 0.
    const qint32 logId = index == 2 ? grid->TextMatrix(row, LogbookGrid::LogId).toInt() : 0;
    if (index == 2)
        w.txtOverlay->setProperty("Tag", logId);
    QPoint at = mGridCursor;
    if (index == 4) {
        // Here the box is tied to the cell, not the pointer. Grid row 0 is the heading, so grid
        // row 1 is row 0 of the viewport, hence row - 1, and the header's height is added back.
        at = QPoint(gridTopLeft.x() + grid->columnViewportPosition(col) + px(120),
                    gridTopLeft.y() + grid->horizontalHeader()->height() + grid->rowViewportPosition(row - 1) - px(30));
    } else if (description) {
        // Without the element search the box shows the whole entry text, not just its first part.
        if (w.cboCategory->currentIndex() < 0 || !w.chkElement->isChecked())
            text += GetTheLogText(logId, w.m_which);
        // The box's size comes from the cell's own text, worked out before the whole entry text
        // was added.
        if (at.y() + px(size.height) > w.resizerMain->height())
            at.setY(w.resizerMain->height() - px(size.height));
        if (at.x() + px(size.width) > gridRight)
            at.setX(gridRight - px(size.width));
    }
    w.txtOverlay->setPlainText(text);
    w.txtOverlay->setGeometry(at.x(), at.y(), px(size.width), px(size.height));
    w.txtOverlay->raise();
    QTextCursor caret = w.txtOverlay->textCursor();
    // The caret goes to the start so that a long text opens at its beginning.
    caret.setPosition(0);
    w.txtOverlay->setTextCursor(caret);
    w.txtOverlay->show();
    // The text is measured again as one line because it may have grown since the size was chosen;
    // if it is not narrower than the box, the scroll bar is shown.
    const bool fits = metrics.horizontalAdvance(text) < w.txtOverlay->width();
    w.txtOverlay->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// The index is not needed because the grids share both boxes.
void SearchResultsPart::grdSearch_MouseMove(int index)
{
    Q_UNUSED(index)
    if (w.txtOverlay->isVisible())
        w.txtOverlay->hide();
    if (w.txtLogBookMsg->isVisible())
        w.txtLogBookMsg->hide();
}

void SearchResultsPart::grdSearch_MouseUp(int index, Qt::MouseButton button)
{
    // A guest viewer gets no menu, and a release from a grid other than the current tab's is
    // ignored.
    if (gConciergeName == kGuestViewerName || button != Qt::RightButton || index != gCurrentTab)
        return;
    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    if (!grid || grid->Rows() <= 1 || grid->MouseRow() < 0)
        return;
    const int row = grid->MouseRow();
    // The row is selected from column 0 to the last before a menu opens, so mnuDialerWebSite_Click
    // later finds the contact through Row().
    grid->setRow(row);
    grid->setCol(0);
    grid->setRowSel(row);
    grid->setColSel(grid->Cols() - 1);
    if (gCurrentTab == 0) {
        const qint32 contactId = grid->TextMatrix(row, kContactIdColumn).toInt();
        // The website action is offered only for a contact that has one, and this must be settled
        // before the menu is shown.
        mnuDialerWebSite->setVisible(!CheckForWebSite(contactId).trimmed().isEmpty());
    }
    if (row < 1)
        return;
    // Only grids 0 and 2 have a menu; on the others the right button just selects the row.
    if (gCurrentTab == 2)
        showMenuAtCursor(mnuContext, mnuContextPrintConfirmation);
    else if (gCurrentTab == 0)
        showMenuAtCursor(mnuDialer, mnuDialerCreateLogbook);
}

void SearchResultsPart::showMenuAtCursor(QMenu* menu, QAction* defaultAction)
{
    menu->setDefaultAction(defaultAction);
    // mGridCursor is relative to resizerMain, while a menu is placed in screen coordinates.
    menu->move(w.resizerMain->mapToGlobal(mGridCursor));
    Prompt::showModal(menu);
    // The release that ends the menu reaches the grid as a click.
    mSkipGridClick = true;
}

void SearchResultsPart::txtLogBookMsg_Click()
{
    w.txtLogBookMsg->hide();
}

void SearchResultsPart::txtOverlay_DblClick()
{
    switch (gCurrentTab) {
    // Tab 5 is the profile list, which has its own double-click handler.
    case 5:
        w.grdProfiler_DblClick();
        break;
    case 2: {
        // The entry comes from the Tag stored when the box was shown, while the profile marker
        // below is read from the grid's current row.
        w.m_logbookId.show(w.txtOverlay->property("Tag").toInt());
        LogbookOpening opening = logbookOpening();
        if (MSFlexGrid* grid = w.grdSearch.value(2); grid && grid->Row() > 0)
            opening.profileMarker = grid->TextMatrix(grid->Row(), LogbookGrid::ProfileMarker);
        if (w.hooks().showLogbook)
            w.hooks().showLogbook(opening, m_logbookList.get());
        break;
    }
    // On these tabs a double click on the box counts as one on the grid beneath it.
    case 0:
    case 1:
    case 3:
        grdSearch_DblClick(gCurrentTab);
        break;
    default:
        break;
    }
}

void SearchResultsPart::mnuDialerCreateLogbook_Click()
{
    // The flag stops a second start while the entry window opened below is still running.
    if (mDialerLogbookBusy)
        return;
    mDialerLogbookBusy = true;
    // The number stays 0 when the pointer is not over a list row, and the entry then opens with no
    // contact picked.
    qint32 contactId = 0;
    if (MSFlexGrid* grid = w.grdSearch.value(gCurrentTab); grid && grid->MouseRow() > 0)
        contactId = grid->TextMatrix(grid->MouseRow(), kContactIdColumn).toInt();
    showNewEntryForPickedContact(contactId);
    mDialerLogbookBusy = false;
}

void SearchResultsPart::showNewEntryForPickedContact(qint32 contactId)
{
    w.setWhich(LogSource::Current);
    LogbookOpening opening = logbookOpening();
    opening.pickedContactId = contactId;
    // A new entry for the contact: no list row names an entry.
    opening.list = nullptr;
    opening.listLogIdColumn = -1;
    opening.logId = 0;
    if (w.hooks().showLogbook)
        w.hooks().showLogbook(opening, m_logbookList.get());
}

void SearchResultsPart::mnuDialerWebSite_Click()
{
    if (mDialerWebSiteBusy)
        return;
    mDialerWebSiteBusy = true;
    MSFlexGrid* grid = w.grdSearch.value(0);
    // Row 0 is the heading and names no contact. The site is looked up again here, and a blank one
    // is not opened.
    if (grid->Row() > 0) {
        const QString site = CheckForWebSite(grid->TextMatrix(grid->Row(), kContactIdColumn).toInt());
        if (!site.trimmed().isEmpty())
            ShellOpenDocument(site);
    }
    mDialerWebSiteBusy = false;
}

void SearchResultsPart::pbNewEvent_Click()
{
    cmdAdd_Click(1);
}
