// A box the desk leaves alone is stored as an empty text, not as NULL, whichever store
// writes it: every text column of each stored row is checked against the table's declaration.
#include <contacts/ContactStore.h>
#include <contacts/TicklerStore.h>
#include <events/EventStore.h>
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>
#include <logbook/LogbookStore.h>
#include <messages/MessageStore.h>
#include <profiles/ContactHistoryStore.h>
#include <profiles/ProfileLetter.h>
#include <profiles/ProfileStore.h>
#include <reservations/ResTypeStore.h>

#include "DbTest.h"

#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <functional>

namespace {

// Where a store put its row.
struct StoredRow
{
    QString table;
    QString keyColumn;
    // Zero means that nothing was stored. The cases below turn a failed insert into 0, and the
    // test stops on it before it reads a column.
    qint64 key = 0;
};

struct StoreCase
{
    const char* name;
    // Called from the test body and not while kStores is built, so the store finds the fixture's
    // database open.
    std::function<StoredRow()> store; // stores a record whose optional texts were never set
};

// The declared text columns of the table that hold NULL in the row.
QStringList nullTextColumns(const QSqlDatabase& db, const StoredRow& row)
{
    // Collects column names instead of counting them, so a failed comparison prints which columns
    // hold NULL.
    QStringList nulls;
    for (const Schema::Part& part : Schema::catalogue()) {
        for (const Schema::Table& table : part.tables) {
            if (table.name.compare(row.table, Qt::CaseInsensitive) != 0)
                continue;
            for (const Schema::Column& column : table.columns) {
                // Only texts are held to the rule. A date, number or other column of the row may
                // be NULL without failing the test.
                if (column.type != Schema::Type::Text && column.type != Schema::Type::Memo)
                    continue;
                // Names from the catalogue, the key bound.
                const auto value =
                    Sql::scalar(db,
                                QStringLiteral("SELECT ") + column.name + QStringLiteral(" FROM ") + table.name +
                                    QStringLiteral(" WHERE ") + row.keyColumn + QStringLiteral(" = ?"),
                                {row.key});
                // A missing value and a NULL value are told apart. A key that finds no row is
                // reported for the text columns too, so it can't pass as a row without NULLs.
                if (!value)
                    nulls << column.name + QStringLiteral(" (no row)");
                else if (Sql::isNull(*value))
                    nulls << column.name;
            }
        }
    }
    return nulls;
}

// For a store whose result brings back no key: the row is looked up again by a query that must
// match it alone. Returns 0 if there is none, which the test reports as nothing stored.
qint64 keyOf(const char* sql)
{
    const auto id = Sql::scalar(Db::main(), QString::fromLatin1(sql));
    return id ? id->toLongLong() : 0;
}

// The cases run one after another in the same test and database, so their keys must not meet.
// keyColumn need not be the table's own key: any column that picks out the new row will do, such
// as the ProfileID of a history row.
const StoreCase kStores[] = {
    {"GroupWithoutManagers",
     [] {
         GroupRecord group;
         group.groupName = QStringLiteral("Harbour Gala");
         group.arrivalDate = QDate(2024, 5, 1);
         group.departureDate = QDate(2024, 5, 3);
         // A failed insert gives an empty optional, which becomes key 0 and ends the test at its
         // first check.
         return StoredRow{QStringLiteral("GroupName"), QStringLiteral("GroupID"), InsertGroup(group).value_or(0)};
     }},
    {"LetterPostedToTheContactHistory",
     [] {
         // The history row is found by the profile it was posted for. This case uses 41 and the
         // next one 42, so neither reads the other's row.
         EXPECT_TRUE(PostLetter(41, QStringLiteral("Welcome Back"), QDate(2024, 5, 1)));
         return StoredRow{QStringLiteral("ProfileCH"), QStringLiteral("ProfileID"), 41};
     }},
    {"ContactHistoryWithAnEmptyResultBox",
     [] {
         // QString() is a null string, and Qt's SQL drivers bind a null string as NULL. The column
         // holds an empty text only if the value is changed on its way to the statement.
         EXPECT_TRUE(InsertProfileCH(42, QStringLiteral("2024/05/01"), QStringLiteral("Phone"), QString()));
         return StoredRow{QStringLiteral("ProfileCH"), QStringLiteral("ProfileID"), 42};
     }},
    {"ProfileWithNamesOnly",
     [] {
         ProfileRecord profile;
         profile.firstName = QStringLiteral("Ada");
         profile.lastName = QStringLiteral("Byron");
         return StoredRow{QStringLiteral("Profile"), QStringLiteral("ProfileID"), InsertProfile(profile)};
     }},
    {"ContactWithANameOnly",
     [] {
         ContactRecord contact;
         contact.contactName = QStringLiteral("Blue Door Bistro");
         contact.otRestaurantId = QStringLiteral("0");
         return StoredRow{QStringLiteral("Contact"), QStringLiteral("ContactID"), InsertContact(contact).value_or(0)};
     }},
    {"EventWithANameOnly",
     [] {
         EventRecord event;
         event.eventName = QStringLiteral("Jazz on the Lawn");
         return StoredRow{QStringLiteral("Event"), QStringLiteral("EventID"), InsertEvent(event).eventId};
     }},
    {"EntryWithACategoryOnly",
     [] {
         LogbookEntry entry;
         entry.entryType = QStringLiteral("Dining");
         entry.referDate = QStringLiteral("2024/05/01");
         return StoredRow{QStringLiteral("Logbook"), QStringLiteral("LogID"), InsertLogBook(entry, CardInput::none())};
     }},
    {"GroupEntryTemplateWithoutTime",
     [] {
         GroupLogTemplate entry;
         entry.groupId = 3;
         entry.logName = QStringLiteral("Welcome drinks");
         entry.referDate = QDate(2024, 5, 1);
         return StoredRow{QStringLiteral("GroupLog"), QStringLiteral("GroupLogID"), InsertGroupLog(entry).value_or(0)};
     }},
    {"ReservationTypeWithoutHeader",
     [] {
         ResTypeRecord type;
         type.category = QStringLiteral("Tennis");
         type.dayOfWeek = QStringLiteral("SunMon");
         EXPECT_TRUE(InsertResType(type).ok());
         // The result is only asked whether it is ok, so the key is read back by the category. The
         // name in the query must stay the same as the one set above.
         return StoredRow{QStringLiteral("ResType"), QStringLiteral("ResTypeID"),
                          keyOf("SELECT ResTypeID FROM ResType WHERE Category = 'Tennis'")};
     }},
    {"ReminderLinkedToAnEntry",
     [] {
         MessageSend send;
         send.sender = QStringLiteral("Zedodidur Manager");
         send.recipient = QStringLiteral("Zedodidur Manager");
         send.deliveryTime = QStringLiteral("2024/05/01 09:00");
         send.linkedLogId = 12;
         const SendResult sent = InsertTheMessage(send, QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
         // A send can return several timers, and the first one is checked. The test for an empty
         // list has to come first, because first() must not be called on one.
         return StoredRow{QStringLiteral("MsgTimer"), QStringLiteral("TimerID"),
                          sent.timerIds.isEmpty() ? 0 : sent.timerIds.first()};
     }},
    {"TicklerWithoutDays",
     [] {
         // The days are passed as a null string. The row is then found by FromID 5, the number
         // given in the first argument.
         EXPECT_TRUE(InsertTickler({QLatin1Char('C'), 5}, QDate(2024, 5, 1), QDate(2024, 5, 9), QString(),
                                   QStringLiteral("Ask about the terrace")));
         return StoredRow{QStringLiteral("TicklerNotes"), QStringLiteral("FromID"), 5};
     }},
};

class StoredTextsTest : public DbTest
{
};

TEST_P(StoredTextsTest, UntouchedBoxesStoreEmptyTexts)
{
    // SCOPED_TRACE adds the case name to a failure, which would otherwise point at the same lines
    // for every store. A key of 0 leaves the whole test, so the later cases don't run, while a
    // NULL column is only noted and the loop goes on.
    for (const StoreCase& c : kStores) {
        SCOPED_TRACE(c.name);
        const StoredRow row = c.store();
        ASSERT_NE(row.key, 0) << "nothing stored";
        EXPECT_EQ(nullTextColumns(db(), row), QStringList());
    }
    // None of the inserts may have raised a message box. If one did, its text is printed with the
    // failure.
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
}

QUORVEL_DB_TEST_SUITE(StoredTextsTest);

} // namespace
