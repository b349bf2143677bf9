#pragma once

#include <platform/db/Sql.h>

#include <QSqlDatabase>

#include <gtest/gtest.h>

// Adds a contact type row as the database holds it; its TypeID.
inline qint32 AddContactType(const QSqlDatabase& db, const char* name, int sequence, const char* kind = "T")
{
    const auto id = Sql::insertId(db,
                                  QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) "
                                                 "VALUES (?, ?, ?) RETURNING TypeID"),
                                  {QLatin1String(name), sequence, QLatin1String(kind)});
    EXPECT_TRUE(id);
    return static_cast<qint32>(id.value_or(0));
}
