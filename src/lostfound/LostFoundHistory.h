#pragma once

#include <platform/db/StoreStatus.h>

#include <QString>

// Writes one change of a found item: who, which field, the text at opening and the text saved.
// The time comes from the database server's clock; a field name over 100 and values over 250
// characters are cut on a whole character. Runs on the main connection, so a caller can write the
// history and the item's update in one transaction.
bool CreateChangeInLFHistory(qint32 lfID, qint32 userID, const QString& field, const QString& origVal,
                             const QString& newVal, StoreStatus* status = nullptr);

// The item's history as the "Item History" tab shows it, newest change first; changes by a user
// no longer on the staff list are left out.
QString GetLfHistry(qint32 lfID, StoreStatus* status = nullptr);
