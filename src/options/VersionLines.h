#pragma once

#include <QSqlDatabase>
#include <QString>

// The program's own version, as the build names it.
struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};
ProgramVersion CurrentProgramVersion();

// The short build tag both information windows show beside the version line.
QString BuildTag();

// The database engine the connection runs on and its version, "SQLite 3.40.1" or "PostgreSQL 15.5";
// empty when the connection is not open or does not answer.
QString DatabaseEngineText(const QSqlDatabase& db);

// The report heading information window's line: "Version 9.0.008 on SQLite 3.40.1", the revision
// with at least three digits, the engine as DatabaseEngineText gives it (left out when empty), then
// "  -  ve" with enhanced encryption, else "  -  e" with card screening.
QString HeadingVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption,
                           const QString& engine);
// The About window's line: "Version: 9.0.8 on SQLite 3.40.1", then " - ve" or " - e" as above.
QString AboutVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption,
                         const QString& engine);
