#pragma once

#include <platform/db/StoreStatus.h>

#include <QString>

// The office's clean-ups: old lost items and old disposed items deleted, old found items
// disposed of. Each writes what it takes away to a CSV file of the work folder first.
enum class LostFoundPurge {
    LostItems,     // lost before the cut-off: deleted, "DeletedLostItems.csv"
    DisposedItems, // disposed before the cut-off: deleted with notes and photograph, "DeletedDisposedItems.csv"
    FoundItems,    // found before the cut-off: disposed of, "DisposedItems.csv"
};

// The file of the work folder that keeps what the clean-up took away.
QString LostFoundPurgeFile(LostFoundPurge kind);

// Chooses the items dated before the cut-off ("yyyy/mm/dd"; an empty stored date is before
// every cut-off, a missing one never), writes them whole to the clean-up's record
// (CsvRecordFile) and then deletes or disposes of exactly those items, each only while it still
// has its status, in one transaction with the record's mark and the activity-log lines of a batch
// around its commit. The record takes the earlier one's place and deleted items' photographs go
// only after the commit; a record a kill left there is put in place at the next run's start. The
// number of items handled (0: nothing found, no file written); -1 when the file or the change
// failed, and then nothing changed and the earlier file stays.
int LFPurgeItems(LostFoundPurge kind, const QString& cutOff, StoreStatus* status = nullptr);

inline int LFDeleteLostItems(const QString& cutOff, StoreStatus* status = nullptr)
{
    return LFPurgeItems(LostFoundPurge::LostItems, cutOff, status);
}
inline int LFDeleteDisposedItems(const QString& cutOff, StoreStatus* status = nullptr)
{
    return LFPurgeItems(LostFoundPurge::DisposedItems, cutOff, status);
}
inline int LFDisposeItems(const QString& cutOff, StoreStatus* status = nullptr)
{
    return LFPurgeItems(LostFoundPurge::FoundItems, cutOff, status);
}
