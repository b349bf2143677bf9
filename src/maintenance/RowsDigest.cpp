#include "RowsDigest.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kPrime2 = 0xC2B2AE3D27D4EB4FULL;

// One round of a word into the row's hash: multiply, rotate, multiply, so that each bit of every word
// moves every bit of the hash.
quint64 mixWord(quint64 hash, quint64 word)
{
    hash ^= std::rotl(word * kPrime2, 31) * kPrime1;
    return std::rotl(hash, 27) * kPrime1 + kPrime2;
}

// The last spreading of a row's hash, so that rows differing in one bit add up to far sums.
quint64 finishHash(quint64 hash)
{
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

quint64 mixText(quint64 hash, QByteArrayView text)
{
    hash = mixWord(hash, quint64(text.size()));
    qsizetype at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        quint64 word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = mixWord(hash, word);
    }
    quint64 tail = 0;
    if (at < text.size())
        std::memcpy(&tail, text.data() + at, size_t(text.size() - at));
    return mixWord(hash, tail);
}

} // namespace

void RowsDigest::add(const QList<TableValue>& row)
{
    quint64 hash = kPrime2;
    for (const TableValue& value : row) {
        hash = mixWord(hash, quint64(value.kind));
        switch (value.kind) {
        case TableValue::Kind::Null:
            break;
        case TableValue::Kind::Integer:
            hash = mixWord(hash, quint64(value.integer));
            break;
        case TableValue::Kind::Real:
            // Every NaN is one value to the engines, and so are the two zeros: SQLite keeps -0 as 0.
            hash = mixWord(hash, std::isnan(value.real) ? 0x7FF8000000000000ULL
                                 : value.real == 0.0    ? 0
                                                        : std::bit_cast<quint64>(value.real));
            break;
        case TableValue::Kind::Text:
            hash = mixText(hash, value.text);
            break;
        }
    }
    ++m_rows;
    m_sum += finishHash(hash);
}

QString RowsDigest::sumText() const
{
    return QStringLiteral("%1").arg(m_sum, 16, 16, QLatin1Char('0')).toUpper();
}
