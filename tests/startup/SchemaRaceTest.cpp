/*
 * Races this test program against itself: the parent test names a batch of new databases and
 * starts two copies of the program, which take the list, a shared folder and their own tag from
 * the environment. In each round the copies wait for each other, then both open the same database.
 * Once both have ended, the parent counts the seeded rows to see that the two opens together
 * seeded each database once.
 */
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/modWhereDB.h>

#include <common/GuestFormTexts.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Two programs start on the same new database at the same moment, round after round: each
// round both open it (schema and seeds) after meeting at a barrier of files.
const char* const kRaceList = "QUORVEL_SCHEMA_RACE_DATABASES";
const char* const kRaceFolder = "QUORVEL_SCHEMA_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_SCHEMA_RACE_TAG";
constexpr int kRounds = 20;

TEST(SchemaRaceProgram, OpensEachDatabaseWhenStartedAsARaceProgram)
{
    // Unset in an ordinary run of the suite, so this test skips itself unless the race test
    // started the process.
    const QString list = qEnvironmentVariable(kRaceList);
    if (list.isEmpty())
        GTEST_SKIP() << "runs only as a program of the start race test";
    ScriptedPrompt prompt; // any box fails this program
    const QString folder = qEnvironmentVariable(kRaceFolder);
    const QString tag = qEnvironmentVariable(kRaceTag);
    const QStringList databases = list.split(QLatin1Char('\n'));
    // The round number is both the list index and the meeting point, so both programs must walk
    // the same list in the same order.
    for (int round = 0; round < databases.size(); ++round) {
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag)) << "round " << round;
        gConnectString = databases.at(round);
        ASSERT_EQ(OpenDatabase(), 0) << "round " << round << ": " << gLastErrorDescription.toStdString();
        CloseDatabase();
    }
}

class SchemaRaceTest : public DbTest
{
};

TEST_P(SchemaRaceTest, TwoProgramsOpeningANewDatabaseAtOnceSeedItOnce)
{
    QStringList databases;
    for (int round = 0; round < kRounds; ++round)
        databases << secondDatabaseString(QStringLiteral("race"));
    const QString folder = TestScratchFolder(QStringLiteral("schema-race"));

    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRaceList), databases.join(QLatin1Char('\n')));
        environment.insert(QString::fromLatin1(kRaceFolder), folder);
        environment.insert(QString::fromLatin1(kRaceTag), tag);
        process->setProcessEnvironment(environment);
        // Merged so that readAll below shows error output too when a program fails.
        process->setProcessChannelMode(QProcess::MergedChannels);
        // The filter keeps a copy to the child test alone, so it cannot start further copies.
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SchemaRaceProgram.*")});
        programs.push_back(std::move(process));
    }
    // Both programs must be running before either is waited for, since each one stops at the
    // barrier until the other arrives.
    for (auto& process : programs) {
        ASSERT_TRUE(process->waitForFinished(240000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }

    const int names = int(StringOptionNames().size());
    for (const QString& database : databases) {
        Db::ScopedConnection connection(database);
        ASSERT_TRUE(connection.isOpen()) << connection.error().toStdString();
        auto count = [&](const char* sql) { return Sql::scalar(connection.db(), QString::fromLatin1(sql))->toInt(); };
        EXPECT_EQ(count("SELECT COUNT(*) FROM GlobalValues"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM GlobalString"), names);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT StringName) FROM GlobalString"), names);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Zedodidur"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SiteKeyCheck"), 2);
        // Distinct and total counts are checked together: seeding twice could leave 30 distinct
        // ids but 60 rows.
        EXPECT_EQ(count("SELECT COUNT(DISTINCT NewsBookID) FROM NewsBook"), 30);
        EXPECT_EQ(count("SELECT COUNT(*) FROM NewsBook"), 30);
        EXPECT_EQ(count("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'I'"),
                  GuestFormLanguages().size() * kGuestFormTextCount);
    }
}

QUORVEL_DB_TEST_SUITE(SchemaRaceTest);

} // namespace
