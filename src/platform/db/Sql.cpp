#include "Sql.h"

#include "AccountWrites.h"
#include "KeptStatements.h"
#include "LostConnection.h"

#include <QStringList>

#include <algorithm>
#include <atomic>

namespace Sql {

namespace {
std::atomic<qint64> gStatements{0};

// A control character no box shows: C0 but tab, line feed and carriage return, and DEL.
bool unshowable(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F;
}
} // namespace

QVariant withoutControlCharacters(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Nearly every text has none: it is bound as it is, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), unshowable))
        return value;
    QString kept = text;
    kept.removeIf(unshowable);
    return kept;
}

QVariant bindable(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // The drivers bind a null QString as NULL; an empty text is what the caller meant.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return withoutControlCharacters(value);
}

namespace {

bool runStatement(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        // PostgreSQL cannot prepare statements other than queries and DML (DDL, SET ...).
        return query.exec(sql);
    }
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : params)
        query.addBindValue(bindable(value));
    return query.exec();
}

// Runs the statement, and once more when the server dropped the connection under it outside a
// transaction (inside one, the whole change fails); 'again' runs it on the new connection. A
// failure the driver left unsaid gets its words.
bool runReviving(QSqlQuery& query, const std::function<bool()>& run, const std::function<bool()>& again)
{
    if (run() || (LostConnection::revivedAfter(query) && again()))
        return true;
    LostConnection::explainRefusal(query);
    return false;
}

} // namespace

bool execute(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    gStatements.fetch_add(1, std::memory_order_relaxed);
    LostConnection::reviveIfDropped(query.driver());
    if (AccountWrites::refusedOn(query, sql))
        return false;
    const auto run = [&] { return runStatement(query, sql, params); };
    return runReviving(query, run, run);
}

bool prepare(QSqlQuery& query, const QString& sql)
{
    LostConnection::reviveIfDropped(query.driver());
    const auto run = [&] { return query.prepare(sql); };
    return runReviving(query, run, run);
}

bool runPrepared(QSqlQuery& query)
{
    // Prepared on a lost session, the statement is prepared again on the new one with its values.
    const QString sql = query.lastQuery();
    const QVariantList values = query.boundValues();
    if (AccountWrites::refusedOn(query, sql))
        return false;
    const auto again = [&query, &sql, &values] {
        if (!query.prepare(sql))
            return false;
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        return query.exec();
    };
    if (LostConnection::reviveIfDropped(query.driver(), &query))
        return runReviving(query, again, again);
    const auto run = [&query] { return query.exec(); };
    return runReviving(query, run, again);
}

bool runText(QSqlQuery& query, const QString& sql)
{
    LostConnection::reviveIfDropped(query.driver());
    if (AccountWrites::refusedOn(query, sql))
        return false;
    const auto run = [&] { return query.exec(sql); };
    return runReviving(query, run, run);
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + placeholders(columns.size()) + QLatin1Char(')');
}

void countStatement()
{
    gStatements.fetch_add(1, std::memory_order_relaxed);
}

qint64 statementCount()
{
    return gStatements.load(std::memory_order_relaxed);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery query(db);
    execute(query, sql, params);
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

bool forIds(const QSqlDatabase& db, const QString& head, const QString& tail, const QList<qint32>& ids,
            const QVariantList& leading, const std::function<void(const QSqlQuery&)>& row, QSqlError* error,
            qsizetype perStatement)
{
    for (qsizetype first = 0; first < ids.size(); first += perStatement) {
        const qsizetype count = std::min<qsizetype>(perStatement, ids.size() - first);
        QVariantList values = leading;
        for (qsizetype i = 0; i < count; ++i)
            values << ids.at(first + i);
        const QString statement = head + QLatin1Char('(') + placeholders(count) + QLatin1Char(')') + tail;
        QSqlQuery query = run(db, statement, values);
        const auto failed = [&query, error] {
            if (error)
                *error = query.lastError();
            return false;
        };
        if (query.lastError().isValid())
            return failed();
        while (query.next())
            row(query);
        // Read row by row, the statement may also fail on the way.
        if (query.lastError().isValid())
            return failed();
    }
    return true;
}

} // namespace Sql

// Beside the counter it adds to.
bool KeptStatements::run(QSqlQuery& query, const QVariantList& params)
{
    Sql::gStatements.fetch_add(1, std::memory_order_relaxed);
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(int(i), Sql::bindable(params.at(i)));
    return runBound(query);
}
