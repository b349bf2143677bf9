#pragma once

#include <platform/db/Schema.h>

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>
#include <optional>

class Dialect;
class Transaction;

// The data-entry elements the logbook entries hold, kept beside them so that the Logbook's element
// search finds its entries through an index rather than by rebuilding the whole text of every
// entry it passes.
//
// LogElementLabel holds every panel label a design (DEDesign) has had, once whatever its letter
// case; a label is never taken out. LogElement (live entries) and LogElementArch (archived ones)
// hold, for each such label, each entry whose whole text (its NoteField followed by its
// continuation pieces) contains the label, letter case counting, with the entry's category and
// reference date and time: the very test of the element search, and the list's usual order. Of two
// labels that differ only in letter case the first kept is indexed; the other is searched as
// before, through the texts.
//
// Every program's writer of entries keeps them in its own transaction, with the work its write
// needs: a save indexes its one entry in a statement (on SQLite with the labels it found in the
// text as stored), a batch (an import, a group's entry set, a design's rewrite) its entries in a
// statement per few hundred, a move to the archive moves their rows, a purge or a category's new
// name changes them in one statement. A design's label new to the designs is kept, and every entry
// holding it indexed, by the database itself (a trigger); on PostgreSQL when its transaction
// commits, after every entry it rewrote, holding the element tables so that entry writes at that
// moment are indexed by whichever of the two comes second.
//
// The search asks whether an element is a kept label (LogbookElementLabelledSql) and then finds
// its entries by the label and the category, or reads them in reference date order.

inline const QString kLogElementLabel = QStringLiteral("LogElementLabel");
inline const QString kLogElement = QStringLiteral("LogElement");
inline const QString kLogElementArch = QStringLiteral("LogElementArch");

// The live entries (Logbook, LogText, LogElement) or the archived ones (LogbookArch, LogTextArch,
// LogElementArch).
enum class ElementEntries { Live, Archive };

// The three tables, declared with the logbook's own.
QList<Schema::Table> LogbookElementTables();

// The whole text of the entry row 'entry' (an alias of Logbook or LogbookArch) as one text
// expression: its NoteField and the pieces of 'texts' (LogText or LogTextArch) in order.
// Fixed names.
QString LogbookWholeTextSql(const Dialect& dialect, const QString& entry, const QString& texts);

// Creates what keeps a new design label's elements (triggers, and on PostgreSQL their function)
// where missing, takes away what kept every entry's elements in an earlier version (a trigger per
// entry and text row), and keeps the labels of a database without entries. Runs inside the schema
// transaction.
bool KeepLogbookElements(QSqlDatabase& db, QString* error);

// ----- What every writer of entries runs in its transaction -----

// The statement that indexes the one entry whose LogID is bound (a new entry, or one whose stale
// elements LogbookEntryStaleElementsSql took out; an element kept already stays): kept prepared by
// a save.
// 'alsoWhen', a fixed condition on the entry's row ("AND ..."), may follow its LogID.
QString LogbookEntryIndexSql(const Dialect& dialect, ElementEntries entries, const QString& alsoWhen = {});
// The statement that takes out the elements of the one entry whose LogID is bound.
QString LogbookEntryElementsDropSql(ElementEntries entries);
// For an entry saved again: the statement that takes out those of its elements its stored row and
// continuation rows no longer give as they are, before LogbookEntryIndexSql puts in those missing:
// a save that leaves its labels, category and dates as they were writes no element. Binds the
// LogID and 'alsoWhen''s values, twice.
QString LogbookEntryStaleElementsSql(const Dialect& dialect, ElementEntries entries, const QString& alsoWhen = {});

// On SQLite a writer finds the labels itself, in one pass over each whole text as stored, rather
// than have the database test every label against the text put together again (a tenth of a
// millisecond an entry): a save (LogbookWriter::indexEntry) and a batch (IndexLogbookEntries,
// IndexNewLogbookEntries) read their entries' whole texts back (LogbookEntriesWholeTextSql, each
// row an entry's LogID, text, category, date and time, a condition on "T" to follow). The labels
// are those kept as the transaction reads them once it holds the file: LogbookElementLabelsSql
// gives them as one text, LogbookLabelFinderOf a finder of them. On PostgreSQL a label another
// workstation adds between that read and the write would be missed, so there the statements find
// them; only a batch of new entries finds them itself, once it holds the lock a new label's
// indexing waits for (IndexNewLogbookEntries).
QString LogbookEntriesWholeTextSql(const Dialect& dialect, ElementEntries entries);
QString LogbookElementLabelsSql(const Dialect& dialect);
class LogbookLabelFinder
{
public:
    explicit LogbookLabelFinder(const QStringList& labels = {});
    // The labels 'body' contains, in the order given.
    QStringList within(const QString& body) const;

private:
    QStringList m_labels;
    QHash<char16_t, QList<qsizetype>> m_byFirst;
    QList<qsizetype> m_everywhere;
};
// The finder of the labels LogbookElementLabelsSql gave as 'kept': made again only when they
// changed, and good until the next call on the thread.
const LogbookLabelFinder& LogbookLabelFinderOf(const QString& kept);
// The labels a writer found in its entries' texts, as LogID and label pairs bound as one text
// (JSON) to the statements below (SQLite's), which turn them into the entries' element rows.
class LogbookFoundElements
{
public:
    void add(qint32 logId, const QStringList& labels);
    bool isEmpty() const { return m_pairs.isEmpty(); }
    QString text() const;

private:
    QJsonArray m_pairs;
};
// Puts in the elements found (binds their text), in the order of the label-led indexes; 'fresh'
// for entries written in this transaction, which hold none yet, so without a test for a clash.
QString LogbookFoundIndexSql(ElementEntries entries, bool fresh = false);
// For an entry saved again: takes out those of its elements the ones found no longer hold, as
// LogbookEntryStaleElementsSql does (binds the found elements' text, then the LogID).
QString LogbookFoundStaleSql(const Dialect& dialect, ElementEntries entries);

// Indexes the entries anew from their stored rows, their old elements taken out first: after a
// write of several entries' texts or categories. A statement or two per 500 entries.
bool IndexLogbookEntries(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                         QSqlError* error);
// Indexes the entries 'logIds', written now and holding no elements yet: a batch of new entries
// written in bulk. Their texts are read once and their elements sent in one statement (SQLite) or
// one stream of rows (PostgreSQL). Entries of others between the ids are left alone.
bool IndexNewLogbookEntries(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                            QSqlError* error);
// Takes out the elements of entries about to be deleted (or deleted).
bool DropLogbookElements(Transaction& transaction, ElementEntries entries, const QList<qint32>& logIds,
                         QSqlError* error);
// Takes out the archived elements from LogID 'first' to 'last' whose entries the archive no longer
// holds: one statement, run after a purge deleted that range's old entries.
bool DropOrphanArchivedLogbookElements(Transaction& transaction, qint32 first, qint32 last, QSqlError* error);
// Moves the elements of live entries copied to the archive to the archive's, before the live
// entries are deleted: their rows are copied, not found again.
bool ArchiveLogbookElements(Transaction& transaction, const QList<qint32>& logIds, QSqlError* error);
// Files the elements of every entry filed under the category 'oldName' under 'newName', as the
// entries' own rename does.
bool RefileLogbookElements(Transaction& transaction, const QString& newName, const QString& oldName,
                           QSqlError* error);
// Copies each live and archived entry's reference date and time to its elements where they
// differ: after a write of many entries' dates (a shift of every date).
bool CopyLogbookElementDates(Transaction& transaction, QSqlError* error);

// Takes out every live and archived element of the label (letter case counting) and, while it is a
// kept label, finds it again in every entry: after a change of the kept labels themselves.
bool IndexLogbookLabel(Transaction& transaction, const QString& label, QSqlError* error);

// ----- Filling the elements of a database written before they were kept -----

// What a long fill tells as it goes: the work under way and how far it is, at least every few
// tenths of a second; the receiver may run the window's events meanwhile.
using ElementFillProgress = std::function<void(const QString& process, const QString& status)>;

// Keeps every label of the designs and indexes every live and archived entry anew, set-based in
// slices of entries whose count it tells, the element tables' indexes made after their rows: for a
// database whose entries were written before the elements were kept. Runs in the caller's
// transaction; on PostgreSQL it waits for other workstations' entry writes in progress and holds
// theirs back until it commits.
bool FillLogbookElements(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error);

// The statements a person would type for the same fill at a database's own shell: the labels
// kept, then per table its rows in one INSERT ... SELECT and its indexes made after them. For the
// upgrade benchmark's side-by-side figure.
QStringList LogbookElementFillStatements(const Dialect& dialect);

// Gives the elements of every live and archived entry its reference date and time, for a
// database whose elements were kept before they carried them: 'column' is "ReferDate" or
// "ReferTime"; 'dropIndexes' names indexes of the level before that the new ones replace. Runs in
// the caller's transaction as FillLogbookElements does, telling its progress likewise.
bool FillLogbookElementColumn(const QSqlDatabase& db, const QString& column, const QStringList& dropIndexes,
                              const ElementFillProgress& progress, QSqlError* error);

// Makes the element tables' label, date and time exact text (Dialect::exactTextType) where an earlier
// level kept them as case-insensitive text, their indexes made again after: on PostgreSQL, in the
// caller's transaction, telling its progress as FillLogbookElements does. Nothing to do on SQLite.
bool MakeLogbookElementKeysExact(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error);

// The index of 'elements' (kLogElement or kLogElementArch) that gives an element's entries by
// reference date and time: an element search in an order led by the date reads through it, backwards
// for the newest first, each date's entries sorted by the key after the date as they come.
QString LogbookElementOrderIndex(const QString& elements);
// The index of the elements of 'entries' led by their entry's LogID: a plain one of the live
// elements, and the archive's key (its label and category after the LogID).
QString LogbookElementLogIdIndex(ElementEntries entries);
// The element indexes of earlier levels, which the indexes declared now serve: one for each other
// order led by the date (newest first, and by date and id), and the archive's key led by the label
// with its index by LogID. A database of such a level drops them.
QStringList LogbookElementIndexesSuperseded();
// Makes the archive's key led by the entry where an earlier level kept the one led by the label,
// in the caller's transaction, telling its progress as FillLogbookElements does.
bool KeyArchivedLogbookElementsByEntry(const QSqlDatabase& db, const ElementFillProgress& progress, QSqlError* error);

// A condition that holds when the bound element ("?") is a kept label, letter case counting.
QString LogbookElementLabelledSql(const Dialect& dialect);
