#pragma once

#include <QSqlError>

// Deletes a live entry for good with what hangs on it: its staff messages (MsgTimer), its
// continuation text, its document links (ContactDocs, source "L") and the row itself, all or
// none in one transaction. Its history, card-view records and other documents stay. The
// failure, if any (no box); an entry already gone is no failure.
QSqlError DeleteLogbookEntry(qint32 logId);
