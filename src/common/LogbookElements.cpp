#include "LogbookElements.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

using Schema::Column;
using Schema::Type;

// An entry table, the table of its continuation pieces and the table of its elements. Every
// statement below is built from these fixed names, never from input.
struct Tables
{
    QString entries;
    QString texts;
    QString elements;
};
const Tables kLive{QStringLiteral("Logbook"), QStringLiteral("LogText"), kLogElement};
const Tables kArchive{QStringLiteral("LogbookArch"), QStringLiteral("LogTextArch"), kLogElementArch};

// A label a design may hold: not blank.
const QString kUsableLabel = QStringLiteral("TRIM(COALESCE(LabelText, '')) <> ''");

// Keeps the labels of the designs that are not kept yet (in design order, so that of two
// labels differing only in letter case the older is kept).
const QString kKeepDesignLabels = QStringLiteral("INSERT INTO LogElementLabel (Label) SELECT LabelText FROM DEDesign "
                                                 "WHERE ") +
                                  kUsableLabel + QStringLiteral(" ORDER BY DesignID ON CONFLICT DO NOTHING");

// Indexes the entries of the table that 'where' (a fixed condition on "T", or nothing) keeps:
// each entry's text is put together once, then tested for every label.
QString indexEntriesSql(const Dialect& dialect, const Tables& tables, const QString& where = {})
{
    return QStringLiteral("INSERT INTO ") + tables.elements +
           QStringLiteral(" (Element, EntryType, LogID, ReferDate, ReferTime) SELECT L.Label, T.EntryType, T.LogID, "
                          "T.ReferDate, T.ReferTime FROM (SELECT T.EntryType, T.LogID, T.ReferDate, T.ReferTime, ") +
           LogbookWholeTextSql(dialect, QStringLiteral("T"), tables.texts) + QStringLiteral(" AS Body FROM ") +
           tables.entries + QStringLiteral(" T") + where + dialect.computeOnceFence() +
           QStringLiteral(") T JOIN LogElementLabel L ON ") +
           dialect.containsExactlySql(QStringLiteral("T.Body"), QStringLiteral("L.Label")) +
           QStringLiteral(" ON CONFLICT DO NOTHING");
}

// SQLite: a trigger per write. The entry's elements are found again from its whole text,
// put together once (a subquery of the trigger's row only) and tested for every label.
QString sqliteRefreshSql(const Dialect& dialect, const Tables& tables, const QString& id)
{
    const QString text = QStringLiteral("(SELECT ") + LogbookWholeTextSql(dialect, QStringLiteral("B"), tables.texts) +
                         QStringLiteral(" FROM ") + tables.entries + QStringLiteral(" B WHERE B.LogID = ") + id +
                         QLatin1Char(')');
    return QStringLiteral("DELETE FROM ") + tables.elements + QStringLiteral(" WHERE LogID = ") + id +
           QStringLiteral("; INSERT OR IGNORE INTO ") + tables.elements +
           QStringLiteral(" (Element, EntryType, LogID, ReferDate, ReferTime) SELECT L.Label, T.EntryType, T.LogID, "
                          "T.ReferDate, T.ReferTime FROM ") +
           tables.entries + QStringLiteral(" T, LogElementLabel L WHERE T.LogID = ") + id + QStringLiteral(" AND ") +
           dialect.containsExactlySql(text, QStringLiteral("L.Label")) + QStringLiteral("; ");
}

QString sqliteTrigger(const QString& name, const QString& event, const QString& body, const QString& when = {})
{
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + name + QStringLiteral(" AFTER ") + event +
           (when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when) + QStringLiteral(" BEGIN ") + body +
           QStringLiteral("END");
}

QStringList sqliteTriggers(const Dialect& dialect, const Tables& tables)
{
    auto refresh = [&](const char* id) { return sqliteRefreshSql(dialect, tables, QLatin1String(id)); };
    const QString removed =
        QStringLiteral("DELETE FROM ") + tables.elements + QStringLiteral(" WHERE LogID = OLD.LogID; ");
    return {
        sqliteTrigger(QStringLiteral("TR_") + tables.entries + QStringLiteral("_Element"),
                      QStringLiteral("INSERT ON ") + tables.entries, refresh("NEW.LogID")),
        sqliteTrigger(QStringLiteral("TR_") + tables.entries + QStringLiteral("_ElementChange"),
                      QStringLiteral("UPDATE OF NoteField, EntryType, LogID ON ") + tables.entries,
                      removed + refresh("NEW.LogID")),
        sqliteTrigger(QStringLiteral("TR_") + tables.entries + QStringLiteral("_ElementDelete"),
                      QStringLiteral("DELETE ON ") + tables.entries, removed),
        // A new reference date or time moves the entry's elements in the list's order; its text is not read.
        sqliteTrigger(QStringLiteral("TR_") + tables.entries + QStringLiteral("_ElementDate"),
                      QStringLiteral("UPDATE OF ReferDate, ReferTime ON ") + tables.entries,
                      QStringLiteral("UPDATE ") + tables.elements +
                          QStringLiteral(" SET ReferDate = NEW.ReferDate, ReferTime = NEW.ReferTime WHERE LogID = "
                                         "NEW.LogID; ")),
        sqliteTrigger(QStringLiteral("TR_") + tables.texts + QStringLiteral("_Element"),
                      QStringLiteral("INSERT ON ") + tables.texts, refresh("NEW.LogID")),
        sqliteTrigger(QStringLiteral("TR_") + tables.texts + QStringLiteral("_ElementChange"),
                      QStringLiteral("UPDATE ON ") + tables.texts, refresh("OLD.LogID") + refresh("NEW.LogID")),
        sqliteTrigger(QStringLiteral("TR_") + tables.texts + QStringLiteral("_ElementDelete"),
                      QStringLiteral("DELETE ON ") + tables.texts, refresh("OLD.LogID")),
    };
}

// A design's label not kept yet: kept, and every entry holding it indexed.
QString newLabelSql(const Dialect& dialect, const Tables& tables, const QString& label)
{
    return QStringLiteral("INSERT INTO ") + tables.elements +
           QStringLiteral(" (Element, EntryType, LogID, ReferDate, ReferTime) SELECT ") + label +
           QStringLiteral(", T.EntryType, T.LogID, T.ReferDate, T.ReferTime FROM ") + tables.entries +
           QStringLiteral(" T WHERE ") +
           dialect.containsExactlySql(LogbookWholeTextSql(dialect, QStringLiteral("T"), tables.texts), label) +
           QStringLiteral(" ON CONFLICT DO NOTHING; ");
}

QStringList sqliteLabelTriggers(const Dialect& dialect)
{
    const QString label = QStringLiteral("NEW.LabelText");
    const QString when = QStringLiteral("TRIM(COALESCE(NEW.LabelText, '')) <> '' AND NOT EXISTS "
                                        "(SELECT 1 FROM LogElementLabel WHERE Label = NEW.LabelText)");
    const QString body = QStringLiteral("INSERT INTO LogElementLabel (Label) VALUES (NEW.LabelText); ") +
                         newLabelSql(dialect, kLive, label) + newLabelSql(dialect, kArchive, label);
    return {
        sqliteTrigger(QStringLiteral("TR_DEDesign_Element"), QStringLiteral("INSERT ON DEDesign"), body, when),
        sqliteTrigger(QStringLiteral("TR_DEDesign_ElementChange"), QStringLiteral("UPDATE OF LabelText ON DEDesign"),
                      body, when),
    };
}

// PostgreSQL: a trigger per statement, over the rows it wrote (its transition tables N and O),
// so that a batch of entries costs one pass. The entries' rows are locked first, so that two
// transactions changing one entry's text at once index it one after the other, the second from
// the text the first committed.
QString pgPrefix(const Tables& tables)
{
    return tables.entries.toLower() + QStringLiteral("_elements");
}

QString pgFunction(const QString& name, const QString& returns, const QString& body)
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION ") + name + QStringLiteral(" RETURNS ") + returns +
           QStringLiteral(" LANGUAGE plpgsql AS $$ BEGIN ") + body + QStringLiteral(" END $$");
}

QStringList pgFunctions(const Dialect& dialect, const Tables& tables)
{
    const QString prefix = pgPrefix(tables);
    const QString refresh = prefix + QStringLiteral("_refresh");
    const QString refreshBody =
        QStringLiteral("PERFORM 1 FROM ") + tables.entries +
        QStringLiteral(" WHERE LogID = ANY (ids) ORDER BY LogID FOR NO KEY UPDATE; DELETE FROM ") + tables.elements +
        QStringLiteral(" WHERE LogID = ANY (ids); ") +
        indexEntriesSql(dialect, tables, QStringLiteral(" WHERE T.LogID = ANY (ids)")) + QLatin1Char(';');
    auto call = [&refresh](const QString& ids) -> QString {
        return QStringLiteral("PERFORM ") + refresh + QStringLiteral("(ARRAY(") + ids +
               QStringLiteral(")); RETURN NULL;");
    };
    // An entry whose text and category stay as they were keeps its elements: a change of its
    // state alone, or of many entries' states at once, indexes nothing.
    const QString changedEntries =
        QStringLiteral("SELECT N.LogID FROM N WHERE NOT EXISTS (SELECT 1 FROM O WHERE O.LogID = N.LogID AND "
                       "CAST(O.NoteField AS text) IS NOT DISTINCT FROM CAST(N.NoteField AS text) AND "
                       "CAST(O.EntryType AS text) IS NOT DISTINCT FROM CAST(N.EntryType AS text)) "
                       "UNION SELECT O.LogID FROM O WHERE NOT EXISTS (SELECT 1 FROM N WHERE N.LogID = O.LogID)");
    // A new reference date or time is copied to the entry's elements, whose text is not read again.
    const QString datesMoved =
        QStringLiteral("UPDATE ") + tables.elements +
        QStringLiteral(" SET ReferDate = N.ReferDate, ReferTime = N.ReferTime FROM N WHERE ") + tables.elements +
        QStringLiteral(".LogID = N.LogID AND (CAST(") + tables.elements +
        QStringLiteral(".ReferDate AS text) IS DISTINCT FROM CAST(N.ReferDate AS text) OR CAST(") + tables.elements +
        QStringLiteral(".ReferTime AS text) IS DISTINCT FROM CAST(N.ReferTime AS text)); ");
    return {
        pgFunction(refresh + QStringLiteral("(ids integer[])"), QStringLiteral("void"), refreshBody),
        pgFunction(prefix + QStringLiteral("_added()"), QStringLiteral("trigger"),
                   call(QStringLiteral("SELECT DISTINCT LogID FROM N"))),
        pgFunction(prefix + QStringLiteral("_removed()"), QStringLiteral("trigger"),
                   call(QStringLiteral("SELECT DISTINCT LogID FROM O"))),
        pgFunction(prefix + QStringLiteral("_texts_changed()"), QStringLiteral("trigger"),
                   call(QStringLiteral("SELECT LogID FROM N UNION SELECT LogID FROM O"))),
        pgFunction(prefix + QStringLiteral("_entries_changed()"), QStringLiteral("trigger"),
                   datesMoved + call(changedEntries)),
    };
}

QString pgTrigger(const QString& name, const QString& event, const QString& table, const QString& function)
{
    const QString transitions = event == QLatin1String("INSERT")   ? QStringLiteral("NEW TABLE AS N")
                                : event == QLatin1String("DELETE") ? QStringLiteral("OLD TABLE AS O")
                                                                   : QStringLiteral("OLD TABLE AS O NEW TABLE AS N");
    return QStringLiteral("CREATE OR REPLACE TRIGGER ") + name + QStringLiteral(" AFTER ") + event +
           QStringLiteral(" ON ") + table + QStringLiteral(" REFERENCING ") + transitions +
           QStringLiteral(" FOR EACH STATEMENT EXECUTE FUNCTION ") + function + QStringLiteral("()");
}

QStringList pgTriggers(const Tables& tables)
{
    const QString prefix = pgPrefix(tables);
    const QString entries = QStringLiteral("TR_") + tables.entries;
    const QString texts = QStringLiteral("TR_") + tables.texts;
    return {
        pgTrigger(entries + QStringLiteral("_Element"), QStringLiteral("INSERT"), tables.entries,
                  prefix + QStringLiteral("_added")),
        pgTrigger(entries + QStringLiteral("_ElementChange"), QStringLiteral("UPDATE"), tables.entries,
                  prefix + QStringLiteral("_entries_changed")),
        pgTrigger(entries + QStringLiteral("_ElementDelete"), QStringLiteral("DELETE"), tables.entries,
                  prefix + QStringLiteral("_removed")),
        pgTrigger(texts + QStringLiteral("_Element"), QStringLiteral("INSERT"), tables.texts,
                  prefix + QStringLiteral("_added")),
        pgTrigger(texts + QStringLiteral("_ElementChange"), QStringLiteral("UPDATE"), tables.texts,
                  prefix + QStringLiteral("_texts_changed")),
        pgTrigger(texts + QStringLiteral("_ElementDelete"), QStringLiteral("DELETE"), tables.texts,
                  prefix + QStringLiteral("_removed")),
    };
}

// A label new to the designs is indexed when the design's transaction commits, after the
// entries it rewrote, and after every other transaction indexing entries at the time (the
// table lock): an entry written meanwhile is indexed by whichever of the two comes second.
QStringList pgLabelStatements(const Dialect& dialect)
{
    const QString label = QStringLiteral("NEW.LabelText");
    const QString body =
        QStringLiteral("IF btrim(COALESCE(CAST(NEW.LabelText AS text), '')) = '' OR EXISTS (SELECT 1 FROM "
                       "LogElementLabel WHERE Label = NEW.LabelText) THEN RETURN NULL; END IF; LOCK TABLE "
                       "LogElement, LogElementArch IN SHARE ROW EXCLUSIVE MODE; INSERT INTO LogElementLabel (Label) "
                       "VALUES (NEW.LabelText) ON CONFLICT DO NOTHING; IF NOT FOUND THEN RETURN NULL; END IF; ") +
        newLabelSql(dialect, kLive, label) + newLabelSql(dialect, kArchive, label) + QStringLiteral("RETURN NULL;");
    return {pgFunction(QStringLiteral("logbook_elements_label()"), QStringLiteral("trigger"), body)};
}

// The designs' trigger. A constraint trigger has no OR REPLACE, and dropping it locks the designs,
// reads too, until the transaction ends.
QStringList pgDesignTrigger()
{
    return {
        QStringLiteral("DROP TRIGGER IF EXISTS TR_DEDesign_Element ON DEDesign"),
        QStringLiteral("CREATE CONSTRAINT TRIGGER TR_DEDesign_Element AFTER INSERT OR UPDATE OF LabelText ON DEDesign "
                       "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION logbook_elements_label()"),
    };
}

// The names of the triggers, to find out whether they are all there.
QStringList triggerNames(bool sqlite)
{
    QStringList names;
    for (const Tables& tables : {kLive, kArchive}) {
        for (const QString& table : {tables.entries, tables.texts}) {
            for (const char* suffix : {"_Element", "_ElementChange", "_ElementDelete"})
                names << QStringLiteral("TR_") + table + QLatin1String(suffix);
        }
        if (sqlite)
            names << QStringLiteral("TR_") + tables.entries + QStringLiteral("_ElementDate");
    }
    names << QStringLiteral("TR_DEDesign_Element");
    if (sqlite)
        names << QStringLiteral("TR_DEDesign_ElementChange");
    else
        std::transform(names.begin(), names.end(), names.begin(), [](const QString& name) { return name.toLower(); });
    return names;
}

// Creates the triggers (and on PostgreSQL their functions) afresh, replacing those of an earlier
// level, whose bodies may differ.
// Makes what keeps the elements again. Where only what the triggers run has changed, the designs'
// trigger on PostgreSQL stays as it is (designTrigger false), so a long fill after it does not
// hold the designs from every other workstation.
bool createKeepers(const QSqlDatabase& db, bool designTrigger, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    QStringList statements;
    if (dialect.engine() == Dialect::Engine::Sqlite) {
        for (const QString& name : triggerNames(true))
            statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + name;
        statements << sqliteTriggers(dialect, kLive) << sqliteTriggers(dialect, kArchive)
                   << sqliteLabelTriggers(dialect);
    } else {
        statements << pgFunctions(dialect, kLive) << pgFunctions(dialect, kArchive) << pgTriggers(kLive)
                   << pgTriggers(kArchive) << pgLabelStatements(dialect);
        if (designTrigger)
            statements << pgDesignTrigger();
    }
    for (const QString& statement : statements) {
        if (!Sql::exec(db, statement, {}, error))
            return false;
    }
    return true;
}

bool fail(const QSqlError& sqlError, QString* error)
{
    if (error)
        *error = sqlError.text();
    return false;
}

// Renews what keeps the elements and copies each entry's 'column' (a fixed name) to its elements,
// holding other workstations' entry writes back on PostgreSQL until the caller commits.
bool fillFromEntries(const QSqlDatabase& db, const QString& column, const QStringList& dropIndexes, QSqlError* error)
{
    if (!createKeepers(db, false, error))
        return false;
    QStringList statements;
    if (Dialect::of(db).engine() == Dialect::Engine::Postgres)
        statements << QStringLiteral("LOCK TABLE LogElement, LogElementArch IN SHARE ROW EXCLUSIVE MODE");
    for (const QString& index : dropIndexes)
        statements << QStringLiteral("DROP INDEX IF EXISTS ") + index;
    // A lookup by LogID per row: on PostgreSQL a join of the two tables is no faster, the time
    // going to the element indexes each changed row enters. An archive of an earlier version may
    // hold a LogID twice (its unique index is not made over duplicates): one of its values is
    // taken rather than the step failing at every start.
    for (const Tables& tables : {kLive, kArchive})
        statements << QStringLiteral("UPDATE ") + tables.elements + QStringLiteral(" SET ") + column +
                          QStringLiteral(" = (SELECT MAX(T.") + column + QStringLiteral(") FROM ") + tables.entries +
                          QStringLiteral(" T WHERE T.LogID = ") + tables.elements + QStringLiteral(".LogID)");
    for (const QString& statement : statements) {
        if (!Sql::exec(db, statement, {}, error))
            return false;
    }
    return true;
}

} // namespace

QList<Schema::Table> LogbookElementTables()
{
    auto text = [](const char* name) { return Column{QLatin1String(name), Type::Text, 50, {}}; };
    auto elements = [&text](const QString& name) {
        return Schema::Table{
            name,
            {text("Element"),
             text("EntryType"),
             {QStringLiteral("LogID"), Type::Integer, 0, {}},
             text("ReferDate"),
             text("ReferTime")},
            {{QStringLiteral("UX_") + name + QStringLiteral("_Key"),
              {QStringLiteral("Element"), QStringLiteral("EntryType"), QStringLiteral("LogID")},
              true},
             {QStringLiteral("IX_") + name + QStringLiteral("_LogID"), {QStringLiteral("LogID")}, false},
             // An element's entries in each of the list's orders led by the reference date: by date
             // and time, by date newest first and time, by date and id (the entries of one moment are
             // few, sorted as they come), their categories at hand for the rights.
             {LogbookElementOrderIndex(name, false, false),
              {QStringLiteral("Element"), QStringLiteral("ReferDate"), QStringLiteral("ReferTime"),
               QStringLiteral("EntryType"), QStringLiteral("LogID")},
              false},
             {LogbookElementOrderIndex(name, true, false),
              {QStringLiteral("Element"), QStringLiteral("ReferDate DESC"), QStringLiteral("ReferTime"),
               QStringLiteral("EntryType"), QStringLiteral("LogID")},
              false},
             {LogbookElementOrderIndex(name, false, true),
              {QStringLiteral("Element"), QStringLiteral("ReferDate"), QStringLiteral("LogID"),
               QStringLiteral("EntryType")},
              false}}};
    };
    return {
        {kLogElementLabel,
         {text("Label")},
         {{QStringLiteral("UX_") + kLogElementLabel + QStringLiteral("_Label"), {QStringLiteral("Label")}, true}}},
        elements(kLogElement),
        elements(kLogElementArch),
    };
}

QString LogbookWholeTextSql(const Dialect& dialect, const QString& entry, const QString& texts)
{
    return QStringLiteral("COALESCE(CAST(") + entry + QStringLiteral(".NoteField AS text), '') || COALESCE(") +
           dialect.joinedTextSql(QStringLiteral("X.NoteField"), texts + QStringLiteral(" X"),
                                 QStringLiteral("X.LogID = ") + entry + QStringLiteral(".LogID"),
                                 QStringLiteral("X.Sequence")) +
           QStringLiteral(", '')");
}

bool KeepLogbookElements(QSqlDatabase& db, QString* error)
{
    const Dialect dialect = Dialect::of(db);
    const bool sqlite = dialect.engine() == Dialect::Engine::Sqlite;
    const QStringList names = triggerNames(sqlite);
    // One look at what is there; a database that has it all costs this statement only.
    QString present = sqlite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (")
                             : QStringLiteral("SELECT COUNT(*) FROM pg_trigger T JOIN pg_class C ON C.oid = T.tgrelid "
                                              "WHERE C.relnamespace = CAST(current_schema() AS regnamespace) "
                                              "AND T.tgname IN (");
    QVariantList values;
    for (const QString& name : names) {
        present += values.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << name;
    }
    present += QLatin1Char(')');
    QSqlError sqlError;
    const auto found = Sql::scalar(db, present, values, &sqlError);
    if (!found)
        return fail(sqlError, error);
    if (found->toInt() < names.size() && !createKeepers(db, true, &sqlError))
        return fail(sqlError, error);
    // A new database: its designs' labels are kept before its first entry. A database with
    // entries gets them, and its entries' elements, from the update ladder.
    const auto empty = Sql::scalar(db,
                                   QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Logbook) OR EXISTS "
                                                  "(SELECT 1 FROM LogbookArch) THEN 0 ELSE 1 END"),
                                   {}, &sqlError);
    if (!empty)
        return fail(sqlError, error);
    if (empty->toInt() == 1 && !Sql::exec(db, kKeepDesignLabels, {}, &sqlError))
        return fail(sqlError, error);
    return true;
}

bool FillLogbookElements(const QSqlDatabase& db, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    QStringList statements{kKeepDesignLabels};
    if (dialect.engine() == Dialect::Engine::Postgres)
        statements << QStringLiteral("LOCK TABLE LogElement, LogElementArch IN SHARE ROW EXCLUSIVE MODE");
    for (const Tables& tables : {kLive, kArchive})
        statements << QStringLiteral("DELETE FROM ") + tables.elements << indexEntriesSql(dialect, tables);
    for (const QString& statement : statements) {
        if (!Sql::exec(db, statement, {}, error))
            return false;
    }
    return true;
}

bool FillLogbookElementDates(const QSqlDatabase& db, QSqlError* error)
{
    return fillFromEntries(db, QStringLiteral("ReferDate"), {}, error);
}

bool FillLogbookElementTimes(const QSqlDatabase& db, QSqlError* error)
{
    // The index of the level before (by date alone) is dropped before the times are written: the
    // new ones, by date and time or id, serve every search it served.
    QStringList superseded;
    for (const Tables& tables : {kLive, kArchive})
        superseded << QStringLiteral("IX_") + tables.elements + QStringLiteral("_Refer");
    return fillFromEntries(db, QStringLiteral("ReferTime"), superseded, error);
}

QString LogbookElementOrderIndex(const QString& elements, bool latest, bool byId)
{
    if (latest && byId)
        return {};
    return QStringLiteral("IX_") + elements +
           (byId     ? QStringLiteral("_ReferID")
            : latest ? QStringLiteral("_ReferLatest")
                     : QStringLiteral("_ReferOrder"));
}

QString LogbookElementLabelledSql(const Dialect& dialect)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM LogElementLabel L WHERE ") +
           dialect.equalsExactlySql(QStringLiteral("L.Label")) + QLatin1Char(')');
}
