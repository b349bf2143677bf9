#include "ConsoleStore.h"

#include <common/TextFormat.h>
#include <common/ActivityLog.h>
#include <common/BatchLog.h>
#include <common/LogbookElements.h>
#include <common/LogbookWritesWatch.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>
#include <optional>

namespace ConsoleStore {

namespace {

QString consoleLine(const QString& text)
{
    return QStringLiteral("Master Control Center (") + gConciergeName + QStringLiteral("): ") + text;
}

// Every statement of the console leaves a line naming the user (the log masks card numbers).
void logStatement(const QString& sql)
{
    WriteActivityLog(consoleLine(sql));
}

// A change the desk confirmed is a batch with its two lines around the commit (common/BatchLog.h).
Failure failureOf(const QSqlError& error);

bool commitLogged(Transaction& transaction, int rows, const QString& change, Failure* failure)
{
    const QString what =
        CountOf(rows, QStringLiteral("row"), QStringLiteral("rows")) + QStringLiteral(" changed by: ") + change;
    QSqlError error;
    if (!CommitBetweenLines({consoleLine(QStringLiteral("about to commit ") + what),
                             consoleLine(QStringLiteral("committed ") + what),
                             consoleLine(QStringLiteral("not committed, nothing changed: ") + what)},
                            transaction, &error)) {
        *failure = failureOf(error);
        return false;
    }
    return true;
}

// A change the desk is asked about runs once to learn what it touches and is undone, so the
// question waits with no transaction open (a box held over the write lock would hold every other
// workstation's saves for as long as the desk looks at it). Agreed, it runs again and is kept only
// when it touches what the desk agreed to; otherwise it is undone and the desk asked again. Nothing
// when it failed or the desk refused.
template <typename Touched, typename Run, typename Rows, typename Keep>
std::optional<Touched> askedThenKept(const QSqlDatabase& db, const Run& run, const Rows& rowsOf,
                                     const Confirm& confirm, const Keep& keep)
{
    std::optional<Touched> agreed;
    for (;;) {
        Transaction transaction(db);
        const std::optional<Touched> touched = run(transaction);
        if (!touched)
            return std::nullopt;
        if (agreed && *touched == *agreed)
            return keep(transaction, *touched) ? touched : std::nullopt;
        transaction.rollback();
        if (!confirm(rowsOf(*touched)))
            return std::nullopt;
        agreed = touched;
    }
}

Failure failureOf(const QSqlError& error)
{
    return {Db::errorNumber(error), error.text()};
}

// A list the console reads (rows of a statement, entries found) that the loss of the connection
// cut is told as a list left incomplete.
Failure listFailureOf(const QSqlError& error)
{
    return failureOf(LostConnection::listReadFailure(error));
}

// The catalogue's name of a table in the connection's own schema; empty for another schema's.
QString ownTableName(const QString& listed, const QString& schema)
{
    const qsizetype dot = listed.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return schema.isEmpty() || schema == QLatin1String("public") ? listed : QString();
    return listed.left(dot) == schema ? listed.mid(dot + 1) : QString();
}

QString quoted(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

QString quotedField(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (Sql::isNull(a) || Sql::isNull(b))
        return Sql::isNull(a) && Sql::isNull(b);
    return a.toString() == b.toString();
}

} // namespace

QStringList Tables(const QSqlDatabase& db)
{
    QString schema;
    if (Dialect::of(db).engine() == Dialect::Engine::Postgres)
        schema = Sql::scalar(db, QStringLiteral("SELECT current_schema()")).value_or(QVariant()).toString();
    QStringList names;
    for (const QString& listed : db.tables(QSql::Tables)) {
        const QString name = ownTableName(listed, schema);
        if (!name.isEmpty() && !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names << name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString CatalogueTable(const QSqlDatabase& db, const QString& table)
{
    for (const QString& name : Tables(db)) {
        if (name.compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

QStringList Columns(const QSqlDatabase& db, const QString& table)
{
    const QString name = CatalogueTable(db, table);
    QStringList columns;
    if (name.isEmpty())
        return columns;
    const QSqlRecord record = db.record(name);
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    return columns;
}

QString CatalogueColumn(const QSqlDatabase& db, const QString& table, const QString& column)
{
    for (const QString& name : Columns(db, table)) {
        if (name.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

bool Select(const QSqlDatabase& db, const QString& sql, Rows* rows, Failure* failure)
{
    logStatement(sql);
    // Read inside a transaction that is always undone: a statement typed under a reading type
    // never changes data.
    Transaction transaction(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Sql::runText(query, sql)) {
        *failure = listFailureOf(query.lastError());
        return false;
    }
    if (!query.isSelect()) {
        *failure = {0, QStringLiteral("The statement returns no rows and was undone; a change runs as an Update Query.")};
        return false;
    }
    const QSqlRecord record = query.record();
    rows->columns.clear();
    rows->values.clear();
    for (int i = 0; i < record.count(); ++i)
        rows->columns << record.fieldName(i);
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < record.count(); ++i)
            values << query.value(i);
        rows->values.append(values);
    }
    if (query.lastError().isValid()) {
        *failure = listFailureOf(query.lastError());
        return false;
    }
    return true;
}

int Change(const QSqlDatabase& db, const QString& sql, const Confirm& confirm, Failure* failure)
{
    logStatement(sql);
    const auto run = [&](Transaction& transaction) -> std::optional<int> {
        // Whatever the statement writes of the logbook's entries, texts, elements or labels,
        // whatever its form, the database notes, and those entries are indexed anew (their
        // data-entry elements, common/LogbookElements.h) before the change is kept.
        QSqlError error;
        LogbookWritesWatch watch(transaction, &error);
        if (!watch.isWatching()) {
            *failure = failureOf(error);
            return std::nullopt;
        }
        QSqlQuery query(db);
        if (!Sql::runText(query, sql)) {
            *failure = failureOf(query.lastError());
            return std::nullopt;
        }
        const int rows = std::max(0, query.numRowsAffected());
        query.finish();
        if (!transaction.heldByEngine()) {
            // The statement ended the transaction itself: what it kept is indexed in one of its own.
            Transaction after(db);
            if (!watch.reindex(after, &error) || !after.commit()) {
                *failure = failureOf(error);
                return std::nullopt;
            }
            *failure = {0, QStringLiteral("The statement ended the transaction the console runs a change in: what "
                                          "it kept was kept without the question. Type the change alone; the "
                                          "console asks before it keeps it.")};
            return std::nullopt;
        }
        if (!watch.reindex(transaction, &error)) {
            *failure = failureOf(error);
            return std::nullopt;
        }
        return rows;
    };
    const auto keep = [&](Transaction& transaction, int rows) {
        return commitLogged(transaction, rows, sql, failure);
    };
    return askedThenKept<int>(db, run, [](int rows) { return rows; }, confirm, keep).value_or(-1);
}

QList<int> DeleteKeys(const QSqlDatabase& db, const QString& table, const QString& column, const QList<qint64>& keys,
                      const Confirm& confirm, Failure* failure)
{
    // Only names the catalogue holds reach the statement, in its own spelling.
    const QString knownTable = CatalogueTable(db, table);
    const QString knownColumn = CatalogueColumn(db, knownTable, column);
    if (knownTable.isEmpty() || knownColumn.isEmpty()) {
        *failure = {0, QStringLiteral("There is no column ") + column + QStringLiteral(" in a table ") + table +
                           QStringLiteral(" of this database.")};
        return {};
    }
    const QString sql = QStringLiteral("DELETE FROM ") + quoted(db, knownTable) + QStringLiteral(" WHERE ") +
                        quotedField(db, knownColumn) + QStringLiteral(" = ?");
    bool logged = false;
    const auto run = [&](Transaction& transaction) -> std::optional<QList<int>> {
        // Rows of a logbook table: their entries are indexed anew once the rows are gone.
        QSqlError error;
        LogbookWritesWatch watch(transaction, &error);
        if (!watch.isWatching()) {
            *failure = failureOf(error);
            return std::nullopt;
        }
        QSqlQuery query(db);
        if (!Sql::prepare(query, sql)) {
            *failure = failureOf(query.lastError());
            return std::nullopt;
        }
        QList<int> deleted;
        for (qint64 key : keys) {
            if (!logged)
                logStatement(sql + QStringLiteral(" (") + QString::number(key) + QLatin1Char(')'));
            query.addBindValue(key);
            if (!Sql::runPrepared(query)) {
                *failure = failureOf(query.lastError());
                return std::nullopt;
            }
            deleted << std::max(0, query.numRowsAffected());
        }
        logged = true;
        query.finish();
        if (!watch.reindex(transaction, &error)) {
            *failure = failureOf(error);
            return std::nullopt;
        }
        return deleted;
    };
    const auto total = [](const QList<int>& deleted) { return static_cast<int>(std::accumulate(deleted.cbegin(), deleted.cend(), 0)); };
    const auto keep = [&](Transaction& transaction, const QList<int>& deleted) {
        return commitLogged(transaction, total(deleted),
                            sql + QStringLiteral(" for ") +
                                CountOf(keys.size(), QStringLiteral("key"), QStringLiteral("keys")),
                            failure);
    };
    // Undone once the desk was asked (refused, or failed after): -1 for every key.
    bool asked = false;
    const Confirm asking = [&asked, &confirm](int rows) {
        asked = true;
        return confirm(rows);
    };
    const std::optional<QList<int>> deleted = askedThenKept<QList<int>>(db, run, total, asking, keep);
    if (!deleted)
        return asked ? QList<int>(keys.size(), -1) : QList<int>{};
    return *deleted;
}

namespace {

// The columns the live and archived logbook share, as the catalogue spells the live ones.
QStringList sharedEntryColumns(const QSqlDatabase& db)
{
    QStringList shared;
    const QStringList archived = Columns(db, QStringLiteral("LogbookArch"));
    for (const QString& column : Columns(db, QStringLiteral("Logbook"))) {
        if (archived.contains(column, Qt::CaseInsensitive))
            shared << column;
    }
    return shared;
}

QString pairSelect(const QSqlDatabase& db, const QStringList& columns, const QString& tail)
{
    QStringList picks;
    for (const QString& column : columns)
        picks << QStringLiteral("l.") + quotedField(db, column);
    for (const QString& column : columns)
        picks << QStringLiteral("a.") + quotedField(db, column);
    return QStringLiteral("SELECT ") + picks.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Logbook l INNER JOIN LogbookArch a ON a.LogID = l.LogID") + tail;
}

bool pairIsSame(const QSqlQuery& query, qsizetype columns)
{
    for (qsizetype i = 0; i < columns; ++i) {
        if (!sameValue(query.value(static_cast<int>(i)), query.value(static_cast<int>(i + columns))))
            return false;
    }
    return true;
}

} // namespace

bool FindArchivedLiveEntries(const QSqlDatabase& db, QList<ArchivedEntry>* entries, Failure* failure)
{
    const QStringList columns = sharedEntryColumns(db);
    int logIdAt = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(QLatin1String("LogID"), Qt::CaseInsensitive) == 0)
            logIdAt = static_cast<int>(i);
    }
    const QString sql = pairSelect(db, columns, QStringLiteral(" ORDER BY l.LogID"));
    logStatement(sql);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Sql::runText(query, sql)) {
        *failure = listFailureOf(query.lastError());
        return false;
    }
    entries->clear();
    while (query.next())
        entries->append({query.value(logIdAt).toLongLong(), pairIsSame(query, columns.size())});
    if (query.lastError().isValid()) {
        *failure = listFailureOf(query.lastError());
        return false;
    }
    return true;
}

QList<qint64> DeleteArchivedLiveEntries(const QSqlDatabase& db, const QList<qint64>& logIds, const Confirm& confirm,
                                        Failure* failure)
{
    const QStringList columns = sharedEntryColumns(db);
    const QString check = pairSelect(db, columns, QStringLiteral(" WHERE l.LogID = ?"));
    const QString dropElements = LogbookEntryElementsDropSql(ElementEntries::Live);
    const QString deleteText = QStringLiteral("DELETE FROM LogText WHERE LogID = ?");
    const QString deleteEntry = QStringLiteral("DELETE FROM Logbook WHERE LogID = ?");
    bool logged = false;
    const auto run = [&](Transaction&) -> std::optional<QList<qint64>> {
        QList<qint64> deleted;
        for (qint64 id : logIds) {
            QSqlQuery pair(db);
            pair.setForwardOnly(true);
            if (!Sql::execute(pair, check, {id})) {
                *failure = failureOf(pair.lastError());
                return std::nullopt;
            }
            // Deleted only while still the same as its archived copy, as this transaction reads it.
            if (!pair.next() || !pairIsSame(pair, columns.size()))
                continue;
            pair.finish();
            // The entry's elements go with it, unlogged: they are the index of its text, no data of its own.
            QSqlError dropError;
            if (!Sql::exec(db, dropElements, {id}, &dropError)) {
                *failure = failureOf(dropError);
                return std::nullopt;
            }
            for (const QString& sql : {deleteText, deleteEntry}) {
                if (!logged)
                    logStatement(sql + QStringLiteral(" (") + QString::number(id) + QLatin1Char(')'));
                QSqlError error;
                if (!Sql::exec(db, sql, {id}, &error)) {
                    *failure = failureOf(error);
                    return std::nullopt;
                }
            }
            deleted << id;
        }
        logged = true;
        return deleted;
    };
    const auto keep = [&](Transaction& transaction, const QList<qint64>& deleted) {
        return commitLogged(transaction, static_cast<int>(deleted.size()),
                            deleteEntry + QStringLiteral(" for each live entry equal to its archived copy"), failure);
    };
    return askedThenKept<QList<qint64>>(
               db, run, [](const QList<qint64>& deleted) { return static_cast<int>(deleted.size()); }, confirm, keep)
        .value_or(QList<qint64>{});
}

} // namespace ConsoleStore
