#pragma once

#include <platform/ProgramState.h>
#include <printing/engine/PrintOptions.h>

#include <QDate>
#include <QString>

// The main window's share of the program-wide state (read by other areas too).

// The all-users settings folder gCommonSettingsPath is kept with the other folders in gDatabase
// (platform/ProgramState.h).
// The selected main tab: 0 Contacts, 1 Events, 2 Logbook, 3 Messages, 4 Others, 5 Profiles, 6 Administration.
inline int gCurrentTab = 0;
