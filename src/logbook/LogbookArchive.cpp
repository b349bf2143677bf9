/*
 * Moves entries from the live tables to the archive tables by copying their rows and then deleting
 * them. The overload with a list alone opens the transaction, commits or rolls back and reports
 * errors; it calls the other one, which cuts the list into chunks and works inside whatever
 * transaction it is given. Within a chunk the order matters: lock, copy the entries, move their
 * elements, copy the texts, then delete. A failure at any step stops the work and leaves the
 * rollback to the owner of the transaction.
 */
#include "LogbookArchive.h"

#include "StoreErrors.h"

#include <common/LogbookElements.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

// Every column of an archived entry: the live row's columns without MsgNotes.
const QString kArchiveColumns = QStringLiteral(
    "LogID, GuestID, FirstName, LastName, ProfileID, GroupID, ContactID, EntryType, Notified, ReferDate, ReferTime, "
    "ArrivalDate, DepartureDate, RoomNumber, EnteredBy, Initials, UpdatedDate, EntryDate, EntryTime, Restricted, "
    "Complete, Cancelled, OnHold, Pending, NoteField, OpenTableID, EncCC, WebResID, WebDNP");

// Ids per statement: well below the parameter limits of both engines.
constexpr qsizetype kChunk = 500;

// Binds the ids in list order to the statement's placeholders, so the SQL must hold exactly one
// placeholder for each id and no others.
bool run(QSqlQuery& query, const QString& sql, const QList<qint32>& ids, QSqlError* error)
{
    if (Sql::prepare(query, sql)) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            query.bindValue(int(i), ids.at(i));
        if (Sql::runPrepared(query))
            return true;
    }
    if (error)
        *error = query.lastError();
    return false;
}

bool moveChunk(Transaction& transaction, const Dialect& dialect, const QList<qint32>& ids, qint32* moved,
               QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    const QString in = QStringLiteral(" IN (") + Sql::placeholders(ids.size()) + QLatin1Char(')');
    QSqlQuery query(db);
    // Where rows lock, wait for a save or move of these entries by another workstation to end;
    // entries it removed meanwhile are then no longer found.
    if (!dialect.forUpdate().isEmpty() &&
        !run(query, QStringLiteral("SELECT LogID FROM Logbook WHERE LogID") + in + dialect.forUpdate(), ids, error))
        return false;
    if (!run(query,
             QStringLiteral("INSERT INTO LogbookArch (") + kArchiveColumns + QStringLiteral(") SELECT ") +
                 kArchiveColumns + QStringLiteral(" FROM Logbook WHERE LogID") + in,
             ids, error))
        return false;
    // Read at once, because the next statement reuses the query and would replace the count.
    const int count = query.numRowsAffected();
    // The entries' elements go with them as they are: their texts, categories and dates do.
    if (!ArchiveLogbookElements(transaction, ids, error))
        return false;
    // The join copies texts only for entries still in Logbook, so this has to run before the
    // deletes.
    if (!run(query,
             QStringLiteral(
                 "INSERT INTO LogTextArch (LogID, Sequence, NoteField) SELECT T.LogID, T.Sequence, T.NoteField "
                 "FROM LogText T JOIN Logbook L ON L.LogID = T.LogID WHERE L.LogID") +
                 in,
             ids, error) ||
        !run(query, QStringLiteral("DELETE FROM LogText WHERE LogID") + in, ids, error) ||
        !run(query, QStringLiteral("DELETE FROM Logbook WHERE LogID") + in, ids, error))
        return false;
    if (moved)
        *moved += count;
    return true;
}

} // namespace

bool ArchiveLogbookEntries(Transaction& transaction, const QList<qint32>& logIds, qint32* moved, QSqlError* error)
{
    // Reset here because each chunk adds its own count.
    if (moved)
        *moved = 0;
    const Dialect dialect = Dialect::of(transaction.db());
    for (qsizetype from = 0; from < logIds.size(); from += kChunk) {
        if (!moveChunk(transaction, dialect, logIds.mid(from, kChunk), moved, error))
            return false;
    }
    return true;
}

std::optional<qint32> ArchiveLogbookEntries(const QList<qint32>& logIds)
{
    if (logIds.isEmpty())
        return 0;
    qint32 moved = 0;
    // Error decides the outcome: it stays invalid only when begin, move and commit have all
    // succeeded.
    QSqlError error;
    {
        // The block ends the transaction's life before the error box opens, so nothing stays
        // locked while the box waits for the user.
        Transaction transaction(Db::main());
        if (!transaction.isActive())
            error = TransactionError(transaction);
        else if (!ArchiveLogbookEntries(transaction, logIds, &moved, &error))
            transaction.rollback();
        else if (!transaction.commit())
            error = TransactionError(transaction);
    }
    if (!error.isValid())
        return moved;
    // The count is dropped here: chunks before the failing one may have raised it although their
    // rows were rolled back.
    ShowStoreError(error, QStringLiteral("ArchiveLogbookEntries"));
    return std::nullopt;
}
