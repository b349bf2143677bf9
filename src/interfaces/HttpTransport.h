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
    };

    virtual ~HttpTransport() = default;
    // Whether a connection can be attempted at all (false only when the machine is known to be offline).
    virtual bool canAttemptConnect() = 0;
    // Sends the request and waits for the reply's status line and headers: 0, or the error code.
    virtual int send(const Request& request) = 0;
    // The next piece of the reply's body, at most maxBytes; empty at its end or when reading failed.
    virtual QByteArray read(int maxBytes) = 0;
    // The reply's status code as text ("200"); empty when there is no reply.
    virtual QString statusCode() const = 0;
    // The charset the reply's Content-Type declares; empty when it declares none.
    virtual QByteArray charset() const = 0;
    // Drops the exchange under way; nothing happens when none is open.
    virtual void close() = 0;
};

// The transport over Qt Network. Certificates are always checked; caches are neither read nor
// written; an exchange that has not ended after timeoutMs is abandoned as a timeout.
class NetworkHttpTransport final : public HttpTransport
{
public:
    explicit NetworkHttpTransport(int timeoutMs = 30000);
    ~NetworkHttpTransport() override;

    bool canAttemptConnect() override;
    int send(const Request& request) override;
    QByteArray read(int maxBytes) override;
    QString statusCode() const override;
    QByteArray charset() const override;
    void close() override;

private:
    // Runs pending events until ready() holds, the reply finishes or the time is up; false on time-up.
    template <typename Ready> bool waitUntil(Ready ready);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs;
    qint64 m_deadline = 0;
    bool m_timedOut = false;
};
