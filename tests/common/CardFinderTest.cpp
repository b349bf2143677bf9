#include <common/CardContext.h>
#include <common/CardDigits.h>
#include <common/CardFinder.h>
#include <common/CardIssuers.h>

#include "CardKinds.h"
#include "CardOracle.h"
#include "TestCards.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QString describe(qsizetype first, qsizetype last, qsizetype lastFour, qsizetype maskFirst, qsizetype maskLast,
                 const QString& digits)
{
    return digits + QStringLiteral(" at ") + QString::number(first) + QLatin1Char('-') + QString::number(last) +
           QStringLiteral(" (last four from ") + QString::number(lastFour) + QStringLiteral(") masked ") +
           QString::number(maskFirst) + QLatin1Char('-') + QString::number(maskLast);
}

QString describe(const CardInText& card)
{
    return describe(card.first, card.last, card.lastFour, card.maskFirst, card.maskLast, card.digits);
}

// The cards of the text as the definition, read the plain way, finds them.
QStringList plainCards(const QString& text, bool wholeRunsOnly)
{
    QStringList found;
    for (const OracleCard& card : OracleCards(text, wholeRunsOnly))
        found << describe(card.first, card.last, card.lastFour, card.maskFirst, card.maskLast, card.digits);
    return found;
}

QStringList foundCards(const QString& text, bool wholeRunsOnly)
{
    QStringList found;
    FindCardNumbers(text, wholeRunsOnly, [&found](const CardInText& card) {
        found << describe(card);
        return true;
    });
    return found;
}

// Cards of several issuers and lengths, to set into the random texts.
QStringList sampleCards()
{
    return {TestCardNumber(QStringLiteral("4"), 16),    TestCardNumber(QStringLiteral("4"), 19, 3),
            TestCardNumber(QStringLiteral("2221"), 16), TestCardNumber(QStringLiteral("55"), 16, 1),
            TestCardNumber(QStringLiteral("37"), 15),   TestCardNumber(QStringLiteral("36"), 14),
            TestCardNumber(QStringLiteral("3530"), 17), TestCardNumber(QStringLiteral("62"), 19, 2),
            TestCardNumber(QStringLiteral("6011"), 16), TestCardNumber(QStringLiteral("6759"), 14)};
}

// A random text of few symbols, so that runs, issuers, check digits and groups all come up
// often: pieces longer than a card (digits no range begins with, or random ones), whole cards,
// numbers of no issuer in a card's groups, and words that name a card. Among the symbols are
// letters of other scripts, which end a run as "x" does (an accented one, Arabic, Thai, Chinese, a
// rare "ª" and an Adlam letter of two units), characters that join groups as a blank does
// (no-break and ideographic spaces, the prolonged sound mark, the tatweel and the Hangul filler),
// characters passed over (a joiner, a combining accent) and a comma that parts them ("、").
QString randomText(QRandomGenerator& random)
{
    static const QStringList cards = sampleCards();
    static const QStringList symbols = [] {
        QStringList list;
        for (const QChar c : QStringLiteral("0123456789234562345623456 -/.\nxa"))
            list << QString(c);
        list << QStringLiteral("\u00E9") << QStringLiteral("\u0628") << QStringLiteral("\u0E01")
             << QStringLiteral("\u5B57") << QStringLiteral("\u00AA") << QStringLiteral("\U0001E900")
             << QStringLiteral("\u00A0") << QStringLiteral("\u3000") << QStringLiteral("\u200D")
             << QStringLiteral("\u0301") << QStringLiteral("\u3001") << QStringLiteral("\u30FC")
             << QStringLiteral("\u0640") << QStringLiteral("\u3164");
        return list;
    }();
    const QString plain = QStringLiteral("07");
    QString text;
    const int pieces = random.bounded(1, 9);
    for (int piece = 0; piece < pieces; ++piece) {
        switch (random.bounded(9)) {
        case 0:
            for (int i = random.bounded(0, 60); i > 0; --i)
                text += plain.at(random.bounded(int(plain.size())));
            break;
        case 1:
            for (int i = random.bounded(0, 60); i > 0; --i)
                text += QChar(u'0' + random.bounded(10));
            break;
        case 2: {
            // A card in groups of four.
            const QString card = cards.at(random.bounded(int(cards.size())));
            for (qsizetype at = 0; at < card.size(); at += 4)
                text += card.mid(at, 4) + (at + 4 < card.size() ? QStringLiteral(" ") : QString());
            break;
        }
        case 3:
            text += cards.at(random.bounded(int(cards.size())));
            break;
        case 4: {
            // Thirteen to nineteen digits of no issuer, in fours.
            QString digits = QStringLiteral("07").at(random.bounded(2));
            for (int i = random.bounded(11, 18); i > 0; --i)
                digits += QChar(u'0' + random.bounded(10));
            digits += LuhnCheckDigit(digits);
            text += GroupedDigits(digits, {4, 4, 4, 4, 4}, QStringLiteral(" "));
            break;
        }
        case 5:
            text += random.bounded(2) ? QStringLiteral(" card ") : QStringLiteral(" exp ");
            break;
        default:
            for (int i = random.bounded(1, 12); i > 0; --i)
                text += symbols.at(random.bounded(int(symbols.size())));
            break;
        }
    }
    return text;
}

// A text with each digit written in a script chosen at random ("0" to "9" among them), and where
// each character of the text went: its first and its last unit.
struct Rewritten
{
    QString text;
    QList<qsizetype> first;
    QList<qsizetype> last;
};

Rewritten inRandomScripts(const QString& text, QRandomGenerator& random)
{
    Rewritten rewritten;
    for (const QChar c : text) {
        rewritten.first << rewritten.text.size();
        rewritten.text += InDigitSet(QString(c), DigitSets().at(random.bounded(int(DigitSets().size()))));
        rewritten.last << rewritten.text.size() - 1;
    }
    return rewritten;
}

// The cards of the text, moved to where its characters went in the rewritten text.
QStringList movedCards(const QString& text, const Rewritten& rewritten, bool wholeRunsOnly)
{
    QStringList moved;
    FindCardNumbers(text, wholeRunsOnly, [&](const CardInText& card) {
        CardInText at = card;
        at.first = rewritten.first.at(card.first);
        at.last = rewritten.last.at(card.last);
        at.lastFour = rewritten.first.at(card.lastFour);
        at.maskFirst = rewritten.first.at(card.maskFirst);
        at.maskLast = rewritten.last.at(card.maskLast);
        moved << describe(at);
        return true;
    });
    return moved;
}

TEST(FindCardNumbers, FindsWhatThePlainRulesFindInRandomTextsOfEveryScript)
{
    QRandomGenerator random(20261212);
    QRandomGenerator scripts(20261218);
    int withCards = 0;
    for (int round = 0; round < 4000; ++round) {
        const QString text = randomText(random);
        // Typed in other digits, the same text holds the same cards, where its characters went.
        const Rewritten rewritten = inRandomScripts(text, scripts);
        for (const bool wholeRunsOnly : {false, true}) {
            const QStringList expected = plainCards(text, wholeRunsOnly);
            ASSERT_EQ(foundCards(text, wholeRunsOnly), expected) << text.toStdString();
            ASSERT_EQ(foundCards(rewritten.text, wholeRunsOnly), movedCards(text, rewritten, wholeRunsOnly))
                << rewritten.text.toStdString();
            withCards += expected.isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(withCards, 2000); // the texts did hold cards
}

// Long enough that the search passes over it in whole blocks, with a number of four groups whose
// second and third are parted by one character, somewhere in the first two blocks.
QString splitNumber(const QString& number, const QString& between, qsizetype at)
{
    QString text = QString(at, QLatin1Char('z')) + number.left(4) + QLatin1Char(' ') + number.mid(4, 4) + between +
                   number.mid(8, 4) + QLatin1Char(' ') + number.mid(12) + QStringLiteral(" paid");
    return text + QString(qMax<qsizetype>(0, 200 - text.size()), QLatin1Char('z'));
}

TEST(FindCardNumbers, EveryCharacterIsReadAsTheDefinitionSays)
{
    // An issuer's card is found unless the character parts its groups; a number of no issuer, told
    // only by its four groups of four, only when the character joins them (passed over, it makes
    // the middle groups one of eight).
    const QString visa = QStringLiteral("4111111111111111");
    const QString unlisted = TestCardNumber(QStringLiteral("7"), 16);
    QMap<OracleReading, int> counts;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (QChar::isSurrogate(code))
            continue;
        // (QString::fromUcs4 would take a byte order mark for one and drop it.)
        const QChar units[] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
        const QString c = code > 0xFFFF ? QString(units, 2) : QString(QChar(char16_t(code)));
        const OracleReading reading = OracleReadingOf(code);
        ++counts[reading];
        const CardCharacter read = ReadCardCharacter(reinterpret_cast<const char16_t*>(c.utf16()), 0, c.size());
        ASSERT_EQ(int(read.reading), int(reading)) << "U+" << std::hex << int(code);
        // The search passes over the letters of the common scripts in blocks: each must part.
        if (code <= 0xFFFF && IsLetterOfCommonScript(char16_t(code)))
            ASSERT_EQ(int(reading), int(OracleReading::Parting)) << "U+" << std::hex << int(code);
        if (reading == OracleReading::Digit || (code > 0xFFFF && code % 97 != 0))
            continue;
        const qsizetype at = qsizetype(code % 71);
        ASSERT_EQ(FindCardNumber(splitNumber(visa, c, at), false).has_value(), reading != OracleReading::Parting)
            << "U+" << std::hex << int(code);
        ASSERT_EQ(FindCardNumber(splitNumber(unlisted, c, at), false).has_value(),
                  reading == OracleReading::Joiner || reading == OracleReading::LineEnd)
            << "U+" << std::hex << int(code);
    }
    EXPECT_GT(counts[OracleReading::Parting], 100000); // the letters of every script among them
    EXPECT_GT(counts[OracleReading::Ignored], 2000);
    EXPECT_GT(counts[OracleReading::Joiner], 400);
    // Repeated or mixed, up to four joiners join; a fifth parts, as a second line end does.
    for (const char* gap : {" ", "  ", " - ", "\u00A0 -\t", "\r\n", " \n ", "/ \u2028 "})
        EXPECT_TRUE(FindCardNumber(splitNumber(unlisted, QString::fromUtf8(gap), 70), false)) << gap;
    for (const char* gap : {"     ", " -- - ", "\n\n", "\r\n\r\n", " \n\u2028"})
        EXPECT_FALSE(FindCardNumber(splitNumber(unlisted, QString::fromUtf8(gap), 70), false)) << gap;
    // A carriage return and a line feed are one line end.
    EXPECT_EQ(ReadCardCharacter(u"\r\n", 0, 2).units, 2);
}

TEST(CardDigits, EveryDecimalDigitOfUnicodeAndEveryLookAlikeCountsAsItsValue)
{
    int digits = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (QChar::isSurrogate(code))
            continue;
        const QString text = QString::fromUcs4(&code, 1) + QStringLiteral("x");
        int units = 0;
        const int value = DecimalDigitAt(text, 0, &units);
        ASSERT_EQ(value, DigitSetValue(code)) << "U+" << std::hex << int(code);
        // Whatever Qt's own character data knows for a decimal digit, the table knows too.
        if (QChar::category(code) == QChar::Number_DecimalDigit)
            ASSERT_EQ(value, QChar::digitValue(code)) << "U+" << std::hex << int(code);
        if (value >= 0) {
            ++digits;
            EXPECT_EQ(units, code > 0xFFFF ? 2 : 1);
        }
    }
    // The 760 decimal digits of Unicode 16.0 and 98 look-alikes.
    EXPECT_EQ(digits, 760 + 98);
    // Half a digit beyond the Basic Multilingual Plane is none.
    EXPECT_EQ(DecimalDigitAt(QString(QChar(0xD835)), 0), -1);
}

TEST(FindCardNumbers, StopsWhenAskedAndFindsTheFirstCard)
{
    const QString text = QStringLiteral("one 4111 1111 1111 1111, two 5555 5555 5555 4444");
    int calls = 0;
    FindCardNumbers(text, false, [&calls](const CardInText&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    const std::optional<CardInText> first = FindCardNumber(text, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->digits, QStringLiteral("4111111111111111"));
    EXPECT_FALSE(FindCardNumber(QStringLiteral("no card, room 1204"), false));
    EXPECT_FALSE(FindCardNumber(QString(), false));
}

} // namespace
