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

// The system's proxy settings, but never a proxy for this machine itself.
class SystemProxies final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (QHostAddress(host).isLoopback() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

NetworkHttpTransport::NetworkHttpTransport(int timeoutMs)
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_timeoutMs(timeoutMs)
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
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    m_timedOut = false;
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_timeoutMs;
    m_reply = m_manager->sendCustomRequest(networkRequest, request.method, request.body);
    waitUntil([this] { return hasStatus(m_reply); });
    if (m_reply && hasStatus(m_reply))
        return 0;
    const int code = m_reply ? internetErrorCode(m_reply->error(), m_timedOut) : 12152;
    close();
    return code;
}

QByteArray NetworkHttpTransport::read(int maxBytes)
{
    if (!m_reply)
        return {};
    waitUntil([this] { return m_reply->bytesAvailable() > 0; });
    // A reply cut off part-way simply ends here: what was read stays the reply.
    return m_reply ? m_reply->read(maxBytes) : QByteArray();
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
