/*
 * Checks how a group's log templates become Logbook entries for one guest, stored together with a
 * ProfileGL link that records the creation. The creation tests set up groups and GroupLog
 * templates through the fixture, call CreateGroupLogEntries, and then read Logbook, LogText and
 * ProfileGL directly by SQL. The link is what makes a second call for the same guest and group
 * answer AlreadyCreated and add nothing. For the race, one test prepares the groups and starts two
 * programs, each of which runs GroupLogRaceProgram on the same database and looks the groups up by
 * name.
 */
#include <groups/GroupLogEntries.h>
#include <groups/GroupStore.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// A fixed author and time give every entry a known ending, " (AD 2026/03/04 09:05)". The
// single-digit month, day, hour and minute show that each is padded to two digits.
const SaveStamp kStamp{QStringLiteral("Ann Desk"), QStringLiteral("AD"), QDateTime({2026, 3, 4}, {9, 5})};

class GroupLogEntriesTest : public DbTest
{
protected:
    // Returns 0 when the insert fails; it does not fail the test by itself.
    qint32 addGroup(const QString& name)
    {
        GroupRecord record;
        record.groupName = name;
        record.arrivalDate = {2026, 3, 1};
        record.departureDate = {2026, 3, 9};
        return InsertGroup(record).value_or(0);
    }
    // Stores a template as the table keeps it, with the text cut into six pieces of 250
    // characters. A text of 304 characters fills LogData1, puts 54 in LogData2 and leaves the
    // others empty. Six pieces hold 1500 characters, and anything longer would be cut off here.
    void addTemplate(qint32 groupId, const QString& name, const QString& category, const QString& text,
                     const QString& referTime = QStringLiteral("14:30"))
    {
        QVariantList values{groupId, name, category, QStringLiteral("2026/03/05"), referTime};
        for (int piece = 0; piece < 6; ++piece)
            values << text.mid(piece * 250, 250);
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, EntryType, ReferDate, ReferTime, "
                                             "LogData1, LogData2, LogData3, LogData4, LogData5, LogData6) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              values));
    }
    // The apostrophe in O'Hara has to come back unchanged from the database. Another profile ID
    // gives a second guest with otherwise equal data.
    static GroupLogGuest guest(qint32 profileId = 41)
    {
        return {profileId, QStringLiteral("Jo"), QStringLiteral("O'Hara"), QStringLiteral("G-7"),
                QStringLiteral("2026/03/02")};
    }
    // A failed query gives -1, so it cannot pass for a count of 0.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return Sql::scalar(db(), sql, values).value_or(-1).toInt();
    }
};

TEST_P(GroupLogEntriesTest, CreatesOneEntryPerTemplateInNameOrderAndTheLinkTogether)
{
    // Only Spa exists as a category, and it is restricted. "Gone Category" has no row, which
    // stands for a category deleted after the template was written.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, Restricted) VALUES ('Spa', ?)"), {true}));
    const qint32 groupId = addGroup(QStringLiteral("Medics"));
    const qint32 otherGroup = addGroup(QStringLiteral("Lawyers"));
    const QString longText = QString(300, QLatin1Char('x')) + QStringLiteral("'end");
    // Tour is added before Dinner, so the order of insertion differs from the order by name that
    // is expected below.
    addTemplate(groupId, QStringLiteral("Tour"), QStringLiteral("Spa"), QStringLiteral("  City tour"));
    addTemplate(groupId, QStringLiteral("Dinner"), QStringLiteral("Gone Category"), longText, QString());
    addTemplate(otherGroup, QStringLiteral("Other"), QStringLiteral("Spa"), QStringLiteral("not mine"));
    EXPECT_EQ(CountGroupLogs(groupId), 2);
    EXPECT_EQ(CountGroupLogs(999), 0);

    const GroupLogResult result = CreateGroupLogEntries(groupId, guest(), kStamp);
    EXPECT_EQ(result.outcome, GroupLogOutcome::Created);
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.creationDate, QStringLiteral("2026/03/04"));

    // The checks below address the columns by their place in this SELECT, for example 14 for
    // Restricted and 15 for NoteField. A column added in the middle shifts them.
    QSqlQuery rows = Sql::run(db(), QStringLiteral("SELECT LogID, GuestID, FirstName, LastName, ProfileID, GroupID, "
                                                   "EntryType, ReferDate, ReferTime, ArrivalDate, EnteredBy, Initials, "
                                                   "EntryDate, EntryTime, Restricted, NoteField FROM Logbook "
                                                   "ORDER BY LogID"));
    QList<QVariantList> entries;
    while (rows.next()) {
        QVariantList row;
        for (int col = 0; col < 16; ++col)
            row << rows.value(col);
        entries << row;
    }
    ASSERT_EQ(entries.size(), 2);
    // "Dinner" comes first: the entries follow the template names.
    const QVariantList& dinner = entries[0];
    const QVariantList& tour = entries[1];
    EXPECT_EQ(dinner[6].toString(), QStringLiteral("Gone Category"));
    EXPECT_FALSE(dinner[14].toBool()); // a category that no longer exists is not restricted
    EXPECT_TRUE(tour[14].toBool());
    for (const QVariantList& e : entries) {
        EXPECT_EQ(e[1].toString(), QStringLiteral("G-7"));
        EXPECT_EQ(e[2].toString(), QStringLiteral("Jo"));
        EXPECT_EQ(e[3].toString(), QStringLiteral("O'Hara"));
        EXPECT_EQ(e[4].toInt(), 41);
        EXPECT_EQ(e[5].toInt(), groupId);
        // The refer date comes from the template, while the arrival date two lines below comes
        // from the guest.
        EXPECT_EQ(e[7].toString(), QStringLiteral("2026/03/05"));
        EXPECT_EQ(e[9].toString(), QStringLiteral("2026/03/02"));
        EXPECT_EQ(e[10].toString(), QStringLiteral("Ann Desk"));
        EXPECT_EQ(e[11].toString(), QStringLiteral("AD"));
        EXPECT_EQ(e[12].toString(), QStringLiteral("2026/03/04"));
        EXPECT_EQ(e[13].toString(), QStringLiteral("09:05"));
    }
    EXPECT_EQ(tour[8].toString(), QStringLiteral("14:30"));
    // A short text is stored trimmed, with the author's stamp.
    EXPECT_EQ(tour[15].toString(), QStringLiteral("City tour (AD 2026/03/04 09:05)"));
    // A long one continues in LogText rows of its own entry only.
    QString whole = dinner[15].toString();
    // The text is 304 characters and the stamp 22, 326 in all: 255 stay in the row and 71 go to
    // LogText. Joining the pieces by Sequence must give the whole text back.
    QSqlQuery rest =
        Sql::run(db(), QStringLiteral("SELECT NoteField FROM LogText WHERE LogID = ? ORDER BY Sequence"), {dinner[0]});
    while (rest.next())
        whole += rest.value(0).toString();
    EXPECT_EQ(whole, longText + QStringLiteral(" (AD 2026/03/04 09:05)"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText WHERE LogID = ?"), {tour[0]}), 0);

    // The link carries the date of the stamp, not the day on which the test runs.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL WHERE ProfileID = 41 AND GroupID = ? AND "
                                   "CreationDate = '2026/03/04'"),
                    {groupId}),
              1);
    // A successful creation shows no message box.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The stamp " (AD 2026/03/04 09:05)" has 22 characters; an entry of 255 characters or fewer
// fits its row's NoteField, counted as typed (an apostrophe is one character).
TEST_P(GroupLogEntriesTest, KeepsTheFirst255CharactersInTheRowAndTheRestInLogTextRows)
{
    const QString stamp = QStringLiteral(" (AD 2026/03/04 09:05)");
    // 116 apostrophes and 117 letters make 233 characters, and with the stamp exactly 255. Counted
    // as doubled quotes, the apostrophes would push the entry over the limit and into LogText.
    const QString quotes = QString(116, QLatin1Char('\'')) + QString(117, QLatin1Char('o'));
    struct Case
    {
        const char* name;
        QString text;      // the template's text
        QString noteField; // what the row keeps
        int textRows;      // LogText rows
    };
    // The edge lies at 233 characters, as 233 + 22 = 255 fits and 234 + 22 = 256 leaves one
    // character over. Leading blanks go only from a text that fits its row: 3 + 240 + 22 = 265
    // does not, so its blanks stay. The full template makes 1522 characters, of which 1267 remain
    // after the row and fill five LogText rows.
    const QList<Case> cases = {
        {"exactly 255", QString(233, QLatin1Char('a')), QString(233, QLatin1Char('a')) + stamp, 0},
        {"apostrophes count once", quotes, quotes + stamp, 0},
        {"256 keeps one over", QString(234, QLatin1Char('b')), QString(QString(234, QLatin1Char('b')) + stamp).left(255), 1},
        {"short, leading blanks go", QStringLiteral("   Tee time"), QStringLiteral("Tee time") + stamp, 0},
        {"long, leading blanks stay", QStringLiteral("   ") + QString(240, QLatin1Char('\'')),
         QString(QStringLiteral("   ") + QString(240, QLatin1Char('\'')) + stamp).left(255), 1},
        {"a full template", QString(1500, QLatin1Char('z')), QString(255, QLatin1Char('z')), 5},
    };
    const qint32 groupId = addGroup(QStringLiteral("Medics"));
    // One category for all: the entries follow the template names, each with its own rest.
    for (qsizetype i = 0; i < cases.size(); ++i)
        addTemplate(groupId, QStringLiteral("Item %1").arg(i), QStringLiteral("Spa"), cases[i].text);
    ASSERT_EQ(CreateGroupLogEntries(groupId, guest(), kStamp).outcome, GroupLogOutcome::Created);

    QSqlQuery rows = Sql::run(db(), QStringLiteral("SELECT LogID, NoteField FROM Logbook ORDER BY LogID"));
    // Rows and cases run in step because "Item 0" to "Item 5" sort by name in the order of the
    // list. With more than ten cases "Item 10" would sort before "Item 2" and the pairs would no
    // longer match.
    for (const Case& c : cases) {
        ASSERT_TRUE(rows.next()) << c.name;
        const QVariant logId = rows.value(0);
        EXPECT_EQ(rows.value(1).toString(), c.noteField) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText WHERE LogID = ?"), {logId}), c.textRows)
            << c.name;
        if (c.textRows == 0)
            continue;
        QString whole = rows.value(1).toString();
        QSqlQuery rest = Sql::run(
            db(), QStringLiteral("SELECT NoteField FROM LogText WHERE LogID = ? ORDER BY Sequence"), {logId});
        while (rest.next())
            whole += rest.value(0).toString();
        // Joined again, the pieces must neither lose nor repeat a character where the text was
        // cut.
        EXPECT_EQ(whole, QString(c.text + stamp)) << c.name;
    }
    // No row is left over: each template made exactly one entry.
    EXPECT_FALSE(rows.next());
}

// The entry's other columns keep their defaults; the refer date and time are copied as stored.
TEST_P(GroupLogEntriesTest, WritesOnlyTheEntrysOwnColumns)
{
    const qint32 groupId = addGroup(QStringLiteral("Medics"));
    addTemplate(groupId, QStringLiteral("Late"), QStringLiteral("Spa"), QStringLiteral("x"), QStringLiteral("7:5 pm"));
    // The date and the "7:5 pm" above are not in the usual stored form, so any reformatting on the
    // way would show. The update needs no WHERE because this test has a single template.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GroupLog SET ReferDate = '3/5/2026'")));
    ASSERT_EQ(CreateGroupLogEntries(groupId, {41, QString(), QString(), QString(), QString()}, kStamp).outcome,
              GroupLogOutcome::Created);
    QSqlQuery row = Sql::run(db(), QStringLiteral("SELECT ReferDate, ReferTime, GuestID, ArrivalDate, DepartureDate, "
                                                  "ContactID, Notified, RoomNumber, UpdatedDate, OnHold, Complete, "
                                                  "Cancelled, Pending FROM Logbook"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("3/5/2026"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("7:5 pm"));
    // Columns 2 to 8 run from GuestID to UpdatedDate. All are empty except ContactID, at place 5,
    // whose default is 0.
    for (int col = 2; col <= 8; ++col)
        EXPECT_EQ(row.value(col).toString(), col == 5 ? QStringLiteral("0") : QString()) << col;
    // Columns 9 to 12 are the yes/no flags, from OnHold to Pending.
    for (int col = 9; col <= 12; ++col)
        EXPECT_FALSE(row.value(col).toBool()) << col;
}

TEST_P(GroupLogEntriesTest, StoresNothingWithoutTemplatesForAnExistingLinkOrOnAFailure)
{
    const qint32 empty = addGroup(QStringLiteral("Empty"));
    EXPECT_EQ(CreateGroupLogEntries(empty, guest(), kStamp).outcome, GroupLogOutcome::NoTemplates);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), 0);

    const qint32 groupId = addGroup(QStringLiteral("Medics"));
    addTemplate(groupId, QStringLiteral("A Tour"), QStringLiteral("Spa"), QStringLiteral("City tour"));
    // 400 characters and the stamp make 422, so this entry needs LogText. "A Tour" fits its row
    // and comes first by name, so an entry has already been written when the failure happens.
    addTemplate(groupId, QStringLiteral("B Dinner"), QStringLiteral("Spa"), QString(400, QLatin1Char('d')));
    {
        // The second entry's continuation fails: the first entry goes back with it, and no link.
        MissingTable gone(db(), QStringLiteral("LogText"));
        // The answer is queued for the error box, which would otherwise find none.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(CreateGroupLogEntries(groupId, guest(), kStamp).outcome, GroupLogOutcome::Failed);
    }
    // Both counts must be 0: a link left behind would make the next attempt answer AlreadyCreated
    // and the guest would get no entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("CreateGroupLogEntries")));

    ASSERT_EQ(CreateGroupLogEntries(groupId, guest(), kStamp).outcome, GroupLogOutcome::Created);
    // The second attempt is stamped a day later, on 2026/03/05. The date returned is still that of
    // the first creation, so it is read from the link and not from the stamp.
    const GroupLogResult again =
        CreateGroupLogEntries(groupId, guest(), {kStamp.name, kStamp.initials, kStamp.when.addDays(1)});
    EXPECT_EQ(again.outcome, GroupLogOutcome::AlreadyCreated);
    EXPECT_EQ(again.creationDate, QStringLiteral("2026/03/04"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), 1);
    // Another guest of the same group gets entries of their own.
    EXPECT_EQ(CreateGroupLogEntries(groupId, guest(42), kStamp).outcome, GroupLogOutcome::Created);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ProfileID = 42")), 2);
}

TEST_P(GroupLogEntriesTest, ListsTheGuestsLinksNewestFirstWithoutThoseOfDeletedGroups)
{
    const qint32 medics = addGroup(QStringLiteral("Medics"));
    const qint32 lawyers = addGroup(QStringLiteral("Lawyers"));
    // Guest 41's newest link points to group 999, which does not exist, so it must be missing from
    // the list. The link of guest 42 must not appear either. The two that remain are stored oldest
    // first, against the expected order.
    const std::tuple<qint32, qint32, const char*> links[] = {
        {41, medics, "2026/01/10"}, {41, lawyers, "2026/02/01"}, {41, 999, "2026/03/01"}, {42, medics, "2026/04/01"}};
    for (const auto& [profile, group, date] : links)
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID, CreationDate) VALUES (?, ?, ?)"),
                      {profile, group, QLatin1String(date)}));
    const auto listed = ReadProfileGroupLinks(41);
    // Stops the test here when the read failed, since the lines below use the list inside the
    // optional.
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ(listed->at(0).groupName, QStringLiteral("Lawyers"));
    EXPECT_EQ(listed->at(0).creationDate, QStringLiteral("2026/02/01"));
    EXPECT_EQ(listed->at(1).groupName, QStringLiteral("Medics"));
    EXPECT_GT(listed->at(1).profileGLId, 0);
}

TEST(GroupLogArrivalDate, TakesTheFirstTenCharactersAsADate)
{
    // "2026/03/02 late" is cut after its tenth character and is then a date, and "3/2/2026" is
    // rewritten to the padded form. "on request" is exactly ten characters long and no date, so it
    // is returned as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"2026/03/02 late", "2026/03/02"}, {"3/2/2026", "2026/03/02"}, {"", ""}, {"on request", "on request"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(GroupLogArrivalDate(QLatin1String(value)), QLatin1String(expected)) << value;
}

// Environment variables through which the race test hands each started program its database, the
// shared folder and its own tag.
const char* const kRaceDatabase = "QUORVEL_GROUPLOG_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_GROUPLOG_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_GROUPLOG_RACE_TAG";
// Used by the test that creates the groups and by the programs that look them up, so both sides
// agree on "Round 0" to "Round 7".
constexpr int kRounds = 8;

// Each round both programs create the entries of the round's group for the same guest at once.
TEST(GroupLogRaceProgram, CreatesTheSameGuestsEntriesWhenStartedAsARaceProgram)
{
    // The database variable is also the switch: in an ordinary test run it is not set, and the
    // test skips itself.
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the group log race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    // This is a plain TEST without the database fixture, so it opens the main connection itself
    // and closes it at the end.
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    for (int round = 0; round < kRounds; ++round) {
        const QString name = QStringLiteral("Round ") + QString::number(round);
        // The programs are not told the group IDs, so each finds its group by the name that the
        // race test gave it.
        const auto groupId =
            Sql::scalar(Db::main(), QStringLiteral("SELECT GroupID FROM GroupName WHERE GroupName = ?"), {name});
        ASSERT_TRUE(groupId);
        // Both programs meet before every round, so that their calls fall as close together as
        // possible. Without this, one could finish all rounds before the other began.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        // The tag is passed as the guest's last name, so an entry shows which program made it.
        const GroupLogResult result =
            CreateGroupLogEntries(groupId->toInt(), {41, QStringLiteral("Jo"), tag, QString(), QString()});
        // Which program comes first is left open, so both outcomes pass. Failed does not: the
        // slower program has to find the link instead of ending in an error.
        ASSERT_TRUE(result.outcome == GroupLogOutcome::Created || result.outcome == GroupLogOutcome::AlreadyCreated);
    }
    Db::close(Db::kMain);
}

TEST_P(GroupLogEntriesTest, TwoDesksCreatingTheSameGuestsEntriesAtOnceCreateThemOnce)
{
    // All groups and their templates must exist before the programs start, because the programs
    // create neither.
    for (int round = 0; round < kRounds; ++round) {
        const qint32 groupId = addGroup(QStringLiteral("Round ") + QString::number(round));
        addTemplate(groupId, QStringLiteral("A"), QStringLiteral("Spa"), QStringLiteral("one"));
        addTemplate(groupId, QStringLiteral("B"), QStringLiteral("Spa"), QStringLiteral("two"));
    }
    const QString folder = TestScratchFolder(QStringLiteral("grouplog-race"));
    // The filter makes the started programs run only the race program test, and not this one,
    // which would start further programs.
    RunTwoRacePrograms(QStringLiteral("GroupLogRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    // Eight rounds with two templates each give 16 entries; creating them twice would give up to
    // 32.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 2 * kRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProfileGL")), kRounds);
    // Eight links could also be two for one group and none for another. Eight different groups
    // rule that out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT GroupID) FROM ProfileGL")), kRounds);
}

QUORVEL_DB_TEST_SUITE(GroupLogEntriesTest);

} // namespace
