#pragma once

#include <QString>

class QWidget;

// Saves a picture of the window as <shots folder>/<name>.png for looking at it; the folder
// is QUORVEL_SHOTS or "shots" in the build tree. Returns the file written.
QString SaveWindowShot(QWidget* window, const QString& name);

// The same for the window as it stands on the desk's screen: the picture is the whole screen,
// the window at its place and the task bar along the bottom.
QString SaveDeskShot(QWidget* window, const QString& name);
