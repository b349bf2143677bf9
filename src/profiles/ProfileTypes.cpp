#include "ProfileTypes.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

namespace {

const QString kSelect = QStringLiteral("SELECT PreferenceType, SequenceNo, PublicPrivate, EntryHint FROM ProfileTS");
const QString kByName = kSelect + QStringLiteral(" ORDER BY PreferenceType");
const QString kBySequence = kSelect + QStringLiteral(" ORDER BY SequenceNo, PreferenceType");

} // namespace

std::optional<QList<ProfileTypeEntry>> GetProfileTypes(bool allIndicators, bool otherColumns, bool orderByName)
{
    QList<ProfileTypeEntry> entries;
    if (allIndicators)
        entries.append({QStringLiteral("*All Indicators"), 0});
    if (otherColumns) {
        for (const QString& entry : {QStringLiteral("*Business Email"), QStringLiteral("*Group Name"),
                                     QStringLiteral("*Job/Title"), QStringLiteral("*Last Contacted")})
            entries.append({entry, QVariant()});
    }
    QSqlQuery query = Sql::run(Db::main(), orderByName ? kByName : kBySequence);
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileTypes"),
                                   QStringLiteral("Module modDatabase"), query.lastError().text());
        return std::nullopt;
    }
    while (query.next()) {
        if (query.value(2).toInt() != 0 && !gAuthorized)
            continue;
        entries.append({query.value(0).toString(), query.value(1).toInt(), query.value(3).toString()});
    }
    return entries;
}
