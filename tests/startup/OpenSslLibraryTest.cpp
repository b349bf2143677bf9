#include <startup/OpenSslLibrary.h>

#include "SiteFolder.h"

#include <startup/PasswordHash.h>
#include <startup/SupportPasscode.h>
#include <startup/clsCryptAPI.h>
#include <startup/modCryption.h>

#include <gtest/gtest.h>

namespace {

TEST(OpenSslLibraryTest, TheProgramsLibraryHasEveryFunction)
{
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    EXPECT_TRUE(crypto.loaded()) << crypto.errorString().toStdString();
    EXPECT_TRUE(crypto.errorString().isEmpty());
}

struct Unusable
{
    const char* name;
    int version;
    const char* reason; // a part of the loader's text
};

class WithoutLibcrypto : public ::testing::TestWithParam<Unusable>
{
protected:
    SiteFolder site;
    ScriptedPrompt prompt;
};

// Whether libcrypto is missing or another library stands in its place, every caller fails the way it
// does when libcrypto itself refuses, and works again once the program's own library is back.
TEST_P(WithoutLibcrypto, EveryOperationFailsAsWhenTheLibraryRefuses)
{
    const QString sealed = EncryptStoredValue(QStringLiteral("SECRET"));
    const QString stored = StorePassword(QStringLiteral("harbour"));
    ASSERT_FALSE(sealed.isEmpty());
    ASSERT_FALSE(stored.isEmpty());

    const OpenSslLibrary unusable(QString::fromLatin1(GetParam().name), GetParam().version);
    ASSERT_FALSE(unusable.loaded());
    EXPECT_TRUE(unusable.errorString().contains(QLatin1String(GetParam().reason)))
        << unusable.errorString().toStdString();
    {
        const OpenSslLibrary::ScopedUse use(unusable);
        prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
        EXPECT_TRUE(EncryptStoredValue(QStringLiteral("SECRET")).isEmpty());
        EXPECT_TRUE(EncryptCCData(QStringLiteral("4111111111111111"), 7, true).isEmpty());
        EXPECT_TRUE(DecryptStoredValue(sealed).isEmpty());
        EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Encryption Failed"), QStringLiteral("Encryption Failed"),
                                               QStringLiteral("Decryption Failed")}));

        EXPECT_TRUE(StorePassword(QStringLiteral("harbour")).isEmpty());
        EXPECT_FALSE(VerifyPassword(QStringLiteral("harbour"), stored));

        clsCryptAPI crypt;
        try {
            crypt.EncryptString(QStringLiteral("20240229"), QStringLiteral("20240229"));
            ADD_FAILURE() << "no error raised";
        } catch (const CryptApiError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("Could not create a Hash Object (CryptCreateHash API)\r\n") +
                                               unusable.errorString());
        }
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(VerifyPasscode(QStringLiteral("D16A38D56")));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().at(0).contains(QLatin1String("Could not create a Hash Object")));
    }
    EXPECT_EQ(DecryptStoredValue(sealed), QStringLiteral("SECRET"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("harbour"), stored));
}

INSTANTIATE_TEST_SUITE_P(Libraries, WithoutLibcrypto,
                         ::testing::Values(Unusable{"quorvel-no-such-crypto", 3, "quorvel-no-such-crypto"},
                                           Unusable{"z", 1, "CRYPTO_memcmp"}));

} // namespace
