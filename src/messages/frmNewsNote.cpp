/*
 * Shows the whiteboard's lines in a table that cannot be edited. The first showing runs Form_Load,
 * which sets up the rows and cells and then has GetTheNews place each item on the row its number
 * gives. GetTheNews relies on the table it is handed for the number of rows, so the rows must
 * exist before it is called.
 */
#include "frmNewsNote.h"

#include "NewsBook.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <startup/Globals.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

frmNewsNote::frmNewsNote(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewsNote"));
    setWindowTitle(QStringLiteral("Zedodidur Whiteboard"));
    lblCaption = new QLabel(QStringLiteral("The Zedodidur Whiteboard"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    lblCaption->setFont(bold);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    grdNews = new QTableWidget(this);
    grdNews->setObjectName(QStringLiteral("grdNews"));
    grdNews->horizontalHeader()->hide();
    grdNews->verticalHeader()->hide();
    grdNews->verticalHeader()->setDefaultSectionSize(20);
    grdNews->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNews->setSelectionMode(QAbstractItemView::NoSelection);
    // The table takes no focus, which leaves the Enter key to the default button.
    grdNews->setFocusPolicy(Qt::NoFocus);
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addWidget(lblCaption, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdNews, 1);
    layout->addLayout(buttons);

    connect(cmdExit, &QPushButton::clicked, this, &frmNewsNote::cmdExit_Click);
}

void frmNewsNote::Form_Load()
{
    m_loaded = true;
    move(480 / kTwipsPerPixel, 90 / kTwipsPerPixel);
    grdNews->setRowCount(kWhiteboardLines);
    grdNews->setColumnCount(2);
    // Column 0 holds the item number and stays hidden; column 1 holds the text.
    grdNews->setColumnHidden(0, true);
    grdNews->setColumnWidth(1, 7200 / kTwipsPerPixel);
    for (int row = 0; row < kWhiteboardLines; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grdNews->setItem(row, column, item);
        }
    }
    const int frame = 2 * grdNews->frameWidth();
    // Wide enough for the text column, the frame on both sides and the vertical scroll bar, so the
    // bar does not cover the text.
    grdNews->setMinimumWidth(7200 / kTwipsPerPixel + frame + grdNews->verticalScrollBar()->sizeHint().width());
    resize(grdNews->minimumWidth() + 24, 560);
    GetTheNews(grdNews);
}

// The table must have at least two columns, as cells 0 and 1 of a row are written without a
// further test. Cells that are missing are made here.
void GetTheNews(QTableWidget* grdNews)
{
    for (const NewsLine& line : ReadNewsBook()) {
        // Item 1 goes to row 0. Item 0 gives row -1 and is skipped, as is a number above the row
        // count. If a number comes twice, the later text replaces the earlier one.
        const int row = line.newsBookId - 1;
        if (row < 0 || row >= grdNews->rowCount())
            continue;
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = grdNews->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                grdNews->setItem(row, column, item);
            }
            // An item without a colour leaves the cell's colour as it is.
            if (line.displayColor)
                item->setForeground(MSFlexGrid::toQColor(*line.displayColor));
            // Starts from the table's own font each time, so boldness is set or cleared by this
            // item alone.
            QFont font = grdNews->font();
            font.setBold(line.fontBold);
            item->setFont(font);
        }
        grdNews->item(row, 0)->setText(QString::number(line.newsBookId));
        grdNews->item(row, 1)->setText(line.newsItem);
    }
}

void frmNewsNote::cmdExit_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmNewsNote::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
