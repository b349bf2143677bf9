#include "CategoryGrants.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

bool holdsGrant(const QString& type, const QString& category)
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ?"),
                 {gConciergeID, type});
    if (query.lastError().isValid())
        return false;
    const QString wanted = category.trimmed().toCaseFolded();
    while (query.next()) {
        if (query.value(0).toString().trimmed().toCaseFolded() == wanted)
            return true;
    }
    return false;
}

} // namespace

bool GetCategoryByR(const QString& category)
{
    return holdsGrant(QStringLiteral("R"), category);
}
