#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Loading and saving of the search-grid colours (common/GridColors.h) in the QrSettings table.

// Loads the fifteen settings, each with its default when the key is missing. A value that
// does not convert shows an error box and leaves the later settings as they were.
void LoadGridColors();
// Saves the fifteen settings; a black (0) back colour is stored, and kept, as 1.
void SaveGridColors();

// The fifteen keys, in the order they are saved.
QStringList GridColorSettingKeys();
// The fifteen keys with the texts SaveGridColors stores for the colours in use and the given
// switch; the colour globals stay as they are.
QList<std::pair<QString, QString>> GridColorSettingValues(bool useGridAltColor);
// Turns every black (0) back colour in use into 1, as it is stored.
void KeepBlackBackColorsAsStored();
