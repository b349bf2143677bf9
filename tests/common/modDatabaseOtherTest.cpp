#include <common/OtherDataFill.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>

#include "FixtureTables.h"

#include <DbTest.h>
#include <platform/db/Sql.h>

#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>

namespace {

class PickListTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gOtherType.clear();
        ASSERT_TRUE(CreateFixtureTables(db()));
    }

    qint32 addValue(const QString& list, const QString& value, const QVariant& abbreviation = QVariant())
    {
        return qint32(*Sql::insertId(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES (?, ?, ?) RETURNING OtherID"),
                                     {list, value, abbreviation}));
    }

    void addUse(const QString& table, const QString& column, const QString& value)
    {
        if (table == QLatin1String("EvConText")) {
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (1, 'L', 1, ?)"), {value}));
            return;
        }
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + column + QStringLiteral(") VALUES (?)"), {value}));
    }

    int countOf(const QString& table, const QString& column, const QString& value)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"), {value})->toInt();
    }
};

struct Use
{
    const char* list;
    const char* table;
    const char* column;
};

const Use kUses[] = {
    {"Area", "Contact", "DocumentLink"},        {"Category", "Stuff", "Category"},
    {"CCType", "ProfileCC", "CreditCardType"},  {"Contacted", "ProfileCH", "ContactType"},
    {"Diary", "DayNotes", "DiaryGroup"},        {"GroupMgr", "GroupName", "GroupMgr"},
    {"Interface", "IFTranslate", "TypeOfInterface"}, {"Language", "EvConText", "NoteField"},
    {"Notified", "Logbook", "Notified"},        {"ProType", "Profile", "ProfileType"},
    {"Result", "ProfileCH", "ContactResult"},   {"ResType", "ResType", "Category"},
    {"SalesMgr", "GroupName", "SalesMgr"},      {"Salutation", "Profile", "Salutation"},
    {"TaskType", "TaskMaster", "Category"},     {"Venue", "GroupSchedule", "Venue"},
};

TEST_P(PickListTest, RenameRewritesEveryUseOfTheValue)
{
    const QString oldValue = QStringLiteral("O'Hara Room");
    for (const Use& use : kUses) {
        const QString list = QLatin1String(use.list), table = QLatin1String(use.table), column = QLatin1String(use.column);
        SCOPED_TRACE(use.list);
        gOtherType = list;
        const qint32 id = addValue(list, oldValue);
        addUse(table, column, oldValue);
        addUse(table, column, oldValue);
        addUse(table, column, QStringLiteral("Untouched"));
        EXPECT_EQ(CountOtherDataUses(oldValue), 2);

        ASSERT_TRUE(RenameOtherData(id, QStringLiteral("  Smith & Co | Annex "), oldValue));
        const QString stored = QStringLiteral("Smith and Co ! Annex");
        EXPECT_EQ(GetOtherValue(id), stored);
        EXPECT_EQ(countOf(table, column, stored), 2);
        EXPECT_EQ(countOf(table, column, oldValue), 0);
        EXPECT_EQ(countOf(table, column, QStringLiteral("Untouched")), 1);
        // Back, so the next list sharing this table starts clean.
        ASSERT_TRUE(RenameOtherData(id, oldValue, stored));
        Sql::exec(db(), QStringLiteral("DELETE FROM ") + table);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(PickListTest, LanguageUsesAreOnlyTheStaffSkills)
{
    gOtherType = QStringLiteral("Language");
    const qint32 id = addValue(gOtherType, QStringLiteral("French"));
    addUse(QStringLiteral("EvConText"), {}, QStringLiteral("French"));
    ASSERT_TRUE(InsertECT(5, QStringLiteral("P"), QStringLiteral("French")));
    EXPECT_EQ(CountOtherDataUses(QStringLiteral("French")), 1);
    ASSERT_TRUE(RenameOtherData(id, QStringLiteral("Francais"), QStringLiteral("French")));
    EXPECT_EQ(GetECT(5, QStringLiteral("P")), QStringLiteral("French"));
    EXPECT_EQ(countOf(QStringLiteral("EvConText"), QStringLiteral("NoteField"), QStringLiteral("Francais")), 1);
}

TEST_P(PickListTest, AListWithoutUsesRenamesOnlyItsOwnRow)
{
    gOtherType = QStringLiteral("Disposal");
    const qint32 id = addValue(gOtherType, QStringLiteral("Donated"));
    EXPECT_EQ(CountOtherDataUses(QStringLiteral("Donated")), 0);
    ASSERT_TRUE(RenameOtherData(id, QStringLiteral("Given away"), QStringLiteral("Donated")));
    EXPECT_EQ(GetOtherValue(id), QStringLiteral("Given away"));
}

TEST_P(PickListTest, AValueInUseIsNotDeletedAndTheCountIsShown)
{
    struct Case { int uses; const char* message; };
    const Case cases[] = {
        {1, "This value is being used in 1 entry.\nWe cannot delete it.  Thank you"},
        {3, "This value is being used in 3 entries.\nWe cannot delete it.  Thank you"},
    };
    gOtherType = QStringLiteral("GroupMgr");
    for (const Case& c : cases) {
        const QString value = QStringLiteral("Manager ") + QString::number(c.uses);
        const qint32 id = addValue(gOtherType, value);
        for (int i = 0; i < c.uses; ++i)
            addUse(QStringLiteral("GroupName"), QStringLiteral("GroupMgr"), value);
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(DeleteOtherDataUnlessUsed(id, value));
        EXPECT_EQ(prompt.texts().constLast(), QLatin1String(c.message));
        EXPECT_EQ(GetOtherValue(id), value);
    }
    EXPECT_EQ(countOf(QStringLiteral("GroupName"), QStringLiteral("GroupMgr"), QStringLiteral("Manager 3")), 3);

    const qint32 unused = addValue(gOtherType, QStringLiteral("Nobody"));
    EXPECT_TRUE(DeleteOtherDataUnlessUsed(unused, QStringLiteral("Nobody")));
    EXPECT_EQ(GetOtherValue(unused), QString());
    EXPECT_EQ(prompt.texts().size(), 2);
}

TEST_P(PickListTest, EntriesOfAListInOrderWithAbbreviationsAndStars)
{
    addValue(QStringLiteral("ProType"), QStringLiteral("VIP "), QStringLiteral("V"));
    addValue(QStringLiteral("ProType"), QStringLiteral("Corporate"), QStringLiteral(""));
    addValue(QStringLiteral("ProType"), QStringLiteral("Airline"));
    addValue(QStringLiteral("Salutation"), QStringLiteral("Mr."));

    gOtherType = QStringLiteral("ProType");
    QStringList texts;
    for (const OtherEntry& entry : GetOtherDataEntries(false, true))
        texts << entry.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("No Filter"), QStringLiteral("Airline\t(No Abbreviation Entered)"),
                                  QStringLiteral("Corporate\t(No Abbreviation Entered)"), QStringLiteral("VIP\t(V)")}));

    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    GetOtherData(&combo, false, false, false);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), QStringLiteral("VIP"));
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.itemData(3).toInt(), GetOtherID(QStringLiteral("VIP ")));

    gOtherType = QStringLiteral("MsgGroup");
    addValue(gOtherType, QStringLiteral("Night Team "));
    QListWidget list;
    list.addItem(QStringLiteral("All Users"));
    GetOtherData(&list, true, true, false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("*Night Team "));

    gOtherType = QStringLiteral("Venue");
    GetOtherData(&list, false, false, false);
    EXPECT_EQ(list.count(), 0);
}

TEST_P(PickListTest, LookupsOfValuesIdsAndAbbreviations)
{
    gOtherType = QStringLiteral("Salutation");
    ASSERT_TRUE(InsertOtherData(QStringLiteral("Ma'am")));
    const qint32 id = GetOtherID(QStringLiteral("Ma'am"));
    EXPECT_NE(id, 0);
    EXPECT_EQ(GetOtherValue(id), QStringLiteral("Ma'am"));
    EXPECT_EQ(GetOtherID(QStringLiteral("Sir")), 0);
    EXPECT_EQ(GetOtherValue(999999), QString());
    gOtherType = QStringLiteral("Venue");
    EXPECT_EQ(GetOtherID(QStringLiteral("Ma'am")), 0);

    ASSERT_TRUE(InsertOtherDataAll(QStringLiteral("ProType"), QStringLiteral("Crew"), QStringLiteral("CR")));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Crew")), QStringLiteral("CR"));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Unknown")), QString());
    EXPECT_EQ(GetProfileTypeAbbreviation(QString()), QString());
    gOtherType = QStringLiteral("ProType");
    ASSERT_TRUE(UpdateOtherDataAll(GetOtherID(QStringLiteral("Crew")), QStringLiteral("Aircrew"), QStringLiteral("AC")));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Aircrew")), QStringLiteral("AC"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(PickListTest, WholeListsAreReplacedAndDeletedAlone)
{
    gOtherType = QStringLiteral("VLKeyword");
    ASSERT_TRUE(InsertOtherDataP(QStringLiteral("old")));
    gOtherType = QStringLiteral("VLContact");
    ASSERT_TRUE(InsertOtherDataP(QStringLiteral("keep")));
    EXPECT_EQ(DeleteOtherDataType(QStringLiteral("VLKeyword")), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other"))->toInt(), 1);
    EXPECT_EQ(DeleteOtherData(GetOtherID(QStringLiteral("keep"))), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other"))->toInt(), 0);
}

TEST_P(PickListTest, CorrespondenceTypesOwnTheirTemplates)
{
    gOtherType = QStringLiteral("Venue");
    const auto id = InsertCorrespondenceType(QStringLiteral("Dinner Reservation"));
    ASSERT_TRUE(id);
    EXPECT_EQ(gOtherType, QStringLiteral("B"));
    ASSERT_TRUE(InsertECT(*id, QStringLiteral("B"), QString(300, u'x')));
    EXPECT_EQ(GetLogCorrespondenceID(QStringLiteral("Dinner Reservation")), *id);
    EXPECT_EQ(GetLogCorrespondenceID(QStringLiteral("Spa")), 0);

    ASSERT_TRUE(DeleteCorrespondence(*id));
    EXPECT_EQ(GetOtherValue(*id), QString());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'"))->toInt(), 0);
}

} // namespace

QUORVEL_DB_TEST_SUITE(PickListTest);
