/*
 * Keeps request parameters in the order they were added, with repeated names side by side, and
 * lets both readers share one bounds check.
 */
#include "NameValuePairs.h"

#include <stdexcept>

void NameValuePairs::Add(const QString& Name, const QString& Value)
{
    m_pairs.append({Name, Value});
}

qint16 NameValuePairs::Count() const
{
    if (m_pairs.isEmpty())
        throw std::out_of_range("Subscript out of range");
    return static_cast<qint16>(m_pairs.size() - 1);
}

const QPair<QString, QString>& NameValuePairs::at(qint16 index) const
{
    // QList::at only asserts its range, so this test makes the exception certain.
    if (index < 0 || index >= m_pairs.size())
        throw std::out_of_range("Subscript out of range");
    return m_pairs.at(index);
}

QString NameValuePairs::Name(qint16 Index) const
{
    return at(Index).first;
}

QString NameValuePairs::Value(qint16 Index) const
{
    return at(Index).second;
}
