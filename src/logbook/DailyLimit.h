#pragma once

#include <QDate>
#include <QSqlError>
#include <QString>

#include <optional>

// The daily maximum of entries of a category (LogType.DayLogs; 0 = none). It only warns:
// the choice of category and date and the save go on.

// Live entries of the category on the reference date (the archive does not count);
// nothing when the count failed.
std::optional<qint32> CountDailyEntries(const QString& category, const QDate& referDate, QSqlError* error = nullptr);

// The warning to show when the maximum is already reached. Nothing when no category is
// chosen, the date text is not a valid date, the category has no maximum or fewer entries;
// nothing either when the count failed, after its error box.
std::optional<QString> DailyLimitWarning(const QString& category, const QString& referDate);
