/*
 * Gives the key control cases short helpers to fill and inspect the database. Keys, employees and
 * assignments go through the program's own save functions, while loans and key groups are inserted
 * directly, so a case can set up any past state. The ids returned by addKey and addEmployee feed
 * assign and addLoan, so those two come first. A helper that fails marks the case as failed but
 * lets it run on.
 */
#pragma once

#include "DbTest.h"

#include <common/Clock.h>
#include <keycontrol/KeyAssignments.h>
#include <keycontrol/KeyLists.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>
#include <QSqlRecord>

// Keys, employees and assignments as the cases need them, on a desk clock the case sets.
class KeyFixture : public DbTest
{
protected:
    void TearDown() override
    {
        // The clock is not part of the fixture object; without this the fixed time would reach the
        // next case.
        Clock::setNow({});
        DbTest::TearDown();
    }

    static void setClock(const char* text)
    {
        const QDateTime moment = QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        // The moment is captured by value, so time stands still until the next call.
        Clock::setNow([moment] { return moment; });
    }

    qint32 addKey(const QString& number, int duration = 8, const QString& unit = QStringLiteral("Hours"),
                  const QString& group = QStringLiteral("Rooms"))
    {
        // The id is 0 because the record is new; the database's id comes back in the result.
        const KeySave save = KeyInsertKey({0, group, number, QStringLiteral("Key ") + number, duration, unit});
        EXPECT_EQ(save.outcome, KeySaveOutcome::Saved) << save.status.error.text().toStdString();
        return save.id;
    }

    qint32 addEmployee(const QString& number, const QString& name = QStringLiteral("Ann Lee"))
    {
        const KeySave save = KeyInsertEmployee({0, name, number, QStringLiteral("Porter")});
        EXPECT_EQ(save.outcome, KeySaveOutcome::Saved) << save.status.error.text().toStdString();
        return save.id;
    }

    // The pick list "KeyGroup" with the groups the cases use.
    void addKeyGroups()
    {
        // Mixed case on purpose: "bar" comes first when case is ignored and last in plain
        // character order.
        for (const char* group : {"Bay", "Rooms", "bar"})
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('KeyGroup', ?)"),
                                  {QLatin1String(group)}));
    }

    void assign(qint32 employeeId, const QList<qint32>& keys) { EXPECT_TRUE(KeySaveAssignments(employeeId, keys)); }

    // A loan as check-out and check-in write it; without 'back' it is still open.
    qint32 addLoan(qint32 employeeId, qint32 keyId, const char* out, const char* due, const char* back = nullptr,
                   int minutes = 0)
    {
        const std::optional<qint64> id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO KeyHistory (KeyEmployeeID, KeyMasterID, KeyStatus, DateTimeOut, DateTimeDue, "
                           "DateTimeBack, MinutesFromDue) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING KeyHistoryID"),
            {employeeId, keyId, back ? QStringLiteral("I") : QStringLiteral("O"), QLatin1String(out),
             QLatin1String(due), back ? QVariant(QLatin1String(back)) : Sql::null(),
             back ? QVariant(minutes) : Sql::null()});
        EXPECT_TRUE(id.has_value());
        return qint32(id.value_or(0));
    }

    qint64 count(const QString& sql, const QVariantList& values = {})
    {
        // A failed query gives -1, so it cannot pass for a count of 0.
        return Sql::scalar(db(), sql, values).value_or(QVariant(-1)).toLongLong();
    }

    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        // Returns the first row only. No row and a failed query both give an empty list, and a
        // null column reads as an empty text.
        QSqlQuery query = Sql::run(db(), sql, values);
        QStringList texts;
        if (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                texts << query.value(i).toString();
        return texts;
    }
};
