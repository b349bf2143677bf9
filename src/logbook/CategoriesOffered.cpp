/*
 * Works out which logbook categories a user may see, count or save into. The filtered lists first
 * ask allLogs whether grants matter, then drop what is reserved or not granted. GetLogbookTypes10
 * and GetLogbookCounts apply the same grants to the entries themselves. These functions depend on
 * the logon globals, which must be set before they are called. MaySaveIntoCategory uses none of
 * them and reads the account and category afresh from the database it is given.
 */
#include "CategoriesOffered.h"

#include <common/CategoryGrantRows.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QSqlError>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

// A set Restricted flag on a category means that it is open to restricted users, not closed to
// them.
const QString kRestrictedCategories = QStringLiteral(
    "SELECT LogTypeID, LogType, Restricted, IsReserved FROM LogType WHERE Restricted = ? ORDER BY LogType");
const QString kAllCategories = QStringLiteral("SELECT LogTypeID, LogType, IsReserved FROM LogType ORDER BY LogType");

// Why a list could not be built: the member's staff row is missing (silent), or an error (shown).
struct Failure
{
    bool silent = false;
    QSqlError error;
};

// AllLogs of the logged-on member, read only when 'applies'; True otherwise.
std::optional<bool> allLogs(bool applies, Failure* failure)
{
    if (!applies)
        return true;
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT AllLogs FROM Zedodidur WHERE ConciergeID = ?"), {gConciergeID});
    if (query.lastError().isValid()) {
        failure->error = query.lastError();
        return std::nullopt;
    }
    if (!query.next()) {
        failure->silent = true;
        return std::nullopt;
    }
    return query.value(0).toInt() != 0;
}

bool isGuest()
{
    return gUserProfile == QLatin1String("Guest");
}

// The granted category names of the logged-on member, lower-cased for comparison.
std::optional<QSet<QString>> grants(Failure* failure)
{
    QSqlQuery query = Sql::run(
        Db::main(), QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ?"),
        {gConciergeID, QStringLiteral("U")});
    if (query.lastError().isValid()) {
        failure->error = query.lastError();
        return std::nullopt;
    }
    QSet<QString> names;
    while (query.next())
        names.insert(query.value(0).toString().trimmed().toCaseFolded());
    return names;
}

struct Row
{
    CategoryItem item;
    bool reserved = false;
};

// The categories of the user's kind, in name order: restricted users get only those open to them.
std::optional<QList<Row>> categoryRows(Failure* failure)
{
    QSqlQuery query = gRestricted ? Sql::run(Db::main(), kRestrictedCategories, {true})
                                  : Sql::run(Db::main(), kAllCategories);
    if (query.lastError().isValid()) {
        failure->error = query.lastError();
        return std::nullopt;
    }
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.item.logTypeId = query.value(QStringLiteral("LogTypeID")).toInt();
        row.item.name = query.value(QStringLiteral("LogType")).toString();
        row.reserved = query.value(QStringLiteral("IsReserved")).toInt() != 0; // NULL counts as not reserved
        rows.append(row);
    }
    return rows;
}

void reportFailure(const Failure& failure, const QString& procedure)
{
    if (!failure.silent)
        Prompt::errorBoxOccurredAt(Db::errorNumber(failure.error), procedure, kModule, failure.error.text());
}

// The filtered list shared by GetAllCategories and GetLogbookTypes.
std::optional<QList<CategoryItem>> offeredCategories(bool readAllLogs, bool reservedShown, bool grantTest,
                                                     const QString& procedure)
{
    Failure failure;
    const auto all = allLogs(readAllLogs, &failure);
    std::optional<QList<Row>> rows;
    std::optional<QSet<QString>> granted;
    if (all)
        rows = categoryRows(&failure);
    if (rows && grantTest && !*all)
        granted = grants(&failure);
    // The grants count as failed only when they were needed. With AllLogs set or the test off, the
    // empty optional is normal and the loop below filters nothing by grant.
    if (!all || !rows || (grantTest && !*all && !granted)) {
        reportFailure(failure, procedure);
        return std::nullopt;
    }
    QList<CategoryItem> items;
    for (const Row& row : *rows) {
        if (row.reserved && !reservedShown)
            continue;
        if (granted && !granted->contains(row.item.name.trimmed().toCaseFolded()))
            continue;
        items.append(row.item);
    }
    return items;
}

} // namespace

std::optional<CategoryList> GetAllCategories(qint16 code, const QString& name)
{
    // An administrator's AllLogs flag is not read here, so he passes the grant test whatever it
    // says. GetLogbookTypes does read it, and there an administrator without AllLogs is held to
    // his grants.
    const bool readAllLogs = !isGuest() && !gAuthorized && !gRestricted;
    // The callers named here get their lists without the grant test. Any other code,
    // kCallerVendorComm included, is held to the grants.
    const bool grantTest = code != kCallerTimedService && code != kCallerStaff && code != kCallerInterfaceOptions
        && code != kCallerReportDefaults && code != kCallerQuickViewer;
    const bool reservedShown = code != kCallerStaff && gAuthorized;
    const auto items = offeredCategories(readAllLogs, reservedShown, grantTest, QStringLiteral("GetAllCategories"));
    if (!items)
        return std::nullopt;
    CategoryList list;
    list.items = *items;
    list.withItemData = code != kCallerQuickViewer;
    // The name is looked for in the list after filtering, so a category the user is not offered
    // leaves the selection at -1.
    if (code == kCallerMainSearch) {
        for (int i = 0; i < list.items.size(); ++i) {
            if (list.items[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                list.selected = i;
                break;
            }
        }
    }
    return list;
}

std::optional<QList<CategoryItem>> GetLogbookTypes()
{
    return offeredCategories(!isGuest() && !gRestricted, gAuthorized, true, QStringLiteral("GetLogbookTypes"));
}

// The limit of ten applies before the grants do: a member granted three of the ten most used
// categories gets three names, not ten. Categories with equal counts come in name order.
std::optional<QStringList> GetLogbookTypes10()
{
    Failure failure;
    const auto all = allLogs(!isGuest() && !gRestricted, &failure);
    std::optional<QSet<QString>> granted;
    if (all && !*all)
        granted = grants(&failure);
    QSqlQuery query;
    if (all && (*all || granted)) {
        query = Sql::run(Db::main(), QStringLiteral("SELECT EntryType, COUNT(EntryType) AS dwCount FROM Logbook "
                                                    "GROUP BY EntryType ORDER BY dwCount DESC, EntryType LIMIT 10"));
        if (query.lastError().isValid())
            failure.error = query.lastError();
    }
    // A query that was never run has no error, so the first two tests are needed to catch a failed
    // lookup before it.
    if (!all || (!*all && !granted) || query.lastError().isValid()) {
        reportFailure(failure, QStringLiteral("GetLogbookTypes10"));
        return std::nullopt;
    }
    QStringList names;
    while (query.next()) {
        const QString entryType = query.value(0).toString();
        if (!granted || granted->contains(entryType.toCaseFolded()))
            names.append(entryType);
    }
    return names;
}

// Shows no box on failure; the caller cannot tell a failed count from an empty logbook. Without
// AllLogs the entries are counted grant by grant and added up, so grants with 12 and 5 entries
// give 17.
qint32 GetLogbookCounts(bool archive)
{
    Failure failure;
    const auto all = allLogs(!isGuest() && !gRestricted, &failure);
    if (!all)
        return 0;
    // The table name is one of two fixed names.
    const QString table = archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
    if (*all) {
        const auto count = Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) AS RecordCount FROM ") + table);
        return count ? count->toInt() : 0;
    }
    QSqlQuery query = Sql::run(
        Db::main(), QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ?"),
        {gConciergeID, QStringLiteral("U")});
    if (query.lastError().isValid())
        return 0;
    qint32 total = 0;
    const QString countSql = QStringLiteral("SELECT COUNT(*) AS RecordCount FROM ") + table
        + QStringLiteral(" WHERE EntryType = ?");
    while (query.next()) {
        QSqlError error;
        const auto count = Sql::scalar(Db::main(), countSql, {query.value(0).toString()}, &error);
        // One failed count discards the total so far, since a partial sum would look like a real
        // one.
        if (error.isValid())
            return 0;
        total += count ? count->toInt() : 0;
    }
    return total;
}

std::optional<QList<CategoryItem>> GetAllCategories4Edit()
{
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT LogTypeID, LogType FROM LogType ORDER BY LogType"));
    if (query.lastError().isValid()) {
        reportFailure({false, query.lastError()}, QStringLiteral("GetAllCategories4Edit"));
        return std::nullopt;
    }
    QList<CategoryItem> items;
    // The item takes the name first and the id second, the reverse of the column order in the
    // query.
    while (query.next())
        items.append({query.value(1).toString(), query.value(0).toInt()});
    return items;
}

void GetLogbookTypesArray(QStringList& names)
{
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT LogType FROM LogType ORDER BY LogType"));
    if (query.lastError().isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                                  QStringLiteral("GetLogbookTypesArray"), kModule);
        return;
    }
    // Collected apart from the caller's list, so a failed query or an empty table leaves that list
    // alone.
    QStringList found;
    while (query.next())
        found.append(query.value(0).toString());
    if (!found.isEmpty())
        names = found;
}

namespace {

// The category's flags come from subqueries, so the account row is returned even when no category
// has that name. Both flags are then NULL and count as not set: such a category is not reserved,
// but a restricted account may not use it.
const QString kSavingAccount =
    QStringLiteral("SELECT Z.Status, Z.ReadOnly, Z.Authorized, Z.Restricted, Z.AllLogs, "
                   "(SELECT T.Restricted FROM LogType T WHERE T.LogType = ? ORDER BY T.LogTypeID LIMIT 1), "
                   "(SELECT T.IsReserved FROM LogType T WHERE T.LogType = ? ORDER BY T.LogTypeID LIMIT 1) "
                   "FROM Zedodidur Z WHERE Z.ConciergeID = ?");
const QString kAccountGrants = QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ?");

bool flag(const QVariant& value)
{
    return value.toInt() != 0; // NULL counts as not set
}

} // namespace

// The pointer 'error' must not be null, as it is written without a test when a query fails. An
// account that is not stored is a plain False, not an error.
std::optional<bool> MaySaveIntoCategory(const QSqlDatabase& db, qint32 conciergeId, const QString& category,
                                        QSqlError* error)
{
    QSqlQuery account = Sql::run(db, kSavingAccount, {category, category, conciergeId});
    if (account.lastError().isValid()) {
        *error = account.lastError();
        return std::nullopt;
    }
    if (!account.next())
        return false;
    const bool inactive = account.value(0).toString().trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    const bool administrator = flag(account.value(2));
    const bool restricted = flag(account.value(3));
    const bool allLogs = flag(account.value(4));
    const bool openToRestricted = flag(account.value(5));
    const bool reserved = flag(account.value(6));
    const bool readOnly = flag(account.value(1));
    account.finish();
    // These refusals come first because nothing below may override them: a reserved category stays
    // closed to a restricted account or to one with AllLogs unless it is also an administrator's.
    if (inactive || readOnly || (reserved && !administrator))
        return false;
    // For a restricted account the category's own flag decides alone; neither AllLogs nor grants
    // are looked at.
    if (restricted)
        return openToRestricted;
    if (allLogs)
        return true;
    QSqlQuery grants = Sql::run(db, kAccountGrants, {conciergeId, kLogbookGrant});
    if (grants.lastError().isValid()) {
        *error = grants.lastError();
        return std::nullopt;
    }
    while (grants.next()) {
        if (SameCategoryName(grants.value(0).toString(), category))
            return true;
    }
    return false;
}
