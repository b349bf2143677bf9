/*
 * Renames, merges and deletes logbook categories and saves their settings. Entries, translations
 * and grants know a category by its name, while its forms, panel and texts hang on its LogTypeID,
 * so a change has to follow both. The functions that take a Transaction run the SQL and hand back
 * the error without a box. RenameCategory, MergeCategory and the DeleteCategory that takes only an
 * id run them as steps of one ChangeSteps, commit once at the end and show the failure themselves.
 */
#include "CategoryChanges.h"

#include "CategoryStore.h"

#include <common/BatchLog.h>
#include <common/CategoryGrantRows.h>
#include <common/LogbookElements.h>
#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
// These letters go with an id when texts are stored or deleted. The first two belong to a
// category's id and the third to a form's id, so category 7 and form 7 do not touch each other's
// texts.
const QString kGuestText = QStringLiteral("W");
const QString kVendorText = QStringLiteral("V");
const QString kFormText = QStringLiteral("A");

const QString kRenameCategory = QStringLiteral("UPDATE LogType SET LogType = ? WHERE LogType = ?");
const QString kRenameTranslations =
    QStringLiteral("UPDATE IFTranslate SET LogType = ?, RowVersion = RowVersion + 1 WHERE LogType = ?");
// Every table that files an entry under its category's name. A live entry and an entry set's
// entry are saved whole, so theirs move on to a new row version (see RowVersion).
const QString kRefileEntries[] = {
    QStringLiteral("UPDATE GroupLog SET EntryType = ?, RowVersion = RowVersion + 1 WHERE EntryType = ?"),
    QStringLiteral("UPDATE Logbook SET EntryType = ?, RowVersion = RowVersion + 1 WHERE EntryType = ?"),
    QStringLiteral("UPDATE LogbookArch SET EntryType = ? WHERE EntryType = ?"),
};

const QString kDeletePanel = QStringLiteral("DELETE FROM DEDesign WHERE LogTypeID = ?");
const QString kSelectForms = QStringLiteral("SELECT DEFormSID FROM DEFormS WHERE LogTypeID = ?");
const QString kDeleteFormLines = QStringLiteral("DELETE FROM DEFormD WHERE DEFormSID = ?");
const QString kDeleteForms = QStringLiteral("DELETE FROM DEFormS WHERE LogTypeID = ?");
const QString kDeleteCategory = QStringLiteral("DELETE FROM LogType WHERE LogTypeID = ?");
const QString kSelectName = QStringLiteral("SELECT LogType FROM LogType WHERE LogTypeID = ?");
const QString kSelectByName = QStringLiteral("SELECT LogTypeID, LogType FROM LogType WHERE LogType = ?");

// Matches only while the row still has the version that was read. If it was read at 4 and another
// desk has saved it since, the row is at 5 and this update changes nothing.
const QString kUpdateFlags =
    QStringLiteral("UPDATE LogType SET Restricted = ?, IsReserved = ?, DNPItinerary = ?, ReadOnly = ?, DayLogs = ?, "
                   "RowVersion = RowVersion + 1 WHERE LogTypeID = ? AND RowVersion = ?");
// An update that matches no row may mean a newer version or a deleted category; this query tells
// the two apart.
const QString kCategoryStored = QStringLiteral("SELECT 1 FROM LogType WHERE LogTypeID = ?");
// The entries are found by the name the category has in the database, not by one typed anywhere.
const QString kEntriesRestricted = QStringLiteral(
    "UPDATE Logbook SET Restricted = ? WHERE EntryType = (SELECT LogType FROM LogType WHERE LogTypeID = ?)");
const QString kArchiveRestricted = QStringLiteral(
    "UPDATE LogbookArch SET Restricted = ? WHERE EntryType = (SELECT LogType FROM LogType WHERE LogTypeID = ?)");

// Accepts a null pointer and returns false, so that a step can record its error and leave in one
// statement.
bool fail(QSqlError* error, const QSqlError& cause)
{
    if (error)
        *error = cause;
    return false;
}

void showFailure(const ChangeSteps& change)
{
    Prompt::errorBoxProcedure(Db::errorNumber(change.error()), change.error().text(), change.failedProcedure(),
                              kModule);
}

struct StoredCategory
{
    qint32 id = 0; // 0: there is none of that name
    QString name;  // as stored
};

// Tells three outcomes apart: an empty optional for a failed query, id 0 for a name not in use,
// and otherwise the id with the name as stored.
std::optional<StoredCategory> categoryNamed(Transaction& transaction, const QString& name, QSqlError* error)
{
    QSqlQuery query = Sql::run(transaction.db(), kSelectByName, {name});
    if (query.lastError().isValid()) {
        fail(error, query.lastError());
        return std::nullopt;
    }
    if (!query.next())
        return StoredCategory{};
    return StoredCategory{query.value(0).toInt(), query.value(1).toString()};
}

} // namespace

// Renames the category's own row and its translations. The entries are left to ReplaceCategory, so
// a full rename needs both.
bool UpdateCategory(Transaction& transaction, const QString& newName, const QString& oldName, QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    return Sql::exec(db, kRenameCategory, {newName, oldName}, error) &&
           Sql::exec(db, kRenameTranslations, {newName, oldName}, error);
}

// Moves everything filed under the old name to the new one but leaves the LogType row alone. That
// lets a rename follow it with UpdateCategory and a merge follow it with DeleteCategory.
bool ReplaceCategory(Transaction& transaction, const QString& newName, const QString& oldName, QSqlError* error)
{
    for (const QString& sql : kRefileEntries) {
        if (!Sql::exec(transaction.db(), sql, {newName, oldName}, error))
            return false;
    }
    if (!RefileLogbookElements(transaction, newName, oldName, error))
        return false;
    // The members granted the category keep it under its new name.
    return RenameCategoryGrants(transaction, kLogbookGrant, oldName, newName, error);
}

// Works inside the caller's transaction and commits nothing. An id that is not stored is no error:
// the name stays empty, the grants are skipped and the category deletions match no row.
bool DeleteCategory(Transaction& transaction, qint32 logTypeId, QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    QSqlQuery named = Sql::run(db, kSelectName, {logTypeId});
    if (named.lastError().isValid())
        return fail(error, named.lastError());
    // The grants are filed by name, so the name has to be read while the LogType row still exists.
    const QString name = named.next() ? named.value(0).toString() : QString();
    named.finish();
    if (!name.isEmpty() && !DeleteCategoryGrants(transaction, kLogbookGrant, name, error))
        return false;
    if (!Sql::exec(db, kDeletePanel, {logTypeId}, error))
        return false;
    // The form ids are gathered before anything of the forms is deleted, because the lines and
    // texts of a form can be found only through them.
    QList<qint32> forms;
    QSqlQuery query = Sql::run(db, kSelectForms, {logTypeId});
    if (query.lastError().isValid())
        return fail(error, query.lastError());
    while (query.next())
        forms << query.value(0).toInt();
    for (qint32 form : forms) {
        if (!Sql::exec(db, kDeleteFormLines, {form}, error) || !DeleteECT(transaction, form, kFormText, error))
            return false;
    }
    return Sql::exec(db, kDeleteForms, {logTypeId}, error) && Sql::exec(db, kDeleteCategory, {logTypeId}, error) &&
           DeleteECT(transaction, logTypeId, kGuestText, error) &&
           DeleteECT(transaction, logTypeId, kVendorText, error);
}

// Returns 0 on success, otherwise the error number after the box has been shown.
qint32 DeleteCategory(qint32 logTypeId)
{
    ChangeSteps change(Db::main(), kCategoryLock);
    change.step(
        QStringLiteral("DeleteCategory"),
        [&](Transaction& transaction, QSqlError* error) { return DeleteCategory(transaction, logTypeId, error); }) &&
        change.commit();
    if (!change.failed())
        return 0;
    showFailure(change);
    return Db::errorNumber(change.error());
}

bool RenameCategory(const QString& oldName, const QString& newName)
{
    const QString from = oldName.trimmed();
    const QString to = newName.trimmed();
    ChangeSteps change(Db::main(), kCategoryLock);
    // Both steps share one transaction, so entries cannot end up under the new name while the
    // category keeps the old one. The functions called take the new name first, the reverse of
    // this function's own arguments.
    change.step(
        QStringLiteral("ReplaceCategory"),
        [&](Transaction& transaction, QSqlError* error) { return ReplaceCategory(transaction, to, from, error); }) &&
        change.step(
            QStringLiteral("UpdateCategory"),
            [&](Transaction& transaction, QSqlError* error) { return UpdateCategory(transaction, to, from, error); }) &&
        change.commit();
    if (change.failed())
        showFailure(change);
    return !change.failed();
}

// Refiles the source's entries under the target and then deletes the source, all in one commit.
// The target has to exist, whereas a source with no row of its own is accepted: its entries are
// still moved and there is simply nothing to delete.
bool MergeCategory(const QString& from, const QString& into)
{
    const QString source = from.trimmed();
    const QString target = into.trimmed();
    ChangeSteps change(Db::main(), kCategoryLock);
    QSqlError refusal;
    // Merging a category into itself, or into none, would leave its entries without a category.
    if (source.compare(target, Qt::CaseInsensitive) == 0)
        change.refuse(QStringLiteral("ReplaceCategory"), QStringLiteral("A category cannot be merged into itself."));
    change.step(QStringLiteral("ReplaceCategory"),
                [&](Transaction& transaction, QSqlError* error) {
                    // The entries take the target's name as the category has it.
                    const auto stored = categoryNamed(transaction, target, error);
                    // Without this test the entries would be refiled under a name that no category
                    // has. A failed lookup leaves 'stored' empty and has already set the error.
                    if (stored && stored->id == 0)
                        return fail(error, QSqlError(QString(),
                                                     QStringLiteral("The category ") + target +
                                                         QStringLiteral(" does not exist."),
                                                     QSqlError::StatementError));
                    return stored && ReplaceCategory(transaction, stored->name, source, error);
                }) &&
        change.step(QStringLiteral("DeleteCategory"),
                    [&](Transaction& transaction, QSqlError* error) {
                        const auto stored = categoryNamed(transaction, source, error);
                        // Calls the overload that takes the transaction. The one with only an id
                        // would start its own change and show its own box in the middle of this
                        // one.
                        return stored && (stored->id == 0 || DeleteCategory(transaction, stored->id, error));
                    }) &&
        CommitBetweenLines(
            AuditBatchLines(QStringLiteral(" Changing the name of the Logbook Category: "),
                            QStringLiteral(" Changed the name of the Logbook Category: "),
                            from + QStringLiteral(" to: ") + into),
            [&change] { return change.commit(); }, &refusal);
    // Carries a refusal from the audit step into the change, so that the box below and the
    // returned value reflect it.
    if (refusal.isValid())
        change.refuse(QStringLiteral("DeleteCategory"), refusal.text());
    if (change.failed())
        showFailure(change);
    return !change.failed();
}

// Saves the flags and both texts, then copies Restricted onto the live and archived entries, all
// in one commit. The caller's rowVersion must be the one read with the flags.
bool UpdateCategoryFlags(CategoryFlags& flags, QSqlError* failure)
{
    const qint32 id = flags.logTypeId;
    ChangeSteps change(Db::main());
    // The steps are named by the progress text the save's failure box begins with.
    const QString beforeEntries;
    const QString currentEntries = QStringLiteral("Current LogBook Update - ");
    const QString archivedEntries = QStringLiteral("Archive LogBook Update - ");
    // Both ends are allowed: 0 and kMaxDayLogs pass, -1 and kMaxDayLogs + 1 are refused.
    if (flags.dayLogs < 0 || flags.dayLogs > kMaxDayLogs)
        change.refuse(beforeEntries, QStringLiteral("Invalid daily limit"));
    change.step(beforeEntries,
                [&](Transaction& transaction, QSqlError* error) {
                    // The category first: one saved at another desk meanwhile keeps that desk's texts too.
                    const RowVersion::Write written =
                        RowVersion::update(transaction.db(), kUpdateFlags,
                                           {flags.restricted, flags.isReserved, flags.dnpItinerary, flags.readOnly,
                                            flags.dayLogs, id, flags.rowVersion},
                                           kCategoryStored, id, error);
                    // A category deleted meanwhile gets no texts.
                    if (written == RowVersion::Write::Gone)
                        return true;
                    // Each text is deleted and then inserted anew, so no part of a longer old text
                    // is left behind a shorter new one.
                    return written == RowVersion::Write::Saved && DeleteECT(transaction, id, kGuestText, error) &&
                           InsertECT(transaction, id, kGuestText, flags.guestText, error) &&
                           DeleteECT(transaction, id, kVendorText, error) &&
                           InsertECT(transaction, id, kVendorText, flags.vendorText, error);
                }) &&
        change.step(currentEntries,
                    [&](Transaction& transaction, QSqlError* error) {
                        // For a category deleted meanwhile the inner query yields NULL, which
                        // equals no EntryType, so no entry is changed.
                        return Sql::exec(transaction.db(), kEntriesRestricted, {flags.restricted, id}, error);
                    }) &&
        change.step(archivedEntries,
                    [&](Transaction& transaction, QSqlError* error) {
                        return Sql::exec(transaction.db(), kArchiveRestricted, {flags.restricted, id}, error);
                    }) &&
        change.commit();
    if (failure)
        *failure = change.error();
    if (!change.failed()) {
        // Keeps the caller's copy in step with the version raised by the update, so that a second
        // save from the same window is not taken for an outdated one.
        ++flags.rowVersion;
        return true;
    }
    // A record changed at another desk gets no box here; the caller learns of it from the returned
    // false and from 'failure'. Other errors begin with the step's progress text, such as "Current
    // LogBook Update - ", followed by the error number and its message.
    if (!RecordChanged(change.error()))
        Prompt::msgBox(change.failedProcedure() + QString::number(Db::errorNumber(change.error())) +
                       QStringLiteral(":  ") + change.error().text());
    return false;
}
