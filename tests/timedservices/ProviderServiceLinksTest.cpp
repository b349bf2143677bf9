// Which provider performs which service: the list moves, the whole-set save and two desks saving
// one provider at once.
#include "MissingTable.h"
#include "ProgramRace.h"
#include "TimedServicesFixture.h"

#include <platform/db/Db.h>
#include <timedservices/ProviderServiceLinks.h>

#include <gtest/gtest.h>

namespace {

TEST(MoveLinkedServicesTest, EachLinkMovesTheEqualEntriesItsScanReachesInOrder)
{
    struct Case
    {
        const char* name;
        QStringList available;
        QStringList links;
        QStringList left;
        QStringList moved;
    };
    const Case cases[] = {
        {"in link order", TextList({"Aroma", "Back", "Facial"}), TextList({"Facial", "Aroma"}), TextList({"Back"}),
         TextList({"Facial", "Aroma"})},
        {"equal neighbours: only the first", TextList({"Spa", "Spa", "Wrap"}), TextList({"Spa"}),
         TextList({"Spa", "Wrap"}), TextList({"Spa"})},
        {"an equal name further down moves too", TextList({"Spa", "Wrap", "Spa"}), TextList({"Spa"}),
         TextList({"Wrap"}), TextList({"Spa", "Spa"})},
        {"letter case as the database compares", TextList({"Hot Stone"}), TextList({"HOT STONE"}), QStringList(),
         TextList({"Hot Stone"})},
        {"a link of no service moves nothing", TextList({"Aroma"}), TextList({"Old Name", ""}), TextList({"Aroma"}),
         QStringList()},
    };
    for (const Case& c : cases) {
        QStringList available = c.available;
        QStringList selected;
        MoveLinkedServices(available, selected, c.links);
        EXPECT_EQ(available, c.left) << c.name;
        EXPECT_EQ(selected, c.moved) << c.name;
    }
}

class ProviderServiceLinksTest : public TimedServicesFixture
{
protected:
    int allServices(qint32 provider)
    {
        return count(QStringLiteral("SELECT AllServices FROM Providers WHERE ProvidersID = ") +
                     QString::number(provider));
    }
};

TEST_P(ProviderServiceLinksTest, ASaveReplacesTheWholeSetOrKeepsTheOldOne)
{
    const qint32 ann = addProvider(QStringLiteral("Ann"));
    const qint32 bob = addProvider(QStringLiteral("Bob"), {}, false);
    link(bob, QStringLiteral("Facial"));

    ASSERT_TRUE(UpdateProviderServices(ann, false, TextList({"Chef's Massage", "Facial"})).ok());
    EXPECT_EQ(allServices(ann), 0);
    EXPECT_EQ(links(ann), TextList({"Chef's Massage", "Facial"}));
    EXPECT_EQ(GetServicesByP(ann), TextList({"Chef's Massage", "Facial"}));
    EXPECT_EQ(GetProviderAllServices(ann).value_or(true), false);

    // All services: the links go and the listed names are not stored.
    ASSERT_TRUE(UpdateProviderServices(ann, true, TextList({"Facial"})).ok());
    EXPECT_EQ(allServices(ann), 1);
    EXPECT_EQ(links(ann), QStringList());
    // None: the provider performs no service.
    ASSERT_TRUE(UpdateProviderServices(ann, false, {}).ok());
    EXPECT_EQ(allServices(ann), 0);
    EXPECT_EQ(links(ann), QStringList());

    // No provider chosen: nothing is stored anywhere.
    ASSERT_TRUE(UpdateProviderServices(0, false, TextList({"Facial"})).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'")), 1);

    {
        // The flag cannot be written after the links were deleted: the old links stay.
        const MissingTable away(db(), QStringLiteral("Providers"));
        EXPECT_EQ(UpdateProviderServices(bob, false, TextList({"Wrap"})).procedure,
                  QStringLiteral("UpdateProviderServices"));
    }
    EXPECT_EQ(links(bob), TextList({"Facial"}));
    // A provider deleted meanwhile gets no links.
    EXPECT_EQ(UpdateProviderServices(bob + 100, false, TextList({"Wrap"})).procedure,
              QStringLiteral("UpdateProviderServices"));
    EXPECT_EQ(links(bob + 100), QStringList());
    EXPECT_FALSE(GetProviderAllServices(bob + 100));
}

// Two desks save one provider's links with different sets, round after round.
const char* const kRaceDatabase = "QUORVEL_TS_LINKS_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_TS_LINKS_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_TS_LINKS_RACE_TAG";
constexpr int kRounds = 25;

QStringList raceSet(const QString& tag)
{
    return tag == QLatin1String("A") ? TextList({"Aroma", "Back", "Facial"})
                                     : TextList({"Wrap", "Scrub", "Pedicure", "Manicure"});
}

TEST(LinksRaceProgram, SavesTheProvidersLinksAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the provider links race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    const qint32 provider =
        Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(ProvidersID) FROM Providers")).value_or(0).toInt();
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        const TSStoreStatus saved = UpdateProviderServices(provider, false, raceSet(tag));
        EXPECT_TRUE(saved.ok()) << saved.error.text().toStdString();
        const QStringList stored = GetServicesByP(provider);
        EXPECT_TRUE(stored == raceSet(QStringLiteral("A")) || stored == raceSet(QStringLiteral("B")))
            << stored.join(QLatin1Char(',')).toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(ProviderServiceLinksTest, TwoProgramsSavingOneProvidersLinksLeaveOneWholeSet)
{
    const qint32 provider = addProvider(QStringLiteral("Ann"));
    const QString folder = TestScratchFolder(QStringLiteral("ts-links-race"));
    RunTwoRacePrograms(QStringLiteral("LinksRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    const QStringList stored = links(provider);
    EXPECT_TRUE(stored == raceSet(QStringLiteral("A")) || stored == raceSet(QStringLiteral("B")))
        << stored.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'")), stored.size());
}

QUORVEL_DB_TEST_SUITE(ProviderServiceLinksTest);

} // namespace
