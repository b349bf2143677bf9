/*
 * Makes statements fail on purpose and checks that isDuplicateKey picks out the refusals by a
 * unique key. SetUp stores the rows that the cases collide with, and each case then runs one
 * statement and passes its error on.
 */
#include <platform/db/DuplicateKey.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class DuplicateKeyTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Sql::exec(db(), QStringLiteral("DROP TABLE IF EXISTS dup_probe"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TEMP TABLE dup_probe (k INTEGER PRIMARY KEY, "
                                                   "code VARCHAR(10) UNIQUE, note VARCHAR(10) NOT NULL)")));
        // Takes key 1 and code 'A1'.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO dup_probe (k, code, note) VALUES (1, 'A1', 'x')")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur) "
                                                   "VALUES ('ANNA', 'AB', 'Anna Berg')")));
    }
};

TEST_P(DuplicateKeyTest, TellsAUniqueKeyRefusalFromEveryOtherFailure)
{
    struct Case
    {
        const char* label;
        const char* sql;
        bool duplicate;
    };
    // Each probe insert breaks one rule only: (2, 'A1') has a free key, (1, 'B2') a free code, and
    // (3, 'C3', NULL) fails just for its missing note. The update needs a row with initials 'ZM'
    // to exist already, since an update that matches no row succeeds.
    const Case cases[] = {
        {"unique column", "INSERT INTO dup_probe (k, code, note) VALUES (2, 'A1', 'y')", true},
        {"primary key", "INSERT INTO dup_probe (k, code, note) VALUES (1, 'B2', 'y')", true},
        {"unique index of the schema, other letter case",
         "INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur) VALUES ('BERT', 'ab', 'Bert')", true},
        {"update onto a taken value", "UPDATE Zedodidur SET UserProfile = 'anna' WHERE Initials = 'ZM'", true},
        {"missing value", "INSERT INTO dup_probe (k, code, note) VALUES (3, 'C3', NULL)", false},
        {"unknown table", "INSERT INTO no_such_table (k) VALUES (1)", false},
        {"unknown column", "UPDATE dup_probe SET nothing = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QSqlError error;
        EXPECT_FALSE(Sql::exec(db(), QString::fromLatin1(c.sql), {}, &error));
        EXPECT_EQ(Db::isDuplicateKey(error), c.duplicate) << error.text().toStdString();
    }
    // An error that was never set is no duplicate either.
    EXPECT_FALSE(Db::isDuplicateKey(QSqlError()));
}

QUORVEL_DB_TEST_SUITE(DuplicateKeyTest);

} // namespace
