// Times the logbook store's operations on a database filled by quorvel_datagen and prints the
// median and 95th percentile of each. Each save is also replayed: the statements its transaction
// ran, with their values written in, sent again at once (one round trip on PostgreSQL, one
// after the other in the program on SQLite), the least such a save can cost. It adds entries and
// moves entries to the archive: run it on a copy of a generated database.
//
//   quorvel_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "LiteralSql.h"
#include "Timings.h"

#include <common/LogbookElements.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookStore.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

QList<qint32> ids(const QString& sql)
{
    QList<qint32> list;
    QSqlQuery query = Sql::run(Db::main(), sql);
    while (query.next())
        list << query.value(0).toInt();
    return list;
}

template <typename Operation> qint64 timed(Operation operation)
{
    QElapsedTimer timer;
    timer.start();
    operation();
    return timer.nsecsElapsed();
}

struct Options
{
    int runs = 200;
    int reads = 1000;
    int batches = 5;
    int batchSize = 1000;
};

// Runs a transaction's statements again, at once; its time, or none when it failed.
std::optional<qint64> replay(const QStringList& statements)
{
    const QSqlDatabase db = Db::main();
    QSqlQuery query(db);
    QElapsedTimer timer;
    timer.start();
    if (Dialect::of(db).engine() == Dialect::Engine::Postgres) {
        // The simple protocol takes several statements in one message.
        if (!query.exec(QStringLiteral("BEGIN; ") + statements.join(QStringLiteral("; ")) + QStringLiteral("; COMMIT")))
            return std::nullopt;
        return timer.nsecsElapsed();
    }
    if (!query.exec(QStringLiteral("BEGIN")))
        return std::nullopt;
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            query.exec(QStringLiteral("ROLLBACK"));
            return std::nullopt;
        }
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return std::nullopt;
    return timer.nsecsElapsed();
}

// The session setting that holds the id a new entry with a card is stored under (PostgreSQL).
const QString kSetAside = QStringLiteral("quorvel.set_aside_logid");
bool holdSetAside(const QString& id)
{
    return Sql::exec(Db::main(), QStringLiteral("SELECT set_config(?, ?, false)"), {kSetAside, id});
}

void printRatio(const QString& name, const Timings& save, const Timings& replayed)
{
    Tool::say(QStringLiteral("%1 %2 %3")
                  .arg(name, -44)
                  .arg(save.medianMs() / qMax(1e-9, replayed.medianMs()), 17, 'f', 2)
                  .arg(save.percentileMs(95) / qMax(1e-9, replayed.percentileMs(95)), 10, 'f', 2));
}

// On SQLite a replayed insert writes its row under an id of its own, which the recorded statements
// (bound to the saved entry's id) do not index: its elements are found here, outside the timings,
// so that the database stays right for the searches after.
bool indexReplayedEntry()
{
    const auto replayed = Sql::scalar(Db::main(), QStringLiteral("SELECT MAX(LogID) FROM Logbook"));
    Transaction transaction(Db::main());
    QSqlError error;
    return replayed && IndexLogbookEntries(transaction, ElementEntries::Live, {replayed->toInt()}, &error) &&
           transaction.commit();
}

bool benchSaves(const Options& options, std::mt19937_64& random)
{
    const QString category = Sql::scalar(Db::main(), QStringLiteral("SELECT LogType FROM LogType ORDER BY LogTypeID") +
                                                         Dialect::of(Db::main()).limit(1))
                                 .value_or(QString())
                                 .toString();
    const bool postgres = Dialect::of(Db::main()).engine() == Dialect::Engine::Postgres;
    Timings inserts, updates, pairs, insertReplays, updateReplays, plainInserts, plainReplays;
    QStringList ran;
    KeptStatements::setWatcher(
        [&ran](const QString& sql, const QVariantList& values) { ran << LiteralSql(sql, values); });
    for (int run = 0; run < options.runs; ++run) {
        LogbookEntry entry;
        entry.entryType = category;
        entry.firstName = QStringLiteral("Bench");
        entry.lastName = QStringLiteral("O'Reilly");
        entry.referDate = QStringLiteral("2030/01/0") + QString::number(1 + random() % 9);
        // A head and a note long enough for one continuation row.
        entry.text = QStringLiteral("Party Size 4\r\nTime 19:30\r\n") + QString(380, QLatin1Char('n')) +
                     QStringLiteral(" (BE 2030/01/01 10:00)");
        const SaveStamp stamp{QStringLiteral("Bench Mark"), QStringLiteral("BM"), QDateTime::currentDateTime()};
        qint32 id = 0;
        ran.clear();
        const qint64 insert =
            timed([&] { id = InsertLogBook(entry, CardInput::of(QStringLiteral("4111111111111111")), stamp); });
        if (id == 0)
            return false;
        // The replay adds an entry of its own; its continuation rows, under the id it recorded,
        // take the place of the saved entry's, which the update below writes again. On
        // PostgreSQL the insert names its id: the saved entry makes way for the replayed one.
        if (!Sql::exec(Db::main(), QStringLiteral("DELETE FROM LogText WHERE LogID = ?"), {id}))
            return false;
        if (postgres && (!Sql::exec(Db::main(), QStringLiteral("DELETE FROM LogElement WHERE LogID = ?"), {id}) ||
                         !Sql::exec(Db::main(), QStringLiteral("DELETE FROM Logbook WHERE LogID = ?"), {id})))
            return false;
        // A new entry with a card is stored under the id its session set aside, and sets the next
        // one aside: the replay finds the saved entry's id set aside, and leaves the next one as
        // the save left it. A session holding no id yet (the first save) asks once more; only
        // the statement that stored the entry is replayed.
        QStringList insertRan = ran;
        if (postgres && !insertRan.isEmpty())
            insertRan = {insertRan.last()};
        const QString next =
            postgres ? Sql::scalar(Db::main(), QStringLiteral("SELECT current_setting(?, true)"), {kSetAside})
                           .value_or(QVariant())
                           .toString()
                     : QString();
        const bool setsAside = !next.isEmpty();
        if (setsAside && !holdSetAside(QString::number(id)))
            return false;
        const auto insertReplay = replay(insertRan);
        if (!postgres && insertReplay && !indexReplayedEntry())
            return false;
        if (setsAside && !holdSetAside(next))
            return false;
        entry.text += QStringLiteral(" ~~~ Confirmed by phone (BM 2030/01/01 10:05)");
        entry.complete = true;
        bool updated = false;
        ran.clear();
        const qint64 update = timed([&] { updated = UpdateLogBook(entry, CardInput::unchanged(), stamp); });
        if (!updated)
            return false;
        const auto updateReplay = replay(ran);
        if (!insertReplay || !updateReplay) {
            std::fprintf(stderr, "A replay failed: %s\n", qPrintable(Db::main().lastError().text()));
            return false;
        }
        inserts.add(insert);
        updates.add(update);
        pairs.add(insert + update);
        insertReplays.add(*insertReplay);
        updateReplays.add(*updateReplay);
    }
    // New entries without a card, timed apart so that they do not change the figures above.
    for (int run = 0; run < options.runs; ++run) {
        LogbookEntry plain;
        plain.entryType = category;
        plain.lastName = QStringLiteral("Plain");
        plain.referDate = QStringLiteral("2030/01/0") + QString::number(1 + random() % 9);
        plain.text = QStringLiteral("Party Size 2\r\n") + QString(380, QLatin1Char('p'));
        const SaveStamp stamp{QStringLiteral("Bench Mark"), QStringLiteral("BM"), QDateTime::currentDateTime()};
        // Its replay adds one more entry under an id of its own; on SQLite the continuation rows
        // it recorded name the saved entry's id, whose rows make way.
        ran.clear();
        qint32 id = 0;
        const qint64 plainInsert = timed([&] { id = InsertLogBook(plain, CardInput::none(), stamp); });
        if (id == 0)
            return false;
        if (!postgres && !Sql::exec(Db::main(), QStringLiteral("DELETE FROM LogText WHERE LogID = ?"), {id}))
            return false;
        const auto plainReplay = replay(ran);
        if (!postgres && plainReplay && !indexReplayedEntry())
            return false;
        if (!plainReplay) {
            std::fprintf(stderr, "A replay failed: %s\n", qPrintable(Db::main().lastError().text()));
            return false;
        }
        plainInserts.add(plainInsert);
        plainReplays.add(*plainReplay);
    }
    KeptStatements::setWatcher({});
    PrintTimings(QStringLiteral("insert entry (with a continuation row)"), inserts);
    PrintTimings(QStringLiteral("  its transaction replayed at once"), insertReplays);
    PrintTimings(QStringLiteral("update entry (with its history row)"), updates);
    PrintTimings(QStringLiteral("  its transaction replayed at once"), updateReplays);
    PrintTimings(QStringLiteral("insert + update"), pairs);
    PrintTimings(QStringLiteral("insert entry without a card"), plainInserts);
    PrintTimings(QStringLiteral("  its transaction replayed at once"), plainReplays);
    Tool::say(QStringLiteral("%1 %2 %3")
                  .arg(QStringLiteral("save / replay"), -44)
                  .arg(QStringLiteral("median"), 17)
                  .arg(QStringLiteral("p95"), 10));
    printRatio(QStringLiteral("insert"), inserts, insertReplays);
    printRatio(QStringLiteral("update"), updates, updateReplays);
    printRatio(QStringLiteral("insert without a card"), plainInserts, plainReplays);
    return true;
}

void benchReads(const QString& name, LogSource source, const QList<qint32>& pool, int reads, std::mt19937_64& random)
{
    if (pool.isEmpty()) {
        Tool::say(name + QStringLiteral(": no entries to read"));
        return;
    }
    Timings timings;
    for (int run = 0; run < reads; ++run) {
        const qint32 id = pool.at(qsizetype(random() % quint64(pool.size())));
        timings.add(timed([&] { GetTheLogEntry(id, source); }));
    }
    PrintTimings(name, timings);
}

bool benchArchive(const Options& options, std::mt19937_64& random)
{
    QList<qint32> live = ids(QStringLiteral("SELECT LogID FROM Logbook ORDER BY LogID"));
    // The archive job moves the oldest entries: batches from the front, single entries from anywhere after.
    Timings batches;
    qsizetype next = 0;
    for (int run = 0; run < options.batches && next + options.batchSize <= live.size(); ++run) {
        const QList<qint32> batch = live.mid(next, options.batchSize);
        next += options.batchSize;
        std::optional<qint32> moved;
        batches.add(timed([&] { moved = ArchiveLogbookEntries(batch); }));
        if (moved != batch.size())
            return false;
    }
    QList<qint32> rest = live.mid(next);
    std::shuffle(rest.begin(), rest.end(), random);
    Timings singles;
    for (int run = 0; run < options.runs && run < rest.size(); ++run) {
        std::optional<qint32> moved;
        singles.add(timed([&] { moved = ArchiveLogbookEntries({rest.at(run)}); }));
        if (moved != 1)
            return false;
    }
    PrintTimings(QStringLiteral("archive one entry"), singles);
    PrintTimings(QStringLiteral("archive %1 entries").arg(options.batchSize), batches);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the desk program does, so that the figures are its own.
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the logbook store on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("runs"), QStringLiteral("Saves and single archive moves to time (default 200)."),
         QStringLiteral("n"), QStringLiteral("200")},
        {QStringLiteral("reads"), QStringLiteral("Reads of each kind to time (default 1000)."), QStringLiteral("n"),
         QStringLiteral("1000")},
        {QStringLiteral("batches"), QStringLiteral("Batch archive moves to time (default 5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("batch-size"), QStringLiteral("Entries in one batch move (default 1000)."), QStringLiteral("n"),
         QStringLiteral("1000")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the choice of entries (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
    });
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    Options options;
    options.runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    options.reads = qMax(1, parser.value(QStringLiteral("reads")).toInt());
    options.batches = qMax(0, parser.value(QStringLiteral("batches")).toInt());
    options.batchSize = qMax(1, parser.value(QStringLiteral("batch-size")).toInt());
    std::mt19937_64 random(parser.value(QStringLiteral("seed")).toULongLong());

    Tool::say(
        QStringLiteral("Entries: %1 live, %2 archived")
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Logbook")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM LogbookArch")).value_or(0).toLongLong()));
    PrintTimingsHeader();
    bool ok = benchSaves(options, random);
    if (ok) {
        benchReads(QStringLiteral("read live entry with its text"), LogSource::Current,
                   ids(QStringLiteral("SELECT LogID FROM Logbook")), options.reads, random);
        benchReads(QStringLiteral("read archived entry with its text"), LogSource::Archive,
                   ids(QStringLiteral("SELECT LogID FROM LogbookArch")), options.reads, random);
        ok = benchArchive(options, random);
    }
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "An operation failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
