#include "SecurityAudit.h"

#include <common/ActivityLog.h>
#include <common/BatchLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RemovedCopies.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/FailedLogonRows.h>
#include <startup/LogonRecords.h>
#include <startup/TryLimits.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm");

const QString kCardViewColumns = QStringLiteral("SELECT LastName, FirstName, LogDateTime, Zedodidur, Workstation, "
                                                "Reason, Viewed ");
const QString kCardViewOrder = QStringLiteral(" ORDER BY LastName, FirstName, LogDateTime DESC");
const QString kProfileViews = QStringLiteral("FROM ProfileCCV C INNER JOIN Profile P ON C.ProfileID = P.ProfileID");
const QString kLogbookViews =
    QStringLiteral("FROM LogbookCCV C INNER JOIN Logbook P ON C.LogbookID = P.LogID WHERE C.MsgSource = 'L'");

struct CardSource
{
    const char* procedure;
    const char* logName;
};

CardSource cardSource(CardViewSource source)
{
    switch (source) {
    case CardViewSource::Profile:
        return {"GetCCVComplete", "Profile"};
    case CardViewSource::Logbook:
        return {"GetCCVLComplete", "Logbook"};
    case CardViewSource::LostAndFound:
        break;
    }
    return {"GetCCVFComplete", "Lost and Found"};
}

QString scopeText(AuditScope scope)
{
    switch (scope) {
    case AuditScope::Good:
        return QStringLiteral("Good");
    case AuditScope::Bad:
        return QStringLiteral("Bad");
    case AuditScope::All:
        break;
    }
    return QStringLiteral("All");
}

void showError(const QString& procedure, const QSqlError& error)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
}

// NULL as empty text (the drivers differ in what text a NULL number gives).
QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

void writeAudit(const QString& action)
{
    WriteActivityLog(AuditLine(action));
}

// A row as the texts of the named columns (NULL as empty text); unsuccessful when 'failedColumn'
// holds 'failedWhen'.
std::function<std::optional<AuditRow>(const QSqlQuery&)> namedCells(const QStringList& columns,
                                                                    const QString& failedColumn = QString(),
                                                                    const QString& failedWhen = QString())
{
    return [columns, failedColumn, failedWhen](const QSqlQuery& query) {
        AuditRow row;
        for (const QString& column : columns)
            row.cells << (column.isEmpty() ? QString() : text(query.value(column)));
        if (!failedColumn.isEmpty())
            row.unsuccessful = query.value(failedColumn).toString() == failedWhen;
        return std::optional<AuditRow>(std::move(row));
    };
}

// The whole list on the desk's connection; nothing after the error box.
std::optional<QList<AuditRow>> readWhole(const AuditList& list)
{
    QList<AuditRow> rows;
    QSqlError error;
    if (!ReadListAtOnce(list.reading, 0, rows, &error)) {
        ShowAuditError(list, error);
        return std::nullopt;
    }
    return rows;
}

} // namespace

AuditScope AuditScopeFromText(const QString& text)
{
    if (text.compare(QLatin1String("Good"), Qt::CaseInsensitive) == 0)
        return AuditScope::Good;
    if (text.compare(QLatin1String("Bad"), Qt::CaseInsensitive) == 0)
        return AuditScope::Bad;
    return AuditScope::All;
}

std::optional<QList<AuditRow>> GetCardViews(CardViewSource source, AuditScope scope)
{
    return readWhole(CardViewsList(source, scope));
}

std::optional<QList<AuditRow>> GetLogonAttempts(AuditScope scope)
{
    return readWhole(LogonAttemptsList(scope));
}

std::optional<QList<AuditRow>> GetSuspiciousActivity()
{
    return readWhole(SuspiciousActivityList());
}

AuditList CardViewsList(CardViewSource source, AuditScope scope)
{
    const CardSource names = cardSource(source);
    AuditList list;
    list.procedure = QString::fromLatin1(names.procedure);
    list.reading.db = Db::main();
    // The lost-and-found items are not kept in this database yet: their views list nothing.
    if (source == CardViewSource::LostAndFound) {
        list.reading.read = NoRows<AuditRow>();
    } else {
        QString sql = kCardViewColumns + (source == CardViewSource::Profile ? kProfileViews : kLogbookViews);
        if (scope != AuditScope::All)
            sql += (source == CardViewSource::Profile ? QStringLiteral(" WHERE") : QStringLiteral(" AND")) +
                   QStringLiteral(" C.Viewed = ?");
        list.reading.read = StatementRows<AuditRow>(
            sql + kCardViewOrder,
            scope == AuditScope::All ? QVariantList{} : QVariantList{scope == AuditScope::Good},
            [](const QSqlQuery& query) {
                return std::optional<AuditRow>(
                    {{text(query.value(0)) + QStringLiteral(", ") + text(query.value(1)), text(query.value(2)),
                      text(query.value(3)), text(query.value(4)), text(query.value(5))},
                     Sql::isNull(query.value(6)) || query.value(6).toInt() == 0});
            });
    }
    writeAudit(QStringLiteral(" Viewed the ") + QString::fromLatin1(names.logName) +
               QStringLiteral(" Credit Card viewing log for with the scope of (") + scopeText(scope) +
               QStringLiteral(")"));
    return list;
}

AuditList LogonAttemptsList(AuditScope scope)
{
    QString sql = QStringLiteral("SELECT Workstation, LogDateTime, LogonName, Password, MsgSource FROM FailedLogOns");
    QVariantList params;
    if (scope != AuditScope::All) {
        sql += QStringLiteral(" WHERE MsgSource = ?");
        params << (scope == AuditScope::Good ? QStringLiteral("S") : QStringLiteral("U"));
    }
    AuditList list;
    list.procedure = QStringLiteral("GetFailedLogons");
    list.reading.db = Db::main();
    list.reading.read = StatementRows<AuditRow>(
        sql + QStringLiteral(" ORDER BY LogDateTime DESC"), params,
        namedCells({QStringLiteral("Workstation"), QStringLiteral("LogDateTime"), QStringLiteral("LogonName"),
                    QStringLiteral("Password")},
                   QStringLiteral("MsgSource"), QStringLiteral("U")));
    return list;
}

AuditList SuspiciousActivityList()
{
    AuditList list;
    list.procedure = QStringLiteral("GetSuspiciousActivity");
    list.reading.db = Db::main();
    list.reading.read = StatementRows<AuditRow>(
        QStringLiteral("SELECT QRMName, DateTimeSA, Zedodidur, Workstation, QRModule, FieldSA, DataSA, RecordID, "
                       "SuspiciousID FROM Suspicious ORDER BY DateTimeSA DESC"),
        {},
        namedCells({QStringLiteral("QRMName"), QStringLiteral("DateTimeSA"), QStringLiteral("Zedodidur"),
                    QStringLiteral("Workstation"), QStringLiteral("QRModule"), QStringLiteral("FieldSA"),
                    QStringLiteral("DataSA"), QString(), QStringLiteral("RecordID"), QStringLiteral("SuspiciousID")}));
    return list;
}

void ShowAuditError(const AuditList& list, const QSqlError& error)
{
    showError(list.procedure, error);
}

bool DeleteAuditEntries(AuditLog log, const QString& dayText)
{
    struct Purge
    {
        const char* procedure;
        const char* logName;
        QString table;
        QString sql;
    };
    static const Purge purges[] = {
        // A lock row stays while it still locks: its account ("L"), or what a limit of typed tries locks
        // (the sources of TryLockSources, bound in their order).
        {"DeleteFailedLogons", "Failed Logon", QStringLiteral("FailedLogOns"),
         QStringLiteral("DELETE FROM FailedLogOns WHERE LogDateTime < ? AND NOT (COALESCE(MsgSource, '') IN "
                        "('L', ?, ?, ?) AND ") +
             FailedLogonRows::kWithinCondition + QLatin1Char(')')},
        {"DeleteCCViews", "Profile Credit Card viewing", QStringLiteral("ProfileCCV"),
         QStringLiteral("DELETE FROM ProfileCCV WHERE LogDateTime < ?")},
        {"DeleteCCLViews", "Logbook Credit Card viewing", QStringLiteral("LogbookCCV"),
         QStringLiteral("DELETE FROM LogbookCCV WHERE LogDateTime < ?")},
        {"DeleteSuspicious", "Suspicious Activity", QStringLiteral("Suspicious"),
         QStringLiteral("DELETE FROM Suspicious WHERE DateTimeSA < ?")},
    };
    const Purge& purge = purges[int(log)];
    const QString procedure = QString::fromLatin1(purge.procedure);
    bool isNumber = false;
    const qint64 days = dayText.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        Prompt::errorBoxOccurredAt(13, procedure, kModule, QStringLiteral("Type mismatch"));
        return false;
    }
    const QDateTime now = Clock::now();
    QVariantList params{now.addDays(-days).toString(kStampFormat)};
    if (log == AuditLog::LogonAttempts) {
        for (const QString& source : TryLockSources())
            params << source;
        // Whether a lock still locks is the shared clock's to say, as for the logons it refuses.
        QSqlError error;
        const std::optional<QDateTime> shared = FailedLogonRows::sharedNow(Db::main(), &error);
        if (!shared) {
            showError(procedure, error);
            return false;
        }
        params << FailedLogonRows::withinValues(*shared, kAdministratorLockMinutes);
    }
    const QString what = QString::fromLatin1(purge.logName) +
                         QStringLiteral(" log for where the entries are more than ") + dayText.trimmed() +
                         QStringLiteral(" days old");
    BatchLines lines =
        AuditBatchLines(QStringLiteral(" Deleting items from the "), QStringLiteral(" Deleted items from the "), what);
    // The outcome line keeps the wording the audit pages have always written, full stop included.
    lines.committed = AuditLine(QStringLiteral(" Deleted items from the ") + what + QLatin1Char('.'));
    QSqlError error;
    {
        Transaction transaction(Db::main());
        if (!transaction.isActive() || !Sql::exec(transaction.db(), purge.sql, params, &error) ||
            !CommitBetweenLines(lines, transaction, &error)) {
            const QSqlError failure = error.isValid() ? error : Db::main().lastError();
            transaction.rollback();
            showError(procedure, failure);
            return false;
        }
    }
    // The names typed, the cards let through and the reasons given leave no copy behind them.
    if (!RemovedCopies::wipeAfterPurge(Db::main(), {purge.table}, &error)) {
        showError(procedure, error);
        return false;
    }
    return true;
}
