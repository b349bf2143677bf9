#include "GuestList.h"

#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The one filter both procedures use, so the count and the list cannot drift apart.
struct Filter
{
    QString where;
    QVariantList values;
};

Filter guestListFilter(const QSqlDatabase& db, const GuestListCriteria& c)
{
    Filter f;
    // The keyword is matched as typed, letter case ignored; "%" and "_" stay wildcards.
    f.where = QStringLiteral(" WHERE ") + Dialect::of(db).likeSql(QStringLiteral("KeywordSet")) +
              QStringLiteral(" AND Commissionable = ? AND (IsClosed IS NULL OR IsClosed = ?) AND CommissionType = ?");
    f.values = {Dialect::likePattern(QLatin1Char('%') + c.keyword + QLatin1Char('%')), 1, 0,
                QString::number(c.languageId)};
    if (!c.city.isEmpty()) {
        f.where += c.byArea ? QStringLiteral(" AND DocumentLink = ?") : QStringLiteral(" AND City = ?");
        f.values << c.city;
    }
    if (!gAuthorized) {
        f.where += QStringLiteral(" AND (PublicPrivate IS NULL OR PublicPrivate = ?)");
        f.values << 0;
    }
    return f;
}

} // namespace

qint32 CountGuestListContacts(const QString& keyword, int languageId, const QString& city, bool byArea)
{
    const QSqlDatabase db = Db::mainOrCommon(gCommonContacts);
    const Filter f = guestListFilter(db, {keyword, languageId, city, byArea});
    const auto count =
        Sql::scalar(db, QStringLiteral("SELECT COUNT(ContactID) AS CountEm FROM Contact") + f.where, f.values);
    return count ? count->toInt() : 0;
}

QList<GuestListRow> GetGuestListData(const GuestListCriteria& criteria)
{
    const QSqlDatabase db = Db::mainOrCommon(gCommonContacts);
    const Filter f = guestListFilter(db, criteria);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (Sql::prepare(query, QStringLiteral("SELECT ContactName, ContactID FROM Contact") + f.where +
                                QStringLiteral(" ORDER BY ContactName, ContactID"))) {
        for (const QVariant& value : f.values)
            query.addBindValue(Sql::withoutControlCharacters(value));
        Sql::runPrepared(query);
    }
    // The names first: the notes are read with statements of their own, which would end a query
    // still delivering its rows.
    QList<GuestListRow> rows;
    QList<qint32> ids;
    while (query.next()) {
        rows.append({query.value(0).toString(), QString()});
        ids.append(query.value(1).toInt());
    }
    if (query.lastError().isValid()) {
        const QSqlError error = LostConnection::listReadFailure(query.lastError());
        Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetGuestListData"),
                                  QStringLiteral("Module modDatabase"));
    }
    query.finish();
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].guestListText = GetECT(ids[i], QStringLiteral("G"));
    return rows;
}
