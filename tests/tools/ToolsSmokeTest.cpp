// A small run of the data generator and the benchmark on each engine: they work, the data
// keeps the store's rules, and one seed always gives one data set. Not a timing.

#include "DbTest.h"
#include "ElementCheck.h"

#include <logbook/EntryText.h>
#include <logbook/LogbookStore.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/modCryption.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString output;
};

// Runs a tool on the database; the connection string goes in the environment, not the command line.
ToolRun runTool(const char* program, const QString& connectString, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVEL_DB"), connectString);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromUtf8(program), arguments);
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

QStringList generate(int entries, int seed)
{
    return {QStringLiteral("--entries"), QString::number(entries),     QStringLiteral("--seed"),  QString::number(seed),
            QStringLiteral("--today"),   QStringLiteral("2024/06/30"), QStringLiteral("--batch"), QStringLiteral("50")};
}

class ToolsSmokeTest : public DbTest
{
protected:
    qint64 count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toLongLong(); }

    // A server database of its own is a schema: leave none behind.
    void dropSecondDatabase(const QString& target)
    {
        if (backend() != Backend::Postgres)
            return;
        Db::ScopedConnection server(qEnvironmentVariable("QUORVEL_TEST_PG"));
        ASSERT_TRUE(server.isOpen());
        EXPECT_TRUE(Sql::exec(server.db(), QStringLiteral("DROP SCHEMA ") +
                                               ConnectionString::parse(target).value(QStringLiteral("Schema")) +
                                               QStringLiteral(" CASCADE")));
    }

    // Every row of the entry tables, in key order, as one digest.
    static QByteArray fingerprint(const QSqlDatabase& database)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* sql :
             {"SELECT * FROM Logbook ORDER BY LogID", "SELECT * FROM LogbookArch ORDER BY LogID",
              "SELECT LogID, Sequence, NoteField FROM LogText ORDER BY LogID, Sequence",
              "SELECT LogID, Sequence, NoteField FROM LogTextArch ORDER BY LogID, Sequence",
              "SELECT LogbookID, Initials, LogDateTime, Reason FROM LogbookHistory ORDER BY LogbookHistoryID",
              "SELECT LogType, DayLogs, Restricted FROM LogType ORDER BY LogTypeID"}) {
            QSqlQuery query = Sql::run(database, QString::fromLatin1(sql));
            EXPECT_FALSE(query.lastError().isValid()) << sql;
            while (query.next()) {
                for (int i = 0; i < query.record().count(); ++i)
                    hash.addData(QByteArray(query.value(i).toString().toUtf8() + '\x1f'));
            }
        }
        return hash.result();
    }
};

TEST_P(ToolsSmokeTest, GeneratorAndBenchmarkRunOnAFewHundredEntries)
{
    const ToolRun generated = runTool(QUORVEL_DATAGEN, gConnectString,
                                      generate(300, 7) << QStringLiteral("--events") << QStringLiteral("200")
                                                       << QStringLiteral("--contacts") << QStringLiteral("120"));
    ASSERT_EQ(generated.exitCode, 0) << generated.output.toStdString();
    EXPECT_FALSE(generated.output.contains(QStringLiteral("[box]"))) << generated.output.toStdString();

    EXPECT_EQ(count(QStringLiteral("SELECT (SELECT COUNT(*) FROM Logbook) + (SELECT COUNT(*) FROM LogbookArch)")), 300);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), 100) << "entries older than two years";
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 50);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogType")), 40);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM DEDesign")), 100);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 50);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM LogTextArch")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE NoteField IS NULL OR NoteField = ''")), 0);
    // The entries written in bulk (COPY on PostgreSQL) and archived keep their data-entry elements.
    for (const bool archive : {false, true}) {
        const ElementCheck elements = CheckElements(db(), archive);
        EXPECT_FALSE(elements.kept.isEmpty());
        EXPECT_EQ(ElementLines(elements.kept), ElementLines(elements.expected)) << (archive ? "archive" : "live");
    }

    // Every text reads back whole and is stored as the store splits it.
    QSqlQuery live = Sql::run(db(), QStringLiteral("SELECT LogID FROM Logbook"));
    while (live.next()) {
        const auto entry = GetTheLogEntry(live.value(0).toInt(), LogSource::Current);
        ASSERT_TRUE(entry);
        const EntryTextSplit split = SplitEntryText(entry->text);
        EXPECT_EQ(split.noteField + split.rest, entry->text);
        EXPECT_EQ(SplitLogText(split.rest), SplitLogText(GetTheLogText(entry->logId, LogSource::Current)));
    }
    // Cards are real cipher texts of their own entry.
    int cards = 0;
    for (const char* table : {"Logbook", "LogbookArch"}) {
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT LogID, EncCC FROM ") + QLatin1String(table) +
                                             QStringLiteral(" WHERE EncCC <> ''"));
        while (query.next()) {
            ++cards;
            const QString card = DecryptCCData(query.value(1).toString(), query.value(0).toInt());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{16}$")).match(card).hasMatch()) << card.toStdString();
        }
    }
    EXPECT_GT(cards, 0);

    const QStringList small{QStringLiteral("--runs"),       QStringLiteral("5"),         QStringLiteral("--reads"),
                            QStringLiteral("20"),           QStringLiteral("--batches"), QStringLiteral("1"),
                            QStringLiteral("--batch-size"), QStringLiteral("20")};
    const ToolRun bench = runTool(QUORVEL_BENCH, gConnectString, small);
    ASSERT_EQ(bench.exitCode, 0) << bench.output.toStdString();
    for (const char* line :
         {"insert + update", "read live entry", "read archived entry", "archive one entry", "archive 20 entries"})
        EXPECT_TRUE(bench.output.contains(QLatin1String(line))) << line << "\n" << bench.output.toStdString();
    EXPECT_TRUE(prompt.messages().isEmpty());

    // The entries link to the generated profiles, whose types the lists abbreviate.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Profile")), 30);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ProfileID > 30")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Logbook T JOIN Profile P ON P.ProfileID = T.ProfileID "
                                   "JOIN Other O ON O.OtherType = 'ProType' AND O.OtherValue = P.ProfileType")),
              0);
    const ToolRun searches = runTool(QUORVEL_SEARCH_BENCH, gConnectString,
                                     {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--today"),
                                      QStringLiteral("2024/06/30"), QStringLiteral("--no-shell")});
    ASSERT_EQ(searches.exitCode, 0) << searches.output.toStdString();
    for (const char* line : {"Administrator: due and overdue", "Member: last name", "Member: element \"Vessel\""})
        EXPECT_TRUE(searches.output.contains(QLatin1String(line))) << line << "\n" << searches.output.toStdString();

    const ToolRun profileLists = runTool(
        QUORVEL_SEARCH_BENCH, gConnectString,
        {QStringLiteral("--profiles"), QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--no-shell")});
    ASSERT_EQ(profileLists.exitCode, 0) << profileLists.output.toStdString();
    EXPECT_TRUE(profileLists.output.contains(QStringLiteral("all profiles, group names")))
        << profileLists.output.toStdString();

    // The report writer's benchmark adds its staff rows once and runs again on the same database.
    for (int run = 1; run <= 2; ++run) {
        const ToolRun reports = runTool(QUORVEL_RW_BENCH, gConnectString, {QStringLiteral("--runs"), QStringLiteral("1")});
        ASSERT_EQ(reports.exitCode, 0) << "run " << run << "\n" << reports.output.toStdString();
    }
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE MessageGroup = 'Front,Bench'")), 0);

    // Every kind and order of the contact search, with its list and its grid.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contact")), 120);
    const ToolRun contactSearches =
        runTool(QUORVEL_CONTACT_BENCH, gConnectString,
                {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--no-shell")});
    ASSERT_EQ(contactSearches.exitCode, 0) << contactSearches.output.toStdString();
    for (const char* line : {"name 'son', sort 10", "open table, sort 17"})
        EXPECT_TRUE(contactSearches.output.contains(QLatin1String(line))) << line << "\n"
                                                                          << contactSearches.output.toStdString();

    // Events with their notes, exceptions and links, and on-going ones, which the event searches list.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event")), 200);
    for (const char* sql :
         {"SELECT COUNT(DISTINCT EvConKey) FROM EvConText WHERE EvConType = 'E'", "SELECT COUNT(*) FROM EventSE",
          "SELECT COUNT(*) FROM ContactDocs WHERE SourceType = 'E'",
          "SELECT COUNT(*) FROM Event WHERE StartingDate IS NULL",
          "SELECT COUNT(*) FROM Event WHERE StartingDate = ' '", "SELECT COUNT(*) FROM Event WHERE PrintOnList = 1"})
        EXPECT_GT(count(QLatin1String(sql)), 0) << sql;
    const ToolRun eventSearches =
        runTool(QUORVEL_SEARCH_BENCH, gConnectString,
                {QStringLiteral("--events"), QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--today"),
                 QStringLiteral("2024/06/30"), QStringLiteral("--no-shell")});
    ASSERT_EQ(eventSearches.exitCode, 0) << eventSearches.output.toStdString();
    EXPECT_TRUE(eventSearches.output.contains(QStringLiteral("all by event date")))
        << eventSearches.output.toStdString();

    // Profiles with notes and arrival indicators, which the export benchmark writes out.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(DISTINCT EvConKey) FROM EvConText WHERE EvConType = 'P'")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ProfilePI WHERE PreferenceType = 'Arrival Date'")), 0);
    const ToolRun exports = runTool(QUORVEL_EXPORT_BENCH, gConnectString,
                                    {QStringLiteral("--month"), QStringLiteral("2024/06"), QStringLiteral("--folder"),
                                     TestScratchFolder(QStringLiteral("export-bench"))});
    ASSERT_EQ(exports.exitCode, 0) << exports.output.toStdString();
    for (const char* line : {"whole-profile CSV export", "hand-held logbook build (month)", "logbook export (year)"})
        EXPECT_TRUE(exports.output.contains(QLatin1String(line))) << line << "\n" << exports.output.toStdString();
    EXPECT_FALSE(exports.output.contains(QStringLiteral("FAILED"))) << exports.output.toStdString();

    // Every activity graph runs on the generated data.
    const ToolRun graphs = runTool(QUORVEL_GRAPH_BENCH, gConnectString, {});
    ASSERT_EQ(graphs.exitCode, 0) << graphs.output.toStdString();
    for (const char* line :
         {"all categories by month, entry date: 12 points", "by time, archive: 20 points", "events updated by user"})
        EXPECT_TRUE(graphs.output.contains(QLatin1String(line))) << line << "\n" << graphs.output.toStdString();

    const ToolRun again = runTool(QUORVEL_DATAGEN, gConnectString, generate(10, 7));
    EXPECT_NE(again.exitCode, 0) << "a database with entries is refused without --append";

    // Last, as it archives entries and deletes half of the profiles.
    const ToolRun maintenance = runTool(QUORVEL_MAINT_BENCH, gConnectString, {});
    ASSERT_EQ(maintenance.exitCode, 0) << maintenance.output.toStdString();
    for (const char* line :
         {"archive a year of entries", "delete a year of the archive", "purge departed guest profiles (of 30): 15 in"})
        EXPECT_TRUE(maintenance.output.contains(QLatin1String(line))) << line << "\n"
                                                                      << maintenance.output.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Profile")), 15);

    // The writes benchmark's parts: saves, an import of entries in batches and the two purges, after
    // which every element is still right.
    for (const QStringList& part :
         {QStringList{QStringLiteral("saves"), QStringLiteral("--saves"), QStringLiteral("3")},
          QStringList{QStringLiteral("import"), QStringLiteral("--import"), QStringLiteral("40")},
          QStringList{QStringLiteral("purges")}}) {
        const ToolRun writes = runTool(QUORVEL_WRITE_BENCH, gConnectString, QStringList{QStringLiteral("--only")} + part);
        ASSERT_EQ(writes.exitCode, 0) << writes.output.toStdString();
        EXPECT_TRUE(writes.output.contains(QStringLiteral("figure "))) << writes.output.toStdString();
    }
    // A desk saving while the data generator imports, as another program: every save made, the
    // figures printed; the entries of both indexed right.
    const ToolRun beside =
        runTool(QUORVEL_LOCKWAIT_BENCH, gConnectString,
                {QStringLiteral("--entries"), QStringLiteral("1500"), QStringLiteral("--every"), QStringLiteral("20"),
                 QStringLiteral("--datagen"), QStringLiteral(QUORVEL_DATAGEN)});
    ASSERT_EQ(beside.exitCode, 0) << beside.output.toStdString();
    EXPECT_TRUE(beside.output.contains(QLatin1String("Desk saves during the import: "))) << beside.output.toStdString();
    EXPECT_TRUE(beside.output.contains(QLatin1String(", 0 failed, "))) << beside.output.toStdString();
    for (const bool archive : {false, true}) {
        const ElementCheck elements = CheckElements(db(), archive);
        EXPECT_EQ(ElementLines(elements.kept), ElementLines(elements.expected)) << (archive ? "archive" : "live");
    }
}

// The move benchmark's two ways on a small generated file: into PostgreSQL beside pg_restore, and back
// into a file beside sqlite3 reading a dump.
TEST_P(ToolsSmokeTest, MoveBenchmarkCopiesBothWaysOnAFewHundredEntries)
{
    const QString server = qEnvironmentVariable("QUORVEL_TEST_PG");
    if (backend() != Backend::Sqlite || server.isEmpty())
        GTEST_SKIP() << "copies an embedded file into PostgreSQL and back";
    const ToolRun generated = runTool(QUORVEL_DATAGEN, gConnectString, generate(150, 5));
    ASSERT_EQ(generated.exitCode, 0) << generated.output.toStdString();
    const QString schema =
        QStringLiteral("qt") + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("_move");
    const ToolRun moved = runTool(QUORVEL_MOVE_BENCH, QString(),
                                  {QStringLiteral("--source"),
                                   ConnectionString::parse(gConnectString).value(QStringLiteral("Data Source")),
                                   QStringLiteral("--pg"), server, QStringLiteral("--schema"), schema,
                                   QStringLiteral("--folder"), TestScratchFolder(QStringLiteral("move"))});
    {
        Db::ScopedConnection connection(server);
        for (const QString& made : {schema, QString(schema + QStringLiteral("_restored"))})
            Sql::exec(connection.db(), QStringLiteral("DROP SCHEMA IF EXISTS ") + made + QStringLiteral(" CASCADE"));
    }
    ASSERT_EQ(moved.exitCode, 0) << moved.output.toStdString();
    for (const char* line : {"The file into PostgreSQL: the copy", "PostgreSQL into a file: the copy"})
        EXPECT_TRUE(moved.output.contains(QLatin1String(line))) << line << "\n" << moved.output.toStdString();
}

TEST_P(ToolsSmokeTest, OneSeedGivesOneDataSet)
{
    QByteArray digests[3];
    const int seeds[3] = {11, 11, 12};
    for (int i = 0; i < 3; ++i) {
        const QString target = secondDatabaseString(QStringLiteral("seed") + QString::number(i));
        const ToolRun run = runTool(QUORVEL_DATAGEN, target, generate(120, seeds[i]));
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        {
            Db::ScopedConnection connection(target);
            ASSERT_TRUE(connection.isOpen()) << connection.error().toStdString();
            digests[i] = fingerprint(connection.db());
        }
        dropSecondDatabase(target);
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_NE(digests[0], digests[2]);
}

QUORVEL_DB_TEST_SUITE(ToolsSmokeTest);

} // namespace
