/*
 * Checks how SendMapiMessage hands a message on by one of two roads. If a file exists at
 * MailSenderPath(), the message is written as a request file in gWorkAreaPath and the sender
 * program is started with it; otherwise it goes to the mail system's compose call. The fixture
 * puts FakeMail in place of the real mail system, so a test reads back what was started or
 * composed, while ScriptedPrompt answers and records the message boxes. A fixed clock makes the
 * request file names predictable.
 */
#include <common/Clock.h>
#include <common/MailHandOff.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Records both kinds of request and sends nothing. Starting a sender succeeds every time, while
// compose returns whatever outcome the test has set beforehand.
class FakeMail final : public MailSystem
{
public:
    bool startSender(const QString& program, const QString& requestFile) override
    {
        // Program and request file are joined by a bar so that one string comparison checks the
        // pair, and the list keeps the order of the calls.
        started << program + QLatin1Char('|') + requestFile;
        return true;
    }
    MailOutcome compose(const MailMessage& message, QString* error) override
    {
        composed << message;
        *error = QStringLiteral("bad address");
        return outcome;
    }
    QStringList started;
    QList<MailMessage> composed;
    MailOutcome outcome = MailOutcome::Sent;
};

// Each test gets its own FakeMail and prompt. The work folder, clock and mail system are global,
// so SetUp replaces them for the code under test.
class MailHandOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The closing slash matters: the tests append file names straight to this path.
        gWorkAreaPath = TestScratchFolder(QStringLiteral("mail")) + QLatin1Char('/');
        // 4 March 2026, 09:05:07, gives the name qremail030420269507.dat: month 03, day 04, year
        // 2026, hour 9, minute 5, second 07. The time stands still, so two requests in one test
        // want the same name.
        Clock::setNow([] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); });
        m_previous = SetMailSystem(&mail);
    }
    void TearDown() override
    {
        // The earlier mail system goes back in before the fixture is destroyed; otherwise the
        // global would keep pointing at a FakeMail that no longer exists.
        SetMailSystem(m_previous);
        Clock::setNow({});
        // The presence of this file chooses the road, so one left behind would send the next test
        // down the sender's road.
        QFile::remove(MailSenderPath());
    }
    // An empty file is enough, since FakeMail never runs the program. A failed ASSERT leaves only
    // this helper, not the test that called it.
    static void installSender()
    {
        QFile sender(MailSenderPath());
        ASSERT_TRUE(sender.open(QIODevice::WriteOnly));
    }
    // A file that cannot be opened reads as a marker text, so a comparison fails visibly and does
    // not mistake it for an empty file.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    FakeMail mail;
    ScriptedPrompt prompt;

private:
    MailSystem* m_previous = nullptr;
};

TEST_F(MailHandOffTest, SenderGetsARequestFilePerRequestEvenInTheSameSecond)
{
    installSender();
    // The blank recipient is written as the placeholder word expected below, and the empty
    // attachment path leaves the attachment part out altogether.
    ASSERT_TRUE(SendMapiMessage(QStringLiteral("  "), QStringLiteral("Your stay"),
                                QStringLiteral("Dear guest,\r\nwelcome"), QString()));
    ASSERT_TRUE(SendMapiMessage(QStringLiteral("a@b.example"), QStringLiteral("Menu"), QStringLiteral("Attached"),
                                QStringLiteral("/tmp/menu.pdf")));

    // Both requests fall on the same second, so the second gets -2 before its extension and the
    // first file stays as it was.
    const QString first = gWorkAreaPath + QStringLiteral("qremail030420269507.dat");
    const QString second = gWorkAreaPath + QStringLiteral("qremail030420269507-2.dat");
    EXPECT_EQ(read(first), QByteArray("email:ReceipientQRMAILPARTsubject:Your stayQRMAILPARTbody:Dear guest,\r\n"
                                      "welcome\r\n"));
    EXPECT_EQ(read(second), QByteArray("email:a@b.exampleQRMAILPARTsubject:MenuQRMAILPARTbody:Attached"
                                       "QRMAILPARTattachment:/tmp/menu.pdf\r\n"));
    EXPECT_EQ(mail.started,
              QStringList({MailSenderPath() + QLatin1Char('|') + first, MailSenderPath() + QLatin1Char('|') + second}));
    EXPECT_TRUE(mail.composed.isEmpty());
}

TEST_F(MailHandOffTest, ARequestIsNeverWrittenThroughALinkOrOverAFileThatIsThere)
{
    installSender();
    const QString target = TestScratchFolder(QStringLiteral("elsewhere")) + QStringLiteral("victim.txt");
    const QString planted = gWorkAreaPath + QStringLiteral("qremail030420269507.dat");
    // QFile::exists follows links and reports false for one whose target is missing, so an
    // existence check alone would take this name for free.
    ASSERT_TRUE(QFile::link(target, planted)); // a link to a file that does not exist yet
    ASSERT_TRUE(SendMapiMessage(QStringLiteral("a@b.example"), QStringLiteral("S"), QStringLiteral("B"), QString()));
    // A file at the target would mean the request had been written through the link. The name has
    // to count as taken, which moves the request on to -2.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(mail.started, QStringList{MailSenderPath() + QLatin1Char('|') + gWorkAreaPath +
                                        QStringLiteral("qremail030420269507-2.dat")});
}

TEST_F(MailHandOffTest, RequestFileNameDropsLeadingZerosOfHourAndMinute)
{
    // Hour and minute lose their leading zero, while month, day and second keep two digits.
    // Midnight on 2 January 2026 thus ends in 0, 0 and 00 after the year.
    EXPECT_EQ(MailRequestFileName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 5)), gWorkAreaPath),
              QStringLiteral("qremail12312026235905.dat"));
    EXPECT_EQ(MailRequestFileName(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0)), gWorkAreaPath),
              QStringLiteral("qremail010220260000.dat"));
}

TEST_F(MailHandOffTest, WithoutSenderTheDesktopMailProgramIsUsed)
{
    struct Case
    {
        MailOutcome outcome;
        bool result;
        QString boxTitle; // empty: no box
    };
    // Only Sent counts as success. Cancelled returns false without a box, because the user chose
    // it, while the other two failures each raise a box with its own title.
    const Case cases[] = {{MailOutcome::Sent, true, QString()},
                          {MailOutcome::Cancelled, false, QString()},
                          {MailOutcome::NoMailSystem, false, QStringLiteral("No Email System Found")},
                          {MailOutcome::Failed, false, QStringLiteral("The Quorvel")}};
    for (const Case& c : cases) {
        prompt.clear();
        mail.outcome = c.outcome;
        // An answer is queued only where a box is expected, and the count below checks that no
        // other box came up.
        if (!c.boxTitle.isEmpty())
            prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(SendMapiMessage(QStringLiteral("desk@hotel.example"), QStringLiteral("S"), QStringLiteral("B"),
                                  QStringLiteral("/tmp/a.pdf")),
                  c.result);
        ASSERT_EQ(prompt.messages().size(), c.boxTitle.isEmpty() ? 0 : 1);
        if (!c.boxTitle.isEmpty()) {
            EXPECT_EQ(prompt.messages()[0].title, c.boxTitle);
        }
    }
    ASSERT_EQ(mail.composed.size(), 4);
    EXPECT_EQ(mail.composed[0].recipients, QStringLiteral("desk@hotel.example"));
    EXPECT_EQ(mail.composed[0].attachment, QStringLiteral("/tmp/a.pdf"));
    // The prompt is cleared before each case, so the last text belongs to Failed, the final row of
    // the table.
    EXPECT_TRUE(prompt.texts().constLast().contains(QStringLiteral("SendMapiMessage of Module modCommon at line# ")));
    EXPECT_TRUE(mail.started.isEmpty());
    EXPECT_TRUE(QDir(gWorkAreaPath).entryList(QDir::Files).isEmpty());
}

// Without a mail program the box says so in this desktop's words and names the file the desk meant
// to send, where it is kept, so that it can be sent another way; a message without a file names none.
TEST_F(MailHandOffTest, WithoutAMailProgramTheBoxNamesTheFileToSend)
{
    mail.outcome = MailOutcome::NoMailSystem;
    for (const QString& attachment : {QStringLiteral("/srv/quorvel/AB/Itinerary 12.pdf"), QString()}) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(SendMapiMessage(QStringLiteral("desk@hotel.example"), QStringLiteral("S"), QStringLiteral("B"),
                                     attachment));
        ASSERT_EQ(prompt.texts().size(), 1);
        const QString text = prompt.texts().constFirst();
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("There is no email program on this desktop to perform the requested")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("choose it as the desktop's mail program.")));
        // One comparison covers both passes: the text must end with the path when there is an
        // attachment and must not when there is none.
        EXPECT_EQ(text.endsWith(QStringLiteral("The file to send is kept at:\r\n/srv/quorvel/AB/Itinerary 12.pdf")),
                  !attachment.isEmpty());
        EXPECT_EQ(prompt.messages().constFirst().icon, Prompt::Icon::Exclamation);
    }
}

// A recipient comes from stored guest, contact and indicator data: whatever it holds, only one
// plain address reaches the mail program, by either road, and the desk hears which was refused (a
// card in it masked).
TEST_F(MailHandOffTest, OnlyAPlainAddressIsHandedOnByEitherRoad)
{
    // Each entry would carry more than one address if passed on as it stands: a mailto query, an
    // encoded question mark, the request file's own part separator, a line break, a leading dash
    // that reads as an option, a second address, or a display name with a card number.
    const QStringList hostile = {
        QStringLiteral("mailto:thief@example.com?attach=/home/desk/.config/Tolvane/Quorvel/site.ini"),
        QStringLiteral("thief@example.com?attach=site.ini"),
        QStringLiteral("thief@example.com&attach=site.ini"),
        QStringLiteral("thief@example.com%3Fattach=site.ini"),
        QStringLiteral("a@b.example QRMAILPARTattachment:/etc/passwd"),
        QStringLiteral("a@b.example\r\nattachment:/etc/passwd"),
        QStringLiteral("--attach=/etc/passwd@b.example"),
        QStringLiteral("a@b.example, c@d.example"),
        QStringLiteral("Ann 4665 8559 0092 7877 <ann@example.com>"),
    };
    // The sender's road is tried first and the desktop's second, so the sender file is gone when
    // the loop ends and the plain address below goes to compose.
    for (const bool sender : {true, false}) {
        if (sender)
            installSender();
        else
            QFile::remove(MailSenderPath());
        for (const QString& recipient : hostile) {
            SCOPED_TRACE(recipient.toStdString());
            prompt.clear();
            prompt.answer(Prompt::Answer::Ok);
            EXPECT_FALSE(SendMapiMessage(recipient, QStringLiteral("S"), QStringLiteral("B"), QString()));
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The email address \"")));
            // These digits come from the middle of the card number in the last entry, so finding
            // them in the box would mean the address was quoted unmasked.
            EXPECT_FALSE(prompt.texts()[0].contains(QStringLiteral("8559"))) << "a card in the refused address";
        }
    }
    EXPECT_TRUE(mail.started.isEmpty());
    EXPECT_TRUE(mail.composed.isEmpty());
    EXPECT_TRUE(QDir(gWorkAreaPath).entryList(QDir::Files).isEmpty());

    // A plain address, blanks around it taken off, goes on.
    prompt.clear();
    // An apostrophe, a plus sign and a hyphen are all accepted in a plain address.
    EXPECT_TRUE(SendMapiMessage(QStringLiteral(" o'neil+desk@hotel-north.example "), QStringLiteral("S"),
                                QStringLiteral("B"), QString()));
    ASSERT_EQ(mail.composed.size(), 1);
    EXPECT_EQ(mail.composed[0].recipients, QStringLiteral("o'neil+desk@hotel-north.example"));
}

// Whatever field a composer put a card in, the hand-off lets no more than its last four digits
// out, to the sender's request file and to the desktop's mail program alike; a number a label
// spared stays, the address and the attachment's path are the composer's.
TEST_F(MailHandOffTest, EveryFieldLeavesMaskedAddressesAndSparedNumbersStay)
{
    const QString card = QStringLiteral("4665 8559 0092 7877");
    // The final member lists the numbers to leave alone. It holds the tracking number, which has
    // sixteen digits like a card and would otherwise be masked.
    const MailMessage message{QStringLiteral("ann@example.com"),
                              QStringLiteral("Your card ") + card,
                              QStringLiteral("Room 12\r\nCard:  ") + card +
                                  QStringLiteral("\r\nTracking   4111111111111111"),
                              QStringLiteral("/tmp/menu.pdf"),
                              {QStringLiteral("4111111111111111")}};
    // Sixteen digits in four groups become twelve x and the last four digits, with the blanks
    // between the groups gone.
    const QString masked = QStringLiteral("xxxxxxxxxxxx7877");
    ASSERT_TRUE(SendMapiMessage(message));
    ASSERT_EQ(mail.composed.size(), 1);
    EXPECT_EQ(mail.composed[0].recipients, QStringLiteral("ann@example.com"));
    EXPECT_EQ(mail.composed[0].subject, QStringLiteral("Your card ") + masked);
    EXPECT_EQ(mail.composed[0].body,
              QStringLiteral("Room 12\r\nCard:  ") + masked + QStringLiteral("\r\nTracking   4111111111111111"));
    EXPECT_EQ(mail.composed[0].attachment, QStringLiteral("/tmp/menu.pdf"));

    // Installing the sender halfway switches the same message to the other road, so masking is
    // checked on both.
    installSender();
    // With the spared list emptied, the tracking number is treated like a card and comes out as
    // xxxxxxxxxxxx1111.
    MailMessage noSpared = message;
    noSpared.spared.clear();
    ASSERT_TRUE(SendMapiMessage(noSpared));
    EXPECT_EQ(read(gWorkAreaPath + QStringLiteral("qremail030420269507.dat")),
              QByteArray("email:ann@example.comQRMAILPARTsubject:Your card xxxxxxxxxxxx7877"
                         "QRMAILPARTbody:Room 12\r\nCard:  xxxxxxxxxxxx7877\r\nTracking   xxxxxxxxxxxx1111"
                         "QRMAILPARTattachment:/tmp/menu.pdf\r\n"));
}

} // namespace
