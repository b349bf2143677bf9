#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <vector>

// The cells of a flexible grid (MSFlexGrid), kept compactly: a long list holds hundreds of
// thousands of rows. Each row is one block of memory holding the number kept with it, its texts
// one after the other with where each ends, and the cells that have colours of their own. The
// colours a row was given over its first columns (its status and band colours) are one style
// shared by every row with the same colours, kept by number; only a cell coloured apart from its
// row's style keeps colours of its own. A row with nothing in it holds no block.
//
// Colours are OLE colour values, -1 for none.
class FlexGridRows
{
public:
    struct Colors
    {
        qint32 fore = -1;
        qint32 back = -1;
        bool operator==(const Colors&) const = default;
    };

    FlexGridRows() = default;
    FlexGridRows(const FlexGridRows&) = delete;
    FlexGridRows& operator=(const FlexGridRows&) = delete;
    ~FlexGridRows();

    int rows() const { return int(m_lines.size()); }
    int cols() const { return m_cols; }
    // New rows and columns are empty; cells cut off go with their texts and colours.
    void resize(int rows, int cols);

    QString text(int row, int col) const;
    void setText(int row, int col, QStringView text);
    // The row's texts over every column.
    QStringList texts(int row) const;
    // Sets the row's texts from column 0 on (columns past the list are emptied; texts past the
    // last column are dropped); its colours and number stay.
    void setTexts(int row, const QStringList& texts);

    Colors colors(int row, int col) const;
    void setColors(int row, int col, Colors colors);

    qint64 rowData(int row) const;
    void setRowData(int row, qint64 value);

    // Inserts a row of texts before 'at' (rows() appends), with the colours over its first
    // 'coloredCols' columns and no number.
    void insert(int at, const QStringList& texts, Colors colors, int coloredCols);
    void insert(int at, const QStringList& texts) { insert(at, texts, Colors(), 0); }
    void remove(int at);
    // Empties every cell and drops every colour; the numbers kept with the rows stay.
    void clear();

private:
    // The colours over a row's first columns, shared by every row given the same.
    struct Style
    {
        Colors colors;
        int coloredCols = 0;
        bool operator==(const Style&) const = default;
    };
    friend size_t qHash(const Style& style, size_t seed) noexcept
    {
        return qHashMulti(seed, style.colors.fore, style.colors.back, style.coloredCols);
    }
    struct OwnColors
    {
        qint32 col;
        Colors colors;
    };
    // A row taken apart: views into its block (or another row's texts) until it is put together.
    struct Parts;
    using Block = std::unique_ptr<std::byte[]>;

    Parts partsOf(int row) const;
    // The block of the parts (none for an empty row without a number).
    Block blockOf(const Parts& parts) const;
    quint32 styleOf(Colors colors, int coloredCols);
    const Style& styleAt(int row) const;

    std::vector<Block> m_lines;
    int m_cols = 0;
    // Style 0 is none.
    QList<Style> m_styles{Style{}};
    QHash<Style, quint32> m_styleIds;
};
