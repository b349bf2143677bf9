#pragma once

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

// The report heading information window's line: "SQL Server Version 9.0.008", the revision with
// at least three digits, then "  -  ve" with enhanced encryption, else "  -  e" with card screening.
QString HeadingVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption);
// The About window's line: "SQL Server Version: 9.0.8", then " - ve" or " - e" as above.
QString AboutVersionLine(const ProgramVersion& version, bool cardScreening, bool enhancedEncryption);
