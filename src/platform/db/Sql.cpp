#include "Sql.h"

namespace Sql {

QVariant bindable(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // The drivers bind a null QString as NULL; an empty text is what the caller meant.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery query(db);
    if (params.isEmpty()) {
        // PostgreSQL cannot prepare statements other than queries and DML (DDL, SET ...).
        query.exec(sql);
        return query;
    }
    if (!query.prepare(sql))
        return query;
    for (const QVariant& value : params)
        query.addBindValue(bindable(value));
    query.exec();
    return query;
}

bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error)
{
    QSqlQuery query = run(db, sql, params);
    const bool ok = !query.lastError().isValid();
    if (!ok && error)
        *error = query.lastError();
    return ok;
}

std::optional<QVariant> scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error)
{
    QSqlQuery query = run(db, sql, params);
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return query.value(0);
}

std::optional<qint64> insertId(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error)
{
    const auto id = scalar(db, sql, params, error);
    if (!id || isNull(*id))
        return std::nullopt;
    return id->toLongLong();
}

} // namespace Sql
