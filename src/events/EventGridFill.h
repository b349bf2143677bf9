#pragma once

#include "EventSearch.h"

class MSFlexGrid;

// Fills the Events grid (13 columns, one heading row) with the search's list, painting
// suspended. With 'firstScreenRows' above 0 a long list first shows that many events at once,
// then the whole list replaces them. The result's row is selected from column 0 to 3. Returns
// the result of the whole list; after a refusal or a failure the grid keeps only its heading row
// (a failure of the whole list after a first screen leaves that screen).
EventSearchResult FillEventGrid(MSFlexGrid* grid, EventSearch search, int firstScreenRows);
