#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

// Statements a store runs over and over, prepared once per connection and kept while it is
// open: on PostgreSQL a bound statement prepared afresh costs a round trip to prepare and one
// to let it go besides the one that runs it. Db::close lets a connection's statements go.
// The caller binds, runs, and reads the rows it needs; a query that returns rows is finished
// (QSqlQuery::finish) before it is handed out again, so it holds no lock in between.
namespace KeptStatements {

// The statement prepared on the connection; a statement that fails to prepare is not kept
// (the query's lastError() tells why, and the next call prepares it again).
QSqlQuery& get(const QSqlDatabase& db, const QString& sql);
// Binds the values in order and runs a kept statement that reads (options, look-ups), counted
// as Sql::statementCount counts the statements sent through Sql.
bool run(QSqlQuery& query, const QVariantList& values);
// Lets go of every statement kept for the connection.
void release(const QString& connectionName);
// Runs a kept statement with the values bound to it; the watcher, when set, sees each statement
// that ran with its values (the store benchmark replays a save's transaction from them).
bool exec(QSqlQuery& query);
using Watcher = std::function<void(const QString& sql, const QVariantList& values)>;
void setWatcher(Watcher watcher);
const Watcher& watcher();

} // namespace KeptStatements
