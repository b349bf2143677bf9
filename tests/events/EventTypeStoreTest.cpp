#include <events/EventTypeStore.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class EventTypeStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType, IsReserved) VALUES "
                                                   "('Concert', 0), ('Theatre', 0), ('Holiday', 1)")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventType) VALUES ('Concert'), ('Concert'), "
                                                   "('Theatre')")));
    }
    QStringList types(const char* table = "EventType")
    {
        QStringList names;
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT DISTINCT EventType FROM ") + QLatin1String(table) +
                                             QStringLiteral(" ORDER BY EventType"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    qint64 events(const char* type)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Event WHERE EventType = ?"),
                           {QLatin1String(type)})
            .value_or(-1)
            .toLongLong();
    }
};

TEST_P(EventTypeStoreTest, ReplaceMergesIntoAnExistingTypeOrRenamesToANewOne)
{
    EXPECT_EQ(ReplaceEventType(QStringLiteral("Concert"), QStringLiteral("theatre")), EventTypeChange::Done);
    EXPECT_EQ(types(), (QStringList{QStringLiteral("Holiday"), QStringLiteral("Theatre")}));
    EXPECT_EQ(types("Event"), QStringList{QStringLiteral("Theatre")}) << "the events take the type's own name";

    EXPECT_EQ(ReplaceEventType(QStringLiteral("Theatre"), QStringLiteral(" Stage ")), EventTypeChange::Done);
    EXPECT_EQ(types(), (QStringList{QStringLiteral("Holiday"), QStringLiteral("Stage")}));
    EXPECT_EQ(events("Stage"), 3);

    // Another letter case of the same name keeps the type.
    EXPECT_EQ(ReplaceEventType(QStringLiteral("stage"), QStringLiteral("STAGE")), EventTypeChange::Done);
    EXPECT_EQ(types(), (QStringList{QStringLiteral("Holiday"), QStringLiteral("STAGE")}));
    EXPECT_EQ(types("Event"), QStringList{QStringLiteral("STAGE")});

    EXPECT_EQ(ReplaceEventType(QStringLiteral("Opera"), QStringLiteral("STAGE")), EventTypeChange::NotFound);
    EXPECT_EQ(events("STAGE"), 3);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EventTypeStoreTest, MaintainedListLeavesReservedTypesOut)
{
    const auto listed = GetMntEventTypes();
    ASSERT_TRUE(listed);
    QStringList names;
    for (const EventTypeItem& item : *listed)
        names << item.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Concert"), QStringLiteral("Theatre")}));
    EXPECT_EQ(GetTheType(QStringLiteral(" concert ")), 0);
    EXPECT_EQ(GetTheType(QStringLiteral("Opera")), 1);
    EXPECT_EQ(CountTypes(QStringLiteral("Concert")), 2);
}

QUORVEL_DB_TEST_SUITE(EventTypeStoreTest);

} // namespace
