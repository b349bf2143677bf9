#pragma once

// The table a report is building between BeginTable and EndTable (inside the builder only).

#include "ReportBuilder.h"

#include <QHash>
#include <QVariant>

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
    QHash<qint64, std::array<Value, kSettings>> cells;
    QList<RangeOp> ops;
    int seq = 0;

    static qint64 key(int row, int col) { return (static_cast<qint64>(row) << 32) | static_cast<quint32>(col); }

    // The setting in force for one cell, or an invalid value when none was made.
    QVariant resolve(Tc setting, int row, int col) const
    {
        const Value* own = nullptr;
        const auto found = cells.constFind(key(row, col));
        if (found != cells.constEnd() && found.value()[static_cast<int>(setting)].seq > 0)
            own = &found.value()[static_cast<int>(setting)];
        for (auto op = ops.crbegin(); op != ops.crend(); ++op) {
            if (own && op->seq < own->seq)
                break;
            if (op->setting == setting && (op->row1 == vpAll || (row >= op->row1 && row <= op->row2)) &&
                (op->col1 == vpAll || (col >= op->col1 && col <= op->col2)))
                return op->value;
        }
        return own ? own->value : QVariant();
    }
};
