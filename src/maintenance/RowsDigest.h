#pragma once

#include <platform/db/TableRows.h>

#include <QString>

// A table's count and checksum, the same whichever engine holds its rows and in whatever order they
// are read: each row's values in one form of their own (a number by its value, a text by its bytes,
// NULL apart from an empty text) hashed, and the rows' hashes added up.
class RowsDigest
{
public:
    void add(const QList<TableValue>& row);

    qint64 rows() const { return m_rows; }
    quint64 sum() const { return m_sum; }
    // The checksum as sixteen hexadecimal digits.
    QString sumText() const;

    friend bool operator==(const RowsDigest&, const RowsDigest&) = default;

private:
    qint64 m_rows = 0;
    quint64 m_sum = 0;
};
