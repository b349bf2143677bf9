#include "DocumentGridTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

DocumentGridTable::DocumentGridTable(QTableWidget* grid) : m_grid(grid) {}

void DocumentGridTable::FormatGrid(QTableWidget* grid)
{
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Link Description"), QStringLiteral("File Name and Location"), QString(), QString()});
    grid->setColumnHidden(2, true);
    grid->setColumnHidden(3, true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The description column is at least as wide as its heading in the window's font.
    grid->setColumnWidth(0, std::max(grid->horizontalHeader()->defaultSectionSize(),
                                     grid->horizontalHeader()->sectionSizeHint(0)));
}

void DocumentGridTable::ClearDocuments()
{
    m_grid->setRowCount(0);
}

void DocumentGridTable::AddDocument(const DocumentLink& link)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, new QTableWidgetItem(link.description));
    m_grid->setItem(row, 1, new QTableWidgetItem(link.location));
    m_grid->setItem(row, 3, new QTableWidgetItem(QString::number(link.documentId)));
}
