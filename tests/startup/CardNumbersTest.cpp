#include <startup/CardNumbers.h>
#include <startup/modLuhn.h>

#include <common/SqlText.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(CardBrands, LuhnAndTheBrandTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4111111111111111", "Visa"},
        {"4222222222222", "Visa"}, // 13 digits
        {"4111 1111-1111.1111", "Visa"},
        {"5555555555554444", "MasterCard"},
        {"378282246310005", "American Express"},
        {"30569309025904", "Diners Club"},
        {"38520000023237", "Diners Club"},
        {"6011111111111117", "Discover"},
        {"4111111111111112", ""}, // Luhn fails
        {"9000000000000001", ""}, // Luhn passes, no brand
        {"0000000000000000", ""},
        {"411111111111", ""},      // too short
        {"41111111111111113", ""}, // too long
        {"", ""},
    };
    for (const auto& [number, brand] : cases)
        EXPECT_EQ(GetCCType(s(number)), s(brand)) << number;
    EXPECT_TRUE(IsValidCCNumber(QStringLiteral("9000000000000001")));
    EXPECT_FALSE(IsValidCCNumber(QStringLiteral("0000000000000000")));
    EXPECT_EQ(DigitAt(QStringLiteral("4a7"), 3), 7);
    EXPECT_EQ(DigitAt(QStringLiteral("4a7"), 2), 0);
    EXPECT_EQ(DigitAt(QStringLiteral("4a7"), 9), 0);
    EXPECT_EQ(DigitSum(18), 9);
}

TEST(CheckForCCNumber, FindsTheFirstCardAcrossSeparatorsOnly)
{
    struct Case
    {
        const char* text;
        bool anyLength;
        const char* found; // "" = none
    };
    const Case cases[] = {
        {"Card 4111 1111 1111 1111 exp 12/27", true, "4111111111111111"},
        {"4111-1111-1111-1111", false, "4111111111111111"},
        {"4111 1111 x 1111 1111", true, ""},                     // a letter splits it into two runs of 8
        {"Visa 4222222222222 ok", true, ""},                     // 13 digits are never looked at
        {"ref 12411111111111111134", false, "4111111111111111"}, // found inside a longer run
        {"ref 12411111111111111134", true, ""},
        {"9000000000000001", true, ""},
        {"first 5555555555554444 then 4111111111111111", true, "5555555555554444"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        QString text = s(c.text);
        EXPECT_EQ(CheckForCCNumber(text, c.anyLength), *c.found != '\0') << c.text;
        EXPECT_EQ(gFoundCardNumber, s(c.found)) << c.text;
    }

    QString padded = QStringLiteral("  no card here \t ");
    EXPECT_FALSE(CheckForCCNumber(padded, true));
    EXPECT_EQ(padded, QStringLiteral("no card here \t")); // blanks only, as every trim here
}

TEST(CheckForCCNumber, ScreensTextsBeyondTheOld16BitLimit)
{
    QString text = QString(40000, QLatin1Char('a')) + QStringLiteral(" 4111 1111 1111 1111");
    EXPECT_TRUE(CheckForCCNumber(text, true));
    EXPECT_TRUE(CreditCardISM(text, true).endsWith(QLatin1String("a DELETED CC#")));
}

// The screen's rules written the plain way, over GetCCType: the one-pass screen must find
// exactly what this finds.
QString plainScreen(const QString& text, bool anyLength)
{
    QStringList runs;
    QString run;
    const QString ended = text + QLatin1Char('z'); // a letter ends the last run
    for (const QChar c : ended) {
        if (c.isDigit() && c.unicode() < 128) {
            run += c;
        } else if (c.unicode() < 128 && c.isLetter()) {
            if (run.size() >= 14)
                runs << run;
            run.clear();
        }
    }
    for (const QString& digits : runs) {
        if (digits.size() <= 16 || anyLength) {
            if (!GetCCType(digits).isEmpty())
                return digits;
            continue;
        }
        for (qsizetype start = 0; start + 14 <= digits.size(); ++start) {
            for (qsizetype length = 14; length <= 16 && start + length <= digits.size(); ++length) {
                if (!GetCCType(digits.mid(start, length)).isEmpty())
                    return digits.mid(start, length);
            }
        }
    }
    return QString();
}

TEST(CheckForCCNumber, FindsWhatThePlainRulesFindInRandomTexts)
{
    // Few symbols, so that runs, brands and Luhn hits all come up often.
    const QString symbols = QStringLiteral("0123456789012345678944444555553336 -/.x");
    QRandomGenerator random(20261212);
    int found = 0;
    for (int round = 0; round < 4000; ++round) {
        QString text;
        const int length = random.bounded(10, 90);
        for (int i = 0; i < length; ++i)
            text += symbols.at(random.bounded(int(symbols.size())));
        for (const bool anyLength : {false, true}) {
            QString screened = text;
            const QString expected = plainScreen(TrimBlanks(text), anyLength);
            ASSERT_EQ(CheckForCCNumber(screened, anyLength), !expected.isEmpty()) << text.toStdString();
            ASSERT_EQ(gFoundCardNumber, expected) << text.toStdString();
            found += expected.isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(found, 400); // the texts did hold cards
}

TEST(CheckForCCNumber, FindsCardsDeepInLongRunsOfDigits)
{
    // Runs far longer than a card, of digits that start no brand, with cards set into them at
    // any place: the screen keeps only the digits a card can still use, and must find what the
    // plain rules find all the same.
    const QString filler = QStringLiteral("0127890");
    const QStringList cards = {QStringLiteral("4111111111111111"), QStringLiteral("378282246310005"),
                               QStringLiteral("30569309025904"), QStringLiteral("5555555555554444")};
    QRandomGenerator random(20261213);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = random.bounded(40, 3000);
        for (int i = 0; i < length; ++i)
            text += filler.at(random.bounded(int(filler.size())));
        if (round % 5 != 0)
            text.insert(random.bounded(length + 1), cards.at(random.bounded(int(cards.size()))));
        if (round % 7 == 0)
            text.insert(random.bounded(int(text.size()) + 1), QStringLiteral(" - "));
        for (const bool anyLength : {false, true}) {
            QString screened = text;
            const QString expected = plainScreen(text, anyLength);
            ASSERT_EQ(CheckForCCNumber(screened, anyLength), !expected.isEmpty()) << round;
            ASSERT_EQ(gFoundCardNumber, expected) << round;
        }
        // Masking leaves no card behind and changes only digits into x.
        const QString masked = MaskCardNumbers(text);
        ASSERT_EQ(masked.size(), text.size());
        EXPECT_TRUE(plainScreen(masked, false).isEmpty()) << round;
        for (qsizetype i = 0; i < text.size(); ++i)
            ASSERT_TRUE(masked.at(i) == text.at(i) || (masked.at(i) == QLatin1Char('x') && text.at(i).isDigit()));
    }
}

TEST(CheckForCCNumber, FindsWhatThePlainRulesFindAroundLongStretchesWithoutABrandsFirstDigit)
{
    // Stretches of digits no brand begins with, of every length around a card's, between
    // single first digits of brands, separators, letters and cards: the screen passes over
    // such stretches without keeping them and must still find what the plain rules find.
    const QStringList cards = {QStringLiteral("4111111111111111"), QStringLiteral("378282246310005"),
                               QStringLiteral("30569309025904"), QStringLiteral("6011111111111117")};
    const QString plain = QStringLiteral("0127890");
    QRandomGenerator random(20261214);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int pieces = random.bounded(1, 8);
        for (int piece = 0; piece < pieces; ++piece) {
            switch (random.bounded(6)) {
            case 0:
            case 1:
                for (int i = random.bounded(0, 40); i > 0; --i)
                    text += plain.at(random.bounded(int(plain.size())));
                break;
            case 2:
                text += QChar(u'3' + random.bounded(4));
                break;
            case 3:
                text += QStringLiteral(" -/").at(random.bounded(3));
                break;
            case 4:
                text += random.bounded(4) == 0 ? QStringLiteral("x") : QStringLiteral("00");
                break;
            default:
                text += cards.at(random.bounded(int(cards.size()))).left(random.bounded(12, 17));
                break;
            }
        }
        for (const bool anyLength : {false, true}) {
            QString screened = text;
            const QString expected = plainScreen(TrimBlanks(text), anyLength);
            ASSERT_EQ(CheckForCCNumber(screened, anyLength), !expected.isEmpty()) << text.toStdString();
            ASSERT_EQ(gFoundCardNumber, expected) << text.toStdString();
            found += expected.isEmpty() ? 0 : 1;
        }
        // Separators inside a masked number go with its digits.
        ASSERT_TRUE(plainScreen(MaskCardNumbers(text), false).isEmpty()) << text.toStdString();
    }
    EXPECT_GT(found, 300);
    // Nothing to mask: the text comes back, an empty text for none at all (never a null one).
    EXPECT_FALSE(MaskCardNumbers(QString()).isNull());
    EXPECT_FALSE(MaskOutgoingText(QString()).isNull());
}

TEST(MaskCardNumbers, MasksEveryNumberTheScreenFindsKeepingTheLastFour)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Card 4111 1111 1111 1111 exp 12/27", "Card xxxxxxxxxxxx1111 exp 12/27"},
        {"5555555555554444 and 4111-1111-1111-1111", "xxxxxxxxxxxx4444 and xxxxxxxxxxxx1111"},
        {"ref 12411111111111111134", "ref 12xxxxxxxxxxxx111134"}, // inside a longer run
        {"4111111111111111 is the Tracking Number", "xxxxxxxxxxxx1111 is the Tracking Number"},
        {"4111111111111111411111111111111141111111111111114111111111111111",
         "xxxxxxxxxxxx1111xxxxxxxxxxxx1111xxxxxxxxxxxx1111xxxxxxxxxxxx1111"}, // four numbers in a row
        {"Room 1203, call 555-0100", "Room 1203, call 555-0100"},
        {"", ""},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(MaskCardNumbers(s(text)), s(masked)) << text;
    gFoundCardNumber = QStringLiteral("kept");
    MaskCardNumbers(QStringLiteral("4111111111111111"));
    EXPECT_EQ(gFoundCardNumber, QStringLiteral("kept"));
}

TEST(MaskOutgoingText, KeepsOnlyNumbersMarkedAsTrackingNumbers)
{
    struct Case
    {
        const char* label;
        const char* text;
        const char* out;
    };
    const Case cases[] = {
        {"Notes", "Card 4111 1111 1111 1111 exp 12/27", "Card xxxxxxxxxxxx1111 exp 12/27"},
        {"Notes", "4111111111111111 is the Tracking Number", "4111111111111111 is the Tracking Number"},
        // The marker names the number it follows, not one on an earlier line or before another number.
        {"Notes", "4111111111111111\r\nTracking Number", "xxxxxxxxxxxx1111\r\nTracking Number"},
        {"Notes", "4111111111111111 and 5555555555554444 Tracking Number",
         "xxxxxxxxxxxx1111 and 5555555555554444 Tracking Number"},
        {"Notes", "5555555555554444 Tracking Number, card 4111111111111111",
         "5555555555554444 Tracking Number, card xxxxxxxxxxxx1111"},
        {"Notes", "tracking number 4111111111111111", "tracking number xxxxxxxxxxxx1111"},
        {"FedEx Tracking Number", "4111111111111111", "4111111111111111"},
        {"tracking number", "4111111111111111", "xxxxxxxxxxxx1111"},
        {"Diners", "30569309025904", "xxxxxxxxxx5904"},
        {"Room", "1203", "1203"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskOutgoingText(s(c.text), s(c.label)), s(c.out)) << c.label << " / " << c.text;
}

TEST(CreditCardISM, ReplacesTheSpanOfTheFoundNumber)
{
    QString text = QStringLiteral("Card 4111 1111 1111 1111 exp 12/27");
    ASSERT_TRUE(CheckForCCNumber(text, true));
    EXPECT_TRUE(CreditCardInString(QStringLiteral("x4111-1111-1111-1111")));
    EXPECT_FALSE(CreditCardInString(QStringLiteral("4111 1111")));
    EXPECT_EQ(CreditCardISM(text, true), QStringLiteral("Card DELETED CC# exp 12/27"));
    EXPECT_EQ(CreditCardISM(text, false), QStringLiteral("Card xxxxxxxxxxxx1111 exp 12/27"));
    EXPECT_EQ(gFoundCardNumber, QStringLiteral("xxxxxxxxxxxx1111"));

    QString dashed = QStringLiteral("Paid with 4111-1111-1111-1111, thanks");
    ASSERT_TRUE(CheckForCCNumber(dashed, false));
    EXPECT_EQ(CreditCardISM(dashed, true), QStringLiteral("Paid with DELETED CC#, thanks"));
}

TEST(CreditCardISM, OnlyTheFirstNumberAndNeverATrackingNumber)
{
    QString two = QStringLiteral("5555555555554444 and 4111111111111111");
    ASSERT_TRUE(CheckForCCNumber(two, true));
    EXPECT_EQ(CreditCardISM(two, true), QStringLiteral("DELETED CC# and 4111111111111111"));

    QString shipped = QStringLiteral("4111111111111111 is the Tracking Number");
    ASSERT_TRUE(CheckForCCNumber(shipped, true));
    EXPECT_EQ(CreditCardISM(shipped, true), shipped);
    EXPECT_EQ(CreditCardISM(QStringLiteral("4111111111111111 tracking number"), true),
              QStringLiteral("DELETED CC# tracking number"));

    gFoundCardNumber.clear();
    EXPECT_EQ(CreditCardISM(QStringLiteral("4111111111111111"), true), QStringLiteral("4111111111111111"));
    EXPECT_EQ(CreditCardISM(QString(), true), QString());
}

TEST(EditCreditCardNumber, GroupsAndChecksOneTypedNumber)
{
    struct Case
    {
        const char* typed;
        bool valid;
        const char* written;
    };
    const Case cases[] = {
        {"378282246310005", true, "3782-822463-10005"},
        {" 4111 1111 1111 1111 ", true, "4111-1111-1111-1111"},
        {"4111111111111112", false, "4111-1111-1111-1112"}, // grouped, but Luhn fails
        {"3111111111111111", false, "3111111111111111"},    // 16 digits starting with 3
        {"411111111111111", false, "411111111111111"},      // 15 digits not starting with 3
        {"  no digits ", false, "no digits"},
    };
    for (const Case& c : cases) {
        QString text = s(c.typed);
        EXPECT_EQ(EditCreditCardNumber(text, true), c.valid) << c.typed;
        EXPECT_EQ(text, s(c.written)) << c.typed;
    }
}

} // namespace
