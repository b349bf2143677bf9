// Two programs save the same entry from what each read at the same moment: one save is stored
// whole, the other writes nothing and is told so, on both engines.
#include "EntryFixture.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <logbook/LogbookStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>

#include <QFile>

namespace {

// The parent test passes this name, with the two below, to RunTwoRacePrograms. The race program
// reads its settings back through them, and an empty value here makes it skip itself in an
// ordinary run.
const char* const kLogbookStaleSaveRaceDatabase = "QUORVEL_LOGBOOK_STALE_DATABASE";
const char* const kLogbookStaleSaveRaceFolder = "QUORVEL_LOGBOOK_STALE_FOLDER";
const char* const kLogbookStaleSaveRaceTag = "QUORVEL_LOGBOOK_STALE_TAG";
constexpr int kLogbookStaleSaveRounds = 12;

// Names a save by program and round, so tag A in round 3 gives "A3". The same text is the room
// number stored and the ending of the marker file, here "savedA3", which lets the parent match
// rows to files.
QString roomOf(const QString& tag, int round)
{
    return tag + QString::number(round);
}

TEST(LogbookStaleSaveProgram, SavesTheEntryItReadEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLogbookStaleSaveRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the two-desk entry save race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kLogbookStaleSaveRaceFolder);
    const QString tag = qEnvironmentVariable(kLogbookStaleSaveRaceTag);
    // The parent inserts the entry just before it starts the programs, so the highest id is the
    // one both must fight over.
    const qint32 id = Sql::scalar(Db::main(), QStringLiteral("SELECT MAX(LogID) FROM Logbook")).value_or(0).toInt();
    for (int round = 0; round < kLogbookStaleSaveRounds; ++round) {
        // Both read before either saves; then both save at once.
        LogbookEntry entry = GetTheLogEntry(id, LogSource::Current).value_or(LogbookEntry());
        ASSERT_EQ(entry.logId, id);
        // Rounds meet under the numbers 0 to 11 here and 12 to 23 after the save, so no meeting
        // number is used twice in the folder.
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        entry.roomNumber = roomOf(tag, round);
        QSqlError failure;
        // The save is tried with the version read before the meeting. The marker file is created
        // only on success, and a failure other than a changed record fails the program.
        if (UpdateLogBook(entry, CardInput::unchanged(),
                          {QStringLiteral("Race ") + tag, tag, QDateTime(QDate(2030, 1, 1), QTime(9, 0))}, &failure))
            QFile(folder + QStringLiteral("saved") + roomOf(tag, round)).open(QIODevice::WriteOnly);
        else
            EXPECT_TRUE(RecordChanged(failure)) << failure.text().toStdString();
        // The next round reads what this one left.
        ASSERT_TRUE(MeetOtherProgram(folder, kLogbookStaleSaveRounds + round, tag));
    }
    Db::close(Db::kMain);
}

class LogbookStaleSaveTest : public EntryFixture
{
};

TEST_P(LogbookStaleSaveTest, OfTwoDesksSavingOneEntryAtOnceOneIsStoredWholeAndTheOtherRefused)
{
    LogbookEntry entry = sampleEntry();
    const qint32 id = insert(entry);
    const QString folder = TestScratchFolder(QStringLiteral("logbook-stale-race"));
    RunTwoRacePrograms(QStringLiteral("LogbookStaleSaveProgram.*"), kLogbookStaleSaveRaceDatabase, gConnectString,
                       kLogbookStaleSaveRaceFolder, folder, kLogbookStaleSaveRaceTag);
    for (int round = 0; round < kLogbookStaleSaveRounds; ++round) {
        SCOPED_TRACE(round);
        const bool a = QFile::exists(folder + QStringLiteral("saved") + roomOf(QStringLiteral("A"), round));
        const bool b = QFile::exists(folder + QStringLiteral("saved") + roomOf(QStringLiteral("B"), round));
        // Unequal flags rule out both wrong results at once: two stored saves, where one overwrote
        // the other, and two refused ones.
        EXPECT_NE(a, b) << "exactly one of the two saves is stored";
    }
    // The row keeps only the last stored save, so the marker of round 11 tells which room number
    // to expect: "A11" if A won, otherwise "B11".
    const bool lastA =
        QFile::exists(folder + QStringLiteral("saved") + roomOf(QStringLiteral("A"), kLogbookStaleSaveRounds - 1));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT RoomNumber FROM Logbook WHERE LogID = ?"), {id})
                  .value_or(QVariant())
                  .toString(),
              roomOf(lastA ? QStringLiteral("A") : QStringLiteral("B"), kLogbookStaleSaveRounds - 1));
    // One history row per stored save, none for a refused one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id}),
              kLogbookStaleSaveRounds);
}

} // namespace

QUORVEL_DB_TEST_SUITE(LogbookStaleSaveTest);
