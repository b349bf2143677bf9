/*
 * Generates keys, the employees who may borrow them and a loan history, in two stages. The first
 * writes groups, keys, employees and assignments in one transaction and keeps the generated ids in
 * memory; the second walks the period day by day and writes loans in transactions of up to 30
 * days. Keys are passed between the stages as indexes into keys, not as database ids, and each
 * loan picks its key from those allowed to the employee. Loans left open also mark their key as
 * out in KeyMaster.
 */
#include "KeyControlData.h"

#include "Vocabulary.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <toolkit/ToolDatabase.h>

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm");

bool fail(const QSqlError& error)
{
    std::fprintf(stderr, "Key control: %s\n", qPrintable(error.text()));
    return false;
}

// hours is the loan length in hours whatever unit the row shows, so due times need no conversion.
struct GenKey
{
    qint64 id = 0;
    int hours = 8;
};

bool prepare(QSqlQuery& query, const QString& sql)
{
    return query.prepare(sql) || fail(query.lastError());
}

// Binds the values by position, executes and closes the result so that the query can run again. id
// is written only if the statement returns a row, as those with RETURNING do; otherwise it keeps
// its value.
bool run(QSqlQuery& query, const QVariantList& values, qint64* id = nullptr)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return fail(query.lastError());
    if (id && query.next())
        *id = query.value(0).toLongLong();
    query.finish();
    return true;
}

} // namespace

bool GenerateKeyControl(GenContext& context, const KeyControlDataOptions& options)
{
    Tool::say(QStringLiteral("Key control: %1 keys, %2 employees").arg(options.keys).arg(options.employees));
    Random& random = context.random;
    QList<GenKey> keys;
    QList<qint64> employees;
    QList<QList<int>> allowed; // key indexes per employee
    {
        // The enclosing braces end this transaction and its queries before the loan batches open
        // their own.
        Transaction transaction(Db::main());
        QSqlQuery group(transaction.db()), key(transaction.db()), employee(transaction.db()), assign(transaction.db());
        if (!prepare(group, QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('KeyGroup', ?)")) ||
            !prepare(key, QStringLiteral("INSERT INTO KeyMaster (KeyNumber, KeyStatus, KeyGroupName, Description, "
                                         "OutDuration, OutHoursDays, DateTimeOut, DateTimeDue, KeyEmployeeID) "
                                         "VALUES (?, 'I', ?, ?, ?, ?, '', '', 0) RETURNING KeyMasterID")) ||
            !prepare(employee, QStringLiteral("INSERT INTO KeyEmployee (EmployeeName, EmployeeNumber, JobTitle) "
                                              "VALUES (?, ?, ?) RETURNING KeyEmployeeID")) ||
            !prepare(assign, QStringLiteral("INSERT INTO KeyAssignment (KeyEmployeeID, KeyMasterID) VALUES (?, ?)")))
            return false;
        QStringList groups;
        for (int g = 0; g < options.groups; ++g) {
            // Letters run first, then the number: group 0 is Wing A1, 25 is Wing Z1 and 26 is Wing
            // A2.
            groups << QString(QStringLiteral("Wing %1").arg(QChar(u'A' + g % 26)) + QString::number(g / 26 + 1));
            if (!run(group, {groups.last()}))
                return false;
        }
        for (int k = 0; k < options.keys; ++k) {
            const bool days = random.chance(0.2);
            // Kept in hours but stored in the unit shown: a two-day key has hours 48 and is
            // written as 2 Days.
            GenKey made{0, days ? 24 * int(random.between(1, 3)) : int(random.between(2, 12))};
            // Keys are dealt to the groups in turn, so options.groups must be at least 1 when
            // there are keys.
            if (!run(key,
                     {QStringLiteral("K%1").arg(k + 1, 4, 10, QLatin1Char('0')), groups.at(k % groups.size()),
                      QStringLiteral("Room %1 master").arg(100 + k), days ? made.hours / 24 : made.hours,
                      days ? QStringLiteral("Days") : QStringLiteral("Hours")},
                     &made.id))
                return false;
            keys << made;
        }
        const QStringList titles = {QStringLiteral("Porter"), QStringLiteral("Housekeeper"),
                                    QStringLiteral("Engineer"), QStringLiteral("Security"),
                                    QStringLiteral("Concierge")};
        for (int e = 0; e < options.employees; ++e) {
            qint64 id = 0;
            if (!run(employee,
                     {QString(random.pick(FirstNames()) + QLatin1Char(' ') + random.pick(LastNames())),
                      QString::number(1000 + e), random.pick(titles)},
                     &id))
                return false;
            employees << id;
            QSet<int> mine;
            // Ten distinct key indexes per employee; this ends only if there are at least ten
            // keys.
            while (mine.size() < 10)
                mine.insert(int(random.between(0, keys.size() - 1)));
            QList<int> sorted(mine.begin(), mine.end());
            std::sort(sorted.begin(), sorted.end()); // a set's order changes from run to run
            allowed << sorted;
            for (int k : allowed.last())
                if (!run(assign, {id, keys.at(k).id}))
                    return false;
        }
        if (!transaction.commit())
            return fail(transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
    }

    const QDate first = context.today.addYears(-context.years);
    // Both ends count, so the last day of the loop is today itself.
    const qint64 days = first.daysTo(context.today) + 1;
    Progress progress(QStringLiteral("loans"), days * options.loansPerDay);
    QSet<int> out; // keys still out at the end
    qint64 made = 0;
    for (qint64 from = 0; from < days; from += 30) {
        Transaction transaction(Db::main());
        QSqlQuery loan(transaction.db()), lend(transaction.db());
        if (!prepare(loan, QStringLiteral("INSERT INTO KeyHistory (KeyEmployeeID, KeyMasterID, KeyStatus, "
                                          "DateTimeOut, DateTimeDue, DateTimeBack, MinutesFromDue) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)")) ||
            !prepare(lend, QStringLiteral("UPDATE KeyMaster SET KeyStatus = 'O', KeyEmployeeID = ?, DateTimeOut = ?, "
                                          "DateTimeDue = ? WHERE KeyMasterID = ?")))
            return false;
        for (qint64 d = from; d < qMin(days, from + 30); ++d) {
            const QDate day = first.addDays(d);
            // True for today and the two days before it.
            const bool lastDays = day.daysTo(context.today) < 3;
            for (int n = 0; n < options.loansPerDay; ++n) {
                const int who = int(random.between(0, employees.size() - 1));
                const int k = random.pick(allowed.at(who));
                const QDateTime leaves(day, QTime(int(random.between(6, 22)), int(random.between(0, 59))));
                const QDateTime due = leaves.addSecs(qint64(keys.at(k).hours) * 3600);
                // A key is left open by at most one loan, so the lend update below runs at most
                // once for it. The chance is drawn only when the other conditions hold.
                const bool stillOut = lastDays && !out.contains(k) && random.chance(0.05);
                QVariant back = Sql::null();
                QVariant minutes = Sql::null();
                if (!stillOut) {
                    // Negative means early: -30 gives a return half an hour before due. The
                    // shortest loan is 2 hours, so even 90 minutes early is 30 minutes after the
                    // key left. Open loans keep NULL in both columns.
                    const qint64 late = random.between(-90, 60);
                    back = due.addSecs(late * 60).toString(kTimeFormat);
                    minutes = late;
                }
                if (!run(loan, {employees.at(who), keys.at(k).id, stillOut ? QStringLiteral("O") : QStringLiteral("I"),
                                leaves.toString(kTimeFormat), due.toString(kTimeFormat), back, minutes}))
                    return false;
                if (stillOut) {
                    out.insert(k);
                    // KeyMaster gets the same employee and times as the history row, in the same
                    // transaction, so the two agree on this open loan.
                    if (!run(lend, {employees.at(who), leaves.toString(kTimeFormat), due.toString(kTimeFormat),
                                    keys.at(k).id}))
                        return false;
                }
                progress.step(++made);
            }
        }
        if (!transaction.commit())
            return fail(transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
    }
    progress.finish();
    return true;
}
