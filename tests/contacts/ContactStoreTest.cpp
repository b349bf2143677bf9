/*
 * Checks how contacts are stored, changed, read and deleted, together with their texts, document
 * links and values by type. Most tests insert one sample contact, act on the id this returns, and
 * then compare what the store functions read back with literals or with counts taken by direct
 * SQL. The fixture fixes the clocks and the user's name and initials, so that the stamps are known
 * in advance. Other tests switch the store to the common database, or break a table or value
 * beforehand to see that a failed write leaves nothing behind.
 */
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>

#include "DbTest.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QMap>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The sample carries awkward values: apostrophes, which a statement built by joining text would
// trip over, and blanks around the city, which are gone when it is read back. The guest list stays
// unset, so notes and directions are its two rows in EvConText besides any of kind I.
ContactRecord sampleContact()
{
    ContactRecord c;
    c.contactName = QStringLiteral("Joe's Stone Crab");
    c.nickName = QStringLiteral("Joe's");
    c.address = QStringLiteral("11 Washington Ave");
    c.city = QStringLiteral(" Miami Beach ");
    c.state = QStringLiteral("FL");
    c.country = QStringLiteral("USA");
    c.postalCode = QStringLiteral("33139");
    c.affiliation = QStringLiteral("Dinner Reservation");
    // Has to be text that reads as a number; "12a" makes the write fail.
    c.otRestaurantId = QStringLiteral("1234");
    c.rating = 4;
    c.ranking = 2;
    c.keywordSet = QStringLiteral("Seafood, Children's Menu");
    c.publicPrivate = true;
    c.isClosed = true;
    c.graphicFile = QStringLiteral("joe's.gif");
    c.documentLink = QStringLiteral("South Beach");
    c.guestInfo = QStringLiteral("Jacket required");
    c.otCuisine = QStringLiteral("Seafood");
    c.otHost = QStringLiteral("host.example");
    c.notes = QStringLiteral("Closed in August");
    c.directions = QStringLiteral("South on Collins");
    return c;
}

class ContactStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both clocks show 15 June 2026, 14:05, read back as "2026/06/15" and "14:05". They are
        // set together so that a stamp comes out the same from either.
        Clock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        SharedClock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        // The name is stored as enteredBy at the insert, the initials as luInitials at each write.
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeInitials = QStringLiteral("AD");
        gLanguageID = 0;
    }
    void TearDown() override
    {
        // An empty function takes the fixed time away again, so it does not reach into later
        // tests.
        Clock::setNow({});
        SharedClock::setNow({});
        DbTest::TearDown();
    }
    // Gives -1 when there is no value, so a failed query cannot pass for an expected count of 0.
    static int count(const QSqlDatabase& on, const QString& sql, const QVariantList& params = {})
    {
        return Sql::scalar(on, sql, params).value_or(QVariant(-1)).toInt();
    }
    // The kind is a single letter: "C" holds the notes, "D" the directions and "G" the guest list.
    // An empty text has no row at all.
    static int texts(const QSqlDatabase& on, qint32 id, const char* kind)
    {
        return count(on, QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType = ?"),
                     {id, QLatin1String(kind)});
    }
    qint32 addType(const QSqlDatabase& on, const char* name, int sequence, const char* kind)
    {
        return static_cast<qint32>(
            *Sql::insertId(on,
                           QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) VALUES (?, ?, "
                                          "?) RETURNING TypeID"),
                           {QLatin1String(name), sequence, QLatin1String(kind)}));
    }
    void openCommon()
    {
        openCommonDatabase(QStringLiteral("commoncontacts"));
        gCommonContacts = true;
    }
};

TEST_P(ContactStoreTest, InsertStoresTheRowTextsAndLinksAndReadsBackAsTyped)
{
    ContactRecord contact = sampleContact();
    contact.documents = {{0, QStringLiteral("Menu"), QStringLiteral("/docs/menu.pdf")},
                         {0, QStringLiteral("Wine list"), QStringLiteral("/docs/wine.pdf")}};
    const auto id = InsertContact(contact);
    ASSERT_TRUE(id);

    const auto stored = GetTheContact(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->contactId, *id);
    EXPECT_EQ(stored->contactName, contact.contactName);
    EXPECT_EQ(stored->city, QStringLiteral("Miami Beach"));
    EXPECT_EQ(stored->graphicFile, contact.graphicFile);
    EXPECT_EQ(stored->keywordSet, contact.keywordSet);
    EXPECT_EQ(stored->otRestaurantId, QStringLiteral("1234"));
    EXPECT_EQ(stored->rating, 4);
    EXPECT_EQ(stored->ranking, 2);
    EXPECT_TRUE(stored->publicPrivate);
    EXPECT_FALSE(stored->commissionable);
    EXPECT_TRUE(stored->isClosed);
    EXPECT_EQ(stored->notes, contact.notes);
    EXPECT_EQ(stored->directions, contact.directions);
    EXPECT_EQ(stored->guestList, QString());
    EXPECT_EQ(texts(db(), *id, "G"), 0);
    EXPECT_EQ(stored->languageId, QStringLiteral("0"));
    EXPECT_EQ(stored->enteredBy, QStringLiteral("Ann Desk"));
    EXPECT_EQ(stored->entryDate, QStringLiteral("2026/06/15"));
    EXPECT_EQ(stored->entryTime, QStringLiteral("14:05"));
    EXPECT_EQ(stored->luInitials, QStringLiteral("AD"));
    EXPECT_EQ(
        count(db(), QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ? AND SourceType = 'C'"), {*id}),
        2);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(ContactStoreTest, AnIdenticalEntryInAnotherLanguageGetsItsOwnId)
{
    const auto english = InsertContact(sampleContact());
    gLanguageID = 1;
    // Same contents apart from the language, so an id found by searching for the contents could be
    // that of the English entry.
    const auto french = InsertContact(sampleContact());
    ASSERT_TRUE(english && french);
    EXPECT_NE(*english, *french);
    EXPECT_EQ(GetTheContact(*french)->languageId, QStringLiteral("1"));
    EXPECT_EQ(GetTheContact(*english)->languageId, QStringLiteral("0"));
}

TEST_P(ContactStoreTest, UpdateRewritesTextsButNeverTheLanguageOrCreationStamp)
{
    const auto id = InsertContact(sampleContact());
    ASSERT_TRUE(id);

    // Language, user and clocks all change between the insert and the update, so each stamp shows
    // which of the two wrote it: enteredBy, entryDate and the language stay from the insert,
    // updateDate and luInitials move on.
    gLanguageID = 2;
    gConciergeName = QStringLiteral("Bob Night");
    gConciergeInitials = QStringLiteral("BN");
    Clock::setNow([] { return QDateTime(QDate(2026, 7, 1), QTime(9, 0)); });
    SharedClock::setNow([] { return QDateTime(QDate(2026, 7, 1), QTime(9, 0)); });
    ContactRecord changed = sampleContact();
    changed.contactName = QStringLiteral("Joe's");
    changed.notes = QString();                  // an emptied box
    changed.directions = QStringLiteral("   "); // a blank one
    changed.guestList = QStringLiteral("VIP list");
    changed.ranking = 5;
    ASSERT_TRUE(UpdateContact(*id, changed));

    const auto stored = GetTheContact(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->contactName, QStringLiteral("Joe's"));
    EXPECT_EQ(stored->ranking, 5);
    // An emptied text and a blank one both lose their row, while the guest list, unset at first,
    // gains one.
    EXPECT_EQ(texts(db(), *id, "C"), 0);
    EXPECT_EQ(texts(db(), *id, "D"), 0);
    EXPECT_EQ(stored->guestList, QStringLiteral("VIP list"));
    EXPECT_EQ(stored->languageId, QStringLiteral("0"));
    EXPECT_EQ(stored->enteredBy, QStringLiteral("Ann Desk"));
    EXPECT_EQ(stored->entryDate, QStringLiteral("2026/06/15"));
    EXPECT_EQ(stored->updateDate, QStringLiteral("2026/07/01"));
    EXPECT_EQ(stored->luInitials, QStringLiteral("BN"));
}

// Each failure comes at a different step: first the contact row itself, then the links of an
// insert, then the texts of an update. Whatever the call had written by then must be undone.
TEST_P(ContactStoreTest, AFailingWriteChangesNothingAndReportsFailure)
{
    // A booking-service id that is no number.
    ContactRecord contact = sampleContact();
    contact.otRestaurantId = QStringLiteral("12a");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(InsertContact(contact));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Contact")), 0);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  InsertContact of Module modDatabase")));

    const auto id = InsertContact(sampleContact());
    ASSERT_TRUE(id);
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateContact(*id, contact));
    EXPECT_EQ(GetTheContact(*id)->otRestaurantId, QStringLiteral("1234"));

    // The links cannot be written: the row and its texts are not kept either, and an update
    // whose texts cannot be replaced keeps the old row.
    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE ContactDocs")));
    contact = sampleContact();
    contact.documents = {{0, QStringLiteral("Menu"), QStringLiteral("/menu.pdf")}};
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(InsertContact(contact));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Contact")), 1);
    // Both belong to the contact inserted above, its notes and its directions; texts left behind
    // by the failed insert would make four.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'")), 2);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("InsertCloneDocument of Module modDatabase")));

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE EvConText")));
    contact.contactName = QStringLiteral("Renamed");
    prompt.answer(Prompt::Answer::Ok);
    // No texts can be replaced without their table. The new name must then be undone as well, and
    // the old one is read back.
    EXPECT_FALSE(UpdateContact(*id, contact));
    EXPECT_EQ(GetContactName(*id), QStringLiteral("Joe's Stone Crab"));
}

TEST_P(ContactStoreTest, WithCommonContactsEveryTableAndLookUpUsesTheCommonDatabase)
{
    openCommon();
    ContactRecord contact = sampleContact();
    contact.documents = {{0, QStringLiteral("Menu"), QStringLiteral("/menu.pdf")}};
    const auto id = InsertContact(contact);
    ASSERT_TRUE(id);
    // The type too has to be in the common database, since the look-up goes there:
    // GetEmailAddressC finds the address by this type name.
    const qint32 email = addType(Db::common(), "Business E-Mail Address", 10, "E");
    ASSERT_TRUE(InsertContactData(*id, email, QStringLiteral("joe@example.com"), false));

    const QSqlDatabase common = Db::common();
    // Every database holds the guest-form captions of a new one; they are no contact's.
    for (const char* table : {"Contact", "ContactData", "ContactDocs", "EvConText WHERE EvConType <> 'I'"}) {
        // The entry follows FROM as it stands, which is how the EvConText one brings its own WHERE
        // clause.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
        // Rows in the common database alone are not enough; a single one in the main database
        // means that some write ignored the flag.
        EXPECT_GT(count(common, sql), 0) << table;
        EXPECT_EQ(count(db(), sql), 0) << table;
    }
    EXPECT_EQ(GetContactName(*id), contact.contactName);
    EXPECT_EQ(GetContactGraphic(*id), contact.graphicFile);
    EXPECT_EQ(GetEmailAddressC(*id), QStringLiteral("joe@example.com"));
    EXPECT_EQ(GetContactAddress(*id, 2), QStringLiteral("Miami Beach"));
    EXPECT_EQ(GetTheContact(*id)->notes, contact.notes);
}

TEST_P(ContactStoreTest, LookUpsGiveOnePartOrEmptyText)
{
    const auto id = InsertContact(sampleContact());
    ASSERT_TRUE(id);
    // Part numbers run from 0 to 4; the numbers outside tried here, 5 and -1, give empty text and
    // no message.
    const QMap<int, QString> parts = {{0, QStringLiteral("Joe's Stone Crab")},
                                      {1, QStringLiteral("11 Washington Ave")},
                                      {2, QStringLiteral("Miami Beach")},
                                      {3, QStringLiteral("FL")},
                                      {4, QStringLiteral("33139")},
                                      {5, QString()},
                                      {-1, QString()}};
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        EXPECT_EQ(GetContactAddress(*id, it.key()), it.value()) << it.key();
    // Id 0 and an id past the one contact are treated as unknown, not as errors.
    EXPECT_EQ(GetContactAddress(0, 0), QString());
    EXPECT_EQ(GetContactName(*id + 1), QString());
    EXPECT_EQ(GetEmailAddressC(*id), QString()) << "no type of that name";
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(ContactStoreTest, ValuesAreOnePerTypeAndPrivateOnesListedForAdministratorsOnly)
{
    const auto id = InsertContact(sampleContact());
    ASSERT_TRUE(id);
    // The types are added out of order, Fax before Phone, so Phone coming first below can only be
    // due to its Sequence of 10 against 20.
    const qint32 fax = addType(db(), "Fax", 20, "T");
    const qint32 phone = addType(db(), "Phone", 10, "T");
    const qint32 web = addType(db(), "Web", 30, "I");
    ASSERT_TRUE(InsertContactData(*id, fax, QStringLiteral("305-555-0101"), true));
    ASSERT_TRUE(InsertContactData(*id, phone, QStringLiteral("305-555-0100"), false));
    ASSERT_TRUE(UpdateContactData(*id, phone, 0, QStringLiteral("305-555-0199"), false));

    const auto ordinary = GetCurrentContactValues(*id, false);
    ASSERT_EQ(ordinary.size(), 1);
    EXPECT_EQ(ordinary.at(0).value, QStringLiteral("305-555-0199"));
    const auto admin = GetCurrentContactValues(*id, true);
    ASSERT_EQ(admin.size(), 2);
    EXPECT_EQ(admin.at(0).contactType, QStringLiteral("Phone")) << "in the order of the types";
    EXPECT_EQ(admin.at(1).typeId, fax);
    EXPECT_EQ(admin.at(1).typeOfType, QStringLiteral("T"));
    EXPECT_TRUE(admin.at(1).isPrivate);

    // Asked for one type, the store returns a private value without being told who asks, and sets
    // isPrivate; the caller has to heed the flag.
    const ContactValue privateFax = GetCurrentContactValue(*id, fax);
    EXPECT_EQ(privateFax.value, QStringLiteral("305-555-0101"));
    EXPECT_TRUE(privateFax.isPrivate);
    EXPECT_EQ(GetCurrentContactValue(*id, web).value, QString());

    const auto types = GetContactFormTypes();
    ASSERT_TRUE(types);
    ASSERT_EQ(types->size(), 3);
    EXPECT_EQ(types->at(0).contactType, QStringLiteral("Phone"));
    EXPECT_EQ(types->at(2).typeOfType, QStringLiteral("I"));

    // 0 means success and not the number of rows: deleting the existing fax value returns it too.
    EXPECT_EQ(DeleteContactData(*id, web), 0) << "a type without value deletes nothing";
    EXPECT_EQ(DeleteContactData(*id, fax), 0);
    EXPECT_EQ(GetCurrentContactValues(*id, true).size(), 1);
    EXPECT_EQ(DeleteContactDataAll(*id), 0);
    EXPECT_EQ(DeleteContact(*id), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM ContactData")), 0);
    EXPECT_FALSE(GetTheContact(*id));
}

TEST_P(ContactStoreTest, AContactThatCannotBeShownEndsTheLoadWithTheBox)
{
    const auto id = InsertContact(sampleContact());
    ASSERT_TRUE(id);
    // Set by direct SQL on a stored contact. A ranking of 0 makes the load fail: the caller gets
    // no record, and one box names GetTheContact.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Contact SET Ranking = 0 WHERE ContactId = ?"), {*id}));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(GetTheContact(*id));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  GetTheContact of Module modDatabase")));
}

// Takes the place of a window and keeps the last caption per label name. A label that is never set
// stays absent, or keeps what the test put there beforehand.
class RecordingPanel : public ContactPanel
{
public:
    void SetContactLabel(const QString& label, const QString& caption) override { labels[label] = caption; }
    QMap<QString, QString> labels;
};

TEST_P(ContactStoreTest, TheSummaryPutsTheCityOnItsOwnLineAndKeepsTextsAsStored)
{
    ContactRecord withCity = sampleContact();
    // The ampersand must come through single, as stored.
    withCity.contactName = QStringLiteral("Smith & Wollensky");
    const auto first = InsertContact(withCity);
    ContactRecord noCity = sampleContact();
    noCity.city = QStringLiteral("  ");
    const auto second = InsertContact(noCity);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("UPDATE Contact SET OTRestaurantID = NULL WHERE ContactId = ?"), {*second}));

    RecordingPanel panel;
    // Shows whether the label is written at all: the first contact replaces it with 1234, the
    // second, whose booking id is NULL, leaves it alone.
    panel.labels[QStringLiteral("lblOTRestaurantID")] = QStringLiteral("kept");
    ShowContactSummary(panel, *GetTheContactD(*first));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblContactName")), QStringLiteral("Smith & Wollensky"));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblContactAddress")),
              QStringLiteral("11 Washington Ave\nMiami Beach"));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblOTRestaurantID")), QStringLiteral("1234"));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblContactDirections")), QStringLiteral("South on Collins"));
    EXPECT_EQ(panel.labels.size(), 10);

    // Put back because the panel is used again and still holds the first contact's 1234.
    panel.labels[QStringLiteral("lblOTRestaurantID")] = QStringLiteral("kept");
    ShowContactSummary(panel, *GetTheContactD(*second));
    // A city of blanks leaves the street by itself, with no empty second line.
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblContactAddress")), QStringLiteral("11 Washington Ave"));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblOTRestaurantID")), QStringLiteral("kept"));
    EXPECT_EQ(panel.labels.value(QStringLiteral("lblContactID")), QString::number(*second));
}

} // namespace

QUORVEL_DB_TEST_SUITE(ContactStoreTest);
