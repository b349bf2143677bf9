// Whatever the maintenance console runs, the logbook's data-entry elements are right afterwards:
// the database notes the entries and labels a typed change writes, whatever the statement's form,
// and those are indexed anew before the change is kept. A table of statements, each on a logbook of
// its own, is followed by the whole check of the elements and by element searches compared with the
// same searches made through the texts, on both engines.
#include <options/ConsoleStore.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "StaffLogon.h"

#include <common/LogbookElements.h>
#include <logbook/LogbookList.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// One row of the fixed logbook. The note goes into the entry's own row and the continuation into a
// text row with Sequence 1. The two are joined with nothing between them, so entry 3 reads "Table
// by the window at Time 20:30" and holds the label Time, though neither piece does on its own.
struct Entry
{
    qint32 logId;
    const char* category;
    const char* note;
    // A null pointer writes no text row at all. Entry 5 has none, so the case that inserts LogID 5
    // with Sequence 1 adds its first continuation.
    const char* continuation; // nullptr: none
};
// Labels found in the note, in the continuation, and across the two.
const Entry kLive[] = {
    {1, "Dining", "Party Size 4, Time 19:00", nullptr},
    {2, "Boat", "Vessel Aurora", "Departure Time 08:00"},
    {3, "Dining", "Table by the window at Ti", "me 20:30"},
    {4, "Boat", "Two guests", " Vessel Breeze"},
    {5, "Dining", "No panel at all", nullptr},
};
// The archive's LogIDs differ from the live ones, so an entry listed from the wrong half shows up
// in the comparison at once.
const Entry kArchived[] = {
    {11, "Boat", "Vessel Sea Spray", nullptr},
    {12, "Dining", "Party Size 2", " Time 20:00"},
};
// One label lies inside another: "Departure Time" contains "Time". A search for Time therefore has
// to give entry 2 as well, whose continuation is "Departure Time 08:00", because the comparison
// through the texts looks for the bare characters.
const QStringList kLabels{QStringLiteral("Party Size"), QStringLiteral("Time"), QStringLiteral("Vessel"),
                          QStringLiteral("Departure Time")};

class ConsoleElementsTest : public DbTest
{
protected:
    // The base class comes first because the statements below need its database. The user's
    // profile is then read from the row of the same concierge; a missing row or a failed query
    // leaves it empty instead of stopping the test.
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("console-elements"));
        gConciergeName = QStringLiteral("Support Desk");
        StoreLogonFlags(true, gRestricted);
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET AllLogs = 1 WHERE ConciergeID = ?"), {gConciergeID}));
        gUserProfile =
            Sql::scalar(db(), QStringLiteral("SELECT UserProfile FROM Zedodidur WHERE ConciergeID = ?"), {gConciergeID})
                .value_or(QVariant())
                .toString();
        // Between them the two categories' panels carry the four labels of kLabels, and neither
        // shares a label with the other. Refiling entry 1 from Dining to Boat thus puts it under a
        // panel that has neither Party Size nor Time.
        AddCategoryWithPanel(db(), QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
        AddCategoryWithPanel(db(), QStringLiteral("Boat"),
                             {QStringLiteral("Vessel"), QStringLiteral("Departure Time")});
    }
    // The globals set for the logon are cleared before the base class takes its part down, so the
    // next test does not start with this one's folder or user.
    void TearDown() override
    {
        gNetworkPath.clear();
        gSession.clearLogon();
        DbTest::TearDown();
    }

    // A failed assertion leaves only this helper, not its caller. Code that must not go on after a
    // failed statement has to ask HasFatalFailure itself, as the loop over the cases does.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlError error;
        ASSERT_TRUE(Sql::exec(db(), sql, values, &error)) << sql.toStdString() << ": " << error.text().toStdString();
    }

    // The logbook every case starts from, its elements kept as the writers keep them.
    void seed()
    {
        // All the cases of one engine share a database, so everything a case may have changed is
        // emptied first, the labels included: one case deletes Vessel and another adds Aurora.
        for (const char* table :
             {"LogElement", "LogElementArch", "LogText", "LogTextArch", "Logbook", "LogbookArch", "LogElementLabel"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        for (const QString& label : kLabels)
            exec(QStringLiteral("INSERT INTO LogElementLabel (Label) VALUES (?)"), {label});
        for (const bool archived : {false, true}) {
            const QString entries = archived ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
            const QString texts = archived ? QStringLiteral("LogTextArch") : QStringLiteral("LogText");
            // The LogIDs are collected during the inserts and indexed together afterwards, once
            // the notes and continuations they are built from are in place.
            QList<qint32> ids;
            for (const Entry& entry : archived ? QList<Entry>(std::begin(kArchived), std::end(kArchived))
                                               : QList<Entry>(std::begin(kLive), std::end(kLive))) {
                exec(QStringLiteral("INSERT INTO ") + entries +
                         QStringLiteral(" (LogID, EntryType, LastName, ReferDate, ReferTime, NoteField) VALUES (?, ?, "
                                        "'Guest', '2026/05/04', '19:00', ?)"),
                     {entry.logId, QLatin1String(entry.category), QLatin1String(entry.note)});
                if (entry.continuation)
                    exec(QStringLiteral("INSERT INTO ") + texts +
                             QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, 1, ?)"),
                         {entry.logId, QLatin1String(entry.continuation)});
                ids << entry.logId;
            }
            // Each half is indexed in a transaction of its own, opened after its rows are written.
            // Without the commit the elements would be missing at the start of a case, and the
            // console would be judged on a logbook that was already wrong.
            Transaction transaction(db());
            QSqlError error;
            ASSERT_TRUE(IndexLogbookEntries(transaction, archived ? ElementEntries::Archive : ElementEntries::Live, ids,
                                            &error))
                << error.text().toStdString();
            ASSERT_TRUE(transaction.commit());
        }
    }

    // The LogIDs a list of the main window gives, with the element or without it.
    QList<qint32> listed(LogSource source, const QString& element)
    {
        LogbookListRequest request;
        // An empty element sets no condition, which is how listedByText gets its full list to
        // choose from.
        request.query.element = element;
        request.source = source;
        QList<qint32> ids;
        // The rows arrive in batches, so the callback adds to the list and never replaces it.
        const auto count = ListLogbookEntries(request, [&ids](const QList<LogbookGridRow>& batch) {
            for (const LogbookGridRow& row : batch)
                ids << row.logId;
        });
        // This is an expectation, not an assertion, because an assertion returns without a value
        // and cannot stand in a function that gives a list.
        EXPECT_TRUE(count.has_value());
        // Sorting takes the list's own order out of the comparison; only which entries are found
        // counts.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The same list made through the texts: the entries listed without the element whose whole text
    // (the note and its continuation rows) holds it, letter case counting.
    QList<qint32> listedByText(LogSource source, const QString& element)
    {
        const bool live = source == LogSource::Current;
        QHash<qint32, QString> whole;
        QSqlQuery notes = Sql::run(db(), QStringLiteral("SELECT LogID, NoteField FROM ") +
                                             (live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch")));
        while (notes.next())
            whole.insert(notes.value(0).toInt(), notes.value(1).toString());
        QSqlQuery pieces = Sql::run(db(), QStringLiteral("SELECT LogID, NoteField FROM ") +
                                              (live ? QStringLiteral("LogText") : QStringLiteral("LogTextArch")) +
                                              QStringLiteral(" ORDER BY LogID, Sequence"));
        // The pieces are appended in Sequence order, since a label may run from one into the next.
        // A piece whose LogID has no note starts a text of its own here, but it is not reported,
        // as the loop below asks only for listed entries.
        while (pieces.next())
            whole[pieces.value(0).toInt()] += pieces.value(1).toString();
        QList<qint32> ids;
        // Starting from the list without an element gives both searches the same entries to choose
        // from, so a difference can come only from the element. The sorted order carries over to
        // the result.
        for (const qint32 id : listed(source, QString())) {
            if (whole.value(id).contains(element, Qt::CaseSensitive))
                ids << id;
        }
        return ids;
    }

    // Triggers the console's watch left behind: none, on either engine.
    qint64 watchTriggersLeft()
    {
        // SQLite is asked for every temporary trigger of the connection, PostgreSQL for triggers
        // whose name begins with "watch". A query that fails gives -1, which is not the expected 0
        // either, so it cannot pass for a tidy database.
        const QString sql = backend() == Backend::Sqlite
                                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'trigger'")
                                : QStringLiteral("SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE 'watch%'");
        return Sql::scalar(db(), sql).value_or(-1).toLongLong();
    }
};

TEST_P(ConsoleElementsTest, WhateverTheConsoleRunsTheElementsAreRightAfterwards)
{
    // The engine decides the schema's name, the spelling of the quoted table and which expectation
    // applies. PostgreSQL folds unquoted names to lower case, so there the quoted form must be
    // "logtext"; SQLite ignores letter case even in quotes.
    const bool sqlite = backend() == Backend::Sqlite;
    const QString schema =
        sqlite ? QStringLiteral("main") : Sql::scalar(db(), QStringLiteral("SELECT current_schema()"))->toString();
    // The two flags say whether the change is expected to be reported as done on each engine. They
    // do not say whether the elements are checked: that happens for every row, so a refused
    // statement must leave them right too.
    const struct
    {
        const char* label;
        QString sql;
        bool runsOnSqlite;
        bool runsOnPostgres;
    } cases[] = {
        {"every text row", QStringLiteral("DELETE FROM LogText"), true, true},
        {"every text row, with its semicolon", QStringLiteral("DELETE FROM LogText;"), true, true},
        {"the table named with its schema",
         QStringLiteral("UPDATE ") + schema + QStringLiteral(".LogText SET NoteField = 'Vessel Coral' WHERE LogID = 2"),
         true, true},
        {"after a comment line",
         QStringLiteral("-- the party grew\nUPDATE LogText SET NoteField = 'Party Size 12' WHERE LogID = 2"), true,
         true},
        {"entries given other LogIDs", QStringLiteral("UPDATE Logbook SET LogID = LogID + 5000000 WHERE LogID < 3"),
         true, true},
        {"the table's name quoted",
         QStringLiteral("UPDATE ") + (sqlite ? QStringLiteral("\"LogText\"") : QStringLiteral("\"logtext\"")) +
             QStringLiteral(" SET NoteField = NoteField || ' Vessel'"),
         true, true},
        {"a common table expression",
         QStringLiteral("WITH boats AS (SELECT LogID FROM Logbook WHERE EntryType = 'Boat') DELETE FROM LogText "
                        "WHERE LogID IN (SELECT LogID FROM boats)"),
         true, true},
        {"a continuation row added",
         QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (5, 1, ' Party Size 3')"), true, true},
        {"an entry filed under another category",
         QStringLiteral("UPDATE Logbook SET EntryType = 'Boat' WHERE LogID = 1"), true, true},
        {"an entry deleted", QStringLiteral("DELETE FROM Logbook WHERE LogID = 4"), true, true},
        {"the archive's notes", QStringLiteral("UPDATE LogbookArch SET NoteField = 'Time 21:00'"), true, true},
        {"a column the elements leave alone", QStringLiteral("UPDATE Logbook SET LastName = 'Moved'"), true, true},
        {"the live elements emptied", QStringLiteral("DELETE FROM LogElement"), true, true},
        {"an element made up",
         QStringLiteral("INSERT INTO LogElement (Element, EntryType, LogID, ReferDate, ReferTime) VALUES ('Vessel', "
                        "'Dining', 5, '2026/05/04', '19:00')"),
         true, true},
        {"a kept label taken out", QStringLiteral("DELETE FROM LogElementLabel WHERE Label = 'Vessel'"), true, true},
        {"a label kept by hand", QStringLiteral("INSERT INTO LogElementLabel (Label) VALUES ('Aurora')"), true, true},
        // SQLite runs one statement at a time and knows no TRUNCATE: those are refused there whole.
        {"two statements",
         QStringLiteral("UPDATE LogText SET NoteField = 'Time 07:00'; DELETE FROM Logbook WHERE LogID = 1"), false,
         true},
        {"a table emptied at once", QStringLiteral("TRUNCATE LogText"), false, true},
        // A change that ends the console's transaction itself is kept unasked and told so.
        {"a change with its own COMMIT",
         QStringLiteral("UPDATE LogText SET NoteField = 'Vessel Mist' WHERE LogID = 2; COMMIT"), false, false},
        {"a COMMIT alone", QStringLiteral("COMMIT"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        seed();
        // A seed that failed halfway would make every later comparison meaningless, so the whole
        // test ends here.
        if (HasFatalFailure())
            return;
        ConsoleStore::Failure failure;
        // The question before the change is kept is answered yes each time. The result is negative
        // for a failure, while zero still counts as done, for a statement may run without
        // reporting rows.
        const int rows = ConsoleStore::Change(
            db(), c.sql, [](int) { return true; }, &failure);
        EXPECT_EQ(rows >= 0, sqlite ? c.runsOnSqlite : c.runsOnPostgres) << failure.description.toStdString();
        if (rows < 0)
            EXPECT_FALSE(failure.description.isEmpty());
        // Both halves are checked whichever table the statement named, so a live change that
        // disturbs the archive's elements is caught as well.
        for (const bool archive : {false, true}) {
            const ElementCheck check = CheckElements(db(), archive);
            EXPECT_EQ(ElementLines(check.kept), ElementLines(check.expected)) << (archive ? "archive" : "live");
        }
        for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
            // After every text row is deleted, for example, the live search for Vessel must give
            // only entry 2 and the one for Time only entry 1, since entry 3 keeps just "Ti".
            // Aurora is no kept label except in the case that adds it, yet its search must agree
            // with the texts as well.
            for (const QString& label : {QStringLiteral("Vessel"), QStringLiteral("Time"), QStringLiteral("Aurora")})
                EXPECT_EQ(listed(source, label), listedByText(source, label))
                    << label.toStdString() << (source == LogSource::Archive ? " archived" : " live");
        }
        EXPECT_EQ(watchTriggersLeft(), 0);
    }
    // The cases changed something the elements stand for.
    seed();
    ConsoleStore::Failure failure;
    // This time the question is answered no, which has to come back as -1, like a failure.
    ASSERT_EQ(ConsoleStore::Change(
                  db(), QStringLiteral("DELETE FROM LogText"), [](int) { return false; }, &failure),
              -1);
    // Entry 4 has its Vessel in the continuation alone. Had the deletion or its indexing stayed,
    // the list would be just entry 2.
    EXPECT_EQ(listed(LogSource::Current, QStringLiteral("Vessel")), (QList<qint32>{2, 4}))
        << "a change not confirmed is undone with its indexing";
}

QUORVEL_DB_TEST_SUITE(ConsoleElementsTest);

} // namespace
