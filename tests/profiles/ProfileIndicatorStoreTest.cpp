#include <profiles/IndicatorTypeStore.h>
#include <profiles/ProfileIndicatorStore.h>
#include <profiles/ProfileLookups.h>
#include <profiles/ProfileTypes.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <platform/db/Db.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class ProfileIndicatorStoreTest : public DbTest
{
protected:
    void TearDown() override
    {
        gAuthorized = false;
        DbTest::TearDown();
    }
    void addType(const QString& name, const QVariant& isPrivate, int sequence, const QString& email = QString())
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfileTS (PreferenceType, PublicPrivate, SequenceNo, "
                                             "EmailAddress, EntryHint) VALUES (?, ?, ?, ?, ?)"),
                              QVariantList{name, isPrivate, sequence, email, QString(name + QStringLiteral(" hint"))}));
    }
    QVariantList indicator(qint32 id)
    {
        QSqlQuery q = Sql::run(db(),
                               QStringLiteral("SELECT ProfileID, PublicPrivate, SequenceNo, PreferenceType, "
                                              "PreferenceSelection FROM ProfilePI WHERE ProfilePIID = ?"),
                               {id});
        if (!q.next())
            return {};
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                q.value(4).toString()};
    }
    qint32 lastIndicator()
    {
        return Sql::scalar(db(), QStringLiteral("SELECT MAX(ProfilePIID) FROM ProfilePI")).value_or(0).toInt();
    }
};

QStringList typeNames(const std::optional<QList<ProfileTypeEntry>>& entries)
{
    QStringList names;
    for (const ProfileTypeEntry& e : entries.value_or(QList<ProfileTypeEntry>()))
        names << e.text;
    return names;
}

TEST_P(ProfileIndicatorStoreTest, PrivateTypesAndTheirIndicatorsShowOnlyToAdministrators)
{
    addType(QStringLiteral("Open"), false, 1);
    addType(QStringLiteral("Secret"), true, 2);
    addType(QStringLiteral("Unset"), QVariant(), 3);
    for (const char* type : {"Open", "Secret", "Unset"})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection, "
                                             "PublicPrivate, SequenceNo) SELECT 5, PreferenceType, 'x', "
                                             "PublicPrivate, SequenceNo FROM ProfileTS WHERE PreferenceType = ?"),
                              {QLatin1String(type)}));
    struct Case
    {
        bool admin;
        QStringList lists;    // type lists and the indicator grid
        QStringList allTypes; // the Administration tab's list
    };
    for (const Case& c :
         {Case{true, TextList({"Open", "Secret", "Unset"}), TextList({"0001 - Open", "0002 - Secret", "0003 - Unset"})},
          Case{false, TextList({"Open", "Unset"}), TextList({"0001 - Open"})}}) {
        gAuthorized = c.admin;
        EXPECT_EQ(typeNames(GetProfileTypes(false, false, true)), c.lists) << c.admin;
        QStringList grid;
        for (const IndicatorRow& row : GetProfilePI(5).value_or(QList<IndicatorRow>()))
            grid << row.preferenceType;
        EXPECT_EQ(grid, c.lists) << c.admin;
        QStringList all;
        for (const IndicatorTypeItem& item : GetAllPreferenceTypes().value_or(QList<IndicatorTypeItem>()))
            all << item.text;
        EXPECT_EQ(all, c.allTypes) << c.admin;
    }
    // Reads of one indicator do not apply the rule.
    EXPECT_EQ(GetProfilePreference(5, QStringLiteral("Secret")), QStringLiteral("x"));
    EXPECT_EQ(GetProfileTypes(false, false, true)->at(0).entryHint, QStringLiteral("Open hint"));
}

TEST_P(ProfileIndicatorStoreTest, WritersTakeTheTypesFlagAndSequenceAtTheTimeOfTheWrite)
{
    addType(QStringLiteral("Chef's Table"), false, 4);
    // The list's sequence (here stale) gives way to the type's.
    ASSERT_TRUE(InsertProfilePI(9, QStringLiteral("Chef's Table"), 99, QStringLiteral("Window's seat")));
    const qint32 id = lastIndicator();
    EXPECT_EQ(indicator(id), (QVariantList{9, 0, 4, QStringLiteral("Chef's Table"), QStringLiteral("Window's seat")}));

    ASSERT_TRUE(
        UpdatePrefSequenceNo(QStringLiteral("Chef's Table"), {QString(), QString(), QStringLiteral("6"), true}));
    ASSERT_TRUE(UpdateProfilePI(id, 1, QStringLiteral("Chef's Table"), 4, QStringLiteral("Booth")));
    EXPECT_EQ(indicator(id), (QVariantList{9, 1, 6, QStringLiteral("Chef's Table"), QStringLiteral("Booth")}));

    // A type that is gone: not private, the list's sequence.
    ASSERT_TRUE(InsertProfilePI(9, QStringLiteral("Gone"), 12, QStringLiteral("y")));
    EXPECT_EQ(indicator(lastIndicator()), (QVariantList{9, 0, 12, QStringLiteral("Gone"), QStringLiteral("y")}));
    ASSERT_TRUE(InsertProfilePI(9, QStringLiteral("Gone"), 12, QStringLiteral("y")));
    EXPECT_EQ(
        Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfilePI WHERE PreferenceType = 'Gone'"))->toInt(), 2);

    EXPECT_EQ(DeleteProfilePI(id), 0);
    EXPECT_TRUE(indicator(id).isEmpty());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(ProfileIndicatorStoreTest, TypeServicesWorkForNamesWithApostrophes)
{
    addType(QStringLiteral("Guest's Wine"), true, 1, QStringLiteral("cellar@example.com"));
    ASSERT_TRUE(InsertProfilePI(3, QStringLiteral("Guest's Wine"), 1, QStringLiteral("Rioja")));
    ASSERT_TRUE(InsertProfilePI(3, QStringLiteral("Guest's Wine"), 1, QStringLiteral("Barolo")));
    EXPECT_TRUE(GetPrefTypePublicPrivate(QStringLiteral("Guest's Wine")));
    EXPECT_FALSE(GetPrefTypePublicPrivate(QStringLiteral("Nobody's")));
    EXPECT_EQ(GetEmailAddressPT(QStringLiteral("Guest's Wine")), QStringLiteral("cellar@example.com"));
    EXPECT_EQ(GetEmailAddressPT(QStringLiteral("*All Indicators")), QString());
    EXPECT_EQ(CountUsedPreference(QStringLiteral("Guest's Wine")), 2);
    EXPECT_FALSE(GetProfilePreference(3, QStringLiteral("Guest's Wine")).isEmpty());
    EXPECT_EQ(GetProfilePreferenceList(3, QStringLiteral("Guest's Wine"), false), QStringLiteral("Barolo, Rioja"));
    gAuthorized = false;
    EXPECT_EQ(GetProfilePreferenceList(3, QStringLiteral("Guest's Wine"), true), QString());
    gAuthorized = true;
    EXPECT_EQ(GetProfilePreferenceList(3, QStringLiteral("Guest's Wine"), true), QStringLiteral("Barolo, Rioja"));
    EXPECT_TRUE(DeletePreferenceType(QStringLiteral("Guest's Wine")));
    EXPECT_FALSE(GetPrefTypePublicPrivate(QStringLiteral("Guest's Wine")));
}

TEST(IndicatorEmailBody, GroupsRunsOfOneTypeOrListsTheChosenType)
{
    const QList<IndicatorRow> rows{{1, QStringLiteral("Bed"), QStringLiteral(" King ")},
                                   {2, QStringLiteral("Bed"), QStringLiteral("Firm")},
                                   {3, QStringLiteral("Wine"), QStringLiteral("Red")},
                                   {4, QStringLiteral("Bed"), QStringLiteral("Low")}};
    struct Case
    {
        QString type;
        QString body;
    };
    for (const Case& c : {Case{QString(), QStringLiteral("\n\nBed:\n   King\n   Firm\nWine:\n   Red\nBed:\n   Low")},
                          Case{QStringLiteral("Bed"), QStringLiteral("\n\nBed:\n    King \n   Firm\n   Low")},
                          Case{QStringLiteral("Pillow"), QStringLiteral("\n\nPillow:")}})
        EXPECT_EQ(IndicatorEmailBody(rows, c.type), c.body) << c.type.toStdString();
}

const char* const kProfileIndicatorStoreRaceDatabase = "QUORVEL_INDICATOR_RACE_DATABASE";
const char* const kProfileIndicatorStoreRaceFolder = "QUORVEL_INDICATOR_RACE_FOLDER";
const char* const kProfileIndicatorStoreRaceTag = "QUORVEL_INDICATOR_RACE_TAG";
constexpr int kProfileIndicatorStoreRounds = 20;

// Program A keeps adding indicators of a type while program B keeps switching the type's
// private flag and sequence; each indicator must end with the type's last values.
TEST(IndicatorRaceProgram, AddsIndicatorsOrChangesTheirTypeWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kProfileIndicatorStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the indicator race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kProfileIndicatorStoreRaceTag);
    for (int round = 0; round < kProfileIndicatorStoreRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kProfileIndicatorStoreRaceFolder), round, tag));
        if (tag == QLatin1String("A")) {
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(InsertProfilePI(1, QStringLiteral("Diet"), 1, QString::number(round)));
        } else {
            ASSERT_TRUE(UpdatePrefSequenceNo(QStringLiteral("Diet"),
                                             {QString(), QString(), QString::number(round + 2), round % 2 == 0}));
        }
    }
    Db::close(Db::kMain);
}

TEST_P(ProfileIndicatorStoreTest, IndicatorsAddedWhileAnotherProgramChangesTheTypeKeepItsValues)
{
    addType(QStringLiteral("Diet"), false, 1);
    const QString folder = TestScratchFolder(QStringLiteral("indicator-race"));
    RunTwoRacePrograms(QStringLiteral("IndicatorRaceProgram.*"), kProfileIndicatorStoreRaceDatabase, gConnectString,
                       kProfileIndicatorStoreRaceFolder, folder, kProfileIndicatorStoreRaceTag);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfilePI"))->toInt(),
              3 * kProfileIndicatorStoreRounds);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfilePI p JOIN ProfileTS t ON "
                                               "t.PreferenceType = p.PreferenceType WHERE p.PublicPrivate <> "
                                               "t.PublicPrivate OR p.SequenceNo <> t.SequenceNo"))
                  ->toInt(),
              0);
}

QUORVEL_DB_TEST_SUITE(ProfileIndicatorStoreTest);

} // namespace
