#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>

class FlexGridModel;
class QLabel;

// The flexible grid every result and list window uses: a matrix of text cells addressed
// as the desk code always addressed them, row 0 / column 0 first, the fixed rows (headings)
// and fixed columns counted in. The first fixed row is drawn as the column header and the
// first fixed column as the row header, so they stay in view while the data scrolls;
// further fixed rows or columns are drawn as grey cells.
//
// Colours are OLE colour values (red + 256 x green + 65536 x blue), as the stored settings hold
// them. Widths are in twips (15 per pixel), as the window layouts give them.
class MSFlexGrid : public QTableView
{
    Q_OBJECT
public:
    // Whether the Cell... colour setters colour the current cell only or the whole selection.
    enum class FillStyle { Single, Repeat };
    enum class SelectionMode { Free, ByRow, ByColumn };

    explicit MSFlexGrid(QWidget* parent = nullptr);
    ~MSFlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

    int ColWidth(int col) const;
    // 0 hides the column.
    void setColWidth(int col, int twips);
    void setColAlignment(int col, Qt::Alignment alignment);

    // The current cell and the far corner of the selection. Setting Row or Col makes the
    // current cell the whole selection again, as the original control did.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode);

    // Read: the current cell's colour (-1 when it has none of its own).
    // Write: the current cell, or the whole selection with FillStyle::Repeat.
    qint32 CellForeColor() const { return cellForeColorAt(m_row, m_col); }
    void setCellForeColor(qint32 oleColor);
    qint32 CellBackColor() const { return cellBackColorAt(m_row, m_col); }
    void setCellBackColor(qint32 oleColor);
    qint32 cellForeColorAt(int row, int col) const;
    qint32 cellBackColorAt(int row, int col) const;
    void setCellColors(int row, int col, qint32 foreOle, qint32 backOle);

    // A number kept with each row (usually the id of the record the row shows).
    qint64 RowData(int row) const;
    void setRowData(int row, qint64 value);

    // One row for AppendRows: its texts from column 0 on, and fore and back colours over its
    // first 'coloredCols' columns (-1: no colour of its own).
    struct RowFill
    {
        QStringList texts;
        qint32 fore = -1;
        qint32 back = -1;
        int coloredCols = 0;
    };
    // Adds data rows at the end in one step (a long list grows in one change, not row by row).
    void AppendRows(const QList<RowFill>& rows);
    // A row's texts over every column; setting them all at once leaves its colours and row data.
    QStringList RowTexts(int row) const;
    void setRowTexts(int row, const QStringList& texts);

    // Whether the selection is shown; off, the current cell still moves but nothing is marked.
    bool HighLight() const { return m_highLight; }
    void setHighLight(bool on);

    // Empties every cell, fixed ones included, and drops cell colours; the size stays.
    void Clear();
    // Adds a row of tab-separated texts at the end, or before row 'index'. A row among the
    // fixed rows is refused (false).
    bool AddItem(const QString& item, int index = -1);
    // Removes a row; the fixed rows and the last data row cannot be removed (false).
    bool RemoveItem(int index);

    // The cell under the mouse at the last press (grid positions; -1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    // Sets the cell under the mouse as a press would (for code that acts for the pointer).
    void setMouseCell(int row, int col)
    {
        m_mouseRow = row;
        m_mouseCol = col;
    }

    // Off while a loop changes many cells, so the grid is repainted once.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // The position of the grid in its control array (several grids of one name), -1 for none.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    static QColor toQColor(qint32 oleColor);
    static qint32 toOleColor(const QColor& color);

Q_SIGNALS:
    void Click();
    void DblClick();
    // The current cell changed (by the user or by code).
    void RowColChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    void applySelectionToView();
    void onCurrentChanged(const QModelIndex& current);
    void onSelectionChanged();
    void applyHeaders();
    void applyColWidth(int col);

    FlexGridModel* m_model = nullptr;
    // Shows the text of the cell where the heading row meets the fixed column.
    QLabel* m_corner = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_index = -1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_redraw = true;
    bool m_syncing = false;
    bool m_highLight = true;
    FillStyle m_fillStyle = FillStyle::Single;
    SelectionMode m_selectionMode = SelectionMode::Free;
    QList<int> m_colWidths;
};
