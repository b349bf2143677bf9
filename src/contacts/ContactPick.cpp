#include "ContactPick.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kSelect =
    QStringLiteral("SELECT ContactID, OTRestaurantID, PublicPrivate, ContactName, NickName, Address, City, KeywordSet, "
                   "CrossStreets, IsReserved, IsClosed FROM Contact WHERE CommissionType = ?");
const QString kOrder = QStringLiteral(" ORDER BY Ranking, ContactName, ContactID");
enum Column {
    ContactID,
    OTRestaurantID,
    PublicPrivate,
    ContactName,
    NickName,
    Address,
    City,
    KeywordSet,
    CrossStreets,
    IsReserved,
    IsClosed
};

const qint32 kRed = 255;

QString columnName(ContactFilter::Column column)
{
    switch (column) {
    case ContactFilter::Column::Address:
        return QStringLiteral("Address");
    case ContactFilter::Column::KeywordSet:
        return QStringLiteral("KeywordSet");
    case ContactFilter::Column::ContactName:
        break;
    }
    return QStringLiteral("ContactName");
}

bool flag(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return !Sql::isNull(value) && value.toInt() != 0;
}

} // namespace

std::optional<ContactFilter> ContactFilterFor(int mode, const QString& text)
{
    static const ContactFilter::Column columns[] = {ContactFilter::Column::ContactName, ContactFilter::Column::Address,
                                                    ContactFilter::Column::KeywordSet};
    if (mode < 0 || mode > 2)
        return std::nullopt;
    return ContactFilter{columns[mode], QLatin1Char('%') + text + QLatin1Char('%')};
}

QString PickColumn3Heading()
{
    return GetBooleanValue(BoolOption::kCrossStreets) ? QStringLiteral("Cross Streets") : QStringLiteral("City");
}

ContactPickList ReadPickContacts(const std::optional<ContactFilter>& filter, int languageId, bool showPrivate)
{
    ContactPickList result;
    QSqlError error;
    if (!ReadListAtOnce(PickContactsReading(filter, languageId, showPrivate), 0, result.rows, &error)) {
        ShowPickContactsError(error);
        result.failed = true;
    }
    return result;
}

ListReading<ContactPickRow> PickContactsReading(const std::optional<ContactFilter>& filter, int languageId,
                                                bool showPrivate)
{
    ListReading<ContactPickRow> reading;
    // The options come first: another statement would end a query still delivering its rows.
    const bool openTable = GetBooleanValue(BoolOption::kOpenTable);
    const bool crossStreets = GetBooleanValue(BoolOption::kCrossStreets);
    const qint32 profileColor =
        static_cast<qint32>(GetStringValue(QStringLiteral("ColorProfile")).left(10).trimmed().toLongLong());
    reading.db = Db::mainOrCommon(gCommonContacts);
    QString sql = kSelect;
    QVariantList values{QString::number(languageId)};
    if (filter) {
        sql += QStringLiteral(" AND ") + Dialect::of(reading.db).likeSql(columnName(filter->column));
        values << Sql::withoutControlCharacters(Dialect::likePattern(filter->pattern));
    }
    reading.read = StatementRows<ContactPickRow>(
        sql + kOrder, values,
        [openTable, crossStreets, profileColor, showPrivate](const QSqlQuery& query) -> std::optional<ContactPickRow> {
            if (flag(query, PublicPrivate) && !showPrivate)
                return std::nullopt;
            const auto text = [&query](int column) { return query.value(column).toString(); };
            QString name = text(ContactName);
            if (openTable && query.value(OTRestaurantID).toInt() > 0)
                name += QStringLiteral(" (OT)");
            ContactPickRow row;
            row.texts = {name,
                         text(NickName),
                         text(Address),
                         crossStreets ? text(CrossStreets) : text(City),
                         text(KeywordSet),
                         QString(),
                         text(ContactID),
                         text(OTRestaurantID)};
            row.fore = flag(query, IsClosed) ? kRed : flag(query, IsReserved) ? profileColor : -1;
            return row;
        });
    return reading;
}

void ShowPickContactsError(const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetTheContactsB"),
                              QStringLiteral("Module modDatabase"));
}
