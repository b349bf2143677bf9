#pragma once

#include <QString>

// The site's database and shared data folder as this workstation's launch text names them, for the
// maintenance program's commands, which work on them without starting the desk.
struct SiteLaunch
{
    QString connectString;
    QString networkPath; // ends with "/"; empty when the launch text names none
};
SiteLaunch ReadSiteLaunch(const QString& launchText);

// A launch text naming the database and the shared data folder, without the connection's password
// (libpq then reads PGPASSWORD or ~/.pgpass), for the text a site gives its workstations.
QString LaunchTextFor(const QString& connectString, const QString& networkPath);
