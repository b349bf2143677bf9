#pragma once

#include <platform/db/StoreStatus.h>

enum class ItemDeleteResult {
    Deleted, // the row is gone (a photograph file left behind is reported in the status)
    Gone,    // no such item of the window's kind: matched or deleted at another desk
    Failed,  // the database refused; nothing changed
};

// Deletes a found item (held or disposed) and then its photograph file. The file goes only
// after the row, and only when it lies inside the photo folder; a file already gone counts as
// deleted.
ItemDeleteResult LFDeleteFoundItem(qint32 itemId, StoreStatus* status = nullptr);
// Deletes a lost item while it is still lost. Its change history stays.
ItemDeleteResult LFDeleteLostItem(qint32 itemId, StoreStatus* status = nullptr);
