/*
 * Shows two read-only lists for one logbook entry, its messages above its history. The constructor
 * only builds empty grids; Form_Load gives them headings, reads both lists by the entry's id and
 * appends a row for each record. If the caller has not run Form_Load, showEvent does so, with
 * m_loaded keeping the first show from loading twice. Closing records the time of activity and
 * accepts the dialog.
 */
#include "frmLogbookMsgs.h"

#include "EntryHistory.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <startup/Globals.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char* heading;
    int width; // twips
};
const Column kMessageColumns[4] = {{"Message Date & Time", 1980}, {"Sent to", 1800}, {"Sent From", 1800}, {"", 240}};
const Column kHistoryColumns[4] = {{"History Date & Time", 1980}, {"Initials", 900}, {"Reason", 4200}, {"", 240}};

void formatGrid(MSFlexGrid* grid, const Column (&columns)[4])
{
    grid->setFixedCols(0);
    // Cuts the grid back to its heading row, so a repeated load starts from an empty list instead
    // of appending to the old one.
    grid->setRows(1);
    grid->setCols(4);
    for (int col = 0; col < 4; ++col) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, columns[col].width);
        grid->setTextMatrix(0, col, QString::fromLatin1(columns[col].heading));
    }
}

void addRow(MSFlexGrid* grid, const QStringList& cells)
{
    // The count includes the heading, so it is also the index of the new row: a grid with headings
    // only has 1 row, and the first record lands in row 1. The callers pass three cells, which
    // leaves the narrow fourth column blank.
    const int row = grid->Rows();
    grid->setRows(row + 1);
    for (int col = 0; col < cells.size(); ++col)
        grid->setTextMatrix(row, col, cells.at(col));
}

MSFlexGrid* listGrid(QWidget* parent, const QString& name)
{
    auto* grid = new MSFlexGrid(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace

frmLogbookMsgs::frmLogbookMsgs(qint32 logId, QWidget* parent) : QDialog(parent), m_logId(logId)
{
    setObjectName(QStringLiteral("frmLogbookMsgs"));
    setWindowTitle(QStringLiteral("Messages and History for this Logbook Entry"));
    grdMessages = listGrid(this, QStringLiteral("grdMessages"));
    grdHistory = listGrid(this, QStringLiteral("grdHistory"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Show Logbook Messages"), this));
    layout->addWidget(grdMessages, 1);
    layout->addWidget(new QLabel(QStringLiteral("Show Logbook History"), this));
    layout->addWidget(grdHistory, 1);
    layout->addLayout(buttons);
    // Sized for the wider grid: the history columns add up to 7320 twips, the message columns to
    // 5820. The extra 60 pixels leave room around them.
    resize((1980 + 900 + 4200 + 240) / kTwipsPerPixel + 60, 460);

    connect(cmdClose, &QPushButton::clicked, this, &frmLogbookMsgs::cmdClose_Click);
}

void frmLogbookMsgs::FormatGrids()
{
    formatGrid(grdHistory, kHistoryColumns);
    formatGrid(grdMessages, kMessageColumns);
}

void frmLogbookMsgs::Form_Load()
{
    // Set before the reading starts, so a show event arriving meanwhile does not begin a second
    // load.
    m_loaded = true;
    FormatGrids();
    // The fills show their own error box; the rows read before a failure stay.
    for (const LogbookMessageRow& message : GetTheLogbookMessages(m_logId))
        addRow(grdMessages, {message.msgDateTime, message.conciergeName, message.sentFrom});
    for (const LogbookHistoryRow& change : GetTheLogbookHistory(m_logId))
        addRow(grdHistory, {change.logDateTime, change.initials, change.reason});
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

void frmLogbookMsgs::cmdClose_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmLogbookMsgs::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
