// Every writer of the rows the logbook's data-entry elements are found from (an entry's row, its
// continuation rows, live or archived) keeps the elements right in its own transaction: one case
// runs them all in turn, each followed by the whole check, on both engines. A scan of the sources
// makes sure no statement that writes those rows is left out of the run, or of the list of the
// others with the reason each leaves the elements as they are.
#include <common/Clock.h>
#include <common/LogbookElements.h>
#include <groups/GroupLogEntries.h>
#include <groups/GroupStore.h>
#include <logbook/ArchiveNotes.h>
#include <logbook/CategoryChanges.h>
#include <logbook/DEDesignSave.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookDelete.h>
#include <logbook/LogbookStore.h>
#include <options/ConsoleStore.h>
#include <options/DateShift.h>
#include <options/LogbookMaintenance.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "QueryRows.h"
#include "StaffLogon.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <functional>

namespace {

// The apostrophe in the name makes a writer that pastes it into its SQL text, instead of binding
// it, fail here: the quote would end the string early.
const SaveStamp kStamp{QStringLiteral("Ann O'Leary"), QStringLiteral("AO"), QDateTime(QDate(2026, 5, 4), QTime(9, 30))};

// The writers in the order the case runs them; the list of statements below names them.
const char* const kLiveSaves = "entries saved, with and without a card, then changed";
// No row of kListed carries this name, nor that of the purge of the logbook: the list gives each
// statement one writer, while the run may reach the same statement by several routes.
const char* const kTextRows = "continuation rows written and deleted on their own";
const char* const kGroupEntries = "a group's entry set";
const char* const kDesignRewrite = "a label renamed by the designer, the entries rewritten";
const char* const kCategoryRename = "a category renamed";
const char* const kArchived = "entries moved to the archive";
const char* const kArchiveNote = "a note added to an archived entry";
const char* const kLogbookPurge = "a year of the logbook moved to the archive by the purge";
const char* const kDateShift = "every date moved on";
const char* const kConsole = "the maintenance console's change, key delete and duplicate delete";
const char* const kDeleted = "an entry deleted";
const char* const kArchivePurge = "the archive purged";

// The fixture holds what the writers need around them (a fixed time, a logon, a scratch folder)
// and small helpers to save, read back and index entries. The clock, session and network path are
// shared by the whole process, so what SetUp puts there must be undone in TearDown.
class ElementWritersSweepTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fixed time keeps the run independent of the day it is made on. It lies after the dates
        // of the entries saved below, and the date shift later replaces it with a later one.
        Clock::setNow([] { return QDateTime(QDate(2026, 5, 20), QTime(9, 30)); });
        gNetworkPath = TestScratchFolder(QStringLiteral("element-writers"));
        gConciergeName = QStringLiteral("Support Profile");
        StoreLogonFlags(true, gRestricted);
        prompt.allowUnexpected();
    }
    void TearDown() override
    {
        // An empty function takes away the fixed time, whether it is the one from SetUp or the
        // later one set for the date shift, so that it does not reach the next test.
        Clock::setNow({});
        gSession.clearLogon();
        gNetworkPath.clear();
        DbTest::TearDown();
    }
    // Saves through InsertLogBook, so the entry's elements are that writer's work and not the
    // test's. Name and time are the same for each entry; the category, date, text and card are
    // what the cases vary.
    qint32 save(const QString& category, const QString& referDate, const QString& text,
                const CardInput& card = CardInput::none())
    {
        LogbookEntry entry;
        entry.entryType = category;
        entry.lastName = QStringLiteral("Guest");
        entry.referDate = referDate;
        entry.referTime = QStringLiteral("19:00");
        entry.text = text;
        const qint32 id = InsertLogBook(entry, card, kStamp);
        // An ASSERT cannot stand here, because it returns without a value and this function
        // returns the id. A failed save is therefore reported and its id still handed to the
        // caller.
        EXPECT_GT(id, 0);
        return id;
    }
    LogbookEntry stored(qint32 id)
    {
        // A change starts from the row as stored, so that fields the case does not touch keep
        // their values. An id that is not live gives a default entry instead of stopping here; the
        // ASSERT on the update that follows has to catch that.
        return GetTheLogEntry(id, LogSource::Current).value_or(LogbookEntry{});
    }
    // Indexes a live entry written here by a bare statement, as its writer would have.
    void indexLive(qint32 id)
    {
        // The indexing gets a transaction of its own because the bare statement before it has
        // already run. The commit is reached only when the indexing succeeded; a failed ASSERT
        // leaves this helper alone, not the writer that called it.
        Transaction transaction(db());
        QSqlError error;
        ASSERT_TRUE(IndexLogbookEntries(transaction, ElementEntries::Live, {id}, &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    QList<qint32> ids(const QString& sql)
    {
        QList<qint32> list;
        // Meant for a query of one integer column: toInt turns text that is not a whole number
        // into 0.
        for (const QString& row : QueryRows(db(), sql))
            list << row.toInt();
        return list;
    }
};

QString panel(const char* label, const char* value)
{
    return DEElementLine(QLatin1String(label), QLatin1String(value));
}

// A note long enough for continuation rows, with a label that only its continuation holds.
QString longNote(const char* label)
{
    // The label starts after 317 characters, the 300 of filler and the 17 of " asked about the ",
    // and moves further on when panel lines stand before the note. Shortening the first filler
    // could bring the label into the entry's own row, and the continuation rows would no longer be
    // what is tested.
    return QString(300, QLatin1Char('x')) + QStringLiteral(" asked about the ") + QLatin1String(label) +
           QStringLiteral(" plan. ") + QString(600, QLatin1Char('y'));
}

// The writers form one story and not separate cases: each works on the rows the ones before it
// left. An entry has to be archived before a note can be added to it, and that note supplies
// archived continuation rows for the console to delete. Moving or removing a writer can leave a
// later one with nothing to do.
TEST_P(ElementWritersSweepTest, EveryWriterOfEntriesKeepsTheirElements)
{
    const qint32 dining =
        AddCategoryWithPanel(db(), QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
    AddCategoryWithPanel(db(), QStringLiteral("Boat"), {QStringLiteral("Vessel"), QStringLiteral("Departure Time")});
    // The first writer fills these in and later ones read them. The lambdas capture by reference
    // for that reason: copies taken while the list is built would still hold 0.
    qint32 first = 0;
    qint32 carded = 0;
    qint32 older = 0;
    const QList<std::pair<const char*, std::function<void()>>> writers = {
        {kLiveSaves,
         [&] {
             // A Dining entry whose continuation names a label of the Boat panel, so the check
             // also covers text with another category's label.
             first = save(QStringLiteral("Dining"), QStringLiteral("2026/05/04"),
                          panel("Party Size", "4") + panel("Time", "19:00") + longNote("Vessel"));
             carded = save(QStringLiteral("Boat"), QStringLiteral("2025/02/01"), panel("Vessel", "Aurora"),
                           CardInput::of(QStringLiteral("4111111111111111")));
             // This date and the next entry's, 10 January and 10 February 2024, lie on either side
             // of 1 February 2024, the date the logbook purge is given later.
             older = save(QStringLiteral("Dining"), QStringLiteral("2024/01/10"), panel("Party Size", "2"));
             // Begins like the label "Departure Time" but runs on into the filler as "Departure
             // Tixxx", so the text holds the start of a label and never the whole of it.
             save(QStringLiteral("Boat"), QStringLiteral("2024/02/10"), QStringLiteral("Departure Ti") + longNote("x"));
             LogbookEntry changed = stored(first);
             // The labels change places: "Vessel" comes forward into a panel line and "Departure
             // Time" takes its place in the continuation. With the date moved as well, elements
             // left over from the first save would show as a difference.
             changed.text = panel("Vessel", "Breeze") + longNote("Departure Time");
             changed.referDate = QStringLiteral("2026/05/06");
             ASSERT_TRUE(UpdateLogBook(changed, CardInput::unchanged(), kStamp));
             LogbookEntry withCard = stored(carded);
             withCard.text = panel("Party Size", "9");
             // Changes category, text and card in one update. It also leaves the entry of 10
             // February 2024 as the one still under Boat, which the category rename further down
             // needs.
             withCard.entryType = QStringLiteral("Dining");
             ASSERT_TRUE(UpdateLogBook(withCard, CardInput::of(QStringLiteral("5500000000000004")), kStamp));
         }},
        {kTextRows,
         [&] {
             // Takes the continuation rows away and leaves the entry's own row, so a label held
             // only by the continuation, here "Departure Time", has to lose its element while the
             // panel line's stays.
             ASSERT_EQ(DeleteLogText(first), 0);
             // The opposite case: an entry saved with one short panel line gains a continuation
             // that brings in a new label.
             ASSERT_TRUE(InsertLogText(older, QStringLiteral(" and the Vessel ") + QString(300, QLatin1Char('z'))));
         }},
        {kGroupEntries,
         [&] {
             GroupRecord group;
             group.groupName = QStringLiteral("Medics");
             // A failed insert becomes 0, which the next check stops before any row is written for
             // a group that does not exist.
             const qint32 groupId = InsertGroup(group).value_or(0);
             ASSERT_GT(groupId, 0);
             // GroupLog is not one of the entry tables, so a bare insert is enough and leaves no
             // elements to put right. The second text column holds its label behind 250 characters
             // of filler, so both columns contribute text to look through.
             ASSERT_TRUE(Sql::exec(db(),
                                   QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, EntryType, ReferDate, "
                                                  "ReferTime, LogData1, LogData2) VALUES (?, 'Dinner', 'Dining', "
                                                  "'2026/05/08', '20:00', ?, ?)"),
                                   {groupId, panel("Party Size", "30"),
                                    QString(QString(250, QLatin1Char('v')) + QStringLiteral("Time 20:00"))}));
             ASSERT_EQ(CreateGroupLogEntries(groupId, {41, QStringLiteral("Jo"), QStringLiteral("Hara"), QString(),
                                                       QStringLiteral("2026/05/07")},
                                             kStamp)
                           .outcome,
                       GroupLogOutcome::Created);
         }},
        {kDesignRewrite,
         [&] {
             DEDesignRow party;
             party.row = 1;
             party.label = QStringLiteral("Guests");
             // A label that differs from the loaded one is the rename, here "Party Size" to
             // "Guests".
             party.loadedLabel = QStringLiteral("Party Size");
             party.contact2DE = QStringLiteral("0");
             // Copied from the first row and given equal labels, so the second element goes
             // through the same save without being renamed.
             DEDesignRow time = party;
             time.row = 2;
             time.label = time.loadedLabel = QStringLiteral("Time");
             ASSERT_EQ(UpdateDEDefinition(dining, {party, time}, {}, kStamp), 0);
         }},
        {kCategoryRename,
         [&] { ASSERT_TRUE(RenameCategory(QStringLiteral("Boat"), QStringLiteral("Launch"))); }},
        {kArchived, [&] { ASSERT_TRUE(ArchiveLogbookEntries({carded})); }},
        {kArchiveNote,
         [&] {
             // Works only on an entry already in the archive, which the writer before it saw to.
             // The text is over 900 characters, long enough to need continuation rows there.
             ASSERT_EQ(UpdateArchiveText(carded, panel("Vessel", "Aurora") + QStringLiteral(" Time ") + longNote("y")),
                       0);
         }},
        {kLogbookPurge, [&] { ASSERT_EQ(PurgeLogBook(QDate(2024, 2, 1), false), 0); }},
        {kDateShift,
         [&] {
             // Moves the clock four months on from the 20 May of SetUp before the shift is asked
             // for. It stays there for the writers that follow.
             Clock::setNow([] { return QDateTime(QDate(2026, 9, 20), QTime(9, 30)); });
             ASSERT_EQ(ShiftAllDates().outcome, DateShiftResult::Outcome::Shifted);
         }},
        {kConsole,
         [&] {
             ConsoleStore::Failure failure;
             // Agrees to whatever the console asks to have confirmed, whatever number it is given.
             const auto yes = [](int) { return true; };
             // The console takes a whole statement as text, so the id is written into it, with
             // lower-case keywords and a closing semicolon as someone might type them. The new
             // note has no panel line, only a label in running text, and exactly one row must
             // change.
             ASSERT_EQ(ConsoleStore::Change(db(),
                                            QStringLiteral("update logbook set NoteField = 'Vessel Sea Spray' where "
                                                           "LogID = ") +
                                                QString::number(first) + QStringLiteral(";"),
                                            yes, &failure),
                       1)
                 << failure.description.toStdString();
             // Zero rows is accepted here; only a negative result counts as failure.
             ASSERT_GE(ConsoleStore::Change(db(), QStringLiteral("DELETE FROM LogTextArch WHERE Sequence = 2"), yes,
                                            &failure),
                       0)
                 << failure.description.toStdString();
             // Which entries still have continuation rows depends on the writers before, so the id
             // is looked up at this point. The check for an empty list must come before first(),
             // which may not be called on one.
             const QList<qint32> texts = ids(QStringLiteral("SELECT DISTINCT LogID FROM LogText"));
             ASSERT_FALSE(texts.isEmpty());
             ASSERT_FALSE(ConsoleStore::DeleteKeys(db(), QStringLiteral("LogText"), QStringLiteral("LogID"),
                                                   {texts.first()}, yes, &failure)
                              .isEmpty())
                 << failure.description.toStdString();
             // A live entry the archive also holds, as an earlier version could leave it.
             const qint32 twin = ids(QStringLiteral("SELECT LogID FROM LogbookArch ORDER BY LogID")).first();
             // Every column the two tables share the same, as the console asks before it deletes.
             QStringList shared;
             const QSqlRecord archived = db().record(QStringLiteral("logbookarch"));
             const QSqlRecord live = db().record(QStringLiteral("logbook"));
             // Collects the columns found in both tables, in the live table's order. A column that
             // only one of them has would make the copy below fail.
             for (int i = 0; i < live.count(); ++i) {
                 if (archived.contains(live.fieldName(i)))
                     shared << live.fieldName(i);
             }
             // The same list names the target columns and the selected ones, so each value lands
             // in its own column even where the two tables order theirs differently. LogID is
             // copied too if both have it, which gives the live row the archived entry's id.
             const QString columns = shared.join(QStringLiteral(", "));
             QSqlError error;
             ASSERT_TRUE(Sql::exec(db(),
                                   QStringLiteral("INSERT INTO Logbook (") + columns + QStringLiteral(") SELECT ") +
                                       columns + QStringLiteral(" FROM LogbookArch WHERE LogID = ?"),
                                   {twin}, &error))
                 << error.text().toStdString();
             // The copy was made by plain SQL and has no live elements yet. They are added first
             // so that the delete under test has something to remove.
             indexLive(twin);
             ASSERT_EQ(ConsoleStore::DeleteArchivedLiveEntries(db(), {twin}, yes, &failure).size(), 1)
                 << failure.description.toStdString();
         }},
        {kDeleted, [&] { ASSERT_EQ(DeleteLogbookEntry(first).text(), QString()); }},
        {kArchivePurge, [&] { ASSERT_EQ(PurgeArchive(QDate(2026, 12, 1)), 0); }},
    };
    // Checking after each writer, and not once at the end, puts the writer's name on a difference
    // before later writers can cover it up.
    for (const auto& [name, write] : writers) {
        write();
        // Both sides are checked even when a writer touches one: a move to the archive has to take
        // elements from the live side and add them to the other.
        for (const bool archive : {false, true}) {
            // The kept elements are compared with the expected ones as lines, so a failure prints
            // the elements that differ. It does not stop the run, and the writers after it are
            // still checked.
            const ElementCheck check = CheckElements(db(), archive);
            EXPECT_EQ(ElementLines(check.kept), ElementLines(check.expected))
                << "after " << name << (archive ? " (archive)" : " (live)");
        }
        // An ASSERT inside a writer returns from its lambda only. Without this stop the next
        // writers would go on with ids still at 0 or rows never written. It comes after the
        // comparison, so the failed writer's elements are reported too.
        if (HasFatalFailure())
            return;
    }
    // Two empty lists also compare equal, so the run must end with elements on both sides for the
    // comparisons to mean anything.
    EXPECT_FALSE(CheckElements(db(), false).kept.isEmpty());
    EXPECT_FALSE(CheckElements(db(), true).kept.isEmpty());
}

// ---- the scan -------------------------------------------------------------------------------

const QStringList kEntryTables{QStringLiteral("Logbook"), QStringLiteral("LogbookArch"), QStringLiteral("LogText"),
                               QStringLiteral("LogTextArch")};
// The columns of an entry's row its elements are found from.
const QRegularExpression kElementColumns(QStringLiteral(R"(\b(NoteField|EntryType|ReferDate|ReferTime|LogID)\s*=)"),
                                         QRegularExpression::CaseInsensitiveOption);

// Every statement under src/ that writes an entry or text table, or a table its code names at run
// time ("VERB *"), as "file|VERB Table" (an UPDATE of an entry's row with its first column), read
// from the text constants; an UPDATE whose columns, all in one constant, leave the elements' own
// alone is not one.
QSet<QString> entryWrites()
{
    // The raw string needs its own delimiter because the pattern itself contains a closing bracket
    // followed by a quote, which would end a plain one. An escaped quote inside a constant does
    // not end the match.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    // Matches upper-case verbs only and takes the rest of the text as its third group, from which
    // the columns of an UPDATE are read.
    static const QRegularExpression write(QStringLiteral(R"(\b(INSERT INTO|UPDATE|DELETE FROM)\s+(\w+)(.*))"));
    // Matches a constant that is a verb and nothing more, such as "DELETE FROM ", where the code
    // adds the table's name afterwards.
    static const QRegularExpression builtTable(QStringLiteral(R"(^(INSERT INTO|UPDATE|DELETE FROM)\s*$)"));
    QSet<QString> found;
    // The closing slash is part of the root, so cutting the root's length from a path leaves a
    // name such as "logbook/LogbookDelete.cpp", the form kListed uses.
    const QString root = QString::fromUtf8(QUORVEL_SOURCE_DIR) + QStringLiteral("/src/");
    // Only .cpp files are read, so a statement that writes entries has to stand in one of them to
    // be found.
    QDirIterator files(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = path.mid(root.size());
        auto literals = literal.globalMatch(QString::fromUtf8(file.readAll()));
        while (literals.hasNext()) {
            const QString text = literals.next().captured(1);
            if (const auto built = builtTable.match(text); built.hasMatch()) {
                // The table cannot be known from the text, so the statement is reported whatever
                // it writes, and kListed has to say why it does no harm or who runs it.
                found.insert(name + QLatin1Char('|') + built.captured(1) + QStringLiteral(" *"));
                continue;
            }
            auto writes = write.globalMatch(text);
            while (writes.hasNext()) {
                const auto one = writes.next();
                const QString table = one.captured(2);
                // The table is recognised in either case, but the key keeps the spelling of the
                // source, and kListed must use that same spelling.
                if (!kEntryTables.contains(table, Qt::CaseInsensitive))
                    continue;
                QString key = one.captured(1) + QLatin1Char(' ') + table;
                const QString rest = one.captured(3);
                if (one.captured(1) == QLatin1String("UPDATE") && !table.startsWith(QLatin1String("LogText"))) {
                    // The condition is cut off before the columns are looked at, since nearly any
                    // "WHERE LogID = ?" would otherwise match. "UPDATE Logbook SET NoteField = ?
                    // WHERE LogID = ?" leaves " SET NoteField = ?", which matches, and becomes
                    // "UPDATE Logbook SET NoteField".
                    const qsizetype where = rest.indexOf(QLatin1String(" WHERE "));
                    const QString columns = where < 0 ? rest : rest.left(where);
                    // Left out only when the WHERE stands in the same constant, which shows that
                    // all the columns have been seen. Without it the list may go on in another
                    // constant, so the statement is kept.
                    if (where >= 0 && !kElementColumns.match(columns).hasMatch())
                        continue;
                    static const QRegularExpression firstColumn(QStringLiteral(R"(^\s*SET\s+(\w+))"));
                    // The first column tells apart several updates of one table in a file; it need
                    // not be one the elements are found from. When the constant ends right after
                    // SET, the key ends in "SET *".
                    const auto column = firstColumn.match(rest);
                    key += QStringLiteral(" SET ") + (column.hasMatch() ? column.captured(1) : QStringLiteral("*"));
                }
                // A set keeps one key for identical statements in a file, so a second one like it
                // needs no row of its own in kListed.
                found.insert(name + QLatin1Char('|') + key);
            }
        }
    }
    return found;
}

struct Listed
{
    const char* file;
    // Must equal the key entryWrites builds, character for character.
    const char* key;
    const char* writer; // the writer of the run that runs it, or why it leaves the elements alone
};

const char* const kElementsThemselves = "writes the elements themselves";
const char* const kElementLadder = "the schema ladder's conversions, before the step that indexes every entry";
const char* const kOrphans = "deletes text rows whose entry is gone, which no element stands for";
const char* const kBulk = "rows in bulk; the data generator, their one writer of entries, indexes each batch";
const char* const kNotEntries = "never given an entry or text table";

// The test compares file and key; the third column is for the reader and is not checked against
// the run. Whoever adds a row has to make sure the writer named really executes that statement.
const Listed kListed[] = {
    {"common/LogbookElements.cpp", "DELETE FROM *", kElementsThemselves},
    {"common/LogbookElements.cpp", "INSERT INTO *", kElementsThemselves},
    {"common/LogbookElements.cpp", "UPDATE *", kElementsThemselves},
    {"common/LogbookWritesWatch.cpp", "DELETE FROM *", "empties its own temporary tables"},
    {"common/LogbookWritesWatch.cpp", "UPDATE *", "names the event its triggers watch for"},
    {"common/modDatabaseOther.cpp", "UPDATE *", kNotEntries},
    {"groups/GroupLogEntries.cpp", "INSERT INTO Logbook", kGroupEntries},
    {"logbook/ArchiveNotes.cpp", "UPDATE LogbookArch SET NoteField", kArchiveNote},
    {"logbook/CategoryChanges.cpp", "UPDATE Logbook SET EntryType", kCategoryRename},
    {"logbook/CategoryChanges.cpp", "UPDATE LogbookArch SET EntryType", kCategoryRename},
    {"logbook/DEDesignSave.cpp", "UPDATE Logbook SET NoteField", kDesignRewrite},
    {"logbook/DEDesignSave.cpp", "UPDATE LogbookArch SET NoteField", kDesignRewrite},
    {"logbook/LogbookArchive.cpp", "DELETE FROM Logbook", kArchived},
    {"logbook/LogbookArchive.cpp", "DELETE FROM LogText", kArchived},
    {"logbook/LogbookArchive.cpp", "INSERT INTO LogTextArch", kArchived},
    {"logbook/LogbookArchive.cpp", "INSERT INTO LogbookArch", kArchived},
    {"logbook/LogbookDelete.cpp", "DELETE FROM LogText", kDeleted},
    {"logbook/LogbookDelete.cpp", "DELETE FROM Logbook", kDeleted},
    {"logbook/LogbookWriter.cpp", "DELETE FROM LogText", kLiveSaves},
    {"logbook/LogbookWriter.cpp", "DELETE FROM LogTextArch", kArchiveNote},
    {"logbook/LogbookWriter.cpp", "INSERT INTO LogText", kLiveSaves},
    {"logbook/LogbookWriter.cpp", "INSERT INTO LogTextArch", kArchiveNote},
    {"logbook/LogbookWriter.cpp", "INSERT INTO Logbook", kLiveSaves},
    {"logbook/LogbookWriter.cpp", "UPDATE Logbook SET *", kLiveSaves},
    {"options/ConsoleStore.cpp", "DELETE FROM *", kConsole},
    {"options/ConsoleStore.cpp", "DELETE FROM LogText", kConsole},
    {"options/ConsoleStore.cpp", "DELETE FROM Logbook", kConsole},
    {"options/DateShift.cpp", "UPDATE *", kDateShift},
    {"options/LogbookMaintenance.cpp", "DELETE FROM LogTextArch", kOrphans},
    {"options/LogbookMaintenance.cpp", "DELETE FROM LogbookArch", kArchivePurge},
    {"platform/db/BulkRows.cpp", "INSERT INTO *", kBulk},
    {"platform/db/Sql.cpp", "INSERT INTO *", "builds the statements of other writers (the entries' insert), run there"},
    {"platform/db/TableRows.cpp", "INSERT INTO *",
     "copies a whole database, the element tables with the entries' (the copy's check compares every table)"},
    {"startup/UpdateLadder.cpp", "UPDATE *", kElementLadder},
};

// Compares the two sets in both directions and needs no database, only the source tree.
TEST(ElementWritersSweepScan, EveryWriteOfAnEntryIsRunByTheSweepOrListedWithItsReason)
{
    const QSet<QString> found = entryWrites();
    // A wrong source folder would give an empty set and a failure for every row of the list; this
    // stops first with the real cause. The bound is deliberately loose, so adding or removing a
    // statement does not touch it.
    ASSERT_GT(found.size(), 10) << "the sources were not found";
    QSet<QString> listed;
    for (const Listed& one : kListed)
        listed.insert(QLatin1String(one.file) + QLatin1Char('|') + QLatin1String(one.key));
    for (const QString& id : found)
        EXPECT_TRUE(listed.contains(id)) << id.toStdString()
                                         << ": writes entries' rows without a writer of the sweep or a reason";
    // A row whose statement has gone must go too, or it would silently excuse the same statement
    // if it came back later for another purpose.
    for (const QString& id : std::as_const(listed))
        EXPECT_TRUE(found.contains(id)) << id.toStdString() << ": listed, but no longer in the sources";
}

} // namespace

// A TEST_P case runs only for the parameters its suite is instantiated with, which this line
// supplies; the scan is a plain TEST and does not depend on it.
QUORVEL_DB_TEST_SUITE(ElementWritersSweepTest);
