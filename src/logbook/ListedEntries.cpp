/*
 * Reads status, notification and text of many entries at once, from the live or the archive
 * tables. Each reader supplies the two halves of a statement and a row handler; the shared batch
 * routine cuts the id list, runs the statements and passes every row to the handler, which fills a
 * hash keyed by LogID. A failed batch shows the error box and ends the read, and the rows already
 * collected are dropped, so a caller gets the answer of all batches or nothing.
 */
#include "ListedEntries.h"

#include "StoreErrors.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <functional>

namespace {

// Ids per statement: well below the parameter limits of both engines.
constexpr qsizetype kListedIdsPerStatement = 500;

const QString kListedEntryColumns =
    QStringLiteral("SELECT LogID, Complete, Cancelled, OnHold, Pending, Notified, NoteField FROM ");

// Runs the statement (its text up to the id list, then the rest) for the ids in batches, handing
// each answer row to 'take'. False after the error box.
bool readInBatches(const QList<qint32>& logIds, const QString& head, const QString& tail, const QString& procedure,
                   const std::function<void(const QSqlQuery&)>& take)
{
    // 1200 ids run as statements of 500, 500 and 200. An empty list runs none and counts as
    // success.
    for (qsizetype from = 0; from < logIds.size(); from += kListedIdsPerStatement) {
        const QList<qint32> ids = logIds.mid(from, kListedIdsPerStatement);
        QSqlQuery query(Db::main());
        bool ran = Sql::prepare(query, head + Sql::placeholders(ids.size()) + tail);
        for (qsizetype i = 0; ran && i < ids.size(); ++i)
            query.bindValue(int(i), ids.at(i));
        ran = ran && Sql::runPrepared(query);
        while (ran && query.next())
            take(query);
        // next() also returns false when fetching breaks off midway, so the error is looked at
        // after the loop; otherwise a partial answer would pass as complete.
        if (!ran || query.lastError().isValid()) {
            ShowStoreError(query.lastError(), procedure);
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<QHash<qint32, ListedEntry>> ReadListedEntries(const QList<qint32>& logIds, LogSource source)
{
    QHash<qint32, ListedEntry> entries;
    const QString table = source == LogSource::Archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
    const bool read =
        readInBatches(logIds, kListedEntryColumns + table + QStringLiteral(" WHERE LogID IN ("), QStringLiteral(")"),
                      QStringLiteral("ReadListedEntries"), [&entries](const QSqlQuery& query) {
                          ListedEntry entry;
                          // The values are taken by position: columns 1 to 4 of
                          // kListedEntryColumns must stay in the order of EntryStatus's fields.
                          entry.status = {query.value(1).toInt() != 0, query.value(2).toInt() != 0,
                                          query.value(3).toInt() != 0, query.value(4).toInt() != 0};
                          entry.notified = query.value(5).toString();
                          entry.noteField = query.value(6).toString();
                          entries.insert(query.value(0).toInt(), entry);
                      });
    if (!read)
        return std::nullopt;
    return entries;
}

std::optional<QHash<qint32, QString>> ReadListedTexts(const QList<qint32>& logIds, LogSource source)
{
    QHash<qint32, QString> texts;
    const QString table = source == LogSource::Archive ? QStringLiteral("LogTextArch") : QStringLiteral("LogText");
    // The pieces are appended as they arrive, so the text is only right while the rows come in
    // Sequence order.
    const bool read = readInBatches(
        logIds, QStringLiteral("SELECT LogID, NoteField FROM ") + table + QStringLiteral(" WHERE LogID IN ("),
        QStringLiteral(") ORDER BY LogID, Sequence"), QStringLiteral("ReadListedTexts"),
        [&texts](const QSqlQuery& query) { texts[query.value(0).toInt()] += query.value(1).toString(); });
    if (!read)
        return std::nullopt;
    return texts;
}
