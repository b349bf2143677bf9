/*
 * A Qt table view is driven here through grid positions that count the fixed rows and columns,
 * with widths in twips and colours as OLE numbers. The model holds the cells and serves the first
 * fixed row and column as headers, so positions are shifted by headerRows and headerCols on their
 * way to and from Qt. The current cell and the far corner of the selection are kept as grid
 * numbers in the view; applySelectionToView pushes them to Qt's selection model, and the two
 * selection handlers bring the user's moves back. The m_syncing flag keeps these two directions
 * from feeding each other.
 */
#include "MSFlexGrid.h"

#include "FlexGridRows.h"
#include "GridRowsComing.h"
#include "WindowHelpers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace {

// Background of a fixed cell that has no colour of its own.
const QColor kFixedCellColor(0xE4, 0xE4, 0xE4);

// The cells are painted by the desk's own style, which lays each text out once to measure it
// before it lays it out again to draw it. A cell that shows its whole width as selected, with
// neither check box nor icon, draws its text in the whole cell whatever the measure says; this
// style gives the cell's parts without measuring, so a screen of cells lays out each text once
// less. Any other cell is measured as the style measures it.
class FlexCellStyle final : public QProxyStyle
{
public:
    // Given a key, QProxyStyle makes a base style of its own; handed the application's style
    // object instead, it would take ownership of it.
    explicit FlexCellStyle(const QString& key) : QProxyStyle(key) {}

    // Answers for the three parts of a plain cell: the text gets the whole rectangle, the check
    // box and icon get nothing. Other elements, and cells that fail the test, go to the base
    // style.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        // Null when the option is not for an item view; such an option takes the base path.
        const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (cell && textTakesTheCell(*cell)) {
            switch (element) {
            case SE_ItemViewItemText:
                return cell->rect;
            case SE_ItemViewItemCheckIndicator:
                return QStyle::alignedRect(cell->direction, Qt::AlignCenter, QSize(0, 0), QRect());
            case SE_ItemViewItemDecoration:
                return QStyle::alignedRect(cell->direction, cell->decorationAlignment, QSize(0, 0),
                                           QRect(cell->rect.x(), cell->rect.y(), 0, cell->rect.height()));
            default:
                break;
            }
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    static bool textTakesTheCell(const QStyleOptionViewItem& cell)
    {
        // Alternate is left out of the comparison because it concerns the row's background, not
        // the room for text. What remains may be HasDisplay or nothing; a check box, icon or
        // wrapped text sets a further flag and has the cell measured.
        const auto features = cell.features & ~QStyleOptionViewItem::Alternate;
        return cell.showDecorationSelected && cell.direction == Qt::LeftToRight &&
               cell.decorationPosition == QStyleOptionViewItem::Left &&
               (features == QStyleOptionViewItem::HasDisplay || features == QStyleOptionViewItem::None);
    }
};

// Paints the cells through FlexCellStyle while the grid has the desk's own style.
class FlexGridDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws straight through the cached style and skips the widget's own, which is right only
    // while the two look alike; hence the test below.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* widget = option.widget;
        // A grid with a style of its own, as a style sheet gives it, would lose that look under
        // FlexCellStyle, so it is painted in the usual way.
        if (!widget || widget->style() != QApplication::style()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString key = QApplication::style()->name();
        // Made on the first cell painted and again only when the application's style changes its
        // name; all other cells reuse it.
        if (!m_style || m_key != key) {
            m_style.reset(new FlexCellStyle(key));
            m_key = key;
        }
        QStyleOptionViewItem cell = option;
        // Fills the option with the text, colours and alignment the model gives for the index; the
        // features tested by textTakesTheCell come from here too.
        initStyleOption(&cell, index);
        m_style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

private:
    // Mutable because paint is const, yet creates the style when first needed.
    mutable std::unique_ptr<FlexCellStyle> m_style;
    mutable QString m_key;
};

} // namespace

// The cell matrix behind the view. Grid positions include the fixed rows and columns;
// the first fixed row and column are served as header data, the rest as ordinary items.
class FlexGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // At most one, however many rows are fixed: with two fixed rows, grid row 0 is the header and
    // grid row 1 is model row 0, an ordinary item that flags makes unselectable.
    int headerRows() const { return fixedRows > 0 ? 1 : 0; }
    int headerCols() const { return fixedCols > 0 ? 1 : 0; }
    int rows() const { return cells.rows(); }
    int cols() const { return cells.cols(); }

    bool valid(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < cols(); }
    // Turns a grid position into a model index: with one header row and column, grid (3, 2) is
    // model (2, 1). A header position comes out negative and so gives an invalid index.
    QModelIndex indexOf(int row, int col) const { return index(row - headerRows(), col - headerCols()); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Zero below a valid parent, as Qt expects of a table, whose cells have no children.
        return parent.isValid() ? 0 : std::max(0, rows() - headerRows());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, cols() - headerCols());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row() + headerRows();
        const int col = index.column() + headerCols();
        if (!valid(row, col))
            return {};
        return cellData(row, col, role);
    }

    // Section 0 is the first column or row after the header, so its text is in grid column or row
    // 1 when the other direction has a header too. An empty answer stands where no header exists,
    // in place of Qt's default section numbers.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && headerRows() > 0 && valid(0, section + headerCols()))
            return cellData(0, section + headerCols(), role);
        if (orientation == Qt::Vertical && headerCols() > 0 && valid(section + headerRows(), 0))
            return cellData(section + headerRows(), 0, role);
        return {};
    }

    // Fixed cells beyond the header row and column are ordinary items to Qt, so they have to be
    // kept out of the user's selection here.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const int row = index.row() + headerRows();
        const int col = index.column() + headerCols();
        if (row < fixedRows || col < fixedCols)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // The reset makes the view forget its selection, so setRows and setCols apply it again
    // afterwards. The alignments must stay as long as the columns are many, since cellData reads
    // them without a range check.
    void resize(int newRows, int newCols)
    {
        beginResetModel();
        cells.resize(newRows, newCols);
        alignments.resize(newCols);
        endResetModel();
    }

    // A change of the fixed counts can shift which grid cell each model index means, so the whole
    // model is reset.
    void setFixed(int newFixedRows, int newFixedCols)
    {
        beginResetModel();
        fixedRows = newFixedRows;
        fixedCols = newFixedCols;
        endResetModel();
    }

    void cellChanged(int row, int col) { rangeChanged(row, col, row, col); }

    // Splits a grid rectangle into the signals Qt needs. With one header row and column, (0, 0) to
    // (5, 2) tells of horizontal sections 0 to 1, vertical sections 0 to 4 and the items from grid
    // (1, 1) to (5, 2). The corner cell belongs to none of these; setTextMatrix updates its label
    // itself.
    void rangeChanged(int top, int left, int bottom, int right)
    {
        if (top < headerRows() && right >= headerCols())
            Q_EMIT headerDataChanged(Qt::Horizontal, std::max(0, left - headerCols()), right - headerCols());
        if (left < headerCols() && bottom >= headerRows())
            Q_EMIT headerDataChanged(Qt::Vertical, std::max(0, top - headerRows()), bottom - headerRows());
        const int firstRow = std::max(top, headerRows());
        const int firstCol = std::max(left, headerCols());
        if (firstRow <= bottom && firstCol <= right)
            Q_EMIT dataChanged(indexOf(firstRow, firstCol), indexOf(bottom, right));
    }

    // 'at' is a grid row and must not be the header row; AddItem refuses positions among the fixed
    // rows.
    void insertRow(int at, const QStringList& texts)
    {
        beginInsertRows({}, at - headerRows(), at - headerRows());
        cells.insert(at, texts);
        endInsertRows();
    }

    // Announces all the rows in one insertion, so the view adjusts once for the batch. The early
    // return matters, as Qt does not allow an empty range to be announced.
    void appendRows(const QList<MSFlexGrid::RowFill>& fills)
    {
        if (fills.isEmpty())
            return;
        const int first = rows();
        // With 10 grid rows, one of them the header, three fills become model rows 9 to 11.
        beginInsertRows({}, first - headerRows(), first - headerRows() + int(fills.size()) - 1);
        // The row count is read afresh for each fill, so every row lands after the one before.
        for (const MSFlexGrid::RowFill& fill : fills)
            cells.insert(rows(), fill.texts, {fill.fore, fill.back}, fill.coloredCols);
        endInsertRows();
    }

    void removeRow(int at)
    {
        beginRemoveRows({}, at - headerRows(), at - headerRows());
        cells.remove(at);
        endRemoveRows();
    }

    void clearAll()
    {
        beginResetModel();
        cells.clear();
        endResetModel();
    }

    // Changes one half of the cell's colour pair and keeps the other. It signals nothing: the
    // caller reports its whole block once through rangeChanged.
    void setFore(int row, int col, qint32 fore)
    {
        FlexGridRows::Colors colors = cells.colors(row, col);
        colors.fore = fore;
        cells.setColors(row, col, colors);
    }

    void setBack(int row, int col, qint32 back)
    {
        FlexGridRows::Colors colors = cells.colors(row, col);
        colors.back = back;
        cells.setColors(row, col, colors);
    }

    FlexGridRows cells;
    // One for each column; zero means none was set and leaves the alignment to the view.
    QList<Qt::Alignment> alignments;
    // Counted in grid rows and kept in step with the view's m_fixedRows through setFixed; likewise
    // for the columns.
    int fixedRows = 1;
    int fixedCols = 1;

private:
    // Serves items and headers alike. Callers check the position first, because the cells and
    // alignments are read here without a test.
    QVariant cellData(int row, int col, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cells.text(row, col);
        case Qt::ForegroundRole: {
            const qint32 fore = cells.colors(row, col).fore;
            // A negative number means no colour set; the empty answer leaves the choice to the
            // palette.
            return fore >= 0 ? QVariant(MSFlexGrid::toQColor(fore)) : QVariant();
        }
        case Qt::BackgroundRole:
            if (const qint32 back = cells.colors(row, col).back; back >= 0)
                return MSFlexGrid::toQColor(back);
            // The cell's own colour, when set, wins over the fixed cells' grey.
            return (row < fixedRows || col < fixedCols) ? QVariant(kFixedCellColor) : QVariant();
        case Qt::TextAlignmentRole:
            // Only the horizontal part is the column's; cells are centred vertically whenever an
            // alignment is given.
            return alignments[col] ? QVariant(int(alignments[col] | Qt::AlignVCenter)) : QVariant();
        default:
            return {};
        }
    }
};

// The order matters: the model comes before its selection model is used, and the corner label
// before the first resize, whose reset writes the label's text.
MSFlexGrid::MSFlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Named with its class because MSFlexGrid has a setSelectionMode of its own, which takes
    // another type.
    QTableView::setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Keeps the user from dragging row heights.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setCornerButtonEnabled(false);
    // Covers the place where the two headers meet, which neither header paints, and shows the text
    // of cell (0, 0).
    m_corner = new QLabel(this);
    m_corner->setObjectName(QStringLiteral("cornerCell"));
    m_corner->setAutoFillBackground(true);
    m_corner->setIndent(3);
    QPalette cornerPalette = m_corner->palette();
    cornerPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    m_corner->setPalette(cornerPalette);
    // A reset can replace or move any cell, so the corner's text is read again each time.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_corner->setText(TextMatrix(0, 0)); });
    setRows(2);
    setCols(2);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { onSelectionChanged(); });
    connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
}

MSFlexGrid::~MSFlexGrid() = default;

int MSFlexGrid::Rows() const
{
    return m_model->rows();
}

// Never goes below the fixed rows, and brings the current row and selection back inside: with 10
// rows and the current row 8, setRows(5) leaves it at 4.
void MSFlexGrid::setRows(int rows)
{
    rows = std::max(rows, m_fixedRows);
    if (rows == Rows())
        return;
    m_model->resize(rows, Cols());
    m_row = std::clamp(m_row, 0, std::max(0, rows - 1));
    m_rowSel = std::clamp(m_rowSel, 0, std::max(0, rows - 1));
    applyHeaders();
    applySelectionToView();
}

int MSFlexGrid::Cols() const
{
    return m_model->cols();
}

void MSFlexGrid::setCols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    if (cols == Cols())
        return;
    m_model->resize(Rows(), cols);
    // Columns added get -1, meaning no width was asked for; applyColWidth leaves those to the
    // view.
    m_colWidths.resize(cols, -1);
    m_col = std::clamp(m_col, 0, std::max(0, cols - 1));
    m_colSel = std::clamp(m_colSel, 0, std::max(0, cols - 1));
    applyHeaders();
    applySelectionToView();
}

// Limited to the rows there are. Headers and selection are applied again, since the reset clears
// the selection and the first row may have turned into a header or back.
void MSFlexGrid::setFixedRows(int rows)
{
    rows = std::clamp(rows, 0, Rows());
    m_fixedRows = rows;
    m_model->setFixed(m_fixedRows, m_fixedCols);
    applyHeaders();
    applySelectionToView();
}

void MSFlexGrid::setFixedCols(int cols)
{
    cols = std::clamp(cols, 0, Cols());
    m_fixedCols = cols;
    m_model->setFixed(m_fixedRows, m_fixedCols);
    applyHeaders();
    applySelectionToView();
}

QString MSFlexGrid::TextMatrix(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->cells.text(row, col) : QString();
}

// A position outside the grid is ignored.
void MSFlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!m_model->valid(row, col))
        return;
    m_model->cells.setText(row, col, text);
    m_model->cellChanged(row, col);
    if (row == 0 && col == 0)
        m_corner->setText(text);
    // Comes after the text is stored, as applyColWidth reads it back: a longer heading may need a
    // wider column.
    if (row == 0 && m_fixedRows > 0)
        applyColWidth(col);
}

// Gives the width asked for, even when the heading made the column wider on screen; only without
// one is the shown width converted to twips.
int MSFlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    if (m_colWidths[col] >= 0)
        return m_colWidths[col];
    if (col < m_model->headerCols())
        return verticalHeader()->width() * kTwipsPerPixel;
    return columnWidth(col - m_model->headerCols()) * kTwipsPerPixel;
}

void MSFlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    // A negative width becomes 0, which hides the column, so -1 keeps its meaning of not set.
    m_colWidths[col] = std::max(0, twips);
    applyColWidth(col);
}

void MSFlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->alignments[col] = alignment;
    m_model->rangeChanged(0, col, Rows() - 1, col);
}

// Moves the current row and folds the selection's rows onto it, while the column side stays as it
// was. The signal is sent from here because m_syncing silences the handler that would otherwise
// send it.
void MSFlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_row = m_rowSel = row;
    applySelectionToView();
    Q_EMIT RowColChange();
}

void MSFlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    m_col = m_colSel = col;
    applySelectionToView();
    Q_EMIT RowColChange();
}

// Stretches the selection to this row without moving the current cell, so RowColChange is not
// sent.
void MSFlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_rowSel = row;
    applySelectionToView();
}

void MSFlexGrid::setColSel(int col)
{
    if (col < 0 || col >= Cols())
        return;
    m_colSel = col;
    applySelectionToView();
}

void MSFlexGrid::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    setSelectionBehavior(mode == SelectionMode::ByRow      ? QAbstractItemView::SelectRows
                         : mode == SelectionMode::ByColumn ? QAbstractItemView::SelectColumns
                                                           : QAbstractItemView::SelectItems);
    applySelectionToView();
}

// Under FillStyle::Repeat the colour goes to the whole selected block, otherwise to the current
// cell. The block is sorted first, as the selection may run upwards: current row 5 with far row 2
// colours rows 2 to 5. A negative number takes the colour away.
void MSFlexGrid::setCellForeColor(qint32 oleColor)
{
    const bool all = m_fillStyle == FillStyle::Repeat;
    const int top = all ? std::min(m_row, m_rowSel) : m_row;
    const int bottom = all ? std::max(m_row, m_rowSel) : m_row;
    const int left = all ? std::min(m_col, m_colSel) : m_col;
    const int right = all ? std::max(m_col, m_colSel) : m_col;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (m_model->valid(r, c))
                m_model->setFore(r, c, oleColor);
    m_model->rangeChanged(top, left, bottom, right);
}

// Picks its cells as setCellForeColor does.
void MSFlexGrid::setCellBackColor(qint32 oleColor)
{
    const bool all = m_fillStyle == FillStyle::Repeat;
    const int top = all ? std::min(m_row, m_rowSel) : m_row;
    const int bottom = all ? std::max(m_row, m_rowSel) : m_row;
    const int left = all ? std::min(m_col, m_colSel) : m_col;
    const int right = all ? std::max(m_col, m_colSel) : m_col;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (m_model->valid(r, c))
                m_model->setBack(r, c, oleColor);
    m_model->rangeChanged(top, left, bottom, right);
}

qint32 MSFlexGrid::cellForeColorAt(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->cells.colors(row, col).fore : -1;
}

qint32 MSFlexGrid::cellBackColorAt(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->cells.colors(row, col).back : -1;
}

// Works on the named cell alone, whatever the current cell or fill style, and sets both colours
// with one signal.
void MSFlexGrid::setCellColors(int row, int col, qint32 foreOle, qint32 backOle)
{
    if (!m_model->valid(row, col))
        return;
    m_model->cells.setColors(row, col, {foreOle, backOle});
    m_model->cellChanged(row, col);
}

qint64 MSFlexGrid::RowData(int row) const
{
    return row >= 0 && row < Rows() ? m_model->cells.rowData(row) : 0;
}

void MSFlexGrid::setRowData(int row, qint64 value)
{
    if (row >= 0 && row < Rows())
        m_model->cells.setRowData(row, value);
}

void MSFlexGrid::Clear()
{
    m_model->clearAll();
    applyHeaders();
    applySelectionToView();
}

// Splits the text at tabs into cells from column 0 on, and a negative index appends. A place among
// the fixed rows or past the end is refused with false.
bool MSFlexGrid::AddItem(const QString& item, int index)
{
    // A list whose rest is still coming takes it first: the rows keep their places.
    CompleteRows(this);
    if (index < 0)
        index = Rows();
    if (index < m_fixedRows || index > Rows())
        return false;
    m_model->insertRow(index, item.split(QLatin1Char('\t')));
    // The view carries its selection along with the shifted rows, whereas m_row and m_rowSel are
    // plain row numbers; this puts the view back on those numbers.
    applySelectionToView();
    return true;
}

bool MSFlexGrid::RemoveItem(int index)
{
    // Has to come before the checks below, which depend on the number of rows.
    CompleteRows(this);
    // The last row that is not fixed cannot be removed: with one fixed row out of two, the call
    // returns false.
    if (index < m_fixedRows || index >= Rows() || Rows() - m_fixedRows <= 1)
        return false;
    m_model->removeRow(index);
    // The current row may have been the last one, which no longer exists.
    m_row = std::min(m_row, Rows() - 1);
    m_rowSel = std::min(m_rowSel, Rows() - 1);
    applySelectionToView();
    return true;
}

// Rows added at the end move none of those above, so the selection need not be applied again as in
// AddItem.
void MSFlexGrid::AppendRows(const QList<RowFill>& rows)
{
    m_model->appendRows(rows);
}

QStringList MSFlexGrid::RowTexts(int row) const
{
    return row >= 0 && row < Rows() ? m_model->cells.texts(row) : QStringList();
}

// Columns past the end of 'texts' are blanked in row 0, where value() gives an empty text. Other
// rows are stored whole and signalled once.
void MSFlexGrid::setRowTexts(int row, const QStringList& texts)
{
    if (row < 0 || row >= Rows())
        return;
    if (row == 0) {
        // The heading row's texts size their columns and the corner cell.
        for (int col = 0; col < Cols(); ++col)
            setTextMatrix(row, col, texts.value(col));
        return;
    }
    m_model->cells.setTexts(row, texts);
    m_model->rangeChanged(row, 0, row, Cols() - 1);
}

// Turning it off shows no selection and stops the user from making one, but the current cell and
// far corner are kept, so turning it on again shows the same block.
void MSFlexGrid::setHighLight(bool on)
{
    m_highLight = on;
    QTableView::setSelectionMode(on ? QAbstractItemView::ContiguousSelection : QAbstractItemView::NoSelection);
    applySelectionToView();
}

// Holds back painting of the cells during a long change; turning it on repaints once, since
// updates asked for meanwhile were dropped.
void MSFlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// Red is in the lowest byte, the reverse of the usual RGB number: 0xFF8000 gives red 0, green 128,
// blue 255.
QColor MSFlexGrid::toQColor(qint32 oleColor)
{
    return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

// The inverse of toQColor: red 255, green 128, blue 0 give 255 + 32768 = 33023.
qint32 MSFlexGrid::toOleColor(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

void MSFlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Noted before the base class handles the press, so that whatever its signals run can already
    // ask for the cell. A press outside the cells gives -1.
    m_mouseRow = index.isValid() ? index.row() + m_model->headerRows() : -1;
    m_mouseCol = index.isValid() ? index.column() + m_model->headerCols() : -1;
    QTableView::mousePressEvent(event);
}

void MSFlexGrid::updateGeometries()
{
    // The base class lays out the headers first; the corner then takes its width from one and its
    // height from the other.
    QTableView::updateGeometries();
    if (!m_corner)
        return; // still being built
    const bool shown = horizontalHeader()->isVisible() && verticalHeader()->isVisible();
    m_corner->setVisible(shown);
    if (shown) {
        const int frame = frameWidth();
        m_corner->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
        m_corner->raise();
    }
}

// Pushes the kept grid numbers to Qt's selection model. It is to be called after anything that
// changes those numbers or resets the model.
void MSFlexGrid::applySelectionToView()
{
    if (m_syncing)
        return;
    // Makes the handlers below ignore the signals this causes; otherwise onCurrentChanged would
    // fold the far corner back onto the current cell.
    m_syncing = true;
    const int hr = m_model->headerRows();
    const int hc = m_model->headerCols();
    // Fixed rows are left out of the selection: with one fixed row, rows 0 to 3 select 1 to 3. The
    // columns are cut in the same way.
    int top = std::max(std::min(m_row, m_rowSel), m_fixedRows);
    const int bottom = std::max(m_row, m_rowSel);
    int left = std::max(std::min(m_col, m_colSel), m_fixedCols);
    int right = std::max(m_col, m_colSel);
    if (m_selectionMode == SelectionMode::ByRow) {
        left = m_fixedCols;
        right = Cols() - 1;
    } else if (m_selectionMode == SelectionMode::ByColumn) {
        top = m_fixedRows;
    }
    QItemSelection selection;
    // When highlighting is off or the block is empty or outside the grid, the selection stays
    // empty, and selecting it below clears what was shown.
    if (m_highLight && top <= bottom && left <= right && bottom < Rows() && right < Cols())
        selection.select(m_model->index(top - hr, left - hc), m_model->index(bottom - hr, right - hc));
    const QModelIndex current = m_model->indexOf(m_row, m_col);
    // A current cell in a header has no item, so Qt's current index is cleared then. NoUpdate
    // leaves the selection alone, as the next call sets it whole.
    selectionModel()->setCurrentIndex(m_row >= hr && m_col >= hc ? current : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// Takes over a move made in the view itself and folds the selection onto the new cell;
// onSelectionChanged stretches it again when the user selects a block.
void MSFlexGrid::onCurrentChanged(const QModelIndex& current)
{
    if (m_syncing || !current.isValid())
        return;
    m_row = current.row() + m_model->headerRows();
    m_col = current.column() + m_model->headerCols();
    m_rowSel = m_row;
    m_colSel = m_col;
    Q_EMIT RowColChange();
}

// Finds the rectangle around the selected cells and takes the corner opposite the current cell. An
// empty selection leaves the numbers as they were.
void MSFlexGrid::onSelectionChanged()
{
    if (m_syncing)
        return;
    // The selection's far corner, seen from the current cell.
    const QModelIndexList picked = selectionModel()->selectedIndexes();
    if (picked.isEmpty())
        return;
    int top = picked.first().row(), bottom = top, left = picked.first().column(), right = left;
    for (const QModelIndex& index : picked) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    const int hr = m_model->headerRows();
    const int hc = m_model->headerCols();
    // With one header row and the current grid row 3, which is model row 2, a drag down over model
    // rows 2 to 5 gives far row 6; a drag up over 0 to 2 gives 1.
    m_rowSel = (m_row - hr == top ? bottom : top) + hr;
    m_colSel = (m_col - hc == left ? right : left) + hc;
}

namespace {

// The width a heading needs in the header's font: a heading wider than the layout's twips
// widens its column, while ColWidth still reports the width the layout asked for.
int flexGridHeadingWidth(const QHeaderView* header, const QString& heading)
{
    if (heading.trimmed().isEmpty())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The margin counts on both sides of the text.
    return header->fontMetrics().horizontalAdvance(heading) + 2 * margin;
}

} // namespace

// Visibility comes before the widths, because applyColWidth may hide the vertical header again for
// a fixed column of width 0. Each column is gone through, as a new fixed count changes which
// section a column is.
void MSFlexGrid::applyHeaders()
{
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    for (int col = 0; col < Cols(); ++col)
        applyColWidth(col);
}

// Puts the asked width on screen, for the header column through the vertical header and for the
// others through their section. A column without one is left as the view has it.
void MSFlexGrid::applyColWidth(int col)
{
    const int twips = m_colWidths.value(col, -1);
    if (twips < 0)
        return;
    // Whole division: a width of less than one pixel in twips becomes 0 and hides the column.
    const int pixels = twips / kTwipsPerPixel;
    if (col < m_model->headerCols()) {
        verticalHeader()->setVisible(pixels > 0);
        // The corner cell shows the heading of the fixed column.
        const QString corner = m_fixedRows > 0 ? TextMatrix(0, col) : QString();
        const int cornerWidth =
            corner.trimmed().isEmpty() ? 0 : m_corner->fontMetrics().horizontalAdvance(corner) + 2 * m_corner->indent();
        verticalHeader()->setFixedWidth(pixels > 0 ? std::max(pixels, cornerWidth) : pixels);
        return;
    }
    const int section = col - m_model->headerCols();
    // Also shows a column again that an earlier width of 0 had hidden.
    setColumnHidden(section, pixels == 0);
    if (pixels > 0)
        setColumnWidth(
            section,
            std::max(pixels, m_fixedRows > 0 ? flexGridHeadingWidth(horizontalHeader(), TextMatrix(0, col)) : 0));
}
