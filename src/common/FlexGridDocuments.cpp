/*
 * Lists document links as grid rows below a heading row, which clearing keeps by setting the row
 * count to 1.
 */
#include "FlexGridDocuments.h"

#include "MSFlexGrid.h"

void FlexGridDocuments::ClearDocuments()
{
    m_grid->setRows(1);
}

void FlexGridDocuments::AddDocument(const DocumentLink& link)
{
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    m_grid->setTextMatrix(row, 0, link.description);
    m_grid->setTextMatrix(row, 1, link.location);
    m_grid->setTextMatrix(row, 3, QString::number(link.documentId));
}
