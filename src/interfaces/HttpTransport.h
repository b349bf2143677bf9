#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

// One HTTP exchange at a time, run to completion before the call returns. Failures are
// answered as the Windows Internet error codes the booking client reports (12007 host not
// found, 12029 cannot connect, 12002 timeout, 12030 connection closed, 12157 TLS failure,
// 12152 anything else).
class HttpTransport
{
public:
    struct Request
    {
        QUrl url;
        QByteArray method;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // False: a redirect is the reply itself, so the request goes nowhere but its address.
        bool followRedirects = true;
    };

    // Why a reply's body did not arrive whole.
    enum class Failure {
        None,      // it did, or is still arriving
        Deadline,  // the exchange's time was up before its end
        TooLarge,  // it is larger than the transport takes
        Cut,       // the connection ended before the length the reply declared
        Cancelled, // the user pressed Cancel of the wait
    };
    // The Windows Internet error code of a failure (12002, 12152, 12030, 12017; 0 for none).
    static int errorCode(Failure failure);

    virtual ~HttpTransport() = default;
    // Whether a connection can be attempted at all (false only when the machine is known to be offline).
    virtual bool canAttemptConnect() = 0;
    // Sends the request and waits for the reply's status line and headers: 0, or the error code.
    virtual int send(const Request& request) = 0;
    // The next piece of the reply's body, at most maxBytes; empty at its end or when reading failed.
    virtual QByteArray read(int maxBytes) = 0;
    // After read() gave nothing: why the body is not whole, or None when it is. After send()
    // failed: Deadline or TooLarge when that was why.
    virtual Failure failure() const = 0;
    // The reply's status code as text ("200"); empty when there is no reply.
    virtual QString statusCode() const = 0;
    // The charset the reply's Content-Type declares; empty when it declares none.
    virtual QByteArray charset() const = 0;
    // Drops the exchange under way; nothing happens when none is open.
    virtual void close() = 0;
    // What failed beyond the error code, when the transport knows more than the code says (a part
    // of the program that is missing); empty otherwise.
    virtual QString errorText() const { return {}; }
};

// Whether guest data may go to the address: over https, or over plain http only to this machine
// itself (localhost, 127.0.0.1, ::1).
bool SecureOrLocalAddress(const QUrl& url);
// Whether the host names this machine itself: localhost, or an address of 127.0.0.0/8 or ::1 (also
// as an IPv4-mapped IPv6 address).
bool IsLoopbackHost(const QString& host);

// The services answer with a few kilobytes; a reply many times that is none of their answers.
inline constexpr qint64 kDefaultHttpMaxBytes = 1024 * 1024;

// The transport over a socket of its own (TLS for https), one connection per exchange, in the
// caller's thread. Certificates are always checked; nothing is cached; a redirect is followed only
// to an address SecureOrLocalAddress accepts, never from https to http. The whole exchange, from
// connecting to the body's last byte, the reply's head included, has timeoutMs: at the end of that
// time the connection is closed, however steadily the reply still arrives. A reply larger than
// maxBytes (its head or its body) is abandoned as soon as it is seen to be. From the request to the
// reply's end the desk sees a wait box (Prompt::beginWait) whose Cancel ends the exchange at once,
// so a service given a long deadline never holds the desk.
// It lives in the module "quorvel_http", loaded with the first transport (OnDemandModule), so that
// Qt Network and what it draws in are not loaded with the program. Without the module every send
// fails as a connection that cannot be made (12029), and errorText() names the module.
std::unique_ptr<HttpTransport> MakeNetworkHttpTransport(int timeoutMs = 30000, qint64 maxBytes = kDefaultHttpMaxBytes);
// The same from the module of that name.
std::unique_ptr<HttpTransport> MakeNetworkHttpTransport(const QString& module, int timeoutMs, qint64 maxBytes);
