/*
 * Checks the upkeep of pick lists, whose values are rows of the table Other told apart by
 * OtherType, while other tables repeat the chosen value as text. Because uses are linked by text
 * and not by id, a rename has to rewrite them and a deletion has to count them first. PickListTest
 * supplies helpers that plant values and uses through plain SQL, and the tests then call the list
 * functions and read the tables back. Further tests cover filling widgets, lookups, correspondence
 * types with their texts, and changes that break half-way and must leave nothing behind.
 */
#include <common/OtherDataFill.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>

#include "FixtureTables.h"

#include <DbTest.h>
#include <MissingTable.h>
#include <RefusedWrites.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>

#include <functional>

namespace {

// Builds the fixture tables anew for each test. The helpers below write directly, so the functions
// under test do not prepare their own input.
class PickListTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(CreateFixtureTables(db()));
    }

    // Stores the value exactly as given, trailing blanks included, and returns the OtherID of the
    // new row through the RETURNING clause. Without an abbreviation, OtherValue1 is NULL.
    qint32 addValue(const QString& list, const QString& value, const QVariant& abbreviation = QVariant())
    {
        return qint32(*Sql::insertId(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES (?, ?, ?) RETURNING OtherID"),
                                     {list, value, abbreviation}));
    }

    // Adds one row that fills just the column under test. Table and column names cannot be bound
    // as parameters and are joined into the statement, whereas the value is bound, so it may hold
    // an apostrophe.
    void addUse(const QString& table, const QString& column, const QString& value)
    {
        // EvConText gets its key, type and sequence as well. The type 'L' marks the row as a use
        // of the Language list, and the column argument is ignored here.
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

// Ties one pick list to the table and column in which its values are used.
struct Use
{
    const char* list;
    const char* table;
    const char* column;
};

// Several tables appear twice with different columns, such as GroupName for GroupMgr and SalesMgr,
// so a rename in one list must address its own column. A list that gains a place of use needs an
// entry here to be covered by the rename test.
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
    // The apostrophe goes through counting and renaming as the old value, and later through the
    // rename back as the new one.
    const QString oldValue = QStringLiteral("O'Hara Room");
    for (const Use& use : kUses) {
        const QString list = QLatin1String(use.list), table = QLatin1String(use.table), column = QLatin1String(use.column);
        SCOPED_TRACE(use.list);
        const qint32 id = addValue(list, oldValue);
        addUse(table, column, oldValue);
        addUse(table, column, oldValue);
        // A row with another value shows that the rewrite is limited to matching uses.
        addUse(table, column, QStringLiteral("Untouched"));
        EXPECT_EQ(CountOtherDataUses(list, oldValue), 2);

        // The new text is cleaned before it is stored: outer blanks go, "&" becomes "and" and "|"
        // becomes "!". The uses must receive the same cleaned text as the list row, otherwise they
        // would no longer match it.
        ASSERT_TRUE(RenameOtherData(list, id, QStringLiteral("  Smith & Co | Annex "), oldValue));
        const QString stored = QStringLiteral("Smith and Co ! Annex");
        EXPECT_EQ(GetOtherValue(id), stored);
        EXPECT_EQ(countOf(table, column, stored), 2);
        EXPECT_EQ(countOf(table, column, oldValue), 0);
        EXPECT_EQ(countOf(table, column, QStringLiteral("Untouched")), 1);
        // Back, so the next list sharing this table starts clean.
        ASSERT_TRUE(RenameOtherData(list, id, oldValue, stored));
        Sql::exec(db(), QStringLiteral("DELETE FROM ") + table);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The same word is stored once as a use of type 'L' and once as text of type 'P' under key 5. Only
// the first may be counted and renamed, so the condition on EvConType matters in both steps.
TEST_P(PickListTest, LanguageUsesAreOnlyTheStaffSkills)
{
    const QString list = QStringLiteral("Language");
    const qint32 id = addValue(list, QStringLiteral("French"));
    // The column can be left empty because addUse does not read it for EvConText.
    addUse(QStringLiteral("EvConText"), {}, QStringLiteral("French"));
    ASSERT_TRUE(InsertECT(5, QStringLiteral("P"), QStringLiteral("French")));
    EXPECT_EQ(CountOtherDataUses(list, QStringLiteral("French")), 1);
    ASSERT_TRUE(RenameOtherData(list, id, QStringLiteral("Francais"), QStringLiteral("French")));
    EXPECT_EQ(GetECT(5, QStringLiteral("P")), QStringLiteral("French"));
    EXPECT_EQ(countOf(QStringLiteral("EvConText"), QStringLiteral("NoteField"), QStringLiteral("Francais")), 1);
}

// Disposal has no entry in kUses. Such a list must count zero uses and still rename its own row.
TEST_P(PickListTest, AListWithoutUsesRenamesOnlyItsOwnRow)
{
    const QString list = QStringLiteral("Disposal");
    const qint32 id = addValue(list, QStringLiteral("Donated"));
    EXPECT_EQ(CountOtherDataUses(list, QStringLiteral("Donated")), 0);
    ASSERT_TRUE(RenameOtherData(list, id, QStringLiteral("Given away"), QStringLiteral("Donated")));
    EXPECT_EQ(GetOtherValue(id), QStringLiteral("Given away"));
}

TEST_P(PickListTest, AValueInUseIsNotDeletedAndTheCountIsShown)
{
    struct Case { int uses; const char* message; };
    const Case cases[] = {
        {1, "This value is being used in 1 entry.\nWe cannot delete it.  Thank you"},
        {3, "This value is being used in 3 entries.\nWe cannot delete it.  Thank you"},
    };
    const QString list = QStringLiteral("GroupMgr");
    for (const Case& c : cases) {
        // Each case gets a value of its own. With a shared name the second case would count four
        // uses instead of three.
        const QString value = QStringLiteral("Manager ") + QString::number(c.uses);
        const qint32 id = addValue(list, value);
        for (int i = 0; i < c.uses; ++i)
            addUse(QStringLiteral("GroupName"), QStringLiteral("GroupMgr"), value);
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(DeleteOtherDataUnlessUsed(list, id, value));
        // The whole message is compared, because the wording changes between "1 entry" and "3
        // entries".
        EXPECT_EQ(prompt.texts().constLast(), QLatin1String(c.message));
        EXPECT_EQ(GetOtherValue(id), value);
    }
    EXPECT_EQ(countOf(QStringLiteral("GroupName"), QStringLiteral("GroupMgr"), QStringLiteral("Manager 3")), 3);

    const qint32 unused = addValue(list, QStringLiteral("Nobody"));
    EXPECT_TRUE(DeleteOtherDataUnlessUsed(list, unused, QStringLiteral("Nobody")));
    EXPECT_EQ(GetOtherValue(unused), QString());
    // Still two texts, one for each refused deletion, so deleting the unused value showed no box.
    EXPECT_EQ(prompt.texts().size(), 2);
}

TEST_P(PickListTest, EntriesOfAListInOrderWithAbbreviationsAndStars)
{
    addValue(QStringLiteral("ProType"), QStringLiteral("VIP "), QStringLiteral("V"));
    addValue(QStringLiteral("ProType"), QStringLiteral("Corporate"), QStringLiteral(""));
    addValue(QStringLiteral("ProType"), QStringLiteral("Airline"));
    addValue(QStringLiteral("Salutation"), QStringLiteral("Mr."));

    const QString profileTypes = QStringLiteral("ProType");
    QStringList texts;
    // The result starts with "No Filter" and then follows the order of the values. An empty
    // abbreviation and a NULL one give the same placeholder, and the blank stored after "VIP" is
    // gone from the text.
    for (const OtherEntry& entry : GetOtherDataEntries(profileTypes, false, true))
        texts << entry.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("No Filter"), QStringLiteral("Airline\t(No Abbreviation Entered)"),
                                  QStringLiteral("Corporate\t(No Abbreviation Entered)"), QStringLiteral("VIP\t(V)")}));

    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    GetOtherData(&combo, profileTypes, false, false, false);
    // Three values plus "No Filter" make four, so the stale item was cleared before filling.
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), QStringLiteral("VIP"));
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    // Item data carries the OtherID, with 0 for "No Filter". The lookup uses "VIP " with its
    // blank, since trimming affects the shown text and not the stored value.
    EXPECT_EQ(combo.itemData(3).toInt(), GetOtherID(profileTypes, QStringLiteral("VIP ")));

    addValue(QStringLiteral("MsgGroup"), QStringLiteral("Night Team "));
    QListWidget list;
    list.addItem(QStringLiteral("All Users"));
    // With the first two flags set, the entry already in the list stays and the added one gets a
    // star in front. Here the trailing blank of the value is kept.
    GetOtherData(&list, QStringLiteral("MsgGroup"), true, true, false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("*Night Team "));

    // With the flags off the earlier entries are removed even though Venue has no values, and no
    // "No Filter" line is added.
    GetOtherData(&list, QStringLiteral("Venue"), false, false, false);
    EXPECT_EQ(list.count(), 0);
}

TEST_P(PickListTest, LookupsOfValuesIdsAndAbbreviations)
{
    const QString salutations = QStringLiteral("Salutation");
    ASSERT_TRUE(InsertOtherData(salutations, QStringLiteral("Ma'am")));
    const qint32 id = GetOtherID(salutations, QStringLiteral("Ma'am"));
    EXPECT_NE(id, 0);
    EXPECT_EQ(GetOtherValue(id), QStringLiteral("Ma'am"));
    // An id of 0 means not found, and an unknown id gives an empty value. Lookups are bound to one
    // list, so a salutation is not found under Venue.
    EXPECT_EQ(GetOtherID(salutations, QStringLiteral("Sir")), 0);
    EXPECT_EQ(GetOtherValue(999999), QString());
    EXPECT_EQ(GetOtherID(QStringLiteral("Venue"), QStringLiteral("Ma'am")), 0);

    ASSERT_TRUE(InsertOtherDataAll(QStringLiteral("ProType"), QStringLiteral("Crew"), QStringLiteral("CR")));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Crew")), QStringLiteral("CR"));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Unknown")), QString());
    EXPECT_EQ(GetProfileTypeAbbreviation(QString()), QString());
    // The row is addressed by id, so value and abbreviation can change together and the new name
    // finds the new abbreviation.
    ASSERT_TRUE(UpdateOtherDataAll(GetOtherID(QStringLiteral("ProType"), QStringLiteral("Crew")),
                                   QStringLiteral("Aircrew"), QStringLiteral("AC")));
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Aircrew")), QStringLiteral("AC"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(PickListTest, WholeListsAreReplacedAndDeletedAlone)
{
    ASSERT_TRUE(InsertOtherDataP(QStringLiteral("VLKeyword"), QStringLiteral("old")));
    ASSERT_TRUE(InsertOtherDataP(QStringLiteral("VLContact"), QStringLiteral("keep")));
    // Zero signals success here and is not a row count, as one row is deleted. These two delete
    // functions thus read the opposite way from those that return true.
    EXPECT_EQ(DeleteOtherDataType(QStringLiteral("VLKeyword")), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other"))->toInt(), 1);
    EXPECT_EQ(DeleteOtherData(GetOtherID(QStringLiteral("VLContact"), QStringLiteral("keep"))), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other"))->toInt(), 0);
}

TEST_P(PickListTest, CorrespondenceTypesOwnTheirTemplates)
{
    const auto id = InsertCorrespondenceType(QStringLiteral("Dinner Reservation"));
    // The id is optional and is dereferenced from here on, so the test stops if the insert gave
    // none.
    ASSERT_TRUE(id);
    EXPECT_EQ(GetOtherID(kOtherTypeCorrespondence, QStringLiteral("Dinner Reservation")), *id);
    ASSERT_TRUE(InsertECT(*id, QStringLiteral("B"), QString(300, u'x')));
    EXPECT_EQ(GetLogCorrespondenceID(QStringLiteral("Dinner Reservation")), *id);
    EXPECT_EQ(GetLogCorrespondenceID(QStringLiteral("Spa")), 0);

    // Deleting the type has to remove its texts in EvConText too. Rows of type 'I' are left out of
    // the count below.
    ASSERT_TRUE(DeleteCorrespondence(*id));
    EXPECT_EQ(GetOtherValue(*id), QString());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'"))->toInt(), 0);
}

// A rename or a deletion that fails half-way shows its box once its change is undone (the scripted
// prompt fails a box shown inside a transaction) and keeps nothing of it: the row keeps its value.
TEST_P(PickListTest, AChangeFailedHalfWayShowsItsBoxOnceUndoneAndKeepsNothing)
{
    const qint32 venue = addValue(QStringLiteral("Venue"), QStringLiteral("Terrace"));
    const qint32 type = addValue(QStringLiteral("ProType"), QStringLiteral("Crew"), QStringLiteral("CR"));
    const auto letter = InsertCorrespondenceType(QStringLiteral("Late checkout"));
    ASSERT_TRUE(letter);
    addUse(QStringLiteral("GroupSchedule"), QStringLiteral("Venue"), QStringLiteral("Terrace"));
    // Each entry brings its own way of failing, the call to run and the state expected afterwards.
    // The lambdas capture locals by reference, which holds because they run inside this test.
    const struct
    {
        const char* box; // what the box names
        // Returns the answer of the changed call, which must be false. The object that causes the
        // failure is local to the lambda, so it is gone before the loop reads the row back.
        std::function<bool()> change;
        qint32 row;       // the row the change was to rename or delete
        const char* kept; // its value, as before the change
    } changes[] = {
        // the row's own statement refused
        {"Occurred at:  UpdateOtherData",
         [&] {
             const RefusedWrites refused;
             return RenameOtherData(QStringLiteral("Venue"), venue, QStringLiteral("Garden"),
                                    QStringLiteral("Terrace"));
         },
         venue, "Terrace"},
        {"Procedure: UpdateOtherDataAll",
         [&] {
             const RefusedWrites refused;
             return RenameOtherDataAll(QStringLiteral("ProType"), type, QStringLiteral("Aircrew"), QStringLiteral("AC"),
                                       QStringLiteral("Crew"));
         },
         type, "Crew"},
        // the row renamed, its uses not
        {"Occurred at:  SearchAndReplaceOthers",
         [&] {
             // The list row can be written but the table of its uses cannot be reached, so the
             // first write has to be undone.
             const MissingTable away(db(), QStringLiteral("GroupSchedule"));
             return RenameOtherData(QStringLiteral("Venue"), venue, QStringLiteral("Garden"),
                                    QStringLiteral("Terrace"));
         },
         venue, "Terrace"},
        {"Occurred at:  SearchAndReplaceOthers",
         [&] {
             // a list of abbreviations whose uses' table is away
             const MissingTable away(db(), QStringLiteral("GroupSchedule"));
             // Names Venue although the row belongs to ProType, because the list name decides
             // which table is searched for uses and Venue leads to the one that is away.
             return RenameOtherDataAll(QStringLiteral("Venue"), type, QStringLiteral("Aircrew"), QStringLiteral("AC"),
                                       QStringLiteral("Crew"));
         },
         type, "Crew"},
        // everything done, the commit refused
        {"Occurred at:  SearchAndReplaceOthers",
         [&] {
             // The hook is static and would outlive this call. It is set back to empty below,
             // before returning, so that later commits go through.
             Transaction::setBeforeCommit([] { return false; });
             const bool renamed =
                 RenameOtherData(QStringLiteral("Venue"), venue, QStringLiteral("Garden"), QStringLiteral("Terrace"));
             Transaction::setBeforeCommit({});
             return renamed;
         },
         venue, "Terrace"},
        {"Occurred at:  DeleteCorrespondence",
         [&] {
             const RefusedWrites refused;
             return DeleteCorrespondence(*letter);
         },
         *letter, "Late checkout"},
    };
    // These failures show boxes for which no answer was queued.
    prompt.allowUnexpected();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.box);
        // Three entries expect the same box text, so a text left from an earlier entry could
        // satisfy a later one.
        prompt.clear();
        EXPECT_FALSE(c.change());
        // All texts are joined before searching, so the expected one may stand in any box the
        // change showed.
        EXPECT_TRUE(prompt.texts().join(QLatin1Char('\n')).contains(QLatin1String(c.box)))
            << prompt.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(GetOtherValue(c.row), QLatin1String(c.kept));
    }
    // The planted use still reads Terrace after every attempt, which shows that the uses were
    // undone along with the row.
    EXPECT_EQ(countOf(QStringLiteral("GroupSchedule"), QStringLiteral("Venue"), QStringLiteral("Terrace")), 1);
}

} // namespace

QUORVEL_DB_TEST_SUITE(PickListTest);
