#include "modFlexGridSort.h"

#include "GridRowsComing.h"
#include "MSFlexGrid.h"

#include <platform/VbCompat.h>

#include <algorithm>
#include <numeric>

namespace {

// Text keys compare by character code, so "B" sorts before "a".
int compareKeys(const QString& a, const QString& b, bool numeric)
{
    if (numeric) {
        const double x = Vb::toNumber(a);
        const double y = Vb::toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a, b, Qt::CaseSensitive);
}

// The texts of the grid's rows 'rows', in that order, a list of cells per row.
QList<QStringList> rowTexts(const MSFlexGrid* grid, const QList<int>& rows)
{
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (int row : rows)
        texts << grid->RowTexts(row);
    return texts;
}

// Writes 'texts' into the grid from row 'firstRow' on, painting once at the end.
void setRowTexts(MSFlexGrid* grid, int firstRow, const QList<QStringList>& texts)
{
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int i = 0; i < texts.size(); ++i)
        grid->setRowTexts(firstRow + i, texts[i]);
    grid->setRedraw(redraw);
}

// Rows 'first' to 'last' in order.
QList<int> rowRange(int first, int last)
{
    QList<int> rows(last - first + 1);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

} // namespace

void MergeSortGridRows(QList<QStringList>& rows, int first, int last, int keyCol, bool descending, bool numeric)
{
    if (first >= last)
        return;
    const int middle = (first + last) / 2;
    MergeSortGridRows(rows, first, middle, keyCol, descending, numeric);
    MergeSortGridRows(rows, middle + 1, last, keyCol, descending, numeric);

    const QList<QStringList> range = rows.mid(first, last - first + 1);
    const int half = middle - first + 1;
    int left = 0;
    int right = half;
    int out = first;
    while (left < half && right < range.size()) {
        const int order = compareKeys(range[left][keyCol], range[right][keyCol], numeric);
        // Ascending keeps equal keys in order; descending takes the first half only when
        // greater, which reverses equal keys and makes it the exact mirror of ascending.
        const bool takeLeft = descending ? order > 0 : order <= 0;
        rows[out++] = takeLeft ? range[left++] : range[right++];
    }
    while (left < half)
        rows[out++] = range[left++];
    while (right < range.size())
        rows[out++] = range[right++];
}

bool SortFlexGrid(MSFlexGrid* grid, const QList<int>& keyCols, const QList<bool>& descending,
                  const QList<bool>& numeric)
{
    // The whole list is sorted, the rows still coming too: rows appended after a sort of the
    // first ones would stand out of order.
    CompleteRows(grid);
    const int fixedRows = grid->FixedRows();
    const int rowCount = grid->Rows();
    const int colCount = grid->Cols();
    if (rowCount <= fixedRows || keyCols.size() != descending.size() || keyCols.size() != numeric.size())
        return false;

    QList<QStringList> rows = rowTexts(grid, rowRange(fixedRows, rowCount - 1));
    for (qsizetype k = 0; k < keyCols.size(); ++k) {
        if (keyCols[k] < 0 || keyCols[k] >= colCount)
            return false;
        if (numeric[k]) {
            for (const QStringList& line : rows)
                if (!Vb::IsNumeric(line[keyCols[k]]))
                    return false;
        }
    }

    // Least significant key first: each stable pass keeps the order of the previous one among equal keys.
    for (qsizetype k = keyCols.size() - 1; k >= 0; --k)
        MergeSortGridRows(rows, 0, int(rows.size()) - 1, keyCols[k], descending[k], numeric[k]);

    setRowTexts(grid, fixedRows, rows);
    return true;
}

void SortFlexGridRows(MSFlexGrid* grid, int firstRow, int lastRow,
                      const std::function<bool(int row1, int row2)>& before)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, grid->Rows() - 1);
    if (lastRow <= firstRow)
        return;
    QList<int> order = rowRange(firstRow, lastRow);
    std::stable_sort(order.begin(), order.end(), before);
    setRowTexts(grid, firstRow, rowTexts(grid, order));
}
