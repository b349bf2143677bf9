#pragma once

#include "LostConnection.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// A list that may be long, read the same way on any connection: its first screen on the desk's own
// connection, the whole of it on a connection of its own beside the window (BackgroundWork). The
// rows go to a sink in batches; the reading ends early once 'stopped' says so. Nothing here shows a
// box: the reading's caller does, or the work beside hands the failure back.
template <typename Row> struct ListReading
{
    using Sink = std::function<void(const QList<Row>& rows)>;
    using Stopped = std::function<bool()>;
    // Reads at most 'limit' rows (0: all) on 'db'. The number of rows the statement gave (rows the
    // reading passes over, such as private ones, counted in), or nothing with the failure in 'error';
    // the rows handed on until then stay handed on.
    using Read = std::function<std::optional<qint32>(const QSqlDatabase& db, int limit, const Sink& sink,
                                                     const Stopped& stopped, QSqlError* error)>;
    // The list read on the desk's own connection where it needs more than 'read' does there (options
    // kept on that connection, a box of its own); empty when 'read' on 'db' does.
    using Here = std::function<std::optional<qint32>(int limit, const Sink& sink)>;

    // The reading beside, made on the desk's thread once the rows read at once are in (from the
    // options they were read with, say); nothing when the list cannot be read beside.
    using Beside = std::function<std::optional<Read>()>;

    // The desk's connection to the database that holds the list.
    QSqlDatabase db;
    Read read;
    Here here;
    // Empty: 'read' beside.
    Beside beside;
    // The list's order is known only once every row is read (the reading sorts them itself): no
    // first screen is shown, the whole list being read beside from the start.
    bool wholeFirst = false;
};

// The reading of a list that has no rows (a criterion that cannot match, an invalid day).
template <typename Row> typename ListReading<Row>::Read NoRows()
{
    return [](const QSqlDatabase&, int, const typename ListReading<Row>::Sink&,
              const typename ListReading<Row>::Stopped&, QSqlError*) { return std::optional<qint32>(0); };
}

// Reads at most 'limit' rows of the list (0: all) at once on the desk's connection, appending them
// to 'rows'; what ListReading::read returns, a list cut by the loss of the connection told as one
// (LostConnection::listReadFailure).
template <typename Row>
std::optional<qint32> ReadListAtOnce(const ListReading<Row>& reading, int limit, QList<Row>& rows, QSqlError* error)
{
    const std::optional<qint32> read = reading.read(
        reading.db, limit, [&rows](const QList<Row>& batch) { rows += batch; }, {}, error);
    if (!read && error)
        *error = LostConnection::listReadFailure(*error);
    return read;
}

// The rows of a long list are handed on this many at a time.
inline constexpr int kListBatchRows = 500;

// Hands rows read whole (and ordered by the reading itself) to the sink in batches, until 'stopped'
// says so.
template <typename Row>
void SinkInBatches(const QList<Row>& rows, const typename ListReading<Row>::Sink& sink,
                   const typename ListReading<Row>::Stopped& stopped)
{
    for (qsizetype first = 0; first < rows.size() && !(stopped && stopped()); first += kListBatchRows)
        sink(rows.mid(first, kListBatchRows));
}

// A list's statement run forward-only with its values bound, a limit of 'limit' rows added to it
// when above 0; finished when it goes.
class ListQuery
{
public:
    ListQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values, int limit, QSqlError* error);
    ~ListQuery();
    ListQuery(const ListQuery&) = delete;
    ListQuery& operator=(const ListQuery&) = delete;
    // False with the failure in the constructor's 'error'.
    bool ran() const { return m_ok; }
    QSqlQuery& query() { return *m_query; }

private:
    std::unique_ptr<QSqlQuery> m_own;
    QSqlQuery* m_query = nullptr;
    bool m_ok = false;
};

// Hands the rows of the run query to the sink in batches until they end or 'stopped' says so, each
// made by 'rowOf' (nothing passes the row over). The number of rows the statement gave, or nothing
// with the failure in 'error'.
template <typename Row, typename RowOf>
std::optional<qint32> ReadListRows(QSqlQuery& query, RowOf&& rowOf, const typename ListReading<Row>::Sink& sink,
                                   const typename ListReading<Row>::Stopped& stopped, QSqlError* error)
{
    qint32 read = 0;
    QList<Row> batch;
    batch.reserve(kListBatchRows);
    while (!(stopped && stopped()) && query.next()) {
        ++read;
        if (std::optional<Row> row = rowOf(query))
            batch.append(std::move(*row));
        if (batch.size() == kListBatchRows) {
            sink(batch);
            batch.clear();
            batch.reserve(kListBatchRows);
        }
    }
    if (!batch.isEmpty())
        sink(batch);
    // Read row by row, the statement may also fail on the way.
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    return read;
}

// The reading of one statement whose every row 'rowOf' makes a list row of (nothing passes the row
// over). The statement ends with its order and holds no limit of its own.
template <typename Row>
typename ListReading<Row>::Read StatementRows(const QString& sql, const QVariantList& values,
                                             std::function<std::optional<Row>(const QSqlQuery& query)> rowOf)
{
    return [sql, values, rowOf = std::move(rowOf)](const QSqlDatabase& db, int limit,
                                                    const typename ListReading<Row>::Sink& sink,
                                                    const typename ListReading<Row>::Stopped& stopped,
                                                    QSqlError* error) -> std::optional<qint32> {
        ListQuery run(db, sql, values, limit, error);
        if (!run.ran())
            return std::nullopt;
        return ReadListRows<Row>(run.query(), rowOf, sink, stopped, error);
    };
}
