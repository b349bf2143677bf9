// Every store that saves a record a window read earlier writes only while the record is still as
// it was read: a desk reads, another desk (a session of its own) changes and saves, and the first
// desk's save then writes nothing and says so (RecordChangedError, no box). One case per store;
// a scan of the sources makes sure no UPDATE is left out of the table, or of the list of the other
// updates with the reason each needs no such test.
#include <common/DocumentLinks.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <contacts/ContactTypeStore.h>
#include <contacts/TicklerStore.h>
#include <events/EventExceptions.h>
#include <events/EventStore.h>
#include <export/ExportDefinitions.h>
#include <groups/GroupLogStore.h>
#include <groups/GroupSchedule.h>
#include <groups/GroupStore.h>
#include <interfaces/InterfaceTranslations.h>
#include <interfaces/OdsLimoStore.h>
#include <keycontrol/KeyLists.h>
#include <logbook/CategoryChanges.h>
#include <logbook/CategoryStore.h>
#include <logbook/DEFormStore.h>
#include <logbook/LogbookStore.h>
#include <lostfound/LostFoundReaders.h>
#include <lostfound/LostFoundStore.h>
#include <messages/NewsBook.h>
#include <profiles/ContactHistoryStore.h>
#include <profiles/IndicatorTypeStore.h>
#include <profiles/ProfileCardStore.h>
#include <profiles/ProfileIndicatorStore.h>
#include <profiles/ProfileStore.h>
#include <quickviewer/DiaryStore.h>
#include <quickviewer/QVCategoryStore.h>
#include <quickviewer/TaskMasterStore.h>
#include <rentals/RentalItemStore.h>
#include <rentals/RentalTexts.h>
#include <reportwriter/ReportWriterDefaults.h>
#include <reservations/ResTypeStore.h>
#include <staff/CategoryGrants.h>
#include <staff/RightsCatalogue.h>
#include <staff/RightsRows.h>
#include <staff/StaffAccountStore.h>
#include <staff/StaffSchedule.h>
#include <timedservices/ProviderSchedules.h>
#include <timedservices/ProviderStore.h>
#include <timedservices/ScheduleStore.h>
#include <timedservices/ServiceStore.h>
#include <timedservices/TSLogLinks.h>
#include <timedservices/TimedServiceStore.h>

#include "DbTest.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/WriteWait.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// The three answers a save under test can give. Changed is kept apart from Failed because the two
// tests expect different ones: a row that moved on since it was read must give Changed, while a
// save that gave up waiting for a lock must give Failed. Mixing them would let a lock timeout pass
// as a detected stale save.
enum class Outcome { Saved, Changed, Failed };

// The failure of the last save that failed, for what it tells the desk.
QSqlError& lastFailure()
{
    // One object for the whole run, so it keeps the error of an earlier case until something
    // overwrites it. A test that reads it must clear it just before the save it is interested in,
    // as the busy test does.
    static QSqlError failure;
    return failure;
}

// The failure is taken by reference on purpose. Callers write outcomeOf(UpdateX(..., &failure),
// failure), where the store fills the error while the arguments are still being evaluated. A
// parameter by value could be copied before the save ran and would then hold an empty error.
Outcome outcomeOf(bool saved, const QSqlError& failure)
{
    // A successful save leaves the previous failure in place, so an old error is no sign that the
    // last save failed.
    if (!saved)
        lastFailure() = failure;
    // The saved flag decides first and the error is looked at only when it is false. A refused
    // save whose error is RecordChangedError gives Changed, and one that ran into a lock timeout
    // gives Failed.
    return saved ? Outcome::Saved : RecordChanged(failure) ? Outcome::Changed : Outcome::Failed;
}

// A key or employee save: its outcome, the failure kept as the others'.
Outcome outcomeOf(const KeySave& save)
{
    // Only Failed carries an error worth keeping here. Changed has a value of its own in
    // KeySaveOutcome, so it is told apart without looking at the status. Being a plain function,
    // this overload is preferred to the template below for a KeySave.
    if (save.outcome == KeySaveOutcome::Failed)
        lastFailure() = save.status.error;
    // Whatever is neither Saved nor Changed falls through to Failed, so an outcome added to
    // KeySaveOutcome later would be counted as a failure here.
    return save.outcome == KeySaveOutcome::Saved     ? Outcome::Saved
           : save.outcome == KeySaveOutcome::Changed ? Outcome::Changed
                                                     : Outcome::Failed;
}

// A store's status (StoreStatus, TSStoreStatus, ResStoreStatus): ok() and the error.
template <typename Status> Outcome outcomeOf(const Status& status)
{
    // Works for a type with ok() and a QSqlError named error, and passes both on to the first
    // overload, so the failure is recorded and the changed-record error recognised in one place.
    return outcomeOf(status.ok(), status.error);
}

// What a desk holds once it has read a record: its save of the record with one field changed.
using Save = std::function<Outcome(const QString& value)>;

// One stored record as the tests handle it. Each call of read() fetches the record afresh and
// returns a Save that owns its copy, so a Save made early stays as old as its read while later
// reads see the new row. The closures capture their keys by value and stay usable after make() has
// returned.
struct Desk
{
    // The read and the save are two steps so that a test can put another desk's change, or a lock,
    // between them.
    std::function<Save()> read;      // reads the record as its window does
    // Goes to the database at each call, so a test can compare what is stored before and after a
    // save instead of trusting the outcome the store reports.
    std::function<QString()> stored; // the field the saves change, as stored
    // Needed only on a server, where the busy test locks this one table. It is empty for the cases
    // that build their Desk by hand, and the busy test passes over those on a server.
    QString table;                   // the table that holds it, where known
};

// One row of the sweep. The two database tests run make() and what it returns, while the source
// scan reads only the source path, so both halves stay tied to the same table.
struct Case
{
    // Also the key by which valuesFor picks the values to write, so renaming a case that has
    // values of its own means changing the name there too.
    const char* store;          // the save under test, by its function name
    // Compared with the scanned paths as written, relative to src/ and with forward slashes. It
    // names the file where the SQL stands, which need not be the one declaring the function:
    // UpdateLogBook is declared through LogbookStore.h, but its statement is looked for in
    // logbook/LogbookWriter.cpp. The match is by file, so a further guarded save in a file already
    // named needs its case added by hand.
    const char* source;         // the file under src/ that holds its guarded UPDATE
    // Runs only when a test calls it. Building the list of cases therefore touches no database,
    // which lets the scan use the list without one.
    std::function<Desk()> make; // stores one record
};

// Another workstation: a session of its own on the same database while it lives.
class OtherDesk
{
public:
    // The stores work on Db::main(), so the desk is changed by opening that connection again, not
    // by handing them another one. In the stale-save test the record is read in one session,
    // changed in a second opened here, and the old copy saved in a third opened by the destructor.
    // Nothing but the row itself can then tell the stale save that it is late.
    OtherDesk() { reopen(); }
    // Without this the stale save would run in the very session that made the other desk's change.
    ~OtherDesk() { reopen(); }
    // A copy would reopen the connection once more when it went, in the middle of another desk's
    // scope.
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

private:
    // Opens the connection named Db::kMain anew with the connection string of the test. A failure
    // is recorded with its text, since the saves after it would otherwise fail for reasons hard to
    // read.
    static void reopen()
    {
        QString error;
        EXPECT_TRUE(Db::open(gConnectString, Db::kMain, &error)) << error.toStdString();
    }
};

// Finds the key of a record just stored, for the cases that do not take it from the insert. Many
// ask for MAX of the key column, which is the new row only as long as nothing else inserts into
// that table in between. Without a value the test is marked failed and 0 returned, so the case
// goes on without reading an empty optional.
qint32 idOf(const QString& sql, const QVariantList& values = {})
{
    const auto id = Sql::scalar(Db::main(), sql, values);
    EXPECT_TRUE(id.has_value()) << sql.toStdString();
    return id ? id->toInt() : 0;
}

// Reads one value as text, whatever the type of the column, so numbers and names are compared
// alike. A missing value gives "(no row)", which cannot be mistaken for an empty column in a
// failed comparison.
QString cell(const QString& sql, const QVariantList& values)
{
    const auto value = Sql::scalar(Db::main(), sql, values);
    return value ? value->toString() : QStringLiteral("(no row)");
}

// A desk over one column of one row read back by 'sql' (bound with the row's key).
Desk desk(std::function<Save()> read, const QString& sql, const QVariant& key)
{
    // Takes the word after the first FROM, matched in capitals, as the table to lock: "SELECT
    // RoomNumber FROM Logbook WHERE LogID = ?" gives "Logbook". The SQL of a case must therefore
    // name the guarded table first, or the busy test would lock the wrong one on a server.
    static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+(\w+))"));
    // The SQL and the key are copied into the closure, as both arguments are gone by the time a
    // test calls stored(). The SQL must hold exactly one placeholder, for the key.
    return {std::move(read), [sql, key] { return cell(sql, {key}); }, from.match(sql).captured(1)};
}

// The database fixture with a desk signed on. The cases call the real store functions, which read
// who is signed on from globals, so these are set before any case runs.
class StaleSaveSweepTest : public DbTest
{
protected:
    // The base class comes first, as the last step here already needs the database. That step is
    // an ASSERT: with rental categories held back from the desk, the rental cases would fail later
    // and further from the cause.
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeID = 1;
        gConciergeName = QStringLiteral("Sweep Desk");
        gConciergeInitials = QStringLiteral("SD");
        gAuthorized = true;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("stale_sweep")) + QLatin1Char('/');
        // The desk sees every rental category.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET AllRentals = 1")));
    }
    // Undoes the settings before the base class takes the database down. The wait limit is set to
    // 0 here as well as at the end of the busy test, because an ASSERT that fails there leaves the
    // test at once and skips its own last lines.
    void TearDown() override
    {
        gAuthorized = false;
        gUserSettingsPath.clear();
        WriteWait::setLimitMs(0);
        DbTest::TearDown();
    }
};

// Builds the table of saves. Each case has one shape: store a record, read it back with the
// function its window uses, change one field in the copy that was read, save. The copy carries the
// row version it was read with, which is what the stores compare. The cases share one database in
// a test, so they use owner numbers and names of their own (7, 8, 9, 11 and so on), and a new case
// must not reuse them.
QList<Case> cases()
{
    return {
        {"UpdateLogBook", "logbook/LogbookWriter.cpp",
         [] {
             // The entry is stored without a card and later saved with CardInput::unchanged(), so
             // this case stays clear of card data and tests the row alone.
             LogbookEntry entry;
             entry.entryType = QStringLiteral("Dining");
             entry.lastName = QStringLiteral("Guest");
             entry.referDate = QStringLiteral("2030/05/01");
             entry.roomNumber = QStringLiteral("100");
             entry.text = QStringLiteral("Table for two");
             const qint32 id = InsertLogBook(entry, CardInput::none());
             return desk(
                 [id] {
                     // The entry is read from the current logbook, not the archive. The value_or
                     // only keeps the closure from opening an empty optional; a record that could
                     // not be read shows up when the save does not give Saved.
                     LogbookEntry read = GetTheLogEntry(id, LogSource::Current).value_or(LogbookEntry());
                     // Captured by value and mutable: the Save edits its own copy, with the
                     // version as read, and no later read can refresh it. The cases below rest on
                     // the same pattern.
                     return [read](const QString& room) mutable {
                         read.roomNumber = room;
                         QSqlError failure;
                         // The save stamp is asked for at the moment of the save, not when the
                         // entry was read, so a Save kept for a while still carries the right
                         // time.
                         return outcomeOf(UpdateLogBook(read, CardInput::unchanged(), CurrentSaveStamp(), &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT RoomNumber FROM Logbook WHERE LogID = ?"), id);
         }},
        {"UpdateProfile", "profiles/ProfileStore.cpp",
         [] {
             ProfileRecord profile;
             profile.firstName = QStringLiteral("Ann");
             profile.lastName = QStringLiteral("Guest");
             // InsertProfile returns the key itself, so no search for the new row is needed.
             const qint32 id = InsertProfile(profile);
             return desk(
                 [id] {
                     ProfileRecord read = GetProfileRecord(id).value_or(ProfileRecord());
                     return [read](const QString& lastName) mutable {
                         read.lastName = lastName;
                         QSqlError failure;
                         // The field changed is the last name, and it is the column read back
                         // below, so a write that slipped through would show at once.
                         return outcomeOf(UpdateProfile(read, QString(), &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT LastName FROM Profile WHERE ProfileID = ?"), id);
         }},
        {"UpdateProfilePI", "profiles/ProfileIndicatorStore.cpp",
         [] {
             // The indicator is filed under profile number 7, and the read below finds it by that
             // number. No other case uses the number, so the first row of the list is this one.
             EXPECT_TRUE(InsertProfilePI(7, QStringLiteral("Pillow"), 10, QStringLiteral("Soft")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(ProfilePIID) FROM ProfilePI"));
             return desk(
                 [] {
                     // value(0) gives an empty row when the list is empty, where an index would
                     // stop the run. The empty row's save then cannot give the Saved the test
                     // expects of a fresh read.
                     const IndicatorRow read = GetProfilePI(7).value_or(QList<IndicatorRow>()).value(0);
                     return [read](const QString& selection) {
                         QSqlError failure;
                         // This store takes the key and the row version as separate arguments
                         // instead of a whole record. Both must come from the same read, or the
                         // comparison would say nothing about what the desk saw.
                         return outcomeOf(UpdateProfilePI(read.profilePIId, read.rowVersion, read.preferenceType, 10,
                                                          selection, &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT PreferenceSelection FROM ProfilePI WHERE ProfilePIID = ?"), id);
         }},
        {"UpdateProfileCC", "profiles/ProfileCardStore.cpp",
         [] {
             // The card's display form only: a change of its type needs no cipher.
             EXPECT_TRUE(
                 Sql::exec(Db::main(), QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType, CardNumber, "
                                                      "Expires, EncCC, EncExp) VALUES (8, 'Visa', 'xxxx1111', "
                                                      "'xx/xx', '', '')")));
             // The card row is written by plain SQL, which hands back no key, so the newest row is
             // looked up.
             const qint32 id = idOf(QStringLiteral("SELECT MAX(ProfileCCID) FROM ProfileCC"));
             return desk(
                 [] {
                     const ProfileCardRow read = GetProfileCC(8).value_or(QList<ProfileCardRow>()).value(0);
                     return [read](const QString& type) {
                         // The fields are filled by position: profile, card, type, two optional
                         // values left empty, and the version last. A field added to
                         // ProfileCardChange in the middle would shift the version into the wrong
                         // place.
                         ProfileCardChange change{
                             8, read.profileCCId, type, std::nullopt, std::nullopt, read.rowVersion};
                         QSqlError failure;
                         return outcomeOf(UpdateProfileCC(change, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT CreditCardType FROM ProfileCC WHERE ProfileCCID = ?"), id);
         }},
        {"UpdateProfileCH", "profiles/ContactHistoryStore.cpp",
         [] {
             // The result is stored empty. It is the field the saves fill in, so the first value
             // read back can only come from a save.
             EXPECT_TRUE(InsertProfileCH(9, QStringLiteral("2030/05/01"), QStringLiteral("Phone"), QString()));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(ContactHistoryID) FROM ProfileCH"));
             return desk(
                 [] {
                     const ContactHistoryRow read = GetProfileCH(9).value(0);
                     return [read](const QString& result) {
                         QSqlError failure;
                         // The order of the arguments differs from the insert above: here the type
                         // and the result come before the date, while the insert takes the date
                         // first. Both texts are strings, so the compiler would not notice an
                         // exchange.
                         return outcomeOf(UpdateProfileCH(read.contactHistoryId, read.rowVersion, read.contactType,
                                                          result, read.contactDate, &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT ContactResult FROM ProfileCH WHERE ContactHistoryID = ?"), id);
         }},
        {"UpdatePrefSequenceNo", "profiles/IndicatorTypeStore.cpp",
         [] {
             // The type is read by its number but saved by its name, so the name "Wine" must stay
             // the same through all steps. Only the hint is changed.
             EXPECT_TRUE(InsertProfleType(QStringLiteral("Wine"), {QString(), QString(), QStringLiteral("10"), false}));
             const qint32 id = idOf(QStringLiteral("SELECT TypeID FROM ProfileTS WHERE PreferenceType = 'Wine'"));
             return desk(
                 [id] {
                     const IndicatorTypeFields read = GetProfileType(id).value_or(IndicatorTypeFields());
                     return [read](const QString& hint) {
                         // The edit is made in a copy because this closure is not mutable. The row
                         // version can only travel inside these fields, as the call passes nothing
                         // else but the name, so the copy must be taken from the read and not
                         // built afresh.
                         IndicatorTypeFields fields = read;
                         fields.entryHint = hint;
                         QSqlError failure;
                         return outcomeOf(UpdatePrefSequenceNo(QStringLiteral("Wine"), fields, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT EntryHint FROM ProfileTS WHERE TypeID = ?"), id);
         }},
        {"UpdateEvent", "events/EventStore.cpp",
         [] {
             EventRecord event;
             event.eventName = QStringLiteral("Jazz Night");
             event.startingDate = QStringLiteral("2030/05/01");
             event.location = QStringLiteral("Terrace");
             // The insert returns a result with several parts; only the event's number is used as
             // the key.
             const qint32 id = InsertEvent(event).eventId;
             return desk(
                 [id] {
                     // The whole event is read and handed back with one field changed, as a window
                     // does that saves every field it shows.
                     EventRecord read = GetTheEvent(id).value_or(EventRecord());
                     return [read](const QString& location) mutable {
                         read.location = location;
                         QSqlError failure;
                         return outcomeOf(UpdateEvent(read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT Location FROM Event WHERE EventID = ?"), id);
         }},
        {"UpdateEventSE", "events/EventExceptions.cpp",
         [] {
             // Exceptions belong to an event; number 11 is used by this case alone, so the first
             // exception listed for it is the one just stored.
             EXPECT_TRUE(InsertEventSE(11, QStringLiteral("Every"), QStringLiteral("Monday"), QStringLiteral("Dark")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(EventSEID) FROM EventSE"));
             return desk(
                 [] {
                     const EventException read = GetEventSEs(11).value(0);
                     return [read](const QString& description) {
                         QSqlError failure;
                         // The two texts that say when the exception applies go back as they were
                         // read. Only the description differs, so the outcome depends on the
                         // version and not on a changed period.
                         return outcomeOf(UpdateEventSE(11, read.exceptionId, read.rowVersion, read.from, read.through,
                                                        description, &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT SEDescription FROM EventSE WHERE EventSEID = ?"), id);
         }},
        {"KeyUpdateKey", "keycontrol/KeyLists.cpp",
         [] {
             // KeyInsertKey returns the same kind of result as the key saves; its id is the new
             // row's key.
             const qint32 id = KeyInsertKey({0, QStringLiteral("Master"), QStringLiteral("K-1"),
                                             QStringLiteral("Pool gate"), 2, QStringLiteral("Hours")})
                                   .id;
             return desk(
                 [id] {
                     KeyRecord read;
                     // Keys are read as a list, so the one wanted is picked out by its number.
                     // When none matches, the record stays empty, with no version of a real row.
                     // Picking by number rather than by place keeps the case right when other keys
                     // are in the list.
                     for (const KeyRecord& key : KeyGetAllKeys())
                         read = key.id == id ? key : read;
                     return [read](const QString& description) mutable {
                         read.description = description;
                         // The save is held in a variable and goes to the overload for KeySave,
                         // which reads the outcome directly.
                         const KeySave save = KeyUpdateKey(read);
                         return outcomeOf(save);
                     };
                 },
                 QStringLiteral("SELECT Description FROM KeyMaster WHERE KeyMasterID = ?"), id);
         }},
        {"KeyUpdateEmployee", "keycontrol/KeyLists.cpp",
         [] {
             const qint32 id =
                 KeyInsertEmployee({0, QStringLiteral("Bo Porter"), QStringLiteral("E-1"), QStringLiteral("Porter")})
                     .id;
             return desk(
                 [id] {
                     KeyEmployeeRecord read;
                     // Read from the full list and picked by number, as the window that edits
                     // employees holds a list and not a single record.
                     for (const KeyEmployeeRecord& employee : KeyGetAllEmployees())
                         read = employee.id == id ? employee : read;
                     return [read](const QString& title) mutable {
                         read.jobTitle = title;
                         const KeySave save = KeyUpdateEmployee(read);
                         return outcomeOf(save);
                     };
                 },
                 QStringLiteral("SELECT JobTitle FROM KeyEmployee WHERE KeyEmployeeID = ?"), id);
         }},
        {"LFUpdateFoundItem", "lostfound/LostFoundStore.cpp",
         [] {
             ItemRecord item;
             item.itemText = QStringLiteral("Scarf");
             item.storedLocation = QStringLiteral("Shelf 1");
             // A found item and a lost one are stored in the same table, LostAndFound, but through
             // different functions, so each has a case. Both name the same source file, which
             // counts once in the scan.
             const qint32 id = LFInsertFoundItem(item);
             return desk(
                 [id] {
                     ItemRecord read = LFGetTheFoundItem(id).value_or(ItemView()).record;
                     return [read](const QString& location) mutable {
                         read.storedLocation = location;
                         StoreStatus status;
                         // What the function returns is ignored. The status carries both the
                         // success and the error, and the error is needed to tell Changed from
                         // Failed.
                         LFUpdateFoundItem(read, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT StoredLocation FROM LostAndFound WHERE ItemID = ?"), id);
         }},
        {"LFUpdateLostItem", "lostfound/LostFoundStore.cpp",
         [] {
             ItemRecord item;
             item.itemText = QStringLiteral("Watch");
             // A lost item has an owner, so the case gives a last name besides the description;
             // the city is the field left for the saves to change.
             item.lastName = QStringLiteral("Owner");
             const qint32 id = LFInsertLostItem(item);
             return desk(
                 [id] {
                     ItemRecord read = LFGetTheLostItem(id).value_or(ItemView()).record;
                     return [read](const QString& city) mutable {
                         read.city = city;
                         StoreStatus status;
                         LFUpdateLostItem(read, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT City FROM LostAndFound WHERE ItemID = ?"), id);
         }},
        {"UpdateItem", "rentals/RentalItemStore.cpp",
         [] {
             // The last number is the count on hand, 10 here. This case changes only the name; how
             // the count behaves on a save has a test of its own further down.
             const qint32 id = InsertItem({0, StuffKind::Inventory, QStringLiteral("Games"), QStringLiteral("Chess"),
                                           QStringLiteral("1"), 0, 0, 2, 10},
                                          nullptr)
                                   .value_or(0);
             return desk(
                 [] {
                     // Takes the first inventory item listed, so it relies on this case's item
                     // being the only inventory item in the test's database.
                     const RentalItem read = GetRentalItems(StuffKind::Inventory, nullptr).value(0).item;
                     return [read](const QString& name) {
                         RentalItem item = read;
                         item.itemName = name;
                         StoreStatus status;
                         UpdateItem(item, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT ItemName FROM Stuff WHERE StuffID = ?"), id);
         }},
        {"UpdateRCRentalText", "rentals/RentalTexts.cpp",
         [] {
             // There is no text for category 21 yet and so no version to compare, which the empty
             // optional says. This first call stores the text; the read below then fills in the
             // version of the stored row.
             std::optional<qint32> none;
             EXPECT_TRUE(UpdateRCRentalText(21, none, QStringLiteral("Return by noon"), nullptr));
             return desk(
                 [] {
                     std::optional<qint32> version;
                     // Only the version is kept from this read. The text it returns is not needed,
                     // as the save replaces the whole text.
                     GetRentalConfText(21, &version);
                     return [version](const QString& text) mutable {
                         StoreStatus status;
                         UpdateRCRentalText(21, version, text, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT RentConf1 FROM RentalCT WHERE CategoryID = ?"), 21);
         }},
        {"SaveTaskMaster", "quickviewer/TaskMasterStore.cpp",
         [] {
             TaskMaster task;
             task.recurrence = kRecurDaily;
             task.category = QStringLiteral("Lobby");
             task.description = QStringLiteral("Check flowers");
             // The recurrence is put in its stored form by the same function the store's callers
             // use, with a kind that matches the task's recurrence field.
             task.when = EncodeRecurrence(kRecurDaily, QString(), 0, 0);
             // SaveTaskMaster serves for new tasks and for changes alike. A task that has not been
             // stored gets a row and a key here; the closure below passes the task as read, with
             // its key and version, and so takes the path that compares versions.
             const qint32 id = SaveTaskMaster(task).value_or(0);
             return desk(
                 [] {
                     const TaskMaster read = GetTaskMasters().value_or(QList<TaskMaster>()).value(0);
                     return [read](const QString& description) {
                         TaskMaster task = read;
                         task.description = description;
                         StoreStatus status;
                         SaveTaskMaster(task, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT Description FROM TaskMaster WHERE MasterID = ?"), id);
         }},
        {"UpdateQVCategory", "quickviewer/QVCategoryStore.cpp",
         [] {
             QVCategoryRecord category;
             category.name = QStringLiteral("Taxis");
             // Labels count from 0 in the record and from 1 in the table: labels[0] is the column
             // Label1, which is read back below.
             category.labels[0] = QStringLiteral("Company");
             const qint32 id = InsertQVCategory(category).value_or(0);
             return desk(
                 [id] {
                     const QVCategoryRecord read = GetQVCategory(id).value_or(QVCategoryRecord());
                     return [read](const QString& label) {
                         QVCategoryRecord category = read;
                         category.labels[0] = label;
                         StoreStatus status;
                         UpdateQVCategory(category, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT Label1 FROM QVCategory WHERE QVCategoryID = ?"), id);
         }},
        {"UpdateQVData", "quickviewer/QVCategoryStore.cpp",
         [] {
             QVCategoryRecord category;
             category.name = QStringLiteral("Florists");
             const qint32 categoryId = InsertQVCategory(category).value_or(0);
             // The data row needs a category to belong to, so one is stored first. The comparison
             // with Saved makes a refused insert show here and not at the lookup of the key.
             EXPECT_EQ(InsertQVData(categoryId, {QStringLiteral("Rose & Co")}), QVDataSave::Saved);
             const qint32 id = idOf(QStringLiteral("SELECT MAX(QVDataID) FROM QVData"));
             return desk(
                 [categoryId] {
                     const QVDataRow read = GetQVDataByCategory(categoryId).value_or(QList<QVDataRow>()).value(0);
                     return [read](const QString& value) {
                         StoreStatus status;
                         // The labels' values go in as a list, of which only the first is given;
                         // it lands in Label1Data, the column read back.
                         UpdateQVData(read.id, read.rowVersion, {value}, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT Label1Data FROM QVData WHERE QVDataID = ?"), id);
         }},
        {"UpdateNote", "quickviewer/DiaryStore.cpp",
         [] {
             const QDate day(2030, 5, 1);
             // The function takes a list of days and can store several notes; with a single day
             // the newest note is the one meant.
             EXPECT_TRUE(InsertDatedNotes({day}, QStringLiteral("Sweep Desk"), 1, QString(), false,
                                          QStringLiteral("Order cake")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(NoteID) FROM DayNotes"));
             return desk(
                 [day] {
                     const DayNoteRow read = GetNotes(day, QString()).value_or(QList<DayNoteRow>()).value(0);
                     return [read](const QString& text) {
                         StoreStatus status;
                         // The note's text is the only thing changed; the optional argument is
                         // left empty and the flag is false, as it was when the note was stored.
                         UpdateNote(read.noteId, read.rowVersion, text, std::nullopt, false, &status);
                         return outcomeOf(status);
                     };
                 },
                 QStringLiteral("SELECT NoteText FROM DayNotes WHERE NoteID = ?"), id);
         }},
        {"UpdateContact", "contacts/ContactStore.cpp",
         [] {
             ContactRecord contact;
             contact.contactName = QStringLiteral("Harbour Grill");
             contact.address = QStringLiteral("1 Quay");
             contact.otRestaurantId = QStringLiteral("0");
             const qint32 id = InsertContact(contact).value_or(0);
             return desk(
                 [id] {
                     ContactRecord read = GetTheContact(id).value_or(ContactRecord());
                     return [read](const QString& address) mutable {
                         read.address = address;
                         QSqlError failure;
                         // The contact's number is passed beside the record. Both come from the
                         // same read, so they cannot name different contacts.
                         return outcomeOf(UpdateContact(read.contactId, read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT Address FROM Contact WHERE ContactId = ?"), id);
         }},
        {"UpdateContactData", "contacts/ContactStore.cpp",
         [] {
             // A value is stored under a contact and a type, so the type must exist first. Its
             // name differs from the one in the UpdateType case because both cases run in the same
             // database.
             EXPECT_TRUE(InsertType(QStringLiteral("Fax"), QStringLiteral("10"), QStringLiteral("T")));
             const qint32 type = idOf(QStringLiteral("SELECT TypeID FROM ContactType WHERE ContactType = 'Fax'"));
             EXPECT_TRUE(InsertContactData(31, type, QStringLiteral("555-0101"), false));
             // Built by hand because the row has a key of two parts, contact and type, while
             // desk() binds only one. The table's name stays empty, so on a server the busy test
             // leaves this case out.
             return Desk{[type] {
                             const ContactValue read = GetCurrentContactValue(31, type);
                             return [type, read](const QString& value) {
                                 QSqlError failure;
                                 return outcomeOf(UpdateContactData(31, type, read.rowVersion, value, false, &failure),
                                                  failure);
                             };
                         },
                         [type] {
                             // The contact's number is written into the SQL, so it must be changed
                             // together with the 31 in the insert, the read and the save.
                             return cell(QStringLiteral(
                                             "SELECT ContactData FROM ContactData WHERE ContactID = 31 AND TypeID = ?"),
                                         {type});
                         }};
         }},
        {"UpdateType", "contacts/ContactTypeStore.cpp",
         [] {
             EXPECT_TRUE(InsertType(QStringLiteral("Pager"), QStringLiteral("20"), QStringLiteral("O")));
             const qint32 id = idOf(QStringLiteral("SELECT TypeID FROM ContactType WHERE ContactType = 'Pager'"));
             return desk(
                 [id] {
                     ContactTypeRow read;
                     for (const ContactTypeRow& type : GetContactTypes().value_or(QList<ContactTypeRow>()))
                         read = type.typeId == id ? type : read;
                     return [read](const QString& description) {
                         QSqlError failure;
                         // The name of the type is what changes. The sequence is read as a number
                         // but saved as text, hence the conversion; the kind of type goes back as
                         // read.
                         return outcomeOf(UpdateType(read.typeId, read.rowVersion, description,
                                                     QString::number(read.sequence), read.typeOfType, &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT ContactType FROM ContactType WHERE TypeID = ?"), id);
         }},
        {"UpdateTickler", "contacts/TicklerStore.cpp",
         [] {
             const TicklerOwner owner{QLatin1Char('C'), 41};
             EXPECT_TRUE(InsertTickler(owner, QDate(2030, 5, 1), QDate(2030, 5, 9), QStringLiteral("1111111"),
                                       QStringLiteral("Closed for a wedding")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(TicklerID) FROM TicklerNotes"));
             return desk(
                 [owner] {
                     const TicklerRow read = GetTicklers(owner).value_or(QList<TicklerRow>()).value(0);
                     return [read](const QString& message) {
                         QSqlError failure;
                         // The dates and the day string are repeated as they were stored above, so
                         // only the message differs. Key and version come from the read.
                         return outcomeOf(UpdateTickler(read.ticklerId, read.rowVersion, QDate(2030, 5, 1),
                                                        QDate(2030, 5, 9), QStringLiteral("1111111"), message,
                                                        &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT TMessage FROM TicklerNotes WHERE TicklerID = ?"), id);
         }},
        {"UpdateCDocument", "common/DocumentLinks.cpp",
         [] {
             const DocumentOwner owner{QStringLiteral("G"), 51};
             EXPECT_EQ(InsertCDocument(owner, QStringLiteral("Menu"), QStringLiteral("/docs/menu.pdf")), 0);
             const qint32 id = idOf(QStringLiteral("SELECT MAX(DocumentID) FROM ContactDocs"));
             struct Listed : DocumentGrid
             {
                 DocumentLink link;
                 void ClearDocuments() override {}
                 void AddDocument(const DocumentLink& added) override { link = added; }
             };
             return desk(
                 [owner] {
                     Listed listed;
                     GetCDocuments(listed, owner);
                     // The link is copied out of the grid into the Save, as the grid itself ends
                     // with this read.
                     return [owner, read = listed.link](const QString& description) {
                         const qint32 number =
                             UpdateCDocument(owner, read.documentId, read.rowVersion, description, read.location);
                         // This store reports by number: 0 is saved, and the number of
                         // RecordChangedError means the row had moved on. The error itself is not
                         // handed out, so lastFailure stays as it was, and in the busy test the
                         // message must then come from the box.
                         return number == 0                                       ? Outcome::Saved
                                : number == Db::errorNumber(RecordChangedError()) ? Outcome::Changed
                                                                                  : Outcome::Failed;
                     };
                 },
                 QStringLiteral("SELECT Description FROM ContactDocs WHERE DocumentID = ?"), id);
         }},
        {"UpdateGroup", "groups/GroupStore.cpp",
         [] {
             GroupRecord group;
             group.groupName = QStringLiteral("Harbour Gala");
             group.arrivalDate = QDate(2030, 5, 1);
             group.departureDate = QDate(2030, 5, 3);
             const qint32 id = InsertGroup(group).value_or(0);
             return desk(
                 [id, group] {
                     // The group comes back as a row of texts, of which only the version is used.
                     // The other fields are those the case stored, which is sound because the
                     // saves change nothing but the notes.
                     const QStringList row = GetGroupRow(id).value_or(QStringList());
                     GroupRecord read = group;
                     read.groupId = id;
                     read.rowVersion = row.value(GroupListColumn::RowVersion).toInt();
                     return [read](const QString& notes) mutable {
                         read.notes = notes;
                         QSqlError failure;
                         return outcomeOf(UpdateGroup(read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT Notes FROM GroupName WHERE GroupID = ?"), id);
         }},
        {"UpdateGroupScheduleEntry", "groups/GroupSchedule.cpp",
         [] {
             // The leading 0 is the key of an entry not stored yet, and 61 the group it belongs
             // to. The closure below starts from this entry and puts in the real key and the
             // version.
             GroupScheduleEntry entry{0,
                                      61,
                                      QDate(2030, 5, 1),
                                      QStringLiteral("09:00"),
                                      QStringLiteral("10:00"),
                                      QStringLiteral("Breakfast"),
                                      QStringLiteral("Terrace")};
             EXPECT_TRUE(InsertGroupScheduleEntry(entry));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(GroupScheduleID) FROM GroupSchedule"));
             return desk(
                 [entry] {
                     const QStringList row = GetGroupSchedule(61).value_or(QList<QStringList>()).value(0);
                     GroupScheduleEntry read = entry;
                     // Both numbers are taken from the listed row by their column constants, so a
                     // new column in the list does not disturb the case. With an empty list both
                     // become 0.
                     read.groupScheduleId = row.value(GroupScheduleColumn::Id).toInt();
                     read.rowVersion = row.value(GroupScheduleColumn::RowVersion).toInt();
                     return [read](const QString& name) mutable {
                         read.meetingName = name;
                         QSqlError failure;
                         return outcomeOf(UpdateGroupScheduleEntry(read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT MeetingName FROM GroupSchedule WHERE GroupScheduleID = ?"), id);
         }},
        {"UpdateGroupLog", "groups/GroupLogStore.cpp",
         [] {
             GroupLogTemplate entry;
             entry.groupId = 62;
             entry.logName = QStringLiteral("Welcome");
             entry.entryType = QStringLiteral("Dining");
             entry.referDate = QDate(2030, 5, 1);
             entry.text = QStringLiteral("Party Size 40");
             const qint32 id = InsertGroupLog(entry).value_or(0);
             return desk(
                 [id] {
                     // The template is read as a whole record, version included, so only the name
                     // has to be set before the save.
                     GroupLogTemplate read = GetGroupLog(id).value_or(GroupLogTemplate());
                     return [read](const QString& name) mutable {
                         read.logName = name;
                         QSqlError failure;
                         return outcomeOf(UpdateGroupLog(read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT LogName FROM GroupLog WHERE GroupLogID = ?"), id);
         }},
        {"UpdateConcierge", "staff/StaffAccountStore.cpp",
         [] {
             StaffAccount account;
             account.name = QStringLiteral("Cy Night");
             account.initials = QStringLiteral("CN");
             account.userProfile = QStringLiteral("cynight");
             account.jobTitle = QStringLiteral("Concierge");
             EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
             // InsertConcierge returns only a result; the new key is written into the account
             // passed to it, which is why the account is not const and its number is read after
             // the call.
             const qint32 id = account.conciergeId;
             return desk(
                 [id] {
                     StaffAccount read = GetConciergeInformation(id).value_or(StaffAccount());
                     return [read](const QString& title) mutable {
                         read.jobTitle = title;
                         // UpdateConcierge shares no error with its caller. Its result already
                         // tells a changed record from a failure, and lastFailure is left alone.
                         const StaffResult result = UpdateConcierge(read);
                         return result == StaffResult::Done      ? Outcome::Saved
                                : result == StaffResult::Changed ? Outcome::Changed
                                                                 : Outcome::Failed;
                     };
                 },
                 QStringLiteral("SELECT JobTitle FROM Zedodidur WHERE ConciergeID = ?"), id);
         }},
        {"SaveLanguageSkills", "staff/StaffSchedule.cpp",
         [] {
             StaffAccount account;
             account.name = QStringLiteral("Di Day");
             account.initials = QStringLiteral("DD");
             account.userProfile = QStringLiteral("diday");
             EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
             const qint32 id = account.conciergeId;
             return desk(
                 [id] {
                     // The schedule is read by a function of its own, yet the field read back
                     // stands in the same table as the account's, Zedodidur. The version compared
                     // is the one this read returned.
                     const StaffSchedule read = GetVazuzedavUdarL(id).value_or(StaffSchedule());
                     return [id, read](const QString& hours) {
                         QSqlError failure;
                         // The languages go back as read and the hours are the field under test.
                         return outcomeOf(SaveLanguageSkills(id, read.rowVersion, read.languages,
                                                             QStringLiteral("1111100"), hours, &failure),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT HoursShift FROM Zedodidur WHERE ConciergeID = ?"), id);
         }},
        {"SaveCategoryGrants", "staff/CategoryGrants.cpp",
         [] {
             StaffAccount account;
             account.name = QStringLiteral("Ed Eve");
             account.initials = QStringLiteral("EE");
             account.userProfile = QStringLiteral("edeve");
             EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
             const qint32 id = account.conciergeId;
             // Grants are a set and not one column, so the Desk is built by hand and names no
             // table. The version handed to the save is the one read with the staff member's
             // schedule, so that one number guards the whole set.
             return Desk{[id] {
                             const StaffSchedule read = GetVazuzedavUdarL(id).value_or(StaffSchedule());
                             return [id, read](const QString& category) {
                                 const GrantSave saved =
                                     SaveCategoryGrants(id, read.rowVersion, kLogbookGrant, false, {category});
                                 return saved == GrantSave::Saved     ? Outcome::Saved
                                        : saved == GrantSave::Changed ? Outcome::Changed
                                                                      : Outcome::Failed;
                             };
                         },
                         [id] {
                             // The grants are joined with commas to compare them as one text.
                             // After the other desk's save this gives "Other desk"; a stale save
                             // that added its grant would give "Other desk,Stale desk" or the
                             // like, and one that replaced the set "Stale desk".
                             return GetCategoryGrants(id, kLogbookGrant, QString())
                                 .value_or(QStringList())
                                 .join(QLatin1Char(','));
                         }};
         }},
        {"UpdateVazuzedavUdar", "staff/RightsRows.cpp",
         [] {
             StaffAccount account;
             account.name = QStringLiteral("Fay Fern");
             account.initials = QStringLiteral("FF");
             account.userProfile = QStringLiteral("fayfern");
             EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
             const qint32 id = account.conciergeId;
             return desk(
                 [id] {
                     const RightsRow read = GetVazuzedavUdarT(id).value_or(RightsRow());
                     return [id, read](const QString& others) {
                         // All the rights strings are saved in one call, so the row as read is
                         // copied and a single string replaced. The SQL below reads back just the
                         // first three characters of that string, which is why the values for this
                         // case are three characters long.
                         QStringList strings = read.strings;
                         strings[RightsIndex::Others] = others;
                         QSqlError failure;
                         return outcomeOf(UpdateVazuzedavUdar(id, read.rowVersion, strings, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT SUBSTR(Others, 1, 3) FROM VazuzedavUdar WHERE ConciergeID = ?"), id);
         }},
        {"UpdateCategoryFlags", "logbook/CategoryChanges.cpp",
         [] {
             // What the insert returns is not looked at; if the category were missing, the lookup
             // of its number on the next line would report it.
             InsertCategory(QStringLiteral("Tours"));
             const qint32 id = idOf(QStringLiteral("SELECT LogTypeID FROM LogType WHERE LogType = 'Tours'"));
             return desk(
                 [id] {
                     const LogTypeSettings read = GetLogTypeSettings(id).value_or(LogTypeSettings());
                     return [id, read](const QString& dayLogs) {
                         // Filled by position, with the version last. The other flags go back as
                         // read, and the value arrives as text and is turned into a number, so
                         // this case needs numbers for its values: a word would become 0.
                         CategoryFlags flags{id,
                                             QString(),
                                             QString(),
                                             read.restricted,
                                             read.isReserved,
                                             read.dnpItinerary,
                                             read.readOnly,
                                             dayLogs.toInt(),
                                             read.rowVersion};
                         QSqlError failure;
                         return outcomeOf(UpdateCategoryFlags(flags, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT DayLogs FROM LogType WHERE LogTypeID = ?"), id);
         }},
        {"SaveDEForm", "logbook/DEFormStore.cpp",
         [] {
             DEFormSettings settings;
             settings.logTypeId = 71;
             settings.fontName = QStringLiteral("Arial");
             settings.fontSize = QStringLiteral("10");
             // A form number of 0 asks for a new form, and the return value is its key. The same
             // function is called with that key below to change the form.
             const qint32 id = SaveDEForm(0, settings, {QStringLiteral("Time:")});
             return desk(
                 [id] {
                     StoredDEForm read = GetDEForm(71).value_or(StoredDEForm());
                     return [id, read](const QString& size) mutable {
                         read.settings.fontSize = size;
                         QSqlError failure;
                         // SaveDEForm returns the form's number, or 0 when nothing was saved, so
                         // the comparison with 0 turns it into the yes or no outcomeOf expects.
                         return outcomeOf(SaveDEForm(id, read.settings, read.lines, &failure) != 0, failure);
                     };
                 },
                 QStringLiteral("SELECT FontSize FROM DEFormS WHERE DEFormSID = ?"), id);
         }},
        {"UpdateResType", "reservations/ResTypeStore.cpp",
         [] {
             ResTypeRecord type;
             type.category = QStringLiteral("Spa");
             type.typeOfList = kItemList;
             EXPECT_TRUE(InsertResType(type).ok());
             const qint32 id = idOf(QStringLiteral("SELECT ResTypeID FROM ResType WHERE Category = 'Spa'"));
             return desk(
                 [id] {
                     ResTypeRecord read = GetResType(id, nullptr).value_or(ResTypeRecord());
                     return [read](const QString& header) mutable {
                         read.columnHeader = header;
                         // The call returns more than a status, so the status is taken out and
                         // goes through the template. The empty braces mean that no further
                         // changes come with the record.
                         return outcomeOf(UpdateResType(read, {}).status);
                     };
                 },
                 QStringLiteral("SELECT ColumnHeader FROM ResType WHERE ResTypeID = ?"), id);
         }},
        {"UpdateResItem", "reservations/ResTypeStore.cpp",
         [] {
             EXPECT_TRUE(InsertResItem(81, 10, QStringLiteral("Court 1")).ok());
             const qint32 id = idOf(QStringLiteral("SELECT MAX(ResItemID) FROM ResItem"));
             return desk(
                 [] {
                     const ResItemRow read = GetResItem(81, nullptr).value(0);
                     return [read](const QString& name) {
                         return outcomeOf(
                             UpdateResItem(read.id, read.rowVersion, 81, kItemList, read.name, name, read.sequence));
                     };
                 },
                 QStringLiteral("SELECT ItemName FROM ResItem WHERE ResItemID = ?"), id);
         }},
        {"UpdateTimedService", "timedservices/TimedServiceStore.cpp",
         [] {
             // The booking is written by plain SQL, so the case needs no category, service,
             // provider or location of its own: their numbers are all 0. The confirmation is the
             // field the saves change.
             EXPECT_TRUE(
                 Sql::exec(Db::main(), QStringLiteral("INSERT INTO TimedService (CategoryID, ServicesID, ProviderID, "
                                                      "LocationID, LogbookID, ProfileID, Duration, Gratuity, Price, "
                                                      "LastName, FirstName, ReferDate, ReferTime, Confirmation) VALUES "
                                                      "(0, 0, 0, 0, 0, 0, 30, 0, 0, 'Guest', 'Ann', '2030/05/01', "
                                                      "'10:00 AM', 'C-1')")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(TimedServiceID) FROM TimedService"));
             return desk(
                 [id] {
                     BookingDraft read = GetTimedService(id).value_or(StoredBooking()).booking;
                     return [read](const QString& confirmation) mutable {
                         read.confirmation = confirmation;
                         // As with a logbook entry, the save's stamp is taken at the moment of
                         // saving and not at the read.
                         return outcomeOf(UpdateTimedService(read, 0, CurrentSaveStamp()).status);
                     };
                 },
                 QStringLiteral("SELECT Confirmation FROM TimedService WHERE TimedServiceID = ?"), id);
         }},
        {"UpdateProvider", "timedservices/ProviderStore.cpp",
         [] {
             ProviderRecord provider;
             provider.name = QStringLiteral("Gia");
             const qint32 id = InsertProvider(provider).id;
             return desk(
                 [id] {
                     // The provider's own record is one part of what is read for its window; the
                     // save takes that part only.
                     ProviderRecord read = GetProviderData(id).value_or(ProviderData()).provider;
                     return [read](const QString& name) mutable {
                         read.name = name;
                         return outcomeOf(UpdateProvider(read));
                     };
                 },
                 QStringLiteral("SELECT ProviderName FROM Providers WHERE ProvidersID = ?"), id);
         }},
        {"UpdateService", "timedservices/ServiceStore.cpp",
         [] {
             const qint32 id = InsertService({0, QStringLiteral("Facial"), 0, 0, 40, 30}).id;
             return desk(
                 [id] {
                     ServiceRecord read;
                     // Services are read through the list used for editing and picked by number;
                     // each row wraps the service's record with what the list shows beside it.
                     for (const ServiceListRow& row : GetServicesForEdit())
                         read = row.service.serviceId == id ? row.service : read;
                     return [read](const QString& name) mutable {
                         read.name = name;
                         return outcomeOf(UpdateService(read));
                     };
                 },
                 QStringLiteral("SELECT ServiceName FROM Services WHERE ServicesID = ?"), id);
         }},
        {"UpdateProviderSchedule", "timedservices/ScheduleStore.cpp",
         [] {
             // Ends on 2 May, so each of the three end dates written later differs from what is
             // stored first.
             const qint32 id = InsertProviderSchedule(91, QDate(2030, 5, 1), QDate(2030, 5, 2), WeekSchedule()).id;
             return desk(
                 [id] {
                     const ScheduleDetail read = GetProviderScheduleDetail(id).value_or(ScheduleDetail());
                     // The value is the end date as ISO text, which is turned into a date for the
                     // store. The SQL below replaces the slashes of the stored form by dashes, so
                     // 2030/05/05 in the table compares equal to 2030-05-05.
                     return [id, read](const QString& through) {
                         return outcomeOf(UpdateProviderSchedule(id, read.rowVersion, 91, QDate(2030, 5, 1),
                                                                 QDate::fromString(through, Qt::ISODate), read.week));
                     };
                 },
                 QStringLiteral("SELECT REPLACE(EndDate, '/', '-') FROM ProviderSchedule WHERE PScheduleID = ?"), id);
         }},
        {"UpdateTSLogLink", "timedservices/TSLogLinks.cpp",
         [] {
             TSLogLink link;
             link.categoryId = 92;
             link.categoryName = QStringLiteral("Massage");
             link.logType = QStringLiteral("Spa");
             const qint32 id = InsertTSLogLink(link).id;
             return desk(
                 [] {
                     // The link is found by its category number, 92, and not by its own key, as
                     // its window does not know that key. The table IFTranslate also holds the
                     // mappings of the next case.
                     TSLogLink read = GetTSLogLink(92).value_or(TSLogLink());
                     return [read](const QString& logType) mutable {
                         read.logType = logType;
                         return outcomeOf(UpdateTSLogLink(read));
                     };
                 },
                 QStringLiteral("SELECT LogType FROM IFTranslate WHERE IFTranslateID = ?"), id);
         }},
        {"UpdateInterfaceTranslation", "interfaces/InterfaceTranslations.cpp",
         [] {
             IFTranslation mapping;
             mapping.typeOfInterface = QStringLiteral("Web Interface");
             mapping.typeOfRequest = QStringLiteral("Dinner");
             mapping.logType = QStringLiteral("Dining");
             const qint32 id = InsertInterfaceTranslation(mapping).value_or(0);
             return desk(
                 [id] {
                     IFTranslation read = GetIFCategory(id).value_or(IFTranslation());
                     // The key is passed beside the mapping, as the store takes both; the field
                     // changed is the request's name.
                     return [id, read](const QString& request) mutable {
                         read.typeOfRequest = request;
                         QSqlError failure;
                         return outcomeOf(UpdateInterfaceTranslation(id, read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT TypeOfRequest FROM IFTranslate WHERE IFTranslateID = ?"), id);
         }},
        {"SaveOdsBilling", "interfaces/OdsLimoStore.cpp",
         [] {
             // A variable and not a constant, because SaveOdsBilling writes the new key back into
             // it; the value after the call is the key of the row read back below.
             qint16 id = 0;
             EXPECT_EQ(SaveOdsBilling(id, 0, QStringLiteral("12"), QStringLiteral("Airport run"), true),
                       OdsSaveResult::Saved);
             return desk(
                 [] {
                     QList<OdsBillingCode> codes;
                     GetOdsBillingCodes(codes);
                     const OdsBillingCode read = codes.value(0);
                     return [read](const QString& description) {
                         // The key needs a changeable variable for the call, and the captured code
                         // is const in this closure.
                         qint16 code = read.ID;
                         const OdsSaveResult saved =
                             SaveOdsBilling(code, read.rowVersion, read.OdsCode, description, false);
                         return saved == OdsSaveResult::Saved     ? Outcome::Saved
                                : saved == OdsSaveResult::Changed ? Outcome::Changed
                                                                  : Outcome::Failed;
                     };
                 },
                 QStringLiteral("SELECT Description FROM OdsLimoBillCodes WHERE ID = ?"), id);
         }},
        {"SaveOdsMappings", "interfaces/OdsLimoStore.cpp",
         [] {
             EXPECT_TRUE(
                 Sql::exec(Db::main(), QStringLiteral("INSERT INTO OdsLimoMapping (OdsElement, OdsElementShort, "
                                                      "QrElementID, LogbookCategoryID, Required) VALUES "
                                                      "('Pick-up time', 'ptime', 0, 0, 1)")));
             const qint32 id = idOf(QStringLiteral("SELECT MAX(ID) FROM OdsLimoMapping"));
             return desk(
                 [] {
                     QList<OdsMapping> read;
                     LoadOdsLabels(read);
                     return [read](const QString& element) mutable {
                         // The labels are saved as one list, so the value is set in each row of
                         // it. The row read back by its number then shows the value wherever it
                         // stands in the list.
                         for (OdsMapping& row : read)
                             row.QrElementID = element.toInt();
                         QSqlError failure;
                         return outcomeOf(SaveOdsMappings(read, &failure), failure);
                     };
                 },
                 QStringLiteral("SELECT QrElementID FROM OdsLimoMapping WHERE ID = ?"), id);
         }},
        {"UpdateNewsBook", "messages/NewsBook.cpp",
         [] {
             // This case stores nothing itself and works on item 3 of the news book as the test
             // database holds it.
             return desk(
                 [] {
                     const NewsLine read = GetNewsItem(3).value_or(NewsLine());
                     return [read](const QString& note) {
                         QSqlError failure;
                         // UpdateNewsBook returns an optional; having a value means the item was
                         // saved, and the error tells the rest.
                         return outcomeOf(UpdateNewsBook(3, read.rowVersion, note, 0, false, &failure).has_value(),
                                          failure);
                     };
                 },
                 QStringLiteral("SELECT NewsItem FROM NewsBook WHERE NewsBookID = ?"), 3);
         }},
        {"UpdateRWDefaults", "reportwriter/ReportWriterDefaults.cpp",
         [] {
             RWDefault selection;
             selection.definition = QStringLiteral("Open dining");
             selection.category = QStringLiteral("Dining");
             const qint32 id = InsertRWDefaults(selection);
             // GetRWDefault hands what it reads to its target piece by piece. Only loadEditExtras
             // receives the whole selection, so this target keeps that one and lets the other
             // calls pass.
             struct Loaded : RWDefaultTarget
             {
                 RWDefault selection;
                 void loadCategory(const QString&) override {}
                 void loadLabel(int, const QString&) override {}
                 void loadStaff(const QString&) override {}
                 void loadChecks(bool, bool) override {}
                 void loadStatus(int) override {}
                 void loadWhichDate(int) override {}
                 void loadEditExtras(const RWDefault& read) override { selection = read; }
             };
             return desk(
                 [id] {
                     Loaded loaded;
                     GetRWDefault(loaded, RWDefaultMode::Edit, id);
                     return [read = loaded.selection](const QString& definition) mutable {
                         read.definition = definition;
                         // The selection saved is the one captured when it was read, so its
                         // version and its key belong together.
                         const RWDefaultSave saved = UpdateRWDefaults(read);
                         return saved == RWDefaultSave::Saved     ? Outcome::Saved
                                : saved == RWDefaultSave::Changed ? Outcome::Changed
                                                                  : Outcome::Failed;
                     };
                 },
                 QStringLiteral("SELECT Definition FROM RWDefaults WHERE DefaultID = ?"), id);
         }},
        {"SaveExportDefinition", "export/ExportDefinitions.cpp",
         [] {
             const qint32 id = CreateExportDefinition(QStringLiteral("Arrivals"));
             ExportCriteria criteria;
             criteria.profileTypes = {1};
             // The definition has just been created, and the save is given version 0 for it. The
             // criteria are stored so that the reads below have a profile type to find.
             EXPECT_EQ(SaveExportDefinition(id, 0, criteria, QString()), DefinitionSave::Saved);
             return Desk{
                 [id] {
                     ExportKnownKeys known;
                     // Lists each profile type the steps write: 1, 2 and 3. A value added for this
                     // case in valuesFor belongs here and in the second list below as well.
                     known.profileTypes = {1, 2, 3};
                     const LoadedExportDefinition read =
                         LoadExportDefinition(id, QStringLiteral("Arrivals"), known).value_or(LoadedExportDefinition());
                     return [id, read](const QString& type) {
                         ExportCriteria criteria = read.criteria;
                         criteria.profileTypes = {type.toInt()};
                         const DefinitionSave saved = SaveExportDefinition(id, read.rowVersion, criteria, QString());
                         return saved == DefinitionSave::Saved     ? Outcome::Saved
                                : saved == DefinitionSave::Changed ? Outcome::Changed
                                                                   : Outcome::Failed;
                     };
                 },
                 [id] {
                     // The criteria are not a plain column, so the stored value is read back
                     // through the same loader the window uses, and no table is named for the busy
                     // test to lock.
                     ExportKnownKeys known;
                     known.profileTypes = {1, 2, 3};
                     const auto loaded = LoadExportDefinition(id, QStringLiteral("Arrivals"), known);
                     return loaded ? QString::number(loaded->criteria.profileTypes.value(0)) : QString();
                 }};
         }},
    };
}

// The value each step writes; numbers where the field holds one.
struct Values
{
    // Written by the other desk between the read and the stale save; the busy test does not use
    // it.
    QString other;
    // Written by the save that must be refused. It has to differ from the value before it, or a
    // write that went through would leave no trace in the comparison.
    QString stale;
    // Written after a fresh read, to show that the refusal did not leave the record or the session
    // unable to save. It must differ from 'other' for the same reason.
    QString again;
};

// Gives the texts at the end to a case that has no line of its own. A case whose field holds a
// number, a date or a fixed form must be added here, because the stored value is compared with the
// text written: a word saved into a number column would come back as 0.
Values valuesFor(const char* store)
{
    const QString name = QLatin1String(store);
    if (name == QLatin1String("UpdateCategoryFlags") || name == QLatin1String("SaveOdsMappings"))
        return {QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("9")};
    // The definition is made with type 1, the other desk writes 2 and the fresh save goes back to
    // 1. The three values stay within the types the loader is told about.
    if (name == QLatin1String("SaveExportDefinition"))
        return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    if (name == QLatin1String("UpdateVazuzedavUdar"))
        return {QStringLiteral("010"), QStringLiteral("101"), QStringLiteral("111")};
    // None of the three end dates lies before the schedule's start on 1 May, so the store has no
    // reason of its own to refuse the period.
    if (name == QLatin1String("UpdateProviderSchedule"))
        return {QStringLiteral("2030-05-05"), QStringLiteral("2030-05-03"), QStringLiteral("2030-05-07")};
    return {QStringLiteral("Other desk"), QStringLiteral("Stale desk"), QStringLiteral("Read again")};
}

// Each case runs the same course: read, let another session read and save, then save the old copy.
// The outcome and the stored value are checked separately, because a store could report the change
// and still have written, or write nothing and not say why.
TEST_P(StaleSaveSweepTest, ASaveOfARecordChangedAtAnotherDeskSinceItWasReadWritesNothingAndSaysSo)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.store);
        const Values values = valuesFor(c.store);
        const Desk record = c.make();
        // Must come before the other desk's scope. Read any later, the copy would carry the new
        // version and its save would rightly succeed.
        const Save stale = record.read();
        {
            OtherDesk other;
            // The other desk does its own read, so its copy is current and must save; a failure
            // here would make the rest of the case meaningless.
            EXPECT_EQ(record.read()(values.other), Outcome::Saved);
        }
        // Changed and not just an unsuccessful save: Failed would mean the desk is not told that
        // the record was altered elsewhere.
        EXPECT_EQ(stale(values.stale), Outcome::Changed);
        EXPECT_EQ(record.stored(), values.other) << "the other desk's change stands";
        // Read again, the record saves as usual.
        EXPECT_EQ(record.read()(values.again), Outcome::Saved);
        EXPECT_EQ(record.stored(), values.again);
    }
}

// A save that finds another workstation writing (a connection of its own holding the file's write
// lock on SQLite, the record's table on a server) waits, gives up at the wait's limit (shortened
// here), stores nothing and says another workstation is busy, in its box or in the failure it
// returns, never that the connection was lost; once the other's write ends it saves as usual.
TEST_P(StaleSaveSweepTest, ASaveThatGivesUpWaitingForAnotherWorkstationStoresNothingAndSaysItIsBusy)
{
    // The two kinds of database lock differently: SQLite the whole file, a server only the table
    // named. The statements below follow this flag.
    const bool server = backend() == Backend::Postgres;
    // Some stores report a busy database by a box and not in the error they return, so boxes are
    // allowed here and their texts examined afterwards.
    prompt.allowUnexpected();
    // Each case waits until the limit before it gives up, so with some forty cases the limit
    // decides how long the test takes.
    WriteWait::setLimitMs(150);
    // On the server the wait ends by the session's own lock timeout, given in milliseconds when no
    // unit is named. It applies to this session only, not to the one that holds the lock.
    if (server)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SET lock_timeout TO 150")));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.store);
        const Values values = valuesFor(c.store);
        const Desk record = c.make();
        if (server && record.table.isEmpty())
            continue; // its table is not named: the SQLite run covers it
        // Taken before the lock, as are the record's creation and its read, so the only statement
        // that can meet the lock is the save.
        const QString before = record.stored();
        const Save save = record.read();
        // Cleared at the last moment, so that the texts and the error examined below come from
        // this save and not from storing the record or from an earlier case.
        prompt.clear();
        lastFailure() = QSqlError();
        {
            // A second connection beside the main one, unlike OtherDesk, which replaces the main
            // one. Both have to be open at once for one to wait for the other.
            Db::ScopedConnection other(gConnectString);
            ASSERT_TRUE(other.isOpen()) << other.error().toStdString();
            // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN there would take
            // none until the first write, and the save would go through. On the server the
            // transaction is only the frame for the table lock that follows.
            ASSERT_TRUE(Sql::exec(other.db(), server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
            // The table's name is the sweep's own constant, not anything typed.
            if (server)
                ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("LOCK TABLE ") + record.table +
                                                      QStringLiteral(" IN EXCLUSIVE MODE")));
            // Failed and not Changed: nobody has altered the record, so telling the desk that
            // somebody did would send it to read again for nothing.
            EXPECT_EQ(save(values.stale), Outcome::Failed);
            // Ends the lock before the checks, which read the same table, and before the save that
            // must succeed.
            Sql::exec(other.db(), QStringLiteral("ROLLBACK"));
        }
        EXPECT_EQ(record.stored(), before) << "nothing of the save is stored";
        // Joins the returned error and the boxes, so that the check for a lost connection covers
        // both and a failed check prints what the desk would have been told.
        const QString told = lastFailure().text() + QLatin1Char('\n') + prompt.texts().join(QLatin1Char('\n'));
        // Either way of telling will do: the returned error is a busy one, or exactly one box
        // shows the busy message. Two boxes for one save would fail when the error does not say
        // it.
        EXPECT_TRUE(WriteWait::isBusyText(lastFailure().text()) ||
                    prompt.texts().filter(WriteWait::busyMessage()).size() == 1)
            << told.toStdString();
        // Checked without regard to case, as the word may begin a sentence.
        EXPECT_FALSE(told.contains(QLatin1String("connection"), Qt::CaseInsensitive)) << told.toStdString();
        // The record is read again and saved on the same main connection, which shows that giving
        // up left no transaction or lock behind that would block the next save.
        EXPECT_EQ(record.read()(values.again), Outcome::Saved);
        EXPECT_EQ(record.stored(), values.again);
    }
    WriteWait::setLimitMs(0);
    // The short timeout was set for the session and outlasts the loop, so a longer one is set
    // before the session is used again.
    if (server)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SET lock_timeout TO '10s'")));
}

// The same for a new entry and a new profile: nothing added, the box says another workstation is busy.
TEST_P(StaleSaveSweepTest, ANewRecordThatGivesUpWaitingForAnotherWorkstationIsNotAddedAndSaysItIsBusy)
{
    const bool server = backend() == Backend::Postgres;
    prompt.allowUnexpected();
    WriteWait::setLimitMs(150);
    if (server)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SET lock_timeout TO 150")));
    // Only the two inserts whose table is named here are tried. Each is a closure because it runs
    // twice, once under the lock and once after it.
    const struct
    {
        const char* table;
        std::function<qint32()> insert;
    } inserts[] = {
        {"Logbook",
         [] {
             LogbookEntry entry;
             entry.entryType = QStringLiteral("Dining");
             entry.lastName = QStringLiteral("Guest");
             entry.referDate = QStringLiteral("2030/05/01");
             entry.text = QStringLiteral("Table for two");
             return InsertLogBook(entry, CardInput::none());
         }},
        {"Profile",
         [] {
             ProfileRecord profile;
             profile.firstName = QStringLiteral("Ann");
             profile.lastName = QStringLiteral("Guest");
             return InsertProfile(profile);
         }},
    };
    for (const auto& insert : inserts) {
        SCOPED_TRACE(insert.table);
        // A table name cannot be bound as a value, so it is joined into the SQL; it comes from the
        // list above.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(insert.table);
        const QString before = cell(count, {});
        prompt.clear();
        {
            Db::ScopedConnection other(gConnectString);
            ASSERT_TRUE(other.isOpen()) << other.error().toStdString();
            ASSERT_TRUE(Sql::exec(other.db(), server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
            if (server)
                ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("LOCK TABLE ") + QLatin1String(insert.table) +
                                                      QStringLiteral(" IN EXCLUSIVE MODE")));
            // An insert returns the new key, which is above 0, so anything from 0 down counts as
            // not added.
            EXPECT_LE(insert.insert(), 0);
            Sql::exec(other.db(), QStringLiteral("ROLLBACK"));
        }
        EXPECT_EQ(cell(count, {}), before);
        // The inserts are given nowhere to put an error, so the box is the only way to tell the
        // desk, and there must be exactly one.
        EXPECT_EQ(prompt.texts().filter(WriteWait::busyMessage()).size(), 1)
            << prompt.texts().join(u'\n').toStdString();
        EXPECT_TRUE(prompt.texts().filter(QLatin1String("connection"), Qt::CaseInsensitive).isEmpty());
        // The very same insert succeeds once the lock is gone, so the refusal came from the lock
        // and not from the data. It also leaves a row behind, which is why the count is taken anew
        // for each table.
        EXPECT_GT(insert.insert(), 0);
    }
}

// On Hand changes by what the desk typed, never back to the count it read.
TEST_P(StaleSaveSweepTest, ARentalItemSaveChangesOnHandByTheDifferenceTheDeskMade)
{
    // Starts with 10 on hand, the last number of the item. The two halves below follow this one
    // count through changes made at both desks.
    const qint32 id = InsertItem({0, StuffKind::Inventory, QStringLiteral("Games"), QStringLiteral("Puzzle"),
                                  QStringLiteral("1"), 0, 0, 2, 10},
                                 nullptr)
                          .value_or(0);
    const RentalItem read = GetRentalItems(StuffKind::Inventory, nullptr).value(0).item;
    // Three issued at another desk meanwhile: the count moves, the row version does not.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Stuff SET OnHand = OnHand - 3 WHERE StuffID = ?"), {id}));
    // The renamed copy still holds the 10 it was read with, so the desk's own difference is 0.
    // Three were issued meanwhile, leaving 7, and 7 must remain; a save that wrote the count as
    // read would bring back 10.
    RentalItem renamed = read;
    renamed.itemName = QStringLiteral("Jigsaw");
    StoreStatus status;
    ASSERT_TRUE(UpdateItem(renamed, &status)) << status.error.text().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {id}), QStringLiteral("7"));

    // Read again with 7 on hand, then raised by 5 to 12. One more is issued elsewhere, which
    // leaves 6, and the save adds the difference of 5 to give 11. Writing the typed count would
    // give 12 and lose that issue.
    RentalItem counted = GetRentalItems(StuffKind::Inventory, nullptr).value(0).item;
    counted.onHand += 5; // five found in the store room
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Stuff SET OnHand = OnHand - 1 WHERE StuffID = ?"), {id}));
    ASSERT_TRUE(UpdateItem(counted, &status)) << status.error.text().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {id}), QStringLiteral("11"));
}

// ---- the scan -------------------------------------------------------------------------------

struct Statement
{
    // Relative to src/, in the same form as the paths in the table of cases and the list of other
    // updates, since they are compared as text.
    QString file; // under src/
    // Names a statement by its table and first column only, so an edit further along the statement
    // does not disturb the list. Two statements in one file that begin alike share a key and one
    // entry.
    QString key;  // "UPDATE Table SET FirstColumn", "*" for what the code builds
    bool comparesVersion = false;
    bool movesVersion = false;
};

// Every UPDATE statement under src/: a text constant beginning "UPDATE ", read with the other
// text constants of the same C++ statement and the file's named ones it uses (a statement built
// from pieces is seen whole).
QList<Statement> updateStatements()
{
    // A quoted C++ text, with escaped characters stepped over so that an inner \" does not end it.
    // The capture leaves the quotes out.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    // Finds either a quoted text or a name such as kColumns. The quoted form is tried first, so a
    // name inside a text is taken as part of that text and not looked up.
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"|\b(k[A-Z]\w*)\b)re"));
    // Recognises a named text by its declaration as const QString with a name of k and a capital.
    // One declared in another way is not found and adds nothing to a statement that uses it.
    static const QRegularExpression constant(QStringLiteral(R"(const QString (k[A-Z]\w*)\s*=)"));
    // The column is optional: in "UPDATE GlobalValues SET " followed by a value the code supplies,
    // the table is known and the column is not.
    static const QRegularExpression head(QStringLiteral(R"(^UPDATE\s+(\w+)\s+SET\s+(\w+)?)"));
    QList<Statement> found;
    // Ends with a slash, so cutting its length off a path leaves "logbook/LogbookWriter.cpp"
    // without a leading slash.
    const QString root = QString::fromUtf8(QUORVEL_SOURCE_DIR) + QStringLiteral("/src/");
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // The file's text constants, so that a statement ending in one ("... SET " + kColumns) is
        // read with it.
        QHash<QString, QString> constants;
        // The constants are gathered in a pass of their own before any statement is read, so it
        // does not matter where in the file they stand.
        auto definitions = constant.globalMatch(text);
        while (definitions.hasNext()) {
            const auto definition = definitions.next();
            // The definition is read up to the next semicolon, so a constant's text must not
            // contain one.
            const qsizetype end = text.indexOf(QLatin1Char(';'), definition.capturedEnd());
            QString value;
            auto pieces = literal.globalMatch(text.mid(definition.capturedEnd(), end - definition.capturedEnd()));
            // Adjacent texts are joined as the compiler joins them, so a constant split over
            // several lines is seen as one.
            while (pieces.hasNext())
                value += pieces.next().captured(1);
            constants.insert(definition.captured(1), value);
        }
        // The opening quote is part of the search, so only texts that begin with UPDATE are found,
        // not the word inside a longer text or a comment without quotes. Moving on by one
        // character and not to the semicolon finds a second UPDATE in the same C++ statement, for
        // instance the other branch of a condition.
        for (qsizetype at = text.indexOf(QLatin1String("\"UPDATE ")); at >= 0;
             at = text.indexOf(QLatin1String("\"UPDATE "), at + 1)) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), at);
            QString sql;
            auto pieces = piece.globalMatch(text.mid(at, end - at));
            while (pieces.hasNext()) {
                const auto next = pieces.next();
                // A quoted text is taken as it stands and a name is replaced by its constant. A
                // name that is not a text constant of this file gives an empty string, so other k
                // names in the call do no harm.
                sql += next.hasCaptured(1) ? next.captured(1) : constants.value(next.captured(2));
            }
            const auto parts = head.match(sql);
            Statement statement;
            statement.file = path.mid(root.size());
            // Three forms come out of this: "UPDATE Logbook SET RoomNumber" when table and column
            // are readable, "UPDATE GlobalValues SET *" when the column is supplied by code, and
            // "UPDATE *" when the table is too. The list of other updates uses the same three.
            statement.key = parts.hasMatch()
                                ? QStringLiteral("UPDATE ") + parts.captured(1) + QStringLiteral(" SET ") +
                                      (parts.captured(2).isEmpty() ? QStringLiteral("*") : parts.captured(2))
                                : QStringLiteral("UPDATE *");
            // Two spellings of the comparison count. With COALESCE a null version falls back to
            // the row's own, so such a statement compares only when the caller has a version to
            // give. The texts are matched exactly, so a new spelling must be added here.
            statement.comparesVersion =
                sql.contains(QLatin1String("RowVersion = ?")) || sql.contains(QLatin1String("COALESCE(?, RowVersion)"));
            // Matched as written, spaces included; an UPDATE listed as moving the version must use
            // this form.
            statement.movesVersion = sql.contains(QLatin1String("RowVersion = RowVersion + 1"));
            found.append(statement);
        }
    }
    return found;
}

// One UPDATE outside the sweep, named by file and key as the scan forms them, with the reason it
// needs no stale-save case.
struct OtherUpdate
{
    const char* file;
    const char* key;
    // The scan compares this pointer with kMovesVersion and not the words, so an entry that claims
    // to move the version must use the constant itself. A text written out in its place would not
    // be checked.
    const char* reason;
};

// Why an UPDATE that does not compare a row version needs none. A change of a column that a save
// of a record writes moves that record's version on (it says so in its SQL), so a window holding
// the record open cannot save it back.
const char* const kMovesVersion = "changes a column a record's save writes: moves the row version on";
// Since no save writes these columns back, an older copy in a window cannot undo the change, and
// the version may stay where it is.
const char* const kNotSaved = "changes columns no record's save writes";
const char* const kListName = "renames a list entry; the rename follows through the rows that use it";
const char* const kSetting = "a site setting, written as the options window sets it";
const char* const kLadder = "the schema ladder: once, under its lock, before any window opens";
const char* const kOwnRow = "a row of the user's own (logon, password, reminder, viewing)";
const char* const kArchive = "an archived entry, which no window saves whole";
const char* const kClaim = "a claim or counter, guarded in its own statement";
const char* const kElements = "the logbook's data-entry elements, an index kept beside the entries";

// The scan checks the list in both directions: an UPDATE without a version comparison must be
// here, and an entry here must still be found in the sources. Moving a statement to another file,
// or changing its first column, therefore means changing its entry.
const OtherUpdate kOtherUpdates[] = {
    {"common/CategoryGrantRows.cpp", "UPDATE EvConText SET NoteField", kListName},
    {"common/CategoryGrantRows.cpp", "UPDATE Zedodidur SET RowVersion", kMovesVersion},
    {"common/DocumentLinks.cpp", "UPDATE ContactDocs SET Description",
     "the guest picture's link, set to the file the desk picked"},
    {"common/modDatabaseCommon.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"common/modDatabaseOther.cpp", "UPDATE *", kMovesVersion},
    {"common/modDatabaseOther.cpp", "UPDATE Other SET OtherValue", kListName},
    {"contacts/ContactTypeStore.cpp", "UPDATE ContactType SET Sequence", kMovesVersion},
    {"common/LogbookElements.cpp", "UPDATE *", kElements},
    {"common/LogbookWritesWatch.cpp", "UPDATE *", "names the event its triggers watch for, and updates no row"},
    {"contacts/KeywordStore.cpp", "UPDATE Contact SET KeywordSet", kMovesVersion},
    {"contacts/KeywordStore.cpp", "UPDATE Keyword SET Keyword", kListName},
    {"events/EventLists.cpp", "UPDATE Event SET StartingDate", kMovesVersion},
    {"events/EventTypeStore.cpp", "UPDATE Event SET EventType", kMovesVersion},
    {"events/EventTypeStore.cpp", "UPDATE EventType SET EventType", kListName},
    {"groups/GroupStore.cpp", "UPDATE Logbook SET GroupID", kMovesVersion},
    {"groups/GroupStore.cpp", "UPDATE Profile SET GroupID", kMovesVersion},
    {"interfaces/InterfaceOptionsStore.cpp", "UPDATE GlobalValues SET OTHotelID", kSetting},
    {"interfaces/InterfaceOptionsStore.cpp", "UPDATE GlobalValues SET PMSSalutation", kSetting},
    {"interfaces/RestaurantImport.cpp", "UPDATE Contact SET Address", kMovesVersion},
    {"keycontrol/KeyMovements.cpp", "UPDATE KeyHistory SET DateTimeBack", kNotSaved},
    {"keycontrol/KeyMovements.cpp", "UPDATE KeyMaster SET DateTimeOut", kNotSaved},
    {"logbook/ArchiveNotes.cpp", "UPDATE LogbookArch SET NoteField", kArchive},
    {"logbook/CategoryChanges.cpp", "UPDATE GroupLog SET EntryType", kMovesVersion},
    {"logbook/CategoryChanges.cpp", "UPDATE IFTranslate SET LogType", kMovesVersion},
    {"logbook/CategoryChanges.cpp", "UPDATE LogType SET LogType", kListName},
    {"logbook/CategoryChanges.cpp", "UPDATE Logbook SET EntryType", kMovesVersion},
    {"logbook/CategoryChanges.cpp", "UPDATE Logbook SET Restricted", kNotSaved},
    {"logbook/CategoryChanges.cpp", "UPDATE LogbookArch SET EntryType", kArchive},
    {"logbook/CategoryChanges.cpp", "UPDATE LogbookArch SET Restricted", kArchive},
    {"logbook/DEDesignSave.cpp", "UPDATE Logbook SET NoteField", kMovesVersion},
    {"logbook/DEDesignSave.cpp", "UPDATE LogbookArch SET NoteField", kArchive},
    {"logbook/EntryHistory.cpp", "UPDATE Logbook SET EnteredBy", kNotSaved},
    {"logbook/EntryHistory.cpp", "UPDATE Logbook SET Notified", kMovesVersion},
    {"logbook/LogbookWriter.cpp", "UPDATE Logbook SET EncCC", "a new entry's card, inside its insert"},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFound SET UdCategory1", kMovesVersion},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFound SET UdCategory2", kMovesVersion},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFound SET UdCategory3", kMovesVersion},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFound SET UdCategory4", kMovesVersion},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFound SET UdCategory5", kMovesVersion},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFoundUdCats SET Slot1", kSetting},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFoundUdCats SET Slot2", kSetting},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFoundUdCats SET Slot3", kSetting},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFoundUdCats SET Slot4", kSetting},
    {"lostfound/LostFoundCategories.cpp", "UPDATE LostAndFoundUdCats SET Slot5", kSetting},
    {"lostfound/LostFoundCategories.cpp", "UPDATE UserDefinedEnumCategories SET category", kListName},
    {"lostfound/LostFoundCategories.cpp", "UPDATE UserDefinedEnumItems SET caption", kListName},
    {"lostfound/LostFoundPurge.cpp", "UPDATE LostAndFound SET ItemStatus", kMovesVersion},
    // The return guards the status it read.
    {"lostfound/LostFoundReturn.cpp", "UPDATE LostAndFound SET ItemStatus", kMovesVersion},
    {"lostfound/LostFoundReturn.cpp", "UPDATE LostAndFound SET EstValueFound", kMovesVersion},
    {"lostfound/LostFoundStore.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"mainwindow/DailyJobs.cpp", "UPDATE GlobalValues SET DailyDate", kClaim},
    {"mainwindow/DailyJobs.cpp", "UPDATE GlobalValues SET DailyDone", kClaim},
    {"messages/MessageStore.cpp", "UPDATE MsgTimer SET LogbookID", kOwnRow},
    {"messages/MessageStore.cpp", "UPDATE MsgTimer SET MsgDateTime", kOwnRow},
    {"messages/NewsBook.cpp", "UPDATE Zedodidur SET LastViewedWB", kOwnRow},
    {"options/DateShift.cpp", "UPDATE *", kMovesVersion},
    {"options/DateShift.cpp", "UPDATE DateShifts SET EventsPending", kNotSaved},
    {"options/LogbookMaintenance.cpp", "UPDATE Logbook SET EncCC",
     "clears old entries' cards; a save writes a card only when the desk typed a new one"},
    {"options/MapAddress.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"options/OptionStore.cpp", "UPDATE GlobalValues SET *", kSetting},
    {"options/PrintOptionsStore.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"options/PrintOptionsStore.cpp", "UPDATE GlobalValues SET *", kSetting},
    {"options/PrintOptionsStore.cpp", "UPDATE GlobalValues SET UseHeadFoot", kSetting},
    {"profiles/IndicatorTypeStore.cpp", "UPDATE ProfilePI SET PreferenceType", kMovesVersion},
    {"profiles/IndicatorTypeStore.cpp", "UPDATE ProfilePI SET SequenceNo", kMovesVersion},
    {"profiles/IndicatorTypeStore.cpp", "UPDATE ProfileTS SET PreferenceType", kListName},
    {"profiles/ProfileStore.cpp", "UPDATE Logbook SET ProfileID", kMovesVersion},
    {"quickviewer/QVCategoryStore.cpp", "UPDATE QVCategory SET QVCategoryID",
     "holds the category row while a row is added; writes nothing"},
    {"quickviewer/TaskListStore.cpp", "UPDATE TaskStatus SET Completed",
     "the day's task, completed only by the user who holds it (its own guard)"},
    {"quickviewer/TaskMasterStore.cpp", "UPDATE TaskMaster SET Sequence", kMovesVersion},
    {"quickviewer/TaskStore.cpp", "UPDATE GlobalValues SET CheckTask", kClaim},
    {"rentals/RentalMovements.cpp", "UPDATE Stuff SET OnHand", "an issue: On Hand changes by the count issued"},
    {"rentals/RentalMovements.cpp", "UPDATE Stuff SET RenterName", kNotSaved},
    {"rentals/RentalMovements.cpp", "UPDATE Stuff SET ReturnDate", kNotSaved},
    {"rentals/RentalMovements.cpp", "UPDATE StuffArch SET RentalCharge", kNotSaved},
    {"rentals/RentalMovements.cpp", "UPDATE StuffArch SET ReturnDate", kNotSaved},
    {"rentals/RentalTexts.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"rentals/RentalTexts.cpp", "UPDATE GlobalValues SET PrintCheckOut", kSetting},
    {"reservations/ResTypeStore.cpp", "UPDATE ResItem SET Sequence", kMovesVersion},
    {"reservations/ResTypeStore.cpp", "UPDATE Reservation SET AvailableFrom", kListName},
    {"reservations/ResTypeStore.cpp", "UPDATE Reservation SET AvailableHere", kListName},
    {"reservations/ResTypeStore.cpp", "UPDATE Reservation SET ListItem", kListName},
    {"reservations/RowLimitStore.cpp", "UPDATE ResRowLimits SET RowTotal",
     "a row's one limit, set to the total the desk typed"},
    {"reservations/SignUpSheetStore.cpp", "UPDATE Other SET OtherValue", kListName},
    {"staff/MessageGroups.cpp", "UPDATE Other SET OtherValue", kListName},
    {"staff/MessageGroups.cpp", "UPDATE Zedodidur SET MessageGroup", kMovesVersion},
    {"staff/StaffAccountStore.cpp", "UPDATE Logbook SET EnteredBy", kNotSaved},
    {"staff/StaffAccountStore.cpp", "UPDATE MsgTimer SET ConciergeName", kNotSaved},
    {"staff/StaffAccountStore.cpp", "UPDATE MsgTimer SET LogbookID", kNotSaved},
    {"staff/StaffAccountStore.cpp", "UPDATE Zedodidur SET OTConciergeID", kMovesVersion},
    {"startup/FailedLogonRows.cpp", "UPDATE FailedLogOns SET *", kLadder},
    {"startup/LogonRecords.cpp", "UPDATE LoggedOn SET OffDateTime", kOwnRow},
    {"startup/LogonRecords.cpp", "UPDATE LoggedOn SET Zedodidur", kOwnRow},
    {"startup/LogonRecords.cpp", "UPDATE Zedodidur SET LastLogon", kOwnRow},
    {"startup/LogonRecords.cpp", "UPDATE Zedodidur SET Password", kMovesVersion},
    {"startup/LogonRecords.cpp", "UPDATE Zedodidur SET Status", kMovesVersion},
    {"startup/LogonValidation.cpp", "UPDATE Zedodidur SET Status", kMovesVersion},
    {"startup/OptionReaders.cpp", "UPDATE GlobalString SET StringValue", kSetting},
    {"startup/OptionReaders.cpp", "UPDATE GlobalValues SET DailyDate", kClaim},
    {"startup/OptionReaders.cpp", "UPDATE QrSettings SET Value", kSetting},
    {"startup/PasswordChange.cpp", "UPDATE Zedodidur SET CCViewPW", kOwnRow},
    {"startup/PasswordChange.cpp", "UPDATE Zedodidur SET LastPWChange", kOwnRow},
    {"startup/PasswordChange.cpp", "UPDATE Zedodidur SET PWChangeDue", kOwnRow},
    {"startup/PasswordChange.cpp", "UPDATE Zedodidur SET Password", kOwnRow},
    {"startup/UpdateLadder.cpp", "UPDATE *", kLadder},
    {"startup/UpdateLadder.cpp", "UPDATE FailedLogOns SET MsgSource", kLadder},
    {"startup/UpdateLadder.cpp", "UPDATE GlobalValues SET DBUpdateLevel", kLadder},
    {"startup/UpdateLadder.cpp", "UPDATE LogbookCCV SET MsgSource", kLadder},
    {"startup/UpdateLadder.cpp", "UPDATE Zedodidur SET AllRentals", kLadder},
    {"startup/cards/CardViewerPassword.cpp", "UPDATE Zedodidur SET CCViewPW", kOwnRow},
    {"timedservices/ProviderServiceLinks.cpp", "UPDATE EvConText SET NoteField", kListName},
    {"timedservices/ProviderServiceLinks.cpp", "UPDATE Providers SET AllServices", kNotSaved},
    {"timedservices/TimedServiceStore.cpp", "UPDATE Logbook SET Cancelled", kMovesVersion},
    {"timedservices/TimedServiceStore.cpp", "UPDATE TimedService SET LogbookID", kNotSaved},
};

// Works on the source texts alone and needs no database, so it is a plain test outside the
// fixture. It fails when someone adds an UPDATE without deciding whether the record can be saved
// from an old copy.
TEST(StaleSaveSweepScan, EveryUpdateIsASweptGuardedSaveOrListedWithItsReason)
{
    // Holds files and not functions. Only the source paths of the cases are read; their closures
    // are never called here.
    QSet<QString> swept;
    for (const Case& c : cases())
        swept.insert(QLatin1String(c.source));
    QSet<QString> listed;
    QSet<QString> listedAsMoving;
    for (const OtherUpdate& other : kOtherUpdates) {
        // File and key in one text, for example "groups/GroupStore.cpp|UPDATE Logbook SET
        // GroupID", the same form as built below for each statement found.
        const QString id = QLatin1String(other.file) + QLatin1Char('|') + QLatin1String(other.key);
        listed.insert(id);
        // A statement built from pieces shows its SQL only when it runs.
        if (other.reason == kMovesVersion && !id.endsWith(QLatin1Char('*')))
            listedAsMoving.insert(id);
    }
    QSet<QString> seen;
    const QList<Statement> statements = updateStatements();
    // With a wrong source folder nothing would be found and each entry of the list would be
    // reported as gone. Stopping here gives the one message that names the cause.
    ASSERT_GT(statements.size(), 100) << "the sources were not found";
    for (const Statement& statement : statements) {
        const QString id = statement.file + QLatin1Char('|') + statement.key;
        seen.insert(id);
        // A statement that compares versions belongs to a swept file and one that does not belongs
        // to the list. A file may hold both kinds, as common/DocumentLinks.cpp is named in both
        // tables.
        if (statement.comparesVersion)
            EXPECT_TRUE(swept.contains(statement.file))
                << id.toStdString() << ": a guarded save without a case in the stale-save sweep";
        else
            EXPECT_TRUE(listed.contains(id))
                << id.toStdString()
                << ": an UPDATE that neither compares the row version it read nor is listed with its reason";
        // Checks the claim against the SQL itself: an entry that says it moves the version on must
        // contain the increment, or an older copy could later be saved over the change.
        if (listedAsMoving.contains(id))
            EXPECT_TRUE(statement.movesVersion) << id.toStdString() << ": listed as moving the row version on";
    }
    // Catches entries left behind when a statement is removed or renamed, which could otherwise
    // excuse a new statement with the same key. The as_const keeps the loop from detaching the Qt
    // container.
    for (const QString& id : std::as_const(listed))
        EXPECT_TRUE(seen.contains(id)) << id.toStdString() << ": listed, but no longer in the sources";
    for (const QString& file : std::as_const(swept)) {
        // The other direction for the cases: a source path that is mistyped, or whose guarded
        // UPDATE has moved to another file, is reported here and not silently accepted.
        const bool guarded = std::any_of(statements.cbegin(), statements.cend(), [&](const Statement& statement) {
            return statement.file == file && statement.comparesVersion;
        });
        EXPECT_TRUE(guarded) << file.toStdString() << ": swept, but holds no guarded UPDATE";
    }
}

} // namespace

// The TEST_P tests above run only for the parameters their suite is instantiated with. The scan is
// a plain test under another suite name and does not depend on this line.
QUORVEL_DB_TEST_SUITE(StaleSaveSweepTest);
