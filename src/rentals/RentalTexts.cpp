#include "RentalTexts.h"

#include "RentalItem.h"
#include "RentalItemStore.h"

#include <common/TextFormat.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>

namespace {

const QString kSelectText =
    QStringLiteral("SELECT RentConf1, RentConf2, RowVersion FROM RentalCT WHERE CategoryID = ?");
const QString kUpdateText =
    QStringLiteral("UPDATE RentalCT SET RentConf1 = ?, RentConf2 = ?, RowVersion = RowVersion + 1 "
                   "WHERE CategoryID = ? AND RowVersion = ?");
const QString kTextStored = QStringLiteral("SELECT 1 FROM RentalCT WHERE CategoryID = ?");
const QString kInsertText =
    QStringLiteral("INSERT INTO RentalCT (CategoryID, RentConf1, RentConf2) VALUES (?, ?, ?) RETURNING CategoryID");
const QString kUpdateDefault = QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?");
const QString kDefaultFirst = QStringLiteral("RentConf1");
const QString kDefaultRest = QStringLiteral("RentConf2");

QString defaultText()
{
    return GetStringValue(kDefaultFirst) + GetStringValue(kDefaultRest);
}

} // namespace

RentalTextParts SplitRentalText(const QString& stored)
{
    if (stored.size() <= kRentalTextPart)
        return {stored, QStringLiteral("")};
    const qsizetype cut = WholeCharacterCut(stored, 0, kRentalTextPart);
    return {stored.left(cut), stored.mid(cut)};
}

QString GetRentalConfText(qint32 categoryId, std::optional<qint32>* rowVersion)
{
    if (rowVersion)
        rowVersion->reset();
    QSqlQuery query = Sql::run(Db::main(), kSelectText, {categoryId});
    if (query.lastError().isValid() || !query.next())
        return defaultText();
    if (rowVersion)
        *rowVersion = query.value(2).toInt();
    QString text = query.value(0).toString() + query.value(1).toString();
    return text.remove(QLatin1Char('\r'));
}

bool UpdateRCRentalText(qint32 categoryId, std::optional<qint32>& readVersion, const QString& typed,
                        StoreStatus* status)
{
    std::optional<qint32> rowVersion = readVersion;
    const QString procedure = QStringLiteral("UpdateRCRentalText");
    const RentalTextParts parts = SplitRentalText(RentalStoredText(typed));
    Transaction transaction(Db::main(), kRentalLock);
    if (!transaction.isActive()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, Db::main().lastError()));
        return false;
    }
    QSqlError error;
    bool stored = false;
    if (rowVersion) {
        const RowVersion::Write written = RowVersion::update(
            transaction.db(), kUpdateText, {RentalBoundText(parts.first), parts.rest, categoryId, *rowVersion},
            kTextStored, categoryId, &error);
        // A text deleted meanwhile is stored as a first one.
        stored = written == RowVersion::Write::Saved;
        if (written == RowVersion::Write::Gone)
            rowVersion.reset();
    }
    if (!rowVersion) {
        stored =
            Sql::scalar(transaction.db(), kInsertText, {categoryId, RentalBoundText(parts.first), parts.rest}, &error)
                .has_value();
        // The category's first text, stored by another desk since this one read the default.
        if (!stored && Db::isDuplicateKey(error))
            error = RecordChangedError();
    }
    if (!stored || !transaction.commit()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : transaction.db().lastError()));
        return false;
    }
    readVersion = rowVersion ? *rowVersion + 1 : 0;
    SetStoreStatus(status, {});
    return true;
}

RentalDefaults GetRentalDefaults()
{
    return {defaultText(), GetBooleanValue(BoolOption::kPrintCheckIn), GetBooleanValue(BoolOption::kPrintCheckOut)};
}

bool UpdateRentalText(const RentalDefaults& defaults, StoreStatus* status)
{
    const RentalTextParts parts = SplitRentalText(RentalStoredText(defaults.text));
    // The option columns come from the fixed table of the option readers.
    const QString options = QStringLiteral("UPDATE GlobalValues SET ") +
                            BooleanOptionColumn(QStringLiteral("PrintCheckOut")) + QStringLiteral(" = ?, ") +
                            BooleanOptionColumn(QStringLiteral("PrintCheckIn")) + QStringLiteral(" = ?");
    const auto write = [](const QString& sql, const QVariantList& values) {
        return [sql, values](Transaction& transaction, QSqlError* error) {
            return Sql::exec(transaction.db(), sql, values, error);
        };
    };
    ChangeSteps change(Db::main());
    change.step(QStringLiteral("UpdateGlobalString"), write(kUpdateDefault, {parts.first, kDefaultFirst})) &&
        change.step(QStringLiteral("UpdateGlobalString"), write(kUpdateDefault, {parts.rest, kDefaultRest})) &&
        change.step(QStringLiteral("UpdateRentalText"),
                    write(options, {defaults.printCheckOut, defaults.printCheckIn})) &&
        change.commit();
    if (change.failed()) {
        SetStoreStatus(status, StoreStatus::failed(change.failedProcedure(), change.error()));
        return false;
    }
    SetStoreStatus(status, {});
    return true;
}
