#include "CardFinder.h"

#include "CardContext.h"
#include "CardDigits.h"
#include "CardIssuers.h"

#include <QList>

#include <array>
#include <limits>
#include <span>

namespace {

// An issuer's card has 14 digits or more (a 13-digit Visa number is too like other numbers); one
// that only its grouping or a word beside it tells may have 13.
constexpr int kShortest = 14;
constexpr int kShortestTold = 13;
constexpr int kLongest = 19;
// How far the search goes between two reports of where it stands: well within a cache.
constexpr qsizetype kPassedStep = 32 * 1024;
constexpr quint32 kScreenedLengths = ((quint32(1) << (kLongest + 1)) - 1) & ~((quint32(1) << kShortest) - 1);

bool isDigit(char16_t c)
{
    return char16_t(c - u'0') < 10;
}

// The position of the first letter (of any script) at or after 'p', or 'size'.
qsizetype skipToLetter(const char16_t* chars, qsizetype p, qsizetype size)
{
    while (p < size && !IsLetterAt(chars, p, size))
        ++p;
    return p;
}

quint8 doubled(quint8 digit)
{
    return digit * 2 > 9 ? quint8(digit * 2 - 9) : quint8(digit * 2);
}

quint8 addTen(quint8 sum, quint8 digit)
{
    const int total = sum + digit;
    return quint8(total >= 10 ? total - 10 : total);
}

// Whether a number of 'length' digits, whose digit k starts a group when 'groupStart(k)' says so
// (digit 0 always does), is written in the groups cards are printed in: 4-4-4-4, American
// Express's 4-6-5 or 4-4-4-4-3.
template <typename GroupStart> bool inCardGroups(int length, GroupStart groupStart)
{
    // The digits that begin the second and later groups.
    static constexpr int kFifteen[] = {4, 10};
    static constexpr int kSixteen[] = {4, 8, 12};
    static constexpr int kNineteen[] = {4, 8, 12, 16};
    std::span<const int> starts;
    if (length == 15)
        starts = kFifteen;
    else if (length == 16)
        starts = kSixteen;
    else if (length == 19)
        starts = kNineteen;
    else
        return false;
    auto next = starts.begin();
    for (int k = 1; k < length; ++k) {
        const bool begins = next != starts.end() && *next == k;
        next += begins ? 1 : 0;
        if (groupStart(k) != begins)
            return false;
    }
    return true;
}

struct Candidate
{
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype lastFour = 0;
    std::array<char16_t, kLongest> digits{};
    int length = 0;
    bool aligned = false; // starts a group of digits and ends one
    bool issuer = false;  // of an issuer's range and length, not told by its groups or a word alone

    CardInText card() const
    {
        CardInText found;
        found.digits = QString(reinterpret_cast<const QChar*>(digits.data()), length);
        found.first = found.maskFirst = first;
        found.last = found.maskLast = last;
        found.lastFour = lastFour;
        return found;
    }
};

// The search of one run of digits, kept to the last digits a card can still use: a run of any
// length costs this much a digit, and long stretches where no card can stand are passed over.
//
// A stretch of the run is a card when it passes the check digit and is written as one number: its
// digits are one group, or groups of four or more but for its last with the same separator between
// all of them (a card glued to a neighbouring number on either side is one group with it), or the
// stretch is the whole run. Three telephone numbers in a row ("312 555 0143") are none, nor is a
// telephone number with the card after it ("03-4565-4040 5891 3506 1257 8880"). Of such
// stretches, a card is one of an issuer's ranges and lengths, or, whatever its first digits, one
// that starts and ends groups and is written in a card's groups (4-4-4-4, 4-6-5, 4-4-4-4-3), or
// begins the run after a word naming a card, or ends it before one. The digits of a bank account
// number (IBAN) are never a card.
//
// Cards that overlap make one cluster: which of them is the card is not certain, so the cluster,
// from its first digit to its last, is masked but for the last four digits of its chosen card. No
// digit outside every cluster can be a card's, so a telephone number beside them stays. A group
// longer than a card in which a card ends before the group does joins its cluster whole: its digits
// are passed over up to the last that can begin a card reaching beyond it, so a text of nothing
// but digits costs little more than a pass.
class RunSearch
{
public:
    // 'chars' holds the stretch searched with its digits written "0" to "9", at 'shift' units
    // before where 'text' has them: the words and account numbers around a run are read there.
    RunSearch(const char16_t* chars, qsizetype size, QStringView text, qsizetype shift)
        : m_chars(chars), m_size(size), m_text(text), m_shift(shift), m_leadDigits(CardLeadDigits())
    {
    }

    // Searches the run whose first digit stands at 'first'; answers where the run ends (its
    // letter or the end of the text).
    qsizetype search(qsizetype first);

    // The cards of the run last searched: clusters of overlapping cards, in the order of the text.
    struct Cluster
    {
        qsizetype firstIndex = 0; // run index of its first digit
        qsizetype lastIndex = 0;
        qsizetype first = 0; // position of its first digit
        qsizetype last = 0;
        Candidate chosen;
        int cards = 0;
        bool certain() const { return cards == 1 && chosen.aligned; }
    };
    const QList<Cluster>& clusters() const { return m_clusters; }

private:
    static constexpr qsizetype kRing = 32; // a power of two above the longest card
    static size_t slot(qsizetype index) { return size_t(index & (kRing - 1)); }

    void evaluate(qsizetype end, bool groupEnd, bool runEnd);
    bool allows(qsizetype start, int length) const;
    bool writtenAsOneNumber(qsizetype start, qsizetype end) const;
    bool toldWithoutIssuer(qsizetype start, int length, bool runEnd);
    bool inBankAccount(qsizetype start, qsizetype end);
    bool isLeadDigit(char16_t c) const { return (m_leadDigits >> (c - u'0')) & 1; }
    void add(qsizetype start, qsizetype end, bool aligned, bool issuer);
    Cluster& joinFrom(qsizetype index);

    const char16_t* m_chars;
    qsizetype m_size;
    QStringView m_text;
    qsizetype m_shift;
    quint32 m_leadDigits;

    // Per run digit (by index modulo kRing): value, position, whether it starts a group of
    // digits, the card lengths its start allows, and the two running check sums before it
    // (doubling the digits of even or of odd index), modulo 10.
    std::array<quint8, kRing> m_digit{};
    std::array<qsizetype, kRing> m_position{};
    std::array<bool, kRing> m_groupStart{};
    std::array<quint32, kRing> m_lengths{};
    std::array<quint8, kRing> m_sumEven{};
    std::array<quint8, kRing> m_sumOdd{};
    quint8 m_runningEven = 0;
    quint8 m_runningOdd = 0;
    qsizetype m_validFrom = 0; // digits before this index were passed over, not kept
    // The first digit of the last group of fewer than four digits that has ended (-1: none).
    qsizetype m_shortGroupFrom = -1;

    qsizetype m_runFirst = 0;
    qsizetype m_runLast = 0;
    QList<Cluster> m_clusters;
    // What stands around the run, read once when first asked (-1: not yet).
    int m_wordBefore = -1;
    std::optional<TextSpan> m_account;
};

qsizetype RunSearch::search(qsizetype first)
{
    m_runFirst = m_runLast = first;
    m_clusters.clear();
    m_validFrom = 0;
    m_shortGroupFrom = -1;
    m_runningEven = m_runningOdd = 0;
    m_wordBefore = -1;
    m_account.reset();
    qsizetype count = 0; // digits of the run so far
    qsizetype lastLead = -kRing;
    qsizetype groupFrom = 0; // run index of the current group's first digit
    qsizetype groupFromPosition = first;
    bool groupJoined = false; // the current group is long and joined the last cluster whole
    bool separated = true;    // a separator came since the last digit
    qsizetype p = first;
    for (; p < m_size; ++p) {
        const char16_t c = m_chars[p];
        if (!isDigit(c)) {
            if (IsLetterAt(m_chars, p, m_size))
                break;
            // The second unit of a digit beyond the Basic Multilingual Plane (written as "0" to "9"
            // in its first) belongs to that digit.
            if (!QChar::isLowSurrogate(c) || !isDigit(m_chars[p - 1]))
                separated = true;
            continue;
        }
        if (count > m_validFrom)
            evaluate(count - 1, separated, false);
        const quint8 digit = quint8(c - u'0');
        const size_t at = slot(count);
        m_digit[at] = digit;
        m_position[at] = p;
        m_groupStart[at] = separated;
        m_sumEven[at] = m_runningEven;
        m_sumOdd[at] = m_runningOdd;
        if (count % 2 == 0) {
            m_runningEven = addTen(m_runningEven, doubled(digit));
            m_runningOdd = addTen(m_runningOdd, digit);
        } else {
            m_runningEven = addTen(m_runningEven, digit);
            m_runningOdd = addTen(m_runningOdd, doubled(digit));
        }
        if (count - 3 >= m_validFrom) {
            const int firstFour = m_digit[slot(count - 3)] * 1000 + m_digit[slot(count - 2)] * 100 +
                                  m_digit[slot(count - 1)] * 10 + digit;
            m_lengths[slot(count - 3)] = CardLengthsOf(firstFour) & (kScreenedLengths | kLengthsNeedMoreDigits);
        }
        if (separated) {
            if (groupJoined) {
                m_clusters.last().lastIndex = count - 1;
                m_clusters.last().last = m_runLast;
                groupJoined = false;
            }
            if (count > 0 && count - groupFrom < 4)
                m_shortGroupFrom = groupFrom;
            groupFrom = count;
            groupFromPosition = p;
        }
        // A card starts with an issuer's first digit, or, told by its groups or a word, at a group.
        if (isLeadDigit(c) || separated)
            lastLead = count;
        separated = false;
        m_runLast = p;
        ++count;

        // A group longer than a card that a card ends in joins that card's cluster whole: a card
        // ending in it up to the last digit that can still begin one reaching beyond it would only
        // join the cluster too.
        const bool reachesGroup = !m_clusters.isEmpty() && m_clusters.constLast().lastIndex >= groupFrom;
        if (count - groupFrom > kLongest && !groupJoined && reachesGroup) {
            Cluster& cluster = joinFrom(groupFrom);
            cluster.firstIndex = qMin(cluster.firstIndex, groupFrom);
            cluster.first = qMin(cluster.first, groupFromPosition);
            cluster.lastIndex = std::numeric_limits<qsizetype>::max(); // open up to the group's end
            groupJoined = true;
        }
        qsizetype next = p + 1;
        if (groupJoined)
            next = qMax(next, SkipDigits(m_chars, p + 1, m_size) - (kLongest - 1));
        // Without a card's first digit among the last digits, no card can end at any of the next
        // digits up to the next such first digit (but a group a card ended in is followed until
        // it is long enough to join).
        else if (count - 1 - lastLead >= kLongest && !reachesGroup)
            next = SkipDigitsAmong(m_chars, p + 1, m_size, ~m_leadDigits & 0x3FF);
        if (next == p + 1)
            continue;
        count += next - (p + 1);
        m_validFrom = count;
        m_runLast = next - 1;
        p = next - 1;
    }
    if (count > m_validFrom)
        evaluate(count - 1, true, true);
    if (groupJoined) {
        m_clusters.last().lastIndex = count - 1;
        m_clusters.last().last = m_runLast;
    }
    return p;
}

void RunSearch::evaluate(qsizetype end, bool groupEnd, bool runEnd)
{
    const bool evenDoubled = end % 2 == 1; // the check digit is never doubled
    const quint8 after = evenDoubled ? m_runningEven : m_runningOdd;
    for (int length = kLongest; length >= kShortestTold; --length) {
        const qsizetype start = end - length + 1;
        if (start < m_validFrom)
            continue;
        const size_t at = slot(start);
        const bool aligned = groupEnd && m_groupStart[at];
        bool issuer = m_lengths[at] & (quint32(1) << length);
        if (!issuer && !aligned)
            continue;
        const quint8 before = evenDoubled ? m_sumEven[at] : m_sumOdd[at];
        if (after != before)
            continue; // the check sum of the stretch is not a multiple of 10
        // The whole run is a number whatever its groups.
        if (!(runEnd && start == 0) && !writtenAsOneNumber(start, end))
            continue;
        issuer = issuer && allows(start, length);
        if (!issuer && !(aligned && toldWithoutIssuer(start, length, runEnd)))
            continue;
        if (inBankAccount(start, end))
            continue;
        add(start, end, aligned, issuer);
    }
}

// Whether the digits from run index 'start' to 'end' are written as one number: no group of them
// but the last has fewer than four digits, and one separator stands between all their groups.
bool RunSearch::writtenAsOneNumber(qsizetype start, qsizetype end) const
{
    for (qsizetype k = 1; k < 4; ++k) {
        if (m_groupStart[slot(start + k)])
            return false;
    }
    if (m_shortGroupFrom >= start)
        return false;
    QStringView first;
    for (qsizetype k = start + 4; k <= end; ++k) {
        if (!m_groupStart[slot(k)])
            continue;
        qsizetype from = m_position[slot(k - 1)] + 1;
        if (QChar::isLowSurrogate(m_chars[from]))
            ++from; // the second unit of the digit before
        const QStringView separator(m_chars + from, m_position[slot(k)] - from);
        if (first.isNull())
            first = separator;
        else if (separator != first)
            return false;
    }
    return true;
}

// Whether the number of 'length' digits at run index 'start', which starts and ends groups, is a
// card by how it is written or by the word beside it.
bool RunSearch::toldWithoutIssuer(qsizetype start, int length, bool runEnd)
{
    if (inCardGroups(length, [this, start](int k) { return m_groupStart[slot(start + k)]; }))
        return true;
    if (start == 0) {
        if (m_wordBefore < 0)
            m_wordBefore = CardWordBefore(m_text, m_shift + m_runFirst) ? 1 : 0;
        if (m_wordBefore == 1)
            return true;
    }
    return runEnd && CardWordAfter(m_text, m_shift + m_runLast + 1);
}

bool RunSearch::inBankAccount(qsizetype start, qsizetype end)
{
    if (!m_account)
        m_account = BankAccountAround(m_text, m_shift + m_runFirst);
    return m_account->holds(m_shift + m_position[slot(start)], m_shift + m_position[slot(end)]);
}

// Whether the issuer of the number starting at run index 'start' allows the length, where its
// first four digits alone do not tell.
bool RunSearch::allows(qsizetype start, int length) const
{
    if (!(m_lengths[slot(start)] & kLengthsNeedMoreDigits))
        return true;
    int firstEight = 0;
    for (int i = 0; i < 8; ++i)
        firstEight = firstEight * 10 + m_digit[slot(start + i)];
    return CardLengthsOfIin(firstEight) & (quint32(1) << length);
}

// Which of two overlapping cards is shown by its last four digits: one with certain-looking bounds
// before one without, an issuer's before one told by its groups or a word, else the first met.
int preference(const Candidate& card)
{
    return (card.aligned ? 2 : 0) + (card.issuer ? 1 : 0);
}

// Joins the clusters that reach to run index 'index' or beyond into the first of them, the chosen
// card the first met of the highest preference; answers that cluster.
RunSearch::Cluster& RunSearch::joinFrom(qsizetype index)
{
    qsizetype k = m_clusters.size() - 1;
    while (k > 0 && m_clusters.at(k - 1).lastIndex >= index)
        --k;
    Cluster& joined = m_clusters[k];
    for (qsizetype later = k + 1; later < m_clusters.size(); ++later) {
        const Cluster& cluster = m_clusters.at(later);
        joined.lastIndex = qMax(joined.lastIndex, cluster.lastIndex);
        joined.last = qMax(joined.last, cluster.last);
        joined.cards += cluster.cards;
        if (preference(cluster.chosen) > preference(joined.chosen))
            joined.chosen = cluster.chosen;
    }
    m_clusters.resize(k + 1);
    return joined;
}

void RunSearch::add(qsizetype start, qsizetype end, bool aligned, bool issuer)
{
    const int rank = (aligned ? 2 : 0) + (issuer ? 1 : 0);
    // Cards are met by their last digits: a card overlaps the clusters before it that end at or
    // after its first digit.
    Cluster* cluster = nullptr;
    if (!m_clusters.isEmpty() && m_clusters.constLast().lastIndex >= start) {
        cluster = &joinFrom(start);
        cluster->firstIndex = qMin(cluster->firstIndex, start);
        cluster->lastIndex = qMax(cluster->lastIndex, end);
        cluster->first = qMin(cluster->first, m_position[slot(start)]);
        cluster->last = qMax(cluster->last, m_position[slot(end)]);
        ++cluster->cards;
        if (rank <= preference(cluster->chosen))
            return;
    } else {
        cluster = &m_clusters.emplace_back();
        cluster->firstIndex = start;
        cluster->lastIndex = end;
        cluster->first = m_position[slot(start)];
        cluster->last = m_position[slot(end)];
        cluster->cards = 1;
    }
    Candidate& candidate = cluster->chosen;
    candidate.first = m_position[slot(start)];
    candidate.last = m_position[slot(end)];
    candidate.lastFour = m_position[slot(end - 3)];
    candidate.length = int(end - start + 1);
    for (int i = 0; i < candidate.length; ++i)
        candidate.digits[size_t(i)] = char16_t(u'0' + m_digit[slot(start + i)]);
    candidate.aligned = aligned;
    candidate.issuer = issuer;
}

// Tests the run at 'first' as a whole, its digits searched in 'chars', the words and account
// numbers around it read in 'text' at 'shift' units further; answers where it ends.
qsizetype wholeRun(const char16_t* chars, qsizetype size, qsizetype first, QStringView text, qsizetype shift,
                   std::optional<Candidate>* card)
{
    Candidate whole;
    std::array<bool, kLongest> groupStart{};
    bool separated = true;
    qsizetype p = first;
    for (; p < size && !IsLetterAt(chars, p, size); ++p) {
        if (!isDigit(chars[p])) {
            if (!QChar::isLowSurrogate(chars[p]) || !isDigit(chars[p - 1]))
                separated = true;
            continue;
        }
        if (whole.length == kLongest)
            return skipToLetter(chars, p, size);
        if (whole.length == 0)
            whole.first = p;
        groupStart[size_t(whole.length)] = separated;
        separated = false;
        whole.digits[size_t(whole.length++)] = chars[p];
        whole.last = p;
    }
    if (whole.length < kShortestTold)
        return p;
    const QStringView digits(whole.digits.data(), whole.length);
    if (!PassesLuhn(digits))
        return p;
    const bool issuer = whole.length >= kShortest && !CardIssuerOf(digits).isEmpty();
    if (!issuer && !inCardGroups(whole.length, [&groupStart](int k) { return groupStart[size_t(k)]; }) &&
        !CardWordBefore(text, shift + whole.first) && !CardWordAfter(text, shift + whole.last + 1))
        return p;
    if (BankAccountAround(text, shift + whole.first).holds(shift + whole.first, shift + whole.last))
        return p;
    int seen = 0;
    for (qsizetype q = whole.last; q >= whole.first; --q) {
        if (isDigit(chars[q]) && ++seen == 4) {
            whole.lastFour = q;
            break;
        }
    }
    whole.aligned = true;
    *card = whole;
    return p;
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
    const auto report = [&](CardInText card) {
        card.first += shift;
        card.last += shift;
        card.lastFour += shift;
        card.maskFirst += shift;
        card.maskLast += shift;
        if (copied) {
            // A digit of two units ends at its second.
            const auto lastUnit = [text](qsizetype p) { return text.at(p).isHighSurrogate() ? p + 1 : p; };
            card.last = lastUnit(card.last);
            card.maskLast = lastUnit(card.maskLast);
        }
        return found(card);
    };
    const char16_t* chars = plain.utf16();
    const qsizetype size = plain.size();
    RunSearch run(chars, size, text, shift);
    qsizetype p = from;
    while (p < size) {
        if (passed && shift + p - told >= kPassedStep) {
            told = shift + p;
            passed(told);
        }
        p = SkipNonDigits(chars, p, size);
        if (p >= size)
            return true;
        // Runs of 12 digits or fewer never hold a card: most runs end here.
        qsizetype q = p;
        int count = 0;
        for (; q < size && count < kShortestTold; ++q) {
            if (isDigit(chars[q]))
                ++count;
            else if (IsLetterAt(chars, q, size))
                break;
        }
        if (count < kShortestTold) {
            p = q;
            continue;
        }
        if (wholeRunsOnly) {
            std::optional<Candidate> card;
            p = wholeRun(chars, size, p, text, shift, &card);
            if (card && !report(card->card()))
                return false;
            continue;
        }
        p = run.search(p);
        for (const RunSearch::Cluster& cluster : run.clusters()) {
            CardInText card = cluster.chosen.card();
            if (!cluster.certain()) {
                card.maskFirst = cluster.first;
                card.maskLast = cluster.last;
                card.certain = false;
            }
            if (!report(card))
                return false;
        }
    }
    return true;
}

} // namespace

void FindCardNumbers(QStringView text, bool wholeRunsOnly, const std::function<bool(const CardInText&)>& found,
                     const std::function<void(qsizetype)>& passed)
{
    // A run of digits never reaches over a letter, and a card needs thirteen digits: only the
    // stretches of thirteen units or more between two letters are searched.
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype told = 0;
    for (qsizetype p = 0; p < size;) {
        qsizetype end = size;
        const qsizetype start = FindStretchWithoutLetters(chars, p, size, kShortestTold, &end);
        if (start >= size)
            return;
        const QStringView stretch = text.sliced(start, end - start);
        // The run search reads "0" to "9": a stretch with digits of other scripts is searched in
        // a copy that has them so, every character at its position.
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
