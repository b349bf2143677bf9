// The booking client's transport: parameters, encoding, request lines and headers, progress
// texts and the failure boxes, against a stand-in service on 127.0.0.1.

#include "BookingStandIn.h"
#include "MisbehavingService.h"

#include <interfaces/OTService.h>

#include "../support/ScriptedPrompt.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The constructor's lambda captures this, so a Client has to stay where it was built: a copy or a
// move would leave the connection appending to the old object's list. The connection is made after
// Initialize, so statuses holds the texts of the exchanges alone.
struct Client
{
    // The defaults make a bare Client(address) usable: 30000 ms leaves the deadline out of play
    // unless a test passes a shorter one, and 77 and 9 turn up in the request lines as the hotel
    // and partner ids.
    explicit Client(const QString& host, int timeoutMs = 30000, qint32 hotel = 77, qint32 partner = 9)
        : service(MakeNetworkHttpTransport(timeoutMs))
    {
        // 12 and 8 are fixed for all clients built here; the expected request lines show them as
        // cid=12 and, in the multi search, g=8.
        service.Initialize(host, 12, hotel, partner, 8);
        QObject::connect(&service, &OTService::StatusChanged, [this](const QString& s) { statuses.append(s); });
    }
    OTService service;
    QStringList statuses;
};

// The two texts that end an exchange, the second one empty. An exchange that fails after it began
// to connect reports this pair twice, so those tests expect closing() + closing(), four entries.
QStringList closing()
{
    return {QStringLiteral("Disconnecting ..."), QString()};
}

// The texts from the start up to the sending of the request. The host appears exactly as the
// client was given it, scheme and port included, so callers pass the same string they gave to
// Client.
QStringList opening(const QString& host)
{
    return {QStringLiteral("Initializing connection ..."),
            QStringLiteral("Connecting to ") + host + QStringLiteral(" ..."), QStringLiteral("Connected"),
            QStringLiteral("Sending request ...")};
}

// A port where nobody listens.
quint16 closedPort()
{
    // Listening on port 0 lets the system choose a free port. Closing the server again is what
    // makes a later connection to that port be refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port has to be read before close(), since a QTcpServer that is not listening reports
    // port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Refuses only at canAttemptConnect(). The other answers are those of a working transport, with no
// failure and status 200, so a box shown with it stems from the refused attempt and not from a
// failed send or a bad status.
class OfflineTransport final : public HttpTransport
{
public:
    bool canAttemptConnect() override { return false; }
    int send(const Request&) override
    {
        ++sent;
        return 0;
    }
    QByteArray read(int) override { return {}; }
    Failure failure() const override { return Failure::None; }
    QString statusCode() const override { return QStringLiteral("200"); }
    QByteArray charset() const override { return {}; }
    void close() override {}
    // Counts the calls of send(). It is public because the test reads it through a plain pointer
    // after the service has taken the transport over.
    int sent = 0;
};

} // namespace

TEST(NameValuePairsTest, CountIsTheLastIndexAndOutsideIndexesThrow)
{
    NameValuePairs pairs;
    // An empty list has no last index, so Count() throws instead of returning -1 or 0. Code that
    // loops over pairs has to handle the empty list first.
    EXPECT_THROW(pairs.Count(), std::out_of_range);
    EXPECT_THROW(pairs.Name(0), std::out_of_range);
    pairs.Add(QStringLiteral("a"), QStringLiteral("1"));
    pairs.Add(QStringLiteral("b"), QStringLiteral("2"));
    pairs.Add(QStringLiteral("c"), QStringLiteral("3"));
    // Three pairs give 2, the index of the last one. A loop up to Count() must therefore include
    // it: i <= Count().
    EXPECT_EQ(pairs.Count(), 2);
    EXPECT_EQ(pairs.Name(1), QStringLiteral("b"));
    EXPECT_EQ(pairs.Value(2), QStringLiteral("3"));
    EXPECT_THROW(pairs.Value(3), std::out_of_range);
    EXPECT_THROW(pairs.Name(-1), std::out_of_range);
}

TEST(OTServiceEncodingTest, ValuesAreEncodedByteByByte)
{
    // Letters and digits stay, a space becomes "+", and each remaining byte becomes "%" and two
    // upper-case hex digits, even for "-", ".", "_" and "~". The code page is chosen for each
    // character, not for the whole value: in the Polish name the first and last letters go out as
    // two UTF-8 bytes each, C5 81 and C5 BA, while the "ó" between them is the single byte F3.
    const struct
    {
        QString value;
        QString encoded;
    } cases[] = {
        {QStringLiteral("7:30 PM"), QStringLiteral("7%3A30+PM")},
        {QStringLiteral("05/14/2010"), QStringLiteral("05%2F14%2F2010")},
        {QStringLiteral("it's"), QStringLiteral("it%27s")},
        {QStringLiteral("a_b.c~d"), QStringLiteral("a%5Fb%2Ec%7Ed")},
        {QStringLiteral("x-y&z=1+2%"), QStringLiteral("x%2Dy%26z%3D1%2B2%25")},
        {QString(), QString()},
        // Code page 1252 has these: one byte each.
        {QStringLiteral("Caf\u00e9 M\u00fcller"), QStringLiteral("Caf%E9+M%FCller")},
        {QStringLiteral("\u20ac5"), QStringLiteral("%805")},
        // Outside code page 1252: the UTF-8 bytes.
        {QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("%C5%81%F3d%C5%BA")},
        {QString::fromUtf8("\xF0\x9F\x8D\xB7"), QStringLiteral("%F0%9F%8D%B7")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a%0D%0Ab")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OTService::EncodeParameter(c.value), c.encoded) << c.value.toStdString();

    // A value far longer than a form field: 6000 characters go in and 10000 come out, because each
    // "ab/" grows from three characters to the five of "ab%2F".
    const QString longValue = QStringLiteral("ab/").repeated(2000);
    EXPECT_EQ(OTService::EncodeParameter(longValue), QStringLiteral("ab%2F").repeated(2000));
}

TEST(OTServiceEncodingTest, ErrorNamesCoverTheTableOnly)
{
    EXPECT_EQ(OTService::InternetErrorText(12029), QStringLiteral("Cannot Connect"));
    EXPECT_EQ(OTService::InternetErrorText(12157), QStringLiteral("Security Channel Error"));
    EXPECT_EQ(OTService::InternetErrorText(12150), QStringLiteral("Error Http Header Not Found"));
    EXPECT_EQ(OTService::InternetErrorText(12035), QString());
    // Counts the named codes over 11990 to 12199. An entry added to the table or dropped from it
    // within that range changes the sum, so the 58 has to be changed along with the table.
    int named = 0;
    for (int code = 11990; code < 12200; ++code)
        named += OTService::InternetErrorText(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 58);

    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    OTService::ShowInternetError(12029);
    OTService::ShowInternetError(12035);
    // ASSERT and not EXPECT: the at() calls below would index past the end if a box were missing.
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("Error 12029: Cannot Connect"));
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Communications Failure"));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
    // A code without a name still gets its box. The text then ends after the colon and the blank,
    // because InternetErrorText returned an empty string.
    EXPECT_EQ(prompt.messages().at(1).text, QStringLiteral("Error 12035: "));
}

// Qt writes the unreserved characters "-", ".", "_" and "~" of a URL plainly ("AB-12"), which
// every server reads as their encoded form.
TEST(OTServiceRequestTest, EachOperationAsksForItsObjectWithItsIds)
{
    // An id of 0 leaves its parameter out, while a negative one is sent: hotel -5 gives "hid=-5".
    // The parameter names differ by operation: multi search and cancel use hid and pid, the single
    // search h and p. Date and time travel joined by a blank in one parameter d, so "05/14/2010"
    // and "7:30 PM" become "05%2F14%2F2010+7%3A30+PM".
    const struct
    {
        qint32 hotel;
        qint32 partner;
        const char* multi;
        const char* single;
        const char* cancel;
    } cases[] = {
        {77, 9, "GET /cs_multi.asp?cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4&g=8&hid=77&pid=9 HTTP/1.1",
         "GET /cs_single.asp?rid=1234&cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4&h=77&p=9 HTTP/1.1",
         "GET /cs_cancel.asp?cid=12&rid=AB-12+3&hid=77&pid=9 HTTP/1.1"},
        {0, 0, "GET /cs_multi.asp?cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4&g=8 HTTP/1.1",
         "GET /cs_single.asp?rid=1234&cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4 HTTP/1.1",
         "GET /cs_cancel.asp?cid=12&rid=AB-12+3 HTTP/1.1"},
        {-5, 0, "GET /cs_multi.asp?cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4&g=8&hid=-5 HTTP/1.1",
         "GET /cs_single.asp?rid=1234&cid=12&d=05%2F14%2F2010+7%3A30+PM&s=4&h=-5 HTTP/1.1",
         "GET /cs_cancel.asp?cid=12&rid=AB-12+3&hid=-5 HTTP/1.1"},
    };
    ScriptedPrompt prompt;
    for (const auto& c : cases) {
        BookingStandIn standIn;
        Client client(standIn.address(), 30000, c.hotel, c.partner);
        client.service.MultiSearch(QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 4);
        client.service.SingleSearch(1234, QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 4);
        client.service.Cancel(QStringLiteral("AB-12 3"));
        ASSERT_EQ(standIn.requests().size(), 3);
        EXPECT_EQ(standIn.requests().at(0).line, QByteArray(c.multi));
        EXPECT_EQ(standIn.requests().at(1).line, QByteArray(c.single));
        EXPECT_EQ(standIn.requests().at(2).line, QByteArray(c.cancel));
    }
    // The prompt is shared by all the cases, so this covers all nine requests at once.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST(OTServiceRequestTest, GetHasNoBodyAndPostCarriesTheForm)
{
    ScriptedPrompt prompt;
    BookingStandIn standIn;
    Client client(standIn.address());
    NameValuePairs one;
    one.Add(QStringLiteral("a"), QStringLiteral("1"));
    // HTTPRequest takes the server name by reference and fills in the stored host when it is
    // empty. A caller that keeps the variable passes a filled name the next time.
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/x.asp"), one);
    EXPECT_EQ(server, standIn.address()) << "an empty server name becomes the stored host";

    NameValuePairs form;
    form.Add(QStringLiteral("Na me"), QStringLiteral("O'Brien & Co"));
    form.Add(QStringLiteral("b"), QStringLiteral("7:30 PM"));
    server = standIn.address();
    // The method is written in lower case on purpose of the check below: it reaches the request
    // line unchanged as "post", and the pairs still travel as a form body and not in the URL.
    client.service.HTTPRequest(server, QStringLiteral("post"), QStringLiteral("/y.asp"), form);

    ASSERT_EQ(standIn.requests().size(), 2);
    const RecordedRequest& get = standIn.requests().at(0);
    EXPECT_EQ(get.line, QByteArray("GET /x.asp?a=1 HTTP/1.1"));
    EXPECT_TRUE(get.body.isEmpty());
    // The recorded header names are looked up in lower case here and below. A GET carries its
    // pairs in the URL, so it has no body whose type could be declared.
    EXPECT_FALSE(get.headers.contains("content-type"));
    EXPECT_EQ(get.headers.value("pragma"), QByteArray("no-cache"));
    EXPECT_EQ(get.headers.value("cache-control"), QByteArray("no-cache"));
    EXPECT_EQ(get.headers.value("connection").toLower(), QByteArray("keep-alive"));
    EXPECT_EQ(get.headers.value("user-agent"), QByteArray("interfaces_tests"));

    const RecordedRequest& post = standIn.requests().at(1);
    EXPECT_EQ(post.line, QByteArray("post /y.asp HTTP/1.1"));
    // Only the values are encoded, the names go out as they are: "Na me" keeps its blank, while
    // "O'Brien & Co" becomes "O%27Brien+%26+Co". A name holding "&" or "=" would therefore break
    // the form apart.
    EXPECT_EQ(post.body, QByteArray("Na me=O%27Brien+%26+Co&b=7%3A30+PM"));
    EXPECT_EQ(post.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(client.service.LastResponseHTML(), QStringLiteral("<html><body>OK</body></html>"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST(OTServiceStatusTest, ASuccessfulExchangeReportsEveryStepAndEachPiece)
{
    ScriptedPrompt prompt;
    BookingStandIn standIn;
    // "é" in UTF-8 split between two pieces still arrives as one character. The pieces are far
    // enough apart to arrive one by one on a busy machine too.
    standIn.queue(StandInReply{"200 OK", {"<p>Caf\xC3", "\xA9 ok</p>", "<i>x</i>"}, "text/html; charset=utf-8", 150});
    Client client(standIn.address());
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

    EXPECT_EQ(client.service.LastResponseHTML(), QStringLiteral("<p>Caf\u00e9 ok</p><i>x</i>"));
    QStringList expected = opening(standIn.address());
    // The number counts decoded characters, although the text says bytes. The first piece has 7
    // bytes, but its last one is only half of the "é", so 6 is shown. The second piece completes
    // that letter and adds 8 characters, which makes 14, and the third adds 8 more, which makes
    // 22. The bytes sent would be 7, 15 and 23.
    expected << QStringLiteral("Request sent, waiting for reply...")
             << QStringLiteral("Receiving response (6 bytes)...") << QStringLiteral("Receiving response (14 bytes)...")
             << QStringLiteral("Receiving response (22 bytes)...");
    // A successful exchange closes once, unlike the failed ones further down.
    expected << closing();
    EXPECT_EQ(client.statuses, expected);
    EXPECT_EQ(standIn.requests().at(0).line, QByteArray("GET /p.asp HTTP/1.1"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST(OTServiceStatusTest, AReplyWithoutCharsetIsCodePage1252)
{
    ScriptedPrompt prompt;
    BookingStandIn standIn;
    // Byte 80 tells code page 1252 from Latin-1, where it is a control character and not the euro
    // sign. Read as UTF-8, neither E9 nor 80 would be valid here.
    standIn.queue(StandInReply{"200 OK", {"Caf\xE9 \x80"}});
    Client client(standIn.address());
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
    EXPECT_EQ(client.service.LastResponseHTML(), QStringLiteral("Caf\u00e9 \u20ac"));
}

// Part of a page is no page: a reply that does not arrive whole in time and within bounds is a
// failed exchange, told in the failure box, and nothing of it is kept.
TEST(OTServiceStatusTest, AReplyNotWholeInTimeAndWithinBoundsIsAFailureAndNothingOfItIsKept)
{
    using Mode = MisbehavingService::Mode;
    const QByteArray page = "<html><body><p>Offer one</p><p>Offer two</p><p>Offer three</p></body></html>";
    // Three kinds of ending are told apart: time running out gives 12002, a reply beyond the size
    // limit 12152, and a connection that breaks off 12030. The header cases show that both the
    // deadline and the size limit hold before the body has begun.
    const struct
    {
        const char* name;
        Mode mode;
        QString box;
    } cases[] = {
        {"drip", Mode::Drip, QStringLiteral("Error 12002: Timeout")},
        {"50 MB", Mode::Flood, QStringLiteral("Error 12152: Error Http Invalid Server Response")},
        {"50 MB declared", Mode::DeclaredFlood, QStringLiteral("Error 12152: Error Http Invalid Server Response")},
        {"cut short", Mode::CutShort, QStringLiteral("Error 12030: Connection Aborted")},
        {"wrong length", Mode::WrongLength, QStringLiteral("Error 12002: Timeout")},
        {"headers without end", Mode::HeaderDrip, QStringLiteral("Error 12002: Timeout")},
        {"headers flooding", Mode::HeaderFlood, QStringLiteral("Error 12152: Error Http Invalid Server Response")},
    };
    constexpr int kDeadlineMs = 1500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        MisbehavingService service(c.mode, page);
        QElapsedTimer clock;
        // The clock starts before the client is built and is read after it is destroyed, so
        // connecting, waiting and tearing down all have to fit into 1500 + 1000 = 2500 ms.
        clock.start();
        // The client is gone too within the time: nothing of the exchange outlives it.
        auto client = std::make_unique<Client>(service.address(), kDeadlineMs);
        QString server;
        client->service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
        // Copied here because the client, and its list with it, is destroyed before the texts are
        // checked.
        const QStringList statuses = client->statuses;
        EXPECT_TRUE(client->service.LastResponseHTML().isEmpty());
        client.reset();
        EXPECT_LT(clock.elapsed(), kDeadlineMs + 1000);

        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().at(0).text, c.box);
        EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Communications Failure"));
        // A reply refused by its size is given up within a few progress texts, not read to its end.
        EXPECT_LT(statuses.size(), 1100);
        // Only the last four texts are compared, since the number of progress texts before them
        // depends on how the reply arrived.
        EXPECT_EQ(statuses.mid(statuses.size() - 4), closing() + closing());
    }
}

// The service keeps its long deadline, but the desk sees the wait with a Cancel and is never held:
// Cancel ends the exchange at once, as a failed one, and nothing of the reply is kept.
TEST(OTServiceStatusTest, TheWaitForASlowServiceShowsACancelThatEndsItAtOnce)
{
    using Mode = MisbehavingService::Mode;
    const QByteArray page = "<html><body><p>Offer one</p></body></html>";
    // These are the modes that end in a timeout in the test above. Here the client has its default
    // 30000 ms, so an end within 5000 ms can only come from the cancel after 200 ms and not from
    // the deadline.
    for (const Mode mode : {Mode::Drip, Mode::HeaderDrip, Mode::WrongLength}) {
        ScriptedPrompt prompt;
        prompt.answer(Prompt::Answer::Ok).cancelWaitAfter(200);
        MisbehavingService service(mode, page);
        QElapsedTimer clock;
        clock.start();
        Client client(service.address());
        QString server;
        client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(client.service.LastResponseHTML().isEmpty());
        // The text names the host alone, without scheme or port. Comparing whole lists also shows
        // that there was one wait and one box, and that the cancelled exchange was reported as
        // 12017 and not as a timeout.
        EXPECT_EQ(prompt.waitTexts(), QStringList{QStringLiteral("Waiting for 127.0.0.1 to answer...")});
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Error 12017: Operation Cancelled")});
    }
}

TEST(OTServiceStatusTest, PlainHttpGoesOnlyToThisMachine)
{
    for (const char* address : {"http://booking.example.com", "HTTP://10.0.0.5:8080", "http://[2001:db8::1]"}) {
        SCOPED_TRACE(address);
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        // The braces are needed: with parentheses this line would declare a function named client
        // with a parameter named address, and no Client would be built.
        Client client{QLatin1String(address)};
        QString server;
        client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("Error 12005: Invalid Url"));
        // The refusal has to come before the request is sent, so that no booking data leaves in
        // plain text; the box alone would not show that.
        EXPECT_FALSE(client.statuses.contains(QStringLiteral("Sending request ...")));
        EXPECT_FALSE(OTService::AcceptableServiceAddress(QLatin1String(address)));
    }
    // Https is accepted for any host, and a bare host counts as https, with or without a port.
    // Plain http passes only for the loopback names and addresses.
    for (const char* address : {"https://booking.example.com", "booking.example.com:8443", "http://127.0.0.1:8080",
                                "http://localhost", "http://[::1]:81"})
        EXPECT_TRUE(OTService::AcceptableServiceAddress(QLatin1String(address))) << address;
}

TEST(OTServiceStatusTest, AStatusOtherThan200IsReportedAndEmptiesTheReply)
{
    for (const QByteArray& status : {QByteArray("404 Not Found"), QByteArray("500 Internal Server Error")}) {
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        BookingStandIn standIn;
        // The body is read to its end, as the 20 bytes in the progress text show
        // ("<html>missing</html>" has 20 characters), and is dropped afterwards because of the
        // status.
        standIn.queue(StandInReply{status, {"<html>missing</html>"}});
        Client client(standIn.address());
        QString server;
        client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

        EXPECT_TRUE(client.service.LastResponseHTML().isEmpty());
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("Server returned error response ") +
                                                    QString::fromLatin1(status.left(3)) + QStringLiteral("."));
        // The title and the missing icon set this box apart from the transport failures: here the
        // service did answer, only not with 200.
        EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("The Quorvel"));
        EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::None);
        QStringList expected = opening(standIn.address());
        expected << QStringLiteral("Request sent, waiting for reply...")
                 << QStringLiteral("Receiving response (20 bytes)...");
        EXPECT_EQ(client.statuses, expected + closing() + closing());
    }
}

TEST(OTServiceStatusTest, TransportFailuresShowTheirCodeAndLeaveNoReply)
{
    const struct
    {
        const char* name;
        QString host;
        StandInReply reply;
        int timeoutMs;
        QString box;
    } cases[] = {
        {"refused",
         QStringLiteral("http://127.0.0.1:") + QString::number(closedPort()),
         {},
         30000,
         QStringLiteral("Error 12029: Cannot Connect")},
        {"unknown host",
         QStringLiteral("https://no-such-host.invalid"),
         {},
         30000,
         QStringLiteral("Error 12007: Name Not Resolved")},
        {"closed by the service", QString(), StandInReply{"200 OK", {}, "text/html", 0, true}, 30000,
         QStringLiteral("Error 12030: Connection Aborted")},
        {"too slow", QString(), StandInReply{"200 OK", {"late"}, "text/html", 3000}, 300,
         QStringLiteral("Error 12002: Timeout")},
        {"not an address", QStringLiteral("ftp://example.com"), {}, 30000, QStringLiteral("Error 12005: Invalid Url")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        BookingStandIn standIn;
        // Qt sends a request again once when the connection closed before any answer.
        for (int i = 0; i < 3; ++i)
            standIn.queue(c.reply);
        // The slow case works by a wide margin: the reply is held back for 3000 ms and the client
        // gives up after 300 ms.
        const QString host = c.host.isEmpty() ? standIn.address() : c.host;
        Client client(host, c.timeoutMs);
        QString server;
        client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

        EXPECT_TRUE(client.service.LastResponseHTML().isEmpty());
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().at(0).text, c.box);
        EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Communications Failure"));
        // The failing step closes first, and the exchange closes again at its end.
        QStringList expected = opening(host);
        // An unusable address is found before connecting, so only the first two opening texts
        // appear. A refused port and an unknown host still report "Connected" and "Sending request
        // ...": the network is first touched by the sending, so "Connected" is no proof of a
        // connection.
        if (c.box.contains(QStringLiteral("Invalid Url")))
            expected = expected.mid(0, 2);
        EXPECT_EQ(client.statuses, expected + closing() + closing());
    }
}

TEST(OTServiceStatusTest, NoConnectionMeansNothingIsSent)
{
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    auto transport = std::make_unique<OfflineTransport>();
    // The plain pointer is taken before the move, after which transport is empty. The service owns
    // the object from then on, so the pointer may be used only while the service lives, as it is
    // below.
    OfflineTransport* offline = transport.get();
    OTService service(std::move(transport));
    service.Initialize(QStringLiteral("booking.example.com"), 1, 2, 3, 4);
    QStringList statuses;
    QObject::connect(&service, &OTService::StatusChanged, [&](const QString& s) { statuses.append(s); });
    QString server;
    service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

    EXPECT_EQ(offline->sent, 0);
    // The attempt ends before "Connecting to", and the closing pair comes once, not twice as after
    // a failure in a later step.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Initializing connection ...")} + closing());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("No Connection"));
    EXPECT_EQ(prompt.messages().at(0).text,
              QStringLiteral("There is no active internet/network connection. ") + kCrLf + kCrLf +
                  QStringLiteral("Be sure you can connect to the internet using your web browser, then try this "
                                 "function again."));
}

// Without the module that holds the transport, the desk hears that nothing could be connected and
// which part of the program is missing.
TEST(OTServiceStatusTest, WithoutItsModuleTheTransportCannotConnectAndNamesTheModule)
{
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    // This overload also takes the name of the library to load and the size limit. With a library
    // name that does not exist, creating the transport still succeeds; the lack shows only when a
    // request is made.
    OTService service(MakeNetworkHttpTransport(QStringLiteral("quorvel_none"), 30000, kDefaultHttpMaxBytes));
    service.Initialize(QStringLiteral("booking.example.com"), 1, 2, 3, 4);
    QString server;
    service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

    EXPECT_TRUE(service.LastResponseHTML().isEmpty());
    ASSERT_EQ(prompt.messages().size(), 1);
    // The code is the same as for a refused connection. The sentence after the blank line is what
    // tells the two apart, so it must carry the library's name.
    EXPECT_EQ(prompt.messages().at(0).text,
              QStringLiteral("Error 12029: Cannot Connect\r\n\r\nThe program's library quorvel_none is missing."));
}

// The programs tell this machine's own addresses without Qt Network, and tell them as it does.
TEST(HttpAddressTest, LoopbackHostsAreThoseQtNetworkCallsLoopback)
{
    for (const char* host : {"localhost",
                             "LocalHost",
                             "127.0.0.1",
                             "127.255.3.9",
                             "128.0.0.1",
                             "10.0.0.1",
                             "::1",
                             "0:0:0:0:0:0:0:1",
                             "::2",
                             "[::1]",
                             "::ffff:127.0.0.1",
                             "::ffff:10.0.0.1",
                             "::127.0.0.1",
                             "fe80::1",
                             "example.com",
                             "localhost.example.com",
                             "127.0.0.1.example.com",
                             "",
                             "127.1",
                             "0x7f.0.0.1",
                             "2130706433",
                             "127.0.0.1 "}) {
        const QString name = QString::fromLatin1(host);
        const bool qtNetwork =
            name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(name).isLoopback();
        EXPECT_EQ(IsLoopbackHost(name), qtNetwork) << host;
    }
}

TEST(OTServiceStatusTest, ARequestDuringAnExchangeSendsNothing)
{
    ScriptedPrompt prompt;
    BookingStandIn standIn;
    standIn.queue(StandInReply{"200 OK", {"<p>one</p>", "<p>two</p>"}, "text/html", 50});
    Client client(standIn.address());
    int nested = 0;
    // Starts as true, so that the false expected at the end can only have come from the refused
    // Cancel.
    bool cancelled = true;
    QObject::connect(&client.service, &OTService::StatusChanged, [&](const QString& status) {
        // The slot runs in the middle of the outer exchange. The nested calls are made at the
        // first "Receiving" text only; later ones just raise the counter, which keeps the slot
        // from calling into the service again and again.
        if (status.startsWith(QStringLiteral("Receiving")) && nested++ == 0) {
            EXPECT_TRUE(client.service.busy());
            EXPECT_TRUE(
                client.service.MultiSearch(QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 2).isEmpty());
            cancelled = client.service.Cancel(QStringLiteral("99"));
        }
    });
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());

    EXPECT_GT(nested, 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(standIn.requests().size(), 1);
    // The refused calls leave the running exchange alone: its reply arrives whole, and busy() is
    // false again once it has ended.
    EXPECT_EQ(client.service.LastResponseHTML(), QStringLiteral("<p>one</p><p>two</p>"));
    EXPECT_FALSE(client.service.busy());
}

TEST(OTServiceStatusTest, ABareHostIsReachedOverHttps)
{
    // The stand-in speaks only http: a TLS greeting is no request it can read, so the exchange fails.
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    BookingStandIn standIn;
    Client client(standIn.address().mid(7), 1500);
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
    EXPECT_TRUE(client.service.LastResponseHTML().isEmpty());
    EXPECT_TRUE(standIn.requests().isEmpty());
    ASSERT_EQ(prompt.messages().size(), 1);
    // Only the title is checked, which leaves open whether the handshake ends by a closed
    // connection or by the deadline.
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Communications Failure"));
}

// A redirect is followed where the service's page moved, but guest data never goes on to a plain
// http address elsewhere: that redirect is the reply.
TEST(OTServiceStatusTest, ARedirectIsFollowedOnlyWhereGuestDataMayGo)
{
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    BookingStandIn standIn;
    standIn.queue(StandInReply{"302 Found", {""}, "text/html\r\nLocation: /moved.asp?x=1"});
    standIn.queuePage("<p>moved</p>");
    Client client(standIn.address());
    QString server;
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
    EXPECT_EQ(client.service.LastResponseHTML(), QStringLiteral("<p>moved</p>"));
    ASSERT_EQ(standIn.requests().size(), 2);
    EXPECT_EQ(standIn.requests().at(1).line, QByteArray("GET /moved.asp?x=1 HTTP/1.1"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    standIn.queue(StandInReply{"302 Found", {""}, "text/html\r\nLocation: http://booking.example.com/p.asp"});
    client.service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/p.asp"), NameValuePairs());
    EXPECT_TRUE(client.service.LastResponseHTML().isEmpty());
    // Two requests from the first exchange and one from this: the redirect's target was not asked
    // for. The 302 is then treated like any status other than 200, with an empty reply and a box.
    EXPECT_EQ(standIn.requests().size(), 3);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("Server returned error response 302."));
}
