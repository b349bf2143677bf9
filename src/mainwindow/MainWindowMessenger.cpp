#include "MainWindowMessenger.h"

#include "FeatureWindows.h"
#include "frmSearch.h"

#include <common/MSFlexGrid.h>

#include <QPushButton>

namespace {

constexpr int kPlainList = 4;
constexpr int kLogbookList = 3;

} // namespace

MainWindowMessenger::MainWindowMessenger(frmSearch& window) : m_window(window) {}

MSFlexGrid* MainWindowMessenger::grid(PresentedList list) const
{
    return m_window.grdSearch.value(list == PresentedList::Plain ? kPlainList : kLogbookList);
}

int MainWindowMessenger::keyColumn(PresentedList list)
{
    return list == PresentedList::Plain ? 5 : 10;
}

bool MainWindowMessenger::isPresented(PresentedList list, qint32 timerId) const
{
    const MSFlexGrid* rows = grid(list);
    for (int row = 1; rows && row < rows->Rows(); ++row) {
        if (rows->TextMatrix(row, keyColumn(list)).toInt() == timerId)
            return true;
    }
    return false;
}

void MainWindowMessenger::addPresented(PresentedList list, const QStringList& cells)
{
    MSFlexGrid* rows = grid(list);
    if (!rows)
        return;
    // The search's layout gives the lists their columns; until it has run, a row makes room for itself.
    if (rows->Cols() < cells.size())
        rows->setCols(static_cast<int>(cells.size()));
    const int row = rows->Rows();
    rows->setRows(row + 1);
    for (int col = 0; col < cells.size(); ++col)
        rows->setTextMatrix(row, col, cells.at(col));
}

void MainWindowMessenger::removePresented(PresentedList list, qint32 timerId)
{
    MSFlexGrid* rows = grid(list);
    if (!rows)
        return;
    for (int row = rows->Rows() - 1; row >= 1; --row) {
        if (rows->TextMatrix(row, keyColumn(list)).toInt() != timerId)
            continue;
        if (rows->Rows() == 2)
            rows->setRows(1);
        else
            rows->RemoveItem(row);
        return;
    }
}

bool MainWindowMessenger::showLogbookEntry(qint32 logId)
{
    if (m_window.which() == LogSource::Archive)
        m_window.setWhich(LogSource::Current);
    return m_window.showLogbookEntry(logId, QStringLiteral("frmPresentMsg"));
}

void MainWindowMessenger::showAbout()
{
    m_window.showFeatureWindow(FeatureWindow::About);
}
