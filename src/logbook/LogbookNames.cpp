#include "LogbookNames.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// SQLite: the names are few beside the entries and read in full by a search; a trigram index
// (FTS5) on them made two desks' saves and archiving at once fail with "database is locked".
const QStringList kSqliteObjects = {
    QStringLiteral("TR_Logbook_Name"),
    QStringLiteral("TR_Logbook_NameChange"),
    QStringLiteral("TR_LogbookArch_Name"),
    QStringLiteral("TR_LogbookArch_NameChange"),
};

const QStringList kSqliteStatements = {
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Logbook_Name AFTER INSERT ON Logbook "
                   "WHEN NEW.LastName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO LogbookName (LastName) VALUES (NEW.LastName); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Logbook_NameChange AFTER UPDATE OF LastName ON Logbook "
                   "WHEN NEW.LastName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO LogbookName (LastName) VALUES (NEW.LastName); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_LogbookArch_Name AFTER INSERT ON LogbookArch "
                   "WHEN NEW.LastName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO LogbookName (LastName) VALUES (NEW.LastName); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_LogbookArch_NameChange AFTER UPDATE OF LastName ON LogbookArch "
                   "WHEN NEW.LastName IS NOT NULL BEGIN "
                   "INSERT OR IGNORE INTO LogbookName (LastName) VALUES (NEW.LastName); END"),
};

// PostgreSQL: one trigger function for both tables; the names' trigram index is a pattern
// index of the schema. A name two desks add at once is kept once (the unique key).
const QStringList kPostgresObjects = {
    QStringLiteral("tr_logbook_name"),
    QStringLiteral("tr_logbookarch_name"),
};

const QStringList kPostgresStatements = {
    QStringLiteral("CREATE OR REPLACE FUNCTION logbook_name_keep() RETURNS trigger LANGUAGE plpgsql AS $$ "
                   "BEGIN INSERT INTO LogbookName (LastName) VALUES (NEW.LastName) ON CONFLICT DO NOTHING; "
                   "RETURN NULL; END $$"),
    QStringLiteral("CREATE OR REPLACE TRIGGER TR_Logbook_Name AFTER INSERT OR UPDATE OF LastName ON Logbook "
                   "FOR EACH ROW WHEN (NEW.LastName IS NOT NULL) EXECUTE FUNCTION logbook_name_keep()"),
    QStringLiteral("CREATE OR REPLACE TRIGGER TR_LogbookArch_Name AFTER INSERT OR UPDATE OF LastName ON LogbookArch "
                   "FOR EACH ROW WHEN (NEW.LastName IS NOT NULL) EXECUTE FUNCTION logbook_name_keep()"),
};

// The names of entries made before the names were kept (or by a program without the triggers).
const QString kFillNames =
    QStringLiteral("INSERT INTO LogbookName (LastName) SELECT L.LastName FROM (SELECT LastName FROM Logbook UNION "
                   "SELECT LastName FROM LogbookArch) L WHERE L.LastName IS NOT NULL AND NOT EXISTS "
                   "(SELECT 1 FROM LogbookName N WHERE N.LastName = L.LastName) ON CONFLICT DO NOTHING");

bool fail(const QSqlError& sqlError, QString* error)
{
    if (error)
        *error = sqlError.text();
    return false;
}

} // namespace

bool KeepLogbookNames(QSqlDatabase& db, QString* error)
{
    const bool sqlite = Dialect::of(db).engine() == Dialect::Engine::Sqlite;
    const QStringList& objects = sqlite ? kSqliteObjects : kPostgresObjects;
    // One look at what is there; a database that has it all costs this statement only.
    QString present = sqlite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (")
                             : QStringLiteral("SELECT COUNT(*) FROM pg_trigger T JOIN pg_class C ON C.oid = T.tgrelid "
                                              "WHERE C.relnamespace = CAST(current_schema() AS regnamespace) "
                                              "AND T.tgname IN (");
    present += Sql::placeholders(objects.size()) + QLatin1Char(')');
    QVariantList names;
    for (const QString& name : objects)
        names << name;
    QSqlError sqlError;
    const auto found = Sql::scalar(db, present, names, &sqlError);
    if (!found)
        return fail(sqlError, error);
    if (found->toInt() < objects.size()) {
        for (const QString& statement : sqlite ? kSqliteStatements : kPostgresStatements) {
            if (!Sql::exec(db, statement, {}, &sqlError))
                return fail(sqlError, error);
        }
    }
    const auto kept = Sql::scalar(
        db, QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM LogbookName) THEN 1 ELSE 0 END"), {}, &sqlError);
    if (!kept)
        return fail(sqlError, error);
    if (kept->toInt() == 0 && !Sql::exec(db, kFillNames, {}, &sqlError))
        return fail(sqlError, error);
    return true;
}

QString LogbookNamesLikeSql(const Dialect& dialect, const QString& pattern, QVariantList& values)
{
    values << Dialect::likePattern(pattern);
    return QStringLiteral("SELECT N.LastName FROM LogbookName N WHERE ") +
           dialect.likeSql(QStringLiteral("N.LastName"));
}
