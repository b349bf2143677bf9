#include <startup/PasswordHash.h>

#include <gtest/gtest.h>

TEST(PasswordHash, StoredFormIsSaltedAndVerifiesWithoutRegardToCaseOrBlanks)
{
    const QString first = StorePassword(QStringLiteral("Torvelk"));
    const QString second = StorePassword(QStringLiteral("TORVELK"));
    EXPECT_NE(first, second); // salted
    EXPECT_TRUE(IsStoredPassword(first));
    EXPECT_LE(first.size(), kStoredPasswordWidth);
    EXPECT_FALSE(first.contains(QStringLiteral("TORVELK"), Qt::CaseInsensitive));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("torvelk "), first));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("TORVELK"), second));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("TORVELK1"), first));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("TORVELK"), QStringLiteral("TORVELK")));
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
}
