/*
 * Reads a guest's logbook entries, live or archived, and turns each record into a row ready for
 * display, with its date as text and its status as a colour. ProfileLogbookReading describes the
 * statement and the row conversion; GetProfileLB carries that same reading out at once, so both
 * ways give the same list. Errors end in one shared box.
 */
#include "ProfileLogbookList.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The row conversion reads these columns by position, 0 to 6, so a change of order here must be
// made there too. The table name is set between this text and the condition, which begins with its
// alias L.
const QString kColumns = QStringLiteral("SELECT L.LogID, L.ReferDate, L.EntryType, G.GroupName, L.Cancelled, "
                                        "L.Pending, L.Complete FROM ");
// The left join keeps entries that have no group. LogID settles the order of entries with the same
// refer date.
const QString kCondition = QStringLiteral(" L LEFT JOIN GroupName G ON G.GroupID = L.GroupID WHERE L.ProfileID = ? "
                                          "ORDER BY L.ReferDate DESC, L.LogID DESC");

// The number the option's text begins with (its first ten characters); -1 when it holds none.
qint32 optionColor(const QString& option)
{
    // The text is cut before the test, so "65535" gives 65535 and nothing after the tenth
    // character counts.
    const QString value = GetStringValue(option).left(10);
    return Vb::IsNumeric(value) ? Vb::CLng(Vb::toNumber(value)) : -1;
}

QString text(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

std::optional<QList<ProfileLogbookRow>> GetProfileLB(qint32 profileId, LogSource source)
{
    const ListReading<ProfileLogbookRow> reading = ProfileLogbookReading(profileId, source);
    QList<ProfileLogbookRow> rows;
    QSqlError error;
    // An empty list means a guest without entries; a failed reading shows the box and returns no
    // list at all.
    if (!ReadListAtOnce(reading, 0, rows, &error)) {
        ShowProfileLogbookError(error);
        return std::nullopt;
    }
    return rows;
}

ListReading<ProfileLogbookRow> ProfileLogbookReading(qint32 profileId, LogSource source)
{
    // A table name cannot be a bound value, so it is chosen from two fixed texts; only the profile
    // id is bound.
    const QString table = source == LogSource::Current ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch");
    // The options first, on the desk's connection: a reading beside has only its own.
    const qint32 cancelled = optionColor(QStringLiteral("ColorCancel"));
    const qint32 pending = optionColor(QStringLiteral("ColorPending"));
    const qint32 complete = optionColor(QStringLiteral("ColorComplete"));
    const qint32 incomplete = optionColor(QStringLiteral("ColorIncomplete"));
    ListReading<ProfileLogbookRow> reading;
    reading.db = Db::main();
    // The colours are captured by value because the conversion can run after this function has
    // returned.
    reading.read = StatementRows<ProfileLogbookRow>(
        kColumns + table + kCondition, {profileId},
        [cancelled, pending, complete, incomplete](const QSqlQuery& query) -> std::optional<ProfileLogbookRow> {
            ProfileLogbookRow row;
            row.logId = query.value(0).toInt();
            row.referDate = Vb::Format(text(query, 1), QStringLiteral("Short Date"));
            row.entryType = text(query, 2);
            row.groupName = text(query, 3);
            // The first flag set wins, so an entry both cancelled and complete gets the cancel
            // colour. A NULL flag reads as false and falls through to the next test.
            if (query.value(4).toBool())
                row.backColor = cancelled;
            else if (query.value(5).toBool())
                row.backColor = pending;
            else if (query.value(6).toBool())
                row.backColor = complete;
            else
                row.backColor = incomplete;
            return row;
        });
    return reading;
}

void ShowProfileLogbookError(const QSqlError& error)
{
    // The box names GetProfileLB whichever way the list was read.
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("GetProfileLB"),
                               QStringLiteral("Module modDatabase"), error.text());
}
