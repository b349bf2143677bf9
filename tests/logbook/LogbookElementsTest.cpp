#include <common/LogbookElements.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "LadderSteps.h"
#include "ProgramRace.h"
#include "QueryRows.h"
#include "RoundTrips.h"

#include <logbook/DEDesignSave.h>
#include <logbook/DataEntryLines.h>
#include <logbook/EntryText.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookDelete.h>
#include <logbook/LogbookList.h>
#include <logbook/LogbookStore.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteLogWrites.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>
#include <startup/UpdateLadder.h>

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

const SaveStamp kLogbookElementsStamp{QStringLiteral("Ann O'Leary"), QStringLiteral("AO"), QDateTime(QDate(2026, 5, 4), QTime(9, 30))};
const QDate kLogbookElementsToday(2026, 5, 20);

class LogbookElementsTest : public DbTest
{
protected:
    void TearDown() override
    {
        gSession.clearLogon();
        DbTest::TearDown();
    }
    qint32 addCategory(const QString& name, const QStringList& labels, bool reserved = false)
    {
        return AddCategoryWithPanel(db(), name, labels, reserved);
    }
    void expectElementsKept(const char* after)
    {
        for (const bool archive : {false, true}) {
            const ElementCheck check = CheckElements(db(), archive);
            EXPECT_EQ(ElementLines(check.kept), ElementLines(check.expected))
                << after << (archive ? " (archive)" : " (live)");
        }
    }
    QStringList labels() { return QueryRows(db(), QStringLiteral("SELECT Label FROM LogElementLabel ORDER BY Label")); }
};

// A design's label new to the designs is kept and every entry holding it, live or archived, indexed
// by the database itself, whichever program writes the design; a blank label or one that differs
// from a kept one in letter case only is not. (Every writer of entries: ElementWritersSweepTest.)
TEST_P(LogbookElementsTest, ALabelNewToTheDesignsIndexesEveryEntryHoldingIt)
{
    addCategory(QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
    addCategory(QStringLiteral("Boat"), {QStringLiteral("Vessel"), QStringLiteral("Departure Time")});
    EXPECT_EQ(labels(), TextList({"Departure Time", "Party Size", "Time", "Vessel"}));
    LogbookEntry live;
    live.entryType = QStringLiteral("Dining");
    live.text = DEElementLine(QStringLiteral("Party Size"), QStringLiteral("4")) +
                QStringLiteral(" Guest asked for the deck plan. ") + QString(300, QLatin1Char('x')) +
                QStringLiteral(" and the Deck Plan");
    ASSERT_GT(InsertLogBook(live, CardInput::none(), kLogbookElementsStamp), 0);
    LogbookEntry archived = live;
    archived.text = QString(260, QLatin1Char('y')) + QStringLiteral("deck plan, Vessel Aurora");
    ASSERT_GT(InsertLogBook(archived, CardInput::none(), kLogbookElementsStamp), 0);
    ASSERT_TRUE(ArchiveLogbookEntries({archived.logId}));
    expectElementsKept("entries stored and archived");

    addCategory(QStringLiteral("Deck"), {QStringLiteral("deck plan"), QStringLiteral("  ")});
    expectElementsKept("a label new to the designs");
    addCategory(QStringLiteral("Launch"), {QStringLiteral("VESSEL"), QStringLiteral("Deck Plan")});
    expectElementsKept("labels that differ from kept ones in letter case only");
    EXPECT_EQ(labels(), TextList({"deck plan", "Departure Time", "Party Size", "Time", "Vessel"}))
        << "labels stay kept; a blank one and a second letter case are not";
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT Element FROM LogElementArch ORDER BY LOWER(Element)")),
              TextList({"deck plan", "Vessel"}));
}

// The elements carry their entry's reference date and time, as a save changes them and wherever
// the entry goes.
TEST_P(LogbookElementsTest, ASavedDateOrTimeMovesTheElements)
{
    addCategory(QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
    LogbookEntry stored;
    stored.entryType = QStringLiteral("Dining");
    stored.referDate = QStringLiteral("2026/05/04");
    stored.text = DEElementLine(QStringLiteral("Party Size"), QStringLiteral("4")) +
                  DEElementLine(QStringLiteral("Time"), QStringLiteral("19:00"));
    ASSERT_GT(InsertLogBook(stored, CardInput::none(), kLogbookElementsStamp), 0);
    const QList<std::pair<const char*, std::function<void()>>> writes = {
        {"a date changed",
         [&] {
             stored.referDate = QStringLiteral("2026/06/01");
             ASSERT_TRUE(UpdateLogBook(stored, CardInput::unchanged(), kLogbookElementsStamp));
         }},
        {"a time changed",
         [&] {
             stored.referTime = QStringLiteral("21:15");
             ASSERT_TRUE(UpdateLogBook(stored, CardInput::unchanged(), kLogbookElementsStamp));
         }},
        {"both emptied",
         [&] {
             stored.referDate.clear();
             stored.referTime.clear();
             ASSERT_TRUE(UpdateLogBook(stored, CardInput::unchanged(), kLogbookElementsStamp));
         }},
        {"the entry archived", [&] { ASSERT_TRUE(ArchiveLogbookEntries({stored.logId})); }},
    };
    for (const auto& [name, write] : writes) {
        write();
        expectElementsKept(name);
    }
    EXPECT_EQ(CheckElements(db(), true).kept.size(), 2);
}

// On SQLite a statement of many rows that could abort midway keeps a copy of every page it changes
// until it ends: tens of megabytes, through a temporary file, for an import's batch or a purge's
// slice at a site's size. Here every such copy goes to a file from its first page, so that a writer
// keeping one is seen however few its rows.
const bool kStatementJournalsSeen = SqliteLogWrites::keepStatementJournalsInFiles();

// The writers that copy or move element rows as they stand keep no such copy: the engine tests each
// row's key anyway, and they are written so that a row found kept is left out rather than ending
// the statement. (The writers that find their rows through SQL functions, the labels bound as JSON
// or the entries' whole texts put together, keep one: SQLite counts any function as able to fail
// midway.)
TEST_P(LogbookElementsTest, TheWritersOfManyElementsKeepNoCopyOfThePagesTheyChangeOnSqlite)
{
    if (Dialect::of(db()).engine() != Dialect::Engine::Sqlite)
        GTEST_SKIP() << "a statement journal is SQLite's";
    ASSERT_TRUE(kStatementJournalsSeen);
    addCategory(QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
    QList<qint32> ids;
    for (int n = 0; n < 40; ++n) {
        LogbookEntry entry;
        entry.entryType = QStringLiteral("Dining");
        entry.referDate = QStringLiteral("2026/05/%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        entry.text = DEElementLine(QStringLiteral("Party Size"), QString::number(n)) +
                     DEElementLine(QStringLiteral("Time"), QStringLiteral("19:00"));
        ids << InsertLogBook(entry, CardInput::none(), kLogbookElementsStamp);
        ASSERT_GT(ids.last(), 0);
    }
    const QList<std::pair<const char*, std::function<bool(Transaction&, QSqlError*)>>> writers = {
        {"entries' elements archived", [&](Transaction& t, QSqlError* e) { return ArchiveLogbookElements(t, ids, e); }},
        {"the archive's orphans dropped",
         [&](Transaction& t, QSqlError* e) {
             return ArchiveLogbookElements(t, ids, e) &&
                    DropOrphanArchivedLogbookElements(t, ids.first(), ids.last(), e);
         }},
        {"dates copied", [&](Transaction& t, QSqlError* e) { return CopyLogbookElementDates(t, e); }},
    };
    for (const auto& [name, write] : writers) {
        const qint64 journals = SqliteLogWrites::counts().statementJournals;
        Transaction transaction(db());
        QSqlError error;
        EXPECT_TRUE(write(transaction, &error)) << name << ": " << error.text().toStdString();
        EXPECT_EQ(SqliteLogWrites::counts().statementJournals, journals) << name;
    }
}

// A save finds the labels in the text as it is stored, whatever the labels share: labels inside
// other labels and of one first letter, letter case, letters beyond the basic plane, quotes, a
// label split between the row's text and its continuation, one a control character (dropped when
// stored) splits, one at the very end, and a label kept since the last save. The entries indexed
// again as a batch get the same.
TEST_P(LogbookElementsTest, ASaveFindsTheLabelsItsStoredTextHolds)
{
    const QString party = QStringLiteral("🎉 Party");
    const QString size = QStringLiteral("Größe");
    const QString quoted = QStringLiteral("Say \"Hi\" \\ 'Bye'");
    addCategory(QStringLiteral("Dining"), {QStringLiteral("Time"), QStringLiteral("Time Out"), QStringLiteral("Ti"),
                                           QStringLiteral("Table"), QStringLiteral("Tablet"), size,
                                           QStringLiteral("人数"), party, quoted});
    // A text whose row ends inside the label, the rest in its continuation.
    QString straddling;
    for (int filler = 100; straddling.isEmpty() && filler < 2000; ++filler) {
        const QString text = QString(filler, QLatin1Char('x')) + size + QStringLiteral(" 3");
        const qsizetype cut = SplitEntryText(text).noteField.size();
        if (cut > filler && cut < filler + size.size())
            straddling = text;
    }
    ASSERT_FALSE(straddling.isEmpty());

    LogbookEntry entry;
    entry.entryType = QStringLiteral("Dining");
    entry.referDate = QStringLiteral("2026/05/04");
    const QList<std::pair<const char*, QString>> texts = {
        {"labels within labels", QStringLiteral("Time Out 21:00\r\nTablet 2")},
        {"letter case", QStringLiteral("time out, TABLE for 人数 4, ") + quoted},
        {"a label split by the continuation", straddling},
        {"a control character within a label", QStringLiteral("Ti\u0001me 19:00, ") + party},
        {"no label", QStringLiteral("Called back")},
    };
    QList<qint32> ids;
    for (const bool changed : {false, true}) {
        for (const auto& [name, text] : texts) {
            entry.text = text;
            if (changed)
                ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), kLogbookElementsStamp));
            else
                ASSERT_GT(InsertLogBook(entry, CardInput::none(), kLogbookElementsStamp), 0);
            ids << entry.logId;
            expectElementsKept(name);
        }
    }
    const int kept = CheckElements(db(), false).kept.size();
    {
        Transaction transaction(db());
        QSqlError error;
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LogElement")));
        ASSERT_TRUE(IndexLogbookEntries(transaction, ElementEntries::Live, ids, &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    expectElementsKept("indexed again as a batch");
    EXPECT_EQ(CheckElements(db(), false).kept.size(), kept);
    addCategory(QStringLiteral("Kennel"), {QStringLiteral("Pets")});
    entry.text = QStringLiteral("Pets 2");
    ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), kLogbookElementsStamp));
    expectElementsKept("a label kept since the last save");
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT Element FROM LogElement WHERE LogID = %1").arg(entry.logId)),
              QStringList{QStringLiteral("Pets")});
}

// ----- The element search through the kept elements -----

struct ElementCase
{
    const char* element;
    bool member;
    int limit;
    int sortCode;
    LogSource source;
    QString category;
};

// A logbook with many entries of one label (more than a one-row screen's candidates), a label of
// a category the member may not see, a reserved category, labels inside other labels and texts
// that differ in letter case, live and archived.
// Copying the entries' times to the elements of a large logbook takes minutes, in the update
// step's transaction: meanwhile other workstations still read the designs (their entries' writes
// wait, as they must).
TEST_P(LogbookElementsTest, TheDesignsStayReadableWhileTheTimesAreCopied)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite holds the whole file for a writer";
    ASSERT_TRUE(db().transaction());
    QSqlError error;
    ASSERT_TRUE(FillLogbookElementColumn(db(), QStringLiteral("ReferTime"), {}, {}, &error))
        << error.text().toStdString();
    {
        Db::ScopedConnection other(gConnectString);
        ASSERT_TRUE(other.isOpen());
        ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("SET lock_timeout TO 2000")));
        QSqlError readError;
        EXPECT_TRUE(
            Sql::scalar(other.db(), QStringLiteral("SELECT COUNT(*) FROM DEDesign"), {}, &readError).has_value())
            << readError.text().toStdString();
    }
    ASSERT_TRUE(db().rollback());
}

// Whether a session of this schema waits for a lock on the table named (in lower case).
bool waitsForLock(const QSqlDatabase& db, const QString& table)
{
    return Sql::scalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM pg_locks L JOIN pg_class C ON C.oid = L.relation WHERE "
                                      "NOT L.granted AND C.relname = ? AND C.relnamespace = "
                                      "CAST(current_schema() AS regnamespace)"),
                       {table})
               .value_or(0)
               .toInt() > 0;
}

bool waitForLockWait(const QSqlDatabase& db, const QString& table)
{
    QDeadlineTimer deadline(10000);
    while (!waitsForLock(db, table)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A batch of new entries indexed while another desk's design commits the label they hold: the
// batch holds the label's elements, whichever of the two the server lets go first. Here the
// design's commit has locked the live elements and waits for the archive's, which a third session
// holds, while the batch is written; the batch's entry holds a label kept before too, so that it
// has elements to write either way.
TEST_P(LogbookElementsTest, ABatchIndexedWhileItsLabelIsCommittedElsewhereHoldsItsElements)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite holds the whole file for a writer";
    addCategory(QStringLiteral("Boat"), {QStringLiteral("Vessel")});
    ASSERT_TRUE(db().transaction());
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("LOCK TABLE LogElementArch IN ROW EXCLUSIVE MODE")));
    std::atomic<bool> designed = false;
    std::thread design([&designed] {
        Db::ScopedConnection other(gConnectString);
        designed = other.isOpen() &&
                   Sql::exec(other.db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) "
                                                        "VALUES (1, 9, 'Deck')"));
    });
    const bool designWaits = waitForLockWait(db(), QStringLiteral("logelementarch"));
    std::atomic<bool> indexed = false;
    std::thread batch([&indexed] {
        Db::ScopedConnection other(gConnectString);
        if (!other.isOpen())
            return;
        Transaction transaction(other.db());
        const auto first = Sql::scalar(other.db(),
                                       QStringLiteral("INSERT INTO Logbook (LastName, EntryType, ReferDate, NoteField) "
                                                      "VALUES ('Crew', 'Boat', '2026/05/03', ?) RETURNING LogID"),
                                       {QString(DEElementLine(QStringLiteral("Vessel"), QStringLiteral("Aurora")) +
                                                DEElementLine(QStringLiteral("Deck"), QStringLiteral("Upper")))});
        QSqlError error;
        indexed = first &&
                  IndexNewLogbookEntries(transaction, ElementEntries::Live, {first->toInt()}, &error) &&
                  transaction.commit();
    });
    const bool batchWaits = waitForLockWait(db(), QStringLiteral("logelement"));
    ASSERT_TRUE(db().rollback());
    design.join();
    batch.join();
    EXPECT_TRUE(designWaits);
    EXPECT_TRUE(batchWaits);
    ASSERT_TRUE(designed);
    ASSERT_TRUE(indexed);
    expectElementsKept("a batch indexed while its label was committed");
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogElement WHERE Element = 'Deck'"))->toInt(), 1);
}

// A batch of new entries takes its ids from the sequence a desk's save draws from too, so a desk's
// entry, saved and indexed, may lie between the batch's ids: the batch indexes its own entries and
// leaves the desk's as its save left it.
TEST_P(LogbookElementsTest, ABatchLeavesADesksEntryBetweenItsIdsAlone)
{
    addCategory(QStringLiteral("Dining"), {QStringLiteral("Party Size")});
    const auto bulkEntry = [this](const QString& name) {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Logbook (LastName, EntryType, ReferDate, NoteField) "
                                                   "VALUES (?, 'Dining', '2026/05/03', ?) RETURNING LogID"),
                                    {name, QString(DEElementLine(QStringLiteral("Party Size"), QStringLiteral("4")))})
                          .value_or(0));
    };
    const qint32 before = bulkEntry(QStringLiteral("Bulk"));
    LogbookEntry desk;
    desk.entryType = QStringLiteral("Dining");
    desk.text = DEElementLine(QStringLiteral("Party Size"), QStringLiteral("2"));
    ASSERT_GT(InsertLogBook(desk, CardInput::none(), kLogbookElementsStamp), 0);
    const qint32 after = bulkEntry(QStringLiteral("Bulk"));
    ASSERT_GT(before, 0);
    ASSERT_GT(after, desk.logId);
    Transaction transaction(db());
    QSqlError error;
    ASSERT_TRUE(IndexNewLogbookEntries(transaction, ElementEntries::Live, {before, after}, &error))
        << error.text().toStdString();
    ASSERT_TRUE(transaction.commit());
    expectElementsKept("a batch around a desk's entry");
}

class ElementSearchTest : public LogbookElementsTest
{
protected:
    void SetUp() override
    {
        LogbookElementsTest::SetUp();
        addCategory(QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
        addCategory(QStringLiteral("Boat"), {QStringLiteral("Vessel"), QStringLiteral("Departure Time")});
        addCategory(QStringLiteral("Spa"), {QStringLiteral("Therapist"), QStringLiteral("Time")});
        addCategory(QStringLiteral("Vault"), {QStringLiteral("Party Size")}, true);
        QList<QVariantList> rows;
        auto entry = [&rows](const char* category, const QString& text, int day, bool complete = false) {
            const int n = int(rows.size());
            rows << QVariantList{QStringLiteral("Name%1").arg(n % 7),
                                 QStringLiteral("F%1").arg(n % 3),
                                 QLatin1String(category),
                                 QStringLiteral("2026/05/%1").arg(1 + day % 28, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("%1:00").arg(8 + n % 5, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("2026/04/%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')),
                                 complete,
                                 text};
        };
        for (int i = 0; i < 150; ++i)
            entry("Dining",
                  DEElementLine(QStringLiteral("Party Size"), QString::number(1 + i % 9)) +
                      DEElementLine(QStringLiteral("Time"), QStringLiteral("19:00")),
                  i, i % 4 == 0);
        for (int i = 0; i < 6; ++i)
            entry("Dining", QStringLiteral("party size 3, no panel"), i);
        for (int i = 0; i < 5; ++i)
            entry("Boat",
                  DEElementLine(QStringLiteral("Vessel"), QStringLiteral("Aurora")) +
                      DEElementLine(QStringLiteral("Departure Time"), QStringLiteral("10:00")),
                  i * 5);
        entry("Spa", QStringLiteral("Therapist Kim\r\nAsked whether the Vessel leaves at noon."), 3);
        entry("Spa", QStringLiteral("Therapist Lee\r\n"), 9);
        for (int i = 0; i < 2; ++i)
            entry("Vault", DEElementLine(QStringLiteral("Party Size"), QStringLiteral("20")), i);
        QString placeholders;
        QVariantList values;
        for (const QVariantList& row : rows) {
            placeholders += (placeholders.isEmpty() ? QString() : QStringLiteral(", ")) +
                            QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            values << row;
        }
        ASSERT_TRUE(
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO Logbook (LastName, FirstName, EntryType, ReferDate, ReferTime, "
                                     "EntryDate, Complete, NoteField) VALUES ") +
                          placeholders,
                      values));
        // A label cut between the row and its continuation, and a long entry.
        const qint32 cut = qint32(Sql::insertId(db(),
                                                QStringLiteral("INSERT INTO Logbook (LastName, EntryType, ReferDate, "
                                                               "NoteField) VALUES ('Cut', 'Boat', '2026/05/02', ?) "
                                                               "RETURNING LogID"),
                                                {QStringLiteral("Note first. Vess")})
                                      .value_or(0));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, 1, ?)"),
                              {cut, QStringLiteral("el Breeze\r\n")}));
        // Written here in bulk, the entries are indexed as an import's are.
        {
            Transaction transaction(db());
            QSqlError error;
            QList<qint32> all;
            for (const QString& id : QueryRows(db(), QStringLiteral("SELECT LogID FROM Logbook")))
                all << id.toInt();
            ASSERT_TRUE(IndexNewLogbookEntries(transaction, ElementEntries::Live, all, &error))
                << error.text().toStdString();
            ASSERT_TRUE(transaction.commit());
        }
        // Every fifth Dining entry and the Boat entries but one go to the archive.
        QList<qint32> toArchive;
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT LogID, EntryType FROM Logbook ORDER BY LogID"));
        int index = 0;
        while (query.next()) {
            const QString category = query.value(1).toString();
            if ((category == QLatin1String("Dining") && index % 5 == 0) ||
                (category == QLatin1String("Boat") && index % 2 == 0))
                toArchive << query.value(0).toInt();
            ++index;
        }
        query.finish();
        ASSERT_TRUE(ArchiveLogbookEntries(toArchive));
        const auto member = Sql::insertId(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                                               "VALUES ('member', 'M', 0) RETURNING ConciergeID"));
        ASSERT_TRUE(member);
        m_member = qint32(*member);
        for (const char* grant : {"Dining", "Spa"})
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                 "VALUES (?, 'U', 1, ?)"),
                                  {m_member, QLatin1String(grant)}));
        const auto administrator =
            Sql::insertId(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                               "VALUES ('admin', 'A', 1) RETURNING ConciergeID"));
        ASSERT_TRUE(administrator);
        m_administrator = qint32(*administrator);
    }
    void actAs(bool member)
    {
        gAuthorized = !member;
        gUserProfile = member ? QStringLiteral("member") : QStringLiteral("admin");
        gConciergeID = member ? m_member : m_administrator;
    }
    LogbookListRequest request(const ElementCase& c, const QString& element) const
    {
        LogbookListRequest r;
        r.query.element = element;
        r.query.category = c.category;
        r.sortCode = c.sortCode;
        r.source = c.source;
        r.today = kLogbookElementsToday;
        r.limit = element.isEmpty() ? 0 : c.limit;
        return r;
    }
    // "id description" of each listed row.
    std::optional<QStringList> listed(const LogbookListRequest& r)
    {
        QStringList rows;
        const auto count = ListLogbookEntries(r, [&rows](const QList<LogbookGridRow>& batch) {
            for (const LogbookGridRow& row : batch)
                rows << QString::number(row.logId) + QLatin1Char(' ') + row.description;
        });
        if (!count)
            return std::nullopt;
        return rows;
    }
    // The whole text of each entry of the source.
    QHash<qint32, QString> texts(LogSource source)
    {
        const bool live = source == LogSource::Current;
        QHash<qint32, QString> result;
        for (const QString& row :
             QueryRows(db(), QStringLiteral("SELECT LogID, NoteField FROM ") +
                                 (live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch"))))
            result.insert(row.section(QLatin1Char('|'), 0, 0).toInt(), row.section(QLatin1Char('|'), 1));
        for (const QString& row :
             QueryRows(db(), QStringLiteral("SELECT LogID, NoteField FROM ") +
                                 (live ? QStringLiteral("LogText") : QStringLiteral("LogTextArch")) +
                                 QStringLiteral(" ORDER BY LogID, Sequence")))
            result[row.section(QLatin1Char('|'), 0, 0).toInt()] += row.section(QLatin1Char('|'), 1);
        return result;
    }

    // The rows of the search as the list without an element gives them, kept where the entry's
    // text holds the element, letter case counting, and cut at the limit.
    QStringList textTestRows(LogbookListRequest r)
    {
        const QString element = r.query.element;
        const int limit = r.limit;
        r.query.element.clear();
        r.limit = 0;
        const QHash<qint32, QString> whole = texts(r.source);
        QStringList expected;
        for (const QString& row : listed(r).value_or(QStringList{})) {
            const QString text = whole.value(row.section(QLatin1Char(' '), 0, 0).toInt());
            if (text.contains(element, Qt::CaseSensitive) && (limit == 0 || expected.size() < limit))
                expected << row.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                                FindDataElement(text, element).value;
        }
        return expected;
    }

    qint32 m_member = 0;
    qint32 m_administrator = 0;
};

// The rows of the search as the list without an element gives them, kept where the entry's text
// holds the element, letter case counting, and cut at the limit: what the search listed before
// the elements were kept.
TEST_P(ElementSearchTest, ListsWhatTheTextTestListsInEveryOrderAndRight)
{
    const QList<const char*> elements = {"Party Size", "Vessel", "Time", "Departure Time", "party size", "Size 1"};
    QList<ElementCase> cases;
    for (const bool member : {false, true}) {
        for (const char* element : elements) {
            for (const int limit : {1, 40, 0}) {
                for (const int sortCode : {2, 0, 12})
                    cases << ElementCase{element, member, limit, sortCode, LogSource::Current, {}};
                cases << ElementCase{element, member, limit, 2, LogSource::Archive, {}};
                cases << ElementCase{element, member, limit, 2, LogSource::Current, QStringLiteral("Dining")};
            }
        }
    }
    const QHash<qint32, QString> live = texts(LogSource::Current);
    const QHash<qint32, QString> archive = texts(LogSource::Archive);
    for (const ElementCase& c : cases) {
        actAs(c.member);
        const QString element = QLatin1String(c.element);
        const auto all = listed(request(c, QString()));
        ASSERT_TRUE(all);
        QStringList expected;
        for (const QString& row : *all) {
            const qint32 id = row.section(QLatin1Char(' '), 0, 0).toInt();
            const QString text = (c.source == LogSource::Current ? live : archive).value(id);
            if (text.contains(element, Qt::CaseSensitive) && (c.limit == 0 || expected.size() < c.limit))
                expected << QString::number(id) + QLatin1Char(' ') + FindDataElement(text, element).value;
        }
        EXPECT_EQ(ElementLines(listed(request(c, element)).value_or(QStringList{QStringLiteral("(failed)")})),
                  ElementLines(expected))
            << c.element << (c.member ? " member" : " administrator") << " limit " << c.limit << " sort " << c.sortCode
            << (c.source == LogSource::Archive ? " archive " : " live ") << c.category.toStdString();
    }
    // The cases cover lists that are empty and lists that fill a screen through either way.
    actAs(true);
    EXPECT_EQ(listed(request({"Vessel", true, 40, 2, LogSource::Current, QStringLiteral("Dining")},
                             QStringLiteral("Vessel"))),
              QStringList());
}

// A first screen in an order led by the reference date reads the element's entries in that order
// through the kept elements, within the search's reference dates: the rows are those of the text
// test, after dates and times moved on their entries, for a screen of one row and of more rows than some
// days hold.
TEST_P(ElementSearchTest, ListsWhatTheTextTestListsWithinReferenceDates)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ReferDate = ? WHERE LogID % 3 = 0"),
                          {QStringLiteral("2026/05/06")}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LogbookArch SET ReferDate = ? WHERE LogID % 4 = 0"),
                          {QStringLiteral("2026/05/26")}));
    // Times moved within their dates, some emptied: entries of one date change places.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ReferTime = ? WHERE LogID % 4 = 1"),
                          {QStringLiteral("07:30")}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ReferTime = NULL WHERE LogID % 7 = 2")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LogbookArch SET ReferTime = ? WHERE LogID % 3 = 1"),
                          {QStringLiteral("23:00")}));
    {
        // Written here in bulk, the dates go to the elements as a shift of every date takes them.
        Transaction transaction(db());
        QSqlError error;
        ASSERT_TRUE(CopyLogbookElementDates(transaction, &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    QList<LogbookQuery> queries(4);
    queries[1].where(Field::ReferDate, Match::Between, QStringLiteral("2026/05/05"), QStringLiteral("2026/05/20"));
    queries[2].where(Field::ReferDate, Match::AtMost, QStringLiteral("2026/05/10"));
    queries[3].where(Field::ReferDate, Match::Equal, QStringLiteral("2026/05/06"));
    queries[3].status = LogbookQuery::Status::Open;
    for (const bool member : {false, true}) {
        actAs(member);
        for (const LogbookQuery& query : queries) {
            for (const char* element : {"Party Size", "Time"}) {
                for (const int sortCode : {2, 6, 7, 11, 12}) {
                    for (const int limit : {1, 40}) {
                        for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
                            LogbookListRequest r =
                                request({element, member, limit, sortCode, source, {}}, QLatin1String(element));
                            r.query.conditions = query.conditions;
                            r.query.status = query.status;
                            EXPECT_EQ(ElementLines(listed(r).value_or(QStringList{QStringLiteral("(failed)")})),
                                      ElementLines(textTestRows(r)))
                                << element << (member ? " member" : " administrator") << " limit " << limit << " sort "
                                << sortCode << (source == LogSource::Archive ? " archive " : " live ")
                                << query.conditions.size();
                        }
                    }
                }
            }
        }
    }
}

TEST_P(ElementSearchTest, ARepeatedElementSearchIsOneRoundTrip)
{
    actAs(true);
    const LogbookListRequest r =
        request({"Party Size", true, 40, 2, LogSource::Current, {}}, QStringLiteral("Party Size"));
    ASSERT_TRUE(listed(r));
    RoundTrips trips(db());
    const auto rows = listed(r);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 40);
    EXPECT_EQ(trips.count(), 1);
}

// The start-up window's texts, in order.
class RecordedProgress : public UpdateProgress
{
public:
    void open() override {}
    void setProcess(const QString& text) override { texts << text; }
    void setStatus(const QString& text) override { texts << text; }
    void close() override {}
    QStringList texts;
};

// A database of the level before keeps its elements' labels as case-insensitive text: its start
// makes them exact text, their indexes made again and the window telling it, and every search lists
// what it listed before.
TEST_P(ElementSearchTest, LabelsOfTheLevelBeforeBecomeExactWithTheSameAnswers)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite keeps its labels' text";
    markSchemaChanged();
    for (const char* table : {"LogElement", "LogElementArch"})
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE ") + QLatin1String(table) +
                                        QStringLiteral(" ALTER COLUMN Element TYPE citext, ALTER COLUMN ReferDate "
                                                       "TYPE citext, ALTER COLUMN ReferTime TYPE citext")));
    const QString shape = QStringLiteral(
        "SELECT C.relname || ' ' || A.attname || ' ' || format_type(A.atttypid, A.atttypmod) || ' ' || "
        "COALESCE(L.collname, '-') FROM pg_attribute A JOIN pg_class C ON C.oid = A.attrelid LEFT JOIN pg_collation L "
        "ON L.oid = A.attcollation AND A.attcollation <> 100 WHERE C.relname IN ('logelement', 'logelementarch') AND "
        "C.relnamespace = CAST(current_schema() AS regnamespace) AND A.attnum > 0 AND A.attname <> 'logid' AND NOT "
        "A.attisdropped ORDER BY 1");
    // The shape of each element table's columns, the category always citext.
    auto shapeOf = [](const char* element, const char* date) {
        QStringList rows;
        for (const char* table : {"logelement", "logelementarch"})
            for (const auto& [column, type] : {std::pair{"element", element}, std::pair{"entrytype", "citext -"},
                                               std::pair{"referdate", date}, std::pair{"refertime", date}})
                rows << QLatin1String(table) + QLatin1Char(' ') + QLatin1String(column) + QLatin1Char(' ') +
                            QLatin1String(type);
        rows.sort();
        return rows;
    };
    ASSERT_EQ(QueryRows(db(), shape), shapeOf("citext -", "citext -"));
    const QString indexes = QStringLiteral(
        "SELECT tablename || ' ' || indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename IN "
        "('logelement', 'logelementarch') ORDER BY 1");
    const QStringList indexesBefore = QueryRows(db(), indexes);
    ASSERT_EQ(indexesBefore.size(), 5);

    QList<ElementCase> cases;
    for (const bool member : {false, true}) {
        for (const char* element : {"Party Size", "party size", "Vessel"}) {
            for (const int limit : {1, 0}) {
                for (const LogSource source : {LogSource::Current, LogSource::Archive})
                    cases << ElementCase{element, member, limit, 2, source, {}};
                cases << ElementCase{element, member, limit, 12, LogSource::Current, QStringLiteral("Dining")};
            }
        }
    }
    auto answers = [&] {
        QList<QStringList> lists;
        for (const ElementCase& c : cases) {
            actAs(c.member);
            lists << listed(request(c, QLatin1String(c.element))).value_or(QStringList{QStringLiteral("(failed)")});
        }
        return lists;
    };
    const QList<QStringList> before = answers();

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81061")));
    RecordedProgress progress;
    SetUpdateProgress(&progress);
    GlobalValuesPass pass;
    QSqlDatabase database = db();
    const bool climbed = RunUpdateLadder(database, 81061, pass);
    SetUpdateProgress(nullptr);
    ASSERT_TRUE(climbed) << pass.description.toStdString();
    EXPECT_EQ(QueryRows(db(), shape), shapeOf("text C", "text C"));
    EXPECT_EQ(QueryRows(db(), indexes), indexesBefore);
    for (const char* text : {"Indexing LogBook entries", "Indexing LogBook Archive entries"})
        EXPECT_TRUE(progress.texts.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(std::any_of(progress.texts.cbegin(), progress.texts.cend(),
                            [](const QString& text) { return text.endsWith(QLatin1String("elements (2 of 2)")); }))
        << progress.texts.join(QLatin1Char('\n')).toStdString();
    expectElementsKept("the change of the labels");
    const QList<QStringList> after = answers();
    for (qsizetype i = 0; i < cases.size(); ++i)
        EXPECT_EQ(after.at(i), before.at(i)) << cases.at(i).element << " case " << i;
    EXPECT_FALSE(before.at(0).isEmpty());

    // A start that finds the labels exact has nothing to do.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81061")));
    progress.texts.clear();
    SetUpdateProgress(&progress);
    EXPECT_TRUE(RunUpdateLadder(database, 81061, pass));
    SetUpdateProgress(nullptr);
    EXPECT_TRUE(LadderSteps(progress.texts).isEmpty()) << progress.texts.join(QLatin1Char('\n')).toStdString();
}

// ----- Two programs at once -----

const char* const kLogbookElementsRaceDatabase = "QUORVEL_ELEMENTS_RACE_DATABASE";
const char* const kLogbookElementsRaceFolder = "QUORVEL_ELEMENTS_RACE_FOLDER";
const char* const kLogbookElementsRaceTag = "QUORVEL_ELEMENTS_RACE_TAG";
constexpr int kRaceRounds = 8;

// Program A stores entries holding a label while program B adds that label to a design.
TEST(LogbookElementsRaceProgram, StoresEntriesOrAddsTheirLabel)
{
    if (qEnvironmentVariableIsEmpty(kLogbookElementsRaceDatabase))
        GTEST_SKIP() << "runs only as a program of the elements race";
    ScriptedPrompt prompt; // any box fails this program
    const QString tag = qEnvironmentVariable(kLogbookElementsRaceTag);
    QString error;
    ASSERT_TRUE(Db::open(qEnvironmentVariable(kLogbookElementsRaceDatabase), Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kLogbookElementsRaceFolder), round, tag));
        const QString label = QStringLiteral("Deck %1").arg(round);
        if (tag == QLatin1String("A")) {
            for (int i = 0; i < 3; ++i) {
                LogbookEntry entry;
                entry.entryType = QStringLiteral("Boat");
                entry.text = DEElementLine(label, QString::number(i));
                ASSERT_GT(InsertLogBook(entry, CardInput::none(), kLogbookElementsStamp), 0);
            }
        } else {
            ASSERT_TRUE(Sql::exec(
                Db::main(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (1, ?, ?)"),
                {round, label}));
        }
    }
    Db::close(Db::kMain);
}

TEST_P(LogbookElementsTest, EntriesStoredWhileTheirLabelIsAddedElsewhereAreKept)
{
    addCategory(QStringLiteral("Boat"), {QStringLiteral("Vessel")});
    RunTwoRacePrograms(QStringLiteral("LogbookElementsRaceProgram.*"), kLogbookElementsRaceDatabase, gConnectString, kLogbookElementsRaceFolder,
                       TestScratchFolder(QStringLiteral("elements-race")), kLogbookElementsRaceTag);
    EXPECT_EQ(labels().size(), kRaceRounds + 1);
    expectElementsKept("the race");
    EXPECT_EQ(CheckElements(db(), false).kept.size(), kRaceRounds * 3);
}

QUORVEL_DB_TEST_SUITE(LogbookElementsTest);
QUORVEL_DB_TEST_SUITE(ElementSearchTest);

} // namespace
