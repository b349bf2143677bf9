#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

class Transaction;

// Free texts and small value sets of records of many kinds, stored in EvConText as rows of
// at most 255 UTF-16 units (cut by SplitTextChunks) under the owner's key and a kind code ("C" contact notes, "E" event
// text, "H3" a heading in language 3, "I" printed captions, "SignUp" ...). Contact kinds
// ("C", "D", "G") and events ("E") live on the common database while it is in use.

inline constexpr int kECTChunkLength = 255;
inline constexpr int kECTKindLength = 50;
// An "I" caption holding only this marker is not printed.
inline const QString kECTHiddenCaption = QStringLiteral("@~~");

// The connection that holds the rows of this kind. Open a Transaction on it to write a
// text together with its owner.
QSqlDatabase ECTConnection(const QString& kind);

// Stores the text (trimmed of blanks) as numbered rows. A blank text stores nothing and is
// not an error. The whole text is written or, on failure, none of it.
bool InsertECT(qint32 key, const QString& kind, const QString& text, QSqlError* error = nullptr);
// The same inside the caller's transaction, on the transaction's connection.
bool InsertECT(Transaction& transaction, qint32 key, const QString& kind, const QString& text,
               QSqlError* error = nullptr);
// The same with the text kept exactly as handed over, blanks at either end included: the rest
// of a text cut elsewhere, which must join its first part again without losing a blank.
bool InsertECTAsCut(Transaction& transaction, qint32 key, const QString& kind, const QString& text,
                    QSqlError* error = nullptr);

// The whole text; empty when there is none. A database failure shows the error box.
QString GetECT(qint32 key, const QString& kind);

// The whole texts of many keys of one kind, read a few hundred keys a statement; a key without
// text is not in the result. Nothing, after the error box, when a read fails.
std::optional<QHash<qint32, QString>> GetECTs(const QList<qint32>& keys, const QString& kind);

// The same two reads without a box, for a change that reads inside its transaction: nothing, with
// 'error' set, when the read fails; the change tells it (TellECTReadFailure, GetECT's box) or
// returns it once its transaction is undone.
std::optional<QString> ReadECT(qint32 key, const QString& kind, QSqlError* error);
std::optional<QHash<qint32, QString>> ReadECTs(const QList<qint32>& keys, const QString& kind, QSqlError* error);
void TellECTReadFailure(const QSqlError& error);

// One caption row of an "I" language; the hidden-caption marker reads as empty unless
// 'keepMarker'. Empty, without a message, on any failure.
QString GetECTLine(qint32 key, const QString& kind, int sequence, bool keepMarker);

// Deletes every row of the key and kind, from the main database and, for the shared kinds
// while the common database is in use, from there as well. 0, or the error number.
qint32 DeleteECT(qint32 key, const QString& kind);
// The delete on the transaction's connection only.
bool DeleteECT(Transaction& transaction, qint32 key, const QString& kind, QSqlError* error = nullptr);

// Replaces the text of the key and kind in one transaction: when the new text cannot be
// written, the old one stays.
bool ReplaceECT(qint32 key, const QString& kind, const QString& text, QSqlError* error = nullptr);

// Writes one "I" row per caption, Sequence = the caption's index from 0, untrimmed.
bool InsertInternationalText(qint32 languageId, const QStringList& captions, QSqlError* error = nullptr);
// The same on the given connection (a schema seed or an update step, inside its transaction).
bool InsertInternationalText(const QSqlDatabase& db, qint32 languageId, const QStringList& captions,
                             QSqlError* error = nullptr);
