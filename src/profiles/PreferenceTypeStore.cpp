#include "PreferenceTypeStore.h"

#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

// The lock the maintenance of the types holds too.
const QString kTypeLock = QStringLiteral("ProfileTS");

const QString kSelectSequence = QStringLiteral("SELECT SequenceNo FROM ProfileTS WHERE PreferenceType = ?");
// A type added meanwhile by another workstation outside the lock leaves this insert without effect.
const QString kInsertBuiltIn =
    QStringLiteral("INSERT INTO ProfileTS (PreferenceType, EntryHint, EmailAddress, SequenceNo) SELECT ?, '', '', 0 "
                   "WHERE NOT EXISTS (SELECT 1 FROM ProfileTS WHERE PreferenceType = ?) ON CONFLICT DO NOTHING");

} // namespace

qint32 GetPrefTypeSequenceNo(const QString& name)
{
    const auto sequence = Sql::scalar(Db::main(), kSelectSequence, {name});
    if (!sequence || Sql::isNull(*sequence))
        return kNoPreferenceSequence;
    return sequence->toInt();
}

bool InsertProfleTypeGI(Transaction& transaction, const QString& name, QSqlError* error)
{
    return Sql::exec(transaction.db(), kInsertBuiltIn, {name, name}, error);
}

bool InsertProfleTypeGI(const QString& name)
{
    const QString procedure = QStringLiteral("InsertProfleTypeGI");
    ChangeSteps change(Db::main(), kTypeLock);
    change.step(procedure, [&](Transaction& transaction,
                               QSqlError* error) { return InsertProfleTypeGI(transaction, name, error); }) &&
        change.commit();
    if (!change.failed())
        return true;
    Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), procedure, QStringLiteral("Module modDatabase"),
                               change.error().text());
    return false;
}
