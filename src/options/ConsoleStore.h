#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The data side of the support console: the catalogue's tables and columns, running a typed
// statement, deleting the rows a check found and the check of entries both live and archived.
// Every statement it runs is written to the activity log with the user, card numbers masked.
namespace ConsoleStore {

struct Failure
{
    int number = 0;
    QString description;
};

// The user tables of the connection, sorted by name without regard to case; system tables and
// views left out.
QStringList Tables(const QSqlDatabase& db);
// The columns of one table of that list, in their order; empty for a name it does not hold.
QStringList Columns(const QSqlDatabase& db, const QString& table);
// The catalogue's spelling of a table and of its columns named without regard to case; empty
// texts for names the catalogue does not hold.
QString CatalogueTable(const QSqlDatabase& db, const QString& table);
QString CatalogueColumn(const QSqlDatabase& db, const QString& table, const QString& column);

struct Rows
{
    QStringList columns;
    QList<QVariantList> values;
};

// Runs a statement that returns rows, as typed, and gives them; a statement that returns none is
// undone and refused, since only "Update Query" changes data.
bool Select(const QSqlDatabase& db, const QString& sql, Rows* rows, Failure* failure);

// Asked with the number of rows a change would touch, before it is kept; false undoes it.
using Confirm = std::function<bool(int rows)>;

// Runs a typed change in one transaction; kept only when 'confirm' agrees. Whatever it writes of the
// logbook's entries, texts, elements or kept labels is indexed anew before the question
// (common/LogbookWritesWatch.h). The rows it touched, -1 when it was undone (refused or failed) or
// ended the transaction itself (a COMMIT of its own: what it kept is indexed, and the failure says so).
int Change(const QSqlDatabase& db, const QString& sql, const Confirm& confirm, Failure* failure);

// Deletes the rows whose 'column' of 'table' holds one of the keys, the keys bound, in one
// transaction kept only when 'confirm' agrees with the number of rows. Names the catalogue does
// not hold are refused. The rows deleted per key (-1 for all when undone).
QList<int> DeleteKeys(const QSqlDatabase& db, const QString& table, const QString& column, const QList<qint64>& keys,
                      const Confirm& confirm, Failure* failure);

// Live logbook entries whose LogID is also archived, found in one join, each with whether the
// live row equals its archived copy in every column the two tables share.
struct ArchivedEntry
{
    qint64 logId = 0;
    bool sameAsArchive = false;
};
bool FindArchivedLiveEntries(const QSqlDatabase& db, QList<ArchivedEntry>* entries, Failure* failure);
// Deletes each listed live entry with its continuation text, but only while it still equals its
// archived copy; one transaction kept only when 'confirm' agrees. The ids deleted.
QList<qint64> DeleteArchivedLiveEntries(const QSqlDatabase& db, const QList<qint64>& logIds, const Confirm& confirm,
                                        Failure* failure);

} // namespace ConsoleStore
