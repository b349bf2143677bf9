#include "ChunkReads.h"

#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

std::optional<QHash<qint32, QString>> TextsByIds(const QSqlDatabase& db, const QString& head,
                                                 const QVariantList& params, const QList<qint32>& ids,
                                                 const QString& tail, bool firstOnly, QSqlError* error)
{
    QHash<qint32, QString> texts;
    if (ids.isEmpty())
        return texts;
    QStringList marks;
    QVariantList values = params;
    for (qint32 id : ids) {
        marks << QStringLiteral("?");
        values << id;
    }
    // Only the number of placeholders is written into the statement; every value is bound.
    QSqlQuery query =
        Sql::run(db, head + QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')') + tail, values);
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        const QVariant text = query.value(1);
        if (firstOnly && texts.contains(id))
            continue;
        texts[id] += Sql::isNull(text) ? QString() : text.toString();
    }
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    return texts;
}

QHash<qint32, QString> ChunkTextsOf(const QString& kind, const QList<qint32>& keys)
{
    QSqlError error;
    const auto texts = TextsByIds(ECTConnection(kind),
                                  QStringLiteral("SELECT EvConKey, NoteField FROM EvConText WHERE EvConType = ? AND "
                                                 "EvConKey IN "),
                                  {kind}, keys, QStringLiteral(" ORDER BY EvConKey, Sequence"), false, &error);
    if (!texts) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("GetECT"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return {};
    }
    return *texts;
}
