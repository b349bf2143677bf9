#pragma once

#include "LostFoundReaders.h"

#include <platform/db/ListReading.h>
#include <platform/db/StoreStatus.h>

#include <QList>
#include <QString>

#include <optional>

// What a candidate search compares. An empty text leaves its criterion out, so a ticked box
// with no entry chosen (or no date) does not narrow the list.
struct MatchCriteria
{
    QString category;
    // The item's own location, compared with where the other kind was lost or found.
    QString location;
    // "yyyy/mm/dd": candidates dated from two calendar days before to two after, both included.
    QString date;
    // Contained in the description; "%" and "_" keep their pattern meaning.
    QString word;
};

// One row of a candidate grid, its texts as the grid shows them.
struct MatchCandidate
{
    qint32 itemId = 0;
    QString category;
    QString itemText;
    // The lost or found date in the short date form.
    QString date;
    QString location;
    // The owner's first and last name (lost items) or the finder (found items).
    QString person;
    QString photographName;
};

// The lost items that may be the found item the criteria describe, by description.
QList<MatchCandidate> LFGetTheFoundMatches(const MatchCriteria& criteria, StoreStatus* status = nullptr);
// The found items that may be the lost item the criteria describe, by description.
QList<MatchCandidate> LFGetTheLostMatches(const MatchCriteria& criteria, StoreStatus* status = nullptr);

// The reading of either list (ListReading), which a site's items can make long, and the procedure
// its error box names. A date that is no date fails as a type mismatch.
struct MatchList
{
    ListReading<MatchCandidate> reading;
    QString procedure;
};
MatchList FoundMatchesList(const MatchCriteria& criteria);
MatchList LostMatchesList(const MatchCriteria& criteria);

// The two items the match window brings together; lostId 0 returns the found item to its owner
// without a lost entry.
struct MatchRequest
{
    qint32 lostId = 0;
    qint32 foundId = 0;
};

// What the match window shows: the found item, the lost item unless the request has none, and
// the site's default disposition for matched items.
struct PotentialMatch
{
    ItemView found;
    std::optional<ItemView> lost;
    QString disposition;
};

// Reads both items of a request; nothing when either is no longer on file or the read failed
// ('status' tells which).
std::optional<PotentialMatch> LFGetThePotentialMatch(const MatchRequest& request, StoreStatus* status = nullptr);
