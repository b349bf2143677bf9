/*
 * Checks the cipher that turns stored texts into hexadecimal text and back, the reader of
 * hexadecimal pairs, and the card number variant built on a site key. The stored value tests take
 * their keys from a site folder, while the card tests add a database whose GlobalValues option
 * decides between the fixed key and one that depends on gSiteKey and the record id. A refused text
 * comes back empty, usually with a message box, so a test queues its answers in the scripted
 * prompt before the call and compares the texts shown afterwards. The masked mode, the site key
 * and the launch arguments are shared globals, so a test has to set the ones it depends on before
 * it calls the cipher.
 */
#include <startup/Globals.h>
#include <startup/modCryption.h>
#include <startup/modWhereDB.h>

#include "DbTest.h"
#include "SiteFolder.h"

#include <platform/LaunchSource.h>
#include <platform/db/Sql.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kDecryptionFailed = QStringLiteral("Decryption Failed");
// Compared letter for letter, including the two blanks after the first sentence.
const QString kCorrupted = QStringLiteral("Data string is corrupted.  Cannot be Decrypted.");

class StoredValueCipher : public ::testing::Test
{
protected:
    // The mode is a global that outlives the fixture; left on, it would make later tests encrypt
    // under the masked key.
    void TearDown() override { gMaskedMode = false; }
    SiteFolder site;
    ScriptedPrompt prompt;
};

TEST_F(StoredValueCipher, IsDeterministicUpperCaseHexAndInvertible)
{
    const QString first = EncryptStoredValue(QStringLiteral("TORVELK"));
    EXPECT_EQ(first, EncryptStoredValue(QStringLiteral("TORVELK")));
    // The pattern asks for whole pairs and at least one of them, so it also proves an even length,
    // which decryption relies on to tell a damaged text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, EncryptStoredValue(QStringLiteral("TORVELL")));
    EXPECT_EQ(DecryptStoredValue(first), QStringLiteral("TORVELK"));
    // Lower-case digits and surrounding blanks are read the same way.
    EXPECT_EQ(DecryptStoredValue(QStringLiteral(" ") + first.toLower() + QStringLiteral(" ")),
              QStringLiteral("TORVELK"));
    // The euro sign lies outside Latin-1, so a cipher that narrowed its text to Latin-1 would lose
    // it here.
    const QString accented = QStringLiteral("Gr\u00fc\u00dfe \u20ac 5");
    EXPECT_EQ(DecryptStoredValue(EncryptStoredValue(accented)), accented);
    // Empty stays empty both ways, quietly.
    EXPECT_TRUE(EncryptStoredValue(QString()).isEmpty());
    EXPECT_TRUE(DecryptStoredValue(QString()).isEmpty());
    // Covers every call above. The padded text passes quietly because one blank on each side keeps
    // the length even; a single blank would bring up the corruption box.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(StoredValueCipher, MaskedModeAndTheSiteSettingsChooseTheKey)
{
    // The same word is encrypted once per mode, and both results serve as references for the key
    // changes below.
    const QString standard = EncryptStoredValue(QStringLiteral("SECRET"));
    gMaskedMode = true;
    const QString masked = EncryptStoredValue(QStringLiteral("SECRET"));
    EXPECT_NE(masked, standard);
    EXPECT_EQ(DecryptStoredValue(masked), QStringLiteral("SECRET"));

    // A value written in the other mode is not readable here.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_TRUE(DecryptStoredValue(standard).isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{kDecryptionFailed});

    // The masked key comes from site.ini; the default is the same text written there.
    site.set(QStringLiteral("Cipher"), QStringLiteral("MaskedKey"), QStringLiteral("Wq7hTzPn4LmVbXe2"));
    // Writing the default key into the settings must change nothing. Without this check, the next
    // one could pass with a default that differs from the documented key.
    EXPECT_EQ(EncryptStoredValue(QStringLiteral("SECRET")), masked);
    site.set(QStringLiteral("Cipher"), QStringLiteral("MaskedKey"), QStringLiteral("another site key"));
    EXPECT_NE(EncryptStoredValue(QStringLiteral("SECRET")), masked);
    // Back to standard mode, where the other masked key just written must have no influence on the
    // result.
    gMaskedMode = false;
    site.set(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("Rj3mYc9TuKa5NwQd"));
    EXPECT_EQ(EncryptStoredValue(QStringLiteral("SECRET")), standard);
}

TEST_F(StoredValueCipher, OddLengthShowsCorruptionThenTriesTheRealDecryption)
{
    const QString cipher = EncryptStoredValue(QStringLiteral("PASS"));
    // The blank makes the length odd; trimmed, the text is still good cipher text.
    prompt.answer(Prompt::Answer::Ok);
    // The length is tested before trimming: an even cipher text plus one blank is odd, so the box
    // appears, and the trimmed text then still decrypts to PASS.
    EXPECT_EQ(DecryptStoredValue(QStringLiteral(" ") + cipher), QStringLiteral("PASS"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).text, kCorrupted);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Data corrupted"));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Critical);

    prompt.clear();
    // Two answers, because a text that has really lost a digit fails twice: first on its odd
    // length, then in the decryption that is tried all the same.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    EXPECT_TRUE(DecryptStoredValue(cipher.left(cipher.size() - 1)).isEmpty());
    EXPECT_EQ(prompt.texts(), (QStringList{kCorrupted, kDecryptionFailed}));
    EXPECT_EQ(prompt.messages().at(1).icon, Prompt::Icon::None);
    EXPECT_EQ(prompt.messages().at(1).title, QStringLiteral("The Quorvel"));
}

TEST_F(StoredValueCipher, AlteredOrForeignCipherTextIsRefused)
{
    QString altered = EncryptStoredValue(QStringLiteral("PASSWORD"));
    // The last digit becomes 0, or 1 if it was 0 already, so the text is sure to differ while its
    // length stays even and only the decryption can object.
    altered[altered.size() - 1] = altered.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
    // Three ways to be wrong at an even length: a genuine text with one digit changed, a pair that
    // is not hexadecimal, and proper hexadecimal that the cipher never wrote.
    for (const QString& text : {altered, QStringLiteral("ZZ"), QStringLiteral("41424344")}) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_TRUE(DecryptStoredValue(text).isEmpty()) << text.toStdString();
        EXPECT_EQ(prompt.texts(), QStringList{kDecryptionFailed}) << text.toStdString();
    }
}

struct HexCase
{
    const char* text;
    QString expected;
};

// Runs the one test body below once for each HexCase in the list that follows it.
class HexToStringTest : public ::testing::TestWithParam<HexCase>
{
};

TEST_P(HexToStringTest, ReadsPairsAsFarAsTheyAreHexadecimal)
{
    ScriptedPrompt prompt;
    EXPECT_EQ(HexToString(QString::fromLatin1(GetParam().text)), GetParam().expected);
    // No answer is queued, since an even length never brings up a box here, not even with digits
    // that are not hexadecimal.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// A pair is read up to its first bad digit and reading then goes on with the next pair: 4G gives
// 4, while in G441 the pair G4 gives 0 and 41 still gives A. Only trailing blanks are dropped, so
// 204120 keeps its leading one.
INSTANTIATE_TEST_SUITE_P(Pairs, HexToStringTest,
                         ::testing::Values(HexCase{"414243", QStringLiteral("ABC")},
                                           HexCase{"6a6B", QStringLiteral("jk")},
                                           HexCase{"41202020", QStringLiteral("A")}, // trailing blanks go
                                           HexCase{"204120", QStringLiteral(" A")},
                                           HexCase{"4G", QStringLiteral("\x04")}, // as far as hexadecimal
                                           HexCase{"G441", QString(QChar(0)) + QLatin1Char('A')},
                                           HexCase{"", QString()}));

TEST(HexToStringOdd, ShowsTheCorruptionBoxAndGivesNothing)
{
    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Ok);
    // Unlike DecryptStoredValue, which carries on after the same box, the reader stops here and
    // does not even return the A of the complete pair 41.
    EXPECT_TRUE(HexToString(QStringLiteral("414")).isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{kCorrupted});
}

class CardDataCipher : public DbTest
{
protected:
    void TearDown() override
    {
        // Cleared so that the launch text of one test does not hand its site key to a later
        // OpenDatabase.
        LaunchSource::setArguments({});
        DbTest::TearDown();
    }
    void setEnhanced(bool on)
    {
        // The statement has no condition, so it sets the option in every row of GlobalValues. It
        // takes effect at the next cipher call, but the site key is only taken up by the next
        // OpenDatabase.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET NewBool08 = ?"), {on ? 1 : 0}));
    }
    SiteFolder site;
};

TEST_P(CardDataCipher, WithoutEnhancedEncryptionCardsUseTheFixedKey)
{
    setEnhanced(false);
    // A site key is present on purpose: the result must equal the plain stored value cipher even
    // so, and the record id must not matter either, which is why 99 can read what 7 wrote.
    gSiteKey = QStringLiteral("K1234X");
    const QString cipher = EncryptCCData(QStringLiteral("4111111111111111"), 7);
    EXPECT_EQ(cipher, EncryptStoredValue(QStringLiteral("4111111111111111")));
    EXPECT_EQ(cipher, EncryptCCData(QStringLiteral("4111111111111111"), 8));
    EXPECT_EQ(DecryptCCData(cipher, 99), QStringLiteral("4111111111111111"));
}

// Records 2 and 42, or 7 and 10007, shared a key while digits of the id were swapped into the
// site key, and under a site key without the digits 1 to 4 every record did.
TEST_P(CardDataCipher, EnhancedEncryptionGivesEachRecordAKeyOfItsOwn)
{
    setEnhanced(true);
    const QString card = QStringLiteral("4111111111111111");
    const struct
    {
        QString siteKey;
        qint32 first;
        qint32 second;
    } pairs[] = {
        {QStringLiteral("K1234X"), 2, 42}, {QStringLiteral("K1234X"), 7, 10007}, {QStringLiteral("K5678X"), 7, 8}};
    for (const auto& c : pairs) {
        SCOPED_TRACE(c.second);
        gSiteKey = c.siteKey;
        const QString first = EncryptCCData(card, c.first);
        const QString second = EncryptCCData(card, c.second);
        // Guards against falling back to the fixed key, which the round trips below would not
        // notice.
        EXPECT_NE(first, EncryptStoredValue(card));
        EXPECT_NE(first, second);
        EXPECT_EQ(first, EncryptCCData(card, c.first)); // still comparable within a record
        EXPECT_EQ(DecryptCCData(first, c.first), card);
        EXPECT_EQ(DecryptCCData(second, c.second), card);

        // Each reads under its own record's id only.
        prompt.clear();
        // One answer for each of the two crossed reads, as each shows its own box.
        prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
        EXPECT_TRUE(DecryptCCData(first, c.second).isEmpty());
        EXPECT_TRUE(DecryptCCData(second, c.first).isEmpty());
        EXPECT_EQ(prompt.texts(), (QStringList{kDecryptionFailed, kDecryptionFailed}));
    }

    // The option is read on every call: switched off, the card is no longer readable.
    const QString seven = EncryptCCData(card, 7);
    setEnhanced(false);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_TRUE(DecryptCCData(seven, 7).isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{kDecryptionFailed});
}

TEST_P(CardDataCipher, NoSiteKeyRefusesCardsInsteadOfStoringThemUnderNoKey)
{
    setEnhanced(true);
    gSiteKey.clear();
    prompt.answer(Prompt::Answer::Ok);
    // The option is on but there is no key to derive from, so the card is refused with an empty
    // result rather than encrypted under the fixed key.
    EXPECT_TRUE(EncryptCCData(QStringLiteral("4111111111111111"), 7).isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Encryption Failed")});
    // A blank value fails without a box.
    prompt.clear();
    EXPECT_TRUE(EncryptCCData(QStringLiteral("   "), 7).isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(CardDataCipher, OpenDatabaseTakesTheSiteKeyFromTheLaunchText)
{
    ASSERT_EQ(OpenDatabase(), 0); // the first start settles the site's keys
    // Encrypted only after the first start, so that the later starts read it with the same keys it
    // was written under.
    const QString siteKeyCipher = EncryptStoredValue(QStringLiteral("S1t3K3y"));
    // The cipher text follows directly on the closing slash of the network path. Being hexadecimal
    // it holds no slash itself, so the end of the path stays recognizable.
    const QString launch =
        QStringLiteral("QRLTProvider=SQLite;Data Source=x.db") + QStringLiteral("NetworkPath:/srv/qr/") + siteKeyCipher;
    LaunchSource::setArguments({QStringLiteral("--launch"), launch});

    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(gSiteKey.isEmpty()); // option off: no key

    setEnhanced(true);
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_EQ(gSiteKey, QStringLiteral("S1t3K3y"));

    // A cipher text the cipher refuses: its own box, no key, and the start goes on.
    LaunchSource::setArguments({QStringLiteral("--launch"), launch + QStringLiteral("00")});
    // The two added digits keep the length even, so the corruption box stays away and a single
    // answer is enough.
    prompt.answer(Prompt::Answer::Ok);
    ASSERT_EQ(OpenDatabase(), 0);
    EXPECT_TRUE(gSiteKey.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{kDecryptionFailed});
}

QUORVEL_DB_TEST_SUITE(CardDataCipher);

} // namespace
