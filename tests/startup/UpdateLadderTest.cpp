#include <startup/UpdateLadder.h>

#include <startup/FailedLogonRows.h>
#include <startup/frmStatus.h>

#include <startup/OptionsLoad.h>
#include <startup/SchemaUpgrade.h>
#include <startup/SiteKeys.h>
#include <startup/StartupSchema.h>
#include <startup/modWhereDB.h>

#include <common/GuestFormTexts.h>
#include <common/TextChunkStore.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "LadderSteps.h"
#include "ProgramRace.h"

#include <platform/ProgramState.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

constexpr int kTopLevel = int(kTopDBUpdateLevel);

// ----- Refer-time codes -----

struct ReferCase
{
    const char* name;
    QVariant stored;
    bool timeSegments;
    std::optional<QString> expected;
};

class ReferTimeTest : public ::testing::TestWithParam<ReferCase>
{
};

TEST_P(ReferTimeTest, Converts)
{
    const ReferCase& c = GetParam();
    const std::optional<QString> result = ConvertReferTime(c.stored, c.timeSegments);
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
        EXPECT_EQ(*result, *c.expected);
        EXPECT_FALSE(result->isNull()); // stored as text, never NULL
    }
}

const QString kEmpty = QStringLiteral("");

INSTANTIATE_TEST_SUITE_P(
    Codes, ReferTimeTest,
    ::testing::Values(ReferCase{"HalfHour1", QStringLiteral("1"), false, QStringLiteral("00:00")},
                      ReferCase{"HalfHour2", QStringLiteral("2"), false, QStringLiteral("00:30")},
                      ReferCase{"HalfHour17", QStringLiteral("17"), false, QStringLiteral("08:00")},
                      ReferCase{"HalfHour48", QStringLiteral("48"), false, QStringLiteral("23:30")},
                      ReferCase{"HalfHour49WrapsToMidnight", QStringLiteral("49"), false, QStringLiteral("00:00")},
                      ReferCase{"HalfRoundsToEven", QStringLiteral("2.5"), false, QStringLiteral("00:30")},
                      ReferCase{"Zero", QStringLiteral("0"), false, kEmpty},
                      ReferCase{"DoubleZero", QStringLiteral("00"), true, kEmpty},
                      ReferCase{"Empty", kEmpty, false, kEmpty}, ReferCase{"Null", QVariant(), false, kEmpty},
                      ReferCase{"NotANumber", QStringLiteral("noon"), false, kEmpty},
                      ReferCase{"LargestCode", QStringLiteral("1092"), false, QStringLiteral("17:30")},
                      ReferCase{"ProductOverflows", QStringLiteral("1093"), false, std::nullopt},
                      ReferCase{"CodeOverflows", QStringLiteral("40000"), true, std::nullopt},
                      ReferCase{"Segment3", QStringLiteral("3"), true, QStringLiteral("12:00")},
                      ReferCase{"Segment6", QStringLiteral("6"), true, QStringLiteral("20:00")},
                      ReferCase{"Segment0", QStringLiteral("0"), true, kEmpty},
                      ReferCase{"NoSuchSegment", QStringLiteral("7"), true, kEmpty},
                      ReferCase{"AlreadyAClockTime", QStringLiteral("08:00"), false, QStringLiteral("08:00")}),
    [](const ::testing::TestParamInfo<ReferCase>& param) { return std::string(param.param.name); });

// ----- The ladder on a database of an older level -----

class RecordingProgress : public UpdateProgress
{
public:
    void open() override { events << QStringLiteral("open"); }
    void setProcess(const QString& text) override { events << text; }
    void setStatus(const QString& text) override { events << text; }
    void close() override { events << QStringLiteral("close"); }
    QStringList events;
};

class UpdateLadderTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetUpdateProgress(&progress);
    }
    void TearDown() override
    {
        SetUpdateProgress(nullptr);
        DbTest::TearDown();
    }

    void exec(const QString& sql) { ASSERT_TRUE(Sql::exec(db(), sql)) << sql.toStdString(); }

    // The tables the ladder touches, in the shape a database at level 81048 had them.
    void buildOlderDatabase()
    {
        markSchemaChanged();
        for (const char* table : {"Logbook", "LogbookArch", "GroupLog", "LostAndFound", "FailedLogOns", "LogbookCCV",
                                  "Profile", "Zedodidur"})
            exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table));
        exec(QStringLiteral("CREATE TABLE Logbook (LogID INTEGER, ReferTime TEXT)"));
        exec(QStringLiteral("CREATE TABLE LogbookArch (LogID INTEGER, ReferTime TEXT)"));
        exec(QStringLiteral("CREATE TABLE GroupLog (GroupLogID INTEGER, ReferTime TEXT)"));
        exec(QStringLiteral("CREATE TABLE LostAndFound (LostAndFoundID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE FailedLogOns (FailedLogOnsID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE LogbookCCV (LogbookCCVID INTEGER, MsgSource TEXT)"));
        exec(QStringLiteral("CREATE TABLE Profile (ProfileID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE Zedodidur (ConciergeID INTEGER, Restricted INTEGER)"));
        exec(QStringLiteral("INSERT INTO Logbook VALUES (1, '17'), (2, '00'), (3, NULL), (4, '48')"));
        exec(QStringLiteral("INSERT INTO LogbookArch VALUES (7, '2')"));
        exec(QStringLiteral("INSERT INTO FailedLogOns VALUES (1), (2)"));
        exec(QStringLiteral("INSERT INTO LogbookCCV VALUES (1, NULL), (2, 'X')"));
        exec(QStringLiteral("INSERT INTO Zedodidur VALUES (1, 0), (2, 1)"));
        exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81048"));
    }

    QStringList column(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = Sql::run(db(), sql);
        while (query.next())
            values << (Sql::isNull(query.value(0)) ? QStringLiteral("NULL") : query.value(0).toString());
        return values;
    }

    int level() { return Sql::scalar(db(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"))->toInt(); }

    RecordingProgress progress;
};

TEST_P(UpdateLadderTest, NewDatabaseIsAtTheTopLevelAndShowsNoWindow)
{
    EXPECT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_TRUE(LadderSteps(progress.events).isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The options are loaded from the row the upgrade read for its level only when the ladder wrote
// nothing: after a climb they are read again, with what the steps wrote.
TEST_P(UpdateLadderTest, RowReadForTheLevelIsHandedOnOnlyWhenNothingWasClimbed)
{
    buildOlderDatabase();
    std::optional<QSqlRecord> row;
    ASSERT_EQ(SchemaUpgrade::run(&row), 0);
    EXPECT_FALSE(row);

    exec(QStringLiteral("UPDATE GlobalValues SET FutureD4 = 6"));
    ASSERT_EQ(SchemaUpgrade::run(&row), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("DBUpdateLevel")).toInt(), kTopLevel);
    // Loaded from the row handed on, not from the table as it stands now.
    exec(QStringLiteral("UPDATE GlobalValues SET FutureD4 = 8"));
    ASSERT_EQ(GetGlobalValues(&*row), 0);
    EXPECT_EQ(gMaxLogonAttempts, 6);
    ASSERT_EQ(GetGlobalValues(), 0);
    EXPECT_EQ(gMaxLogonAttempts, 8);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(UpdateLadderTest, OldDatabaseClimbsEveryStepInOneStart)
{
    buildOlderDatabase();
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(level(), kTopLevel);

    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook ORDER BY LogID")),
              (QStringList{QStringLiteral("08:00"), QString(), QString(), QStringLiteral("23:30")}));
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM LogbookArch")), QStringList{QStringLiteral("00:30")});
    EXPECT_EQ(column(QStringLiteral("SELECT MsgSource FROM LogbookCCV")),
              (QStringList{QStringLiteral("L"), QStringLiteral("L")}));
    EXPECT_EQ(column(QStringLiteral("SELECT MsgSource FROM FailedLogOns")),
              (QStringList{QStringLiteral("U"), QStringLiteral("U")}));
    // Every account that is not restricted may use every rental category.
    EXPECT_EQ(column(QStringLiteral("SELECT AllRentals FROM Zedodidur ORDER BY ConciergeID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("NULL")}));
    EXPECT_TRUE(Sql::exec(
        db(),
        QStringLiteral("UPDATE LostAndFound SET RoomNumber = 'a', LastStatusBy = 'b', LastStatusDateTime = 'c'")));
    EXPECT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Profile SET Salutation = 'Dear'")));
    // Records saved whole carry a row version; rows made before it start at 0, as a new row does.
    EXPECT_EQ(column(QStringLiteral("SELECT RowVersion FROM Logbook ORDER BY LogID")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET RowVersion = RowVersion + 1")));
    EXPECT_FALSE(Dialect::of(db())
                     .columnNames(db(), QStringLiteral("LogbookArch"))
                     .contains(QStringLiteral("RowVersion"), Qt::CaseInsensitive));

    // The window names each table, counts the rows of each and goes away; an empty table is only named.
    EXPECT_EQ(LadderSteps(progress.events),
              (QStringList{QStringLiteral("open"), QStringLiteral("Updating LogBook entries"),
                           QStringLiteral("Updating 1 of 4"), QStringLiteral("Updating 2 of 4"),
                           QStringLiteral("Updating 3 of 4"), QStringLiteral("Updating 4 of 4"),
                           QStringLiteral("Updating LogBook Archive entries"), QStringLiteral("Updating 1 of 1"),
                           QStringLiteral("Updating GroupLog entries"), QStringLiteral("close")}));

    // The next start finds nothing to do.
    progress.events.clear();
    EXPECT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(LadderSteps(progress.events).isEmpty());
}

TEST_P(UpdateLadderTest, ConvertsEveryRowOfALargeTable)
{
    buildOlderDatabase();
    exec(QStringLiteral("INSERT INTO GroupLog (GroupLogID, ReferTime) WITH RECURSIVE n(i) AS "
                        "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1201) SELECT i, '2' FROM n"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupLog WHERE ReferTime = '00:30'"))->toInt(),
              1201);
    EXPECT_TRUE(progress.events.contains(QStringLiteral("Updating 1201 of 1201")));
}

TEST_P(UpdateLadderTest, StepsBelowTheStoredLevelDoNotRun)
{
    buildOlderDatabase();
    exec(QStringLiteral("ALTER TABLE Profile ADD Salutation TEXT"));
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81053"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook WHERE LogID = 1")),
              QStringList{QStringLiteral("17")});
    EXPECT_EQ(column(QStringLiteral("SELECT MsgSource FROM LogbookCCV WHERE LogbookCCVID = 2")),
              QStringList{QStringLiteral("X")});
    EXPECT_TRUE(LadderSteps(progress.events).isEmpty());
}

TEST_P(UpdateLadderTest, RentalRightsAreFilledOnlyWhileNoAccountHasOne)
{
    buildOlderDatabase();
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81052"));
    // Added by the schema check of this start: no account has a value yet.
    exec(QStringLiteral("ALTER TABLE Zedodidur ADD AllRentals INTEGER"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT AllRentals FROM Zedodidur ORDER BY ConciergeID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("NULL")}));

    // Values that are already there are the site's own choices.
    exec(QStringLiteral("UPDATE Zedodidur SET AllRentals = 0"));
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81052"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT AllRentals FROM Zedodidur ORDER BY ConciergeID")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// Whether another program could write the database now: no transaction of this start holds it
// (on PostgreSQL neither the ladder's lock nor the row its levels are written to).
bool writableByAnother()
{
    Db::ScopedConnection other(gConnectString);
    if (!other.isOpen())
        return false;
    const QSqlDatabase db = other.db();
    if (Dialect::of(db).engine() == Dialect::Engine::Sqlite) {
        Sql::exec(db, QStringLiteral("PRAGMA busy_timeout = 0"));
        const bool begun = Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
        Sql::exec(db, QStringLiteral("ROLLBACK"));
        return begun;
    }
    Transaction transaction(db);
    const auto locked = Sql::scalar(
        db, QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(current_schema() || ':' || 'UpdateLadder'))"));
    return locked && locked->toBool() &&
           Sql::exec(db, QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues FOR UPDATE NOWAIT"));
}

TEST_P(UpdateLadderTest, FailedStepIsUndoneReportedAndRunsAgainNextStart)
{
    buildOlderDatabase();
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81051"));
    exec(QStringLiteral("UPDATE Logbook SET ReferTime = '40000' WHERE LogID = 4"));
    prompt.answer(Prompt::Answer::Ok);
    prompt.whileShown([] { EXPECT_TRUE(writableByAnother()) << "the step is undone before its box"; });
    EXPECT_EQ(SchemaUpgrade::run(), kErrOverflow);
    ASSERT_EQ(prompt.messages().size(), 1);
    const Prompt::Message box = prompt.messages().at(0);
    EXPECT_EQ(box.title, QStringLiteral("GetGlobalValues Error"));
    EXPECT_EQ(box.icon, Prompt::Icon::Exclamation);
    EXPECT_EQ(box.text,
              QStringLiteral("The following error has occured during 'GetGlobalValues':\r\nError Number: 6\r\n"
                             "Description: Overflow\r\nLine Number: 1052\r\n"
                             "Last SQL statement:UPDATE Logbook SET ReferTime = ? WHERE LogID = ?\r\n\r\n"
                             "Please copy this error message and email to Tolvane."));
    EXPECT_EQ(progress.events.last(), QStringLiteral("close"));
    // Rows converted before the failure are back as they were; no later step ran.
    EXPECT_EQ(level(), 81051);
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook WHERE LogID = 1")),
              QStringList{QStringLiteral("17")});
    EXPECT_FALSE(Dialect::of(db())
                     .columnNames(db(), QStringLiteral("Profile"))
                     .contains(QStringLiteral("Salutation"), Qt::CaseInsensitive));

    exec(QStringLiteral("UPDATE Logbook SET ReferTime = '3' WHERE LogID = 4"));
    EXPECT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook ORDER BY LogID")),
              (QStringList{QStringLiteral("08:00"), QString(), QString(), QStringLiteral("01:00")}));
}

TEST_P(UpdateLadderTest, MissingTableEndsThePass)
{
    buildOlderDatabase();
    exec(QStringLiteral("DROP TABLE LostAndFound"));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_NE(SchemaUpgrade::run(), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Line Number: 1050")));
    EXPECT_EQ(level(), 81049); // the step before it stays done
}

TEST_P(UpdateLadderTest, LevelWriterReportsItsOwnFailure)
{
    UpdateDBLevel(81050);
    EXPECT_EQ(level(), 81050);
    EXPECT_TRUE(prompt.messages().isEmpty());

    markSchemaChanged();
    exec(QStringLiteral("DROP TABLE GlobalValues"));
    prompt.answer(Prompt::Answer::Ok);
    UpdateDBLevel(81051);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  UpdateDBLevel of Module modWhereDB")));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
}

// A step whose level cannot be written is undone with it, as its transaction holds both: the
// level's box comes once nothing of the step holds the database, and the start stops there, since a
// later step would write its level over the step's undone work.
TEST_P(UpdateLadderTest, ALevelThatCannotBeWrittenUndoesItsStepAndStopsTheStart)
{
    buildOlderDatabase();
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81051"));
    const bool sqlite = backend() == Backend::Sqlite;
    if (sqlite) {
        exec(QStringLiteral("CREATE TRIGGER RefuseLevel BEFORE UPDATE OF DBUpdateLevel ON GlobalValues BEGIN SELECT "
                            "RAISE(ABORT, 'the level is refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION RefuseLevel() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                            "EXCEPTION 'the level is refused'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER RefuseLevel BEFORE UPDATE OF DBUpdateLevel ON GlobalValues FOR EACH ROW "
                            "EXECUTE FUNCTION RefuseLevel()"));
    }
    prompt.answer(Prompt::Answer::Ok);
    prompt.whileShown([] { EXPECT_TRUE(writableByAnother()) << "the step is undone before its box"; });
    EXPECT_NE(SchemaUpgrade::run(), 0) << "the start stops";
    ASSERT_EQ(prompt.messages().size(), 1) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompt.texts().at(0).startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  UpdateDBLevel of Module modWhereDB")));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("the level is refused")));
    EXPECT_EQ(level(), 81051);
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook WHERE LogID = 1")),
              QStringList{QStringLiteral("17")})
        << "the step's conversions went with its level";
    EXPECT_FALSE(Dialect::of(db())
                     .columnNames(db(), QStringLiteral("Profile"))
                     .contains(QStringLiteral("Salutation"), Qt::CaseInsensitive))
        << "no later step ran";

    exec(sqlite ? QStringLiteral("DROP TRIGGER RefuseLevel")
                : QStringLiteral("DROP TRIGGER RefuseLevel ON GlobalValues"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_EQ(column(QStringLiteral("SELECT ReferTime FROM Logbook WHERE LogID = 1")),
              QStringList{QStringLiteral("08:00")});
}

// ----- The data-entry elements of entries written before they were kept -----

// Entries of a logbook whose elements are not kept (level 81057): 'count' live ones, every third
// with a continuation row, a label cut between the two, and a fifth as many archived.
void writeEntriesOfTheLevelBefore(const QSqlDatabase& db, int count)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (1, 0, 'Party Size'), "
                       "(1, 1, 'Time'), (2, 0, 'TIME'), (2, 1, ' ')"),
        QStringLiteral("INSERT INTO Logbook (LogID, EntryType, ReferDate, ReferTime, NoteField) WITH RECURSIVE n(i) "
                       "AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i, CASE WHEN i % 2 = 0 THEN "
                       "'Dining' ELSE 'Spa' END, '2026/05/' || CAST(10 + i % 20 AS TEXT), '19:00', CASE WHEN i % 3 "
                       "= 0 THEN 'At Tim' WHEN i % 3 = 1 THEN 'Party Size 4' ELSE 'Time and TIME' END FROM n"),
        QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) SELECT LogID, 1, 'e 19:00' FROM Logbook "
                       "WHERE LogID % 3 = 0"),
        QStringLiteral("INSERT INTO LogbookArch (LogID, EntryType, ReferDate, NoteField) SELECT LogID + ?, EntryType, "
                       "'2024/01/01', 'TIME; Party Size' FROM Logbook WHERE LogID % 5 = 0"),
        QStringLiteral("DELETE FROM LogElement"),
        QStringLiteral("DELETE FROM LogElementArch"),
        QStringLiteral("DELETE FROM LogElementLabel"),
        QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81057"),
    };
    for (const QString& sql : statements) {
        QSqlError error;
        const QVariantList values =
            sql.contains(QLatin1Char('?')) ? QVariantList{sql.startsWith(QLatin1String("INSERT INTO Logbook ")) ? count
                                                                                                               : 1000000}
                                           : QVariantList{};
        ASSERT_TRUE(Sql::exec(db, sql, values, &error)) << error.text().toStdString();
    }
}

void expectEveryElementKept(const QSqlDatabase& db)
{
    for (const bool archive : {false, true}) {
        const ElementCheck check = CheckElements(db, archive);
        EXPECT_EQ(ElementLines(check.kept), ElementLines(check.expected)) << (archive ? "archive" : "live");
        EXPECT_FALSE(check.kept.isEmpty()) << (archive ? "archive" : "live");
    }
}

TEST_P(UpdateLadderTest, EntriesWrittenBeforeTheElementsWereKeptGetThem)
{
    writeEntriesOfTheLevelBefore(db(), 30);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT Label FROM LogElementLabel ORDER BY Label")),
              (QStringList{QStringLiteral("Party Size"), QStringLiteral("Time")}))
        << "the first of two letter cases, no blank label";
    expectEveryElementKept(db());
    // The window names each table, counts its entries, then its indexes, made after the rows. On
    // SQLite the live entries of every fourth LogID are indexed after the indexes are made.
    const bool secondPass = backend() == Backend::Sqlite;
    QStringList events{QStringLiteral("open"),
                       QStringLiteral("Indexing LogBook entries"),
                       QStringLiteral("0 of 30 entries"),
                       QStringLiteral("30 of 30 entries"),
                       secondPass ? QStringLiteral("Indexing 23 elements (3 of 3)")
                                  : QStringLiteral("Indexing 30 elements (3 of 3)"),
                       QStringLiteral("Indexing LogBook Archive entries"),
                       QStringLiteral("6 of 6 entries"),
                       QStringLiteral("Indexing 6 elements (2 of 2)")};
    if (secondPass)
        events << QStringLiteral("30 of 30 entries (second pass)");
    for (const QString& event : events)
        EXPECT_TRUE(progress.events.contains(event)) << event.toStdString();
    EXPECT_FALSE(progress.events.contains(QStringLiteral("6 of 6 entries (second pass)")));
    EXPECT_EQ(progress.events.last(), QStringLiteral("close"));
}

// SQLite makes an index with its leaves packed full, and the first entries written after the
// upgrade would split nearly every leaf of the live elements' index by date. Every step that makes
// that index over a table of rows leaves the room later writes leave (the server leaves it itself):
// the fill of a database from before the elements, and the fills of the dates and of the times.
TEST_P(UpdateLadderTest, TheLiveElementsIndexByDateKeepsRoomInItsLeaves)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL makes its indexes with room in their leaves";
    for (const int levelBefore : {81057, 81058, 81059}) {
        SCOPED_TRACE(levelBefore);
        writeEntriesOfTheLevelBefore(db(), 20000);
        // Categories, dates and times spread as a desk's are.
        exec(
            QStringLiteral("UPDATE Logbook SET EntryType = CASE WHEN (LogID * 7) % 3 = 0 THEN 'Dining' ELSE 'Spa' END, "
                           "ReferDate = '2026/' || printf('%02d', 1 + (LogID * 37) % 12) || '/' || "
                           "printf('%02d', 1 + (LogID * 101) % 28), ReferTime = printf('%02d:00', (LogID * 17) % 24)"));
        if (levelBefore > 81057) {
            ASSERT_EQ(SchemaUpgrade::run(), 0);
            const QString column = levelBefore == 81058 ? QStringLiteral("ReferDate") : QStringLiteral("ReferTime");
            exec(QStringLiteral("UPDATE LogElement SET ") + column + QStringLiteral(" = NULL"));
            exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ") + QString::number(levelBefore));
        }
        ASSERT_EQ(SchemaUpgrade::run(), 0);
        expectEveryElementKept(db());
        const auto free =
            Sql::scalar(db(), QStringLiteral("SELECT SUM(unused) * 1.0 / SUM(pgsize) FROM dbstat WHERE name = "
                                             "'IX_LogElement_ReferOrder' AND pagetype = 'leaf'"));
        ASSERT_TRUE(free);
        // Packed full, the leaves keep under 1% of their space free; here about 6%.
        EXPECT_GT(free->toDouble(), 0.03);
        for (const char* table : {"Logbook", "LogText", "LogbookArch", "DEDesign"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
}

// Elements kept before they carried their entry's reference date get it; those kept with the date
// alone get the time, and the index by date alone gives way to the one by date and time.
TEST_P(UpdateLadderTest, ElementsKeptWithoutDatesOrTimesGetThem)
{
    for (const int levelBefore : {81058, 81059}) {
        writeEntriesOfTheLevelBefore(db(), 12);
        ASSERT_EQ(SchemaUpgrade::run(), 0);
        // As a database of the level before has them: no dates (or times), and at 81059 the index by
        // date alone.
        const QString column = levelBefore == 81058 ? QStringLiteral("ReferDate") : QStringLiteral("ReferTime");
        for (const char* table : {"LogElement", "LogElementArch"}) {
            exec(QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET ") + column +
                 QStringLiteral(" = NULL"));
            if (levelBefore == 81059)
                exec(QStringLiteral("CREATE INDEX IX_") + QLatin1String(table) + QStringLiteral("_Refer ON ") +
                     QLatin1String(table) + QStringLiteral(" (Element, ReferDate, EntryType, LogID)"));
        }
        markSchemaChanged();
        exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ") + QString::number(levelBefore));

        ASSERT_EQ(SchemaUpgrade::run(), 0);
        EXPECT_EQ(level(), kTopLevel);
        EXPECT_TRUE(prompt.messages().isEmpty());
        expectEveryElementKept(db());
        const QString indexes =
            backend() == Backend::Sqlite
                ? QStringLiteral(
                      "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX_LogElement%_Refer'")
                : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname "
                                 "LIKE 'ix_logelement%_refer'");
        EXPECT_EQ(Sql::scalar(db(), indexes).value_or(-1).toInt(), 0);
        for (const char* table : {"Logbook", "LogText", "LogbookArch", "DEDesign"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
}

// Databases of the levels before gave every element table five indexes (on SQLite, until 81063; on
// PostgreSQL, until 81064), or three, the archive's key led by the label with an index by entry
// beside it. The two by date newest first and by date and id go on both engines, the archive's
// elements are keyed by entry, made before its two indexes go, each told in the window, and the
// indexes that serve every search stay.
TEST_P(UpdateLadderTest, ElementIndexesOfEarlierLevelsGiveWayToTheDeclaredOnes)
{
    const QString indexes =
        backend() == Backend::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%X_LogElement%' "
                             "AND name NOT LIKE '%Label%'")
            : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND indexname "
                             "LIKE '%x_logelement%' AND indexname NOT LIKE '%label%'");
    // Each engine's own letter case and order.
    auto lower = [](QStringList names) {
        for (QString& name : names)
            name = name.toLower();
        names.sort();
        return names;
    };
    const QStringList kept{QStringLiteral("IX_LogElement_LogID"), QStringLiteral("IX_LogElement_ReferOrder"),
                           QStringLiteral("UX_LogElement_Key"), QStringLiteral("IX_LogElementArch_ReferOrder"),
                           QStringLiteral("UX_LogElementArch_Entry")};
    writeEntriesOfTheLevelBefore(db(), 12);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    ASSERT_EQ(lower(column(indexes)), lower(kept));
    for (const int from : {81062, 81063, 81064}) {
        SCOPED_TRACE(from);
        // As those levels made them.
        QStringList all = kept;
        all.removeOne(QStringLiteral("UX_LogElementArch_Entry"));
        exec(QStringLiteral("DROP INDEX UX_LogElementArch_Entry"));
        exec(QStringLiteral("CREATE UNIQUE INDEX UX_LogElementArch_Key ON LogElementArch (Element, EntryType, LogID)"));
        exec(QStringLiteral("CREATE INDEX IX_LogElementArch_LogID ON LogElementArch (LogID)"));
        all << QStringLiteral("UX_LogElementArch_Key") << QStringLiteral("IX_LogElementArch_LogID");
        for (const char* table : {"LogElement", "LogElementArch"}) {
            if (from == 81064)
                break;
            const QString name = QLatin1String(table);
            exec(QStringLiteral("CREATE INDEX IX_") + name + QStringLiteral("_ReferLatest ON ") + name +
                 QStringLiteral(" (Element, ReferDate DESC, ReferTime, EntryType, LogID)"));
            exec(QStringLiteral("CREATE INDEX IX_") + name + QStringLiteral("_ReferID ON ") + name +
                 QStringLiteral(" (Element, ReferDate, LogID, EntryType)"));
            all << QStringLiteral("IX_") + name + QStringLiteral("_ReferLatest")
                << QStringLiteral("IX_") + name + QStringLiteral("_ReferID");
        }
        markSchemaChanged();
        ASSERT_EQ(lower(column(indexes)), lower(all));
        exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ") + QString::number(from));
        progress.events.clear();

        ASSERT_EQ(SchemaUpgrade::run(), 0);
        EXPECT_EQ(level(), kTopLevel);
        EXPECT_TRUE(prompt.messages().isEmpty());
        const int archived =
            Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogElementArch")).value_or(-1).toInt();
        QStringList events{QStringLiteral("open"),
                           QStringLiteral("Updating LogBook element indexes"),
                           QStringLiteral("Indexing %1 elements (1 of 1)").arg(archived),
                           QStringLiteral("Dropping index 5 of 6"),
                           QStringLiteral("Dropping index 6 of 6"),
                           QStringLiteral("close")};
        if (from < 81064)
            events << QStringLiteral("Dropping index 1 of 6") << QStringLiteral("Dropping index 4 of 6");
        for (const QString& event : events)
            EXPECT_TRUE(progress.events.contains(event)) << event.toStdString();
        EXPECT_EQ(lower(column(indexes)), lower(kept));
        expectEveryElementKept(db());
    }
}

// An archive of an earlier version may hold an entry twice (its unique index is not made over
// duplicates): the times are still copied and the ladder goes on.
TEST_P(UpdateLadderTest, AnArchiveHoldingAnEntryTwiceStillGetsItsTimes)
{
    exec(QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (1, 0, 'Party Size')"));
    exec(QStringLiteral("DROP INDEX UX_LogbookArch_LogID"));
    exec(QStringLiteral("INSERT INTO LogbookArch (LogID, EntryType, ReferDate, ReferTime, NoteField) VALUES "
                        "(4, 'Dining', '2025/01/01', '12:00', 'Party Size 2'), "
                        "(4, 'Dining', '2025/01/01', '13:00', 'Party Size 2')"));
    exec(QStringLiteral("INSERT INTO LogElementArch (Element, EntryType, LogID, ReferDate) VALUES "
                        "('Party Size', 'Dining', 4, '2025/01/01')"));
    markSchemaChanged();
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81059"));

    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogElementArch WHERE ReferTime IS NULL"))
                  .value_or(-1)
                  .toInt(),
              0);
}

// The start-up window of a long step, slowed here between its statements: it paints each status as
// the step tells it, from the first to the last entry.
class SlowedStatusWindow final : public QObject, public StatusWindowProgress
{
public:
    explicit SlowedStatusWindow(const QElapsedTimer& timer) : m_timer(timer) {}
    void open() override
    {
        StatusWindowProgress::open();
        exposed = window()->windowHandle() && window()->windowHandle()->isExposed();
        window()->lblStatus->installEventFilter(this);
        // Painted whole as it opens; the gaps that count are those while it stands there.
        lastPaint = m_timer.elapsed();
    }
    void close() override
    {
        if (window())
            longestGap = qMax(longestGap, m_timer.elapsed() - lastPaint);
        StatusWindowProgress::close();
    }
    void setProcess(const QString& text) override
    {
        StatusWindowProgress::setProcess(text);
        processes << text;
    }
    void setStatus(const QString& text) override
    {
        QThread::msleep(15);
        StatusWindowProgress::setStatus(text);
        statuses << text;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            longestGap = qMax(longestGap, m_timer.elapsed() - lastPaint);
            lastPaint = m_timer.elapsed();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }

    bool exposed = false;
    QStringList processes;
    QStringList statuses;
    int paints = 0;
    qint64 lastPaint = 0;
    qint64 longestGap = 0;

private:
    const QElapsedTimer& m_timer;
};

TEST_P(UpdateLadderTest, TheWindowPaintsAndCountsALongStep)
{
    writeEntriesOfTheLevelBefore(db(), 2000);
    QElapsedTimer timer;
    SlowedStatusWindow window(timer);
    SetUpdateProgress(&window);
    timer.start();
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    const qint64 took = timer.elapsed();
    EXPECT_EQ(level(), kTopLevel);

    EXPECT_TRUE(window.exposed) << "the window is on the screen before the step goes on";
    EXPECT_EQ(LadderSteps(window.processes),
              (QStringList{QStringLiteral("Indexing LogBook entries"), QStringLiteral("Indexing LogBook Archive entries")}));
    const qsizetype first = window.statuses.indexOf(QStringLiteral("0 of 2,000 entries"));
    const qsizetype done = window.statuses.indexOf(QStringLiteral("2,000 of 2,000 entries"));
    ASSERT_GE(first, 0) << window.statuses.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(done, first + 1) << "counted on the way";
    EXPECT_GT(window.paints, window.statuses.size() / 4);
    EXPECT_LE(window.longestGap, 500) << "of " << took << " ms";
    EXPECT_EQ(window.window(), nullptr) << "closed with the step";
    expectEveryElementKept(db());
}

// ----- Indexes the schema check leaves to the window -----

// How many rows a table may hold for the check to make its indexes at once, for one test.
class RowsIndexedAtOnce
{
public:
    explicit RowsIndexedAtOnce(qint64 rows) : m_kept(Schema::rowsIndexedAtOnce())
    {
        Schema::setRowsIndexedAtOnce(rows);
    }
    ~RowsIndexedAtOnce() { Schema::setRowsIndexedAtOnce(m_kept); }
    RowsIndexedAtOnce(const RowsIndexedAtOnce&) = delete;
    RowsIndexedAtOnce& operator=(const RowsIndexedAtOnce&) = delete;

private:
    qint64 m_kept;
};

bool indexPresent(const QSqlDatabase& db, const QString& index)
{
    return Sql::scalar(db, Dialect::of(db).indexExistsSql(), {index}).has_value();
}

// The schema check runs before any window: where a table holds many rows it leaves a missing index
// to the start, which makes it in the window, telling each one. Swept over every index of every
// table that takes a row as it is declared, the bar lowered to a single row.
TEST_P(UpdateLadderTest, EveryIndexMissingOnATableOfManyRowsIsMadeInTheWindowNotBeforeIt)
{
    const RowsIndexedAtOnce none(0);
    markSchemaChanged();
    QStringList dropped;
    qsizetype madeBySteps = 0;
    QSet<QString> indexedTables;
    for (const Schema::Part& part : Schema::catalogue()) {
        for (const Schema::Table& table : part.tables) {
            // A table whose columns all have their defaults; the others keep theirs empty.
            Sql::exec(db(), QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" DEFAULT VALUES"));
            if (!Sql::scalar(db(), QStringLiteral("SELECT 1 FROM ") + table.name))
                continue;
            for (const Schema::Index& index : table.indexes) {
                if (!indexPresent(db(), index.name))
                    continue; // one this engine does not make
                ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP INDEX ") + index.name)) << index.name.toStdString();
                dropped << index.name;
                madeBySteps += index.byUpdate ? 1 : 0;
                indexedTables << QStringLiteral("Indexing ") + table.name;
            }
        }
    }
    ASSERT_GT(indexedTables.size(), 50) << "most tables take a row";

    QStringList made;
    {
        QSqlDatabase main = db();
        QString error;
        ASSERT_TRUE(Schema::ensure(main, Schema::catalogue(), &error)) << error.toStdString();
        for (const QString& index : std::as_const(dropped)) {
            if (indexPresent(main, index))
                made << index;
        }
    }
    EXPECT_TRUE(made.isEmpty()) << "made by the check: " << made.join(QLatin1Char(' ')).toStdString();

    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
    QStringList missing;
    for (const QString& index : std::as_const(dropped)) {
        if (!indexPresent(Db::main(), index))
            missing << index;
    }
    EXPECT_TRUE(missing.isEmpty()) << "still missing: " << missing.join(QLatin1Char(' ')).toStdString();
    const QStringList events = LadderSteps(progress.events);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), QStringLiteral("open"));
    EXPECT_EQ(events.last(), QStringLiteral("close"));
    const QStringList processes = events.filter(QRegularExpression(QStringLiteral("^Indexing ")));
    EXPECT_EQ(QSet<QString>(processes.cbegin(), processes.cend()), indexedTables);
    // Before the steps, which read the tables by them; after them those a step makes, had it not.
    const QString before = QString::number(dropped.size() - madeBySteps);
    const QString after = QString::number(madeBySteps);
    for (const QString& status : QStringList{QStringLiteral("Making index 1 of ") + before,
                                             QStringLiteral("Making index ") + before + QStringLiteral(" of ") + before,
                                             QStringLiteral("Making index 1 of ") + after,
                                             QStringLiteral("Making index ") + after + QStringLiteral(" of ") + after})
        EXPECT_TRUE(events.contains(status)) << status.toStdString();

    // The next start finds them all.
    progress.events.clear();
    ASSERT_EQ(OpenDatabase(), 0);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(LadderSteps(progress.events).isEmpty());
}

// A unique index the rows do not allow is left out without stopping the start, and made at the
// first start after the duplicates are gone; a common database gets its indexes at its open.
TEST_P(UpdateLadderTest, AUniqueIndexOverDuplicatesWaitsForThemToGoAndTheCommonDatabaseGetsItsOwn)
{
    const RowsIndexedAtOnce none(0);
    markSchemaChanged();
    const QString insert = QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, '')");
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP INDEX UX_GlobalString_Name")));
    ASSERT_TRUE(Sql::exec(db(), insert, {QStringLiteral("CancelColor")}));
    ASSERT_EQ(OpenDatabase(), 0);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_FALSE(indexPresent(Db::main(), QStringLiteral("UX_GlobalString_Name")));
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'CancelColor' "
                                                     "AND StringValue = ''")));
    ASSERT_EQ(OpenDatabase(), 0);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_TRUE(indexPresent(Db::main(), QStringLiteral("UX_GlobalString_Name")));

    const QString common = newDatabaseString(QStringLiteral("commonindexes"));
    {
        Db::ScopedConnection shared(common);
        ASSERT_TRUE(Sql::exec(shared.db(), QStringLiteral("INSERT INTO Event (EventName) VALUES ('Gala')")));
        ASSERT_TRUE(Sql::exec(shared.db(), QStringLiteral("DROP INDEX IX_Event_Name")));
    }
    Sql::exec(Db::main(), QStringLiteral("UPDATE GlobalValues SET FutureB5 = 1"));
    Sql::exec(Db::main(),
              QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = 'ContactsLocation'"),
              {common});
    progress.events.clear();
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(indexPresent(Db::common(), QStringLiteral("IX_Event_Name")));
    EXPECT_TRUE(progress.events.contains(QStringLiteral("Indexing Event")));
    Db::close(Db::kCommon);
}

// ----- A start killed while it fills the elements -----

const char* const kKillDatabase = "QUORVEL_LADDER_KILL_DATABASE";

// The program side: a start on the database of the test, killed once the live entries are indexed
// and the archive's are under way, inside the step's transaction.
class KillInTheArchive final : public UpdateProgress
{
public:
    void open() override {}
    void setProcess(const QString& text) override { m_archive = text.contains(QLatin1String("Archive")); }
    void setStatus(const QString& text) override
    {
        if (m_archive && !text.startsWith(QLatin1String("0 of")))
            std::raise(SIGKILL);
    }
    void close() override {}

private:
    bool m_archive = false;
};

TEST(UpdateLadderProgram, IsKilledHalfWayThroughTheElementsWhenStartedByTheTest)
{
    if (qEnvironmentVariableIsEmpty(kKillDatabase))
        GTEST_SKIP() << "runs only as the program the elements test kills";
    ScriptedPrompt prompt;
    gConnectString = qEnvironmentVariable(kKillDatabase);
    KillInTheArchive killer;
    SetUpdateProgress(&killer);
    OpenDatabase();
    ADD_FAILURE() << "the step ended without reaching the archive";
}

TEST_P(UpdateLadderTest, AStartKilledWhileItFillsTheElementsLeavesThemToTheNext)
{
    writeEntriesOfTheLevelBefore(db(), 600);
    auto program = StartThisProgram(QStringLiteral("UpdateLadderProgram.IsKilled*"), {{kKillDatabase, gConnectString}});
    ASSERT_TRUE(program->waitForFinished(120000));
    ASSERT_EQ(program->exitStatus(), QProcess::CrashExit) << program->readAll().toStdString();
    EXPECT_EQ(level(), 81057);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogElement")).value_or(-1).toInt(), 0)
        << "the killed step's rows went with its transaction";

    // The next start does the whole step: an element search finds every entry the text holds.
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    expectEveryElementKept(db());
}

// ----- A step stopped by a full disk or a lost server -----

// Ends the start's session from another connection of the same role as the fill of the elements
// tells its first count, as a server restarted under it would, and waits until the session is gone.
class ServerGoneInTheFill final : public UpdateProgress
{
public:
    explicit ServerGoneInTheFill(qint64 session) : m_session(session) {}
    void open() override {}
    void setProcess(const QString&) override {}
    void setStatus(const QString& text) override
    {
        if (m_ended || !text.endsWith(QLatin1String(" entries")))
            return;
        m_ended = true;
        Db::ScopedConnection other(gConnectString);
        ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("SELECT pg_terminate_backend(?)"), {m_session}));
        QElapsedTimer waited;
        waited.start();
        while (Sql::scalar(other.db(), QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {m_session}) &&
               waited.elapsed() < 10000)
            QThread::msleep(20);
    }
    void close() override {}

    bool ended() const { return m_ended; }

private:
    qint64 m_session;
    bool m_ended = false;
};

// The fill of the elements stopped part-way, by a full disk (SQLite: the file may grow no more,
// SQLITE_FULL) or by the server's end of the session (PostgreSQL): one box names the database, the
// step and the cause, with the room the step needs, says nothing was lost and that the next start
// finishes the step. It comes once the step is undone, the main window adds none, and the start
// stops. With the room the box names, the next start finishes the step.
TEST_P(UpdateLadderTest, AStepStoppedByAFullDiskOrALostServerIsToldInOneBoxAfterItsUndo)
{
    writeEntriesOfTheLevelBefore(db(), 3000);
    const bool sqlite = backend() == Backend::Sqlite;
    qint64 pages = 0;
    qint64 pageSize = 0;
    std::optional<ServerGoneInTheFill> serverGone;
    if (sqlite) {
        pages = Sql::scalar(db(), QStringLiteral("PRAGMA page_count"))->toLongLong();
        pageSize = Sql::scalar(db(), QStringLiteral("PRAGMA page_size"))->toLongLong();
        exec(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages + 1));
    } else {
        serverGone.emplace(Sql::scalar(db(), QStringLiteral("SELECT pg_backend_pid()"))->toLongLong());
        SetUpdateProgress(&*serverGone);
    }
    prompt.answer(Prompt::Answer::Ok);
    prompt.whileShown([] { EXPECT_TRUE(writableByAnother()) << "the step is undone before its box"; });
    gOpenFailureTold = false;
    EXPECT_NE(SchemaUpgrade::run(), 0) << "the start stops";
    EXPECT_TRUE(gOpenFailureTold) << "the main window adds no box of its own";
    ASSERT_EQ(prompt.messages().size(), 1) << prompt.texts().join(QLatin1Char('|')).toStdString();
    const Prompt::Message box = prompt.messages().at(0);
    EXPECT_EQ(box.title, QStringLiteral("Database Update Stopped"));
    const QStringList told{
        QStringLiteral("The database ") + ConnectionString::shownName(gConnectString) +
            QStringLiteral(" could not be brought up to date: "),
        QStringLiteral("step 81058 (indexing the LogBook entries' data-entry elements)"),
        sqlite ? QStringLiteral(" stopped because the disk holding the database file is full. The step needs about ")
               : QStringLiteral("the connection to the database server was lost during step 81058"),
        QStringLiteral("Nothing was lost: the "),
        QStringLiteral(" whole, and the database stays at level 81057, as it was before this start. "),
        QStringLiteral(": the next start does the step again and finishes it."),
    };
    for (const QString& part : told)
        EXPECT_TRUE(box.text.contains(part)) << part.toStdString() << "\nin: " << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("Password"), Qt::CaseInsensitive)) << "no credentials in a box";
    EXPECT_EQ(level(), 81057);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogElement")).value_or(-1).toInt(), 0);

    if (sqlite) {
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        static const QRegularExpression room(
            QStringLiteral("needs about (\\d+) MB free on that disk; [\\d.]+ [MG]B are free now\\."));
        const auto needed = room.match(box.text);
        ASSERT_TRUE(needed.hasMatch()) << box.text.toStdString();
        const qint64 bytes = needed.captured(1).toLongLong() << 20;
        exec(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages + bytes / pageSize));
    } else {
        EXPECT_TRUE(serverGone->ended());
        SetUpdateProgress(&progress);
    }
    prompt.clear();
    ASSERT_EQ(SchemaUpgrade::run(), 0) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(level(), kTopLevel);
    expectEveryElementKept(db());
}

// ----- A start killed while it makes the indexes the check left out -----

const char* const kKillIndexDatabase = "QUORVEL_LADDER_KILL_INDEX_DATABASE";

// The program side: killed as it tells the second index, the first one made.
class KillAtTheSecondIndex final : public UpdateProgress
{
public:
    void open() override {}
    void setProcess(const QString&) override {}
    void setStatus(const QString& text) override
    {
        if (text.startsWith(QLatin1String("Making index 2 of")))
            std::raise(SIGKILL);
    }
    void close() override {}
};

TEST(UpdateLadderProgram, IsKilledMakingTheSecondIndexLeftOutWhenStartedByTheTest)
{
    if (qEnvironmentVariableIsEmpty(kKillIndexDatabase))
        GTEST_SKIP() << "runs only as the program the index test kills";
    ScriptedPrompt prompt;
    gConnectString = qEnvironmentVariable(kKillIndexDatabase);
    const RowsIndexedAtOnce none(0);
    KillAtTheSecondIndex killer;
    SetUpdateProgress(&killer);
    OpenDatabase();
    ADD_FAILURE() << "the start made its indexes without reaching the second";
}

// Each index left out is made in a transaction of its own: a start killed among them keeps those
// it made, and the next start makes the rest.
TEST_P(UpdateLadderTest, AStartKilledWhileItMakesTheIndexesLeftOutLeavesTheRestToTheNext)
{
    const RowsIndexedAtOnce none(0);
    markSchemaChanged();
    const QStringList indexes{QStringLiteral("IX_Logbook_EntryDate"), QStringLiteral("IX_Logbook_UpdatedDate")};
    exec(QStringLiteral("INSERT INTO Logbook (LastName, EntryDate) VALUES ('Guest', '2024/03/01')"));
    for (const QString& index : indexes)
        exec(QStringLiteral("DROP INDEX ") + index);
    const auto made = [&] {
        return std::count_if(indexes.cbegin(), indexes.cend(),
                             [&](const QString& index) { return indexPresent(db(), index); });
    };

    auto program = StartThisProgram(QStringLiteral("UpdateLadderProgram.IsKilledMakingTheSecond*"),
                                    {{kKillIndexDatabase, gConnectString}});
    ASSERT_TRUE(program->waitForFinished(120000));
    ASSERT_EQ(program->exitStatus(), QProcess::CrashExit) << program->readAll().toStdString();
    EXPECT_EQ(made(), 1) << "the first kept, the second's transaction gone with the program";

    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(made(), 2);
}

// ----- The guest-form texts of a database made before new ones stored them -----

// Failed logons kept the names tried as typed: the climb masks them and keys their rows under the
// site's key, and waits, without a box, at a workstation that has another site's keys.
TEST_P(UpdateLadderTest, FailedLogonNamesAreMaskedAndKeyedOnceTheSitesKeysAreHere)
{
    exec(QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, LogUtc, MsgSource, LogonName, LogonKey, "
                        "Password, EncPW) VALUES ('OLD', '2031/01/01 09:00', 1, 'U', '4111 1111 1111 1111', "
                        "'4111 1111 1111 1111', '', '')"));
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81060"));
    const QString row = QStringLiteral("SELECT LogonName || '|' || LogonKey FROM FailedLogOns");

    gSiteKeyState = SiteKeyState::Mismatch;
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), 81060);
    EXPECT_EQ(column(row), QStringList{QStringLiteral("4111 1111 1111 1111|4111 1111 1111 1111")});

    gSiteKeyState = SiteKeyState::Match;
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    gSiteKeyState = SiteKeyState::Unknown;
    EXPECT_EQ(level(), kTopLevel);
    EXPECT_EQ(column(row), QStringList{QStringLiteral("xxxxxxxxxxxx1111|") +
                                       FailedLogonRows::keyOf(QStringLiteral("4111 1111 1111 1111"))});
    EXPECT_TRUE(prompt.messages().isEmpty());
}

const char* const kUpdateLadderRaceDatabase = "QUORVEL_LADDER_RACE_DATABASE";
const char* const kUpdateLadderRaceFolder = "QUORVEL_LADDER_RACE_FOLDER";
const char* const kUpdateLadderRaceTag = "QUORVEL_LADDER_RACE_TAG";

class GuestFormTextsStepTest : public UpdateLadderTest
{
protected:
    // The level before the step, no texts but French ones of the site's own (three of them).
    void buildDatabaseWithoutTexts()
    {
        exec(QStringLiteral("DELETE FROM EvConText WHERE EvConType = 'I'"));
        ASSERT_TRUE(InsertInternationalText(
            1, {QStringLiteral("Itinéraire pour :"), QStringLiteral("@~~"), QStringLiteral("Confirmation pour :")}));
        exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81055"));
    }
    int texts() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText"))->toInt(); }
    void expectEveryLanguageLabelled()
    {
        QStringList labels = GuestFormDefaults();
        labels[30] = QStringLiteral("at");
        for (const GuestFormLanguage& language : GuestFormLanguages()) {
            if (language.id != 1)
                EXPECT_EQ(LoadGuestFormTexts(language.id), labels) << language.name.toStdString();
        }
        EXPECT_EQ(LoadGuestFormTexts(1).mid(0, 4),
                  (QStringList{QStringLiteral("Itinéraire pour :"), QStringLiteral("@~~"),
                               QStringLiteral("Confirmation pour :"), QString()}));
        EXPECT_EQ(texts(), (GuestFormLanguages().size() - 1) * kGuestFormTextCount + 3);
    }
};

TEST_P(GuestFormTextsStepTest, LanguagesWithoutTextsGetTheLabelsAndTheSitesOwnTextsStay)
{
    buildDatabaseWithoutTexts();
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(level(), kTopLevel);
    expectEveryLanguageLabelled();
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A second climb finds every language with texts and adds none.
    exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81055"));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    expectEveryLanguageLabelled();
}

TEST(GuestFormTextsStepProgram, ClimbsWhenStartedByTheRaceTest)
{
    if (qEnvironmentVariableIsEmpty(kUpdateLadderRaceDatabase))
        GTEST_SKIP() << "runs only as a program of the guest-form texts race";
    ScriptedPrompt prompt; // any box fails this program
    ASSERT_TRUE(
        MeetOtherProgram(qEnvironmentVariable(kUpdateLadderRaceFolder), 0, qEnvironmentVariable(kUpdateLadderRaceTag)));
    gConnectString = qEnvironmentVariable(kUpdateLadderRaceDatabase);
    ASSERT_EQ(OpenDatabase(), 0) << gLastErrorDescription.toStdString();
    CloseDatabase();
}

TEST_P(GuestFormTextsStepTest, TwoProgramsStartingAtOnceStoreEachLanguageOnce)
{
    buildDatabaseWithoutTexts();
    RunTwoRacePrograms(QStringLiteral("GuestFormTextsStepProgram.*"), kUpdateLadderRaceDatabase, gConnectString,
                       kUpdateLadderRaceFolder, TestScratchFolder(QStringLiteral("guest-texts-race")),
                       kUpdateLadderRaceTag);
    EXPECT_EQ(level(), kTopLevel);
    expectEveryLanguageLabelled();
}

QUORVEL_DB_TEST_SUITE(UpdateLadderTest);
QUORVEL_DB_TEST_SUITE(GuestFormTextsStepTest);

} // namespace
