/*
 * Builds, adds and converts FailedLogOns rows so that they can be counted by name without showing
 * what was typed. A name takes two routes into a row: keyOf makes the hash that rows are counted
 * by, while keptNameOf and storedNameOf make the readable remainder, measured against the list
 * from namesOnRecord. withinValues supplies the time bounds for counting, in both stamp forms.
 * MaskStoredLogonNames brings older rows into the same shape. Database failures come back through
 * 'error' with an empty optional or false.
 */
#include "FailedLogonRows.h"

#include "Globals.h"
#include "SiteKeys.h"

#include <common/CardMasking.h>
#include <platform/db/Dialect.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>

#include <QMessageAuthenticationCode>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm");
const QString kInsertRow = QStringLiteral(
    "INSERT INTO FailedLogOns (Workstation, LogDateTime, LogUtc, MsgSource, LogonName, LogonKey, Password, EncPW) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, '')");
const QString kStoredKeys =
    QStringLiteral("SELECT DISTINCT LogonKey FROM FailedLogOns WHERE LogonKey IS NOT NULL AND LogonKey <> ''");
const QString kStoredNames = QStringLiteral("SELECT DISTINCT LogonName FROM FailedLogOns WHERE LogonName IS NOT NULL");
const QString kNamesOnRecord =
    QStringLiteral("SELECT DISTINCT UserProfile FROM Zedodidur WHERE UserProfile IS NOT NULL");
// Where a name typed is cut, it ends with this.
const QString kCutMark = QStringLiteral("\u2026");

// The hash key of the names: the site's own, from its standard cipher key text, and never that
// key itself. 128 bits of the hash tell names apart and fit the column.
constexpr qsizetype kKeyHexDigits = 32;
const QByteArray kNameHashPurpose = QByteArrayLiteral("FailedLogOns.LogonKey");

// The purpose text is the message and the site's key text the key. Changing either gives every
// name another LogonKey, so stored rows would no longer match.
QByteArray nameHashKey()
{
    return QMessageAuthenticationCode::hash(kNameHashPurpose, StandardKeyText().toUtf8(), QCryptographicHash::Sha256);
}

// An empty list means no rows; no value at all means the query failed. 'error' is written only
// then and must not be null.
std::optional<QStringList> distinctValues(const QSqlDatabase& db, const QString& sql, QSqlError* error)
{
    QSqlQuery query = Sql::run(db, sql);
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return std::nullopt;
    }
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Rewrites every row holding exactly 'from' (in any letter case the column ignores, the rows of
// one value only) in 'column', a fixed name.
bool rewrite(const QSqlDatabase& db, const QString& column, const QString& from, const QString& to, QSqlError* error)
{
    // The column name is joined into the statement, so it must never come from input. The new
    // value is bound first because SET stands before WHERE.
    return Sql::exec(db,
                     QStringLiteral("UPDATE FailedLogOns SET ") + column + QStringLiteral(" = ? WHERE ") +
                         Dialect::of(db).equalsExactlySql(column),
                     {to, from}, error);
}

} // namespace

namespace FailedLogonRows {

// Trimming and upper case come before hashing, so " bob " and "BOB" share a key. SHA-256 gives 64
// hex digits, of which the first 32 are kept.
QString keyOf(const QString& logonName)
{
    const QString name = logonName.trimmed().toUpper();
    if (name.isEmpty())
        return QString();
    const QByteArray hash = QMessageAuthenticationCode::hash(name.toUtf8(), nameHashKey(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().toUpper().left(kKeyHexDigits));
}

QString storedNameOf(const QString& logonName)
{
    return MaskCardNumbers(logonName);
}

// Finds the longest beginning shared with any name on record. With "MARY" on record, "maryxyz"
// becomes "mary…", while "mar" stays "mar" without the mark because nothing was cut. With no names
// on record, only the mark remains of a typed text.
QString keptNameOf(const QString& typedName, const QStringList& namesOnRecord)
{
    const QString typed = typedName.trimmed();
    qsizetype kept = 0;
    for (const QString& record : namesOnRecord) {
        const QString name = record.trimmed();
        if (typed.compare(name, Qt::CaseInsensitive) == 0)
            return storedNameOf(typed);
        qsizetype common = 0;
        while (common < typed.size() && common < name.size() &&
               typed.at(common).toCaseFolded() == name.at(common).toCaseFolded())
            ++common;
        kept = std::max(kept, common);
    }
    return storedNameOf(typed.left(kept)) + (kept < typed.size() ? kCutMark : QString());
}

std::optional<QStringList> namesOnRecord(const QSqlDatabase& db, QSqlError* error)
{
    return distinctValues(db, kNamesOnRecord, error);
}

QString earlierRowNameOf(const QString& logonName)
{
    return storedNameOf(logonName.trimmed()).toUpper();
}

qint64 utcOf(const QDateTime& when)
{
    return when.toMSecsSinceEpoch();
}

std::optional<QDateTime> sharedNow(const QSqlDatabase& db, QSqlError* error)
{
    return SharedClock::now(db, error);
}

bool insert(const QSqlDatabase& db, const QDateTime& when, qint64 utc, const QString& source, const QString& logonName,
            const QString& keptName, const QString& mask, QSqlError* error)
{
    // The key comes from the full 'logonName', not from 'keptName', so names cut to the same
    // beginning still count separately. The values follow the order of the placeholders in
    // kInsertRow.
    return Sql::exec(db, kInsertRow,
                     {gComputerName, when.toLocalTime().toString(kStampFormat), utc, source, storedNameOf(keptName),
                      keyOf(logonName), mask},
                     error);
}

QVariantList withinValues(const QDateTime& now, int minutes)
{
    // For 12:00:30 and 15 minutes the bounds are 11:45:30 and 12:01:30, and as local minutes 11:45
    // and 12:01. The cast keeps a large 'minutes' from overflowing int.
    const QDateTime since = now.addSecs(-60 * qint64(minutes));
    const QDateTime latest = now.addMSecs(kAheadAllowanceMs);
    return {utcOf(since), utcOf(latest), since.toLocalTime().toString(kStampFormat),
            latest.toLocalTime().toString(kStampFormat)};
}

// Must run only once over a row: keyOf of a key already hashed gives a different hash, which no
// name matches. No transaction is opened here, so after a failure the values already rewritten
// stay so unless the caller rolls back.
bool MaskStoredLogonNames(const QSqlDatabase& db, QSqlError* error)
{
    // Each value once: a site has few names and many rows of each.
    const std::optional<QStringList> keys = distinctValues(db, kStoredKeys, error);
    if (!keys)
        return false;
    for (const QString& key : *keys) {
        if (!rewrite(db, QStringLiteral("LogonKey"), key, keyOf(key), error))
            return false;
    }
    const std::optional<QStringList> names = distinctValues(db, kStoredNames, error);
    if (!names)
        return false;
    for (const QString& name : *names) {
        const QString stored = storedNameOf(name);
        // Names that masking leaves alone need no UPDATE.
        if (stored != name && !rewrite(db, QStringLiteral("LogonName"), name, stored, error))
            return false;
    }
    return true;
}

} // namespace FailedLogonRows
