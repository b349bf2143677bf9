/*
 * Gives the lost and found tests a database with a fixed clock, one logged-on clerk, a scratch
 * network folder and ready-made items. SetUp fills program-wide globals and TearDown resets them,
 * so a derived fixture that overrides either must call it. A case takes foundItem() or lostItem(),
 * changes the fields it cares about, stores the record with addFound() or addLost(), and works on
 * with the id it gets back.
 */
#pragma once

#include "DbTest.h"
#include "QueryRows.h"

#include <common/Clock.h>
#include <lostfound/LostFoundItem.h>
#include <lostfound/LostFoundStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QDateTime>

// A desk on a fixed day with one logged-on clerk, and the items the cases need.
class LostFoundFixture : public DbTest
{
protected:
    void SetUp() override
    {
        // Comes first because staff() below already writes to the database.
        DbTest::SetUp();
        // The standard items fit this day: found on 1 March and lost on 27 February 2031, both
        // shortly before it.
        Clock::setNow([] { return QDateTime(QDate(2031, 3, 4), QTime(9, 5)); });
        gNetworkPath = TestScratchFolder(QStringLiteral("lostfound_network"));
        gConciergeInitials = QStringLiteral("AB");
        // The id is given out by the database, so cases that expect a user in a row compare with
        // gConciergeID, not with a fixed number.
        gConciergeID = staff(QStringLiteral("Ann Bell"), QStringLiteral("AB"));
    }
    void TearDown() override
    {
        // Removes the fixed clock; the globals are reset before the base fixture finishes, in
        // reverse of SetUp.
        Clock::setNow(nullptr);
        gSession.clearLogon();
        gNetworkPath.clear();
        DbTest::TearDown();
    }

    qint32 staff(const QString& name, const QString& initials)
    {
        const auto id =
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials) VALUES (?, ?, ?) "
                                         "RETURNING ConciergeID"),
                          {name, name.toLower(), initials});
        EXPECT_TRUE(id);
        // If the insert fails, the EXPECT above reports it and the test goes on, so 0 is returned
        // instead of reading an empty result.
        return qint32(id.value_or(0));
    }

    static ItemRecord foundItem(const QString& text, const QString& category = QStringLiteral("Jewelry"))
    {
        ItemRecord item;
        item.itemText = text;
        item.category = category;
        item.estValueFound = 12.5;
        item.tagNumber = QStringLiteral("T-100");
        item.finderName = QStringLiteral("Max Finder");
        item.roomNumber = QStringLiteral("512");
        item.foundDate = QStringLiteral("2031/03/01");
        item.foundLocation = QStringLiteral("Lobby");
        item.storedLocation = QStringLiteral("Safe");
        item.disposition = QStringLiteral("Held");
        return item;
    }
    static ItemRecord lostItem(const QString& text, const QString& category = QStringLiteral("Jewelry"))
    {
        ItemRecord item;
        item.itemText = text;
        item.category = category;
        item.estValueLost = 40;
        item.firstName = QStringLiteral("Olga");
        // The apostrophe is useful: every lost item stored with this name also shows that such
        // text gets into the database unharmed.
        item.lastName = QStringLiteral("O'Neil");
        item.roomNumber = QStringLiteral("714");
        item.lostDate = QStringLiteral("2031/02/27");
        item.lostLocation = QStringLiteral("Pool");
        item.emailAddress = QStringLiteral("olga@example.com");
        return item;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
    // insert is reported with its error text, and the case continues with whatever id came back.
    qint32 addFound(const ItemRecord& item)
    {
        StoreStatus status;
        const qint32 id = LFInsertFoundItem(item, &status);
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
        return id;
    }
    qint32 addLost(const ItemRecord& item)
    {
        StoreStatus status;
        const qint32 id = LFInsertLostItem(item, &status);
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
        return id;
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
};
