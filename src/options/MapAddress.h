#pragma once

#include <QString>

// One point of a map: a name and its address. The property's own point is kept as named texts
// (GlobalString MapName, MapAddress, MapCity, MapState and MapPostalCode).
struct MapAddress
{
    QString name;
    QString address;
    QString city;
    QString state;
    QString postalCode;
};

// The property's point as stored; empty texts where none is.
MapAddress GetPropertyAddress();
// Writes the property's point into the five existing rows, all or none. False after the box
// "Occurred at:  UpdateMapName of Module modDatabase".
bool UpdateMapName(const MapAddress& address);
