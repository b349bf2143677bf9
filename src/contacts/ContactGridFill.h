#pragma once

#include "ContactSearch.h"

class MSFlexGrid;

// Fills the Contacts grid (14 columns, one heading row) with the search's list, painting
// suspended. With 'firstScreenRows' above 0 a long list first shows that many contacts at once,
// then the whole list replaces them. The heading of column 5 follows the sort, and the result's
// row is selected over every column. Returns the result of the whole list; after a refusal or
// a failure the grid keeps only its heading row.
ContactSearchResult FillContactGrid(MSFlexGrid* grid, ContactSearch search, int firstScreenRows);
