#include "HttpRouteProvider.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

bool isLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool found(const QJsonObject& answer, const QString& key)
{
    return answer.value(key).toString().compare(QStringLiteral("found"), Qt::CaseInsensitive) == 0;
}

} // namespace

HttpRouteProvider::HttpRouteProvider(QUrl service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

bool HttpRouteProvider::acceptableService(const QUrl& service)
{
    if (!service.isValid() || service.host().isEmpty())
        return false;
    const QString scheme = service.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopback(service.host()));
}

RouteAnswer HttpRouteProvider::route(const QString& from, const QString& to)
{
    RouteAnswer result;
    if (!acceptableService(m_service))
        return result;
    // Every reserved character of the addresses is encoded ("&", "+", "#" and "%" included), so an
    // address never changes the request's shape.
    QUrl url = m_service;
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (!query.isEmpty())
        query += '&';
    query += "from=" + QUrl::toPercentEncoding(from) + "&to=" + QUrl::toPercentEncoding(to);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError && status == 200;
    reply->deleteLater();
    if (!ok)
        return result;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return result;
    const QJsonObject answer = document.object();
    result.answered = true;
    result.startFound = found(answer, QStringLiteral("start"));
    result.endFound = found(answer, QStringLiteral("end"));
    result.directions = answer.value(QStringLiteral("directions")).toString();
    const QByteArray png = QByteArray::fromBase64(answer.value(QStringLiteral("map")).toString().toLatin1());
    if (!png.isEmpty())
        result.map.loadFromData(png, "PNG");
    return result;
}

void InstallSiteRouteProvider(const QString& serviceAddress)
{
    const QString address = serviceAddress.trimmed();
    if (address.isEmpty())
        SetRouteProvider(nullptr);
    else
        SetRouteProvider(std::make_shared<HttpRouteProvider>(QUrl(address, QUrl::StrictMode)));
}
