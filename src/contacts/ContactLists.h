#pragma once

#include <QStringList>

// The distinct cities of the contacts, in order, for the city lists of the search windows.
QStringList GetCityNames();
