#pragma once

#include <common/Clock.h>
#include <platform/db/StoreStatus.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Document links and the staff's confirmations that they read them.

// The expiry stored for a link that never expires.
inline const QString kDocumentNeverExpires = QStringLiteral("9999/12/31");
// A stored file name starting with this marker lies in the network data folder.
inline const QString kDocumentNetworkMarker = QStringLiteral("gszPath & ");

struct DocumentRow
{
    qint32 documentId = 0;
    QString description;
    QString effective;  // "yyyy/mm/dd"
    QString expiration; // "yyyy/mm/dd"; kDocumentNeverExpires when it never expires
    QString fileName;
    QString dateRead; // the user's confirmation ("yyyy/mm/dd"), empty when not confirmed
};

// Every document, oldest effective date first, with the date the user (by initials) confirmed it.
std::optional<QList<DocumentRow>> GetDocumentsMe(const QString& initials, StoreStatus* status = nullptr);
// Every document, latest effective date first.
std::optional<QList<DocumentRow>> GetDocumentsAll(StoreStatus* status = nullptr);

struct DocumentReader
{
    QString dateRead; // "yyyy/mm/dd", empty when not confirmed
    QString name;
    QString initials;
};
// The active staff by name, built-in accounts left out, each with the date he confirmed the document.
std::optional<QList<DocumentReader>> GetDocumentsRead(qint32 documentId, StoreStatus* status = nullptr);
// The date ("yyyy/mm/dd") the user confirmed the document; empty when not, or when the read fails.
QString GetDocumentReadDate(qint32 documentId, const QString& initials);
// The documents the user has not confirmed; 0 when the count fails.
qint32 CountBlankMemoRows(const QString& initials);

enum class Confirmation { Stored, AlreadyStored, Failed };
// Records that the user read the document today, once: a confirmation already stored (by this
// desk or another at the same moment) is kept as it is.
Confirmation InsertConfirmation(qint32 documentId, const QString& initials, const QDate& today = Clock::today(),
                                StoreStatus* status = nullptr);

// Adds a link; the dates as "yyyy/mm/dd". Its new id, or nothing with the failure in 'status'.
std::optional<qint32> InsertDocument(const QString& description, const QString& effective, const QString& expiration,
                                     const QString& fileName, StoreStatus* status = nullptr);
// Deletes a link with its confirmations, together. The file itself is never touched.
bool DeleteDocument(qint32 documentId, StoreStatus* status = nullptr);

// The checks of a new link, in order. An empty message when it may be stored; then 'effective'
// and 'expiration' hold the dates to store ("yyyy/mm/dd"; kDocumentNeverExpires without expiry).
struct DocumentLinkCheck
{
    enum Field { None, Files, Description, Effective, Expiration };
    QString message;
    Field focus = None;
    QString effective;
    QString expiration;
};
DocumentLinkCheck CheckDocumentLink(const QString& selectedFile, const QString& description,
                                    const QString& effectiveText, const QString& expirationText);

// Where a stored file name lies on this desk: a name with the network marker inside the network
// folder ('networkPath'), backslashes read as "/"; nothing when it would lead out of that folder.
// Any other name as it stands, backslashes read as "/".
std::optional<QString> ResolveDocumentPath(const QString& fileName, const QString& networkPath);
