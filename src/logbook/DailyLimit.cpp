#include "DailyLimit.h"

#include "CategoryStore.h"
#include "StoreErrors.h"

#include <common/TextFormat.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

std::optional<qint32> CountDailyEntries(const QString& category, const QDate& referDate, QSqlError* error)
{
    QSqlError failure;
    const auto count = Sql::scalar(
        Db::main(),
        QStringLiteral("SELECT COUNT(EntryType) AS CountType FROM Logbook WHERE ReferDate = ? AND EntryType = ?"),
        {Vb::dbDate(referDate), category}, &failure);
    if (failure.isValid() || !count) {
        if (error)
            *error = failure.isValid() ? failure
                                       : QSqlError(QString(), QStringLiteral("The connection is not open."),
                                                   QSqlError::ConnectionError);
        return std::nullopt;
    }
    return count->toInt();
}

std::optional<QString> DailyLimitWarning(const QString& category, const QString& referDate)
{
    if (category.isEmpty())
        return std::nullopt;
    const std::optional<QDate> date = Vb::CDate(referDate);
    if (!date)
        return std::nullopt;
    const qint32 maximum = GetLogTypeDayLogs(category);
    if (maximum <= 0)
        return std::nullopt;
    QSqlError error;
    const std::optional<qint32> count = CountDailyEntries(category, *date, &error);
    if (!count) {
        ShowStoreError(error, QStringLiteral("CountDailyEntries"));
        return std::nullopt;
    }
    if (*count < maximum)
        return std::nullopt;
    const QString one = QStringLiteral("entry");
    const QString many = QStringLiteral("entries");
    return QStringLiteral("There are a maximum of ") + CountOf(maximum, one, many) + QStringLiteral(" for ") +
           category + QStringLiteral(" on this date.  We have already logged ") + CountOf(*count, one, many) +
           QLatin1Char('.');
}
