/*
 * Runs ListLogbookEntries against a test database and compares the rows it hands back with entries
 * the tests have just inserted. A test first sets the user, through the logon globals and a staff
 * row with its grants, then adds entries to the live or archive table, and lists them through one
 * helper that fixes today's date and gathers the batches. The later tests cover searches by a part
 * of a last name, which depend on the LogbookName table keeping step with the entries. The last
 * one starts this test program twice more, so that two processes save the same new names together.
 */
#include <logbook/LogbookList.h>
#include <logbook/LogbookNames.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "RoundTrips.h"

#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <gtest/gtest.h>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

// Time frames are counted back from this day and not from the clock, so entries dated 2026/05/19
// stay recent and those of 2026/05/14 stay within the last seven days whenever the tests run.
const QDate kLogbookListToday(2026, 5, 20);

// One entry to insert. Tests fill it by position, so a new field belongs at the end, or values
// slide into the wrong columns. Fields left off the end take the defaults below, but a {} in the
// middle gives an empty value and not the default: {"Spa", "Spa", {}, {}, true} has no dates at
// all, while its refer time is still 09:00.
struct Row
{
    QString lastName;
    QString category = QStringLiteral("Bell");
    QString referDate = QStringLiteral("2026/05/20");
    QString entryDate = QStringLiteral("2026/05/20");
    bool restricted = false;
    bool complete = false;
    bool cancelled = false;
    qint32 profileId = 0;
    QString noteField;
    // Text that follows noteField, stored as rows of LogText or LogTextArch numbered from 1.
    QStringList pieces; // continuation rows
    QString firstName = QStringLiteral("Ann");
    QString guestId;
    QString notified;
    QString referTime = QStringLiteral("09:00");
};

class LogbookListTest : public DbTest
{
protected:
    void TearDown() override
    {
        gSession.clearLogon();
        DbTest::TearDown();
    }
    // Adds a staff row with a profile name and initials of its own and gives back its ConciergeID,
    // or 0 with a failed expectation. Each grant becomes an EvConText row of type U naming one
    // category the member may see. It does not log the member on: the caller puts the id into
    // gConciergeID.
    qint32 addMember(bool allLogs, const QStringList& grants = {})
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                           "VALUES (?, ?, ?) RETURNING ConciergeID"),
            {QString(QStringLiteral("member") + QString::number(++m_members)), QString::number(m_members), allLogs});
        EXPECT_TRUE(id);
        for (const QString& grant : grants)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                 "VALUES (?, 'U', 1, ?)"),
                                  {qint32(*id), grant}));
        return qint32(id.value_or(0));
    }
    // Reserved categories are withheld from ordinary members even when granted. An entry may also
    // name a category that has no row here.
    void addCategory(const QString& name, bool reserved)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, IsReserved) VALUES (?, ?)"),
                              {name, reserved}));
    }
    // Inserts the entry and its continuation rows into the live tables or the archive ones, and
    // returns its LogID. The same Row can go to both, which lets a test expect equal results from
    // each source.
    qint32 add(const Row& row, bool archive = false)
    {
        const QString table = archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
        // These stand in the order of the column list below; a column added to one has to be added
        // to the other at the same place, with one more question mark in both statements.
        const QVariantList values{row.lastName,  row.firstName,  row.category, row.referDate, row.referTime,
                                  row.entryDate, row.restricted, row.complete, row.cancelled, row.profileId,
                                  row.noteField, row.guestId,    row.notified};
        const QString columns =
            QStringLiteral("LastName, FirstName, EntryType, ReferDate, ReferTime, EntryDate, "
                           "Restricted, Complete, Cancelled, ProfileID, NoteField, GuestID, Notified");
        qint32 id = 0;
        if (archive) {
            // Archive ids are counted here and written explicitly, while live ids come back from
            // the database. The two tables number their entries separately, so an id alone does
            // not tell which table it came from.
            id = ++m_archived;
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO LogbookArch (LogID, ") + columns +
                                      QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  QVariantList{id} + values));
        } else {
            id = qint32(Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO Logbook (") + columns +
                                          QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                                         "RETURNING LogID"),
                                      values)
                            .value_or(0));
            EXPECT_GT(id, 0);
        }
        // Pieces are numbered 1, 2 and so on in list order, the order in which the text has to be
        // joined again.
        int sequence = 0;
        for (const QString& piece : row.pieces)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") +
                                      (archive ? QStringLiteral("LogTextArch") : QStringLiteral("LogText")) +
                                      QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                                  {id, ++sequence, piece}));
        return id;
    }
    // An administrator with AllLogs: he sees every entry.
    void logOnAdministrator()
    {
        // The logon globals decide what a list shows, so this has to run before the first listing
        // of a test.
        gAuthorized = true;
        gRestricted = false;
        gUserProfile = QStringLiteral("member");
        gConciergeID = addMember(true);
    }
    // Runs one request and returns its rows, or nullopt when the listing failed, which is not the
    // same as an empty list. The defaults sort by refer date (code 2), take entries of all dates
    // (time frame 2), read the live table and set no limit (0).
    std::optional<QList<LogbookGridRow>> list(const LogbookQuery& query, int sortCode = 2, int timeFrame = 2,
                                              LogSource source = LogSource::Current, int limit = 0)
    {
        LogbookListRequest request;
        request.query = query;
        request.sortCode = sortCode;
        request.timeFrame = timeFrame;
        request.source = source;
        request.today = kLogbookListToday;
        request.limit = limit;
        QList<LogbookGridRow> rows;
        // Rows are handed over in batches, so they are appended; the count returned at the end has
        // to equal what the batches brought.
        const auto listed = ListLogbookEntries(request, [&rows](const QList<LogbookGridRow>& batch) { rows += batch; });
        if (!listed)
            return std::nullopt;
        EXPECT_EQ(*listed, rows.size());
        return rows;
    }
    // Last names in listed order. A failed listing also gives no names here, so a test that must
    // tell the two apart calls list() itself.
    QStringList names(const LogbookQuery& query, int sortCode = 2, int timeFrame = 2,
                      LogSource source = LogSource::Current)
    {
        QStringList result;
        for (const LogbookGridRow& row : list(query, sortCode, timeFrame, source).value_or(QList<LogbookGridRow>()))
            result << row.lastName;
        return result;
    }

    int m_members = 0;
    int m_archived = 0;
};

// Inserts four entries that differ in category and Restricted flag, then logs on one kind of user
// after another over the same data. The flag, the reserved category, the grants and AllLogs each
// decide at least one of the expected lists.
TEST_P(LogbookListTest, EachKindOfUserListsOnlyTheEntriesHeMaySee)
{
    // Bell is open, Spa entries are open to restricted users, Vault is reserved.
    addCategory(QStringLiteral("Bell"), false);
    addCategory(QStringLiteral("Spa"), false);
    addCategory(QStringLiteral("Vault"), true);
    add({QStringLiteral("Bell")});
    // The true is the Restricted field: the restricted user's list goes by this flag on the entry,
    // not by the category.
    add({QStringLiteral("Spa"), QStringLiteral("Spa"), {}, {}, true});
    add({QStringLiteral("Vault"), QStringLiteral("Vault")});
    // This category has no LogType row. Users who see everything unreserved still get the entry,
    // while a user limited to grants does not.
    add({QStringLiteral("Lost"), QStringLiteral("Uncategorised")});

    struct Case
    {
        const char* name;
        bool administrator;
        bool restricted;
        bool guest;
        bool allLogs;
        QStringList grants;
        QStringList expected;
    };
    // The administrator and the granted member hold the same two grants, in other letter case than
    // the categories; only the administrator gets the reserved Vault. AllLogs opens all but Vault
    // to a member, and a guest viewer sees the same three entries.
    const QList<Case> cases = {
        {"administrator without AllLogs",
         true,
         false,
         false,
         false,
         {QStringLiteral("bell"), QStringLiteral("VAULT")},
         {QStringLiteral("Bell"), QStringLiteral("Vault")}},
        {"granted member",
         false,
         false,
         false,
         false,
         {QStringLiteral("bell"), QStringLiteral("Vault")},
         {QStringLiteral("Bell")}},
        {"member with AllLogs",
         false,
         false,
         false,
         true,
         {},
         {QStringLiteral("Bell"), QStringLiteral("Lost"), QStringLiteral("Spa")}},
        {"restricted user", false, true, false, false, {}, {QStringLiteral("Spa")}},
        {"guest viewer",
         false,
         false,
         true,
         false,
         {},
         {QStringLiteral("Bell"), QStringLiteral("Lost"), QStringLiteral("Spa")}},
    };
    for (const Case& c : cases) {
        gAuthorized = c.administrator;
        gRestricted = c.restricted;
        gUserProfile = c.guest ? QStringLiteral("Guest") : QStringLiteral("member");
        // The guest and the restricted user have no staff row, so their id is 0 and what they see
        // follows from the profile name or the restricted flag alone.
        gConciergeID = c.guest || c.restricted ? 0 : addMember(c.allLogs, c.grants);
        // Sort code 0 orders by last name, which is why the expected names are alphabetical.
        EXPECT_EQ(names(LogbookQuery{}, 0), c.expected) << c.name;
    }

    // A member whose staff row is gone gets the procedure's error box and no list.
    gAuthorized = false;
    gUserProfile = QStringLiteral("member");
    // No staff row has this id. The answer to the error box is set before the listing, because the
    // box comes up while the call is still running.
    gConciergeID = 9999;
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(list(LogbookQuery{}));
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("Procedure: GetTheLogEntries of Module modDatabase")));
}

// Counts the statements a search sends, and checks that saving them does not cost freshness:
// whatever a second connection changes must show in the very next list. The user, the entries and
// the options stay on the test's own connection; only the changes come from outside.
TEST_P(LogbookListTest, ASearchIsOneRoundTripAndARightOrOptionChangedAtAnotherDeskCountsAtTheNext)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) "
                                               "VALUES ('ProType', 'VIP', 'V')")));
    const qint32 vip = qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO Profile (LastName, ProfileType) "
                                                                 "VALUES ('P', 'VIP') RETURNING ProfileID"))
                                  .value_or(0));
    // Bell carries both a guest id and a notified text, so the notify column shows which of them
    // the UseGuestID option picked. Its profile type VIP has the abbreviation V.
    add({QStringLiteral("Bell"),
         QStringLiteral("Bell"),
         {},
         {},
         false,
         false,
         false,
         vip,
         {},
         {},
         QStringLiteral("Ann"),
         QStringLiteral("G-1"),
         QStringLiteral("Desk")});
    add({QStringLiteral("Spa"), QStringLiteral("Spa")});
    gAuthorized = false;
    gUserProfile = QStringLiteral("member");
    // Without AllLogs and with a grant for Bell only, the Spa entry stays hidden until the first
    // change below.
    gConciergeID = addMember(false, {QStringLiteral("Bell")});

    // The other desk works on its own connection to the same database.
    const QString otherDesk = QStringLiteral("otherDesk");
    QString error;
    ASSERT_TRUE(Db::open(gConnectString, otherDesk, &error)) << error.toStdString();
    auto atOtherDesk = [&](const QString& sql, const QVariantList& values) {
        EXPECT_TRUE(Sql::exec(QSqlDatabase::database(otherDesk, false), sql, values)) << sql.toStdString();
    };
    // UseGuestID sits in a GlobalValues row that may not exist yet, so the change below either
    // inserts that row or updates it.
    const bool noGlobalValues =
        Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalValues")).value_or(0).toInt() == 0;
    const QString useGuestId = BooleanOptionColumn(QStringLiteral("UseGuestID"));
    // Puts the name and the two values under test into one text. Spa has neither notify nor
    // marker, so it reads as Spa with two blanks after it.
    auto shown = [](const std::optional<QList<LogbookGridRow>>& rows) {
        QStringList texts;
        for (const LogbookGridRow& row : rows.value_or(QList<LogbookGridRow>()))
            texts << row.lastName + QLatin1Char(' ') + row.notify + QLatin1Char(' ') + row.profileMarker;
        return texts;
    };

    EXPECT_EQ(shown(list(LogbookQuery{}, 0)), QStringList{QStringLiteral("Bell Desk (V)")});
    // Counting starts only after the first listing, which may need extra statements to learn the
    // user's rights and options.
    RoundTrips trips(db());
    EXPECT_EQ(shown(list(LogbookQuery{}, 0)), QStringList{QStringLiteral("Bell Desk (V)")});
    EXPECT_EQ(trips.count(), 1) << "the search after one of the same user";

    // One thing altered at the other desk, and what the next two listings must show.
    struct Change
    {
        const char* name;
        QString sql;
        QVariantList values;
        QStringList expected;
    };
    // The changes build on one another, so their order matters: G-1 stays once UseGuestID is set,
    // and VIP replaces V from the third on. Spa comes with AllLogs and goes with it, and with the
    // last grant gone nothing is left to list.
    const QList<Change> changes = {
        {"AllLogs given",
         QStringLiteral("UPDATE Zedodidur SET AllLogs = ? WHERE ConciergeID = ?"),
         {1, gConciergeID},
         {QStringLiteral("Bell Desk (V)"), QStringLiteral("Spa  ")}},
        {"UseGuestID set",
         noGlobalValues ? QStringLiteral("INSERT INTO GlobalValues (") + useGuestId + QStringLiteral(") VALUES (?)")
                        : QStringLiteral("UPDATE GlobalValues SET ") + useGuestId + QStringLiteral(" = ?"),
         {1},
         {QStringLiteral("Bell G-1 (V)"), QStringLiteral("Spa  ")}},
        {"abbreviation changed",
         QStringLiteral("UPDATE Other SET OtherValue1 = ? WHERE OtherType = 'ProType'"),
         {QStringLiteral("VIP")},
         {QStringLiteral("Bell G-1 (VIP)"), QStringLiteral("Spa  ")}},
        {"AllLogs taken",
         QStringLiteral("UPDATE Zedodidur SET AllLogs = ? WHERE ConciergeID = ?"),
         {0, gConciergeID},
         {QStringLiteral("Bell G-1 (VIP)")}},
        {"grant taken",
         QStringLiteral("DELETE FROM EvConText WHERE EvConKey = ? AND EvConType = 'U'"),
         {gConciergeID},
         {}},
    };
    for (const Change& change : changes) {
        atOtherDesk(change.sql, change.values);
        // The first listing after the change has to be right already; the second one repeats it so
        // that its round trips can be measured in a settled state.
        EXPECT_EQ(shown(list(LogbookQuery{}, 0)), change.expected) << change.name;
        // Reading the count also starts it again from zero. This call throws away the trips of the
        // listing above, so that the next count covers one listing.
        trips.count();
        EXPECT_EQ(shown(list(LogbookQuery{}, 0)), change.expected) << change.name;
        // A list without rows reads its options again, in case they changed.
        EXPECT_EQ(trips.count(), change.expected.isEmpty() ? 2 : 1) << change.name;
    }
    Db::close(otherDesk);
}

// An underscore stands for exactly one character and a percent sign for any run of them, so
// %sm_th% finds Smith and Smyth alike. The apostrophe in O'Brien must pass through both kinds of
// match as plain text.
TEST_P(LogbookListTest, CriteriaCompareWithoutLetterCaseAndKeepTheirWildcards)
{
    logOnAdministrator();
    add({QStringLiteral("Smith")});
    add({QStringLiteral("BLACKSMITH")});
    add({QStringLiteral("Smyth")});
    add({QStringLiteral("O'Brien")});

    struct Case
    {
        Field field;
        Match match;
        QString value;
        QStringList expected;
    };
    const QList<Case> cases = {
        {Field::LastName,
         Match::Like,
         QStringLiteral("%smi%"),
         {QStringLiteral("BLACKSMITH"), QStringLiteral("Smith")}},
        {Field::LastName,
         Match::Like,
         QStringLiteral("%sm_th%"),
         {QStringLiteral("BLACKSMITH"), QStringLiteral("Smith"), QStringLiteral("Smyth")}},
        {Field::LastName, Match::Equal, QStringLiteral("o'brien"), {QStringLiteral("O'Brien")}},
        {Field::LastName, Match::Like, QStringLiteral("%'%"), {QStringLiteral("O'Brien")}},
    };
    for (const Case& c : cases) {
        LogbookQuery query;
        query.where(c.field, c.match, c.value);
        EXPECT_EQ(names(query, 0), c.expected) << c.value.toStdString();
    }
}

// Five entries share one refer date and differ in entry date or state, so each filter can be told
// by the names it drops.
TEST_P(LogbookListTest, StatusCancelsAndTheDefaultTimeFrameNarrowTheList)
{
    logOnAdministrator();
    // Refer date is today and entry date nineteen days back: the entry is missing from the recent
    // and seven-day lists, which shows that time frames go by the entry date.
    const qint32 old = add(
        {QStringLiteral("Old"), QStringLiteral("Bell"), QStringLiteral("2026/05/20"), QStringLiteral("2026/05/01")});
    add({QStringLiteral("Week"), QStringLiteral("Bell"), QStringLiteral("2026/05/20"), QStringLiteral("2026/05/14")});
    add({QStringLiteral("Yesterday"), QStringLiteral("Bell"), QStringLiteral("2026/05/20"),
         QStringLiteral("2026/05/19")});
    add({QStringLiteral("Done"), QStringLiteral("Bell"), QStringLiteral("2026/05/20"), QStringLiteral("2026/05/20"),
         false, true});
    // Cancelled but not complete. Such an entry counts as open, and only noCancels takes it away.
    add({QStringLiteral("Dropped"), QStringLiteral("Bell"), QStringLiteral("2026/05/20"), QStringLiteral("2026/05/20"),
         false, false, true});

    LogbookQuery open;
    open.status = LogbookQuery::Status::Open;
    LogbookQuery closed;
    closed.status = LogbookQuery::Status::Closed;
    LogbookQuery noCancels;
    noCancels.noCancels = true;
    LogbookQuery referToday;
    referToday.where(Field::ReferDate, Match::Equal, QStringLiteral("2026/05/20"));
    LogbookQuery byId;
    byId.where(Field::LogID, Match::Equal, old);

    struct Case
    {
        const char* name;
        LogbookQuery query;
        int timeFrame;
        QStringList expected;
    };
    // Time frame 0 keeps the entries of the 19th and 20th and 1 also that of the 14th. With frame
    // 0 the refer date criterion brings back Old and Week, but the id criterion does not bring
    // back Old.
    const QList<Case> cases = {
        {"open",
         open,
         2,
         {QStringLiteral("Dropped"), QStringLiteral("Old"), QStringLiteral("Week"), QStringLiteral("Yesterday")}},
        {"closed", closed, 2, {QStringLiteral("Done")}},
        {"no cancels",
         noCancels,
         2,
         {QStringLiteral("Done"), QStringLiteral("Old"), QStringLiteral("Week"), QStringLiteral("Yesterday")}},
        {"recent", LogbookQuery{}, 0, {QStringLiteral("Done"), QStringLiteral("Dropped"), QStringLiteral("Yesterday")}},
        {"last seven days",
         LogbookQuery{},
         1,
         {QStringLiteral("Done"), QStringLiteral("Dropped"), QStringLiteral("Week"), QStringLiteral("Yesterday")}},
        // A list led by a date criterion has no default time frame; a look-up by id has.
        {"led by a date",
         referToday,
         0,
         {QStringLiteral("Done"), QStringLiteral("Dropped"), QStringLiteral("Old"), QStringLiteral("Week"),
          QStringLiteral("Yesterday")}},
        {"id while recent", byId, 0, {}},
        {"id at all dates", byId, 2, {QStringLiteral("Old")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.query, 0, c.timeFrame), c.expected) << c.name;
}

// In element mode the criterion is a label inside the entry's text, and the description becomes
// what follows it on the same line: Party Size 4 gives 4. The text has to be joined from NoteField
// and its continuation rows before the label is looked for.
TEST_P(LogbookListTest, ElementSearchReadsTheWholeTextWithItsLetterCase)
{
    logOnAdministrator();
    // The label of the second entry runs over from the row's NoteField into its continuation.
    add({QStringLiteral("Head"), QStringLiteral("Dining"), QStringLiteral("2026/05/20"), QStringLiteral("2026/05/20"),
         false, false, false, 0, QStringLiteral("Party Size 4\r\nTime 19:30\r\n")});
    add({QStringLiteral("Split"),
         QStringLiteral("Dining"),
         QStringLiteral("2026/05/21"),
         QStringLiteral("2026/05/20"),
         false,
         false,
         false,
         0,
         QStringLiteral("Note first. Party S"),
         {QStringLiteral("ize 6\r\n")}});
    // Differs from the label in letter case only and must not be found, unlike a name criterion,
    // which ignores case.
    add({QStringLiteral("Lower"), QStringLiteral("Dining"), QStringLiteral("2026/05/22"), QStringLiteral("2026/05/20"),
         false, false, false, 0, QStringLiteral("party size 2\r\n")});
    // Here the label stands wholly in the continuation row, in the archive tables, which the live
    // search must leave alone.
    add({QStringLiteral("Archived"),
         QStringLiteral("Dining"),
         QStringLiteral("2026/05/20"),
         QStringLiteral("2026/05/20"),
         false,
         false,
         false,
         0,
         QStringLiteral("Note. "),
         {QStringLiteral("Party Size 8\r\n")}},
        true);

    LogbookQuery query;
    query.element = QStringLiteral("Party Size");
    // Sort code 2 puts Head, referred on the 20th, before Split on the 21st, so the rows can be
    // checked by position.
    const auto rows = list(query);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).lastName, QStringLiteral("Head"));
    EXPECT_EQ(rows->at(0).description, QStringLiteral("4"));
    EXPECT_EQ(rows->at(1).lastName, QStringLiteral("Split"));
    EXPECT_EQ(rows->at(1).description, QStringLiteral("6"));
    EXPECT_EQ(rows->at(0).category, QStringLiteral("Dining"));

    const auto archived = list(query, 2, 2, LogSource::Archive);
    ASSERT_TRUE(archived);
    ASSERT_EQ(archived->size(), 1);
    EXPECT_EQ(archived->at(0).description, QStringLiteral("8"));

    // Outside element mode the description is the row's NoteField.
    EXPECT_EQ(list(LogbookQuery{})->at(1).description, QStringLiteral("Note first. Party S"));
}

// Sets five entries against five profile situations, in both tables: a type with an abbreviation,
// one with an empty abbreviation, no type, no profile, and an id with no profile behind it. The
// refer dates rise from A to E, so the listed order stays the same.
TEST_P(LogbookListTest, ProfileMarkersAndTheProfileTypeFilterOnBothTables)
{
    logOnAdministrator();
    // Takes a QVariant and not a string so that a NULL type can be stored as well as a text.
    const auto profile = [this](const QVariant& type) {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Profile (LastName, ProfileType) VALUES ('P', ?) "
                                                   "RETURNING ProfileID"),
                                    {type})
                          .value_or(0));
    };
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES "
                                               "('ProType', 'VIP', 'V'), ('ProType', 'Guest', '')")));
    // Written in lower case while the Other row says VIP; the abbreviation and the type filter
    // must still match it.
    const qint32 vip = profile(QStringLiteral("vip"));
    const qint32 guest = profile(QStringLiteral("Guest"));
    // A QVariant that has a type but no value is bound as SQL NULL, so this profile has no type at
    // all.
    const qint32 untyped = profile(QVariant(QMetaType(QMetaType::QString)));
    for (bool archive : {false, true}) {
        add({QStringLiteral("A"), QStringLiteral("Bell"), QStringLiteral("2026/05/01"), {}, false, false, true, vip},
            archive);
        add({QStringLiteral("B"), QStringLiteral("Bell"), QStringLiteral("2026/05/02"), {}, false, false, false, guest},
            archive);
        add({QStringLiteral("C"),
             QStringLiteral("Bell"),
             QStringLiteral("2026/05/03"),
             {},
             false,
             false,
             false,
             untyped},
            archive);
        add({QStringLiteral("D"), QStringLiteral("Bell"), QStringLiteral("2026/05/04")}, archive);
        // No profile has the id 999. The entry still gets (P), because the marker depends on the
        // id being set and not on the profile being found.
        add({QStringLiteral("E"), QStringLiteral("Bell"), QStringLiteral("2026/05/05"), {}, false, false, false, 999},
            archive);
    }
    // Reads the finished grid cell and not the row's fields, so the marker and (CXL) are checked
    // as the desk sees them.
    auto markers = [](const std::optional<QList<LogbookGridRow>>& rows) {
        QStringList texts;
        for (const LogbookGridRow& row : rows.value_or(QList<LogbookGridRow>()))
            texts << row.cells().at(LogbookGrid::LastName);
        return texts;
    };
    EXPECT_EQ(markers(list(LogbookQuery{})),
              (QStringList{QStringLiteral("(V) A  (CXL)"), QStringLiteral("(P) B"), QStringLiteral("(P) C"),
                           QStringLiteral("D"), QStringLiteral("(P) E")}));
    EXPECT_EQ(markers(list(LogbookQuery{}, 2, 2, LogSource::Archive)),
              (QStringList{QStringLiteral("(P) A  (CXL)"), QStringLiteral("(P) B"), QStringLiteral("(P) C"),
                           QStringLiteral("D"), QStringLiteral("(P) E")}));

    // Archive rows show (P) even for a type with an abbreviation, yet the filter still finds the
    // profile's type there: entry A is listed from both tables with different markers.
    LogbookQuery vipOnly;
    vipOnly.profileType = QStringLiteral("VIP");
    EXPECT_EQ(markers(list(vipOnly)), QStringList{QStringLiteral("(V) A  (CXL)")});
    EXPECT_EQ(markers(list(vipOnly, 2, 2, LogSource::Archive)), QStringList{QStringLiteral("(P) A  (CXL)")});
}

// A part of a last name is looked up before the other filters; each of them must still hold,
// with its value bound in its place.
TEST_P(LogbookListTest, ANamePatternSearchKeepsEveryOtherFilter)
{
    gUserProfile = QStringLiteral("member");
    // The grant is for bell only, so the category right is one of the filters that must survive
    // the name search.
    gConciergeID = addMember(false, {QStringLiteral("bell")});
    auto profile = [this](const QString& type) {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Profile (LastName, ProfileType) VALUES ('P', ?) "
                                                   "RETURNING ProfileID"),
                                    {type})
                          .value_or(0));
    };
    const qint32 vip = profile(QStringLiteral("VIP"));
    const qint32 guest = profile(QStringLiteral("Guest"));
    const QString party = QStringLiteral("Party Size 4\r\n");
    // Builds an entry that passes every filter except perhaps the names. The tests then spoil one
    // thing at a time, so a row that slips through points to the filter that was lost.
    auto entry = [&](const char* lastName, const char* firstName = "Ann") {
        Row row{QString::fromUtf8(lastName)};
        row.firstName = QString::fromUtf8(firstName);
        row.profileId = vip;
        row.noteField = party;
        return row;
    };
    // Of these four, the first two are to be listed; the third fails on the first name Bob and
    // Smith fails on the last name pattern.
    QList<Row> rows = {entry("Williams"), entry("WILSON"), entry("Williams", "Bob"), entry("Smith")};
    rows << entry("Willis") << entry("Wilkes") << entry("Wilde") << entry("Wilton");
    // Willis falls outside the granted category, Wilkes has the wrong profile type, Wilde is
    // complete and Wilton has no Party Size label.
    rows[4].category = QStringLiteral("Spa");
    rows[5].profileId = guest;
    rows[6].complete = true;
    rows[7].noteField = QStringLiteral("Time 19:00\r\n");

    LogbookQuery query;
    // The two patterns, the type, the status and the label are all given at once; a value bound
    // out of order would empty the list or let a wrong row in.
    query.where(Field::LastName, Match::Like, QStringLiteral("%wil%"));
    query.where(Field::FirstName, Match::Like, QStringLiteral("a%"));
    query.profileType = QStringLiteral("vip");
    query.status = LogbookQuery::Status::Open;
    query.element = QStringLiteral("Party Size");
    for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
        for (const Row& row : rows)
            add(row, source == LogSource::Archive);
        const auto listed = list(query, 0, 2, source);
        ASSERT_TRUE(listed);
        QStringList names;
        for (const LogbookGridRow& row : *listed)
            names << row.lastName + QLatin1Char(' ') + row.description;
        EXPECT_EQ(names, (QStringList{QStringLiteral("Williams 4"), QStringLiteral("WILSON 4")}))
            << (source == LogSource::Archive ? "archive" : "live");
    }
}

// Three entries whose names, dates, categories and notify texts rank them differently, so a
// mixed-up sort code gives a different order.
TEST_P(LogbookListTest, SortCodesOrderTheListAndALimitKeepsItsHead)
{
    logOnAdministrator();
    const qint32 a = add({QStringLiteral("Baker"),
                          QStringLiteral("Spa"),
                          QStringLiteral("2026/05/02"),
                          {},
                          false,
                          true,
                          false,
                          0,
                          {},
                          {},
                          QStringLiteral("Zoe"),
                          QStringLiteral("G3"),
                          QStringLiteral("Desk")});
    // Spelled adams against the Adams of the next entry: with case ignored the last names tie, and
    // the first names Ann and Bob decide.
    const qint32 b = add({QStringLiteral("adams"),
                          QStringLiteral("Bell"),
                          QStringLiteral("2026/05/03"),
                          {},
                          false,
                          false,
                          false,
                          0,
                          {},
                          {},
                          QStringLiteral("Ann"),
                          QStringLiteral("G1"),
                          QStringLiteral("Room")});
    const qint32 c = add({QStringLiteral("Adams"),
                          QStringLiteral("Bell"),
                          QStringLiteral("2026/05/01"),
                          {},
                          false,
                          false,
                          true,
                          0,
                          {},
                          {},
                          QStringLiteral("Bob"),
                          QStringLiteral("G2"),
                          QStringLiteral("Car")});
    auto ids = [](const std::optional<QList<LogbookGridRow>>& rows) {
        QList<qint32> result;
        for (const LogbookGridRow& row : rows.value_or(QList<LogbookGridRow>()))
            result << row.logId;
        return result;
    };
    // Code 0 sorts by name, giving b, c, a; code 2 by refer date, the 1st, 2nd and 3rd, giving c,
    // a, b; code 3 by category, with both Bell entries before Spa; code 4 by the notify column,
    // Car, Desk, Room.
    struct Case
    {
        int code;
        QList<qint32> expected;
    };
    // Letter case does not separate names; equal keys keep the id order.
    for (const Case& k : {Case{0, {b, c, a}}, Case{2, {c, a, b}}, Case{3, {b, c, a}}, Case{4, {c, a, b}},
                          Case{8, {a, c, b}}, Case{12, {b, a, c}}})
        EXPECT_EQ(ids(list(LogbookQuery{}, k.code)), k.expected) << k.code;

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") +
                                    BooleanOptionColumn(QStringLiteral("UseGuestID")) + QStringLiteral(" = 1")));
    // With UseGuestID on, the notify column holds the guest id, and code 4 has to sort by what is
    // shown: G1, G2, G3 instead of Car, Desk, Room.
    const auto byGuest = list(LogbookQuery{}, 4);
    EXPECT_EQ(ids(byGuest), (QList<qint32>{b, c, a}));
    EXPECT_EQ(byGuest->at(0).notify, QStringLiteral("G1"));

    // The limit is applied after sorting: the full order is c, a, b, so two rows are c and a.
    EXPECT_EQ(ids(list(LogbookQuery{}, 2, 2, LogSource::Current, 2)), (QList<qint32>{c, a}));
}

// The ids the plain statement lists: the name pattern on the entries themselves, in the order.
QList<qint32> plainIds(const QSqlDatabase& db, LogSource source, const QString& pattern, const QString& order)
{
    // Serves as the yardstick for the name search: one table, one pattern test, one order. The
    // pattern is compared by the same dialect's LIKE and bound as a value, while the order is
    // fixed SQL text from the test.
    const QString sql = QStringLiteral("SELECT T.LogID FROM ") +
                        (source == LogSource::Current ? QStringLiteral("Logbook T") : QStringLiteral("LogbookArch T")) +
                        QStringLiteral(" WHERE ") + Dialect::of(db).likeSql(QStringLiteral("T.LastName")) +
                        QStringLiteral(" ORDER BY ") + order;
    QList<qint32> ids;
    QSqlQuery query = Sql::run(db, sql, {pattern});
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Keeps the listed order, since the comparison is about sequence as well as content. A failed
// listing gives no ids.
QList<qint32> listedIds(const std::optional<QList<LogbookGridRow>>& rows)
{
    QList<qint32> ids;
    for (const LogbookGridRow& row : rows.value_or(QList<LogbookGridRow>()))
        ids << row.logId;
    return ids;
}

// Compares the program's search with a plain SELECT over the same rows, for each table, sort order
// and pattern. Expected results are computed and not written down, so whatever the database says
// about letters outside ASCII counts as right.
TEST_P(LogbookListTest, APartOfANameListsTheRowsOfThePlainStatementInItsOrder)
{
    logOnAdministrator();
    // Letter-case variants of one name, ties broken by first name and id, names outside ASCII,
    // an empty name and one without any.
    const QList<std::pair<const char*, const char*>> people = {
        {"Williams", "Bob"}, {"WILLIAMS", "ann"},  {"williams", "Ann"}, {"Wilson", "Zoe"},   {"Wilson", "Ann"},
        {"Smith", "Ann"},    {"Müller", "Eva"},    {"MÜLLER", "Max"},   {"O'Brien", "Sean"}, {"Lewis", "Ann"},
        {"Willis", "Ann"},   {"Williams", "Bob"},  {"", "Nobody"},      {"Wil", "Short"},    {"Dwilton", "Cal"},
    };
    for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
        // Starts again for each table, so both hold the same dates. The remainder by 3 spreads the
        // entries over the 10th, 11th and 12th in turn: the two entries for Williams, Bob get the
        // 10th and the 12th, and under the name order only their ids separate them.
        int n = 0;
        for (const auto& [last, first] : people) {
            Row row{QString::fromUtf8(last)};
            row.firstName = QString::fromUtf8(first);
            row.referDate = QStringLiteral("2026/05/1") + QString::number(n++ % 3);
            add(row, source == LogSource::Archive);
        }
    }
    // In SQL a NULL name matches no LIKE pattern, not even a lone percent sign, while the empty
    // name does match that one. The search has to keep the two apart.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (LastName, FirstName) VALUES (NULL, 'None')")));

    struct Order
    {
        int code;
        QString sql;
    };
    // These orders spell out what the sort codes must do, down to LogID as the last tie-breaker.
    // Without it, equal entries could come in either order and the comparison would mean nothing.
    const QList<Order> orders = {
        {0, QStringLiteral("T.LastName, T.FirstName, T.LogID")},
        {2, QStringLiteral("T.ReferDate, T.ReferTime, T.LastName, T.FirstName, T.LogID")},
        {3, QStringLiteral("T.EntryType, T.LastName, T.FirstName, T.LogID")},
    };
    // Covers a part at the start, middle and end, letters outside ASCII, a pattern that finds
    // nothing, and wil without wildcards, which stands for the whole name. The one with an
    // underscore, %l_s%, finds Willis through its letters lis but not Wilson, where l and s touch.
    const QStringList patterns = {QStringLiteral("%wil%"), QStringLiteral("%WIL%"), QStringLiteral("wil%"),
                                  QStringLiteral("%son"),  QStringLiteral("%l_s%"), QStringLiteral("%"),
                                  QStringLiteral("%mü%"),  QStringLiteral("%MÜL%"), QStringLiteral("%mül%"),
                                  QStringLiteral("%zz%"),  QStringLiteral("%'%"),   QStringLiteral("wil"),
                                  QStringLiteral("%lia%s")};
    for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
        for (const Order& order : orders) {
            for (const QString& pattern : patterns) {
                LogbookQuery query;
                query.where(Field::LastName, Match::Like, pattern);
                const QList<qint32> expected = plainIds(db(), source, pattern, order.sql);
                const std::string label = pattern.toStdString() + " order " + std::to_string(order.code) +
                                          (source == LogSource::Archive ? " archive" : " live");
                EXPECT_EQ(listedIds(list(query, order.code, 2, source)), expected) << label;
                // A limit of 3 must give the head of the full list, not any three matches; mid()
                // simply returns fewer when fewer were found.
                EXPECT_EQ(listedIds(list(query, order.code, 2, source, 3)), expected.mid(0, 3)) << label;
            }
        }
    }
}

// Follows one name through insert, rename, archive and a rebuilt name table, asking after each
// step what a part of the name finds.
TEST_P(LogbookListTest, NamesAddedRenamedOrArchivedAreFoundByAPartOfTheName)
{
    logOnAdministrator();
    auto found = [this](const char* pattern, LogSource source = LogSource::Current) {
        LogbookQuery query;
        query.where(Field::LastName, Match::Like, QString::fromUtf8(pattern));
        return names(query, 0, 2, source);
    };
    const qint32 id = add({QStringLiteral("Anders")});
    EXPECT_EQ(found("%der%"), QStringList{QStringLiteral("Anders")});

    // The rename is a bare UPDATE with no program function around it, so the kept names have to
    // follow a change to the row itself.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET LastName = ? WHERE LogID = ?"),
                          {QStringLiteral("Wilkinson"), id}));
    EXPECT_EQ(found("%kin%"), QStringList{QStringLiteral("Wilkinson")});
    EXPECT_EQ(found("%der%"), QStringList{}) << "the old name lists no entry";

    add({QStringLiteral("Quarrie")}, true);
    EXPECT_EQ(found("%arri%", LogSource::Archive), QStringList{QStringLiteral("Quarrie")});

    // A database whose entries were made before the names were kept gets them at its next open.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LogbookName")));
    // The entry is still in Logbook, yet with LogbookName emptied the pattern finds nothing: this
    // search goes by the kept names and not by the entries.
    EXPECT_EQ(found("%kin%"), QStringList{});
    QSqlDatabase database = db();
    QString error;
    // Fills the names again from the entries already there, live and archived, as the two searches
    // below show.
    ASSERT_TRUE(KeepLogbookNames(database, &error)) << error.toStdString();
    EXPECT_EQ(found("%kin%"), QStringList{QStringLiteral("Wilkinson")});
    EXPECT_EQ(found("%arri%", LogSource::Archive), QStringList{QStringLiteral("Quarrie")});
}

// Two desks saving entries of the same new names at the same moment.
const char* const kNamesRaceDatabase = "QUORVEL_NAMES_RACE_DATABASE";
// Through these variables the parent test hands each started program its database, the folder used
// for meeting the other, and a tag that tells the two apart.
const char* const kNamesRaceFolder = "QUORVEL_NAMES_RACE_FOLDER";
const char* const kNamesRaceTag = "QUORVEL_NAMES_RACE_TAG";
// Five rounds of twenty names make 100 new names, each saved once by each program.
constexpr int kNamesRaceRounds = 5;
constexpr int kNamesRacePerRound = 20;

// The body of one racing desk, kept as a test so that the same executable can be started again to
// run just this. It has no fixture, so it opens and closes the main connection itself, and in an
// ordinary run it skips because the database variable is not set.
TEST(LogbookNamesRaceProgram, SavesEntriesOfNewNamesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kNamesRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the names race test";
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kNamesRaceRounds; ++round) {
        // Both programs wait for each other before each round, so their inserts overlap again even
        // if one ran ahead in the round before.
        ASSERT_TRUE(
            MeetOtherProgram(qEnvironmentVariable(kNamesRaceFolder), round, qEnvironmentVariable(kNamesRaceTag)));
        for (int i = 0; i < kNamesRacePerRound; ++i) {
            QSqlError sqlError;
            // The last name depends only on round and number, such as Racer0x0 or Racer4x19, so
            // both programs save the same one; the tag goes into the first name. Neither insert
            // may fail because the other desk stored the name a moment earlier.
            EXPECT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO Logbook (LastName, FirstName) VALUES (?, ?)"),
                                  {QStringLiteral("Racer%1x%2").arg(round).arg(i), qEnvironmentVariable(kNamesRaceTag)},
                                  &sqlError))
                << sqlError.text().toStdString();
        }
    }
    Db::close(Db::kMain);
}

// The parent side of the race: it starts the two programs on this test's database and judges what
// they left behind.
TEST_P(LogbookListTest, TwoDesksSavingTheSameNewNamesKeepEachNameOnce)
{
    const QString folder = TestScratchFolder(QStringLiteral("names-race"));
    RunTwoRacePrograms(QStringLiteral("LogbookNamesRaceProgram.*"), kNamesRaceDatabase, gConnectString,
                       kNamesRaceFolder, folder, kNamesRaceTag);
    // The kept names must number 100, one for each distinct name, while the entries number 200,
    // since each desk's entry stays its own row.
    const int names = kNamesRaceRounds * kNamesRacePerRound;
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookName WHERE LastName LIKE 'Racer%'"))
                  .value_or(0)
                  .toInt(),
              names);
    logOnAdministrator();
    LogbookQuery query;
    query.where(Field::LastName, Match::Like, QStringLiteral("%acer%"));
    // Searching through the shared names must still reach the entries of both desks, so the list
    // is twice as long as the name table.
    EXPECT_EQ(list(query, 0).value_or(QList<LogbookGridRow>()).size(), 2 * names);
}

QUORVEL_DB_TEST_SUITE(LogbookListTest);

} // namespace
