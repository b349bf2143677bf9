#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QSqlError;
class Transaction;

// The pick lists of the Other table: one list per OtherType, values maintained by the users.
// Tables that use a value store its text, so a rename is carried over to them and a value in
// use may not be deleted.

// The name of one pick list: the OtherType of its rows ("Area", "ProType", "B" ...). The
// procedures below that work on one list take it as their first argument.
using OtherKind = QString;

inline const QString kOtherTypeProfile = QStringLiteral("ProType");
inline const QString kOtherTypeCorrespondence = QStringLiteral("B");

// One entry of a filled list: the shown text and the row's OtherID (0 for "No Filter").
struct OtherEntry
{
    QString text;
    qint32 otherId = 0;
};

// The entries of the list in the order a list control shows them. On a read failure the error
// box is shown and the entries read so far are returned.
QList<OtherEntry> GetOtherDataEntries(const OtherKind& kind, bool starred, bool withAbbreviations);

// OtherID of the value in the list; 0 when it is not there.
qint32 GetOtherID(const OtherKind& kind, const QString& value);
// OtherValue of the row; empty when there is none.
QString GetOtherValue(qint32 otherId);
QString GetProfileTypeAbbreviation(const QString& profileType);
// Every profile type's abbreviation as GetProfileTypeAbbreviation gives it, keyed by the type
// case-folded, read in one statement (for lists that mark many rows); empty after the error box.
QHash<QString, QString> GetProfileTypeAbbreviationMap();

// Adds the value, as typed, to the list. False after the error box.
bool InsertOtherData(const OtherKind& kind, const QString& value);
bool InsertOtherDataP(const OtherKind& kind, const QString& value);
bool InsertOtherDataAll(const QString& list, const QString& value, const QString& abbreviation);

// Renames one row to the value prepared as stored values are (trimmed, "|" to "!", "&" to "and").
bool UpdateOtherData(qint32 otherId, const QString& value);
bool UpdateOtherDataAll(qint32 otherId, const QString& value, const QString& abbreviation);

// 0, or the error number (no message).
qint32 DeleteOtherData(qint32 otherId);
qint32 DeleteOtherDataType(const QString& list);

// How many rows of the table that uses the list hold the value; 0 for a list without uses.
qint32 CountOtherDataUses(const OtherKind& kind, const QString& value);
// The message shown when a value in use is not deleted.
QString OtherDataUsesMessage(qint32 uses);
// Deletes the row unless its value is in use; then the uses message is shown and nothing is
// deleted. True when the row was deleted.
bool DeleteOtherDataUnlessUsed(const OtherKind& kind, qint32 otherId, const QString& value);

// Gives the rows that use 'oldValue' of the list the new value, prepared as UpdateOtherData
// stores it.
bool SearchAndReplaceOthers(const OtherKind& kind, const QString& newValue, const QString& oldValue);
// The same inside the caller's transaction, without a box: 'error' receives the failure, which the
// caller tells once its transaction is undone.
bool SearchAndReplaceOthers(Transaction& transaction, const OtherKind& kind, const QString& newValue,
                            const QString& oldValue, QSqlError* error);
// UpdateOtherData and SearchAndReplaceOthers as one change; a failure's box comes once it is undone.
bool RenameOtherData(const OtherKind& kind, qint32 otherId, const QString& newValue, const QString& oldValue);
// The same for a list whose rows keep an abbreviation too (UpdateOtherDataAll's row).
bool RenameOtherDataAll(const OtherKind& kind, qint32 otherId, const QString& value, const QString& abbreviation,
                        const QString& oldValue);

// Correspondence letter types ("B"): each row owns a letter template in the text chunks.
// Adds the type and gives its OtherID.
std::optional<qint32> InsertCorrespondenceType(const QString& name);
// The same without a box, for a change inside its transaction: 'error' receives the failure, which
// the change tells (TellCorrespondenceTypeFailure) once its transaction is undone.
std::optional<qint32> InsertCorrespondenceType(const QString& name, QSqlError* error);
void TellCorrespondenceTypeFailure(const QSqlError& error);
// Deletes the type and its template; when the type cannot be deleted the template stays.
bool DeleteCorrespondence(qint32 otherId);
// OtherID of the letter type named like the logbook category; 0 when none.
qint32 GetLogCorrespondenceID(const QString& category);
