/*
 * Checks how a connection string is split into provider and keys, and how it is masked for
 * showing.
 */
#include <platform/db/ConnectionString.h>

#include <gtest/gtest.h>

TEST(ConnectionString, ReadsProviderAndKeysWithoutRegardToCase)
{
    // The key "provider" is in lower case and a space follows db1: neither may matter, so the
    // server reads back as "db1".
    const auto cs = ConnectionString::parse(
        QStringLiteral("provider=PostgreSQL; Server=db1 ;Port=5433;Database=desk;User ID=qr;Password=s3cret"));
    EXPECT_EQ(cs.provider(), ConnectionString::Provider::Postgres);
    EXPECT_EQ(cs.value(QStringLiteral("server")), QStringLiteral("db1"));
    EXPECT_EQ(cs.value(QStringLiteral("USER ID")), QStringLiteral("qr"));
    EXPECT_FALSE(cs.has(QStringLiteral("Schema")));
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=/x/Quorvel.db")).provider(),
              ConnectionString::Provider::Sqlite);
    // A provider that isn't recognised gives Unknown.
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=SQLOLEDB;Data Source=x")).provider(),
              ConnectionString::Provider::Unknown);
}

TEST(ConnectionString, MaskedHidesOnlyThePassword)
{
    // Six characters become five asterisks here, so the mask doesn't mirror the password's length;
    // the order of the keys stays.
    EXPECT_EQ(ConnectionString::masked(QStringLiteral("Provider=PostgreSQL;Server=h;Password=s3cret;User ID=u")),
              QStringLiteral("Provider=PostgreSQL;Server=h;Password=*****;User ID=u"));
    EXPECT_EQ(ConnectionString::masked(QStringLiteral("Provider=SQLite;Data Source=/a/b.db")),
              QStringLiteral("Provider=SQLite;Data Source=/a/b.db"));
}
