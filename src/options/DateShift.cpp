/*
 * Moves the stored dates forward so that the earliest readable ReferDate of the logbook falls on
 * the first day of the current month. ShiftAllDates finishes any older shift of the shared events,
 * then moves the main database's tables and records the shift in one transaction, and after its
 * commit lets finishShift move the events kept on a separate database. The shift's key is written
 * to DateShifts on both sides, which lets an interrupted run be resumed without moving the events
 * twice. Within a table, shiftTable reads rows in key order and updates only the columns that hold
 * a date.
 */
#include "DateShift.h"

#include <common/TextFormat.h>
#include <common/BatchLog.h>
#include <common/Clock.h>
#include <common/LogbookElements.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/CardNumbers.h>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

const QString kLockName = QStringLiteral("DateShift");
// Used both as the limit of the SELECT and in the test for the last batch in shiftTable; the two
// must stay the same number.
constexpr int kBatchRows = 5000;
constexpr int kTypeMismatch = 13;

// Null, empty and whitespace-only values count as blank. A blank date is left as stored, and a
// blank guard column leaves its whole row alone.
bool isBlank(const QVariant& value)
{
    return Sql::isNull(value) || value.toString().trimmed().isEmpty();
}

// The number stays 0 where no database error lies behind the failure, as when the shared events
// database is not open.
struct StepFailure
{
    int number = 0;
    QString description;
};

StepFailure failureOf(const QSqlError& error)
{
    return {Db::errorNumber(error), error.text()};
}

// The statement that sets the columns of 'mask' (bit i: columns[i]) of one row, prepared once per
// table and shape and reused for every row of that shape.
QSqlQuery& updateFor(QHash<int, QSqlQuery>& prepared, const QSqlDatabase& db, const DateShiftStep& step, int mask,
                     bool* ok)
{
    // The mask alone is the key, which is enough because shiftTable keeps one hash per table. For
    // Logbook, mask 5 (bits 0 and 2) is the statement that sets ReferDate and EntryDate and leaves
    // ArrivalDate out.
    auto found = prepared.find(mask);
    if (found != prepared.end()) {
        *ok = true;
        return *found;
    }
    // Placeholders follow the order of step.columns, with the key last; shiftTable binds its
    // values in exactly this order.
    QStringList sets;
    for (qsizetype i = 0; i < step.columns.size(); ++i) {
        if (mask & (1 << i))
            sets << step.columns.at(i) + QStringLiteral(" = ?");
    }
    // A record that a window may hold open is not saved back with its old dates.
    if (RowVersion::carries(step.table))
        sets << RowVersion::kColumn + QStringLiteral(" = ") + RowVersion::kColumn + QStringLiteral(" + 1");
    QSqlQuery query(db);
    *ok = Sql::prepare(query, QStringLiteral("UPDATE ") + step.table + QStringLiteral(" SET ") +
                                  sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + step.key +
                                  QStringLiteral(" = ?"));
    // Stored even when preparing failed, so that the caller can read lastError from the returned
    // query. The caller stops then, so a failed entry is not found again as a good one.
    return *prepared.insert(mask, query);
}

// Moves the rows of one table, a batch of keys at a time, each moved row by one prepared UPDATE.
bool shiftTable(const QSqlDatabase& db, const DateShiftStep& step, qint32 dayCount, StepFailure* failure)
{
    // The key is value 0, the date columns follow from 1, and the guard is added at the end only
    // when it is not one of them. Each batch continues after the last key instead of at an offset;
    // the updates change dates but not keys, so no row is met twice and moved twice.
    const QString select =
        QStringLiteral("SELECT ") + step.key + QStringLiteral(", ") + step.columns.join(QStringLiteral(", ")) +
        (step.guard.isEmpty() || step.columns.contains(step.guard) ? QString() : QStringLiteral(", ") + step.guard) +
        QStringLiteral(" FROM ") + step.table + QStringLiteral(" WHERE ") + step.key +
        QStringLiteral(" > ? ORDER BY ") + step.key + QLatin1Char(' ') + Dialect::of(db).limit(kBatchRows);
    // Position of the guard in the result, or -1 without one. For Event the guard StartingDate is
    // the first column, so it is read at 1; a guard outside two date columns would be read at 3.
    const int guardAt = step.guard.isEmpty()                ? -1
                        : step.columns.contains(step.guard) ? 1 + static_cast<int>(step.columns.indexOf(step.guard))
                                                            : 1 + static_cast<int>(step.columns.size());
    QHash<int, QSqlQuery> prepared;
    qint64 lastKey = -1;
    for (;;) {
        // One entry per date column, with an empty text for a blank one, so that values.at(i) and
        // bit i of the mask always mean the same column.
        struct Row
        {
            qint64 key;
            int mask;
            QStringList values;
        };
        QList<Row> rows;
        // Counts every row read, also those skipped. The end is judged by this and not by the size
        // of rows: a full batch with only ten rows to move must still be followed by another.
        int readCount = 0;
        {
            // The block ends the read before the updates run on the same connection.
            QSqlQuery read(db);
            read.setForwardOnly(true);
            if (!Sql::execute(read, select, {lastKey})) {
                *failure = failureOf(read.lastError());
                return false;
            }
            while (read.next()) {
                ++readCount;
                Row row{read.value(0).toLongLong(), 0, {}};
                // Taken before any row is skipped. Otherwise a full batch of rows with a blank
                // guard would leave the key where it was, and the same batch would be read
                // forever.
                lastKey = row.key;
                // The guard decides for the row: an event with a blank StartingDate keeps its
                // ThroughDate as it is.
                if (guardAt > 0 && isBlank(read.value(guardAt)))
                    continue;
                for (qsizetype i = 0; i < step.columns.size(); ++i) {
                    const QVariant value = read.value(static_cast<int>(i) + 1);
                    if (isBlank(value)) {
                        row.values << QString();
                        continue;
                    }
                    const auto date = Vb::CDate(value.toString().trimmed());
                    // One text that does not read as a date ends the whole shift, since the
                    // callers then leave without committing. The message names table, column and
                    // row so the entry can be found, with card numbers masked in the quoted text.
                    if (!date) {
                        *failure = {kTypeMismatch, QStringLiteral("Type mismatch: ") + step.table + QLatin1Char('.') +
                                                       step.columns.at(i) + QStringLiteral(" of the row ") +
                                                       QString::number(row.key) + QStringLiteral(" holds \"") +
                                                       MaskCardNumbers(value.toString()) +
                                                       QStringLiteral("\", which is not a date.")};
                        return false;
                    }
                    row.mask |= 1 << i;
                    // Whatever form the date was read from, it is written back as yyyy/MM/dd,
                    // whose text order is also its date order. Moved by 5 days, 2020/01/30 becomes
                    // 2020/02/04.
                    row.values << date->addDays(dayCount).toString(QStringLiteral("yyyy/MM/dd"));
                }
                // With every date blank the mask is 0, and an UPDATE for it would have no date to
                // set.
                if (row.mask)
                    rows.append(row);
            }
            // next() returns false at the end and on an error alike. Without this check a broken
            // read would pass for a short last batch and the table would count as done.
            if (read.lastError().isValid()) {
                *failure = failureOf(read.lastError());
                return false;
            }
        }
        for (const Row& row : rows) {
            bool ok = false;
            QSqlQuery& update = updateFor(prepared, db, step, row.mask, &ok);
            if (!ok) {
                *failure = failureOf(update.lastError());
                return false;
            }
            // Only columns with their bit set have a placeholder. For mask 5 the values 0 and 2
            // are bound, then the key.
            for (qsizetype i = 0; i < step.columns.size(); ++i) {
                if (row.mask & (1 << i))
                    update.addBindValue(row.values.at(i));
            }
            update.addBindValue(row.key);
            if (!Sql::runPrepared(update)) {
                *failure = failureOf(update.lastError());
                return false;
            }
        }
        // A batch shorter than its limit was the last.
        if (readCount < kBatchRows)
            return true;
    }
}

} // namespace

// Each step gives the table, its key, its date columns and the guard. Event alone sets the last
// flag, by which UpdateAllDates picks the steps for the connection that holds the events. Without
// a guard, each filled date of a row moves on its own.
const QList<DateShiftStep>& DateShiftSteps()
{
    using L = QStringList;
    static const QList<DateShiftStep> steps = {
        {QStringLiteral("Logbook"), QStringLiteral("LogID"),
         L{QStringLiteral("ReferDate"), QStringLiteral("ArrivalDate"), QStringLiteral("EntryDate")}, QString()},
        {QStringLiteral("LogbookArch"), QStringLiteral("LogID"),
         L{QStringLiteral("ReferDate"), QStringLiteral("ArrivalDate"), QStringLiteral("EntryDate")}, QString()},
        {QStringLiteral("Event"), QStringLiteral("EventID"),
         L{QStringLiteral("StartingDate"), QStringLiteral("ThroughDate")}, QStringLiteral("StartingDate"), true},
        {QStringLiteral("GroupName"), QStringLiteral("GroupID"),
         L{QStringLiteral("ArrivalDate"), QStringLiteral("DepartureDate")}, QStringLiteral("ArrivalDate")},
        {QStringLiteral("GroupSchedule"), QStringLiteral("GroupScheduleID"), L{QStringLiteral("MeetingDate")},
         QStringLiteral("MeetingDate")},
        {QStringLiteral("GroupLog"), QStringLiteral("GroupLogID"), L{QStringLiteral("ReferDate")},
         QStringLiteral("ReferDate")},
        {QStringLiteral("ProfileGL"), QStringLiteral("ProfileGLID"), L{QStringLiteral("CreationDate")},
         QStringLiteral("CreationDate")},
        {QStringLiteral("ProfileCH"), QStringLiteral("ContactHistoryID"), L{QStringLiteral("ContactDate")},
         QStringLiteral("ContactDate")},
        {QStringLiteral("Stuff"), QStringLiteral("StuffID"), L{QStringLiteral("ReturnDate")},
         QStringLiteral("ReturnDate")},
        {QStringLiteral("Reservation"), QStringLiteral("ReservationID"), L{QStringLiteral("ReservationDate")},
         QStringLiteral("ReservationDate")},
        {QStringLiteral("DayNotes"), QStringLiteral("NoteID"), L{QStringLiteral("NoteDate")}, QString()},
        {QStringLiteral("Documents"), QStringLiteral("DocumentID"), L{QStringLiteral("Effective")}, QString()},
        // Each reading by its own row id: two readings of one document by one user both move.
        {QStringLiteral("DocsRead"), QStringLiteral("DocsReadID"), L{QStringLiteral("DateRead")}, QString()},
    };
    return steps;
}

// No date with ok true means that no entry has a readable one; with ok false the query failed. The
// first readable text in text order is the earliest date for texts in the yyyy/MM/dd form that
// shiftTable writes.
std::optional<QDate> EarliestReferDate(const QSqlDatabase& db, bool* ok)
{
    // The texts in their sort order, a batch at a time, until one reads as a date: blanks and
    // stray texts before it are passed over.
    const QString sql =
        QStringLiteral("SELECT DISTINCT ReferDate FROM Logbook WHERE ReferDate > ? ORDER BY ReferDate ") +
        Dialect::of(db).limit(200);
    QString after;
    *ok = true;
    for (;;) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!Sql::execute(query, sql, {after})) {
            *ok = false;
            return std::nullopt;
        }
        int rows = 0;
        while (query.next()) {
            ++rows;
            // Kept untrimmed, because the next batch compares it with the stored texts.
            after = query.value(0).toString();
            const QString text = after.trimmed();
            if (text.isEmpty())
                continue;
            if (const auto date = Vb::CDate(text))
                return date;
        }
        // Must match the limit of 200 in the query: fewer rows mean that the texts have run out.
        if (rows < 200)
            return std::nullopt;
    }
}

namespace {

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    return Sql::scalar(db, Dialect::of(db).tableExistsSql(), {table}).has_value();
}

// The steps of one connection in their order, each table the database holds.
bool UpdateAllDates(const QSqlDatabase& db, bool events, qint32 dayCount, StepFailure* failure)
{
    for (const DateShiftStep& step : DateShiftSteps()) {
        // A table the database lacks is passed over without failing the shift.
        if (step.events != events || !tableExists(db, step.table))
            continue;
        if (!shiftTable(db, step, dayCount, failure))
            return false;
    }
    return true;
}

} // namespace

namespace {

// A shift the main database has taken and its shared events have not, as recorded there.
struct PendingShift
{
    // A UUID made once per shift and stored in DateShifts of both databases; it is how the events'
    // database recognises a shift it has already taken.
    QString key;
    qint32 dayCount = 0;
    QString shiftedOn;
};

// Oldest first, so the shifts are made up in the order they happened and the first failure also
// gives the date since when the events are behind.
const QString kPendingShifts =
    QStringLiteral("SELECT ShiftKey, DayCount, ShiftedOn FROM DateShifts WHERE EventsPending = 1 ORDER BY DateShiftID");
// The last value is true only for a main database whose events live elsewhere; the events' own
// record is written with false.
const QString kRecordShift = QStringLiteral(
    "INSERT INTO DateShifts (ShiftKey, DayCount, ShiftedOn, ShiftedBy, EventsPending) VALUES (?, ?, ?, ?, ?)");
const QString kShiftTaken = QStringLiteral("SELECT DayCount FROM DateShifts WHERE ShiftKey = ?");
const QString kEventsDone = QStringLiteral("UPDATE DateShifts SET EventsPending = 0 WHERE ShiftKey = ?");

// Three texts for CommitBetweenLines: the move announced, the move done and the move not done.
BatchLines linesOf(const QString& dates, qint32 dayCount)
{
    const QString shift = QStringLiteral(" forward by ") +
                          CountOf(dayCount, QStringLiteral("day"), QStringLiteral("days")) + QStringLiteral(" by ") +
                          gConciergeName;
    return BatchLines{dates + QStringLiteral(" about to move") + shift, dates + QStringLiteral(" moved") + shift,
                      dates + QStringLiteral(" not moved") + shift + QStringLiteral(": nothing of it changed")};
}

QString shiftStamp()
{
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The shared events take one shift of the main database, unless their database has taken it
// already (a run that stopped after their commit); then the main database's record says so. The
// events' commit comes before the main database is written, so neither lock is held while waiting
// for the other.
bool finishShift(const QSqlDatabase& main, const QSqlDatabase& events, const PendingShift& shift, StepFailure* failure,
                 bool* moved = nullptr)
{
    {
        Transaction transaction(events, kLockName);
        if (!transaction.isActive()) {
            *failure = failureOf(events.lastError());
            return false;
        }
        QSqlError error;
        // Looked up in the same transaction that moves the dates and records the key. Only the
        // presence of a row counts; the day count it returns is not used.
        const auto taken = Sql::scalar(events, kShiftTaken, {shift.key}, &error);
        if (error.isValid()) {
            *failure = failureOf(error);
            return false;
        }
        if (!taken) {
            if (!UpdateAllDates(events, true, shift.dayCount, failure))
                return false;
            // Committed together with the moved dates, so the events' database holds both or
            // neither. A move without its record would be repeated by the next run.
            if (!Sql::exec(events, kRecordShift, {shift.key, shift.dayCount, shiftStamp(), gConciergeName, false},
                           &error)) {
                *failure = failureOf(error);
                return false;
            }
            if (!CommitBetweenLines(linesOf(QStringLiteral("Dates of the shared events"), shift.dayCount),
                                    transaction, &error)) {
                *failure = failureOf(error);
                // The description ends up inside the sentence of behindText, so a commit that
                // fails without a text gets one here.
                if (failure->description.trimmed().isEmpty())
                    failure->description = QStringLiteral("their commit failed");
                return false;
            }
            // Not set when the key was found, so the caller counts only days moved by this call.
            if (moved)
                *moved = true;
        }
    }
    QSqlError error;
    // If this fails, the main record stays pending; the next run finds the key among the events,
    // skips the move and only repeats this update.
    if (!Sql::exec(main, kEventsDone, {shift.key}, &error)) {
        *failure = failureOf(error);
        return false;
    }
    return true;
}

// The connection of the shared events, when they live on a database of their own.
std::optional<QSqlDatabase> separateEvents()
{
    // The same connection name means that the events lie in the main database. The empty result
    // then tells ShiftAllDates to move them in its own transaction.
    const QSqlDatabase events = Db::mainOrCommon(gCommonEvents);
    if (events.connectionName() == Db::main().connectionName())
        return std::nullopt;
    return events;
}

} // namespace

SharedEventShifts FinishSharedEventShifts()
{
    SharedEventShifts state;
    const QSqlDatabase main = Db::main();
    QList<PendingShift> pending;
    {
        // The list is read to its end and the query closed before finishShift updates the same
        // table.
        QSqlQuery rows = Sql::run(main, kPendingShifts);
        if (rows.lastError().isValid()) {
            state.error = rows.lastError().text();
            return state;
        }
        while (rows.next())
            pending.append({rows.value(0).toString(), rows.value(1).toInt(), rows.value(2).toString()});
    }
    const std::optional<QSqlDatabase> events = separateEvents();
    // A shift that fails does not hold up the ones after it. If shifts of 31 and 28 days both
    // fail, pendingDays is 59, while pendingSince and error come from the first.
    for (const PendingShift& shift : pending) {
        StepFailure failure;
        bool moved = false;
        // Records are marked pending only while the events have a database of their own. Without
        // that connection they stay pending, to be made up later.
        if (!events) {
            failure.description = QStringLiteral("the shared events database is not open");
        } else if (finishShift(main, *events, shift, &failure, &moved)) {
            if (moved)
                state.finishedDays += shift.dayCount;
            continue;
        }
        state.pendingDays += shift.dayCount;
        if (state.pendingSince.isEmpty())
            state.pendingSince = shift.shiftedOn;
        if (state.error.isEmpty())
            state.error = failure.description;
    }
    return state;
}

QString SharedEventShifts::behindText() const
{
    // The stamp holds date and time, and its first ten characters are the date: "2024/05/01
    // 08:30:00" is shown as "2024/05/01".
    if (pendingDays == 0)
        return QString();
    return QStringLiteral("The dates of the database moved forward by ") + QString::number(pendingDays) +
           QStringLiteral(" days on ") + pendingSince.left(10) +
           QStringLiteral(", but the shared events have not moved with them: ") + error +
           QStringLiteral(". They move when the date shift is run again or at the next start.");
}

DateShiftResult ShiftAllDates()
{
    DateShiftResult result;
    const QSqlDatabase main = Db::main();
    const std::optional<QSqlDatabase> events = separateEvents();
    // Fills the shared result and returns a copy of it. Inside the transaction block, returning
    // through it leaves before the commit.
    auto fail = [&result](const StepFailure& failure) {
        result.outcome = DateShiftResult::Outcome::Failed;
        result.errorNumber = failure.number;
        result.error = failure.description;
        return result;
    };

    // A shift that stopped between the two databases is finished first; while its events cannot
    // move, no other shift starts.
    result.sharedEvents = FinishSharedEventShifts();
    if (result.sharedEvents.pendingDays > 0) {
        result.outcome = DateShiftResult::Outcome::EventsBehind;
        return result;
    }

    // Key and stamp are fixed before the transaction, so the record in the main database and the
    // later finishShift speak of the same shift.
    PendingShift shift{QUuid::createUuid().toString(QUuid::WithoutBraces), 0, shiftStamp()};
    {
        Transaction transaction(main, kLockName);
        if (!transaction.isActive())
            return fail(failureOf(main.lastError()));
        bool ok = false;
        const auto earliest = EarliestReferDate(main, &ok);
        if (!ok)
            return fail(failureOf(main.lastError()));
        if (!earliest) {
            result.outcome = DateShiftResult::Outcome::NoEntries;
            return result;
        }
        result.earliest = *earliest;
        const QDate today = Clock::today();
        // The target is the first of the month, not today. With today 2024/03/20 and an earliest
        // date of 2024/01/15, the count is 46 days, up to 2024/03/01.
        const QDate anchor(today.year(), today.month(), 1);
        result.dayCount = static_cast<qint32>(earliest->daysTo(anchor));
        // Dates are never moved back. After a shift the earliest date is the first of the month,
        // so a second run in that month counts 0 and changes nothing.
        if (result.dayCount <= 0) {
            result.outcome = DateShiftResult::Outcome::Current;
            return result;
        }
        shift.dayCount = result.dayCount;

        StepFailure failure;
        // Events on the main database move with it; shared events after its commit, by its record.
        if (!UpdateAllDates(main, false, result.dayCount, &failure) ||
            (!events && !UpdateAllDates(main, true, result.dayCount, &failure)))
            return fail(failure);
        QSqlError error;
        // The entries' elements carry their reference dates.
        if (!CopyLogbookElementDates(transaction, &error))
            return fail(failureOf(error));
        // Part of the same commit as the dates. If the program stops right after it, the pending
        // mark is what leads FinishSharedEventShifts to the events still to be moved.
        if (!Sql::exec(main, kRecordShift,
                       {shift.key, shift.dayCount, shift.shiftedOn, gConciergeName, events.has_value()}, &error))
            return fail(failureOf(error));
        if (!CommitBetweenLines(linesOf(QStringLiteral("Dates of the database"), result.dayCount), transaction,
                                &error))
            return fail(failureOf(error));
    }

    // The main dates are committed from here on, so a failure of the shared events is reported as
    // ShiftedEventsBehind and not as Failed. The call stands outside the block above because
    // finishShift writes to both databases and expects no open transaction on the main one.
    result.outcome = DateShiftResult::Outcome::Shifted;
    StepFailure failure;
    if (events && !finishShift(main, *events, shift, &failure)) {
        result.outcome = DateShiftResult::Outcome::ShiftedEventsBehind;
        result.sharedEvents.pendingDays = shift.dayCount;
        result.sharedEvents.pendingSince = shift.shiftedOn;
        result.sharedEvents.error = failure.description;
    }
    return result;
}
