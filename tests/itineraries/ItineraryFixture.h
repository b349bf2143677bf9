/*
 * Gives the itinerary tests short helpers that write straight into the database opened by DbTest.
 * Tests call category() and entry() to store rows, setString() and setBoolean() to change options,
 * then run the itinerary code against them.
 */
#pragma once

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QString>
#include <QVariant>

// Logbook entries and categories built for the itinerary cases.
class ItineraryFixture : public DbTest
{
protected:
    // Tests fill this by position, so the order of the members matters. Dates are stored as
    // yyyy/MM/dd text, and the QVariant members can also hold null().
    struct Entry
    {
        QString last;
        QString first;
        QString category = QStringLiteral("Dining");
        QString referDate = QStringLiteral("2026/06/02");
        QVariant referTime = QStringLiteral("07:30 PM");
        QString arrival = QStringLiteral("2026/06/01");
        bool cancelled = false;
        bool pending = false;
        bool complete = false;
        QString guestId;
        qint32 groupId = 0;
        qint32 profileId = 0;
        QVariant note = QStringLiteral("Table for two");
        QVariant room = QStringLiteral("412");
        qint32 contactId = 0;
    };

    qint32 entry(const Entry& e)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Logbook (LastName, FirstName, EntryType, ReferDate, ReferTime, ArrivalDate, "
                           "Cancelled, Pending, Complete, GuestID, GroupID, ProfileID, NoteField, RoomNumber, "
                           "ContactID, Restricted, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                           "'Ann') RETURNING LogID"),
            {e.last, e.first, e.category, e.referDate, e.referTime, e.arrival, e.cancelled, e.pending, e.complete,
             e.guestId, e.groupId, e.profileId, e.note, e.room, e.contactId});
        // A failed insert is recorded and gives id 0, so the test runs on.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // With keptOff true, entries of this category stay out of the itinerary lists.
    qint32 category(const QString& name, bool keptOff = false)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO LogType (LogType, DNPItinerary) VALUES (?, ?) RETURNING LogTypeID"),
            {name, keptOff});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    void setString(const QString& name, const QString& value)
    {
        // An UPDATE adds nothing: the option needs its row beforehand.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                              {value, StringOptionName(name)}));
    }
    void setBoolean(const QString& name, bool value)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement.
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(name) + QStringLiteral(" = ?"),
            {value}));
    }
    // A typed null, stored as SQL NULL and not as an empty string.
    static QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }
};
