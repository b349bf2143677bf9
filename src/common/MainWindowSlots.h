#pragma once

#include <QString>

// Hand-over values between the main window and the small modal questions it asks.
// The main window's hidden txtFakeMsgBox shows this text: the card question and the
// waiting-messages question write "Yes" or "No" here; the caller reads it after the
// modal show and empties it. The main window's timer writes the number of due messages
// here before showing the waiting-messages question.
inline QString gTxtFakeMsgBox;
