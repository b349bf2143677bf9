#include <profiles/IndicatorTypeStore.h>
#include <profiles/PreferenceTypeStore.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

const QString kGuestId = QStringLiteral("GuestID");

class PreferenceTypeStoreTest : public DbTest
{
protected:
    // "hint|address|sequence|private" of the type.
    QString typeRow(const QString& name)
    {
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT EntryHint, EmailAddress, SequenceNo, PublicPrivate FROM "
                                                  "ProfileTS WHERE PreferenceType = ?"),
                                   {name});
        if (!query.next())
            return QString();
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values << query.value(i).toString();
        return values.join(QLatin1Char('|'));
    }
    qint64 typeCount(const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfileTS WHERE PreferenceType = ?"), {name})
            .value_or(-1)
            .toLongLong();
    }
};

TEST_P(PreferenceTypeStoreTest, SequenceOfATypeOr1000)
{
    ASSERT_TRUE(InsertProfleType(QStringLiteral("Guest's Birthday"),
                                 {QStringLiteral("Day and month"), QString(), QStringLiteral("15"), false}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType) VALUES ('No Order')")));
    EXPECT_EQ(GetPrefTypeSequenceNo(QStringLiteral("Guest's Birthday")), 15);
    EXPECT_EQ(GetPrefTypeSequenceNo(QStringLiteral("Missing")), 1000);
    EXPECT_EQ(GetPrefTypeSequenceNo(QStringLiteral("No Order")), 1000);
    EXPECT_EQ(FindPreferenceType(QStringLiteral("Guest's Birthday")), 0);
    EXPECT_EQ(FindPreferenceType(QStringLiteral("Missing")), 3021);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(PreferenceTypeStoreTest, GuestIdIsAddedOnceWithItsFixedValues)
{
    for (int save = 0; save < 2; ++save) {
        if (FindPreferenceType(kGuestId) > 0) {
            ASSERT_TRUE(InsertProfleTypeGI(kGuestId));
        }
        ASSERT_TRUE(InsertProfleTypeGI(kGuestId)); // even when called without the look-up
    }
    EXPECT_EQ(typeCount(kGuestId), 1);
    EXPECT_EQ(typeRow(kGuestId), QStringLiteral("||0|0"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

const char* const kPreferenceTypeStoreRaceDatabase = "QUORVEL_GUESTID_RACE_DATABASE";
const char* const kPreferenceTypeStoreRaceFolder = "QUORVEL_GUESTID_RACE_FOLDER";
const char* const kPreferenceTypeStoreRaceTag = "QUORVEL_GUESTID_RACE_TAG";
constexpr int kPreferenceTypeStoreRounds = 10;

// Both programs save the options with the guest-id option on, at the same moment, for a type
// name of each round.
TEST(GuestIdRaceProgram, AddsTheTypeOfEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kPreferenceTypeStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the guest-id race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kPreferenceTypeStoreRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kPreferenceTypeStoreRaceFolder), round,
                                     qEnvironmentVariable(kPreferenceTypeStoreRaceTag)));
        const QString name = kGuestId + QString::number(round);
        if (FindPreferenceType(name) > 0) {
            ASSERT_TRUE(InsertProfleTypeGI(name));
        }
    }
    Db::close(Db::kMain);
}

TEST_P(PreferenceTypeStoreTest, TwoProgramsAddingGuestIdAtOnceAddItOnce)
{
    const QString folder = TestScratchFolder(QStringLiteral("guestid-race"));
    RunTwoRacePrograms(QStringLiteral("GuestIdRaceProgram.*"), kPreferenceTypeStoreRaceDatabase, gConnectString,
                       kPreferenceTypeStoreRaceFolder, folder, kPreferenceTypeStoreRaceTag);
    for (int round = 0; round < kPreferenceTypeStoreRounds; ++round)
        EXPECT_EQ(typeCount(kGuestId + QString::number(round)), 1) << round;
}

QUORVEL_DB_TEST_SUITE(PreferenceTypeStoreTest);

} // namespace
