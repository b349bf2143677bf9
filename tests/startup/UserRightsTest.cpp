/*
 * Checks GetUserRight against a single inserted rights row. The function gets an area and a
 * position counted from 1, while the user comes from the global gConciergeID, so that global must
 * be set before each group of calls. A position holding 1 is granted; a 0, a null column, an
 * unknown area or a missing row must all give false.
 */
#include <startup/UserRights.h>

#include "LogonFixture.h"

namespace {

class UserRightsTest : public LogonTest
{
};

TEST_P(UserRightsTest, AnswersFromTheRightsRowAndFalseForEveryFailure)
{
    const qint64 id = addStaff();
    // Add this straight after addStaff, because the last check reaches this account as id + 1.
    addAccount({QStringLiteral("norow"), QStringLiteral("Plain11"), QStringLiteral("No Row"), QStringLiteral("NR")});
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Logbook, Future1, Tabs) VALUES (?, ?, ?, NULL)"),
        {id, QStringLiteral("1000000000000000000"), QStringLiteral("01")}));
    gConciergeID = static_cast<int>(id);
    // AddOns is expected to answer from the Future1 column: its value 01 gives false at position 1
    // and true at 2.
    const struct
    {
        QString area;
        qint16 position;
        bool granted;
    } cases[] = {
        {QStringLiteral("Logbook"), 1, true},
        {QStringLiteral("Logbook"), 2, false},
        {QStringLiteral("Logbook"), 19, false},
        {QStringLiteral("Logbook"), 20, false}, // beyond the string
        {QStringLiteral("Logbook"), 0, false},
        {QStringLiteral("AddOns"), 2, true},
        {QStringLiteral("Future1"), 2, true},
        {QStringLiteral("AddOns"), 1, false},
        {QStringLiteral("Tabs"), 1, false},                      // null string
        {QStringLiteral("Password"), 1, false},                  // not a rights column
        {QStringLiteral("Logbook FROM Zedodidur --"), 1, false}, // never reaches the SQL
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetUserRight(c.area, c.position), c.granted) << c.area.toStdString() << " " << c.position;

    gConciergeID = 0; // the guest viewer
    EXPECT_FALSE(GetUserRight(QStringLiteral("Logbook"), 1));
    gConciergeID = static_cast<int>(id) + 1; // an account without a rights row
    EXPECT_FALSE(GetUserRight(QStringLiteral("Logbook"), 1));
}

} // namespace

QUORVEL_DB_TEST_SUITE(UserRightsTest);
