#pragma once

#include "CardRevealCaller.h"

class QWidget;

// What the windows that hold stored cards do to reveal them: test the user's rights, then
// show the reveal window modally.

// The decrypt buttons of the logbook entry window ("L" and its LogID) and of the disposed
// lost-and-found item window ("F" and its ItemID). An unsaved record (id below 1) is refused.
void OpenShowEncCC(const CardHandOff& handOff, QWidget* parent);
// The profile cards of the logbook entry window.
void OpenShowEncCCP(ProfileCardCaller& caller, QWidget* parent);
