#include "Db.h"

#include "ConnectionString.h"
#include "KeptStatements.h"
#include "BackgroundWork.h"
#include "DbBeside.h"
#include "LostConnection.h"
#include "PgPipeline.h"
#include "SqliteLogWrites.h"
#include "SqliteSecureDelete.h"
#include "WriteWait.h"

#include <platform/FileModes.h>
#include <platform/RegularFile.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <future>
#include <map>
#include <mutex>
#include <optional>

#include <unistd.h>

#include <utility>
#include <vector>

namespace Db {
namespace {

QAtomicInt g_scopedCounter;

// The connection strings of the open connections, for the works that open one of their own to
// the same database (BackgroundWork) from their threads.
std::mutex g_stringsMutex;
std::map<QString, QString>& connectStrings()
{
    static std::map<QString, QString> strings;
    return strings;
}
void rememberString(const QString& name, const QString& connectString)
{
    std::lock_guard lock(g_stringsMutex);
    connectStrings()[name] = connectString;
}

bool deniedTo(const QString& path, int access)
{
    return ::access(QFile::encodeName(path).constData(), access) != 0 && errno == EACCES;
}

// Why an embedded database file cannot be 'doing' ("opened", "written"), naming it. Where this
// account may not read and write the file, or make the database's journals in its folder, it names
// their owner and mode and says what the site does about it.
QString fileFailure(const QString& file, const QString& doing, const QString& reason)
{
    const QString folder = QFileInfo(file).absolutePath();
    const bool fileDenied = QFileInfo::exists(file) && deniedTo(file, R_OK | W_OK);
    const bool folderDenied = deniedTo(folder, W_OK | X_OK);
    QString text = QStringLiteral("The database file ") + file;
    if (fileDenied)
        text += QStringLiteral(" (") + FileModes::ownerAndMode(file) + QLatin1Char(')');
    text += QStringLiteral(" cannot be ") + doing +
            (fileDenied || folderDenied ? QStringLiteral(" by this account") : QString()) + QStringLiteral(": ") +
            reason.trimmed();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    if (folderDenied) {
        text += QStringLiteral(" Its folder ") + folder + QStringLiteral(" (") + FileModes::ownerAndMode(folder) +
                QStringLiteral(") does not let this account make the database's journal files beside it.");
    }
    if (fileDenied || folderDenied)
        text += QLatin1Char(' ') + FileModes::sharingAdvice(fileDenied ? file : folder, !fileDenied);
    return text;
}

bool configure(QSqlDatabase& db, const ConnectionString& cs, QString* error)
{
    if (cs.provider() == ConnectionString::Provider::Sqlite) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        if (file.isEmpty()) {
            *error = QStringLiteral("The connection string names no Data Source.");
            return false;
        }
        // SQLite would wait on a named pipe under the file's name until someone wrote to it.
        if (const QString notRegular = NotARegularFile(file); !notRegular.isEmpty()) {
            *error = notRegular + QStringLiteral(" It is not opened as a database.");
            return false;
        }
        // A new database file takes the mode and group of its folder (FileModes): the desk accounts of
        // a shared folder's group all open it, elsewhere it is its owner's alone. SQLite gives its
        // journal files the same mode. A file of this account that an earlier version made its own
        // alone in a shared folder is opened to the group.
        if (file != QLatin1String(":memory:")) {
            QFile created(file);
            if (!QFileInfo::exists(file))
                FileModes::open(created, QIODevice::WriteOnly | QIODevice::NewOnly);
            else if (FileModes::forPath(file) == FileModes::kShared)
                FileModes::settle(file);
        }
        db.setDatabaseName(file);
        SqliteLogWrites::install();
        SqliteSecureDelete::install();
        // Several programs may write one file; wait for a lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        return true;
    }
    db.setHostName(cs.value(QStringLiteral("Server")));
    if (cs.has(QStringLiteral("Port")))
        db.setPort(cs.value(QStringLiteral("Port")).toInt());
    db.setDatabaseName(cs.value(QStringLiteral("Database")));
    db.setUserName(cs.value(QStringLiteral("User ID")));
    // Without a password libpq reads PGPASSWORD or the password file itself.
    if (cs.has(QStringLiteral("Password")))
        db.setPassword(cs.value(QStringLiteral("Password")));
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    return true;
}

bool serverSession(QSqlDatabase& db, const ConnectionString& cs, QString* error, bool lookOnly = false);

// 'lookOnly': a server connection that only reads makes no schema of its own.
bool afterOpen(QSqlDatabase& db, const ConnectionString& cs, QString* error, bool lookOnly = false)
{
    QSqlQuery query(db);
    if (cs.provider() == ConnectionString::Provider::Sqlite) {
        WriteWait::install(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // A page cache of 32 MiB rather than the engine's 2: a write of a batch of entries changes
        // the pages of a dozen indexes over a file of gigabytes (the logbook's elements among them),
        // which a small cache writes out and reads back again several times within the transaction.
        query.exec(kSqlitePageCacheSql);
        // A file or folder that cannot be written is said at once, with the file's name,
        // rather than at the first save: the version number is written back unchanged.
        const QString file = cs.value(QStringLiteral("Data Source"));
        const int version =
            query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toInt() : 0;
        // What it writes keeps nothing new, so it is not waited for on the disk: a sync of the log,
        // and of its folder where the log is new, would hold up every start. The connection's own
        // setting stands again at once; the next commit syncs the log with this write in it.
        const QString synchronous =
            query.exec(QStringLiteral("PRAGMA synchronous")) && query.next() ? query.value(0).toString() : QString();
        query.finish();
        if (!synchronous.isEmpty())
            query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        const bool written = query.exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
        const QSqlError writeError = query.lastError();
        if (!synchronous.isEmpty())
            query.exec(QStringLiteral("PRAGMA synchronous = ") + QString::number(synchronous.toInt()));
        if (!written) {
            *error = fileFailure(file, QStringLiteral("written"), writeError.text());
            return false;
        }
        // The log and its index made just now have the file's mode; where the folder lacks the
        // set-group-id bit they are given its group as well, for the other desk accounts.
        if (FileModes::forPath(file) == FileModes::kShared) {
            FileModes::settle(file + QStringLiteral("-wal"));
            FileModes::settle(file + QStringLiteral("-shm"));
        }
        return true;
    }
    return serverSession(db, cs, error, lookOnly);
}

// The session settings of a server connection, for writing and reading alike.
bool serverSession(QSqlDatabase& db, const ConnectionString& cs, QString* error, bool lookOnly)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SET client_min_messages TO warning"));
    // Statements are kept prepared (KeptStatements); each run is still planned for its own
    // values, as a generic plan of a search can be many times slower for some of them.
    query.exec(QStringLiteral("SET plan_cache_mode TO force_custom_plan"));
    // The server compiles a statement whose estimate is high, whatever it then reads: a search
    // whose costly way its own findings leave out (an element search's walk of the list's order)
    // would wait seconds for a compilation it never uses, and the desk's statements are short.
    query.exec(QStringLiteral("SET jit TO off"));
    // A change that waits for rows another session holds gives up after a while and is told that
    // another workstation is busy (WriteWait), rather than waiting without a word.
    query.exec(QStringLiteral("SET lock_timeout TO '10s'"));
    const QString schema = cs.value(QStringLiteral("Schema"));
    if (schema.isEmpty())
        return true;
    // A schema name cannot be a parameter; accept plain identifiers only.
    for (const QChar c : schema) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) {
            *error = QStringLiteral("The schema name in the connection string is not valid.");
            return false;
        }
    }
    // Two programs creating the schema at once: one of them fails, and finds it made.
    auto schemaExists = [&db, &schema] {
        QSqlQuery probe(db);
        probe.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = lower(?)"));
        probe.addBindValue(schema);
        return probe.exec() && probe.next();
    };
    if ((!lookOnly && !query.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema) && !schemaExists()) ||
        !query.exec(QStringLiteral("SET search_path TO ") + schema + QStringLiteral(", public"))) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// What is wrong with an embedded database file opened read-only, or an empty text when its header,
// its schema and its length are whole. The tables are not read through: that would take seconds on a
// large file at every start; their pages are checked by SQLite as they are read.
QString damageOf(const QSqlDatabase& db, const QString& file)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check(sqlite_master)")) || !query.next())
        return query.lastError().text();
    if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok"))
        return verdict;
    // A file cut short holds fewer pages than its header counts. Pages still in the write-ahead
    // log are not in the file yet, so only a file without one is measured.
    const QFileInfo log(file + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0)
        return QString();
    qint64 pages = 0;
    qint64 pageSize = 0;
    if (query.exec(QStringLiteral("PRAGMA page_count")) && query.next())
        pages = query.value(0).toLongLong();
    if (query.exec(QStringLiteral("PRAGMA page_size")) && query.next())
        pageSize = query.value(0).toLongLong();
    if (query.lastError().isValid())
        return query.lastError().text();
    if (QFileInfo(file).size() < pages * pageSize)
        return QStringLiteral("the file is shorter than its header says");
    return QString();
}

// What a look at a database before writing found.
enum class Found { Whole, NotOpened, Damaged, Refused };

Found lookOnce(const QString& file, const QString& name, const BeforeWriting& check, bool asItStands, QString* error)
{
    const QString lookName = name + QStringLiteral("-read-only");
    Found found = Found::NotOpened;
    SqliteSecureDelete::install();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lookName);
        if (asItStands) {
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
        } else {
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        }
        if (!db.open()) {
            *error = fileFailure(file, QStringLiteral("opened"), db.lastError().text());
        } else if (const QString damage = damageOf(db, file); !damage.isEmpty()) {
            *error = QStringLiteral("The database file ") + file + QStringLiteral(" is damaged (") + damage +
                     QStringLiteral("); it was opened read-only and nothing in it was changed.");
            found = Found::Damaged;
        } else {
            found = !check || check(db, error) ? Found::Whole : Found::Refused;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(lookName);
    return found;
}

// A file that is already there is looked at opened read-only before anything is written to it:
// SQLite would otherwise set its journal mode and count a change in its header before the damage
// of a damaged file is found.
Found lookBeforeWriting(const QString& file, const QString& name, const BeforeWriting& check, QString* error)
{
    // Without a log or a journal beside it the file holds every change and is read as it stands: a
    // read-only connection would otherwise make the log and its index beside it, and, unable to
    // fold them back, leave them there after a refusal. Damage found so is looked for again the
    // usual way, in case a writer began meanwhile.
    const bool settled =
        !QFileInfo::exists(file + QStringLiteral("-wal")) && !QFileInfo::exists(file + QStringLiteral("-journal"));
    const Found found = lookOnce(file, name, check, settled, error);
    return found == Found::Damaged && settled ? lookOnce(file, name, check, false, error) : found;
}

// The embedded database file open() looks at before writing to it, or an empty text.
QString fileToLookAt(const ConnectionString& cs)
{
    if (cs.provider() != ConnectionString::Provider::Sqlite)
        return QString();
    const QString file = cs.value(QStringLiteral("Data Source"));
    return file != QLatin1String(":memory:") && QFileInfo(file).size() > 0 ? file : QString();
}

// Opens the named connection and sets it up for writing; 'check' (when given) looks at it first
// and 'ready' (when given) runs after. On failure the connection is removed again.
bool openForWriting(const QString& driver, const ConnectionString& cs, const QString& name, const BeforeWriting& check,
                    const MakeReady& ready, QString* error, bool* notOpen)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        if (configure(db, cs, error)) {
            if (db.open()) {
                if (afterOpen(db, cs, error) && (!check || check(db, error)) && (!ready || ready(db, error)))
                    return true;
            } else {
                *error = cs.provider() == ConnectionString::Provider::Sqlite
                             ? fileFailure(cs.value(QStringLiteral("Data Source")), QStringLiteral("opened"),
                                           db.lastError().text())
                             : db.lastError().text();
                if (notOpen)
                    *notOpen = true;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return false;
}

// The desk's two lasting connections are opened again when the server drops them.
void madeLasting(const QString& name)
{
    if (name == kMain || name == kCommon)
        LostConnection::opened(QSqlDatabase::database(name, false));
}

void closeConnection(const QString& name)
{
    // Work still done on the database on a connection of its own ends first.
    BackgroundWork::stopAll(name);
    {
        std::lock_guard lock(g_stringsMutex);
        connectStrings().erase(name);
    }
    // The connection's kept statements go first: a query alive at removeDatabase keeps it in use.
    KeptStatements::release(name);
    PgPipeline::release(name);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        LostConnection::closed(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct LookFinding
{
    bool whole = false;
    QString error;
    bool notOpen = false;
};

struct AheadLook
{
    QString connectString;
    QString name;
    std::future<LookFinding> finding;
};

// The look started ahead and not yet taken. Only the opening thread starts, waits for and takes it.
std::optional<AheadLook>& aheadLook()
{
    static std::optional<AheadLook> look;
    return look;
}

// Waits for the look started ahead to end: the connections it reads about are changed only after.
void settleAheadLook()
{
    if (aheadLook())
        aheadLook()->finding.wait();
}

// Drops the look started ahead once it has ended.
void dropAheadLook()
{
    if (!aheadLook())
        return;
    aheadLook()->finding.wait();
    aheadLook().reset();
}

// What the look started ahead found, when it was started for this connection string and name.
std::optional<LookFinding> takeAheadLook(const QString& connectString, const QString& name)
{
    settleAheadLook();
    if (!aheadLook() || aheadLook()->connectString != connectString || aheadLook()->name != name)
        return std::nullopt;
    LookFinding finding = aheadLook()->finding.get();
    aheadLook().reset();
    return finding;
}

} // namespace

void lookAhead(const QString& connectString, const QString& name, const BeforeWriting& check)
{
    dropAheadLook();
    const ConnectionString cs = ConnectionString::parse(connectString);
    const QString file = fileToLookAt(cs);
    if (file.isEmpty())
        return;
    // A program that ends before its open waits for the look while Qt is still there.
    static const bool waitedForAtEnd = (qAddPostRoutine(dropAheadLook), true);
    Q_UNUSED(waitedForAtEnd);
    // Only the read-only look runs here, on a connection made, used and removed on this thread: the
    // connection for writing is opened by open() on the thread that uses it, as a driver is tied to
    // the thread that made it.
    aheadLook() = AheadLook{connectString, name, std::async(std::launch::async, [file, name, check] {
                                LookFinding finding;
                                const Found found = lookBeforeWriting(file, name, check, &finding.error);
                                finding.whole = found == Found::Whole;
                                finding.notOpen = found == Found::NotOpened;
                                return finding;
                            })};
}

bool open(const QString& connectString, const QString& name, QString* error, bool* notOpen, const BeforeWriting& check,
          const MakeReady& ready)
{
    if (notOpen)
        *notOpen = false;
    std::optional<LookFinding> lookedAhead = takeAheadLook(connectString, name);
    close(name);
    const ConnectionString cs = ConnectionString::parse(connectString);
    QString driver;
    switch (cs.provider()) {
    case ConnectionString::Provider::Sqlite:
        driver = QStringLiteral("QSQLITE");
        break;
    case ConnectionString::Provider::Postgres:
        driver = QStringLiteral("QPSQL");
        break;
    case ConnectionString::Provider::Unknown:
        *error = connectString.trimmed().isEmpty()
                     ? QStringLiteral("The connection string is empty.")
                     : QStringLiteral("Provider cannot be found. It may not be properly installed.");
        return false;
    }
    const QString file = fileToLookAt(cs);
    const bool looked = !file.isEmpty();
    if (looked && lookedAhead) {
        // Refused ahead, or not opened there.
        if (!lookedAhead->whole || !lookedAhead->error.isEmpty()) {
            *error = lookedAhead->error;
            if (notOpen)
                *notOpen = lookedAhead->notOpen;
            return false;
        }
    } else if (looked) {
        if (const Found found = lookBeforeWriting(file, name, check, error); found != Found::Whole) {
            if (notOpen)
                *notOpen = found == Found::NotOpened;
            return false;
        }
    }
    // A server database (or a new file) is looked at on the connection itself, before anything is
    // written to it.
    if (!openForWriting(driver, cs, name, looked ? BeforeWriting() : check, {}, error, notOpen))
        return false;
    madeLasting(name);
    rememberString(name, connectString);
    // Made ready after it is registered as lasting, so that a server connection dropped meanwhile is
    // opened again.
    if (ready) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!ready(db, error)) {
            db = QSqlDatabase();
            closeConnection(name);
            return false;
        }
    }
    return true;
}

Look lookAt(const QString& connectString, const BeforeWriting& check, QString* error)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("look-") + QString::number(counter.fetchAndAddRelaxed(1));
    const ConnectionString cs = ConnectionString::parse(connectString);
    if (cs.provider() == ConnectionString::Provider::Sqlite) {
        const QString file = fileToLookAt(cs);
        if (file.isEmpty() || !NotARegularFile(file).isEmpty())
            return Look::NotOpened;
        switch (lookBeforeWriting(file, name, check, error)) {
        case Found::Whole:
            return Look::Passed;
        case Found::Refused:
            return Look::Refused;
        default:
            return Look::NotOpened;
        }
    }
    if (cs.provider() != ConnectionString::Provider::Postgres)
        return Look::NotOpened;
    Look look = Look::NotOpened;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (configure(db, cs, error) && db.open() && afterOpen(db, cs, error, true))
            look = !check || check(db, error) ? Look::Passed : Look::Refused;
        else if (db.lastError().isValid())
            *error = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return look;
}

void close(const QString& name)
{
    settleAheadLook();
    // A look ahead under the name goes with it: the next open looks again.
    if (aheadLook() && aheadLook()->name == name)
        dropAheadLook();
    closeConnection(name);
}

bool isOpen(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QString connectStringOf(const QString& name)
{
    std::lock_guard lock(g_stringsMutex);
    const auto found = connectStrings().find(name);
    return found == connectStrings().end() ? QString() : found->second;
}

bool openBeside(const QString& connectString, const QString& name, bool writes, QString* error)
{
    const ConnectionString cs = ConnectionString::parse(connectString);
    const bool embedded = cs.provider() == ConnectionString::Provider::Sqlite;
    if (cs.provider() == ConnectionString::Provider::Unknown ||
        (embedded && cs.value(QStringLiteral("Data Source")) == QLatin1String(":memory:"))) {
        *error = QStringLiteral("The database cannot be read on a second connection.");
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(embedded ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (configure(db, cs, error)) {
            if (embedded && !writes)
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
            if (!db.open())
                *error = db.lastError().text();
            else if (embedded || serverSession(db, cs, error))
                return true;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return false;
}

QSqlDatabase main()
{
    return QSqlDatabase::database(kMain, false);
}

QSqlDatabase common()
{
    return QSqlDatabase::database(kCommon, false);
}

QSqlDatabase mainOrCommon(bool useCommon)
{
    return useCommon && isOpen(kCommon) ? common() : main();
}

namespace {

// Server connections that scoped tasks let go of, idle, for the next task on the same database:
// kept on the thread that runs the windows only (a connection serves the thread that opened it),
// a few at the most, the longest unused closed first, and each handed to one task at a time.
class IdleConnections
{
public:
    static bool keptHere()
    {
        const QCoreApplication* application = QCoreApplication::instance();
        return application && QThread::currentThread() == application->thread();
    }

    // The name of an idle connection to the database, taken out of the idle ones; empty for none.
    // One whose session the server ended is closed on the way.
    QString take(const QString& connectString)
    {
        for (auto idle = m_idle.begin(); idle != m_idle.end();) {
            if (idle->connectString != connectString) {
                ++idle;
                continue;
            }
            const QString name = idle->name;
            idle = m_idle.erase(idle);
            if (LostConnection::idleAndLive(QSqlDatabase::database(name, false)))
                return name;
            close(name);
        }
        return {};
    }

    void give(const QString& name, const QString& connectString)
    {
        static const bool closedAtEnd = (qAddPostRoutine(closeIdleConnections), true);
        Q_UNUSED(closedAtEnd)
        m_idle.push_back({name, connectString});
        while (m_idle.size() > kMostIdle) {
            const QString oldest = m_idle.front().name;
            m_idle.erase(m_idle.begin());
            close(oldest);
        }
    }

    void closeAll()
    {
        const std::vector<Idle> idle = std::exchange(m_idle, {});
        for (const Idle& connection : idle)
            close(connection.name);
    }

private:
    struct Idle
    {
        QString name;
        QString connectString;
    };

    // Enough for the desk's databases (its own, a common one) and a task that opens a second
    // connection inside another.
    static constexpr size_t kMostIdle = 4;
    std::vector<Idle> m_idle;
};

IdleConnections& idleConnections()
{
    static IdleConnections idle;
    return idle;
}

bool isServerString(const QString& connectString)
{
    return ConnectionString::parse(connectString).provider() == ConnectionString::Provider::Postgres;
}

} // namespace

void closeIdleConnections()
{
    if (IdleConnections::keptHere())
        idleConnections().closeAll();
}

ScopedConnection::ScopedConnection(const QString& connectString)
    : m_connectString(connectString), m_keepable(IdleConnections::keptHere() && isServerString(connectString))
{
    if (m_keepable) {
        m_name = idleConnections().take(connectString);
        if (!m_name.isEmpty()) {
            m_open = true;
            return;
        }
    }
    m_name = QStringLiteral("scoped-") + QString::number(g_scopedCounter.fetchAndAddRelaxed(1));
    m_open = Db::open(connectString, m_name, &m_error);
}

ScopedConnection::~ScopedConnection()
{
    // Kept only when nothing of the task lives on in its session: no transaction left open.
    if (m_open && m_keepable && LostConnection::idleAndLive(db())) {
        idleConnections().give(m_name, m_connectString);
        return;
    }
    Db::close(m_name);
}

QSqlDatabase ScopedConnection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

int errorNumber(const QSqlError& error)
{
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    return ok && native != 0 ? native : kProviderError;
}

} // namespace Db
