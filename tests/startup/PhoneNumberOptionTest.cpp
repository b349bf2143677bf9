/*
 * Checks that FormatPhoneNumber follows the options held in GlobalString when it is called, by
 * formatting one number before and after they are set.
 */
#include <startup/OptionReaders.h>
#include <startup/PhoneNumberOption.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class PhoneNumberOptionTest : public DbTest
{
protected:
    void setOption(const QString& name, const QString& value)
    {
        // A new database already has a row for every option name.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = ?"), {name}));
        // Deleting first leaves exactly one row for the option.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, ?)"),
                              {name, value}));
    }
};

TEST_P(PhoneNumberOptionTest, FollowsTheSiteCountryAndAreaCode)
{
    QString text = QStringLiteral("555.1234");
    EXPECT_EQ(FormatPhoneNumber(text), QStringLiteral("555.1234")); // no country set: untouched

    setOption(StringOptionName(QStringLiteral("DefaultCountry")), QStringLiteral("USA"));
    setOption(QStringLiteral("DefaultAreaCode"), QStringLiteral("(805)"));
    EXPECT_EQ(FormatPhoneNumber(text), QStringLiteral("(805) 555-1234"));
    // The argument is changed as well: 555.1234 is cut to its bare digits, while the return value
    // carries area code and dash.
    EXPECT_EQ(text, QStringLiteral("5551234"));
}

QUORVEL_DB_TEST_SUITE(PhoneNumberOptionTest);

} // namespace
