#pragma once

// Sizes of the floating box that shows the whole text of a result-grid cell, in twips.
struct DetailBoxSize
{
    int width = 0;
    int height = 0;
};

// The box for a cell whose text measures textTwips: one line up to 6000 wide, else 6000 wide
// and 210 higher for each 6000 of text (rounded half to even). A Description cell of the
// Logbook list always gets the large box.
DetailBoxSize DetailBoxTwips(double textTwips, bool descriptionCell);
// Whether a cell's text is cut off by its column (it needs 100 twips of margin).
bool DetailBoxNeeded(double textTwips, int columnWidthTwips);
