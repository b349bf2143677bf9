#pragma once

#include <QDate>
#include <QString>

// The maintenance runs of the options window: archiving old logbook entries and deleting old
// archived entries, finished events and departed guests. Each run takes its cut-off as a date
// (rows dated before it go), shows its own error box and returns 0 or the number of the error that
// stopped it. Every batch of a run is one transaction, so a failure leaves each row either whole
// where it was or wholly gone, with its two activity-log lines (common/BatchLog.h): what it is
// about to commit, with the counts, and the outcome. A run of several batches writes them for
// each, so a stopped run's lines tell what it may have changed.

inline constexpr qint32 kDuplicateArchiveError = 3022;

// The presented messages with their texts, and the diary notes dated before the cut-off, in one
// transaction. Part of every archiving run, before the entries move.
qint32 PurgeMessages(const QDate& cutOff);

// Moves every entry whose reference date sorts before the cut-off (an empty or blank one
// qualifies, a NULL does not) into the archive, with its continuation texts, in batches. The
// reminders of a moved entry go with it. With 'removeCardData' the archived rows keep no card
// cipher. An entry already in the archive stops the run with the duplicate box naming its LogID
// (status kDuplicateArchiveError); the batches before it stay moved.
qint32 PurgeLogBook(const QDate& cutOff, bool removeCardData);

// Deletes the archived entries referred before the cut-off and every archived continuation row
// left without its entry.
qint32 PurgeArchive(const QDate& cutOff);

// Deletes the events that ended before the cut-off (on-going events, without a through date,
// never), with their notes and schedule exceptions, on the events connection.
qint32 PurgeEvents(const QDate& cutOff);

// Deletes the guests who departed before the cut-off: the greatest "Departure Date" text of a
// profile decides, a text that is no date never qualifies, a profile without one is kept. An
// empty 'profileType' judges every type; otherwise only profiles of that type.
qint32 PurgeProfiles(const QDate& cutOff, const QString& profileType);
