/*
 * Checks how profiles are inserted, updated, read back and deleted, together with their notes,
 * trips and group data, and reads the tables directly to confirm the outcome. Most tests start
 * from guest(), store it with InsertProfile and use the returned id for the later steps. Failing
 * writes are provoked with texts that are too long or a table taken away, and must leave the
 * stored data as it was. The last part starts this test program twice more, so that two programs
 * insert the same guest at the same moment.
 */
#include <profiles/ProfileStore.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <common/TextChunkStore.h>
#include <groups/GroupLookups.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class ProfileStoreTest : public DbTest
{
protected:
    // A column name cannot be bound as a parameter, so it is joined into the statement and must be
    // a literal from the test. A failed query gives an empty value, which reads as 0 or an empty
    // text.
    QVariant column(qint32 profileId, const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ") + name + QStringLiteral(" FROM Profile WHERE ProfileID = ?"),
                           {profileId})
            .value_or(QVariant());
    }
    // Returns -1 if the query fails, so that a failure is not mistaken for a table without rows
    // for this profile.
    qint64 count(const QString& table, qint32 profileId)
    {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ProfileID = ?"),
                           {profileId})
            .value_or(-1)
            .toLongLong();
    }
    // Every column of the row as text.
    QStringList rowTexts(qint32 profileId)
    {
        // Each entry has the form name=value, so a failed comparison names the column. A missing
        // row gives an empty list.
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT * FROM Profile WHERE ProfileID = ?"), {profileId});
        QStringList texts;
        if (query.next()) {
            // The row version moves with every save; it is not one of the profile's values.
            for (int i = 0; i < query.record().count(); ++i) {
                if (query.record().fieldName(i).compare(QStringLiteral("RowVersion"), Qt::CaseInsensitive) != 0)
                    texts << query.record().fieldName(i) + QLatin1Char('=') + query.value(i).toString();
            }
        }
        return texts;
    }
    // A profile with blanks to trim, apostrophes and an ampersand to store unharmed, three
    // addresses and two "do not use" marks. The second address is primary, since primaryAddress
    // counts from 0.
    static ProfileRecord guest()
    {
        ProfileRecord p;
        p.firstName = QStringLiteral("  Sean ");
        p.lastName = QStringLiteral("O'Hara");
        p.companyName = QStringLiteral("O'Brien & Sons");
        p.addresses[0] = {QStringLiteral("1 Main St"),     QString(),
                          QStringLiteral(" Springfield "), QStringLiteral("IL"),
                          QStringLiteral("USA"),           QStringLiteral("62701")};
        p.addresses[1] = {QStringLiteral("9 Office Rd"), QStringLiteral("Suite 4"), QStringLiteral("Chicago"),
                          QStringLiteral("IL"),          QStringLiteral("USA"),     QStringLiteral("60601")};
        // This set has a city and nothing else, which shows whether old values remain when it
        // becomes the primary address.
        p.addresses[2].city = QStringLiteral("Elsewhere");
        p.primaryAddress = 1;
        p.assistant[0] = QStringLiteral("Mary O'Neil");
        p.otherPhone = QStringLiteral("555-0100");
        p.doNotUse.email = true;
        p.doNotUse.otherPhone = true;
        p.colorCode = true;
        return p;
    }
};

TEST_P(ProfileStoreTest, InsertStoresTrimmedTextsPrimaryCopyAndOpenContactMarks)
{
    const qint32 id = InsertProfile(guest());
    ASSERT_GT(id, 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(column(id, QStringLiteral("FirstName")).toString(), QStringLiteral("Sean"));
    EXPECT_EQ(column(id, QStringLiteral("LastName")).toString(), QStringLiteral("O'Hara"));
    EXPECT_EQ(column(id, QStringLiteral("CompanyName")).toString(), QStringLiteral("O'Brien & Sons"));
    EXPECT_EQ(column(id, QStringLiteral("AsstName")).toString(), QStringLiteral("Mary O'Neil"));
    EXPECT_EQ(column(id, QStringLiteral("City")).toString(), QStringLiteral("Springfield"));
    EXPECT_EQ(column(id, QStringLiteral("PrimaryAddress")).toInt(), 1);
    // The columns ending in S hold a copy of the primary address, here set 1 with the office in
    // Chicago. City above still holds the home address.
    EXPECT_EQ(column(id, QStringLiteral("Address1S")).toString(), QStringLiteral("9 Office Rd"));
    EXPECT_EQ(column(id, QStringLiteral("CityS")).toString(), QStringLiteral("Chicago"));
    EXPECT_EQ(column(id, QStringLiteral("PostalCodeS")).toString(), QStringLiteral("60601"));
    // guest() sets no colour, so the insert fills in black. The group stays at 0.
    EXPECT_EQ(column(id, QStringLiteral("ProfileColor")).toString(), kProfileColorBlack);
    EXPECT_EQ(column(id, QStringLiteral("GroupID")).toInt(), 0);
    EXPECT_EQ(column(id, QStringLiteral("ColorCode")).toInt(), 1);
    // An insert stores the marks as 0 even though guest() sets the ones for e-mail and the other
    // phone. They are saved by an update.
    for (const char* mark : {"DNUSnailMail", "DNUEMail", "DNUEMailB", "DNUHomePhone", "DNUFaxPhone", "DNUBusinessPhone",
                             "DNUCellPhone", "DNUOtherPhone"})
        EXPECT_EQ(column(id, QLatin1String(mark)).toInt(), 0) << mark;

    // An empty box of the home set is kept in the window's prepared form, one blank.
    EXPECT_EQ(column(id, QStringLiteral("Address2")).toString(), QStringLiteral(" "));

    // A second save of what was read back changes no column.
    const QStringList texts = rowTexts(id);
    // Tests the round trip: what the read makes of the stored texts, the single blank included,
    // must be written back in the same form.
    auto read = GetProfileRecord(id);
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(UpdateProfile(*read, QString()));
    EXPECT_EQ(rowTexts(id), texts);

    // The same guest again is a second row with an id of its own.
    const qint32 second = InsertProfile(guest());
    EXPECT_GT(second, id);
}

TEST_P(ProfileStoreTest, UpdateRewritesRowMarksAndNotesAndReadsBack)
{
    ProfileRecord p = guest();
    // The update finds its row by this id, so the record has to carry it from here on.
    p.profileId = InsertProfile(p);
    ASSERT_GT(p.profileId, 0);
    // Existing notes, so that the update has something to replace.
    ASSERT_TRUE(InsertECT(p.profileId, QStringLiteral("P"), QStringLiteral("old notes")));

    // Makes the third address primary, so the S columns must be filled again from that set.
    p.primaryAddress = 2;
    p.groupId = 4;
    p.profileColor = QStringLiteral("&H000000FF&");
    // The notes are trimmed, "&" becomes "and" and "|" becomes "!", while the apostrophes stay as
    // typed.
    ASSERT_TRUE(UpdateProfile(p, QStringLiteral("  Likes Tom's & Jerry's | corner table ")));
    EXPECT_EQ(GetECT(p.profileId, QStringLiteral("P")), QStringLiteral("Likes Tom's and Jerry's ! corner table"));

    const auto read = GetProfileRecord(p.profileId);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->firstName, QStringLiteral("Sean"));
    EXPECT_EQ(read->lastName, QStringLiteral("O'Hara"));
    EXPECT_EQ(read->primaryAddress, 2);
    EXPECT_EQ(read->groupId, 4);
    EXPECT_EQ(read->profileColor, QStringLiteral("&H000000FF&"));
    // Both marks set in guest() are now stored, and a mark that was not set still reads false.
    EXPECT_TRUE(read->doNotUse.email);
    EXPECT_TRUE(read->doNotUse.otherPhone);
    EXPECT_FALSE(read->doNotUse.snailMail);
    EXPECT_EQ(read->addresses[1].address2, QStringLiteral("Suite 4"));
    EXPECT_EQ(column(p.profileId, QStringLiteral("CityS")).toString(), QStringLiteral("Elsewhere"));
    // The new primary address has no street, so the copy is emptied. "9 Office Rd" left here would
    // mix two addresses.
    EXPECT_EQ(column(p.profileId, QStringLiteral("Address1S")).toString(), QString());

    // Notes of blanks only leave no notes at all.
    ASSERT_TRUE(UpdateProfile(p, QStringLiteral("   ")));
    // Counts the rows themselves, because an empty result from GetECT could not tell a removed
    // note from an empty one. A failed query gives -1 and fails the test.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType = 'P'"),
                          {p.profileId})
                  .value_or(-1)
                  .toInt(),
              0);
    EXPECT_FALSE(GetProfileRecord(p.profileId + 100).has_value());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ProfileStoreTest, FailedWritesShowTheirBoxAndChangeNothing)
{
    // The failures below show message boxes on purpose, and the prompt has to accept them.
    prompt.allowUnexpected();
    ProfileRecord p = guest();
    // With 51 characters the address is refused by the database, so the insert returns 0, shows
    // one box and leaves no row.
    p.emailAddress = QString(51, QLatin1Char('e'));
    EXPECT_EQ(InsertProfile(p), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(
        prompt.messages()[0].text.contains(QStringLiteral("Occurred at:  InsertProfile of Module modDatabase")));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Profile")).value_or(-1).toInt(), 0);

    p.emailAddress.clear();
    p.profileId = InsertProfile(p);
    ASSERT_TRUE(InsertECT(p.profileId, QStringLiteral("P"), QStringLiteral("kept")));
    // Drops the earlier box, so the count below covers just the two failing updates.
    prompt.clear();
    ProfileRecord changed = p;
    changed.lastName = QStringLiteral("Other");
    // This text is too long as well, so the first update fails while writing the profile row.
    changed.assistant[2] = QString(26, QLatin1Char('5'));
    EXPECT_FALSE(UpdateProfile(changed, QStringLiteral("new")));
    {
        // Now the row itself could be written, but the notes cannot. The table is back once the
        // block ends, which GetECT needs further down.
        MissingTable away(db(), QStringLiteral("EvConText"));
        changed.assistant[2].clear();
        EXPECT_FALSE(UpdateProfile(changed, QStringLiteral("new")));
    }
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages()[1].text.contains(QStringLiteral("Procedure: UpdateProfile of Module modDatabase")));
    // The second update had a valid row with the new last name. That the old name is still there
    // shows that row and notes are saved together or not at all.
    EXPECT_EQ(column(p.profileId, QStringLiteral("LastName")).toString(), QStringLiteral("O'Hara"));
    EXPECT_EQ(GetECT(p.profileId, QStringLiteral("P")), QStringLiteral("kept"));

    // A profile deleted meanwhile is not written.
    changed.profileId = p.profileId + 50;
    prompt.clear();
    EXPECT_FALSE(UpdateProfile(changed, QString()));
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(ProfileStoreTest, DeleteTakesChildRowsAndUnlinksLiveEntriesOnly)
{
    const qint32 id = InsertProfile(guest());
    // A second profile with the same child rows shows that the delete keeps to the id it is given.
    const qint32 other = InsertProfile(guest());
    for (qint32 owner : {id, other}) {
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType) VALUES (?, 'Visa')"), {owner}));
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate) VALUES (?, '2026/01/02')"), {owner}));
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID) VALUES (?, 1)"), {owner}));
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType) VALUES (?, 'Pillow')"), {owner}));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTH (ProfileID, Confirmation) VALUES (?, 'C1')"),
                              {owner}));
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (LastName, ProfileID) VALUES ('x', ?)"), {owner}));
    }
    // An archived log entry, which must keep its profile id when the live entry loses its own.
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO LogbookArch (LogID, LastName, ProfileID) VALUES (900, 'x', ?)"), {id}));
    ASSERT_TRUE(InsertECT(id, QStringLiteral("P"), QStringLiteral("notes stay")));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName) "
                                         "VALUES (?, 'P', 'Passport', '/docs/p.pdf')"),
                          {id}));

    prompt.allowUnexpected();
    {
        // A failing step leaves every row in place.
        MissingTable away(db(), QStringLiteral("ProfileTH"));
        EXPECT_FALSE(DeleteProfile(id));
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(count(QStringLiteral("ProfileCC"), id), 1);
    EXPECT_EQ(count(QStringLiteral("Profile"), id), 1);

    ASSERT_TRUE(DeleteProfile(id));
    // Log entries are not deleted: their ProfileID is set to 0, so none is counted under the old
    // id and one is found under 0 below.
    for (const char* table : {"Profile", "ProfileCC", "ProfileCH", "ProfileGL", "ProfilePI", "ProfileTH", "Logbook"})
        EXPECT_EQ(count(QLatin1String(table), id), 0) << table;
    for (const char* table : {"Profile", "ProfileCC", "ProfileCH", "ProfileGL", "ProfilePI", "ProfileTH", "Logbook"})
        EXPECT_EQ(count(QLatin1String(table), other), 1) << table;
    EXPECT_EQ(count(QStringLiteral("Logbook"), 0), 1);
    EXPECT_EQ(count(QStringLiteral("LogbookArch"), id), 1);
    // Notes and linked documents are not among the rows a delete takes along; they remain under
    // the old id.
    EXPECT_EQ(GetECT(id, QStringLiteral("P")), QStringLiteral("notes stay"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ?"), {id})
                  .value_or(-1)
                  .toInt(),
              1);
}

TEST_P(ProfileStoreTest, TripsListLatestArrivalFirst)
{
    // The rows go in neither by date nor in reverse. Latest arrival first gives B (2026), A
    // (2025), C (2024).
    for (const char* row :
         {"'A', '2025/03/01', '2025/03/04'", "'B', '2026/07/10', '2026/07/12'", "'C', '2024/12/24', '2024/12/26'"})
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTH (ProfileID, Confirmation, ArrivalDate, "
                                                   "DepartureDate) VALUES (7, ") +
                                        QLatin1String(row) + QLatin1Char(')')));
    const QList<TripRow> trips = GetTripHistory(7);
    ASSERT_EQ(trips.size(), 3);
    EXPECT_EQ(trips[0].confirmation, QStringLiteral("B"));
    EXPECT_EQ(trips[0].departureDate, QStringLiteral("2026/07/12"));
    EXPECT_EQ(trips[2].confirmation, QStringLiteral("C"));
    EXPECT_GT(trips[2].profileTHId, 0);
    // A profile without trips gives an empty list.
    EXPECT_TRUE(GetTripHistory(8).isEmpty());
}

TEST_P(ProfileStoreTest, GroupNameAndCreationDateOfTheGuest)
{
    const qint32 group =
        qint32(Sql::insertId(
                   db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Dental Expo') RETURNING GroupID"))
                   .value_or(0));
    // The creation date belongs to the link between one profile and one group, so both ids are
    // needed to find it.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID, CreationDate) "
                                         "VALUES (3, ?, '2026/02/09')"),
                          {group}));
    EXPECT_EQ(GetGroupName(group), QStringLiteral("Dental Expo"));
    EXPECT_EQ(GetGroupName(group + 1), QString());
    // The stored text 2026/02/09 is shown as 2/9/2026. Profile 4 has no link to the group and gets
    // an empty text.
    EXPECT_EQ(GetGroupCreationDate(3, group), QStringLiteral("2/9/2026"));
    EXPECT_EQ(GetGroupCreationDate(4, group), QString());
}

// The names of the environment variables through which the race test tells the programs it starts
// which database, meeting folder and tag to use.
const char* const kProfileStoreRaceDatabase = "QUORVEL_PROFILE_RACE_DATABASE";
const char* const kProfileStoreRaceFolder = "QUORVEL_PROFILE_RACE_FOLDER";
const char* const kProfileStoreRaceTag = "QUORVEL_PROFILE_RACE_TAG";
constexpr int kProfileStoreRounds = 15;

// One side of the race. It is a plain TEST without the database fixture, as it opens the database
// named in its environment. In a normal run that variable is empty and the test is skipped.
TEST(ProfileRaceProgram, InsertsTheSameGuestEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kProfileStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the profile race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kProfileStoreRaceTag);
    for (int round = 0; round < kProfileStoreRounds; ++round) {
        // Waits for the other program in each round, so that the two inserts fall as close
        // together as possible.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kProfileStoreRaceFolder), round, tag));
        ProfileRecord twin;
        twin.lastName = QStringLiteral("Twin");
        twin.firstName = QStringLiteral("Same");
        twin.addresses[0].city = QStringLiteral("Springfield");
        twin.homePhone = QStringLiteral("555-0100");
        // The one field in which the two programs' guests differ. It tells whose row an id belongs
        // to.
        twin.companyName = tag;
        const qint32 id = InsertProfile(twin);
        ASSERT_GT(id, 0);
        // The id handed back is this program's row, never the other's.
        EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT CompanyName FROM Profile WHERE ProfileID = ?"), {id})
                      .value_or(QVariant())
                      .toString(),
                  tag);
    }
    Db::close(Db::kMain);
}

// Starts the two programs and then counts their rows. With 15 rounds each there must be 30
// different ids; fewer would mean that an insert was lost.
TEST_P(ProfileStoreTest, TwoProgramsInsertingTheSameGuestEachGetTheirOwnRow)
{
    const QString folder = TestScratchFolder(QStringLiteral("profile-race"));
    RunTwoRacePrograms(QStringLiteral("ProfileRaceProgram.*"), kProfileStoreRaceDatabase, gConnectString,
                       kProfileStoreRaceFolder, folder, kProfileStoreRaceTag);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(DISTINCT ProfileID) FROM Profile WHERE LastName = 'Twin'"))
                  .value_or(0)
                  .toInt(),
              2 * kProfileStoreRounds);
}

QUORVEL_DB_TEST_SUITE(ProfileStoreTest);

} // namespace
