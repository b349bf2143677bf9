/*
 * Packs each grid row into one memory block and repacks the whole row when its content changes. A
 * setter takes the row apart with partsOf, which gives views into the block, alters those parts
 * and stores what blockOf builds from them; readers such as text and colors pick their value
 * straight from the block. Blocks name their style only by its index in m_styles, so the two have
 * to stay in step. Row arguments index m_lines unchecked, so callers keep them from 0 to below
 * rows().
 */
#include "FlexGridRows.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// The start of a row's block; then the end of each text (quint32, counted in characters from the
// first text's start), the cells with colours of their own (OwnColors), and the texts.
struct Head
{
    qint64 rowData = 0;
    quint32 style = 0;
    // Counts the texts up to the last one that is not empty, so it can be smaller than the column
    // count.
    quint16 texts = 0;
    quint16 ownColors = 0;
};
// The fields fill 8 + 4 + 2 + 2 bytes without padding, and the text ends follow directly.
static_assert(sizeof(Head) == 16);

constexpr size_t kEndSize = sizeof(quint32);

Head headOf(const std::byte* block)
{
    Head head;
    std::memcpy(&head, block, sizeof head);
    return head;
}

// Each end is also the start of the next text: "AB", "" and "C" have the ends 2, 2 and 3.
quint32 endAt(const std::byte* block, int text)
{
    quint32 end = 0;
    std::memcpy(&end, block + sizeof(Head) + size_t(text) * kEndSize, sizeof end);
    return end;
}

} // namespace

// The views are valid only while the block or strings they came from live, so blockOf must run
// before those go.
struct FlexGridRows::Parts
{
    qint64 rowData = 0;
    quint32 style = 0;
    QVarLengthArray<QStringView, 24> texts;
    QVarLengthArray<OwnColors, 4> own;
};

namespace {

size_t ownColorsOffset(const Head& head)
{
    return sizeof(Head) + size_t(head.texts) * kEndSize;
}

// Where the texts start; the class's own colours entry (private to it) given by the caller.
template <typename OwnColors> size_t textOffset(const Head& head)
{
    // With 3 texts and 1 own colours entry this is 16 + 3 * 4 + 1 * 12 = 40. Each part is a
    // multiple of 4 bytes, which keeps the texts aligned for QChar.
    return ownColorsOffset(head) + size_t(head.ownColors) * sizeof(OwnColors);
}

} // namespace

FlexGridRows::~FlexGridRows() = default;

FlexGridRows::Parts FlexGridRows::partsOf(int row) const
{
    Parts parts;
    const std::byte* block = m_lines[size_t(row)].get();
    if (!block)
        return parts;
    const Head head = headOf(block);
    parts.rowData = head.rowData;
    parts.style = head.style;
    parts.own.resize(head.ownColors);
    if (head.ownColors > 0)
        std::memcpy(parts.own.data(), block + ownColorsOffset(head), head.ownColors * sizeof(OwnColors));
    const auto* chars = reinterpret_cast<const QChar*>(block + textOffset<OwnColors>(head));
    quint32 start = 0;
    for (int i = 0; i < head.texts; ++i) {
        const quint32 end = endAt(block, i);
        parts.texts.append(QStringView(chars + start, qsizetype(end - start)));
        start = end;
    }
    return parts;
}

FlexGridRows::Block FlexGridRows::blockOf(const Parts& parts) const
{
    // Trailing empty texts are not stored, since readers take a column past the count as empty. A
    // row whose last content is removed can so lose its block.
    qsizetype texts = parts.texts.size();
    while (texts > 0 && parts.texts[texts - 1].isEmpty())
        --texts;
    if (texts == 0 && parts.rowData == 0 && parts.style == 0 && parts.own.isEmpty())
        return nullptr;
    size_t chars = 0;
    for (qsizetype i = 0; i < texts; ++i)
        chars += size_t(parts.texts[i].size());
    Head head;
    head.rowData = parts.rowData;
    head.style = parts.style;
    head.texts = quint16(texts);
    head.ownColors = quint16(parts.own.size());
    const size_t start = textOffset<OwnColors>(head);
    Block block = std::make_unique_for_overwrite<std::byte[]>(start + chars * sizeof(QChar));
    std::memcpy(block.get(), &head, sizeof head);
    if (!parts.own.isEmpty())
        std::memcpy(block.get() + ownColorsOffset(head), parts.own.data(), parts.own.size() * sizeof(OwnColors));
    quint32 end = 0;
    for (qsizetype i = 0; i < texts; ++i) {
        const QStringView text = parts.texts[i];
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.isEmpty())
            std::memcpy(block.get() + start + end * sizeof(QChar), text.data(), size_t(text.size()) * sizeof(QChar));
        end += quint32(text.size());
        std::memcpy(block.get() + sizeof(Head) + size_t(i) * kEndSize, &end, sizeof end);
    }
    return block;
}

quint32 FlexGridRows::styleOf(Colors colors, int coloredCols)
{
    if (coloredCols <= 0 || colors == Colors{})
        return 0;
    const Style style{colors, coloredCols};
    if (const auto found = m_styleIds.constFind(style); found != m_styleIds.cend())
        return *found;
    // Ids are indexes into m_styles and start at 1, as entry 0 is the style without colours. The
    // same colours over another number of columns make a separate style.
    const auto id = quint32(m_styles.size());
    m_styles.append(style);
    m_styleIds.insert(style, id);
    return id;
}

const FlexGridRows::Style& FlexGridRows::styleAt(int row) const
{
    const std::byte* block = m_lines[size_t(row)].get();
    return m_styles.at(block ? headOf(block).style : 0);
}

void FlexGridRows::resize(int rows, int cols)
{
    // Only narrowing touches the blocks: cells left in them would show again after a later
    // widening.
    if (cols < m_cols) {
        for (int row = 0; row < int(m_lines.size()); ++row) {
            if (!m_lines[size_t(row)])
                continue;
            Parts parts = partsOf(row);
            // A copy, as styleOf below may append to m_styles and move its entries.
            const Style style = m_styles.at(parts.style);
            const auto cut = [cols](const OwnColors& own) { return own.col >= cols; };
            if (parts.texts.size() <= cols && style.coloredCols <= cols &&
                std::none_of(parts.own.begin(), parts.own.end(), cut))
                continue;
            if (parts.texts.size() > cols)
                parts.texts.resize(cols);
            parts.own.erase(std::remove_if(parts.own.begin(), parts.own.end(), cut), parts.own.end());
            // A style over 5 columns cut to 3 becomes the one with the same colours over 3; cut to
            // 0 it becomes style 0.
            parts.style = styleOf(style.colors, std::min(style.coloredCols, cols));
            m_lines[size_t(row)] = blockOf(parts);
        }
    }
    m_cols = cols;
    m_lines.resize(size_t(std::max(rows, 0)));
}

QString FlexGridRows::text(int row, int col) const
{
    const std::byte* block = m_lines[size_t(row)].get();
    if (!block)
        return {};
    const Head head = headOf(block);
    if (col >= head.texts)
        return {};
    const quint32 start = col == 0 ? 0 : endAt(block, col - 1);
    const quint32 end = endAt(block, col);
    if (end == start)
        return {};
    const auto* chars = reinterpret_cast<const QChar*>(block + textOffset<OwnColors>(head));
    return QString(chars + start, qsizetype(end - start));
}

void FlexGridRows::setText(int row, int col, QStringView text)
{
    Parts parts = partsOf(row);
    if (parts.texts.size() <= col) {
        if (text.isEmpty())
            return;
        // Appended one by one: a resize would leave the new views unset.
        while (parts.texts.size() <= col)
            parts.texts.append(QStringView());
    }
    parts.texts[col] = text;
    // The new block is complete before the assignment frees the old one, which the unchanged views
    // still point into.
    m_lines[size_t(row)] = blockOf(parts);
}

QStringList FlexGridRows::texts(int row) const
{
    QStringList texts;
    texts.reserve(m_cols);
    for (int col = 0; col < m_cols; ++col)
        texts.append(text(row, col));
    return texts;
}

void FlexGridRows::setTexts(int row, const QStringList& texts)
{
    Parts parts = partsOf(row);
    parts.texts.clear();
    for (qsizetype col = 0; col < texts.size() && col < m_cols; ++col)
        parts.texts.append(texts.at(col));
    m_lines[size_t(row)] = blockOf(parts);
}

FlexGridRows::Colors FlexGridRows::colors(int row, int col) const
{
    const std::byte* block = m_lines[size_t(row)].get();
    if (!block)
        return {};
    const Head head = headOf(block);
    // Own colours override the style, so they are looked up first; the entries are in no column
    // order.
    for (int i = 0; i < head.ownColors; ++i) {
        OwnColors own;
        std::memcpy(&own, block + ownColorsOffset(head) + size_t(i) * sizeof(OwnColors), sizeof own);
        if (own.col == col)
            return own.colors;
    }
    const Style& style = m_styles.at(head.style);
    return col < style.coloredCols ? style.colors : Colors{};
}

// Keeps at most one own entry per column, and adds none that equals what the style gives. Removing
// the colours of a cell inside the style's columns therefore stores an entry of -1 and -1 that
// hides the style there. Colouring columns 0, 1 and 2 alike in that order moves the row through
// styles over 1, 2 and 3 columns and adds no own entry.
void FlexGridRows::setColors(int row, int col, Colors colors)
{
    Parts parts = partsOf(row);
    const Style style = m_styles.at(parts.style);
    const bool inStyle = col < style.coloredCols;
    // What the cell shows without colours of its own.
    const Colors byStyle = inStyle ? style.colors : Colors{};
    auto own = std::find_if(parts.own.begin(), parts.own.end(), [col](const OwnColors& o) { return o.col == col; });
    if (own != parts.own.end()) {
        if (colors == byStyle)
            parts.own.erase(own);
        else
            own->colors = colors;
    } else if (colors == byStyle) {
        return;
    } else if (col == style.coloredCols && (style.coloredCols == 0 || colors == style.colors)) {
        // A row coloured cell by cell from its first column keeps one style, as if given at once.
        parts.style = styleOf(colors, col + 1);
    } else {
        parts.own.append(OwnColors{col, colors});
    }
    m_lines[size_t(row)] = blockOf(parts);
}

qint64 FlexGridRows::rowData(int row) const
{
    const std::byte* block = m_lines[size_t(row)].get();
    return block ? headOf(block).rowData : 0;
}

void FlexGridRows::setRowData(int row, qint64 value)
{
    Parts parts = partsOf(row);
    if (parts.rowData == value)
        return;
    parts.rowData = value;
    m_lines[size_t(row)] = blockOf(parts);
}

// Takes 'at' from 0 to rows(). Later rows move down by their pointers alone, their blocks
// unchanged.
void FlexGridRows::insert(int at, const QStringList& texts, Colors colors, int coloredCols)
{
    Parts parts;
    for (qsizetype col = 0; col < texts.size() && col < m_cols; ++col)
        parts.texts.append(texts.at(col));
    parts.style = styleOf(colors, std::min(coloredCols, m_cols));
    m_lines.insert(m_lines.begin() + at, blockOf(parts));
}

void FlexGridRows::remove(int at)
{
    m_lines.erase(m_lines.begin() + at);
}

void FlexGridRows::clear()
{
    for (int row = 0; row < int(m_lines.size()); ++row) {
        if (!m_lines[size_t(row)])
            continue;
        Parts kept;
        kept.rowData = rowData(row);
        // A row whose number is 0 loses its block here.
        m_lines[size_t(row)] = blockOf(kept);
    }
    // The remaining blocks now all use style 0, so the list can start over. The id map has to go
    // with it, or styleOf would return indexes past the list's end.
    m_styles = {Style{}};
    m_styleIds.clear();
}
