#include "LostFoundStore.h"

#include "LostFoundChanges.h"

#include <common/Clock.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

constexpr qsizetype kItemTextWidth = 255;

const QString kInsertFound = QStringLiteral(
    "INSERT INTO LostAndFound (EstValueFound, ItemStatus, ItemText, RoomNumber, Category, Disposition, FoundDate, "
    "DisposedDate, FoundLocation, StoredLocation, TagNumber, FinderName, LastStatusBy, LastStatusDateTime, "
    "PhotographName, UdCategory1, UdCategory2, UdCategory3, UdCategory4, UdCategory5) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ItemID");
const QString kUpdateFound = QStringLiteral(
    "UPDATE LostAndFound SET EstValueFound = ?, ItemStatus = ?, ItemText = ?, RoomNumber = ?, Category = ?, "
    "Disposition = ?, FoundDate = ?, DisposedDate = ?, FoundLocation = ?, StoredLocation = ?, TagNumber = ?, "
    "FinderName = ?, PhotographName = ?, UdCategory1 = ?, UdCategory2 = ?, UdCategory3 = ?, UdCategory4 = ?, "
    "UdCategory5 = ?, RowVersion = RowVersion + 1 WHERE ItemID = ? AND ItemStatus = ? AND RowVersion = ? "
    "RETURNING ItemID");
const QString kInsertLost = QStringLiteral(
    "INSERT INTO LostAndFound (EstValueLost, ItemStatus, ItemText, RoomNumber, Category, LostDate, LostLocation, "
    "FirstName, LastName, Address, City, State, PostalCode, LastStatusBy, LastStatusDateTime, HomePhone, WorkPhone, "
    "OtherPhone, EmailAddress) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ItemID");
const QString kUpdateLost = QStringLiteral(
    "UPDATE LostAndFound SET EstValueLost = ?, ItemText = ?, RoomNumber = ?, Category = ?, LostLocation = ?, "
    "LostDate = ?, FirstName = ?, LastName = ?, Address = ?, City = ?, State = ?, PostalCode = ?, HomePhone = ?, "
    "WorkPhone = ?, OtherPhone = ?, EmailAddress = ?, RowVersion = RowVersion + 1 WHERE ItemID = ? AND ItemStatus = ? "
    "AND RowVersion = ? RETURNING ItemID");
const QString kStatusOf = QStringLiteral("SELECT ItemStatus FROM LostAndFound WHERE ItemID = ?");
const QString kSetOption = QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?");

QString foundStatus(const ItemRecord& item)
{
    return FoundItemStatus(item.disposedDate);
}

QString stamp()
{
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

// Runs an INSERT/UPDATE ... RETURNING ItemID; the id, or 0 with the failure (a row gone among them).
qint32 runReturningId(const QString& sql, const QVariantList& values, const QString& procedure, StoreStatus* status)
{
    QSqlError error;
    const auto id = Sql::insertId(Db::main(), sql, values, &error);
    if (!id) {
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : LostFoundRowGone()));
        return 0;
    }
    SetStoreStatus(status, {});
    return qint32(*id);
}

// An estimated value that is no finite number is refused with nothing written.
bool refusedValue(double value, const QString& procedure, StoreStatus* status)
{
    const auto refusal = AmountsRefusal({{value, kEstimatedValueBox}});
    if (!refusal)
        return false;
    SetStoreStatus(status, StoreStatus::failed(procedure, *refusal));
    return true;
}

// An update of the item while it has the status and row version its window read. When no row took
// it, the item is either gone or changed at another desk, and the status says which.
bool updateWhileUnchanged(const QString& sql, const QVariantList& values, qint32 itemId, const QString& procedure,
                          StoreStatus* status)
{
    StoreStatus outcome;
    if (runReturningId(sql, values, procedure, &outcome) != 0) {
        SetStoreStatus(status, {});
        return true;
    }
    if (LostFoundItemGone(outcome) && Sql::scalar(Db::main(), kStatusOf, {itemId}))
        outcome = StoreStatus::failed(procedure, LostFoundRowChanged());
    SetStoreStatus(status, outcome);
    return false;
}

} // namespace

QSqlError LostFoundRowGone()
{
    return QSqlError(QStringLiteral("No current record."), QString(), QSqlError::UnknownError, QStringLiteral("3021"));
}

QSqlError LostFoundRowChanged()
{
    return RecordChangedError();
}

QString FoundItemStatus(const QString& disposedDate)
{
    return disposedDate.trimmed().isEmpty() ? kItemFound : kItemDisposed;
}

void ReportLostFoundFailure(const StoreStatus& status)
{
    if (status.ok() || status.told)
        return;
    static const QStringList common = {
        QStringLiteral("CreateChangeInLFHistory"),          QStringLiteral("GetLfHistry"),
        QStringLiteral("CreateLostAndFoundUdCategory"),     QStringLiteral("CreateLostAndFoundUdCategoryItem"),
        QStringLiteral("DeleteLostAndFoundUdCategoryItem"), QStringLiteral("GetLostAndFoundUserDefinedCats"),
        QStringLiteral("GetUserDefinedCategoryItems"),      QStringLiteral("RenameLostAndFoundUdCategory"),
        QStringLiteral("RenameLostAndFoundUdCategoryItem")};
    const QString module = common.contains(status.procedure) ? QStringLiteral("Module modDatabaseCommon")
                                                             : QStringLiteral("Module modDatabaseLF");
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, module, status.error.text());
}

QString LostFoundStoredText(const QString& typed)
{
    QString typedText = typed;
    const QString text = PrepareSQLText(typedText, false);
    return text.left(WholeCharacterCut(text, 0, qMin(text.size(), kItemTextWidth)));
}

qint32 LFInsertFoundItem(const ItemRecord& item, StoreStatus* status)
{
    if (refusedValue(item.estValueFound, QStringLiteral("LFInsertFoundItem"), status))
        return 0;
    QVariantList values{item.estValueFound,  foundStatus(item), LostFoundStoredText(item.itemText),
                        item.roomNumber,     item.category,     item.disposition,
                        item.foundDate,      item.disposedDate, item.foundLocation,
                        item.storedLocation, item.tagNumber,    item.finderName,
                        gConciergeInitials,  stamp(),           item.photographName};
    for (qint32 choice : item.udCategory)
        values << choice;
    return runReturningId(kInsertFound, values, QStringLiteral("LFInsertFoundItem"), status);
}

bool LFUpdateFoundItem(ItemRecord& item, StoreStatus* status)
{
    if (refusedValue(item.estValueFound, QStringLiteral("LFUpdateFoundItem"), status))
        return false;
    QVariantList values{item.estValueFound,  foundStatus(item), LostFoundStoredText(item.itemText),
                        item.roomNumber,     item.category,     item.disposition,
                        item.foundDate,      item.disposedDate, item.foundLocation,
                        item.storedLocation, item.tagNumber,    item.finderName,
                        item.photographName};
    for (qint32 choice : item.udCategory)
        values << choice;
    values << item.itemId << item.itemStatus << item.rowVersion;
    if (!updateWhileUnchanged(kUpdateFound, values, item.itemId, QStringLiteral("LFUpdateFoundItem"), status))
        return false;
    ++item.rowVersion;
    return true;
}

qint32 LFInsertLostItem(const ItemRecord& item, StoreStatus* status)
{
    if (refusedValue(item.estValueLost, QStringLiteral("LFInsertLostItem"), status))
        return 0;
    return runReturningId(kInsertLost,
                          {item.estValueLost, kItemLost, LostFoundStoredText(item.itemText), item.roomNumber,
                           item.category, item.lostDate, item.lostLocation, item.firstName, item.lastName, item.address,
                           item.city, item.state, item.postalCode, gConciergeInitials, stamp(), item.homePhone,
                           item.workPhone, item.otherPhone, item.emailAddress},
                          QStringLiteral("LFInsertLostItem"), status);
}

bool LFUpdateLostItem(ItemRecord& item, StoreStatus* status)
{
    if (refusedValue(item.estValueLost, QStringLiteral("LFUpdateLostItem"), status))
        return false;
    if (!updateWhileUnchanged(kUpdateLost,
                              {item.estValueLost, LostFoundStoredText(item.itemText), item.roomNumber, item.category,
                               item.lostLocation, item.lostDate, item.firstName, item.lastName, item.address, item.city,
                               item.state, item.postalCode, item.homePhone, item.workPhone, item.otherPhone,
                               item.emailAddress, item.itemId, kItemLost, item.rowVersion},
                              item.itemId, QStringLiteral("LFUpdateLostItem"), status))
        return false;
    ++item.rowVersion;
    return true;
}

bool SetOptionsLF(const QString& matchDisposition, const QString& foundDefault, StoreStatus* status)
{
    const QString procedure = QStringLiteral("SetOptionsLF");
    Transaction transaction(Db::main());
    QSqlError error;
    if (!transaction.isActive() ||
        !Sql::exec(Db::main(), kSetOption, {matchDisposition.trimmed(), QStringLiteral("FutureT6")}, &error) ||
        !Sql::exec(Db::main(), kSetOption, {foundDefault, QStringLiteral("FutureT10")}, &error) ||
        !transaction.commit()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : Db::main().lastError()));
        return false;
    }
    SetStoreStatus(status, {});
    return true;
}
