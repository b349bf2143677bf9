#include "WriteWait.h"

#include "Dialect.h"
#include "SqliteLibrary.h"

#include <platform/Prompt.h>
#include <platform/SystemLibrary.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

struct sqlite3;

namespace WriteWait {

namespace {

// How long one BEGIN tries before the wait's loop looks at the box and its Cancel again.
constexpr int kStepMs = 50;
// The pause between two batches of a long writer: a few of a waiting change's polls.
constexpr int kLetInMs = 5 * kPollMs;

using SqliteBusyHandler = int (*)(sqlite3*, int (*)(void*, int), void*);
SqliteBusyHandler sqliteBusyHandler()
{
    static const SqliteBusyHandler function = [] {
        SqliteBusyHandler found = nullptr;
        SqliteLibrary().resolve(found, "sqlite3_busy_handler");
        return found;
    }();
    return function;
}

std::atomic<int> g_limitMs = kGiveUpAfterMs;

// The engine calls the handler while a statement of the thread finds the file taken: 'count' is 0 at
// the first call of each wait. A statement waits kStatementLimitMs (or the shorter limit of a test),
// a BEGIN one step (StepLimit).
thread_local int t_stepLimitMs = 0;
thread_local QElapsedTimer t_waiting;

int onBusy(void*, int count)
{
    if (count == 0)
        t_waiting.start();
    const int limit = t_stepLimitMs > 0 ? t_stepLimitMs : std::min<int>(kStatementLimitMs, g_limitMs);
    if (t_waiting.elapsed() >= limit)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    return 1;
}

// A BEGIN tries for one step at a time.
class StepLimit
{
public:
    StepLimit() : m_previous(t_stepLimitMs) { t_stepLimitMs = kStepMs; }
    ~StepLimit() { t_stepLimitMs = m_previous; }
    StepLimit(const StepLimit&) = delete;
    StepLimit& operator=(const StepLimit&) = delete;

private:
    int m_previous;
};

// Transactions of this thread open now, and whether a wait of this thread shows its box already.
thread_local int t_open = 0;
thread_local bool t_showing = false;

bool onWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool isBusyCode(const QString& code)
{
    // SQLITE_BUSY and SQLITE_LOCKED with their extended codes (recovery, snapshot, timeout, shared
    // cache, virtual table); lock_not_available on the server.
    static const QStringList codes = {QStringLiteral("5"),   QStringLiteral("6"),    QStringLiteral("261"),
                                      QStringLiteral("517"), QStringLiteral("773"),  QStringLiteral("262"),
                                      QStringLiteral("518"), QStringLiteral("55P03")};
    return codes.contains(code);
}

} // namespace

QString busyMessage()
{
    return QStringLiteral("Another workstation is busy writing to the database, so nothing was stored. "
                          "Please try again.");
}

QString waitingMessage()
{
    return QStringLiteral("Another workstation is writing to the database. Waiting for it to finish...");
}

bool isBusy(const QSqlError& error)
{
    return error.isValid() && (isBusyCode(error.nativeErrorCode()) || error.databaseText() == busyMessage());
}

bool isBusyText(const QString& description)
{
    return description.contains(busyMessage()) || description.contains(QLatin1String("database is locked")) ||
           description.contains(QLatin1String("database table is locked")) ||
           description.contains(QLatin1String("lock timeout")) || description.contains(QLatin1String("55P03"));
}

QSqlError told(const QSqlError& error)
{
    if (!isBusy(error))
        return error;
    return QSqlError(QString(), busyMessage(), QSqlError::StatementError, error.nativeErrorCode());
}

void install(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !sqliteBusyHandler())
        return;
    sqliteBusyHandler()(*static_cast<sqlite3* const*>(handle.constData()), &onBusy, nullptr);
}

bool beginWriting(const QSqlDatabase& db, QSqlError* error)
{
    QElapsedTimer waited;
    waited.start();
    // A box while another change of this program holds its lock would keep that lock for as long as
    // the desk looks at it; a wait inside a wait (an event run meanwhile) shows none either.
    const bool mayShow = t_open == 0 && !t_showing && onWindowThread();
    const int limit = mayShow ? limitMs() : std::min(limitMs(), kStatementLimitMs);
    std::unique_ptr<Prompt::Waiting> box;
    bool cancelled = false;
    const StepLimit step;
    struct Showing
    {
        bool mine = false;
        ~Showing()
        {
            if (mine)
                t_showing = false;
        }
    } showing;
    for (;;) {
        QSqlQuery begin(db);
        if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return true;
        const QSqlError failure = begin.lastError();
        if (!isBusy(failure) || cancelled || waited.elapsed() >= limit) {
            *error = told(failure);
            return false;
        }
        if (!box && mayShow && waited.elapsed() >= kBoxAfterMs) {
            t_showing = showing.mine = true;
            box = Prompt::beginWait(waitingMessage(), [&cancelled] { cancelled = true; });
        }
        if (box) {
            box->progress(0, 0, waitingMessage());
            QCoreApplication::processEvents();
        }
    }
}

int limitMs()
{
    return g_limitMs;
}

void setLimitMs(int ms)
{
    g_limitMs = ms > 0 ? ms : kGiveUpAfterMs;
}

void transactionBegun()
{
    ++t_open;
}

void transactionEnded()
{
    t_open = std::max(0, t_open - 1);
}

void letOthersIn(const QSqlDatabase& db)
{
    if (Dialect::of(db).engine() == Dialect::Engine::Sqlite)
        std::this_thread::sleep_for(std::chrono::milliseconds(kLetInMs));
}

BatchPace::BatchPace(qint64 first, qint64 least, qint64 most)
    : m_size(std::clamp(first, least, most)), m_least(least), m_most(most)
{
}

void BatchPace::took(qint64 ms)
{
    // At most twice or half the last size at a step, so one slow batch (a checkpoint in its commit)
    // does not throw the pace far off.
    const qint64 aimed = ms <= 0 ? m_size * 2 : m_size * kBatchMs / ms;
    m_size = std::clamp(std::clamp(aimed, m_size / 2, m_size * 2), m_least, m_most);
}

} // namespace WriteWait
