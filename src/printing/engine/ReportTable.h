#pragma once

// The table a report is building between BeginTable and EndTable (inside the builder only).

#include "ReportBuilder.h"

#include <QHash>
#include <QVariant>

#include <QElapsedTimer>
#include <QList>

#include <array>

struct ReportBuilder::Table
{
    static constexpr int kSettings = static_cast<int>(Tc::PictureAlign) + 1;

    struct Value
    {
        QVariant value;
        int seq = 0; // order of setting: a later setting of a cell, block or column wins
    };
    struct RangeOp
    {
        Tc setting;
        int row1, col1, row2, col2; // vpAll: every row or column
        QVariant value;
        int seq;
    };

    int rows = 0;
    int cols = 0;
    QHash<int, double> colWidth;
    double allColWidth = -1;
    QHash<int, double> rowHeight;
    double allRowHeight = 0;
    // Each cell's own settings, only those made. A cell's text stands in a slot of its own row by
    // row ('stride' slots to a row, the slot's setting order beside it); any other setting, and a
    // text that is not a string, in a list of the cell's own.
    struct Own
    {
        Tc setting;
        Value value;
    };
    struct Text
    {
        QString text;
        int seq = 0;
    };
    QList<Text> texts;
    QHash<qint64, QList<Own>> others;
    int stride = 0;
    std::array<QList<RangeOp>, kSettings> ops;
    int seq = 0;

    qsizetype slot(int row, int col) const
    {
        return row >= 1 && col >= 1 && col <= stride ? static_cast<qsizetype>(row - 1) * stride + (col - 1) : -1;
    }
    Text& textFor(int row, int col)
    {
        if (col > stride) {
            // More columns than the rows were laid out for: the texts move to the wider rows.
            const int wider = qMax(cols, col);
            const qsizetype filled = stride ? texts.size() / stride : 0;
            QList<Text> moved(filled * wider);
            for (qsizetype r = 0; r < filled; ++r) {
                for (int c = 0; c < stride; ++c)
                    moved[r * wider + c] = std::move(texts[r * stride + c]);
            }
            texts = std::move(moved);
            stride = wider;
        }
        const qsizetype at = slot(row, col);
        if (at >= texts.size()) {
            if (texts.capacity() < static_cast<qsizetype>(rows) * stride)
                texts.reserve(static_cast<qsizetype>(rows) * stride);
            texts.resize((at / stride + 1) * stride);
        }
        return texts[at];
    }
    static qint64 key(int row, int col) { return (static_cast<qint64>(row) << 32) | static_cast<quint32>(col); }
    void set(Tc setting, int row, int col, const Value& value)
    {
        const bool text = setting == Tc::Text;
        if (text && value.value.typeId() == QMetaType::QString) {
            textFor(row, col) = {value.value.toString(), value.seq};
            return;
        }
        if (text && slot(row, col) >= 0 && slot(row, col) < texts.size())
            texts[slot(row, col)] = Text();
        QList<Own>& own = others[key(row, col)];
        for (Own& made : own) {
            if (made.setting == setting) {
                made.value = value;
                return;
            }
        }
        own.append({setting, value});
    }
    // Gives back the memory of a row's cells once it is placed.
    void drop(int row)
    {
        const qsizetype first = static_cast<qsizetype>(row - 1) * stride;
        for (qsizetype at = first; at < first + stride && at < texts.size(); ++at)
            texts[at] = Text();
        if (!others.isEmpty()) {
            for (int col = 1; col <= cols; ++col)
                others.remove(key(row, col));
        }
    }

    // The setting in force for one cell, or an invalid value when none was made.
    QVariant resolve(Tc setting, int row, int col) const
    {
        const Value* own = nullptr;
        Value ownText;
        if (setting == Tc::Text) {
            const qsizetype at = slot(row, col);
            if (at >= 0 && at < texts.size() && texts[at].seq > 0) {
                ownText = {texts[at].text, texts[at].seq};
                own = &ownText;
            }
        }
        if (!own && !others.isEmpty()) {
            const auto found = others.constFind(key(row, col));
            if (found != others.constEnd()) {
                for (const Own& made : found.value()) {
                    if (made.setting == setting)
                        own = &made.value;
                }
            }
        }
        const QList<RangeOp>& ranges = ops[static_cast<int>(setting)];
        for (auto op = ranges.crbegin(); op != ranges.crend(); ++op) {
            if (own && op->seq < own->seq)
                break;
            if ((op->row1 == vpAll || (row >= op->row1 && row <= op->row2)) &&
                (op->col1 == vpAll || (col >= op->col1 && col <= op->col2)))
                return op->value;
        }
        return own ? own->value : QVariant();
    }
};

// A cell of a table being laid out: its text broken into lines, its look and its height.
struct ReportTableCell
{
    int row = 0, col = 0, colSpan = 1, rowSpan = 1;
    QStringList lines;
    FontSpec font;
    int align = 0;
    QColor back;
    QImage picture;
    double pictureWidth = 0, pictureHeight = 0;
    int pictureAlign = 0;
    double height = 0; // content with padding
};

// A table being laid out row by row: what EndTable measured once (columns, the base font) and
// where it stands. Rows are measured in groups that no cell spans out of, so a cell spanning
// rows lengthens the last of them before any of them is placed.
struct ReportBuilder::TableRun
{
    std::unique_ptr<Table> table;
    int number = 0;
    int rows = 0, cols = 0;
    int border = 0;
    double left = 0;
    QList<double> widths, offsets;
    FontSpec base;
    QList<bool> covered;
    int next = 1;                     // the next row to place
    int measured = 0;                 // rows measured so far
    QList<QList<ReportTableCell>> group; // cells of rows next .. measured
    QList<double> heights;            // heights of rows next .. measured
    double segmentTop = 0;
    bool keepFlow = true;
    FlowBlock flow;
};
