#include "PhotoFolder.h"

#include <platform/ProgramState.h>

#include <QDir>

QString PhotoFolder()
{
    return gNetworkPath + QStringLiteral("FoundImages/");
}

QStringList PhotoPatterns()
{
    return {QStringLiteral("*.bmp"),  QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
            QStringLiteral("*.tif"),  QStringLiteral("*.tiff"), QStringLiteral("*.ico"), QStringLiteral("*.cur"),
            QStringLiteral("*.wmf"), QStringLiteral("*.emf")};
}

QStringList PhotoFiles(const QString& folder)
{
    QDir dir(folder);
    return dir.entryList(PhotoPatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
}
