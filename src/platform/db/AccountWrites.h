#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

// The account a save writes for, asked where the write happens. A save the desk reaches by a
// question rather than by its own Save button (the question asked as a window, page or entry
// holding typing is closed, cleared or left) runs inside a Checked scope: each statement that
// changes rows through the database layer (Sql, KeptStatements, PgPipeline, BulkRows,
// WatchedStatement), and each store that keeps desk typing in a file, first asks whether whoever is
// logged on may still write. An account switched off, made read-only or removed since the window
// opened is refused: the statement does not run and fails, nothing is stored, the refusal is shown
// once and the window keeps what was typed.
namespace AccountWrites {

// What the refusal says where the window's own Save did not say it first.
inline const QString kRefusal = QStringLiteral("You are not authorized to save these changes.");

// Whether whoever is logged on may write now, read from the account as stored; the rights test of
// the logon sets it (UserRights). Without one every write goes ahead.
void setCheck(std::function<bool()> mayWrite);

// Open while a save reached by a question runs; scopes may nest. The account is asked at the first
// write inside the outermost scope, and its answer holds until that scope ends.
class Checked
{
public:
    Checked();
    ~Checked();
    Checked(const Checked&) = delete;
    Checked& operator=(const Checked&) = delete;
};

// Whether a scope is open now.
bool checking();

// Whether the statement changes rows or the shape of the database (anything but a query, a
// transaction's own statements and settings).
bool writes(const QString& sql);

// For a store that writes elsewhere than the database: true when a scope is open and the account
// may not write, after the refusal was shown (once a scope).
bool refused();

// For Transaction: the thread's last open transaction has ended, and a refusal met inside it is
// shown now.
void transactionsEnded();

// For the database layer: true when the statement writes and is refused; the query then holds
// the refusal's failure (a statement that fails on every engine was run in its place).
bool refusedOn(QSqlQuery& query, const QString& sql);

// The failure a refused statement leaves, for paths that hand a QSqlError back.
QSqlError refusalError();

// Whether a failure is the refusal of this layer.
bool isRefusal(const QSqlError& error);

} // namespace AccountWrites
