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

// The floating box over the Profiles list, in twips of the window. 'cellLeft' is the cell's left
// edge in the grid, 'cellTop' the cell's top in the window and 'gridWidth' the grid's width.
// Column 6 (the chosen content) gets a box of 6000 by 2400 at 5505 from the left, its top at
// most 5400; other columns the box of DetailBoxTwips 120 to the right of the cell's edge, moved
// left so that it stays within the grid's width less 6660.
struct ProfilerDetailBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
ProfilerDetailBox ProfilerDetailBoxTwips(double textTwips, int col, int cellLeft, int cellTop, int gridWidth);
// Whether a Profiles list cell's text is cut off: wider than the cell less 72 twips.
bool ProfilerCellCutOff(double textTwips, int columnWidthTwips);
