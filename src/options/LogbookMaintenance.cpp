#include "LogbookMaintenance.h"

#include <common/TextFormat.h>
#include <common/ActivityLog.h>
#include <common/BatchLog.h>
#include <common/LogbookElements.h>
#include <events/EventStore.h>
#include <logbook/LogbookArchive.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/RemovedCopies.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <platform/db/WatchedStatement.h>
#include <profiles/ProfileStore.h>

#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

// Entries and profiles per transaction.
constexpr qsizetype kBatch = 500;

// The tables each run deletes card data from (a card's cipher, the entries' texts and elements, a
// card let through into them): once its rows are committed they are wiped, so no copy of what it
// took away stays readable in the database's files.
const QStringList kArchivedFrom{QStringLiteral("Logbook"), QStringLiteral("LogText"), kLogElement};
const QStringList kArchiveTables{QStringLiteral("LogbookArch"), QStringLiteral("LogTextArch"), kLogElementArch};
const QStringList kProfileCards{QStringLiteral("ProfileCC")};

// Messages that were presented and acknowledged carry LogbookID -1.
const QString kDeletePresentedTexts =
    QStringLiteral("DELETE FROM MsgText WHERE TimerID IN (SELECT TimerID FROM MsgTimer WHERE LogbookID = -1)");
const QString kDeletePresented = QStringLiteral("DELETE FROM MsgTimer WHERE LogbookID = -1");
const QString kDeleteOldNotes = QStringLiteral("DELETE FROM DayNotes WHERE NoteDate < ?");

const QString kQualifyingEntries = QStringLiteral("SELECT LogID FROM Logbook WHERE ReferDate < ? ORDER BY LogID");
// One batch: the qualifying entries of an id range (range low, range high, cut-off).
const QString kBatchEntries =
    QStringLiteral("SELECT LogID FROM Logbook WHERE LogID BETWEEN ? AND ? AND ReferDate < ? ORDER BY LogID");
const QString kDeleteBatchMessageTexts = QStringLiteral(
    "DELETE FROM MsgText WHERE TimerID IN (SELECT TimerID FROM MsgTimer WHERE LogbookID IN "
    "(SELECT LogID FROM Logbook WHERE LogID BETWEEN ? AND ? AND ReferDate < ?))");
const QString kDeleteBatchMessages = QStringLiteral(
    "DELETE FROM MsgTimer WHERE LogbookID IN (SELECT LogID FROM Logbook WHERE LogID BETWEEN ? AND ? AND ReferDate < ?)");
const QString kClearBatchCards =
    QStringLiteral("UPDATE Logbook SET EncCC = '' WHERE LogID BETWEEN ? AND ? AND ReferDate < ?");
const QString kBatchAlreadyArchived =
    QStringLiteral("SELECT L.LogID FROM Logbook L JOIN LogbookArch A ON A.LogID = L.LogID "
                   "WHERE L.LogID BETWEEN ? AND ? AND L.ReferDate < ? ORDER BY L.LogID");
// Two desks archiving at once take turns batch by batch.
const QString kArchiveLock = QStringLiteral("LogbookArchive");

// The archived entries referred before a date: how many, and their first and last LogID. One pass of
// the index by date, where their LogIDs in order cost the server a sort and the program their
// transfer, a fifth of a second at a million entries.
const QString kOldArchive =
    QStringLiteral("SELECT COUNT(*), MIN(LogID), MAX(LogID) FROM LogbookArch WHERE ReferDate < ?");
// One slice of them: the entries of an id range (range low, range high, cut-off).
const QString kDeleteOldArchiveSlice =
    QStringLiteral("DELETE FROM LogbookArch WHERE LogID BETWEEN ? AND ? AND ReferDate < ?");
const QString kArchivingText = QStringLiteral("Archiving the Logbook entries...");
const QString kDeletingArchiveText = QStringLiteral("Deleting the archived Logbook entries...");
const QString kDeleteOrphanArchiveTexts = QStringLiteral(
    "DELETE FROM LogTextArch WHERE NOT EXISTS (SELECT 1 FROM LogbookArch A WHERE A.LogID = LogTextArch.LogID)");

// Events with a through date before the cut-off; an empty or blank one is an on-going event.
const QString kFinishedEvents = QStringLiteral("SELECT EventID FROM Event WHERE ThroughDate < ? AND ThroughDate > ' '");
const QString kDeleteFinishedNotes =
    QStringLiteral("DELETE FROM EvConText WHERE EvConType = 'E' AND EvConKey IN (") + kFinishedEvents +
    QStringLiteral(")");
const QString kDeleteFinishedExceptions =
    QStringLiteral("DELETE FROM EventSE WHERE EventID IN (") + kFinishedEvents + QStringLiteral(")");
const QString kDeleteFinishedEvents =
    QStringLiteral("DELETE FROM Event WHERE ThroughDate < ? AND ThroughDate > ' '");

const QString kDepartureType = QStringLiteral("Departure Date");
const QString kLastDepartures = QStringLiteral("SELECT ProfileID, MAX(PreferenceSelection) FROM ProfilePI "
                                               "WHERE PreferenceType = ? GROUP BY ProfileID ORDER BY ProfileID");
const QString kLastDeparturesOfType = QStringLiteral(
    "SELECT PI.ProfileID, MAX(PI.PreferenceSelection) FROM ProfilePI PI JOIN Profile P ON P.ProfileID = PI.ProfileID "
    "WHERE PI.PreferenceType = ? AND P.ProfileType = ? GROUP BY PI.ProfileID ORDER BY PI.ProfileID");

// The lines of a batch that deletes.
BatchLines deleting(const QString& what)
{
    return AuditBatchLines(QStringLiteral(" Deleting"), QStringLiteral(" Deleted"), what);
}

qint32 failed(const QString& procedure, const QSqlError& error)
{
    const int number = Db::errorNumber(error);
    Prompt::errorBoxOccurredAt(number, procedure, kModule, error.text());
    return number == 0 ? 1 : number;
}

// The error of a transaction that could not start or commit; the driver may have none to give.
QSqlError transactionError(const QSqlDatabase& db, const char* what)
{
    const QSqlError error = db.lastError();
    return error.isValid()
               ? error
               : QSqlError(QString(),
                           QStringLiteral("The transaction could not be ") + QLatin1String(what) + QLatin1Char('.'),
                           QSqlError::TransactionError);
}

QSqlError beginError(const Transaction& transaction)
{
    return transactionError(transaction.db(), "started");
}

// A run of several batches tells each one in the log as it goes, so a run stopped part-way (a
// failure or a kill) leaves lines for exactly what it may have changed.
QString batchOf(qsizetype from, qsizetype total)
{
    const qsizetype batches = (total + kBatch - 1) / kBatch;
    if (batches < 2)
        return QString();
    return QStringLiteral(" (batch ") + QString::number(from / kBatch + 1) + QStringLiteral(" of ") +
           QString::number(batches) + QLatin1Char(')');
}

// Runs a statement of a run of many slices, kept prepared on the connection (a statement prepared
// afresh costs the server two more round trips a slice), and adds the rows it changed to 'count'.
bool execKeptCounted(const QSqlDatabase& db, const QString& sql, const QVariantList& params, qint32& count,
                     QSqlError* error)
{
    QSqlQuery& query = KeptStatements::get(db, sql);
    if (!KeptStatements::run(query, params)) {
        *error = query.lastError();
        return false;
    }
    count += qMax(0, query.numRowsAffected());
    return true;
}

// Runs the statement and adds the rows it changed to 'count'.
bool execCounted(const QSqlDatabase& db, const QString& sql, const QVariantList& params, qint32& count,
                 QSqlError* error)
{
    QSqlQuery query = Sql::run(db, sql, params);
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return false;
    }
    count += qMax(0, query.numRowsAffected());
    return true;
}

QString duplicateArchiveMessage(qint32 logId)
{
    const QString id = QString::number(logId);
    return QStringLiteral("The Logbook ID: ") + id +
           QStringLiteral(" exists in both the Current and the Archive file.  Please launch The Quorvel look at "
                          "both entries (Current and Archive) for this LogbookID (") +
           id +
           QStringLiteral(").\n\nIf they are the same entry, delete the CURRENT Logbook entry with the Logbook ID = ") +
           id +
           QStringLiteral(" and restart the Purge.\n\nIf they are the NOT same entry, PRINT the CURRENT Logbook entry so "
                          "you may ENTER it AGAIN, then DELETE the CURRENT Logbook Entry with the Logbook ID = ") +
           id + QStringLiteral(" and restart the Purge.\n\nThank you.");
}

// Moves the qualifying entries of one id range in one transaction, its lines (for the number of
// entries) around the commit. False with the error, and in 'duplicate' the first entry of the
// range already in the archive when that was the cause.
bool archiveBatch(const QVariantList& range, bool removeCardData, const std::function<BatchLines(qint32)>& linesOf,
                  QSqlError* error, std::optional<qint32>* duplicate)
{
    Transaction transaction(Db::main(), kArchiveLock);
    if (!transaction.isActive()) {
        *error = beginError(transaction);
        return false;
    }
    const QSqlDatabase db = transaction.db();
    const Dialect dialect = Dialect::of(db);
    QSqlQuery entries = Sql::run(db, kBatchEntries + dialect.forUpdate(), range);
    if (entries.lastError().isValid()) {
        *error = entries.lastError();
        return false;
    }
    QList<qint32> ids;
    while (entries.next())
        ids.append(entries.value(0).toInt());
    entries.finish();
    if (ids.isEmpty()) {
        // Another desk moved them meanwhile.
        WriteActivityLog(linesOf(0).committed);
        return true;
    }
    qint32 ignored = 0;
    qint32 count = 0;
    if (!execCounted(db, kDeleteBatchMessageTexts, range, ignored, error) ||
        !execCounted(db, kDeleteBatchMessages, range, ignored, error) ||
        (removeCardData && !execCounted(db, kClearBatchCards, range, ignored, error)))
        return false;
    if (!ArchiveLogbookEntries(transaction, ids, &count, error)) {
        const bool isDuplicate = Db::isDuplicateKey(*error);
        transaction.rollback();
        if (isDuplicate) {
            if (const auto first = Sql::scalar(Db::main(), kBatchAlreadyArchived, range))
                *duplicate = first->toInt();
        }
        return false;
    }
    return CommitBetweenLines(linesOf(count), transaction, error);
}

// Deletes the archived entries referred before 'date' with their elements, in slices of LogIDs from
// their first to their last, each a fraction of a second, so that the progress box tells how many
// are deleted.
bool deleteOldArchive(Transaction& transaction, const QString& date, Prompt::Waiting& box, qint32& entries,
                      QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    QSqlQuery old = Sql::run(db, kOldArchive, {date});
    if (!old.next()) {
        *error = old.lastError();
        return false;
    }
    const qint32 total = old.value(0).toInt();
    if (total == 0)
        return true;
    const qint64 low = old.value(1).toLongLong();
    const qint64 high = old.value(2).toLongLong();
    old.finish();
    qint64 span = 1000;
    for (qint64 first = low; first <= high;) {
        box.progress(entries, total, kDeletingArchiveText);
        const qint64 last = std::min(high, first + span - 1);
        QElapsedTimer timer;
        timer.start();
        if (!execKeptCounted(db, kDeleteOldArchiveSlice, {first, last, date}, entries, error) ||
            !DropOrphanArchivedLogbookElements(transaction, qint32(first), qint32(last), error))
            return false;
        first = last + 1;
        // About a tenth of a second a slice.
        span = std::clamp<qint64>(span * 100 / qMax<qint64>(1, timer.elapsed()), qMax<qint64>(100, span / 2), span * 2);
    }
    return true;
}

} // namespace

qint32 PurgeMessages(const QDate& cutOff)
{
    QSqlError error;
    qint32 messages = 0;
    qint32 notes = 0;
    qint32 texts = 0;
    {
        Transaction transaction(Db::main());
        const QSqlDatabase db = transaction.db();
        if (!transaction.isActive())
            error = beginError(transaction);
        else if (execCounted(db, kDeletePresentedTexts, {}, texts, &error) &&
                 execCounted(db, kDeletePresented, {}, messages, &error) &&
                 execCounted(db, kDeleteOldNotes, {Vb::dbDate(cutOff)}, notes, &error))
            CommitBetweenLines(
                deleting(QLatin1Char(' ') +
                         CountOf(messages, QStringLiteral("presented message"), QStringLiteral("presented messages")) +
                         QStringLiteral(" and ") +
                         CountOf(notes, QStringLiteral("diary note"), QStringLiteral("diary notes")) +
                         QStringLiteral(" dated before ") + Vb::dbDate(cutOff)),
                transaction, &error);
    }
    if (error.isValid())
        return failed(QStringLiteral("PurgeMessages"), error);
    return 0;
}

// Wipes what the run's committed deletes left of the tables (RemovedCopies); the error's number
// after its box, or 0.
qint32 wipeDeleted(const QString& procedure, const QStringList& tables)
{
    QSqlError error;
    if (RemovedCopies::wipeAfterPurge(Db::main(), tables, &error))
        return 0;
    return failed(procedure, error);
}

qint32 PurgeLogBook(const QDate& cutOff, bool removeCardData)
{
    const QString procedure = QStringLiteral("PurgeLogBook");
    const QString date = Vb::dbDate(cutOff);
    QList<qint32> ids;
    {
        QSqlQuery query = Sql::run(Db::main(), kQualifyingEntries, {date});
        if (query.lastError().isValid())
            return failed(procedure, query.lastError());
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    const auto linesOf = [&](qint32 moved, const QString& batch) {
        return AuditBatchLines(QStringLiteral(" Archiving "), QStringLiteral(" Archived "),
                               QString::number(moved) + QStringLiteral(" Logbook entries referred before ") + date +
                                   (removeCardData ? QStringLiteral(" without their card data") : QString()) + batch);
    };
    if (ids.isEmpty()) {
        WriteActivityLog(linesOf(0, QString()).committed);
        return 0;
    }
    qint32 status = 0;
    bool moved = false;
    {
        // A batch takes a fraction of a second; a year of a large logbook takes many.
        const auto box = ids.size() > kBatch ? Prompt::beginProgress(kArchivingText) : nullptr;
        for (qsizetype from = 0; from < ids.size(); from += kBatch) {
            if (box)
                box->progress(from, ids.size(), kArchivingText);
            const qsizetype last = qMin(from + kBatch, ids.size()) - 1;
            const QString batch = batchOf(from, ids.size());
            const auto batchLines = [&](qint32 movedNow) { return linesOf(movedNow, batch); };
            QSqlError error;
            std::optional<qint32> duplicate;
            if (archiveBatch({ids.at(from), ids.at(last), date}, removeCardData, batchLines, &error, &duplicate)) {
                moved = true;
                // A desk's save waiting for the database goes in between two batches.
                WriteWait::letOthersIn(Db::main());
                continue;
            }
            status = duplicate ? kDuplicateArchiveError : failed(procedure, error);
            if (duplicate)
                Prompt::msgBox(duplicateArchiveMessage(*duplicate));
            break;
        }
    }
    // The archive keeps the entries, but without their cards when asked, and a later purge of the
    // archive must find no other copy of them: the batches moved before a failure as well.
    const qint32 wiped = moved ? wipeDeleted(procedure, kArchivedFrom) : 0;
    return status != 0 ? status : wiped;
}

qint32 PurgeArchive(const QDate& cutOff)
{
    const QString date = Vb::dbDate(cutOff);
    QSqlError error;
    qint32 entries = 0;
    qint64 texts = 0;
    {
        Transaction transaction(Db::main());
        const QSqlDatabase db = transaction.db();
        const auto box = Prompt::beginProgress(kDeletingArchiveText);
        if (!transaction.isActive())
            error = beginError(transaction);
        else if (deleteOldArchive(transaction, date, *box, entries, &error) &&
                 WatchedStatement::exec(
                     db, kDeleteOrphanArchiveTexts, {},
                     [&box] { box->progress(1, 1, QStringLiteral("Deleting the archived text rows...")); }, &error,
                     &texts))
            CommitBetweenLines(deleting(QLatin1Char(' ') + QString::number(entries) +
                                        QStringLiteral(" archived Logbook entries referred before ") + date +
                                        QStringLiteral(" and ") + QString::number(texts) +
                                        QStringLiteral(" archived text rows")),
                               transaction, &error);
    }
    if (error.isValid())
        return failed(QStringLiteral("PurgeArchive"), error);
    if (entries == 0 && texts == 0)
        return 0;
    return wipeDeleted(QStringLiteral("PurgeArchive"), kArchiveTables);
}

qint32 PurgeEvents(const QDate& cutOff)
{
    const QString date = Vb::dbDate(cutOff);
    QSqlError error;
    qint32 events = 0;
    qint32 rows = 0;
    {
        Transaction transaction(EventsConnection());
        const QSqlDatabase db = transaction.db();
        if (!transaction.isActive())
            error = beginError(transaction);
        else if (execCounted(db, kDeleteFinishedNotes, {date}, rows, &error) &&
                 execCounted(db, kDeleteFinishedExceptions, {date}, rows, &error) &&
                 execCounted(db, kDeleteFinishedEvents, {date}, events, &error))
            CommitBetweenLines(deleting(QLatin1Char(' ') + QString::number(events) +
                                        QStringLiteral(" events ended before ") + date +
                                        (gCommonEvents ? QStringLiteral(" from the common events") : QString())),
                               transaction, &error);
    }
    if (error.isValid())
        return failed(QStringLiteral("PurgeEvents"), error);
    return 0;
}

qint32 PurgeProfiles(const QDate& cutOff, const QString& profileType)
{
    const QString procedure = QStringLiteral("PurgeProfiles");
    QList<qint32> departed;
    {
        QSqlQuery query = profileType.isEmpty()
                              ? Sql::run(Db::main(), kLastDepartures, {kDepartureType})
                              : Sql::run(Db::main(), kLastDeparturesOfType, {kDepartureType, profileType});
        if (query.lastError().isValid())
            return failed(procedure, query.lastError());
        while (query.next()) {
            const QString text = query.value(1).toString();
            std::optional<QDate> departure = Vb::CDate(text);
            if (!departure)
                departure = Vb::CDate(text.left(10));
            if (departure && *departure < cutOff)
                departed.append(query.value(0).toInt());
        }
    }
    const auto linesOf = [&](qsizetype deleted, const QString& batch) {
        return deleting(QLatin1Char(' ') +
                        CountOf(deleted, QStringLiteral("guest profile"), QStringLiteral("guest profiles")) +
                        (profileType.isEmpty() ? QString() : QStringLiteral(" of the type ") + profileType) +
                        QStringLiteral(" departed before ") + Vb::dbDate(cutOff) + batch);
    };
    if (departed.isEmpty())
        WriteActivityLog(linesOf(0, QString()).committed);
    for (qsizetype from = 0; from < departed.size(); from += kBatch) {
        const QList<qint32> batch = departed.mid(from, kBatch);
        QSqlError error;
        {
            Transaction transaction(Db::main());
            if (!transaction.isActive())
                error = beginError(transaction);
            else if (DeleteProfiles(transaction, batch, &error))
                CommitBetweenLines(linesOf(batch.size(), batchOf(from, departed.size())), transaction, &error);
        }
        WriteWait::letOthersIn(Db::main());
        if (error.isValid()) {
            const qint32 status = failed(procedure, error);
            if (from > 0)
                wipeDeleted(procedure, kProfileCards);
            return status;
        }
    }
    // The guests' cards go with them.
    return departed.isEmpty() ? 0 : wipeDeleted(procedure, kProfileCards);
}
