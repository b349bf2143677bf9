#pragma once

#include "DocumentLinks.h"

class MSFlexGrid;

// A window's grdDocument as an MSFlexGrid: column 0 the description, 1 the location, 2 empty,
// 3 the DocumentID, under one heading row.
class FlexGridDocuments : public DocumentGrid
{
public:
    explicit FlexGridDocuments(MSFlexGrid* grid) : m_grid(grid) {}
    void ClearDocuments() override;
    void AddDocument(const DocumentLink& link) override;

private:
    MSFlexGrid* m_grid;
};
