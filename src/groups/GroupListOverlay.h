#pragma once

// The box that shows the whole text of a groups-list cell cut off by its column. All values
// in twips, positions relative to the window.
struct GroupOverlayBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Whether a cell's text (its width measured in the window's font) is cut off by its column.
bool GroupOverlayNeeded(double textTwips, int columnWidthTwips);
// One line up to 6600 wide; a longer text gets 6600 and 210 more for each 6600 of text
// (rounded half to even). The box starts 120 right of the cell's left edge unless it would
// then pass the grid's right part, where it ends at the same place instead; its top is 30
// above the cell's.
GroupOverlayBox GroupCellOverlay(double textTwips, int gridLeft, int gridTop, int gridWidth, int cellLeft, int cellTop);
