#include "LostFoundDeletion.h"

#include "LostFoundItem.h"
#include "PhotoFolder.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kDeleteFound = QStringLiteral(
    "DELETE FROM LostAndFound WHERE ItemID = ? AND ItemStatus IN (?, ?) RETURNING PhotographName");
const QString kDeleteLost =
    QStringLiteral("DELETE FROM LostAndFound WHERE ItemID = ? AND ItemStatus = ? RETURNING ItemID");

// Runs one DELETE ... RETURNING in its own transaction; the returned cell when a row went.
ItemDeleteResult deleteRow(const QString& sql, const QVariantList& values, const QString& procedure,
                           QVariant* returned, StoreStatus* status)
{
    Transaction transaction(Db::main());
    QSqlQuery query(Db::main());
    if (!transaction.isActive() || !Sql::execute(query, sql, values)) {
        SetStoreStatus(status, StoreStatus::failed(procedure, query.lastError().isValid() ? query.lastError()
                                                                                          : Db::main().lastError()));
        return ItemDeleteResult::Failed;
    }
    if (!query.next()) {
        query.finish();
        // Still there: another desk changed its status meanwhile.
        if (Sql::scalar(Db::main(), QStringLiteral("SELECT ItemStatus FROM LostAndFound WHERE ItemID = ?"),
                        {values.value(0)})) {
            SetStoreStatus(status, StoreStatus::failed(procedure, LostFoundRowChanged()));
            return ItemDeleteResult::Changed;
        }
        SetStoreStatus(status, StoreStatus::failed(procedure, LostFoundRowGone()));
        return ItemDeleteResult::Gone;
    }
    *returned = query.value(0);
    query.finish();
    if (!transaction.commit()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, Db::main().lastError()));
        return ItemDeleteResult::Failed;
    }
    SetStoreStatus(status, {});
    return ItemDeleteResult::Deleted;
}

// Removes the photograph named by a deleted row; only a file inside the photo folder is touched.
bool removePhoto(const QString& name)
{
    if (name.trimmed().isEmpty())
        return true;
    const QString folder = QDir(PhotoFolder()).canonicalPath();
    const QFileInfo file(PhotoFolder() + name);
    if (!file.exists())
        return true;
    const QString path = file.canonicalFilePath();
    if (folder.isEmpty() || QFileInfo(path).absolutePath() != folder || !file.isFile())
        return true; // not ours to delete: the row alone goes
    return QFile::remove(path);
}

} // namespace

ItemDeleteResult LFDeleteFoundItem(qint32 itemId, StoreStatus* status, const QString& readStatus)
{
    const QString procedure = QStringLiteral("LFDeleteFoundItem");
    QVariant photo;
    const QVariantList values = readStatus.isEmpty() ? QVariantList{itemId, kItemFound, kItemDisposed}
                                                     : QVariantList{itemId, readStatus, readStatus};
    const ItemDeleteResult result = deleteRow(kDeleteFound, values, procedure, &photo, status);
    if (result == ItemDeleteResult::Deleted && !removePhoto(photo.toString())) {
        SetStoreStatus(status,
                       StoreStatus::failed(procedure, QSqlError(QStringLiteral("Permission denied"), QString(),
                                                                QSqlError::UnknownError, QStringLiteral("70"))));
    }
    return result;
}

ItemDeleteResult LFDeleteLostItem(qint32 itemId, StoreStatus* status)
{
    QVariant id;
    return deleteRow(kDeleteLost, {itemId, kItemLost}, QStringLiteral("LFDeleteLostItem"), &id, status);
}
