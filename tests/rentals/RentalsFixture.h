/*
 * Prepares a rentals database and a logged-on user for tests, and reads stored rows back as text.
 * The insert helpers return new ids, which lend() and pastRental() take to attach rentals to an
 * item. logOn() writes the staff row first, because the grants and the rights string are keyed by
 * the id it returns, and that id also goes into the global gConciergeID. TearDown() drops the
 * clock and the logon before the base class does its own part.
 */
#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <rentals/RentalItem.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// The people who open the rental window: each sees the rental categories by his own rule.
enum class RentalUser { Administrator, Restricted, GuestViewer, AllRentals, Granted, Ungranted };

// Categories, items, rentals and users as the cases need them.
class RentalsFixture : public DbTest
{
protected:
    void TearDown() override
    {
        // A clock function installed by a test may capture the fixture, so it has to go before the
        // fixture is destroyed.
        Clock::setNow(nullptr);
        gSession.clearLogon();
        DbTest::TearDown();
    }

    qint32 category(const QString& name)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Category', ?) RETURNING OtherID"),
            {name});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper must
        // return one. A failed insert marks the test as failed and yields id 0.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // The item is tied to its category by name, not by the id that category() returns. The default
    // number is one blank, not an empty text.
    qint32 item(StuffKind kind, const QString& categoryName, const QString& name,
                const QString& number = QStringLiteral(" "), int days = 2, double charge = 10, int par = 0,
                int onHand = 0)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral(
                "INSERT INTO Stuff (StuffType, Category, ItemName, ItemNumber, RentalDays, RentalCharge, Par, "
                "OnHand) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING StuffID"),
            {int(kind), categoryName, name, number, days, charge, par, onHand});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // Marks the item out as a check-out does: the renter and due date on the item, an open rental.
    void lend(qint32 stuffId, const QString& renter, const QString& returnDate, const QString& returnTime = QString(),
              const QString& checkoutDate = QStringLiteral("2030/05/01"))
    {
        // Texts bound empty, never NULL.
        const QString sortKey =
            returnTime.isEmpty() ? QStringLiteral("") : returnTime.mid(6, 2) + QLatin1Char(' ') + returnTime.left(5);
        // The sort key puts the half of the day first: "02:30 PM" becomes "PM 02:30", so as text
        // the morning times come before the afternoon ones.
        ASSERT_TRUE(
            Sql::exec(db(),
                      QStringLiteral("UPDATE Stuff SET RenterName = ?, RoomNumber = '512', ReturnDate = ?, "
                                     "ReturnTime = ?, ReturnTimeSort = ? WHERE StuffID = ?"),
                      {renter, returnDate, returnTime.isNull() ? QStringLiteral("") : returnTime, sortKey, stuffId}));
        // No return date is given: the tests recognise an open rental by ReturnDate = ''. The
        // charge is a fixed 20 whatever the item's rate, so a recalculated charge can be told from
        // the stored one.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                             "CheckoutDate, CheckoutTime, RentalCharge) VALUES (?, 0, ?, '512', ?, "
                                             "'09:00 AM', 20)"),
                              {stuffId, renter, checkoutDate}));
    }
    // A rental that came back.
    void pastRental(qint32 stuffId, const QString& renter, const QString& checkoutDate, const QString& returnDate)
    {
        // Only the history row is written. The item's own row is untouched, so it stays free or
        // lent as it was.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                             "CheckoutDate, CheckoutTime, RentalCharge, ReturnDate, ReturnTime, "
                                             "ReturnTimeSort) VALUES (?, 0, ?, '7', ?, '09:00 AM', 20, ?, "
                                             "'10:00 AM', 'AM 10:00')"),
                              {stuffId, renter, checkoutDate, returnDate}));
    }

    // Logs the user on: the staff row (AllRentals and the "R" grants) and the "Others" rights,
    // every position granted but those named.
    void logOn(RentalUser user, const QList<int>& withoutRights = {})
    {
        const bool guest = user == RentalUser::GuestViewer;
        gUserProfile = guest ? QStringLiteral("Guest") : QStringLiteral("member");
        gConciergeName = guest ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Member");
        // The values in braces are evaluated left to right, so the counter is raised before the
        // other two texts read it: the third logon gets "Member 3", "member3" and "R3". The
        // counter keeps the rows apart when one test opens several windows.
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, AllRentals) VALUES (?, ?, ?, ?) "
                           "RETURNING ConciergeID"),
            {QStringLiteral("Member %1").arg(++m_members), QStringLiteral("member%1").arg(m_members),
             QStringLiteral("R%1").arg(m_members), user == RentalUser::AllRentals});
        ASSERT_TRUE(id);
        // Must be set before the grants and the rights below, which are stored under this id.
        gConciergeID = int(*id);
        StoreLogonFlags(user == RentalUser::Administrator, user == RentalUser::Restricted);
        if (user == RentalUser::Granted) {
            // Letter case and blanks differ from the categories' own.
            for (const char* grant : {"bikes ", "Kids' Bikes"})
                ASSERT_TRUE(Sql::exec(db(),
                                      QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                     "VALUES (?, 'R', 1, ?)"),
                                      {gConciergeID, QString::fromUtf8(grant)}));
        }
        QString others(25, QLatin1Char('1'));
        // Positions count from 1 and the string from 0: withoutRights {12} clears others[11]. A
        // position must lie between 1 and 25.
        for (int position : withoutRights)
            others[position - 1] = QLatin1Char('0');
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Others) VALUES (?, ?)"),
                              {gConciergeID, others}));
    }

    // "column1|column2|..." of every row of a query, in order.
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList result;
        QSqlQuery query = Sql::run(db(), sql, params);
        EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList cells;
            // A NULL and an empty text both come out as an empty cell, so "2030/05/12||50" has
            // nothing in its middle column.
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        // With no value to read the result is -1, which an expected count of 0 cannot be confused
        // with.
        return Sql::scalar(db(), sql, params).value_or(-1).toLongLong();
    }

private:
    int m_members = 0;
};
