#include <startup/CardNumbers.h>
#include <startup/modLuhn.h>

#include <common/CardIssuers.h>

#include "TestCards.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The digits of the card a check found, "" for none.
QString foundNumber(const std::optional<FoundCard>& card)
{
    return card ? card->number : QString();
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
        {"41111111111111113", ""}, // no Visa has 17 digits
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
        {"Visa 4222222222222 ok", true, "4222222222222"},        // 13 digits beside a card's word
        {"Ref 4222222222222 ok", false, ""},                      // and nowhere else
        {"ref 12411111111111111134", false, ""},                 // never inside a longer group
        {"ref 12-4111111111111111-34", false, "4111111111111111"}, // a group of its own among others
        {"ref 12-4111111111111111-34", true, ""},                  // not the whole run
        // Found by its own digits, not by a neighbour's first digit.
        {"call 455 1209 / 4012 8888 8888 1881", false, "4012888888881881"},
        {"room 1204 2221 0000 0000 0009", false, "2221000000000009"},
        {"9000000000000001", true, ""},
        {"first 5555555555554444 then 4111111111111111", true, "5555555555554444"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        QString text = s(c.text);
        const auto card = CheckForCCNumber(text, c.anyLength);
        EXPECT_EQ(card.has_value(), *c.found != '\0') << c.text;
        EXPECT_EQ(foundNumber(card), s(c.found)) << c.text;
    }

    QString padded = QStringLiteral("  no card here \t ");
    EXPECT_FALSE(CheckForCCNumber(padded, true));
    EXPECT_EQ(padded, QStringLiteral("no card here \t")); // blanks only, as every trim here
}

TEST(CheckForCCNumber, PassesOverTheNumberATrackingLabelNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4111111111111111 Tracking Number", ""},
        {"4111111111111111 is the card, not a Tracking Number", "4111111111111111"},
        {"4111111111111111 1204 Tracking Number", "4111111111111111"}, // the label names 1204
        {"5555555555554444 Tracking Number, then card 4111111111111111", "4111111111111111"},
        {"Parcel 5555555555554444 Tracking Number\nCard 4111 1111 1111 1111", "4111111111111111"},
        {"5555555555554444\nTracking Number", "5555555555554444"}, // the label stands on the next line
        {"Tracking Number: 5555555555554444", "5555555555554444"}, // nor does one before the number
    };
    for (const auto& [given, found] : cases) {
        QString text = s(given);
        const auto card = CheckForCCNumber(text, false);
        EXPECT_EQ(card.has_value(), *found != '\0') << given;
        EXPECT_EQ(foundNumber(card), s(found)) << given;
    }
}

TEST(CheckForCCNumber, ScreensTextsBeyondTheOld16BitLimit)
{
    QString text = QString(40000, QLatin1Char('a')) + QStringLiteral(" 4111 1111 1111 1111");
    auto card = CheckForCCNumber(text, true);
    ASSERT_TRUE(card);
    EXPECT_TRUE(CreditCardISM(*card, text, true).endsWith(QLatin1String("a DELETED CC#")));
}

// A made-up number of the issuer's range and length. A card is never part of a group, so the number
// is offered to the screen only as a whole.
QString cardAlone(const char* prefix, int length)
{
    return TestCardNumber(QString::fromLatin1(prefix), length);
}

// One valid number of each issuer range and length the screen looks at, built with its check
// digit; the same shape with a wrong check digit must be left alone.
struct IssuerSample
{
    const char* prefix;
    int length;
    const char* brand;
};
const IssuerSample kIssuerSamples[] = {
    {"4", 16, "Visa"},
    {"4", 19, "Visa"},
    {"51", 16, "MasterCard"},
    {"55", 16, "MasterCard"},
    {"2221", 16, "MasterCard"},
    {"2720", 16, "MasterCard"},
    {"34", 15, "American Express"},
    {"37", 15, "American Express"},
    {"300", 14, "Diners Club"},
    {"305", 19, "Diners Club"},
    {"3095", 16, "Diners Club"},
    {"36", 14, "Diners Club"},
    {"38", 17, "Diners Club"},
    {"39", 18, "Diners Club"},
    {"6011", 16, "Discover"},
    {"6011", 19, "Discover"},
    {"644", 16, "Discover"},
    {"649", 17, "Discover"},
    {"65", 18, "Discover"},
    {"3528", 16, "JCB"},
    {"3589", 19, "JCB"},
    {"62", 16, "UnionPay"},
    {"62", 17, "UnionPay"},
    {"62", 18, "UnionPay"},
    {"62", 19, "UnionPay"},
    {"5018", 14, "Maestro"},
    {"5020", 15, "Maestro"},
    {"5038", 17, "Maestro"},
    {"5893", 16, "Maestro"},
    {"6304", 18, "Maestro"},
    {"6759", 19, "Maestro"},
    {"6761", 16, "Maestro"},
    {"6763", 16, "Maestro"},
    {"56", 14, "Maestro"},
    {"58", 19, "Maestro"},
    {"6706", 16, "Maestro"},
    {"6767", 15, "Maestro"},
    {"1", 15, "UATP"},
    {"1946", 16, "GPN"},
    {"509", 18, "GPN"},
    {"61", 16, "GPN"},
    {"631", 19, "GPN"},
    {"2200", 16, "Mir"},
    {"2204", 19, "Mir"},
    {"2205", 16, "BORICA"},
    {"31", 19, "China T-Union"},
    {"357111", 16, "LankaPay"},
    {"5019", 16, "Dankort"},
    {"506099", 18, "Verve"},
    {"506198", 19, "Verve"},
    {"507865", 16, "Verve"},
    {"650027", 16, "Verve"},
    {"508", 16, "RuPay"},
    {"607", 16, "RuPay"},
    {"81", 16, "RuPay"},
    {"82", 16, "RuPay"},
    {"636", 17, "InterPayment"},
    {"637", 16, "InstaPayment"},
    {"639", 16, "InstaPayment"},
    {"5614", 16, "UzCard"},
    {"8600", 16, "UzCard"},
    {"9860", 16, "Humo"},
    {"9704", 16, "Napas"},
    {"9704", 19, "Napas"},
    {"9792", 16, "Troy"},
    {"60400100", 17, "UkrCard"},
    {"60420099", 19, "UkrCard"},
    {"6054742", 16, "NPS Pridnestrovie"},
};

TEST(CardIssuers, EveryRangeIsMaskedAndOfferedToTheScreen)
{
    for (const IssuerSample& sample : kIssuerSamples) {
        const QString number = cardAlone(sample.prefix, sample.length);
        const QString text = QStringLiteral("Paid with ") + number + QStringLiteral(" today");
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(GetCCType(number), s(sample.brand));
        QString screened = text;
        const auto card = CheckForCCNumber(screened, false);
        EXPECT_TRUE(card);
        EXPECT_EQ(foundNumber(card), number);
        EXPECT_EQ(MaskCardNumbers(text), QStringLiteral("Paid with ") + QString(sample.length - 4, QLatin1Char('x')) +
                                             number.right(4) + QStringLiteral(" today"));
        EXPECT_EQ(MaskOutgoingText(text), MaskCardNumbers(text));

        const QString wrong = WithWrongCheckDigit(number);
        QString wrongText = QStringLiteral("Paid with ") + wrong;
        EXPECT_EQ(GetCCType(wrong), QString());
        // A card is never part of a group: with its check digit wrong, the number holds none.
        EXPECT_FALSE(CheckForCCNumber(wrongText, false));
        EXPECT_EQ(MaskCardNumbers(wrongText), wrongText);
    }
}

TEST(CardIssuers, NumbersJustOutsideTheRangesAreNoCards)
{
    struct Case
    {
        const char* prefix;
        int length;
    };
    const Case cases[] = {
        {"2220", 16},     {"2721", 16},     {"3527", 16}, {"3590", 16}, {"306", 14}, {"3096", 16}, {"643", 16},
        {"66", 16},       {"6012", 17},     {"609", 17},  {"34", 16},   {"37", 14},  {"51", 15},   {"2221", 17},
        {"4", 17},        {"4", 18},        {"62", 15},   {"90", 16},   {"10", 16},  {"2205", 17}, {"9792", 17},
        {"8600", 15},     {"5019", 17},     {"31", 16},   {"509", 17},  {"0", 16},   {"70", 16},   {"83", 16},
        {"60400099", 17}, {"60420100", 17}, {"6500", 15}, {"9705", 16},
    };
    for (const Case& c : cases) {
        const QString number = cardAlone(c.prefix, c.length);
        QString text = number;
        EXPECT_EQ(GetCCType(number), QString()) << number.toStdString();
        EXPECT_FALSE(CheckForCCNumber(text, false)) << number.toStdString();
        EXPECT_EQ(MaskCardNumbers(number), number);
    }
    // Brands of numbers the screen never looks at: 13 digits, and 12-digit Maestro is no longer than that.
    EXPECT_EQ(GetCCType(QStringLiteral("4222222222222")), QStringLiteral("Visa"));
    EXPECT_EQ(GetCCType(TestCardNumber(QStringLiteral("6759"), 12)), QString());
    // Where networks share a range, the number keeps the brand of the one that gives it out at
    // its length: a 17-digit number of Verve's range is Discover's.
    EXPECT_EQ(GetCCType(cardAlone("650027", 17)), QStringLiteral("Discover"));
    EXPECT_EQ(GetCCType(cardAlone("60420099", 16)), QStringLiteral("UkrCard"));
}

TEST(CreditCardISM, ReplacesTheSpanOfTheFoundNumber)
{
    QString text = QStringLiteral("Card 4111 1111 1111 1111 exp 12/27");
    auto card = CheckForCCNumber(text, true);
    ASSERT_TRUE(card);
    EXPECT_TRUE(CreditCardInString(*card, QStringLiteral("x4111-1111-1111-1111")));
    EXPECT_FALSE(CreditCardInString(*card, QStringLiteral("4111 1111")));
    EXPECT_EQ(CreditCardISM(*card, text, true), QStringLiteral("Card DELETED CC# exp 12/27"));
    EXPECT_EQ(CreditCardISM(*card, text, false), QStringLiteral("Card xxxxxxxxxxxx1111 exp 12/27"));
    EXPECT_EQ(card->number, QStringLiteral("xxxxxxxxxxxx1111"));

    QString dashed = QStringLiteral("Paid with 4111-1111-1111-1111, thanks");
    auto dashedCard = CheckForCCNumber(dashed, false);
    ASSERT_TRUE(dashedCard);
    EXPECT_EQ(CreditCardISM(*dashedCard, dashed, true), QStringLiteral("Paid with DELETED CC#, thanks"));
}

TEST(CreditCardISM, OnlyTheFirstNumberAndNeverATrackingNumber)
{
    QString two = QStringLiteral("5555555555554444 and 4111111111111111");
    auto first = CheckForCCNumber(two, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(CreditCardISM(*first, two, true), QStringLiteral("DELETED CC# and 4111111111111111"));

    // The label names the number before it on its line: that one is a shipment's and stays, and
    // the same digits elsewhere are still a card.
    QString paid = QStringLiteral("Paid 4111111111111111");
    auto card = CheckForCCNumber(paid, true);
    ASSERT_TRUE(card);
    const std::pair<const char*, const char*> cases[] = {
        {"4111111111111111 (Tracking Number)", "4111111111111111 (Tracking Number)"},
        {"4111111111111111 Tracking Number\nPaid 4111111111111111",
         "4111111111111111 Tracking Number\nPaid DELETED CC#"},
        {"4111111111111111 is the card, not a Tracking Number", "DELETED CC# is the card, not a Tracking Number"},
        {"4111111111111111\nTracking Number: 1Z999", "DELETED CC#\nTracking Number: 1Z999"},
        {"4111111111111111, 5555555555554444 Tracking Number", "DELETED CC#, 5555555555554444 Tracking Number"},
        {"4111111111111111 tracking number", "DELETED CC# tracking number"},
    };
    for (const auto& [text, screened] : cases)
        EXPECT_EQ(CreditCardISM(*card, s(text), true), s(screened)) << text;

    FoundCard none;
    EXPECT_EQ(CreditCardISM(none, QStringLiteral("4111111111111111"), true), QStringLiteral("4111111111111111"));
    EXPECT_EQ(CreditCardISM(none, QString(), true), QString());
}

TEST(CreditCardISM, TakesEveryCardTheNumberOverlapsWhenItsBoundsAreNotCertain)
{
    // Two stretches in a card's groups pass the check: either may be the card, so both go but the
    // issuer's last four digits, and the deletion takes them both.
    QString overlapping = QStringLiteral("ref 1204.4012.8888.8888.1881 ok");
    auto card = CheckForCCNumber(overlapping, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->number, QStringLiteral("4012888888881881"));
    EXPECT_EQ(CreditCardISM(*card, overlapping, false), QStringLiteral("ref xxxx.xxxx.xxxx.xxxx.1881 ok"));
    EXPECT_EQ(card->number, QStringLiteral("xxxxxxxxxxxx1881"));
    // A masking replacement leaves the masked number, which no longer names the cluster.
    EXPECT_EQ(CreditCardISM(*card, overlapping, true), overlapping);
    card = CheckForCCNumber(overlapping, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(CreditCardISM(*card, overlapping, true), QStringLiteral("ref DELETED CC# ok"));

    // Joined to a room number, the card is a group of its own: the room number stays.
    QString joined = QStringLiteral("room 1204-4111111111111111 paid");
    card = CheckForCCNumber(joined, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->number, QStringLiteral("4111111111111111"));
    EXPECT_EQ(CreditCardISM(*card, joined, false), QStringLiteral("room 1204-xxxxxxxxxxxx1111 paid"));
    card = CheckForCCNumber(joined, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(CreditCardISM(*card, joined, true), QStringLiteral("room 1204-DELETED CC# paid"));
    // Glued to it, it is one number of twenty digits, no card.
    QString glued = QStringLiteral("room 12044111111111111111 paid");
    EXPECT_FALSE(CheckForCCNumber(glued, false));
}

TEST(ScreenOutEveryCard, ReplacesEveryNumberButAShipments)
{
    const struct
    {
        const char* text;
        bool deleteIt;
        const char* screened;
    } cases[] = {
        {"5555555555554444 and 4111 1111 1111 1111, room 1204/4012888888881881", true,
         "DELETED CC# and DELETED CC#, room 1204/DELETED CC#"},
        {"5555555555554444 and 4111 1111 1111 1111, room 1204/4012888888881881", false,
         "xxxxxxxxxxxx4444 and xxxxxxxxxxxx1111, room 1204/xxxxxxxxxxxx1881"},
        // Only the number the label names on its line stays: every other card goes.
        {"Paid 4111111111111111 for 5555555555554444 Tracking Number", true,
         "Paid DELETED CC# for 5555555555554444 Tracking Number"},
        {"Card 4111111111111111\nOther: 5555555555554444\nTracking Number: 1Z999", false,
         "Card xxxxxxxxxxxx1111\nOther: xxxxxxxxxxxx4444\nTracking Number: 1Z999"},
        {"5555555555554444 Tracking Number\nCard 4111 1111 1111 1111, room 1204/4012888888881881", true,
         "5555555555554444 Tracking Number\nCard DELETED CC#, room 1204/DELETED CC#"},
        {"No card, room 1204", true, "No card, room 1204"},
        {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenOutEveryCard(QLatin1String(c.text), c.deleteIt), QLatin1String(c.screened)) << c.text;
}

// The last 'count' characters of the text (a digit beyond the Basic Multilingual Plane is one).
QString lastCharacters(const QString& text, int count)
{
    const QList<uint> characters = text.toUcs4();
    const QList<uint> last = characters.mid(characters.size() - count);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(last.constData()), last.size());
}

TEST(CardDigits, ACardTypedInAnyScriptIsScreenedCheckedAndMaskedInItsScript)
{
    struct Typed
    {
        QString name;
        QString number;
        QString grouped; // as EditCreditCardNumber writes it back
    };
    QList<Typed> typed;
    for (const DigitScript& script : kDigitScripts)
        typed.append({QLatin1String(script.name), InDigits(QStringLiteral("4111 1111 1111 1111"), script.zero),
                      InDigits(QStringLiteral("4111-1111-1111-1111"), script.zero)});
    typed.append({QStringLiteral("mixed"),
                  QStringLiteral("4111 1111 ") + InDigits(QStringLiteral("11111111"), U'\uFF10'),
                  QStringLiteral("4111-1111-") + InDigits(QStringLiteral("1111-1111"), U'\uFF10')});
    typed.append({QStringLiteral("mixed in a group"),
                  InDigits(QStringLiteral("41"), U'\u0966') + QStringLiteral("11 1111 1111 11") +
                      InDigits(QStringLiteral("11"), U'\U0001D7CE'),
                  InDigits(QStringLiteral("41"), U'\u0966') + QStringLiteral("11-1111-1111-11") +
                      InDigits(QStringLiteral("11"), U'\U0001D7CE')});
    for (const auto& [name, number, grouped] : typed) {
        SCOPED_TRACE(name.toStdString());
        const QString text = QStringLiteral("Paid with ") + number + QStringLiteral(" today");
        const QString masked =
            QStringLiteral("Paid with xxxxxxxxxxxx") + lastCharacters(number, 4) + QStringLiteral(" today");
        EXPECT_EQ(GetCCType(number), QStringLiteral("Visa"));
        EXPECT_TRUE(IsValidCCNumber(number));
        EXPECT_EQ(StripToDigits(number), QStringLiteral("4111111111111111"));
        QString checked = text;
        auto card = CheckForCCNumber(checked, false);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->number, QStringLiteral("4111111111111111"));
        EXPECT_TRUE(CreditCardInString(*card, text));
        EXPECT_EQ(CreditCardISM(*card, text, true), QStringLiteral("Paid with DELETED CC# today"));
        EXPECT_EQ(CreditCardISM(*card, text, false), masked);
        EXPECT_EQ(ScreenOutEveryCard(text, true), QStringLiteral("Paid with DELETED CC# today"));
        EXPECT_EQ(MaskCardNumbers(text), masked);
        EXPECT_EQ(MaskOutgoingText(text), masked);
        QString edited = number;
        EXPECT_TRUE(EditCreditCardNumber(edited, true));
        EXPECT_EQ(edited, grouped);

        // A wrong check digit in the same script is no card.
        const QString wrong = number.left(number.size() - (number.back().isLowSurrogate() ? 2 : 1)) +
                              InDigits(QStringLiteral("2"), U'\uFF10');
        QString wrongText = QStringLiteral("Paid with ") + wrong;
        EXPECT_EQ(GetCCType(wrong), QString());
        EXPECT_FALSE(CheckForCCNumber(wrongText, false));
        EXPECT_EQ(MaskCardNumbers(wrongText), wrongText);
    }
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
