#include "CardOracle.h"

#include "CardKinds.h"
#include "TestCards.h"

#include <common/CardContext.h>
#include <common/CardIssuers.h>

#include <QChar>
#include <QSet>

#include <algorithm>

namespace {

// The joiners Unicode files among other punctuation and symbols, by name: the dots, slashes, colons,
// plus and minus signs and tildes of every script, and the Arabic separators of a number's digits.
const QSet<char32_t>& otherJoiners()
{
    static const QSet<char32_t> joiners = {
        U'.',     U'/',     U'\\',    U':',     U'+',     U'~',
        0x00B7, // middle dot
        0x02D0, // modifier letter triangular colon
        0x02DC, // small tilde
        0x066B, // Arabic decimal separator
        0x066C, // Arabic thousands separator
        0x2022, // bullet
        0x2024, // one dot leader
        0x2027, // hyphenation point
        0x2044, // fraction slash
        0x2212, // minus sign
        0x2215, // division slash
        0x2216, // set minus
        0x2219, // bullet operator
        0x2236, // ratio
        0x223C, // tilde operator
        0x22C5, // dot operator
        0x2795, // heavy plus sign
        0x2796, // heavy minus sign
        0x29F8, // big solidus
        0x29F9, // big reverse solidus
        0x2E31, // word separator middle dot
        0x3002, // ideographic full stop
        0x30FB, // katakana middle dot
        0xA789, // modifier letter colon
        0xFE52, // small full stop
        0xFE55, // small colon
        0xFE62, // small plus sign
        0xFE68, // small reverse solidus
        0xFF0B, // full-width plus sign
        0xFF0E, // full-width full stop
        0xFF0F, // full-width solidus
        0xFF1A, // full-width colon
        0xFF3C, // full-width reverse solidus
        0xFF5E, // full-width tilde
        0xFF61, // half-width ideographic full stop
        0xFF65, // half-width katakana middle dot
        0x115F, 0x1160, 0x3164, 0xFFA0, // the Hangul fillers
    };
    return joiners;
}

struct Read
{
    OracleReading reading;
    int value = -1;
    qsizetype first = 0;
    qsizetype last = 0;
    char16_t unit = 0; // the character, where it takes one unit
};

QList<Read> readText(const QString& text)
{
    QList<Read> read;
    for (qsizetype i = 0; i < text.size();) {
        char32_t code = text.at(i).unicode();
        qsizetype units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        } else if (code == U'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            units = 2;
        }
        const OracleReading reading = OracleReadingOf(code);
        read.append({reading, reading == OracleReading::Digit ? DigitSetValue(code) : -1, i, i + units - 1,
                     units == 1 ? char16_t(code) : char16_t(0)});
        i += units;
    }
    return read;
}

struct Group
{
    QList<qsizetype> digits; // indices into the read characters
};

struct Run
{
    QList<Group> groups;
};

// The runs of the text, from its read characters.
QList<Run> runsOf(const QList<Read>& read)
{
    QList<Run> runs;
    int joiners = 0;
    int lineEnds = 0;
    bool parted = true;    // since the last digit, something parted or the gap grew too long
    bool inGroup = false;
    for (qsizetype k = 0; k < read.size(); ++k) {
        switch (read.at(k).reading) {
        case OracleReading::Digit:
            if (parted)
                runs.append(Run());
            if (!inGroup)
                runs.last().groups.append(Group());
            runs.last().groups.last().digits.append(k);
            inGroup = true;
            parted = false;
            joiners = lineEnds = 0;
            break;
        case OracleReading::Ignored:
            break;
        case OracleReading::Joiner:
        case OracleReading::LineEnd:
            inGroup = false;
            ++joiners;
            lineEnds += read.at(k).reading == OracleReading::LineEnd ? 1 : 0;
            if (joiners > 4 || lineEnds > 1)
                parted = true;
            break;
        case OracleReading::Parting:
            inGroup = false;
            parted = true;
            break;
        }
    }
    return runs;
}

bool passesLuhn(const QString& digits)
{
    return LuhnCheckDigit(digits.chopped(1)) == digits.back() && digits != QString(digits.size(), QLatin1Char('0'));
}

struct Span
{
    qsizetype first;
    qsizetype last;
};

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Every bank account number of the text: read as cards are, its letters ("A" to "Z" in either case)
// and digits joined as groups are, beginning and ending a word, of its country's length and check.
QList<Span> bankAccounts(const QList<Read>& read)
{
    struct Character
    {
        QChar c;
        qsizetype first;
        qsizetype last;
        bool beginsWord;
        int stretch;
    };
    QList<Character> characters;
    int stretch = 0;
    int joiners = 0;
    int lineEnds = 0;
    bool gap = true;
    for (const Read& r : read) {
        const bool letter = r.reading == OracleReading::Parting && isAsciiLetter(r.unit);
        if (r.reading == OracleReading::Digit || letter) {
            characters.append({letter ? QChar(r.unit) : QChar(u'0' + r.value), r.first, r.last, gap, stretch});
            gap = false;
            joiners = lineEnds = 0;
        } else if (r.reading == OracleReading::Parting) {
            gap = true;
            ++stretch;
        } else if (r.reading != OracleReading::Ignored) {
            gap = true;
            ++joiners;
            lineEnds += r.reading == OracleReading::LineEnd ? 1 : 0;
            if (joiners > 4 || lineEnds > 1)
                ++stretch;
        }
    }
    QList<Span> accounts;
    const auto upper = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (qsizetype k = 0; k + 4 <= characters.size(); ++k) {
        const Character& head = characters.at(k);
        if (!head.beginsWord || !upper(head.c) || !upper(characters.at(k + 1).c) || !digit(characters.at(k + 2).c) ||
            !digit(characters.at(k + 3).c))
            continue;
        const QChar code[] = {head.c, characters.at(k + 1).c};
        const int length = BankAccountLength(QStringView(code, 2));
        if (length == 0 || k + length > characters.size())
            continue;
        const Character& tail = characters.at(k + length - 1);
        if (tail.stretch != head.stretch || (k + length < characters.size() && !characters.at(k + length).beginsWord))
            continue;
        // Its first four characters moved to its end, each letter read as 10 (A) to 35 (Z), the
        // number leaves 1 divided by 97.
        QString moved;
        for (qsizetype i = k + 4; i < k + length; ++i)
            moved += characters.at(i).c;
        for (qsizetype i = k; i < k + 4; ++i)
            moved += characters.at(i).c;
        int rest = 0;
        for (const QChar c : moved) {
            const int value = digit(c) ? c.unicode() - '0' : c.toUpper().unicode() - 'A' + 10;
            rest = (rest * (value >= 10 ? 100 : 10) + value) % 97;
        }
        if (rest == 1)
            accounts.append({head.first, tail.last});
    }
    return accounts;
}

struct Card
{
    qsizetype firstGroup;
    qsizetype lastGroup;
    QString digits;
    bool issuer;
};

struct Cluster
{
    qsizetype firstGroup;
    qsizetype lastGroup;
    QList<Card> cards;
};

// Which of two cards of a cluster is shown: an issuer's, then the one that begins first, then the longer.
bool shownBefore(const Card& a, const Card& b)
{
    if (a.issuer != b.issuer)
        return a.issuer;
    if (a.firstGroup != b.firstGroup)
        return a.firstGroup < b.firstGroup;
    return a.digits.size() > b.digits.size();
}

} // namespace

OracleReading OracleReadingOf(char32_t code)
{
    if (DigitSetValue(code) >= 0)
        return OracleReading::Digit;
    if (code == U'\n' || code == U'\r' || code == U'\v' || code == U'\f' || code == 0x85 || code == 0x2028 ||
        code == 0x2029)
        return OracleReading::LineEnd;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return OracleReading::Ignored;
    case QChar::Separator_Space:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Connector:
    case QChar::Letter_Modifier:
        return OracleReading::Joiner;
    default:
        break;
    }
    return code == U'\t' || otherJoiners().contains(code) ? OracleReading::Joiner : OracleReading::Parting;
}

QList<OracleCard> OracleCards(const QString& text, bool wholeRunsOnly)
{
    const QList<Read> read = readText(text);
    const QList<Span> accounts = bankAccounts(read);
    QList<OracleCard> found;
    for (const Run& run : runsOf(read)) {
        const QList<Group>& groups = run.groups;
        const qsizetype count = groups.size();
        const qsizetype runFirst = read.at(groups.first().digits.first()).first;
        const qsizetype runLast = read.at(groups.last().digits.last()).last;
        const bool wordBefore = CardWordBefore(text, runFirst);
        const bool wordAfter = CardWordAfter(text, runLast + 1);
        QList<Card> cards;
        for (qsizetype i = 0; i < count; ++i) {
            for (qsizetype j = i; j < count; ++j) {
                if (wholeRunsOnly && (i > 0 || j < count - 1))
                    continue;
                QString digits;
                bool inner3 = true;
                bool inner46 = true;
                for (qsizetype g = i; g <= j; ++g) {
                    const qsizetype size = groups.at(g).digits.size();
                    for (const qsizetype k : groups.at(g).digits)
                        digits += QChar(u'0' + read.at(k).value);
                    if (g < j) {
                        inner3 = inner3 && size >= 3;
                        inner46 = inner46 && size >= 4 && size <= 6;
                    }
                }
                if (digits.size() < 13 || digits.size() > 19 || !passesLuhn(digits))
                    continue;
                const bool issuer = digits.size() >= 14 && inner3 && !CardIssuerOf(digits).isEmpty();
                const bool grouped = j > i && inner46 && groups.at(j).digits.size() <= 6;
                const bool named = (i == 0 && wordBefore) || (j == count - 1 && wordAfter);
                if (!issuer && !grouped && !named)
                    continue;
                const qsizetype first = read.at(groups.at(i).digits.first()).first;
                const qsizetype last = read.at(groups.at(j).digits.last()).last;
                if (std::any_of(accounts.cbegin(), accounts.cend(),
                                [&](const Span& a) { return first >= a.first && last <= a.last; }))
                    continue;
                cards.append({i, j, digits, issuer});
            }
        }
        // Cards that share a group cluster, however they chain.
        QList<Cluster> clusters;
        std::sort(cards.begin(), cards.end(),
                  [](const Card& a, const Card& b) { return a.firstGroup < b.firstGroup; });
        for (const Card& card : std::as_const(cards)) {
            if (!clusters.isEmpty() && clusters.last().lastGroup >= card.firstGroup) {
                clusters.last().lastGroup = qMax(clusters.last().lastGroup, card.lastGroup);
                clusters.last().cards.append(card);
            } else {
                clusters.append({card.firstGroup, card.lastGroup, {card}});
            }
        }
        for (const Cluster& cluster : std::as_const(clusters)) {
            const Card chosen = *std::min_element(cluster.cards.cbegin(), cluster.cards.cend(), shownBefore);
            QList<qsizetype> digitsOfChosen;
            for (qsizetype g = chosen.firstGroup; g <= chosen.lastGroup; ++g)
                digitsOfChosen += groups.at(g).digits;
            OracleCard card;
            card.digits = chosen.digits;
            card.first = read.at(digitsOfChosen.first()).first;
            card.last = read.at(digitsOfChosen.last()).last;
            card.lastFour = read.at(digitsOfChosen.at(digitsOfChosen.size() - 4)).first;
            card.certain = cluster.cards.size() == 1;
            card.maskFirst = card.certain ? card.first : read.at(groups.at(cluster.firstGroup).digits.first()).first;
            card.maskLast = card.certain ? card.last : read.at(groups.at(cluster.lastGroup).digits.last()).last;
            card.named = chosen.firstGroup == 0 && wordBefore;
            found.append(card);
        }
    }
    return found;
}

QString OracleMasked(const QString& text, bool keepShipments)
{
    return OracleMasked(text, OracleCards(text, false), keepShipments);
}

QString OracleMasked(const QString& text, const QList<OracleCard>& cards, bool keepShipments)
{
    QString masked;
    qsizetype copied = 0;
    for (const OracleCard& card : cards) {
        if (keepShipments && card.certain && !card.named) {
            // "Tracking Number" after it on its line, only blanks and punctuation between.
            qsizetype p = card.last + 1;
            while (p < text.size() && (text.at(p) == QLatin1Char('\t') ||
                                       text.at(p).category() == QChar::Separator_Space || text.at(p).isPunct()))
                ++p;
            if (QStringView(text).sliced(p).startsWith(QLatin1String("Tracking Number")))
                continue;
        }
        masked += QStringView(text).mid(copied, card.maskFirst - copied);
        for (const Read& r : readText(text.mid(card.maskFirst, card.maskLast - card.maskFirst + 1))) {
            const qsizetype at = card.maskFirst + r.first;
            const QStringView typed = QStringView(text).mid(at, r.last - r.first + 1);
            if (r.reading != OracleReading::Digit) {
                if (!card.certain)
                    masked += typed;
            } else if (at >= card.lastFour && at <= card.last) {
                masked += typed;
            } else {
                masked += QLatin1Char('x');
            }
        }
        copied = card.maskLast + 1;
    }
    return copied == 0 ? text : masked + QStringView(text).mid(copied);
}
