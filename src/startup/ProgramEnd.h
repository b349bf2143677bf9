#pragma once

#include <functional>

// Ending the program from deep inside a handler (a lock-out, a refused password change).
// The default closes the database and asks the application's event loops to finish; tests install their own
// handler to observe the request.

void EndProgram();
// True once EndProgram has been called in this run; handlers stop their work then.
bool ProgramEndRequested();
// Installs the handler and forgets earlier requests; an empty function restores the default.
void SetProgramEndHandler(std::function<void()> handler);
