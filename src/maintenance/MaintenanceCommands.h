#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The maintenance program's commands, given on its command line in place of its usual start; they
// work on the database and the shared data folder the workstation's launch text names:
//   --copy-database [--from TEXT] [--to TEXT]  the window that copies the database into an empty one
//   --backup [FOLDER]                          a backup of the site into a new folder
//   --restore [FOLDER]                         the backup in the folder checked, then restored
// A folder not given is chosen through the prompt layer. Nothing when 'program' is not the
// maintenance program or the arguments name no command: the program then starts as usual.
// Otherwise the command's exit code (0 when it did its work).
std::optional<int> RunMaintenanceCommand(const QString& program, const QStringList& arguments,
                                         const QString& launchText);
