#include <quickviewer/QVCategoryStore.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

TEST(QVNotesSplit, CutsThePreparedTextAt250WithoutPairs)
{
    struct Case
    {
        const char* name;
        QString typed;
        QString notes;
        QString notes2;
    };
    const QString a250(250, QLatin1Char('a'));
    const QList<Case> cases = {
        {"short", QStringLiteral("  Pool opens at 7  "), QStringLiteral("Pool opens at 7"), QString()},
        {"empty", QStringLiteral("   "), QString(), QString()},
        {"exactly 250", a250, a250, QString()},
        {"longer", QString(300, QLatin1Char('b')), QString(250, QLatin1Char('b')), QString(50, QLatin1Char('b'))},
        // The apostrophe at the cut stays one character: 249 letters and the apostrophe, then the rest.
        {"apostrophe at the cut", QString(249, QLatin1Char('c')) + QStringLiteral("''s end"),
         QString(249, QLatin1Char('c')) + QStringLiteral("'"), QStringLiteral("s end")},
        // "&" before the cut grows to "and", pushing the text over it.
        {"ampersand near the cut", QString(248, QLatin1Char('d')) + QStringLiteral("&x"),
         QString(248, QLatin1Char('d')) + QStringLiteral("an"), QStringLiteral("dx")},
        {"bar", QStringLiteral("a | b"), QStringLiteral("a ! b"), QString()},
    };
    for (const Case& c : cases) {
        const auto [notes, notes2] = SplitQVNotes(c.typed);
        EXPECT_EQ(notes, c.notes) << c.name;
        EXPECT_EQ(notes2, c.notes2) << c.name;
    }
}

class QVCategoryStoreTest : public DbTest
{
protected:
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    qint32 addCategory(const QString& name, const QString& notes = QString())
    {
        QVCategoryRecord record;
        record.name = name;
        record.labels = {QStringLiteral("Name"), QStringLiteral("Phone"), QString(), QString(), QString()};
        record.notes = notes;
        const auto id = InsertQVCategory(record);
        EXPECT_TRUE(id);
        return id.value_or(0);
    }
};

TEST_P(QVCategoryStoreTest, CategoryKeepsItsTextsAndGoesWithItsRows)
{
    const QString longNotes = QString(260, QLatin1Char('n')) + QStringLiteral(" Bob''s & Co");
    const qint32 id = addCategory(QStringLiteral("Taxi's  "), longNotes);
    addCategory(QStringLiteral("Airlines"));
    const auto listed = GetQVCategories();
    ASSERT_TRUE(listed && listed->size() == 2);
    EXPECT_EQ(listed->at(0).name, QStringLiteral("Airlines"));
    auto record = GetQVCategory(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, QStringLiteral("Taxi's  "));
    EXPECT_EQ(record->notes, QString(260, QLatin1Char('n')) + QStringLiteral(" Bob's and Co"));

    EXPECT_EQ(InsertQVData(id, {QStringLiteral("Zed's Cabs"), QStringLiteral("555")}), QVDataSave::Saved);
    EXPECT_EQ(InsertQVData(id, {QStringLiteral("Acme")}), QVDataSave::Saved);
    auto data = GetQVDataByCategory(id);
    ASSERT_TRUE(data && data->size() == 2);
    EXPECT_EQ(data->at(0).values[0], QStringLiteral("Acme"));
    ASSERT_TRUE(UpdateQVData(data->at(0).id, data->at(0).rowVersion, {QStringLiteral("Acme"), QStringLiteral("777")}));
    EXPECT_EQ(GetQVDataByCategory(id)->at(0).values[1], QStringLiteral("777"));
    EXPECT_EQ(CountQVDataForCategory(id), 2);

    record->name = QStringLiteral("Taxis");
    record->notes = QStringLiteral("short");
    ASSERT_TRUE(UpdateQVCategory(*record));
    EXPECT_EQ(rows(QStringLiteral("SELECT Category, Notes, Notes2 FROM QVCategory WHERE QVCategoryID = %1").arg(id)),
              QStringList{QStringLiteral("Taxis|short|")});

    ASSERT_TRUE(DeleteQVCategory(id));
    EXPECT_FALSE(GetQVCategory(id));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(InsertQVData(id, {QStringLiteral("late")}), QVDataSave::CategoryGone);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("0")});
}

const char* const kQVCategoryStoreRaceDatabase = "QUORVEL_QVCAT_RACE_DATABASE";
const char* const kQVCategoryStoreRaceFolder = "QUORVEL_QVCAT_RACE_FOLDER";
const char* const kQVCategoryStoreRaceTag = "QUORVEL_QVCAT_RACE_TAG";
constexpr int kQVCategoryStoreRaceRounds = 15;

// Each round program A adds rows to the round's category while program B deletes it.
TEST(QVCategoryRaceProgram, AddsAndDeletesAtOnceWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kQVCategoryStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the category race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kQVCategoryStoreRaceTag);
    const QString folder = qEnvironmentVariable(kQVCategoryStoreRaceFolder);
    QList<qint32> ids;
    for (int round = 0; round < kQVCategoryStoreRaceRounds; ++round) {
        const auto id =
            Sql::scalar(Db::main(), QStringLiteral("SELECT QVCategoryID FROM QVCategory WHERE Category = ?"),
                        {QStringLiteral("Race %1").arg(round)});
        ASSERT_TRUE(id);
        ids << id->toInt();
    }
    for (int round = 0; round < kQVCategoryStoreRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        StoreStatus status;
        if (tag == QLatin1String("A")) {
            for (int row = 0; row < 3; ++row)
                EXPECT_NE(InsertQVData(ids.at(round), {QStringLiteral("v%1").arg(row)}, &status), QVDataSave::Failed)
                    << status.error.text().toStdString();
        } else {
            EXPECT_TRUE(DeleteQVCategory(ids.at(round), &status)) << status.error.text().toStdString();
        }
    }
    Db::close(Db::kMain);
}

TEST_P(QVCategoryStoreTest, AddingWhileAnotherDeskDeletesLeavesNoRowBehind)
{
    for (int round = 0; round < kQVCategoryStoreRaceRounds; ++round)
        addCategory(QStringLiteral("Race %1").arg(round));
    const QString folder = TestScratchFolder(QStringLiteral("qvcategory-race"));
    RunTwoRacePrograms(QStringLiteral("QVCategoryRaceProgram.*"), kQVCategoryStoreRaceDatabase, gConnectString,
                       kQVCategoryStoreRaceFolder, folder, kQVCategoryStoreRaceTag);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVCategory")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("0")});
}

} // namespace

QUORVEL_DB_TEST_SUITE(QVCategoryStoreTest);
