#pragma once

#include <QString>
#include <QStringList>

// The photo folder shared by found items and guest profiles: "FoundImages" in the network
// data folder.
QString PhotoFolder();

// The name patterns of the picture kinds the folder holds ("*.bmp", "*.jpg", ...).
QStringList PhotoPatterns();

// The picture files of the folder (bmp, gif, jpg, jpeg, tif, tiff, ico, cur, wmf, emf, any
// letter case), by name.
QStringList PhotoFiles(const QString& folder);
