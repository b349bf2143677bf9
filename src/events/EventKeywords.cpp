#include "EventKeywords.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlError>

namespace {

// SQLite only: the triggers, one an event column and a kind of change, and the index that
// reads a location's events in name order. PostgreSQL has no such index: its planner would walk
// it in the list's order past every event of the locations before the matching ones, where the
// trigram index finds the few it needs.
const QStringList kObjects = {
    QStringLiteral("IX_Event_Location"),
    QStringLiteral("TR_Event_NameKept"),
    QStringLiteral("TR_Event_NameKeptChange"),
    QStringLiteral("TR_Event_LocationKept"),
    QStringLiteral("TR_Event_LocationKeptChange"),
};

const QStringList kStatements = {
    QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Event_Location ON Event (Location, EventName)"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Event_NameKept AFTER INSERT ON Event "
                   "WHEN NEW.EventName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO EventNameKept (EventName) VALUES (NEW.EventName); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Event_NameKeptChange AFTER UPDATE OF EventName ON Event "
                   "WHEN NEW.EventName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO EventNameKept (EventName) VALUES (NEW.EventName); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Event_LocationKept AFTER INSERT ON Event "
                   "WHEN NEW.Location IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO EventLocationKept (Location) VALUES (NEW.Location); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Event_LocationKeptChange AFTER UPDATE OF Location ON Event "
                   "WHEN NEW.Location IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO EventLocationKept (Location) VALUES (NEW.Location); END"),
};

// The values of events stored before they were kept (or by a program without the triggers).
const QStringList kFills = {
    QStringLiteral("INSERT OR IGNORE INTO EventNameKept (EventName) SELECT EventName FROM Event "
                   "WHERE EventName IS NOT NULL AND NOT EXISTS (SELECT 1 FROM EventNameKept)"),
    QStringLiteral("INSERT OR IGNORE INTO EventLocationKept (Location) SELECT Location FROM Event "
                   "WHERE Location IS NOT NULL AND NOT EXISTS (SELECT 1 FROM EventLocationKept)"),
};

bool fail(const QSqlError& sqlError, QString* error)
{
    if (error)
        *error = sqlError.text();
    return false;
}

} // namespace

bool KeepEventKeywords(QSqlDatabase& db, QString* error)
{
    if (Dialect::of(db).engine() != Dialect::Engine::Sqlite)
        return true;
    const QString present = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (") +
                            Sql::placeholders(kObjects.size()) + QLatin1Char(')');
    QVariantList names;
    for (const QString& name : kObjects)
        names << name;
    QSqlError sqlError;
    const auto found = Sql::scalar(db, present, names, &sqlError);
    if (!found)
        return fail(sqlError, error);
    if (found->toInt() < kObjects.size()) {
        for (const QString& statement : kStatements + kFills) {
            if (!Sql::exec(db, statement, {}, &sqlError))
                return fail(sqlError, error);
        }
    }
    return true;
}

QString EventKeywordSql(const Dialect& dialect, const QString& column, const QString& pattern, QVariantList& values)
{
    values << Dialect::likePattern(pattern);
    if (dialect.engine() != Dialect::Engine::Sqlite)
        return dialect.likeSql(column);
    const QString kept =
        column == QLatin1String("Location") ? QStringLiteral("EventLocationKept K") : QStringLiteral("EventNameKept K");
    const QString keptColumn = QStringLiteral("K.") + column;
    return column + QStringLiteral(" IN (SELECT ") + keptColumn + QStringLiteral(" FROM ") + kept +
           QStringLiteral(" WHERE ") + dialect.likeSql(keptColumn) + QLatin1Char(')');
}
