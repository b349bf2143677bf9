#pragma once

#include <QString>
#include <QVariantList>

// The whole-table CSV exports of the work folder, in the file frame of QuotedCsvLine: every field
// in double quotes, one CR LF line a row (a line break inside a value becomes a blank), dates as
// YYYY/MM/DD, card numbers masked. Each file is replaced
// only by a complete one; a failure shows the procedure's error box, keeps the earlier file as it
// was and answers false.

inline const QString kAllContactsFile = QStringLiteral("AllContacts.csv");
inline const QString kAllProfilesFile = QStringLiteral("AllProfiles.csv");
inline const QString kAllEventsFile = QStringLiteral("AllEvents.csv");
inline const QString kAllStaffFile = QStringLiteral("AllStaff.csv");

// Every contact by name, for address books: nine captions over ten fields (the last change date
// has no caption).
bool BuildAllContactCSV();
// Every profile the logged-on user may see (private ones for administrators only) by last and
// first name, with its notes and, at sites with the MVCIProperty option, its arrival date.
bool BuildAllProfileCSV();
// The profile export's statement of the rows and their notes (without their arrival dates), for
// the logged-on user: for a benchmark that times it alone. Its rows are the profiles', the id
// first and the notes last.
struct ProfileExportStatement
{
    QString sql;
    QVariantList params; // in placeholder order
};
ProfileExportStatement AllProfilesStatement();
// Every event by name and starting date, with prices as "###,###.00" and its notes.
bool BuildAllEventsCSV();
// Every staff account but the support logons, by display name; "Open Table ID" with the
// OpenTable option and "Network User ID" in masked mode. No password or rights column.
bool BuildAllStaffCSV();
