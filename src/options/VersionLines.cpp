#include "VersionLines.h"

ProgramVersion CurrentProgramVersion()
{
    return {QUORVEL_VERSION_MAJOR, QUORVEL_VERSION_MINOR, QUORVEL_VERSION_PATCH};
}

QString BuildTag()
{
    return QStringLiteral("(Qt6)");
}

namespace {

QString suffix(bool cardScreening, bool enhancedEncryption, const QString& gap)
{
    if (enhancedEncryption)
        return gap + QStringLiteral("ve");
    return cardScreening ? gap + QStringLiteral("e") : QString();
}

} // namespace

QString HeadingVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption)
{
    return QStringLiteral("SQL Server Version ") + QString::number(version.major) + QLatin1Char('.') +
           QString::number(version.minor) + QLatin1Char('.') +
           QStringLiteral("%1").arg(version.revision, 3, 10, QLatin1Char('0')) +
           suffix(cardScreening, enhancedEncryption, QStringLiteral("  -  "));
}

QString AboutVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption)
{
    return QStringLiteral("SQL Server Version: ") + QString::number(version.major) + QLatin1Char('.') +
           QString::number(version.minor) + QLatin1Char('.') + QString::number(version.revision) +
           suffix(cardScreening, enhancedEncryption, QStringLiteral(" - "));
}
