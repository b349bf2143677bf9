#include <common/CardFinder.h>
#include <common/CardMasking.h>

#include "CardKinds.h"
#include "TestCards.h"

#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() < 128 && c.isDigit();
}

// Whether the masking leaves the digit at each position of the text readable.
QList<bool> readable(const QString& text)
{
    QList<bool> shown(text.size(), true);
    FindCardNumbers(text, false, [&shown](const CardInText& card) {
        for (qsizetype p = card.maskFirst; p <= card.maskLast; ++p)
            shown[p] = p >= card.lastFour && p <= card.last;
        return true;
    });
    return shown;
}

// How many digits of the card written at 'at' in the text stay readable in the masked text. The
// masked text must show exactly the digits that 'readable' names, in order.
int readableDigitsOfCard(const QString& text, qsizetype at, qsizetype cardDigits)
{
    const QList<bool> shown = readable(text);
    QString expectedDigits;
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (isAsciiDigit(text.at(p)) && shown.at(p))
            expectedDigits += text.at(p);
    }
    QString maskedDigits;
    for (const QChar c : MaskCardNumbers(text)) {
        if (isAsciiDigit(c))
            maskedDigits += c;
    }
    EXPECT_EQ(maskedDigits, expectedDigits) << text.toStdString();
    int count = 0;
    for (qsizetype p = at; cardDigits > 0; ++p) {
        if (!isAsciiDigit(text.at(p)))
            continue;
        count += shown.at(p) ? 1 : 0;
        --cardDigits;
    }
    return count;
}

TEST(MaskCardNumbers, CardsBesideOtherDigitsShowNoMoreThanTheirLastFour)
{
    struct Case
    {
        const char* text;
        const char* card; // as it is written in the text
        const char* masked;
    };
    const Case cases[] = {
        {"call 455 1209 / 4012 8888 8888 1881", "4012 8888 8888 1881", "call 455 1209 / xxxxxxxxxxxx1881"},
        {"room 1204 4111 1111 1111 1111", "4111 1111 1111 1111", "room 1204 xxxxxxxxxxxx1111"},
        {"call 312 555 0143 4012 8888 8888 1881", "4012 8888 8888 1881", "call 312 555 0143 xxxxxxxxxxxx1881"},
        {"ext 5501 5555 5555 5555 4444 room 12", "5555 5555 5555 4444", "ext 5501 xxxxxxxxxxxx4444 room 12"},
        {"Paid 4111111111111111/55 tip", "4111111111111111", "Paid xxxxxxxxxxxx1111/55 tip"},
        // Only the digits of a card are masked: the numbers beside it, glued or not, stay.
        {"1204/4012888888881881/55", "4012888888881881", "1204/xxxxxxxxxxxx1881/55"},
        {"Ticket 1204-4111-1111-1111-1111-7", "4111-1111-1111-1111", "Ticket 1204-xxxxxxxxxxxx1111-7"},
        // Two stretches in a card's groups pass the check: either may be the card, both go but the
        // issuer's last four digits.
        {"1204.4012.8888.8888.1881", "4012.8888.8888.1881", "xxxx.xxxx.xxxx.xxxx.1881"},
        {"4111 1111 1111 1111 is the card", "4111 1111 1111 1111", "xxxxxxxxxxxx1111 is the card"},
        {"card ends 4111111111111111", "4111111111111111", "card ends xxxxxxxxxxxx1111"},
        // Two cards in one run overlap a third stretch that passes (a UATP number from "1111 ..."):
        // the whole run goes.
        {"2 cards 4111 1111 1111 1111 4012 8888 8888 1881.", "4012 8888 8888 1881",
         "2 cards xxxx xxxx xxxx 1111 xxxx xxxx xxxx xxxx."},
        // Two cards side by side, each a card alone.
        {"3530111333300000/5555555555554444", "5555555555554444", "xxxxxxxxxxxx0000/xxxxxxxxxxxx4444"},
        {"at 12:30 6011 1111 1111 1117, then", "6011 1111 1111 1117", "at 12:30 xxxxxxxxxxxx1117, then"},
    };
    for (const Case& c : cases) {
        const QString text = s(c.text);
        const QString card = s(c.card);
        EXPECT_EQ(MaskCardNumbers(text), s(c.masked)) << c.text;
        const qsizetype at = text.indexOf(card);
        ASSERT_GE(at, 0) << c.text;
        qsizetype digits = 0;
        for (const QChar ch : card)
            digits += isAsciiDigit(ch) ? 1 : 0;
        EXPECT_LE(readableDigitsOfCard(text, at, digits), 4) << c.text;
        // A tracking label on the field keeps a number only when it is the whole value.
        EXPECT_EQ(MaskOutgoingText(text, QStringLiteral("FedEx Tracking Number")), s(c.masked)) << c.text;
    }
}

TEST(MaskCardNumbers, ACardGluedToOtherDigitsIsNoCard)
{
    // A card is a stretch of whole groups: digits written on without a separator are one number, of
    // more digits than a card has, and stay as typed as a long reference does.
    for (const char* text : {"room 12044111111111111111", "ref 12411111111111111134", "40128888888818811204",
                             "41111111111111115555555555554444"}) {
        EXPECT_EQ(MaskCardNumbers(s(text)), s(text)) << text;
        EXPECT_EQ(MaskOutgoingText(s(text)), s(text)) << text;
    }
}

// A random valid card of any issuer and length after, before or between other numbers, joined by
// blanks, dashes, slashes or dots; 'head' gets what stands before the card.
QString cardAmongNumbers(QRandomGenerator& random, QString* head = nullptr, QString* number = nullptr)
{
    const QStringList prefixes = {
        QStringLiteral("4"),      QStringLiteral("51"),   QStringLiteral("2720"),     QStringLiteral("34"),
        QStringLiteral("305"),    QStringLiteral("3095"), QStringLiteral("6011"),     QStringLiteral("645"),
        QStringLiteral("65"),     QStringLiteral("3589"), QStringLiteral("62"),       QStringLiteral("6304"),
        QStringLiteral("1"),      QStringLiteral("2202"), QStringLiteral("81"),       QStringLiteral("9792"),
        QStringLiteral("506099"), QStringLiteral("57"),   QStringLiteral("60400100"), QStringLiteral("9704")};
    const QList<QList<int>> lengths = {{16, 19}, {16}, {16},         {15},     {14, 17, 19}, {16},    {16, 19},
                                       {16, 18}, {17}, {16, 19},     {16, 19}, {14, 18},     {15},    {16, 19},
                                       {16},     {16}, {16, 18, 19}, {14, 19}, {17},         {16, 19}};
    const QStringList before = {QStringLiteral("room 1204 "),       QStringLiteral("call 312 555 0143 "),
                                QStringLiteral("call 455 1209 / "), QStringLiteral("ref 1204-"),
                                QStringLiteral("2026/12/12 "),      QStringLiteral("")};
    const QStringList after = {QString(),
                               QStringLiteral(" 1204"),
                               QStringLiteral("/55"),
                               QStringLiteral("-7 ok"),
                               QStringLiteral(" 12"),
                               QStringLiteral(" exp 12/27")};
    const QStringList joins = {QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."),
                               QStringLiteral("  "), QStringLiteral(" - ")};
    const int issuer = random.bounded(int(prefixes.size()));
    const QList<int>& sizes = lengths.at(issuer);
    const QString card =
        TestCardNumber(prefixes.at(issuer), sizes.at(random.bounded(int(sizes.size()))), random.bounded(1000));
    const QString join = joins.at(random.bounded(int(joins.size())));
    QString written;
    for (qsizetype at = 0; at < card.size(); at += 4)
        written += card.mid(at, 4) + (at + 4 < card.size() ? join : QString());
    const QString& first = before.at(random.bounded(int(before.size())));
    if (head)
        *head = first;
    if (number)
        *number = card;
    return first + written + after.at(random.bounded(int(after.size())));
}

TEST(MaskCardNumbers, NoNeighbourLeavesMoreThanFourDigitsOfACardReadable)
{
    QRandomGenerator random(20261215);
    for (int round = 0; round < 3000; ++round) {
        QString head;
        QString card;
        const QString text = cardAmongNumbers(random, &head, &card);
        ASSERT_LE(readableDigitsOfCard(text, head.size(), card.size()), 4) << text.toStdString();
        ASSERT_FALSE(FindCardNumber(MaskCardNumbers(text), false)) << text.toStdString();
    }
}

// The text with every digit of another script written "0" to "9", one character each.
QString plainDigitsOf(const QString& text)
{
    QString plain;
    for (const char32_t c : text.toUcs4())
        plain += QChar::isDigit(c) ? QString(QChar(u'0' + QChar::digitValue(c))) : QString::fromUcs4(&c, 1);
    return plain;
}

TEST(MaskCardNumbers, CardsOfEveryScriptAreMaskedAsInPlainDigitsAndKeepTheirScript)
{
    QRandomGenerator random(20261219);
    for (int round = 0; round < 2000; ++round) {
        QString text = cardAmongNumbers(random);
        if (random.bounded(3) == 0)
            text += QStringLiteral(" Tracking Number");
        const QString masked = MaskCardNumbers(text);
        const QString out = MaskOutgoingText(text);
        // In one script, the same masked text in that script: the four digits shown keep it.
        const DigitScript& script = kDigitScripts[random.bounded(int(std::size(kDigitScripts)))];
        const QString written = InDigits(text, script.zero);
        ASSERT_EQ(MaskCardNumbers(written), InDigits(masked, script.zero)) << script.name << ' ' << text.toStdString();
        ASSERT_EQ(MaskOutgoingText(written), InDigits(out, script.zero)) << script.name << ' ' << text.toStdString();
        // Each digit in a script of its own: masked as the plain digits are.
        QString mixed;
        for (const QChar c : text) {
            const int pick = random.bounded(int(std::size(kDigitScripts)) + 1);
            mixed += pick < int(std::size(kDigitScripts)) ? InDigits(QString(c), kDigitScripts[pick].zero) : QString(c);
        }
        ASSERT_EQ(plainDigitsOf(MaskCardNumbers(mixed)), masked) << mixed.toStdString();
        ASSERT_EQ(plainDigitsOf(MaskOutgoingText(mixed)), out) << mixed.toStdString();
    }
}

TEST(MaskCardNumbers, ALongTextIsMaskedAsItsPiecesAre)
{
    // Far longer than the stretches the masking copies at a time, cards and runs at every place;
    // each piece begins with a letter, so no run of digits reaches over into the next.
    const QStringList pieces = {QStringLiteral("Room 1204 card 4111 1111 1111 1111 exp 12/27. "),
                                QStringLiteral("call 455 1209 / 4012 8888 8888 1881 now; "),
                                QStringLiteral("ref 12044012888888881881 ok "), QStringLiteral("no card here at all, "),
                                QStringLiteral("on 2026/12/12 10:15 at ")};
    QRandomGenerator random(20261216);
    QString text;
    QString expected;
    while (text.size() < 300000) {
        const QString& piece = pieces.at(random.bounded(int(pieces.size())));
        text += piece;
        expected += MaskCardNumbers(piece);
    }
    EXPECT_EQ(MaskCardNumbers(text), expected);
    EXPECT_EQ(MaskOutgoingText(text), expected);
}

TEST(MaskCardNumbers, KeepsTheTextAroundAndNothingElseChanges)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Card 4111 1111 1111 1111 exp 12/27", "Card xxxxxxxxxxxx1111 exp 12/27"},
        {"5555555555554444 and 4111-1111-1111-1111", "xxxxxxxxxxxx4444 and xxxxxxxxxxxx1111"},
        {"4111111111111111 is the Tracking Number", "xxxxxxxxxxxx1111 is the Tracking Number"},
        {"Room 1203, call 555-0100", "Room 1203, call 555-0100"},
        // Thirteen digits are a card only beside a card's word.
        {"Visa 4222222222222 ok", "Visa xxxxxxxxx2222 ok"},
        {"Ref 4222222222222 ok", "Ref 4222222222222 ok"},
        {"", ""},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(MaskCardNumbers(s(text)), s(masked)) << text;
    // Nothing to mask: an empty text for none at all, never a null one.
    EXPECT_FALSE(MaskCardNumbers(QString()).isNull());
    EXPECT_FALSE(MaskOutgoingText(QString()).isNull());
}

// The number with all but its last four digits as "x".
QString masked(const QString& digits)
{
    return QString(digits.size() - 4, QLatin1Char('x')) + digits.right(4);
}

TEST(MaskCardNumbers, TellsACardOfNoListedRangeByItsGroupsOrByTheWordBesideIt)
{
    // Numbers no issuer's range holds, with the right check digit.
    const QString sixteen = TestCardNumber(QStringLiteral("7123"), 16);
    const QString fifteen = TestCardNumber(QStringLiteral("0712"), 15);
    const QString nineteen = TestCardNumber(QStringLiteral("7999"), 19);
    const QString thirteen = TestCardNumber(QStringLiteral("7001"), 13);
    const auto fours = [](const QString& digits) {
        return GroupedDigits(digits, {4, 4, 4, 4, 4}, QStringLiteral(" "));
    };
    struct Case
    {
        QString text;
        QString out;
    };
    const Case cases[] = {
        // Written in a card's groups.
        {QStringLiteral("Guest gave ") + fours(sixteen) + QStringLiteral(" for the deposit"),
         QStringLiteral("Guest gave ") + masked(sixteen) + QStringLiteral(" for the deposit")},
        {GroupedDigits(fifteen, {4, 6, 5}, QStringLiteral("-")), masked(fifteen)},
        {QStringLiteral("Room 1204 ") + fours(nineteen), QStringLiteral("Room 1204 ") + masked(nineteen)},
        // Beside a word naming a card, at the start or the end of its run.
        {QStringLiteral("Card ") + sixteen, QStringLiteral("Card ") + masked(sixteen)},
        {QStringLiteral("Card No.: ") + sixteen + QStringLiteral(" 12/27"),
         QStringLiteral("Card No.: ") + masked(sixteen) + QStringLiteral(" 12/27")},
        {sixteen + QStringLiteral(" exp 12/27"), masked(sixteen) + QStringLiteral(" exp 12/27")},
        {QStringLiteral("CC# ") + thirteen, QStringLiteral("CC# ") + masked(thirteen)},
        {QStringLiteral("Kreditkarte Nr. ") + fours(sixteen), QStringLiteral("Kreditkarte Nr. ") + masked(sixteen)},
        {s("カード番号：") + InDigits(sixteen, U'\uFF10'),
         s("カード番号：") + QString(12, QLatin1Char('x')) + InDigits(sixteen.right(4), U'\uFF10')},
        {s("رقم البطاقة ") + sixteen + s(" شكرا"), s("رقم البطاقة ") + masked(sixteen) + s(" شكرا")},
        // Neither: an ordinary number.
        {QStringLiteral("Ref ") + sixteen, QStringLiteral("Ref ") + sixteen},
        {QStringLiteral("Ref ") + thirteen + QStringLiteral(" ok"),
         QStringLiteral("Ref ") + thirteen + QStringLiteral(" ok")},
        {GroupedDigits(sixteen, {4, 4, 8}, QStringLiteral(" ")),
         GroupedDigits(sixteen, {4, 4, 8}, QStringLiteral(" "))},
        {fours(WithWrongCheckDigit(sixteen)), fours(WithWrongCheckDigit(sixteen))},
        {QStringLiteral("Cardiff ") + sixteen, QStringLiteral("Cardiff ") + sixteen},
        // The word names the number beside it, not one further on.
        {QStringLiteral("Card, room 1204 ") + sixteen, QStringLiteral("Card, room 1204 ") + sixteen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaskCardNumbers(c.text), c.out) << c.text.toStdString();
        EXPECT_EQ(MaskOutgoingText(c.text), c.out) << c.text.toStdString();
    }
}

// The check digits that make the country's account number (IBAN) valid.
QString withIbanCheck(const char* country, const QString& account)
{
    int rest = 0;
    const QString moved = account + QLatin1String(country) + QStringLiteral("00");
    for (const QChar c : moved) {
        const int value = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        rest = (rest * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return QLatin1String(country) + QString::number(98 - rest).rightJustified(2, QLatin1Char('0')) + account;
}

TEST(MaskCardNumbers, NumbersWrittenBesideEachOtherStayUnlessTheyHoldACard)
{
    const QString card = QStringLiteral("4111111111111111");
    const QString unlisted = TestCardNumber(QStringLiteral("7123"), 16);
    // An account number whose digits hold a card: as its check makes it an account's, it stays.
    const QString account = withIbanCheck("DE", card + QStringLiteral("00"));
    const auto printed = [](const QString& iban) {
        return GroupedDigits(iban, {4, 4, 4, 4, 4, 4}, QStringLiteral(" "));
    };
    QString wrongCheck = account;
    wrongCheck[3] = QChar(u'0' + (account.at(3).unicode() - '0' + 1) % 10);
    struct Case
    {
        QString text;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("Phones: 403-595-9485; 090-4843-4258; 090-5182-0527"),
         QStringLiteral("Phones: 403-595-9485; 090-4843-4258; 090-5182-0527")},
        {QStringLiteral("2026/09/09 19:09 180.85 2026/07/26 7:18 620.27"),
         QStringLiteral("2026/09/09 19:09 180.85 2026/07/26 7:18 620.27")},
        {QStringLiteral("Bank: DE18 5558 4219 2160 0717 81 BIC DEUTDEFF"),
         QStringLiteral("Bank: DE18 5558 4219 2160 0717 81 BIC DEUTDEFF")},
        {QStringLiteral("IBAN ") + printed(account), QStringLiteral("IBAN ") + printed(account)},
        {QStringLiteral("IBAN ") + account + QStringLiteral("."),
         QStringLiteral("IBAN ") + account + QStringLiteral(".")},
        // Its check wrong, it is no account: the card in it goes, and the "00" after it, which a
        // card's groups of 4-4-4-4-2 take too.
        {QStringLiteral("IBAN ") + printed(wrongCheck),
         QStringLiteral("IBAN ") + wrongCheck.left(4) + QStringLiteral(" xxxx xxxx xxxx 1111 xx")},
        // A telephone number joined to a card: where its last groups and the card's first read as
        // a card of their own (an issuer's 19 digits here), both go but the chosen card's last four.
        {QStringLiteral("Call 838.460.6925 6500 0254 1906 7685 54"),
         QStringLiteral("Call 838.xxx.xxxx xxxx xxxx 1906 xxxx xx")},
        {QStringLiteral("Call 03-4565-4040 ") + GroupedDigits(unlisted, {4, 4, 4, 4}, QStringLiteral(" ")),
         QStringLiteral("Call 03-4565-4040 ") + masked(unlisted)},
        {QStringLiteral("Call 461.452.1594 ") + card, QStringLiteral("Call 461.452.1594 ") + masked(card)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaskCardNumbers(c.text), c.out) << c.text.toStdString();
        EXPECT_EQ(MaskOutgoingText(c.text), c.out) << c.text.toStdString();
    }
}

TEST(MaskOutgoingText, KeepsOnlyTheOneNumberATrackingLabelNames)
{
    struct Case
    {
        const char* label;
        const char* text;
        const char* out;
    };
    const Case cases[] = {
        {"Notes", "Card 4111 1111 1111 1111 exp 12/27", "Card xxxxxxxxxxxx1111 exp 12/27"},
        // The label names the number it directly follows, on its line.
        {"Notes", "4111111111111111 Tracking Number", "4111111111111111 Tracking Number"},
        {"Notes", "Parcel 4111-1111-1111-1111 (Tracking Number)", "Parcel 4111-1111-1111-1111 (Tracking Number)"},
        {"Notes", "4111111111111111 is the card, not a Tracking Number",
         "xxxxxxxxxxxx1111 is the card, not a Tracking Number"},
        {"Notes", "4111111111111111 is the Tracking Number", "xxxxxxxxxxxx1111 is the Tracking Number"},
        {"Notes", "4111111111111111\r\nTracking Number", "xxxxxxxxxxxx1111\r\nTracking Number"},
        {"Notes", "tracking number 4111111111111111", "tracking number xxxxxxxxxxxx1111"},
        {"Notes", "4111111111111111 tracking number", "xxxxxxxxxxxx1111 tracking number"},
        // A number between the card and the label is the one it names.
        {"Notes", "Card 4111111111111111 7 Tracking Number", "Card xxxxxxxxxxxx1111 7 Tracking Number"},
        {"Notes", "4111111111111111 1204 Tracking Number", "xxxxxxxxxxxx1111 1204 Tracking Number"},
        {"Notes", "4111111111111111 and 5555555555554444 Tracking Number",
         "xxxxxxxxxxxx1111 and 5555555555554444 Tracking Number"},
        {"Notes", "5555555555554444 Tracking Number, card 4111111111111111",
         "5555555555554444 Tracking Number, card xxxxxxxxxxxx1111"},
        // A number that a card's word names is a card, whatever follows it.
        {"Notes", "Visa 4111111111111111 Tracking Number", "Visa xxxxxxxxxxxx1111 Tracking Number"},
        {"Notes", "Kreditkarten-Nr. 4111 1111 1111 1111 Tracking Number",
         "Kreditkarten-Nr. xxxxxxxxxxxx1111 Tracking Number"},
        // A field labelled so names its whole value, not a card beside the shipment's number.
        {"FedEx Tracking Number", "4111111111111111", "4111111111111111"},
        {"FedEx Tracking Number", " 4111-1111-1111-1111. ", " 4111-1111-1111-1111. "},
        {"Tracking Number", "1Z999AA10123456784 / 4111 1111 1111 1111", "1Z999AA10123456784 / xxxxxxxxxxxx1111"},
        {"Tracking Number", "1Z999AA1012345678 card 4111 1111 1111 1111", "1Z999AA1012345678 card xxxxxxxxxxxx1111"},
        {"Tracking Number", "4111111111111111 or 5555555555554444", "xxxxxxxxxxxx1111 or xxxxxxxxxxxx4444"},
        {"tracking number", "4111111111111111", "xxxxxxxxxxxx1111"},
        {"Diners", "30569309025904", "xxxxxxxxxx5904"},
        {"Room", "1203", "1203"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskOutgoingText(s(c.text), s(c.label)), s(c.out)) << c.label << " / " << c.text;
}

TEST(MaskCardNumbers, OrdinaryNumbersInProseOfOtherScriptsStayAndACardAmongThemIsMasked)
{
    // Four groups that would read as a card if the words between them joined them.
    struct Prose
    {
        const char* script;
        const char* words[5];
        char32_t zero;
    };
    const Prose proses[] = {
        {"Arabic", {"الغرفة", "الطابق", "الرمز", "الهاتف", "بطاقة"}, U'\u0660'},
        {"Devanagari", {"कमरा", "मंज़िल", "कोड", "फ़ोन", "कार्ड"}, U'\u0966'},
        {"Thai", {"ห้อง", "ชั้น", "รหัส", "โทร", "บัตร"}, U'\u0E50'},
        {"Bengali", {"কক্ষ", "তলা", "কোড", "ফোন", "কার্ড"}, U'\u09E6'},
        {"Japanese, full-width", {"部屋", "階", "番号", "電話", "カード"}, U'\uFF10'},
        {"Greek, plain digits", {"δωμάτιο", "όροφος", "κωδικός", "τηλέφωνο", "κάρτα"}, U'0'},
    };
    for (const Prose& prose : proses) {
        const auto word = [&prose](int n) { return s(prose.words[n]); };
        const auto digits = [&prose](const char* plain) { return InDigits(s(plain), prose.zero); };
        const QString text = word(0) + QLatin1Char(' ') + digits("4111") + QStringLiteral("، ") + word(1) +
                             QLatin1Char(' ') + digits("1111") + QStringLiteral(", ") + word(2) + QLatin1Char(' ') +
                             digits("1111") + QStringLiteral("。") + word(3) + QLatin1Char(' ') +
                             digits("1111 2026/12/12");
        EXPECT_EQ(MaskCardNumbers(text), text) << prose.script;
        const QString withCard = text + QLatin1Char(' ') + word(4) + QLatin1Char(' ') + digits("5555 5555 5555 4444");
        EXPECT_EQ(MaskCardNumbers(withCard),
                  text + QLatin1Char(' ') + word(4) + QStringLiteral(" xxxxxxxxxxxx") + digits("4444"))
            << prose.script;
        EXPECT_EQ(MaskOutgoingText(withCard), MaskCardNumbers(withCard)) << prose.script;
    }
}

} // namespace
