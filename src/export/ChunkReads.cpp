#include "ChunkReads.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

std::optional<QHash<qint32, QString>> TextsByIds(const QSqlDatabase& db, const QString& head,
                                                 const QVariantList& params, const QList<qint32>& ids,
                                                 const QString& tail, bool firstOnly, QSqlError* error)
{
    QHash<qint32, QString> texts;
    const auto add = [&texts, firstOnly](const QSqlQuery& row) {
        const qint32 id = row.value(0).toInt();
        if (firstOnly && texts.contains(id))
            return;
        const QVariant text = row.value(1);
        texts[id] += Sql::isNull(text) ? QString() : text.toString();
    };
    if (!Sql::forIds(db, head, tail, ids, params, add, error, kIdsPerRead))
        return std::nullopt;
    return texts;
}
