/*
 * Keeps sign-up sheets as rows of Other with their text in chunks, and reads the booked names for
 * a sheet's list. Insert, update and delete share one course: open a Transaction under the common
 * lock name, stop if it is not active, run every statement on the transaction's own connection,
 * and commit last. A return before the commit leaves nothing written. Insert and update ask lookUp
 * first, and its answer holds up to the commit because the other writers need the same lock. The
 * name list is a plain read without the lock.
 */
#include "SignUpSheetStore.h"

#include "BookingStore.h"

#include <common/TextChunkStore.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kSignUpLock = QStringLiteral("SignUp");

// Fetches every sheet rather than searching by name, because the comparison trims and folds case
// in nameKey.
const QString kSelectSheets = QStringLiteral("SELECT OtherID, OtherValue FROM Other WHERE OtherType = ?");
const QString kInsert = QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) RETURNING OtherID");
// The type in the condition keeps an id that belongs to another kind of Other row from being
// renamed; kDelete does the same.
const QString kRename = QStringLiteral("UPDATE Other SET OtherValue = ? WHERE OtherID = ? AND OtherType = ?");
const QString kDelete = QStringLiteral("DELETE FROM Other WHERE OtherID = ? AND OtherType = ?");
// MIN settles on one type when several share the category. With no such category the subquery is
// null, no row matches, and the list is empty.
const QString kBookedNames = QStringLiteral(
    "SELECT ReservationFor FROM Reservation WHERE ReservationDate = ? AND ResTypeID = "
    "(SELECT MIN(ResTypeID) FROM ResType WHERE Category = ?) ORDER BY ReservationID");

// The form in which names are compared, not stored: " Yoga Class " and "yoga class" both give
// "yoga class".
QString nameKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// The sheets of the database as the lock holder sees them: which of them has the name (other
// than 'self'), and whether 'self' is still there.
struct SheetLookup
{
    bool nameTaken = false;
    bool selfFound = false;
};

// The row of 'self' is never compared with the name, so a sheet can be saved under its present
// name or with only the letter case changed. An insert passes 0 and does not read selfFound.
std::optional<SheetLookup> lookUp(const QSqlDatabase& db, const QString& name, qint32 self, QSqlError* error)
{
    QSqlQuery query = Sql::run(db, kSelectSheets, {kSignUpKind});
    SheetLookup found;
    const QString key = nameKey(name);
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        if (id == self)
            found.selfFound = true;
        else if (nameKey(query.value(1).toString()) == key)
            found.nameTaken = true;
    }
    // next() returns false at the end and on a failure alike; without this check a broken read
    // could pass for a free name.
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return std::nullopt;
    }
    return found;
}

// Gives a status something to say even when the connection reports no error of its own.
QSqlError lockError(const QSqlDatabase& db)
{
    const QSqlError error = db.lastError();
    return error.isValid() ? error
                           : QSqlError(QString(), QStringLiteral("The transaction could not begin."),
                                       QSqlError::TransactionError);
}

SignUpSave failed(const QString& procedure, const QSqlError& error)
{
    return {SignUpOutcome::Failed, 0, ResStoreStatus::failed(procedure, error)};
}

} // namespace

SignUpSave InsertSignUpSheet(const QString& name, const QString& text)
{
    const QString procedure = QStringLiteral("InsertSignUpSheet");
    Transaction transaction(Db::main(), kSignUpLock);
    if (!transaction.isActive())
        return failed(procedure, lockError(Db::main()));
    QSqlError error;
    const auto found = lookUp(transaction.db(), name, 0, &error);
    if (!found)
        return failed(procedure, error);
    if (found->nameTaken)
        return {SignUpOutcome::NameTaken, 0, {}};
    const auto id = Sql::insertId(transaction.db(), kInsert, {kSignUpKind, name.trimmed()}, &error);
    if (!id)
        return failed(procedure, error);
    // The chunks are filed under the id just returned, in the same transaction, so a sheet never
    // appears without its text.
    if (!InsertECT(transaction, qint32(*id), kSignUpKind, text, &error))
        return failed(procedure, error);
    if (!transaction.commit())
        return failed(procedure, lockError(Db::main()));
    return {SignUpOutcome::Saved, qint32(*id), {}};
}

SignUpSave UpdateSignUpSheet(qint32 id, const std::optional<QString>& newName, const QString& text)
{
    const QString procedure = QStringLiteral("UpdateSignUpSheet");
    Transaction transaction(Db::main(), kSignUpLock);
    if (!transaction.isActive())
        return failed(procedure, lockError(Db::main()));
    QSqlError error;
    // Without a new name an empty one is looked up; nameTaken is then not read, and only selfFound
    // counts.
    const auto found = lookUp(transaction.db(), newName.value_or(QString()), id, &error);
    if (!found)
        return failed(procedure, error);
    // Must come before the writes: an UPDATE that matches no row is no error, and the text would
    // be stored for a sheet that no longer exists.
    if (!found->selfFound)
        return {SignUpOutcome::Gone, id, {}};
    if (newName) {
        if (found->nameTaken)
            return {SignUpOutcome::NameTaken, id, {}};
        if (!Sql::exec(transaction.db(), kRename, {newName->trimmed(), id, kSignUpKind}, &error))
            return failed(procedure, error);
    }
    // Old chunks go before the new ones are added, since both carry the same id and kind; the
    // other way round the delete would take the new text too.
    if (!DeleteECT(transaction, id, kSignUpKind, &error) || !InsertECT(transaction, id, kSignUpKind, text, &error))
        return failed(procedure, error);
    if (!transaction.commit())
        return failed(procedure, lockError(Db::main()));
    return {SignUpOutcome::Saved, id, {}};
}

ResStoreStatus DeleteSignUpSheet(qint32 id)
{
    const QString procedure = QStringLiteral("DeleteSignUpSheet");
    Transaction transaction(Db::main(), kSignUpLock);
    if (!transaction.isActive())
        return ResStoreStatus::failed(procedure, lockError(Db::main()));
    QSqlError error;
    // Deleting no row is no error, so a missing sheet still reaches the commit and returns
    // success.
    if (!Sql::exec(transaction.db(), kDelete, {id, kSignUpKind}, &error) ||
        !DeleteECT(transaction, id, kSignUpKind, &error))
        return ResStoreStatus::failed(procedure, error);
    if (!transaction.commit())
        return ResStoreStatus::failed(procedure, lockError(Db::main()));
    return {};
}

QStringList GetReservationForList(const QString& sheetName, const QDate& activityDate, ResStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kBookedNames, {ResDateText(activityDate), sheetName.trimmed()});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // Names read before a failure are dropped, so a partial list is not taken for the full
    // attendance.
    if (query.lastError().isValid()) {
        SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("GetReservationForList"), query.lastError()));
        return {};
    }
    SetResStoreStatus(status, {});
    return names;
}
