/*
 * Checks how opening a database settles which card keys a site uses, and how the recorded key
 * checks guard them. OpenDatabase compares the keys in force with the rows of SiteKeyCheck and
 * leaves the verdict in the global gSiteKeyState, which the tests read after each opening. Each
 * database test therefore sets up site.ini and the tables first, opens, and then enciphers or
 * deciphers a card. Two further tests fix the exact check values and the permissions of a new
 * SQLite file.
 */
#include <startup/SiteKeys.h>

#include "DbTest.h"
#include "SiteFolder.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/modCryption.h>
#include <startup/modWhereDB.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kSiteKeysCard = QStringLiteral("4111111111111111");
const QString kOriginalStandardKey = QStringLiteral("Rj3mYc9TuKa5NwQd");
const QString kOriginalMaskedKey = QStringLiteral("Wq7hTzPn4LmVbXe2");
constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

class SiteKeysTest : public DbTest
{
protected:
    // A missing entry reads as an empty string, which is how the tests tell that no key was
    // generated.
    QString key(const SiteFolder& site, const char* name) const
    {
        return ProfileFile::read(QStringLiteral("Cipher"), QString::fromLatin1(name), QString(), site.siteFile(), 1024);
    }
    // Two is the full count: one row for StandardKey and one for MaskedKey.
    int checkRows() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM SiteKeyCheck"))->toInt(); }
    // A user-visible permission set without the bits the platform adds for the owner.
    static QFile::Permissions permissions(const QString& path)
    {
        return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }
};

TEST_P(SiteKeysTest, ANewDatabaseGetsRandomKeysInAnOwnerOnlyFileAndTheirCheck)
{
    // Held in an optional so that reset() can end the first workstation halfway through, before
    // the second one redirects the configuration folder in its turn.
    std::optional<SiteFolder> first(std::in_place, QStringLiteral("first-workstation"));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(gSiteKeyState, SiteKeyState::Match);
    const QString standard = key(*first, "StandardKey");
    const QString masked = key(*first, "MaskedKey");
    EXPECT_EQ(standard.size(), 32);
    EXPECT_EQ(masked.size(), 32);
    EXPECT_NE(standard, kOriginalStandardKey);
    EXPECT_NE(standard, masked);
    EXPECT_EQ(permissions(first->siteFile()), kOwnerOnly);
    EXPECT_EQ(checkRows(), 2);
    QSqlQuery checks = Sql::run(db(), QStringLiteral("SELECT KeyCheck FROM SiteKeyCheck"));
    // The checks lie in the shared database, so neither key may be readable in them.
    while (checks.next()) {
        EXPECT_FALSE(checks.value(0).toString().contains(standard));
        EXPECT_FALSE(checks.value(0).toString().contains(masked));
    }
    // Enciphered under the first workstation's new keys; below, the same text must first be
    // refused and later deciphered.
    const QString cipher = EncryptCCData(kSiteKeysCard, 7);
    ASSERT_FALSE(cipher.isEmpty());

    // The next start keeps the keys.
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(key(*first, "StandardKey"), standard);
    EXPECT_EQ(checkRows(), 2);
    // The path is kept because the object is about to go; the file itself stays on the disk and is
    // copied below.
    const QString siteFile = first->siteFile();
    first.reset();

    // A second workstation without the site's keys refuses card data and says what to copy.
    {
        SiteFolder second(QStringLiteral("second-workstation"));
        ASSERT_EQ(OpenDatabase(), 0);
        EXPECT_EQ(gSiteKeyState, SiteKeyState::Mismatch);
        EXPECT_TRUE(key(second, "StandardKey").isEmpty()); // nothing generated over a checked database
        // Two answers are queued because the enciphering and the deciphering each show a box.
        prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
        EXPECT_TRUE(EncryptCCData(kSiteKeysCard, 8).isEmpty());
        EXPECT_TRUE(DecryptCCData(cipher, 7).isEmpty());
        ASSERT_EQ(prompt.messages().size(), 2);
        EXPECT_TRUE(prompt.texts().at(0).contains(second.siteFile())) << prompt.texts().at(0).toStdString();
        EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("desk account that first opened this database")));
        EXPECT_EQ(prompt.texts().at(1), prompt.texts().at(0));

        // With the first one's file copied, it reveals the first one's cards.
        QFile::remove(second.siteFile());
        ASSERT_TRUE(QFile::copy(siteFile, second.siteFile()));
        ASSERT_EQ(OpenDatabase(), 0);
        EXPECT_EQ(gSiteKeyState, SiteKeyState::Match);
        EXPECT_EQ(DecryptCCData(cipher, 7), kSiteKeysCard);
    }
}

TEST_P(SiteKeysTest, ADatabaseHoldingCardDataKeepsTheKeysItWasWrittenWith)
{
    SiteFolder site(QStringLiteral("old-site"));
    const QString cipher = EncryptCCData(kSiteKeysCard, 5); // the original keys, before any check
    // This stored cipher marks the database as one with card data. Opening it must then generate
    // no keys, since new ones could not decipher the row, yet still record both checks.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (EntryType, EncCC) VALUES ('Dining', ?)"), {cipher}));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(gSiteKeyState, SiteKeyState::Match);
    EXPECT_TRUE(key(site, "StandardKey").isEmpty());
    EXPECT_EQ(checkRows(), 2);
    EXPECT_EQ(DecryptCCData(cipher, 5), kSiteKeysCard);

    // Other keys written into the file afterwards are refused.
    site.set(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("another site"));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(gSiteKeyState, SiteKeyState::Mismatch);
}

TEST_P(SiteKeysTest, ASiteKeyInTheLaunchTextKeepsTheKeysItWasEncipheredWith)
{
    SiteFolder site(QStringLiteral("enhanced-site"));
    // No card is stored here; the flag alone must keep OpenDatabase from generating keys.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET NewBool08 = 1")));
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(gSiteKeyState, SiteKeyState::Match);
    EXPECT_TRUE(key(site, "StandardKey").isEmpty());
    // Compares the recorded row with a check computed from the original key, which proves which
    // key was kept, not merely that some check exists.
    EXPECT_EQ(
        SiteKeyCheckOf(kOriginalMaskedKey),
        Sql::scalar(db(), QStringLiteral("SELECT KeyCheck FROM SiteKeyCheck WHERE KeyName = 'MaskedKey'"))->toString());
}

QUORVEL_DB_TEST_SUITE(SiteKeysTest);

// The checks that databases already hold (HMAC-SHA256 of the fixed text, as OpenSSL computed them):
// a check computed differently would refuse every site's card data.
TEST(SiteKeyCheck, IsTheKeyedHashDatabasesAlreadyHold)
{
    // The accented key pins how text becomes bytes before hashing, since another encoding would
    // give another check. The 100 letters of the last key exceed SHA-256's block of 64 bytes.
    const std::pair<QString, const char*> cases[] = {
        {kOriginalStandardKey, "241B05A5B48459E526D426F225F33407759E8D30127F296916C9F270EA2CCAEB"},
        {kOriginalMaskedKey, "6BAE33604424D62FF4EE6B954F1B1CA76BF202AA6FBC68AFFEA164672B62E894"},
        {QString(), "69D3C70C39899E3919E145AA97AD934DD862FC6581AF541EC6761D2B09190220"},
        {QStringLiteral("\u00e9t\u00e9"), "D40784AAB12639E0E063ABB3A567DA82AFA4F25DDC6EF15D09D90E40B1166260"},
        // Longer than the hash's block, so the key is hashed first.
        {QString(100, QLatin1Char('K')), "94D0E94E28A3A19892BF272A0D1DA7682D6EBDCE4237138FBF5005813B543B87"},
    };
    for (const auto& [key, check] : cases)
        EXPECT_EQ(SiteKeyCheckOf(key), QLatin1String(check)) << key.toStdString();
}

TEST(EmbeddedDatabaseFile, IsCreatedReadableByItsOwnerOnly)
{
    const QString file = TestScratchFolder(QStringLiteral("owner-only")) + QStringLiteral("Quorvel.db");
    QString error;
    ASSERT_TRUE(Db::open(QStringLiteral("Provider=SQLite;Data Source=") + file, QStringLiteral("owner"), &error));
    {
        // The handle lives in a block of its own because Qt wants no copy of a connection left
        // when that connection is removed. The false keeps the lookup from opening it.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("owner"), false);
        ASSERT_TRUE(Sql::exec(db, QStringLiteral("CREATE TABLE t (a TEXT)")));
        EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), kOwnerOnly);
        // SQLite keeps these two files beside the database only in write-ahead mode, so each is
        // checked only if it exists; they can hold the same data as the database.
        for (const char* journal : {"-wal", "-shm"}) {
            const QString path = file + QString::fromLatin1(journal);
            if (QFile::exists(path))
                EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                          kOwnerOnly)
                    << journal;
        }
    }
    Db::close(QStringLiteral("owner"));
}

} // namespace
