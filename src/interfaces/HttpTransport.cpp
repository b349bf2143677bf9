#include "HttpTransport.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace {

int internetErrorCode(QNetworkReply::NetworkError error, bool timedOut)
{
    if (timedOut)
        return 12002;
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return 12007;
    case QNetworkReply::ConnectionRefusedError:
        return 12029;
    case QNetworkReply::TimeoutError:
        return 12002;
    case QNetworkReply::RemoteHostClosedError:
        return 12030;
    case QNetworkReply::SslHandshakeFailedError:
        return 12157;
    default:
        return 12152;
    }
}

bool hasStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

bool isLoopback(const QString& host)
{
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// What Qt keeps of a reply before it is read: a reply too large is seen by its reader early.
constexpr qint64 kReadBuffer = 64 * 1024;

// The system's proxy settings, but never a proxy for this machine itself.
class SystemProxies final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (isLoopback(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

int HttpTransport::errorCode(Failure failure)
{
    switch (failure) {
    case Failure::None:
        return 0;
    case Failure::Deadline:
        return 12002;
    case Failure::TooLarge:
        return 12152;
    case Failure::Cut:
        return 12030;
    }
    return 12152;
}

bool SecureOrLocalAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopback(url.host()));
}

NetworkHttpTransport::NetworkHttpTransport(int timeoutMs, qint64 maxBytes)
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_timeoutMs(timeoutMs), m_maxBytes(maxBytes)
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

template <typename Ready> bool NetworkHttpTransport::waitUntil(Ready ready)
{
    while (m_reply && !m_reply->isFinished() && !ready()) {
        const qint64 left = m_deadline - QDateTime::currentMSecsSinceEpoch();
        if (left <= 0) {
            m_timedOut = true;
            m_reply->abort();
            return false;
        }
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
        QObject::connect(m_reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(left));
        loop.exec();
    }
    return true;
}

int NetworkHttpTransport::send(const Request& request)
{
    close();
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!request.followRedirects)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    m_timedOut = false;
    m_failure = Failure::None;
    m_received = 0;
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_timeoutMs;
    m_reply = m_manager->sendCustomRequest(networkRequest, request.method, request.body);
    m_reply->setReadBufferSize(kReadBuffer);
    waitUntil([this] { return hasStatus(m_reply); });
    if (m_reply && hasStatus(m_reply)) {
        // A reply that announces more than is taken is refused before any of it is read.
        const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > m_maxBytes)
            failWith(Failure::TooLarge);
        return 0;
    }
    const int code = m_reply ? internetErrorCode(m_reply->error(), m_timedOut) : 12152;
    close();
    return code;
}

QByteArray NetworkHttpTransport::read(int maxBytes)
{
    if (!m_reply || m_failure != Failure::None)
        return {};
    // The deadline holds however steadily the reply arrives.
    if (!waitUntil([this] { return m_reply->bytesAvailable() > 0; }) ||
        QDateTime::currentMSecsSinceEpoch() >= m_deadline)
        return failWith(Failure::Deadline);
    const QByteArray piece = m_reply->read(std::min<qint64>(maxBytes, m_maxBytes - m_received + 1));
    if (piece.isEmpty()) {
        m_failure = finishedFailure();
        return {};
    }
    m_received += piece.size();
    if (m_received > m_maxBytes)
        return failWith(Failure::TooLarge);
    return piece;
}

QByteArray NetworkHttpTransport::failWith(Failure failure)
{
    m_failure = failure;
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
    return {};
}

HttpTransport::Failure NetworkHttpTransport::finishedFailure() const
{
    if (m_timedOut)
        return Failure::Deadline;
    // An error status (404, 500) comes with a whole body; any other error ended the body early.
    const QNetworkReply::NetworkError error = m_reply->error();
    const bool statusError =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (error != QNetworkReply::NoError && !statusError)
        return Failure::Cut;
    // A body shorter than its declared length is cut, whatever the connection said when it ended.
    // A compressed body is unpacked on the way, so its declared length counts other bytes.
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (declared.isValid() && (encoding.isEmpty() || encoding == "identity") && declared.toLongLong() != m_received)
        return Failure::Cut;
    return Failure::None;
}

QString NetworkHttpTransport::statusCode() const
{
    if (!m_reply || !hasStatus(m_reply))
        return {};
    return QString::number(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

QByteArray NetworkHttpTransport::charset() const
{
    if (!m_reply)
        return {};
    const QByteArray type = m_reply->rawHeader("Content-Type");
    for (const QByteArray& part : type.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset="))
            return item.mid(8).trimmed().replace('"', QByteArray());
    }
    return {};
}

void NetworkHttpTransport::close()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect();
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}
