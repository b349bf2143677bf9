/*
 * Sets up what tests of the event window share: a logged-on user, fixed clocks, three event types
 * and a fake of the main window's list. storedEvent inserts an event and appends its id to that
 * list, and openWindow then loads a frmEvent on a chosen row. The window works on the list through
 * the EventList interface, while the test reads the fake's public members to see the effect.
 * Globals and clocks outlive a test, so TearDown resets them.
 */
#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <events/EventList.h>
#include <events/EventStore.h>
#include <events/EventTypeStore.h>
#include <events/frmEvent.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>

// The main window's Events list: row 0 the heading, then one row per event id, with the cells
// the window rewrote.
class FakeEventList : public EventList
{
public:
    QList<qint32> ids;
    int current = 0;
    QMap<int, QStringList> rewritten; // row -> cells 0 to 9
    qint32 chosenId = 0;
    int moves = 0;

    int CurrentRow() const override { return current; }
    int RowCount() const override { return static_cast<int>(ids.size()) + 1; }
    // Row 1 is ids[0]. The heading asks for index -1, for which QList::value returns 0, so row 0
    // has event id 0.
    qint32 EventIdOfRow(int row) const override { return ids.value(row - 1); }
    void MoveToRow(int row) override
    {
        current = row;
        ++moves;
    }
    // Stored under the row current at the time of the call, so a test can tell whether a rewrite
    // came before or after a move.
    void RewriteCurrentRow(const QStringList& cells) override { rewritten[current] = cells; }
    void RemoveCurrentRow() override
    {
        // Needs current to be an event row, as removeAt takes a valid index. The row number stays,
        // so the following event moves up under it.
        ids.removeAt(current - 1);
        if (ids.isEmpty())
            current = 0;
    }
    void SetChosenEventId(qint32 eventId) override { chosenId = eventId; }
};

// Who is logged on for a case.
enum class EventUser { Administrator, Ordinary, GuestViewer, Restricted };

class EventWindowFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both clocks stand at Monday, June 15, 2026, 14:05, which lets a test compare whole log
        // lines.
        Clock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        SharedClock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        for (const char* type : {"Concert", "Theatre", "Comedy"})
            InsertEventType(QLatin1String(type));
        logOn(EventUser::Administrator);
    }
    void TearDown() override
    {
        gSecureEvents = false;
        gCardScreening = false;
        gRestricted = false;
        gAuthorized = false;
        Clock::setNow({});
        SharedClock::setNow({});
        DbTest::TearDown();
    }
    // The user; an ordinary user gets the "Events" rights string given.
    void logOn(EventUser user, const QString& rights = QString())
    {
        gConciergeID = 7;
        gConciergeName = user == EventUser::GuestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Desk");
        gConciergeInitials = QStringLiteral("AD");
        // Ordinary and GuestViewer get the same two false flags; the name set above is all that
        // separates them here.
        StoreLogonFlags(user == EventUser::Administrator, user == EventUser::Restricted);
        // Removes the rights of an earlier logOn, so a call without a rights string leaves no row
        // behind.
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        if (!rights.isEmpty()) {
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Events) VALUES (?, ?)"),
                                  {gConciergeID, rights}));
        }
    }
    void setOption(const char* name, bool on)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text; the value
        // is bound.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
    int count(const QString& sql, const QVariantList& values = {})
    {
        // -1 keeps a query without a value apart from a count of 0.
        return Sql::scalar(db(), sql, values).value_or(QVariant(-1)).toInt();
    }
    // A stored event of the given name, listed in the fake list.
    qint32 storedEvent(const QString& name, const QString& starting = QStringLiteral("7/1/2026"))
    {
        EventRecord e;
        e.eventName = name;
        e.startingDate = starting;
        e.throughDate = QStringLiteral("7/4/2026");
        e.eventTime = QStringLiteral("8 pm");
        e.location = QStringLiteral("The Lawn");
        e.telephone = QStringLiteral("(305) 555-0100");
        e.lowPrice = 10;
        e.highPrice = 1234.5;
        e.dark = QStringLiteral("Mondays");
        e.printOnList = true;
        e.eventType = QStringLiteral("Concert");
        e.notes = QStringLiteral("Bring a blanket");
        const EventInsertResult result = InsertEvent(e);
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_EQ(result.outcome, EventInsertResult::Outcome::Inserted);
        list.ids.append(result.eventId);
        return result.eventId;
    }
    // The window opened on the list's current row.
    std::unique_ptr<frmEvent> openWindow(int currentRow)
    {
        // The row is set before Form_Load, which loads by it; row 0 opens the window for a new
        // event.
        list.current = currentRow;
        auto window = std::make_unique<frmEvent>(list);
        window->Form_Load();
        return window;
    }

    FakeEventList list;
};
