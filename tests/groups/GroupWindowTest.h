#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <groups/GroupListHost.h>
#include <groups/GroupStore.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Options.h>

// The groups list as the details window sees it.
class FakeList : public GroupListHost
{
public:
    QString id = QStringLiteral("0");
    QStringList row;
    int refills = 0;

    QString groupIdToOpen() const override { return id; }
    QStringList currentGroupRow() const override { return row; }
    void refillGroups() override { ++refills; }
};

// The group windows' tests stand on Friday, May 10, 2024, with an administrator (ConciergeID 5,
// "Pat Desk") logged on and group security and card screening off.
class GroupWindowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });
        gConciergeName = QStringLiteral("Pat Desk");
        gConciergeID = 5;
        StoreLogonFlags(true, false);
        gSecureGroups = false;
        gCardScreening = false;
    }
    void TearDown() override
    {
        Clock::setNow({});
        gSession.clearLogon();
        gSecureGroups = false;
        gConciergeName.clear();
        DbTest::TearDown();
    }
    // Stores the group "Chess Club" (12 attendees, May 10 to 14, 2024, group manager Gil) and
    // makes it the list's group to open; its id.
    static qint32 storeChessClub(FakeList& list)
    {
        GroupRecord record;
        record.groupName = QStringLiteral("Chess Club");
        record.attendees = 12;
        record.arrivalDate = {2024, 5, 10};
        record.departureDate = {2024, 5, 14};
        record.groupMgr = QStringLiteral("Gil");
        const qint32 id = InsertGroup(record).value_or(0);
        list.id = QString::number(id);
        list.row = GetTheGroups(true, QString()).value_or(QList<QStringList>{}).value(0);
        return id;
    }
    // Logs on the user of ConciergeID 5 with the "Others" rights given (nullptr: no rights row,
    // as the guest viewer has), under group security on or off.
    void logOn(bool authorized, bool restricted, const char* others, bool secure)
    {
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar WHERE ConciergeID = 5"));
        if (others) {
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Others) VALUES (5, ?)"),
                                  {QLatin1String(others)}));
        }
        StoreLogonFlags(authorized, restricted);
        gSecureGroups = secure;
    }
};
