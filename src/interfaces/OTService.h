#pragma once

#include "HttpTransport.h"
#include "NameValuePairs.h"
#include "OTSearchResult.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// One client of the online restaurant-booking service. Every exchange is one short-lived
// request: progress texts are raised through StatusChanged (pending events run after each),
// failures are reported in their boxes, and callers read the outcome from LastResponseHTML,
// which is empty after any failure. Only one exchange runs at a time on one object.
class OTService : public QObject
{
    Q_OBJECT

public:
    // Without a transport the client talks over Qt Network.
    explicit OTService(std::unique_ptr<HttpTransport> transport = nullptr, QObject* parent = nullptr);
    ~OTService() override;

    // The host is the service's address: a bare host name is reached over https, an address
    // that names its scheme ("http://host:port") as it says; http only to this machine itself.
    void Initialize(const QString& pHostName, qint32 pConciergeID, qint32 pHotelID, qint32 pPartnerID, qint32 pAreaID);
    qint32 AreaID() const { return m_areaId; }
    qint32 PartnerID() const { return m_partnerId; }
    qint32 HotelID() const { return m_hotelId; }
    qint32 ConciergeID() const { return m_conciergeId; }
    const QString& LastResponseHTML() const { return m_lastResponse; }
    // Whether an exchange is under way (a request made now sends nothing).
    bool busy() const { return m_busy; }

    // One exchange; an empty ServerName becomes the stored host (and the caller's text holds it).
    void HTTPRequest(QString& ServerName, const QString& HttpMethod, const QString& RequestPath,
                     const NameValuePairs& params);

    // Searches every restaurant of the property's area, or one restaurant, for free tables.
    QList<OTSearchResult> MultiSearch(const QString& ReqDate, const QString& ReqTime, qint16 PartySize);
    QList<OTSearchResult> SingleSearch(qint32 RestaurantID, const QString& ReqDate, const QString& ReqTime,
                                       qint16 PartySize);
    // True when the service answered the cancellation with a page that is not an error page.
    bool Cancel(const QString& ReservationID);
    // The confirmation number of a booking reply, or an empty text (an error page is shown).
    QString ParseConfirm(const QString& HTMLString);
    // The text without leading and trailing characters of code 32 or less.
    static QString TrimComplete(const QString& sValue);

    // One parameter value as the service expects it: letters, digits and "+" for a blank kept,
    // every other character percent-encoded byte by byte (its code page 1252 byte, else UTF-8).
    static QString EncodeParameter(const QString& value);
    // Whether the client reaches the address (Initialize): https, a bare host, or plain http to
    // this machine itself; any other address is refused when an exchange opens.
    static bool AcceptableServiceAddress(const QString& address);
    // The short name of a Windows Internet error code; empty for a code without a name.
    static QString InternetErrorText(int code);
    // The failure box; 'detail', when given, follows the code's text.
    static void ShowInternetError(int code, const QString& detail = QString());

    // Reading of the service's pages by plain text search; markers compare without regard to
    // case and positions count characters from 1.
    // The value of the first input called name from position on; position ends on its closing
    // quote, or 0 when there is none.
    static QString GetInputValue(const QString& page, int& position, const QString& name);
    // The offers of a search page grouped into one result per run of one restaurant, or the
    // service's message when the page has none. A malformed offer is skipped and reported once.
    QList<OTSearchResult> ParseSearchReply(const QString& page, const QString& ReqTime, qint16 PartySize);
    // True (after the "Error" box with the page's text) when the last description meta is "error".
    static bool IsErrorPage(const QString& page);
    static QString GetAttributeValue(const QString& tag, const QString& attribute, int start);
    // The page's text runs, one per line, for showing an error page.
    static QString HTMLToText(const QString& page);

Q_SIGNALS:
    void StatusChanged(const QString& Status);

private:
    // The exchange itself; false when refused because one is already under way.
    bool exchange(QString& serverName, const QString& method, const QString& path, const NameValuePairs& params);
    bool OpenConnection(const QString& ServerName, const QString& Proxy);
    void CloseConnection();
    void SendRequest(const QString& RequestPath, const QString& HttpMethod, const NameValuePairs& params);
    QString QueryStatusCode() const;
    void raiseStatus(const QString& status);
    QList<OTSearchResult> search(const QString& path, const NameValuePairs& params, const QString& reqTime,
                                 qint16 partySize);

    std::unique_ptr<HttpTransport> m_transport;
    QString m_hostName;
    qint32 m_conciergeId = 0;
    qint32 m_hotelId = 0;
    qint32 m_partnerId = 0;
    qint32 m_areaId = 0;
    QUrl m_serviceUrl;
    bool m_connected = false;
    bool m_requestOpen = false;
    bool m_busy = false;
    QString m_lastResponse;
};
