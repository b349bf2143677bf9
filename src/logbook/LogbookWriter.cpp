#include "LogbookWriter.h"

#include "EntryText.h"
#include "StoreErrors.h"

#include <platform/VbCompat.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/modCryption.h>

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

QString insertSql()
{
    return Sql::insertStatement(QStringLiteral("Logbook"), kEntryColumns + kCreationColumns) +
           QStringLiteral(" RETURNING LogID");
}

QString updateSql(bool withCard)
{
    QStringList columns = kEntryColumns;
    if (withCard)
        columns << QStringLiteral("EncCC");
    return QStringLiteral("UPDATE Logbook SET ") + columns.join(QStringLiteral(" = ?, ")) +
           QStringLiteral(" = ? WHERE LogID = ?");
}

const QString kInsert = insertSql();
const QString kSetCard = QStringLiteral("UPDATE Logbook SET EncCC = ? WHERE LogID = ?");
const QString kUpdate = updateSql(false);
const QString kUpdateWithCard = updateSql(true);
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

// A new entry with its card cipher and continuation rows in one statement, under an id taken
// before: LogID, the insert's values, EncCC, then the pieces.
QString insertAtOnceSql(qsizetype pieces)
{
    const QStringList columns = QStringList{QStringLiteral("LogID")} + kEntryColumns + kCreationColumns +
                                QStringList{QStringLiteral("EncCC")};
    QString sql = QStringLiteral("WITH e AS (") + Sql::insertStatement(QStringLiteral("Logbook"), columns) +
                  QStringLiteral(" RETURNING LogID)");
    if (pieces > 0)
        sql += QStringLiteral(", t AS (INSERT INTO LogText (LogID, Sequence, NoteField) SELECT e.LogID, s.Sequence, "
                              "s.NoteField FROM e, (VALUES ") +
               textRowsSql(pieces) + QStringLiteral(") AS s (Sequence, NoteField))");
    return sql + QStringLiteral(" SELECT LogID FROM e");
}

const QString kDeleteText[2] = {
    QStringLiteral("DELETE FROM LogText WHERE LogID = ?"),
    QStringLiteral("DELETE FROM LogTextArch WHERE LogID = ?"),
};
const QString kInsertTextProcedure[2] = {QStringLiteral("InsertLogText"), QStringLiteral("InsertLogTextA")};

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
        // Anything else (a cipher text shown in a window, say) is not encrypted a second time.
        // Empty after a failure: stored without a card.
        if (!digits.isEmpty() && Vb::IsNumeric(digits))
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

    QSqlQuery& insert = prepared(kInsert);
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
    if (!insertText(LogSource::Current, logId, split.rest))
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

    QSqlQuery& update = cipher ? prepared(kUpdateWithCard) : prepared(kUpdate);
    QVariantList values = entryValues(entry, notified, split.noteField, date);
    if (cipher)
        values << *cipher;
    values << entry.logId;
    bindAll(update, values);
    if (!run(update, procedure))
        return false;
    if (update.numRowsAffected() != 1) {
        m_error = EntryGoneError();
        m_failedProcedure = procedure;
        return false;
    }

    QString reason = kReasonUpdated;
    if (givenReason)
        reason = *givenReason;
    else if (entry.cancelled && !entry.loadedCancelled)
        reason = kReasonCancelled;
    else if (!entry.cancelled && entry.loadedCancelled)
        reason = kReasonReinstated;
    if (!addHistory(entry.logId, stamp.initials, stamp.when, reason))
        return false;
    if (!deleteText(LogSource::Current, entry.logId) || !insertText(LogSource::Current, entry.logId, split.rest)) {
        m_failedProcedure = procedure;
        return false;
    }

    entry.notified = notified;
    entry.updatedDate = date;
    if (cipher)
        entry.encCC = *cipher;
    entry.loadedCancelled = entry.cancelled;
    return true;
}

bool LogbookWriter::insertAtOnce(const QSqlDatabase& db, LogbookEntry& entry, qint32 logId, const QString& cipher,
                                 const SaveStamp& stamp, QSqlError* error)
{
    const EntryTextSplit split = SplitEntryText(entry.text);
    const QStringList pieces = SplitLogText(split.rest);
    const QString notified = entry.notified.left(kNotifiedLength);
    const QString date = stampDate(stamp);
    const QString time = Vb::Format(stamp.when, QStringLiteral("hh:mm"));

    QSqlQuery& insert = KeptStatements::get(db, insertAtOnceSql(pieces.size()));
    QVariantList values =
        QVariantList{logId} + insertValues(entry, notified, split.noteField, stamp, date, time) + QVariantList{cipher};
    for (const QString& piece : pieces)
        values << piece;
    bindAll(insert, values);
    const bool ran = KeptStatements::exec(insert);
    const bool stored = ran && insert.next();
    *error = stored ? QSqlError()
             : ran  ? QSqlError(QString(), QStringLiteral("The new entry was not stored."), QSqlError::StatementError)
                    : insert.lastError();
    insert.finish();
    if (!stored)
        return false;
    noteInserted(entry, logId, notified, stamp, date, time, cipher);
    return true;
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

bool LogbookWriter::addHistory(qint32 logId, const QString& initials, const QDateTime& when, const QString& reason)
{
    QSqlQuery& history = prepared(kHistory);
    history.bindValue(0, logId);
    history.bindValue(1, Sql::bindable(initials));
    history.bindValue(2, Vb::Format(when, QStringLiteral("yyyy/mm/dd hh:mm")));
    history.bindValue(3, Sql::bindable(reason));
    return run(history, QStringLiteral("UpdateLogBook"));
}
