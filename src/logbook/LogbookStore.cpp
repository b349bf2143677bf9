#include "LogbookStore.h"

#include "CategoriesOffered.h"
#include "CategoryStore.h"
#include "LogbookWriter.h"
#include "StoreErrors.h"

#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/PgPipeline.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace {

// The columns of a read, in the order readEntry takes them; the archive keeps no MsgNotes and no
// row version (an archived entry is never saved whole).
const QString kEntryColumns = QStringLiteral(
    "L.LogID, L.GuestID, L.FirstName, L.LastName, L.ProfileID, L.GroupID, L.ContactID, L.EntryType, L.Notified, "
    "L.ReferDate, L.ReferTime, L.ArrivalDate, L.DepartureDate, L.RoomNumber, L.EnteredBy, L.Initials, "
    "L.UpdatedDate, L.EntryDate, L.EntryTime, L.Restricted, L.Complete, L.Cancelled, L.OnHold, L.Pending, "
    "L.NoteField, L.OpenTableID, L.EncCC, L.WebResID, L.WebDNP, ");
// The row and its continuation pieces in one statement, so the text read belongs to one save.
const QString kSelectEntry[2] = {
    QStringLiteral("SELECT ") + kEntryColumns +
        QStringLiteral("L.MsgNotes, L.RowVersion, T.NoteField FROM Logbook L LEFT JOIN LogText T ON T.LogID = L.LogID "
                       "WHERE L.LogID = ? ORDER BY T.Sequence"),
    QStringLiteral("SELECT ") + kEntryColumns +
        QStringLiteral("'' AS MsgNotes, 0 AS RowVersion, T.NoteField FROM LogbookArch L LEFT JOIN LogTextArch T "
                       "ON T.LogID = L.LogID "
                       "WHERE L.LogID = ? ORDER BY T.Sequence"),
};
const QString kSelectText[2] = {
    QStringLiteral("SELECT NoteField FROM LogText WHERE LogID = ? ORDER BY Sequence"),
    QStringLiteral("SELECT NoteField FROM LogTextArch WHERE LogID = ? ORDER BY Sequence"),
};

int sourceIndex(LogSource source)
{
    return source == LogSource::Current ? 0 : 1;
}

LogbookEntry readEntry(const QSqlQuery& query)
{
    int i = 0;
    auto next = [&query, &i] { return query.value(i++); };
    LogbookEntry entry;
    entry.logId = next().toInt();
    entry.guestId = next().toString();
    entry.firstName = next().toString();
    entry.lastName = next().toString();
    entry.profileId = next().toInt();
    entry.groupId = next().toInt();
    entry.contactId = next().toInt();
    entry.entryType = next().toString();
    entry.notified = next().toString();
    entry.referDate = next().toString();
    entry.referTime = next().toString();
    entry.arrivalDate = next().toString();
    entry.departureDate = next().toString();
    entry.roomNumber = next().toString();
    entry.enteredBy = next().toString();
    entry.initials = next().toString();
    entry.updatedDate = next().toString();
    entry.entryDate = next().toString();
    entry.entryTime = next().toString();
    entry.restricted = next().toInt() != 0;
    entry.complete = next().toInt() != 0;
    entry.cancelled = next().toInt() != 0;
    entry.onHold = next().toInt() != 0;
    entry.pending = next().toInt() != 0;
    entry.text = next().toString();
    entry.openTableId = next().toString();
    entry.encCC = next().toString();
    entry.webResId = next().toString();
    entry.webDnp = next().toString();
    entry.msgNotes = next().toString();
    entry.rowVersion = next().toInt();
    entry.loadedCancelled = entry.cancelled;
    return entry;
}

// Runs writer steps in a transaction of their own. The failure, if any, with the procedure
// its box names; the transaction has ended by then.
template <typename Steps>
QSqlError inTransaction(bool noCreditCards, QString& procedure, Steps steps,
                        std::optional<bool> enhancedEncryption = std::nullopt)
{
    Transaction transaction(Db::main());
    if (!transaction.isActive())
        return TransactionError(transaction);
    LogbookWriter writer(transaction, noCreditCards, enhancedEncryption);
    if (!steps(writer)) {
        if (!writer.failedProcedure().isEmpty())
            procedure = writer.failedProcedure();
        // At once, so that no other workstation waits on the failed transaction.
        transaction.rollback();
        return writer.lastError();
    }
    if (!transaction.commit())
        return TransactionError(transaction);
    return QSqlError();
}

bool insertTextOwnTransaction(LogSource source, qint32 logId, const QString& rest)
{
    QString procedure;
    const QSqlError error =
        inTransaction(false, procedure, [&](LogbookWriter& writer) {
            return writer.insertText(source, logId, rest) && writer.indexEntry(source, logId, false);
        });
    if (!error.isValid())
        return true;
    ShowStoreError(error, procedure);
    return false;
}

// What a save reads besides the entry, in one round trip of a statement kept prepared: the
// NoCreditCards and EnhancedEncryption options (the card key) and, for a new entry, its
// category's Restricted mark. A failed read leaves them off, as the single readers do.
struct SaveLookups
{
    bool noCreditCards = false;
    bool enhancedEncryption = false;
    bool restricted = false;
};

bool insertsAtOnce(const QSqlDatabase& db)
{
    return Dialect::of(db).engine() == Dialect::Engine::Postgres;
}

SaveLookups readSaveLookups(const QString* entryType)
{
    const QSqlDatabase db = Db::main();
    OptionSet options{{QStringLiteral("NoCreditCards"), QStringLiteral("EnhancedEncryption")}, {}, {}, {}};
    QVariantList values;
    QString sql = QStringLiteral("SELECT ") + OptionColumnsSql(db, options, values);
    if (entryType) {
        sql += QStringLiteral(", (SELECT Restricted FROM LogType WHERE LogType = ?") + Dialect::of(db).limit(1) +
               QLatin1Char(')');
        values << *entryType;
    }
    QSqlQuery& query = KeptStatements::get(db, sql);
    SaveLookups lookups;
    if (!KeptStatements::run(query, values) || !query.next()) {
        query.finish();
        return lookups;
    }
    ReadOptionColumns(query, 0, options);
    lookups.noCreditCards = options.boolean(QStringLiteral("NoCreditCards"));
    lookups.enhancedEncryption = options.boolean(QStringLiteral("EnhancedEncryption"));
    lookups.restricted = entryType && query.value(2).toInt() != 0;
    // Finished at once: a kept statement holds no read open between saves.
    query.finish();
    return lookups;
}

// What a connection's session last told of its new entries with a card: the id it set aside
// and the options the next cipher is made for. The server checks both before it stores.
struct SetAside
{
    qint64 session = 0; // PgPipeline::session
    qint32 id = 0;
    bool noCreditCards = false;
    bool enhancedEncryption = false;
};
std::map<QString, SetAside>& setAsideIds()
{
    static std::map<QString, SetAside> ids;
    return ids;
}

// A new entry with a card on PostgreSQL: one round trip under the id set aside at the last one,
// two when the session holds none yet (the first new entry with a card, or after the connection
// was opened again) or the card options changed meanwhile.
void insertWithCardAtOnce(LogbookEntry& stored, const CardInput& card, const SaveStamp& stamp, QSqlError* error)
{
    SetAside& held = setAsideIds()[Db::main().connectionName()];
    const qint64 session = PgPipeline::session(Db::main());
    if (held.session != session)
        held = SetAside{session}; // opened again: nothing is set aside, the options are unknown
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString cipher =
            held.id > 0 ? LogbookWriter::cardCipher(card, held.id, true, held.noCreditCards, held.enhancedEncryption)
                              .value_or(QString())
                        : QString();
        const auto answer = LogbookWriter::insertSetAside(Db::main(), stored, held.id, cipher, held.enhancedEncryption,
                                                          held.noCreditCards, stamp, error);
        if (!answer) {
            held = SetAside{session};
            return;
        }
        held = SetAside{session, answer->nextId, answer->noCreditCards, answer->enhancedEncryption};
        if (answer->stored)
            return;
    }
    *error = NewEntryNotStoredError();
}

// Asked at the save itself, whatever the window showed: the account's right to the category may
// have gone since the window opened. True after the refusal or the error box.
bool refusedCategory(const LogbookEntry& entry, const SaveStamp& stamp, const QString& procedure)
{
    if (!stamp.account)
        return false;
    QSqlError error;
    const std::optional<bool> allowed = MaySaveIntoCategory(Db::main(), *stamp.account, entry.entryType, &error);
    if (!allowed) {
        ShowStoreError(error, procedure);
        return true;
    }
    if (!*allowed)
        Prompt::msgBox(CategoryNotGrantedText(entry.entryType), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    return !*allowed;
}

} // namespace

SaveStamp CurrentSaveStamp()
{
    SaveStamp stamp{gConciergeName, gConciergeInitials, Clock::sharedNow(Db::main()), std::nullopt};
    if (!gConciergeName.trimmed().isEmpty())
        stamp.account = gConciergeID;
    return stamp;
}

QString CategoryNotGrantedText(const QString& category)
{
    return QStringLiteral("You are not authorized to save entries in the Logbook Category '") + category +
           QStringLiteral("'.  The entry has not been saved.");
}

qint32 InsertLogBook(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp)
{
    if (refusedCategory(entry, stamp, QStringLiteral("InsertLogBook")))
        return 0;
    LogbookEntry stored = entry;
    QString procedure = QStringLiteral("InsertLogBook");
    QSqlError error;
    if (!insertsAtOnce(Db::main())) {
        const SaveLookups lookups = readSaveLookups(&entry.entryType);
        stored.restricted = lookups.restricted;
        error = inTransaction(
            lookups.noCreditCards, procedure, [&](LogbookWriter& writer) { return writer.insert(stored, card, stamp); },
            lookups.enhancedEncryption);
    } else if (card.kind != CardInput::Kind::Number) {
        // No card to encrypt: nothing to read first, and the statement takes the category's mark.
        LogbookWriter::insertAtOnce(Db::main(), stored, stamp, &error);
    } else {
        insertWithCardAtOnce(stored, card, stamp, &error);
    }
    // The box comes after the rollback, so no other workstation waits on it.
    if (error.isValid()) {
        ShowStoreError(error, procedure);
        return 0;
    }
    entry = stored;
    return entry.logId;
}

bool UpdateLogBook(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp, QSqlError* failure)
{
    if (failure)
        *failure = QSqlError();
    if (refusedCategory(entry, stamp, QStringLiteral("UpdateLogBook")))
        return false;
    const QSqlDatabase db = Db::main();
    const bool atOnce = PgPipeline::available(db);
    // The card key's option is read first only for a card to encrypt; the server applies
    // NoCreditCards itself when the statements go at once.
    const bool readFirst = !atOnce || card.kind == CardInput::Kind::Number;
    const SaveLookups lookups = readFirst ? readSaveLookups(nullptr) : SaveLookups{};
    const bool noCreditCards = lookups.noCreditCards;
    // Encrypted before the transaction: a failure box must not hold the database.
    const std::optional<QString> cipher =
        LogbookWriter::cardCipher(card, entry.logId, false, noCreditCards, lookups.enhancedEncryption);
    LogbookEntry stored = entry;
    QString procedure = QStringLiteral("UpdateLogBook");
    QSqlError error;
    if (atOnce) {
        LogbookWriter::updateAtOnce(db, stored, cipher, stamp, &error);
    } else {
        error = inTransaction(noCreditCards, procedure,
                              [&](LogbookWriter& writer) { return writer.update(stored, cipher, stamp); });
    }
    if (failure)
        *failure = error;
    if (error.isValid()) {
        // A change made at another desk meanwhile is the window's to tell.
        if (!RecordChanged(error))
            ShowStoreError(error, procedure);
        return false;
    }
    entry = stored;
    return true;
}

bool InsertLogText(qint32 logId, const QString& rest)
{
    return insertTextOwnTransaction(LogSource::Current, logId, rest);
}

bool InsertLogTextA(qint32 logId, const QString& rest)
{
    return insertTextOwnTransaction(LogSource::Archive, logId, rest);
}

bool InsertLogText(Transaction& transaction, LogSource source, qint32 logId, const QString& rest, QSqlError* error)
{
    LogbookWriter writer(transaction, false);
    if (writer.insertText(source, logId, rest))
        return true;
    if (error)
        *error = writer.lastError();
    return false;
}

qint32 DeleteLogText(qint32 logId)
{
    QString procedure;
    const QSqlError error = inTransaction(false, procedure, [&](LogbookWriter& writer) {
        return writer.deleteText(LogSource::Current, logId) && writer.indexEntry(LogSource::Current, logId, false);
    });
    return error.isValid() ? Db::errorNumber(error) : 0;
}

std::optional<LogbookEntry> GetTheLogEntry(qint32 logId, LogSource source, bool* failed)
{
    QSqlError error;
    auto entry = ReadTheLogEntry(logId, source, &error);
    if (failed)
        *failed = error.isValid();
    if (error.isValid())
        ShowStoreError(error, QStringLiteral("GetTheLogEntry"));
    return entry;
}

std::optional<LogbookEntry> ReadTheLogEntry(qint32 logId, LogSource source, QSqlError* error)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectEntry[sourceIndex(source)], {logId});
    *error = query.lastError();
    if (error->isValid())
        return std::nullopt;
    if (!query.next())
        return std::nullopt;
    const int pieceColumn = query.record().count() - 1;
    LogbookEntry entry = readEntry(query);
    do {
        entry.text += query.value(pieceColumn).toString();
    } while (query.next());
    return entry;
}

QString GetTheLogText(qint32 logId, LogSource source)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectText[sourceIndex(source)], {logId});
    if (query.lastError().isValid()) {
        ShowStoreError(query.lastError(), QStringLiteral("GetTheLogText"));
        return QString();
    }
    QString text;
    while (query.next())
        text += query.value(0).toString();
    return text;
}

QString GetConciergeOfEntry(qint32 logId)
{
    const auto name = Sql::scalar(Db::main(), QStringLiteral("SELECT EnteredBy FROM Logbook WHERE LogID = ?"), {logId});
    return name && !Sql::isNull(*name) ? name->toString() : QString();
}
