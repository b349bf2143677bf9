#include "LogbookDelete.h"

#include "StoreErrors.h"

#include <common/LogbookElements.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

// In this order, each bound to the LogID. Made at the first delete: the elements' statement is
// put together from names of another file, not there yet while this file's constants are made.
const QStringList& deletes()
{
    static const QStringList statements{
        QStringLiteral("DELETE FROM MsgTimer WHERE LogbookID = ?"),
        LogbookEntryElementsDropSql(ElementEntries::Live),
        QStringLiteral("DELETE FROM LogText WHERE LogID = ?"),
        QStringLiteral("DELETE FROM ContactDocs WHERE ContactID = ? AND SourceType = 'L'"),
        QStringLiteral("DELETE FROM Logbook WHERE LogID = ?"),
    };
    return statements;
}

} // namespace

QSqlError DeleteLogbookEntry(qint32 logId)
{
    Transaction transaction(Db::main());
    if (!transaction.isActive())
        return TransactionError(transaction);
    for (const QString& sql : deletes()) {
        QSqlQuery query(transaction.db());
        Sql::prepare(query, sql);
        query.addBindValue(logId);
        if (!Sql::runPrepared(query)) {
            const QSqlError error = query.lastError();
            query.finish();
            transaction.rollback();
            return error;
        }
    }
    if (!transaction.commit())
        return TransactionError(transaction);
    return QSqlError();
}
