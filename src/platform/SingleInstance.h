#pragma once

#include <QString>

#include <functional>

// One running copy per user and program file. The first copy listens on a local
// socket; a later copy asks it to bring its windows forward.
namespace SingleInstance {

// True when another copy of this program already runs for this user.
bool previousInstanceRunning();
// Asks the running copy to restore and raise its top-level windows whose caption begins
// with 'prefix'; true when it found at least one.
bool activatePrevious(const QString& prefix);
// Starts answering later copies; 'activate' restores the windows and tells whether one was found.
void listen(std::function<bool(const QString& prefix)> activate);
void stopListening();

} // namespace SingleInstance
