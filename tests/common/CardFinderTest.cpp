#include <common/CardContext.h>
#include <common/CardDigits.h>
#include <common/CardFinder.h>
#include <common/CardIssuers.h>

#include "CardKinds.h"
#include "TestCards.h"

#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Whether a letter of a word, of any script, begins at 'i' (one beyond the Basic Multilingual
// Plane takes two units).
bool isLetter(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return IsWordLetter(QChar::surrogateToUcs4(c, text.at(i + 1)));
    return IsWordLetter(c.unicode());
}

bool isDigit(QChar c)
{
    return c.unicode() < 128 && c.isDigit();
}

QString describe(const CardInText& card)
{
    return card.digits + QStringLiteral(" at ") + QString::number(card.first) + QLatin1Char('-') +
           QString::number(card.last) + QStringLiteral(" (last four from ") + QString::number(card.lastFour) +
           QStringLiteral(") masked ") + QString::number(card.maskFirst) + QLatin1Char('-') +
           QString::number(card.maskLast);
}

// Whether the digits of 'number' starting at 'start' (length 'length') are written in a card's
// groups: 4-4-4-4, 4-6-5 or 4-4-4-4-3.
bool inCardGroups(const QList<bool>& groupStarts, qsizetype start, int length)
{
    QList<int> sizes;
    for (qsizetype k = start; k < start + length; ++k) {
        if (k == start || groupStarts.at(k))
            sizes << 0;
        ++sizes.last();
    }
    return sizes == QList<int>{4, 4, 4, 4} || sizes == QList<int>{4, 6, 5} || sizes == QList<int>{4, 4, 4, 4, 3};
}

// Whether no group of the stretch but its last has fewer than four digits, and one separator
// stands between all its groups.
bool writtenAsOneNumber(const QString& text, const QList<qsizetype>& positions, const QList<bool>& groupStarts,
                        qsizetype start, qsizetype end)
{
    qsizetype pieceFrom = start;
    QStringList separators;
    for (qsizetype k = start + 1; k <= end; ++k) {
        if (groupStarts.at(k)) {
            if (k - pieceFrom < 4)
                return false;
            pieceFrom = k;
            separators << text.mid(positions.at(k - 1) + 1, positions.at(k) - positions.at(k - 1) - 1);
        }
    }
    separators.removeDuplicates();
    return separators.size() <= 1;
}

// The finder's rules written the plain way: every stretch of every run tried, no window kept,
// nothing passed over. The one-pass finder must find exactly this.
QStringList plainCards(const QString& text, bool wholeRunsOnly)
{
    QStringList found;
    qsizetype i = 0;
    while (i < text.size()) {
        QList<qsizetype> positions;
        QList<bool> groupStarts;
        bool separated = true;
        for (; i < text.size() && !isLetter(text, i); ++i) {
            if (isDigit(text.at(i))) {
                positions << i;
                groupStarts << separated;
                separated = false;
            } else {
                separated = true;
            }
        }
        ++i;
        const qsizetype count = positions.size();
        if (count < 13)
            continue;
        QString digits;
        for (const qsizetype p : positions)
            digits += text.at(p);
        auto card = [&](qsizetype start, qsizetype end) {
            CardInText c;
            c.digits = digits.mid(start, end - start + 1);
            c.first = c.maskFirst = positions.at(start);
            c.last = c.maskLast = positions.at(end);
            c.lastFour = positions.at(end - 3);
            return c;
        };
        const bool wordBefore = CardWordBefore(text, positions.first());
        const bool wordAfter = CardWordAfter(text, positions.last() + 1);
        const TextSpan account = BankAccountAround(text, positions.first());
        // 0: no card; else 1 + 2 when it starts and ends groups + 1 when of an issuer.
        auto cardAt = [&](qsizetype start, qsizetype end) {
            const QString number = digits.mid(start, end - start + 1);
            const int length = int(number.size());
            const bool aligned = groupStarts.at(start) && (end + 1 == count || groupStarts.at(end + 1));
            const bool whole = start == 0 && end == count - 1;
            if (!PassesLuhn(number) || (!whole && !writtenAsOneNumber(text, positions, groupStarts, start, end)))
                return 0;
            const bool issuer = length >= 14 && !CardIssuerOf(number).isEmpty();
            const bool told = aligned && (inCardGroups(groupStarts, start, length) || (start == 0 && wordBefore) ||
                                          (end == count - 1 && wordAfter));
            if ((!issuer && !told) || account.holds(positions.at(start), positions.at(end)))
                return 0;
            return 1 + (aligned ? 2 : 0) + (issuer ? 1 : 0);
        };
        if (wholeRunsOnly) {
            if (count <= 19 && cardAt(0, count - 1))
                found << describe(card(0, count - 1));
            continue;
        }
        // Cards that overlap make a cluster, masked from its first digit to its last but for the
        // last four digits of its preferred card (the first met of the highest rank).
        struct Cluster
        {
            qsizetype start, end;
            qsizetype chosenStart, chosenEnd;
            int rank;
            int cards;
        };
        QList<Cluster> clusters;
        QList<qsizetype> ends; // of every card
        for (qsizetype end = 0; end < count; ++end) {
            for (int length = 19; length >= 13; --length) {
                const qsizetype start = end - length + 1;
                const int rank = start >= 0 ? cardAt(start, end) : 0;
                if (rank == 0)
                    continue;
                ends << end;
                Cluster cluster{start, end, start, end, rank, 1};
                while (!clusters.isEmpty() && clusters.last().end >= start) {
                    const Cluster before = clusters.takeLast();
                    cluster.start = qMin(cluster.start, before.start);
                    cluster.end = qMax(cluster.end, before.end);
                    cluster.cards += before.cards;
                    if (before.rank >= cluster.rank) {
                        cluster.chosenStart = before.chosenStart;
                        cluster.chosenEnd = before.chosenEnd;
                        cluster.rank = before.rank;
                    }
                }
                clusters << cluster;
            }
        }
        // A group of more than 19 digits that a card ends in before the group does joins that
        // card's cluster whole, and every cluster it meets.
        for (qsizetype groupFirst = 0; groupFirst < count;) {
            qsizetype groupLast = groupFirst;
            while (groupLast + 1 < count && !groupStarts.at(groupLast + 1))
                ++groupLast;
            const bool joins = groupLast - groupFirst + 1 > 19 &&
                               std::any_of(ends.cbegin(), ends.cend(), [&](qsizetype end) {
                                   return end >= groupFirst && end < groupLast;
                               });
            if (joins) {
                qsizetype a = 0;
                while (clusters.at(a).end < groupFirst)
                    ++a;
                Cluster joined = clusters.at(a);
                joined.start = qMin(joined.start, groupFirst);
                joined.end = qMax(joined.end, groupLast);
                ++joined.cards;
                while (a + 1 < clusters.size() && clusters.at(a + 1).start <= groupLast) {
                    const Cluster later = clusters.takeAt(a + 1);
                    joined.end = qMax(joined.end, later.end);
                    joined.cards += later.cards;
                    if (later.rank > joined.rank) {
                        joined.chosenStart = later.chosenStart;
                        joined.chosenEnd = later.chosenEnd;
                        joined.rank = later.rank;
                    }
                }
                clusters[a] = joined;
            }
            groupFirst = groupLast + 1;
        }
        for (const Cluster& cluster : std::as_const(clusters)) {
            CardInText found_ = card(cluster.chosenStart, cluster.chosenEnd);
            if (cluster.cards > 1 || cluster.rank < 2) {
                found_.maskFirst = positions.at(cluster.start);
                found_.maskLast = positions.at(cluster.end);
            }
            found << describe(found_);
        }
    }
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
// rare "ª" and an Adlam letter of two units), and characters that join groups as a blank does
// (no-break and ideographic spaces, a joiner, a combining accent, "、", the prolonged sound mark,
// the tatweel and the Hangul filler).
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

// Long enough that the search passes over it in whole blocks, with a card split by one character
// somewhere in the first two.
QString splitCard(char16_t between, qsizetype at)
{
    QString text =
        QString(at, QLatin1Char('z')) + QStringLiteral("4111 1111") + QChar(between) + QStringLiteral("1111 1111 paid");
    return text + QString(200 - text.size(), QLatin1Char('z'));
}

TEST(FindCardNumbers, ALetterOfAWordEndsARunAndEveryOtherCharacterJoinsIt)
{
    int letters = 0;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c(unit);
        if (c.isSurrogate() || DigitSetValue(unit) >= 0)
            continue;
        const QString text = splitCard(char16_t(unit), qsizetype(unit % 71));
        ASSERT_EQ(FindCardNumber(text, false).has_value(), !IsWordLetter(unit)) << "U+" << std::hex << int(unit);
        letters += IsWordLetter(unit) ? 1 : 0;
    }
    EXPECT_GT(letters, 40000);
    // So does a letter beyond the Basic Multilingual Plane (Adlam).
    EXPECT_FALSE(FindCardNumber(QStringLiteral("4111 1111\U0001E900 1111 1111"), false));
    // Modifier letters and fillers are no letters of a word: the prolonged sound mark an input
    // method types between groups, the tatweel, the modifier apostrophe, the Hangul filler.
    for (const char16_t mark : {u'\u30FC', u'\uFF70', u'\u0640', u'\u02BC', u'\u02B9', u'\u3164', u'\uFFA0'})
        EXPECT_TRUE(FindCardNumber(splitCard(mark, 70), false)) << "U+" << std::hex << int(mark);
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
