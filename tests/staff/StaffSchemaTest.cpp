#include <staff/StaffSchema.h>

#include "DbTest.h"

#include <platform/AppPaths.h>
#include <platform/ProfileFile.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <startup/FactoryAccount.h>
#include <startup/PasswordHash.h>

#include <QDir>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class StaffSchemaTest : public DbTest
{
protected:
    QSqlRecord manager()
    {
        QSqlQuery query =
            Sql::run(db(), QStringLiteral("SELECT * FROM Zedodidur WHERE UserProfile = ?"), {kFactoryLogonName});
        return query.next() ? query.record() : QSqlRecord();
    }

    bool reseed()
    {
        QSqlDatabase database = db();
        QString error;
        const bool ok = Schema::ensure(database, Schema::catalogue(), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
};

TEST_P(StaffSchemaTest, NewDatabaseHasOnlyTheFactoryManager)
{
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Zedodidur"))->toInt(), 1);
    const QSqlRecord row = manager();
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(QStringLiteral("Zedodidur")).toString(), kFactoryManagerName);
    EXPECT_EQ(row.value(QStringLiteral("Status")).toString(), QStringLiteral("A"));
    EXPECT_EQ(row.value(QStringLiteral("Authorized")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("Restricted")).toInt(), 0);
    EXPECT_EQ(row.value(QStringLiteral("AllRentals")).toInt(), 1);
    // Stored only in the one-way form; the factory password opens it, the logon name does not.
    const QString stored = row.value(QStringLiteral("Password")).toString();
    EXPECT_TRUE(IsStoredPassword(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("torvelk"), stored));
    EXPECT_FALSE(VerifyPassword(kFactoryLogonName, stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("TORVELK"), row.value(QStringLiteral("CCViewPW")).toString()));
    // An administrator has no rights row; no support account comes with the database.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM VazuzedavUdar"))->toInt(), 0);
}

TEST_P(StaffSchemaTest, DatabaseRefusesDuplicateInitialsLogonNamesDisplayNamesAndRightsRows)
{
    const QString insert = QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur) VALUES (?, ?, ?)");
    ASSERT_TRUE(Sql::exec(db(), insert, {QStringLiteral("ANNA"), QStringLiteral("AB"), QStringLiteral("Anna")}));
    // Names compare without regard to case, as everywhere else.
    EXPECT_FALSE(Sql::exec(db(), insert, {QStringLiteral("BERT"), QStringLiteral("ab"), QStringLiteral("Bert")}));
    EXPECT_FALSE(Sql::exec(db(), insert, {QStringLiteral("anna"), QStringLiteral("XY"), QStringLiteral("Other")}));
    EXPECT_FALSE(Sql::exec(db(), insert, {QStringLiteral("CARL"), QStringLiteral("CD"), QStringLiteral("ANNA")}));
    EXPECT_TRUE(Sql::exec(db(), insert, {QStringLiteral("CARL"), QStringLiteral("CD"), QStringLiteral("Carl")}));

    const QString rights = QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Tabs) VALUES (7, '11111101')");
    ASSERT_TRUE(Sql::exec(db(), rights));
    EXPECT_FALSE(Sql::exec(db(), rights));
}

TEST_P(StaffSchemaTest, SeedAddsTheManagerOnlyToAnEmptyTable)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials) VALUES ('ANNA', 'AB')")));
    ASSERT_TRUE(reseed());
    EXPECT_TRUE(manager().isEmpty());

    // The first password comes from the site settings when the site names one.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QString folder = TestScratchFolder(QStringLiteral("staff-site"));
    qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    QDir().mkpath(AppPaths::configFolder());
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Setup"), QStringLiteral("FactoryPassword"), QStringLiteral("Opal9"),
                                   SiteSettingsFile()));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur")));
    reseed();
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);

    const QSqlRecord row = manager();
    ASSERT_FALSE(row.isEmpty());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("opal9"), row.value(QStringLiteral("Password")).toString()));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("TORVELK"), row.value(QStringLiteral("Password")).toString()));
}

QUORVEL_DB_TEST_SUITE(StaffSchemaTest);

} // namespace
