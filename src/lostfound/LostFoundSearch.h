#pragma once

#include <platform/db/ListReading.h>
#include <platform/db/StoreStatus.h>

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of item the search page lists.
enum class LostFoundKind { Lost, Found, Disposed };

// The search criteria by the number of the page's option.
enum class LostFoundCriterion {
    SearchWord = 0, // ItemText contains the text
    DateRange = 1,  // the kind's date between 'text' and 'lastDate', both included
    Location = 2,   // where lost / where found / disposition equals 'choice'
    RoomOrName = 3, // room number (lost, found) or last name (disposed) contains the text
    Stored = 4,     // storage location equals 'choice' (found, disposed)
    TagNumber = 5,  // tag number contains the text (found, disposed)
    Person = 6,     // last name (lost) or finder (found, disposed) contains the text
    All = 7,        // every item of the kind
    ItemId = 8,     // ItemID equals the whole number in 'text'
};

struct LostFoundSearchRequest
{
    LostFoundKind kind = LostFoundKind::Found;
    LostFoundCriterion criterion = LostFoundCriterion::All;
    QString text;     // the search text or the first date
    QString lastDate; // the last date of a date range
    QString choice;   // the chosen location, disposition or storage location
    QString category; // empty: every category
};

// The rows of the search grid, sorted by description: ID, category, description, the kind's date
// in the short date form, location (or disposition), the name ("first last" for lost items, the
// finder otherwise) and, for found items, the photograph's file name. Search texts match with
// letter case ignored; "%" and "_" typed by the desk stay wildcards. A criterion the kind does
// not have, or an item id that is no whole number, lists nothing.
QList<QStringList> LFGetTheItems(const LostFoundSearchRequest& request, StoreStatus* status = nullptr);

// The reading of the same list (ListReading), and the box of one that could not be read.
ListReading<QStringList> LostFoundSearchReading(const LostFoundSearchRequest& request);
void ShowLostFoundSearchError(const QSqlError& error, LostFoundKind kind);

// The three lists of the search page by kind, as the desk knows them.
QList<QStringList> LFGetTheLostItems(LostFoundSearchRequest request, StoreStatus* status = nullptr);
QList<QStringList> LFGetTheFoundItems(LostFoundSearchRequest request, StoreStatus* status = nullptr);
QList<QStringList> LFGetTheDisposedItems(LostFoundSearchRequest request, StoreStatus* status = nullptr);
