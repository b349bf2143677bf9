#pragma once

#include <events/EventList.h>

#include <functional>

class MSFlexGrid;

// The main window's Events result grid as the event window's list: the EventID of a row is in
// its hidden column 11; the chosen event is handed to the main window, which keeps it.
class FlexGridEventList : public EventList
{
public:
    using Chosen = std::function<void(qint32 eventId)>;
    FlexGridEventList(MSFlexGrid* grid, Chosen chosen) : m_grid(grid), m_chosen(std::move(chosen)) {}
    int CurrentRow() const override;
    int RowCount() const override;
    qint32 EventIdOfRow(int row) const override;
    void MoveToRow(int row) override;
    void RewriteCurrentRow(const QStringList& cells) override;
    void RemoveCurrentRow() override;
    void SetChosenEventId(qint32 eventId) override;

private:
    MSFlexGrid* m_grid;
    Chosen m_chosen;
};
