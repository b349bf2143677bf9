/*
 * Checks that ConvertSQLBooleans turns the database's own words for true and false, taken from
 * gTrueValue and gFalseValue, into 1 and 0.
 */
#include <startup/Globals.h>
#include <startup/modWhereDB.h>

#include <gtest/gtest.h>

namespace {

struct BooleanCase
{
    const char* trueWord;
    const char* falseWord;
    const char* sql;
    const char* expected;
};

class SqlBooleansTest : public ::testing::TestWithParam<BooleanCase>
{
};

TEST_P(SqlBooleansTest, RewritesTheDatabaseWords)
{
    const BooleanCase& c = GetParam();
    gTrueValue = QString::fromLatin1(c.trueWord);
    gFalseValue = QString::fromLatin1(c.falseWord);
    EXPECT_EQ(ConvertSQLBooleans(QString::fromLatin1(c.sql)), QString::fromLatin1(c.expected));
    // The words are globals shared by the whole test program, so later tests must find 1 and 0
    // again.
    gTrueValue = QStringLiteral("1");
    gFalseValue = QStringLiteral("0");
}

// Context decides: a word before a space, comma, bracket or the end is rewritten, while one in
// quotes or before a semicolon stays.
const BooleanCase kSqlBooleansCases[] = {
    {"True", "False", "WHERE A = True AND B = False ", "WHERE A = 1 AND B = 0 "},
    {"True", "False", "VALUES (True,False)", "VALUES (1,0)"},
    {"True", "False", "SET A = True, B = False", "SET A = 1, B = 0"},
    {"True", "False", "WHERE Active = False", "WHERE Active = 0"},
    {"True", "False", "WHERE Active = True", "WHERE Active = 1"},
    {"True", "False", "WHERE Note = 'False'", "WHERE Note = 'False'"},
    {"True", "False", "WHERE A = True;", "WHERE A = True;"},
    {"1", "0", "WHERE A = 1 AND B = 0", "WHERE A = 1 AND B = 0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqlBooleansTest, ::testing::ValuesIn(kSqlBooleansCases));

} // namespace
