// The saved logbook export definitions: shared rows and each user's export file.
#include <export/ExportDefinitions.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Follows saved export definitions from creation through saving and loading to deletion, against a
// test database. The criteria live in a row all users share, while the export file's name goes
// into the settings under gUserSettingsPath, so the tests look at both places. A definition has to
// be created before it can be saved, and loading compares its criteria with the keys that still
// exist. The race test starts two programs that do all this at the same moment and then counts
// what is left.
class ExportDefinitionsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gUserSettingsPath = TestScratchFolder(QStringLiteral("exportdefs_user"));
        gWorkAreaPath = TestScratchFolder(QStringLiteral("exportdefs_work"));
        QDir().mkpath(gUserSettingsPath);
        QDir().mkpath(gWorkAreaPath);
    }
    static QStringList names()
    {
        QStringList list;
        for (const SavedExportDefinition& definition : LoadSavedExportDefinitions())
            list << definition.name;
        return list;
    }
    static ExportCriteria sample()
    {
        ExportCriteria c;
        c.categories = {{12, {301, 305}}};
        c.concierges = {4};
        c.status = ExportStatusChoice{1, 1};
        c.sort = {2, 0, -1, -1, -1, -1, -1, -1};
        return c;
    }
    // Holds exactly the keys used in sample(), so loading with it must skip nothing.
    static ExportKnownKeys knownForSample()
    {
        ExportKnownKeys known;
        known.categoryItems = {{12, {301, 305}}};
        known.concierges = {4};
        return known;
    }
};

TEST_P(ExportDefinitionsTest, NamesAreRefusedOnlyWhenTheyMatchExactly)
{
    bool taken = false;
    // Blanks around the name are cut off before it is stored, which is why the bare "Spa month"
    // below is already taken.
    const qint32 spa = CreateExportDefinition(QStringLiteral("  Spa month "), &taken);
    EXPECT_GT(spa, 0);
    EXPECT_FALSE(taken);
    EXPECT_EQ(CreateExportDefinition(QStringLiteral("Spa month"), &taken), 0);
    EXPECT_TRUE(taken);
    // This name is refused although no test created it: the list of definitions starts with an
    // entry of that name.
    EXPECT_EQ(CreateExportDefinition(QStringLiteral("New Definition"), &taken), 0);
    EXPECT_TRUE(taken);
    EXPECT_GT(CreateExportDefinition(QStringLiteral("spa MONTH"), &taken), spa);
    EXPECT_FALSE(taken);
    EXPECT_GT(CreateExportDefinition(QStringLiteral("Arrivals"), &taken), 0);
    // After the fixed first entry the list goes by name, not by age: "Arrivals" was added last but
    // comes before "Spa month".
    EXPECT_EQ(names(), TextList({"New Definition", "Arrivals", "Spa month", "spa MONTH"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(ExportDefinitionsTest, ASavedDefinitionLoadsWithItsCriteriaAndTheUsersFile)
{
    const qint32 id = CreateExportDefinition(QStringLiteral("Spa"));
    ASSERT_GT(id, 0);
    // Until the first save there is no file of the user's own, and the default is returned.
    EXPECT_EQ(GetDefFilename(id), DefaultExportFile());
    EXPECT_EQ(SaveExportDefinition(id, 0, sample(), QStringLiteral("  /data/spa.csv ")), DefinitionSave::Saved);
    const auto loaded = LoadExportDefinition(id, QStringLiteral("Spa"), knownForSample());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->criteria, sample());
    EXPECT_EQ(loaded->exportFile, QStringLiteral("/data/spa.csv"));
    EXPECT_FALSE(loaded->keysSkipped);
    EXPECT_TRUE(prompt.texts().isEmpty());

    RemoveDefFilename(QString::number(id));
    EXPECT_EQ(GetDefFilename(id), DefaultExportFile());
    // The raw settings file is searched because GetDefFilename alone could not tell a deleted key
    // from an empty one.
    QFile settings(gUserSettingsPath + QStringLiteral("QrSettings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("ExportID_")) << "the key is deleted, not emptied";
}

TEST_P(ExportDefinitionsTest, KeysThatNoLongerExistAreLeftOutWithOneWarning)
{
    const qint32 id = CreateExportDefinition(QStringLiteral("Spa"));
    ASSERT_EQ(SaveExportDefinition(id, 0, sample(), QStringLiteral("/data/spa.csv")), DefinitionSave::Saved);
    ExportKnownKeys known = knownForSample();
    // Item 305 and the staff member are gone while category 12 remains, so two keys are skipped
    // but only one box may appear.
    known.categoryItems = {{12, {301}}};
    known.concierges.clear();
    prompt.answer(Prompt::Answer::Ok);
    const auto loaded = LoadExportDefinition(id, QStringLiteral("Spa"), known);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->keysSkipped);
    EXPECT_EQ(loaded->criteria.categories, (QList<ExportCategoryItems>{{12, {301}}}));
    EXPECT_TRUE(loaded->criteria.concierges.isEmpty());
    EXPECT_EQ(loaded->criteria.status, sample().status);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().constFirst().contains(QStringLiteral("Item 305 of category 12")));
    EXPECT_TRUE(prompt.texts().constFirst().contains(QStringLiteral("Staff member 4")));
}

TEST_P(ExportDefinitionsTest, ADefinitionWithoutCriteriaOrDeletedElsewhereGivesTheEmptyWarning)
{
    // Two ways to have no criteria: a row that was never saved, and one that was saved and then
    // deleted.
    const qint32 fresh = CreateExportDefinition(QStringLiteral("Fresh"));
    const qint32 gone = CreateExportDefinition(QStringLiteral("Gone"));
    ASSERT_EQ(SaveExportDefinition(gone, 0, sample(), QStringLiteral("/data/gone.csv")), DefinitionSave::Saved);
    ASSERT_TRUE(DeleteExportDefinition(gone));
    EXPECT_TRUE(DeleteExportDefinition(gone)) << "deleting twice changes nothing";
    EXPECT_EQ(SaveExportDefinition(gone, 1, sample(), QStringLiteral("/data/other.csv")), DefinitionSave::Gone);
    // The old name also shows that deleting the row leaves the user's file entry in place; only
    // RemoveDefFilename takes it out.
    EXPECT_EQ(GetDefFilename(gone), QStringLiteral("/data/gone.csv")) << "a save of a deleted row writes no file";
    // Both definitions must give the same warning, so a user cannot tell from it whether the row
    // still exists.
    for (const auto& [id, name] : {std::pair{fresh, "Fresh"}, std::pair{gone, "Gone"}}) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(LoadExportDefinition(id, QLatin1String(name), knownForSample()));
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().constFirst().title, QStringLiteral("No definition data"));
        EXPECT_EQ(prompt.messages().constFirst().text,
                  QStringLiteral("The definition for '") + QLatin1String(name) +
                      QStringLiteral("' is empty. Please\rselect your definition criteria and click the save button."));
    }
    EXPECT_EQ(names(), TextList({"New Definition", "Fresh"}));
}

TEST_P(ExportDefinitionsTest, AFailingDatabaseShowsTheProceduresBoxAndChangesNothing)
{
    // Created while the table is still there, as the save and the delete below need a real id.
    const qint32 id = CreateExportDefinition(QStringLiteral("Spa"));
    ASSERT_GT(id, 0);
    MissingTable gone(db(), QStringLiteral("LogbookExportDefs"));
    prompt.allowUnexpected();
    EXPECT_EQ(CreateExportDefinition(QStringLiteral("Other")), 0);
    EXPECT_EQ(SaveExportDefinition(id, 0, sample(), QStringLiteral("/data/x.csv")), DefinitionSave::Failed);
    EXPECT_FALSE(DeleteExportDefinition(id));
    // With the table missing, the list still has its fixed first entry, which therefore does not
    // come from the database. This call raises the fourth box.
    EXPECT_EQ(names(), TextList({"New Definition"}));
    // One box for each call, in order, each naming its own procedure.
    const QStringList texts = prompt.texts();
    const QStringList procedures = {QStringLiteral("CreateExportDefinition"), QStringLiteral("SaveExportDefinition"),
                                    QStringLiteral("DeleteExportDefinition"),
                                    QStringLiteral("LoadSavedExportDefinitions")};
    ASSERT_EQ(texts.size(), procedures.size()) << texts.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < procedures.size(); ++i)
        EXPECT_TRUE(texts.at(i).contains(QStringLiteral("Procedure: ") + procedures.at(i) +
                                         QStringLiteral(" of Form frmExport")))
            << texts.at(i).toStdString();
    // The failed save must not have stored "/data/x.csv" in the user's settings.
    EXPECT_EQ(GetDefFilename(id), DefaultExportFile());
}

// These variables tell a started program which database, folder and tag to use; the parent test
// passes the same names to RunTwoRacePrograms.
const char* const kRaceDatabase = "QUORVEL_EXPORTDEFS_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_EXPORTDEFS_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_EXPORTDEFS_RACE_TAG";
constexpr int kRounds = 20;

// Both programs add one name, then save and delete one definition, at the same moment.
TEST(ExportDefinitionsRaceProgram, AddsSavesAndDeletesWithTheOtherProgramWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    // In an ordinary test run the variable is not set and the test is skipped, so it never races
    // alone.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the export definitions race test";
    ScriptedPrompt prompt;
    gConnectString = database;
    const QString folder = qEnvironmentVariable(kRaceFolder);
    // Each program gets a settings folder of its own, so the two share only the database and the
    // meeting folder.
    gUserSettingsPath = folder + qEnvironmentVariable(kRaceTag) + QLatin1Char('/');
    QDir().mkpath(gUserSettingsPath);
    const QString tag = qEnvironmentVariable(kRaceTag);
    int added = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round uses three meeting numbers of its own: 0, 1, 2 in round 0, then 3, 4, 5, up
        // to 57, 58, 59 in round 19. A number used twice could let a program pass before the other
        // has arrived.
        ASSERT_TRUE(MeetOtherProgram(folder, round * 3, tag));
        bool taken = false;
        const qint32 id = CreateExportDefinition(QStringLiteral("Round %1").arg(round), &taken);
        // Exactly one of the two must hold. An id of 0 with taken still false, as after a database
        // error, fails here as well.
        EXPECT_NE(id > 0, taken) << "each desk either adds the name or is told it is taken";
        added += id > 0 ? 1 : 0;

        // Waits until both have tried to add the name, so the row is sure to be there when the
        // list is loaded.
        ASSERT_TRUE(MeetOtherProgram(folder, round * 3 + 1, tag));
        // The definition of this round both desks have listed: A saves it while B deletes it.
        const QList<SavedExportDefinition> list = LoadSavedExportDefinitions();
        const auto it = std::find_if(list.begin(), list.end(), [&](const SavedExportDefinition& d) {
            return d.name == QStringLiteral("Round %1").arg(round);
        });
        ASSERT_NE(it, list.end());
        // B may delete only after both have found the row; otherwise A could look for a definition
        // that is already gone.
        ASSERT_TRUE(MeetOtherProgram(folder, round * 3 + 2, tag));
        ExportCriteria criteria;
        criteria.groups = {round};
        // Saved and Gone are both right, depending on whether A or B comes first.
        if (tag == QLatin1String("A"))
            EXPECT_NE(SaveExportDefinition(it->id, 0, criteria, QStringLiteral("/x.csv")), DefinitionSave::Failed);
        else
            EXPECT_TRUE(DeleteExportDefinition(it->id));
    }
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    // The parent adds up the counts from these files. A program that stops at an ASSERT above
    // never writes its file, and the parent then fails on opening it.
    QFile count(folder + tag + QStringLiteral("-added"));
    ASSERT_TRUE(count.open(QIODevice::WriteOnly));
    count.write(QByteArray::number(added));
}

TEST_P(ExportDefinitionsTest, TwoDesksAddingOneNameStoreOneRowAndADeletedDefinitionStaysGone)
{
    const QString folder = TestScratchFolder(QStringLiteral("exportdefs-race"));
    // Returns to the count files only after the programs have run; the filter picks the one test
    // written to be started this way.
    RunTwoRacePrograms(QStringLiteral("ExportDefinitionsRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder,
                       folder, kRaceTag);
    int added = 0;
    for (const char* tag : {"A", "B"}) {
        QFile count(folder + QLatin1String(tag) + QStringLiteral("-added"));
        ASSERT_TRUE(count.open(QIODevice::ReadOnly));
        added += count.readAll().toInt();
    }
    // 20 names and 20 additions in total: more would mean a name stored twice, fewer a name that
    // neither desk could add.
    EXPECT_EQ(added, kRounds) << "one desk adds each name";
    // A save that put a deleted row back would leave a count above 0, and so would a second row of
    // the same name, since B deletes one row a round.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookExportDefs"))->toInt(), 0)
        << "every definition deleted by B is gone, whatever A saved at the same moment";
}

// TEST_P tests run only for an instantiated suite, so the fixture's tests depend on this line.
QUORVEL_DB_TEST_SUITE(ExportDefinitionsTest);

} // namespace
