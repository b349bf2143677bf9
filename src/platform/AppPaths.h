#pragma once

#include <QString>

// The folders of this platform that stand in for the Windows ones. Every folder
// text ends with "/", the way the system's folder globals end with a separator.
namespace AppPaths {

// $XDG_CONFIG_HOME/Tolvane/Quorvel/ : launch.txt, registry.ini, site.ini.
QString configFolder();
// $XDG_DATA_HOME/Tolvane/Quorvel/ : the embedded database and the network data folder of a single desk.
QString dataFolder();
// The per-user application-data folder (QrSettings.ini lives here): $XDG_CONFIG_HOME/Tolvane/Quorvel/.
QString userSettingsFolder();
// The all-users application-data folder (skins): $XDG_DATA_HOME/Tolvane/Quorvel/AllUsers/.
QString allUsersFolder();
// The user's runtime folder ($XDG_RUNTIME_DIR, else one the platform makes for the user, mode
// 0700): the instance lock and the single-instance socket.
QString runtimeFolder();
// The user's documents folder (the desktop's XDG documents folder), or the home folder when the
// user has none: where files the user asks for are proposed.
QString documentsFolder();
// The folder of the running program, and its file name without extension ("Kestal").
QString programFolder();
QString programName();

// Appends "/" unless the text already ends with one.
QString withSlash(const QString& folder);

} // namespace AppPaths
