// The messages sent instead of prints, and the export line, as bodies built from a snapshot.
#include <logbook/EntryMail.h>

#include <gtest/gtest.h>

namespace {

const QString kCard = QStringLiteral("4111 1111 1111 1111");
// The sixteen digits of kCard once masked: twelve x and the last four digits, with the blanks
// between the groups gone.
const QString kMasked = QStringLiteral("xxxxxxxxxxxx1111");

// The snapshot that the cases start from. Cases change their own copy, so a change made here
// shifts the expected text of many of them at once.
EntrySnapshot sample()
{
    EntrySnapshot entry;
    entry.firstName = QStringLiteral("Ann");
    entry.lastName = QStringLiteral("Lee");
    entry.roomNumber = QStringLiteral("1204");
    entry.referenceDate = QStringLiteral("12/24/2024");
    entry.arrivalDate = QStringLiteral("12/22/2024");
    entry.referTime = QStringLiteral("19:30");
    entry.category = QStringLiteral("Dinner");
    // The doubled ampersand matters for the export line, which prints it as a single one; the
    // mails print category instead.
    entry.entryType = QStringLiteral("Dinner && Drinks");
    entry.logBookId = QStringLiteral("42");
    entry.author = QStringLiteral("Ann Desk");
    // The custom form takes its lines from this text, not from entry.lines, which is why its body
    // has one blank after Restaurant where the other mails have three.
    entry.entryText = QStringLiteral("Restaurant Bistro\r\nParty 4\r\n(AD 2024/12/20 10:30)");
    // The one shown argument fills both closing flags of the line, so the samples here are either
    // fully on or fully off.
    const auto line = [](const char* label, const QString& value, const char* dnp, bool shown) {
        return EntryPanelLine{QLatin1String(label), value, QLatin1String(dnp), QString(), shown, shown};
    };
    // Each line tests one choice: a plain value; a card marked X, left out of the confirmation but
    // printed masked in both requests; a note marked X, printed in none of them; a line that is
    // not shown, which only the vendor request prints; and fourteen digits that stay unmasked.
    entry.lines = {line("Restaurant", QStringLiteral("Bistro"), "", true),
                   line("Credit Card", kCard, "X", true),
                   line("Notes", QStringLiteral("Quiet table"), "X", true),
                   line("Hidden", QStringLiteral("secret"), "", false),
                   line("Short", QStringLiteral("41111111111111"), "", true)};
    return entry;
}

EntryMailTexts texts()
{
    EntryMailTexts t;
    // Captions come back as T and their number, so T7 in an expected body proves that caption 7
    // was asked for at that spot, whatever its real wording.
    t.caption = [](int n) -> QString { return QStringLiteral("T") + QString::number(n); };
    t.valediction = QStringLiteral("Best regards");
    t.confirmationText1 = QStringLiteral("Harbor Hotel");
    t.guestText = QStringLiteral("See you soon");
    t.vendorText = QStringLiteral("Bill room");
    t.recipient = QStringLiteral("ann@example.com");
    return t;
}

// Lines to write on: 27 underscores follow T9 and 12 follow T10 in both service requests.
const QString kUnder27 = QString(27, QLatin1Char('_'));
const QString kUnder12 = QString(12, QLatin1Char('_'));

// One mail to compose: the changes to sample() and texts(), then the exact result expected from
// ComposeEntryMail.
struct MailCase
{
    // For readers of the table only. The names contain blanks and commas, which GoogleTest does
    // not accept in a test name, so the instantiation numbers the cases by index instead.
    const char* name;
    EntryMailKind kind;
    // May be nullptr, which leaves both samples as they are. The test checks for that first,
    // because calling an empty std::function throws.
    std::function<void(EntrySnapshot&, EntryMailTexts&)> setUp;
    QString recipient;
    QString subject;
    QString body;
    // Pairs of a position in entry.lines and the masked value. Only the case with cardScreening
    // expects one, {1, kMasked} for the Credit Card line; the vendor case masks the card in its
    // body and still expects an empty list.
    QList<std::pair<int, QString>> maskedLines;
};

class EntryMailTest : public ::testing::TestWithParam<MailCase>
{
};

// Compares whole strings, so a change in a blank, a line end or the order of sections fails the
// case.
TEST_P(EntryMailTest, TheBodyRecipientAndSubjectAreComposedByteForByte)
{
    const MailCase& c = GetParam();
    EntrySnapshot entry = sample();
    EntryMailTexts t = texts();
    if (c.setUp)
        c.setUp(entry, t);
    const EntryMail mail = ComposeEntryMail(c.kind, entry, t);
    EXPECT_EQ(mail.recipient, c.recipient);
    EXPECT_EQ(mail.subject, c.subject);
    EXPECT_EQ(mail.body, c.body);
    EXPECT_EQ(mail.maskedLines, c.maskedLines);
    // Independent of the expected bodies: the spaced digits of kCard must not appear, even if a
    // wrong text were copied into the table above.
    EXPECT_FALSE(mail.body.contains(QStringLiteral("1111 1111")));
}

// Shared tail of the guest request. It has to stand below kMasked, since the constants of a file
// are built from top to bottom and this one reads the other.
const QString kRequestLines = QStringLiteral("Restaurant   Bistro\r\nCredit Card   ") + kMasked +
                              QStringLiteral("\r\nShort   41111111111111\r\n");

// The first case shows the plain confirmation: 12/24/2024 becomes Tuesday, 12/24/2024, the time
// 19:30 becomes 07:30 pm, and the two lines marked X are missing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryMailTest,
    ::testing::Values(
        MailCase{"confirmation", EntryMailKind::GuestConfirmation, nullptr, QStringLiteral("ann@example.com"),
                 QStringLiteral("Your Request - Harbor Hotel"),
                 QStringLiteral("T2 Ann Lee\r\nT5 Sunday, 12/22/2024\r\n\r\nT6 Dinner\r\n"
                                "T7 Tuesday, 12/24/2024 T30 07:30 pm T4\r\nRestaurant   Bistro\r\n"
                                "Short   41111111111111\r\n\r\nT8\r\nSee you soon\r\n\r\n"
                                "Best regards, \r\nAnn Desk\r\nT18"),
                 {}},
        MailCase{"confirmation without arrival, text or time, with a job title", EntryMailKind::GuestConfirmation,
                 [](EntrySnapshot& e, EntryMailTexts& m) {
                     // Without an arrival date the T5 text goes, but its line end stays, so two
                     // empty lines stand before T6.
                     e.arrivalDate.clear();
                     // A time made of blanks counts as none: T30 and the time drop out and T4
                     // follows the date directly.
                     e.referTime = QStringLiteral(" ");
                     e.lines.clear();
                     // Blank guest text takes its heading T8 with it.
                     m.guestText = QStringLiteral("  ");
                     // The job title takes the place of T18 as the last line.
                     m.jobTitle = QStringLiteral("Concierge");
                 },
                 QStringLiteral("ann@example.com"), QStringLiteral("Your Request - Harbor Hotel"),
                 QStringLiteral("T2 Ann Lee\r\n\r\n\r\nT6 Dinner\r\nT7 Tuesday, 12/24/2024 T4\r\n\r\n"
                                "Best regards, \r\nAnn Desk\r\nConcierge"),
                 {}},
        MailCase{"guest request with screening", EntryMailKind::GuestServiceRequest,
                 [](EntrySnapshot&, EntryMailTexts& m) {
                     // Adds the line T14 42; printRoom below adds T3 1204.
                     m.printLogId = true;
                     m.printRoom = true;
                     // With screening on, the mail also lists the masked card in maskedLines, next
                     // to masking it in the body.
                     m.cardScreening = true;
                     // Adds T30 and the time to the T15 line, here as 19:30 and not in the
                     // twelve-hour form of the confirmation. The vendor case leaves this off, and
                     // its T15 line ends after the date.
                     m.timeSegments = true;
                 },
                 QStringLiteral("ann@example.com"), QStringLiteral("Your Request - Harbor Hotel"),
                 QStringLiteral("T28 Ann Lee\r\n\r\nT14 42\r\nT3 1204\r\nT5 Sunday, 12/22/2024\r\n"
                                "T15 Tuesday, 12/24/2024 T30 19:30\r\nT16 Dinner\r\n\r\n") +
                     kRequestLines + QStringLiteral("\r\n\r\nT8\r\nSee you soon\r\n\r\n\r\nT9  ") + kUnder27 +
                     QStringLiteral("\r\n\r\nT10  ") + kUnder12 + QStringLiteral("\r\n\r\n"),
                 {{1, kMasked}}},
        MailCase{"vendor request without screening", EntryMailKind::VendorServiceRequest,
                 [](EntrySnapshot& e, EntryMailTexts& m) {
                     m.printRoom = true;
                     // The room is asked for but blank, so no T3 line may appear.
                     e.roomNumber = QStringLiteral(" ");
                     m.recipient = QStringLiteral("bistro@example.com");
                 },
                 QStringLiteral("bistro@example.com"), QStringLiteral("A Request from Harbor Hotel"),
                 QStringLiteral("Vendor Service Request for Ann Lee\r\n\r\nT5 Sunday, December 22, 2024\r\n"
                                "T15 Tuesday, December 24, 2024\r\nT16 Dinner\r\n\r\nRestaurant   Bistro\r\n"
                                "Credit Card   ") +
                     kMasked +
                     QStringLiteral("\r\nHidden   secret\r\nShort   41111111111111\r\n\r\n\r\nT8 \r\nBill room\r\n"
                                    "\r\n\r\nT9 ") +
                     kUnder27 + QStringLiteral("\r\n\r\nT10 ") + kUnder12 + QStringLiteral("\r\n\r\n"),
                 {}},
        MailCase{"custom form, last name first", EntryMailKind::CustomForm,
                 [](EntrySnapshot&, EntryMailTexts& m) {
                     m.design.StaticArray = QStringLiteral("110000");
                     // Produces the line Logbook ID: 42, with a fixed label instead of a caption.
                     m.design.PrintLogID = true;
                     m.design.DisclaimerText = QStringLiteral("Thanks");
                     // With 0 the form closes with Sincerely, and the valediction from texts() is
                     // not used.
                     m.design.Valediction = 0;
                     // Each element picks the line of entryText that starts with it: Restaurant
                     // Bistro and Party 4. Missing has no such line and leaves no gap in the body.
                     m.elements = {QStringLiteral("Restaurant"), QStringLiteral("Missing"), QStringLiteral("Party")};
                 },
                 QString(), QStringLiteral("Your Request - Harbor Hotel"),
                 QStringLiteral("Lee, Ann\r\nLogbook ID: 42\r\nRestaurant Bistro\r\nParty 4\r\n\r\nThanks\r\n\r\n"
                                "Sincerely, Ann Desk, T18"),
                 {}},
        MailCase{"custom form without a design", EntryMailKind::CustomForm, nullptr, QString(),
                 QStringLiteral("Your Request - Harbor Hotel"), QStringLiteral("\r\n"), {}}),
    [](const ::testing::TestParamInfo<MailCase>& p) { return std::to_string(p.index); });

// Uses the guest confirmation because it prints each shown line that carries no X, so the three
// values can be read straight from the body.
TEST(EntryMailMasking, PanelValuesAreMaskedAsThePrintoutsMaskThem)
{
    EntrySnapshot entry = sample();
    const auto line = [](const char* label, const char* value) {
        return EntryPanelLine{QLatin1String(label), QLatin1String(value), QString(), QString(), true, true};
    };
    // A fourteen-digit card is as much a card as a longer one; a tracking number keeps its digits.
    entry.lines = {line("Diners", "30569309025904"), line("Two cards", "4111111111111111 / 5555555555554444"),
                   line("FedEx Tracking Number", "4111111111111111")};
    const QString body = ComposeEntryMail(EntryMailKind::GuestConfirmation, entry, texts()).body;
    // Fourteen digits become ten x and the last four, so the mask keeps the length of the number.
    EXPECT_TRUE(body.contains(QStringLiteral("Diners   xxxxxxxxxx5904\r\n"))) << body.toStdString();
    // Each of two cards written apart is masked alone.
    EXPECT_TRUE(body.contains(QStringLiteral("Two cards   xxxxxxxxxxxx1111 / xxxxxxxxxxxx4444\r\n"))) << body.toStdString();
    // The same sixteen digits are masked under Two cards, so here it is the label that spares
    // them.
    EXPECT_TRUE(body.contains(QStringLiteral("FedEx Tracking Number   4111111111111111\r\n")));
}

TEST(EntryExportLine, TakesThePrintedLinesWithAValueAfterTheCategoryAndArrival)
{
    EntrySnapshot entry = sample();
    // Only the first and the last line qualify. The others fall out for the X mark, for not being
    // shown and for a value of blanks only.
    entry.lines = {{QStringLiteral("Fish && Chips"), QStringLiteral(" Bistro "), QString(), QString(), true, true},
                   {QStringLiteral("Notes"), QStringLiteral("x"), QStringLiteral("X"), QString(), true, true},
                   {QStringLiteral("Gone"), QStringLiteral("x"), QString(), QString(), false, false},
                   {QStringLiteral("Blank"), QStringLiteral("   "), QString(), QString(), true, true},
                   {QStringLiteral("Party Size"), QStringLiteral("4"), QString(), QString(), true, true}};
    // The type is put in capitals and && becomes &. The value keeps its own blanks, which is why
    // two blanks stand on either side of Bistro once the separators are added.
    EXPECT_EQ(EntryExportLine(entry), QStringLiteral("DINNER & DRINKS - 12/22/2024 - Fish & Chips  Bistro  / Party Size 4"));
    // Without lines the separator before them goes too, while a missing arrival date further down
    // leaves its separator in place.
    entry.lines.clear();
    EXPECT_EQ(EntryExportLine(entry), QStringLiteral("DINNER & DRINKS - 12/22/2024"));
    entry.arrivalDate.clear();
    EXPECT_EQ(EntryExportLine(entry), QStringLiteral("DINNER & DRINKS - "));
}

} // namespace
