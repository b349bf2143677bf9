#include "DbTest.h"

#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/SiteKeys.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>

#include <sys/stat.h>
#include <cstdio>

namespace {

// The schemas of second databases, dropped with this run's own at the end.
QStringList g_pgSecondSchemas;
bool g_sqliteSchemaChanged = false;
bool g_pgSchemaChanged = false;
int g_testCounter = 0;

QString processFolder()
{
    static const QString folder = [] {
        QString base = qEnvironmentVariable("QUORVEL_TEST_TMP");
        if (base.isEmpty())
            base = QDir::tempPath() + QStringLiteral("/quorvel-tests");
        const QString path = base + QStringLiteral("/p") + QString::number(QCoreApplication::applicationPid());
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

QString sqliteString(const QString& file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

QString templateFile()
{
    static QString file;
    if (file.isEmpty() || g_sqliteSchemaChanged) {
        file = processFolder() + QStringLiteral("/template.db");
        QFile::remove(file);
        QString error;
        const QString name = QStringLiteral("template");
        if (!Db::open(sqliteString(file), name, &error))
            ADD_FAILURE() << "template database: " << error.toStdString();
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (!Schema::ensure(db, Schema::catalogue(), &error))
                ADD_FAILURE() << "template schema: " << error.toStdString();
            // Copies must not depend on the write-ahead log of the template.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        Db::close(name);
    }
    return file;
}

QString pgSchemaName()
{
    static const QString name = QStringLiteral("qt") + QString::number(QCoreApplication::applicationPid()) +
                                QLatin1Char('_') + QString::number(QRandomGenerator::global()->bounded(1000000));
    return name;
}

QString pgStringOf(const QString& schema)
{
    return qEnvironmentVariable("QUORVEL_TEST_PG") + QStringLiteral(";Schema=") + schema;
}

QString pgString()
{
    return pgStringOf(pgSchemaName());
}

void dropPgSchemas(const QStringList& schemas)
{
    // Connections kept idle keep statements prepared against the tables dropped.
    Db::closeIdleConnections();
    QString error;
    const QString name = QStringLiteral("pg-drop");
    if (Db::open(qEnvironmentVariable("QUORVEL_TEST_PG"), name, &error)) {
        for (const QString& schema : schemas)
            QSqlQuery(QSqlDatabase::database(name, false))
                .exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
    }
    Db::close(name);
}

const QString kPgResetConnection = QStringLiteral("pg-reset");

// The shape of the connection's schema: its tables and columns, indexes, triggers and functions, in
// one text with the schema's name left out, so that copies compare equal to what they copy.
const QString kPgShapeSql = QStringLiteral(
    "SELECT md5(replace(string_agg(d, chr(10) ORDER BY d), current_schema() || '.', '')) FROM ("
    " SELECT CAST(c.relkind AS text) || ' ' || c.relname || ' ' || a.attname || ' ' ||"
    "  format_type(a.atttypid, a.atttypmod) || ' ' || CAST(a.attnotnull AS text) || ' ' ||"
    "  CAST(a.attidentity AS text) || ' ' || coalesce(pg_get_expr(ad.adbin, ad.adrelid), '') AS d"
    " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
    " LEFT JOIN pg_attrdef ad ON ad.adrelid = c.oid AND ad.adnum = a.attnum"
    " WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"
    " UNION ALL SELECT pg_get_indexdef(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid"
    " WHERE c.relnamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT pg_get_triggerdef(t.oid) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
    " WHERE NOT t.tgisinternal AND c.relnamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT p.proname || ' ' || md5(p.prosrc) FROM pg_proc p"
    " WHERE p.pronamespace = CAST(current_schema() AS regnamespace)) shape");

QString pgShape(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(kPgShapeSql) && query.next() ? query.value(0).toString() : QString();
}

// The versions of the catalogue rows behind the schema's shape: any change of a table, column,
// default, index or function writes new rows, and so a new mark. Triggers are marked by what they
// are, not by their rows' versions, which each setting back of the schema renews (it rests them).
// Reading it costs the server a small part of reading the shape.
const QString kPgCatalogMarkSql = QStringLiteral(
    "SELECT md5(string_agg(m, ',' ORDER BY m)) FROM ("
    " SELECT 'c' || CAST(c.oid AS text) || ':' || CAST(c.xmin AS text) AS m FROM pg_class c"
    " WHERE c.relnamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT 'a' || CAST(a.attrelid AS text) || '.' || CAST(a.attnum AS text) || ':' || CAST(a.xmin AS text)"
    " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
    " WHERE c.relnamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT 'd' || CAST(d.oid AS text) || ':' || CAST(d.xmin AS text)"
    " FROM pg_attrdef d JOIN pg_class c ON c.oid = d.adrelid"
    " WHERE c.relnamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT 'p' || CAST(p.oid AS text) || ':' || CAST(p.xmin AS text) FROM pg_proc p"
    " WHERE p.pronamespace = CAST(current_schema() AS regnamespace)"
    " UNION ALL SELECT 't' || CAST(t.oid AS text) || ':' || t.tgname || ':' || CAST(t.tgfoid AS text) || ':' ||"
    "  CAST(t.tgtype AS text) || ':' || coalesce(CAST(t.tgqual AS text), '') || ':' || CAST(t.tgattr AS text)"
    " FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
    " WHERE NOT t.tgisinternal AND c.relnamespace = CAST(current_schema() AS regnamespace)) marks");

QString pgCatalogMark(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(kPgCatalogMarkSql) && query.next() ? query.value(0).toString() : QString();
}

QStringList pgColumn(const QSqlDatabase& db, const QString& sql)
{
    QStringList values;
    QSqlQuery query(db);
    query.exec(sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// The program makes the schema of a new database once on PostgreSQL, as on SQLite, and gives each
// test what it would find in a new one without making it again:
// - the main database (this run's schema) is set back for each test in one round trip: every table
//   emptied and the rows a new install is seeded with put back from a copy kept beside it (in the
//   schema <main>_seed), the sequences where the seeding left them; a test that changed the schema's
//   shape (markSchemaChanged, or any change the shape's digest shows) gets the schema made anew;
// - a new database (newDatabaseString, a schema of its own) is a copy of a schema as it was just
//   made: pg_dump's statements, sent in one round trip, the first time a copy is asked for.
// Either is several times cheaper than making the schema, whose hundreds of statements each wait
// for the server.
class PgSchemas
{
public:
    // Opens the main connection on this run's schema, set back to what a new database holds.
    bool openMain(bool changed, QString* error)
    {
        gConnectString = pgString();
        if (m_ready && !changed) {
            // Then whether the test left the schema's shape as it was.
            const QSqlDatabase keeper = resetConnection();
            QSqlQuery reset(keeper);
            if (keeper.isOpen() && reset.exec(m_reset) && shapeKept(keeper))
                return Db::open(gConnectString, Db::kMain, error);
        }
        if (m_ready) {
            dropPgSchemas({pgSchemaName()});
            return makeSchema(pgSchemaName(), error) && Db::open(gConnectString, Db::kMain, error);
        }
        if (!Db::open(gConnectString, Db::kMain, error))
            return false;
        QSqlDatabase main = Db::main();
        if (!Schema::ensure(main, Schema::catalogue(), error) || !keepSeeds(main, error))
            return false;
        m_ready = true;
        return true;
    }

    // A new schema of its own with the whole schema and seeds, for newDatabaseString.
    bool makeSchema(const QString& schema, QString* error)
    {
        if (m_statements.isEmpty() && !m_noDump) {
            // The first copy is made as the program makes a new database, and then copied.
            if (!ensureSchema(schema, error))
                return false;
            takeStatements(schema);
            return true;
        }
        if (m_statements.isEmpty())
            return ensureSchema(schema, error);
        Db::ScopedConnection connection(qEnvironmentVariable("QUORVEL_TEST_PG"));
        if (!connection.isOpen()) {
            *error = connection.error();
            return false;
        }
        QString statements = m_statements;
        statements.replace(QRegularExpression(QStringLiteral("\\b") + m_statementsSchema + QStringLiteral("\\.")),
                           schema + QLatin1Char('.'));
        statements.replace(QStringLiteral("SCHEMA ") + m_statementsSchema + QLatin1Char(';'),
                           QStringLiteral("SCHEMA ") + schema + QLatin1Char(';'));
        QSqlQuery copy(connection.db());
        if (!copy.exec(statements) ||
            !copy.exec(QStringLiteral("SET search_path TO ") + schema + QStringLiteral(", public"))) {
            *error = QStringLiteral("copy of the schema: ") + copy.lastError().text();
            return false;
        }
        if (const QString shape = pgShape(connection.db()); shape != m_shape) {
            *error = QStringLiteral("the copy of the schema is not the shape of the schema copied");
            return false;
        }
        return true;
    }

private:
    bool ensureSchema(const QString& schema, QString* error)
    {
        Db::ScopedConnection connection(pgStringOf(schema));
        if (!connection.isOpen()) {
            *error = connection.error();
            return false;
        }
        QSqlDatabase db = connection.db();
        return Schema::ensure(db, Schema::catalogue(), error);
    }

    // Whether the main schema has the shape it was made with: its catalogue mark as when the shape
    // was last read says so at little cost; a mark that moved has the shape read again.
    bool shapeKept(const QSqlDatabase& db)
    {
        const QString mark = pgCatalogMark(db);
        if (!mark.isEmpty() && mark == m_mark)
            return true;
        if (pgShape(db) != m_shape)
            return false;
        m_mark = mark;
        return true;
    }

    // The connection that sets the main schema back, kept for the whole program: the server reads
    // the catalogue entries of every table afresh for a new connection, which was most of the
    // reset's time and of the tests' time on the server. One a test dropped is opened again.
    static QSqlDatabase resetConnection()
    {
        if (QSqlDatabase db = QSqlDatabase::database(kPgResetConnection, false);
            db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1")))
            return db;
        Db::close(kPgResetConnection);
        QString error;
        if (!Db::open(pgString(), kPgResetConnection, &error))
            return {};
        return QSqlDatabase::database(kPgResetConnection, false);
    }

    // Keeps the seeded rows and the sequences of the main schema, just made, in <main>_seed, and
    // the statements that set the main schema back to them.
    bool keepSeeds(QSqlDatabase& main, QString* error)
    {
        m_shape = pgShape(main);
        const QString seed = pgSchemaName() + QStringLiteral("_seed");
        const QStringList tables = pgColumn(
            main, QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' "
                                 "AND relnamespace = CAST(current_schema() AS regnamespace) ORDER BY relname"));
        QStringList holding;
        for (const QString& table : tables)
            holding << QStringLiteral("SELECT '") + table + QStringLiteral("' WHERE EXISTS (SELECT 1 FROM ") + table +
                           QLatin1Char(')');
        const QStringList seeded = pgColumn(main, holding.join(QStringLiteral(" UNION ALL ")));
        const QStringList triggered = pgColumn(
            main, QStringLiteral("SELECT DISTINCT c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                 "WHERE NOT t.tgisinternal AND c.relnamespace = CAST(current_schema() AS regnamespace) "
                                 "ORDER BY c.relname"));
        QStringList keep{
            QStringLiteral("DROP SCHEMA IF EXISTS ") + seed + QStringLiteral(" CASCADE"),
            QStringLiteral("CREATE SCHEMA ") + seed,
            QStringLiteral("CREATE TABLE ") + seed +
                QStringLiteral(".sequences AS SELECT CAST(schemaname || '.' || sequencename AS text) "
                               "AS name, last_value FROM pg_sequences WHERE schemaname = current_schema()")};
        for (const QString& table : seeded)
            keep << QStringLiteral("CREATE TABLE ") + seed + QLatin1Char('.') + table +
                        QStringLiteral(" AS SELECT * FROM ") + table;
        QSqlQuery query(main);
        if (!query.exec(keep.join(QStringLiteral("; ")))) {
            *error = QStringLiteral("keeping the seeded rows: ") + query.lastError().text();
            return false;
        }
        // The triggers keep rows of other tables in step with a table's: they rest while the
        // tables are emptied and the seeds put back, as they did not fire at the seeding.
        QStringList reset;
        for (const QString& table : triggered)
            reset << QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DISABLE TRIGGER USER");
        for (const QString& table : tables)
            reset << QStringLiteral("DELETE FROM ") + table;
        for (const QString& table : seeded)
            reset << QStringLiteral("INSERT INTO ") + table +
                         QStringLiteral(" OVERRIDING SYSTEM VALUE SELECT * FROM ") + seed + QLatin1Char('.') + table;
        for (const QString& table : triggered)
            reset << QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ENABLE TRIGGER USER");
        reset << QStringLiteral(
                     "SELECT setval(CAST(name AS regclass), coalesce(last_value, 1), last_value IS NOT NULL) "
                     "FROM ") +
                     seed + QStringLiteral(".sequences");
        m_reset = reset.join(QStringLiteral("; "));
        return true;
    }

    // pg_dump's statements that make the schema, just made, with its rows and sequences; without
    // pg_dump (or a pg_dump that fails) each copy is made as a new database is.
    void takeStatements(const QString& schema)
    {
        const ConnectionString cs = ConnectionString::parse(qEnvironmentVariable("QUORVEL_TEST_PG"));
        QProcess dump;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSWORD"), cs.value(QStringLiteral("Password")));
        dump.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("--schema=") + schema,
                              QStringLiteral("--inserts"),
                              QStringLiteral("--no-owner"),
                              QStringLiteral("--no-privileges"),
                              QStringLiteral("--host=") + cs.value(QStringLiteral("Server")),
                              QStringLiteral("--username=") + cs.value(QStringLiteral("User ID")),
                              QStringLiteral("--dbname=") + cs.value(QStringLiteral("Database"))};
        if (cs.has(QStringLiteral("Port")))
            arguments << QStringLiteral("--port=") + cs.value(QStringLiteral("Port"));
        dump.start(QStringLiteral("pg_dump"), arguments);
        if (!dump.waitForFinished(60000) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
            std::printf("The PostgreSQL schema is made anew for each new database: pg_dump did not run (%s).\n",
                        qPrintable(dump.errorString() + QLatin1Char(' ') +
                                   QString::fromLocal8Bit(dump.readAllStandardError())));
            m_noDump = true;
            return;
        }
        // Comments and psql's own commands are left out: the text goes to the server as it is.
        QStringList statements;
        for (const QString& line : QString::fromUtf8(dump.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("--")) && !line.startsWith(QLatin1Char('\\')))
                statements << line;
        }
        m_statements = statements.join(QLatin1Char('\n'));
        m_statementsSchema = schema;
    }

    bool m_ready = false;
    QString m_shape;
    // The main schema's catalogue mark when its shape was last read as m_shape.
    QString m_mark;
    QString m_reset;
    QString m_statements;
    QString m_statementsSchema;
    bool m_noDump = false;
};

PgSchemas& pgSchemas()
{
    static PgSchemas schemas;
    return schemas;
}

bool g_pgMainMade = false;

void dropPgSchema()
{
    dropPgSchemas({pgSchemaName(), pgSchemaName() + QStringLiteral("_seed")});
}

class PgCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        Db::close(kPgResetConnection);
        if (g_pgMainMade)
            dropPgSchema();
        dropPgSchemas(g_pgSecondSchemas);
        g_pgSecondSchemas.clear();
    }
};

void resetStartupGlobals()
{
    gTrueValue = QStringLiteral("1");
    gFalseValue = QStringLiteral("0");
    gCommonContacts = false;
    gCommonEvents = false;
    gGlobalsLoaded = false;
    gSiteKey.clear();
    gSession.clearLogon();
    gMaskedMode = false;
    gLanguageID = 0;
    gSiteKeyState = SiteKeyState::Unknown;
}

} // namespace

std::vector<Backend> TestBackends()
{
    std::vector<Backend> backends{Backend::Sqlite};
    if (!qEnvironmentVariable("QUORVEL_TEST_PG").isEmpty()) {
        static const bool registered = [] {
            ::testing::AddGlobalTestEnvironment(new PgCleanup);
            return true;
        }();
        Q_UNUSED(registered)
        backends.push_back(Backend::Postgres);
    }
    return backends;
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

QString TestScratchFolder(const QString& name)
{
    const QString path = processFolder() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path + QLatin1Char('/');
}

QString SharedScratchFolder(const QString& name)
{
    const QString path = TestScratchFolder(name);
    ::chmod(QFile::encodeName(path).constData(), S_ISGID | S_IRWXU | S_IRWXG);
    return path;
}

void DbTest::markSchemaChanged()
{
    g_sqliteSchemaChanged = true;
    g_pgSchemaChanged = true;
}

void DbTest::SetUp()
{
    resetStartupGlobals();
    QString error;
    if (backend() == Backend::Sqlite) {
        const QString file =
            processFolder() + QStringLiteral("/test") + QString::number(++g_testCounter) + QStringLiteral(".db");
        const QString source = templateFile();
        g_sqliteSchemaChanged = false;
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(source, file));
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gConnectString = sqliteString(file);
        ASSERT_TRUE(Db::open(gConnectString, Db::kMain, &error)) << error.toStdString();
        return;
    }

    const bool changed = g_pgSchemaChanged;
    g_pgSchemaChanged = false;
    g_pgMainMade = true;
    ASSERT_TRUE(pgSchemas().openMain(changed, &error)) << error.toStdString();
}

void DbTest::TearDown()
{
    Db::close(Db::kCommon);
    Db::close(Db::kMain);
}

QSqlDatabase DbTest::db() const
{
    return Db::main();
}

void DbTest::openCommonDatabase(const QString& label)
{
    QString error;
    ASSERT_TRUE(Db::open(newDatabaseString(label), Db::kCommon, &error)) << error.toStdString();
}

QString DbTest::secondDatabaseString(const QString& label)
{
    return emptyDatabaseString(backend(), label);
}

QString DbTest::emptyDatabaseString(Backend engine, const QString& label)
{
    if (engine == Backend::Postgres && qEnvironmentVariable("QUORVEL_TEST_PG").isEmpty())
        return QString();
    if (engine == Backend::Sqlite) {
        const QString file =
            processFolder() + QLatin1Char('/') + label + QString::number(++g_testCounter) + QStringLiteral(".db");
        QFile::remove(file);
        return sqliteString(file);
    }
    // A new schema for every call, as every call gives a new file on SQLite.
    const QString schema = pgSchemaName() + QLatin1Char('_') + label + QString::number(++g_testCounter);
    dropPgSchemas({schema});
    if (!g_pgSecondSchemas.contains(schema))
        g_pgSecondSchemas << schema;
    return pgStringOf(schema);
}

QString DbTest::newDatabaseString(const QString& label)
{
    const QString connectString = secondDatabaseString(label);
    if (backend() == Backend::Sqlite) {
        const QString file = ConnectionString::parse(connectString).value(QStringLiteral("Data Source"));
        const QString source = templateFile();
        g_sqliteSchemaChanged = false;
        EXPECT_TRUE(QFile::copy(source, file));
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return connectString;
    }
    QString error;
    EXPECT_TRUE(pgSchemas().makeSchema(ConnectionString::parse(connectString).value(QStringLiteral("Schema")), &error))
        << error.toStdString();
    return connectString;
}
