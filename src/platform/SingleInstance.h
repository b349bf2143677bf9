#pragma once

#include <QString>

#include <functional>
#include <optional>

// One running copy per user and program file. The first copy holds the instance lock (a lock
// file in the user's runtime folder) and answers on a local socket beside it; a later copy asks
// it to bring its windows forward.
namespace SingleInstance {

using Activator = std::function<bool(const QString& prefix)>;

// Takes this user's instance lock of the program and, when it is had, answers later copies at
// once with 'activate' (it restores the windows whose caption begins with the prefix and tells
// whether it found one). False when another live copy holds the lock. Called first thing at
// start, so two copies started at the same moment never both run. Where no lock file can be made
// at all, a copy that answers on the socket counts as the holder.
bool acquire(Activator activate);
// Gives the lock and the socket up (a crashed copy's lock goes with its process).
void release();

// True when another copy of this program answers on the socket.
bool previousInstanceRunning();
// Asks the running copy to restore and raise its top-level windows whose caption begins
// with 'prefix'; true when it found at least one.
bool activatePrevious(const QString& prefix);
// Where a copy runs: the display it shows its windows on (the Wayland or X display name of its
// desktop session, empty without one) and its process.
struct Place
{
    QString display;
    qint64 process = 0;
};
// This program's own place.
Place herePlace();
// The running copy's place, asked on the socket; nothing when no copy answers, or one of a release
// that does not tell it.
std::optional<Place> runningPlace();
// Starts answering later copies; 'activate' restores the windows and tells whether one was found.
void listen(Activator activate);
void stopListening();

} // namespace SingleInstance
