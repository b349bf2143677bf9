#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

// Named Qt SQL connections opened from ADO-style connection strings (see ConnectionString).
namespace Db {

inline const QString kMain = QStringLiteral("gMainConnection");
inline const QString kCommon = QStringLiteral("gCommonConnection");
// The page cache every SQLite connection of the program sets as it opens (32 MiB rather than the
// engine's 2), for tools that run the same work at the engine's own shell.
inline const QString kSqlitePageCacheSql = QStringLiteral("PRAGMA cache_size = -32768");

// A look at a database before anything is written to it (its schema level, say): false, with the
// reason in 'error', refuses the open. An embedded database file that is already there is looked
// at opened read-only.
using BeforeWriting = std::function<bool(const QSqlDatabase& db, QString* error)>;
// What makes a connection just opened for writing ready for use (its schema and first rows, say):
// false, with the reason in 'error', fails the open.
using MakeReady = std::function<bool(QSqlDatabase& db, QString* error)>;

// Opens (or reopens) the named connection. On failure the connection is removed again
// and 'error' holds the reason; 'notOpen' tells a connection that was tried and did not
// open apart from a string that could not even be used or a database refused by 'check'.
// An embedded database file that is already there is first opened read-only and written only
// once its header, its schema and its length are whole and 'check' has passed. 'ready' then runs on
// the connection; its failure closes it again.
bool open(const QString& connectString, const QString& name, QString* error, bool* notOpen = nullptr,
          const BeforeWriting& check = {}, const MakeReady& ready = {});
void close(const QString& name);
bool isOpen(const QString& name);
// What lookAt found: a database that did not open (or is not there yet), one 'check' refused, or
// one that passed it.
enum class Look { NotOpened, Refused, Passed };
// Looks at a database as open() does before writing to it, on a connection of its own that is
// closed again: an embedded file read-only (a file not there is not made), a server database
// without making its schema. Nothing of either is written.
Look lookAt(const QString& connectString, const BeforeWriting& check, QString* error);
// Starts the read-only look that open() takes at an embedded database file that is already there
// (its header, schema and length, then 'check') on a thread of its own, so that it runs while the
// caller goes on with other work. open() of the same connection string and name, given the same
// 'check', then takes what the look found (whole, or the reason it was refused or did not open)
// instead of looking again, and opens the connection for writing on its own thread; close() of the
// name drops the look. Every open() and close() first waits for the look to end. Nothing is started
// for a server database or a file that is not there yet.
void lookAhead(const QString& connectString, const QString& name, const BeforeWriting& check);

QSqlDatabase main();
QSqlDatabase common();
// The connection of contact and event tables: common when 'useCommon' and it is open, else main.
QSqlDatabase mainOrCommon(bool useCommon);

// A connection of its own for one short task, closed and removed on destruction. A server
// connection let go of idle on the thread that runs the windows is kept open for the next task
// (a new one costs the server a process and its catalogue read afresh, many times a lookup's own
// time); the next task gets it only while its session lives.
class ScopedConnection
{
public:
    explicit ScopedConnection(const QString& connectString);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const;

private:
    QString m_name;
    QString m_connectString;
    QString m_error;
    bool m_open = false;
    // Whether the connection may be kept idle for the next task (a server's, on the window thread).
    bool m_keepable = false;
};

// Closes the server connections kept idle for scoped tasks: before a database's schema is made
// anew, which the statements they keep prepared would no longer fit.
void closeIdleConnections();

// The number shown in error boxes for a database error: the engine's own code when it
// is numeric, otherwise the generic provider failure number.
int errorNumber(const QSqlError& error);
inline constexpr int kProviderError = -2147467259;

} // namespace Db
