#include "ChunkReads.h"

#include <platform/db/KeptStatements.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

std::optional<QHash<qint32, QString>> TextsByIds(const QSqlDatabase& db, const QString& head,
                                                 const QVariantList& params, const QList<qint32>& ids,
                                                 const QString& tail, bool firstOnly, QSqlError* error)
{
    QHash<qint32, QString> texts;
    for (qsizetype first = 0; first < ids.size(); first += kIdsPerRead) {
        const qsizetype count = std::min<qsizetype>(kIdsPerRead, ids.size() - first);
        QVariantList values = params;
        for (qsizetype i = 0; i < count; ++i)
            values << ids.at(first + i);
        // An export reads one read after another with the same statement (every full read the
        // same number of ids): kept prepared, each costs the server one round trip, not three.
        QSqlQuery& query = KeptStatements::get(db, head + QLatin1Char('(') + Sql::placeholders(count) +
                                                       QLatin1Char(')') + tail);
        const bool ran = KeptStatements::run(query, values);
        while (ran && query.next()) {
            const qint32 id = query.value(0).toInt();
            if (firstOnly && texts.contains(id))
                continue;
            const QVariant text = query.value(1);
            texts[id] += Sql::isNull(text) ? QString() : text.toString();
        }
        // Read row by row, the statement may also fail on the way.
        const QSqlError failure = query.lastError();
        query.finish();
        if (!ran || failure.isValid()) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
    }
    return texts;
}
