#pragma once

#include "HttpTransport.h"
#include "HttpWire.h"

#include <platform/Prompt.h>

#include <functional>
#include <memory>
#include <optional>

class QSslSocket;

// The module "quorvel_http": the transport MakeNetworkHttpTransport describes, over Qt Network. The
// module has its own copy of nothing that holds state: the wait box comes from the program's
// prompt layer, which the program hands over with each transport.
using BeginHttpWait = std::unique_ptr<Prompt::Waiting> (*)(const QString& text, std::function<void()> cancel,
                                                           const QString& title);
// The module's one entry point: a new transport, which the caller owns.
using NewNetworkHttpTransport = HttpTransport* (*)(int timeoutMs, qint64 maxBytes, BeginHttpWait beginWait);
inline constexpr char kHttpModule[] = "quorvel_http";
inline constexpr char kNewNetworkHttpTransport[] = "QuorvelNewNetworkHttpTransport";

class NetworkHttpTransport final : public HttpTransport
{
public:
    NetworkHttpTransport(int timeoutMs, qint64 maxBytes, BeginHttpWait beginWait);
    ~NetworkHttpTransport() override;

    bool canAttemptConnect() override;
    int send(const Request& request) override;
    QByteArray read(int maxBytes) override;
    Failure failure() const override { return m_failure; }
    QString statusCode() const override;
    QByteArray charset() const override;
    void close() override;
    // Ends the exchange under way as the wait's Cancel does: it fails as Cancelled.
    void cancel();

private:
    // One request on a new connection, up to the reply's head: 0 or the error code.
    int exchange(const QUrl& url, const QByteArray& method, const QByteArray& body,
                 const QList<QPair<QByteArray, QByteArray>>& headers);
    // Moves what the socket holds into m_input, up to 'most' bytes in all.
    void pull(qint64 most);
    // The connection has closed and left nothing unread.
    bool ended() const;
    // Runs pending events until the socket has news or the time is up; false (and the connection
    // closed) on time-up.
    bool waitForSocket();
    // Closes the connection of the exchange, which goes on (a redirect) or ends; the wait stays.
    void dropConnection();
    // Ends the exchange with the failure; nothing more is read.
    QByteArray failWith(Failure failure);
    // The same, answering the failure's error code.
    int failed(Failure failure);

    std::unique_ptr<QSslSocket> m_socket;
    int m_timeoutMs;
    qint64 m_maxBytes;
    qint64 m_deadline = 0;
    qint64 m_received = 0;
    QByteArray m_input; // read from the socket, not yet taken
    std::optional<HttpWire::ReplyHead> m_head;
    HttpWire::BodyDecoder m_body;
    Failure m_failure = Failure::None;
    bool m_cancelled = false;
    BeginHttpWait m_beginWait;
    std::unique_ptr<Prompt::Waiting> m_wait;
};
