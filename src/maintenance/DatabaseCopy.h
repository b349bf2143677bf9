#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A site's whole database copied into an empty one, of the other engine or the same: the embedded
// file into PostgreSQL when a second workstation comes, or a PostgreSQL database into a file for a
// test copy. Every table of the schema catalogue with every row as it is stored (ids, row versions,
// the logbook's element index and card cipher text, whose keys stay in the workstations' site.ini),
// each identity continued past the last id its table gave, the indexes made after the rows, the
// schema level kept. The source is only read, in one snapshot; the target is written in one
// transaction, so a copy stopped or killed part-way leaves it empty, ready for the copy again.
// Before the commit every table's count and checksum in the target are compared with the source's.

struct CopyRequest
{
    QString source; // connection strings
    QString target;
    // Asked when the source holds tables or columns (as "Table.Column") the catalogue does not
    // declare, which the copy leaves out: true goes on without them.
    std::function<bool(const QStringList& unknown)> copyWithout;
};

// Where the copy is: what it does now, and how far ('done' of 'total', of rows, indexes or tables).
struct CopyProgress
{
    QString step;
    qint64 done = 0;
    qint64 total = 0;
    QString unit; // what is counted, where the step text does not say ("rows")
};
// Called at every new step and every tenth of a second or so within one, on the copying thread:
// a window shows it and answers its events there. It must not use either database.
using CopyTick = std::function<void(const CopyProgress&)>;

// One table's rows in the source and in the target, as counted and summed at the end.
struct TableCheck
{
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    QString sourceSum;
    QString targetSum;
    bool same() const { return sourceRows == targetRows && sourceSum == targetSum; }
};

struct CopyOutcome
{
    enum class Result {
        Copied,    // committed: every table's count and checksum agree
        Refused,   // nothing was done: 'message' says why (a target that is not empty, a source of another level)
        Failed,    // stopped by an error, nothing kept in the target: 'message' names it
        Different, // the check found a table that differs: nothing kept; 'checks' shows it
    };
    Result result = Result::Failed;
    QString message;
    QList<TableCheck> checks;
    qint64 rows = 0; // rows copied
    qint64 milliseconds = 0;
};

CopyOutcome CopyDatabase(const CopyRequest& request, const CopyTick& tick);

// The database a connection string names, for messages: the file, or the server's database
// without the credentials.
QString DatabaseShownName(const QString& connectString);
