#pragma once

#include <platform/ProgramState.h>

#include <QString>

// The switches between the main window's timer and the message centre. The About window's switch
// that stops the timer's message checks (gMessengerOff) is the session's, in platform/ProgramState.h.

// Set by the message pop-up when the user asks it to stop presenting; the timer clears it. A global
// because the pop-up is closed by then and the timer's next check is the one that reads it.
inline bool gStopMessenger = false;
// Full path of the message page the message-page editor works on; set before the editor is shown
// (the editor opens through the main window's feature-window table, which passes no argument).
inline QString gMsgCenterFile;
