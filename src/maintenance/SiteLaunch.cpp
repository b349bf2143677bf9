/*
 * Splits a launch text into the connection string and the shared data folder by way of
 * ParseLaunchText, and joins the two into such a text again.
 */
#include "SiteLaunch.h"

#include <startup/modWhereDB.h>

#include <QStringList>

SiteLaunch ReadSiteLaunch(const QString& launchText)
{
    const LaunchParts parts = ParseLaunchText(launchText);
    SiteLaunch site{parts.connectString, parts.folderCut ? parts.networkPath : QString()};
    // A masked launch text keeps the folder where the desk's start reads it.
    if (site.networkPath == kMaskedMarker)
        site.networkPath = MaskedDataFolder().value_or(QString());
    return site;
}

QString LaunchTextFor(const QString& connectString, const QString& networkPath)
{
    QStringList kept;
    // Keys are compared trimmed and in any case, so "Server=a; pwd=x;Port=5432" keeps
    // "Server=a;Port=5432"; empty pieces drop out, and the rest stay in their order.
    for (const QString& piece : connectString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = piece.section(QLatin1Char('='), 0, 0).trimmed();
        if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0 &&
            key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) != 0)
            kept << piece.trimmed();
    }
    return QStringLiteral("QRLT") + kept.join(QLatin1Char(';')) + QStringLiteral(";NetworkPath:") + networkPath;
}
