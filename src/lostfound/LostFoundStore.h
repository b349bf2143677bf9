#pragma once

#include "LostFoundItem.h"

#include <platform/db/StoreStatus.h>

#include <QString>

// The description as every save stores it: trimmed, "|" as "!", "&" as "and", an empty text as
// one blank, cut to 255 characters on a whole character. Apostrophes stay single.
QString LostFoundStoredText(const QString& typed);

// Stores a new found item (status "F", or "D" when it has a date disposed) stamped with the
// logged-on user's initials and the desk clock; the new ItemID, or 0 on failure.
qint32 LFInsertFoundItem(const ItemRecord& item, StoreStatus* status = nullptr);
// Rewrites the found item's stored fields; the entered-by stamp stays. Fails when the item is
// no longer there (matched or deleted at another desk).
bool LFUpdateFoundItem(const ItemRecord& item, StoreStatus* status = nullptr);
// Stores a new lost item (status "L"); the new ItemID, or 0 on failure.
qint32 LFInsertLostItem(const ItemRecord& item, StoreStatus* status = nullptr);
// Rewrites the lost item's stored fields; status and stamp stay. Fails when the item is gone.
bool LFUpdateLostItem(const ItemRecord& item, StoreStatus* status = nullptr);

// Saves the default disposition for matched items (trimmed) and for new found items (as typed).
bool SetOptionsLF(const QString& matchDisposition, const QString& foundDefault, StoreStatus* status = nullptr);
