#pragma once

#include <QList>
#include <QString>

#include <optional>

// The change history and the staff messages of one entry, and the small single-column
// updates of a live entry.

struct LogbookHistoryRow
{
    QString logDateTime;
    QString initials;
    QString reason;
};

struct LogbookMessageRow
{
    QString msgDateTime;
    QString conciergeName; // the recipient
    QString sentFrom;
};

// The entry's history, newest first. After a failed read: the rows read so far, after the box.
QList<LogbookHistoryRow> GetTheLogbookHistory(qint32 logId);
// The staff messages about the entry, oldest first, one row per recipient in name order.
QList<LogbookMessageRow> GetTheLogbookMessages(qint32 logId);
// History rows of the entry that name their initials; nothing when the count failed.
std::optional<qint32> CountLogHistory(qint32 logId);

// Sets Notified of the live entry to the BulkPrintNotify text (cut to the column's 50
// characters). False after the error box.
bool UpdateBulkNotify(qint32 logId);
// Sets Notified of every listed live entry to the text (cut to the column's 50 characters) in one
// transaction, in LogID order, so two workstations marking overlapping entries wait for each other
// and write the same text. Ids no longer stored are passed over. False after the error box, with
// nothing marked.
bool UpdateBulkNotify(const QList<qint32>& logIds, const QString& notified);
// Makes the user the author of the live entry (an entry taken over from the web interface).
// False after the error box.
bool UpdateWebLogBookName(qint32 logId, const QString& name, const QString& initials);
