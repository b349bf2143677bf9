#pragma once

#include <platform/ProgramState.h>

#include <QString>
#include <QVariantList>

#include <optional>

// Program start, the database connections and the schema probes.

// The launch text cut by positions: four unused characters, the connection string up to
// "NetworkPath:", the folder up to and including the last "/" (the whole rest without one).
struct LaunchParts
{
    bool hasMarker = false;     // "NetworkPath:" was found
    bool connectionCut = false; // the connection string could be cut
    bool folderCut = false;     // the folder could be cut
    QString connectString;
    QString networkPath;
};
LaunchParts ParseLaunchText(const QString& launchText);
// The text after the last "/" of the launch text (the site-key cipher text).
QString LaunchSiteKeyPart(const QString& launchText);
// The data folder a masked launch text leaves to the machine's registry (its "Location" value),
// cut at 1,024 characters and at a NUL; none when the value is missing.
std::optional<QString> MaskedDataFolder();

inline const QString kMaskedMarker = QStringLiteral("Davazaze Masked");

// Opens gMainConnection (and gCommonConnection when the common contacts or events option
// is on), brings the schema up to date and loads the options.
// 0 success, 1 main not open, 2 common not open, 99 run-time error, else GetGlobalValues' code.
qint32 OpenDatabase();
// Starts OpenDatabase's look at the database file already there on a thread of its own, to run
// while the main window is built; OpenDatabase then takes what it found.
void LookAtDatabaseAhead();
void CloseDatabase();
bool TableExists(const QString& tableName);
// The parameter list of a command stands in for the ADO command's parameters.
void ClearParameters(QVariantList& parameters);
QString ConvertSQLBooleans(const QString& sql);
// The user's work folder, never the program folder: the folder named by the initials in the
// network data folder, made when missing, the group's (2770) where the desks' group shares that
// folder and the user's alone (0700) elsewhere; initials with a path separator or "..", a link of
// that name, or a folder this account may not write, get the user's own data folder instead.
void SetWorkAreaPath();
// A route service is named in site.ini ([Map] RouteService): the contact printouts make route maps.
bool IsMapPointInstalled();
QString GetMapPointDataPath();

// The last failure of OpenDatabase (gLastErrorNumber, gLastErrorDescription, gOpenFailureTold) is
// kept in gDatabase, platform/ProgramState.h.
// The engine a connection string names ("SQLite", "PostgreSQL"), for the words of a message; empty
// for a string that names none.
QString DatabaseEngineOf(const QString& connectString);

// The splash is a window; start-up data code only asks for it to go.
void ReleaseMainSplash();
void SetMainSplashReleaser(void (*releaser)());

// Probes whether a folder accepts a new file the way the original did with "Test.txt":
// false only for a path or access error (error 75).
bool ProbeFolderWritable(const QString& folder);
