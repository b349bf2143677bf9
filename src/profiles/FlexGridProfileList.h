#pragma once

#include "ProfileWindow.h"

#include <functional>

class MSFlexGrid;

// The main window's profile grid as the profile window's list: the ProfileID of a row is in
// its hidden column 8; the count line goes to the writer the main window gives.
class FlexGridProfileList : public ProfileList
{
public:
    FlexGridProfileList(MSFlexGrid* grid, std::function<void(const QString&)> countLine)
        : m_grid(grid), m_countLine(std::move(countLine))
    {
    }
    int SelectedRow() const override;
    int RowCount() const override;
    qint32 ProfileIdOfRow(int row) const override;
    void SelectRow(int row) override;
    void RemoveRow(int row) override;
    void SetRedraw(bool on) override;
    void ClearHighlight() override;
    void SetCountLine(const QString& text) override;

private:
    MSFlexGrid* m_grid;
    std::function<void(const QString&)> m_countLine;
};
