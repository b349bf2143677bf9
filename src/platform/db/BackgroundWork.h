#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Database work on a connection of its own, on a thread of its own, so that the window it serves
// goes on answering its desk meanwhile: a long list read while its rows come, leftovers settled
// after a logon. The work's connection goes to the database of a named connection of the caller's
// (the same connection string), opened for reading only unless the work writes, and is closed when
// the work ends. Stopping it tells the server to abandon the statement (PostgreSQL) or the engine
// to leave its step (SQLite); the work itself looks at stopped() between rows. A thread still
// running when its database's connection closes (Db::close), or when the program ends, is waited for.
class BackgroundWork
{
public:
    // What runs on the work's thread. 'db' is the work's connection: not valid when it could not be
    // opened, openError() then saying why.
    using Work = std::function<void(const QSqlDatabase& db, const BackgroundWork& work)>;
    enum class Access { Read, Write };

    // Starts 'work' on a connection to the database of the named connection. Nothing when no second
    // connection can reach that database (an in-memory one, a connection not opened through Db):
    // the caller then does the work on its own connection.
    static std::shared_ptr<BackgroundWork> start(const QString& connectionName, Work work,
                                                 Access access = Access::Read);

    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Asks the work to end; what it handed on until then stays handed on.
    void stop();
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }
    QString openError() const;

    // Waits until every work of the named connection has ended, each asked to stop first.
    static void stopAll(const QString& connectionName);
    // The works still running, of every connection.
    static int running();
    // Waits until no work runs, for at most 'ms' milliseconds; whether none runs (tests).
    static bool waitForNone(int ms);

    struct State;

private:
    explicit BackgroundWork(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
    std::atomic<bool>& m_stopped;
};

// What the window's thread does with a list still arriving, whatever its rows.
class ArrivingList
{
public:
    virtual ~ArrivingList() = default;
    // No more rows are taken (a new list replaces this one). Once it returns the reading's thread no
    // longer reaches the window's objects, which may then go.
    virtual void drop() = 0;
    // Takes every row until the reading ends, waiting for them (a sort or a print of the whole list).
    virtual void takeAll() = 0;
    // Whether the end has been taken, or the list dropped.
    virtual bool ended() const = 0;
};

// The rows of a list read in the background on their way to the window's thread: the reading adds them a batch at a time
// and says when it has ended; the window's thread takes them between its events, for at most a short
// while each turn, so a reading faster than the grid it fills never holds up the desk's input.
template <typename Row> class ArrivingRows final : public ArrivingList, public std::enable_shared_from_this<ArrivingRows<Row>>
{
public:
    using Take = std::function<void(const QList<Row>& rows)>;
    // 'whole' when the list was read to its end; otherwise 'error' says why not, or is invalid when
    // the reading was stopped.
    using End = std::function<void(bool whole, const QSqlError& error)>;

    // 'context' lives on the window's thread; with it go the rows not yet taken.
    ArrivingRows(QObject* context, Take take, End end)
        : m_context(context), m_take(std::move(take)), m_end(std::move(end))
    {
    }

    // The reading's thread.
    void add(QList<Row> rows)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_dropped)
                return;
            m_waiting.append(std::move(rows));
            wake();
        }
        m_arrived.notify_all();
    }
    void finish(bool whole, const QSqlError& error = QSqlError())
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_whole = whole;
            m_error = error;
            if (!m_dropped)
                wake();
        }
        m_arrived.notify_all();
    }

    // The window's thread.
    void drop() override
    {
        std::lock_guard lock(m_mutex);
        m_dropped = true;
        m_waiting.clear();
    }
    void takeAll() override
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_arrived.wait(lock, [this] { return m_dropped || m_finished || !m_waiting.isEmpty(); });
            lock.unlock();
            if (!takeSome(-1))
                return;
        }
    }
    bool ended() const override
    {
        std::lock_guard lock(m_mutex);
        return m_dropped || m_ended;
    }

private:
    // Asks the window's thread to take what waits, unless it was asked already. Called with the
    // mutex held, so that drop() ends every use of the context.
    void wake()
    {
        if (m_woken.exchange(true) || !m_context)
            return;
        std::weak_ptr<ArrivingRows> self = this->weak_from_this();
        QMetaObject::invokeMethod(
            m_context.data(),
            [self] {
                if (const auto rows = self.lock())
                    rows->turn();
            },
            Qt::QueuedConnection);
    }
    void turn()
    {
        m_woken = false;
        // A few milliseconds of rows each turn; the rest comes at the next, after the events between.
        if (takeSome(kTurnMs)) {
            std::weak_ptr<ArrivingRows> self = this->weak_from_this();
            QTimer::singleShot(0, m_context.data(), [self] {
                if (const auto rows = self.lock())
                    rows->turn();
            });
            m_woken = true;
        }
    }
    // Takes waiting rows for up to 'budgetMs' (all of them when negative), and the end once every
    // row is taken. True while rows or the end are still to come or to be taken.
    bool takeSome(int budgetMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            std::unique_lock lock(m_mutex);
            if (m_dropped || m_ended)
                return false;
            if (m_waiting.isEmpty()) {
                if (!m_finished)
                    return budgetMs >= 0 ? false : true;
                m_ended = true;
                const QSqlError error = m_error;
                const bool whole = m_whole;
                lock.unlock();
                m_end(whole, error);
                return false;
            }
            QList<Row> rows = m_waiting.takeFirst();
            lock.unlock();
            m_take(rows);
            if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
                return true;
        }
    }

    static constexpr int kTurnMs = 10;

    QPointer<QObject> m_context;
    Take m_take;
    End m_end;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    QList<QList<Row>> m_waiting;
    QSqlError m_error;
    bool m_finished = false;
    bool m_whole = false;
    bool m_ended = false;
    bool m_dropped = false;
    std::atomic<bool> m_woken = false;
};
