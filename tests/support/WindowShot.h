#pragma once

#include <QString>

class QWidget;

// Whether pictures are kept. QUORVEL_SHOTS=none keeps none where nobody looks at them (CI reads
// only the tests' outcome; encoding them was more than half the caption sweep's time); the
// windows are drawn for them all the same.
bool ShotsKept();

// Saves a picture of the window as <shots folder>/<name>.png for looking at it; the folder
// is QUORVEL_SHOTS or "shots" in the build tree. Returns the picture's file.
QString SaveWindowShot(QWidget* window, const QString& name);

// The same for the window as it stands on the desk's screen: the picture is the whole screen,
// the window at its place and the task bar along the bottom.
QString SaveDeskShot(QWidget* window, const QString& name);
