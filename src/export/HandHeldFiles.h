#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The files a hand-held synchronises from, in the folder "PalmSync" of the network data folder:
// SQLite files with the hand-held's tables, rebuilt whole by each run. A build writes a new file
// beside the old one and puts it in the old one's place only when it is complete, so a failure
// keeps the earlier file, and two desks building at once leave one build or the other, never a
// mix. A failure shows the procedure's error box and answers false.

inline const QString kHandHeldFolder = QStringLiteral("PalmSync/");
inline const QString kContactSyncFile = QStringLiteral("ContactS.sqlite");
inline const QString kLogSyncFile = QStringLiteral("LogSync.sqlite");

// Contact (every contact), Search (id and name) and KeySearch (one row per keyword of the
// contact's ", "-separated list).
bool BuildContactTable();
// LogAD (the live entries referred from 'from' through 'through', by name, with their status),
// LogDE (their data-entry values in design order) and LogDEB (the text after those values).
bool BuildHostTable(const QDate& from, const QDate& through);

// The keywords of a contact's list as KeySearch holds them: the text up to each comma, each
// later one starting after the comma and the blank of the ", " separator (further blanks kept).
// A list without a comma, an empty or missing one included, is one keyword.
QStringList SplitKeywordSet(const QString& keywords);
