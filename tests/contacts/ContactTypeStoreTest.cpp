/*
 * Checks the contact type functions against a real database: what they store, the order they list
 * it in, which changes they announce and what their error boxes say. Fixture tests add rows
 * through InsertType or by direct SQL, then read them back through GetContactTypes or a count. A
 * call meant to fail needs its prompt answer queued beforehand, and its box is read afterwards.
 * The race test has two halves: a fixture test fills the table and starts two programs, and each
 * runs TypeRaceProgram with its settings taken from environment variables.
 */
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactTypeChanges.h>
#include <contacts/ContactTypeStore.h>

#include "ContactTypeRows.h"
#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Counts the announcements of changed contact types while it lives.
class ChangeCount
{
public:
    ChangeCount()
    {
        // No receiver object is given, so the lambda runs directly inside the call that announces;
        // the count is already up to date when InsertType or DeleteType returns.
        m_connection =
            QObject::connect(&ContactTypeChanges::instance(), &ContactTypeChanges::changed, [this] { ++m_count; });
    }
    // The lambda holds this object's address, so the connection has to go with the object; a later
    // announcement would otherwise write to a dead counter.
    ~ChangeCount() { QObject::disconnect(m_connection); }
    int count() const { return m_count; }

private:
    QMetaObject::Connection m_connection;
    int m_count = 0;
};

TEST(TypeSequenceTest, TheDisplayNumberRoundsHalfToEvenAndMustFit)
{
    // 2.5 gives 2 and 3.5 gives 4: both halves go to the even neighbour, where rounding up would
    // give 3 and 4. 40000 would fit the qint32 result yet has no value, so the accepted range is
    // narrower than the type.
    const std::pair<const char*, std::optional<qint32>> cases[] = {
        {"10", 10},
        {" 7 ", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"-4", -4},
        {"1,000", 1000},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"40000", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TypeSequenceOf(QLatin1String(text)), expected) << text;
}

class ContactTypeStoreTest : public DbTest
{
protected:
    qint32 addType(const char* name, int sequence, const char* kind = "T")
    {
        // Written by SQL rather than InsertType, so the name and number are stored as given,
        // nothing is announced, and a test can start from any numbering.
        return AddContactType(db(), name, sequence, kind);
    }
    void addValue(qint32 contactId, qint32 typeId)
    {
        EXPECT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ContactData (ContactID, TypeID, ContactData, PublicPrivate) "
                                             "VALUES (?, ?, '555-0100', 0)"),
                              {contactId, typeId}));
    }
    qint32 count(const QString& sql, const QVariantList& values = {})
    {
        // A failed read gives -1, so it cannot pass for a true count of 0.
        return Sql::scalar(db(), sql, values).value_or(QVariant(-1)).toInt();
    }
    // "name sequence kind" of every type in display order.
    QStringList listed()
    {
        // A failed read leaves the list empty, which then differs from the rows a test expects.
        QStringList rows;
        for (const ContactTypeRow& row : GetContactTypes().value_or(QList<ContactTypeRow>()))
            rows << row.contactType + QLatin1Char(' ') + QString::number(row.sequence) + QLatin1Char(' ') +
                        row.typeOfType;
        return rows;
    }
};

TEST_P(ContactTypeStoreTest, WritesCleanTheDescriptionRoundTheNumberAndAnnounceTheChange)
{
    // Created before the first write, so it sees three inserts and one update: the 4 expected
    // below.
    ChangeCount changes;
    // The outer blanks go, "&" becomes "and" and "|" becomes "!", while 2.5 is stored as 2. Chef's
    // Mobile is later given 2 as well, which makes the tie that the order of adding must settle.
    ASSERT_TRUE(InsertType(QStringLiteral(" Fax & Pager|Line "), QStringLiteral("2.5"), QStringLiteral("T")));
    ASSERT_TRUE(InsertType(QStringLiteral("Web Site"), QStringLiteral("3.5"), QStringLiteral("I")));
    ASSERT_TRUE(InsertType(QStringLiteral("Chef's Mobile"), QStringLiteral("2"), QStringLiteral("T")));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Fax and Pager!Line 2 T"), QStringLiteral("Chef's Mobile 2 T"),
                                     QStringLiteral("Web Site 4 I")}))
        << "equal numbers in the order they were added";

    // Web Site has number 4 and sorts behind the two types numbered 2, so it is at index 2. Its id
    // is kept because the update moves it to the front.
    const qint32 web = GetContactTypes()->at(2).typeId;
    ASSERT_TRUE(UpdateType(web, 0, QStringLiteral("Home Page"), QStringLiteral("1"), QStringLiteral("O")));
    EXPECT_EQ(listed().first(), QStringLiteral("Home Page 1 O"));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(GetTypeOfType(web), QStringLiteral("O"));
    // An id that no type has gives a single blank, not an empty text.
    EXPECT_EQ(GetTypeOfType(web + 100), QStringLiteral(" "));
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A number that does not convert stores nothing, says so and announces nothing.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // "-" is no number and 99999 is out of range. Each call shows one box, hence the two answers
    // queued above; the list and the count of 4 must stay as they were.
    EXPECT_FALSE(InsertType(QStringLiteral("Telex"), QStringLiteral("-"), QStringLiteral("O")));
    EXPECT_FALSE(UpdateType(web, 1, QStringLiteral("Telex"), QStringLiteral("99999"), QStringLiteral("O")));
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QStringLiteral("InsertType of Module modDatabase")));
    EXPECT_TRUE(prompt.messages().at(1).text.contains(QStringLiteral("UpdateType of Module modDatabase")));
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(listed().first(), QStringLiteral("Home Page 1 O"));
    EXPECT_EQ(changes.count(), 4);
}

TEST_P(ContactTypeStoreTest, ResequencingNumbersTheListByTensInDisplayOrder)
{
    addType("Twelve", 12);
    addType("First five", 5);
    addType("Second five", 5);
    addType("Negative", -3);
    // The numbers -3, 5, 5, 12 become 10, 20, 30, 40. The two fives keep the order in which they
    // were added.
    ASSERT_TRUE(ResequenceTypes());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Negative 10 T"), QStringLiteral("First five 20 T"),
                                     QStringLiteral("Second five 30 T"), QStringLiteral("Twelve 40 T")}));
}

TEST_P(ContactTypeStoreTest, DeletingATypeTakesItsValuesWithItAllOrNothing)
{
    const qint32 fax = addType("Fax", 10);
    const qint32 phone = addType("Phone", 20);
    // Contact 1 gets a fax and a phone value, so a delete that went by contact instead of type
    // would show in the last count.
    for (qint32 contact : {1, 2, 3})
        addValue(contact, fax);
    addValue(1, phone);
    EXPECT_EQ(CountConData(fax), 3);
    EXPECT_EQ(CountConData(9999), 0);

    {
        // The type cannot go: its values stay too.
        MissingTable away(db(), QStringLiteral("ContactType"));
        // The type table is away only inside this block; it has to be back before the later
        // DeleteType and listed() calls.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_NE(DeleteType(fax), 0);
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QStringLiteral("DeleteType of Module modDatabase")));
    // All three values are still there, so the failed delete left no half-done work.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE TypeID = ?"), {fax}), 3);

    // Starts after the failed attempt, so it counts the successful delete alone.
    ChangeCount changes;
    EXPECT_EQ(DeleteType(fax), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Phone 20 T")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE TypeID = ?"), {fax}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE TypeID = ?"), {phone}), 1);
}

TEST_P(ContactTypeStoreTest, AFailedReadIsReportedUnderItsProcedure)
{
    // ContactData goes first and ContactType only after CountConData has run, so each call meets
    // the missing table it is meant to report. Both stay away until the test ends.
    MissingTable values(db(), QStringLiteral("ContactData"));
    prompt.answer(Prompt::Answer::Ok);
    // No value means the read failed; a type without values gives 0 instead.
    EXPECT_EQ(CountConData(1), std::nullopt);
    MissingTable types(db(), QStringLiteral("ContactType"));
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetContactTypes(), std::nullopt);
    EXPECT_FALSE(ResequenceTypes());
    // Must follow the order of the calls above, as box i is compared with name i.
    const QStringList procedures{QStringLiteral("CountConData"), QStringLiteral("GetContactTypes"),
                                 QStringLiteral("ResequenceTypes")};
    ASSERT_EQ(prompt.messages().size(), procedures.size());
    for (int i = 0; i < procedures.size(); ++i)
        EXPECT_TRUE(prompt.messages().at(i).text.contains(procedures.at(i) + QStringLiteral(" of Module modDatabase")));
}

TEST_P(ContactTypeStoreTest, TypesLiveWithTheContactsInTheCommonDatabase)
{
    openCommonDatabase(QStringLiteral("commontypes"));
    QSqlDatabase common = Db::common();
    // From here the contact type functions work on the common database; the flag is set back
    // before the main database is checked and so that later tests do not inherit it.
    gCommonContacts = true;
    ASSERT_TRUE(InsertType(QStringLiteral("Shared"), QStringLiteral("5"), QStringLiteral("E")));
    ASSERT_TRUE(ResequenceTypes());
    gCommonContacts = false;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 0);
    // The type was added with 5, so 10 shows that the insert and the renumbering both reached the
    // common database.
    EXPECT_EQ(Sql::scalar(common, QStringLiteral("SELECT Sequence FROM ContactType"))->toInt(), 10);
}

// Two programs add a type and renumber the list at the same moment, round after round.
const char* const kRaceDatabase = "QUORVEL_TYPE_RACE_DATABASE";
// The race test passes these names to RunTwoRacePrograms, and TypeRaceProgram reads its settings
// under the same names.
const char* const kRaceFolder = "QUORVEL_TYPE_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_TYPE_RACE_TAG";
constexpr int kRounds = 15;
constexpr int kStartingTypes = 40;

// True when the types read 10, 20, 30 ... in display order, leaving aside those just added at
// the top (1) and not renumbered yet: what any program sees between two whole changes.
bool NumberedByTens()
{
    const auto types = GetContactTypes();
    // A failed read counts as wrongly numbered.
    if (!types)
        return false;
    qint32 expected = 10;
    for (const ContactTypeRow& type : *types) {
        // A skipped row does not advance the expected number: 1, 10, 20 passes, while 10, 10, 20
        // fails at the second 10.
        if (type.sequence == 1)
            continue;
        if (type.sequence != expected)
            return false;
        expected += 10;
    }
    return true;
}

TEST(TypeRaceProgram, AddsAndRenumbersEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    // In an ordinary test run the variable is not set, so this test skips itself instead of
    // opening a database.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the contact type race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    for (int round = 0; round < kRounds; ++round) {
        // Both programs must meet before either writes; without this one could finish its rounds
        // alone and the changes would never overlap.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        // A new type at the top of the list, then the list renumbered.
        EXPECT_TRUE(InsertType(tag + QString::number(round), QStringLiteral("1"), QStringLiteral("T")));
        EXPECT_TRUE(ResequenceTypes());
        // The other program may be between its insert and its renumbering at this moment, which is
        // why rows numbered 1 are tolerated.
        EXPECT_TRUE(NumberedByTens()) << "round " << round;
    }
    Db::close(Db::kMain);
}

TEST_P(ContactTypeStoreTest, TwoProgramsRenumberingAtOnceLeaveEveryTypeItsOwnPlace)
{
    // The numbers run from 0 to 39, so hardly any row already has its final place.
    for (int i = 0; i < kStartingTypes; ++i)
        addType("Kept", i);
    const QString folder = TestScratchFolder(QStringLiteral("type-race"));
    RunTwoRacePrograms(QStringLiteral("TypeRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    QList<qint32> sequences;
    for (const ContactTypeRow& row : GetContactTypes().value_or(QList<ContactTypeRow>()))
        sequences << row.sequence;
    // 40 starting types and 15 from each program make 70 rows, numbered 10 to 700. A lost insert,
    // a shared number or a gap makes the lists differ.
    QList<qint32> expected;
    for (int i = 1; i <= kStartingTypes + 2 * kRounds; ++i)
        expected << 10 * i;
    EXPECT_EQ(sequences, expected);
}

QUORVEL_DB_TEST_SUITE(ContactTypeStoreTest);

} // namespace
