#include "LogbookList.h"

#include "DataEntryLines.h"
#include "LogbookNames.h"
#include "StoreErrors.h"

#include <common/LogbookElements.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/ListReading.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

// An element search's first screen reads the entries holding the element and sorts them when
// they number at most this many screens; more are met often enough walking the list's order.
constexpr int kCandidateScreens = 100;

const QString kColumns = QStringLiteral(
    "SELECT T.LogID, T.LastName, T.FirstName, T.RoomNumber, T.EntryType, T.GuestID, T.Notified, T.ReferDate, "
    "T.ReferTime, T.Initials, T.NoteField, T.EnteredBy, T.Complete, T.ArrivalDate, T.ContactID, T.ProfileID, "
    "T.Cancelled, T.OnHold, T.Pending");
enum Column {
    cLogID,
    cLastName,
    cFirstName,
    cRoomNumber,
    cEntryType,
    cGuestID,
    cNotified,
    cReferDate,
    cReferTime,
    cInitials,
    cNoteField,
    cEnteredBy,
    cComplete,
    cArrivalDate,
    cContactID,
    cProfileID,
    cCancelled,
    cOnHold,
    cPending,
    cProfileType,
    cEntryText,
};

QString columnOf(Field field)
{
    switch (field) {
    case Field::ArrivalDate:
        return QStringLiteral("T.ArrivalDate");
    case Field::DepartureDate:
        return QStringLiteral("T.DepartureDate");
    case Field::EntryDate:
        return QStringLiteral("T.EntryDate");
    case Field::UpdatedDate:
        return QStringLiteral("T.UpdatedDate");
    case Field::ReferDate:
        return QStringLiteral("T.ReferDate");
    case Field::EnteredBy:
        return QStringLiteral("T.EnteredBy");
    case Field::GroupID:
        return QStringLiteral("T.GroupID");
    case Field::LastName:
        return QStringLiteral("T.LastName");
    case Field::FirstName:
        return QStringLiteral("T.FirstName");
    case Field::RoomNumber:
        return QStringLiteral("T.RoomNumber");
    case Field::GuestID:
        return QStringLiteral("T.GuestID");
    case Field::LogID:
        break;
    }
    return QStringLiteral("T.LogID");
}

// The sort list's orders; the id last makes every order total, so a list reads the same each time.
QString orderBy(int sortCode, bool useGuestId)
{
    static const QStringList orders = {
        QStringLiteral("T.LastName, T.FirstName"),
        QStringLiteral("T.RoomNumber, T.ReferDate"),
        QStringLiteral("T.ReferDate, T.ReferTime, T.LastName, T.FirstName"),
        QStringLiteral("T.EntryType, T.LastName, T.FirstName"),
        QStringLiteral("T.Notified, T.LastName, T.FirstName"),
        QStringLiteral("T.Initials, T.LastName, T.FirstName"),
        QStringLiteral("T.ReferDate, T.ReferTime, T.EntryType, T.LastName, T.FirstName"),
        QStringLiteral("T.ReferDate"),
        QStringLiteral("T.OnHold DESC, T.Pending DESC, T.Complete DESC, T.Cancelled DESC, T.ReferDate, T.ReferTime, "
                       "T.LastName, T.FirstName"),
        QStringLiteral("T.OnHold DESC, T.Pending DESC, T.Complete DESC, T.Cancelled DESC, T.LastName, T.FirstName"),
        QStringLiteral("T.EntryDate, T.EntryTime"),
        QStringLiteral("T.ReferDate, T.ReferTime, T.LastName, T.FirstName"),
        QStringLiteral("T.ReferDate DESC, T.ReferTime, T.LastName, T.FirstName"),
    };
    if (sortCode < 0 || sortCode >= orders.size())
        return {};
    const QString columns = sortCode == 4 && useGuestId ? QStringLiteral("T.GuestID") : orders.at(sortCode);
    return QStringLiteral(" ORDER BY ") + columns + QStringLiteral(", T.LogID");
}

// A first screen's walk through an element's kept entries ("E") in the list's order.
struct ElementWalk
{
    QString order;
    QString index; // the kept elements' index that gives that order; empty: the engine chooses
};

// An order led by the reference date, that date and the time or id after it taken from an entry's
// kept elements, which carry them: their index by date and time gives an element's entries in that
// order (read backwards for the newest first), the entries of one date sorted by the key after it as
// they come. No order for other orders.
ElementWalk elementDateOrder(const QString& order, const QString& elements)
{
    const QString lead = QStringLiteral(" ORDER BY T.ReferDate");
    if (!order.startsWith(lead))
        return {};
    QString rest = order.mid(lead.size());
    const bool latest = rest.startsWith(QLatin1String(" DESC,"));
    if (!rest.startsWith(QLatin1Char(',')) && !latest)
        return {};
    const qsizetype second = rest.indexOf(QLatin1Char(',')) + 2;
    const bool byTime = QStringView(rest).mid(second).startsWith(QLatin1String("T.ReferTime"));
    const bool byId = QStringView(rest).mid(second).startsWith(QLatin1String("T.LogID"));
    QString index;
    if (byTime || byId) {
        rest[second] = QLatin1Char('E');
        index = LogbookElementOrderIndex(elements);
    }
    return {QStringLiteral(" ORDER BY E.ReferDate") + rest, index};
}

} // namespace

QString LogbookEntryTextSql(const Dialect& dialect, LogSource source)
{
    return LogbookWholeTextSql(dialect, QStringLiteral("T"),
                               source == LogSource::Current ? QStringLiteral("LogText")
                                                            : QStringLiteral("LogTextArch"));
}

namespace {

// The criterion on 'column' with its values.
void addCondition(const Dialect& dialect, const QString& column, const LogbookQuery::Condition& condition,
                  LogbookConditions& result)
{
    auto where = [&result](const QString& sql, const QVariantList& values) {
        result.conditions << sql;
        result.values << values;
    };
    switch (condition.match) {
    case Match::Equal:
        where(column + QStringLiteral(" = ?"), {condition.value});
        break;
    case Match::Between:
        where(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?"),
              {condition.value, condition.upTo});
        break;
    case Match::AtMost:
        where(column + QStringLiteral(" <= ?"), {condition.value});
        break;
    case Match::Like:
        where(dialect.likeSql(column), {Dialect::likePattern(condition.value.toString())});
        break;
    }
}

} // namespace

LogbookConditions LogbookQueryConditions(const Dialect& dialect, const LogbookQuery& query)
{
    LogbookConditions result;
    auto where = [&result](const QString& condition, const QVariantList& values) {
        result.conditions << condition;
        result.values << values;
    };
    for (const LogbookQuery::Condition& condition : query.conditions)
        addCondition(dialect, columnOf(condition.field), condition, result);
    if (!query.category.isEmpty())
        where(QStringLiteral("T.EntryType = ?"), {query.category});
    if (query.status != LogbookQuery::Status::All)
        where(QStringLiteral("T.Complete = ?"), {query.status == LogbookQuery::Status::Closed});
    if (query.noCancels)
        where(QStringLiteral("T.Cancelled = ?"), {false});
    return result;
}

namespace {

QSqlError noStaffRow()
{
    return QSqlError(QString(),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                    "Requested operation requires a current record."),
                     QSqlError::StatementError, QStringLiteral("3021"));
}

} // namespace

namespace {

// One profile type and its abbreviation in the options' check, lengths first so that no two lists
// of types read alike.
const QString kTypeCheck =
    QStringLiteral("CAST(C.OtherID AS text) || ',' || CAST(LENGTH(COALESCE(C.OtherValue, '')) AS text) || ',' || "
                   "COALESCE(C.OtherValue, '') || CAST(LENGTH(COALESCE(C.OtherValue1, '')) AS text) || ',' || "
                   "COALESCE(C.OtherValue1, '')");

// What the list's options are read from as one text: the user's AllLogs mark, UseGuestID and
// the profile types with their abbreviations in stored order. Few rows, read once a statement.
QString optionsCheckSql(const QSqlDatabase& db, QVariantList& values)
{
    const Dialect dialect = Dialect::of(db);
    values << gConciergeID;
    QString sql = QStringLiteral("COALESCE(CAST((SELECT COALESCE(AllLogs, 0) FROM Zedodidur WHERE ConciergeID = ?") +
                  dialect.limit(1) + QStringLiteral(") AS text), '-') || '/' || COALESCE(CAST(") +
                  OptionColumnsSql(db, {{QStringLiteral("UseGuestID")}, {}, {}, {}}, values) +
                  QStringLiteral(" AS text), '-') || '/' || COALESCE(") +
                  dialect.joinedTextSql(kTypeCheck, QStringLiteral("Other C"), QStringLiteral("C.OtherType = ?"),
                                        QStringLiteral("C.OtherID")) +
                  QStringLiteral(", '')");
    values << QStringLiteral("ProType");
    return sql;
}

} // namespace

std::optional<LogbookListOptions> ReadLogbookListOptions(const QSqlDatabase& db, bool withAbbreviations,
                                                         QSqlError* error)
{
    // One round trip: a first row with the user's AllLogs mark (NULL without a staff row), the
    // options and their check, then the profile types with their abbreviations in stored order.
    const Dialect dialect = Dialect::of(db);
    OptionSet options{{QStringLiteral("UseGuestID")}, {}, {}, {}};
    QVariantList values{gConciergeID};
    QString sql = QStringLiteral("SELECT 0 AS K, (SELECT COALESCE(AllLogs, 0) FROM Zedodidur WHERE ConciergeID = ?") +
                  dialect.limit(1) + QStringLiteral(") AS A, NULL AS V, NULL AS W, 0 AS I, ") +
                  OptionColumnsSql(db, options, values) + QStringLiteral(", ");
    sql += optionsCheckSql(db, values) + QStringLiteral(" AS C");
    if (withAbbreviations) {
        sql += QStringLiteral(" UNION ALL SELECT 1, NULL, OtherValue, OtherValue1, OtherID, NULL, NULL FROM Other "
                              "WHERE OtherType = ?");
        values << QStringLiteral("ProType");
    }
    sql += QStringLiteral(" ORDER BY 1, 5");
    // Kept prepared: on PostgreSQL a statement prepared afresh costs two round trips more.
    QSqlQuery& query = KeptStatements::get(db, sql);
    const QScopeGuard finish([&query] { query.finish(); });
    if (!KeptStatements::run(query, values) || !query.next()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    LogbookListOptions result;
    ReadOptionColumns(query, 5, options);
    result.useGuestId = options.boolean(QStringLiteral("UseGuestID"));
    result.check = query.value(6).toString();
    const QVariant allLogs = query.value(1);
    if (gUserProfile == QLatin1String("Guest") || gRestricted) {
        result.allCategories = true;
    } else if (Sql::isNull(allLogs)) {
        if (error)
            *error = noStaffRow();
        return std::nullopt;
    } else {
        result.allCategories = allLogs.toInt() != 0;
    }
    while (query.next()) {
        // The first row of a type answers, as in the single lookup.
        const QString key = query.value(2).toString().toCaseFolded();
        if (!result.abbreviations.contains(key))
            result.abbreviations.insert(key, query.value(3).toString());
    }
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    return result;
}

std::optional<LogbookListStatement> LogbookListSql(const QSqlDatabase& db, const LogbookListRequest& request,
                                                   QSqlError* error)
{
    const auto options = ReadLogbookListOptions(db, false, error);
    if (!options)
        return std::nullopt;
    return LogbookListSql(db, request, *options);
}

namespace {

// The statement of a request; with 'checked' it lists no rows unless the options are still what
// they were read from (their check).
LogbookListStatement listStatement(const QSqlDatabase& db, const LogbookListRequest& request,
                                   const LogbookListOptions& options, bool checked)
{
    const Dialect dialect = Dialect::of(db);
    const LogbookQuery& query = request.query;
    const bool live = request.source == LogSource::Current;

    LogbookListStatement statement;
    // A part of a last name is found through the kept names (LogbookNames.h): the first such
    // criterion becomes the entries' name among the matching names. On PostgreSQL a list in
    // name order reads each matching name's entries in turn, already in order, its first screen
    // from each; the names themselves come in order, so the list stops at its first screen.
    // Its other orders find the entries through their own name pattern index, as SQLite has none.
    const bool postgres = dialect.engine() == Dialect::Engine::Postgres;
    const auto namePattern = std::find_if(query.conditions.cbegin(), query.conditions.cend(), [](const auto& c) {
        return c.field == Field::LastName && c.match == Match::Like;
    });
    const bool byNamePattern = namePattern != query.conditions.cend();
    const bool byNameInOrder = byNamePattern && postgres && request.sortCode == 0;
    const bool throughNames = byNamePattern && (!postgres || byNameInOrder);
    LogbookQuery rest = query;
    QVariantList nameValues;
    QString matchingNames;
    if (throughNames) {
        rest.conditions.removeAt(namePattern - query.conditions.cbegin());
        matchingNames = LogbookNamesLikeSql(dialect, namePattern->value.toString(), nameValues);
    }
    LogbookConditions shared = LogbookQueryConditions(dialect, rest);
    QStringList conditions = shared.conditions;
    statement.values = shared.values;
    if (throughNames && !byNameInOrder) {
        conditions.prepend(QStringLiteral("T.LastName IN (") + matchingNames + QLatin1Char(')'));
        statement.values = nameValues + statement.values;
    }
    auto where = [&](const QString& condition, const QVariantList& values) {
        conditions << condition;
        statement.values << values;
    };
    if (!query.ledByDate()) {
        if (request.timeFrame == 0)
            where(QStringLiteral("T.EntryDate BETWEEN ? AND ?"),
                  {Vb::dbDate(request.today.addDays(-1)), Vb::dbDate(request.today)});
        else if (request.timeFrame == 1)
            where(QStringLiteral("T.EntryDate >= ?"), {Vb::dbDate(request.today.addDays(-6))});
    }
    if (gRestricted)
        where(QStringLiteral("T.Restricted = ?"), {true});
    if (!gAuthorized)
        where(QStringLiteral("T.EntryType NOT IN (SELECT R.LogType FROM LogType R "
                             "WHERE R.IsReserved = ? AND R.LogType IS NOT NULL)"),
              {true});
    // The granted categories keep most entries: the search's criteria choose the index.
    const QString granted =
        QStringLiteral("SELECT G.NoteField FROM EvConText G WHERE G.EvConKey = ? AND G.EvConType = ?");
    const QVariantList grantedValues{gConciergeID, QStringLiteral("U")};
    // Where the granted categories' test stands, for a way that tests them on the kept elements.
    const qsizetype grantedTerm = conditions.size();
    const qsizetype grantedValuesAt = statement.values.size();
    if (!options.allCategories)
        where(dialect.amongSql(QStringLiteral("T.EntryType"), granted), grantedValues);

    // An element is looked for through the kept elements (common/LogbookElements.h) when it is a
    // kept label: the statement's WITH clause finds that out once ("Labelled"). A part of a name
    // leads the search as above, each entry's element tested on its way.
    const bool byElement = !query.element.isEmpty();
    const bool throughElements = byElement && !byNamePattern;
    const QString entryText = LogbookEntryTextSql(dialect, request.source);
    const QString elements = live ? kLogElement : kLogElementArch;
    const QString elementTest =
        QStringLiteral("CASE WHEN (SELECT Labelled FROM K) = 1 THEN (SELECT 1 FROM ") + elements +
        QStringLiteral(
            " E WHERE E.Element = ? AND E.EntryType = T.EntryType AND E.LogID = T.LogID) IS NOT NULL ELSE ") +
        dialect.containsExactlySql(entryText) + QStringLiteral(" END");
    const QVariantList elementTestValues{query.element, query.element};
    if (byElement && byNamePattern)
        where(elementTest, elementTestValues);
    // The entries holding the element, in the categories the search and the user allow.
    QString holding = QStringLiteral(" FROM ") + elements + QStringLiteral(" E WHERE E.Element = ?");
    QVariantList candidateValues{query.element};
    if (!query.category.isEmpty()) {
        holding += QStringLiteral(" AND E.EntryType = ?");
        candidateValues << query.category;
    }
    if (!options.allCategories) {
        holding += QStringLiteral(" AND ") + dialect.amongIndexedSql(QStringLiteral("E.EntryType"), granted);
        candidateValues << grantedValues;
    }
    const QString candidates = QStringLiteral("SELECT E.LogID") + holding;
    // In an order led by the reference date a first screen reads the element's entries in that
    // order through the kept elements, as many as the screen needs, unless a screen holds them
    // all. In other orders it counts them up to many screens; fewer are read and sorted, more
    // are met often enough walking the list's order.
    const QString order = orderBy(request.sortCode, options.useGuestId);
    const ElementWalk walk = request.limit > 0 ? elementDateOrder(order, elements) : ElementWalk{};
    const QString& inDateOrder = walk.order;
    const int candidateBound = inDateOrder.isEmpty() ? kCandidateScreens * request.limit : request.limit;
    QString head;
    QVariantList headValues;
    if (byElement) {
        head = QStringLiteral("WITH K AS MATERIALIZED (SELECT CASE WHEN ") + LogbookElementLabelledSql(dialect) +
               QStringLiteral(" THEN 1 ELSE 0 END AS Labelled");
        headValues << query.element;
        if (throughElements && request.limit > 0) {
            head += QStringLiteral(", (SELECT COUNT(*) FROM (SELECT 1") + holding + dialect.limit(candidateBound + 1) +
                    QStringLiteral(") Z) AS Found");
            headValues << candidateValues;
        }
        head += QStringLiteral(") ");
    }

    // Archived entries show no profile type, so the archive joins the profiles only to test one.
    const bool joinProfiles = live || !query.profileType.isEmpty();
    QString columns = kColumns + (live ? QStringLiteral(", P.ProfileType") : QStringLiteral(", NULL AS ProfileType"));
    if (byElement && !throughElements)
        columns += QStringLiteral(", ") + entryText + QStringLiteral(" AS EntryText");
    QString entries = live ? QStringLiteral("Logbook T") : QStringLiteral("LogbookArch T");
    const QString walkedEntries = entries;
    QString listOrder = order;
    if (byNameInOrder) {
        conditions.prepend(QStringLiteral("T.LastName = N.NameKey"));
        // Each name's first screen is enough unless a test after the join drops some of it.
        const QString eachLimit =
            request.limit > 0 && query.profileType.isEmpty() ? dialect.limit(request.limit) : QString();
        entries = QStringLiteral("(SELECT N.LastName AS NameKey FROM (") + matchingNames +
                  QStringLiteral(") N) N CROSS JOIN LATERAL (SELECT T.* FROM ") + entries + QStringLiteral(" WHERE ") +
                  conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY T.FirstName, T.LogID") +
                  eachLimit + QStringLiteral(") T");
        statement.values = nameValues + statement.values;
        conditions.clear();
        listOrder = QStringLiteral(" ORDER BY N.NameKey, T.FirstName, T.LogID");
    } else if (byNamePattern && postgres) {
        // The entries of a part of a name lie anywhere in the list's other orders; found first
        // through the pattern index, they are then sorted, where a planner reading an index in the
        // list's order would look through most of the table for the first screen.
        entries = QStringLiteral("(SELECT T.* FROM ") + entries + QStringLiteral(" WHERE ") +
                  conditions.join(QStringLiteral(" AND ")) + dialect.subqueryFence() + QStringLiteral(") T");
        conditions.clear();
    }
    if (!query.profileType.isEmpty())
        where(QStringLiteral("P.ProfileType = ?"), {query.profileType});
    if (checked) {
        // The same for every row: the server tests it once, before it reads any entry.
        QVariantList values;
        const QString check = optionsCheckSql(db, values);
        where(check + QStringLiteral(" = ?"), values << options.check);
    }
    auto select = [&](const QString& from, const QStringList& terms) {
        QString sql = columns + QStringLiteral(" FROM ") + from;
        if (joinProfiles)
            sql += QStringLiteral(" LEFT JOIN Profile P ON P.ProfileID = T.ProfileID");
        if (!terms.isEmpty())
            sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
        return sql;
    };
    const QString limit = request.limit > 0 ? dialect.limit(request.limit) : QString();
    if (!throughElements) {
        statement.sql = head + select(entries, conditions) + listOrder + limit;
        statement.values = headValues + statement.values;
        return statement;
    }

    // Two ways, of which the WITH clause's findings choose one before either reads an entry: the
    // entries holding the element, when they are few (always for a whole list), read through
    // the kept elements and sorted; otherwise the list's order walked, each entry tested as it
    // comes (through the kept elements, or in its text when the element is no kept label). In
    // an order led by the reference date a kept label's many entries are walked in the kept
    // elements' own order instead, a third way. Only the listed entries' texts are put together.
    const QString labelled = QStringLiteral("(SELECT Labelled FROM K) = 1");
    const QString few = request.limit > 0 ? labelled + QStringLiteral(" AND (SELECT Found FROM K) <= ") +
                                                QString::number(candidateBound)
                                          : labelled;
    const QString branchOrder = request.limit > 0 ? order : QString();
    // The columns of every order besides those listed.
    columns += QStringLiteral(", T.EntryDate, T.EntryTime");
    struct Branch
    {
        QString from;
        QStringList terms;
        QVariantList values;
        QString order;
        QString condition;
    };
    const Dialect::KeyedRows keyed =
        dialect.keyedRowsSql(live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch"), QStringLiteral("LogID"),
                             candidates, QStringLiteral("LogID"));
    QList<Branch> branches{
        {keyed.from, QStringList{keyed.condition} << conditions, candidateValues + statement.values, branchOrder, few}};
    if (inDateOrder.isEmpty()) {
        branches.append({entries, QStringList(conditions) << elementTest, statement.values + elementTestValues,
                         branchOrder, QStringLiteral("NOT (") + few + QLatin1Char(')')});
    } else {
        // The element's entries in the categories allowed, the search's reference dates found in
        // the elements' index too, each joined to its entry. The categories are tested as the
        // index gives them: an index of the category would give the entries out of order.
        LogbookConditions walked;
        walked.conditions << QStringLiteral("E.Element = ?");
        walked.values << query.element;
        if (!query.category.isEmpty()) {
            walked.conditions << dialect.sortKeySql(QStringLiteral("E.EntryType")) + QStringLiteral(" = ?");
            walked.values << query.category;
        }
        if (!options.allCategories) {
            walked.conditions << dialect.amongSql(QStringLiteral("E.EntryType"), granted);
            walked.values << grantedValues;
        }
        for (const LogbookQuery::Condition& condition : query.conditions) {
            if (condition.field == Field::ReferDate && condition.match != Match::Like)
                addCondition(dialect, QStringLiteral("E.ReferDate"), condition, walked);
        }
        // The elements carry their entry's category and reference date: the granted categories
        // and the dates are tested once, on them. Tested on the entry as well, they would cut
        // PostgreSQL's estimate of the rows found, and it would plan a parallel scan of all the
        // element's entries instead of reading the first of them.
        QStringList entryTerms = conditions;
        QVariantList entryValues = statement.values;
        if (!options.allCategories) {
            entryTerms.removeAt(grantedTerm);
            entryValues.remove(grantedValuesAt, grantedValues.size());
        }
        LogbookQuery undated = rest;
        undated.conditions.removeIf(
            [](const auto& c) { return c.field == Field::ReferDate && c.match != Match::Like; });
        const LogbookConditions own = LogbookQueryConditions(dialect, undated);
        entryTerms = own.conditions + entryTerms.mid(shared.conditions.size());
        entryValues = own.values + entryValues.mid(shared.values.size());
        walked.conditions << QStringLiteral("T.LogID = E.LogID") << entryTerms;
        const QString through = walk.index.isEmpty() ? QString() : dialect.readThroughIndexSql(walk.index);
        branches.append({elements + QStringLiteral(" E") + through + QStringLiteral(" CROSS JOIN ") + walkedEntries,
                         walked.conditions, walked.values + entryValues, inDateOrder,
                         labelled + QStringLiteral(" AND (SELECT Found FROM K) > ") + QString::number(candidateBound)});
        branches.append({entries, QStringList(conditions) << elementTest, statement.values + elementTestValues,
                         branchOrder, QStringLiteral("NOT (") + labelled + QLatin1Char(')')});
    }
    QStringList parts;
    QVariantList values = headValues;
    for (Branch& branch : branches) {
        const Dialect::Gate gate = dialect.gate(branch.condition, request.limit);
        if (!gate.condition.isEmpty())
            branch.terms << gate.condition;
        parts << QStringLiteral("SELECT * FROM (") + select(branch.from, branch.terms) + branch.order + gate.limit +
                     QStringLiteral(") B") + QString::number(parts.size());
        values << branch.values;
    }
    statement.sql = head + kColumns + QStringLiteral(", T.ProfileType, ") + entryText +
                    QStringLiteral(" AS EntryText FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
                    QStringLiteral(") T") + order;
    statement.values = values;
    return statement;
}

} // namespace

LogbookListStatement LogbookListSql(const QSqlDatabase& db, const LogbookListRequest& request,
                                    const LogbookListOptions& options)
{
    return listStatement(db, request, options, false);
}

namespace {

// The options of the last list on each connection, with the user they were read for.
struct KeptOptions
{
    LogbookListOptions options;
    qint32 conciergeId = 0;
    QString userProfile;
    bool restricted = false;
};
std::map<QString, KeptOptions>& keptOptions()
{
    static std::map<QString, KeptOptions> kept;
    return kept;
}

// The options kept for the connection when they were read for the logged-on user.
const LogbookListOptions* keptFor(const QSqlDatabase& db)
{
    const auto found = keptOptions().find(db.connectionName());
    if (found == keptOptions().end())
        return nullptr;
    const KeptOptions& kept = found->second;
    const bool sameUser =
        kept.conciergeId == gConciergeID && kept.userProfile == gUserProfile && kept.restricted == gRestricted;
    return sameUser ? &kept.options : nullptr;
}

const LogbookListOptions& keep(const QSqlDatabase& db, const LogbookListOptions& options)
{
    KeptOptions& kept = keptOptions()[db.connectionName()];
    kept = {options, gConciergeID, gUserProfile, gRestricted};
    return kept.options;
}

} // namespace

LogbookGridRow LogbookListRow(const LogbookEntry& entry, bool useGuestId, const QString& description,
                              const QString& profileMarker)
{
    LogbookGridRow row;
    row.profileMarker = profileMarker;
    row.logId = entry.logId;
    row.lastName = entry.lastName;
    row.firstName = entry.firstName;
    row.roomNumber = entry.roomNumber;
    row.category = entry.entryType;
    row.notify = useGuestId ? entry.guestId : entry.notified;
    row.referDate = Vb::Format(entry.referDate, QStringLiteral("YYYY/MM/DD"));
    row.referTime = entry.referTime;
    row.who = entry.initials;
    row.description = description;
    row.enteredBy = entry.enteredBy;
    row.complete = entry.complete;
    row.arrivalDate = Vb::Format(entry.arrivalDate, QStringLiteral("Short Date"));
    row.contactId = entry.contactId;
    row.cancelled = entry.cancelled;
    row.onHold = entry.onHold;
    row.pending = entry.pending;
    return row;
}

namespace {

// Binds the statement's values to the prepared query.
void bindValues(QSqlQuery& query, const LogbookListStatement& statement)
{
    for (qsizetype i = 0; i < statement.values.size(); ++i) {
        const QVariant& value = statement.values.at(i);
        query.bindValue(int(i), value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0)
                                                                  : Sql::withoutControlCharacters(value));
    }
}

// Reads the rows of the run query and hands them to the sink in batches, until they end or 'stopped'
// says so; the number listed, or nothing with the failure in 'error' (the rows handed over until
// then stay with the sink).
std::optional<qint32> readRows(QSqlQuery& run, const LogbookListOptions& options, const LogbookListRequest& request,
                               const LogbookRowSink& sink, const std::function<bool()>& stopped, QSqlError& error)
{
    const bool live = request.source == LogSource::Current;
    const bool useGuestId = options.useGuestId;
    const QString element = request.query.element;
    const QHash<QString, QString>& abbreviations = options.abbreviations;

    const auto rowOf = [&](const QSqlQuery& query) -> std::optional<LogbookGridRow> {
        LogbookEntry entry;
        entry.logId = query.value(cLogID).toInt();
        entry.lastName = query.value(cLastName).toString();
        entry.firstName = query.value(cFirstName).toString();
        entry.roomNumber = query.value(cRoomNumber).toString();
        entry.entryType = query.value(cEntryType).toString();
        (useGuestId ? entry.guestId : entry.notified) = query.value(useGuestId ? cGuestID : cNotified).toString();
        entry.referDate = query.value(cReferDate).toString();
        entry.referTime = query.value(cReferTime).toString();
        entry.initials = query.value(cInitials).toString();
        entry.enteredBy = query.value(cEnteredBy).toString();
        entry.complete = query.value(cComplete).toInt() != 0;
        entry.arrivalDate = query.value(cArrivalDate).toString();
        entry.contactId = query.value(cContactID).toInt();
        entry.cancelled = query.value(cCancelled).toInt() != 0;
        entry.onHold = query.value(cOnHold).toInt() != 0;
        entry.pending = query.value(cPending).toInt() != 0;
        const QString description = element.isEmpty()
                                        ? query.value(cNoteField).toString()
                                        : FindDataElement(query.value(cEntryText).toString(), element).value;
        const QVariant profileType = query.value(cProfileType);
        const QString abbreviation =
            live && !Sql::isNull(profileType) ? abbreviations.value(profileType.toString().toCaseFolded()) : QString();
        return LogbookListRow(entry, useGuestId, description,
                              LogbookProfileMarker(query.value(cProfileID).toInt(), abbreviation));
    };
    return ReadListRows<LogbookGridRow>(run, rowOf, sink, stopped, &error);
}

// Runs the statement on the main connection and hands its rows to the sink in batches.
std::optional<qint32> listRows(const QSqlDatabase& db, const LogbookListStatement& statement,
                               const LogbookListOptions& options, const LogbookListRequest& request,
                               const LogbookRowSink& sink, QSqlError& error)
{
    // Kept prepared per text, as the options are: a search run again costs one round trip.
    QSqlQuery& query = KeptStatements::get(db, statement.sql);
    const QScopeGuard finish([&query] { query.finish(); });
    query.setForwardOnly(true);
    bindValues(query, statement);
    Sql::countStatement();
    if (!KeptStatements::runBound(query)) {
        error = query.lastError();
        return std::nullopt;
    }
    return readRows(query, options, request, sink, {}, error);
}

} // namespace

void ShowLogbookListError(const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetTheLogEntries"), kStoreModule);
}

std::optional<LogbookListReading> LogbookListToRead(const LogbookListRequest& request)
{
    const QSqlDatabase db = Db::main();
    const LogbookListOptions* options = keptFor(db);
    if (!options)
        return std::nullopt;
    return LogbookListReading{listStatement(db, request, *options, true), *options, request};
}

std::optional<qint32> ReadLogbookList(const QSqlDatabase& db, const LogbookListReading& list,
                                      const LogbookRowSink& sink, const std::function<bool()>& stopped,
                                      QSqlError* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QSqlError failure;
    std::optional<qint32> listed;
    if (!Sql::prepare(query, list.statement.sql)) {
        failure = query.lastError();
    } else {
        bindValues(query, list.statement);
        if (Sql::runPrepared(query))
            listed = readRows(query, list.options, list.request, sink, stopped, failure);
        else
            failure = query.lastError();
    }
    if (!listed && error)
        *error = failure;
    return listed;
}

std::optional<qint32> ListLogbookEntries(const LogbookListRequest& request, const LogbookRowSink& sink)
{
    const QSqlDatabase db = Db::main();
    auto fail = ShowLogbookListError;
    auto readOptions = [&db, &fail]() -> const LogbookListOptions* {
        QSqlError error;
        const auto options = ReadLogbookListOptions(db, true, &error);
        if (!options) {
            keptOptions().erase(db.connectionName());
            fail(LostConnection::listReadFailure(error));
            return nullptr;
        }
        return &keep(db, *options);
    };
    const LogbookListOptions* options = keptFor(db);
    bool fresh = false;
    if (!options) {
        options = readOptions();
        if (!options)
            return std::nullopt;
        fresh = true;
    }
    for (;;) {
        QSqlError error;
        const auto listed = listRows(db, listStatement(db, request, *options, true), *options, request, sink, error);
        if (!listed) {
            fail(LostConnection::listReadFailure(error));
            return std::nullopt;
        }
        if (*listed > 0 || fresh)
            return listed;
        // No rows: perhaps because the options changed since they were kept. Read them again, and
        // list anew with them if so.
        const QString check = options->check;
        options = readOptions();
        if (!options)
            return std::nullopt;
        if (options->check == check)
            return 0;
        fresh = true;
    }
}
