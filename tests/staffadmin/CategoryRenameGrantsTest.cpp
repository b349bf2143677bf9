// A category's grants follow it when it is renamed, merged or deleted.
#include "DbTest.h"

#include <common/CategoryGrantRows.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoryChanges.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

class CategoryRenameGrantsTest : public DbTest
{
protected:
    void grant(qint32 member, const QString& type, const QString& name)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (?, ?, 1, ?)"),
                              {member, type, name}));
    }
    QStringList grants(qint32 member, const QString& type)
    {
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND "
                                                  "EvConType = ? ORDER BY NoteField"),
                                   {member, type});
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    qint32 addCategory(const QString& name)
    {
        return static_cast<qint32>(*Sql::insertId(
            db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name}));
    }
};

TEST_P(CategoryRenameGrantsTest, LogbookGrantsFollowRenameMergeAndDelete)
{
    // The merge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("category-merge-log"));
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    addCategory(QStringLiteral("Tours"));
    addCategory(QStringLiteral("Trips"));
    const qint32 spa = addCategory(QStringLiteral("Spa"));
    grant(1, kLogbookGrant, QStringLiteral("tours "));
    grant(2, kLogbookGrant, QStringLiteral("Tours"));
    grant(2, kLogbookGrant, QStringLiteral("Trips"));
    grant(2, kLogbookGrant, QStringLiteral("Spa"));
    grant(3, kRentalGrant, QStringLiteral("Tours"));

    ASSERT_TRUE(RenameCategory(QStringLiteral("Tours"), QStringLiteral("City Tours")));
    EXPECT_EQ(grants(1, kLogbookGrant), TextList({"City Tours"}));
    EXPECT_EQ(grants(3, kRentalGrant), TextList({"Tours"})) << "a rental grant is another category";

    ASSERT_TRUE(MergeCategory(QStringLiteral("Trips"), QStringLiteral("City Tours")));
    EXPECT_EQ(grants(2, kLogbookGrant), TextList({"City Tours", "Spa"})) << "one grant of the merged category";

    ASSERT_EQ(DeleteCategory(spa), 0);
    EXPECT_EQ(grants(2, kLogbookGrant), TextList({"City Tours"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(CategoryRenameGrantsTest, RentalGrantsFollowTheRenamedPickListValue)
{
    const auto bikes = Sql::insertId(
        db(),
        QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Category', 'Bikes') RETURNING OtherID"));
    ASSERT_TRUE(bikes);
    grant(1, kRentalGrant, QStringLiteral("BIKES"));
    grant(1, kLogbookGrant, QStringLiteral("Bikes"));
    ASSERT_TRUE(RenameOtherData(QStringLiteral("Category"), static_cast<qint32>(*bikes), QStringLiteral("E-Bikes"),
                                QStringLiteral("Bikes")));
    EXPECT_EQ(grants(1, kRentalGrant), TextList({"E-Bikes"}));
    EXPECT_EQ(grants(1, kLogbookGrant), TextList({"Bikes"}));
}

QUORVEL_DB_TEST_SUITE(CategoryRenameGrantsTest);

} // namespace
