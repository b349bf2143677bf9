#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <vector>

// Several bound statements sent to PostgreSQL in one message and run as one transaction: the
// server runs them in order, each with a fresh view of what other workstations committed (as in
// a transaction of separate statements), and commits them together or, when one fails, none of
// them. A save that would otherwise wait on the network once per statement waits once.
// Statements use "?" placeholders, as everywhere else; values bind as Sql::bindable binds them.
// Each statement is prepared on the connection the first time it goes (in the same message) and
// kept while the connection is open, as KeptStatements keeps the driver's.
namespace PgPipeline {

struct Statement
{
    QString sql;
    QVariantList values;
};

struct Outcome
{
    qint64 rowsAffected = 0;
    // Each row's values as text (SQL NULL as a null QVariant).
    QList<QVariantList> rows;
};

// Whether statements can go to the connection at once now: a PostgreSQL connection that is open
// and idle, outside any transaction of the caller's.
bool available(const QSqlDatabase& db);

// Runs the statements; false, with the failure in 'error' and nothing stored, when one failed.
// Counted as one statement by Sql::statementCount (one round trip); the KeptStatements watcher
// sees each statement.
bool run(const QSqlDatabase& db, const QList<Statement>& statements, QList<Outcome>& outcomes, QSqlError& error);

// The server process serving the connection: a session's mark, which changes when the
// connection is opened again. 0 for a connection that is not an open PostgreSQL one.
qint64 session(const QSqlDatabase& db);

// Forgets the statements prepared on the connection (Db::close).
void release(const QString& connectionName);

// "?" placeholders as "$1", "$2" ..., outside quoted text.
QString numbered(const QString& sql);

// Bound values as libpq takes them, the server taking each one's type from where it stands: each
// as UTF-8 text (Sql::bindable's value), a null pointer for SQL NULL; the texts live as long as this.
struct TextValues
{
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
};
TextValues textValues(const QVariantList& values);

} // namespace PgPipeline
