#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The shape of a FailedLogOns row that counts toward a limit of tries (a failed logon, a wrong
// typed secret, a lock).
//
// Every stamp comes from the clock all workstations of the database share (SharedClock): a desk
// whose own clock runs ahead or behind neither ends a lock early, nor stretches one, nor finds
// fresh tries. LogUtc keeps the instant (milliseconds since 1970, UTC) and every count and lock
// compares that, so a program started in another time zone finds the same lock; LogDateTime keeps
// the same instant as this desk's local minute, for the audit list.
//
// What was typed is never kept: not the password (a mask of "X" at most), and of the name typed
// only what could be a name on record, card numbers masked (keptNameOf): a password typed into the
// name field, alone or run on after the name, must not stay readable, nor a card typed there.
// LogonKey, the name a row counts for, is a keyed hash of the name trimmed and in upper case
// under the site's key, so a name typed in other letters or with blanks is the same name and the
// column reveals no name.
//
// Rows written before LogUtc existed hold only the local minute: a lock among them is read by that
// minute, as the workstation that wrote it meant it.
namespace FailedLogonRows {

// The name a row counts for: empty for an empty name.
QString keyOf(const QString& logonName);
// A name as a row keeps it: card numbers masked.
QString storedNameOf(const QString& logonName);

// What a row and the activity log keep of a name typed at a logon (trimmed): a name on record (a
// staff account's logon name, in any letter case) whole; any other only as far as it is the
// beginning of a name on record, the rest cut and marked "…". A name mistyped keeps its first
// letters; a password typed into the name field, or run on after the name, keeps nothing a name on
// record does not already show. Card numbers are masked in either (storedNameOf).
QString keptNameOf(const QString& typedName, const QStringList& namesOnRecord);
// The logon names on record: every staff account's.
std::optional<QStringList> namesOnRecord(const QSqlDatabase& db, QSqlError* error);
// The instant a row stores in LogUtc.
qint64 utcOf(const QDateTime& when);

// Now, by the shared clock; nothing, with 'error' set, when the database could not tell.
std::optional<QDateTime> sharedNow(const QSqlDatabase& db, QSqlError* error);

// A stamp this far after now still counts as made now: rows of one name are ordered a millisecond
// apart. One further ahead was made by a clock that was wrong, and counts toward nothing.
inline constexpr qint64 kAheadAllowanceMs = 60 * 1000;

// Inserts one row with its stamps: LogDateTime from 'when', LogUtc 'utc' (utcOf(when) unless the
// caller orders rows of one name itself); counted under the key of 'logonName', the row keeps
// 'keptName' of it (the name itself when it is on record; keptNameOf for a name typed). The typed
// password is never stored: 'mask' at most.
bool insert(const QSqlDatabase& db, const QDateTime& when, qint64 utc, const QString& source, const QString& logonName,
            const QString& keptName, const QString& mask, QSqlError* error);

// A condition on rows written within the last 'minutes' before 'now' and not after it (its four
// values from withinValues, in that order): by LogUtc, or by the local minute for a row written
// before LogUtc existed. A stamp of the first minute still counts, so a lock lasts its full time;
// one from a clock that ran ahead does not make it last longer.
inline const QString kWithinCondition =
    QStringLiteral("((LogUtc >= ? AND LogUtc <= ?) OR (LogUtc IS NULL AND LogDateTime >= ? AND LogDateTime <= ?))");
QVariantList withinValues(const QDateTime& now, int minutes);

// The name compared with LogonName in rows written before LogonKey existed.
QString earlierRowNameOf(const QString& logonName);

// Rows written before their names were masked and keyed: each name as storedNameOf keeps it, each
// key as keyOf makes it. A database at the level that brings this has only such rows.
bool MaskStoredLogonNames(const QSqlDatabase& db, QSqlError* error);

} // namespace FailedLogonRows
