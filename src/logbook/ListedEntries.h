#pragma once

#include "EntryStatus.h"
#include "LogbookEntry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What a printout of the Logbook list reads of the listed entries themselves rather than of the
// list's cells, which show colours and markers: the stored status, the notification text and the
// head of the entry text.
struct ListedEntry
{
    EntryStatus status;
    QString notified;
    QString noteField; // the first part of the entry text; GetTheLogText gives the rest
};

// The entries of the given LogIDs in the table the switch names, by LogID, read in statements of
// 500 ids (one for a list up to that length). An id no longer stored is missing from the answer.
// Nothing after the error box.
std::optional<QHash<qint32, ListedEntry>> ReadListedEntries(const QList<qint32>& logIds, LogSource source);
// The continuation texts (GetTheLogText) of the given LogIDs in the table the switch names, by
// LogID, read in statements of 500 ids; an entry without one is missing. Nothing after the error
// box.
std::optional<QHash<qint32, QString>> ReadListedTexts(const QList<qint32>& logIds, LogSource source);
