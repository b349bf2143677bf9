#include "ListReading.h"

#include "DbBeside.h"
#include "Dialect.h"
#include "KeptStatements.h"
#include "Sql.h"

ListQuery::ListQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values, int limit,
                     QSqlError* error)
{
    const QString text = limit > 0 ? sql + Dialect::of(db).limit(limit) : sql;
    // On the desk's own connection the statement is kept prepared: a list run again costs one round
    // trip on PostgreSQL. A connection beside it lives for one list.
    if (!Db::connectStringOf(db.connectionName()).isEmpty()) {
        m_query = &KeptStatements::get(db, text);
        // Forward-only: a long list is never held whole by the driver (on PostgreSQL its rows come
        // one by one).
        m_query->setForwardOnly(true);
        m_ok = !m_query->lastError().isValid() && KeptStatements::run(*m_query, values);
    } else {
        m_own = std::make_unique<QSqlQuery>(db);
        m_query = m_own.get();
        m_query->setForwardOnly(true);
        m_ok = Sql::execute(*m_query, text, values);
    }
    if (!m_ok && error)
        *error = m_query->lastError();
}

ListQuery::~ListQuery()
{
    m_query->finish();
}
