#include "LostFoundCategories.h"

#include <common/TextFormat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

constexpr int kCategoryWidth = 100;
constexpr int kNewItemWidth = 150;
constexpr int kRenamedItemWidth = 100;

const QString kSlots = QStringLiteral("SELECT Slot1, Slot2, Slot3, Slot4, Slot5 FROM LostAndFoundUdCats");
const QString kCategoryName = QStringLiteral("SELECT category FROM UserDefinedEnumCategories WHERE catID = ?");
const QString kItems =
    QStringLiteral("SELECT enumID, caption FROM UserDefinedEnumItems WHERE catID = ? ORDER BY enumID");
const QString kInsertCategory =
    QStringLiteral("INSERT INTO UserDefinedEnumCategories (category) VALUES (?) RETURNING catID");
const QString kInsertItem = QStringLiteral("INSERT INTO UserDefinedEnumItems (caption, catID) VALUES (?, ?)");
const QString kRenameCategory = QStringLiteral("UPDATE UserDefinedEnumCategories SET category = ? WHERE catID = ?");
const QString kRenameItem = QStringLiteral("UPDATE UserDefinedEnumItems SET caption = ? WHERE enumID = ?");
const QString kDeleteItem = QStringLiteral("DELETE FROM UserDefinedEnumItems WHERE enumID = ?");
// The slot and item columns are named here, never taken from the table.
const std::array<QString, 5> kSetSlot = {QStringLiteral("UPDATE LostAndFoundUdCats SET Slot1 = ?"),
                                         QStringLiteral("UPDATE LostAndFoundUdCats SET Slot2 = ?"),
                                         QStringLiteral("UPDATE LostAndFoundUdCats SET Slot3 = ?"),
                                         QStringLiteral("UPDATE LostAndFoundUdCats SET Slot4 = ?"),
                                         QStringLiteral("UPDATE LostAndFoundUdCats SET Slot5 = ?")};
const std::array<QString, 5> kClearChoice = {
    QStringLiteral("UPDATE LostAndFound SET UdCategory1 = 0, RowVersion = RowVersion + 1 WHERE UdCategory1 = ?"),
    QStringLiteral("UPDATE LostAndFound SET UdCategory2 = 0, RowVersion = RowVersion + 1 WHERE UdCategory2 = ?"),
    QStringLiteral("UPDATE LostAndFound SET UdCategory3 = 0, RowVersion = RowVersion + 1 WHERE UdCategory3 = ?"),
    QStringLiteral("UPDATE LostAndFound SET UdCategory4 = 0, RowVersion = RowVersion + 1 WHERE UdCategory4 = ?"),
    QStringLiteral("UPDATE LostAndFound SET UdCategory5 = 0, RowVersion = RowVersion + 1 WHERE UdCategory5 = ?")};

QSqlError refusal(const QString& description)
{
    return QSqlError(description, QString(), QSqlError::UnknownError, QStringLiteral("13"));
}

QSqlError tooLong(int width)
{
    return refusal(QStringLiteral("The name is longer than ") +
                   CountOf(width, QStringLiteral("character"), QStringLiteral("characters")) + QLatin1Char('.'));
}

bool fail(StoreStatus* status, const char* procedure, const QSqlError& error)
{
    SetStoreStatus(status, StoreStatus::failed(QLatin1String(procedure), error));
    return false;
}

bool run(const QString& sql, const QVariantList& values, const char* procedure, StoreStatus* status)
{
    QSqlError error;
    if (!Sql::exec(Db::main(), sql, values, &error))
        return fail(status, procedure, error);
    SetStoreStatus(status, {});
    return true;
}

} // namespace

UdCategorySlots GetLostAndFoundUserDefinedCats(StoreStatus* status)
{
    UdCategorySlots slots;
    const QSqlDatabase db = Db::main();
    QSqlQuery query = Sql::run(db, kSlots);
    if (query.next()) {
        for (int i = 0; i < 5; ++i)
            slots.ids[size_t(i)] = query.value(i).toInt();
    }
    if (query.lastError().isValid()) {
        fail(status, "GetLostAndFoundUserDefinedCats", query.lastError());
        return slots;
    }
    for (size_t i = 0; i < slots.ids.size(); ++i) {
        if (slots.ids[i] <= 0)
            continue;
        QSqlError error;
        const auto name = Sql::scalar(db, kCategoryName, {slots.ids[i]}, &error);
        if (error.isValid()) {
            fail(status, "GetLostAndFoundUserDefinedCats", error);
            return slots;
        }
        slots.names[i] = name.value_or(QVariant()).toString();
    }
    SetStoreStatus(status, {});
    return slots;
}

QList<UdCategoryItem> GetUserDefinedCategoryItems(qint32 catID, StoreStatus* status)
{
    QList<UdCategoryItem> items;
    QSqlQuery query = Sql::run(Db::main(), kItems, {catID});
    while (query.next())
        items.append({query.value(0).toInt(), query.value(1).toString()});
    if (query.lastError().isValid())
        fail(status, "GetUserDefinedCategoryItems", query.lastError());
    else
        SetStoreStatus(status, {});
    return items;
}

qint32 CreateLostAndFoundUdCategory(const QString& name, StoreStatus* status)
{
    const char* procedure = "CreateLostAndFoundUdCategory";
    const QString category = name.trimmed();
    if (category.size() > kCategoryWidth)
        return fail(status, procedure, tooLong(kCategoryWidth)), 0;
    const QSqlDatabase db = Db::main();
    // One desk at a time finds the free slot and takes it.
    Transaction transaction(db, QStringLiteral("LostAndFoundUdCats"));
    if (!transaction.isActive())
        return fail(status, procedure, db.lastError()), 0;
    QSqlQuery slotRow = Sql::run(db, kSlots + Dialect::of(db).forUpdate());
    if (!slotRow.next())
        return fail(status, procedure,
                    slotRow.lastError().isValid() ? slotRow.lastError()
                                                  : refusal(QStringLiteral("The category slots are missing."))),
               0;
    int freeSlot = -1;
    for (int i = 0; i < 5 && freeSlot < 0; ++i) {
        if (slotRow.value(i).toInt() == 0)
            freeSlot = i;
    }
    slotRow.finish();
    if (freeSlot < 0)
        return fail(status, procedure, refusal(QStringLiteral("All five user defined categories are in use."))), 0;
    QSqlError error;
    const auto catID = Sql::insertId(db, kInsertCategory, {category}, &error);
    if (!catID)
        return fail(status, procedure, error), 0;
    if (*catID > std::numeric_limits<qint32>::max())
        return fail(status, procedure, refusal(QStringLiteral("The category number is too large."))), 0;
    if (!Sql::exec(db, kSetSlot[size_t(freeSlot)], {qint32(*catID)}, &error) || !transaction.commit())
        return fail(status, procedure, error.isValid() ? error : db.lastError()), 0;
    SetStoreStatus(status, {});
    return qint32(*catID);
}

bool CreateLostAndFoundUdCategoryItem(qint32 catID, const QString& caption, StoreStatus* status)
{
    const QString text = caption.trimmed();
    if (text.size() > kNewItemWidth)
        return fail(status, "CreateLostAndFoundUdCategoryItem", tooLong(kNewItemWidth));
    return run(kInsertItem, {text, catID}, "CreateLostAndFoundUdCategoryItem", status);
}

bool RenameLostAndFoundUdCategory(qint32 catID, const QString& name, StoreStatus* status)
{
    if (name.size() > kCategoryWidth)
        return fail(status, "RenameLostAndFoundUdCategory", tooLong(kCategoryWidth));
    return run(kRenameCategory, {name, catID}, "RenameLostAndFoundUdCategory", status);
}

bool RenameLostAndFoundUdCategoryItem(qint32 enumID, const QString& caption, StoreStatus* status)
{
    if (caption.size() > kRenamedItemWidth)
        return fail(status, "RenameLostAndFoundUdCategoryItem", tooLong(kRenamedItemWidth));
    return run(kRenameItem, {caption, enumID}, "RenameLostAndFoundUdCategoryItem", status);
}

bool DeleteLostAndFoundUdCategoryItem(qint32 enumID, StoreStatus* status)
{
    const char* procedure = "DeleteLostAndFoundUdCategoryItem";
    const QSqlDatabase db = Db::main();
    Transaction transaction(db);
    QSqlError error;
    if (!transaction.isActive())
        return fail(status, procedure, db.lastError());
    if (!Sql::exec(db, kDeleteItem, {enumID}, &error))
        return fail(status, procedure, error);
    for (const QString& clear : kClearChoice) {
        if (!Sql::exec(db, clear, {enumID}, &error))
            return fail(status, procedure, error);
    }
    if (!transaction.commit())
        return fail(status, procedure, db.lastError());
    SetStoreStatus(status, {});
    return true;
}
