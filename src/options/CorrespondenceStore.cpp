/*
 * Saves a correspondence definition and lists the merge fields of a category. SaveCorrespondence
 * first screens the trimmed text for a card number, then adds a new definition in a transaction of
 * its own, and last writes the text through ReplaceECT under the id it now holds. Each way out is
 * a CorrespondenceSave value.
 */
#include "CorrespondenceStore.h"

#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>
#include <logbook/DataEntryLines.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/CardNumbers.h>

namespace {

const QString kKind = QStringLiteral("B");
const QString kNameTaken =
    QStringLiteral("SELECT 1 FROM Other WHERE OtherType = 'B' AND UPPER(OtherValue) = UPPER(?)");

bool holdsCardNumber(const QString& content)
{
    // Both calls work on this copy, so the caller's content is left as it was. A card is reported
    // only when both of them agree.
    QString screened = content;
    const auto card = CheckForCCNumber(screened, false);
    return card && CreditCardInString(*card, screened);
}

} // namespace

CorrespondenceSave SaveCorrespondence(qint32& id, const QString& name, const QString& content)
{
    const QString text = content.trimmed();
    if (holdsCardNumber(text))
        return CorrespondenceSave::CardNumber;
    if (id == 0) {
        // Added under the lock of every desk, so a name cannot be added twice.
        Transaction transaction(Db::main(), QStringLiteral("Correspondence"));
        if (!transaction.isActive()) {
            Prompt::errorBoxOccurredAt(Db::errorNumber(Db::main().lastError()), QStringLiteral("cmdSave_Click"),
                                       QStringLiteral("Form frmConfigOpt"), Db::main().lastError().text());
            return CorrespondenceSave::Failed;
        }
        if (Sql::scalar(transaction.db(), kNameTaken, {name.trimmed()}))
            return CorrespondenceSave::DuplicateName;
        QSqlError error;
        const std::optional<qint32> added = InsertCorrespondenceType(name, &error);
        if (!added) {
            // Told once undone, so the box holds no other desk's new type.
            transaction.rollback();
            TellCorrespondenceTypeFailure(error);
            return CorrespondenceSave::Failed;
        }
        // Leaves before the commit, so id stays 0 and no text is written under it.
        if (*added == 0)
            return CorrespondenceSave::Failed;
        if (!transaction.commit()) {
            Prompt::errorBoxOccurredAt(Db::errorNumber(transaction.db().lastError()), QStringLiteral("cmdSave_Click"),
                                       QStringLiteral("Form frmConfigOpt"), transaction.db().lastError().text());
            return CorrespondenceSave::Failed;
        }
        // Set only after the commit. If ReplaceECT then fails, the caller already holds the new
        // id, and saving again goes straight to the text instead of meeting its own name as a
        // duplicate.
        id = *added;
    }
    QSqlError error;
    if (!ReplaceECT(id, kKind, text, &error)) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("ReplaceECT"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return CorrespondenceSave::Failed;
    }
    return CorrespondenceSave::Saved;
}

QStringList CategoryMergeFields(const QString& categoryName)
{
    QStringList labels;
    QStringList fields;
    if (!GetLogbookCustomItems(labels, categoryName))
        return fields;
    // Each label is a copy, so chop leaves the list alone. "Guest:" gives "~~~Guest", and
    // "Guest::" keeps one colon.
    for (QString label : labels) {
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        fields << QStringLiteral("~~~") + label;
    }
    return fields;
}
