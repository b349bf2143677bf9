#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {
namespace {

QString xdg(const char* variable, const QString& fallbackBelowHome)
{
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = QDir::homePath() + fallbackBelowHome;
    return withSlash(base);
}

} // namespace

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString configFolder()
{
    return xdg("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("Tolvane/Quorvel/");
}

QString dataFolder()
{
    return xdg("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("Tolvane/Quorvel/");
}

QString userSettingsFolder()
{
    return configFolder();
}

QString allUsersFolder()
{
    return dataFolder() + QStringLiteral("AllUsers/");
}

QString runtimeFolder()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return withSlash(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QString programFolder()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace AppPaths
