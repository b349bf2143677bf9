#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The ordered parameters of one booking-service request. Count answers the index of the last
// pair (three pairs answer 2); Count of an empty list and an index outside the list throw
// std::out_of_range.
class NameValuePairs
{
public:
    void Add(const QString& Name, const QString& Value);
    qint16 Count() const;
    QString Name(qint16 Index) const;
    QString Value(qint16 Index) const;
    bool isEmpty() const { return m_pairs.isEmpty(); }

private:
    const QPair<QString, QString>& at(qint16 index) const;

    QList<QPair<QString, QString>> m_pairs;
};
