// The group's logbook entry set: the six pieces of a template's text, the stored name, the
// list by name, the itinerary rows and the failures.
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// One group is stored before each test body, so sample entries refer to a real group. The helpers
// read GroupLog by plain SQL, which lets a test compare what was stored with what the store's
// functions give back.
class GroupLogStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base fixture's SetUp, so without this call that preparation
        // would be skipped.
        DbTest::SetUp();
        GroupRecord group;
        group.groupName = QStringLiteral("Medics");
        group.arrivalDate = {2026, 3, 1};
        group.departureDate = {2026, 3, 9};
        // A failed insert becomes id 0 and trips the fatal assertion below. Google Test then skips
        // the test body, so no test goes on with a group that was not stored.
        groupId = InsertGroup(group).value_or(0);
        ASSERT_GT(groupId, 0);
    }
    // Builds an entry in memory and stores nothing. groupLogId keeps its default, so a test that
    // updates must set it or start from an entry that was read back.
    GroupLogTemplate sample(const QString& name, const QString& text = QStringLiteral("Treatment Massage\r\n"))
    {
        GroupLogTemplate entry;
        entry.groupId = groupId;
        entry.logName = name;
        entry.entryType = QStringLiteral("Spa");
        entry.referDate = {2026, 3, 5};
        entry.referTime = QStringLiteral("14:30");
        entry.text = text;
        return entry;
    }
    // The check is not fatal: after a failed insert the caller goes on with id 0, and later checks
    // on that id may fail as a consequence.
    qint32 store(const GroupLogTemplate& entry)
    {
        const auto id = InsertGroupLog(entry);
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }
    // The six stored pieces, "<NULL>" for a missing one.
    QStringList pieces(qint32 id)
    {
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT LogData1, LogData2, LogData3, LogData4, LogData5, "
                                                        "LogData6 FROM GroupLog WHERE GroupLogID = ?"),
                                   {id});
        // An id without a row leaves this list empty instead of six long, so callers must check
        // the size before indexing.
        QStringList stored;
        if (query.next()) {
            for (int i = 0; i < 6; ++i)
                stored << (query.value(i).isNull() ? QStringLiteral("<NULL>") : query.value(i).toString());
        }
        return stored;
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL; pass fixed names
    // here. A NULL and a missing value both come back as an empty string, so this helper cannot
    // show whether a column is NULL.
    QString column(qint32 id, const char* name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ") + QLatin1String(name) +
                                     QStringLiteral(" FROM GroupLog WHERE GroupLogID = ?"),
                           {id})
            .value_or(QVariant())
            .toString();
    }

    // Zero until SetUp has stored the group.
    qint32 groupId = 0;
};

// One text to store. The text and what reads back differ once the text is longer than the six
// pieces can hold.
struct TextCase
{
    const char* label;
    QString text;
    QString kept;           // what reads back
    QList<int> pieceSizes;  // the six stored pieces' lengths
};

// The sizes are QString sizes, which count UTF-16 units: six pieces of 250 make the limit of 1500.
// A piece may end one unit short so that a character is not cut in half.
TEST_P(GroupLogStoreTest, TheTextIsKeptInSixPiecesOfAtMost1500Characters)
{
    const QString x250(250, QLatin1Char('x'));
    const QString x1500(1500, QLatin1Char('y'));
    // A doubled apostrophe across the first boundary, and a character of two units there.
    const QString pairAcross = QString(249, QLatin1Char('a')) + QStringLiteral("''b");
    // The face takes units 249 and 250, counted from 0, so a cut after 250 units would split it.
    // The first piece therefore stops at 249, and the second holds the face's two units and the c,
    // which makes 3.
    const QString face = QString(249, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c");
    // Text past the limit is dropped and the insert still succeeds: 1501 and 1600 units both keep
    // their first 1500. The apostrophe text has 249 + 2 + 1 = 252 units, so 250 go into the first
    // piece and 2 into the second.
    const TextCase cases[] = {
        {"empty", QString(), QString(), {0, 0, 0, 0, 0, 0}},
        {"one piece", x250, x250, {250, 0, 0, 0, 0, 0}},
        {"one more", x250 + QStringLiteral("z"), x250 + QStringLiteral("z"), {250, 1, 0, 0, 0, 0}},
        {"the limit", x1500, x1500, {250, 250, 250, 250, 250, 250}},
        {"one over", x1500 + QStringLiteral("!"), x1500, {250, 250, 250, 250, 250, 250}},
        {"far over", x1500 + QString(100, QLatin1Char('q')), x1500, {250, 250, 250, 250, 250, 250}},
        {"apostrophes", pairAcross, pairAcross, {250, 2, 0, 0, 0, 0}},
        {"two-unit character", face, face, {249, 3, 0, 0, 0, 0}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        const qint32 id = store(sample(QStringLiteral("Tour"), c.text));
        const QStringList stored = pieces(id);
        // This must be fatal, because the loop below indexes six pieces.
        ASSERT_EQ(stored.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(stored[i].size(), c.pieceSizes[i]) << "piece " << i + 1 << ": " << stored[i].toStdString();
        // Unused pieces are stored as empty strings, not as NULL. The marker has six characters,
        // so a NULL would also fail the size check where 0 is expected.
        EXPECT_FALSE(stored.contains(QStringLiteral("<NULL>")));
        const auto back = GetGroupLog(id);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->text, c.kept);
    }
    // The pair across the boundary is stored single, one apostrophe on each side of it.
    const qint32 id = store(sample(QStringLiteral("Pair"), pairAcross));
    EXPECT_TRUE(pieces(id).value(0).endsWith(QLatin1String("a'")));
    EXPECT_TRUE(pieces(id).value(1).startsWith(QLatin1String("'b")));
    // Cutting an overlong text shows no box, so the user is not told that its end was dropped.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(GroupLogStoreTest, ATemplateReadsBackAsStoredWithItsNamePrepared)
{
    // Preparing a name trims its ends, writes & as "and", turns | into ! and makes a doubled
    // apostrophe single. A name of blanks alone is kept as one blank, not as an empty string.
    const struct
    {
        const char* typed;
        const char* stored;
    } names[] = {
        {"  Tour & Spa | Pool  ", "Tour and Spa ! Pool"},
        {"   ", " "},
        {"O''Brien's", "O'Brien's"},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.typed);
        const qint32 id = store(sample(QLatin1String(name.typed)));
        // The raw column is checked as well as the read, which shows that the name is changed on
        // its way in and not when it is read.
        EXPECT_EQ(column(id, "LogName"), QLatin1String(name.stored));
        EXPECT_EQ(GetGroupLog(id)->logName, QLatin1String(name.stored));
    }

    GroupLogTemplate untimed = sample(QStringLiteral("Dinner"), QStringLiteral("Party 4\r\n"));
    untimed.referTime.clear();
    const qint32 id = store(untimed);
    // Dates are stored year first with leading zeros, a form in which text order is also date
    // order.
    EXPECT_EQ(column(id, "ReferDate"), QStringLiteral("2026/03/05"));
    // The variant is tested directly because column() would turn a NULL into an empty string. An
    // entry without a time must be stored as empty, not as NULL.
    EXPECT_FALSE(Sql::scalar(db(), QStringLiteral("SELECT ReferTime FROM GroupLog WHERE GroupLogID = ?"), {id})
                     ->isNull());
    const auto back = GetGroupLog(id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->groupLogId, id);
    EXPECT_EQ(back->groupId, groupId);
    EXPECT_EQ(back->entryType, QStringLiteral("Spa"));
    EXPECT_EQ(back->referDate, QDate(2026, 3, 5));
    // Qt treats a null and an empty QString as equal, so this passes for either.
    EXPECT_EQ(back->referTime, QString());
    EXPECT_EQ(back->text, QStringLiteral("Party 4\r\n"));

    // An update rewrites everything but the group.
    GroupLogTemplate changed = *back;
    // The copy brings along groupLogId, by which the update finds its row. No group 999 was added,
    // and the row must still show the old group afterwards.
    changed.groupId = 999;
    changed.logName = QStringLiteral("Late Dinner");
    changed.entryType = QStringLiteral("Dining");
    changed.referDate = {2026, 3, 6};
    changed.referTime = QStringLiteral("21:00");
    changed.text = QStringLiteral("Party 6\r\n");
    EXPECT_TRUE(UpdateGroupLog(changed));
    const auto after = GetGroupLog(id);
    EXPECT_EQ(after->groupId, groupId);
    EXPECT_EQ(after->logName, QStringLiteral("Late Dinner"));
    EXPECT_EQ(after->entryType, QStringLiteral("Dining"));
    EXPECT_EQ(after->referDate, QDate(2026, 3, 6));
    EXPECT_EQ(after->referTime, QStringLiteral("21:00"));
    EXPECT_EQ(after->text, QStringLiteral("Party 6\r\n"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Seven entries go in, in neither of the two expected orders, so insertion order cannot pass for
// sorting.
TEST_P(GroupLogStoreTest, TheListIsByNameAndTheItineraryByDateAndTimeUntimedFirst)
{
    GroupRecord other;
    other.groupName = QStringLiteral("Lawyers");
    const qint32 otherGroup = InsertGroup(other).value_or(0);
    // The text is made from the name, so a row's text can be traced to its entry. An empty time
    // makes the entry untimed.
    const auto add = [&](const char* name, QDate date, const QString& time, qint32 group) {
        GroupLogTemplate entry = sample(QLatin1String(name), QLatin1String(name) + QStringLiteral(" text\r\n"));
        entry.groupId = group;
        entry.referDate = date;
        entry.referTime = time;
        return store(entry);
    };
    add("Tour", {2026, 3, 5}, QStringLiteral("14:30"), groupId);
    const qint32 breakfast = add("breakfast", {2026, 3, 5}, QString(), groupId);
    add("Gala", {2026, 3, 6}, QStringLiteral("08:00"), groupId);
    add("Arrival", {2026, 3, 4}, QStringLiteral("16:00"), groupId);
    add("Massage", {2026, 3, 5}, QStringLiteral("09:00"), groupId);
    // This has the same date as most of the others but belongs to another group, so it must appear
    // in neither list.
    add("Welcome", {2026, 3, 5}, QString(), otherGroup);
    // A time left NULL by an older writer counts as none.
    const qint32 coffee = add("Coffee", {2026, 3, 5}, QStringLiteral("10:00"), groupId);
    // InsertGroupLog writes an empty time and not NULL, so the NULL has to be set by SQL. Coffee
    // loses its 10:00 and must then list ahead of Massage at 09:00.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GroupLog SET ReferTime = NULL WHERE GroupLogID = ?"), {coffee}));

    QStringList names;
    QList<qint32> ids;
    for (const GroupLogListItem& item : GetGroupLogs(groupId)) {
        names << item.logName;
        ids << item.groupLogId;
    }
    // The name order ignores case: breakfast stands between Arrival and Coffee, while an order by
    // character code would put it last.
    EXPECT_EQ(names, TextList({"Arrival", "breakfast", "Coffee", "Gala", "Massage", "Tour"}));
    EXPECT_EQ(ids.value(1), breakfast);

    QStringList order;
    for (const QStringList& row : GetGroupLogsI(groupId)) {
        // Fatal, so that the column constants used below stay inside the row.
        ASSERT_EQ(row.size(), GroupLogItineraryColumn::Count);
        order << row[GroupLogItineraryColumn::Name] + QLatin1Char('|') + row[GroupLogItineraryColumn::ReferDate] +
                     QLatin1Char('|') + row[GroupLogItineraryColumn::ReferTime];
    }
    // The date outranks the time: Gala at 08:00 comes last because it falls a day later than Tour
    // at 14:30. Within 5 March the two entries without a time come first.
    EXPECT_EQ(order, TextList({"Arrival|2026/03/04|16:00", "breakfast|2026/03/05|", "Coffee|2026/03/05|",
                               "Massage|2026/03/05|09:00", "Tour|2026/03/05|14:30", "Gala|2026/03/06|08:00"}));
    const QStringList first = GetGroupLogsI(groupId).value(0);
    EXPECT_EQ(first.value(GroupLogItineraryColumn::EntryType), QStringLiteral("Spa"));
    EXPECT_EQ(first.value(GroupLogItineraryColumn::Text), QStringLiteral("Arrival text\r\n"));

    // A group without entries gives an empty list and no box. A failed read gives an empty list
    // too, so the box is what tells the two apart.
    EXPECT_TRUE(GetGroupLogs(4242).isEmpty());
    EXPECT_TRUE(GetGroupLogsI(4242).isEmpty());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(GroupLogStoreTest, FailuresAreReportedAndChangeNothing)
{
    const qint32 id = store(sample(QStringLiteral("Tour")));

    // A template gone meanwhile: its read and its update fail, its delete deletes nothing.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // A single entry is stored, so the id 100 above it matches no row.
    EXPECT_FALSE(GetGroupLog(id + 100).has_value());
    GroupLogTemplate gone = sample(QStringLiteral("Gone"));
    gone.groupLogId = id + 100;
    EXPECT_FALSE(UpdateGroupLog(gone));
    // DeleteGroupLog returns the error, so an empty optional means success. Deleting a row that is
    // not there counts as success, which is why three calls leave two boxes.
    EXPECT_FALSE(DeleteGroupLog(id + 100).has_value());
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[0].contains(QLatin1String("\r\nOccurred at:  GetGroupLog of Module modDatabase")));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
    EXPECT_TRUE(prompt.texts()[1].startsWith(QLatin1String("Error 3021 (")));
    EXPECT_TRUE(prompt.texts()[1].endsWith(QLatin1String(")\r\nProcedure: UpdateGroupLog of Module modDatabase")));

    // A date that is none is refused by the store itself.
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    GroupLogTemplate undated = sample(QStringLiteral("Undated"));
    undated.referDate = QDate();
    EXPECT_FALSE(InsertGroupLog(undated).has_value());
    EXPECT_TRUE(prompt.texts().value(0).endsWith(QLatin1String("Procedure: InsertGroupLog of Module modDatabase")));

    {
        // The table is away for this block alone. The guard's end brings it back with its rows,
        // which the counts after the block rely on.
        MissingTable away(db(), QStringLiteral("GroupLog"));
        prompt.clear();
        // Four calls follow but three answers are queued, because the delete hands its error to
        // the caller and shows no box.
        prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
        EXPECT_FALSE(InsertGroupLog(sample(QStringLiteral("New"))).has_value());
        EXPECT_TRUE(GetGroupLogs(groupId).isEmpty());
        EXPECT_TRUE(GetGroupLogsI(groupId).isEmpty());
        EXPECT_TRUE(DeleteGroupLog(id).has_value());
        ASSERT_EQ(prompt.texts().size(), 3);
        EXPECT_TRUE(prompt.texts()[0].endsWith(QLatin1String("Procedure: InsertGroupLog of Module modDatabase")));
        EXPECT_TRUE(prompt.texts()[1].contains(QLatin1String("Occurred at:  GetGroupLogs of Module modDatabase")));
        EXPECT_TRUE(prompt.texts()[2].contains(QLatin1String("Occurred at:  GetGroupLogsI of Module modDatabase")));
    }
    // One row is left, the entry stored at the start: the refused insert, the failed insert and
    // the failed delete changed nothing.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupLog"))->toInt(), 1);
    EXPECT_EQ(GetGroupLog(id)->logName, QStringLiteral("Tour"));

    EXPECT_FALSE(DeleteGroupLog(id).has_value());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupLog"))->toInt(), 0);
}

QUORVEL_DB_TEST_SUITE(GroupLogStoreTest);

} // namespace
