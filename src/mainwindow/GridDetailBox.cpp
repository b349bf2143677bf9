#include "GridDetailBox.h"

#include <platform/VbCompat.h>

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
