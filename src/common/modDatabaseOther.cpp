/*
 * Reads and changes the rows of the Other table and carries a renamed value over to the table that
 * stores its text. usages() maps a list to that table and column; CountOtherDataUses and
 * SearchAndReplaceOthers both build their SQL from it, so the check before a delete and the
 * replacement in a rename look at the same rows. The Rename procedures change the list row first
 * and its uses second inside one Transaction, and tell a failure only after the rollback. The
 * single inserts, updates and deletes run directly on Db::main() and leave the uses alone.
 */
#include "modDatabaseOther.h"

#include "CategoryGrantRows.h"
#include "SqlText.h"
#include "TextChunkStore.h"

#include <common/TextFormat.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kOwner = QStringLiteral("Module modDatabaseOther");

// GetOtherDataEntries reads these columns by position (0 id, 1 value, 2 abbreviation), so their
// order must stay.
const QString kSelectList =
    QStringLiteral("SELECT OtherID, OtherValue, OtherValue1 FROM Other WHERE OtherType = ? ORDER BY OtherValue");
// Binds the value first and the type second, the reverse of kInsert. The order by OtherID makes
// the lowest id answer when a value stands in the list twice.
const QString kSelectId =
    QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = ? AND OtherType = ? ORDER BY OtherID");
const QString kSelectValue = QStringLiteral("SELECT OtherValue FROM Other WHERE OtherID = ?");
const QString kSelectAbbreviation =
    QStringLiteral("SELECT OtherValue1 FROM Other WHERE OtherType = 'ProType' AND OtherValue = ? ORDER BY OtherID");
// Sorted like kSelectAbbreviation, so that the map and the single lookup settle on the same row of
// a duplicated type.
const QString kSelectAbbreviations =
    QStringLiteral("SELECT OtherValue, OtherValue1 FROM Other WHERE OtherType = 'ProType' ORDER BY OtherID");
// RETURNING hands the new key back with the insert itself, which Sql::insertId needs.
const QString kInsert = QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) RETURNING OtherID");
const QString kInsertAll = QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES (?, ?, ?)");
const QString kUpdate = QStringLiteral("UPDATE Other SET OtherValue = ? WHERE OtherID = ?");
const QString kUpdateAll = QStringLiteral("UPDATE Other SET OtherValue = ?, OtherValue1 = ? WHERE OtherID = ?");
const QString kDelete = QStringLiteral("DELETE FROM Other WHERE OtherID = ?");
const QString kDeleteType = QStringLiteral("DELETE FROM Other WHERE OtherType = ?");

// Where each list's values are used, by text. Table and column names come only from here.
struct Usage
{
    // Compared without regard to case by usageOf.
    QString list;
    QString table;
    // Holds the value's text, not its OtherID, which is why a rename has to touch these rows.
    QString column;
    // Appended directly behind "= ?", so it must begin with a space and AND.
    QString condition; // further fixed condition, empty for none
};

const QList<Usage>& usages()
{
    // Built on the first call and never changed afterwards, so the pointers usageOf hands out stay
    // valid.
    static const QList<Usage> table = {
        {QStringLiteral("Area"), QStringLiteral("Contact"), QStringLiteral("DocumentLink"), {}},
        {QStringLiteral("Category"), QStringLiteral("Stuff"), QStringLiteral("Category"), {}},
        {QStringLiteral("CCType"), QStringLiteral("ProfileCC"), QStringLiteral("CreditCardType"), {}},
        {QStringLiteral("Contacted"), QStringLiteral("ProfileCH"), QStringLiteral("ContactType"), {}},
        {QStringLiteral("Diary"), QStringLiteral("DayNotes"), QStringLiteral("DiaryGroup"), {}},
        {QStringLiteral("GroupMgr"), QStringLiteral("GroupName"), QStringLiteral("GroupMgr"), {}},
        {QStringLiteral("Interface"), QStringLiteral("IFTranslate"), QStringLiteral("TypeOfInterface"), {}},
        // Only the staff language skills, never another text chunk that happens to match.
        {QStringLiteral("Language"), QStringLiteral("EvConText"), QStringLiteral("NoteField"),
         QStringLiteral(" AND EvConType = 'L'")},
        {QStringLiteral("Notified"), QStringLiteral("Logbook"), QStringLiteral("Notified"), {}},
        {QStringLiteral("ProType"), QStringLiteral("Profile"), QStringLiteral("ProfileType"), {}},
        {QStringLiteral("Result"), QStringLiteral("ProfileCH"), QStringLiteral("ContactResult"), {}},
        {QStringLiteral("ResType"), QStringLiteral("ResType"), QStringLiteral("Category"), {}},
        {QStringLiteral("SalesMgr"), QStringLiteral("GroupName"), QStringLiteral("SalesMgr"), {}},
        {QStringLiteral("Salutation"), QStringLiteral("Profile"), QStringLiteral("Salutation"), {}},
        {QStringLiteral("TaskType"), QStringLiteral("TaskMaster"), QStringLiteral("Category"), {}},
        {QStringLiteral("Venue"), QStringLiteral("GroupSchedule"), QStringLiteral("Venue"), {}},
    };
    return table;
}

// Gives null for a list that has no row in usages(), such as "B"; the callers take that as nothing
// to count or to replace.
const Usage* usageOf(const QString& list)
{
    for (const Usage& usage : usages()) {
        if (usage.list.compare(list, Qt::CaseInsensitive) == 0)
            return &usage;
    }
    return nullptr;
}

// The form in which a renamed value is stored, in the list and in the rows that use it.
QString storedValue(const QString& typed)
{
    // PrepareSQLText gets a local copy, so the caller's text stays as it was typed.
    QString text = typed;
    return PrepareSQLText(text, false);
}

// The owner is the module name shown in the box; the correspondence procedures pass another one
// than the default. Inside a change, call this after the rollback, because the box waits for the
// user.
void warn(const QSqlError& error, const QString& procedure, const QString& owner = kOwner)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, owner, error.text());
}

void plainError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), procedure, kOwner);
}

// Shared by InsertOtherData and InsertOtherDataP, which differ only in the procedure name told in
// the box. The value goes in as given, without storedValue, and the new id is dropped.
bool insertValue(const OtherKind& kind, const QString& value, const QString& procedure)
{
    QSqlError error;
    if (Sql::insertId(Db::main(), kInsert, {kind, value}, &error))
        return true;
    warn(error, procedure);
    return false;
}

} // namespace

QList<OtherEntry> GetOtherDataEntries(const OtherKind& otherType, bool starred, bool withAbbreviations)
{
    QList<OtherEntry> entries;
    // This comparison heeds case, unlike usageOf: only the exact "ProType" gets the "No Filter"
    // entry and the abbreviations.
    const bool profileTypes = otherType == kOtherTypeProfile;
    // Added before the read, so the profile list has this entry even when the read fails or finds
    // no rows.
    if (profileTypes)
        entries.append({QStringLiteral("No Filter"), 0});
    QSqlQuery query = Sql::run(Db::main(), kSelectList, {otherType});
    if (query.lastError().isValid()) {
        plainError(query.lastError(), QStringLiteral("GetOtherData"));
        return entries;
    }
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        // Starred entries skip the trimming and the abbreviation: "Guest" becomes "*Guest"
        // whatever withAbbreviations says.
        if (starred) {
            entries.append({QStringLiteral("*") + query.value(1).toString(), id});
            continue;
        }
        QString text = TrimBlanks(query.value(1).toString());
        // The tab separates value and abbreviation: "Guest" with "GST" gives "Guest", a tab and
        // "(GST)". A null abbreviation reads as an empty string and gets the placeholder text too.
        if (withAbbreviations && profileTypes) {
            const QString abbreviation = query.value(2).toString();
            text += abbreviation.isEmpty() ? QStringLiteral("\t(No Abbreviation Entered)")
                                           : QStringLiteral("\t(") + abbreviation + QStringLiteral(")");
        }
        entries.append({text, id});
    }
    return entries;
}

qint32 GetOtherID(const OtherKind& otherType, const QString& value)
{
    // No error object is passed and no box is shown here, so a caller sees only 0 when no id comes
    // back.
    const auto id = Sql::scalar(Db::main(), kSelectId, {value, otherType});
    return id ? id->toInt() : 0;
}

QString GetOtherValue(qint32 otherId)
{
    const auto value = Sql::scalar(Db::main(), kSelectValue, {otherId});
    return value ? value->toString() : QString();
}

QString GetProfileTypeAbbreviation(const QString& profileType)
{
    // An empty type is answered without asking the database.
    if (profileType.isEmpty())
        return QString();
    QSqlError error;
    const auto value = Sql::scalar(Db::main(), kSelectAbbreviation, {profileType}, &error);
    // The error is checked apart from the value, because an empty result alone may just mean that
    // the type has no row.
    if (error.isValid()) {
        plainError(error, QStringLiteral("GetProfileTypeAbbreviation"));
        return QString();
    }
    return value ? value->toString() : QString();
}

// Look keys up with toCaseFolded() as well: "VIP" is filed under "vip" and is not found by its
// original spelling.
QHash<QString, QString> GetProfileTypeAbbreviationMap()
{
    QSqlQuery query = Sql::run(Db::main(), kSelectAbbreviations);
    if (query.lastError().isValid()) {
        plainError(query.lastError(), QStringLiteral("GetProfileTypeAbbreviation"));
        return {};
    }
    QHash<QString, QString> abbreviations;
    while (query.next()) {
        // The first row of a type answers, as in the single lookup.
        const QString key = query.value(0).toString().toCaseFolded();
        // With rows 4 "Guest"/"G" and 9 "GUEST"/"X", both fold to "guest"; row 4 comes first by
        // OtherID and "G" is kept. A plain insert would let row 9 overwrite it.
        if (!abbreviations.contains(key))
            abbreviations.insert(key, query.value(1).toString());
    }
    return abbreviations;
}

bool InsertOtherData(const OtherKind& kind, const QString& value)
{
    return insertValue(kind, value, QStringLiteral("InsertOtherData"));
}

bool InsertOtherDataP(const OtherKind& kind, const QString& value)
{
    return insertValue(kind, value, QStringLiteral("InsertOtherDataP"));
}

bool InsertOtherDataAll(const QString& list, const QString& value, const QString& abbreviation)
{
    QSqlError error;
    if (Sql::exec(Db::main(), kInsertAll, {list, value, abbreviation}, &error))
        return true;
    plainError(error, QStringLiteral("InsertOtherDataAll"));
    return false;
}

// Changes the list row only; rows that use the old text keep it until SearchAndReplaceOthers runs.
// RenameOtherData does both as one change.
bool UpdateOtherData(qint32 otherId, const QString& value)
{
    QSqlError error;
    if (Sql::exec(Db::main(), kUpdate, {storedValue(value), otherId}, &error))
        return true;
    warn(error, QStringLiteral("UpdateOtherData"));
    return false;
}

// Writes value and abbreviation in one statement. An empty abbreviation is allowed and later shows
// as "(No Abbreviation Entered)" in the profile list.
bool UpdateOtherDataAll(qint32 otherId, const QString& value, const QString& abbreviation)
{
    QSqlError error;
    if (Sql::exec(Db::main(), kUpdateAll, {value, abbreviation, otherId}, &error))
        return true;
    plainError(error, QStringLiteral("UpdateOtherDataAll"));
    return false;
}

// Does not look for uses; DeleteOtherDataUnlessUsed is the variant that does.
qint32 DeleteOtherData(qint32 otherId)
{
    QSqlError error;
    return Sql::exec(Db::main(), kDelete, {otherId}, &error) ? 0 : Db::errorNumber(error);
}

// Removes every row of the list in one statement, again without looking for uses.
qint32 DeleteOtherDataType(const QString& list)
{
    QSqlError error;
    return Sql::exec(Db::main(), kDeleteType, {list}, &error) ? 0 : Db::errorNumber(error);
}

// The value is compared as given, so pass the text as the using rows store it.
qint32 CountOtherDataUses(const OtherKind& kind, const QString& value)
{
    const Usage* usage = usageOf(kind);
    if (!usage)
        return 0;
    // Placeholders can stand only for values, so table and column are joined into the text, which
    // is why they must come from usages(). "Venue" gives SELECT COUNT(Venue) FROM GroupSchedule
    // WHERE Venue = ?, and "Language" gets AND EvConType = 'L' added.
    const QString sql = QStringLiteral("SELECT COUNT(") + usage->column + QStringLiteral(") FROM ") + usage->table +
                        QStringLiteral(" WHERE ") + usage->column + QStringLiteral(" = ?") + usage->condition;
    const auto count = Sql::scalar(Db::main(), sql, {value});
    return count ? count->toInt() : 0;
}

QString OtherDataUsesMessage(qint32 uses)
{
    const QString first = QStringLiteral("This value is being used in ") +
                          CountOf(uses, QStringLiteral("entry"), QStringLiteral("entries")) + QLatin1Char('.');
    return first + QStringLiteral("\nWe cannot delete it.  Thank you");
}

// The uses are searched by text but the row is deleted by id, so value must be the text of the row
// otherId names.
bool DeleteOtherDataUnlessUsed(const OtherKind& kind, qint32 otherId, const QString& value)
{
    const qint32 uses = CountOtherDataUses(kind, value);
    if (uses > 0) {
        Prompt::msgBox(OtherDataUsesMessage(uses));
        return false;
    }
    // DeleteOtherData answers with an error number, so 0 is the success case; a failure gives
    // false without a box.
    return DeleteOtherData(otherId) == 0;
}

// Neither commits nor rolls back: after false the caller must undo its transaction, because the
// first statement may already have taken effect. A list without uses counts as success. Only
// newValue is prepared; oldValue has to match the stored text.
bool SearchAndReplaceOthers(Transaction& transaction, const OtherKind& kind, const QString& newValue,
                            const QString& oldValue, QSqlError* error)
{
    const Usage* usage = usageOf(kind);
    if (!usage)
        return true;
    // A record a window holds open is not saved back with the old name (see RowVersion).
    const QString moved =
        RowVersion::carries(usage->table) ? QStringLiteral(", RowVersion = RowVersion + 1") : QString();
    // For "Venue" this reads UPDATE GroupSchedule SET Venue = ? WHERE Venue = ?, with the
    // RowVersion step between the two when the table carries that column. The new value is
    // therefore bound first.
    const QString sql = QStringLiteral("UPDATE ") + usage->table + QStringLiteral(" SET ") + usage->column +
                        QStringLiteral(" = ?") + moved + QStringLiteral(" WHERE ") + usage->column +
                        QStringLiteral(" = ?") + usage->condition;
    // The members granted a rental category keep the grant under its new name.
    const bool carryGrants = usage->list == QLatin1String("Category");
    // The grants are renamed only after the rows were updated, so error holds the failure of the
    // step that stopped the change.
    return Sql::exec(transaction.db(), sql, {storedValue(newValue), oldValue}, error) &&
           (!carryGrants || RenameCategoryGrants(transaction, kRentalGrant, oldValue, storedValue(newValue), error));
}

namespace {

// The uses' part of a rename, then its commit; a failure is told once the change is undone, so the
// box holds no lock while the desk reads it.
bool replaceUsesAndCommit(Transaction& transaction, const OtherKind& kind, const QString& newValue,
                          const QString& oldValue)
{
    QSqlError error;
    // A refused commit is told as the failure of the whole rename, as a refused statement is.
    if (SearchAndReplaceOthers(transaction, kind, newValue, oldValue, &error) && transaction.commit({}, &error))
        return true;
    // The failure is already held in the local error, so it can still be told after the rollback.
    transaction.rollback();
    warn(error, QStringLiteral("SearchAndReplaceOthers"));
    return false;
}

} // namespace

// For a list row that is already renamed or needs no change; only the uses are replaced, in a
// transaction of their own.
bool SearchAndReplaceOthers(const OtherKind& kind, const QString& newValue, const QString& oldValue)
{
    Transaction transaction(Db::main());
    return replaceUsesAndCommit(transaction, kind, newValue, oldValue);
}

// The list row is changed first but not committed, so a failure among the uses takes it back too.
// The box names the step that failed, UpdateOtherData or SearchAndReplaceOthers.
bool RenameOtherData(const OtherKind& kind, qint32 otherId, const QString& newValue, const QString& oldValue)
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (!Sql::exec(transaction.db(), kUpdate, {storedValue(newValue), otherId}, &error)) {
        transaction.rollback();
        warn(error, QStringLiteral("UpdateOtherData"));
        return false;
    }
    return replaceUsesAndCommit(transaction, kind, newValue, oldValue);
}

// The uses are found by oldValue and get the new value only; the abbreviation lives in the list
// row and is not carried over.
bool RenameOtherDataAll(const OtherKind& kind, qint32 otherId, const QString& value, const QString& abbreviation,
                        const QString& oldValue)
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (!Sql::exec(transaction.db(), kUpdateAll, {value, abbreviation, otherId}, &error)) {
        transaction.rollback();
        plainError(error, QStringLiteral("UpdateOtherDataAll"));
        return false;
    }
    return replaceUsesAndCommit(transaction, kind, value, oldValue);
}

std::optional<qint32> InsertCorrespondenceType(const QString& name)
{
    QSqlError error;
    // The second argument selects the overload without a box; this one only adds the telling.
    const auto id = InsertCorrespondenceType(name, &error);
    if (!id)
        TellCorrespondenceTypeFailure(error);
    return id;
}

// Runs on Db::main(), so it becomes part of a transaction the caller has open on that connection.
std::optional<qint32> InsertCorrespondenceType(const QString& name, QSqlError* error)
{
    const auto id = Sql::insertId(Db::main(), kInsert, {kOtherTypeCorrespondence, name}, error);
    if (!id)
        return std::nullopt;
    return qint32(*id);
}

void TellCorrespondenceTypeFailure(const QSqlError& error)
{
    warn(error, QStringLiteral("InsertCorrespondenceType"), QStringLiteral("Module modDatabase"));
}

bool DeleteCorrespondence(qint32 otherId)
{
    Transaction transaction(Db::main());
    QSqlError error;
    // The steps stop at the first failure: the template is deleted only once the row is gone, and
    // the commit follows only when both succeeded.
    if (!Sql::exec(transaction.db(), kDelete, {otherId}, &error) ||
        !DeleteECT(transaction, otherId, kOtherTypeCorrespondence, &error) || !transaction.commit()) {
        // commit() is called without an error object, so a refused commit leaves error empty. The
        // reason is fetched from the connection before the rollback, which could replace it.
        if (!error.isValid())
            error = transaction.db().lastError();
        transaction.rollback();
        warn(error, QStringLiteral("DeleteCorrespondence"), QStringLiteral("Module modDatabase"));
        return false;
    }
    return true;
}

// The same lookup as GetOtherID for list "B", so a letter type is tied to a logbook category
// purely by equal text.
qint32 GetLogCorrespondenceID(const QString& category)
{
    const auto id = Sql::scalar(Db::main(), kSelectId, {category, kOtherTypeCorrespondence});
    return id ? id->toInt() : 0;
}
