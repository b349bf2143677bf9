#include "LostFoundReturn.h"

#include "LostFoundItem.h"

#include <common/Clock.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/modCryption.h>
#include <startup/modLuhn.h>

#include <QSqlQuery>

namespace {

const QString kProcedure = QStringLiteral("LFMatchItem");
const QString kLock = QStringLiteral("LostAndFound");
const QString kNotesKind = QStringLiteral("M");

const QString kReadFound = QStringLiteral(
    "SELECT EstValueFound, FoundDate, FoundLocation, StoredLocation, TagNumber, FinderName FROM LostAndFound "
    "WHERE ItemID = ? AND ItemStatus = ?");
// The return data both cases write, then the row's id and the status it must still have.
const QString kReturnColumns = QStringLiteral(
    "ItemStatus = ?, ReturnDate = ?, DisposedDate = ?, Disposition = ?, ReturnMethod = ?, PaymentMethod = ?, "
    "ReturnCharge = ?, PhotographName = ?, EncCC = ?, FirstName = ?, LastName = ?, Address = ?, City = ?, "
    "State = ?, PostalCode = ?, HomePhone = ?, WorkPhone = ?, OtherPhone = ?, EmailAddress = ?, LastStatusBy = ?, "
    "LastStatusDateTime = ?, RowVersion = RowVersion + 1 WHERE ItemID = ? AND ItemStatus = ? RETURNING ItemID");
const QString kDisposedItem = QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemID = ? AND ItemStatus = ?");
const QString kDeleteFound =
    QStringLiteral("DELETE FROM LostAndFound WHERE ItemID = ? AND ItemStatus = ? RETURNING ItemID");

bool passesLuhn(const QString& digits)
{
    int total = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int digit = digits.at(digits.size() - 1 - i).unicode() - '0';
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        total += digit;
    }
    return total % 10 == 0;
}

QVariantList returnValues(const ItemReturn& r, const QString& card)
{
    return {kItemDisposed,
            r.returnDate,
            r.disposedDate,
            r.disposition,
            r.returnMethod,
            r.paymentMethod,
            r.returnCharge,
            r.photographName,
            card,
            ApostrophesToBackticks(r.firstName),
            ApostrophesToBackticks(r.lastName),
            ApostrophesToBackticks(r.address),
            ApostrophesToBackticks(r.city),
            r.state,
            r.postalCode,
            r.homePhone,
            r.workPhone,
            r.otherPhone,
            r.emailAddress,
            gConciergeInitials,
            Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm"))};
}

// Runs a statement that returns the id of the one row it changed; 0 rows is "changed elsewhere".
ItemReturnResult runOnOneRow(const QString& sql, const QVariantList& values, QSqlError* error)
{
    QSqlQuery query(Db::main());
    if (!Sql::execute(query, sql, values)) {
        *error = query.lastError();
        return ItemReturnResult::Failed;
    }
    return query.next() ? ItemReturnResult::Returned : ItemReturnResult::Changed;
}

ItemReturnResult recordReturn(Transaction& transaction, const ItemReturn& r, QSqlError* error)
{
    const MatchRequest& request = r.request;
    const bool withLost = request.lostId > 0;
    const qint32 survivor = withLost ? request.lostId : request.foundId;
    const QString card = ReturnCardCipher(r.card, survivor, GetBooleanValue(BoolOption::kNoCreditCards));
    QVariantList values = returnValues(r, card);
    ItemReturnResult result = ItemReturnResult::Returned;
    if (withLost) {
        QSqlQuery found(Db::main());
        if (!Sql::execute(found, kReadFound, {request.foundId, kItemFound})) {
            *error = found.lastError();
            return ItemReturnResult::Failed;
        }
        if (!found.next())
            return ItemReturnResult::Changed;
        QVariantList finding;
        for (int col = 0; col < 6; ++col)
            finding << (col == 0 ? QVariant(found.value(0).toDouble()) : QVariant(found.value(col).toString()));
        found.finish();
        values = finding + values;
        values << request.lostId << kItemLost;
        result = runOnOneRow(QStringLiteral("UPDATE LostAndFound SET EstValueFound = ?, FoundDate = ?, "
                                            "FoundLocation = ?, StoredLocation = ?, TagNumber = ?, FinderName = ?, ") +
                                 kReturnColumns,
                             values, error);
        if (result == ItemReturnResult::Returned)
            result = runOnOneRow(kDeleteFound, {request.foundId, kItemFound}, error);
    } else {
        values << request.foundId << kItemFound;
        result = runOnOneRow(QStringLiteral("UPDATE LostAndFound SET ") + kReturnColumns, values, error);
    }
    if (result != ItemReturnResult::Returned)
        return result;
    if (!r.notes.trimmed().isEmpty() && !InsertECT(transaction, survivor, kNotesKind, r.notes, error))
        return ItemReturnResult::Failed;
    return ItemReturnResult::Returned;
}

} // namespace

QString ReturnCardCipher(const QString& card, qint32 recordId, bool noCreditCards)
{
    if (noCreditCards)
        return QString();
    const QString digits = StripToDigits(card);
    if (digits.size() < 13 || digits.size() > 19 || !passesLuhn(digits))
        return QString();
    return EncryptCCData(digits, recordId);
}

ItemReturnResult LFMatchItem(const ItemReturn& itemReturn, StoreStatus* status)
{
    if (const auto refusal = AmountsRefusal({{itemReturn.returnCharge, kReturnChargeBox}})) {
        SetStoreStatus(status, StoreStatus::failed(kProcedure, *refusal));
        return ItemReturnResult::Failed;
    }
    Transaction transaction(Db::main(), kLock);
    QSqlError error;
    ItemReturnResult result = ItemReturnResult::Failed;
    if (transaction.isActive())
        result = recordReturn(transaction, itemReturn, &error);
    if (result == ItemReturnResult::Returned && !transaction.commit())
        result = ItemReturnResult::Failed;
    if (result != ItemReturnResult::Returned)
        transaction.rollback();
    if (result == ItemReturnResult::Failed) {
        SetStoreStatus(status, StoreStatus::failed(kProcedure, error.isValid() ? error : Db::main().lastError()));
        return result;
    }
    SetStoreStatus(status, result == ItemReturnResult::Changed ? StoreStatus::failed(kProcedure, LostFoundRowGone())
                                                               : StoreStatus{});
    return result;
}

std::optional<QString> LFAddReturnNote(qint32 itemId, const QString& staffName, const QString& note,
                                       StoreStatus* status)
{
    const QString procedure = QStringLiteral("cmdSave_Click");
    Transaction transaction(Db::main(), kLock);
    QSqlError error;
    QString text;
    // A note goes only to an item still disposed of: one purged or deleted meanwhile keeps none.
    if (transaction.isActive() && !Sql::scalar(Db::main(), kDisposedItem, {itemId, kItemDisposed}, &error)) {
        transaction.rollback();
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : LostFoundRowGone()));
        return std::nullopt;
    }
    // The notes kept so far, read under the lock; a failed read ends the change, whose caller tells
    // it once it is undone (the notes are not written over without them).
    std::optional<QString> kept;
    if (transaction.isActive() && !(kept = ReadECT(itemId, kNotesKind, &error))) {
        transaction.rollback();
        SetStoreStatus(status, StoreStatus::failed(procedure, error));
        return std::nullopt;
    }
    if (transaction.isActive()) {
        const QDateTime now = Clock::now();
        text = QStringLiteral("Added by ") + staffName + QStringLiteral(" on ") + Vb::shortDate(now.date()) +
               QLatin1Char(' ') + now.time().toString(QStringLiteral("h:mm:ss AP")) + QStringLiteral("\r\n") + note +
               QStringLiteral("\r\n") + TrimBlanks(*kept);
        // Written as it stands: the trailing line end of a first note belongs to it.
        if (DeleteECT(transaction, itemId, kNotesKind, &error) &&
            InsertECTAsCut(transaction, itemId, kNotesKind, text, &error) && transaction.commit()) {
            SetStoreStatus(status, {});
            return text;
        }
    }
    transaction.rollback();
    SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : Db::main().lastError()));
    return std::nullopt;
}
