#include "CardFinder.h"

#include "CardContext.h"
#include "CardDigits.h"
#include "CardIssuers.h"

#include <QList>

#include <array>

namespace {

constexpr int kShortestOfIssuer = 14;
constexpr int kShortest = 13;
constexpr int kLongest = 19;
// The fewest digits in each group of an issuer's card but its last, and the sizes of a card's groups.
constexpr int kFewestInInnerGroup = 3;
constexpr int kFewestInCardGroup = 4;
constexpr int kMostInCardGroup = 6;
// How far the search goes between two reports of where it stands: well within a cache.
constexpr qsizetype kPassedStep = 32 * 1024;

// The check digit's test; a number of zeros only is no card.
bool passesLuhn(const std::array<quint8, kLongest>& digits, int length)
{
    int sum = 0;
    bool doubled = false;
    bool zeros = true;
    for (int i = length - 1; i >= 0; --i) {
        int digit = digits[size_t(i)];
        zeros = zeros && digit == 0;
        if (doubled)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0 && !zeros;
}

// Whether the number is in an issuer's range of its length.
bool ofIssuer(const std::array<quint8, kLongest>& digits, int length)
{
    const int firstFour = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const quint32 lengths = CardLengthsOf(firstFour);
    if (!(lengths & kLengthsNeedMoreDigits))
        return lengths & (quint32(1) << length);
    int firstEight = 0;
    for (size_t i = 0; i < 8; ++i)
        firstEight = firstEight * 10 + digits[i];
    return CardLengthsOfIin(firstEight) & (quint32(1) << length);
}

struct Candidate
{
    qsizetype firstGroup = 0; // run index of its first group
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype lastFour = 0;
    std::array<quint8, kLongest> digits{};
    int length = 0;
    bool issuer = false;

    // Which of two cards of a cluster is shown by its last four digits: an issuer's, then the one
    // that begins first, then the longer.
    bool before(const Candidate& other) const
    {
        if (issuer != other.issuer)
            return issuer;
        if (firstGroup != other.firstGroup)
            return firstGroup < other.firstGroup;
        return length > other.length;
    }
};

// The search of one run of digits: its groups are read one by one, and each stretch of whole groups
// that ends at a group just read is tried. Only the last groups and digits a card can still reach
// are kept, so a run of any length costs this much a digit.
class RunSearch
{
public:
    // 'chars' holds the stretch searched with its digits written "0" to "9", at 'shift' units
    // before where 'text' has them: the words and account numbers around a run are read there.
    RunSearch(const char16_t* chars, qsizetype size, QStringView text, qsizetype shift, bool wholeRunsOnly)
        : m_chars(chars), m_size(size), m_text(text), m_shift(shift), m_wholeRunsOnly(wholeRunsOnly)
    {
    }

    // Reads the run whose first digit stands at 'first'; answers where the reading stopped (the
    // character that parts the run, or the end of the text).
    qsizetype search(qsizetype first);

    struct Cluster
    {
        qsizetype lastGroup = 0;
        qsizetype first = 0; // position of its first digit
        qsizetype last = 0;  // position of its last digit's last unit
        Candidate chosen;
        int cards = 0;
    };
    // The cards of the run last read: clusters of cards that share a group, in the order of the text.
    const QList<Cluster>& clusters() const { return m_clusters; }
    CardInText cardOf(const Cluster& cluster);

private:
    static constexpr qsizetype kRing = 32; // a power of two above the longest card
    static size_t slot(qsizetype index) { return size_t(index & (kRing - 1)); }

    void groupEnded(bool runEnds);
    bool wordBefore();
    bool inBankAccount(qsizetype first, qsizetype last);
    void add(const Candidate& card, qsizetype lastGroup);

    const char16_t* m_chars;
    qsizetype m_size;
    QStringView m_text;
    qsizetype m_shift;
    bool m_wholeRunsOnly;

    // The last digits of the run (by index modulo kRing): value, position and last unit. Each is
    // written before it is read, so none is cleared for a stretch that holds no long run.
    std::array<quint8, kRing> m_digit;
    std::array<qsizetype, kRing> m_position;
    std::array<qsizetype, kRing> m_lastUnit;
    qsizetype m_digits = 0;
    // The last groups of the run: the index of the first digit of each.
    std::array<qsizetype, kRing> m_groupFirst;
    qsizetype m_groups = 0;

    qsizetype m_runFirst = 0;
    QList<Cluster> m_clusters;
    // What stands around the run, read once when first asked (-1: not yet).
    int m_wordBefore = -1;
    std::optional<TextSpan> m_account;
};

qsizetype RunSearch::search(qsizetype first)
{
    m_runFirst = first;
    m_clusters.clear();
    m_digits = m_groups = 0;
    m_wordBefore = -1;
    m_account.reset();
    int joiners = 0;
    int lineEnds = 0;
    bool inGroup = false;
    qsizetype p = first;
    while (p < m_size) {
        const CardCharacter c = ReadCardCharacter(m_chars, p, m_size);
        if (c.reading == CardReading::Digit) {
            if (!inGroup) {
                if (m_groups > 0)
                    groupEnded(false);
                m_groupFirst[slot(m_groups++)] = m_digits;
                inGroup = true;
                joiners = lineEnds = 0;
            }
            // The digits written "0" to "9" from here are read at once; of a long group only the
            // last that a card can reach are kept.
            const qsizetype end = SkipDigits(m_chars, p, m_size);
            const qsizetype from = qMax(p, end - kRing);
            m_digits += from - p;
            for (qsizetype q = from; q < end; ++q) {
                const size_t at = slot(m_digits++);
                m_digit[at] = quint8(m_chars[q] - u'0');
                m_position[at] = m_lastUnit[at] = q;
            }
            p = end;
            // In a copy with plain digits, a digit beyond the Basic Multilingual Plane keeps its
            // second unit behind it.
            if (p < m_size && QChar::isLowSurrogate(m_chars[p]))
                m_lastUnit[slot(m_digits - 1)] = p++;
            continue;
        } else if (c.reading == CardReading::Joiner || c.reading == CardReading::LineEnd) {
            inGroup = false;
            lineEnds += c.reading == CardReading::LineEnd ? 1 : 0;
            if (++joiners > kMostJoinersInGap || lineEnds > kMostLineEndsInGap)
                break;
        } else if (c.reading == CardReading::Parting) {
            break;
        }
        p += c.units;
    }
    groupEnded(true);
    return p;
}

// Tries every stretch of whole groups that ends at the group just read.
void RunSearch::groupEnded(bool runEnds)
{
    if (m_wholeRunsOnly && (!runEnds || m_digits > kLongest))
        return;
    const qsizetype last = m_groups - 1;
    const qsizetype end = m_digits; // one past the stretch's last digit
    const qsizetype lastSize = end - m_groupFirst[slot(last)];
    bool innerOfIssuer = true; // every group before the last has kFewestInInnerGroup digits or more
    bool innerOfCard = true;   // every group before the last has a card group's size
    for (qsizetype g = last; g >= 0 && last - g < kLongest; --g) {
        const qsizetype start = m_groupFirst[slot(g)];
        const int length = int(end - start);
        if (length > kLongest)
            break;
        if (g < last) {
            const qsizetype size = m_groupFirst[slot(g + 1)] - start;
            innerOfIssuer = innerOfIssuer && size >= kFewestInInnerGroup;
            innerOfCard = innerOfCard && size >= kFewestInCardGroup && size <= kMostInCardGroup;
        }
        if (length < kShortest || (m_wholeRunsOnly && g > 0))
            continue;
        const bool inCardGroups = g < last && innerOfCard && lastSize <= kMostInCardGroup;
        const bool mayBeOfIssuer = innerOfIssuer && length >= kShortestOfIssuer;
        if (!inCardGroups && !mayBeOfIssuer && g > 0 && !runEnds)
            continue;
        Candidate card;
        card.length = length;
        for (int i = 0; i < length; ++i)
            card.digits[size_t(i)] = m_digit[slot(start + i)];
        if (!passesLuhn(card.digits, length))
            continue;
        card.issuer = mayBeOfIssuer && ofIssuer(card.digits, length);
        if (!card.issuer && !inCardGroups && !(g == 0 && wordBefore()) &&
            !(runEnds && CardWordAfter(m_text, m_shift + m_lastUnit[slot(end - 1)] + 1)))
            continue;
        card.firstGroup = g;
        card.first = m_position[slot(start)];
        card.last = m_lastUnit[slot(end - 1)];
        card.lastFour = m_position[slot(end - 4)];
        if (inBankAccount(card.first, card.last))
            continue;
        add(card, last);
    }
}

bool RunSearch::wordBefore()
{
    if (m_wordBefore < 0)
        m_wordBefore = CardWordBefore(m_text, m_shift + m_runFirst) ? 1 : 0;
    return m_wordBefore == 1;
}

bool RunSearch::inBankAccount(qsizetype first, qsizetype last)
{
    // An account number begins with letters, which part runs: one that holds a digit of the run
    // holds its first.
    if (!m_account)
        m_account = BankAccountAround(m_text, m_shift + m_runFirst);
    return m_account->holds(m_shift + first, m_shift + last);
}

// Cards are met by their last groups: a card shares a group with the clusters before it that end at
// or after its first group.
void RunSearch::add(const Candidate& card, qsizetype lastGroup)
{
    qsizetype k = m_clusters.size();
    while (k > 0 && m_clusters.at(k - 1).lastGroup >= card.firstGroup)
        --k;
    if (k == m_clusters.size()) {
        m_clusters.append(Cluster{lastGroup, card.first, card.last, card, 1});
        return;
    }
    Cluster& joined = m_clusters[k];
    for (qsizetype later = k + 1; later < m_clusters.size(); ++later) {
        const Cluster& cluster = m_clusters.at(later);
        joined.cards += cluster.cards;
        if (cluster.chosen.before(joined.chosen))
            joined.chosen = cluster.chosen;
    }
    m_clusters.resize(k + 1);
    joined.lastGroup = qMax(joined.lastGroup, lastGroup);
    joined.first = qMin(joined.first, card.first);
    joined.last = qMax(joined.last, card.last);
    ++joined.cards;
    if (card.before(joined.chosen))
        joined.chosen = card;
}

CardInText RunSearch::cardOf(const Cluster& cluster)
{
    const Candidate& chosen = cluster.chosen;
    CardInText card;
    card.digits.resize(chosen.length);
    for (int i = 0; i < chosen.length; ++i)
        card.digits[i] = QChar(u'0' + chosen.digits[size_t(i)]);
    card.first = chosen.first;
    card.last = chosen.last;
    card.lastFour = chosen.lastFour;
    card.certain = cluster.cards == 1;
    card.maskFirst = card.certain ? chosen.first : cluster.first;
    card.maskLast = card.certain ? chosen.last : cluster.last;
    card.named = chosen.firstGroup == 0 && wordBefore();
    return card;
}

using Found = std::function<bool(const CardInText&)>;
using Passed = std::function<void(qsizetype)>;

// The search of one stretch without letters of the common scripts, from 'from' in 'plain', which
// holds the stretch with every digit written "0" to "9": the text itself, or a copy of the stretch
// whose positions are 'shift' units before the text's. Answers false once 'found' has.
bool searchStretch(QStringView text, QStringView plain, qsizetype from, qsizetype shift, bool wholeRunsOnly,
                   const Found& found, const Passed& passed, qsizetype& told)
{
    const bool copied = plain.utf16() != text.utf16();
    const char16_t* chars = plain.utf16();
    const qsizetype size = plain.size();
    RunSearch run(chars, size, text, shift, wholeRunsOnly);
    qsizetype p = from;
    while (p < size) {
        if (passed && shift + p - told >= kPassedStep) {
            told = shift + p;
            passed(told);
        }
        p = SkipNonDigits(chars, p, size);
        if (p >= size)
            return true;
        p = run.search(p);
        for (const RunSearch::Cluster& cluster : run.clusters()) {
            CardInText card = run.cardOf(cluster);
            card.first += shift;
            card.last += shift;
            card.lastFour += shift;
            card.maskFirst += shift;
            card.maskLast += shift;
            if (copied) {
                // A digit of two units ends at its second.
                const auto lastUnit = [text](qsizetype q) { return text.at(q).isHighSurrogate() ? q + 1 : q; };
                card.last = lastUnit(card.last);
                card.maskLast = lastUnit(card.maskLast);
            }
            if (!found(card))
                return false;
        }
    }
    return true;
}

} // namespace

void FindCardNumbers(QStringView text, bool wholeRunsOnly, const std::function<bool(const CardInText&)>& found,
                     const std::function<void(qsizetype)>& passed)
{
    // A run never reaches over a letter of a word, and a card needs thirteen digits: only the
    // stretches of thirteen units or more between two letters are searched.
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype told = 0;
    for (qsizetype p = 0; p < size;) {
        qsizetype end = size;
        const qsizetype start = FindStretchWithoutLetters(chars, p, size, kShortest, &end);
        if (start >= size)
            return;
        const QStringView stretch = text.sliced(start, end - start);
        // The run search passes over "0" to "9" quickest: a stretch with digits of other scripts
        // is searched in a copy that has them so, every character at its position.
        const bool searched =
            HasOtherDigits(stretch)
                ? searchStretch(text, WithPlainDigits(stretch), 0, start, wholeRunsOnly, found, passed, told)
                : searchStretch(text, text.first(end), start, 0, wholeRunsOnly, found, passed, told);
        if (!searched)
            return;
        p = end;
    }
}

std::optional<CardInText> FindCardNumber(QStringView text, bool wholeRunsOnly)
{
    std::optional<CardInText> first;
    FindCardNumbers(text, wholeRunsOnly, [&first](const CardInText& card) {
        first = card;
        return false;
    });
    return first;
}
