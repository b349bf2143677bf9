#include "LostConnection.h"

#include "KeptStatements.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "PgPipeline.h"

#include <platform/Prompt.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTimer>

#include <poll.h>

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace LostConnection {

namespace {

struct Connection
{
    QString name;
    // What the session was set to after it opened (its search path, plan mode, date style ...), by
    // name: a new session gets the same.
    QList<std::pair<QByteArray, QByteArray>> settings;
    int transactions = 0;
};

std::map<const QSqlDriver*, Connection>& connections()
{
    static std::map<const QSqlDriver*, Connection> open;
    return open;
}

// The server could not be reached when the desk last tried, and when the desk was last told so.
struct Outage
{
    bool away = false;
    bool told = false;
    qint64 toldAt = 0; // on the clock below, when the desk last closed the box
};
Outage g_outage;
// While the box is on the screen, failures of timers behind it add none.
bool g_showing = false;
// The desk's action under way was told already: its further failures add no box. Cleared once the
// program waits for the desk again (its events are handled after the action returned).
bool g_actionTold = false;
int g_unattended = 0;

qint64 steadyMilliseconds()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

std::function<qint64()>& outageClock()
{
    static std::function<qint64()> clock = &steadyMilliseconds;
    return clock;
}

// Whether a failure of the outage is told: each action of the desk's own, once, so that no save is
// met with silence; of unattended work the first, and then one a minute or more after the desk
// closed the box.
bool outageToBeTold()
{
    if (g_showing)
        return false;
    if (g_unattended == 0)
        return !g_actionTold;
    return !g_outage.told || outageClock()() - g_outage.toldAt >= kRetellAfterMs;
}

// The action told is over once the program handles its events again.
void markActionTold()
{
    if (g_unattended > 0 || g_actionTold)
        return;
    g_actionTold = true;
    if (QCoreApplication* application = QCoreApplication::instance())
        QTimer::singleShot(0, application, [] { g_actionTold = false; });
    else
        g_actionTold = false;
}

// The old session's prepared statements can no longer be let go of; the driver warns of each one
// as it forgets it. Those warnings say nothing while a connection is opened again.
class QuietRelease
{
public:
    QuietRelease()
    {
        if (s_depth++ == 0)
            s_previous = qInstallMessageHandler(&QuietRelease::handle);
    }
    ~QuietRelease()
    {
        if (--s_depth == 0)
            qInstallMessageHandler(s_previous);
    }
    QuietRelease(const QuietRelease&) = delete;
    QuietRelease& operator=(const QuietRelease&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QLatin1String("Unable to free statement")))
            return;
        if (s_previous)
            s_previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_depth = 0;
};

// Opens the connection again in place (the same libpq connection, so every handle the program
// holds stays valid) and gives the new session the old one's settings.
bool revive(Connection& connection, PGconn* handle)
{
    // While the old session is gone, letting go of its statements costs no round trip.
    KeptStatements::forgetPrepared(connection.name);
    PgPipeline::release(connection.name);
    pq().PQreset(handle);
    bool alive = pq().PQstatus(handle) == CONNECTION_OK;
    for (auto setting = connection.settings.cbegin(); alive && setting != connection.settings.cend(); ++setting) {
        const char* values[] = {setting->first.constData(), setting->second.constData()};
        PGresult* result =
            pq().PQexecParams(handle, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0);
        alive = result && pq().PQresultStatus(result) == PGRES_TUPLES_OK;
        pq().PQclear(result);
    }
    if (!alive) {
        if (!g_outage.away)
            g_outage = {true, false};
        return false;
    }
    g_outage = {};
    return true;
}

// The protected members of a query's result and of a driver, for what Qt's own calls will not do
// on a connection they count as closed.
struct ResultAccess : QSqlResult
{
    static void setError(const QSqlResult* result, const QSqlError& error)
    {
        (const_cast<QSqlResult*>(result)->*(&ResultAccess::setLastError))(error);
    }
    static void prepareOn(const QSqlResult* result, const QString& sql)
    {
        (const_cast<QSqlResult*>(result)->*(&ResultAccess::prepare))(sql);
    }
};
struct DriverAccess : QSqlDriver
{
    static void setError(QSqlDriver* driver, const QSqlError& error)
    {
        (driver->*(&DriverAccess::setLastError))(error);
    }
};

// The failure a broken connection gives a statement the driver would not send.
std::optional<QSqlError> refusal(const QSqlDriver* driver)
{
    PGconn* handle = PgConnectionHandle(driver);
    if (!handle || pq().PQstatus(handle) != CONNECTION_BAD)
        return std::nullopt;
    const QString why = QString::fromUtf8(pq().PQerrorMessage(handle)).trimmed();
    return QSqlError(QStringLiteral("QPSQL: Unable to send query"),
                     QStringLiteral("no connection to the server") +
                         (why.isEmpty() ? QString() : QStringLiteral(": ") + why),
                     QSqlError::ConnectionError);
}

Connection* outsideTransaction(const QSqlDriver* driver)
{
    const auto found = connections().find(driver);
    return found == connections().end() || found->second.transactions > 0 ? nullptr : &found->second;
}

} // namespace

void letGo(const QSqlQuery& query)
{
    // Preparing anything on the broken connection lets go of the old statement, failing without a
    // round trip. The driver's own prepare: the query's refuses to run on a connection the driver
    // counts as closed.
    if (!query.result())
        return;
    const QuietRelease quiet;
    ResultAccess::prepareOn(query.result(), QStringLiteral("SELECT 1"));
}

void opened(const QSqlDatabase& db)
{
    if (db.driver()->dbmsType() != QSqlDriver::PostgreSQL)
        return;
    Connection connection{db.connectionName(), {}, 0};
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name, setting FROM pg_settings WHERE source = 'session'"))) {
        while (query.next())
            connection.settings.append({query.value(0).toString().toUtf8(), query.value(1).toString().toUtf8()});
    }
    connections()[db.driver()] = connection;
}

void closed(const QSqlDatabase& db)
{
    connections().erase(db.driver());
}

void transactionBegun(const QSqlDriver* driver)
{
    const auto found = connections().find(driver);
    if (found != connections().end())
        ++found->second.transactions;
}

void transactionEnded(const QSqlDriver* driver)
{
    const auto found = connections().find(driver);
    if (found != connections().end() && found->second.transactions > 0)
        --found->second.transactions;
}

namespace {

// Reads what an idle connection was sent: a session the server ended while this one was idle has
// left its last words and the connection's end to be read, and reading up to the end marks the
// connection broken. A live connection has nothing waiting: each read returns at once.
void readWhatIdleWasSent(PGconn* handle)
{
    pollfd waiting{pq().PQsocket(handle), POLLIN, 0};
    for (int read = 0; read < 4 && pq().PQstatus(handle) == CONNECTION_OK && poll(&waiting, 1, 0) > 0; ++read)
        pq().PQconsumeInput(handle);
}

} // namespace

bool idleAndLive(const QSqlDatabase& db)
{
    PGconn* handle = PgConnectionOf(db);
    if (!PgConnectionIdle(handle))
        return false;
    readWhatIdleWasSent(handle);
    return pq().PQstatus(handle) == CONNECTION_OK;
}

bool reviveIfDropped(const QSqlDriver* driver, QSqlQuery* prepared)
{
    Connection* connection = outsideTransaction(driver);
    PGconn* handle = connection ? PgConnectionHandle(driver) : nullptr;
    if (!handle)
        return false;
    if (pq().PQstatus(handle) == CONNECTION_OK) {
        // Busy with a statement whose rows are still being read: it is no moment to look.
        if (pq().PQtransactionStatus(handle) != PQTRANS_IDLE)
            return false;
        readWhatIdleWasSent(handle);
        if (pq().PQstatus(handle) == CONNECTION_OK)
            return false;
    }
    if (prepared)
        letGo(*prepared);
    return revive(*connection, handle);
}

bool revivedAfter(const QSqlDriver* driver, const QSqlError& error)
{
    Connection* connection = outsideTransaction(driver);
    PGconn* handle = connection ? PgConnectionHandle(driver) : nullptr;
    if (!handle || !isLoss(driver, error))
        return false;
    return revive(*connection, handle);
}

bool revivedAfter(QSqlQuery& failed)
{
    const QSqlDriver* driver = failed.driver();
    Connection* connection = outsideTransaction(driver);
    PGconn* handle = connection ? PgConnectionHandle(driver) : nullptr;
    if (!handle || !isLoss(driver, failed.lastError()))
        return false;
    letGo(failed);
    return revive(*connection, handle);
}

void explainRefusal(QSqlQuery& query)
{
    if (query.lastError().isValid() || !query.result())
        return;
    if (const auto error = refusal(query.driver()))
        ResultAccess::setError(query.result(), *error);
}

void explainRefusal(const QSqlDatabase& db)
{
    if (const auto error = refusal(db.driver()))
        DriverAccess::setError(db.driver(), *error);
}

namespace {

bool lossState(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// Added to the server's words of a list's failure: the box of a description that holds it speaks
// of a list. It is never shown: such a description is told in place of its box.
const QString kListCutMark = QStringLiteral(" [a list read cut short]");

} // namespace

bool isLoss(const QSqlDriver* driver, const QSqlError& error)
{
    if (lossState(error.nativeErrorCode()))
        return true;
    PGconn* handle = PgConnectionHandle(driver);
    return handle && pq().PQstatus(handle) == CONNECTION_BAD;
}

QSqlError listReadFailure(const QSqlError& error)
{
    // The list's connection may be gone by now (one beside the window): the failure's own words tell.
    if (!lossState(error.nativeErrorCode()) && !isLossText(error.text()))
        return error;
    if (error.databaseText().contains(kListCutMark))
        return error;
    return QSqlError(error.driverText(), error.databaseText() + kListCutMark, error.type(), error.nativeErrorCode());
}

bool isLossText(const QString& description)
{
    // libpq's own words for a connection that is gone, and the SQLSTATE the driver adds in brackets.
    static const QRegularExpression loss(
        QStringLiteral("no connection to the server|server closed the connection unexpectedly|"
                       "could not send data to server|could not receive data from server|"
                       "terminating connection due to administrator command|\\((08[0-9A-Z]{3}|57P0[123])\\)"));
    return description.contains(loss);
}

bool toldInPlaceOfBox(const QString& description)
{
    // A list's loss is marked also where the server's words lack the loss's (its SQLSTATE alone).
    if (!isLossText(description) && !description.contains(kListCutMark))
        return false;
    if (g_outage.away) {
        if (outageToBeTold()) {
            g_outage.told = true;
            g_showing = true;
            Prompt::msgBox(serverAwayMessage(), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
            g_showing = false;
            g_outage.toldAt = outageClock()();
            markActionTold();
        }
        return true;
    }
    Prompt::msgBox(description.contains(kListCutMark) ? listCutMessage() : changeLostMessage(), Prompt::Buttons::Ok,
                   Prompt::Icon::Exclamation);
    return true;
}

Unattended::Unattended()
{
    ++g_unattended;
}

Unattended::~Unattended()
{
    --g_unattended;
}

void setOutageClock(std::function<qint64()> milliseconds)
{
    outageClock() = milliseconds ? std::move(milliseconds) : std::function<qint64()>(&steadyMilliseconds);
}

QString changeLostMessage()
{
    return QStringLiteral("The connection to the database was lost; nothing of this change was stored. Please try "
                          "again.");
}

QString listCutMessage()
{
    return QStringLiteral("The connection to the database was lost while this list was read; the list is incomplete. "
                          "Please try again.");
}

QString serverAwayMessage()
{
    return QStringLiteral("The connection to the database was lost and the database server cannot be reached. "
                          "Nothing can be read or stored until it is back; the next action after that connects "
                          "again.");
}

} // namespace LostConnection
