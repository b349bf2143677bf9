#include <staff/StaffLists.h>

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class StaffListsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Beside the seeded manager account: members who take messages, one who does not,
        // an inactive one, a language-skill entry and the two support accounts.
        Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, DNIMessages, LSkillsOnly) "
                           "VALUES ('ANN', 'AB', 'Ann Baker', 'A', 0, 0), ('AL', 'AZ', 'al zed', 'A', 0, 0), "
                           "('BOB', 'BC', 'Bob Carr', 'A', 1, 0), ('CY', 'CD', 'Cy Dow', 'I', 0, 0), "
                           "('DEE', 'DE', 'Dee Eve', 'A', 0, 1), ('SUP', 'SP', 'Support Profile', 'A', 0, 0), "
                           "('TS', 'TS', 'Tolvane Support', 'A', 0, 0)"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('MsgGroup', 'Night Desk'), "
                                       "('MsgGroup', 'Bell Stand'), ('ProType', 'VIP')"));
    }
    void TearDown() override
    {
        gConciergeName.clear();
        DbTest::TearDown();
    }
};

TEST_P(StaffListsTest, ListsTheMembersThatTakeMessagesInTheAskedForm)
{
    struct Case
    {
        const char* label;
        bool withGroups, activeOnly, withInitials, selectOwn;
        QString user;
        QStringList entries;
        int selected;
    };
    const QList<Case> cases = {
        {"recipients",
         true,
         true,
         false,
         true,
         QStringLiteral("ann baker"),
         {QStringLiteral("*All QR Users"), QStringLiteral("*Bell Stand"), QStringLiteral("*Night Desk"),
          QStringLiteral("al zed"), QStringLiteral("Ann Baker")},
         4},
        {"every status with initials",
         false,
         false,
         true,
         false,
         QStringLiteral("Ann Baker"),
         {QStringLiteral("al zed (AZ)"), QStringLiteral("Ann Baker (AB)"), QStringLiteral("Cy Dow (CD)")},
         -1},
        {"own entry not listed",
         false,
         true,
         false,
         true,
         QStringLiteral("Bob Carr"),
         {QStringLiteral("al zed"), QStringLiteral("Ann Baker")},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gConciergeName = c.user;
        const auto list = GetAllConcierges(c.withGroups, c.activeOnly, c.withInitials, c.selectOwn);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->entries, c.entries);
        EXPECT_EQ(list->selected, c.selected);
    }
}

QUORVEL_DB_TEST_SUITE(StaffListsTest);

} // namespace
