#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/StartupSchema.h>
#include <startup/modWhereDB.h>

#include <common/GuestFormTexts.h>

#include "DbTest.h"

#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include <unistd.h>

namespace {

class OpenDatabaseTest : public DbTest
{
};

TEST_P(OpenDatabaseTest, CreatesTheSchemaOfANewDatabaseAndLoads)
{
    Db::close(Db::kMain);
    gConnectString = secondDatabaseString(QStringLiteral("fresh"));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(gGlobalsLoaded);
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM GlobalValues"))->toInt(), 1);
    EXPECT_DOUBLE_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"))->toDouble(),
                     kTopDBUpdateLevel);
    // Every language prints the guest forms' labels, the time word as the word itself.
    QStringList labels = GuestFormDefaults();
    labels[30] = QStringLiteral("at");
    for (const GuestFormLanguage& language : GuestFormLanguages())
        EXPECT_EQ(LoadGuestFormTexts(language.id), labels) << language.name.toStdString();
    // A new site starts with the failed-logon lock-out at three tries and the strong rules.
    EXPECT_TRUE(gInactivateFailedLogons);
    EXPECT_TRUE(gStrongPasswords);
    EXPECT_EQ(gMaxLogonAttempts, 3);
    // A second open of the same database adds nothing.
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM GlobalValues"))->toInt(), 1);
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM EvConText"))->toInt(),
              GuestFormLanguages().size() * kGuestFormTextCount);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(OpenDatabaseTest, AddsColumnsMissingFromAnOlderDatabase)
{
    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE QrSettings")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TABLE QrSettings (Key TEXT)")));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('a', 'b')")));
}

TEST_P(OpenDatabaseTest, ANamedTextGoneIsAddedBackAndACompleteSetCostsOneRead)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'Valediction'")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringName = 'CANCELCOLOR', StringValue = '7' "
                                               "WHERE StringName = 'CancelColor'")));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT StringValue FROM GlobalString "
                                                     "WHERE StringName = 'Valediction'"))
                  ->toString(),
              QStringLiteral("Sincerely"));
    // A name kept in other letters is the same name: its row and value stay as they are.
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM GlobalString "
                                                     "WHERE lower(StringName) = 'cancelcolor'"))
                  ->toInt(),
              1);
    EXPECT_EQ(GetStringValue(QStringLiteral("CancelColor")), QStringLiteral("7"));

    // With every name there, the seed reads the names and writes nothing.
    QSqlDatabase main = Db::main();
    QString error;
    const qint64 before = Sql::statementCount();
    ASSERT_TRUE(StartupSchema().seed(main, &error)) << error.toStdString();
    EXPECT_LE(Sql::statementCount() - before, 3);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(OpenDatabaseTest, NamedTextsAreUniqueWhereTheRowsAllowIt)
{
    const QString insert = QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, '')");
    EXPECT_FALSE(Sql::exec(db(), insert, {QStringLiteral("cancelcolor")})); // names compare without case

    // A database of the original system holding a name twice opens without the index ...
    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP INDEX UX_GlobalString_Name")));
    ASSERT_TRUE(Sql::exec(db(), insert, {QStringLiteral("CancelColor")}));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(Sql::exec(Db::main(), insert, {QStringLiteral("CancelColor")}));
    // ... and gets it at the first start after the duplicates are gone.
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'CancelColor' "
                                                     "AND StringValue = ''")));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_FALSE(Sql::exec(Db::main(), insert, {QStringLiteral("CancelColor")}));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(OpenDatabaseTest, CommonConnectionOpensForCommonEventsAlone)
{
    const QString common = newDatabaseString(QStringLiteral("common"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureB5 = 1"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = 'ContactsLocation'"),
              {common});
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_FALSE(gCommonContacts);
    EXPECT_TRUE(gCommonEvents);
    EXPECT_TRUE(Db::isOpen(Db::kCommon));
}

TEST_P(OpenDatabaseTest, ADatabaseFileThatCannotBeWrittenIsReportedAtOpenWithItsName)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a file of the embedded database";
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    Db::close(Db::kMain);
    gConnectString = newDatabaseString(QStringLiteral("readonly"));
    ASSERT_EQ(OpenDatabase(), 0);
    Db::close(Db::kMain);
    const QString file = gConnectString.section(QStringLiteral("Data Source="), 1).section(QLatin1Char(';'), 0, 0);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "opened ahead" : "opened on opening");
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        if (ahead)
            LookAtDatabaseAhead();
        EXPECT_EQ(OpenDatabase(), 99);
        EXPECT_FALSE(Db::isOpen(Db::kMain));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("The database file ") + file))
            << prompt.texts().at(0).toStdString();
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("mode -r--------) cannot be written by this account")))
            << prompt.texts().at(0).toStdString();
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString dataSource(const QString& connectString)
{
    return connectString.section(QStringLiteral("Data Source="), 1).section(QLatin1Char(';'), 0, 0);
}

// A database a newer version of the program updated holds what this one does not know: neither
// program opens it, nor the other database of the pair, and nothing in either changes (on SQLite,
// not a byte of either file, and no log or index left beside them). One box says it all.
TEST_P(OpenDatabaseTest, ADatabaseOfALaterLevelIsRefusedInOneBoxNamingItAndBothLevelsAndBothAreLeftAsTheyWere)
{
    const QString later = QString::number(kTopDBUpdateLevel + 1, 'f', 0);
    const QString known = QString::number(kTopDBUpdateLevel, 'f', 0);
    // Both made by this program; the common database is named by the main one's options.
    const QString main = newDatabaseString(QStringLiteral("mainlevel"));
    const QString shared = newDatabaseString(QStringLiteral("commonlevel"));
    gConnectString = shared;
    ASSERT_EQ(OpenDatabase(), 0);
    CloseDatabase();
    gConnectString = main;
    ASSERT_EQ(OpenDatabase(), 0);
    Sql::exec(Db::main(), QStringLiteral("UPDATE GlobalValues SET FutureB5 = 1"));
    Sql::exec(Db::main(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = 'ContactsLocation'"),
              {shared});
    CloseDatabase();
    Db::close(Db::kCommon);
    struct Case
    {
        const char* database;
        qint32 code;
    };
    for (const Case& c : {Case{"common", 2}, Case{"main", 99}}) {
        SCOPED_TRACE(c.database);
        const QString refused = QLatin1String(c.database) == QLatin1String("common") ? shared : main;
        {
            // As the newer program leaves it: a later level, and a named text this one would add back.
            Db::ScopedConnection newer(refused);
            ASSERT_TRUE(Sql::exec(newer.db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"),
                                  {kTopDBUpdateLevel + 1}));
            ASSERT_TRUE(
                Sql::exec(newer.db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'Valediction'")));
        }
        const bool sqlite = backend() == Backend::Sqlite;
        const QByteArray mainBefore = sqlite ? fileBytes(dataSource(main)) : QByteArray();
        const QByteArray commonBefore = sqlite ? fileBytes(dataSource(shared)) : QByteArray();

        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        gGlobalsLoaded = false;
        gConnectString = main;
        EXPECT_EQ(OpenDatabase(), c.code);
        ASSERT_EQ(prompt.texts().size(), 1);
        const QString told = prompt.texts().at(0);
        const QString named = sqlite ? dataSource(refused) : ConnectionString::withoutCredentials(refused);
        EXPECT_TRUE(told.startsWith((QLatin1String(c.database) == QLatin1String("common")
                                         ? QStringLiteral("The common contacts and events database ")
                                         : QStringLiteral("The database ")) +
                                    named + QStringLiteral(" is at level ") + later +
                                    QStringLiteral(", later than level ") + known +
                                    QStringLiteral(", the last this program knows")))
            << told.toStdString();
        EXPECT_TRUE(gOpenFailureTold) << "the main window adds no box of its own";
        EXPECT_FALSE(gGlobalsLoaded);
        CloseDatabase();
        Db::close(Db::kCommon);
        if (sqlite) {
            EXPECT_EQ(fileBytes(dataSource(main)), mainBefore) << "not a byte of the main file changed";
            EXPECT_EQ(fileBytes(dataSource(shared)), commonBefore) << "not a byte of the common file changed";
            for (const QString& file : {dataSource(main), dataSource(shared)})
                for (const char* beside : {"-wal", "-shm", "-journal"})
                    EXPECT_FALSE(QFile::exists(file + QLatin1String(beside))) << file.toStdString() << beside;
        }
        Db::ScopedConnection look(refused);
        EXPECT_EQ(Sql::scalar(look.db(),
                              QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = 'Valediction'"))
                      ->toInt(),
                  0)
            << "the schema check and seeds did not run";
    }
}

// A damaged file is opened read-only until it is known whole: a refused one keeps every byte.
TEST_P(OpenDatabaseTest, ADamagedDatabaseFileIsNamedAndNotAByteOfItChanges)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a file of the embedded database";
    struct Damage
    {
        const char* name;
        std::function<void(QByteArray&)> apply;
    };
    const Damage damages[] = {
        {"its schema page overwritten", [](QByteArray& bytes) { bytes.replace(100, 400, QByteArray(400, '\x5a')); }},
        {"cut short", [](QByteArray& bytes) { bytes.truncate(bytes.size() / 2); }},
        {"not a database", [](QByteArray& bytes) { bytes.replace(0, 16, QByteArray(16, '\x01')); }},
    };
    for (const bool ahead : {false, true})
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.name);
            SCOPED_TRACE(ahead ? "looked at ahead" : "looked at on opening");
            gConnectString = newDatabaseString(QStringLiteral("damaged"));
            ASSERT_EQ(OpenDatabase(), 0);
            CloseDatabase();
            const QString file = dataSource(gConnectString);
            QByteArray bytes = fileBytes(file);
            ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
            damage.apply(bytes);
            {
                QFile out(file);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(bytes);
            }
            prompt.clear();
            prompt.answer(Prompt::Answer::Ok);
            if (ahead)
                LookAtDatabaseAhead();
            EXPECT_EQ(OpenDatabase(), 99);
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("The database file ") + file))
                << prompt.texts().at(0).toStdString();
            EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("nothing in it was changed")))
                << prompt.texts().at(0).toStdString();
            EXPECT_EQ(fileBytes(file), bytes);
        }
}

// Every area's seed finds what a database already holds in a statement or a few, however many rows
// it adds to a new one: a seed that runs a statement a row at every start fails here.
TEST_P(OpenDatabaseTest, EverySeedOfACompleteDatabaseRunsAFewStatements)
{
    ASSERT_EQ(OpenDatabase(), 0);
    QSqlDatabase main = Db::main();
    for (const Schema::Part& part : Schema::catalogue()) {
        if (!part.seed)
            continue;
        SCOPED_TRACE(part.area.toStdString());
        QString error;
        const qint64 before = Sql::statementCount();
        ASSERT_TRUE(part.seed(main, &error)) << error.toStdString();
        // The logbook's: two looks at its triggers, two at its rows, and one set-wise fill each.
        EXPECT_LE(Sql::statementCount() - before, 6);
    }
}

// A check that found everything in place marks the file: while the mark stands, the next check
// reads no table's columns; a change of a table or index, or of what the program declares, is
// found and mended.
TEST_P(OpenDatabaseTest, AFileCheckedWholeIsReadAgainOnlyOnceItsTablesOrTheDeclarationsChange)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "the mark is an embedded file's";
    QSqlDatabase main = db();
    const QList<Schema::Part> parts = Schema::catalogue();
    auto statementsOfCheck = [&main](const QList<Schema::Part>& declared) {
        QString error;
        const qint64 before = Sql::statementCount();
        EXPECT_TRUE(Schema::ensure(main, declared, &error)) << error.toStdString();
        return Sql::statementCount() - before;
    };
    statementsOfCheck(parts);
    const qint64 marked = statementsOfCheck(parts);

    QList<Schema::Part> more = parts;
    for (Schema::Part& part : more) {
        for (Schema::Table& table : part.tables) {
            if (table.name == QLatin1String("QrSettings"))
                table.columns << Schema::Column{QStringLiteral("Extra"), Schema::Type::Text};
        }
    }
    struct Change
    {
        const char* what;
        QString sql;
        const QList<Schema::Part>& declared;
        QString mended;
    };
    const Change changes[] = {
        {"an index dropped", QStringLiteral("DROP INDEX UX_GlobalString_Name"), parts,
         QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'UX_GlobalString_Name'")},
        {"a column gone", QStringLiteral("ALTER TABLE QrSettings DROP COLUMN Value"), parts,
         QStringLiteral("SELECT COUNT(Value) FROM QrSettings")},
        {"a column declared", QString(), more, QStringLiteral("SELECT COUNT(Extra) FROM QrSettings")},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (!change.sql.isEmpty())
            ASSERT_TRUE(Sql::exec(main, change.sql));
        EXPECT_GT(statementsOfCheck(change.declared), marked);
        QSqlQuery query(main);
        EXPECT_TRUE(query.exec(change.mended) && query.next()) << query.lastError().text().toStdString();
        EXPECT_EQ(statementsOfCheck(change.declared), marked);
    }
    statementsOfCheck(parts);
}

// An index an update step makes, telling its progress, is made with a new table; on a table already
// there the check leaves it to the step, and looks for it again at the next start.
TEST_P(OpenDatabaseTest, AnIndexAnUpdateMakesIsMadeWithANewTableAndLeftToTheUpdateOnAnOldOne)
{
    QSqlDatabase main = db();
    QList<Schema::Part> parts = Schema::catalogue();
    parts.append(
        Schema::Part{QStringLiteral("test"),
                     {{QStringLiteral("QvLaterIndex"),
                       {{QStringLiteral("Item"), Schema::Type::Integer}},
                       {{QStringLiteral("IX_QvLaterIndex_Item"), {QStringLiteral("Item")}, false, false, true}}}},
                     {}});
    markSchemaChanged();
    auto check = [&] {
        QString error;
        EXPECT_TRUE(Schema::ensure(main, parts, &error)) << error.toStdString();
    };
    auto indexed = [&] {
        return Sql::scalar(main, Dialect::of(main).indexExistsSql(), {QStringLiteral("IX_QvLaterIndex_Item")})
            .has_value();
    };
    check();
    EXPECT_TRUE(indexed()) << "made with its table";

    ASSERT_TRUE(Sql::exec(main, QStringLiteral("DROP INDEX IX_QvLaterIndex_Item")));
    ASSERT_TRUE(Sql::exec(main, QStringLiteral("INSERT INTO QvLaterIndex (Item) VALUES (1)")));
    check();
    EXPECT_FALSE(indexed()) << "left to the update";
    if (backend() == Backend::Sqlite) {
        // Not marked whole: the next check looks again, and finds it once the step has made it.
        const qint64 before = Sql::statementCount();
        check();
        const qint64 looking = Sql::statementCount() - before;
        ASSERT_TRUE(Sql::exec(main, QStringLiteral("CREATE INDEX IX_QvLaterIndex_Item ON QvLaterIndex (Item)")));
        check();
        const qint64 marked = Sql::statementCount();
        check();
        EXPECT_LT(Sql::statementCount() - marked, looking);
    }
    ASSERT_TRUE(Sql::exec(main, QStringLiteral("DROP TABLE QvLaterIndex")));
}

// What the check makes of a new file is in the file itself, not left in its log: a start killed
// after its first open leaves the next start a short log to read back, not the whole schema.
TEST_P(OpenDatabaseTest, TheTablesTheCheckMakesAreInTheFileNotOnlyInItsLog)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a file of the embedded database";
    gConnectString = secondDatabaseString(QStringLiteral("folded"));
    ASSERT_EQ(OpenDatabase(), 0);
    const qint64 declared = Schema::tableNames(Schema::catalogue()).size();
    const QString file = ConnectionString::parse(gConnectString).value(QStringLiteral("Data Source"));
    {
        // The file as it stands, its log left unread.
        QSqlDatabase alone = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("file-alone"));
        alone.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                              QStringLiteral("?immutable=1"));
        alone.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        ASSERT_TRUE(alone.open());
        EXPECT_GE(
            Sql::scalar(alone, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"))->toLongLong(),
            declared);
        alone.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("file-alone"));
    CloseDatabase();
}

// The write that tells a file that cannot be written is not synced; the desk's own saves still are.
TEST_P(OpenDatabaseTest, TheOpeningWriteLeavesEverySaveSyncedToTheDisk)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a file of the embedded database";
    gConnectString = secondDatabaseString(QStringLiteral("synced"));
    for (const char* start : {"a new file", "a file already there"}) {
        SCOPED_TRACE(start);
        ASSERT_EQ(OpenDatabase(), 0);
        EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("PRAGMA synchronous"))->toInt(), 2); // FULL
        CloseDatabase();
    }
}

// The look at a file taken ahead runs beside the caller and opens nothing for writing; the open of
// the same file and name takes what it found and opens and makes ready its connection on its own
// thread, and any other open looks for itself. No connection of the name is made off this thread.
TEST_P(OpenDatabaseTest, AnOpenTakesTheLookTakenAheadOfItsOwnFileAndName)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a file of the embedded database";
    const QString file = secondDatabaseString(QStringLiteral("ahead"));
    const QString other = secondDatabaseString(QStringLiteral("other"));
    const QString name = QStringLiteral("look-ahead");
    const QString otherName = QStringLiteral("look-ahead-other");
    for (const QString& made : {file, other}) {
        QString error;
        ASSERT_TRUE(Db::open(made, name, &error)) << error.toStdString();
        ASSERT_TRUE(Sql::exec(QSqlDatabase::database(name, false), QStringLiteral("CREATE TABLE t (a INTEGER)")));
        Db::close(name);
    }
    // What ran where: the look before writing, and the making ready after it.
    struct Runs
    {
        std::atomic<int> here{0};
        std::atomic<int> elsewhere{0};
        void count() { ++(QThread::currentThread() == QCoreApplication::instance()->thread() ? here : elsewhere); }
    };
    Runs looks;
    Runs readies;
    std::atomic<bool> refuse{false};
    std::atomic<bool> unready{false};
    const Db::BeforeWriting check = [&](const QSqlDatabase&, QString* error) {
        looks.count();
        if (refuse)
            *error = QStringLiteral("refused");
        return !refuse;
    };
    const Db::MakeReady ready = [&](QSqlDatabase& db, QString* error) {
        readies.count();
        if (unready)
            *error = QStringLiteral("not ready");
        return !unready && Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (0)"));
    };
    struct Case
    {
        const char* what;
        QString aheadOf;
        QString aheadName;
        QString opened;
        bool refused;
        bool unready;
        bool closedFirst;
        // Here and elsewhere.
        std::pair<int, int> looks;
        std::pair<int, int> readies;
    };
    for (const Case& c : {
             Case{"the same file", file, name, file, false, false, false, {0, 1}, {1, 0}},
             Case{"another file", file, name, other, false, false, false, {1, 1}, {1, 0}},
             Case{"another name", file, otherName, file, false, false, false, {1, 1}, {1, 0}},
             Case{"closed before its open", file, name, file, false, false, true, {1, 1}, {1, 0}},
             Case{"refused ahead", file, name, file, true, false, false, {0, 1}, {0, 0}},
             Case{"not made ready", file, name, file, false, true, false, {0, 1}, {1, 0}},
         }) {
        SCOPED_TRACE(c.what);
        looks.here = looks.elsewhere = readies.here = readies.elsewhere = 0;
        refuse = c.refused;
        unready = c.unready;
        Db::lookAhead(c.aheadOf, c.aheadName, check);
        if (c.closedFirst) {
            Db::close(c.aheadName);
            EXPECT_FALSE(QSqlDatabase::contains(c.aheadName));
        }
        QString error;
        const bool fails = c.refused || c.unready;
        EXPECT_EQ(Db::open(c.opened, name, &error, nullptr, check, ready), !fails);
        EXPECT_EQ(Db::isOpen(name), !fails);
        EXPECT_EQ(QSqlDatabase::contains(name), !fails);
        if (fails) {
            EXPECT_EQ(error, c.refused ? QStringLiteral("refused") : QStringLiteral("not ready"));
        } else {
            // Made on this thread, which reads and writes the file on it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            ASSERT_TRUE(db.isValid());
            EXPECT_EQ(db.driver()->thread(), QThread::currentThread());
            EXPECT_TRUE(Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (1)")));
            EXPECT_EQ(dataSource(c.opened), db.databaseName());
            EXPECT_EQ(Sql::scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
        }
        EXPECT_EQ(std::make_pair(looks.here.load(), looks.elsewhere.load()), c.looks);
        EXPECT_EQ(std::make_pair(readies.here.load(), readies.elsewhere.load()), c.readies);
        Db::close(name);
        Db::close(c.aheadName);
        EXPECT_FALSE(QSqlDatabase::contains(c.aheadName)) << "no connection opened ahead is left behind";
    }
}

QUORVEL_DB_TEST_SUITE(OpenDatabaseTest);

// Each failure to open is told in one box, which says all there is: the connection (its password
// masked) and the driver's reason, an embedded file with its cause; the main window adds none.
TEST(OpenDatabaseFailure, EachFailureToOpenIsToldInOneBoxWithItsReason)
{
    const QString missing = TestScratchFolder(QStringLiteral("no-database")) + QStringLiteral("missing/Quorvel.db");
    struct Case
    {
        const char* what;
        QString connect;
        qint32 code;
        QString begins;
        QStringList contains;
    };
    const Case cases[] = {
        {"an unreachable server",
         QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;User ID=u;Password=secret"),
         1,
         QStringLiteral("Could not open the connection:  "
                        "Provider=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;User ID=u;Password=*****\r\n\r\n"),
         {QStringLiteral("refused")}},
        {"an embedded file that cannot be made",
         QStringLiteral("Provider=SQLite;Data Source=") + missing,
         1,
         QStringLiteral("Could not open the connection:  Provider=SQLite;Data Source=") + missing +
             QStringLiteral("\r\n\r\nThe database file ") + missing + QStringLiteral(" cannot be opened: "),
         {QStringLiteral("unable to open database file")}},
        {"an unusable connection string",
         QString(),
         99,
         QStringLiteral("An error occurred opening the database.\r\nConnection String: "),
         {QStringLiteral("Description: The connection string is empty.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompt prompt;
        prompt.answer(Prompt::Answer::Ok);
        gConnectString = c.connect;
        EXPECT_EQ(OpenDatabase(), c.code);
        EXPECT_TRUE(gOpenFailureTold);
        ASSERT_EQ(prompt.messages().size(), 1) << prompt.texts().join(QStringLiteral("\n--\n")).toStdString();
        const QString text = prompt.texts().at(0);
        EXPECT_TRUE(text.startsWith(c.begins)) << text.toStdString();
        for (const QString& part : c.contains)
            EXPECT_TRUE(text.contains(part, Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("secret")));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    gConnectString.clear();
}

} // namespace
