#include "BackgroundWork.h"

#include "DbBeside.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

#include <QCoreApplication>
#include <QSqlDriver>
#include <QVariant>

#include <map>
#include <thread>

struct sqlite3;

namespace {

// SQLite's own way to make a statement running on another thread give up at its next step; the
// library is the one Qt's driver has loaded.
using SqliteInterrupt = void (*)(sqlite3*);
SqliteInterrupt sqliteInterrupt()
{
    static const SqliteInterrupt interrupt = [] {
        SqliteInterrupt found = nullptr;
        SqliteLibrary().resolve(found, "sqlite3_interrupt");
        return found;
    }();
    return interrupt;
}

// An interrupt that comes while no statement runs is forgotten when the next one starts, so the
// work's connection also asks a progress handler every few thousand steps whether it was stopped.
using SqliteProgressHandler = void (*)(sqlite3*, int, int (*)(void*), void*);
SqliteProgressHandler sqliteProgressHandler()
{
    static const SqliteProgressHandler handler = [] {
        SqliteProgressHandler found = nullptr;
        SqliteLibrary().resolve(found, "sqlite3_progress_handler");
        return found;
    }();
    return handler;
}
constexpr int kStepsBetweenChecks = 4096;

// How often a stop is sent again while the works it stops still run: a cancel that reached the
// server or the engine between two statements is lost.
constexpr auto kStopAgainEvery = std::chrono::milliseconds(50);

} // namespace

struct BackgroundWork::State
{
    QString connectionName;
    std::atomic<bool> stopped = false;
    QString openError;
    // What stop() uses to reach the running statement, set by the work's thread while its
    // connection is open.
    std::mutex mutex;
    PGcancel* pgCancel = nullptr;
    sqlite3* sqlite = nullptr;

    static int stopAsked(void* state) { return static_cast<State*>(state)->stopped ? 1 : 0; }

    void interrupt()
    {
        std::lock_guard lock(mutex);
        if (pgCancel) {
            char reason[256];
            pq().PQcancel(pgCancel, reason, sizeof reason);
        }
        if (sqlite && sqliteInterrupt())
            sqliteInterrupt()(sqlite);
    }
};

namespace {

// The works running, by the connection whose database they reach.
struct Running
{
    std::mutex mutex;
    std::condition_variable ended;
    std::multimap<QString, std::weak_ptr<BackgroundWork::State>> states;
};
Running& works()
{
    static Running* const all = new Running; // threads may still end while statics go
    return *all;
}

std::atomic<int> g_readerCounter = 0;

// Stops the works of the connection named ('all': of every connection) and waits until they have
// ended, sending the stop again now and then. The caller holds the works' lock.
void stopAndWait(std::unique_lock<std::mutex>& lock, const QString& connectionName, bool all)
{
    const auto runs = [&] { return all ? !works().states.empty() : works().states.count(connectionName) > 0; };
    while (runs()) {
        for (const auto& [name, weak] : works().states) {
            if (!all && name != connectionName)
                continue;
            if (const auto state = weak.lock()) {
                state->stopped = true;
                state->interrupt();
            }
        }
        works().ended.wait_for(lock, kStopAgainEvery, [&] { return !runs(); });
    }
}

// A program that ends while a work runs waits for it while Qt is still there.
void stopEvery()
{
    std::unique_lock lock(works().mutex);
    stopAndWait(lock, QString(), true);
}

// Makes the running statement of the work's connection reachable for stop().
void reachable(BackgroundWork::State& state, const QSqlDatabase& db)
{
    std::lock_guard lock(state.mutex);
    if (pg_conn* conn = PgConnectionOf(db)) {
        state.pgCancel = pq().PQgetCancel(conn);
    } else if (db.isOpen() && db.driver()->dbmsType() == QSqlDriver::SQLite) {
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            state.sqlite = *static_cast<sqlite3* const*>(handle.constData());
        if (state.sqlite && sqliteProgressHandler())
            sqliteProgressHandler()(state.sqlite, kStepsBetweenChecks, &BackgroundWork::State::stopAsked, &state);
    }
}

void unreachable(BackgroundWork::State& state)
{
    std::lock_guard lock(state.mutex);
    if (state.pgCancel)
        pq().PQfreeCancel(state.pgCancel);
    if (state.sqlite && sqliteProgressHandler())
        sqliteProgressHandler()(state.sqlite, 0, nullptr, nullptr);
    state.pgCancel = nullptr;
    state.sqlite = nullptr;
}

} // namespace

BackgroundWork::BackgroundWork(std::shared_ptr<State> state) : m_state(std::move(state)), m_stopped(m_state->stopped) {}

BackgroundWork::~BackgroundWork()
{
    stop();
}

void BackgroundWork::stop()
{
    if (m_state->stopped.exchange(true))
        return;
    m_state->interrupt();
}

std::shared_ptr<BackgroundWork> BackgroundWork::start(const QString& connectionName, Work work, Access access)
{
    const QString connectString = Db::connectStringOf(connectionName);
    if (connectString.isEmpty() || connectString.contains(QLatin1String(":memory:")))
        return nullptr;
    static const bool waitedForAtEnd = (qAddPostRoutine(stopEvery), true);
    Q_UNUSED(waitedForAtEnd);
    auto state = std::make_shared<State>();
    state->connectionName = connectionName;
    std::shared_ptr<BackgroundWork> reading(new BackgroundWork(state));
    {
        std::lock_guard lock(works().mutex);
        works().states.emplace(connectionName, state);
    }
    // The thread holds the state, not the handle: a work let go of is a work stopped.
    std::thread([state, connectString, access, work = std::move(work)] {
        const QString name = QStringLiteral("background-") + QString::number(++g_readerCounter);
        {
            QSqlDatabase db;
            if (Db::openBeside(connectString, name, access == Access::Write, &state->openError)) {
                db = QSqlDatabase::database(name, false);
                reachable(*state, db);
                if (state->stopped)
                    state->interrupt();
            }
            BackgroundWork handle(state);
            work(db, handle);
            unreachable(*state);
            if (db.isOpen()) {
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
            }
        }
        std::lock_guard lock(works().mutex);
        for (auto it = works().states.begin(); it != works().states.end(); ++it) {
            if (it->second.lock() == state) {
                works().states.erase(it);
                break;
            }
        }
        works().ended.notify_all();
    }).detach();
    return reading;
}

void BackgroundWork::stopAll(const QString& connectionName)
{
    std::unique_lock lock(works().mutex);
    stopAndWait(lock, connectionName, false);
}

QString BackgroundWork::openError() const
{
    return m_state->openError;
}

bool BackgroundWork::waitForNone(int ms)
{
    std::unique_lock lock(works().mutex);
    return works().ended.wait_for(lock, std::chrono::milliseconds(ms), [] { return works().states.empty(); });
}

int BackgroundWork::running()
{
    std::lock_guard lock(works().mutex);
    return int(works().states.size());
}
