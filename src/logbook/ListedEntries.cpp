#include "ListedEntries.h"

#include "StoreErrors.h"

#include <platform/db/Db.h>

#include <QSqlQuery>

namespace {

// Ids per statement: well below the parameter limits of both engines.
constexpr qsizetype kListedIdsPerStatement = 500;

const QString kListedEntryColumns =
    QStringLiteral("SELECT LogID, Complete, Cancelled, OnHold, Pending, Notified, NoteField FROM ");

} // namespace

std::optional<QHash<qint32, ListedEntry>> ReadListedEntries(const QList<qint32>& logIds, LogSource source)
{
    QHash<qint32, ListedEntry> entries;
    const QString table = source == LogSource::Archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
    for (qsizetype from = 0; from < logIds.size(); from += kListedIdsPerStatement) {
        const QList<qint32> ids = logIds.mid(from, kListedIdsPerStatement);
        QString marks;
        for (qsizetype i = 0; i < ids.size(); ++i)
            marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        QSqlQuery query(Db::main());
        bool ran =
            query.prepare(kListedEntryColumns + table + QStringLiteral(" WHERE LogID IN (") + marks + QLatin1Char(')'));
        for (qsizetype i = 0; ran && i < ids.size(); ++i)
            query.bindValue(int(i), ids.at(i));
        ran = ran && query.exec();
        while (ran && query.next()) {
            ListedEntry entry;
            entry.status = {query.value(1).toInt() != 0, query.value(2).toInt() != 0, query.value(3).toInt() != 0,
                            query.value(4).toInt() != 0};
            entry.notified = query.value(5).toString();
            entry.noteField = query.value(6).toString();
            entries.insert(query.value(0).toInt(), entry);
        }
        if (!ran || query.lastError().isValid()) {
            ShowStoreError(query.lastError(), QStringLiteral("ReadListedEntries"));
            return std::nullopt;
        }
    }
    return entries;
}
