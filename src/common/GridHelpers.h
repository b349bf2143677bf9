#pragma once

class MSFlexGrid;

// Paints the alternating back colours (gGridAltColor1 on even rows, gGridAltColor2 on odd)
// on every row below the header row. The logbook result grid (grdSearch, index 2) bands
// only when gUseGridAltColor is on; other grids always band. Leaves the last row current.
void RedrawRowColors(MSFlexGrid* grid);
