#pragma once

#include <events/EventList.h>

class MSFlexGrid;
class QLabel;

// The main window's Events result grid as the event window's list: the EventID of a row is in
// its hidden column 11; the chosen event goes into the main window's lblEventID.
class FlexGridEventList : public EventList
{
public:
    FlexGridEventList(MSFlexGrid* grid, QLabel* eventIdLabel) : m_grid(grid), m_eventIdLabel(eventIdLabel) {}
    int CurrentRow() const override;
    int RowCount() const override;
    qint32 EventIdOfRow(int row) const override;
    void MoveToRow(int row) override;
    void RewriteCurrentRow(const QStringList& cells) override;
    void RemoveCurrentRow() override;
    void SetChosenEventId(qint32 eventId) override;

private:
    MSFlexGrid* m_grid;
    QLabel* m_eventIdLabel;
};
