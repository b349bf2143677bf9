#pragma once

#include <QString>

#include <functional>

class QSqlDatabase;
class QSqlDriver;
class QSqlError;
class QSqlQuery;

// A PostgreSQL connection the server dropped (a restart, an administrator ending the session, a
// network cut) is opened again with what it was opened with: the same connection string, the
// session's settings set again, its kept statements prepared again at their next use. A statement
// that ran outside a transaction runs once more on the new connection; a change inside a
// transaction is never run again: it fails whole, and the next action runs on a new connection.
// While the server stays away, each action of the desk's own that fails (a save, a search, a click's
// rights test) is told so, once for the action; what runs unattended (a timer's refresh) tells it once,
// and again by a failure a minute or more after the desk closed that box. The embedded database never
// loses its connection; nothing here acts on it.
namespace LostConnection {

// Db::open and Db::close: the connection and the settings its session was given.
void opened(const QSqlDatabase& db);
void closed(const QSqlDatabase& db);

// Transaction: a transaction of the connection began or ended. Inside one, nothing is opened again.
void transactionBegun(const QSqlDriver* driver);
void transactionEnded(const QSqlDriver* driver);

// Before a statement or a transaction: a connection whose session the server ended while it was
// idle is opened again first, so the statement goes to a live one. 'prepared' is a query the caller
// prepared before and runs now: what the old session held for it is let go of (the caller prepares
// it again). True when the connection was opened again.
bool reviveIfDropped(const QSqlDriver* driver, QSqlQuery* prepared = nullptr);

// Whether a PostgreSQL connection is open, idle outside any transaction, and its session was not
// ended by the server while it was idle (read without waiting on the server). False for any other.
bool idleAndLive(const QSqlDatabase& db);

// After a failure: whether it was the loss of the connection and the connection, outside any
// transaction, is open again, so that the statement may run once more. 'failed' is the caller's
// query: what the old session had prepared for it is let go of first, as the kept statements are.
bool revivedAfter(QSqlQuery& failed);
bool revivedAfter(const QSqlDriver* driver, const QSqlError& error);

// A statement or a BEGIN the driver would not send because its connection is broken fails without
// a word (the driver counts such a connection as not open); it is given libpq's words for it, as
// one sent would have, so no caller takes it for done and its box says what happened.
void explainRefusal(QSqlQuery& query);
void explainRefusal(const QSqlDatabase& db);

// While the connection is broken: lets go of what the old session had prepared for the query,
// which the new session would not know (letting go of it there would fail and abort a transaction
// of the new session). Costs no round trip.
void letGo(const QSqlQuery& query);

// Whether the failure says the connection is gone: SQLSTATE class 08, 57P01 to 57P03, or the
// driver finding the connection broken.
bool isLoss(const QSqlDriver* driver, const QSqlError& error);
// The same, read from an error box's description (the driver's words and the SQLSTATE it adds).
bool isLossText(const QString& description);

// A list being read (its first rows, or the rest beside the window) that the loss of the connection
// cut: the failure, marked so that its box tells the desk the list is incomplete (listCutMessage)
// rather than that a change was not stored; any other failure as it is. Every reading of a list
// hands its failure through here before the list's own box or status takes it.
QSqlError listReadFailure(const QSqlError& error);

// For the error boxes of the prompt layer: a failure of a lost connection is told in plain words
// in place of the box and the answer is true; false for any other failure, whose box is shown as
// it is. While the server stays away the box comes for each action of the desk that fails, once
// however many of its statements fail (until the program next waits for the desk); for unattended
// work once, and again for a failure kRetellAfterMs or more after the desk closed it. Never while
// it is on the screen.
bool toldInPlaceOfBox(const QString& description);
inline constexpr qint64 kRetellAfterMs = 60 * 1000;

// While one lives, what fails is unattended work, nobody's action just now (a timer's refresh):
// while the server stays away its failures are told once a minute at most.
class Unattended
{
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;
};
// The steady clock in milliseconds the outage's box is timed by; tests set their own, an empty
// function restores the system's.
void setOutageClock(std::function<qint64()> milliseconds);

QString changeLostMessage();
QString listCutMessage();
QString serverAwayMessage();

} // namespace LostConnection
