#pragma once

#include <platform/db/Sql.h>

#include <QSqlDatabase>
#include <QString>

#include <gtest/gtest.h>

// Takes a table away for the life of the guard, so the step that writes it fails.
class MissingTable
{
public:
    MissingTable(QSqlDatabase db, QString table) : m_db(std::move(db)), m_table(std::move(table))
    {
        EXPECT_TRUE(Sql::exec(m_db, QStringLiteral("ALTER TABLE ") + m_table + QStringLiteral(" RENAME TO ") + m_table +
                                        QStringLiteral("Away")));
    }
    ~MissingTable()
    {
        EXPECT_TRUE(
            Sql::exec(m_db, QStringLiteral("ALTER TABLE ") + m_table + QStringLiteral("Away RENAME TO ") + m_table));
    }
    MissingTable(const MissingTable&) = delete;
    MissingTable& operator=(const MissingTable&) = delete;

private:
    QSqlDatabase m_db;
    QString m_table;
};
