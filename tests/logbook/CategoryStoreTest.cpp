/*
 * Checks the category store against a database: lookups by name and id, flags, confirmation texts,
 * panel lines, entry counts, and what the store answers when the database fails. Tests put rows in
 * through the store's own insert functions or by direct SQL, then read them back through the
 * store. Ids are handed out by the database, so a test creates its category first and asks for the
 * id before it attaches lines or texts to it. The last test closes the connection, so each store
 * call in it has to fail.
 */
#include <logbook/CategoryStore.h>

#include "DbTest.h"

#include <common/TextChunkStore.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class CategoryStoreTest : public DbTest
{
protected:
    // Reads the id by plain SQL, not through the store, so that a wrong lookup in the store cannot
    // confirm itself. Gives 0 when no row matches.
    qint32 idOf(const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT LogTypeID FROM LogType WHERE LogType = ?"), {name})
            .value_or(0)
            .toInt();
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test runs on without the line.
    void addLine(qint32 logTypeId, int slot, int contact2DE, bool locked = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, Contact2DE, "
                                             "MVCILocked) VALUES (?, ?, ?, ?, ?)"),
                              {logTypeId, slot, QString(QStringLiteral("L") + QString::number(slot)), contact2DE, locked}));
    }
    // The table name is joined into the statement because SQL cannot bind it as a parameter. One
    // counter serves both tables, so ids run 101, 102 and on, and an archived entry does not share
    // the id of a live one.
    void addEntry(const char* table, const QString& category)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ") + QLatin1String(table)
                                  + QStringLiteral(" (LogID, EntryType) VALUES (?, ?)"),
                              {++m_nextLogId, category}));
    }
    int m_nextLogId = 100;
};

TEST_P(CategoryStoreTest, InsertedCategoryIsFoundByNameInAnyCaseAndWithApostrophes)
{
    InsertCategory(QStringLiteral("  Chef's Table  "));
    const qint32 id = idOf(QStringLiteral("Chef's Table"));
    ASSERT_GT(id, 0) << "stored trimmed";
    EXPECT_EQ(CheckForCategoryID(QStringLiteral("Chef's Table")), id);
    EXPECT_EQ(GetLogTypeID(QStringLiteral("CHEF'S TABLE")), id);
    EXPECT_EQ(GetLogTypeName(id), QStringLiteral("Chef's Table"));
    // False means the name is already taken, whatever its case or outer spaces; true means no such
    // category was found.
    EXPECT_FALSE(GetTheCategory(QStringLiteral(" chef's table ")));
    EXPECT_TRUE(GetTheCategory(QStringLiteral("Spa")));

    const auto settings = GetLogTypeSettings(id);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->isReserved || settings->restricted || settings->dnpItinerary || settings->mvciLocked
                 || settings->readOnly);
    EXPECT_EQ(settings->dayLogs, 0);
}

TEST_P(CategoryStoreTest, FlagLookupsAndTheirFailureValues)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, DayLogs, Restricted, IsReserved) "
                                               "VALUES ('Spa', 12, 1, 1)")));
    const qint32 spa = idOf(QStringLiteral("Spa"));
    EXPECT_TRUE(GetLogTypeRestricted(QStringLiteral("spa")));
    EXPECT_TRUE(IsCategoryReserved(QStringLiteral("Spa")));
    EXPECT_EQ(GetLogTypeDayLogs(QStringLiteral("Spa")), 12);
    EXPECT_EQ(GetLogTypeSettings(spa)->dayLogs, 12);

    // An unknown name answers like a category with nothing set: false, 0 or an empty string. Only
    // the settings lookup tells the two apart, by returning no value.
    EXPECT_FALSE(GetLogTypeRestricted(QStringLiteral("Nowhere")));
    EXPECT_FALSE(IsCategoryReserved(QStringLiteral("Nowhere")));
    EXPECT_EQ(GetLogTypeDayLogs(QStringLiteral("Nowhere")), 0);
    EXPECT_EQ(GetLogTypeID(QStringLiteral("Nowhere")), 0);
    EXPECT_EQ(GetLogTypeName(spa + 1000), QString());
    EXPECT_FALSE(GetLogTypeSettings(spa + 1000));
}

TEST_P(CategoryStoreTest, ConfirmationTextsAreTheCategorysWAndVTexts)
{
    InsertCategory(QStringLiteral("Dinner"));
    const qint32 dinner = idOf(QStringLiteral("Dinner"));
    const QString guestText = QString(300, QLatin1Char('g'));
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"), guestText));
    // Stored under the next id, so a vendor text showing up for dinner would mean the lookup
    // ignores the category.
    ASSERT_TRUE(InsertECT(dinner + 1, QStringLiteral("V"), QStringLiteral("other category")));
    const CategoryTexts texts = GetCategoryTexts(dinner);
    EXPECT_EQ(texts.confirmation, guestText);
    EXPECT_EQ(texts.vendor, QString());
}

TEST_P(CategoryStoreTest, PanelLineQueries)
{
    InsertCategory(QStringLiteral("Dinner"));
    const qint32 dinner = idOf(QStringLiteral("Dinner"));
    EXPECT_EQ(CheckForCategoryDE(dinner), 0);
    EXPECT_FALSE(CheckForContact2DE(dinner));
    EXPECT_FALSE(CheckForMVCILocked(dinner));

    addLine(dinner, 0, 0);
    addLine(dinner, 3, 3, true);
    // The result is the number of lines, 2, not the last slot, 3. The first line has neither
    // contact nor lock, so one line with either is enough for the two checks below.
    EXPECT_EQ(CheckForCategoryDE(dinner), 2);
    EXPECT_TRUE(CheckForContact2DE(dinner));
    EXPECT_TRUE(CheckForMVCILocked(dinner));
}

TEST_P(CategoryStoreTest, CountCategoriesCountsLiveEntriesOnly)
{
    addEntry("Logbook", QStringLiteral("Spa"));
    addEntry("Logbook", QStringLiteral("SPA"));
    addEntry("Logbook", QStringLiteral("Dinner"));
    addEntry("LogbookArch", QStringLiteral("Spa"));
    // Two of the four rows count: both spellings of Spa in the live table. Dinner and the archived
    // Spa do not.
    EXPECT_EQ(CountCategories(QStringLiteral(" Spa ")), 2);
}

TEST_P(CategoryStoreTest, FailuresOfTheReportingOperationsShowTheirBox)
{
    // One Ok is queued for each of the three calls that follow, and their boxes are then compared
    // in call order.
    Db::main().close();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // A failed lookup also returns true, so true alone does not prove that a name is free.
    EXPECT_TRUE(GetTheCategory(QStringLiteral("Spa")));
    EXPECT_EQ(CountCategories(QStringLiteral("Spa")), 0);
    InsertCategory(QStringLiteral("Spa"));
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts()[0].endsWith(QStringLiteral("Procedure: GetTheCategory of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[1].endsWith(QStringLiteral("Procedure: CountCategories of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[2].endsWith(QStringLiteral("Procedure: InsertCategory of Module modDatabase")));
}

QUORVEL_DB_TEST_SUITE(CategoryStoreTest);

} // namespace
