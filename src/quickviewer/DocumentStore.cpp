/*
 * Reads and writes the document links and the confirmations in DocsRead, and checks a link's input
 * and its stored path. A new link passes CheckDocumentLink first, whose normalized dates are what
 * InsertDocument expects, since the insert checks nothing itself. The lists join each document or
 * staff member to the earliest DateRead, so duplicate confirmations never double a row. Calls that
 * take a StoreStatus write it on success as well as on failure, which clears an earlier error.
 * ResolveDocumentPath works on path text and the file system alone, without the database.
 */
#include "DocumentStore.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/BuiltInAccounts.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Columns are read by position, so a statement passed here must select id, description, effective
// date, expiration, file name and read date in that order. An empty table gives an empty list;
// nullopt is kept for a failed statement.
std::optional<QList<DocumentRow>> readDocuments(const QString& sql, const QVariantList& params, const char* procedure,
                                                StoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), sql, params);
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QString::fromLatin1(procedure), query.lastError()));
        return std::nullopt;
    }
    QList<DocumentRow> rows;
    while (query.next()) {
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    SetStoreStatus(status, {});
    return rows;
}

// A user's confirmations, one per document (the first date where an older database holds more).
const QString kMyReadDates = QStringLiteral("(SELECT DocumentID, MIN(DateRead) AS DateRead FROM DocsRead "
                                            "WHERE Initials = ? GROUP BY DocumentID) r");

} // namespace

// The initials are filtered inside the joined subquery, not in an outer WHERE, so documents the
// user never confirmed survive the LEFT JOIN and get '' as their date. DocumentID breaks ties
// between equal effective dates and keeps the order steady.
std::optional<QList<DocumentRow>> GetDocumentsMe(const QString& initials, StoreStatus* status)
{
    return readDocuments(QStringLiteral("SELECT d.DocumentID, d.Description, d.Effective, d.ExpirationDate, d.FileName, "
                                        "COALESCE(r.DateRead, '') FROM Documents d LEFT JOIN ") +
                             kMyReadDates +
                             QStringLiteral(" ON r.DocumentID = d.DocumentID ORDER BY d.Effective, d.DocumentID"),
                         {initials}, "GetDocumentsMe", status);
}

std::optional<QList<DocumentRow>> GetDocumentsAll(StoreStatus* status)
{
    // The constant '' fills the read date column, so readDocuments can serve this list too.
    // Sorting the dates as text works because "yyyy/mm/dd" orders the same way as the calendar.
    return readDocuments(QStringLiteral("SELECT DocumentID, Description, Effective, ExpirationDate, FileName, '' "
                                        "FROM Documents ORDER BY Effective DESC, DocumentID DESC"),
                         {}, "GetDocumentsAll", status);
}

// Starts from the staff table, so active users without a confirmation are listed too, with an
// empty date. The document is filtered inside the subquery for that reason: as an outer condition
// it would drop them.
std::optional<QList<DocumentReader>> GetDocumentsRead(qint32 documentId, StoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT COALESCE(r.DateRead, ''), z.Zedodidur, z.Initials FROM Zedodidur z "
                                              "LEFT JOIN (SELECT Initials, MIN(DateRead) AS DateRead FROM DocsRead "
                                              "WHERE DocumentID = ? GROUP BY Initials) r ON r.Initials = z.Initials "
                                              "WHERE z.Status = 'A' ORDER BY z.Zedodidur"),
                               {documentId});
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetDocumentsRead"), query.lastError()));
        return std::nullopt;
    }
    QList<DocumentReader> rows;
    while (query.next()) {
        const QString name = query.value(1).toString();
        // Built-in accounts are left out here by name, after the query, so the list can be shorter
        // than the result set.
        if (!IsBuiltInAccount(name))
            rows.append({query.value(0).toString(), name, query.value(2).toString()});
    }
    SetStoreStatus(status, {});
    return rows;
}

QString GetDocumentReadDate(qint32 documentId, const QString& initials)
{
    const auto date = Sql::scalar(
        Db::main(), QStringLiteral("SELECT MIN(DateRead) FROM DocsRead WHERE Initials = ? AND DocumentID = ?"),
        {initials, documentId});
    // MIN over no rows still returns one row, holding NULL. The null test turns that into the same
    // empty string as a failed read.
    return date && !Sql::isNull(*date) ? date->toString() : QString();
}

// Counts by absence of a DocsRead row, so several confirmations of one document make no
// difference. Expiration is not looked at: an expired document that was never confirmed still
// counts.
qint32 CountBlankMemoRows(const QString& initials)
{
    const auto count = Sql::scalar(Db::main(),
                                   QStringLiteral("SELECT COUNT(*) FROM Documents d WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM DocsRead r WHERE r.DocumentID = d.DocumentID "
                                                  "AND r.Initials = ?)"),
                                   {initials});
    return count ? count->toInt() : 0;
}

// The existence test and the insert are one statement, so a repeated confirmation adds no row and
// keeps the first date. The first three parameters are the new row, the last two repeat the
// document and initials for the test.
Confirmation InsertConfirmation(qint32 documentId, const QString& initials, const QDate& today, StoreStatus* status)
{
    QSqlError error;
    QSqlQuery query(Db::main());
    const bool ran = Sql::execute(query,
                                  QStringLiteral("INSERT INTO DocsRead (DocumentID, Initials, DateRead) "
                                                 "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM DocsRead "
                                                 "WHERE DocumentID = ? AND Initials = ?)"),
                                  {documentId, initials, Vb::dbDate(today), documentId, initials});
    if (!ran) {
        // The other desk's row got in first: the unique key keeps one confirmation.
        if (Db::isDuplicateKey(query.lastError())) {
            SetStoreStatus(status, {});
            return Confirmation::AlreadyStored;
        }
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("InsertConfirmation"), query.lastError()));
        return Confirmation::Failed;
    }
    SetStoreStatus(status, {});
    // The statement also succeeds when NOT EXISTS is false, but then affects 0 rows; that count is
    // what tells a new confirmation from an earlier one.
    return query.numRowsAffected() > 0 ? Confirmation::Stored : Confirmation::AlreadyStored;
}

std::optional<qint32> InsertDocument(const QString& description, const QString& effective, const QString& expiration,
                                     const QString& fileName, StoreStatus* status)
{
    QSqlError error;
    const auto id = Sql::insertId(Db::main(),
                                  QStringLiteral("INSERT INTO Documents (Description, Effective, ExpirationDate, FileName) "
                                                 "VALUES (?, ?, ?, ?) RETURNING DocumentID"),
                                  {description, effective, expiration, fileName}, &error);
    if (!id) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("InsertDocument"), error));
        return std::nullopt;
    }
    SetStoreStatus(status, {});
    // The id comes from RETURNING in the insert itself, so no second query is needed to find the
    // new row.
    return qint32(*id);
}

bool DeleteDocument(qint32 documentId, StoreStatus* status)
{
    Transaction transaction(Db::main());
    QSqlError error;
    // The confirmations go before the document they refer to. The && chain stops at the first
    // failure, so commit is reached only when both deletes succeeded.
    const bool ok =
        Sql::exec(Db::main(), QStringLiteral("DELETE FROM DocsRead WHERE DocumentID = ?"), {documentId}, &error) &&
        Sql::exec(Db::main(), QStringLiteral("DELETE FROM Documents WHERE DocumentID = ?"), {documentId}, &error) &&
        transaction.commit();
    // A failed commit does not fill 'error', as the two deletes do, so its reason is taken from
    // the connection.
    if (!ok && !error.isValid())
        error = Db::main().lastError();
    SetStoreStatus(status, ok ? StoreStatus{} : StoreStatus::failed(QStringLiteral("DeleteDocument"), error));
    return ok;
}

// Stops at the first field that fails and names it in 'focus', so one message is given at a time.
// The two date strings are filled only in results without a message.
DocumentLinkCheck CheckDocumentLink(const QString& selectedFile, const QString& description,
                                    const QString& effectiveText, const QString& expirationText)
{
    using Field = DocumentLinkCheck::Field;
    if (selectedFile.isEmpty())
        return {QStringLiteral("Please select the source document for this link."), Field::Files};
    if (description.trimmed().isEmpty())
        return {QStringLiteral("Please select the description for this linked document."), Field::Description};
    const auto effective = effectiveText.trimmed().isEmpty() ? std::nullopt : Vb::CDate(effectiveText);
    if (!effective)
        return {QStringLiteral("Please enter a valid Effective Date for this Document.  Thank you."), Field::Effective};
    // A blank expiration is valid and means no expiry, so it must be handled before the parse
    // below, where a missing date is an error.
    if (expirationText.trimmed().isEmpty())
        return {QString(), Field::None, Vb::dbDate(*effective), kDocumentNeverExpires};
    const auto expiration = Vb::CDate(expirationText);
    if (!expiration)
        return {QStringLiteral("Please enter a valid Expiration Date for this Message.  Thank you."), Field::Expiration};
    // At least one full day must lie between the dates: 2024/05/01 to 2024/05/01 gives 0 and is
    // refused, to 2024/05/02 gives 1 and passes.
    if (effective->daysTo(*expiration) < 1)
        return {QStringLiteral("The Expiration Date must be Later than the Effective Date.  Thank you."),
                Field::Expiration};
    return {QString(), Field::None, Vb::dbDate(*effective), Vb::dbDate(*expiration)};
}

std::optional<QString> ResolveDocumentPath(const QString& fileName, const QString& networkPath)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The marker is looked for anywhere in the name, and text before it is dropped. A name without
    // it is returned with its slashes turned and is not held to any folder.
    const qsizetype marker = fileName.indexOf(kDocumentNetworkMarker);
    if (marker < 0)
        return name;
    QString network = networkPath;
    network.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (network.trimmed().isEmpty())
        return std::nullopt;
    // The folder is made absolute and clean so that the prefix test below compares like with like.
    const QString folder = QDir::cleanPath(QDir(network).absolutePath());
    QString relative = fileName.mid(marker + kDocumentNetworkMarker.size());
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return std::nullopt;
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    // cleanPath has already folded any "..": with folder "/data", "a/../../x" becomes "/x" and is
    // refused. The added slash keeps a neighbour such as "/data2/x" from matching, and also
    // refuses the folder itself.
    if (!path.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    // Links inside the folder that point out of it are refused as well.
    // (the nearest part of the path that exists is followed to where it really lies).
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing file is judged by
    // its nearest existing parent. The size test ends the climb at the folder.
    QString existing = path;
    while (!QFileInfo::exists(existing) && existing.size() > folder.size())
        existing = QFileInfo(existing).path();
    const QString realPath = QFileInfo(existing).canonicalFilePath();
    if (!realFolder.isEmpty() && realPath != realFolder && !realPath.startsWith(realFolder + QLatin1Char('/')))
        return std::nullopt;
    // The result is the path as written, with links unresolved, and the file need not exist.
    return path;
}
