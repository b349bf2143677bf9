#pragma once

#include <QtGlobal>

// The embedded engine writes every page of a commit to its write-ahead log in two system calls,
// the frame's head and then the page: some sixty for a save of a new entry, at several
// microseconds each, more than the engine's own work on the save. This layer lies under the engine
// as its default file system and gathers a log's appends in memory, handing them to the system in
// a few writes when the commit's last frame is complete, before the engine syncs the log or reads
// it back, and before any connection lets go of a lock of the log's index, by which other
// connections learn of a commit or may start to write. A log's writes then reach the system in the
// same order and before the same moments as without it, so a killed program, a full disk and
// another program reading the log see what they saw before.
//
// Two more runs of small calls are gathered the same way. A statement journal (the copy of every
// page a statement of many rows changes, two writes a page) is read back only when its statement
// fails, and is deleted unread with its transaction. And a transaction larger than the page cache
// puts pages in the log early and writes over them as it changes them again; its commit then reads
// every frame from the first so written and writes its head anew, since each head's checksum
// covers those before it. The layer reads those frames ahead in runs and keeps the new heads over
// them until the next other use of the log.
namespace SqliteLogWrites {

// Lays the layer under the engine, once; the connections opened after it use it. False when the
// engine's library or its functions are not found, the engine's own file system then serving.
bool install();

// For tests: the appends the engine asked of the logs and statement journals so far, the writes
// the layer handed to the system for them, the files opened for statement journals (the copies of
// the pages a statement changes, kept while it could still abort midway), and the frames' heads a
// commit wrote anew over frames read ahead.
struct Counts
{
    qint64 appends = 0;
    qint64 systemWrites = 0;
    qint64 statementJournals = 0;
    qint64 headsRewritten = 0;
};
Counts counts();

// For tests, before the engine's first use: every statement journal goes to a file at once, rather
// than only past the 64 KiB the engine keeps in memory, so that counts() sees each.
bool keepStatementJournalsInFiles();

} // namespace SqliteLogWrites
