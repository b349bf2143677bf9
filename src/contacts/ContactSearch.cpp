#include "ContactSearch.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kSelect = QStringLiteral(
    "SELECT ContactName, NickName, Address, CrossStreets, City, KeywordSet, Proximity, Rating, ContactID, "
    "Affiliation, UpdateDate, State, PostalCode, OTRestaurantID FROM Contact WHERE CommissionType = ?");

QString orderBy(int sortCode)
{
    switch (sortCode) {
    case 11:
        return QStringLiteral(" ORDER BY ContactName");
    case 12:
        return QStringLiteral(" ORDER BY Proximity");
    case 13:
        return QStringLiteral(" ORDER BY KeywordSet");
    case 14:
        return QStringLiteral(" ORDER BY Rating DESC, ContactName");
    case 15:
        return QStringLiteral(" ORDER BY City, ContactName");
    case 16:
        return QStringLiteral(" ORDER BY Address, ContactName");
    case 17:
        return QStringLiteral(" ORDER BY UpdateDate, ContactName");
    default:
        return QStringLiteral(" ORDER BY Ranking, ContactName");
    }
}

} // namespace

qint32 GetContactCount()
{
    const auto count =
        Sql::scalar(Db::mainOrCommon(gCommonContacts),
                    QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Contact WHERE CommissionType = ?"),
                    {QString::number(gLanguageID)});
    return count ? count->toInt() : 0;
}

std::optional<QList<QStringList>> GetTheContactsSQL(const ContactSearch& search)
{
    QString sql = kSelect;
    QVariantList values{QString::number(search.languageId)};
    const QString pattern = search.startsWith ? QString(search.text + QLatin1Char('%'))
                                              : QString(QLatin1Char('%') + search.text + QLatin1Char('%'));
    switch (search.criterion) {
    case 10:
        sql += QStringLiteral(" AND ContactName LIKE ?");
        values << pattern;
        break;
    case 11:
        sql += QStringLiteral(" AND NickName LIKE ?");
        values << pattern;
        break;
    case 12:
        sql += QStringLiteral(" AND Address LIKE ?");
        values << pattern;
        break;
    case 13:
        sql += QStringLiteral(" AND KeywordSet LIKE ?");
        values << QString(QLatin1Char('%') + search.keyword + QLatin1Char('%'));
        break;
    case 15:
        sql += QStringLiteral(" AND OTRestaurantID > ?");
        values << 0;
        break;
    default:
        break;
    }
    if (!search.city.isEmpty()) {
        sql += search.byArea ? QStringLiteral(" AND DocumentLink = ?") : QStringLiteral(" AND City = ?");
        values << search.city;
    }
    sql += orderBy(search.sortCode) + QStringLiteral(", ContactID");

    QSqlQuery query = Sql::run(Db::mainOrCommon(gCommonContacts), sql, values);
    if (query.lastError().isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                                  QStringLiteral("GetTheContactsSQL"), kModule);
        return std::nullopt;
    }
    const bool crossStreets = GetBooleanValue(QStringLiteral("CrossStreets"));
    const bool byUpdate = search.sortCode == 17;
    QList<QStringList> rows;
    while (query.next()) {
        auto text = [&query](int column) { return query.value(column).toString(); };
        QString name = text(0);
        if (query.value(13).toInt() > 0)
            name += QStringLiteral(" (OT)");
        rows.append({name, text(1), text(2), crossStreets ? text(3) : text(4), text(5),
                     byUpdate ? Vb::Format(text(10), QStringLiteral("Short Date")) : text(6), text(7), QString(),
                     text(8), text(9), text(3), Vb::Format(text(10), QStringLiteral("yyyy/mm/dd")), text(11),
                     text(12)});
    }
    return rows;
}
