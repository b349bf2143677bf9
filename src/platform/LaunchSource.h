#pragma once

#include <QString>
#include <QStringList>

// Stand-in for the outside start-up component: hands the launch text to the start procedure.
// The text comes from the first of: the command-line option "--launch TEXT", the environment
// variable QUORVEL_LAUNCH, the file launch.txt in the configuration folder. Without any, the
// embedded default is built: a four-character prefix, an SQLite connection string on the
// data folder's Quorvel.db, "NetworkPath:" and the data folder (created when missing).
namespace LaunchSource {

void setArguments(const QStringList& arguments);
QString launchText();
QString defaultLaunchText();

} // namespace LaunchSource
