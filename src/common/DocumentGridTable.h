#pragma once

#include "DocumentLinks.h"

class QTableWidget;

// A window's grdDocument as a document grid: columns 0 description, 1 location, 3 DocumentID.
class DocumentGridTable : public DocumentGrid
{
public:
    explicit DocumentGridTable(QTableWidget* grid);

    // Sets the headings "Link Description" and "File Name and Location" and the columns.
    static void FormatGrid(QTableWidget* grid);

    void ClearDocuments() override;
    void AddDocument(const DocumentLink& link) override;

private:
    QTableWidget* m_grid;
};
