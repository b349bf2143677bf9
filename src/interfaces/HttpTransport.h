#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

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
        None,     // it did, or is still arriving
        Deadline, // the exchange's time was up before its end
        TooLarge, // it is larger than the transport takes
        Cut,      // the connection ended before the length the reply declared
    };
    // The Windows Internet error code of a failure (12002, 12152, 12030; 0 for none).
    static int errorCode(Failure failure);

    virtual ~HttpTransport() = default;
    // Whether a connection can be attempted at all (false only when the machine is known to be offline).
    virtual bool canAttemptConnect() = 0;
    // Sends the request and waits for the reply's status line and headers: 0, or the error code.
    virtual int send(const Request& request) = 0;
    // The next piece of the reply's body, at most maxBytes; empty at its end or when reading failed.
    virtual QByteArray read(int maxBytes) = 0;
    // After read() gave nothing: why the body is not whole, or None when it is.
    virtual Failure failure() const = 0;
    // The reply's status code as text ("200"); empty when there is no reply.
    virtual QString statusCode() const = 0;
    // The charset the reply's Content-Type declares; empty when it declares none.
    virtual QByteArray charset() const = 0;
    // Drops the exchange under way; nothing happens when none is open.
    virtual void close() = 0;
};

// Whether guest data may go to the address: over https, or over plain http only to this machine
// itself (localhost, 127.0.0.1, ::1).
bool SecureOrLocalAddress(const QUrl& url);

// The transport over Qt Network. Certificates are always checked; caches are neither read nor
// written. The whole exchange, from sending to the body's last byte, has timeoutMs: at the end
// of that time it is abandoned, however steadily the reply still arrives; a body larger than
// maxBytes is abandoned as soon as it is seen to be.
class NetworkHttpTransport final : public HttpTransport
{
public:
    // The services answer with a few kilobytes; a reply many times that is none of their answers.
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

    explicit NetworkHttpTransport(int timeoutMs = 30000, qint64 maxBytes = kDefaultMaxBytes);
    ~NetworkHttpTransport() override;

    bool canAttemptConnect() override;
    int send(const Request& request) override;
    QByteArray read(int maxBytes) override;
    Failure failure() const override { return m_failure; }
    QString statusCode() const override;
    QByteArray charset() const override;
    void close() override;

private:
    // Runs pending events until ready() holds, the reply finishes or the time is up; false on time-up.
    template <typename Ready> bool waitUntil(Ready ready);
    // Ends the exchange with the failure; nothing more is read.
    QByteArray failWith(Failure failure);
    // The failure of a reply that has finished, judged by its error and its declared length.
    Failure finishedFailure() const;

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs;
    qint64 m_maxBytes;
    qint64 m_deadline = 0;
    qint64 m_received = 0;
    bool m_timedOut = false;
    Failure m_failure = Failure::None;
};
