#include "LogbookWriter.h"

#include "EntryText.h"
#include "StoreErrors.h"

#include <common/LogbookElements.h>
#include <platform/VbCompat.h>
#include <platform/db/Dialect.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/PgPipeline.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionReaders.h>
#include <startup/modCryption.h>

#include <QSqlRecord>

#include <algorithm>

namespace {

// The columns a save writes from the record, in the order entryValues gives them.
const QStringList kEntryColumns{
    QStringLiteral("GuestID"),    QStringLiteral("FirstName"),   QStringLiteral("LastName"),
    QStringLiteral("ProfileID"),  QStringLiteral("GroupID"),     QStringLiteral("ContactID"),
    QStringLiteral("EntryType"),  QStringLiteral("Notified"),    QStringLiteral("ReferDate"),
    QStringLiteral("ReferTime"),  QStringLiteral("ArrivalDate"), QStringLiteral("DepartureDate"),
    QStringLiteral("RoomNumber"), QStringLiteral("Complete"),    QStringLiteral("Cancelled"),
    QStringLiteral("OnHold"),     QStringLiteral("Pending"),     QStringLiteral("NoteField"),
    QStringLiteral("MsgNotes"),   QStringLiteral("OpenTableID"), QStringLiteral("UpdatedDate"),
};
// Written once, when the entry is created.
const QStringList kCreationColumns{QStringLiteral("EnteredBy"), QStringLiteral("Initials"), QStringLiteral("EntryDate"),
                                   QStringLiteral("EntryTime"), QStringLiteral("Restricted")};

// On SQLite the entry's row is written by a statement that cannot abort midway. One that could (the
// row version's NOT NULL makes it so, beside the names' triggers) keeps a copy of every page it
// changes until it ends, and for the row and its dozen indexes that passes what the engine keeps in
// memory: every other new entry opened, wrote and deleted a temporary file. Nothing these write can
// break a constraint (the row version is its default or one more than it was, and the triggers'
// own inserts ignore a name kept already, as the clause tells them too); a row ignored all the same
// would return no id, or count as not rewritten, and fail the save.
QString ignoringSql(const QString& statement, bool sqlite)
{
    if (!sqlite)
        return statement;
    const qsizetype verb = statement.indexOf(QLatin1Char(' '));
    return statement.left(verb) + QStringLiteral(" OR IGNORE") + statement.mid(verb);
}

QString insertSql(bool sqlite)
{
    return ignoringSql(Sql::insertStatement(QStringLiteral("Logbook"), kEntryColumns + kCreationColumns), sqlite) +
           QStringLiteral(" RETURNING LogID");
}

QString updateSql(bool withCard, bool sqlite)
{
    QStringList columns = kEntryColumns;
    if (withCard)
        columns << QStringLiteral("EncCC");
    return ignoringSql(QStringLiteral("UPDATE Logbook SET "), sqlite) + columns.join(QStringLiteral(" = ?, ")) +
           QStringLiteral(" = ?, RowVersion = RowVersion + 1 WHERE LogID = ? AND RowVersion = ?");
}

// A save's statements each find their rows by key: planned once for every save rather than for each
// entry's values, which for the element statements cost several times their run.
constexpr PgPipeline::Planning kSavePlanning = PgPipeline::Planning::OncePerStatement;
const QString kStillStored = QStringLiteral("SELECT 1 FROM Logbook WHERE LogID = ?");

// Each for SQLite, then for PostgreSQL.
const QString kInsert[2] = {insertSql(true), insertSql(false)};
const QString kSetCard = QStringLiteral("UPDATE Logbook SET EncCC = ? WHERE LogID = ?");
const QString kUpdate[2] = {updateSql(false, true), updateSql(false, false)};
const QString kUpdateWithCard[2] = {updateSql(true, true), updateSql(true, false)};
const QString kHistory =
    QStringLiteral("INSERT INTO LogbookHistory (LogbookID, Initials, LogDateTime, Reason) VALUES (?, ?, ?, ?)");
const QString kInsertText[2] = {
    QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
    QStringLiteral("INSERT INTO LogTextArch (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
};
// The continuation rows of a save as "(1, ?), (2, ?) ..." for 'pieces' pieces.
QString textRowsSql(qsizetype pieces)
{
    QStringList rows;
    for (qsizetype i = 1; i <= pieces; ++i)
        rows << QStringLiteral("(%1, ?)").arg(i);
    return rows.join(QStringLiteral(", "));
}

// A Boolean option's value read in a statement.
QString optionSql(const QSqlDatabase& db, const QString& name)
{
    QVariantList none;
    return OptionColumnsSql(db, {{name}, {}, {}, {}}, none);
}

// The continuation rows of a new entry 'e' (a CTE giving its LogID and what its elements take),
// as more CTEs: its pieces (s), their rows (t), and the entry's elements (x), found in its row's
// NoteField and the pieces as written, since a CTE's rows are not seen by the others.
QString newTextRowsSql(qsizetype pieces)
{
    const QString wholeText =
        pieces == 0 ? QStringLiteral("COALESCE(CAST(e.NoteField AS text), '')")
                    : QStringLiteral("COALESCE(CAST(e.NoteField AS text), '') || COALESCE((SELECT string_agg(CAST("
                                     "s.NoteField AS text), '' ORDER BY s.Sequence) FROM s), '')");
    const QString texts = pieces == 0 ? QString()
                                      : QStringLiteral(", s (Sequence, NoteField) AS (VALUES ") + textRowsSql(pieces) +
                                            QStringLiteral("), t AS (INSERT INTO LogText (LogID, Sequence, NoteField) "
                                                           "SELECT e.LogID, s.Sequence, s.NoteField FROM e, s)");
    return texts +
           QStringLiteral(", x AS (INSERT INTO LogElement (Element, EntryType, LogID, ReferDate, ReferTime) SELECT "
                          "L.Label, e.EntryType, e.LogID, e.ReferDate, e.ReferTime FROM e JOIN LogElementLabel L ON "
                          "strpos(") +
           wholeText + QStringLiteral(", CAST(L.Label AS text)) > 0 ON CONFLICT DO NOTHING)");
}
// What the entry's CTE returns for the others: its id and mark, and what its elements take.
const QString kNewEntryReturns =
    QStringLiteral(" RETURNING LogID, Restricted, EntryType, ReferDate, ReferTime, NoteField)");

// A mark for each of 'count' columns of a new entry up to Restricted, the last: in its place the
// mark of the category bound there.
QStringList newEntryMarks(qsizetype count)
{
    return {
        Sql::placeholders(count - 1),
        QStringLiteral("CASE WHEN (SELECT Restricted FROM LogType WHERE LogType = ? LIMIT 1) <> 0 THEN 1 ELSE 0 END")};
}

// A new entry without a card and its continuation rows in one statement: the column's default
// gives the id. Binds the insert's values up to the creation time, the category (whose mark the
// row takes), then the pieces; gives the id and the mark.
QString insertAtOnceSql(qsizetype pieces)
{
    const QStringList columns = kEntryColumns + kCreationColumns + QStringList{QStringLiteral("EncCC")};
    const QStringList values = newEntryMarks(columns.size() - 1) << QStringLiteral("''");
    return QStringLiteral("WITH e AS (INSERT INTO Logbook (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')') + kNewEntryReturns +
           newTextRowsSql(pieces) +
           QStringLiteral(" SELECT LogID, Restricted FROM e");
}

// A new entry with a card under the id this session set aside (the card's cipher is keyed by
// its id, so the id is known before the statement goes). The row is written only when the id
// is the one the session holds and the options are still the ones the cipher was made for (no
// cipher is made under NoCreditCards). Whatever happened, the next id is set aside, so that the
// next new entry goes in one round trip too. Binds the id held (as text), the id, the insert's
// values up to the creation time, the category, the cipher, the key's option and
// NoCreditCards as the cipher assumed them, then the pieces;
// gives the id and mark stored (none when nothing was), NoCreditCards, the key's option and the
// next id.
QString insertSetAsideSql(const QSqlDatabase& db, qsizetype pieces)
{
    const QStringList columns =
        QStringList{QStringLiteral("LogID")} + kEntryColumns + kCreationColumns + QStringList{QStringLiteral("EncCC")};
    const QStringList values = newEntryMarks(columns.size() - 1)
                               << QStringLiteral("CASE WHEN COALESCE(k.nocc, 0) <> 0 THEN '' ELSE ? END");
    return QStringLiteral("WITH k AS (SELECT ") + optionSql(db, QStringLiteral("NoCreditCards")) +
           QStringLiteral(" AS nocc, ") + optionSql(db, QStringLiteral("EnhancedEncryption")) +
           QStringLiteral(" AS enh, current_setting('quorvel.set_aside_logid', true) = CAST(? AS text) AS mine), "
                          "e AS (INSERT INTO Logbook (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM k WHERE k.mine AND (COALESCE(k.enh, 0) <> 0) = (CAST(? AS integer) <> 0) "
                          "AND (COALESCE(k.nocc, 0) <> 0) = (CAST(? AS integer) <> 0)") +
           kNewEntryReturns + newTextRowsSql(pieces) +
           QStringLiteral(
               ", n AS (SELECT set_config('quorvel.set_aside_logid', "
               "nextval(pg_get_serial_sequence('Logbook', 'logid'))::text, false) AS next) "
               "SELECT e.LogID, e.Restricted, k.nocc, k.enh, n.next FROM k CROSS JOIN n LEFT JOIN e ON true");
}

// The statements of an update sent at once (PostgreSQL): the row first, which waits for another
// desk's save of the entry to end, then the history and text, each in a statement of its own so
// that it sees what that desk committed. Those write only when this transaction rewrote the
// row: an entry no longer stored, or saved at another desk since it was read, gets nothing. With NoCreditCards set the
// card is emptied; a null cipher keeps the stored one.
const QString kWrittenNow =
    QStringLiteral(" EXISTS (SELECT 1 FROM Logbook WHERE LogID = ? AND xmin = pg_current_xact_id_if_assigned()::xid)");
QString updateAtOnceSql(const QSqlDatabase& db)
{
    const QString noCreditCards = optionSql(db, QStringLiteral("NoCreditCards"));
    return QStringLiteral("UPDATE Logbook SET ") + kEntryColumns.join(QStringLiteral(" = ?, ")) +
           QStringLiteral(" = ?, EncCC = CASE WHEN COALESCE(") + noCreditCards +
           QStringLiteral(", 0) <> 0 THEN '' ELSE COALESCE(?, EncCC) END, RowVersion = RowVersion + 1 "
                          "WHERE LogID = ? AND RowVersion = ? RETURNING EncCC");
}
const QString kHistoryAtOnce =
    QStringLiteral("INSERT INTO LogbookHistory (LogbookID, Initials, LogDateTime, Reason) SELECT ?, ?, ?, ? WHERE") +
    kWrittenNow;
const QString kDeleteTextAtOnce = QStringLiteral("DELETE FROM LogText WHERE LogID = ? AND") + kWrittenNow;
// The entry's elements found again once its row and texts are written, each statement written only
// when this transaction rewrote the row, as the text's.
QString staleElementsAtOnceSql(const QSqlDatabase& db)
{
    return LogbookEntryStaleElementsSql(Dialect::of(db), ElementEntries::Live, QStringLiteral(" AND") + kWrittenNow);
}
QString indexAtOnceSql(const QSqlDatabase& db)
{
    return LogbookEntryIndexSql(Dialect::of(db), ElementEntries::Live, QStringLiteral(" AND") + kWrittenNow);
}
QString insertTextAtOnceSql(qsizetype pieces)
{
    return QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) SELECT ?, s.Sequence, s.NoteField FROM "
                          "(VALUES ") +
           textRowsSql(pieces) + QStringLiteral(") AS s (Sequence, NoteField) WHERE") + kWrittenNow;
}

const QString kDeleteText[2] = {
    QStringLiteral("DELETE FROM LogText WHERE LogID = ?"),
    QStringLiteral("DELETE FROM LogTextArch WHERE LogID = ?"),
};
const QString kInsertTextProcedure[2] = {QStringLiteral("InsertLogText"), QStringLiteral("InsertLogTextA")};

int engineIndex(const QSqlDatabase& db)
{
    return Dialect::of(db).engine() == Dialect::Engine::Sqlite ? 0 : 1;
}

int sourceIndex(LogSource source)
{
    return source == LogSource::Current ? 0 : 1;
}

// Dates are stored "YYYY/MM/DD" whatever form the desk typed them in; an empty box stays empty.
QVariant storedDate(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("");
    if (const auto date = Vb::CDate(trimmed))
        return Vb::dbDate(*date);
    return trimmed;
}

QString stampDate(const SaveStamp& stamp)
{
    return Vb::dbDate(stamp.when.date());
}

// The values of kEntryColumns.
QVariantList entryValues(const LogbookEntry& entry, const QString& notified, const QString& noteField,
                         const QString& updatedDate)
{
    return {entry.guestId,
            entry.firstName,
            entry.lastName,
            entry.profileId,
            entry.groupId,
            entry.contactId,
            entry.entryType,
            notified,
            storedDate(entry.referDate),
            entry.referTime,
            storedDate(entry.arrivalDate),
            storedDate(entry.departureDate),
            entry.roomNumber,
            int(entry.complete),
            int(entry.cancelled),
            int(entry.onHold),
            int(entry.pending),
            noteField,
            entry.msgNotes,
            entry.openTableId,
            updatedDate};
}

void bindAll(QSqlQuery& query, const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), Sql::bindable(values.at(i)));
}

// The values of a new entry in the order of kEntryColumns and kCreationColumns.
QVariantList insertValues(const LogbookEntry& entry, const QString& notified, const QString& noteField,
                          const SaveStamp& stamp, const QString& date, const QString& time)
{
    return entryValues(entry, notified, noteField, date) +
           QVariantList{stamp.name, stamp.initials, date, time, int(entry.restricted)};
}

// A new entry's values for the one-statement inserts: those of the insert up to the creation
// time with the category in place of the mark (which the statement looks up), and the pieces.
struct NewEntryValues
{
    QVariantList values;
    QVariantList pieces;
    QString notified;
    QString date;
    QString time;
};
NewEntryValues newEntryValues(const LogbookEntry& entry, const SaveStamp& stamp)
{
    const EntryTextSplit split = SplitEntryText(entry.text);
    NewEntryValues given;
    given.notified = entry.notified.left(kNotifiedLength);
    given.date = stampDate(stamp);
    given.time = Vb::Format(stamp.when, QStringLiteral("hh:mm"));
    given.values = insertValues(entry, given.notified, split.noteField, stamp, given.date, given.time);
    given.values.last() = entry.entryType;
    for (const QString& piece : SplitLogText(split.rest))
        given.pieces << piece;
    return given;
}

// Runs a new entry's one statement, its row of answers in 'row': in one message, planned once for
// every save (kSavePlanning), or kept prepared on a connection inside a caller's transaction.
// Without a row, the failure in 'error' (the statement's own, or that nothing was stored).
bool answeredRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QVariantList& row,
                 QSqlError* error)
{
    if (!PgPipeline::available(db)) {
        QSqlQuery& insert = KeptStatements::get(db, sql);
        const bool ran = KeptStatements::run(insert, values);
        const bool answered = ran && insert.next();
        *error = answered ? QSqlError() : ran ? NewEntryNotStoredError() : insert.lastError();
        for (int i = 0; answered && i < insert.record().count(); ++i)
            row << insert.value(i);
        insert.finish();
        return answered;
    }
    QList<PgPipeline::Outcome> outcomes;
    if (!PgPipeline::run(db, {{sql, values}}, outcomes, *error, kSavePlanning))
        return false;
    if (outcomes.first().rows.isEmpty()) {
        *error = NewEntryNotStoredError();
        return false;
    }
    row = outcomes.first().rows.first();
    return true;
}

// What a stored new entry holds besides what the desk typed.
void noteInserted(LogbookEntry& entry, qint32 logId, const QString& notified, const SaveStamp& stamp,
                  const QString& date, const QString& time, const QString& cipher)
{
    entry.logId = logId;
    entry.notified = notified;
    entry.enteredBy = stamp.name;
    entry.initials = stamp.initials;
    entry.entryDate = date;
    entry.entryTime = time;
    entry.updatedDate = date;
    entry.encCC = cipher;
    entry.loadedCancelled = entry.cancelled;
}

// Why an update rewrote no row: the entry is gone, or another desk saved it since it was read.
QSqlError notRewritten(const QSqlDatabase& db, qint32 logId)
{
    QSqlError error;
    const auto stored = Sql::scalar(db, kStillStored, {logId}, &error);
    if (error.isValid())
        return error;
    return stored ? RecordChangedError() : EntryGoneError();
}

// The history row's reason: the caller's, else what the save did to Cancelled.
QString historyReason(const LogbookEntry& entry, const std::optional<QString>& givenReason)
{
    if (givenReason)
        return *givenReason;
    if (entry.cancelled && !entry.loadedCancelled)
        return kReasonCancelled;
    if (!entry.cancelled && entry.loadedCancelled)
        return kReasonReinstated;
    return kReasonUpdated;
}

QString historyTime(const QDateTime& when)
{
    return Vb::Format(when, QStringLiteral("yyyy/mm/dd hh:mm"));
}

// What a rewritten entry holds besides what the desk typed.
void noteUpdated(LogbookEntry& entry, const QString& notified, const QString& date,
                 const std::optional<QString>& cipher)
{
    ++entry.rowVersion;
    entry.notified = notified;
    entry.updatedDate = date;
    if (cipher)
        entry.encCC = *cipher;
    entry.loadedCancelled = entry.cancelled;
}

} // namespace

LogbookWriter::LogbookWriter(Transaction& transaction, bool noCreditCards, std::optional<bool> enhancedEncryption)
    : m_db(transaction.db()), m_noCreditCards(noCreditCards), m_enhancedEncryption(enhancedEncryption)
{
}

QSqlQuery& LogbookWriter::prepared(const QString& sql)
{
    // A statement that failed to prepare fails when run, with its error.
    return KeptStatements::get(m_db, sql);
}

bool LogbookWriter::run(QSqlQuery& query, const QString& procedure)
{
    if (KeptStatements::exec(query))
        return true;
    m_error = query.lastError();
    m_failedProcedure = procedure;
    return false;
}

std::optional<QString> LogbookWriter::cardCipher(const CardInput& card, qint32 logId, bool isNew, bool noCreditCards,
                                                 std::optional<bool> enhancedEncryption)
{
    if (noCreditCards)
        return QStringLiteral("");
    switch (card.kind) {
    case CardInput::Kind::None:
        return QStringLiteral("");
    case CardInput::Kind::Unchanged:
        break;
    case CardInput::Kind::Number: {
        const QString digits = QString(card.number).remove(QLatin1Char('-')).trimmed();
        // Several cards are kept as their digits with a blank between two (HeldCardsText). Anything
        // else (a cipher text shown in a window, say) is not encrypted a second time. Empty after a
        // failure: stored without a card.
        const QStringList numbers = digits.split(QLatin1Char(' '));
        if (!digits.isEmpty() &&
            std::all_of(numbers.cbegin(), numbers.cend(), [](const QString& number) { return Vb::IsNumeric(number); }))
            return enhancedEncryption ? EncryptCCData(digits, logId, *enhancedEncryption)
                                      : EncryptCCData(digits, logId);
        break;
    }
    }
    if (isNew)
        return QStringLiteral("");
    return std::nullopt;
}

bool LogbookWriter::insert(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp)
{
    const EntryTextSplit split = SplitEntryText(entry.text);
    const QString notified = entry.notified.left(kNotifiedLength);
    const QString date = stampDate(stamp);
    const QString time = Vb::Format(stamp.when, QStringLiteral("hh:mm"));

    QSqlQuery& insert = prepared(kInsert[engineIndex(m_db)]);
    bindAll(insert, insertValues(entry, notified, split.noteField, stamp, date, time));
    if (!run(insert, QStringLiteral("InsertLogBook")))
        return false;
    if (!insert.next()) {
        m_error =
            QSqlError(QString(), QStringLiteral("The new entry's id was not returned."), QSqlError::StatementError);
        m_failedProcedure = QStringLiteral("InsertLogBook");
        return false;
    }
    const qint32 logId = insert.value(0).toInt();
    insert.finish();

    const QString cipher = cardCipher(card, logId, true, m_noCreditCards, m_enhancedEncryption).value_or(QString());
    if (!cipher.isEmpty()) {
        QSqlQuery& setCard = prepared(kSetCard);
        setCard.bindValue(0, cipher);
        setCard.bindValue(1, logId);
        if (!run(setCard, QStringLiteral("InsertLogBook")))
            return false;
    }
    if (!insertText(LogSource::Current, logId, split.rest) || !indexEntry(LogSource::Current, logId, true))
        return false;

    noteInserted(entry, logId, notified, stamp, date, time, cipher);
    return true;
}

bool LogbookWriter::update(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp)
{
    return update(entry, cardCipher(card, entry.logId, false, m_noCreditCards, m_enhancedEncryption), stamp);
}

bool LogbookWriter::update(LogbookEntry& entry, const std::optional<QString>& cipher, const SaveStamp& stamp)
{
    return updateRow(entry, cipher, stamp, std::nullopt);
}

bool LogbookWriter::update(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp, const QString& reason)
{
    return updateRow(entry, cardCipher(card, entry.logId, false, m_noCreditCards, m_enhancedEncryption), stamp, reason);
}

bool LogbookWriter::updateRow(LogbookEntry& entry, const std::optional<QString>& cipher, const SaveStamp& stamp,
                              const std::optional<QString>& givenReason)
{
    const QString procedure = QStringLiteral("UpdateLogBook");
    const EntryTextSplit split = SplitEntryText(entry.text);
    const QString notified = entry.notified.left(kNotifiedLength);
    const QString date = stampDate(stamp);

    QSqlQuery& update = prepared((cipher ? kUpdateWithCard : kUpdate)[engineIndex(m_db)]);
    QVariantList values = entryValues(entry, notified, split.noteField, date);
    if (cipher)
        values << *cipher;
    values << entry.logId << entry.rowVersion;
    bindAll(update, values);
    if (!run(update, procedure))
        return false;
    if (update.numRowsAffected() != 1) {
        m_error = notRewritten(m_db, entry.logId);
        m_failedProcedure = procedure;
        return false;
    }

    if (!addHistory(entry.logId, stamp.initials, stamp.when, historyReason(entry, givenReason)))
        return false;
    if (!deleteText(LogSource::Current, entry.logId) || !insertText(LogSource::Current, entry.logId, split.rest) ||
        !indexEntry(LogSource::Current, entry.logId, false)) {
        m_failedProcedure = procedure;
        return false;
    }

    noteUpdated(entry, notified, date, cipher);
    return true;
}

bool LogbookWriter::insertAtOnce(const QSqlDatabase& db, LogbookEntry& entry, const SaveStamp& stamp, QSqlError* error)
{
    const NewEntryValues given = newEntryValues(entry, stamp);
    QVariantList row;
    if (!answeredRow(db, insertAtOnceSql(given.pieces.size()), given.values + given.pieces, row, error))
        return false;
    entry.restricted = row.value(1).toInt() != 0;
    noteInserted(entry, row.value(0).toInt(), given.notified, stamp, given.date, given.time, QString());
    return true;
}

std::optional<LogbookWriter::SetAsideAnswer> LogbookWriter::insertSetAside(const QSqlDatabase& db, LogbookEntry& entry,
                                                                           qint32 logId, const QString& cipher,
                                                                           bool enhanced, bool noCreditCards,
                                                                           const SaveStamp& stamp, QSqlError* error)
{
    const NewEntryValues given = newEntryValues(entry, stamp);
    QVariantList row;
    if (!answeredRow(db, insertSetAsideSql(db, given.pieces.size()),
                     QVariantList{QString::number(logId), logId} + given.values +
                         QVariantList{cipher, enhanced, noCreditCards} + given.pieces,
                     row, error))
        return std::nullopt;
    SetAsideAnswer answer;
    answer.stored = !Sql::isNull(row.value(0));
    const bool restricted = row.value(1).toInt() != 0;
    answer.noCreditCards = row.value(2).toInt() != 0;
    answer.enhancedEncryption = row.value(3).toInt() != 0;
    answer.nextId = row.value(4).toInt();
    if (answer.stored) {
        entry.restricted = restricted;
        noteInserted(entry, logId, given.notified, stamp, given.date, given.time,
                     answer.noCreditCards ? QString() : cipher);
    }
    return answer;
}

bool LogbookWriter::updateAtOnce(const QSqlDatabase& db, LogbookEntry& entry, const std::optional<QString>& cipher,
                                 const SaveStamp& stamp, QSqlError* error)
{
    const EntryTextSplit split = SplitEntryText(entry.text);
    const QStringList pieces = SplitLogText(split.rest);
    const QString notified = entry.notified.left(kNotifiedLength);
    const QString date = stampDate(stamp);
    const qint32 id = entry.logId;

    QList<PgPipeline::Statement> statements{
        {updateAtOnceSql(db), entryValues(entry, notified, split.noteField, date) +
                                  QVariantList{Sql::textOrNull(cipher), id, entry.rowVersion}},
        {kHistoryAtOnce, {id, stamp.initials, historyTime(stamp.when), historyReason(entry, std::nullopt), id}},
        {kDeleteTextAtOnce, {id, id}},
    };
    if (!pieces.isEmpty()) {
        QVariantList values{id};
        for (const QString& piece : pieces)
            values << piece;
        values << id;
        statements.append({insertTextAtOnceSql(pieces.size()), values});
    }
    statements.append({staleElementsAtOnceSql(db), {id, id, id, id}});
    statements.append({indexAtOnceSql(db), {id, id}});
    QList<PgPipeline::Outcome> outcomes;
    if (!PgPipeline::run(db, statements, outcomes, *error, kSavePlanning))
        return false;
    const PgPipeline::Outcome& row = outcomes.first();
    if (row.rowsAffected != 1 || row.rows.isEmpty()) {
        *error = notRewritten(db, id);
        return false;
    }
    noteUpdated(entry, notified, date, row.rows.first().value(0).toString());
    return true;
}

void LogbookWriter::noteNew(LogbookEntry& entry, qint32 logId, const QString& cipher, const SaveStamp& stamp)
{
    noteInserted(entry, logId, entry.notified.left(kNotifiedLength), stamp, stampDate(stamp),
                 Vb::Format(stamp.when, QStringLiteral("hh:mm")), cipher);
}

QVariantList LogbookWriter::noteChange(LogbookEntry& entry, const SaveStamp& stamp)
{
    const QVariantList history{entry.logId, stamp.initials, historyTime(stamp.when),
                               historyReason(entry, std::nullopt)};
    noteUpdated(entry, entry.notified.left(kNotifiedLength), stampDate(stamp), std::nullopt);
    return history;
}

QStringList LogbookWriter::rowColumns()
{
    return QStringList{QStringLiteral("LogID")} + kEntryColumns + kCreationColumns +
           QStringList{QStringLiteral("EncCC")};
}

QVariantList LogbookWriter::rowValues(const LogbookEntry& entry)
{
    return QVariantList{entry.logId} +
           entryValues(entry, entry.notified, SplitEntryText(entry.text).noteField, entry.updatedDate) +
           QVariantList{entry.enteredBy, entry.initials,        entry.entryDate,
                        entry.entryTime, int(entry.restricted), entry.encCC};
}

QStringList LogbookWriter::historyColumns()
{
    return {QStringLiteral("LogbookID"), QStringLiteral("Initials"), QStringLiteral("LogDateTime"),
            QStringLiteral("Reason")};
}

bool LogbookWriter::insertText(LogSource source, qint32 logId, const QString& rest)
{
    const int which = sourceIndex(source);
    const QStringList pieces = SplitLogText(rest);
    if (pieces.isEmpty())
        return true;
    QSqlQuery& insert = prepared(kInsertText[which]);
    qint64 sequence = 0;
    for (const QString& piece : pieces) {
        insert.bindValue(0, logId);
        insert.bindValue(1, ++sequence);
        insert.bindValue(2, Sql::bindable(piece));
        if (!run(insert, kInsertTextProcedure[which]))
            return false;
    }
    return true;
}

bool LogbookWriter::deleteText(LogSource source, qint32 logId)
{
    const int which = sourceIndex(source);
    QSqlQuery& remove = prepared(kDeleteText[which]);
    remove.bindValue(0, logId);
    return run(remove, QStringLiteral("DeleteLogText"));
}

bool LogbookWriter::indexEntry(LogSource source, qint32 logId, bool isNew)
{
    const ElementEntries entries = source == LogSource::Current ? ElementEntries::Live : ElementEntries::Archive;
    const QString procedure = isNew ? QStringLiteral("InsertLogBook") : QStringLiteral("UpdateLogBook");
    const Dialect dialect = Dialect::of(m_db);
    if (dialect.engine() == Dialect::Engine::Sqlite)
        return indexFoundLabels(entries, logId, isNew, procedure);
    if (!isNew) {
        QSqlQuery& stale = prepared(LogbookEntryStaleElementsSql(dialect, entries));
        stale.bindValue(0, logId);
        stale.bindValue(1, logId);
        if (!run(stale, procedure))
            return false;
    }
    QSqlQuery& index = prepared(LogbookEntryIndexSql(dialect, entries));
    index.bindValue(0, logId);
    return run(index, procedure);
}

bool LogbookWriter::indexFoundLabels(ElementEntries entries, qint32 logId, bool isNew, const QString& procedure)
{
    const Dialect dialect = Dialect::of(m_db);
    QSqlQuery& kept = prepared(LogbookElementLabelsSql(dialect));
    if (!run(kept, procedure))
        return false;
    const QString keptLabels = kept.next() ? kept.value(0).toString() : QString();
    kept.finish();
    QSqlQuery& text = prepared(LogbookEntriesWholeTextSql(dialect, entries) +
                               QStringLiteral(" WHERE T.LogID = ?"));
    text.bindValue(0, logId);
    if (!run(text, procedure))
        return false;
    const QString body = text.next() ? text.value(1).toString() : QString();
    text.finish();
    LogbookFoundElements found;
    found.add(logId, LogbookLabelFinderOf(keptLabels).within(body));
    const QString pairs = found.text();

    if (!isNew) {
        QSqlQuery& stale = prepared(LogbookFoundStaleSql(dialect, entries));
        stale.bindValue(0, pairs);
        stale.bindValue(1, logId);
        if (!run(stale, procedure))
            return false;
    }
    if (found.isEmpty())
        return true;
    QSqlQuery& index = prepared(LogbookFoundIndexSql(entries));
    index.bindValue(0, pairs);
    return run(index, procedure);
}

bool LogbookWriter::addHistory(qint32 logId, const QString& initials, const QDateTime& when, const QString& reason)
{
    QSqlQuery& history = prepared(kHistory);
    history.bindValue(0, logId);
    history.bindValue(1, Sql::bindable(initials));
    history.bindValue(2, historyTime(when));
    history.bindValue(3, Sql::bindable(reason));
    return run(history, QStringLiteral("UpdateLogBook"));
}
