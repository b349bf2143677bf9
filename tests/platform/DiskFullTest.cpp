#include <platform/db/DiskFull.h>

#include <platform/db/Sql.h>

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace {

// A full disk as each engine reports it, told from the failures that share its number or its
// neighbourhood: SQLite's own (its size limit gives the same code as a full disk), and the server's
// as its driver gives them (no server disk is filled here).
TEST(DiskFull, IsToldFromEveryOtherFailureOnBothEngines)
{
    QSqlError full;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("disk-full"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(Sql::exec(db, QStringLiteral("CREATE TABLE T (A TEXT)")));
        ASSERT_TRUE(Sql::exec(db, QStringLiteral("PRAGMA max_page_count = 3")));
        EXPECT_FALSE(Sql::exec(db, QStringLiteral("INSERT INTO T SELECT hex(randomblob(8000))"), {}, &full));
        QSqlError other;
        EXPECT_FALSE(Sql::exec(db, QStringLiteral("INSERT INTO Missing VALUES (1)"), {}, &other));
        EXPECT_FALSE(Db::isDiskFull(other)) << other.text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("disk-full"));
    EXPECT_TRUE(Db::isDiskFull(full)) << full.text().toStdString();

    const struct
    {
        const char* label;
        QSqlError error;
        bool diskFull;
    } cases[] = {
        {"server's disk full",
         QSqlError(QString(), QStringLiteral("could not extend file \"base/16384/16385\": No space left on device"),
                   QSqlError::StatementError, QStringLiteral("53100")),
         true},
        {"server's words alone",
         QSqlError(QString(), QStringLiteral("No space left on device"), QSqlError::StatementError), true},
        {"session ended by the administrator",
         QSqlError(QString(), QStringLiteral("terminating connection due to administrator command"),
                   QSqlError::StatementError, QStringLiteral("57P01")),
         false},
        {"server out of memory",
         QSqlError(QString(), QStringLiteral("out of memory"), QSqlError::StatementError, QStringLiteral("53200")),
         false},
        {"SQLite busy",
         QSqlError(QString(), QStringLiteral("database is locked"), QSqlError::StatementError, QStringLiteral("5")),
         false},
        {"no error", QSqlError(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Db::isDiskFull(c.error), c.diskFull) << c.label;
}

} // namespace
