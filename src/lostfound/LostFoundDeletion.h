#pragma once

#include <platform/db/StoreStatus.h>

#include <QString>

enum class ItemDeleteResult {
    Deleted, // the row is gone (a photograph file left behind is reported in the status)
    Gone,    // no such item of the window's kind: matched or deleted at another desk
    Changed, // the item is there in another status than its window read: nothing deleted
    Failed,  // the database refused; nothing changed
};

// Deletes a found item (held or disposed; only while it has 'readStatus' when one is given, the
// status its window read) and then its photograph file. The file goes only after the row, and
// only when it lies inside the photo folder; a file already gone counts as deleted.
ItemDeleteResult LFDeleteFoundItem(qint32 itemId, StoreStatus* status = nullptr, const QString& readStatus = QString());
// Deletes a lost item while it is still lost. Its change history stays.
ItemDeleteResult LFDeleteLostItem(qint32 itemId, StoreStatus* status = nullptr);
