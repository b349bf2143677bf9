#include <staff/StaffLists.h>

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <staff/StaffLookups.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class StaffListsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Beside the seeded manager account (its name stored in another letter case): members who
        // take messages, one who does not, one whose choice is not stored, an inactive one, a
        // language-skill entry, one without a name, and the two support accounts spelt in odd ways.
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Zedodidur = 'ZEDODIDUR manager'"));
        Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, DNIMessages, LSkillsOnly, "
                           "JobTitle) VALUES ('ANN', 'AB', 'Ann Baker', 'A', 0, 0, 'Night Manager'), "
                           "('AL', 'AZ', 'al zed', 'A', 0, 0, ''), "
                           "('BOB', 'BC', 'Bob Carr', 'A', 1, 0, ''), ('CY', 'CD', 'Cy Dow', 'I', 0, 0, ''), "
                           "('DEE', 'DE', 'Dee Eve', 'A', 0, 1, ''), ('NONE', 'NN', '', 'A', 0, 0, ''), "
                           "('NUL', 'NU', 'Nell Ull', 'A', NULL, 0, ''), "
                           "('OB', 'O''B', 'Owen O''Brien', 'A', 0, 0, 'Bell''s Captain'), "
                           "('SUP', 'SP', 'support PROFILE', 'A', 0, 0, ''), "
                           "('TS', 'TS', 'TOLVANE support', 'A', 0, 0, '')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('MsgGroup', 'Night Desk'), "
                                       "('MsgGroup', 'Bell Stand'), ('ProType', 'VIP')"));
    }
    void TearDown() override
    {
        gConciergeName.clear();
        DbTest::TearDown();
    }
    qint32 groupId(const char* name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = ?"),
                           {QString::fromLatin1(name)})
            ->toInt();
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
          QStringLiteral("al zed"), QStringLiteral("Ann Baker"), QStringLiteral("Owen O'Brien")},
         4},
        {"every status with initials",
         false,
         false,
         true,
         false,
         QStringLiteral("Ann Baker"),
         {QStringLiteral("al zed (AZ)"), QStringLiteral("Ann Baker (AB)"), QStringLiteral("Cy Dow (CD)"),
          QStringLiteral("Owen O'Brien (O'B)")},
         -1},
        {"groups without the own entry selected",
         true,
         false,
         false,
         false,
         QStringLiteral("Ann Baker"),
         {QStringLiteral("*All QR Users"), QStringLiteral("*Bell Stand"), QStringLiteral("*Night Desk"),
          QStringLiteral("al zed"), QStringLiteral("Ann Baker"), QStringLiteral("Cy Dow"),
          QStringLiteral("Owen O'Brien")},
         -1},
        {"own entry not listed",
         false,
         true,
         false,
         true,
         QStringLiteral("Bob Carr"),
         {QStringLiteral("al zed"), QStringLiteral("Ann Baker"), QStringLiteral("Owen O'Brien")},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gConciergeName = c.user;
        const auto list = GetAllConcierges(c.withGroups, c.activeOnly, c.withInitials, c.selectOwn);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->entries, c.entries);
        EXPECT_EQ(list->selected, c.selected);
        // A group entry carries its pick-list row; every other entry 0.
        QList<qint32> itemData(c.entries.size(), 0);
        if (c.withGroups) {
            itemData[1] = groupId("Bell Stand");
            itemData[2] = groupId("Night Desk");
        }
        EXPECT_EQ(list->itemData, itemData);
    }
}

TEST_P(StaffListsTest, LooksUpOneMemberByNameOrInitials)
{
    struct Case
    {
        const char* label;
        QString key;
        QString name;
        QString jobTitle;
        bool found;
    };
    const QList<Case> cases = {
        {"plain", QStringLiteral("AB"), QStringLiteral("Ann Baker"), QStringLiteral("Night Manager"), true},
        {"initials in lower case", QStringLiteral("ab"), QStringLiteral("Ann Baker"), QStringLiteral("Night Manager"),
         true},
        {"apostrophes", QStringLiteral("O'B"), QStringLiteral("Owen O'Brien"), QStringLiteral("Bell's Captain"), true},
        {"unknown", QStringLiteral("Q'Q"), QStringLiteral("Nobody O'Here"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetConciergeName(c.key), c.found ? c.name : QStringLiteral("~~ Name not found for ") + c.key);
        EXPECT_EQ(GetConciergeID(c.name) > 0, c.found);
        EXPECT_EQ(GetJobTitle(c.name), c.jobTitle);
    }
    EXPECT_EQ(GetConciergeID(QStringLiteral("Ann Baker")),
              Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE Initials = 'AB'"))->toInt());
}

QUORVEL_DB_TEST_SUITE(StaffListsTest);

} // namespace
