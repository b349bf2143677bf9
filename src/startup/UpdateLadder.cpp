#include "UpdateLadder.h"

#include "FailedLogonRows.h"
#include "OptionNames.h"
#include "OptionReaders.h"
#include "SiteKeys.h"
#include "modCryption.h"

#include <common/ActivityLog.h>
#include <common/GuestFormTexts.h>
#include <common/LogbookElementRoom.h>
#include <common/LogbookElements.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/DiskFull.h>
#include <platform/db/LostConnection.h>
#include <platform/db/RemovedCopies.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WatchedStatement.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStorageInfo>

#include <functional>

namespace {

UpdateProgress* g_progress = nullptr;

const QString kOverflow = QStringLiteral("Overflow");
constexpr int kSliceRows = 500;
// Work shorter than this shows no window of its own.
constexpr qint64 kQuietMs = 500;

// Statement numbers shown after "Line Number:" in the pass's error box.
enum Line {
    kLineIndexesLeftOut = 1048,
    kLineLogbookCCV = 1049,
    kLineLostAndFound = 1050,
    kLineFailedLogOns = 1051,
    kLineReferTimes = 1052,
    kLineAllRentals = 1053,
    kLineSalutation = 1054,
    kLineCardKeys = 1055,
    kLineGuestFormTexts = 1056,
    kLineRowVersions = 1057,
    kLineLogbookElements = 1058,
    kLineLogbookElementDates = 1059,
    kLineLogbookElementTimes = 1060,
    kLineFailedLogonNames = 1061,
    kLineLogbookElementLabels = 1062,
    kLineLogbookElementIndexes = 1063,
    kLineServerElementIndexes = 1064,
    kLineArchiveElementKey = 1065,
};

enum class StepResult { Done, Failed, LevelNotWritten };

class Ladder
{
public:
    Ladder(QSqlDatabase& db, GlobalValuesPass& pass) : m_db(db), m_pass(pass), m_dialect(Dialect::of(db)) {}

    bool run(qint32 storedLevel);

    // Makes the indexes the schema check left out on tables holding many rows, telling each in the
    // window: the check runs before any window, where an index over a million entries took seconds
    // with nothing shown. Before the steps, which read those tables by them, the indexes an update
    // step makes are left to their step; after them ('withSteps') any still missing is made too.
    bool makeIndexesLeftOut(bool withSteps)
    {
        QSqlError error;
        QString table; // the table of the index being made
        const auto failed = [&] {
            closeProgress();
            failWith(error, kLineIndexesLeftOut);
            noteStop(0,
                     table.isEmpty() ? QStringLiteral("making the indexes the check of the tables left to the start")
                                     : QStringLiteral("making an index of ") + table +
                                           QStringLiteral(" that the check of the tables left to the start"),
                     table.isEmpty() ? QStringList() : QStringList{table}, false);
            return false;
        };
        m_cause = UpdateStop::Cause::Other;
        // Those a step or another program starting at the same time made meanwhile are not told.
        QList<Schema::IndexLeftOut> indexes;
        for (const Schema::IndexLeftOut& index : Schema::indexesLeftOut(m_db)) {
            if (index.index.byUpdate && !withSteps)
                continue;
            const bool present = Sql::scalar(m_db, m_dialect.indexExistsSql(), {index.index.name}, &error).has_value();
            if (error.isValid())
                return failed();
            if (!present)
                indexes << index;
        }
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const Schema::IndexLeftOut& index = indexes.at(i);
            const QString process = QStringLiteral("Indexing ") + index.table;
            const QString status = QStringLiteral("Making index ") + QString::number(i + 1) + QStringLiteral(" of ") +
                                   QString::number(indexes.size());
            tell(process, status);
            table = index.table;
            // A unique index whose rows hold duplicates is left out again, and tried at the next start.
            if (!Schema::makeIndexLeftOut(m_db, index, secondsTeller(process, status), &error))
                return failed();
        }
        closeProgress();
        return true;
    }

    // Whether a step changed the database at this start.
    bool climbed() const { return m_climbed; }
    // Brings the planner's statistics up to date, the window shown once it takes a while.
    void refreshStatistics()
    {
        QElapsedTimer timer;
        timer.start();
        Schema::refreshStatistics(m_db, nullptr, [&] {
            if (timer.elapsed() >= kQuietMs)
                tell(QStringLiteral("Updating the database's statistics"), WatchedStatement::timeSpent(timer));
        });
        closeProgress();
    }

private:
    // A statement through the pass's statement buffer (shown in the error box).
    bool exec(const QString& sql, const QVariantList& params, int line)
    {
        m_pass.sql = sql;
        return execLocal(sql, params, line);
    }

    // A statement kept out of the statement buffer.
    bool execLocal(const QString& sql, const QVariantList& params, int line)
    {
        QSqlError error;
        if (Sql::exec(m_db, sql, params, &error))
            return true;
        failWith(error, line);
        return false;
    }

    void failWith(const QSqlError& error, int line)
    {
        const int number = Db::errorNumber(error);
        m_pass.fail(number != 0 ? number : Db::kProviderError, error.text(), line);
        m_cause = Db::isDiskFull(error)                          ? UpdateStop::Cause::DiskFull
                  : LostConnection::isLoss(m_db.driver(), error) ? UpdateStop::Cause::ServerGone
                                                                 : UpdateStop::Cause::Other;
    }

    bool hasColumn(const QString& table, const QString& column) const
    {
        const QStringList columns = m_dialect.columnNames(m_db, table);
        return std::any_of(columns.cbegin(), columns.cend(),
                           [&](const QString& name) { return name.compare(column, Qt::CaseInsensitive) == 0; });
    }

    // Adds a column unless a schema check or an earlier pass already added it. Table and
    // column names come from the fixed steps below.
    bool addColumn(const QString& table, const QString& column, const QString& type, int line, bool* added = nullptr)
    {
        const bool missing = !hasColumn(table, column);
        if (added)
            *added = missing;
        if (!missing)
            return true;
        return execLocal(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column + QLatin1Char(' ') +
                             type,
                         {}, line);
    }

    bool step81049()
    {
        return exec(QStringLiteral("UPDATE LogbookCCV SET MsgSource = ?"), {QStringLiteral("L")}, kLineLogbookCCV);
    }

    bool step81050()
    {
        return addColumn(QStringLiteral("LostAndFound"), QStringLiteral("RoomNumber"), m_dialect.textType(),
                         kLineLostAndFound) &&
               addColumn(QStringLiteral("LostAndFound"), QStringLiteral("LastStatusBy"), m_dialect.textType(),
                         kLineLostAndFound) &&
               addColumn(QStringLiteral("LostAndFound"), QStringLiteral("LastStatusDateTime"), m_dialect.textType(),
                         kLineLostAndFound);
    }

    bool step81051()
    {
        return addColumn(QStringLiteral("FailedLogOns"), QStringLiteral("MsgSource"), m_dialect.textType(),
                         kLineFailedLogOns) &&
               exec(QStringLiteral("UPDATE FailedLogOns SET MsgSource = ?"), {QStringLiteral("U")}, kLineFailedLogOns);
    }

    bool step81052();
    bool convertTable(const QString& table, const QString& key, const QString& process, bool timeSegments);
    // Runs 'each' over the rows of 'select' (optionally filtered by 'where'), read in slices by
    // the key, its first column: a statement cannot run on a connection while another one still
    // streams its rows, and a whole table is not held in memory. False when a read or 'each' failed.
    bool forEachRow(const QString& select, const QString& where, const QString& key, int columns, int line,
                    const std::function<bool(const QVariantList&)>& each);

    bool step81053()
    {
        bool added = false;
        if (!addColumn(QStringLiteral("Zedodidur"), QStringLiteral("AllRentals"), m_dialect.booleanType(),
                       kLineAllRentals, &added))
            return false;
        if (!added) {
            // The schema check of this start may have added the column before the ladder ran:
            // then it holds no value yet and the accounts still need theirs.
            QSqlError error;
            const QString count = QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE AllRentals IS NOT NULL");
            m_pass.sql = count;
            const auto set = Sql::scalar(m_db, count, {}, &error);
            if (error.isValid()) {
                failWith(error, kLineAllRentals);
                return false;
            }
            if (set && set->toInt() > 0)
                return true;
        }
        return exec(QStringLiteral("UPDATE Zedodidur SET AllRentals = ? WHERE Restricted = ?"), {true, false},
                    kLineAllRentals);
    }

    bool step81054()
    {
        return addColumn(QStringLiteral("Profile"), QStringLiteral("Salutation"), m_dialect.textType(),
                         kLineSalutation);
    }

    bool step81055();
    bool rekeyCards(const QString& table, const QString& key, const QString& recordId, const QStringList& columns);

    // Databases made before new ones got the guest-form texts print every label of the guest
    // forms empty: each language without texts of its own gets the English ones.
    bool step81056()
    {
        QSqlError error;
        if (StoreMissingGuestFormTexts(m_db, &error))
            return true;
        failWith(error, kLineGuestFormTexts);
        return false;
    }

    // Every table whose records are saved whole gets its row version (see RowVersion): from this
    // level on every program compares and moves it, so an older one must not write the database.
    bool step81057()
    {
        for (const Schema::Part& part : Schema::catalogue()) {
            for (const Schema::Table& table : part.tables) {
                // A table this database lacks (the contacts of a shared database) is left alone.
                if (RowVersion::carries(table) && !m_dialect.columnNames(m_db, table.name).isEmpty() &&
                    !addColumn(table.name, RowVersion::kColumn,
                               m_dialect.integerType() + QStringLiteral(" DEFAULT 0 NOT NULL"), kLineRowVersions))
                    return false;
            }
        }
        return true;
    }

    // A logbook without its texts, categories, dates or times (no such table or column) holds no elements.
    bool keepsElements() const
    {
        const QList<std::pair<QString, QStringList>> needed{
            {QStringLiteral("Logbook"),
             {QStringLiteral("LogID"), QStringLiteral("EntryType"), QStringLiteral("NoteField"),
              QStringLiteral("ReferDate"), QStringLiteral("ReferTime")}},
            {QStringLiteral("LogbookArch"),
             {QStringLiteral("LogID"), QStringLiteral("EntryType"), QStringLiteral("NoteField"),
              QStringLiteral("ReferDate"), QStringLiteral("ReferTime")}},
            {QStringLiteral("LogText"),
             {QStringLiteral("LogID"), QStringLiteral("Sequence"), QStringLiteral("NoteField")}},
            {QStringLiteral("LogTextArch"),
             {QStringLiteral("LogID"), QStringLiteral("Sequence"), QStringLiteral("NoteField")}},
            {QStringLiteral("DEDesign"), {QStringLiteral("DesignID"), QStringLiteral("LabelText")}},
        };
        for (const auto& [table, columns] : needed) {
            for (const QString& column : columns) {
                if (!hasColumn(table, column))
                    return false;
            }
        }
        return true;
    }

    // Entries written before the database kept their data-entry elements get them, with their
    // reference dates and times: the two steps after it have nothing left to do at this start.
    bool step81058()
    {
        if (!keepsElements())
            return true;
        QSqlError error;
        if (FillLogbookElements(m_db, fillProgress(), &error)) {
            m_elementsFilled = true;
            return true;
        }
        failWith(error, kLineLogbookElements);
        return false;
    }

    // The kept elements of a logbook that holds them get 'column' of their entries.
    bool fillElements(const QString& column, const QStringList& dropIndexes, Line line)
    {
        if (!keepsElements())
            return true;
        QSqlError error;
        if (m_elementsFilled || FillLogbookElementColumn(m_db, column, dropIndexes, fillProgress(), &error))
            return true;
        failWith(error, line);
        return false;
    }

    // The elements kept before they carried their entry's reference date get it, so that an
    // element search reads them in the list's order.
    bool step81059() { return fillElements(QStringLiteral("ReferDate"), {}, kLineLogbookElementDates); }

    // The elements kept with their entry's reference date alone get its time too, so that an
    // element search reads them in the list's order by date and time. The index of the level before
    // (by date alone) goes first: the new ones, by date and time or id, serve every search it served.
    bool step81060()
    {
        QSqlError error;
        for (const QString& superseded : {QStringLiteral("IX_LogElement_Refer"), QStringLiteral("IX_LogElementArch_Refer")}) {
            if (keepsElements() && !Sql::exec(m_db, QStringLiteral("DROP INDEX IF EXISTS ") + superseded, {}, &error)) {
                failWith(error, kLineLogbookElementTimes);
                return false;
            }
        }
        return fillElements(QStringLiteral("ReferTime"), {}, kLineLogbookElementTimes);
    }

    // The window tells a long fill's progress as the fill tells it.
    ElementFillProgress fillProgress()
    {
        return [this](const QString& process, const QString& status) { tell(process, status); };
    }

    // Failed logons kept the names tried as typed, a card typed as a name as well: each is masked
    // and keyed as the rows are now. The key is the site's: with another site's keys it waits.
    bool step81061()
    {
        // A table without the columns holds no names or keys yet.
        if (!hasColumn(QStringLiteral("FailedLogOns"), QStringLiteral("LogonName")) ||
            !hasColumn(QStringLiteral("FailedLogOns"), QStringLiteral("LogonKey")))
            return true;
        if (gSiteKeyState == SiteKeyState::Mismatch) {
            m_deferred = true;
            return true;
        }
        QSqlError error;
        if (FailedLogonRows::MaskStoredLogonNames(m_db, &error)) {
            m_wipeTables << QStringLiteral("FailedLogOns");
            return true;
        }
        failWith(error, kLineFailedLogonNames);
        return false;
    }

    // The elements' label (compared exactly by every search), date and time are kept as exact
    // text, which the indexes compare at every entry write at a fraction of citext's cost.
    bool step81062()
    {
        QSqlError error;
        if (!keepsElements() || MakeLogbookElementKeysExact(m_db, fillProgress(), &error))
            return true;
        failWith(error, kLineLogbookElementLabels);
        return false;
    }

    // The element indexes of the other orders led by the date (newest first, and by date and id) go:
    // the one by date and time serves their searches, and every save, import and purge wrote a page
    // of each. This level dropped them on SQLite alone, so a server database already at it drops
    // them at the next.
    bool step81063() { return dropSupersededElementIndexes(kLineLogbookElementIndexes); }
    bool step81064() { return dropSupersededElementIndexes(kLineServerElementIndexes); }

    // The archive's elements are keyed by their entry, which a purge writes at one place, and the
    // key led by the label goes with the index by entry that the new key serves.
    bool step81065()
    {
        QSqlError error;
        if (!KeyArchivedLogbookElementsByEntry(m_db, fillProgress(), &error)) {
            failWith(error, kLineArchiveElementKey);
            return false;
        }
        return dropSupersededElementIndexes(kLineArchiveElementKey);
    }

    // Dropping an index frees its pages, seconds at a million entries: the window tells each one found.
    // A failure names the step's own line.
    bool dropSupersededElementIndexes(Line line)
    {
        const QString process = QStringLiteral("Updating LogBook element indexes");
        const QStringList indexes = LogbookElementIndexesSuperseded();
        QSqlError error;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const bool present = Sql::scalar(m_db, m_dialect.indexExistsSql(), {indexes.at(i)}, &error).has_value();
            if (error.isValid()) {
                failWith(error, line);
                return false;
            }
            if (!present)
                continue;
            const QString status = QStringLiteral("Dropping index ") + QString::number(i + 1) +
                                    QStringLiteral(" of ") + QString::number(indexes.size());
            tell(process, status);
            if (!WatchedStatement::exec(m_db, QStringLiteral("DROP INDEX IF EXISTS ") + indexes.at(i), {},
                                        secondsTeller(process, status), &error)) {
                failWith(error, line);
                return false;
            }
        }
        return true;
    }

    StepResult runStep(qint32 level, bool (Ladder::*body)());
    void wipeRemovedCopies(qint32 level);

    // Records the step that failed in the pass, once its transaction has ended: for a full disk
    // with the room it needs ('writes' the tables it writes, 'fillsElements' for the fill of the
    // elements), estimated now that the step's rows are gone.
    void noteStop(qint32 level, const QString& work, const QStringList& writes, bool fillsElements);
    // About twice what the step writes: the engine's log (SQLite's WAL, the server's) holds a copy of
    // every page before the tables do. -1 when a size cannot be read.
    qint64 roomFor(const QStringList& writes, bool fillsElements);

    void showProgress()
    {
        if (!g_progress || m_progressShown)
            return;
        g_progress->open();
        m_progressShown = true;
    }

    void closeProgress()
    {
        if (!m_progressShown)
            return;
        g_progress->close();
        m_progressShown = false;
        m_process.clear();
    }

    // Shows the work under way and how far it is, the window opened first.
    void tell(const QString& process, const QString& status)
    {
        showProgress();
        if (!g_progress)
            return;
        if (process != m_process) {
            m_process = process;
            g_progress->setProcess(process);
        }
        g_progress->setStatus(status);
    }

    // Tells 'status' with the seconds since it began at each tick of a statement that runs for
    // seconds (WatchedStatement's): the window keeps painting and shows the work goes on.
    std::function<void()> secondsTeller(const QString& process, const QString& status)
    {
        QElapsedTimer timer;
        timer.start();
        return [this, process, status, timer] {
            tell(process, status + QStringLiteral(", ") + WatchedStatement::timeSpent(timer));
        };
    }

    QSqlDatabase& m_db;
    GlobalValuesPass& m_pass;
    Dialect m_dialect;
    // Set by a step that cannot run at this start: it is undone, not reported, and runs again.
    bool m_deferred = false;
    // Set by a step that showed the progress window; it goes away when the step ends.
    bool m_progressShown = false;
    QString m_process;
    // Set when step 81058 indexed the entries at this start, their dates and times with them.
    bool m_elementsFilled = false;
    // The tables whose card data the step under way rewrote: their old rows are wiped once it is
    // committed (RemovedCopies).
    QStringList m_wipeTables;
    bool m_climbed = false;
    // The level the database holds as the climb goes on.
    qint32 m_levelKept = 0;
    // Why the last failure happened, and whether it was the write of a step's level.
    UpdateStop::Cause m_cause = UpdateStop::Cause::Other;
    bool m_levelNotWritten = false;
};

bool writeLevel(const QSqlDatabase& db, qint32 level, QSqlError* error)
{
    return Sql::exec(db, QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"), {level}, error);
}

StepResult Ladder::runStep(qint32 level, bool (Ladder::*body)())
{
    m_cause = UpdateStop::Cause::Other;
    m_levelNotWritten = false;
    // Under a lock shared by every program: two workstations starting at once climb one after
    // the other, and the second finds each step's work done.
    Transaction transaction(m_db, QStringLiteral("UpdateLadder"));
    if (!transaction.isActive()) {
        failWith(m_db.lastError(), 0);
        return StepResult::Failed;
    }
    // Another workstation may have climbed this step while this one waited for the lock.
    const std::optional<QVariant> stored = Sql::scalar(m_db, QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"));
    if (stored && !Sql::isNull(*stored) && stored->toDouble() >= level)
        return StepResult::Done;
    m_deferred = false;
    m_wipeTables.clear();
    if (!(this->*body)())
        return StepResult::Failed; // rolled back: the step stays undone and runs again
    if (m_deferred)
        return StepResult::LevelNotWritten;
    QSqlError error;
    // A level not written undoes its step with it: its box comes once the transaction has ended,
    // and the start stops, as the step's work would be lost under a later step's level.
    if (!writeLevel(m_db, level, &error)) {
        failWith(error, 0);
        m_levelNotWritten = true;
        return StepResult::Failed;
    }
    // A step that showed its window keeps it painting while its rows reach the disk.
    std::function<void()> tick;
    if (m_progressShown)
        tick = secondsTeller(m_process, QStringLiteral("Writing the changes to the disk"));
    if (!transaction.commit(tick, &error)) {
        failWith(error, 0);
        return StepResult::Failed;
    }
    m_climbed = true;
    wipeRemovedCopies(level);
    return StepResult::Done;
}

// The rows a step's card data stood in before it, kept in the files until written over, go once the
// step is committed: outside its transaction, which a server's rewrite of a table may not run in.
// The step stands whatever the wipe does: a wipe that failed is told in the activity log, and the
// copies go at the next purge of the table, or when the engine writes over them.
void Ladder::wipeRemovedCopies(qint32 level)
{
    if (m_wipeTables.isEmpty())
        return;
    const QString process = QStringLiteral("Wiping the card data replaced");
    QElapsedTimer timer;
    timer.start();
    const auto progress = [&](qsizetype table, qsizetype count) {
        if (timer.elapsed() < kQuietMs)
            return;
        tell(process, QStringLiteral("Table ") + QString::number(table + 1) + QStringLiteral(" of ") +
                          QString::number(count) + QStringLiteral(", ") + WatchedStatement::timeSpent(timer));
    };
    QSqlError error;
    if (!RemovedCopies::wipe(m_db, m_wipeTables, progress, &error))
        WriteActivityLog(QStringLiteral("The card data replaced by the database update to level ") +
                         QString::number(level) + QStringLiteral(" could not be wiped from the tables ") +
                         m_wipeTables.join(QStringLiteral(", ")) + QStringLiteral(": ") + error.text());
    m_wipeTables.clear();
}

bool Ladder::run(qint32 storedLevel)
{
    // Each step with what it does and the tables whose rows it writes, as a box names them when the
    // disk fills (a step that only adds columns writes no rows on either engine).
    struct Step
    {
        qint32 level;
        bool (Ladder::*body)();
        const char* work;
        QStringList writes;
        bool fillsElements = false;
    };
    const QString logbook = QStringLiteral("Logbook");
    const QString archive = QStringLiteral("LogbookArch");
    const QStringList elements{kLogElement, kLogElementArch};
    const Step steps[] = {
        {81049, &Ladder::step81049, "marking the rows of LogbookCCV as the logbook's", {QStringLiteral("LogbookCCV")}},
        {81050, &Ladder::step81050, "adding the room and status columns of lost and found", {}},
        {81051, &Ladder::step81051, "marking the failed logons as the logon's", {QStringLiteral("FailedLogOns")}},
        {81052,
         &Ladder::step81052,
         "converting the reference times of the LogBook, its archive and the group log",
         {logbook, archive, QStringLiteral("GroupLog")}},
        {81053, &Ladder::step81053, "giving the staff accounts their rental rights", {QStringLiteral("Zedodidur")}},
        {81054, &Ladder::step81054, "adding the salutation of the guest profiles", {}},
        {81055,
         &Ladder::step81055,
         "moving the stored card numbers to their records' own keys",
         {logbook, archive, QStringLiteral("ProfileCC"), QStringLiteral("LostAndFound")}},
        {81056, &Ladder::step81056, "storing the guest-form texts of every language", {}},
        {81057, &Ladder::step81057, "giving the records saved whole their row versions", {}},
        {81058, &Ladder::step81058, "indexing the LogBook entries' data-entry elements", {}, true},
        {81059, &Ladder::step81059, "giving the data-entry elements their entries' reference dates", elements},
        {81060, &Ladder::step81060, "giving the data-entry elements their entries' reference times", elements},
        {81061, &Ladder::step81061, "masking the names tried at failed logons", {QStringLiteral("FailedLogOns")}},
        {81062, &Ladder::step81062, "keeping the data-entry elements' labels, dates and times as exact text", elements},
        {81063, &Ladder::step81063, "dropping the element indexes of earlier levels", {}},
        {81064, &Ladder::step81064, "dropping the element indexes of earlier levels", {}},
        {81065, &Ladder::step81065, "keying the archived data-entry elements by their entries", {kLogElementArch}},
    };
    m_levelKept = storedLevel;
    if (!makeIndexesLeftOut(false))
        return false;
    for (const Step& step : steps) {
        if (storedLevel >= step.level)
            continue;
        const StepResult result = runStep(step.level, step.body);
        closeProgress();
        if (result == StepResult::Failed) {
            noteStop(step.level, QLatin1String(step.work), step.writes, step.fillsElements);
            return false;
        }
        if (result == StepResult::Done)
            m_levelKept = step.level;
        // A later step would write a higher level over the undone one and it would never
        // run again: the climb stops here and goes on at the next start.
        if (result == StepResult::LevelNotWritten)
            return true;
    }
    return makeIndexesLeftOut(true);
}

void Ladder::noteStop(qint32 level, const QString& work, const QStringList& writes, bool fillsElements)
{
    UpdateStop& stop = m_pass.stop;
    stop = UpdateStop{};
    stop.cause = m_cause;
    stop.level = level;
    stop.work = work;
    stop.levelKept = m_levelKept;
    stop.levelNotWritten = m_levelNotWritten;
    if (stop.cause != UpdateStop::Cause::DiskFull)
        return;
    stop.roomNeeded = roomFor(writes, fillsElements);
    if (m_dialect.engine() == Dialect::Engine::Sqlite) {
        const QStorageInfo disk(QFileInfo(m_db.databaseName()).absolutePath());
        stop.roomFree = disk.isValid() ? std::max<qint64>(0, disk.bytesAvailable()) : -1;
    }
}

qint64 Ladder::roomFor(const QStringList& writes, bool fillsElements)
{
    qint64 bytes = 0;
    QSqlError error;
    for (const QString& table : writes) {
        const auto size = Sql::scalar(m_db, m_dialect.tableBytesSql(), {table}, &error);
        if (error.isValid())
            return -1;
        bytes += size && !Sql::isNull(*size) ? size->toLongLong() : 0;
    }
    if (fillsElements) {
        const std::optional<qint64> elementBytes = LogbookElementBytes(m_db, &error);
        if (!elementBytes)
            return -1;
        bytes += *elementBytes;
    }
    return 2 * bytes;
}

bool Ladder::step81052()
{
    showProgress();
    const bool timeSegments = GetBooleanValue(BoolOption::kTimeSegments);
    return convertTable(QStringLiteral("Logbook"), QStringLiteral("LogID"), QStringLiteral("Updating LogBook entries"),
                        timeSegments) &&
           convertTable(QStringLiteral("LogbookArch"), QStringLiteral("LogID"),
                        QStringLiteral("Updating LogBook Archive entries"), timeSegments) &&
           convertTable(QStringLiteral("GroupLog"), QStringLiteral("GroupLogID"),
                        QStringLiteral("Updating GroupLog entries"), timeSegments);
}

bool Ladder::convertTable(const QString& table, const QString& key, const QString& process, bool timeSegments)
{
    // Table and key names come from the fixed list of step 81052.
    QSqlError error;
    const auto total = Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, &error);
    if (error.isValid()) {
        failWith(error, kLineReferTimes);
        return false;
    }
    const QString totalText = total ? total->toString() : QString();
    if (g_progress)
        g_progress->setProcess(process);

    const QString update =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ReferTime = ? WHERE ") + key + QStringLiteral(" = ?");
    qint64 row = 0;
    return forEachRow(QStringLiteral("SELECT ") + key + QStringLiteral(", ReferTime FROM ") + table, QString(), key, 2,
                      kLineReferTimes, [&](const QVariantList& values) {
                          ++row;
                          if (g_progress)
                              g_progress->setStatus(QStringLiteral("Updating ") + QString::number(row) +
                                                    QStringLiteral(" of ") + totalText);
                          const std::optional<QString> time = ConvertReferTime(values.at(1), timeSegments);
                          if (!time) {
                              m_pass.fail(kErrOverflow, kOverflow, kLineReferTimes);
                              return false;
                          }
                          if (table != QLatin1String("LogbookArch"))
                              m_pass.sql = update;
                          return execLocal(update, {*time, values.at(0)}, kLineReferTimes);
                      });
}

bool Ladder::forEachRow(const QString& select, const QString& where, const QString& key, int columns, int line,
                        const std::function<bool(const QVariantList&)>& each)
{
    const QString order = QStringLiteral(" ORDER BY ") + key + QLatin1Char(' ') + m_dialect.limit(kSliceRows);
    const QString filter =
        where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" WHERE (") + where + QStringLiteral(") AND ");
    const QString firstSlice = select + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + order;
    const QString nextSlice = select + filter + key + QStringLiteral(" > ?") + order;
    QVariant lastKey;
    for (;;) {
        m_pass.sql = lastKey.isValid() ? nextSlice : firstSlice;
        QSqlQuery rows = lastKey.isValid() ? Sql::run(m_db, nextSlice, {lastKey}) : Sql::run(m_db, firstSlice);
        if (rows.lastError().isValid()) {
            failWith(rows.lastError(), line);
            return false;
        }
        QList<QVariantList> slice;
        while (rows.next()) {
            QVariantList values;
            for (int i = 0; i < columns; ++i)
                values << rows.value(i);
            slice.append(values);
        }
        rows.finish();
        for (const QVariantList& values : slice) {
            if (!each(values))
                return false;
        }
        if (slice.size() < kSliceRows)
            return true;
        lastKey = slice.last().at(0);
    }
}

// Cards stored under the record keys of earlier versions (digits of the id swapped into the
// site key) move to each record's own key, all tables in this one transaction.
bool Ladder::step81055()
{
    // Without EnhancedEncryption every card is under the fixed key: nothing is keyed by record.
    if (!GetBooleanValue(BoolOption::kEnhancedEncryption))
        return true;
    // Without the site key (or with another workstation's keys) nothing can be read: the step
    // waits for a start that has it.
    if (!CardDataRekeyable()) {
        m_deferred = true;
        return true;
    }
    showProgress();
    return rekeyCards(QStringLiteral("Logbook"), QStringLiteral("LogID"), QStringLiteral("LogID"),
                      {QStringLiteral("EncCC")}) &&
           rekeyCards(QStringLiteral("LogbookArch"), QStringLiteral("LogID"), QStringLiteral("LogID"),
                      {QStringLiteral("EncCC")}) &&
           rekeyCards(QStringLiteral("ProfileCC"), QStringLiteral("ProfileCCID"), QStringLiteral("ProfileID"),
                      {QStringLiteral("EncCC"), QStringLiteral("EncExp")}) &&
           rekeyCards(QStringLiteral("LostAndFound"), QStringLiteral("ItemID"), QStringLiteral("ItemID"),
                      {QStringLiteral("EncCC")});
}

bool Ladder::rekeyCards(const QString& table, const QString& key, const QString& recordId, const QStringList& columns)
{
    // Table and column names come from the fixed list of step 81055. A table of a feature this
    // database never had (no such table or column) holds no cards.
    if (!hasColumn(table, key) || !hasColumn(table, recordId))
        return true;
    for (const QString& column : columns) {
        if (!hasColumn(table, column))
            return true;
    }
    if (g_progress)
        g_progress->setProcess(QStringLiteral("Updating card data of ") + table);

    QString select = QStringLiteral("SELECT ") + key + QStringLiteral(", ") + recordId;
    QString anyCard;
    QString assignments;
    for (const QString& column : columns) {
        select += QStringLiteral(", ") + column;
        anyCard += (anyCard.isEmpty() ? QString() : QStringLiteral(" OR ")) + column + QStringLiteral(" <> ''");
        assignments += (assignments.isEmpty() ? QString() : QStringLiteral(", ")) + column + QStringLiteral(" = ?");
    }
    select += QStringLiteral(" FROM ") + table;
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments +
                           QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
    qint64 row = 0;
    return forEachRow(select, anyCard, key, int(columns.size()) + 2, kLineCardKeys, [&](const QVariantList& values) {
        if (g_progress)
            g_progress->setStatus(QStringLiteral("Updating ") + QString::number(++row));
        const qint32 id = values.at(1).toInt();
        QVariantList written;
        bool changed = false;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& stored = values.at(i + 2);
            const std::optional<QString> rekeyed =
                Sql::isNull(stored) ? std::nullopt : RekeyedCardCipher(stored.toString(), id);
            changed = changed || rekeyed.has_value();
            written << (rekeyed ? QVariant(*rekeyed) : Sql::isNull(stored) ? Sql::null() : stored);
        }
        if (!changed)
            return true;
        if (!m_wipeTables.contains(table))
            m_wipeTables << table;
        written << values.at(0);
        m_pass.sql = update;
        return execLocal(update, written, kLineCardKeys);
    });
}

} // namespace

void SetUpdateProgress(UpdateProgress* progress)
{
    g_progress = progress;
}

UpdateProgress* CurrentUpdateProgress()
{
    return g_progress;
}

void GlobalValuesPass::fail(qint32 errorNumber, const QString& errorDescription, int atLine)
{
    number = errorNumber;
    description = errorDescription;
    line = atLine;
}

bool RunUpdateLadder(QSqlDatabase& db, qint32 storedLevel, GlobalValuesPass& pass)
{
    Ladder ladder(db, pass);
    const bool ok = ladder.run(storedLevel);
    // Steps rewrite whole tables: the server plans the first searches after them on fresh
    // statistics rather than on the tables as they were. Without them it only plans worse.
    if (ladder.climbed())
        ladder.refreshStatistics();
    return ok && !pass.failed();
}

bool MakeIndexesLeftOut(QSqlDatabase& db, QString* error)
{
    GlobalValuesPass pass;
    if (Ladder(db, pass).makeIndexesLeftOut(true))
        return true;
    *error = pass.description;
    return false;
}

void UpdateDBLevel(qint32 level)
{
    QSqlError error;
    if (!writeLevel(Db::main(), level, &error))
        ShowUpdateDBLevelError(Db::errorNumber(error), error.text());
}

void ShowUpdateDBLevelError(int number, const QString& description)
{
    Prompt::errorBoxOccurredAt(number, QStringLiteral("UpdateDBLevel"), QStringLiteral("Module modWhereDB"),
                               description);
}

std::optional<QString> ConvertReferTime(const QVariant& referTime, bool timeSegments)
{
    // Empty, not NULL: the column holds a time or an empty text from now on.
    const QString empty = QStringLiteral("");
    const QString text = Sql::isNull(referTime) ? QString() : referTime.toString();
    if (text == QLatin1String("00"))
        return empty;
    // A pass that stopped part-way leaves converted rows behind; they keep their time.
    static const QRegularExpression clock(QStringLiteral("^\\d{2}:\\d{2}$"));
    if (clock.match(text).hasMatch())
        return text;

    int code = 0;
    if (Vb::IsNumeric(text)) {
        const double value = Vb::toNumber(text);
        if (!Vb::FitsCInt(value))
            return std::nullopt;
        code = Vb::CInt(value);
    }
    if (timeSegments) {
        static const QStringList segments = {QStringLiteral(""),      QStringLiteral("08:00"), QStringLiteral("10:00"),
                                             QStringLiteral("12:00"), QStringLiteral("15:00"), QStringLiteral("18:00"),
                                             QStringLiteral("20:00")};
        // A code outside the segments names no time of day.
        return code >= 0 && code < segments.size() ? segments.at(code) : empty;
    }
    if (code < 1)
        return empty;
    if (code * 30 > 32767)
        return std::nullopt;
    const int minutes = ((code - 1) * 30) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
