#include "GridDetailBox.h"

#include <platform/VbCompat.h>

#include <algorithm>

namespace {
constexpr int kBoxWidth = 6000;
constexpr int kLineHeight = 285;
constexpr int kMoreLineHeight = 210;
constexpr int kDescriptionHeight = 2400;
} // namespace

DetailBoxSize DetailBoxTwips(double textTwips, bool descriptionCell)
{
    if (descriptionCell)
        return {kBoxWidth, kDescriptionHeight};
    const int width = Vb::CInt(textTwips + 300);
    if (width <= kBoxWidth)
        return {width, kLineHeight};
    const int lines = Vb::CInt(static_cast<double>(width) / kBoxWidth);
    return {kBoxWidth, kLineHeight + kMoreLineHeight * lines};
}

bool DetailBoxNeeded(double textTwips, int columnWidthTwips)
{
    return textTwips + 100 > columnWidthTwips;
}

ProfilerDetailBox ProfilerDetailBoxTwips(double textTwips, int col, int cellLeft, int cellTop, int gridWidth)
{
    if (col == 6)
        return {5505, std::min(cellTop, 5400), kBoxWidth, kDescriptionHeight};
    const DetailBoxSize size = DetailBoxTwips(textTwips, false);
    int left = cellLeft + 120;
    if (left > gridWidth - 6660)
        left = gridWidth - 6660 + (kBoxWidth - size.width);
    return {left, cellTop, size.width, size.height};
}

bool ProfilerCellCutOff(double textTwips, int columnWidthTwips)
{
    return textTwips > columnWidthTwips - 72;
}
