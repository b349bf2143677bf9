/*
 * Decides whether a cell's text needs the overlay box and works out the box's size and place.
 */
#include "GroupListOverlay.h"

#include <platform/VbCompat.h>

namespace {
constexpr int kWideBox = 6600;
constexpr int kRightPart = 6660;
constexpr int kLineHeight = 285;
constexpr int kMoreLineHeight = 210;
constexpr int kTextMargin = 300;
constexpr int kCellMargin = 72;
} // namespace

bool GroupOverlayNeeded(double textTwips, int columnWidthTwips)
{
    return textTwips > columnWidthTwips - kCellMargin;
}

GroupOverlayBox GroupCellOverlay(double textTwips, int gridLeft, int gridTop, int gridWidth, int cellLeft, int cellTop)
{
    GroupOverlayBox box;
    const int width = Vb::CInt(textTwips + kTextMargin);
    if (width <= kWideBox) {
        box.width = width;
        box.height = kLineHeight;
    } else {
        box.width = kWideBox;
        // A text of 9900 gives a width of 10200; 10200 / 6600 is about 1.55, rounded to 2, so the
        // height is 285 + 420 = 705.
        box.height = kLineHeight + kMoreLineHeight * Vb::CInt(static_cast<double>(width) / kWideBox);
    }
    const int left = cellLeft + 120;
    // In a grid 10000 wide the limit is 3340. Past it, a box 2000 wide starts at 3340 + 4600 =
    // 7940 and ends at 9940, where a full-width box would end.
    box.left = gridLeft + (left <= gridWidth - kRightPart ? left : gridWidth - kRightPart + (kWideBox - box.width));
    box.top = gridTop + cellTop - 30;
    return box;
}
