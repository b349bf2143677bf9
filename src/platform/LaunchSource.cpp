/*
 * Looks for the launch text afresh at each call; the command line counts only once setArguments
 * has stored it.
 */
#include "LaunchSource.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>

namespace LaunchSource {
namespace {

QStringList g_arguments;

} // namespace

void setArguments(const QStringList& arguments) { g_arguments = arguments; }

QString defaultLaunchText()
{
    const QString folder = AppPaths::dataFolder();
    QDir().mkpath(folder);
    // The file name is appended directly, so the folder text must already end with its separator.
    return QStringLiteral("QRLT") + QStringLiteral("Provider=SQLite;Data Source=") + folder + QStringLiteral("Quorvel.db")
        + QStringLiteral("NetworkPath:") + folder;
}

QString launchText()
{
    const int at = g_arguments.indexOf(QStringLiteral("--launch"));
    // An option in last place has no text: at index 1 of 2 arguments, 1 + 1 < 2 fails and the
    // search goes on.
    if (at >= 0 && at + 1 < g_arguments.size())
        return g_arguments.at(at + 1);
    const QString fromEnvironment = qEnvironmentVariable("QUORVEL_LAUNCH");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QFile file(AppPaths::configFolder() + QStringLiteral("launch.txt"));
    // A file that opens ends the search, even when empty.
    if (file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll()).trimmed();
    return defaultLaunchText();
}

} // namespace LaunchSource
