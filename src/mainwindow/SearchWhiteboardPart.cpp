// The whiteboard panes of the Administration tab: the thirty lines edited in colour and bold,
// and the list of when each staff member last looked at the board, with a reminder to those
// who have not looked for three days.
#include "SearchWhiteboardPart.h"

#include "frmSearch.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/modFlexGridSort.h>
#include <messages/NewsBook.h>
#include <messages/frmNewsNote.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace DesignParts;

namespace {

// The number packs the colour as the comment below says: Green 49152 is 192 x 256, so red 0, green
// 192, blue 0; Orange 33023 is 255 + 128 x 256. The same number goes to the store on a save and is
// matched when a line is loaded.
struct ColorButton
{
    const char* caption;
    qint32 number; // red + 256 x green + 65536 x blue
};
constexpr ColorButton kColors[] = {
    {"Red", 255},        {"Green", 49152},   {"Blue", 16711680},     {"Orange", 33023},
    {"Purple", 8388736}, {"Pink", 16711935}, {"Dark Gray", 8421504}, {"Black", 0},
};
// Position of Black in kColors, used as an index into rbColor; it has to follow if the table is
// reordered.
constexpr int kBlack = 7;

struct ViewerColumn
{
    const char* heading;
    int width;
};
// Widths of the columns in grid order; GetWhiteBoardViewLog fills its rows in the same order. The
// first four widths are repeated as a sum in buildUsagePane, so a change here needs one there too.
constexpr ViewerColumn kViewerColumns[] = {
    {"Zedodidur Name", 2400},   {"Date Last Viewed", 1500}, {"Seconds Spent Viewing", 2100}, {"", 195},
    {"Date in Sort Format", 0},
};
// Holds the last-viewed text as it was read, in a column of width 0. Sorting and the reminder
// check use it, because the short date shown in column 1 does not order by day when compared as
// text.
constexpr int kSortDateColumn = 4;

const QString kSortedByDate = QStringLiteral("Sorted by Date Last Viewed");
const QString kSortedByName = QStringLiteral("Sorted by Zedodidur Name");

// The selection highlight of the whiteboard grid: on only while a line is edited.
void setHighlight(QTableWidget* grid, bool on, int row = -1)
{
    // The mode is set before selectRow, which selects nothing while the mode is NoSelection.
    grid->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    grid->clearSelection();
    if (on && row >= 0)
        grid->selectRow(row);
}

// Sorts the data rows of the usage list by one column, ignoring letter case; the heading stays.
void sortViewerRows(MSFlexGrid* grid, int keyCol)
{
    // Row 0 is the heading, so sorting starts at 1. The comparison is on text, not on numbers or
    // dates, and gives false for equal keys in either order.
    SortFlexGridRows(grid, 1, grid->Rows() - 1, [grid, keyCol](int row1, int row2) {
        return QString::compare(grid->TextMatrix(row1, keyCol), grid->TextMatrix(row2, keyCol), Qt::CaseInsensitive) <
               0;
    });
}

} // namespace

// Only the reference is kept, so the window must outlive the part. The control pointers stay null
// until the two build methods have run.
SearchWhiteboardPart::SearchWhiteboardPart(frmSearch& frame) : w(frame) {}

void SearchWhiteboardPart::resetState()
{
    // The colour is held as the text of a button's tag; "0" is that of Black.
    m_color = QStringLiteral("0");
    m_bold = false;
    m_lineShown.clear();
    m_lineVersion = 0;
}

// ---- design -------------------------------------------------------------------------------

void SearchWhiteboardPart::buildWhiteboardPane(QWidget* pane)
{
    grdNews = named(new QTableWidget(kWhiteboardLines, 2), QStringLiteral("grdNews"));
    grdNews->horizontalHeader()->hide();
    grdNews->verticalHeader()->hide();
    grdNews->verticalHeader()->setDefaultSectionSize(20);
    grdNews->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNews->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNews->setColumnWidth(0, px(465));
    grdNews->setColumnWidth(1, px(7200));
    // Each cell gets its item here, so that cmdSaveNews_Click can use grdNews->item() without
    // testing for null.
    for (int row = 0; row < kWhiteboardLines; ++row) {
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(col == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            grdNews->setItem(row, col, item);
        }
    }
    grdNews->setMinimumWidth(px(465) + px(7200) + 2 * grdNews->frameWidth() + 20);
    setHighlight(grdNews, false);
    connect(grdNews, &QTableWidget::cellDoubleClicked, this, [this](int row) { grdNews_DblClick(row); });

    auto* colors = new QGridLayout;
    // Buttons run down the columns, four to each: Pink, index 5, lands in row 1 of column 1. The
    // index is also the key in rbColor and the one handed to rbColor_Click.
    for (int i = 0; i < static_cast<int>(std::size(kColors)); ++i) {
        rbColor[i] = named(new QRadioButton(QString::fromLatin1(kColors[i].caption)), QStringLiteral("rbColor"), i);
        rbColor[i]->setProperty("tag", QString::number(kColors[i].number));
        // Selected by a click or by code alike, the button sets the colour of the next save.
        connect(rbColor[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires for the button that goes off when another is chosen; only the one
            // going on may set the colour.
            if (on)
                rbColor_Click(i);
        });
        colors->addWidget(rbColor[i], i % 4, i / 4);
    }
    auto* colorFrame = new QGroupBox(QStringLiteral("Select Display Color"));
    colorFrame->setLayout(colors);
    chkUseBoldFont = named(new QCheckBox(QStringLiteral("Use Bold Font")), QStringLiteral("chkUseBoldFont"));
    connect(chkUseBoldFont, &QCheckBox::toggled, this, &SearchWhiteboardPart::chkUseBoldFont_Click);
    txtNewsNote = named(new QLineEdit, QStringLiteral("txtNewsNote"));
    txtNewsNote->setMaxLength(255);
    // Typing goes to a line: the box takes it once a line is chosen.
    txtNewsNote->setReadOnly(true);
    SelectAllOnFocus(txtNewsNote);
    lblWBLineNumber = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblWBLineNumber"));
    lblWBLineNumber->setMinimumWidth(px(400));
    cmdSaveNews = button(QStringLiteral("cmdSaveNews"), QStringLiteral("Save"));
    cmdSaveNews->setEnabled(false);
    connect(cmdSaveNews, &QPushButton::clicked, this, &SearchWhiteboardPart::cmdSaveNews_Click);

    auto* side = new QVBoxLayout;
    side->addWidget(colorFrame);
    side->addWidget(chkUseBoldFont);
    side->addStretch(1);
    auto* board = new QHBoxLayout;
    board->addWidget(grdNews);
    board->addLayout(side);
    board->addStretch(1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Whiteboard Entry:")));
    entry->addWidget(lblWBLineNumber);
    entry->addWidget(txtNewsNote, 1);
    entry->addWidget(cmdSaveNews);

    // The cast is unchecked: the pane must arrive with a QVBoxLayout already holding an item at
    // position 0, which stays on top, and a last item, which is taken out below. takeAt hands over
    // ownership, hence the delete.
    auto* layout = static_cast<QVBoxLayout*>(pane->layout());
    layout->insertLayout(1, board, 1);
    layout->insertLayout(2, entry);
    delete layout->takeAt(layout->count() - 1); // the grid takes the room
}

void SearchWhiteboardPart::buildUsagePane(QWidget* pane)
{
    w.lblCaption[47] = named(new QLabel, QStringLiteral("lblCaption"), 47);
    grdWBViewer = named(new MSFlexGrid, QStringLiteral("grdWBViewer"));
    grdWBViewer->setCols(static_cast<int>(std::size(kViewerColumns)));
    grdWBViewer->setRows(1);
    grdWBViewer->setFixedCols(0);
    for (int col = 0; col < grdWBViewer->Cols(); ++col) {
        grdWBViewer->setTextMatrix(0, col, QString::fromLatin1(kViewerColumns[col].heading));
        grdWBViewer->setColWidth(col, kViewerColumns[col].width);
        grdWBViewer->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    auto* sort = named(new ClickLabel(kSortedByDate), QStringLiteral("lblWhiteBoardSort"));
    connect(sort, &ClickLabel::clicked, this, &SearchWhiteboardPart::lblWhiteBoardSort_Click);
    lblWhiteBoardSort = sort;
    cmdSendWBMsg = button(QStringLiteral("cmdSendWBMsg"), QString());
    connect(cmdSendWBMsg, &QPushButton::clicked, this, &SearchWhiteboardPart::cmdSendWBMsg_Click);
    // Never shown: cmdSendWBMsg_Click puts each reminder's text in it and reads it back as plain
    // text for the message.
    txtMessageTextWB = named(new QTextEdit, QStringLiteral("txtMessageTextWB"));
    txtMessageTextWB->hide();

    auto* layout = static_cast<QVBoxLayout*>(pane->layout());
    layout->insertWidget(1, w.lblCaption[47]);
    layout->insertWidget(2, lblWhiteBoardSort);
    auto* list = new QHBoxLayout;
    list->addWidget(grdWBViewer);
    list->addStretch(1);
    // The four visible columns, 6195 in the grid's units, plus 24 pixels to spare; the sort column
    // adds nothing.
    grdWBViewer->setMinimumWidth(px(2400 + 1500 + 2100 + 195) + 24);
    layout->insertLayout(3, list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSendWBMsg);
    buttons->addStretch(1);
    layout->insertLayout(4, buttons);
    layout->insertWidget(5, txtMessageTextWB);
    delete layout->takeAt(layout->count() - 1);
}

// ---- the whiteboard pane ------------------------------------------------------------------

void SearchWhiteboardPart::grdNews_DblClick(int row)
{
    if (row < 0 || row >= kWhiteboardLines)
        return;
    // Another line's text would take the place of what was typed for this one.
    if (!MayLeaveWithChanges([this] { return whiteboardLineTyped(); }, [this] { cmdSaveNews_Click(); }))
        return;
    grdNews->setCurrentCell(row, 1);
    setHighlight(grdNews, true, row);
    // Loading comes before the snapshot in m_lineShown: taken earlier, it would hold the previous
    // line's values and an untouched line would count as typed in.
    GetNewsItem(row + 1);
    setLineNumber(row + 1);
    m_lineShown = whiteboardLineValues();
    txtNewsNote->setReadOnly(false);
    cmdSaveNews->setEnabled(true);
    txtNewsNote->setFocus();
    // Called directly as well, since setFocus raises no focus event when the box already has the
    // focus.
    txtNewsNote_GotFocus();
    w.setDefaultButton(cmdSaveNews);
}

void SearchWhiteboardPart::GetNewsItem(int line)
{
    // The leading :: picks the free function; without it the method would call itself. With no
    // item the line reads as empty: black, not bold, no text, version 0.
    const auto item = ::GetNewsItem(line);
    // Black first, then the line's own colour where it is one of the eight.
    rbColor[kBlack]->setChecked(true);
    // Checking a button fires toggled, which brings m_color along: a stored 33023 checks Orange
    // and m_color becomes "33023". A colour that matches no tag leaves Black checked.
    if (item && item->displayColor) {
        for (auto it = rbColor.cbegin(); it != rbColor.cend(); ++it) {
            if (it.value()->property("tag").toString() == QString::number(*item->displayColor))
                it.value()->setChecked(true);
        }
    }
    // A change of the box reaches m_bold through its toggled signal, so the snapshot taken
    // afterwards sees the loaded value.
    chkUseBoldFont->setChecked(item && item->fontBold);
    txtNewsNote->setText(item ? item->newsItem : QString());
    m_lineVersion = item ? item->rowVersion : 0;
}

void SearchWhiteboardPart::rbColor_Click(int index)
{
    m_color = rbColor[index]->property("tag").toString();
}

void SearchWhiteboardPart::chkUseBoldFont_Click()
{
    m_bold = chkUseBoldFont->isChecked();
}

void SearchWhiteboardPart::txtNewsNote_GotFocus()
{
    SelectAllText(txtNewsNote);
}

QStringList SearchWhiteboardPart::whiteboardLineValues() const
{
    // Boldness becomes "1" or "0", so a line might read {"Lunch at noon", "255", "1"}. The
    // snapshot and the later comparison both come from here and so keep the same order.
    return {txtNewsNote->text(), m_color, QString::number(m_bold)};
}

bool SearchWhiteboardPart::whiteboardLineTyped() const
{
    return m_lineNumber != 0 && whiteboardLineValues() != m_lineShown;
}

void SearchWhiteboardPart::cmdSaveNews_Click()
{
    if (w.admin().paneRefusedAtClick(kWhiteboardPane))
        return;
    // The line being edited is the one kept, wherever the grid's cursor went since.
    const int line = m_lineNumber;
    if (line < 1 || line > kWhiteboardLines)
        return;
    const qint32 color = m_color.toInt();
    const bool bold = m_bold;
    QString shown = txtNewsNote->text();
    QSqlError failure;
    // The version read with the line goes along with the save. On success the text handed back,
    // not the typed one, is what the grid shows.
    if (const auto stored =
            UpdateNewsBook(line, m_lineVersion, txtNewsNote->text(), color, bold, &failure))
        shown = *stored;
    else if (RecordChanged(failure)) {
        // What was typed stays unless the desk asks to see the line as another desk stored it.
        if (OfferRecordAsStored(QStringLiteral("whiteboard line"))) {
            // Reloading also renews m_lineVersion, so the next Save goes against the line as now
            // stored; the new snapshot then makes it count as unchanged. If the offer is declined,
            // typing and old version both stay.
            GetNewsItem(line);
            m_lineShown = whiteboardLineValues();
        }
        // The line stays open for editing, with Save still enabled.
        return;
    }
    for (int col = 0; col < 2; ++col) {
        QTableWidgetItem* item = grdNews->item(line - 1, col);
        item->setForeground(MSFlexGrid::toQColor(color));
        // Starts from the grid's font each time, so a line saved without bold loses an earlier
        // bold.
        QFont font = grdNews->font();
        font.setBold(bold);
        item->setFont(font);
    }
    grdNews->item(line - 1, 0)->setText(QString::number(line));
    grdNews->item(line - 1, 1)->setText(shown);
    setHighlight(grdNews, false);
    txtNewsNote->clear();
    txtNewsNote->setReadOnly(true);
    // Back to 0, so that whiteboardLineTyped no longer compares the emptied box with the old
    // snapshot and the next double-click asks nothing.
    setLineNumber(0);
    cmdSaveNews->setEnabled(false);
    w.setDefaultButton(nullptr);
}

// ---- the usage pane -----------------------------------------------------------------------

void SearchWhiteboardPart::GetWhiteBoardViewLog()
{
    // Drops the earlier data rows and keeps the heading.
    grdWBViewer->setRows(1);
    grdWBViewer->setHighLight(false);
    const auto viewers = ::GetWhiteBoardViewLog();
    if (viewers) {
        QList<MSFlexGrid::RowFill> rows;
        for (const WhiteboardViewer& viewer : *viewers) {
            // Text that gives no date leaves the shown date blank, while the raw text still goes
            // into the sort column.
            const auto day = Vb::CDate(viewer.lastViewed);
            rows << MSFlexGrid::RowFill{{viewer.name, day ? Vb::shortDate(*day) : QString(), viewer.secondsViewed,
                                         QString(), viewer.lastViewed}};
        }
        grdWBViewer->AppendRows(rows);
    }
    // Sets the flag and the label only; the rows stay in the order they were received. The first
    // click on the label then sorts by name.
    setViewersByName(false);
    grdWBViewer->setRow(0);
    grdWBViewer->setCol(0);
}

void SearchWhiteboardPart::lblWhiteBoardSort_Click()
{
    // With the heading alone there is nothing to sort, and the label keeps its caption.
    if (grdWBViewer->Rows() < 2)
        return;
    // Flipped first, because the sort column below is chosen from the new value.
    setViewersByName(!m_viewersByName);
    sortViewerRows(grdWBViewer, m_viewersByName ? 0 : kSortDateColumn);
}

void SearchWhiteboardPart::setLineNumber(int line)
{
    // Number and label change together here, so other code should not set m_lineNumber directly.
    m_lineNumber = line;
    lblWBLineNumber->setText(QString::number(line));
}

void SearchWhiteboardPart::setViewersByName(bool byName)
{
    m_viewersByName = byName;
    lblWhiteBoardSort->setText(byName ? kSortedByName : kSortedByDate);
}

void SearchWhiteboardPart::cmdSendWBMsg_Click()
{
    if (w.admin().paneRefusedAtClick(kWhiteboardUsagePane))
        return;
    QString report = QStringLiteral("Sent reminders to:\r\n\r\n");
    // Read once, so that each row is judged against the same day.
    const QDate today = Clock::today();
    for (int row = 1; row < grdWBViewer->Rows(); ++row) {
        // The check gets the raw last-viewed text, while the reminder itself quotes the short date
        // of column 1.
        if (!NeedsWhiteboardReminder(grdWBViewer->TextMatrix(row, kSortDateColumn), today))
            continue;
        const QString name = grdWBViewer->TextMatrix(row, 0);
        txtMessageTextWB->setPlainText(WhiteboardReminderText(grdWBViewer->TextMatrix(row, 1)));
        // A reminder that could not be stored has had its own box and is not reported as sent.
        if (InsertTheWBMessage(gConciergeName, name, txtMessageTextWB->toPlainText(), Clock::now()) == 0)
            report += name + QStringLiteral("\r\n");
    }
    Prompt::msgBox(report);
    gLastActivity = Clock::now();
}
