/*
 * Temporary triggers record what an arbitrary change touches, and the recorded entries and labels
 * are then indexed anew. The constructor builds the SQL for the engine in use and runs it before
 * the change; each written row then notes its kind and LogID in WatchedEntries, or its label in
 * WatchedLabels. Calling reindex takes the triggers away, reads both tables, empties them and
 * hands the result to IndexLogbookEntries and IndexLogbookLabel. The start and stop lists have to
 * agree on trigger names, since stopping drops by name. The destructor removes the triggers when
 * reindex was not reached.
 */
#include "LogbookWritesWatch.h"

#include "LogbookElements.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

// The tables watched, each with the kind of entries its LogID names (0 live, 1 archived) and the
// columns whose change moves an entry's elements (none listed: every column).
struct Watched
{
    const char* table;
    int archived;
    // Goes into an UPDATE OF list, so an update notes the row only when its SET names one of these
    // columns; null makes a plain UPDATE that notes whatever the columns.
    const char* updateOf;
};
// LogID is listed because a renumbered entry leaves elements under its old number and needs them
// under the new one; both numbers are noted by the update trigger.
const char* const kEntryColumns = "NoteField, EntryType, ReferDate, ReferTime, LogID";
const Watched kWatched[] = {
    {"Logbook", 0, kEntryColumns},     {"LogText", 0, nullptr},     {"LogElement", 0, nullptr},
    {"LogbookArch", 1, kEntryColumns}, {"LogTextArch", 1, nullptr}, {"LogElementArch", 1, nullptr},
};
// Watched apart from the tables above: its rows name a label rather than an entry, so they go to
// WatchedLabels.
const QString kLabels = QStringLiteral("LogElementLabel");

// What the triggers note: entries by kind and LogID (a NULL LogID for every entry of the kind), and
// labels. Temporary tables of the connection.
const QStringList kTables{
    QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS WatchedEntries (Archived INTEGER NOT NULL, LogID INTEGER, "
                   "UNIQUE (Archived, LogID))"),
    QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS WatchedLabels (Label TEXT)"),
};

// Builds one SQLite trigger, named from the table and the first word of the event: "UPDATE OF
// NoteField, ..." on Logbook gives Watch_Logbook_UPDATE, the name sqliteStop drops. The body has
// to end in a semicolon, which SQLite wants before END.
QString watchTrigger(const QString& table, const QString& event, const QString& body)
{
    return QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS Watch_") + table + QLatin1Char('_') +
           event.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" AFTER ") + event + QStringLiteral(" ON main.") +
           table + QStringLiteral(" BEGIN ") + body + QStringLiteral(" END");
}

// Lists the statements that start the watch on SQLite. The note tables may still be there from an
// earlier watch on this connection, so they are emptied before a trigger can write to them. No
// truncation needs handling: SQLite has no TRUNCATE, and a DELETE without WHERE runs the row
// triggers once a table has them.
QStringList sqliteStart()
{
    QStringList statements = kTables;
    statements << QStringLiteral("DELETE FROM temp.WatchedEntries") << QStringLiteral("DELETE FROM temp.WatchedLabels");
    for (const Watched& watched : kWatched) {
        const QString table = QLatin1String(watched.table);
        const QString kind = QString::number(watched.archived);
        // Gives one VALUES row: kind 1 and "NEW" make (1, NEW.LogID).
        const auto note = [&kind](const char* row) -> QString {
            return QStringLiteral("(") + kind + QStringLiteral(", ") + QLatin1String(row) + QStringLiteral(".LogID)");
        };
        const QString insert = QStringLiteral("INSERT OR IGNORE INTO WatchedEntries (Archived, LogID) VALUES ");
        const QString update = watched.updateOf ? QStringLiteral("UPDATE OF ") + QLatin1String(watched.updateOf)
                                                : QStringLiteral("UPDATE");
        // For LogText the update trigger's body reads INSERT OR IGNORE INTO WatchedEntries
        // (Archived, LogID) VALUES (0, OLD.LogID), (0, NEW.LogID); so a row moved from entry 5 to
        // entry 9 has both indexed again.
        statements << watchTrigger(table, QStringLiteral("INSERT"), insert + note("NEW") + QLatin1Char(';'))
                   << watchTrigger(table, update,
                                   insert + note("OLD") + QStringLiteral(", ") + note("NEW") + QLatin1Char(';'))
                   << watchTrigger(table, QStringLiteral("DELETE"), insert + note("OLD") + QLatin1Char(';'));
    }
    const QString insert = QStringLiteral("INSERT INTO WatchedLabels (Label) VALUES ");
    // A renamed label notes both spellings: the old one's elements have to go and the new one's
    // have to be found.
    statements << watchTrigger(kLabels, QStringLiteral("INSERT"), insert + QStringLiteral("(NEW.Label);"))
               << watchTrigger(kLabels, QStringLiteral("UPDATE"), insert + QStringLiteral("(OLD.Label), (NEW.Label);"))
               << watchTrigger(kLabels, QStringLiteral("DELETE"), insert + QStringLiteral("(OLD.Label);"));
    return statements;
}

// Drops by the names watchTrigger builds. IF EXISTS lets it run after a rollback has already
// undone the triggers.
QStringList sqliteStop()
{
    QStringList statements;
    QStringList tables{kLabels};
    for (const Watched& watched : kWatched)
        tables << QLatin1String(watched.table);
    for (const QString& table : tables) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            statements << QStringLiteral("DROP TRIGGER IF EXISTS temp.Watch_") + table + QLatin1Char('_') +
                              QLatin1String(event);
    }
    return statements;
}

// A truncation (statement-wide, without rows) notes every entry of the kind; a label table emptied
// so takes every element with it, which the same does.
const QString kPgEntriesFunction =
    QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.watch_entries() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "IF TG_OP = 'TRUNCATE' THEN INSERT INTO pg_temp.WatchedEntries (Archived, LogID) VALUES "
                   "(CAST(TG_ARGV[0] AS integer), NULL); RETURN NULL; END IF; "
                   "IF TG_OP <> 'INSERT' THEN INSERT INTO pg_temp.WatchedEntries (Archived, LogID) VALUES "
                   "(CAST(TG_ARGV[0] AS integer), OLD.LogID) ON CONFLICT DO NOTHING; END IF; "
                   "IF TG_OP <> 'DELETE' THEN INSERT INTO pg_temp.WatchedEntries (Archived, LogID) VALUES "
                   "(CAST(TG_ARGV[0] AS integer), NEW.LogID) ON CONFLICT DO NOTHING; END IF; RETURN NULL; END $$");
// OLD is read only when the event is not an INSERT and NEW only when it is not a DELETE, as those
// events have no such row. A label may be noted several times, since WatchedLabels has no key;
// reindex reads it with DISTINCT.
const QString kPgLabelsFunction = QStringLiteral(
    "CREATE OR REPLACE FUNCTION pg_temp.watch_labels() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "IF TG_OP = 'TRUNCATE' THEN INSERT INTO pg_temp.WatchedEntries (Archived, LogID) VALUES (0, NULL), (1, NULL); "
    "RETURN NULL; END IF; "
    "IF TG_OP <> 'INSERT' THEN INSERT INTO pg_temp.WatchedLabels (Label) VALUES (OLD.Label); END IF; "
    "IF TG_OP <> 'DELETE' THEN INSERT INTO pg_temp.WatchedLabels (Label) VALUES (NEW.Label); END IF; "
    "RETURN NULL; END $$");

// Lists the statements that start the watch on PostgreSQL. Both functions come before the
// triggers, because CREATE TRIGGER needs the function it calls to exist.
QStringList pgStart()
{
    QStringList statements = kTables;
    statements << QStringLiteral("DELETE FROM pg_temp.WatchedEntries")
               << QStringLiteral("DELETE FROM pg_temp.WatchedLabels") << kPgEntriesFunction << kPgLabelsFunction;
    for (const Watched& watched : kWatched) {
        const QString table = QLatin1String(watched.table);
        const QString update = watched.updateOf ? QStringLiteral("UPDATE OF ") + QLatin1String(watched.updateOf)
                                                : QStringLiteral("UPDATE");
        const QString call =
            QStringLiteral("pg_temp.watch_entries('") + QString::number(watched.archived) + QStringLiteral("')");
        // Two triggers per table, as PostgreSQL allows a TRUNCATE trigger only for each statement,
        // not for each row. The same two names serve every table because trigger names are unique
        // per table there.
        statements << QStringLiteral("CREATE TRIGGER watch_writes AFTER INSERT OR ") + update +
                          QStringLiteral(" OR DELETE ON ") + table + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION ") +
                          call
                   << QStringLiteral("CREATE TRIGGER watch_truncate AFTER TRUNCATE ON ") + table +
                          QStringLiteral(" FOR EACH STATEMENT EXECUTE FUNCTION ") + call;
    }
    statements << QStringLiteral("CREATE TRIGGER watch_writes AFTER INSERT OR UPDATE OR DELETE ON ") + kLabels +
                      QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION pg_temp.watch_labels()")
               << QStringLiteral("CREATE TRIGGER watch_truncate AFTER TRUNCATE ON ") + kLabels +
                      QStringLiteral(" FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.watch_labels()");
    return statements;
}

// Drops the triggers first and the functions last: PostgreSQL refuses to drop a function that a
// trigger still depends on.
QStringList pgStop()
{
    QStringList statements;
    QStringList tables{kLabels};
    for (const Watched& watched : kWatched)
        tables << QLatin1String(watched.table);
    for (const QString& table : tables) {
        for (const char* trigger : {"watch_writes", "watch_truncate"})
            statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(trigger) + QStringLiteral(" ON ") +
                              table;
    }
    statements << QStringLiteral("DROP FUNCTION IF EXISTS pg_temp.watch_entries()")
               << QStringLiteral("DROP FUNCTION IF EXISTS pg_temp.watch_labels()");
    return statements;
}

// Runs the statements in order and stops at the first that fails, with its reason left in 'error'.
bool runAll(const QSqlDatabase& db, const QStringList& statements, QSqlError* error)
{
    return std::all_of(statements.cbegin(), statements.cend(),
                       [&](const QString& sql) { return Sql::exec(db, sql, {}, error); });
}

} // namespace

LogbookWritesWatch::LogbookWritesWatch(Transaction& transaction, QSqlError* error)
    : m_db(transaction.db()), m_sqlite(Dialect::of(transaction.db()).engine() == Dialect::Engine::Sqlite)
{
    // Without an active transaction nothing is run, since the triggers are meant to live inside
    // it.
    m_watching = transaction.isActive() && runAll(m_db, m_sqlite ? sqliteStart() : pgStart(), error);
}

LogbookWritesWatch::~LogbookWritesWatch()
{
    if (m_watching) {
        QSqlError ignored;
        stop(&ignored);
    }
}

bool LogbookWritesWatch::stop(QSqlError* error)
{
    // Cleared before the statements run, so the destructor does not try again after a stop that
    // failed.
    m_watching = false;
    return runAll(m_db, m_sqlite ? sqliteStop() : pgStop(), error);
}

// Stops the watch first, or the indexing below, which itself writes the element tables, would be
// noted too.
bool LogbookWritesWatch::reindex(Transaction& transaction, QSqlError* error)
{
    // The tables are made again where the change undid them (a typed ROLLBACK): nothing was kept.
    if (!stop(error) || !runAll(m_db, kTables, error))
        return false;
    const QString temp = m_sqlite ? QStringLiteral("temp.") : QStringLiteral("pg_temp.");
    QList<qint32> entries[2];
    bool every[2] = {false, false};
    QSqlQuery noted = Sql::run(m_db, QStringLiteral("SELECT DISTINCT Archived, LogID FROM ") + temp +
                                         QStringLiteral("WatchedEntries"));
    while (noted.next()) {
        const int kind = noted.value(0).toInt() == 0 ? 0 : 1;
        // A NULL LogID stands for a truncation: the whole kind is to be indexed, whatever single
        // entries were noted beside it.
        if (Sql::isNull(noted.value(1)))
            every[kind] = true;
        else
            entries[kind] << noted.value(1).toInt();
    }
    if (noted.lastError().isValid()) {
        *error = noted.lastError();
        return false;
    }
    // Ends the read before the same table is emptied below.
    noted.finish();
    QStringList labels;
    QSqlQuery changed = Sql::run(m_db, QStringLiteral("SELECT DISTINCT Label FROM ") + temp +
                                           QStringLiteral("WatchedLabels WHERE Label IS NOT NULL"));
    while (changed.next())
        labels << changed.value(0).toString();
    if (changed.lastError().isValid()) {
        *error = changed.lastError();
        return false;
    }
    changed.finish();
    // Emptied once read, so a later watch on the connection does not inherit these notes.
    if (!Sql::exec(m_db, QStringLiteral("DELETE FROM ") + temp + QStringLiteral("WatchedEntries"), {}, error) ||
        !Sql::exec(m_db, QStringLiteral("DELETE FROM ") + temp + QStringLiteral("WatchedLabels"), {}, error))
        return false;

    for (const ElementEntries kind : {ElementEntries::Live, ElementEntries::Archive}) {
        const int at = kind == ElementEntries::Live ? 0 : 1;
        QList<qint32>& ids = entries[at];
        if (every[at]) {
            // Every entry of the kind, and every LogID its elements hold.
            const QString rows = kind == ElementEntries::Live
                                     ? QStringLiteral("SELECT LogID FROM Logbook UNION SELECT LogID FROM LogElement")
                                     : QStringLiteral("SELECT LogID FROM LogbookArch UNION SELECT LogID FROM "
                                                      "LogElementArch");
            // The union also brings in LogIDs that only elements still hold, so that elements
            // whose entry is gone are taken out as well.
            QSqlQuery all = Sql::run(m_db, rows);
            while (all.next())
                ids << all.value(0).toInt();
            if (all.lastError().isValid()) {
                *error = all.lastError();
                return false;
            }
        }
        // Single notes and the full list can overlap: 7 and 5 noted with 5 and 6 read become 5, 6,
        // 7, each indexed once.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (!IndexLogbookEntries(transaction, kind, ids, error))
            return false;
    }
    // Comes after the entries. A label that is no longer kept only loses its elements here; one
    // still kept is found again in every entry.
    for (const QString& label : std::as_const(labels)) {
        if (!IndexLogbookLabel(transaction, label, error))
            return false;
    }
    return true;
}
