#pragma once

#include <QList>
#include <QSqlError>

#include <optional>

class Transaction;

// The move of live entries to the archive: each keeps its LogID and every column but
// MsgNotes in LogbookArch, its continuation rows go to LogTextArch, and the live rows are
// removed. The archive job chooses the entries. Ids that are no longer live are skipped,
// so two workstations moving the same entries at once move each exactly once.

// Moves the entries in one transaction; the number moved, or nothing after the error box
// (then nothing has moved).
std::optional<qint32> ArchiveLogbookEntries(const QList<qint32>& logIds);
// The same inside the caller's transaction, without a box. On SQLite the move must be the
// transaction's first statement.
bool ArchiveLogbookEntries(Transaction& transaction, const QList<qint32>& logIds, qint32* moved = nullptr,
                           QSqlError* error = nullptr);
