// The grid's cells against a plain matrix of cells that does what the grid always did: each cell
// its own text and colours, a number with each row. Every operation the windows use on cells is run
// on both, and after each step the grid must answer as the matrix does (texts, colours, row data,
// and what the view is served). A table of named cases, then generated runs of operations over a
// small grid (a fixed seed and a random one, printed).

#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The grid's semantics kept the simple way.
class CellMatrix
{
public:
    // A colour of -1 means the cell has none of its own, which is distinct from 0, black.
    struct Cell
    {
        QString text;
        qint32 fore = -1;
        qint32 back = -1;
    };

    // runSteps compares a new grid before any step, so this has to be the size a new MSFlexGrid
    // starts with.
    CellMatrix() { resize(2, 2); }

    int rows() const { return int(cells.size()); }
    int cols() const { return m_cols; }

    // Cells inside both the old and the new size keep their content; cut cells are lost and new
    // ones start empty, with row data 0. Going from 6 columns to 2 and back to 6 therefore leaves
    // the last four empty.
    void resize(int newRows, int newCols)
    {
        m_cols = newCols;
        cells.resize(newRows);
        rowData.resize(newRows);
        for (auto& line : cells)
            line.resize(newCols);
    }
    void setRows(int n)
    {
        // The fixed rows cannot be cut away: asking for 0 rows leaves 1.
        n = std::max(n, fixedRows);
        if (n != rows())
            resize(n, m_cols);
    }
    void setCols(int n)
    {
        n = std::max(n, fixedCols);
        if (n != m_cols)
            resize(rows(), n);
    }
    bool valid(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < m_cols; }
    bool addItem(const QString& item, int index)
    {
        // A negative index means after the last row.
        if (index < 0)
            index = rows();
        // An index equal to rows() still appends, while one among the fixed rows is refused. With
        // one fixed row and three rows in all, 1 to 3 are accepted.
        if (index < fixedRows || index > rows())
            return false;
        QList<Cell> line;
        for (const QString& text : item.split(QLatin1Char('\t')))
            line.append(Cell{text});
        // Texts past the last column are dropped and missing ones become empty cells: in 3 columns
        // "a\tb\tc\td" loses its d, and "e" is followed by two empty cells.
        line.resize(m_cols);
        cells.insert(index, line);
        // Inserted at the same index as the cells, so that the rows below keep their own numbers.
        rowData.insert(index, 0);
        return true;
    }
    bool removeItem(int index)
    {
        // The last row under the fixed ones cannot be removed: with 2 rows of which 1 is fixed,
        // every index is refused.
        if (index < fixedRows || index >= rows() || rows() - fixedRows <= 1)
            return false;
        cells.removeAt(index);
        rowData.removeAt(index);
        return true;
    }
    void append(const MSFlexGrid::RowFill& fill)
    {
        // Wide enough for all the given texts at first, so the loop below cannot write past the
        // end; the extra cells are cut off before the row is added.
        QList<Cell> line(std::max<qsizetype>(m_cols, fill.texts.size()));
        for (qsizetype col = 0; col < fill.texts.size(); ++col)
            line[col].text = fill.texts.at(col);
        // The colours cover the first coloredCols cells whether or not they have a text. A count
        // beyond the row, such as 9 in a grid of 4 columns, colours the whole row.
        for (int col = 0; col < fill.coloredCols && col < line.size(); ++col) {
            line[col].fore = fill.fore;
            line[col].back = fill.back;
        }
        line.resize(m_cols);
        cells.append(line);
        rowData.append(0);
    }
    // Fixed cells are emptied too, while the size and the row data stay.
    void clear()
    {
        for (auto& line : cells)
            std::fill(line.begin(), line.end(), Cell{});
    }
    // By character code, texts only.
    void sort(int keyCol, bool descending)
    {
        // Only the texts are lifted out and put back, so colours and row data stay at their row
        // numbers while the texts move past them. The fixed rows take no part.
        QList<QList<QString>> texts;
        for (int row = fixedRows; row < rows(); ++row) {
            QList<QString> line;
            for (const Cell& cell : cells[row])
                line.append(cell.text);
            texts.append(line);
        }
        std::stable_sort(texts.begin(), texts.end(), [&](const QList<QString>& a, const QList<QString>& b) {
            // Capitals come before small letters, so "Adams" sorts ahead of "adams". Rows with
            // equal keys keep their order, which the reversal for descending relies on.
            return QString::compare(a[keyCol], b[keyCol], Qt::CaseSensitive) < 0;
        });
        // Descending is the exact mirror of ascending, equal keys reversed too.
        if (descending)
            std::reverse(texts.begin(), texts.end());
        for (int row = fixedRows; row < rows(); ++row)
            for (int col = 0; col < m_cols; ++col)
                cells[row][col].text = texts[row - fixedRows][col];
    }

    // Indexed by row, then column. Each line holds m_cols cells and rowData has one entry per row;
    // whatever adds or removes a row must change both lists.
    QList<QList<Cell>> cells;
    QList<qint64> rowData;
    int fixedRows = 1;
    int fixedCols = 1;

private:
    int m_cols = 0;
};

// One step run on the grid and on the matrix.
struct Step
{
    // Names the step in a failure's trace. runRandom also reads its beginning to recognise the
    // selection steps.
    QString what;
    std::function<void(MSFlexGrid&, CellMatrix&)> run;
};

Step setText(int row, int col, const QString& text)
{
    // The values are captured by copy because the step runs long after this function has returned.
    // The grid is called even for a cell outside it, which it must ignore as the matrix does.
    return {QStringLiteral("text %1,%2 = '%3'").arg(row).arg(col).arg(text), [=](MSFlexGrid& g, CellMatrix& m) {
                g.setTextMatrix(row, col, text);
                if (m.valid(row, col))
                    m.cells[row][col].text = text;
            }};
}

Step addItem(const QString& item, int index = -1)
{
    // The returned values are compared as well, so a refused row has to be refused by both.
    return {QStringLiteral("add '%1' at %2").arg(item).arg(index),
            [=](MSFlexGrid& g, CellMatrix& m) { EXPECT_EQ(g.AddItem(item, index), m.addItem(item, index)); }};
}

Step removeItem(int index)
{
    return {QStringLiteral("remove %1").arg(index),
            [=](MSFlexGrid& g, CellMatrix& m) { EXPECT_EQ(g.RemoveItem(index), m.removeItem(index)); }};
}

Step setRows(int n)
{
    return {QStringLiteral("rows %1").arg(n), [=](MSFlexGrid& g, CellMatrix& m) {
                g.setRows(n);
                m.setRows(n);
            }};
}

Step setCols(int n)
{
    return {QStringLiteral("cols %1").arg(n), [=](MSFlexGrid& g, CellMatrix& m) {
                g.setCols(n);
                m.setCols(n);
            }};
}

Step cellColors(int row, int col, qint32 fore, qint32 back)
{
    return {QStringLiteral("colours %1,%2 = %3/%4").arg(row).arg(col).arg(fore).arg(back),
            [=](MSFlexGrid& g, CellMatrix& m) {
                // Both colours are replaced together and the text is kept; passing -1 takes a
                // colour away.
                g.setCellColors(row, col, fore, back);
                if (m.valid(row, col))
                    m.cells[row][col] = {m.cells[row][col].text, fore, back};
            }};
}

// The fore (else back) colour of the cell at (top, left), or of the block to (bottom, right) with
// FillStyle::Repeat, through the current cell and the selection as the windows set them.
Step selectionColor(int top, int left, int bottom, int right, bool repeat, bool fore, qint32 color)
{
    return {QStringLiteral("%1 %2,%3-%4,%5 %6 = %7")
                .arg(fore ? QStringLiteral("fore") : QStringLiteral("back"))
                .arg(top)
                .arg(left)
                .arg(bottom)
                .arg(right)
                .arg(repeat ? QStringLiteral("repeat") : QStringLiteral("single"))
                .arg(color),
            [=](MSFlexGrid& g, CellMatrix& m) {
                g.setRow(top);
                g.setCol(left);
                g.setRowSel(bottom);
                g.setColSel(right);
                // Set in every such step, so that the style left by an earlier one has no effect
                // here.
                g.setFillStyle(repeat ? MSFlexGrid::FillStyle::Repeat : MSFlexGrid::FillStyle::Single);
                if (fore)
                    g.setCellForeColor(color);
                else
                    g.setCellBackColor(color);
                // The block from the current cell to the selection's far corner, either way.
                const int r0 = repeat ? std::min(top, bottom) : top, r1 = repeat ? std::max(top, bottom) : top;
                // With repeat, a selection from 4,3 back to 1,0 covers rows 1 to 4 and columns 0
                // to 3. Without it only the current cell is coloured, wherever the selection ends.
                const int c0 = repeat ? std::min(left, right) : left, c1 = repeat ? std::max(left, right) : left;
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c)
                        if (m.valid(r, c))
                            (fore ? m.cells[r][c].fore : m.cells[r][c].back) = color;
            }};
}

Step appendRows(const QList<MSFlexGrid::RowFill>& fills)
{
    return {QStringLiteral("append %1 rows").arg(fills.size()), [=](MSFlexGrid& g, CellMatrix& m) {
                // An empty list must leave the grid as it was, and one of the named cases tries
                // that.
                g.AppendRows(fills);
                for (const auto& fill : fills)
                    m.append(fill);
            }};
}

Step rowData(int row, qint64 value)
{
    return {QStringLiteral("row data %1 = %2").arg(row).arg(value), [=](MSFlexGrid& g, CellMatrix& m) {
                g.setRowData(row, value);
                if (row >= 0 && row < m.rows())
                    m.rowData[row] = value;
            }};
}

Step clear()
{
    return {QStringLiteral("clear"), [](MSFlexGrid& g, CellMatrix& m) {
                g.Clear();
                m.clear();
            }};
}

Step sortBy(int col, bool descending)
{
    return {QStringLiteral("sort by %1%2").arg(col).arg(descending ? QStringLiteral(" descending") : QString()),
            [=](MSFlexGrid& g, CellMatrix& m) {
                const bool sorted = SortFlexGrid(&g, {col}, {descending}, {false});
                // Sorting is refused when there are no rows under the fixed ones or the column
                // does not exist, such as column 4 of 4. The matrix is then left alone, which also
                // keeps its sort from reading a key outside the row.
                EXPECT_EQ(sorted, m.rows() > m.fixedRows && col < m.cols());
                if (sorted)
                    m.sort(col, descending);
            }};
}

// The grid answers as the matrix: size, texts, colours, row data, and what the view is served.
void expectSame(const MSFlexGrid& grid, const CellMatrix& m, const QString& after)
{
    SCOPED_TRACE(after.toStdString());
    // These two are ASSERT because the loops below index both sides by the matrix's size. They
    // leave only this function; runSteps notices the failure afterwards.
    ASSERT_EQ(grid.Rows(), m.rows());
    ASSERT_EQ(grid.Cols(), m.cols());
    const QAbstractItemModel* model = grid.model();
    for (int row = 0; row < m.rows(); ++row) {
        EXPECT_EQ(grid.RowData(row), m.rowData[row]) << "row " << row;
        for (int col = 0; col < m.cols(); ++col) {
            const CellMatrix::Cell& cell = m.cells[row][col];
            EXPECT_EQ(grid.TextMatrix(row, col), cell.text) << row << "," << col;
            EXPECT_EQ(grid.cellForeColorAt(row, col), cell.fore) << row << "," << col;
            EXPECT_EQ(grid.cellBackColorAt(row, col), cell.back) << row << "," << col;
            if (row < 1 || col < 1)
                continue; // served as the headers
            // The model has no items for the first row and column, so its positions are one lower
            // than the grid's: cell 2,3 is index 1,2.
            const QModelIndex index = model->index(row - 1, col - 1);
            EXPECT_EQ(index.data(Qt::DisplayRole).toString(), cell.text) << row << "," << col;
            const QVariant fore = index.data(Qt::ForegroundRole);
            // A cell without its own text colour must serve no value at all, which is turned into
            // -1 here to compare with the matrix.
            EXPECT_EQ(fore.isValid() ? MSFlexGrid::toOleColor(fore.value<QColor>()) : -1, cell.fore)
                << row << "," << col;
            // For a cell without its own background, what the view is served is left unchecked.
            if (cell.back >= 0)
                EXPECT_EQ(MSFlexGrid::toOleColor(index.data(Qt::BackgroundRole).value<QColor>()), cell.back);
        }
    }
    // One row or one column past the end must read as empty and uncoloured.
    EXPECT_EQ(grid.TextMatrix(m.rows(), 0), QString()) << "outside the grid";
    EXPECT_EQ(grid.cellForeColorAt(0, m.cols()), -1) << "outside the grid";
}

void runSteps(const QList<Step>& steps)
{
    MSFlexGrid grid;
    CellMatrix matrix;
    expectSame(grid, matrix, QStringLiteral("a new grid"));
    for (const Step& step : steps) {
        step.run(grid, matrix);
        expectSame(grid, matrix, step.what);
        // Stops at the first step that differs, since every later comparison would only repeat the
        // same difference. HasFailure looks at the whole running test, so after a failed case the
        // following ones end after their first step.
        if (testing::Test::HasFailure())
            return;
    }
}

// OLE colours, with red in the lowest byte and blue in the highest: 255 is 0x0000FF, pure red, and
// 16711680 is 0xFF0000, pure blue.
const qint32 kRed = 255;
const qint32 kBlue = 16711680;
const qint32 kBand = 12648447;
const qint32 kWhite = 16777215;

struct Case
{
    const char* name;
    QList<Step> steps;
};

QList<Case> cases()
{
    // Four shapes of row for a grid of 4 columns: a full one coloured over only three cells, one
    // with fewer texts than columns, one whose colour count exceeds the width, and one with
    // neither texts nor coloured cells.
    const QList<MSFlexGrid::RowFill> listed = {
        {{QStringLiteral("(P) Smith"), QStringLiteral("Anna"), QStringLiteral("101"), QStringLiteral("x")},
         kRed,
         kBand,
         3},
        {{QStringLiteral("Jones"), QString(), QStringLiteral("102")}, kBlue, kWhite, 3},
        {{QStringLiteral("Brown"), QStringLiteral("Éloïse 👍"), QString(), QStringLiteral("z")}, -1, kBand, 9},
        {{}, kRed, -1, 0},
    };
    // Each case starts from a new 2 by 2 grid, so row numbers follow from the steps before. In the
    // add and remove case, "f" goes in at row 2 and pushes "a" to row 3, where it gets its colours
    // and 77; removing row 2 brings all of that back to row 2. The four removals of row 1 at the
    // end take 5 rows down to 2, and the last is refused.
    return {
        {"TextsSetGrowAndEmpty",
         {setCols(4), setRows(4), setText(1, 2, QStringLiteral("mid")), setText(1, 0, QStringLiteral("first")),
          setText(1, 3, QStringLiteral("last")), setText(1, 2, QString()), setText(1, 3, QString()),
          setText(1, 0, QStringLiteral("a longer first text")), setText(0, 0, QStringLiteral("Corner")),
          setText(4, 0, QStringLiteral("outside")), setText(1, 4, QStringLiteral("outside")),
          setText(-1, 0, QStringLiteral("outside"))}},
        {"AddAndRemoveRowsMoveTheirCellsAndData",
         {setCols(3), addItem(QStringLiteral("a\tb\tc\td")), addItem(QStringLiteral("e")),
          addItem(QStringLiteral("f\t\tg"), 2), addItem(QStringLiteral("x"), 0), addItem(QStringLiteral("x"), 9),
          cellColors(3, 1, kRed, kWhite), rowData(3, 77), rowData(2, -5), removeItem(2), removeItem(0), removeItem(9),
          addItem(QString(), 1), removeItem(1), removeItem(1), removeItem(1), removeItem(1)}},
        {"AppendedRowsKeepTheirColoursOverTheirFirstColumns",
         {setCols(4), setRows(1), appendRows(listed), appendRows({}), cellColors(1, 0, kBlue, kBand),
          cellColors(1, 1, -1, -1), cellColors(1, 3, kRed, kRed), cellColors(2, 2, kBlue, kWhite),
          cellColors(2, 2, -1, -1), cellColors(3, 0, -1, -1), cellColors(3, 0, -1, kBand)}},
        {"ARowColouredCellByCellAsIfGivenAtOnce",
         {setCols(5), setRows(3), cellColors(1, 0, kRed, kBand), cellColors(1, 1, kRed, kBand),
          cellColors(1, 2, kRed, kBand), cellColors(1, 3, kBlue, kBand), cellColors(1, 1, kBlue, kBand),
          cellColors(1, 1, kRed, kBand), cellColors(2, 1, kRed, kBand), cellColors(2, 0, kRed, kBand),
          cellColors(0, 0, kBlue, -1)}},
        {"ColourOnOneCellOrTheSelection",
         {setCols(4), setRows(5), selectionColor(1, 0, 3, 2, false, true, kRed),
          selectionColor(1, 0, 3, 2, true, false, kBand), selectionColor(2, 1, 4, 3, true, true, kBlue),
          selectionColor(4, 3, 1, 0, true, false, kWhite), selectionColor(0, 0, 0, 3, true, true, kRed)}},
        {"ClearDropsTextsAndColoursNotRowData",
         {setCols(3), appendRows(listed), rowData(2, 9), cellColors(0, 1, kRed, kRed), clear(),
          setText(2, 1, QStringLiteral("after")), appendRows(listed)}},
        {"ResizingCutsAndEmpties",
         {setCols(6), appendRows(listed), cellColors(1, 5, kRed, kBand), rowData(1, 3), setCols(2), setCols(6),
          setRows(3), setRows(7), setRows(0), setCols(0), setCols(3), appendRows(listed)}},
        {"SortMovesTextsOnly",
         {setCols(4), appendRows(listed), addItem(QStringLiteral("Adams\tB\t103")), addItem(QStringLiteral("adams\tC")),
          rowData(2, 12), cellColors(4, 2, kBlue, kRed), sortBy(0, false), sortBy(2, true), sortBy(1, false),
          sortBy(4, false)}},
    };
}

TEST(FlexGridCellsTest, OperationsAnswerAsEveryCellKeptApart)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        runSteps(c.steps);
    }
}

// A step chosen at random over a grid of at most 7 rows and 5 columns (some past its edges).
Step randomStep(QRandomGenerator& random)
{
    // Both ends are included, while bounded() leaves out its upper end; hence the + 1.
    const auto pick = [&random](int low, int high) { return low + int(random.bounded(high - low + 1)); };
    const QStringList words = {
        QString(),           QStringLiteral("a"),         QStringLiteral("Smith"),
        QStringLiteral("b"), QStringLiteral("Ünïcode ✓"), QStringLiteral("a longer text of a note")};
    // The -1 takes colours away again, and 0 checks that black is not mistaken for no colour.
    const QList<qint32> colors = {-1, kRed, kBlue, kBand, kWhite, 0};
    const auto word = [&] { return words.at(pick(0, int(words.size()) - 1)); };
    const auto color = [&] { return colors.at(pick(0, int(colors.size()) - 1)); };
    // Twelve equally likely numbers, shared out by weight: texts get three, single cell colours
    // two, and the other operations one each.
    switch (pick(0, 11)) {
    case 0:
    case 1:
    case 2:
        return setText(pick(0, 6), pick(0, 5), word());
    case 3:
        // An index of -1 appends, and 0 is always refused; the higher ones may lie past the last
        // row at that moment.
        return addItem(word() + QLatin1Char('\t') + word() + QLatin1Char('\t') + word(), pick(-1, 7));
    case 4:
        return removeItem(pick(0, 7));
    case 5:
        // Sizes of 0 are included to try the lower limit set by the fixed row and column.
        return random.bounded(2) ? setRows(pick(0, 7)) : setCols(pick(0, 5));
    case 6:
    case 7:
        return cellColors(pick(0, 6), pick(0, 5), color(), color());
    case 8: {
        QList<MSFlexGrid::RowFill> fills;
        // Zero rows is a possible draw. Every row brings six texts, often more than the grid has
        // columns, so the cutting is tried as well.
        for (int i = pick(0, 2); i > 0; --i)
            fills.append({{word(), word(), word(), word(), word(), word()}, color(), color(), pick(0, 6)});
        return appendRows(fills);
    }
    case 9:
        // A clear comes about once in 120 steps, so the run works mostly on cells that hold
        // something.
        return random.bounded(10) == 0 ? clear() : rowData(pick(0, 6), pick(-2, 1000));
    case 10:
        return sortBy(pick(0, 4), random.bounded(2) == 0);
    default: {
        // The selection is kept inside the grid, as the windows keep it (the grid ignores others).
        const int top = pick(0, 1), left = pick(0, 1);
        // The far corner is at most 2,2, and never above or left of the current cell; the opposite
        // direction is left to the named cases.
        return selectionColor(top, left, top + pick(0, 1), left + pick(0, 1), random.bounded(2) == 0,
                              random.bounded(2) == 0, color());
    }
    }
}

void runRandom(quint32 seed)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QList<Step> steps{setCols(4), setRows(4)};
    // All steps are drawn before any is run, so none can depend on the size the grid will have by
    // then.
    for (int i = 0; i < 400; ++i)
        steps.append(randomStep(random));
    // The selection steps need rows and columns 0 to 2: the grid grows to them before each.
    const Step grow{QStringLiteral("grow to 3 x 3"), [](MSFlexGrid& g, CellMatrix& m) {
                        // Only ever enlarges: a grid of 5 rows and 2 columns becomes 5 by 3.
                        g.setRows(std::max(g.Rows(), 3));
                        g.setCols(std::max(g.Cols(), 3));
                        m.setRows(std::max(m.rows(), 3));
                        m.setCols(std::max(m.cols(), 3));
                    }};
    QList<Step> kept;
    for (const Step& step : steps) {
        // Matches the labels written by selectionColor, so a change of wording there must be made
        // here too. The label of cellColors starts with "colours" and is not caught.
        if (step.what.startsWith(QLatin1String("fore")) || step.what.startsWith(QLatin1String("back")))
            kept.append(grow);
        kept.append(step);
    }
    runSteps(kept);
}

TEST(FlexGridCellsTest, GeneratedRunsAnswerAsEveryCellKeptApart)
{
    // The fixed seed gives a steady run to compare between changes, and the second seed tries new
    // sequences each time. It is printed before its run, so that a failure can be repeated by
    // passing that number to runRandom in the same build.
    runRandom(20261217);
    const quint32 seed = QRandomGenerator::global()->generate();
    std::printf("FlexGridCellsTest random seed: %u\n", seed);
    runRandom(seed);
}

} // namespace
