#pragma once

#include <QString>

// The switches between the main window's timer and the message centre.

// The About window's switch that stops the timer's message checks until the next logon or log-off.
inline bool gMessengerOff = false;
// Set by the message pop-up when the user asks it to stop presenting; the timer clears it.
inline bool gStopMessenger = false;
// Full path of the message page the message-page editor works on; set before the editor is shown.
inline QString gMsgCenterFile;
