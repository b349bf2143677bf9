#include "modFlexGridSort.h"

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
    const int fixedRows = grid->FixedRows();
    const int rowCount = grid->Rows();
    const int colCount = grid->Cols();
    if (rowCount <= fixedRows || keyCols.size() != descending.size() || keyCols.size() != numeric.size())
        return false;

    QList<QStringList> rows;
    rows.reserve(rowCount - fixedRows);
    for (int r = fixedRows; r < rowCount; ++r) {
        QStringList line;
        line.reserve(colCount);
        for (int c = 0; c < colCount; ++c)
            line.append(grid->TextMatrix(r, c));
        rows.append(line);
    }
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

    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < colCount; ++c)
            grid->setTextMatrix(r + fixedRows, c, rows[r][c]);
    grid->setRedraw(redraw);
    return true;
}

void SortFlexGridRows(MSFlexGrid* grid, int firstRow, int lastRow,
                      const std::function<bool(int row1, int row2)>& before)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, grid->Rows() - 1);
    if (lastRow <= firstRow)
        return;
    QList<int> order(lastRow - firstRow + 1);
    std::iota(order.begin(), order.end(), firstRow);
    std::stable_sort(order.begin(), order.end(), before);
    QList<QStringList> texts;
    texts.reserve(order.size());
    for (int row : std::as_const(order)) {
        QStringList line;
        for (int col = 0; col < grid->Cols(); ++col)
            line << grid->TextMatrix(row, col);
        texts << line;
    }
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int i = 0; i < texts.size(); ++i) {
        for (int col = 0; col < grid->Cols(); ++col)
            grid->setTextMatrix(firstRow + i, col, texts[i][col]);
    }
    grid->setRedraw(redraw);
}
