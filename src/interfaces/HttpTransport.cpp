#include "HttpTransport.h"

#include <arpa/inet.h>

#include <cstring>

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
    case Failure::Cancelled:
        return 12017;
    }
    return 12152;
}

bool SecureOrLocalAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && IsLoopbackHost(url.host()));
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    if (text.contains('\0'))
        return false;
    // An IPv4 address in any of the forms the resolver takes ("127.1", "0x7f.0.0.1", "2130706433").
    in_addr ipv4{};
    if (inet_aton(text.constData(), &ipv4) != 0)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    unsigned char bytes[16];
    if (inet_pton(AF_INET6, text.constData(), bytes) != 1)
        return false;
    static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(bytes, loopback, 16) == 0 || (std::memcmp(bytes, mapped, 12) == 0 && bytes[12] == 127);
}
