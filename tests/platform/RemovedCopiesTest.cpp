// What a deleted or rewritten row leaves in the database's files: every connection to an embedded
// database overwrites what it deletes whatever the engine's library was built with, and the wipe
// after a committed change leaves no copy in SQLite's log or in a PostgreSQL table's pages.
#include <platform/SystemLibrary.h>
#include <platform/db/BackgroundWork.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/RemovedCopies.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteLibrary.h>
#include <platform/db/SqliteSecureDelete.h>

#include "DbTest.h"
#include "StoredBytes.h"

#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

struct sqlite3;

namespace {

struct Engine
{
    int (*autoExtension)(void (*)()) = nullptr;
    void (*resetAutoExtension)() = nullptr;
    int (*exec)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**) = nullptr;
};
const Engine& engine()
{
    static const Engine found = [] {
        Engine functions;
        SqliteLibrary().resolve(functions.autoExtension, "sqlite3_auto_extension");
        SqliteLibrary().resolve(functions.resetAutoExtension, "sqlite3_reset_auto_extension");
        SqliteLibrary().resolve(functions.exec, "sqlite3_exec");
        return functions;
    }();
    return found;
}

// What a library built without the option does: a connection starts with secure_delete off.
int secureDeleteOff(sqlite3* db, char**, const void*)
{
    return engine().exec(db, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr);
}

QString secureDelete(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA secure_delete")) && query.next() ? query.value(0).toString()
                                                                              : query.lastError().text();
}

// Every way the program opens a connection to an embedded database, on a library whose connections
// start with secure_delete off (this machine's is built with it on, which would hide a connection
// that does not set it).
class SecureDeleteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine().autoExtension && engine().resetAutoExtension && engine().exec);
        engine().resetAutoExtension();
        ASSERT_EQ(engine().autoExtension(reinterpret_cast<void (*)()>(&secureDeleteOff)), 0);
        file = TestScratchFolder(QStringLiteral("secure-delete")) + QStringLiteral("desk.db");
        connectString = QStringLiteral("Provider=SQLite;Data Source=") + file;
    }
    void TearDown() override
    {
        engine().resetAutoExtension();
        SqliteSecureDelete::install();
    }

    QString file;
    QString connectString;
};

TEST_F(SecureDeleteTest, EveryConnectionToAnEmbeddedDatabaseOverwritesWhatItDeletes)
{
    // The engine's own default on this library, before the program sets anything.
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(bare.open());
        EXPECT_EQ(secureDelete(bare), QStringLiteral("0")) << "the test's library must start with it off";
        bare.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));

    QString error;
    QStringList seen;
    const auto look = [&seen](const QString& way) {
        return [&seen, way](const QSqlDatabase& db, QString*) {
            seen << way + QLatin1Char('=') + secureDelete(db);
            return true;
        };
    };
    // A new file, then the file that is there: looked at read-only first, then opened.
    ASSERT_TRUE(Db::open(connectString, QStringLiteral("desk"), &error)) << error.toStdString();
    seen << QStringLiteral("new file=") + secureDelete(QSqlDatabase::database(QStringLiteral("desk"), false));
    Db::close(QStringLiteral("desk"));
    ASSERT_TRUE(Db::open(connectString, QStringLiteral("desk"), &error, nullptr, look(QStringLiteral("look"))));
    seen << QStringLiteral("open=") + secureDelete(QSqlDatabase::database(QStringLiteral("desk"), false));
    ASSERT_EQ(Db::lookAt(connectString, look(QStringLiteral("look at")), &error), Db::Look::Passed);
    for (const bool writes : {false, true}) {
        const QString name = QStringLiteral("beside-") + QString::number(writes);
        ASSERT_TRUE(Db::openBeside(connectString, name, writes, &error)) << error.toStdString();
        seen << name + QLatin1Char('=') + secureDelete(QSqlDatabase::database(name, false));
        QSqlDatabase::removeDatabase(name);
    }
    {
        Db::ScopedConnection scoped(connectString);
        seen << QStringLiteral("scoped=") + secureDelete(scoped.db());
    }
    // Work beside the window opens its own on its thread.
    QString inWork;
    for (const auto access : {BackgroundWork::Access::Read, BackgroundWork::Access::Write}) {
        const auto work = BackgroundWork::start(
            QStringLiteral("desk"),
            [&inWork](const QSqlDatabase& db, const BackgroundWork&) { inWork += secureDelete(db); }, access);
        ASSERT_TRUE(work);
        ASSERT_TRUE(BackgroundWork::waitForNone(10000));
    }
    seen << QStringLiteral("work=") + inWork;
    Db::close(QStringLiteral("desk"));
    // The open taken ahead on a thread of its own.
    Db::lookAhead(connectString, QStringLiteral("desk"), {});
    ASSERT_TRUE(Db::open(connectString, QStringLiteral("desk"), &error, nullptr, {}));
    seen << QStringLiteral("ahead=") + secureDelete(QSqlDatabase::database(QStringLiteral("desk"), false));
    Db::close(QStringLiteral("desk"));

    EXPECT_EQ(seen.join(QStringLiteral(", ")).toStdString(),
              "new file=1, look=1, open=1, look at=1, beside-0=1, beside-1=1, scoped=1, work=11, ahead=1");
}

// The overwrite holds only where install() ran before the open: every place in the sources that
// opens an embedded database by hand installs it first.
TEST(SecureDeleteSources, EveryPlaceThatOpensAnEmbeddedDatabaseInstallsTheOverwriteFirst)
{
    QStringList missing;
    QDirIterator files(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int opening = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        if (!text.contains(QLatin1String("\"QSQLITE\"")))
            continue;
        ++opening;
        if (!text.contains(QLatin1String("SqliteSecureDelete::install()")))
            missing << path;
    }
    EXPECT_GE(opening, 2);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

class RemovedCopiesTest : public DbTest
{
protected:
    // Rows holding the card (workstation "CARD") between rows that stay (workstation "DESK1"), so the
    // pages of the deleted rows are still the table's after a delete: an engine gives a table's
    // empty last pages back, and with them what they held.
    void plant(const PlantedCard& card, int rows)
    {
        for (int i = 0; i < rows; ++i) {
            const bool withCard = i % 2 == 0;
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Suspicious (Workstation, Zedodidur, DateTimeSA, QRMName, "
                                                 "QRModule, FieldSA, DataSA, RecordID) VALUES (?, 'Ann Desk', "
                                                 "'2020/01/01 10:00', ?, 'Logbook', 'Notes', ?, ?)"),
                                  {withCard ? QStringLiteral("CARD") : QStringLiteral("DESK1"),
                                   QString(QStringLiteral("Guest ") + QString::number(i)),
                                   withCard ? QString(QStringLiteral("card ") + card.typed + QStringLiteral(" noted"))
                                            : QString(QStringLiteral("room ") + QString::number(1200 + i)),
                                   i}));
        }
    }
    void deletePlanted()
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Suspicious WHERE Workstation = 'CARD'")));
    }
};

// A deleted row's card stays in the files until the wipe: in SQLite's log, in the table's pages on
// the server. After it, neither the database nor its log holds it, and a server table is written anew.
TEST_P(RemovedCopiesTest, TheWipeAfterADeleteLeavesNoCopyInTheFiles)
{
    const PlantedCard card = PlantCard();
    plant(card, 80);
    deletePlanted();
    const StoredBytes before = SearchStoredBytes(db(), card.traces());
    if (before.unreadable.isEmpty())
        EXPECT_FALSE(before.found.isEmpty()) << "the deleted rows are still in the files before the wipe";
    const QStringList filesBefore = RelationFiles(db(), {QStringLiteral("Suspicious")});

    QList<qsizetype> told;
    QSqlError error;
    ASSERT_TRUE(RemovedCopies::wipe(
        db(), {QStringLiteral("Suspicious")}, [&told](qsizetype table, qsizetype) { told << table; }, &error))
        << error.text().toStdString();
    EXPECT_EQ(told.value(0), 0);
    const QStringList filesAfter = RelationFiles(db(), {QStringLiteral("Suspicious")});
    for (const QString& file : filesBefore)
        EXPECT_FALSE(filesAfter.contains(file)) << file.toStdString() << " was not written anew";
    if (backend() == Backend::Sqlite)
        EXPECT_EQ(QFile(db().databaseName() + QStringLiteral("-wal")).size(), 0);
    const StoredBytes after = SearchStoredBytes(db(), card.traces());
    EXPECT_TRUE(after.found.isEmpty()) << after.found.join(QLatin1Char('\n')).toStdString();
    if (!after.unreadable.isEmpty())
        GTEST_SKIP() << "The server's files were not read (" << after.unreadable.toStdString()
                     << "); its tables were checked through SQL only.";
}

// While another program still reads the database as it was before the change, the rows as they
// were must stay for it: SQLite's log cannot be emptied, and a server's rewrite of a table would
// keep them, also for a transaction that has written elsewhere and holds no snapshot between its
// statements. The wipe waits until that program's transaction has ended, and says so when it does
// not end in time rather than leaving the copies there unsaid.
TEST_P(RemovedCopiesTest, AWipeWaitsForAnotherProgramsTransactionAndFailsWhenItDoesNotEnd)
{
    const bool sqlite = backend() == Backend::Sqlite;
    const PlantedCard card = PlantCard();
    // A try waits for a reader as long as the connection waits for a lock: not ten seconds here.
    if (sqlite)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("PRAGMA busy_timeout = 100")));
    const struct
    {
        const char* name;
        bool writes; // SQLite's one writer would hold the delete itself
        bool ends;
    } cases[] = {{"a reading that ends", false, true},
                 {"a reading that goes on", false, false},
                 {"a transaction that has written, and ends", true, true}};
    QString unreadable;
    for (const auto& c : cases) {
        if (c.writes && sqlite)
            continue;
        SCOPED_TRACE(c.name);
        plant(card, 4);
        std::atomic<bool> begun = false;
        std::atomic<bool> end = false;
        const auto other = BackgroundWork::start(
            Db::kMain,
            [&](const QSqlDatabase& connection, const BackgroundWork&) {
                QSqlDatabase held = connection;
                QSqlQuery query(held);
                held.transaction();
                // Other tables: the transaction holds no lock the rewrite of this one waits for.
                if (c.writes) {
                    query.exec(QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('wipe', 'test')"));
                } else {
                    // The server's snapshot of a transaction lasts to its end only at this level.
                    if (!sqlite)
                        query.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    query.exec(QStringLiteral("SELECT COUNT(*) FROM GlobalValues"));
                    query.next();
                }
                begun = true;
                QElapsedTimer since;
                since.start();
                while (!end && since.elapsed() < (c.ends ? 400 : 5000))
                    QThread::msleep(10);
                query.finish();
                held.rollback();
            },
            c.writes ? BackgroundWork::Access::Write : BackgroundWork::Access::Read);
        ASSERT_TRUE(other);
        while (!begun)
            QThread::msleep(5);
        deletePlanted();
        RemovedCopies::setRetryTime(c.ends ? 3000 : 300);
        QSqlError error;
        EXPECT_EQ(RemovedCopies::wipe(db(), {QStringLiteral("Suspicious")}, {}, &error), c.ends)
            << error.text().toStdString();
        EXPECT_EQ(error.isValid(), !c.ends);
        RemovedCopies::setRetryTime(0);
        end = true;
        ASSERT_TRUE(BackgroundWork::waitForNone(10000));
        if (c.ends) {
            const StoredBytes bytes = SearchStoredBytes(db(), card.traces());
            EXPECT_TRUE(bytes.found.isEmpty()) << bytes.found.join(QLatin1Char('\n')).toStdString();
            unreadable = bytes.unreadable;
        }
    }
    if (sqlite)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("PRAGMA busy_timeout = 10000")));
    // What the failed wipe left goes with the next one.
    QSqlError error;
    EXPECT_TRUE(RemovedCopies::wipe(db(), {QStringLiteral("Suspicious")}, {}, &error)) << error.text().toStdString();
    if (!unreadable.isEmpty())
        GTEST_SKIP() << "The server's files were not read (" << unreadable.toStdString() << ").";
}

// The server passes over a table its account may not write anew with a warning alone: the wipe
// says it failed rather than leaving the old rows unsaid.
TEST_P(RemovedCopiesTest, ATableTheServerPassesOverFailsTheWipe)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite's wipe is one checkpoint of the whole file";
    if (Sql::scalar(db(), QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
            .value_or(false)
            .toBool())
        GTEST_SKIP() << "a superuser may write every table anew";
    // A catalogue of the whole cluster, which only a superuser may vacuum.
    QSqlError error;
    EXPECT_FALSE(RemovedCopies::wipe(db(), {QStringLiteral("pg_catalog.pg_tablespace")}, {}, &error));
    EXPECT_TRUE(error.text().contains(QLatin1String("could not be written anew"))) << error.text().toStdString();
}

QUORVEL_DB_TEST_SUITE(RemovedCopiesTest);

} // namespace
