/*
 * Tests how log categories are renamed, merged, deleted, flagged, listed for cloning and added,
 * judged by the rows left in the database. SetUp stores two sample categories, Dining and Spa,
 * with entries, panel lines, forms and texts; a test changes them and then looks at what the
 * tables hold, often through entryTypes and ownedRows. The last test starts this same program
 * twice as child processes, which take their database from an environment variable and add the
 * same categories in step.
 */
#include <logbook/CategoryChanges.h>

#include "CategorySamples.h"
#include "DbTest.h"
#include "ProgramRace.h"

#include <common/TextChunkStore.h>
#include <logbook/CategoryStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

class CategoryChangesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        samples = CategorySamples::create(db());
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return CategorySamples::count(db(), sql, params);
    }
    QStringList entryTypes(const char* table) { return CategorySamples::entryTypes(db(), QLatin1String(table)); }
    // Everything kept under a category's id and its form's id.
    qint64 ownedRows(qint32 logTypeId, qint32 formId)
    {
        // A category and a form may have the same number, and EvConText holds texts of both, so
        // each id is matched together with its types: 'W' and 'V' for the category, 'A' for the
        // form.
        return count(QStringLiteral("SELECT COUNT(*) FROM DEDesign WHERE LogTypeID = ?"), {logTypeId}) +
               count(QStringLiteral("SELECT COUNT(*) FROM DEFormS WHERE LogTypeID = ?"), {logTypeId}) +
               count(QStringLiteral("SELECT COUNT(*) FROM DEFormD WHERE DEFormSID = ?"), {formId}) +
               count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE (EvConKey = ? AND EvConType IN ('W', 'V')) "
                                    "OR (EvConKey = ? AND EvConType = 'A')"),
                     {logTypeId, formId});
    }

    CategorySamples samples;
};

TEST_P(CategoryChangesTest, RenameFilesEveryEntryAndTranslationUnderTheNewNameAndKeepsTheCategorysId)
{
    const qint64 spaRows = ownedRows(samples.spa, samples.spaForm);
    // The blanks around both names have to be dropped: " Spa " must find Spa, and "Wellness " is
    // stored without its trailing blank.
    ASSERT_TRUE(RenameCategory(QStringLiteral(" Spa "), QStringLiteral("Wellness ")));
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("Wellness"));
    EXPECT_EQ(entryTypes("Logbook"),
              (QStringList{QStringLiteral("Dining"), QStringLiteral("Wellness"), QStringLiteral("Wellness")}));
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Wellness")});
    EXPECT_EQ(entryTypes("GroupLog"), QStringList{QStringLiteral("Wellness")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IFTranslate WHERE LogType = 'Wellness'")), 1);
    // Panel, form and texts hang on the ids, not on the name, so a rename must leave their number
    // as it was.
    EXPECT_EQ(ownedRows(samples.spa, samples.spaForm), spaRows);

    // Another letter case of the same name: the name and the entries take it.
    ASSERT_TRUE(RenameCategory(QStringLiteral("wellness"), QStringLiteral("WELLNESS")));
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("WELLNESS"));
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("WELLNESS")});
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(CategoryChangesTest, MergeMovesLiveArchivedAndGroupEntriesAndRemovesTheMergedCategoryWithWhatItOwns)
{
    // The merge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("category-merge-log"));
    // The guard also clears the global when an ASSERT leaves the test early, so later tests don't
    // see this folder.
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const qint64 diningRows = ownedRows(samples.dining, samples.diningForm);
    // The target is given in lower case but stored as "Dining". Its one live entry and the two
    // moved from Spa make the three expected below.
    ASSERT_TRUE(MergeCategory(QStringLiteral("Spa"), QStringLiteral("dining")));
    // Filed under the target's name as the category has it.
    EXPECT_EQ(entryTypes("Logbook"), QStringList(3, QStringLiteral("Dining")));
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Dining")});
    EXPECT_EQ(entryTypes("GroupLog"), QStringList{QStringLiteral("Dining")});
    EXPECT_EQ(GetLogTypeName(samples.spa), QString());
    EXPECT_EQ(ownedRows(samples.spa, samples.spaForm), 0);
    // What the merged category owned is removed, not handed over, so the target's rows stay the
    // same in number.
    EXPECT_EQ(ownedRows(samples.dining, samples.diningForm), diningRows);
}

TEST_P(CategoryChangesTest, MergeThatCannotFinishOrHasNoTargetChangesNothing)
{
    // The merge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("category-merge-log"));
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const QStringList live = entryTypes("Logbook");

    // "SPA" is the category itself in another letter case, "Nowhere" is no category. Each must be
    // refused with one message, so the prompt is cleared and given its answer anew every time
    // round.
    for (const QString& target : {QStringLiteral("SPA"), QStringLiteral("Nowhere")}) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(MergeCategory(QStringLiteral("Spa"), target)) << target.toStdString();
        EXPECT_EQ(prompt.messages().size(), 1);
    }

    // The deletion of the merged category fails after its entries were re-filed: both are undone.
    markSchemaChanged();
    // The deletion has to clear form lines from this table, so dropping it makes that step fail,
    // while the tables holding the entries still work.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE DEFormD")));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(MergeCategory(QStringLiteral("Spa"), QStringLiteral("Dining")));
    ASSERT_EQ(prompt.messages().size(), 1);
    // The message names the procedure, which shows that the merge got as far as the deletion and
    // was not refused earlier.
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Procedure: DeleteCategory of Module modDatabase")));
    EXPECT_EQ(entryTypes("Logbook"), live);
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Spa")});
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("Spa"));
    // Counted directly because ownedRows also queries the dropped DEFormD.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEDesign WHERE LogTypeID = ?"), {samples.spa}), 2);
}

TEST_P(CategoryChangesTest, DeleteRemovesPanelFormTextsAndRowButNoEntry)
{
    // 0 reports success. Entries refer to their category by name, not by id, so they can stay
    // behind without its row.
    EXPECT_EQ(DeleteCategory(samples.spa), 0);
    EXPECT_EQ(ownedRows(samples.spa, samples.spaForm), 0);
    EXPECT_EQ(GetLogTypeName(samples.spa), QString());
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Spa")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE EntryType = 'Spa'")), 2);
    EXPECT_GT(ownedRows(samples.dining, samples.diningForm), 0);

    // A category without a form.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM DEFormS WHERE LogTypeID = ?"), {samples.dining}));
    // With no form row there is no form id to find, and the deletion must still go through.
    EXPECT_EQ(DeleteCategory(samples.dining), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogType")), 0);
}

TEST_P(CategoryChangesTest, FlagsSaveHandsTheRestrictedFlagToTheCategorysEntriesOnly)
{
    // An apostrophe would end the text early in a statement that didn't quote it, so the flag has
    // to reach entries under such a name too. The archived entry further down also differs in
    // letter case and must still be matched.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LogType SET LogType = 'Chef''s Spa' WHERE LogTypeID = ?"),
                          {samples.spa}));
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("UPDATE Logbook SET EntryType = 'Chef''s Spa' WHERE EntryType = 'Spa'")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LogbookArch SET EntryType = 'chef''s spa'")));
    CategoryFlags flags{samples.spa, QStringLiteral("New guest text"), QStringLiteral(" "), true, true, true, true, 12};
    ASSERT_TRUE(UpdateCategoryFlags(flags));

    const auto settings = GetLogTypeSettings(samples.spa);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->restricted && settings->isReserved && settings->dnpItinerary && settings->readOnly);
    EXPECT_EQ(settings->dayLogs, 12);
    const CategoryTexts texts = GetCategoryTexts(samples.spa);
    EXPECT_EQ(texts.confirmation, QStringLiteral("New guest text"));
    EXPECT_EQ(texts.vendor, QString()) << "a blank text stores none";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Restricted = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE Restricted = 1")), 1);
    // Reads the flag itself, not a number of rows; Dining has a single live entry, so one row
    // comes back.
    EXPECT_EQ(count(QStringLiteral("SELECT Restricted FROM Logbook WHERE EntryType = 'Dining'")), 0);

    // The flag must also be taken back from live and archived entries, not just set. A day limit
    // of 0 is accepted.
    flags.restricted = false;
    flags.dayLogs = 0;
    ASSERT_TRUE(UpdateCategoryFlags(flags));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Restricted = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE Restricted = 1")), 0);
    EXPECT_EQ(GetLogTypeSettings(samples.spa)->dayLogs, 0);

    // A limit beyond 99 is refused and nothing is written.
    flags.dayLogs = 100;
    flags.guestText = QStringLiteral("Not stored");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateCategoryFlags(flags));
    // The new text went in with the bad limit, so finding the old one shows that the refusal
    // covers the texts as well.
    EXPECT_EQ(GetCategoryTexts(samples.spa).confirmation, QStringLiteral("New guest text"));
}

TEST_P(CategoryChangesTest, CloneCandidatesAreTheCategoriesWithPanelLinesByName)
{
    const auto candidates = GetCloneCandidates();
    ASSERT_TRUE(candidates);
    ASSERT_EQ(candidates->size(), 2);
    EXPECT_EQ(candidates->at(0).name, QStringLiteral("Dining"));
    EXPECT_EQ(candidates->at(0).logTypeId, samples.dining);
    EXPECT_EQ(candidates->at(1).logTypeId, samples.spa);
}

// Two programs add the same new category at the same moment, round after round.
const char* const kRaceDatabase = "QUORVEL_CATEGORY_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_CATEGORY_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_CATEGORY_RACE_TAG";
// The child programs loop this often and the parent expects this many rows, so both sides must
// share the value.
constexpr int kRounds = 20;

TEST(CategoryRaceProgram, AddsEachRoundsCategoryWhenStartedAsARaceProgram)
{
    // In an ordinary run the variable is unset and the test skips itself; the parent test sets it
    // for its two children.
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the category race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kRounds; ++round) {
        // Meeting in each round brings the two inserts close together; otherwise one program could
        // finish its rounds before the other had begun.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, qEnvironmentVariable(kRaceTag)));
        // No outcome is checked here, since either program may be the one that adds the row; the
        // parent counts the rows afterwards.
        InsertCategory(QStringLiteral("Race ") + QString::number(round));
    }
    Db::close(Db::kMain);
}

TEST_P(CategoryChangesTest, TwoProgramsAddingTheSameCategoryAtOnceAddItOnce)
{
    const QString folder = TestScratchFolder(QStringLiteral("category-race"));
    std::vector<std::unique_ptr<QProcess>> programs;
    // Both programs are started before either is waited for, since they have to meet in every
    // round.
    for (const char* tag : {"A", "B"}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRaceDatabase), gConnectString);
        environment.insert(QString::fromLatin1(kRaceFolder), folder);
        environment.insert(QString::fromLatin1(kRaceTag), QLatin1String(tag));
        process->setProcessEnvironment(environment);
        // Error output then comes through readAll() too, so a child's failure shows up in the
        // message below.
        process->setProcessChannelMode(QProcess::MergedChannels);
        // The filter limits the child to the race program; without it the child would run this
        // test as well and start further children.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=CategoryRaceProgram.*")});
        programs.push_back(std::move(process));
    }
    for (auto& process : programs) {
        // Waits at most two minutes per child. On a timeout the test returns, and destroying the
        // QProcess objects kills what is still running.
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }
    // A category added twice would push this above 20. The distinct count below catches two errors
    // that cancel out: one round doubled and one lost gives 20 rows but 19 names.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogType WHERE LogType LIKE 'Race %'")), kRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT LogType) FROM LogType WHERE LogType LIKE 'Race %'")),
              kRounds);
}

QUORVEL_DB_TEST_SUITE(CategoryChangesTest);

} // namespace
