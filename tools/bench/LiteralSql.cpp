/*
 * Copies the statement character by character, replacing each question mark outside a quoted
 * literal with the next value: NULL, 1 or 0, a bare integer, or quoted text.
 */
#include "LiteralSql.h"

#include <platform/db/Sql.h>

QString LiteralSql(const QString& statementSql, const QVariantList& values)
{
    QString sql;
    qsizetype value = 0;
    bool quoted = false;
    for (const QChar c : statementSql) {
        // A doubled quote flips the flag twice, so a ? later in that literal stays text.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            sql += c;
            continue;
        }
        const QVariant v = values.value(value++);
        if (Sql::isNull(v))
            sql += QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::Bool)
            sql += v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sql += v.toString();
        else
            sql +=
                QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return sql;
}
