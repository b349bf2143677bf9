#include "Transaction.h"

#include "AccountWrites.h"
#include "Dialect.h"
#include "LostConnection.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "SqliteLibrary.h"
#include "WatchedStatement.h"
#include "WriteWait.h"

#include <platform/SystemLibrary.h>

#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

struct sqlite3;

namespace {

// SQLite's answer whether a connection is outside any transaction, from the library Qt's driver loaded.
using SqliteGetAutocommit = int (*)(sqlite3*);
SqliteGetAutocommit sqliteGetAutocommit()
{
    static const SqliteGetAutocommit function = [] {
        SqliteGetAutocommit found = nullptr;
        SqliteLibrary().resolve(found, "sqlite3_get_autocommit");
        return found;
    }();
    return function;
}

thread_local int t_open = 0;

// Once the engine has ended a transaction too: what waited for the thread's last one to end.
void endedOnEngine()
{
    if (t_open == 0)
        AccountWrites::transactionsEnded();
}

std::function<bool()>& beforeCommit()
{
    static std::function<bool()> hook;
    return hook;
}

std::function<void()>& afterCommit()
{
    static std::function<void()> hook;
    return hook;
}

// The driver's failure, which callers read as the connection's (QSqlDatabase::lastError) once a
// transaction could not begin: the BEGIN ran as a statement of its own, whose failure the driver
// would not know.
struct DriverAccess : QSqlDriver
{
    static void setError(QSqlDriver* driver, const QSqlError& error)
    {
        (driver->*(&DriverAccess::setLastError))(error);
    }
};

} // namespace

Transaction::Transaction(QSqlDatabase db) : Transaction(std::move(db), QString()) {}

Transaction::Transaction(QSqlDatabase db, const QString& lockName) : m_db(std::move(db))
{
    // A connection the server dropped while idle is opened again first; a BEGIN that finds it gone
    // is sent once more on a new one, as nothing of the change has run yet.
    LostConnection::reviveIfDropped(m_db.driver());
    QSqlError error;
    m_active =
        begin(lockName, &error) || (LostConnection::revivedAfter(m_db.driver(), error) && begin(lockName, &error));
    if (m_active) {
        ++t_open;
        LostConnection::transactionBegun(m_db.driver());
        WriteWait::transactionBegun();
    } else if (error.isValid()) {
        DriverAccess::setError(m_db.driver(), WriteWait::told(error));
    }
}

bool Transaction::begin(const QString& lockName, QSqlError* error)
{
    if (Dialect::of(m_db).engine() == Dialect::Engine::Sqlite) {
        // Every transaction starts as the writer, waiting for another program's write at BEGIN
        // (WriteWait): one that read first would find, at its first write, that another program
        // wrote since its read and fail at once, as waiting could never help it. On SQLite one lock
        // covers the whole file, so it also serves every named lock.
        return WriteWait::beginWriting(m_db, error);
    }
    if (!m_db.transaction()) {
        LostConnection::explainRefusal(m_db);
        *error = m_db.lastError();
        return false;
    }
    if (lockName.isEmpty() || lockNamed(lockName, error))
        return true;
    m_db.rollback();
    return false;
}

bool Transaction::lockNamed(const QString& lockName, QSqlError* error)
{
    QSqlQuery lock(m_db);
    // A named lock serialises whole runs of one kind of change (an upgrade step, a date shift),
    // which may last minutes: it is waited for as long as it takes, and the transaction's waits for
    // rows after it give up as the session's do (lock_timeout, WriteWait). One statement: the
    // session's setting is kept, lifted for the lock and put back once it is held.
    lock.prepare(QStringLiteral(
        "SELECT pg_advisory_xact_lock(hashtext(current_schema() || ':' || ?)), set_config('lock_timeout', kept, true) "
        "FROM (SELECT current_setting('lock_timeout') AS kept, set_config('lock_timeout', '0', true) AS lifted) AS "
        "session"));
    lock.addBindValue(lockName);
    if (lock.exec())
        return true;
    *error = lock.lastError();
    return false;
}

bool Transaction::heldByEngine() const
{
    if (!m_active)
        return false;
    if (pg_conn* connection = PgConnectionOf(m_db)) {
        const PGTransactionStatusType status = pq().PQtransactionStatus(connection);
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
    }
    const QVariant handle = m_db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !sqliteGetAutocommit())
        return m_db.isOpen();
    return sqliteGetAutocommit()(*static_cast<sqlite3* const*>(handle.constData())) == 0;
}

bool Transaction::lock(const QString& lockName, QSqlError* error)
{
    QSqlError failure(QString(), QStringLiteral("The transaction has ended."), QSqlError::TransactionError);
    if (m_active && (Dialect::of(m_db).engine() == Dialect::Engine::Sqlite || lockNamed(lockName, &failure)))
        return true;
    if (error)
        *error = failure;
    return false;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    return commit(std::function<void()>());
}

bool Transaction::commit(const std::function<void()>& tick, QSqlError* error)
{
    if (!m_active)
        return false;
    if (beforeCommit() && !beforeCommit()()) {
        rollback();
        return false;
    }
    end();
    if (tick ? !WatchedStatement::commit(m_db, tick, error) : !m_db.commit()) {
        if (error && !tick)
            *error = m_db.lastError();
        // SQLite may keep the transaction open after a refused COMMIT (a full disk, a busy file):
        // it is undone, so that the connection's next work does not run inside it. The server
        // ends a transaction whose COMMIT failed itself.
        if (Dialect::of(m_db).engine() == Dialect::Engine::Sqlite)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        endedOnEngine();
        return false;
    }
    endedOnEngine();
    if (afterCommit())
        afterCommit()();
    return true;
}

void Transaction::setBeforeCommit(std::function<bool()> hook)
{
    beforeCommit() = std::move(hook);
}

void Transaction::setAfterCommit(std::function<void()> hook)
{
    afterCommit() = std::move(hook);
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    end();
    m_db.rollback();
    endedOnEngine();
}


int Transaction::openOnThisThread()
{
    return t_open;
}

void Transaction::end()
{
    m_active = false;
    t_open = std::max(0, t_open - 1);
    LostConnection::transactionEnded(m_db.driver());
    WriteWait::transactionEnded();
}
