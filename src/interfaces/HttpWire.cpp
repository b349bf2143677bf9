#include "HttpWire.h"

#include <algorithm>

namespace HttpWire {
namespace {

// A chunk-size or trailer line longer than this is no line of a well-formed reply.
constexpr qsizetype kMostLine = 4096;

bool named(const Headers& headers, const QByteArray& name)
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto& header) { return header.first.trimmed().toLower() == name; });
}

} // namespace

QByteArray requestHead(const QUrl& url, const QByteArray& method, const Headers& headers, qint64 bodySize)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\n";
    if (!named(headers, "host")) {
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']';
        const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (url.port() != -1 && url.port() != (secure ? 443 : 80))
            host += ':' + QByteArray::number(url.port());
        head += "Host: " + host + "\r\n";
    }
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    const QByteArray verb = method.toUpper();
    if ((bodySize > 0 || verb == "POST" || verb == "PUT") && !named(headers, "content-length"))
        head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    // Asked for plainly, the body is the bytes the service means; compression is never unpacked here.
    if (!named(headers, "accept-encoding"))
        head += "Accept-Encoding: identity\r\n";
    if (!named(headers, "connection"))
        head += "Connection: close\r\n";
    return head + "\r\n";
}

QByteArray ReplyHead::value(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower();
    for (const auto& [header, text] : headers) {
        if (header.toLower() == wanted)
            return text.trimmed();
    }
    return {};
}

qsizetype headLength(const QByteArray& bytes)
{
    const qsizetype crlf = bytes.indexOf("\r\n\r\n");
    const qsizetype lf = bytes.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf + 2 <= lf))
        return crlf + 4;
    return lf >= 0 ? lf + 2 : -1;
}

std::optional<ReplyHead> parseHead(const QByteArray& head)
{
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status.at(0).startsWith("HTTP/1.") || status.at(1).size() != 3)
        return std::nullopt;
    bool ok = false;
    ReplyHead reply;
    reply.status = status.at(1).toInt(&ok);
    if (!ok || reply.status < 100)
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return reply;
}

BodyDecoder BodyDecoder::forReply(const ReplyHead& head, const QByteArray& method)
{
    BodyDecoder decoder;
    if (method.toUpper() == "HEAD" || head.status < 200 || head.status == 204 || head.status == 304)
        return decoder; // no body: a declared length of 0, done
    if (head.value("transfer-encoding").toLower().contains("chunked")) {
        decoder.m_framing = Framing::Chunked;
        decoder.m_state = State::Size;
        return decoder;
    }
    bool ok = false;
    const qint64 length = head.value("content-length").toLongLong(&ok);
    if (ok && length >= 0) {
        decoder.m_declared = decoder.m_left = length;
        decoder.m_state = length > 0 ? State::Data : State::Done;
        return decoder;
    }
    decoder.m_framing = Framing::UntilClose;
    decoder.m_state = State::Data;
    return decoder;
}

std::optional<QByteArray> BodyDecoder::takeLine(QByteArray& input, bool* tooLong)
{
    const qsizetype end = input.indexOf('\n');
    if (end < 0) {
        *tooLong = input.size() > kMostLine;
        return std::nullopt;
    }
    const QByteArray line = input.left(end).trimmed();
    input.remove(0, end + 1);
    *tooLong = line.size() > kMostLine;
    return line;
}

bool BodyDecoder::takeLineOfState(const QByteArray& line)
{
    switch (m_state) {
    case State::Size: {
        bool ok = false;
        m_left = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok || m_left < 0)
            return false;
        m_state = m_left == 0 ? State::Trailer : State::Data;
        return true;
    }
    case State::DataEnd:
        m_state = State::Size;
        return line.isEmpty(); // a chunk ends with its line end
    case State::Trailer:
        if (line.isEmpty())
            m_state = State::Done;
        return true;
    case State::Data:
    case State::Done:
        break;
    }
    return true;
}

bool BodyDecoder::take(QByteArray& input, QByteArray& body, qint64 most)
{
    bool tooLong = false;
    while (!input.isEmpty() && most > 0 && m_state != State::Done) {
        switch (m_state) {
        case State::Data: {
            const qint64 count =
                std::min<qint64>({most, qint64(input.size()), m_framing == Framing::UntilClose ? most : m_left});
            body += input.left(count);
            input.remove(0, count);
            most -= count;
            if (m_framing != Framing::UntilClose && (m_left -= count) == 0)
                m_state = m_framing == Framing::Chunked ? State::DataEnd : State::Done;
            break;
        }
        case State::Size:
        case State::DataEnd:
        case State::Trailer: {
            const auto line = takeLine(input, &tooLong);
            if (tooLong)
                return false;
            if (!line)
                return true; // the rest of the line is still to come
            if (!takeLineOfState(*line))
                return false;
            break;
        }
        case State::Done:
            break;
        }
    }
    return true;
}

} // namespace HttpWire
