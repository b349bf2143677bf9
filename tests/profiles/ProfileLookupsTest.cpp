/*
 * Checks two lookups on the Profile table: one column of one profile as text, and the number of
 * profiles, either in total or of one type.
 */
#include <profiles/ProfileLookups.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class ProfileLookupsTest : public DbTest
{
};

TEST_P(ProfileLookupsTest, FieldValuesComeFromProfileColumnsOnly)
{
    const qint32 id =
        qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO Profile (LastName, CityS, ColorCode, ProfileType) "
                                                  "VALUES ('O''Neil', 'Springfield', 1, 'VIP') RETURNING ProfileID"))
                   .value_or(0));
    struct Case
    {
        QString column;
        QString value;
    };
    // Column names match in any case, a flag reads as True or False, and a Null column or a text
    // that is not accepted as a column name gives an empty value.
    for (const Case& c :
         {Case{QStringLiteral("LastName"), QStringLiteral("O'Neil")},
          Case{QStringLiteral("cityS"), QStringLiteral("Springfield")},
          Case{QStringLiteral("ColorCode"), QStringLiteral("True")},
          Case{QStringLiteral("DNUEMail"), QStringLiteral("False")},
          Case{QStringLiteral("FirstName"), QString()}, // NULL
          Case{QStringLiteral("LastName FROM Profile --"), QString()}, Case{QStringLiteral("Password"), QString()}})
        EXPECT_EQ(GetProfileFieldValue(c.column, id), c.value) << c.column.toStdString();
    EXPECT_EQ(GetProfileFieldValue(QStringLiteral("LastName"), id + 1), QString());

    // With the first profile this makes three. The count by type ignores case, so 'VIP' and 'vip'
    // give 2.
    Sql::exec(db(), QStringLiteral("INSERT INTO Profile (LastName, ProfileType) VALUES ('B', 'vip'), ('C', 'Guest')"));
    EXPECT_EQ(GetProfileCount(), 3);
    EXPECT_EQ(GetProfileCount(QStringLiteral("VIP")), 2);
}

QUORVEL_DB_TEST_SUITE(ProfileLookupsTest);

} // namespace
