/*
 * Reads the recorded attempts to reveal one stored card with a single query and turns each row
 * into a CardViewRecord.
 */
#include "CardViewHistory.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

// Attempts of one minute keep the order they were made in.
const QString kSelect = QStringLiteral("SELECT LogDateTime, Zedodidur, Workstation, Reason, Viewed FROM ProfileCCV "
                                       "WHERE ProfileID = ? AND ProfileCCID = ? ORDER BY LogDateTime DESC, "
                                       "ProfileCCVID DESC");

} // namespace

std::optional<QList<CardViewRecord>> GetCCVHistory(qint32 profileId, qint32 profileCCId)
{
    QSqlQuery query = Sql::run(Db::main(), kSelect, {profileId, profileCCId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetCCVHistory"),
                                   QStringLiteral("Module modDatabase"), query.lastError().text());
        // No value means that the read failed and the user has been told, while an empty list
        // means that no attempt is recorded.
        return std::nullopt;
    }
    QList<CardViewRecord> records;
    // A null Viewed counts as not viewed, just as 0 does.
    while (query.next())
        records.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), !Sql::isNull(query.value(4)) && query.value(4).toInt() != 0});
    return records;
}
