/*
 * Checks the screening that looks through the text boxes of a window for card numbers and asks
 * about them before a save. A test builds a GuestWindow, queues one button per expected question
 * with answer(), calls CheckFormCCFields and then compares the box texts, the questions noted in
 * asked, the rows in Suspicious and the lines of the audit file. Yes replaces the number with
 * DELETED CC# and logs a Prevented line; No leaves the box alone, logs an Allowed line and adds a
 * Suspicious row with the number masked. Answers are used up in the order queued, so they must be
 * queued before the call and match the questions in number. The last test drives the question
 * window frmCCQuery by itself.
 */
#include <startup/FormCardScreen.h>
#include <startup/Globals.h>
#include <startup/frmCCQuery.h>

#include "DbTest.h"
#include "TestCards.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kFormCardScreenCard = QStringLiteral("4111111111111111");
// Nineteen characters with its blanks, the same length as the longest card written without any.
const QString kGrouped = QStringLiteral("4111 1111 1111 1111");

// A window with the kinds of boxes a save screens.
struct GuestWindow
{
    // Parent of all the boxes added below, so it deletes them, and the pointers returned are good
    // only while the GuestWindow lives.
    QWidget window;
    // The default limit is the one Qt gives a QLineEdit itself, so a box added without a limit
    // counts as unlimited for the screening.
    QLineEdit* add(const QString& name, const QString& text, int maxLength = 32767)
    {
        auto* box = new QLineEdit(text, &window);
        box->setObjectName(name);
        // Qt cuts a text longer than the new limit, so a test must pass a limit at least as long
        // as its text.
        box->setMaxLength(maxLength);
        return box;
    }
    QTextEdit* addRich(const QString& name, const QString& text)
    {
        auto* box = new QTextEdit(&window);
        box->setObjectName(name);
        box->setPlainText(text);
        return box;
    }
};

class FormCardScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The audit file is written into this folder, so each test needs it set before the first
        // question is answered.
        gNetworkPath = TestScratchFolder(QStringLiteral("card-screen"));
        gConciergeName = QStringLiteral("Ann Desk");
        gComputerName = QStringLiteral("DESK1");
    }
    void TearDown() override
    {
        // These globals outlive the fixture and would otherwise leak a scratch path and a user
        // name into other suites.
        gNetworkPath.clear();
        gConciergeName.clear();
        gComputerName.clear();
        DbTest::TearDown();
    }

    // Answers the next card question with the button given and notes what it showed.
    void answer(int button)
    {
        // The function runs later, when the question opens, so the button is captured by value.
        // Each call queues one reply, and several calls serve successive questions.
        prompt.onModal([this, button](QObject* window) {
            auto* query = qobject_cast<frmCCQuery*>(window);
            // Another window opening in place of the card question fails the test here, and the
            // zero result returns control instead of leaving the screening waiting.
            EXPECT_NE(query, nullptr);
            if (!query)
                return 0;
            // Keeps one line per question in the form field|form|text, for example NOTES|GUEST
            // PROFILE|Card 4111 1111 1111 1111 exp 12/27.
            asked << query->lblCaption[3]->text() + QLatin1Char('|') + query->lblCaption[5]->text() + QLatin1Char('|') +
                         query->rtfText->toPlainText();
            // Button 0 is Yes, take the number out; button 1 is No, keep it.
            query->cmdResponse_Click(button);
            return query->result();
        });
    }

    // Returns the entries alone: the heading written when the file is created is dropped, so sizes
    // can be compared with the number of answers. A file that was never written gives an empty
    // list.
    QStringList auditLines() const
    {
        // Joined without a separator, so the folder in gNetworkPath has to end in one. Despite its
        // extension the file is read as plain text.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Every entry ends with a line break, so the empty piece after the last one has to be
        // skipped.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("Logging File Created")))
            lines.removeFirst();
        return lines;
    }

    int suspiciousRows() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Suspicious"))->toInt(); }

    QStringList asked;
};

TEST_P(FormCardScreenTest, YesRemovesTheNumberAndLogsThePrevention)
{
    GuestWindow w;
    QTextEdit* notes = w.addRich(QStringLiteral("txtNotes"), QStringLiteral("  Card 4111 1111 1111 1111 exp 12/27  "));
    answer(0);
    // The last argument lists box names to leave out. No box here is called none, so nothing is
    // excluded.
    CheckFormCCFields(&w.window, QStringLiteral("Guest Profile"), QStringLiteral("Smith, John"),
                      {QStringLiteral("none")});

    // The question shows the field name without its txt prefix and in capitals, and the text
    // trimmed, although the box itself keeps its outer blanks.
    EXPECT_EQ(asked, QStringList{QStringLiteral("NOTES|GUEST PROFILE|Card 4111 1111 1111 1111 exp 12/27")});
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("  Card DELETED CC# exp 12/27  ")); // not trimmed by the replacement
    EXPECT_EQ(suspiciousRows(), 0);
    const QStringList lines = auditLines();
    ASSERT_EQ(lines.size(), 1);
    // Anchored at both ends, so extra text around the entry, such as a copy of the number, would
    // fail the match.
    static const QRegularExpression line(QStringLiteral(
        "^User: Ann Desk Prevented a possible credit card number from being stored in the form 'Guest Profile' for "
        "'Smith, John' on: [A-Z][a-z]+day, \\d\\d/\\d\\d/\\d{4} at \\d\\d:\\d\\d [ap]m at PC Named: DESK1$"));
    EXPECT_TRUE(line.match(lines.first()).hasMatch()) << lines.first().toStdString();
}

TEST_P(FormCardScreenTest, EachNumberOfABoxIsAskedAboutUntilOneIsKept)
{
    const QString text = QStringLiteral("Visa 4111 1111 1111 1111, MC 5555555555554444, Amex 378282246310005");
    // In the second case the Visa number is taken out, then No on the MasterCard number ends the
    // questions for this box. The Amex number therefore stays without being asked about: two
    // questions, one Prevented line, one Allowed line and one row.
    const struct
    {
        const char* name;
        QList<int> buttons;
        const char* left;
        int prevented;
        int kept;
    } cases[] = {
        {"all taken out", {0, 0, 0}, "Visa DELETED CC#, MC DELETED CC#, Amex DELETED CC#", 3, 0},
        {"the second kept", {0, 1}, "Visa DELETED CC#, MC 5555555555554444, Amex 378282246310005", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuestWindow w;
        QTextEdit* notes = w.addRich(QStringLiteral("txtNotes"), text);
        asked.clear();
        for (const int button : c.buttons)
            answer(button);
        CheckFormCCFields(&w.window, QStringLiteral("Guest Profile"), QStringLiteral("Smith, John"),
                          {QStringLiteral("none")});
        // Catches both a question too few and one beyond the answers queued.
        EXPECT_EQ(asked.size(), c.buttons.size());
        EXPECT_EQ(notes->toPlainText(), QLatin1String(c.left));
        EXPECT_EQ(suspiciousRows(), c.kept);
        const QStringList lines = auditLines();
        EXPECT_EQ(lines.filter(QStringLiteral(" Prevented ")).size(), c.prevented);
        EXPECT_EQ(lines.filter(QStringLiteral(" Allowed ")).size(), c.kept);
        // Rows and log lines add up over the cases of this loop, and the checks above count
        // totals, so both are emptied before the next case.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Suspicious")));
        QFile::remove(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    }
}

TEST_P(FormCardScreenTest, NoKeepsTheNumberAndRecordsIt)
{
    GuestWindow w;
    // Eighteen characters under a limit of 20: the outer blanks do not stop the number from being
    // found.
    QLineEdit* card =
        w.add(QStringLiteral("txtCardInfo"), QStringLiteral(" ") + kFormCardScreenCard + QStringLiteral(" "), 20);
    answer(1);
    CheckFormCCFields(&w.window, QStringLiteral("Contacts"), QStringLiteral("Blue Taxi"), {QStringLiteral("none")});

    EXPECT_EQ(card->text(), QStringLiteral(" ") + kFormCardScreenCard + QStringLiteral(" "));
    // The form name passed to the screening ends up in QRModule and the record name in QRMName,
    // while the workstation and the user come from the globals set in SetUp.
    QSqlQuery row =
        Sql::run(db(), QStringLiteral("SELECT Workstation, Zedodidur, DateTimeSA, QRMName, QRModule, FieldSA, "
                                      "DataSA FROM Suspicious"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("DESK1"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Ann Desk"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d$"))
                    .match(row.value(2).toString())
                    .hasMatch());
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("Blue Taxi"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("Contacts"));
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("CardInfo"));         // own letter case
    EXPECT_EQ(row.value(6).toString(), QStringLiteral("xxxxxxxxxxxx1111")); // masked, trimmed
    // One kept number makes exactly one row.
    EXPECT_FALSE(row.next());
    const QStringList lines = auditLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QLatin1String("User: Ann Desk Allowed a possible credit card number to be "
                                                       "stored in the form 'Contacts' for 'Blue Taxi' on: ")));
}

TEST_P(FormCardScreenTest, AuditCopiesOfAKeptTextMaskEveryNumber)
{
    GuestWindow w;
    const QString text = QStringLiteral("Visa 4111-1111-1111-1111 or MC 5555555555554444 for Ann");
    QTextEdit* notes = w.addRich(QStringLiteral("txtNotes"), text);
    // One answer for two numbers: No ends the questions for the box, yet the copy stored in
    // Suspicious must mask the MasterCard number that was never asked about.
    answer(1);
    // The record name holds a card number too. It brings up no question, but it is copied into the
    // row and the log, so it has to be masked in both.
    CheckFormCCFields(&w.window, QStringLiteral("Guest Profile"), QStringLiteral("Card 5555555555554444"),
                      {QStringLiteral("none")});
    // Masking works on the copies only. There the hyphens go as well: 4111-1111-1111-1111 becomes
    // twelve x and 1111.
    EXPECT_EQ(notes->toPlainText(), text); // the user's own field keeps what the user chose
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT DataSA FROM Suspicious"))->toString(),
              QStringLiteral("Visa xxxxxxxxxxxx1111 or MC xxxxxxxxxxxx4444 for Ann"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT QRMName FROM Suspicious"))->toString(),
              QStringLiteral("Card xxxxxxxxxxxx4444"));
    const QStringList lines = auditLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QLatin1String("for 'Card xxxxxxxxxxxx4444' on: ")))
        << lines.first().toStdString();
}

TEST_P(FormCardScreenTest, OnlyEligibleBoxesAreAsked)
{
    GuestWindow w;
    w.add(QStringLiteral("txtLogEntry"), kFormCardScreenCard);                   // never screened here
    w.add(QStringLiteral("txtTextBox"), kFormCardScreenCard);                    // skipped by name, any case
    w.add(QStringLiteral("txtTextBox_3"), kFormCardScreenCard);                  // a member of that control array
    // Its Luhn sum is 40, a valid one, so it is not the check digit that keeps this number from
    // being asked about.
    w.add(QStringLiteral("txtShort"), QStringLiteral("4222222222222"));          // 13 characters
    w.add(QStringLiteral("txtLimited"), QStringLiteral("Card ") + kGrouped, 30); // longer than a card, limited
    // Sixteen digits, but their Luhn sum is 64 and not a multiple of ten, so this is no card
    // number.
    w.add(QStringLiteral("txtNoNumber"), QStringLiteral("1234567890123456"));
    // The longest card alone in a limited box: 19 digits.
    QLineEdit* longest = w.add(QStringLiteral("txtReference"), TestCardNumber(QStringLiteral("62"), 19), 19);
    QLineEdit* open = w.add(QStringLiteral("txtOpen"), QStringLiteral("Card ") + kGrouped); // no limit: screened
    QTextEdit* two =
        w.addRich(QStringLiteral("rtfTwoCards"), QStringLiteral("5555555555554444 or ") + kFormCardScreenCard);
    // Four questions are expected: one for txtReference, one for txtOpen and two for rtfTwoCards.
    // txtLimited holds the same 24 characters as txtOpen and differs only in its limit of 30.
    for (int i = 0; i < 4; ++i)
        answer(0);
    // The first name is in capitals to show that letter case does not matter. The second matches
    // no box of this window, which must do no harm.
    CheckFormCCFields(&w.window, QStringLiteral("Logbook"), QStringLiteral("42"),
                      {QStringLiteral("TXTTEXTBOX"), QStringLiteral("txtDragDrop")});

    EXPECT_EQ(asked.size(), 4) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(longest->text(), QStringLiteral("DELETED CC#"));
    EXPECT_EQ(open->text(), QStringLiteral("Card DELETED CC#"));
    EXPECT_EQ(two->toPlainText(), QStringLiteral("DELETED CC# or DELETED CC#")); // asked about each
    EXPECT_EQ(auditLines().size(), 4);
}

TEST_P(FormCardScreenTest, CardsTypedInOtherDigitsAreAskedAbout)
{
    // The three boxes use full-width, mathematical bold and Arabic-Indic digits. The code point
    // passed to InDigits is the zero of each set.
    GuestWindow w;
    QLineEdit* fullWidth = w.add(QStringLiteral("txtRoomNote"), InDigits(kFormCardScreenCard, U'\uFF10'), 19);
    // Sixteen characters of two units each: as long as a card, not as a text of 32.
    QLineEdit* bold = w.add(QStringLiteral("txtReference"), InDigits(kFormCardScreenCard, U'\U0001D7CE'), 50);
    QTextEdit* notes = w.addRich(QStringLiteral("txtNotes"), QStringLiteral("Card ") + InDigits(kGrouped, U'\u0660'));
    for (int i = 0; i < 3; ++i)
        answer(0);
    CheckFormCCFields(&w.window, QStringLiteral("Guest Profile"), QStringLiteral("Lee"), {QStringLiteral("none")});

    EXPECT_EQ(asked.size(), 3) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fullWidth->text(), QStringLiteral("DELETED CC#"));
    EXPECT_EQ(bold->text(), QStringLiteral("DELETED CC#"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Card DELETED CC#"));
    EXPECT_EQ(auditLines().size(), 3);
}

TEST_P(FormCardScreenTest, ATrackingNumberStaysAndTheCardsBesideItAreAskedAbout)
{
    GuestWindow w;
    const QString shipment = kFormCardScreenCard + QStringLiteral(" Tracking Number");
    QTextEdit* parcel = w.addRich(QStringLiteral("txtParcel"), shipment);
    QTextEdit* both = w.addRich(QStringLiteral("txtNotes"), shipment + QStringLiteral("\nPaid 5555555555554444"));
    // A single answer for three numbers in two boxes, as the two labelled ones must not use any
    // up.
    answer(0);
    CheckFormCCFields(&w.window, QStringLiteral("L&F Found"), QStringLiteral("Umbrella"), {QStringLiteral("none")});

    // The label names its number, which is no card: only the card on the next line is asked about.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QLatin1String("NOTES|")));
    EXPECT_EQ(parcel->toPlainText(), shipment);
    // The shipment number comes first in the text, so this also proves that the replacement hits
    // the number asked about and not simply the first one found.
    EXPECT_EQ(both->toPlainText(), shipment + QStringLiteral("\nPaid DELETED CC#"));
    EXPECT_EQ(auditLines().size(), 1);
    EXPECT_EQ(suspiciousRows(), 0);
}

TEST_P(FormCardScreenTest, AFailedSuspiciousInsertIsReportedAndTheScreenGoesOn)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE Suspicious")));
    // The other tests of this fixture count and read rows of the dropped table, so the fixture has
    // to know that the schema was altered.
    markSchemaChanged();
    GuestWindow w;
    w.add(QStringLiteral("txtFirst"), kFormCardScreenCard);
    w.add(QStringLiteral("txtSecond"), kFormCardScreenCard);
    // Questions and error boxes alternate: the failed insert is reported right after its No,
    // before the second box is asked about, and the queue has to follow that order.
    answer(1);
    prompt.answer(Prompt::Answer::Ok);
    answer(1);
    prompt.answer(Prompt::Answer::Ok);
    CheckFormCCFields(&w.window, QStringLiteral("Events"), QStringLiteral("Gala"), {QStringLiteral("none")});

    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(
        prompt.messages().first().text.contains(QLatin1String("Procedure: InsertSuspcious of Module modDatabase")));
    EXPECT_EQ(auditLines().size(), 2); // the Allowed lines are still written
}

QUORVEL_DB_TEST_SUITE(FormCardScreenTest);

TEST(frmCCQuery, StaysOpenUntilAnsweredAndAnswersYesOrNo)
{
    // The first round answers No with button 1, the second Yes with button 0, each on a new window
    // so that no answer carries over.
    for (int showing = 0; showing < 2; ++showing) {
        frmCCQuery query;
        query.lblCaption[3]->setText(QStringLiteral("NOTES"));
        query.lblCaption[5]->setText(QStringLiteral("GUEST PROFILE"));
        query.rtfText->setPlainText(QStringLiteral("Card 4111 1111 1111 1111 exp 12/27"));
        query.show();
        // Taken while the window is still open, and once only, since both rounds look the same.
        if (showing == 0)
            SaveWindowShot(&query, QStringLiteral("frmCCQuery"));
        // Closing the window and rejecting the dialog, which is what Escape does in Qt, must both
        // be ignored. Otherwise the question could vanish with no decision about the number.
        query.close();
        query.reject();
        EXPECT_TRUE(query.isVisible()) << showing;
        EXPECT_FALSE(query.answered());
        // Only a button hides the window, and answeredYes then tells the two buttons apart.
        query.cmdResponse_Click(showing == 0 ? 1 : 0);
        EXPECT_FALSE(query.isVisible());
        EXPECT_EQ(query.answeredYes(), showing == 1);
    }
}

} // namespace
