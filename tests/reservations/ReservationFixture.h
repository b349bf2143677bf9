#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <reservations/ResTypeStore.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Types, items and bookings as the cases need them.
class ReservationFixture : public DbTest
{
protected:
    qint32 addType(const QString& category, int typeOfList = kTimedList,
                   const QString& days = QStringLiteral("SunMonTueWedThuFriSat"),
                   const QString& from = QStringLiteral("08:00 AM"),
                   const QString& through = QStringLiteral("10:00 PM"), int interval = 3, double price = 0,
                   bool rowTotals = false, bool multipleDates = false)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO ResType (Category, Price, ColumnHeader, TypeOfList, MinuteInterval, DayOfWeek, "
                           "AvailableFrom, AvailableThrough, Option1, Option2, Option3, Option4, Option5) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?) RETURNING ResTypeID"),
            {category, price, typeOfList == kTimedList ? QStringLiteral("Time") : QStringLiteral("Table"), typeOfList,
             interval, days, from, through, rowTotals ? 1 : 0, multipleDates ? 1 : 0});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    qint32 addItem(qint32 type, const QString& name, int sequence)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO ResItem (ResTypeID, Sequence, ItemName) VALUES (?, ?, ?) RETURNING ResItemID"),
            {type, sequence, name});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // One Reservation row; the columns as booking writes them.
    qint32 book(qint32 type, const QString& date, const QString& listItem, const QString& here, const QString& from,
                const QString& through = QString())
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Reservation (ResTypeID, ReservationDate, ReservationFor, ListItem, Price, "
                           "AvailableHere, AvailableFrom, AvailableThrough, ConciergeID) "
                           "VALUES (?, ?, 'Guest', ?, 1, ?, ?, ?, 0) RETURNING ReservationID"),
            {type, date, listItem, here, from, through});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // A guest booked by name on an item list (the name as the item, so every guest has a row).
    void bookGuest(qint32 type, const QDate& day, const QString& name)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Reservation (ResTypeID, ReservationDate, ReservationFor, "
                                             "ListItem, Price, AvailableHere, AvailableFrom, AvailableThrough, "
                                             "ConciergeID) VALUES (?, ?, ?, '', 0, ?, 'Boat', '', 0)"),
                              {type, day.toString(QStringLiteral("yyyy/MM/dd")), name, name}));
    }
    // A timed-list booking of one slot.
    qint32 bookSlot(qint32 type, const QString& date, const QString& item, const QString& slot)
    {
        return book(type, date, item, slot, slot, slot);
    }
    // "column1 column2 ..." of every row of a query, in order.
    QStringList rows(const QString& sql)
    {
        QStringList result;
        QSqlQuery query = Sql::run(db(), sql);
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
    // The window cases log a user on and fix the clock; this undoes both.
    static void logOffAndRestoreClock()
    {
        Clock::setNow(nullptr);
        gSession.clearLogon();
        StoreLogonFlags(false, false);
    }
    int count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toInt(); }
};
