/*
 * Runs one request at a time against the booking service and keeps the reply's text only if the
 * whole exchange succeeded. An exchange opens the connection, which here means checking the
 * network and the address, then sends the request, reads the reply piece by piece and closes.
 * Progress goes out as status texts, and each of them lets pending events run, so other code can
 * call back in halfway; the busy flag turns such calls away. Failures are shown to the user where
 * they occur, and callers recognise them by the empty reply.
 */
#include "OTService.h"

#include <common/TextFormat.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>

#include <optional>

namespace {

const QHash<int, QString>& internetErrorNames()
{
    // Covers every code NetworkHttpTransport derives from a socket error, such as 12029 for a
    // refused connection. A code not listed yields an empty name, and the error box then shows the
    // number alone.
    static const QHash<int, QString> names = {
        {12001, QStringLiteral("Out Of Handles")},
        {12002, QStringLiteral("Timeout")},
        {12003, QStringLiteral("Extended Error")},
        {12004, QStringLiteral("Internal Error")},
        {12005, QStringLiteral("Invalid Url")},
        {12006, QStringLiteral("Unrecognized Scheme")},
        {12007, QStringLiteral("Name Not Resolved")},
        {12008, QStringLiteral("Protocol Not Found")},
        {12009, QStringLiteral("Invalid Option")},
        {12010, QStringLiteral("Bad Option Length")},
        {12011, QStringLiteral("Option Not Settable")},
        {12012, QStringLiteral("Shutdown")},
        {12013, QStringLiteral("Incorrect User Name")},
        {12014, QStringLiteral("Incorrect Password")},
        {12015, QStringLiteral("Login Failure")},
        {12016, QStringLiteral("Invalid Operation")},
        {12017, QStringLiteral("Operation Cancelled")},
        {12018, QStringLiteral("Incorrect Handle Type")},
        {12019, QStringLiteral("Incorrect Handle State")},
        {12020, QStringLiteral("Not Proxy Request")},
        {12021, QStringLiteral("Registry Value Not Found")},
        {12022, QStringLiteral("Bad Registry Parameter")},
        {12023, QStringLiteral("No Direct Access")},
        {12024, QStringLiteral("No Context")},
        {12025, QStringLiteral("No Callback")},
        {12026, QStringLiteral("Request Pending")},
        {12027, QStringLiteral("Incorrect Format")},
        {12028, QStringLiteral("Item Not Found")},
        {12029, QStringLiteral("Cannot Connect")},
        {12030, QStringLiteral("Connection Aborted")},
        {12031, QStringLiteral("Connection Reset")},
        {12032, QStringLiteral("Force Retry")},
        {12033, QStringLiteral("Invalid Proxy Request")},
        {12034, QStringLiteral("Need Ui")},
        {12036, QStringLiteral("Handle Exists")},
        {12037, QStringLiteral("Sec Cert Date Invalid")},
        {12038, QStringLiteral("Sec Cert Cn Invalid")},
        {12039, QStringLiteral("Http To Https On Redir")},
        {12040, QStringLiteral("Https To Http On Redir")},
        {12041, QStringLiteral("Mixed Security")},
        {12042, QStringLiteral("Chg Post Is Non Secure")},
        {12043, QStringLiteral("Post Is Non Secure")},
        {12044, QStringLiteral("Client Auth Cert Needed")},
        {12045, QStringLiteral("Invalid Ca")},
        {12046, QStringLiteral("Client Auth Not Setup")},
        {12047, QStringLiteral("Async Thread Failed")},
        {12048, QStringLiteral("Redirect Scheme Change")},
        {12150, QStringLiteral("Error Http Header Not Found")},
        {12151, QStringLiteral("Error Http Downlevel Server")},
        {12152, QStringLiteral("Error Http Invalid Server Response")},
        {12153, QStringLiteral("Error Http Invalid Header")},
        {12154, QStringLiteral("Error Http Invalid Query Request")},
        {12155, QStringLiteral("Error Http Header Already Exists")},
        {12156, QStringLiteral("Error Http Redirect Failed")},
        {12157, QStringLiteral("Security Channel Error")},
        {12158, QStringLiteral("Unable To Cache File")},
        {12159, QStringLiteral("Tcpip Not Installed")},
        {12160, QStringLiteral("Error Http Not Redirected")},
    };
    return names;
}

// The service's address: a bare host is reached over https; an address naming http stays http,
// and is refused unless it names this machine: guest names, phones and notes travel in the clear
// over http.
QUrl serviceUrl(const QString& address)
{
    const QString text = address.trimmed();
    // Testing for "://" keeps a bare host with a port intact: QUrl alone would read "myhost:8080"
    // as a scheme named myhost.
    const QUrl url = text.contains(QStringLiteral("://")) ? QUrl(text, QUrl::StrictMode)
                                                          : QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!SecureOrLocalAddress(url))
        return {};
    // SendRequest appends the request path to this text. A query or fragment left here would
    // swallow that path, and a base path such as "/api/" would give a double slash.
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
}

void appendHex(QString& out, uchar byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    // High half first: byte 0x26 becomes "%26".
    out += QLatin1Char(digits[byte >> 4]);
    out += QLatin1Char(digits[byte & 0xF]);
}

} // namespace

// A null transport selects the network one; passing another replaces the network without changing
// this class.
OTService::OTService(std::unique_ptr<HttpTransport> transport, QObject* parent)
    : QObject(parent), m_transport(transport ? std::move(transport) : MakeNetworkHttpTransport())
{
}

OTService::~OTService() = default;

// Only stores the values. The host name is checked at each OpenConnection, so a bad one shows up
// with the first request.
void OTService::Initialize(const QString& pHostName, qint32 pConciergeID, qint32 pHotelID, qint32 pPartnerID,
                           qint32 pAreaID)
{
    m_hostName = pHostName;
    m_conciergeId = pConciergeID;
    m_hotelId = pHotelID;
    m_partnerId = pPartnerID;
    m_areaId = pAreaID;
}

// Running the events lets the new text be painted while the exchange holds the thread. It also
// runs whatever else is pending, so members must be consistent before each call.
void OTService::raiseStatus(const QString& status)
{
    Q_EMIT StatusChanged(status);
    QCoreApplication::processEvents();
}

void OTService::HTTPRequest(QString& ServerName, const QString& HttpMethod, const QString& RequestPath,
                            const NameValuePairs& params)
{
    // The answer telling whether the exchange was turned away is dropped here, which is why
    // Confirm asks busy() beforehand.
    exchange(ServerName, HttpMethod, RequestPath, params);
}

bool OTService::exchange(QString& serverName, const QString& method, const QString& path, const NameValuePairs& params)
{
    // The pending events run at each progress text may ask for another exchange; it sends nothing.
    if (m_busy)
        return false;
    // Declared after the busy test, so a call that is turned away doesn't clear the flag of the
    // exchange under way. The destructor clears it on every way out, exceptions included.
    struct BusyGuard
    {
        bool& busy;
        ~BusyGuard() { busy = false; }
    } guard{m_busy};
    m_busy = true;
    // Cleared only past the busy test: a nested call leaves the running exchange's reply alone,
    // and a failed exchange can't pass off an older reply as its own.
    m_lastResponse.clear();
    if (serverName.isEmpty())
        serverName = m_hostName;
    // An empty name was replaced by the initialised host just above, and the caller sees that
    // name, since the parameter is a reference.
    if (OpenConnection(serverName, QString()))
        SendRequest(path, method, params);
    // Runs after failures too. Those paths may have closed already; m_requestOpen keeps the
    // transport from being closed twice.
    CloseConnection();
    return true;
}

bool OTService::OpenConnection(const QString& ServerName, const QString& Proxy)
{
    Q_UNUSED(Proxy) // the system's own proxy settings always apply
    raiseStatus(QStringLiteral("Initializing connection ..."));
    if (!m_transport->canAttemptConnect()) {
        Prompt::msgBox(QStringLiteral("There is no active internet/network connection. \r\n\r\n"
                                      "Be sure you can connect to the internet using your web browser, then try "
                                      "this function again."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No Connection"));
        return false;
    }
    raiseStatus(QStringLiteral("Connecting to ") + ServerName + QStringLiteral(" ..."));
    m_serviceUrl = serviceUrl(ServerName);
    if (m_serviceUrl.isEmpty()) {
        CloseConnection();
        ShowInternetError(12005);
        return false;
    }
    // No socket is open yet, as NetworkHttpTransport connects inside send. Up to here only the
    // address has been accepted.
    m_connected = true;
    raiseStatus(QStringLiteral("Connected"));
    return true;
}

void OTService::CloseConnection()
{
    raiseStatus(QStringLiteral("Disconnecting ..."));
    // Set only from just before send, so an exchange that stopped at the address never touches the
    // transport.
    if (m_requestOpen)
        m_transport->close();
    m_requestOpen = false;
    m_connected = false;
    raiseStatus(QString());
}

void OTService::SendRequest(const QString& RequestPath, const QString& HttpMethod, const NameValuePairs& params)
{
    m_lastResponse.clear();
    // Decides where the parameters travel: in the URL for GET, in the body for every other method.
    const bool isGet = HttpMethod.compare(QStringLiteral("GET"), Qt::CaseInsensitive) == 0;
    const bool isPost = HttpMethod.compare(QStringLiteral("POST"), Qt::CaseInsensitive) == 0;
    QString paramText;
    if (!params.isEmpty()) {
        if (isGet)
            paramText = QStringLiteral("?");
        // Count is the last index, hence "<=", and it throws on an empty list, hence the test
        // above. Two pairs give "a=1&b=2".
        for (qint16 i = 0; i <= params.Count(); ++i) {
            if (i > 0)
                paramText += QLatin1Char('&');
            // Only the value is encoded, so names must consist of characters that can stand in a
            // URL or form body as they are.
            paramText += params.Name(i) + QLatin1Char('=') + EncodeParameter(params.Value(i));
        }
    }

    HttpTransport::Request request;
    const QString objectName = isGet ? RequestPath + paramText : RequestPath;
    // Both parts are joined in encoded form, so the escapes from EncodeParameter aren't encoded
    // again. Strict parsing makes a malformed path an invalid URL, caught below.
    request.url = QUrl::fromEncoded(m_serviceUrl.toEncoded() + objectName.toUtf8(), QUrl::StrictMode);
    request.method = HttpMethod.toLatin1();
    if (!isGet)
        request.body = paramText.toLatin1();
    request.headers = {{"Pragma", "no-cache"},
                       {"Cache-Control", "no-cache"},
                       {"Connection", "Keep-Alive"},
                       {"User-Agent", AppPaths::programName().toUtf8()}};
    if (isPost)
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    if (!request.url.isValid()) {
        CloseConnection();
        ShowInternetError(12005);
        return;
    }
    // Set before send so that a failed send also gets its transport closed by CloseConnection.
    m_requestOpen = true;

    raiseStatus(QStringLiteral("Sending request ..."));
    // Zero means only that a reply head arrived; an HTTP error status also comes back as zero and
    // is judged after the body. NetworkHttpTransport runs an event loop while it waits, so the
    // busy flag matters here too.
    const int error = m_transport->send(request);
    if (error != 0) {
        // Fetched before CloseConnection, which closes the transport.
        const QString detail = m_transport->errorText();
        CloseConnection();
        ShowInternetError(error, detail);
        return;
    }
    raiseStatus(QStringLiteral("Request sent, waiting for reply..."));

    // One decoder for the whole reply, so a character split between two pieces survives.
    const QByteArray charset = m_transport->charset();
    std::optional<QStringDecoder> decoder;
    if (!charset.isEmpty()) {
        decoder.emplace(charset.constData());
        // An unknown charset name is treated like a missing one, and the pieces then go through
        // Vb::fromAnsi.
        if (!decoder->isValid())
            decoder.reset();
    }
    QString reply;
    for (;;) {
        const QByteArray piece = m_transport->read(1024);
        // An empty piece ends the reply in both cases, complete or broken off; failure() below
        // tells them apart.
        if (piece.isEmpty())
            break;
        reply += decoder ? QString(decoder->decode(piece)) : Vb::fromAnsi(piece);
        raiseStatus(QStringLiteral("Receiving response (") +
                    CountOf(reply.size(), QStringLiteral("byte"), QStringLiteral("bytes")) + QStringLiteral(")..."));
    }
    // Part of a page is no page: a reply cut short, too slow or too large is a failed exchange.
    if (const HttpTransport::Failure failure = m_transport->failure(); failure != HttpTransport::Failure::None) {
        CloseConnection();
        ShowInternetError(HttpTransport::errorCode(failure));
        return;
    }
    // The reply counts only once its status is known to be good, so nothing run while the box
    // below is open can take an error page for an answer.
    const QString status = QueryStatusCode();
    // Nothing but 200 counts as success, so 201 or 204 is reported as an error as well.
    if (status != QStringLiteral("200")) {
        Prompt::msgBox(QStringLiteral("Server returned error response ") + status + QStringLiteral("."),
                       Prompt::Buttons::Ok, Prompt::Icon::None, Prompt::applicationTitle());
        CloseConnection();
        return;
    }
    // The connection is still open here; exchange closes it after the return.
    m_lastResponse = reply;
}

// Applies the same rule as OpenConnection, so an address accepted here isn't refused there.
bool OTService::AcceptableServiceAddress(const QString& address)
{
    return !serviceUrl(address).isEmpty();
}

QString OTService::QueryStatusCode() const
{
    return m_transport->statusCode();
}

QString OTService::EncodeParameter(const QString& value)
{
    QString out;
    out.reserve(value.size() * 3);
    // Works on whole code points, because the two halves of a surrogate pair have no valid UTF-8
    // form of their own. "Tom & Jo" becomes "Tom+%26+Jo".
    for (const char32_t c : value.toUcs4()) {
        if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
            out += QLatin1Char(static_cast<char>(c));
        } else if (c == U' ') {
            out += QLatin1Char('+');
        } else if (const int ansi = Vb::ansiByte(c); ansi >= 0) {
            appendHex(out, static_cast<uchar>(ansi));
        } else {
            // A character without an ANSI byte is sent as its UTF-8 bytes, each escaped by itself:
            // U+4E2D gives "%E4%B8%AD".
            for (const char byte : QString::fromUcs4(&c, 1).toUtf8())
                appendHex(out, static_cast<uchar>(byte));
        }
    }
    return out;
}

QString OTService::InternetErrorText(int code)
{
    return internetErrorNames().value(code);
}

void OTService::ShowInternetError(int code, const QString& detail)
{
    QString text = QStringLiteral("Error ") + QString::number(code) + QStringLiteral(": ") + InternetErrorText(code);
    // The detail is the transport's own explanation, such as the load error MissingHttpTransport
    // keeps, set off by a blank line.
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n\r\n") + detail;
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Communications Failure"));
}
