#include "NetworkHttpTransport.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>

namespace {

int internetErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return 12007;
    case QAbstractSocket::ConnectionRefusedError:
        return 12029;
    case QAbstractSocket::SocketTimeoutError:
        return 12002;
    case QAbstractSocket::RemoteHostClosedError:
        return 12030;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return 12157;
    default:
        return 12152;
    }
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// What the socket keeps of a reply before it is taken: a flood waits in the sender's buffers.
constexpr qint64 kReadBuffer = 64 * 1024;
// Redirects followed in one exchange.
constexpr int kMostRedirects = 10;

// The system's proxy settings, but never a proxy for this machine itself; of those a socket can
// use (SOCKS 5, or an HTTP proxy's tunnel), the first.
QNetworkProxy proxyFor(const QUrl& url)
{
    if (IsLoopbackHost(url.host()))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::Socks5Proxy ||
            proxy.type() == QNetworkProxy::HttpProxy)
            return proxy;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

NetworkHttpTransport::NetworkHttpTransport(int timeoutMs, qint64 maxBytes, BeginHttpWait beginWait)
    : m_timeoutMs(timeoutMs), m_maxBytes(maxBytes), m_beginWait(beginWait)
{
}

NetworkHttpTransport::~NetworkHttpTransport()
{
    close();
}

bool NetworkHttpTransport::canAttemptConnect()
{
    // Without a backend that can tell, a connection is assumed to be possible.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool NetworkHttpTransport::waitForSocket()
{
    if (m_cancelled)
        return false;
    const qint64 left = m_deadline - QDateTime::currentMSecsSinceEpoch();
    if (left <= 0) {
        m_socket->abort();
        return false;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QSslSocket* socket = m_socket.get();
    QObject::connect(socket, &QSslSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QSslSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QSslSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(left));
    // The wait's Cancel aborts the socket, which ends this loop too.
    loop.exec();
    return !m_cancelled;
}

void NetworkHttpTransport::cancel()
{
    m_cancelled = true;
    if (m_socket)
        m_socket->abort();
}

void NetworkHttpTransport::pull(qint64 most)
{
    if (m_socket && m_socket->bytesAvailable() > 0 && m_input.size() < most)
        m_input += m_socket->read(most - m_input.size());
}

bool NetworkHttpTransport::ended() const
{
    return !m_socket || (m_socket->state() == QAbstractSocket::UnconnectedState && m_socket->bytesAvailable() == 0);
}

int NetworkHttpTransport::exchange(const QUrl& url, const QByteArray& method, const QByteArray& body,
                                   const QList<QPair<QByteArray, QByteArray>>& headers)
{
    dropConnection();
    m_input.clear();
    m_socket = std::make_unique<QSslSocket>();
    m_socket->setReadBufferSize(kReadBuffer);
    m_socket->setProxy(proxyFor(url));
    const bool secure = isSecure(url);
    // The name checked against the certificate is the host asked for.
    if (secure)
        m_socket->connectToHostEncrypted(url.host(), static_cast<quint16>(url.port(443)));
    else
        m_socket->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    while (!(secure ? m_socket->isEncrypted() : m_socket->state() == QAbstractSocket::ConnectedState)) {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            return internetErrorCode(m_socket->error());
        if (!waitForSocket())
            return failed(Failure::Deadline);
    }
    m_socket->write(HttpWire::requestHead(url, method, headers, body.size()) + body);

    // The head counts against the reply's bound and its deadline as the body does: a service that
    // drips or floods it ends the exchange in time.
    for (;;) {
        pull(m_maxBytes + 1);
        const qsizetype length = HttpWire::headLength(m_input);
        if (length >= 0) {
            m_head = HttpWire::parseHead(m_input.left(length));
            m_input.remove(0, length);
            if (!m_head)
                return errorCode(Failure::TooLarge); // no reply head: an invalid server response
            if (m_head->status >= 200 || m_head->status == 101)
                break;
            continue; // an interim reply ("100 Continue") comes before the real one
        }
        if (m_input.size() > m_maxBytes)
            return failed(Failure::TooLarge);
        if (ended())
            return internetErrorCode(m_socket->error());
        if (!waitForSocket())
            return failed(Failure::Deadline);
    }
    m_body = HttpWire::BodyDecoder::forReply(*m_head, method);
    return 0;
}

int NetworkHttpTransport::send(const Request& request)
{
    close();
    m_failure = Failure::None;
    m_cancelled = false;
    m_received = 0;
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_timeoutMs;
    m_wait = m_beginWait(
        QStringLiteral("Waiting for ") + request.url.host() + QStringLiteral(" to answer..."), [this] { cancel(); },
        QString());
    QUrl url = request.url;
    QByteArray method = request.method;
    QByteArray body = request.body;
    for (int redirects = 0;; ++redirects) {
        if (const int code = exchange(url, method, body, request.headers); code != 0) {
            close();
            if (m_cancelled)
                m_failure = Failure::Cancelled;
            return m_cancelled ? errorCode(Failure::Cancelled) : code;
        }
        if (!request.followRedirects || !isRedirect(m_head->status) || redirects == kMostRedirects)
            break;
        // Guest data goes on only where it may go at all, and never less safely than it went.
        const QUrl next = url.resolved(QUrl::fromEncoded(m_head->value("location")));
        if (!SecureOrLocalAddress(next) || (isSecure(url) && !isSecure(next)))
            break; // the redirect is the reply
        if (m_head->status == 303 || ((m_head->status == 301 || m_head->status == 302) && method.toUpper() == "POST")) {
            method = "GET";
            body.clear();
        }
        url = next;
    }
    // A reply that announces more than is taken is refused before any of it is read.
    if (m_body.declaredLength() > m_maxBytes)
        failWith(Failure::TooLarge);
    return 0;
}

QByteArray NetworkHttpTransport::read(int maxBytes)
{
    if (!m_socket || !m_head || m_failure != Failure::None)
        return {};
    QByteArray piece;
    // One byte more than the bound allows shows a reply that is too large.
    const qint64 most = std::min<qint64>(maxBytes, m_maxBytes - m_received + 1);
    for (;;) {
        pull(kReadBuffer);
        if (!m_body.take(m_input, piece, most))
            return failWith(Failure::Cut); // a broken chunk is a body cut short
        if (!piece.isEmpty())
            break;
        if (m_body.done()) {
            m_wait.reset();
            break;
        }
        if (ended()) {
            // Only a body that runs to the connection's end may end with it, and only when the
            // peer closed it.
            const bool whole = m_body.framing() == HttpWire::BodyDecoder::Framing::UntilClose &&
                               m_socket->error() == QAbstractSocket::RemoteHostClosedError;
            if (!whole)
                return failWith(Failure::Cut);
            m_wait.reset();
            return {};
        }
        if (!waitForSocket())
            return failWith(Failure::Deadline);
    }
    // The deadline holds however steadily the reply arrives.
    if (QDateTime::currentMSecsSinceEpoch() >= m_deadline)
        return failWith(Failure::Deadline);
    m_received += piece.size();
    if (m_received > m_maxBytes)
        return failWith(Failure::TooLarge);
    return piece;
}

QByteArray NetworkHttpTransport::failWith(Failure failure)
{
    m_failure = m_cancelled ? Failure::Cancelled : failure;
    m_wait.reset();
    if (m_socket)
        m_socket->abort();
    return {};
}

int NetworkHttpTransport::failed(Failure failure)
{
    failWith(failure);
    return errorCode(m_failure);
}

QString NetworkHttpTransport::statusCode() const
{
    return m_head ? QString::number(m_head->status) : QString();
}

QByteArray NetworkHttpTransport::charset() const
{
    if (!m_head)
        return {};
    const QByteArray type = m_head->value("content-type");
    for (const QByteArray& part : type.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset="))
            return item.mid(8).trimmed().replace('"', QByteArray());
    }
    return {};
}

void NetworkHttpTransport::close()
{
    m_wait.reset();
    dropConnection();
}

void NetworkHttpTransport::dropConnection()
{
    m_head.reset();
    if (!m_socket)
        return;
    m_socket->disconnect();
    m_socket->abort();
    m_socket.reset();
}

extern "C" Q_DECL_EXPORT HttpTransport* QuorvelNewNetworkHttpTransport(int timeoutMs, qint64 maxBytes,
                                                                       BeginHttpWait beginWait)
{
    return new NetworkHttpTransport(timeoutMs, maxBytes, beginWait);
}
