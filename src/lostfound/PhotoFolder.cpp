#include "PhotoFolder.h"

#include <platform/ProgramState.h>

#include <QDir>

QString PhotoFolder()
{
    return gNetworkPath + QStringLiteral("FoundImages/");
}

QStringList PhotoFiles(const QString& folder)
{
    const QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                               QStringLiteral("*.tif"), QStringLiteral("*.ico"), QStringLiteral("*.cur"),
                               QStringLiteral("*.wmf"), QStringLiteral("*.emf")};
    QDir dir(folder);
    return dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
