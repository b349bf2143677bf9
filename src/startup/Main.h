#pragma once

#include <platform/SingleInstance.h>

#include <QString>

#include <functional>

// The start procedure: locale, launch text, masked mode, single instance, self-update
// hand-off and splash. The caller shows the main window when it answers ShowMainWindow.
enum class StartOutcome { ShowMainWindow, EndProgram };

struct ProgramIdentity
{
    QString name;   // program file name without extension, e.g. "Kestal"
    QString folder; // program folder, ending with "/"
};

struct StartOptions
{
    ProgramIdentity identity;
    QString launchText;
    int splashPauseMs = 1000;
    // Another copy holds the instance lock (SingleInstance::acquire, taken before anything else).
    bool otherCopyRunning = false;
    // Starts an outside program without a shell; true when it started.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // Work started on a thread of its own once the launch text is taken and the program goes on to
    // its main window, before the splash's pause, so that it runs while the splash is up (the look
    // at the database file).
    std::function<void()> startAhead;
    // Work done on this thread during the splash's pause, which lasts its whole time all the same
    // (what the main window's first drawing reads from the disk); not done without a splash.
    std::function<void()> duringPause;
};

StartOutcome Main(const StartOptions& options);

// What a copy started while another copy of the same account runs says before it ends: that the
// program runs already, and where when the running copy told it (its display and process).
QString AlreadyRunningText(const QString& programName, const std::optional<SingleInstance::Place>& running);

// The caption prefix of the main window of a program file ("The Quorvel", "The QR Maintenance").
QString CaptionPrefix(const QString& programName);
