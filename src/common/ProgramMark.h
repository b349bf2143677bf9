#pragma once

#include <QFont>

// The font of the program's mark in every window's icon (SetFormIcon), for a start that loads it
// ahead of the first window.
QFont ProgramMarkFont();
