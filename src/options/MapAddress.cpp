#include "MapAddress.h"

#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

MapAddress GetPropertyAddress()
{
    return {GetStringValue(QStringLiteral("MapName")), GetStringValue(QStringLiteral("MapAddress")),
            GetStringValue(QStringLiteral("MapCity")), GetStringValue(QStringLiteral("MapState")),
            GetStringValue(QStringLiteral("MapPostalCode"))};
}

bool UpdateMapName(const MapAddress& address)
{
    const std::pair<const char*, QString> texts[] = {
        {"MapName", address.name},   {"MapAddress", address.address},       {"MapCity", address.city},
        {"MapState", address.state}, {"MapPostalCode", address.postalCode},
    };
    ChangeSteps change(Db::main());
    change.step(QStringLiteral("UpdateMapName"),
                [&](Transaction& transaction, QSqlError* error) {
                    for (const auto& [name, value] : texts) {
                        if (!Sql::exec(transaction.db(),
                                       QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                                       {value, QLatin1String(name)}, error))
                            return false;
                    }
                    return true;
                }) &&
        change.commit();
    if (!change.failed())
        return true;
    Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), change.failedProcedure(),
                               QStringLiteral("Module modDatabase"), change.error().text());
    return false;
}
