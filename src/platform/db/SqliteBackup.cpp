#include "SqliteBackup.h"

#include "Sql.h"
#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

#include <QSqlDriver>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Pages copied between two ticks: a few MiB, a few hundredths of a second.
constexpr int kPagesPerPiece = 1024;
// How long a piece waits for a lock another program holds before it is tried again.
constexpr unsigned long kBusyWaitMs = 20;

struct SqliteBackupCalls
{
    decltype(&::sqlite3_backup_init) init = nullptr;
    decltype(&::sqlite3_backup_step) step = nullptr;
    decltype(&::sqlite3_backup_finish) finish = nullptr;
    decltype(&::sqlite3_backup_remaining) remaining = nullptr;
    decltype(&::sqlite3_backup_pagecount) pageCount = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_errstr) errstr = nullptr;
    bool found = false;
};

const SqliteBackupCalls& backupCalls()
{
    static const SqliteBackupCalls calls = [] {
        SystemLibrary& library = SqliteLibrary();
        SqliteBackupCalls found;
        library.resolve(found.init, "sqlite3_backup_init");
        library.resolve(found.step, "sqlite3_backup_step");
        library.resolve(found.finish, "sqlite3_backup_finish");
        library.resolve(found.remaining, "sqlite3_backup_remaining");
        library.resolve(found.pageCount, "sqlite3_backup_pagecount");
        library.resolve(found.errmsg, "sqlite3_errmsg");
        library.resolve(found.errstr, "sqlite3_errstr");
        found.found = library.loaded();
        return found;
    }();
    return calls;
}

sqlite3* backupHandleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError backupFailure(const QString& text, int code = 0)
{
    return QSqlError(QString(), text, QSqlError::StatementError, code ? QString::number(code) : QString());
}

} // namespace

namespace SqliteBackup {

bool copy(const QSqlDatabase& from, const QSqlDatabase& into, const std::function<void(qint64, qint64)>& tick,
          QSqlError* error)
{
    const SqliteBackupCalls& calls = backupCalls();
    sqlite3* source = backupHandleOf(from);
    sqlite3* target = backupHandleOf(into);
    if (!calls.found || !source || !target) {
        *error = backupFailure(QStringLiteral("The embedded database's backup cannot be reached."));
        return false;
    }
    // The read transaction that holds the moment copied: without it each piece would read the
    // database as it then stands, and the engine would begin again at every save of another program.
    QSqlError begun;
    if (!Sql::exec(from, QStringLiteral("BEGIN"), {}, &begun) ||
        !Sql::scalar(from, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {}, &begun)) {
        Sql::exec(from, QStringLiteral("ROLLBACK"));
        *error = begun;
        return false;
    }
    sqlite3_backup* backup = calls.init(target, "main", source, "main");
    if (!backup) {
        *error = backupFailure(QString::fromUtf8(calls.errmsg(target)));
        Sql::exec(from, QStringLiteral("ROLLBACK"));
        return false;
    }
    int code = SQLITE_OK;
    while (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        code = calls.step(backup, kPagesPerPiece);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            QThread::msleep(kBusyWaitMs);
        if (tick) {
            const qint64 total = calls.pageCount(backup);
            tick(total - calls.remaining(backup), total);
        }
    }
    calls.finish(backup);
    Sql::exec(from, QStringLiteral("ROLLBACK"));
    if (code == SQLITE_DONE)
        return true;
    *error = backupFailure(
        QString::fromUtf8(calls.errstr(code)) + QStringLiteral(": ") + QString::fromUtf8(calls.errmsg(target)), code);
    return false;
}

} // namespace SqliteBackup
