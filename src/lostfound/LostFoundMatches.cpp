/*
 * Lists the lost items that may fit a found item, or the reverse, and loads the pair a match
 * window works on. Both searches go through candidateList, which turns a CandidateKind and the
 * criteria into one SELECT with bound values, held in a MatchList. The SELECT runs when that list
 * is read, either by the caller or by candidates, which reads it in one go. LFGetThePotentialMatch
 * stands apart and reads single items by id.
 */
#include "LostFoundMatches.h"

#include "LostFoundItem.h"

#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QDate>
#include <QSqlQuery>

namespace {

// The columns of the kind of item a search lists; fixed texts, never taken from the criteria.
struct CandidateKind
{
    QString status;
    QString dateColumn;
    QString locationColumn;
    QString procedure;
};

// Parses the criterion's date and writes the bounds of the range; with zero-padded year, month and
// day, text order is also calendar order.
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

MatchList candidateList(const CandidateKind& kind, const MatchCriteria& criteria)
{
    MatchList list;
    list.procedure = kind.procedure;
    // Set before the SQL is built, because the word criterion asks this connection's dialect for
    // its LIKE form.
    list.reading.db = Db::main();
    QString sql = QStringLiteral("SELECT ItemID, Category, ItemText, ") + kind.dateColumn + QStringLiteral(", ") +
                  kind.locationColumn +
                  QStringLiteral(", FirstName, LastName, FinderName, PhotographName FROM LostAndFound "
                                 "WHERE ItemStatus = ?");
    // Values bind by position, so a condition added below must append its values in the order of
    // its question marks: status, category, location, two dates, word.
    QVariantList values{kind.status};
    if (!criteria.category.isEmpty()) {
        sql += QStringLiteral(" AND Category = ?");
        values << criteria.category;
    }
    if (!criteria.location.isEmpty()) {
        sql += QStringLiteral(" AND ") + kind.locationColumn + QStringLiteral(" = ?");
        values << criteria.location;
    }
    if (!criteria.date.isEmpty()) {
        const QDate day = QDate::fromString(criteria.date, kDateFormat);
        if (!day.isValid()) {
            // The list comes back with a reader that can only fail, so a bad date surfaces as a
            // read error and not as an empty result.
            list.reading.read = [](const QSqlDatabase&, int, const ListReading<MatchCandidate>::Sink&,
                                   const ListReading<MatchCandidate>::Stopped&,
                                   QSqlError* error) -> std::optional<qint32> {
                if (error)
                    *error = QSqlError(QStringLiteral("Type mismatch"), QString(), QSqlError::UnknownError,
                                       QStringLiteral("13"));
                return std::nullopt;
            };
            return list;
        }
        sql += QStringLiteral(" AND ") + kind.dateColumn + QStringLiteral(" >= ? AND ") + kind.dateColumn +
               QStringLiteral(" <= ?");
        // A date of 2023/03/01 gives 2023/02/27 to 2023/03/03, as addDays carries over month ends.
        values << day.addDays(-2).toString(kDateFormat) << day.addDays(2).toString(kDateFormat);
    }
    if (!criteria.word.isEmpty()) {
        sql += QStringLiteral(" AND ") + Dialect::of(list.reading.db).likeSql(QStringLiteral("ItemText"));
        values << Dialect::likePattern(QLatin1Char('%') + criteria.word + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY ItemText, ItemID");
    // The indexes follow the SELECT list, where 3 and 4 are the kind's own date and location
    // columns, so a new column belongs at the end. The flag is captured by value because the
    // reader runs after this call has returned.
    list.reading.read =
        StatementRows<MatchCandidate>(sql, values, [lost = kind.status == kItemLost](const QSqlQuery& query) {
            MatchCandidate row;
            row.itemId = query.value(0).toInt();
            row.category = query.value(1).toString();
            row.itemText = query.value(2).toString();
            const QString stored = query.value(3).toString();
            row.date = stored.isEmpty() ? QString() : Vb::Format(stored, QStringLiteral("Short Date"));
            row.location = query.value(4).toString();
            row.person = lost ? query.value(5).toString() + QLatin1Char(' ') + query.value(6).toString()
                              : query.value(7).toString();
            row.photographName = query.value(8).toString();
            return std::optional<MatchCandidate>(row);
        });
    return list;
}

QList<MatchCandidate> candidates(const MatchList& list, StoreStatus* status)
{
    QList<MatchCandidate> rows;
    QSqlError error;
    // Rows collected before a failure are dropped; the status tells a failed read from a search
    // without hits.
    if (!ReadListAtOnce(list.reading, 0, rows, &error)) {
        SetStoreStatus(status, StoreStatus::failed(list.procedure, error));
        return {};
    }
    SetStoreStatus(status, {});
    return rows;
}

// The procedure is named after the item being matched, while the rows are of the opposite kind:
// LFGetTheFoundMatches lists lost items.
const CandidateKind kLostCandidates{kItemLost, QStringLiteral("LostDate"), QStringLiteral("LostLocation"),
                                    QStringLiteral("LFGetTheFoundMatches")};
const CandidateKind kFoundCandidates{kItemFound, QStringLiteral("FoundDate"), QStringLiteral("FoundLocation"),
                                     QStringLiteral("LFGetTheLostMatches")};

} // namespace

QList<MatchCandidate> LFGetTheFoundMatches(const MatchCriteria& criteria, StoreStatus* status)
{
    return candidates(FoundMatchesList(criteria), status);
}

QList<MatchCandidate> LFGetTheLostMatches(const MatchCriteria& criteria, StoreStatus* status)
{
    return candidates(LostMatchesList(criteria), status);
}

MatchList FoundMatchesList(const MatchCriteria& criteria)
{
    return candidateList(kLostCandidates, criteria);
}

MatchList LostMatchesList(const MatchCriteria& criteria)
{
    return candidateList(kFoundCandidates, criteria);
}

std::optional<PotentialMatch> LFGetThePotentialMatch(const MatchRequest& request, StoreStatus* status)
{
    const QString procedure = QStringLiteral("LFGetThePotentialMatch");
    StoreStatus read;
    PotentialMatch match;
    std::optional<ItemView> found = LFGetTheFoundItem(request.foundId, &read);
    if (found) {
        match.found = *found;
        if (request.lostId > 0) {
            match.lost = LFGetTheLostItem(request.lostId, &read);
            // A lost item that cannot be read clears the found one too, so both misses leave
            // through the failure branch below.
            found = match.lost ? found : std::nullopt;
        }
    }
    if (!found) {
        // A read that succeeded without giving an item means the row is gone; otherwise the
        // reader's own error is passed on.
        SetStoreStatus(status, StoreStatus::failed(procedure, read.ok() ? LostFoundRowGone() : read.error));
        return std::nullopt;
    }
    match.disposition = GetStringValue(QStringLiteral("MatchDisposition"));
    SetStoreStatus(status, {});
    return match;
}
