/*
 * Checks that saving a changed data entry design also rewrites the labels inside the stored
 * entries of that category, live and archived. Tests store entries cut into pieces, call
 * UpdateDEDefinition with rows that carry both the new and the loaded label, then compare pieces,
 * history rows and design lines with what they expect. Refused and failed saves must leave
 * everything as it was. A further test starts two programs that rename and archive at the same
 * time, and a table of cases covers the label clash check by itself.
 */
#include <logbook/DEDesignSave.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <logbook/EntryText.h>
#include <logbook/LogbookArchive.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Fixed initials and time let the history row be compared as literal text: AO and 2026/05/04
// 09:30.
const SaveStamp kStamp{QStringLiteral("Ann O'Leary"), QStringLiteral("AO"), QDateTime(QDate(2026, 5, 4), QTime(9, 30))};

// Long entries of a category with an apostrophe in its name, live and archived, beside an entry
// of another category that uses the same label.
class DEDesignSaveTest : public DbTest
{
protected:
    // The base SetUp comes first because the inserts need the open database. The design leaves
    // rows 2 and 4 empty, so a save that closed up the gaps would be noticed.
    void SetUp() override
    {
        DbTest::SetUp();
        tour = addCategory(QStringLiteral("Harbour Tour's"));
        dining = addCategory(QStringLiteral("Dining"));
        design(tour, {{1, "Time:"}, {3, "Party:"}, {5, "Guide:"}});
    }

    // The database assigns the id and the insert returns it; 0 stands for a failed insert.
    qint32 addCategory(const QString& name)
    {
        return qint32(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name})
                .value_or(0));
    }
    // Rows count from 1 here but SequenceNo from 0, so rows 1, 3 and 5 are stored as 0, 2 and 4.
    // Row 5 is the one stored as locked.
    void design(qint32 logTypeId, std::initializer_list<std::pair<int, const char*>> lines)
    {
        for (const auto& [row, label] : lines)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, MVCILocked) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {logTypeId, row - 1, QLatin1String(label), row == 5}));
    }
    // Stores an entry the way the entry store cuts its text.
    void store(LogSource source, qint32 logId, const QString& category, const QString& text)
    {
        const bool live = source == LogSource::Current;
        const EntryTextSplit split = SplitEntryText(text);
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ") +
                                  (live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch")) +
                                  QStringLiteral(" (LogID, EntryType, NoteField, Restricted) VALUES (?, ?, ?, 0)"),
                              {logId, category, split.noteField}));
        // Continuation pieces are numbered from 1, since the counter is raised before use. The
        // first piece of the text lives in the entry's own row and has no number.
        int sequence = 0;
        for (const QString& piece : SplitLogText(split.rest))
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") +
                                      (live ? QStringLiteral("LogText") : QStringLiteral("LogTextArch")) +
                                      QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                                  {logId, ++sequence, piece}));
    }
    // The row's piece and its continuation pieces, as stored.
    QStringList pieces(LogSource source, qint32 logId)
    {
        const bool live = source == LogSource::Current;
        // A missing entry gives an empty first piece, not an empty list, so a comparison with the
        // expected pieces fails instead of reading past the end.
        QStringList result{Sql::scalar(db(),
                                       QStringLiteral("SELECT NoteField FROM ") +
                                           (live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch")) +
                                           QStringLiteral(" WHERE LogID = ?"),
                                       {logId})
                               .value_or(QVariant())
                               .toString()};
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT NoteField FROM ") +
                                       (live ? QStringLiteral("LogText") : QStringLiteral("LogTextArch")) +
                                       QStringLiteral(" WHERE LogID = ? ORDER BY Sequence"),
                                   {logId});
        while (query.next())
            result << query.value(0).toString();
        return result;
    }
    // Cuts an expected text with the same functions that store() uses, so comparing the lists
    // checks where the text was cut as well as its wording.
    static QStringList piecesOf(const QString& text)
    {
        const EntryTextSplit split = SplitEntryText(text);
        return QStringList{split.noteField} + SplitLogText(split.rest);
    }
    // Each row becomes initials, time and reason joined by bars. The query sets no order, so only
    // a single row can be compared as text; for more, rely on the number of rows.
    QStringList history(qint32 logId)
    {
        QStringList rows;
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT Initials, LogDateTime, Reason FROM LogbookHistory WHERE LogbookID = ?"),
            {logId});
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString() + QLatin1Char('|') +
                        query.value(2).toString();
        return rows;
    }
    // SequenceNo, label and lock of each stored line of the category.
    QStringList designOf(qint32 logTypeId)
    {
        QStringList lines;
        QSqlQuery query = Sql::run(
            db(),
            QStringLiteral(
                "SELECT SequenceNo, LabelText, MVCILocked FROM DEDesign WHERE LogTypeID = ? ORDER BY SequenceNo"),
            {logTypeId});
        while (query.next())
            lines << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() +
                         (query.value(2).toBool() ? QStringLiteral(" locked") : QString());
        return lines;
    }
    // The loaded label is the text to look for in stored entries and the label is what replaces
    // it. Equal values leave a line as it is, and an empty loaded label stands for a line that was
    // not in the design before.
    static DEDesignRow row(int row, const char* label, const char* loaded, bool locked = false)
    {
        DEDesignRow line;
        line.row = row;
        line.label = QLatin1String(label);
        line.loadedLabel = QLatin1String(loaded);
        line.contact2DE = QStringLiteral("0");
        line.locked = locked;
        return line;
    }

    // Gives -1 when the query fails, a value no real count can have.
    qint64 count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toLongLong(); }

    qint32 tour = 0;
    qint32 dining = 0;
};

// Holds the label twice inside running text, once as "Time:" and once as "time:", to show that a
// rename also works in the middle of a line but respects letter case.
const QString kNote = QStringLiteral(" Pick up at the pier; guest's Time: flexible, time: noted (AO 2026/05/01 10:00)");
// 402 characters: 23 for the two labelled lines, 300 of filler and 79 for the note. That is more
// than one 255-character piece, and the note falls into the continuation.
const QString kLongEntry = QStringLiteral("Time: 10:00\r\nParty: 4\r\n") + QString(300, QLatin1Char('x')) + kNote;
// 542 characters, which at 255 a piece needs three, so the archived rewrite has more than one
// continuation to handle. The labels stand in the opposite order to the live entry.
const QString kArchived = QStringLiteral("Party: 2\r\nTime: 8:15\r\n") + QString(520, QLatin1Char('y'));

TEST_P(DEDesignSaveTest, RenameReachesEveryEntryOfTheCategoryOnlyWithOneHistoryRowPerChangedLiveEntry)
{
    store(LogSource::Current, 11, QStringLiteral("Harbour Tour's"), kLongEntry);
    // This entry has no "Time:" at all, so its text must stay the same and it must get no history
    // row.
    store(LogSource::Current, 12, QStringLiteral("harbour tour's"),
          QStringLiteral("Party: 6\r\n (AO 2026/05/01 10:00)"));
    store(LogSource::Current, 13, QStringLiteral("Dining"), QStringLiteral("Time: 19:00\r\n (AO 2026/05/01 10:00)"));
    store(LogSource::Archive, 14, QStringLiteral("Harbour Tour's"), kArchived);

    // A return value of 0 means the save went through. Rows 3 and 5 are passed unchanged because
    // the rows in the call make up the whole new design.
    ASSERT_EQ(UpdateDEDefinition(
                  tour, {row(1, "Pickup Time:", "Time:"), row(3, "Party:", "Party:"), row(5, "Guide:", "Guide:", true)},
                  {}, kStamp),
              0);

    QString renamed = kLongEntry;
    // QString::replace respects case by default, so it changes both "Time:" labels and leaves
    // "time: noted". Each replacement adds 7 characters, which moves the later cut points: the
    // text grows from 402 to 416 characters, and patching single pieces in place would not give
    // this result.
    renamed.replace(QStringLiteral("Time:"), QStringLiteral("Pickup Time:"));
    ASSERT_TRUE(renamed.contains(QStringLiteral("time: noted"))) << "other letter cases stay";
    EXPECT_EQ(pieces(LogSource::Current, 11), piecesOf(renamed)) << "notes too, cut again into 255-character pieces";
    EXPECT_EQ(pieces(LogSource::Archive, 14),
              piecesOf(QStringLiteral("Party: 2\r\nPickup Time: 8:15\r\n") + QString(520, QLatin1Char('y'))));
    EXPECT_EQ(pieces(LogSource::Current, 12), piecesOf(QStringLiteral("Party: 6\r\n (AO 2026/05/01 10:00)")));
    EXPECT_EQ(pieces(LogSource::Current, 13), piecesOf(QStringLiteral("Time: 19:00\r\n (AO 2026/05/01 10:00)")))
        << "another category keeps its label";

    EXPECT_EQ(history(11), QStringList{QStringLiteral("AO|2026/05/04 09:30|Data Entry Design Changed.")});
    EXPECT_TRUE(history(12).isEmpty());
    EXPECT_TRUE(history(13).isEmpty());
    EXPECT_TRUE(history(14).isEmpty()) << "archived entries keep no history";
    EXPECT_EQ(designOf(tour), (QStringList{QStringLiteral("0 Pickup Time:"), QStringLiteral("2 Party:"),
                                           QStringLiteral("4 Guide: locked")}))
        << "rows keep their gaps and the locked line its lock";
}

TEST_P(DEDesignSaveTest, SwappedLabelsKeepEveryValueUnderItsOwnLabel)
{
    store(LogSource::Current, 21, QStringLiteral("Harbour Tour's"), kLongEntry);
    store(LogSource::Archive, 22, QStringLiteral("Harbour Tour's"), kArchived);

    // Both labels have to be replaced in one pass. Done one after the other, "Time: 10:00" would
    // become "Party: 10:00" and then "Time: 10:00" again, and both values would end up under the
    // same label.
    ASSERT_EQ(UpdateDEDefinition(tour, {row(1, "Party:", "Time:"), row(3, "Time:", "Party:")}, {}, kStamp), 0);

    QString swapped = QStringLiteral("Party: 10:00\r\nTime: 4\r\n") + QString(300, QLatin1Char('x')) + kNote;
    // The label inside the note is swapped as well, while the lower-case "time: noted" stays.
    swapped.replace(QStringLiteral("Time: flexible"), QStringLiteral("Party: flexible"));
    EXPECT_EQ(pieces(LogSource::Current, 21), piecesOf(swapped));
    EXPECT_EQ(pieces(LogSource::Archive, 22),
              piecesOf(QStringLiteral("Time: 2\r\nParty: 8:15\r\n") + QString(520, QLatin1Char('y'))));
    EXPECT_EQ(history(21).size(), 1) << "one history row however many labels changed";
    // Guide: was in the design but not among the rows passed, so it is gone: a save replaces the
    // design and does not merge into it.
    EXPECT_EQ(designOf(tour), (QStringList{QStringLiteral("0 Party:"), QStringLiteral("2 Time:")}));
}

TEST_P(DEDesignSaveTest, AFailureDuringTheRewriteLeavesDesignAndEntriesAsTheyWere)
{
    store(LogSource::Current, 31, QStringLiteral("Harbour Tour's"), kLongEntry);
    const QStringList before = pieces(LogSource::Current, 31);
    const QStringList designBefore = designOf(tour);
    // The history row of the first changed entry cannot be written.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE LogbookHistory RENAME TO LogbookHistoryGone")));
    markSchemaChanged();
    prompt.answer(Prompt::Answer::Ok);

    // Any value other than 0 reports failure. The missing history table is hit after the rewrite
    // has begun, so unchanged pieces and design lines below show that the whole save was rolled
    // back together.
    EXPECT_NE(UpdateDEDefinition(tour, {row(1, "Pickup Time:", "Time:")}, {}, kStamp), 0);

    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  UpdateDEDesign of Module modDatabase")));
    EXPECT_EQ(pieces(LogSource::Current, 31), before);
    EXPECT_EQ(designOf(tour), designBefore);
}

TEST_P(DEDesignSaveTest, AnEntryWhoseContinuationCannotBeReadWholeIsSkippedAndNamed)
{
    store(LogSource::Current, 41, QStringLiteral("Harbour Tour's"), kLongEntry);
    store(LogSource::Current, 42, QStringLiteral("Harbour Tour's"), kLongEntry);
    // The first continuation now claims to be number 5 and nothing holds number 1, so the text has
    // a gap. Writing back only what could be read would lose the rest of the entry.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LogText SET Sequence = 5 WHERE LogID = 42 AND Sequence = 1")));
    const QStringList damaged = pieces(LogSource::Current, 42);
    prompt.answer(Prompt::Answer::Ok);

    // A skipped entry does not make the save fail. The result is still 0, entry 41 is rewritten
    // with its history row, and one box names the table and id of the skipped one.
    ASSERT_EQ(UpdateDEDefinition(tour, {row(1, "Pickup Time:", "Time:")}, {}, kStamp), 0);

    EXPECT_EQ(pieces(LogSource::Current, 42), damaged) << "nothing of it is cut off";
    EXPECT_TRUE(history(42).isEmpty());
    EXPECT_EQ(history(41).size(), 1);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).endsWith(QStringLiteral("Current 42")));
}

TEST_P(DEDesignSaveTest, ClashingOrOversizedLabelsAreRefusedAndNothingIsWritten)
{
    store(LogSource::Current, 51, QStringLiteral("Harbour Tour's"), kLongEntry);
    const QStringList before = pieces(LogSource::Current, 51);
    const QStringList designBefore = designOf(tour);
    prompt.allowUnexpected();
    // The two labels differ only in case, which counts as a duplicate even though renaming itself
    // respects case.
    EXPECT_NE(UpdateDEDefinition(tour, {row(1, "Pickup Time:", "Time:"), row(2, "pickup time:", "")}, {}, kStamp), 0);
    // "Time:" is part of "Pickup Time:", so a search for the short label would also hit the long
    // one.
    EXPECT_NE(UpdateDEDefinition(tour, {row(1, "Pickup Time:", "Time:"), row(2, "Time:", "")}, {}, kStamp), 0);
    // One character more than the limit, the smallest length that has to be refused.
    const QByteArray tooLong(kDELabelLength + 1, 'L');
    EXPECT_NE(UpdateDEDefinition(tour, {row(1, tooLong.constData(), "Time:")}, {}, kStamp), 0);
    // The label is short and stands alone here; what is refused is row number 16.
    EXPECT_NE(UpdateDEDefinition(tour, {row(16, "Extra:", "")}, {}, kStamp), 0);
    // One box for each of the four refused saves.
    EXPECT_EQ(prompt.messages().size(), 4);
    EXPECT_EQ(pieces(LogSource::Current, 51), before);
    EXPECT_EQ(designOf(tour), designBefore);
}

// One program renames the category's label round after round while the other archives some of
// its entries at the same moment: no entry may slip past a rename.
const char* const kDEDesignSaveRaceDatabase = "QUORVEL_DESIGN_RACE_DATABASE";
// These variables carry the connection, the shared folder and the role into the started programs.
// They must be the same names that the test below hands to RunTwoRacePrograms.
const char* const kDEDesignSaveRaceFolder = "QUORVEL_DESIGN_RACE_FOLDER";
const char* const kDEDesignSaveRaceTag = "QUORVEL_DESIGN_RACE_TAG";
constexpr int kDEDesignSaveRounds = 10;
// Ten rounds of three make 30 archived entries; the checks at the end depend on this product.
constexpr int kMovedPerRound = 3;

// Gives "Time0:", "Time1:" and so on up to "Time10:". The colon right after the number keeps
// "Time1:" from being found inside "Time10:".
QString raceLabel(int round)
{
    return QStringLiteral("Time") + QString::number(round) + QLatin1Char(':');
}

// Body of both started programs. In an ordinary run the database variable is not set and the test
// is skipped.
TEST(DesignRaceProgram, RenamesOrArchivesEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kDEDesignSaveRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the design race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    // The program tagged A renames; the other one archives.
    const bool renames = qEnvironmentVariable(kDEDesignSaveRaceTag) == QLatin1String("A");
    const qint32 category =
        Sql::scalar(Db::main(), QStringLiteral("SELECT LogTypeID FROM LogType WHERE LogType = 'Race'"))
            .value_or(0)
            .toInt();
    for (int round = 0; round < kDEDesignSaveRounds; ++round) {
        // Both programs wait for each other before every round, so that the rename and the
        // archiving really overlap.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kDEDesignSaveRaceFolder), round,
                                     qEnvironmentVariable(kDEDesignSaveRaceTag)));
        if (renames) {
            DEDesignRow row;
            row.row = 1;
            // The loaded label must be the one the previous round saved. Only this program
            // renames, so the round number is enough to know it: round 0 turns "Time0:" into
            // "Time1:".
            row.label = raceLabel(round + 1);
            row.loadedLabel = raceLabel(round);
            EXPECT_EQ(UpdateDEDefinition(category, {row}, {}, kStamp), 0);
        } else {
            // Each round takes its own ids: 100 to 102 in round 0, 127 to 129 in round 9. No entry
            // is archived twice.
            QList<qint32> ids;
            for (int i = 0; i < kMovedPerRound; ++i)
                ids << 100 + round * kMovedPerRound + i;
            // EXPECT, not ASSERT, keeps the loop going after a failure, so the other program still
            // finds its partner at the next meeting.
            EXPECT_TRUE(ArchiveLogbookEntries(ids).has_value());
        }
    }
    Db::close(Db::kMain);
}

TEST_P(DEDesignSaveTest, ARenameWhileEntriesAreArchivedReachesEveryEntry)
{
    const qint32 race = addCategory(QStringLiteral("Race"));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 0, ?)"),
                          {race, raceLabel(0)}));
    // 40 entries with ids 100 to 139. The first 30 are archived during the race and 10 stay live,
    // so both tables are checked.
    const int entries = kDEDesignSaveRounds * kMovedPerRound + 10;
    for (int i = 0; i < entries; ++i)
        store(LogSource::Current, 100 + i, QStringLiteral("Race"),
              raceLabel(0) + QStringLiteral(" 10:00\r\n") + QString(300, QLatin1Char('z')));
    // Starts this test program twice with a filter that selects only the race body, and passes on
    // the connection string and a shared folder.
    RunTwoRacePrograms(QStringLiteral("DesignRaceProgram.*"), kDEDesignSaveRaceDatabase, gConnectString,
                       kDEDesignSaveRaceFolder, TestScratchFolder(QStringLiteral("design-race")), kDEDesignSaveRaceTag);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE EntryType = 'Race'")),
              kDEDesignSaveRounds * kMovedPerRound);
    for (int i = 0; i < entries; ++i) {
        const bool archived = i < kDEDesignSaveRounds * kMovedPerRound;
        // One missed rename would show even after ten rounds: each later round looks only for the
        // label of the round before, so an entry left at "Time4:" would never reach "Time10:".
        EXPECT_TRUE(pieces(archived ? LogSource::Archive : LogSource::Current, 100 + i)
                        .value(0)
                        .startsWith(raceLabel(kDEDesignSaveRounds) + QStringLiteral(" 10:00")))
            << "entry " << i;
    }
}

QUORVEL_DB_TEST_SUITE(DEDesignSaveTest);

// An empty kind means that no clash is expected; label and other are then not looked at.
struct ClashCase
{
    QStringList labels;
    const char* kind; // "", "duplicate", "contained"
    const char* label;
    const char* other;
};

class DELabelClashTest : public ::testing::TestWithParam<ClashCase>
{
};

TEST_P(DELabelClashTest, FindsTheFirstPairTheLookupCouldNotTellApart)
{
    const ClashCase& c = GetParam();
    const auto clash = FindDELabelClash(c.labels);
    if (QLatin1String(c.kind).isEmpty()) {
        EXPECT_FALSE(clash.has_value());
        return;
    }
    ASSERT_TRUE(clash.has_value());
    // The kind is turned into a word so that a failing case prints readable text. Anything but
    // Duplicate reads as contained.
    EXPECT_EQ(clash->kind == DELabelClash::Kind::Duplicate ? "duplicate" : "contained", std::string(c.kind));
    EXPECT_EQ(clash->label, QLatin1String(c.label));
    EXPECT_EQ(clash->other, QLatin1String(c.other));
}

// In a contained pair the shorter label is reported first, wherever it stands in the list: "-
// Address:" comes before "Address:" in the fourth case, yet "Address:" is the label. In a
// duplicate pair the list order is kept. The last case shows that containment ignores case too. In
// the first case "::" is harmless because "Name:" and "Room:" hold only a single colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, DELabelClashTest,
    ::testing::Values(
        ClashCase{{QStringLiteral("Name:"), QStringLiteral("Room:"), QStringLiteral("::")}, "", "", ""},
        ClashCase{{QStringLiteral("Room:"), QStringLiteral("Address:"), QStringLiteral("Address:")},
                  "duplicate",
                  "Address:",
                  "Address:"},
        ClashCase{{QStringLiteral("Address:"), QStringLiteral("address:")}, "duplicate", "Address:", "address:"},
        ClashCase{{QStringLiteral("- Address:"), QStringLiteral("Address:")}, "contained", "Address:", "- Address:"},
        ClashCase{{QStringLiteral("Time:"), QStringLiteral("Time: Pickup:")}, "contained", "Time:", "Time: Pickup:"},
        ClashCase{{QStringLiteral("TIME:"), QStringLiteral("Pickup time:")}, "contained", "TIME:", "Pickup time:"}));

} // namespace
