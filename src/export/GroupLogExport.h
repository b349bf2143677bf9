#pragma once

#include <QString>

// The logbook entries of one group written to the work folder's "AllGroupLogEntries.csv" in the
// whole-table file frame (every field in double quotes, one CR LF line a row, dates as
// YYYY/MM/DD).

inline const QString kGroupLogExtractFile = QStringLiteral("AllGroupLogEntries.csv");

// The group window's heading boxes as they stand: the name and the arrival and departure
// dates (short date texts, or empty).
struct GroupExtractHeading
{
    QString groupName;
    QString arriving;
    QString departing;
};

// Writes the heading line, the caption line and one line per live entry of the group, by refer
// date, refer time, last and first name; an earlier file is replaced. A failure ends the export
// in the "BuildAllGroupLogsCSV" box and keeps the lines written before it (a file that could
// not be created leaves the earlier one as it was); false then.
bool BuildAllGroupLogsCSV(qint32 groupId, const GroupExtractHeading& heading);
