/*
 * Fills the logbook in three steps, each relying on the one before: missing categories, then
 * entries in batches, then the move of older ones to the archive. For each batch makeEntries sets
 * aside ids, lets EntryMaker turn each id into rows collected in EntryRows, flushes and indexes
 * them, and commits. Random values come from the generator in the context, so the number and order
 * of draws shape all the data that follows. A failed step prints its message and stops the run,
 * while batches already committed stay.
 */
#include "LogbookData.h"

#include "Vocabulary.h"

#include <common/LogbookElements.h>
#include <logbook/DataEntryLines.h>
#include <logbook/EntryStatus.h>
#include <logbook/EntryText.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookWriter.h>
#include <platform/db/BulkRows.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/SiteKeys.h>
#include <toolkit/ToolDatabase.h>

#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <optional>

namespace {

// The first batch of a long write, before its pace is known, and the least of any.
constexpr qint64 kFirstBatch = 100;
constexpr qint64 kLeastBatch = 20;

// The reminder rows in EntryMaker::make list their values in exactly this order, so a column added
// or moved here has to be changed there too.
const QStringList kReminderColumns{QStringLiteral("MsgDateTime"),    QStringLiteral("TypeOfMessage"),
                                   QStringLiteral("SentFrom"),       QStringLiteral("ConciergeName"),
                                   QStringLiteral("CreateDateTime"), QStringLiteral("LogbookID")};
const QStringList kTextColumns{QStringLiteral("LogID"), QStringLiteral("Sequence"), QStringLiteral("NoteField")};

// Returns false in every case, so a caller can report and leave with one return statement.
bool fail(const QString& what, const QSqlError& error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(error.text()));
    return false;
}

// Creates the categories that are missing, with their panel lines.
bool ensureCategories()
{
    // One transaction spans all categories and their panel lines, and an early return leaves
    // before the commit, so a category is not committed without its panel.
    Transaction transaction(Db::main());
    QSqlError error;
    for (const CategorySpec& spec : Categories()) {
        // A category is recognised by its name alone. One that exists keeps its settings and panel
        // lines as they are, which lets the generator run again on the same database.
        if (Sql::scalar(transaction.db(), QStringLiteral("SELECT LogTypeID FROM LogType WHERE LogType = ?"),
                        {spec.name}))
            continue;
        const auto id =
            Sql::insertId(transaction.db(),
                          QStringLiteral("INSERT INTO LogType (LogType, DayLogs, Restricted) VALUES (?, ?, ?) "
                                         "RETURNING LogTypeID"),
                          {spec.name, spec.dayLogs, spec.restricted}, &error);
        if (!id)
            return fail(QStringLiteral("Categories"), error);
        // Sequence numbers start at 1, so the label at slot 0 is stored with SequenceNo 1.
        for (qsizetype slot = 0; slot < spec.panel.size(); ++slot) {
            if (!Sql::exec(transaction.db(),
                           QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                           {qint32(*id), int(slot + 1), spec.panel.at(slot)}, &error))
                return fail(QStringLiteral("Panel designs"), error);
        }
    }
    if (!transaction.commit())
        return fail(QStringLiteral("Categories"), transaction.db().lastError());
    return true;
}

// Pads a drawn prefix with random digits to 16 characters: 15 more digits after "4" or "5", 14
// after "37". The number of draws therefore depends on the prefix.
QString cardNumber(Random& random)
{
    static const QStringList prefixes{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("37")};
    QString digits = random.pick(prefixes);
    while (digits.size() < 16)
        digits += QChar(char16_t(u'0' + random.between(0, 9)));
    return digits;
}

// How an entry ends up: open, done, cancelled, waiting; entries still to come are mostly open.
EntryStatus finalStatus(Random& random, bool upcoming)
{
    // Each weight belongs to the case of the same position, with position 0 falling to the
    // default, an open entry. Both lists add up to 100: an upcoming entry is open with weight 60
    // and has weight 0 for case 1, while a past one gets case 1 with weight 80.
    const qsizetype pick = upcoming ? random.weighted({60, 0, 5, 10, 25}) : random.weighted({6, 80, 8, 3, 3});
    switch (pick) {
    case 1:
        return {true, false, false, false};
    case 2:
        return {true, true, false, false};
    case 3:
        return {false, false, true, false};
    case 4:
        return {false, false, false, true};
    default:
        return {};
    }
}

// Writes all four flags, not just those that are set, so a new status fully replaces the old one.
// Reinstating a cancelled entry depends on this to clear its cancelled flag.
void setStatus(LogbookEntry& entry, const EntryStatus& status)
{
    entry.complete = status.complete;
    entry.cancelled = status.cancelled;
    entry.onHold = status.onHold;
    entry.pending = status.pending;
}

// The value is an argument and so is built before the chance is drawn. Any draw inside it happens
// even when the result is a null string, which keeps the number of draws the same either way.
QString maybe(Random& random, double probability, const QString& value)
{
    return random.chance(probability) ? value : QString();
}

// The rows of a batch of entries, sent together at its end.
struct EntryRows
{
    // All four streams are tied to the batch's transaction and commit with it. The two column
    // lists taken from LogbookWriter have to match the values that rowValues and noteChange
    // return.
    explicit EntryRows(Transaction& transaction)
        : entries(transaction, QStringLiteral("Logbook"), LogbookWriter::rowColumns()),
          texts(transaction, QStringLiteral("LogText"), kTextColumns),
          history(transaction, QStringLiteral("LogbookHistory"), LogbookWriter::historyColumns()),
          reminders(transaction, QStringLiteral("MsgTimer"), kReminderColumns)
    {
    }
    // Sends the entries ahead of the rows that carry their ids. The first stream that fails ends
    // the chain, so the error is that stream's own.
    bool flush(QSqlError* error)
    {
        return entries.flush(error) && texts.flush(error) && history.flush(error) && reminders.flush(error);
    }

    BulkRows entries;
    BulkRows texts;
    BulkRows history;
    BulkRows reminders;
};

// How the entries' cards are stored, read once for the run.
struct CardOptions
{
    bool withCards = false;
    bool noCreditCards = false;
    bool enhancedEncryption = false;
};

// Makes the entries of a whole run, one instance serving all batches. It keeps references to the
// context and the options, so both must outlive it, and it draws from the shared generator, so
// entries must be made in ascending order to give the same data.
class EntryMaker
{
public:
    EntryMaker(GenContext& context, const LogbookDataOptions& options, const CardOptions& cards)
        : m_context(context), m_options(options), m_cards(cards), m_start(context.today.addYears(-context.years)),
          m_days(m_start.daysTo(context.today))
    {
        // The weights keep the order of Categories(), since make uses the drawn position to look
        // up the category.
        for (const CategorySpec& spec : Categories())
            m_weights << spec.weight;
    }

    // The i-th entry of the run under its id, created then changed as the desk would: its rows as
    // the store's save steps leave them.
    void make(qint64 i, qint32 logId, EntryRows& rows)
    {
        Random& random = m_context.random;
        const CategorySpec& category = Categories().at(random.weighted(m_weights));
        const Concierge& author = random.pick(Concierges());
        // Spreads the entries evenly over the period by whole-number division, multiplying first
        // so that the fraction is not lost early. With 1,826 days and 1,000,000 entries, entry
        // 500,000 falls on day 913 and the last one on day 1,825, the day before today.
        const QDate entryDate = m_start.addDays(m_days * i / m_options.entries);
        // One draw a statement: the order of draws, and so the data set, must not depend on the compiler.
        const int hour = int(random.between(6, 22));
        QDateTime when(entryDate, QTime(hour, int(random.between(0, 59))));

        LogbookEntry entry;
        entry.entryType = category.name;
        entry.restricted = category.restricted;
        entry.firstName = random.pick(FirstNames());
        entry.lastName = random.pick(LastNames());
        entry.guestId = maybe(random, 0.6, QStringLiteral("G%1").arg(random.between(10000, 999999)));
        // The floor has a statement of its own because it is added to a second draw. Floor 7 and
        // room 12 give 712; the range runs from 201 to 1840.
        const qint64 floor = random.between(2, 18);
        entry.roomNumber = maybe(random, 0.8, QString::number(floor * 100 + random.between(1, 40)));
        // Zero is stored when there is no link. Otherwise the id is drawn from 1 up to the
        // option's value without looking it up, so the linked tables should hold that range.
        entry.profileId = random.chance(0.55) ? qint32(random.between(1, m_options.profiles)) : 0;
        entry.contactId = random.chance(0.3) ? qint32(random.between(1, m_options.contacts)) : 0;
        entry.groupId = random.chance(0.08) ? qint32(random.between(1, m_options.groups)) : 0;
        entry.notified = maybe(random, 0.4, random.pick(NotifiedTexts()));
        // Six in ten entries refer to their own day, the others to one up to 45 days later.
        // Entries near the end of the period can thus refer to a date after today, which
        // finalStatus treats as upcoming.
        const QDate referDate = entryDate.addDays(random.chance(0.6) ? 0 : random.between(1, 45));
        entry.referDate = Vb::dbDate(referDate);
        entry.referTime = maybe(random, 0.7, PanelValue(QStringLiteral("Time"), random));
        if (random.chance(0.7)) {
            const QDate arrival = referDate.addDays(-random.between(0, 5));
            entry.arrivalDate = Vb::dbDate(arrival);
            entry.departureDate = Vb::dbDate(arrival.addDays(random.between(1, 10)));
        }
        entry.msgNotes = maybe(random, 0.1, NoteText(random, false));
        // The chance is drawn only when the category name contains "Reservation", so other
        // categories use no draw here.
        entry.openTableId = category.name.contains(QStringLiteral("Reservation")) && random.chance(0.1)
                                ? QString::number(random.between(1000000, 9999999))
                                : QString();

        // The panel head, then the first notes.
        if (!category.panel.isEmpty() && random.chance(0.85)) {
            // Each label is left out with a chance of 15 percent, so the text can still be empty
            // after a panel was chosen.
            for (const QString& label : category.panel) {
                if (random.chance(0.85))
                    entry.text += DEElementLine(label, PanelValue(label, random));
            }
        }
        const int notes = int(random.between(0, 2));
        for (int n = 0; n < notes; ++n)
            entry.text = LogNoteStamp(entry.text, NoteText(random, random.chance(0.08)), author.initials, when);
        // An entry with neither panel lines nor notes still goes through LogNoteStamp, with an
        // empty note, under its author's initials.
        if (notes == 0 && entry.text.isEmpty())
            entry.text = LogNoteStamp(entry.text, QString(), author.initials, when);

        const EntryStatus status = finalStatus(random, referDate > m_context.today);
        // A reinstated entry needs at least two changes, one to cancel it and a later one to bring
        // it back.
        const int changes = random.chance(0.45) ? int(random.between(1, 3)) : 0;
        const bool reinstated = changes >= 2 && random.chance(0.05);
        // An entry that is never changed must have its final status before noteNew sees it. One
        // with changes is created open and gets its status in the loop below.
        if (changes == 0)
            setStatus(entry, status);
        // Without cards the chance is not drawn at all, so runs with and without cards take
        // different paths through the random sequence.
        const CardInput card =
            m_cards.withCards && random.chance(0.04) ? CardInput::of(cardNumber(random)) : CardInput::unchanged();
        // The cipher is made with the entry's id, so the id has to be known before the row is
        // built. An entry without a cipher gets a null string.
        const QString cipher =
            LogbookWriter::cardCipher(card, logId, true, m_cards.noCreditCards, m_cards.enhancedEncryption)
                .value_or(QString());
        // Must come after the first text and status are set and before any change is applied.
        // Creation adds no history row; only the changes below do.
        LogbookWriter::noteNew(entry, logId, cipher, {author.name, author.initials, when});

        for (int change = 1; change <= changes; ++change) {
            // Each change comes 10 minutes to 48 hours after the one before, so the history of an
            // entry runs forward in time.
            when = when.addSecs(random.between(10, 60 * 48) * 60);
            const Concierge& editor = random.pick(Concierges());
            if (random.chance(0.7))
                entry.text = LogNoteStamp(entry.text, NoteText(random, random.chance(0.05)), editor.initials, when);
            // With three changes, a reinstated entry is cancelled by the first, keeps that status
            // through the second and is complete after the third. The status drawn earlier is then
            // not used.
            if (reinstated && change == 1)
                setStatus(entry, {true, true, false, false});
            else if (change == changes)
                setStatus(entry, reinstated ? EntryStatus{true, false, false, false} : status);
            // Called after the text and status of this change are in place, because the history
            // row is built from the entry as it stands.
            rows.history.add(LogbookWriter::noteChange(entry, {editor.name, editor.initials, when}));
        }
        // Added after the loop, so the logbook row holds the final state while the history holds
        // the steps to it.
        rows.entries.add(LogbookWriter::rowValues(entry));
        // Pieces are numbered from 1 within the entry. Only the part that SplitEntryText returns
        // as the rest goes to LogText, and no pieces means no rows.
        qint32 sequence = 0;
        for (const QString& piece : SplitLogText(SplitEntryText(entry.text).rest))
            rows.texts.add({logId, ++sequence, piece});

        if (random.chance(0.02)) {
            // By now this is the time of the last change, or of creation if there was none. The
            // reminder itself is due at 08:00 on the reference date.
            const QString created = Vb::Format(when, QStringLiteral("yyyy/mm/dd hh:mm"));
            const QString due = Vb::Format(QDateTime(referDate, QTime(8, 0)), QStringLiteral("yyyy/mm/dd hh:mm"));
            const qint64 recipients = random.between(1, 3);
            // Each recipient gets a row, and the same name may be drawn twice. A reference date
            // before today stores -1 instead of the entry's id; today's date still keeps the id.
            for (qint64 r = 0; r < recipients; ++r)
                rows.reminders.add({due, QStringLiteral(""), author.name, random.pick(Concierges()).name, created,
                                    referDate < m_context.today ? -1 : logId});
        }
    }

private:
    GenContext& m_context;
    const LogbookDataOptions& m_options;
    CardOptions m_cards;
    // Has to stay declared before m_days, whose initial value is computed from it.
    QDate m_start;
    qint64 m_days = 0;
    QList<int> m_weights;
};

// The ids of the next 'count' entries, set aside for the rows sent in bulk.
std::optional<QList<qint32>> newEntryIds(const QSqlDatabase& db, qint64 count)
{
    QList<qint32> ids;
    QSqlQuery query =
        Sql::run(db, Dialect::of(db).newIdsSql(QStringLiteral("Logbook"), QStringLiteral("LogID")), {count});
    while (query.next())
        ids << query.value(0).toInt();
    // A short list counts as a failure even without a database error, because makeEntries looks up
    // ids by position and needs one for each entry.
    if (query.lastError().isValid() || ids.size() != count) {
        fail(QStringLiteral("Entry ids"), query.lastError());
        return std::nullopt;
    }
    return ids;
}

// The entries go in batches of one transaction, each sent as a few streams of rows (COPY on
// PostgreSQL) rather than statements per entry, which on a server cost a round trip each.
bool makeEntries(GenContext& context, const LogbookDataOptions& options)
{
    CardOptions cards;
    cards.noCreditCards = GetBooleanValue(QStringLiteral("NoCreditCards"));
    cards.enhancedEncryption = GetBooleanValue(QStringLiteral("EnhancedEncryption"));
    // Cards need this database's keys and, with enhanced encryption, the site key of the launch text.
    cards.withCards = gSiteKeyState != SiteKeyState::Mismatch && !(cards.enhancedEncryption && gSiteKey.isEmpty());
    if (!cards.withCards)
        Tool::say(QStringLiteral("  No card data keys for this database: entries get no cards."));
    EntryMaker maker(context, options, cards);
    Progress progress(QStringLiteral("entries"), options.entries);
    // Batches of about WriteWait::kBatchMs, each followed by a pause for a desk's save waiting
    // meanwhile: other workstations keep saving while the entries go in.
    WriteWait::BatchPace pace(qMin<qint64>(context.batch, kFirstBatch), kLeastBatch, context.batch);
    // The step is set in the body because the batch size changes with the pace.
    for (qint64 from = 0; from < options.entries;) {
        Transaction transaction(Db::main());
        // Times the transaction from before the ids are taken until after the commit. The pause
        // for other writers is left out, so it does not count against the batch size.
        QElapsedTimer held;
        held.start();
        const qint64 to = qMin(options.entries, from + pace.size());
        const auto ids = newEntryIds(transaction.db(), to - from);
        if (!ids)
            return false;
        EntryRows rows(transaction);
        // The entry number runs over the whole run but the ids only over this batch: in a batch
        // starting at 100, entry 103 takes the id at position 3.
        for (qint64 i = from; i < to; ++i)
            maker.make(i, ids->at(i - from), rows);
        QSqlError error;
        // The batch's entries are indexed as an import's are, in one statement.
        if (!rows.flush(&error) ||
            (!ids->isEmpty() &&
             !IndexNewLogbookEntries(transaction, ElementEntries::Live, *ids, &error)))
            return fail(QStringLiteral("Entries"), error);
        if (!transaction.commit())
            return fail(QStringLiteral("Entries"), transaction.db().lastError());
        pace.took(held.elapsed());
        WriteWait::letOthersIn(Db::main());
        progress.step(to);
        from = to;
    }
    progress.finish();
    return true;
}

bool archiveOlderEntries(GenContext& context, const LogbookDataOptions& options)
{
    // Zero or a negative number of years leaves all entries in the logbook.
    if (options.archiveAfterYears <= 0)
        return true;
    QList<qint32> ids;
    // Dates are compared as text, and an empty one would sort before every date, so it is
    // excluded. The comparison is strict: with two years, an entry dated exactly two years before
    // today stays.
    QSqlQuery query = Sql::run(
        Db::main(), QStringLiteral("SELECT LogID FROM Logbook WHERE ReferDate < ? AND ReferDate <> '' ORDER BY LogID"),
        {Vb::dbDate(context.today.addYears(-options.archiveAfterYears))});
    while (query.next())
        ids << query.value(0).toInt();
    if (query.lastError().isValid())
        return fail(QStringLiteral("Archive"), query.lastError());
    // Ends the read before the archive transactions start on the same database; the ids are
    // already in memory.
    query.finish();

    Progress progress(QStringLiteral("archived"), ids.size());
    WriteWait::BatchPace pace(qMin<qint64>(context.batch, kFirstBatch), kLeastBatch, context.batch);
    for (qsizetype from = 0; from < ids.size();) {
        Transaction transaction(Db::main());
        QElapsedTimer held;
        held.start();
        // Read once, because the pace may change before the position is advanced, and skipping by
        // another size would miss or repeat ids. With 250 ids and a size of 100, the third round
        // takes the last 50 and stops at 250.
        const qsizetype size = qsizetype(pace.size());
        QSqlError error;
        if (!ArchiveLogbookEntries(transaction, ids.mid(from, size), nullptr, &error))
            return fail(QStringLiteral("Archive"), error);
        if (!transaction.commit())
            return fail(QStringLiteral("Archive"), transaction.db().lastError());
        pace.took(held.elapsed());
        WriteWait::letOthersIn(Db::main());
        from = qMin(ids.size(), from + size);
        progress.step(from);
    }
    progress.finish();
    return true;
}

} // namespace

bool GenerateLogbook(GenContext& context, const LogbookDataOptions& options)
{
    Tool::say(QStringLiteral("Logbook: %1 entries over %2 years up to %3, archived after %4 years")
                  .arg(options.entries)
                  .arg(context.years)
                  .arg(Vb::dbDate(context.today))
                  .arg(options.archiveAfterYears));
    // The order matters: entries carry the names of the categories, and the archive step selects
    // from the entries already committed.
    return ensureCategories() && makeEntries(context, options) && archiveOlderEntries(context, options);
}
