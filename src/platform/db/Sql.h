#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Short forms for running a parameterised statement. Values are always bound, never
// written into the SQL text. A QVariant of bool binds as 1 / 0.
namespace Sql {

// Prepares and runs; the caller reads rows from the returned query and checks lastError().
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// True when the statement ran; 'error' receives the failure.
bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {}, QSqlError* error = nullptr);
// The first column of the first row; nothing when there is no row or the statement failed.
std::optional<QVariant> scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
                               QSqlError* error = nullptr);
// Runs an INSERT ... RETURNING id statement and gives the new id, or nothing on failure.
std::optional<qint64> insertId(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
                               QSqlError* error = nullptr);

// True when the value is SQL NULL.
inline bool isNull(const QVariant& value)
{
    return value.isNull() || !value.isValid();
}

} // namespace Sql
