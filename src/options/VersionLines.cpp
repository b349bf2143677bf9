/*
 * Turns the build's version numbers, the database engine and two program flags into one line of
 * text. The caller fetches the engine text with DatabaseEngineText first and hands it to a line
 * builder, so the builders themselves ask the database nothing and treat an empty engine text as
 * nothing to show.
 */
#include "VersionLines.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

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
    // Enhanced encryption is tested first, so with both flags on the ending is "ve"; with neither
    // flag the gap is dropped as well.
    if (enhancedEncryption)
        return gap + QStringLiteral("ve");
    return cardScreening ? gap + QStringLiteral("e") : QString();
}

// The blank and the "on" come with the engine's name, so an empty name leaves no dangling word in
// the line.
QString onEngine(const QString& engine)
{
    return engine.isEmpty() ? QString() : QStringLiteral(" on ") + engine;
}

} // namespace

QString DatabaseEngineText(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return QString();
    const Dialect dialect = Dialect::of(db);
    const auto version = Sql::scalar(db, dialect.engineVersionSql());
    if (!version)
        return QString();
    // The server's version may carry its build after a blank ("15.5 (Debian 15.5-0+deb12u1)").
    return dialect.engineName() + QLatin1Char(' ') + version->toString().section(QLatin1Char(' '), 0, 0);
}

QString HeadingVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption,
                           const QString& engine)
{
    return QStringLiteral("Version ") + QString::number(version.major) + QLatin1Char('.') +
           QString::number(version.minor) + QLatin1Char('.') +
           QStringLiteral("%1").arg(version.revision, 3, 10, QLatin1Char('0')) + onEngine(engine) +
           suffix(cardScreening, enhancedEncryption, QStringLiteral("  -  "));
}

QString AboutVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption,
                         const QString& engine)
{
    return QStringLiteral("Version: ") + QString::number(version.major) + QLatin1Char('.') +
           QString::number(version.minor) + QLatin1Char('.') + QString::number(version.revision) + onEngine(engine) +
           suffix(cardScreening, enhancedEncryption, QStringLiteral(" - "));
}
