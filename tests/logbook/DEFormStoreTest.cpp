/*
 * Checks that a form design survives the trip into the database and back. SaveDEForm writes a
 * design under a category, GetFormDesign, GetDEForm and GetDEFormElements read it again, and plain
 * SQL counts over DEFormS, DEFormD and EvConText show which rows are really there. SetUp gives the
 * fixture's tests a category of their own, so a first save starts from nothing. The last test
 * starts two programs that both run FormRaceProgram, and the environment variables named further
 * down tell them where to meet and which database to use.
 */
#include <logbook/DEFormStore.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class DEFormStoreTest : public DbTest
{
protected:
    // The base set-up comes first because the insert goes through db(). If the insert yields no
    // id, category stays 0.
    void SetUp() override
    {
        DbTest::SetUp();
        category = qint32(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa') RETURNING LogTypeID"))
                .value_or(0));
    }
    // A query that yields no value counts as -1, so a failed statement can't pass for the zero
    // that several tests expect.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return Sql::scalar(db(), sql, params).value_or(-1).toLongLong();
    }
    // The page sizes and the four margins all differ, so two swapped columns would show up in the
    // read-back. The apostrophes in the font name and the disclaimer would break any statement
    // that pasted values into its SQL text.
    DEFormSettings sample() const
    {
        DEFormSettings s;
        s.logTypeId = category;
        s.fontName = QStringLiteral("O'Hara Serif");
        s.fontSize = QStringLiteral("12");
        s.staticArray = QStringLiteral("101011");
        s.pageHeight = 9.5;
        s.pageWidth = 8.5;
        s.topMargin = 0.5;
        s.bottomMargin = 0.75;
        s.leftMargin = 1.25;
        s.rightMargin = 5.5;
        s.valediction = 3;
        s.printLogId = true;
        s.logoYesNo = true;
        s.logoLeft = 3.5;
        s.logoTop = 0.25;
        s.logoAspect = 0.85;
        s.disclaimer = QStringLiteral("Guest's deposit is not refundable.");
        return s;
    }

    qint32 category = 0;
};

TEST_P(DEFormStoreTest, ASavedFormReadsBackWhole)
{
    DEFormSettings s = sample();
    const QStringList lines{QStringLiteral("Therapist's Name:"), QStringLiteral("Treatment:")};
    // An id of 0 asks for a new design. The returned id is the key for the design's lines, while
    // the design itself is looked up by category.
    const qint32 id = SaveDEForm(0, s, lines);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(DEFormExists(category));

    const DEFormDesign d = GetFormDesign(category);
    EXPECT_EQ(d.DEFormSID, id);
    EXPECT_EQ(d.FontName, s.fontName);
    EXPECT_EQ(d.FontSize, s.fontSize);
    EXPECT_EQ(d.StaticArray, s.staticArray);
    EXPECT_DOUBLE_EQ(d.PageHeight, 9.5) << "fractions are kept";
    EXPECT_DOUBLE_EQ(d.PageWidth, 8.5);
    EXPECT_DOUBLE_EQ(d.TopMargin, 0.5);
    EXPECT_DOUBLE_EQ(d.BottomMargin, 0.75);
    EXPECT_DOUBLE_EQ(d.LeftMargin, 1.25);
    EXPECT_DOUBLE_EQ(d.RightMargin, 5.5);
    EXPECT_EQ(d.Valediction, 3);
    EXPECT_TRUE(d.PrintLogID);
    EXPECT_TRUE(d.LogoYesNo);
    EXPECT_DOUBLE_EQ(d.LogoLeft, 3.5);
    EXPECT_DOUBLE_EQ(d.LogoTop, 0.25);
    EXPECT_DOUBLE_EQ(d.LogoAspect, 0.85);
    EXPECT_EQ(d.DisclaimerText, s.disclaimer);
    EXPECT_EQ(GetDEFormElements(id), lines);

    // Starts at -1 so that the 0 expected below can only come from GetDEForm writing it.
    qint32 error = -1;
    const auto stored = GetDEForm(category, &error);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(error, 0);
    EXPECT_EQ(stored->lines, lines);
    EXPECT_EQ(stored->settings.disclaimer, s.disclaimer);
}

// Passing the id from the first save turns the second into an update: one DEFormS row remains, and
// the old lines and text are replaced, not added to.
TEST_P(DEFormStoreTest, ASecondSaveUpdatesTheDesignReplacingItsLinesAndText)
{
    DEFormSettings first = sample();
    const qint32 id = SaveDEForm(0, first, {QStringLiteral("A:"), QStringLiteral("B:")});
    DEFormSettings changed = sample();
    // Three spaces, not an empty string: a text of blanks alone must also remove the EvConText row
    // left by the first save.
    changed.disclaimer = QStringLiteral("   ");
    changed.fontSize = QStringLiteral("8");
    // Saved in the reverse of the panel's order: read back in the order saved.
    EXPECT_EQ(SaveDEForm(id, changed, {QStringLiteral("B:"), QStringLiteral("A:")}), id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")), 1);
    EXPECT_EQ(GetDEFormElements(id), (QStringList{QStringLiteral("B:"), QStringLiteral("A:")}));
    const DEFormDesign d = GetFormDesign(category);
    EXPECT_EQ(d.FontSize, QStringLiteral("8"));
    EXPECT_EQ(d.DisclaimerText, QString()) << "a blank text stores none";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'A'")), 0);

    // A first save from a window that did not know of the stored design (another desk stored it
    // meanwhile) writes nothing.
    DEFormSettings unaware = sample();
    QSqlError failure;
    // Id 0 claims that no design exists, but the category has one. The save returns 0, and
    // RecordChanged tells this refusal apart from an ordinary database error.
    EXPECT_EQ(SaveDEForm(0, unaware, {QStringLiteral("A:")}, &failure), 0);
    EXPECT_TRUE(RecordChanged(failure));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")), 1);
    // The unaware window carried size 12 from sample(); the stored 8 must stand.
    EXPECT_EQ(GetFormDesign(category).FontSize, QStringLiteral("8"));
    EXPECT_EQ(GetDEFormElements(id), (QStringList{QStringLiteral("B:"), QStringLiteral("A:")}));
}

// A category without a design still gives a filled record, so callers have to ask exists() before
// trusting the numbers. The defaults aren't all zero: the top margin is -99 and the valediction 2.
TEST_P(DEFormStoreTest, ACategoryWithoutADesignGivesTheMissingDesignRecord)
{
    const DEFormDesign d = GetFormDesign(category);
    EXPECT_FALSE(d.exists());
    EXPECT_DOUBLE_EQ(d.TopMargin, -99);
    EXPECT_EQ(d.DEFormSID, 0);
    EXPECT_EQ(d.Valediction, 2);
    EXPECT_EQ(d.StaticArray, QStringLiteral("000000"));
    EXPECT_DOUBLE_EQ(d.LogoLeft, 3.5);
    EXPECT_DOUBLE_EQ(d.LogoTop, 0.5);
    EXPECT_DOUBLE_EQ(d.LogoAspect, 0.85);
    EXPECT_DOUBLE_EQ(d.PageWidth, 0);
    EXPECT_FALSE(d.LogoYesNo);
    // With no stored design, the second argument supplies LogoYesNo; left out, the flag reads
    // false.
    EXPECT_TRUE(GetFormDesign(category, true).LogoYesNo) << "the designer's Use Logo box stands in";
    EXPECT_FALSE(DEFormExists(category));
    // Starts at 0 here, the opposite of the success case, so a positive value proves the call
    // reported the missing design.
    qint32 error = 0;
    EXPECT_FALSE(GetDEForm(category, &error).has_value());
    EXPECT_GT(error, 0);

    // A stored design with an empty column reads as missing too.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO DEFormS (LogTypeID, FontName) VALUES (?, 'Arial')"), {category}));
    EXPECT_FALSE(GetFormDesign(category).exists());
}

// A second design under another category shows that deletion goes by design id: its line and its
// disclaimer must outlive the first one. The 1000 added to category only keeps the two apart; no
// LogType row is added for it.
TEST_P(DEFormStoreTest, DeletingRemovesTheDesignItsLinesAndItsText)
{
    DEFormSettings mine = sample();
    const qint32 id = SaveDEForm(0, mine, {QStringLiteral("A:")});
    DEFormSettings others = sample();
    others.logTypeId = category + 1000;
    const qint32 other = SaveDEForm(0, others, {QStringLiteral("B:")});
    // DeleteDEForm answers 0 on success, unlike SaveDEForm, where 0 means nothing was saved.
    EXPECT_EQ(DeleteDEForm(id), 0);
    EXPECT_FALSE(DEFormExists(category));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormD WHERE DEFormSID = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType = 'A'"), {id}), 0);
    EXPECT_EQ(GetDEFormElements(other), QStringList{QStringLiteral("B:")});
    EXPECT_EQ(GetECT(other, QStringLiteral("A")), sample().disclaimer);

    // After a delete the same window saves a new design.
    const qint32 again = SaveDEForm(id, mine, {QStringLiteral("A:")});
    // The window still holds the deleted id. The save must neither fail on it nor reuse it, so the
    // new design gets a different positive id.
    EXPECT_GT(again, 0);
    EXPECT_NE(again, id);
}

// Breaks the save at its lines to show that header and lines are stored together or not at all.
// The font was changed to Courier before the save, so finding the sample's font afterwards proves
// the header change did not stay.
TEST_P(DEFormStoreTest, AFailedSaveKeepsTheStoredDesign)
{
    DEFormSettings changed = sample();
    const qint32 id = SaveDEForm(0, changed, {QStringLiteral("A:")});
    changed.fontName = QStringLiteral("Courier");
    // The lines cannot be written.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE DEFormD RENAME TO DEFormDGone")));
    markSchemaChanged();
    // The answer is queued before the save because the failure raises a box during the call.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(SaveDEForm(id, changed, {QStringLiteral("B:")}), 0);
    // value(0) gives an empty string when no box appeared, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("Occurred at:  UpdateDEFormD of Module modDatabase")));
    EXPECT_EQ(GetFormDesign(category).FontName, sample().fontName);
}

// Two programs save the first form of the same category at the same moment, round after round:
// one design is stored, the other save is refused.
const char* const kDEFormStoreRaceDatabase = "QUORVEL_FORM_RACE_DATABASE";
const char* const kDEFormStoreRaceFolder = "QUORVEL_FORM_RACE_FOLDER";
const char* const kDEFormStoreRaceTag = "QUORVEL_FORM_RACE_TAG";
// Both programs and the final counts rely on this number, so they must share it.
constexpr int kDEFormStoreRounds = 15;
// Round n uses category 9000 + n, here 9000 to 9014. A fresh category each time makes every round
// a first save.
constexpr qint32 kFirstRaceCategory = 9000;

// A plain TEST without the database fixture, because it is the body of a racing program and opens
// the database itself from the environment.
TEST(FormRaceProgram, SavesEachRoundsFormWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kDEFormStoreRaceDatabase);
    // In an ordinary run the variable is not set, and the test steps aside.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the form race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kDEFormStoreRounds; ++round) {
        // Both programs wait for each other before every save; without this one could finish all
        // its rounds before the other began, and nothing would collide.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kDEFormStoreRaceFolder), round,
                                     qEnvironmentVariable(kDEFormStoreRaceTag)));
        DEFormSettings settings;
        settings.logTypeId = kFirstRaceCategory + round;
        settings.fontName = QStringLiteral("Arial");
        settings.fontSize = QStringLiteral("10");
        // The tag goes into both the text and the second line, so each program's save carries its
        // own mark.
        settings.disclaimer = qEnvironmentVariable(kDEFormStoreRaceTag);
        QSqlError failure;
        // Either program may win a round. Losing is fine only when the failure is the
        // changed-record refusal; any other error fails the program.
        if (SaveDEForm(0, settings, {QStringLiteral("Time:"), qEnvironmentVariable(kDEFormStoreRaceTag)}, &failure) ==
            0)
            EXPECT_TRUE(RecordChanged(failure)) << failure.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(DEFormStoreTest, TwoProgramsSavingTheFirstFormOfACategoryStoreOneDesign)
{
    const QString folder = TestScratchFolder(QStringLiteral("form-race"));
    RunTwoRacePrograms(QStringLiteral("FormRaceProgram.*"), kDEFormStoreRaceDatabase, gConnectString,
                       kDEFormStoreRaceFolder, folder, kDEFormStoreRaceTag);
    // Fifteen rounds must leave 15 designs, 30 lines at two per design, and 15 texts. If both
    // saves of a round got through, these counts would rise.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS WHERE LogTypeID >= ?"), {kFirstRaceCategory}),
              kDEFormStoreRounds);
    // Each design holds the lines and the text of one save, never a mix of both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormD")), 2 * kDEFormStoreRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'A'")), kDEFormStoreRounds);
}

QUORVEL_DB_TEST_SUITE(DEFormStoreTest);

} // namespace
