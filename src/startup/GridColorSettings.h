#pragma once

// Loading and saving of the search-grid colours (common/GridColors.h) in the QrSettings table.

// Loads the fifteen settings, each with its default when the key is missing. A value that
// does not convert shows an error box and leaves the later settings as they were.
void LoadGridColors();
// Saves the fifteen settings; a black (0) back colour is stored, and kept, as 1.
void SaveGridColors();
