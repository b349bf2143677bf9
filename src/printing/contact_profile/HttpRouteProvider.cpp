#include "HttpRouteProvider.h"

#include <interfaces/HttpTransport.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A route's answer is a few kilobytes of directions and a small map picture.
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
constexpr int kReadPiece = 64 * 1024;

bool found(const QJsonObject& answer, const QString& key)
{
    return answer.value(key).toString().compare(QStringLiteral("found"), Qt::CaseInsensitive) == 0;
}

// What the desk hears when the service failed in a way a printout without a map does not explain.
QString failureText(HttpTransport::Failure failure, int timeoutMs)
{
    const QString noMap = QStringLiteral(", so this printout has no route map.");
    switch (failure) {
    case HttpTransport::Failure::None:
        break;
    case HttpTransport::Failure::Deadline:
        return QStringLiteral("The route service did not answer in full within ") +
               QString::number(timeoutMs / 1000.0, 'g', 3) + QStringLiteral(" seconds") + noMap;
    case HttpTransport::Failure::TooLarge:
        return QStringLiteral("The route service sent an answer larger than 1 MB") + noMap;
    case HttpTransport::Failure::Cut:
        return QStringLiteral("The route service's answer was cut short") + noMap;
    case HttpTransport::Failure::Cancelled:
        return QStringLiteral("The wait for the route service was cancelled") + noMap;
    }
    return {};
}

} // namespace

HttpRouteProvider::HttpRouteProvider(QUrl service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

bool HttpRouteProvider::acceptableService(const QUrl& service)
{
    return SecureOrLocalAddress(service);
}

RouteAnswer HttpRouteProvider::route(const QString& from, const QString& to)
{
    RouteAnswer result;
    // The address comes from site.ini, which no window shows: the desk hears why there is no map.
    if (!acceptableService(m_service)) {
        result.failure = QStringLiteral("The route service address in site.ini must begin with https:// (http:// only "
                                        "for this computer), so this printout has no route map.");
        return result;
    }
    // Every reserved character of the addresses is encoded ("&", "+", "#" and "%" included), so an
    // address never changes the request's shape.
    QUrl url = m_service;
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (!query.isEmpty())
        query += '&';
    query += "from=" + QUrl::toPercentEncoding(from) + "&to=" + QUrl::toPercentEncoding(to);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);

    // One deadline for the whole exchange and a bound on the answer: a service that drips or
    // floods ends the request rather than holding the printout.
    const std::unique_ptr<HttpTransport> transport = MakeNetworkHttpTransport(m_timeoutMs, kMaxAnswerBytes);
    HttpTransport::Request request;
    request.url = url;
    request.method = "GET";
    request.followRedirects = false;
    if (transport->send(request) != 0) {
        // Out of time or too large already in its head: the desk hears so; any other failure
        // leaves the printout without its map.
        result.failure = failureText(transport->failure(), m_timeoutMs);
        // A part of the program that is missing is worth the desk's hearing too.
        if (result.failure.isEmpty() && !transport->errorText().isEmpty())
            result.failure = transport->errorText() + QStringLiteral(" This printout has no route map.");
        return result;
    }
    const bool ok = transport->statusCode() == u"200";
    QByteArray body;
    for (QByteArray piece; ok && !(piece = transport->read(kReadPiece)).isEmpty();)
        body += piece;
    result.failure = failureText(transport->failure(), m_timeoutMs);
    transport->close();
    if (!ok || !result.failure.isEmpty())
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
