/*
 * Checks passwords from storing to verifying: StorePassword makes a salted string of four parts
 * joined by '$', and VerifyPassword takes the iteration count from it.
 */
#include <startup/PasswordHash.h>

#include <QStringList>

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
    // Bare password text in place of a stored form is refused, and an empty password does not
    // match an empty stored value.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("TORVELK"), QStringLiteral("TORVELK")));
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
}

TEST(PasswordHash, StoredIterationCountOutsideTheAcceptedRangeIsRefused)
{
    const QStringList parts = StorePassword(QStringLiteral("Torvelk1")).split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    // Swaps only the second part, the iteration count, and keeps the other three as stored.
    auto withCount = [&](const QString& count) {
        return QStringList{parts.at(0), count, parts.at(2), parts.at(3)}.join(QLatin1Char('$'));
    };
    // Rebuilding with the original count must still verify, which shows the split and join lose
    // nothing.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Torvelk1"), withCount(parts.at(1))));
    // A huge count would keep the logon busy for minutes; a tiny one makes the hash cheap.
    for (const char* count : {"2000000000", "1000001", "9999", "1", "0", "-5", "x"})
        EXPECT_FALSE(VerifyPassword(QStringLiteral("Torvelk1"), withCount(QString::fromLatin1(count)))) << count;
}
