#include "GuestListCount.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kCount = QStringLiteral(
    "SELECT COUNT(*) FROM Contact WHERE KeywordSet LIKE ? AND Commissionable = ? AND CommissionType = ?");
const QString kCountInCity = kCount + QStringLiteral(" AND City = ?");
const QString kCountInArea = kCount + QStringLiteral(" AND DocumentLink = ?");

} // namespace

qint32 CountGuestListContacts(const QString& keyword, int languageId, const QString& city, bool byArea)
{
    QVariantList values{QVariant(QStringLiteral("%") + keyword + QStringLiteral("%")), QVariant(true),
                        QVariant(QString::number(languageId))};
    const QString* sql = &kCount;
    if (!city.isEmpty()) {
        values << city;
        sql = byArea ? &kCountInArea : &kCountInCity;
    }
    const auto count = Sql::scalar(Db::mainOrCommon(gCommonContacts), *sql, values);
    return count ? count->toInt() : 0;
}
