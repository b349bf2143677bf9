#include "DocumentLinks.h"

#include "Files.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/ProgramState.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kSelect = QStringLiteral(
    "SELECT DocumentID, Description, FileName, FileName2, RowVersion FROM ContactDocs WHERE ContactID = ? AND "
    "SourceType = ? ORDER BY Description");
const QString kInsert = QStringLiteral(
    "INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, FileName2) VALUES (?, ?, ?, ?, ?)");
const QString kInsertReturning = kInsert + QStringLiteral(" RETURNING DocumentID");
// A link is changed and deleted only as a link of its owner.
const QString kUpdate = QStringLiteral("UPDATE ContactDocs SET Description = ?, FileName = ?, FileName2 = ?, "
                                       "RowVersion = RowVersion + 1 WHERE DocumentID = ? AND SourceType = ? AND "
                                       "ContactID = ? AND RowVersion = ?");
// A link of another owner counts as none: it is left alone.
const QString kStored =
    QStringLiteral("SELECT 1 FROM ContactDocs WHERE DocumentID = ? AND SourceType = ? AND ContactID = ?");
const QString kUpdateById =
    QStringLiteral("UPDATE ContactDocs SET Description = ?, FileName = ?, FileName2 = ? WHERE DocumentID = ?");
const QString kDelete = QStringLiteral("DELETE FROM ContactDocs WHERE DocumentID = ?");
const QString kDeleteOwned =
    QStringLiteral("DELETE FROM ContactDocs WHERE DocumentID = ? AND SourceType = ? AND ContactID = ?");

constexpr int kLocationSplit = 100;

const QString kModDatabase = QStringLiteral("Module modDatabase");
const QString kModDatabaseCommon = QStringLiteral("Module modDatabaseCommon");

// Contact and event links live on the common database when those are shared.
QSqlDatabase connectionFor(const QString& sourceType)
{
    if (sourceType == QLatin1String("C"))
        return Db::mainOrCommon(gCommonContacts);
    if (sourceType == QLatin1String("E"))
        return Db::mainOrCommon(gCommonEvents);
    return Db::main();
}

void errorBox(const QSqlError& error, const QString& procedure, const QString& owner)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, owner, error.text());
}

QVariantList insertValues(const DocumentOwner& owner, const QString& description, const QString& location)
{
    const auto [first, rest] = SplitDocumentLocation(location);
    return {owner.id, owner.sourceType, description, first, rest};
}

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

std::pair<QString, QString> SplitDocumentLocation(const QString& location)
{
    const QString trimmed = location.trimmed();
    if (trimmed.size() > kLocationSplit)
        return {trimmed.left(kLocationSplit), trimmed.mid(kLocationSplit)};
    return {trimmed, QString()};
}

void GetCDocuments(DocumentGrid& grid, const DocumentOwner& owner)
{
    QSqlQuery query = Sql::run(connectionFor(owner.sourceType), kSelect, {owner.id, owner.sourceType});
    grid.ClearDocuments();
    if (grid.ShowsGuestPicture())
        grid.ClearGuestPicture();
    if (query.lastError().isValid()) {
        errorBox(query.lastError(), QStringLiteral("GetCDocuments"), kModDatabase);
        return;
    }
    while (query.next()) {
        DocumentLink link{query.value(0).toInt(), text(query.value(1)), text(query.value(2)) + text(query.value(3)),
                          query.value(4).toInt()};
        const bool picture = !Sql::isNull(query.value(1)) && !Sql::isNull(query.value(2)) &&
                             link.description.toUpper() == QLatin1String("GUEST PICTURE") && FileExists(link.location);
        if (picture) {
            if (grid.ShowsGuestPicture())
                grid.SetGuestPicture(link);
            continue;
        }
        grid.AddDocument(link);
    }
}

void RefuseDocumentLinkWithoutOwner()
{
    Prompt::msgBox(QStringLiteral("Document links can only be kept for a contact, event, logbook entry, group, "
                                  "sign-up sheet or guest profile.\r\nPlease open the record from its own tab "
                                  "to link documents to it.  Thank you."),
                   Prompt::Buttons::Ok, Prompt::Icon::Information);
}

qint32 InsertCDocument(const std::optional<DocumentOwner>& owner, const QString& description, const QString& location)
{
    if (!owner) {
        RefuseDocumentLinkWithoutOwner();
        return -1;
    }
    QSqlError error;
    if (!Sql::exec(connectionFor(owner->sourceType), kInsert, insertValues(*owner, description, location), &error)) {
        errorBox(error, QStringLiteral("InsertCDocument"), kModDatabase);
        return Db::errorNumber(error);
    }
    return 0;
}

qint32 UpdateCDocument(const std::optional<DocumentOwner>& owner, qint32 documentId, qint32 rowVersion,
                       const QString& description, const QString& location)
{
    if (!owner) {
        RefuseDocumentLinkWithoutOwner();
        return -1;
    }
    const auto [first, rest] = SplitDocumentLocation(location);
    QSqlError error;
    if (!RowVersion::saveOne(connectionFor(owner->sourceType), kUpdate,
                             {description, first, rest, documentId, owner->sourceType, owner->id, rowVersion}, kStored,
                             {documentId, owner->sourceType, owner->id}, &error, [](const QSqlError& failure) {
                                 errorBox(failure, QStringLiteral("UpdateCDocument"), kModDatabase);
                             }))
        return Db::errorNumber(error);
    return 0;
}

qint32 DeleteCDocument(const std::optional<DocumentOwner>& owner, qint32 documentId)
{
    if (!owner) {
        RefuseDocumentLinkWithoutOwner();
        return -1;
    }
    QSqlError error;
    if (!Sql::exec(connectionFor(owner->sourceType), kDeleteOwned, {documentId, owner->sourceType, owner->id}, &error))
        return Db::errorNumber(error);
    return 0;
}

qint32 InsertCDocumentCSR(qint32 eventId, const QList<DocumentLink>& links)
{
    const DocumentOwner owner{QStringLiteral("E"), eventId};
    Transaction transaction(connectionFor(owner.sourceType));
    for (const DocumentLink& link : links) {
        QSqlError error;
        if (!Sql::exec(transaction.db(), kInsert, insertValues(owner, link.description, link.location), &error)) {
            // Told once undone, so the box holds no lock while the desk reads it.
            transaction.rollback();
            errorBox(error, QStringLiteral("InsertCDocumentCSR"), kModDatabase);
            return 0;
        }
    }
    transaction.commit();
    return 0;
}

qint32 InsertCloneDocument(qint32 contactId, const QString& description, const QString& location)
{
    const DocumentOwner owner{QStringLiteral("C"), contactId};
    QSqlError error;
    if (!Sql::exec(connectionFor(owner.sourceType), kInsert, insertValues(owner, description, location), &error)) {
        errorBox(error, QStringLiteral("InsertCloneDocument"), kModDatabase);
        return Db::errorNumber(error);
    }
    return 0;
}

bool InsertCloneDocument(Transaction& transaction, qint32 contactId, const QString& description,
                         const QString& location, QSqlError* error)
{
    return Sql::exec(transaction.db(), kInsert, insertValues({QStringLiteral("C"), contactId}, description, location),
                     error);
}

qint32 AddContactDocItem(const QString& sourceType, const QString& description, const QString& location,
                         qint32 contactId, qint32 documentId)
{
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        Prompt::errorBoxOccurredAt(Db::kProviderError, QStringLiteral("AddContactDocItem"), kModDatabaseCommon,
                                   connection.error());
        return 0;
    }
    const auto [first, rest] = SplitDocumentLocation(location);
    QSqlError error;
    if (documentId < 1) {
        const auto id = Sql::insertId(connection.db(), kInsertReturning,
                                      {contactId, sourceType.trimmed(), description.trimmed(), first, rest}, &error);
        if (id)
            return static_cast<qint32>(*id);
    } else if (Sql::exec(connection.db(), kUpdateById, {description.trimmed(), first, rest, documentId}, &error)) {
        return documentId;
    }
    errorBox(error, QStringLiteral("AddContactDocItem"), kModDatabaseCommon);
    return 0;
}

void DeleteContactDocItem(qint32 documentId)
{
    Db::ScopedConnection connection(gConnectString);
    QSqlError error;
    if (!connection.isOpen()) {
        Prompt::errorBoxOccurredAt(Db::kProviderError, QStringLiteral("DeleteContactDocItem"), kModDatabaseCommon,
                                   connection.error());
        return;
    }
    if (!Sql::exec(connection.db(), kDelete, {documentId}, &error))
        errorBox(error, QStringLiteral("DeleteContactDocItem"), kModDatabaseCommon);
}

void OpenDocumentLink(const QString& location)
{
    // The shell hand-over refuses programs, scripts, desktop entries and installers in any spelling,
    // and names a document no program takes.
    ShellOpenDocument(location);
}

QString DocumentTreeStart()
{
    const QString shared = QDir::cleanPath(gNetworkPath.trimmed());
    const QFileInfo folder(shared);
    if (!shared.isEmpty() && folder.isDir() && folder.isReadable() && folder.isExecutable())
        return shared;
    return QDir::homePath();
}
