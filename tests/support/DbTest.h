#pragma once

#include "ScriptedPrompt.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <initializer_list>

#include <gtest/gtest.h>

// Database tests run once per backend: SQLite always, PostgreSQL when QUORVEL_TEST_PG holds
// a connection string. Each test gets a database with the full schema and the seeded rows
// of a new install, opened as gMainConnection, with gConnectString pointing at it. The schema
// is made once per program and copied (docs/architecture/tests.md, "Tests").
enum class Backend { Sqlite, Postgres };

std::vector<Backend> TestBackends();
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

class DbTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const;
    Backend backend() const { return GetParam(); }
    // A connection string for a new, independent database of the same backend (empty; each call
    // gives another one), for the tests of a new database's making. Its PostgreSQL schema is
    // dropped with the program's own at the end.
    QString secondDatabaseString(const QString& label);
    // The same with the whole schema and the rows a new install is seeded with: a copy of the
    // schema the program made once (a file copy on SQLite, the schema's statements in one round
    // trip on PostgreSQL), several times cheaper than making it.
    QString newDatabaseString(const QString& label);
    // A connection string for a new, empty database of the engine given (a file, or a schema of its
    // own dropped with the program's at the end); empty when that engine is not there to test on.
    QString emptyDatabaseString(Backend engine, const QString& label);
    // Opens a new database with the whole schema as the common connection (Db::common()); the
    // caller switches the areas to it (gCommonContacts, gCommonEvents ...).
    void openCommonDatabase(const QString& label);
    // Call when a test changed the shape of catalogue tables: the next test rebuilds the schema.
    static void markSchemaChanged();

    ScriptedPrompt prompt;
};

// Instantiates a DbTest-derived suite for every available backend.
#define QUORVEL_DB_TEST_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(TestBackends()), BackendName)

// The texts as a list, for comparing lists of names.
inline QStringList TextList(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QLatin1String(text);
    return list;
}

// A scratch folder below the build tree, emptied for each call.
QString TestScratchFolder(const QString& name);
// The same, made a folder the desks of a group share (2770, the set-group-id bit), as a site's
// network data folder is.
QString SharedScratchFolder(const QString& name);
