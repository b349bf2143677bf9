// Reading the booking service's pages into offers, error pages and confirmation numbers, and
// the confirmation and cancellation exchanges against the stand-in service.

#include "BookingStandIn.h"

#include <interfaces/OTService.h>

#include "../support/ScriptedPrompt.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Builds a search reply with one radio button per offer. A value holds the restaurant id, the date
// and time, and the points, parted by commas; it goes into the attribute unescaped, so it must not
// contain a double quote.
QString offers(const QStringList& values)
{
    QString page = QStringLiteral("<html><body><form action=\"cs_confirm.asp\">\r\n");
    for (const QString& value : values)
        page += QStringLiteral("<input type=\"radio\" name=\"ReserveDetails\" value=\"") + value +
                QStringLiteral("\">\r\n");
    return page + QStringLiteral("</form></body></html>");
}

QString errorPage(const QString& meta, const QString& body = QStringLiteral("<p>Sorry</p>"))
{
    return QStringLiteral("<html><head>") + meta + QStringLiteral("</head><body>") + body +
           QStringLiteral("</body></html>");
}

// Gathers the three reserve times of a result into one value, so a check compares them together
// and a failure prints them together.
struct Slots
{
    QString t1, t2, t3;
};

Slots slotsOf(const OTSearchResult& r)
{
    return {r.ReserveTime1(), r.ReserveTime2(), r.ReserveTime3()};
}

// QString treats null and empty as equal, so an unfilled slot matches either way.
bool operator==(const Slots& a, const Slots& b)
{
    return a.t1 == b.t1 && a.t2 == b.t2 && a.t3 == b.t3;
}

// Lets gtest print slots in readable form: a result with just the first slot filled shows as
// "[7:00 PM||]".
std::ostream& operator<<(std::ostream& out, const Slots& s)
{
    return out << '[' << s.t1.toStdString() << '|' << s.t2.toStdString() << '|' << s.t3.toStdString() << ']';
}

} // namespace

TEST(OTServiceParseTest, OffersAreGroupedByRunsOfOneRestaurant)
{
    ScriptedPrompt prompt;
    OTService service;
    service.Initialize(QStringLiteral("h"), 1, 2, 3, 4);

    // 7:30 PM is the time asked for: an earlier offer goes to slot 1, one at that time to slot 2
    // and a later one to slot 3. The two offers of 1234 share a result, and 5678 starts the next.
    // The fourth field, "extra", is ignored.
    const QList<OTSearchResult> two = service.ParseSearchReply(
        offers({QStringLiteral("1234,05/14/2010 7:00 PM,100"), QStringLiteral("1234,05/14/2010 7:30 PM,0"),
                QStringLiteral("5678,05/15/2010 8:00 PM,0,extra")}),
        QStringLiteral("7:30 PM"), 4);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two.at(0).RestaurantID(), 1234);
    EXPECT_EQ(slotsOf(two.at(0)), (Slots{QStringLiteral("7:00 PM"), QStringLiteral("7:30 PM"), QString()}));
    EXPECT_EQ(two.at(0).BonusPoints1(), 100);
    EXPECT_EQ(two.at(0).ReserveDate(), QStringLiteral("05/14/2010"));
    // The party size comes from the argument of the call, as the offers don't carry one.
    EXPECT_EQ(two.at(0).PartySize(), 4);
    EXPECT_EQ(two.at(1).RestaurantID(), 5678);
    EXPECT_EQ(two.at(1).ReserveDate(), QStringLiteral("05/15/2010"));
    EXPECT_EQ(slotsOf(two.at(1)), (Slots{QString(), QString(), QStringLiteral("8:00 PM")}));
    EXPECT_TRUE(two.at(1).ErrorMessage().isEmpty());

    // Grouping looks at neighbours only: 1234, 5678, 1234 makes three results, and the second run
    // of 1234 isn't joined to the first.
    const QList<OTSearchResult> three = service.ParseSearchReply(
        offers({QStringLiteral("1234,05/14/2010 7:00 PM,0"), QStringLiteral("5678,05/14/2010 7:00 PM,0"),
                QStringLiteral("1234,05/14/2010 8:00 PM,0")}),
        QStringLiteral("7:30 PM"), 2);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three.at(2).RestaurantID(), 1234);
    EXPECT_EQ(slotsOf(three.at(2)), (Slots{QString(), QString(), QStringLiteral("8:00 PM")}));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST(OTServiceParseTest, OffersFillTheirSlotsAndTheLastOfAKindStays)
{
    // Each case adds its times in order to a result that wants 7:30 PM. A slot filled twice keeps
    // the later entry: 6:30 PM and then 7:00 PM leaves 7:00 PM in slot 1. "19:30" means the wanted
    // time as well and keeps its spelling. 12:15 AM is just past midnight, so it counts as
    // earlier, as does noon.
    const struct
    {
        QStringList times;
        Slots expected;
    } cases[] = {
        {{QStringLiteral("7:00 PM"), QStringLiteral("7:30 PM"), QStringLiteral("8:00 PM")},
         {QStringLiteral("7:00 PM"), QStringLiteral("7:30 PM"), QStringLiteral("8:00 PM")}},
        {{QStringLiteral("6:30 PM"), QStringLiteral("7:00 PM")}, {QStringLiteral("7:00 PM"), QString(), QString()}},
        {{QStringLiteral("8:30 PM"), QStringLiteral("8:00 PM")}, {QString(), QString(), QStringLiteral("8:00 PM")}},
        {{QStringLiteral("7:30 am"), QStringLiteral("19:30")},
         {QStringLiteral("7:30 am"), QStringLiteral("19:30"), QString()}},
        {{QStringLiteral("12:15 AM"), QStringLiteral("12:00 PM")}, {QStringLiteral("12:00 PM"), QString(), QString()}},
    };
    for (const auto& c : cases) {
        OTSearchResult result;
        result.Initialize(nullptr, 1, QStringLiteral("7:30 PM"), QStringLiteral("05/14/2010"), 2, {}, {}, {}, {});
        for (const QString& time : c.times)
            EXPECT_TRUE(result.AddTime(time, 5, QStringLiteral("1,05/14/2010 ") + time + QStringLiteral(",5")));
        EXPECT_EQ(slotsOf(result), c.expected) << c.times.join(QLatin1Char(';')).toStdString();
    }
    OTSearchResult result;
    result.Initialize(nullptr, 1, QStringLiteral("7:30 PM"), {}, 2, {}, {}, {}, {});
    // A refused time returns false and leaves the slots alone. "13:00 PM" fails because an hour of
    // 13 doesn't go with PM.
    EXPECT_FALSE(result.AddTime(QStringLiteral("soon"), 0, {}));
    EXPECT_FALSE(result.AddTime(QStringLiteral("13:00 PM"), 0, {}));
    EXPECT_EQ(slotsOf(result), Slots());
    // A slot from 1 to 3 without an offer reads as empty; a number outside that range throws.
    EXPECT_EQ(result.ReserveTime(1), QString());
    // Caught by hand because the number and the text of the error are checked too, not just its
    // type.
    try {
        result.ReserveTime(0);
        ADD_FAILURE() << "slot 0 accepted";
    } catch (const BookingError& error) {
        EXPECT_EQ(error.number(), 1001);
        EXPECT_STREQ(error.what(), "Invalid time, must be 1,2,3");
    }
    EXPECT_THROW(result.ReserveTime(4), BookingError);
}

TEST(OTServiceParseTest, MalformedOffersAreSkippedAndReportedOnce)
{
    // Each case lists the restaurants that must remain. A bad offer is dropped alone and its good
    // neighbour survives, even one of the same restaurant.
    const struct
    {
        const char* name;
        QStringList values;
        QList<qint32> ids;
    } cases[] = {
        {"id not a number",
         {QStringLiteral("12x,05/14/2010 7:00 PM,0"), QStringLiteral("5,05/14/2010 7:00 PM,0")},
         {5}},
        {"points not a number",
         {QStringLiteral("5,05/14/2010 7:00 PM,lots"), QStringLiteral("5,05/14/2010 8:00 PM,1")},
         {5}},
        {"no blank in the date", {QStringLiteral("5,05/14/2010,0"), QStringLiteral("6,05/14/2010 8:00 PM,1")}, {6}},
        {"two fields", {QStringLiteral("5,05/14/2010 7:00 PM"), QStringLiteral("6,05/14/2010 8:00 PM,1")}, {6}},
        {"first offer of id 0",
         {QStringLiteral("0,05/14/2010 7:00 PM,0"), QStringLiteral("6,05/14/2010 8:00 PM,1")},
         {6}},
        {"unreadable time", {QStringLiteral("5,05/14/2010 dinner,0"), QStringLiteral("5,05/14/2010 8:00 PM,1")}, {5}},
        {"all bad", {QStringLiteral("x,y,z"), QStringLiteral("a,b")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompt per case keeps the messages of one case out of the next.
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        OTService service;
        const QList<OTSearchResult> results = service.ParseSearchReply(offers(c.values), QStringLiteral("7:30 PM"), 2);
        QList<qint32> ids;
        for (const OTSearchResult& r : results)
            ids.append(r.RestaurantID());
        EXPECT_EQ(ids, c.ids);
        // One message per page, however many offers were bad: "all bad" has two of them.
        EXPECT_EQ(prompt.texts(),
                  QStringList{QStringLiteral("The booking service sent a reply that could not be read completely.")});
    }
}

TEST(OTServiceParseTest, APageWithoutOffersCarriesTheServiceMessage)
{
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    OTService service;
    const QString page =
        QStringLiteral("<html><FORM  action=\"x\" method=\"post\">\r\n  No tables were found.  Please\r\n"
                       "\ttry another   time. </Form></html>");
    // "<FORM  " has two blanks after the name, so "<form " still matches.
    const QList<OTSearchResult> results = service.ParseSearchReply(page, QStringLiteral("7:30 PM"), 2);
    ASSERT_EQ(results.size(), 1);
    const OTSearchResult& message = results.at(0);
    // A service message comes as a result with id 0 and party size 0, though the call asked for 2,
    // so it can be told from an offer.
    EXPECT_EQ(message.RestaurantID(), 0);
    EXPECT_EQ(message.PartySize(), 0);
    // Line breaks and tabs vanish without leaving a blank, hence "Pleasetry". Three blanks shrink
    // to two, and a full stop followed by a blank starts a new line.
    EXPECT_EQ(message.ErrorMessage(), QStringLiteral("No tables were found.\r\nPleasetry another  time."));
    EXPECT_EQ(slotsOf(message), Slots());
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A page without any form gives no results and no message, while a form that never ends counts
    // as an unreadable reply and is reported.
    EXPECT_TRUE(service.ParseSearchReply(QStringLiteral("<html><p>nothing</p></html>"), QString(), 2).isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(service.ParseSearchReply(QStringLiteral("<html><form action=\"x\">No end"), QString(), 2).isEmpty());
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("The booking service sent a reply that could not be read completely.")});
}

TEST(OTServiceParseTest, ErrorPagesAreKnownByTheirLastDescription)
{
    // The content has to be the whole word "error", in any case of letters, and the order of the
    // attributes doesn't matter. With two descriptions the later one decides, so "error" followed
    // by "ok" is no error page.
    const struct
    {
        QString head;
        bool error;
    } cases[] = {
        {QStringLiteral("<meta name=\"description\" content=\"error\">"), true},
        {QStringLiteral("<META NAME=\"Description\" CONTENT=\"ErRoR\">"), true},
        {QStringLiteral("<meta content=\"error\" name=\"description\">"), true},
        {QStringLiteral("<meta name=\"description\" content=\"error on the page\">"), false},
        {QStringLiteral("<meta name=\"description\" content=\"error\"><meta name=\"description\" content=\"ok\">"),
         false},
        {QStringLiteral("<meta name=\"description\" content=\"ok\"><meta name=\"description\" content=\"error\">"),
         true},
        {QStringLiteral("<meta name=\"keywords\" content=\"error\">"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        EXPECT_EQ(OTService::IsErrorPage(errorPage(c.head)), c.error) << c.head.toStdString();
        // The check isn't a silent one: on an error page it also shows the page's text in a box,
        // so asking twice would show it twice.
        ASSERT_EQ(prompt.messages().size(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Error"));
            EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Critical);
            // The leading line break comes from HTMLToText, which puts one before each text run.
            EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("\r\nSorry"));
        }
    }
}

TEST(OTServiceParseTest, PageTextKeepsTheTextRunsBetweenTags)
{
    // A run of text counts when a tag follows it, and it is trimmed and put on a new line; "tail"
    // after the last tag and a page without tags therefore give nothing. Runs that are blank are
    // left out. A comment is removed before the runs are cut, so the words around it join up as
    // "beforeafter".
    const struct
    {
        QString page;
        QString text;
    } cases[] = {
        {QStringLiteral("<p>One</p>\r\n<p>  Two  </p>tail"), QStringLiteral("\r\nOne\r\nTwo")},
        {QStringLiteral("<p>A&nbsp;B &amp; C&copy;D</p>"), QStringLiteral("\r\nA B & C&D")},
        {QStringLiteral("<p>Smith & Sons; table</p>"), QStringLiteral("\r\nSmith & table")},
        {QStringLiteral("<p>a &lt;b&gt; c</p>"), QStringLiteral("\r\na\r\nc")},
        {QStringLiteral("<p>before<!-- <b>hidden</b> -->after</p>"), QStringLiteral("\r\nbeforeafter")},
        {QStringLiteral("<P>x &AMP; y</P>"), QStringLiteral("\r\nx & y")},
        {QStringLiteral("no tags at all"), QString()},
        {QStringLiteral("<p> </p><br>"), QString()},
        {QStringLiteral("<p>no semicolon & here</p>"), QStringLiteral("\r\nno semicolon & here")},
    };
    // Entities are resolved before tags are cut, so "&lt;b&gt;" turns into a tag and splits the
    // run. An unknown name shrinks to "&", as in "C&D", and what stands between a bare "&" and the
    // next semicolon is taken for a name: "Smith & Sons; table" loses "Sons".
    for (const auto& c : cases)
        EXPECT_EQ(OTService::HTMLToText(c.page), c.text) << c.page.toStdString();

    EXPECT_EQ(OTService::TrimComplete(QStringLiteral(" \r\n\t ")), QString());
    // Control characters go along with the white space, but the blank inside stays. In the
    // literal, the blank after \x01 also ends the escape, which would otherwise take in the "a".
    EXPECT_EQ(OTService::TrimComplete(QStringLiteral("\x01 a b\r\n")), QStringLiteral("a b"));
}

TEST(OTServiceParseTest, InputValuesAreFoundByName)
{
    const QString page = QStringLiteral("<input type=\"hidden\" NAME=\"reservationID\" VALUE=\"ABC-123\">");
    // The position counts from 1 and is both the start of the search and its result, hence the
    // minus 1 when it indexes the page below.
    int position = 1;
    EXPECT_EQ(OTService::GetInputValue(page, position, QStringLiteral("reservationid")), QStringLiteral("ABC-123"));
    EXPECT_EQ(page.at(position - 1), QLatin1Char('"'));
    position = 1;
    EXPECT_EQ(OTService::GetInputValue(page, position, QStringLiteral("other")), QString());
    // When the name isn't found the position drops to 0; a search begun at the very end of the
    // page leaves it where it was.
    EXPECT_EQ(position, 0);
    position = static_cast<int>(page.size());
    EXPECT_EQ(OTService::GetInputValue(page, position, QStringLiteral("reservationID")), QString());
    EXPECT_EQ(position, page.size());

    ScriptedPrompt prompt;
    OTService service;
    EXPECT_EQ(service.ParseConfirm(page), QStringLiteral("ABC-123"));
    EXPECT_EQ(service.ParseConfirm(QStringLiteral("<p>Thank you</p>")), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

class OTServiceExchangeTest : public ::testing::Test
{
protected:
    OTServiceExchangeTest() { service.Initialize(standIn.address(), 12, 77, 0, 8); }

    // Runs a real search, which uses one queued reply and leaves one recorded request; call it
    // before queueing replies for later steps. The result has 7:00 PM in slot 1, 7:30 PM in slot 2
    // and nothing in slot 3.
    OTSearchResult searchOne()
    {
        standIn.queuePage(
            offers({QStringLiteral("1234,05/14/2010 7:00 PM,100"), QStringLiteral("1234,05/14/2010 7:30 PM,0")})
                .toUtf8());
        const QList<OTSearchResult> results =
            service.SingleSearch(1234, QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 4);
        // ASSERT_EQ can't be used in a function that returns a value, so value(0) covers an empty
        // list with a default result.
        EXPECT_EQ(results.size(), 1);
        return results.value(0);
    }

    ScriptedPrompt prompt;
    BookingStandIn standIn;
    OTService service;
};

TEST_F(OTServiceExchangeTest, ConfirmPostsTheOfferAndReadsTheNumber)
{
    OTSearchResult result = searchOne();
    standIn.queuePage("<html><input type=\"hidden\" name=\"reservationID\" value=\"OT-77123\"></html>");
    EXPECT_EQ(result.Confirm(1, QStringLiteral("Ann"), QStringLiteral("O'Neil"), QStringLiteral("555-0100"),
                             QStringLiteral("Window table"), 0, 0),
              QStringLiteral("OT-77123"));

    ASSERT_EQ(standIn.requests().size(), 2);
    // Request 0 is the search made by searchOne.
    const RecordedRequest& post = standIn.requests().at(1);
    EXPECT_EQ(post.line, QByteArray("POST /cs_confirm.asp HTTP/1.1"));
    // The chosen offer goes back whole, points included, as the first field. Blanks are sent as
    // "+", and even "-" and the apostrophe are escaped, as %2D and %27.
    EXPECT_EQ(post.body,
              QByteArray("ReserveDetails=1234%2C05%2F14%2F2010+7%3A00+PM%2C100&FirstName=Ann&LastName=O%27Neil"
                         "&Phone=555%2D0100&Notes=Window+table&PartnerID=0&ConciergeID=12&RestaurantID=1234"
                         "&PartySize=4&Business=0&FirstTime=0&process=process&submit2=Reserve"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(OTServiceExchangeTest, ConfirmSendsNoCardNumberInTheClear)
{
    OTSearchResult result = searchOne();
    standIn.queuePage("<input name=\"reservationID\" value=\"77\">");
    EXPECT_EQ(result.Confirm(2, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("555-0100"),
                             QStringLiteral("Guarantee 4111 1111 1111 1111"), 0, 0),
              QStringLiteral("77"));
    const QByteArray body = standIn.requests().last().body;
    // The blanks between the digits are dropped and all but the last four are masked: sixteen
    // digits become twelve "x" and 1111.
    EXPECT_TRUE(body.contains("Notes=Guarantee+xxxxxxxxxxxx1111&")) << body.constData();
    EXPECT_FALSE(body.contains("4111+1111"));
}

TEST_F(OTServiceExchangeTest, ABookingAskedForDuringAnExchangeIsNotSent)
{
    OTSearchResult result = searchOne();
    standIn.queuePage("<input name=\"reservationID\" value=\"55\">");
    // Differs from the empty string that a refused Confirm returns, so the check at the end also
    // proves that the handler ran.
    QString nested = QStringLiteral("unset");
    QObject::connect(&service, &OTService::StatusChanged, [&](const QString& status) {
        // The reply of the outer request is in hand here, and must not pass for the booking's.
        if (status == QStringLiteral("Disconnecting ...") && nested == QStringLiteral("unset"))
            nested = result.Confirm(2, QStringLiteral("A"), QStringLiteral("B"), {}, {}, 0, 0);
    });
    QString server;
    service.HTTPRequest(server, QStringLiteral("GET"), QStringLiteral("/x.asp"), NameValuePairs());
    EXPECT_EQ(service.LastResponseHTML(), QStringLiteral("<input name=\"reservationID\" value=\"55\">"));
    EXPECT_EQ(nested, QString());
    // The search and the outer GET; the nested booking must not add a third.
    EXPECT_EQ(standIn.requests().size(), 2);
}

TEST_F(OTServiceExchangeTest, SlotRefusalsSendNothing)
{
    OTSearchResult result = searchOne();
    // 0 and 4 are outside the range, while 3 is a valid slot that holds no offer here. All of them
    // fail with the same number.
    for (const qint16 slot : {qint16(0), qint16(3), qint16(4)}) {
        try {
            result.Confirm(slot, QStringLiteral("A"), QStringLiteral("B"), {}, {}, 0, 0);
            ADD_FAILURE() << "slot " << slot << " accepted";
        } catch (const BookingError& error) {
            EXPECT_EQ(error.number(), 1001);
        }
    }
    // Just the search went out, so the slot is checked before anything is sent.
    EXPECT_EQ(standIn.requests().size(), 1);
}

TEST_F(OTServiceExchangeTest, OnlyAPlainConfirmationNumberIsAccepted)
{
    // Markup, blanks, an empty value and a text of 33 digits are refused without a message. On an
    // error page the number 9 is ignored and the page's text is shown, which makes the one box.
    const struct
    {
        QByteArray page;
        QString number;
        int boxes;
    } cases[] = {
        {"<input name=\"reservationID\" value=\"12345\">", QStringLiteral("12345"), 0},
        {"<input name=\"reservationID\" value=\"<b>x</b>\">", QString(), 0},
        {"<input name=\"reservationID\" value=\"555 0100 call me\">", QString(), 0},
        {"<input name=\"reservationID\" value=\"123456789012345678901234567890123\">", QString(), 0},
        {"<input name=\"reservationID\" value=\"\">", QString(), 0},
        {"<p>Thanks</p>", QString(), 0},
        {"<meta name=\"description\" content=\"error\"><p>Table gone</p><input name=\"reservationID\" value=\"9\">",
         QString(), 1},
    };
    OTSearchResult result = searchOne();
    prompt.allowUnexpected();
    for (const auto& c : cases) {
        prompt.clear();
        standIn.queuePage(c.page);
        EXPECT_EQ(result.Confirm(2, QStringLiteral("A"), QStringLiteral("B"), {}, {}, 0, 0), c.number)
            << c.page.constData();
        EXPECT_EQ(prompt.messages().size(), c.boxes) << c.page.constData();
    }
    // A failed exchange confirms nothing.
    prompt.clear();
    // The page holds a well-formed number, so this shows that the status is checked before the
    // body is used.
    standIn.queue(StandInReply{"503 Busy", {"<input name=\"reservationID\" value=\"1\">"}});
    EXPECT_EQ(result.Confirm(2, QStringLiteral("A"), QStringLiteral("B"), {}, {}, 0, 0), QString());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Server returned error response 503.")});
}

TEST_F(OTServiceExchangeTest, CancelIsTrueOnlyForAPageThatIsNoError)
{
    // A page with status 200 isn't enough: an empty body doesn't count as cancelled, and brings no
    // message. With status 404 the text "Cancelled" doesn't count either.
    const struct
    {
        StandInReply reply;
        bool cancelled;
        int boxes;
    } cases[] = {
        {StandInReply{"200 OK", {"<p>Cancelled</p>"}}, true, 0},
        {StandInReply{"200 OK", {}}, false, 0},
        {StandInReply{"200 OK", {"<meta name=\"description\" content=\"ERROR\"><p>Unknown booking</p>"}}, false, 1},
        {StandInReply{"404 Not Found", {"<p>Cancelled</p>"}}, false, 1},
    };
    prompt.allowUnexpected();
    for (const auto& c : cases) {
        prompt.clear();
        standIn.queue(c.reply);
        EXPECT_EQ(service.Cancel(QStringLiteral("OT-1")), c.cancelled);
        EXPECT_EQ(prompt.messages().size(), c.boxes);
    }
    EXPECT_EQ(standIn.requests().last().line, QByteArray("GET /cs_cancel.asp?cid=12&rid=OT-1&hid=77 HTTP/1.1"));
}

TEST_F(OTServiceExchangeTest, SearchesReadTheirReplyOrAnswerNothing)
{
    prompt.allowUnexpected();
    standIn.queuePage("<html><form action=\"x\">No tables. Sorry</form></html>");
    const QList<OTSearchResult> message =
        service.MultiSearch(QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 2);
    ASSERT_EQ(message.size(), 1);
    // The message passes through the same clean-up as in the parse tests, so the full stop ends
    // the line.
    EXPECT_EQ(message.at(0).ErrorMessage(), QStringLiteral("No tables.\r\nSorry"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    standIn.queue(StandInReply{"500 Oops", {}});
    EXPECT_TRUE(service.MultiSearch(QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 2).isEmpty());
    standIn.queuePage("<meta name=\"description\" content=\"error\"><p>Bad area</p>");
    EXPECT_TRUE(service.MultiSearch(QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 2).isEmpty());
    // The prompt isn't cleared between the two failed searches, so both messages are here in
    // order: the bad status first, then the error page's text.
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Server returned error response 500."), QStringLiteral("\r\nBad area")}));
}
