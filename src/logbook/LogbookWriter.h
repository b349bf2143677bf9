#pragma once

#include "LogbookEntry.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <optional>

class Transaction;
enum class ElementEntries;

// The steps that write entries, on the connection of the caller's transaction. Statements
// are prepared once per connection (KeptStatements), so every save and a batch of entries (the
// data generator, group entry sets) reuse them; on SQLite InsertLogBook and UpdateLogBook run
// one writer step in a transaction of their own, on PostgreSQL the one-round-trip forms below.
// Nothing here shows a box: a failed step answers false and keeps its error and the procedure
// the error box names.
class LogbookWriter
{
public:
    // With 'noCreditCards' no card is encrypted or kept: new entries get none and an update
    // empties the stored one. 'enhancedEncryption', when given, is the option as the caller
    // read it; else the card key reads it.
    LogbookWriter(Transaction& transaction, bool noCreditCards, std::optional<bool> enhancedEncryption = std::nullopt);

    // Inserts the row (the database gives the id), its card cipher under the new id and its
    // continuation rows. Fills logId, the author and date columns and encCC; cuts Notified.
    bool insert(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp);
    // Rewrites the row (author, creation and Restricted stay), adds the history row whose
    // reason follows Cancelled against loadedCancelled, and replaces the continuation rows.
    // Fills updatedDate, encCC when it changed and loadedCancelled; cuts Notified. An entry
    // that is no longer stored fails.
    bool update(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp);
    // The same with the card already resolved (cardCipher), so that a caller can encrypt
    // before its transaction starts.
    bool update(LogbookEntry& entry, const std::optional<QString>& cipher, const SaveStamp& stamp);
    // An update made on behalf of another record (a timed-service booking): its history row
    // carries the caller's reason.
    bool update(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp, const QString& reason);

    // A new entry without a card and its continuation rows as one statement that needs no
    // transaction around it: on PostgreSQL the insert then costs one round trip rather than one
    // for each of its steps. The database gives the id; the Restricted mark comes from the
    // category in the same statement. Fills the entry as insert does. PostgreSQL only.
    static bool insertAtOnce(const QSqlDatabase& db, LogbookEntry& entry, const SaveStamp& stamp, QSqlError* error);
    // A new entry with a card, in one statement likewise, under the id the connection's session
    // set aside at its last such insert: a card's cipher is keyed by the entry's id, so the id is
    // known before the statement goes. The server stores the entry only while the session still
    // holds that id and EnhancedEncryption and NoCreditCards are still 'enhanced' and
    // 'noCreditCards' (what the cipher was made for), and sets the next id aside in any case.
    // PostgreSQL only.
    struct SetAsideAnswer
    {
        bool stored = false;
        bool noCreditCards = false;
        bool enhancedEncryption = false;
        qint32 nextId = 0;
    };
    static std::optional<SetAsideAnswer> insertSetAside(const QSqlDatabase& db, LogbookEntry& entry, qint32 logId,
                                                        const QString& cipher, bool enhanced, bool noCreditCards,
                                                        const SaveStamp& stamp, QSqlError* error);
    // The update's statements in one message, run as one transaction (PgPipeline), with
    // NoCreditCards read by the server: one round trip. 'cipher' as cardCipher gives it. Fills
    // the entry as update does, encCC from the stored row. Needs PgPipeline::available.
    static bool updateAtOnce(const QSqlDatabase& db, LogbookEntry& entry, const std::optional<QString>& cipher,
                             const SaveStamp& stamp, QSqlError* error);

    // The cipher text a save stores for the card; nothing keeps the stored one (updates only).
    static std::optional<QString> cardCipher(const CardInput& card, qint32 logId, bool isNew, bool noCreditCards,
                                             std::optional<bool> enhancedEncryption = std::nullopt);

    // For a writer that sends many new entries at once (the data generator) and so builds their
    // rows itself, as the steps above would leave them: noteNew fills the record as insert does for
    // the id 'logId' and the card's cipher; noteChange as a later update does, and gives the values
    // of the history row that update adds (historyColumns); rowValues gives the Logbook row of a
    // record so filled (rowColumns). The continuation rows are SplitLogText of the text's rest.
    static void noteNew(LogbookEntry& entry, qint32 logId, const QString& cipher, const SaveStamp& stamp);
    static QVariantList noteChange(LogbookEntry& entry, const SaveStamp& stamp);
    static QStringList rowColumns();
    static QVariantList rowValues(const LogbookEntry& entry);
    static QStringList historyColumns();

    // Writes the continuation rows of a rest (SplitEntryText), Sequence from 1.
    bool insertText(LogSource source, qint32 logId, const QString& rest);
    bool deleteText(LogSource source, qint32 logId);
    // Finds the entry's data-entry elements from its row and continuation rows as now written
    // (common/LogbookElements.h): a step every writer of an entry's text, category or dates takes
    // after its writes; 'isNew' for an entry that holds none yet.
    bool indexEntry(LogSource source, qint32 logId, bool isNew);
    bool addHistory(qint32 logId, const QString& initials, const QDateTime& when, const QString& reason);

    QSqlError lastError() const { return m_error; }
    QString failedProcedure() const { return m_failedProcedure; }

private:
    QSqlQuery& prepared(const QString& sql);
    bool run(QSqlQuery& query, const QString& procedure);
    // indexEntry on SQLite: the labels found in the entry's whole text as stored
    // (common/LogbookElements.h).
    bool indexFoundLabels(ElementEntries entries, qint32 logId, bool isNew, const QString& procedure);
    bool updateRow(LogbookEntry& entry, const std::optional<QString>& cipher, const SaveStamp& stamp,
                   const std::optional<QString>& reason);

    QSqlDatabase m_db;
    bool m_noCreditCards = false;
    std::optional<bool> m_enhancedEncryption;
    QSqlError m_error;
    QString m_failedProcedure;
};

// History reasons of an update.
inline const QString kReasonCancelled = QStringLiteral("Logbook Entry was Cancelled.");
inline const QString kReasonReinstated = QStringLiteral("Logbook Entry was Reinstated.");
inline const QString kReasonUpdated = QStringLiteral("Logbook Entry was updated.");
