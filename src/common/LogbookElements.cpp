#include "LogbookElements.h"

#include <common/TextFormat.h>
#include <platform/db/BulkRows.h>
#include <platform/db/Dialect.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WatchedStatement.h>

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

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

const Tables& tablesOf(ElementEntries entries)
{
    return entries == ElementEntries::Live ? kLive : kArchive;
}

// A label a design may hold: not blank.
const QString kUsableLabel = QStringLiteral("TRIM(COALESCE(LabelText, '')) <> ''");

// Keeps the labels of the designs that are not kept yet (in design order, so that of two
// labels differing only in letter case the older is kept).
const QString kKeepDesignLabels = QStringLiteral("INSERT INTO LogElementLabel (Label) SELECT LabelText FROM DEDesign "
                                                 "WHERE ") +
                                  kUsableLabel + QStringLiteral(" ORDER BY DesignID ON CONFLICT DO NOTHING");

const QString kElementColumns = QStringLiteral("Element, EntryType, LogID, ReferDate, ReferTime");

// The elements of the entries of the table that a condition on "T" written between the two parts
// keeps, as rows (Element, EntryType, LogID, ReferDate, ReferTime): each entry's text is put
// together once, then tested for every label.
struct SelectStatement
{
    QString head;
    QString tail;
};
SelectStatement elementsStatement(const Dialect& dialect, const Tables& tables)
{
    return {QStringLiteral("SELECT L.Label AS Element, T.EntryType, T.LogID, T.ReferDate, T.ReferTime FROM (SELECT "
                           "T.EntryType, T.LogID, T.ReferDate, T.ReferTime, ") +
                LogbookWholeTextSql(dialect, QStringLiteral("T"), tables.texts) + QStringLiteral(" AS Body FROM ") +
                tables.entries + QStringLiteral(" T"),
            dialect.computeOnceFence() + QStringLiteral(") T JOIN LogElementLabel L ON ") +
                dialect.containsExactlySql(QStringLiteral("T.Body"), QStringLiteral("L.Label"))};
}

// The elements a writer found (LogbookFoundElements), bound as one text: the same rows as
// elementsStatement's, without the texts put together or tested.
QString foundElementsSql(const Tables& tables)
{
    return QStringLiteral("SELECT json_extract(J.value, '$[1]') AS Element, T.EntryType, T.LogID, T.ReferDate, "
                          "T.ReferTime FROM json_each(?) J JOIN ") +
           tables.entries + QStringLiteral(" T ON T.LogID = json_extract(J.value, '$[0]')");
}

// Takes out the elements of the one entry whose LogID is bound that the rows of 'elements' (as
// elementsStatement gives them, for that entry) no longer hold. Binds what 'elements' binds, then the
// LogID and what 'alsoWhen' binds.
QString staleElementsSql(const Dialect& dialect, const Tables& tables, const QString& elements, const QString& alsoWhen)
{
    const QString kept = tables.elements + QLatin1Char('.');
    QStringList same;
    for (const char* column : {"Element", "EntryType", "ReferDate", "ReferTime"})
        same << dialect.sameTextSql(QStringLiteral("N.") + QLatin1String(column), kept + QLatin1String(column));
    return QStringLiteral("WITH N AS MATERIALIZED (") + elements + QStringLiteral(") DELETE FROM ") + tables.elements +
           QStringLiteral(" WHERE LogID = ?") + alsoWhen + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM N WHERE ") +
           same.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The same rows put in the table's elements.
using IndexStatement = SelectStatement;
IndexStatement indexEntriesStatement(const Dialect& dialect, const Tables& tables)
{
    const SelectStatement select = elementsStatement(dialect, tables);
    return {QStringLiteral("INSERT INTO ") + tables.elements + QStringLiteral(" (") + kElementColumns +
                QStringLiteral(") ") + select.head,
            select.tail +
                // In the order of the indexes led by the label and the date: a batch's rows go into
                // each of them page after page rather than here and there.
                QStringLiteral(" ORDER BY 1, 4 ON CONFLICT DO NOTHING")};
}

// The same whole, with the condition 'where' (a fixed text, or nothing for every entry).
QString indexEntriesSql(const Dialect& dialect, const Tables& tables, const QString& where = {})
{
    const IndexStatement statement = indexEntriesStatement(dialect, tables);
    return statement.head + where + statement.tail;
}

QString sqliteTrigger(const QString& name, const QString& event, const QString& body, const QString& when = {})
{
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + name + QStringLiteral(" AFTER ") + event +
           (when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when) + QStringLiteral(" BEGIN ") + body +
           QStringLiteral("END");
}

// A design's label not kept yet: kept, and every entry holding it indexed.
QString newLabelSql(const Dialect& dialect, const Tables& tables, const QString& label)
{
    return QStringLiteral("INSERT INTO ") + tables.elements + QStringLiteral(" (") + kElementColumns +
           QStringLiteral(") SELECT ") + label + QStringLiteral(", T.EntryType, T.LogID, T.ReferDate, T.ReferTime FROM ") +
           tables.entries + QStringLiteral(" T WHERE ") +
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

QString pgFunction(const QString& name, const QString& returns, const QString& body)
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION ") + name + QStringLiteral(" RETURNS ") + returns +
           QStringLiteral(" LANGUAGE plpgsql AS $$ BEGIN ") + body + QStringLiteral(" END $$");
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

// The designs' triggers, which keep a new label's elements.
QStringList labelTriggerNames(bool sqlite)
{
    if (sqlite)
        return {QStringLiteral("TR_DEDesign_Element"), QStringLiteral("TR_DEDesign_ElementChange")};
    return {QStringLiteral("tr_dedesign_element")};
}

// The triggers of an earlier version that indexed an entry again at every write of its row or
// of one of its text rows: each writer keeps its entries' elements now.
struct EntryTrigger
{
    QString name;
    QString table;
};
QList<EntryTrigger> entryTriggers(bool sqlite)
{
    QList<EntryTrigger> triggers;
    for (const Tables& tables : {kLive, kArchive}) {
        for (const QString& table : {tables.entries, tables.texts}) {
            QStringList suffixes{QStringLiteral("_Element"), QStringLiteral("_ElementChange"),
                                 QStringLiteral("_ElementDelete")};
            if (sqlite && table == tables.entries)
                suffixes << QStringLiteral("_ElementDate");
            for (const QString& suffix : suffixes)
                triggers.append({QStringLiteral("TR_") + table + suffix, table});
        }
    }
    if (!sqlite) {
        for (EntryTrigger& trigger : triggers)
            trigger.name = trigger.name.toLower();
    }
    return triggers;
}

// The functions those triggers ran on PostgreSQL.
QStringList entryTriggerFunctions()
{
    QStringList functions;
    for (const Tables& tables : {kLive, kArchive}) {
        const QString prefix = tables.entries.toLower() + QStringLiteral("_elements");
        functions << prefix + QStringLiteral("_refresh(integer[])") << prefix + QStringLiteral("_added()")
                  << prefix + QStringLiteral("_removed()") << prefix + QStringLiteral("_texts_changed()")
                  << prefix + QStringLiteral("_entries_changed()");
    }
    return functions;
}

bool fail(const QSqlError& sqlError, QString* error)
{
    if (error)
        *error = sqlError.text();
    return false;
}

bool execAll(const QSqlDatabase& db, const QStringList& statements, QSqlError* error)
{
    for (const QString& statement : statements) {
        if (!Sql::exec(db, statement, {}, error))
            return false;
    }
    return true;
}

// ----- Long fills -----

// A count as the window shows it, its thousands grouped.
QString number(qint64 value)
{
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(value);
}

const Schema::Table& declaredTable(const QString& name)
{
    static const QList<Schema::Table> tables = LogbookElementTables();
    return *std::find_if(tables.cbegin(), tables.cend(), [&](const Schema::Table& table) { return table.name == name; });
}

// The declared indexes of the element table but those named in 'keep'.
QList<Schema::Index> indexesBut(const Tables& tables, const QStringList& keep)
{
    QList<Schema::Index> indexes;
    for (const Schema::Index& index : declaredTable(tables.elements).indexes) {
        if (!keep.contains(index.name))
            indexes << index;
    }
    return indexes;
}

// LogIDs read in one statement by a long fill: a fraction of a second's reading.
constexpr int kKeysPerRead = 100000;
// LogIDs read between two counts of them.
constexpr int kKeysPerTell = 5000;
// What a slice of a long fill aims to take, in milliseconds.
constexpr qint64 kSliceMs = 50;
// The count's words for the live elements put in after their indexes (TableFill::leavesRoom).
const QString kSecondPass = QStringLiteral(" (second pass)");

// Whether the LogID 'logId' is of the live elements put in after their indexes ('after'), or of
// those put in before them.
QString putInAfterSql(const QString& logId, bool after)
{
    return logId + (after ? QStringLiteral(" % 4 = 0") : QStringLiteral(" % 4 <> 0"));
}

QString logIdIndex(const Tables& tables)
{
    return LogbookElementLogIdIndex(tables.entries == kLive.entries ? ElementEntries::Live : ElementEntries::Archive);
}

// A fill of one element table: its rows first, its indexes made after them, the progress told
// at least every few tenths of a second throughout.
class TableFill
{
public:
    TableFill(const QSqlDatabase& db, const Tables& tables, const ElementFillProgress& progress)
        : m_db(db), m_dialect(Dialect::of(db)), m_tables(tables), m_progress(progress)
    {
    }

    // Drops the indexes not in 'keep' (any index made where rows go in one by one costs a search of
    // its tree a row); made again by makeIndexes. A drop frees every page of its index: a second at
    // a million entries, told as it goes.
    bool dropIndexes(const QString& process, const QStringList& keep, QSqlError* error)
    {
        const QList<Schema::Index> indexes = indexesBut(m_tables, keep);
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (!watched(process,
                         QStringLiteral("Dropping index ") + number(i + 1) + QStringLiteral(" of ") +
                             number(indexes.size()),
                         QStringLiteral("DROP INDEX IF EXISTS ") + indexes.at(i).name, error))
                return false;
        }
        return true;
    }

    // Runs 'slice' (a statement whose two values bound are the first and last key of a slice) over
    // the keys 'keys' in slices sized to take about a twentieth of a second each (a busy machine
    // may make one take ten times that), telling 'what' and the keys done so far of all of them.
    bool bySlices(const QString& process, const QList<qint32>& keys, const QString& slice, const QString& what,
                  QSqlError* error)
    {
        tell(process, QStringLiteral("0 of ") + number(keys.size()) + what);
        qsizetype size = 500;
        for (qsizetype first = 0; first < keys.size();) {
            const qsizetype last = std::min(keys.size(), first + size) - 1;
            QElapsedTimer timer;
            timer.start();
            if (!Sql::exec(m_db, slice, {keys.at(first), keys.at(last)}, error))
                return false;
            first = last + 1;
            tell(process, number(first) + QStringLiteral(" of ") + number(keys.size()) + what);
            // Aimed at a twentieth of a second, never growing by more than half or shrinking by more
            // than half a slice.
            const qint64 took = qMax<qint64>(1, timer.elapsed());
            size = std::clamp<qsizetype>(size * kSliceMs / took, size / 2, size * 3 / 2);
            size = std::clamp<qsizetype>(size, 50, 100000);
        }
        return true;
    }

    // Makes the declared indexes not in 'keep', each told with the rows it covers and the seconds
    // it has taken so far.
    bool makeIndexes(const QString& process, const QStringList& keep, QSqlError* error)
    {
        const auto rows = Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + m_tables.elements, {}, error);
        if (!rows)
            return false;
        QList<Schema::Index> indexes = indexesBut(m_tables, keep);
        const Schema::Table& table = declaredTable(m_tables.elements);
        indexes.removeIf([&](const Schema::Index& index) {
            return Schema::indexStatement(m_dialect, table, index).isEmpty();
        });
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (!watched(process,
                         QStringLiteral("Indexing ") +
                             CountOf(rows->toLongLong(), QStringLiteral("element"), QStringLiteral("elements")) +
                             QStringLiteral(" (") + number(i + 1) + QStringLiteral(" of ") + number(indexes.size()) +
                             QStringLiteral(")"),
                         Schema::indexStatement(m_dialect, table, indexes.at(i)), error))
                return false;
        }
        return true;
    }

    // SQLite makes an index with every leaf packed full, and the first entries written after it
    // then split nearly every leaf of the index by date that they reach: an import wrote a fifth
    // more pages than later ones. The live elements of every fourth LogID go in after the indexes
    // are made, a slice at a time, each slice's rows spread over the whole index, which leaves the
    // room in the leaves that later writes leave. The archive takes its entries at the end of each
    // element's dates and is made packed; the server leaves room in its indexes itself.
    bool leavesRoom() const
    {
        return m_dialect.engine() == Dialect::Engine::Sqlite && m_tables.entries == kLive.entries;
    }

    // Where the table holds its rows already: those of every fourth LogID taken out until the
    // indexes are made, then put back by putBack. Each statement reads the whole table.
    bool holdBack(const QString& process, QSqlError* error)
    {
        const QString held = QStringLiteral(" WHERE ") + putInAfterSql(QStringLiteral("LogID"), true);
        const QStringList statements{QStringLiteral("CREATE TEMP TABLE HeldElements AS SELECT ") + kElementColumns +
                                         QStringLiteral(" FROM ") + m_tables.elements + held,
                                     QStringLiteral("CREATE INDEX temp.IX_HeldElements_LogID ON HeldElements (LogID)"),
                                     QStringLiteral("DELETE FROM ") + m_tables.elements + held};
        for (const QString& statement : statements) {
            if (!watched(process, QStringLiteral("Setting aside every fourth entry's elements"), statement, error))
                return false;
        }
        return true;
    }

    bool putBack(const QString& process, const QList<qint32>& keys, const QString& what, QSqlError* error)
    {
        return bySlices(process, keys,
                        QStringLiteral("INSERT INTO ") + m_tables.elements + QStringLiteral(" (") + kElementColumns +
                            QStringLiteral(") SELECT ") + kElementColumns +
                            QStringLiteral(" FROM temp.HeldElements WHERE LogID BETWEEN ? AND ? ORDER BY 1, 4 ON "
                                           "CONFLICT DO NOTHING"),
                        what + kSecondPass, error) &&
               execAll(m_db, {QStringLiteral("DROP TABLE temp.HeldElements")}, error);
    }

    // The LogIDs of 'table' in order, each once, read a piece at a time with the progress told.
    bool keys(const QString& process, const QString& table, QList<qint32>& keys, QSqlError* error)
    {
        const QString piece = QStringLiteral("SELECT LogID FROM ") + table +
                              QStringLiteral(" WHERE LogID > ? ORDER BY LogID") + m_dialect.limit(kKeysPerRead);
        qint64 last = std::numeric_limits<qint32>::min();
        for (;;) {
            tell(process, QStringLiteral("Reading the entries: ") + number(keys.size()));
            const qsizetype before = keys.size();
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            bool read = Sql::execute(query, piece, {last});
            // A table's rows are read whole to find their keys, from a cold file at a start: the
            // count moves as they come.
            while (read && query.next()) {
                keys << query.value(0).toInt();
                if (keys.size() % kKeysPerTell == 0)
                    tell(process, QStringLiteral("Reading the entries: ") + number(keys.size()));
            }
            read = read && !query.lastError().isValid();
            if (!read) {
                if (error)
                    *error = query.lastError();
                return false;
            }
            if (keys.size() - before < kKeysPerRead)
                break;
            last = keys.last();
        }
        // A LogID an archive of an earlier version holds twice, or an entry's elements, is one key.
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return true;
    }

    const Tables& tables() const { return m_tables; }
    const Dialect& dialect() const { return m_dialect; }

private:
    void tell(const QString& process, const QString& status)
    {
        if (m_progress)
            m_progress(process, status);
    }

    // Runs 'sql', which reads or writes a whole table, told as 'status' and then with the seconds it
    // has taken so far.
    bool watched(const QString& process, const QString& status, const QString& sql, QSqlError* error)
    {
        tell(process, status);
        QElapsedTimer timer;
        timer.start();
        const auto tick = [&] { tell(process, status + QStringLiteral(", ") + WatchedStatement::timeSpent(timer)); };
        return WatchedStatement::exec(m_db, sql, {}, tick, error);
    }

    QSqlDatabase m_db;
    Dialect m_dialect;
    const Tables& m_tables;
    const ElementFillProgress& m_progress;
};

QString processOf(const Tables& tables)
{
    return tables.entries == kLive.entries ? QStringLiteral("Indexing LogBook entries")
                                           : QStringLiteral("Indexing LogBook Archive entries");
}

// Holds other workstations' entry writes back until the caller commits (PostgreSQL).
bool holdElements(const QSqlDatabase& db, QSqlError* error)
{
    return Dialect::of(db).engine() != Dialect::Engine::Postgres ||
           Sql::exec(db, QStringLiteral("LOCK TABLE LogElement, LogElementArch IN SHARE ROW EXCLUSIVE MODE"), {}, error);
}

bool runForIds(Transaction& transaction, const QString& head, const QString& tail, const QList<qint32>& ids,
               QSqlError* error)
{
    return ids.isEmpty() || Sql::forIds(transaction.db(), head, tail, ids, {}, [](const QSqlQuery&) {}, error);
}

// Gives the connection the memory of a bulk fill while it lives.
class BulkWork
{
public:
    BulkWork(const QSqlDatabase& db, QSqlError* error) : m_db(db), m_dialect(Dialect::of(db))
    {
        const QString begin = m_dialect.bulkWorkSql(true);
        m_ready = begin.isEmpty() || Sql::exec(m_db, begin, {}, error);
    }
    ~BulkWork()
    {
        const QString end = m_dialect.bulkWorkSql(false);
        if (m_ready && !end.isEmpty())
            Sql::exec(m_db, end);
    }
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;
    bool ready() const { return m_ready; }

private:
    QSqlDatabase m_db;
    Dialect m_dialect;
    bool m_ready = false;
};

} // namespace

QList<Schema::Table> LogbookElementTables()
{
    auto text = [](const char* name) { return Column{QLatin1String(name), Type::Text, 50, {}}; };
    // An element table: its key and any index of its own ('keys'), then the index by date every table has.
    auto elements = [&text](const QString& name, QList<Schema::Index> keys) {
        // The label is only ever compared exactly (the search's test counts letter case), and the
        // dates and times are digits: as citext every write's step down each index folded their
        // letter case at every comparison. The category stays case-insensitive, as the searches
        // and renames compare it.
        auto exact = [&text](const char* column) {
            Column declared = text(column);
            declared.exact = true;
            return declared;
        };
        // An element's entries by reference date and time, their categories at hand for the rights.
        // Read backwards it gives the newest first; the entries of one date come sorted by time or by
        // id as they are read (the date and id order reads a date's few entries whole), which costs a
        // screen a fraction of a millisecond at a million entries, where an index of each order would
        // take every element row written, in a save, an import or a purge into the archive, into one
        // more tree ordered by date. Made by the update that brought the time, or by a fill of the table.
        keys.append({LogbookElementOrderIndex(name),
                     {QStringLiteral("Element"), QStringLiteral("ReferDate"), QStringLiteral("ReferTime"),
                      QStringLiteral("EntryType"), QStringLiteral("LogID")},
                     false,
                     false,
                     true});
        return Schema::Table{name,
                             {exact("Element"),
                              text("EntryType"),
                              {QStringLiteral("LogID"), Type::Integer, 0, {}},
                              exact("ReferDate"),
                              exact("ReferTime")},
                             keys};
    };
    return {
        {kLogElementLabel,
         {text("Label")},
         {{QStringLiteral("UX_") + kLogElementLabel + QStringLiteral("_Label"), {QStringLiteral("Label")}, true}}},
        // The live elements are keyed by label and category, which finds a search's few entries of one
        // category among a busy label's, and found by their entry in an index of their own.
        elements(kLogElement, {{QStringLiteral("UX_LogElement_Key"),
                                {QStringLiteral("Element"), QStringLiteral("EntryType"), QStringLiteral("LogID")},
                                true},
                               {LogbookElementLogIdIndex(ElementEntries::Live), {QStringLiteral("LogID")}, false}}),
        // The archive takes its elements a purge's batch of entries at a time, and a key led by the
        // entry puts a batch's rows at one place in one tree, where a key led by the label put them at
        // one place for every label and category, and an index by entry beside it at another: a purge
        // of a year wrote the archive's elements in less than half the time. An archive search by
        // label and category reads the label's entries by date, testing their category on the way.
        elements(kLogElementArch, {{LogbookElementLogIdIndex(ElementEntries::Archive),
                                    {QStringLiteral("LogID"), QStringLiteral("Element"), QStringLiteral("EntryType")},
                                    true,
                                    false,
                                    true}}),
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
    const QStringList kept = labelTriggerNames(sqlite);
    const QList<EntryTrigger> dropped = entryTriggers(sqlite);
    // One look at what is there: the designs' triggers present and the entries' of an earlier
    // version gone cost this statement only.
    QString look = sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name IN (")
                          : QStringLiteral("SELECT T.tgname FROM pg_trigger T JOIN pg_class C ON C.oid = T.tgrelid "
                                           "WHERE C.relnamespace = CAST(current_schema() AS regnamespace) "
                                           "AND T.tgname IN (");
    QVariantList names;
    for (const QString& name : kept)
        names << name;
    for (const EntryTrigger& trigger : dropped)
        names << trigger.name;
    look += Sql::placeholders(names.size()) + QLatin1Char(')');
    QSqlQuery query = Sql::run(db, look, names);
    if (query.lastError().isValid())
        return fail(query.lastError(), error);
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    query.finish();

    QStringList statements;
    for (const EntryTrigger& trigger : dropped) {
        if (present.contains(trigger.name, Qt::CaseInsensitive))
            statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger.name +
                              (sqlite ? QString() : QStringLiteral(" ON ") + trigger.table);
    }
    if (!sqlite && !statements.isEmpty()) {
        for (const QString& function : entryTriggerFunctions())
            statements << QStringLiteral("DROP FUNCTION IF EXISTS ") + function;
    }
    const bool labelsKept = std::all_of(kept.cbegin(), kept.cend(), [&](const QString& name) {
        return present.contains(name, Qt::CaseInsensitive);
    });
    if (!labelsKept) {
        if (sqlite)
            statements << sqliteLabelTriggers(dialect);
        else
            statements << pgLabelStatements(dialect) << pgDesignTrigger();
    }
    QSqlError sqlError;
    if (!execAll(db, statements, &sqlError))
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

QString LogbookEntryIndexSql(const Dialect& dialect, ElementEntries entries, const QString& alsoWhen)
{
    return indexEntriesSql(dialect, tablesOf(entries), QStringLiteral(" WHERE T.LogID = ?") + alsoWhen);
}

QString LogbookEntryElementsDropSql(ElementEntries entries)
{
    return QStringLiteral("DELETE FROM ") + tablesOf(entries).elements + QStringLiteral(" WHERE LogID = ?");
}

QString LogbookEntryStaleElementsSql(const Dialect& dialect, ElementEntries entries, const QString& alsoWhen)
{
    const Tables& tables = tablesOf(entries);
    const SelectStatement select = elementsStatement(dialect, tables);
    const QString elements = select.head + QStringLiteral(" WHERE T.LogID = ?") + alsoWhen + select.tail;
    return staleElementsSql(dialect, tables, elements, alsoWhen);
}

QString LogbookEntriesWholeTextSql(const Dialect& dialect, ElementEntries entries)
{
    const Tables& tables = tablesOf(entries);
    return QStringLiteral("SELECT T.LogID, ") + LogbookWholeTextSql(dialect, QStringLiteral("T"), tables.texts) +
           QStringLiteral(", T.EntryType, T.ReferDate, T.ReferTime FROM ") + tables.entries + QStringLiteral(" T");
}

QString LogbookElementLabelsSql(const Dialect& dialect)
{
    const QString labels = dialect.engine() == Dialect::Engine::Postgres
                               ? QStringLiteral("CAST(COALESCE(json_agg(Label), '[]') AS text)")
                               : QStringLiteral("json_group_array(Label)");
    return QStringLiteral("SELECT ") + labels + QStringLiteral(" FROM ") + kLogElementLabel +
           QStringLiteral(" WHERE Label IS NOT NULL");
}

LogbookLabelFinder::LogbookLabelFinder(const QStringList& labels) : m_labels(labels)
{
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (m_labels.at(i).isEmpty())
            m_everywhere << i;
        else
            m_byFirst[m_labels.at(i).front().unicode()] << i;
    }
}

QStringList LogbookLabelFinder::within(const QString& body) const
{
    // One pass over the text rather than one for each label: at each character only the labels
    // that begin with it are compared.
    QList<bool> found(m_labels.size(), false);
    for (const qsizetype i : m_everywhere)
        found[i] = true;
    const QStringView text(body);
    for (qsizetype at = 0; at < text.size() && !m_byFirst.isEmpty(); ++at) {
        const auto candidates = m_byFirst.constFind(text[at].unicode());
        if (candidates == m_byFirst.cend())
            continue;
        for (const qsizetype i : *candidates) {
            if (!found.at(i) && text.sliced(at).startsWith(m_labels.at(i), Qt::CaseSensitive))
                found[i] = true;
        }
    }
    QStringList labels;
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (found.at(i))
            labels << m_labels.at(i);
    }
    return labels;
}

const LogbookLabelFinder& LogbookLabelFinderOf(const QString& kept)
{
    // The labels change seldom: the text is parsed again only when it differs from the last.
    thread_local QString lastKept;
    thread_local LogbookLabelFinder finder;
    if (kept != lastKept) {
        QStringList labels;
        for (const QJsonValue& label : QJsonDocument::fromJson(kept.toUtf8()).array())
            labels << label.toString();
        lastKept = kept;
        finder = LogbookLabelFinder(labels);
    }
    return finder;
}

void LogbookFoundElements::add(qint32 logId, const QStringList& labels)
{
    for (const QString& label : labels)
        m_pairs.append(QJsonArray{logId, label});
}

QString LogbookFoundElements::text() const
{
    return QString::fromUtf8(QJsonDocument(m_pairs).toJson(QJsonDocument::Compact));
}

QString LogbookFoundIndexSql(ElementEntries entries, bool fresh)
{
    const Tables& tables = tablesOf(entries);
    // In the order of the indexes led by the label and the date, as indexEntriesStatement's.
    return QStringLiteral("INSERT INTO ") + tables.elements + QStringLiteral(" (") + kElementColumns +
           QStringLiteral(") ") + foundElementsSql(tables) + QStringLiteral(" ORDER BY 1, 4") +
           (fresh ? QString() : QStringLiteral(" ON CONFLICT DO NOTHING"));
}

QString LogbookFoundStaleSql(const Dialect& dialect, ElementEntries entries)
{
    const Tables& tables = tablesOf(entries);
    return staleElementsSql(dialect, tables, foundElementsSql(tables), QString());
}

namespace {

bool isSqlite(Transaction& transaction)
{
    return Dialect::of(transaction.db()).engine() == Dialect::Engine::Sqlite;
}

// One element row found, as the server gets it.
struct FoundRow
{
    QString element;
    QVariant entryType;
    qint32 logId = 0;
    QVariant referDate;
    QVariant referTime;
};

// A batch's labels are found here, as a save's are on SQLite, in each entry's whole text as read
// back: 'read' runs the statement whose head it is given and hands each row to the callback. The
// elements found go in sorted as indexEntriesStatement sorts them: on SQLite as one statement, on
// PostgreSQL (a batch of new entries) as one stream of rows. There the lock an insert of elements
// takes is taken before the labels are read: a design's new label is indexed when its transaction
// commits, under a lock that waits for this one, so the label is either read here or indexed in
// these entries once they are committed.
using EachRow = std::function<void(const QSqlQuery&)>;
using TextReader = std::function<bool(const QString& head, const EachRow& row)>;
bool indexFoundLabels(Transaction& transaction, ElementEntries entries, bool fresh, const TextReader& read,
                      QSqlError* error)
{
    QSqlDatabase db = transaction.db();
    const Tables& tables = tablesOf(entries);
    const bool sqlite = isSqlite(transaction);
    // The stream of rows makes no test for a clash: the entries of a batch written in this
    // transaction hold no elements yet, and their rows, one per label kept, cannot clash.
    Q_ASSERT(sqlite || fresh);
    if (!sqlite &&
        !Sql::exec(db, QStringLiteral("LOCK TABLE ") + tables.elements + QStringLiteral(" IN ROW EXCLUSIVE MODE"), {},
                   error))
        return false;
    const auto kept = Sql::scalar(db, LogbookElementLabelsSql(Dialect::of(db)), {}, error);
    if (!kept)
        return false;
    const LogbookLabelFinder& finder = LogbookLabelFinderOf(kept->toString());
    const QString head = LogbookEntriesWholeTextSql(Dialect::of(db), entries);
    if (sqlite) {
        LogbookFoundElements found;
        const bool readAll = read(head, [&](const QSqlQuery& row) {
            found.add(row.value(0).toInt(), finder.within(row.value(1).toString()));
        });
        return readAll &&
               (found.isEmpty() || Sql::exec(db, LogbookFoundIndexSql(entries, fresh), {found.text()}, error));
    }
    QList<FoundRow> rows;
    const bool readAll = read(head, [&](const QSqlQuery& row) {
        for (const QString& label : finder.within(row.value(1).toString()))
            rows.append({label, row.value(2), row.value(0).toInt(), row.value(3), row.value(4)});
    });
    if (!readAll)
        return false;
    std::sort(rows.begin(), rows.end(), [](const FoundRow& a, const FoundRow& b) {
        const int byLabel = a.element.compare(b.element, Qt::CaseInsensitive);
        return byLabel != 0 ? byLabel < 0 : a.referDate.toString() < b.referDate.toString();
    });
    BulkRows copy(transaction, tables.elements, kElementColumns.split(QStringLiteral(", ")));
    for (const FoundRow& row : rows)
        copy.add({row.element, row.entryType, row.logId, row.referDate, row.referTime});
    return copy.flush(error);
}

} // namespace

bool IndexLogbookEntries(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                         QSqlError* error)
{
    if (!DropLogbookElements(transaction, entries, logIds, error))
        return false;
    if (isSqlite(transaction)) {
        return logIds.isEmpty() ||
               indexFoundLabels(transaction, entries, false,
                                [&](const QString& head, const EachRow& row) {
                                    return Sql::forIds(transaction.db(), head + QStringLiteral(" WHERE T.LogID IN "),
                                                       QString(), logIds, {}, row, error);
                                },
                                error);
    }
    const IndexStatement statement = indexEntriesStatement(Dialect::of(transaction.db()), tablesOf(entries));
    return runForIds(transaction, statement.head + QStringLiteral(" WHERE T.LogID IN "), statement.tail, logIds, error);
}

bool IndexNewLogbookEntries(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                            QSqlError* error)
{
    if (logIds.isEmpty())
        return true;
    // The batch's ids come from the table's sequence, which a desk saving meanwhile draws from too:
    // the range is read in one statement and only the batch's own entries are taken from it, as a
    // desk's entry within the range is indexed by its own save.
    const auto range = std::minmax_element(logIds.cbegin(), logIds.cend());
    const qint32 lowest = *range.first;
    const qint32 highest = *range.second;
    const QSet<qint32> batch(logIds.cbegin(), logIds.cend());
    return indexFoundLabels(
        transaction, entries, true,
        [&](const QString& head, const EachRow& row) {
            QSqlQuery query = Sql::run(transaction.db(), head + QStringLiteral(" WHERE T.LogID BETWEEN ? AND ?"),
                                       {lowest, highest});
            while (query.next()) {
                if (batch.contains(query.value(0).toInt()))
                    row(query);
            }
            if (query.lastError().isValid()) {
                *error = query.lastError();
                return false;
            }
            return true;
        },
        error);
}

bool DropLogbookElements(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                         QSqlError* error)
{
    return runForIds(transaction, QStringLiteral("DELETE FROM ") + tablesOf(entries).elements +
                                      QStringLiteral(" WHERE LogID IN "),
                     QString(), logIds, error);
}

bool DropOrphanArchivedLogbookElements(Transaction& transaction, qint32 first, qint32 last, QSqlError* error)
{
    // One pass of the range's elements, each looked for among the entries still archived: an archive
    // of an earlier version may hold a LogID twice, and the elements of a copy still kept stay. Both
    // parts keep to the range, so the server never reads the whole archive for the entries kept.
    // Kept prepared: a purge runs it once a slice.
    QSqlQuery& query = KeptStatements::get(
        transaction.db(),
        QStringLiteral("DELETE FROM LogElementArch WHERE LogID BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM "
                       "LogbookArch A WHERE A.LogID = LogElementArch.LogID AND A.LogID BETWEEN ? AND ?)"));
    if (KeptStatements::run(query, {first, last, first, last}))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

bool ArchiveLogbookElements(Transaction& transaction, const QList<qint32>& logIds, QSqlError* error)
{
    // The archive holds no elements of these entries unless an archive of an earlier version held
    // their LogIDs already: only then are the rows copied with a test for a clash, which costs
    // PostgreSQL a speculative insertion a row, more than the copy itself. SQLite tests every row's
    // key anyway, and with the clause the copy cannot abort midway and so keeps no copy of the
    // pages it changes.
    bool clashTest = isSqlite(transaction);
    if (!clashTest && !Sql::forIds(transaction.db(), QStringLiteral("SELECT LogID FROM LogElementArch WHERE LogID IN "),
                                   Dialect::of(transaction.db()).limit(1), logIds, {},
                                   [&clashTest](const QSqlQuery&) { clashTest = true; }, error))
        return false;
    return runForIds(transaction,
                     QStringLiteral("INSERT INTO LogElementArch (") + kElementColumns + QStringLiteral(") SELECT ") +
                         kElementColumns + QStringLiteral(" FROM LogElement WHERE LogID IN "),
                     clashTest ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString(), logIds, error) &&
           DropLogbookElements(transaction, ElementEntries::Live, logIds, error);
}

bool RefileLogbookElements(Transaction& transaction, const QString& newName, const QString& oldName,
                           QSqlError* error)
{
    for (const Tables& tables : {kLive, kArchive}) {
        if (!Sql::exec(transaction.db(),
                       QStringLiteral("UPDATE ") + tables.elements +
                           QStringLiteral(" SET EntryType = ? WHERE EntryType = ?"),
                       {newName, oldName}, error))
            return false;
    }
    return true;
}

bool CopyLogbookElementDates(Transaction& transaction, QSqlError* error)
{
    // An archive of an earlier version may hold a LogID twice: one of its values is taken.
    for (const Tables& tables : {kLive, kArchive}) {
        for (const char* column : {"ReferDate", "ReferTime"}) {
            const QString value = QStringLiteral("(SELECT MAX(T.") + QLatin1String(column) +
                                  QStringLiteral(") FROM ") + tables.entries + QStringLiteral(" T WHERE T.LogID = ") +
                                  tables.elements + QStringLiteral(".LogID)");
            const QString kept = QLatin1String(column);
            // A date or time emptied counts as a change, one never set as none.
            if (!Sql::exec(transaction.db(),
                           QStringLiteral("UPDATE ") + tables.elements + QStringLiteral(" SET ") + kept +
                               QStringLiteral(" = ") + value + QStringLiteral(" WHERE NOT (") +
                               Dialect::of(transaction.db()).sameTextSql(kept, value) + QLatin1Char(')'),
                           {}, error))
                return false;
        }
    }
    return true;
}

bool IndexLogbookLabel(Transaction& transaction, const QString& label, QSqlError* error)
{
    QSqlDatabase db = transaction.db();
    const Dialect dialect = Dialect::of(db);
    QSqlError readError;
    const auto kept = Sql::scalar(db,
                                  QStringLiteral("SELECT 1 FROM ") + kLogElementLabel + QStringLiteral(" WHERE ") +
                                      dialect.equalsExactlySql(QStringLiteral("Label")),
                                  {label}, &readError);
    if (readError.isValid()) {
        *error = readError;
        return false;
    }
    for (const Tables& tables : {kLive, kArchive}) {
        if (!Sql::exec(db, QStringLiteral("DELETE FROM ") + tables.elements + QStringLiteral(" WHERE Element = ?"),
                       {label}, error) ||
            (kept && !Sql::exec(db, newLabelSql(dialect, tables, QStringLiteral("CAST(? AS text)")).chopped(2),
                                {label, label}, error)))
            return false;
    }
    return true;
}

bool FillLogbookElements(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error)
{
    const BulkWork memory(db, error);
    if (!memory.ready() || !Sql::exec(db, kKeepDesignLabels, {}, error) || !holdElements(db, error))
        return false;
    for (const Tables& tables : {kLive, kArchive}) {
        TableFill fill(db, tables, progress);
        const QString process = processOf(tables);
        const bool room = fill.leavesRoom();
        const QString slice = QStringLiteral(" WHERE T.LogID BETWEEN ? AND ?");
        const QString before =
            room ? slice + QStringLiteral(" AND ") + putInAfterSql(QStringLiteral("T.LogID"), false) : slice;
        const QString after = slice + QStringLiteral(" AND ") + putInAfterSql(QStringLiteral("T.LogID"), true);
        QList<qint32> keys;
        if (!fill.keys(process, tables.entries, keys, error) || !fill.dropIndexes(process, {}, error) ||
            !Sql::exec(db, QStringLiteral("DELETE FROM ") + tables.elements, {}, error) ||
            !fill.bySlices(process, keys, indexEntriesSql(fill.dialect(), tables, before), QStringLiteral(" entries"),
                           error) ||
            !fill.makeIndexes(process, {}, error))
            return false;
        if (room && !fill.bySlices(process, keys, indexEntriesSql(fill.dialect(), tables, after),
                                   QStringLiteral(" entries") + kSecondPass, error))
            return false;
    }
    return true;
}

QStringList LogbookElementFillStatements(const Dialect& dialect)
{
    QStringList statements{kKeepDesignLabels};
    for (const Tables& tables : {kLive, kArchive}) {
        const Schema::Table& table = declaredTable(tables.elements);
        statements << indexEntriesSql(dialect, tables);
        for (const Schema::Index& index : table.indexes) {
            const QString statement = Schema::indexStatement(dialect, table, index);
            if (!statement.isEmpty())
                statements << statement;
        }
    }
    return statements;
}

bool FillLogbookElementColumn(const QSqlDatabase& db, const QString& column, const QStringList& dropIndexes,
                              const ElementFillProgress& progress, QSqlError* error)
{
    QStringList statements;
    for (const QString& index : dropIndexes)
        statements << QStringLiteral("DROP INDEX IF EXISTS ") + index;
    const BulkWork memory(db, error);
    if (!memory.ready() || !holdElements(db, error) || !execAll(db, statements, error))
        return false;
    for (const Tables& tables : {kLive, kArchive}) {
        TableFill fill(db, tables, progress);
        const QString process = processOf(tables);
        // The rows are found by their LogID, whose index stays; the others are made again after.
        const QStringList keep{logIdIndex(tables)};
        QList<qint32> keys;
        if (!fill.keys(process, tables.elements, keys, error))
            return false;
        // A lookup by LogID per row: on PostgreSQL a join of the two tables is no faster. An
        // archive of an earlier version may hold a LogID twice (its unique index is not made over
        // duplicates): one of its values is taken rather than the step failing at every start.
        const QString slice = QStringLiteral("UPDATE ") + tables.elements + QStringLiteral(" SET ") + column +
                              QStringLiteral(" = (SELECT MAX(T.") + column + QStringLiteral(") FROM ") +
                              tables.entries + QStringLiteral(" T WHERE T.LogID = ") + tables.elements +
                              QStringLiteral(".LogID) WHERE LogID BETWEEN ? AND ?");
        const QString what = QStringLiteral(" entries' elements");
        if (!fill.dropIndexes(process, keep, error) || !fill.bySlices(process, keys, slice, what, error) ||
            (fill.leavesRoom() && !fill.holdBack(process, error)) || !fill.makeIndexes(process, keep, error) ||
            (fill.leavesRoom() && !fill.putBack(process, keys, what, error)))
            return false;
    }
    return true;
}

bool MakeLogbookElementKeysExact(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    if (dialect.engine() != Dialect::Engine::Postgres)
        return true;
    const BulkWork memory(db, error);
    if (!memory.ready() || !holdElements(db, error))
        return false;
    const QStringList columns{QStringLiteral("Element"), QStringLiteral("ReferDate"), QStringLiteral("ReferTime")};
    for (const Tables& tables : {kLive, kArchive}) {
        const auto caseless =
            Sql::scalar(db,
                        QStringLiteral("SELECT COUNT(*) FROM pg_attribute A JOIN pg_type T ON T.oid = A.atttypid "
                                       "WHERE A.attrelid = to_regclass(?) AND A.attname IN (?, ?, ?) AND T.typname = "
                                       "'citext'"),
                        {tables.elements, columns.at(0).toLower(), columns.at(1).toLower(), columns.at(2).toLower()},
                        error);
        if (!caseless)
            return false;
        if (caseless->toInt() == 0)
            continue;
        // citext is text to the server: the columns change without the rows being written again, and
        // the indexes, dropped first, are made once after.
        TableFill fill(db, tables, progress);
        const QString process = processOf(tables);
        const QStringList keep{logIdIndex(tables)};
        QStringList changes;
        for (const QString& column : columns)
            changes << QStringLiteral("ALTER COLUMN ") + column + QStringLiteral(" TYPE ") + dialect.exactTextType();
        const QString retype = QStringLiteral("ALTER TABLE ") + tables.elements + QLatin1Char(' ') +
                               changes.join(QStringLiteral(", "));
        if (!fill.dropIndexes(process, keep, error))
            return false;
        // The count is of the retyping alone, the drops told before it.
        QElapsedTimer timer;
        timer.start();
        if (!WatchedStatement::exec(
                db, retype, {},
                [&] {
                    if (progress)
                        progress(process,
                                 QStringLiteral("Changing the elements, ") + WatchedStatement::timeSpent(timer));
                },
                error) ||
            !fill.makeIndexes(process, keep, error))
            return false;
    }
    return true;
}

QString LogbookElementOrderIndex(const QString& elements)
{
    return QStringLiteral("IX_") + elements + QStringLiteral("_ReferOrder");
}

QString LogbookElementLogIdIndex(ElementEntries entries)
{
    return entries == ElementEntries::Live ? QStringLiteral("IX_LogElement_LogID")
                                           : QStringLiteral("UX_LogElementArch_Entry");
}

QStringList LogbookElementIndexesSuperseded()
{
    QStringList names;
    for (const QString& elements : {kLogElement, kLogElementArch}) {
        for (const char* order : {"_ReferLatest", "_ReferID"})
            names << QStringLiteral("IX_") + elements + QLatin1String(order);
    }
    // The archive's key before it was led by the entry, and its index by entry.
    return names << QStringLiteral("UX_LogElementArch_Key") << QStringLiteral("IX_LogElementArch_LogID");
}

bool KeyArchivedLogbookElementsByEntry(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error)
{
    // Made before the label's key goes: the archive's elements stay unique throughout. A database
    // whose elements were kept at this start has it already.
    const QString key = logIdIndex(kArchive);
    if (Sql::scalar(db, Dialect::of(db).indexExistsSql(), {key}, error))
        return true;
    if (error->isValid())
        return false;
    TableFill fill(db, kArchive, progress);
    QStringList others;
    for (const Schema::Index& index : declaredTable(kLogElementArch).indexes) {
        if (index.name != key)
            others << index.name;
    }
    return fill.makeIndexes(QStringLiteral("Updating LogBook element indexes"), others, error);
}

QString LogbookElementLabelledSql(const Dialect& dialect)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM LogElementLabel L WHERE ") +
           dialect.equalsExactlySql(QStringLiteral("L.Label")) + QLatin1Char(')');
}
