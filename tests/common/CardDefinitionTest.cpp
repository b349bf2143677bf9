// Texts composed from the grammar of a card (src/common/CardFinder.h) and checked against the
// definition read the plain way (tests/support/CardOracle.h): every scheme and length, groupings
// of every shape the definition allows, blanks, dashes, dots and slashes of every script mixed and
// repeated between the groups, digits of several scripts in one number, marks, keycaps and bidi
// controls after digits, numbers, dates, rooms, amounts and tracking numbers before and after, and
// the card words of the languages desks write. Ordinary hotel texts go through the same check.
//
// For every text the masking must give exactly what the definition gives; for the texts built
// around a card, the card must never leave with more than its last four digits readable; for the
// kinds of ordinary numbers the definition keeps whole (lists of ten-digit booking numbers, bank
// account numbers in any digits, lists parted by commas or semicolons, telephone lists, dates and
// amounts, flight numbers and prices), nothing may change. Every run uses a fixed seed and a
// random one, both printed, with the share of each kind's texts changed by the masking and by the
// definition.
#include <common/CardFinder.h>
#include <common/CardMasking.h>

#include "CardKinds.h"
#include "CardOracle.h"
#include "TestCards.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// Words and phrases for a card, a credit card and a card number in the languages desks write, and
// the schemes' names, each followed by what may stand before the number.
const QStringList& cardPhrases()
{
    static const QStringList phrases = {
        // English, the schemes
        QStringLiteral("Card"), QStringLiteral("Card No."), QStringLiteral("credit card"), QStringLiteral("card number"), QStringLiteral("CC#"), QStringLiteral("Card #"), QStringLiteral("Visa"), QStringLiteral("MasterCard"), QStringLiteral("Amex"),
        QStringLiteral("American Express"), QStringLiteral("Diners Club"), QStringLiteral("Discover card"), QStringLiteral("JCB"), QStringLiteral("UnionPay"), QStringLiteral("Maestro"), QStringLiteral("Visa Electron"),
        // Chinese, Hindi, Spanish, French, Arabic, Bengali, Portuguese, Russian, Urdu, Indonesian
        QStringLiteral("信用卡"), QStringLiteral("卡号"), QStringLiteral("银行卡号码"), QStringLiteral("कार्ड संख्या"), QStringLiteral("क्रेडिट कार्ड"), QStringLiteral("tarjeta de crédito"), QStringLiteral("número de tarjeta"),
        QStringLiteral("Tarjeta"), QStringLiteral("carte bancaire"), QStringLiteral("carte de crédit"), QStringLiteral("numéro de carte"), QStringLiteral("CB"), QStringLiteral("بطاقة ائتمان"), QStringLiteral("رقم البطاقة"),
        QStringLiteral("কার্ড নম্বর"), QStringLiteral("cartão de crédito"), QStringLiteral("número do cartão"), QStringLiteral("номер карты"), QStringLiteral("кредитная карта"), QStringLiteral("کارڈ نمبر"),
        QStringLiteral("nomor kartu"), QStringLiteral("kartu kredit"),
        // German, Japanese, Marathi, Telugu, Turkish, Tamil, Vietnamese, Korean, Italian, Polish
        QStringLiteral("Kreditkarten-Nr."), QStringLiteral("Kartennr."), QStringLiteral("Kreditkarte"), QStringLiteral("Kartennummer"), QStringLiteral("カード 番号"), QStringLiteral("カード番号"),
        QStringLiteral("クレジットカード"), QStringLiteral("कार्ड क्रमांक"), QStringLiteral("కార్డు సంఖ్య"), QStringLiteral("kart numarası"), QStringLiteral("kredi kartı"), QStringLiteral("அட்டை எண்"),
        QStringLiteral("số thẻ"), QStringLiteral("thẻ tín dụng"), QStringLiteral("카드 번호"), QStringLiteral("신용카드"), QStringLiteral("carta di credito"), QStringLiteral("numero carta"), QStringLiteral("numer karty"),
        QStringLiteral("karta kredytowa"),
        // Swedish, Norwegian, Danish, Dutch, Hebrew, Persian, Greek, Ukrainian, Czech, Hungarian,
        // Finnish, Thai, Swahili, Tagalog, Hausa, Malay
        QStringLiteral("kortnummer"), QStringLiteral("kreditkort"), QStringLiteral("kaartnummer"), QStringLiteral("creditcard"), QStringLiteral("כרטיס אשראי"), QStringLiteral("מספר כרטיס"), QStringLiteral("شماره کارت"),
        QStringLiteral("αριθμός κάρτας"), QStringLiteral("номер картки"), QStringLiteral("číslo karty"), QStringLiteral("kártyaszám"), QStringLiteral("korttinumero"), QStringLiteral("บัตรเครดิต"),
        QStringLiteral("หมายเลขบัตร"), QStringLiteral("nambari ya kadi"), QStringLiteral("kadi ya mkopo"), QStringLiteral("numero ng card"), QStringLiteral("lambar kati"), QStringLiteral("nombor kad"),
    };
    return phrases;
}

// What may stand between a card's word and its number.
const QStringList& afterPhrase()
{
    static const QStringList gaps = {QStringLiteral(" "), QStringLiteral(": "), QStringLiteral(" # "), QStringLiteral("："), QStringLiteral(" - "), QStringLiteral(" ("), QStringLiteral(":\u00A0")};
    return gaps;
}

// Joiners of every script, as people and input methods put them between a card's groups.
const QStringList& joiners()
{
    static const QStringList all = {
        QStringLiteral(" "),      QStringLiteral(" "),      QStringLiteral(" "),      QStringLiteral("-"),      QStringLiteral("."),      QStringLiteral("/"),      QStringLiteral("\\"),     QStringLiteral("_"),      QStringLiteral(":"),      QStringLiteral("+"),
        QStringLiteral("~"),      QStringLiteral("\t"),     QStringLiteral("\u00A0"), QStringLiteral("\u2002"), QStringLiteral("\u2007"), QStringLiteral("\u2009"), QStringLiteral("\u202F"), QStringLiteral("\u3000"), QStringLiteral("\u2010"), QStringLiteral("\u2011"),
        QStringLiteral("\u2012"), QStringLiteral("\u2013"), QStringLiteral("\u2014"), QStringLiteral("\u2212"), QStringLiteral("\uFF0D"), QStringLiteral("\uFF0E"), QStringLiteral("\uFF0F"), QStringLiteral("\u00B7"), QStringLiteral("\u2022"), QStringLiteral("\u30FB"),
        QStringLiteral("\uFF65"), QStringLiteral("\u301C"), QStringLiteral("\uFF5E"), QStringLiteral("\u058A"), QStringLiteral("\u05BE"), QStringLiteral("\u066C"), QStringLiteral("\u30FC"), QStringLiteral("\uFF70"), QStringLiteral("\u0640"), QStringLiteral("\u02BC"),
        QStringLiteral("\u02B9"), QStringLiteral("\u3005"), QStringLiteral("\u0E46"), QStringLiteral("\u3164"), QStringLiteral("\uFFA0"), QStringLiteral("\u115F"), QStringLiteral("\u2044"), QStringLiteral("\u2215"), QStringLiteral("\u3002"),
    };
    return all;
}

const QStringList& lineEnds()
{
    static const QStringList all = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\u2028"), QStringLiteral("\u0085")};
    return all;
}

// What a reader passes over: marks, keycaps, variation selectors, bidi and format characters.
const QStringList& passedOver()
{
    static const QStringList all = {
        QStringLiteral("\u0301"), QStringLiteral("\u0308"), QStringLiteral("\uFE0F\u20E3"), QStringLiteral("\uFE0E"), QStringLiteral("\uFE0F"), QString::fromUcs4(U"\U000E0100"),
        QStringLiteral("\u200E"), QStringLiteral("\u200F"), QStringLiteral("\u202A"), QStringLiteral("\u202B"), QStringLiteral("\u202C"), QStringLiteral("\u2066"), QStringLiteral("\u2067"), QStringLiteral("\u2069"), QStringLiteral("\u200D"), QStringLiteral("\u00AD"),
        QStringLiteral("\u200B"), QStringLiteral("\u061C"), QStringLiteral("\u034F"),
    };
    return all;
}

// The digits written in one set, in a set each, or in "0" to "9", with marks after some of them.
class DigitWriter
{
public:
    explicit DigitWriter(QRandomGenerator& random) : m_random(random)
    {
        switch (m_random.bounded(4)) {
        case 0:
            m_mode = Mixed;
            break;
        case 1:
            m_mode = OneSet;
            m_set = &DigitSets().at(size_t(m_random.bounded(int(DigitSets().size()))));
            break;
        default:
            m_mode = Plain;
            break;
        }
        m_marks = m_random.bounded(4) == 0;
    }

    QString digit(QChar plain)
    {
        QString written = plain;
        if (m_mode != Plain) {
            const DigitSet& set =
                m_mode == OneSet ? *m_set : DigitSets().at(size_t(m_random.bounded(int(DigitSets().size()))));
            written = InDigitSet(written, set);
        }
        if (m_marks && m_random.bounded(3) == 0)
            written += PickOne(m_random, passedOver());
        return written;
    }

    QString digits(const QString& plain)
    {
        QString written;
        for (const QChar c : plain)
            written += digit(c);
        return written;
    }

    // One to four joiners, mixed or repeated, at most one of them a line end, passed-over characters among them.
    QString gap()
    {
        QString written;
        const int count = 1 + (m_random.bounded(3) == 0 ? m_random.bounded(4) : 0);
        const bool repeat = m_random.bounded(3) == 0;
        const int lineEndAt = m_random.bounded(12) == 0 ? m_random.bounded(count) : -1;
        const QString first = PickOne(m_random, joiners());
        for (int i = 0; i < count; ++i) {
            written += i == lineEndAt ? PickOne(m_random, lineEnds()) : repeat ? first : PickOne(m_random, joiners());
            if (m_marks && m_random.bounded(4) == 0)
                written += PickOne(m_random, passedOver());
        }
        return written;
    }

    // The digits in groups of the sizes given, joined by gaps.
    QString grouped(const QString& plain, const QList<int>& sizes)
    {
        QString written;
        qsizetype at = 0;
        for (const int size : sizes) {
            if (at > 0)
                written += gap();
            written += digits(plain.mid(at, size));
            at += size;
        }
        return written;
    }

private:
    enum Mode { Plain, OneSet, Mixed };
    QRandomGenerator& m_random;
    Mode m_mode = Plain;
    const DigitSet* m_set = nullptr;
    bool m_marks = false;
};

// Group sizes of 'length' digits: each but the last from 'fewest' to 'most', the last from one to 'lastMost'.
QList<int> randomGroups(QRandomGenerator& random, int length, int fewest, int most, int lastMost)
{
    for (;;) {
        QList<int> sizes;
        int left = length;
        while (left > lastMost || (sizes.isEmpty() && left > 0)) {
            const int size = fewest + random.bounded(most - fewest + 1);
            if (size >= left)
                break;
            sizes << size;
            left -= size;
        }
        if (left >= 1 && left <= lastMost && !sizes.isEmpty())
            return sizes << left;
    }
}

// How an issuer's card may be written: whole, in its printed groups, or in any groups of three or
// more digits but the last.
QList<int> issuerGroups(QRandomGenerator& random, int length)
{
    switch (random.bounded(4)) {
    case 0:
        return {length};
    case 1:
        return CardGroups(length);
    case 2:
        return randomGroups(random, length, 4, 6, 6);
    default:
        return randomGroups(random, length, 3, 8, length);
    }
}

// Numbers and words that stand before or after a card, joined to it or not; %1 is the card.
QString aroundCard(QRandomGenerator& random, DigitWriter& writer, const QString& card, bool beginsRun)
{
    static const QStringList before = {
        QStringLiteral(""), QStringLiteral("Guest paid with "), QStringLiteral("Room 1204 - "), QStringLiteral("Room 1204 "), QStringLiteral("Zimmer 1204\u00A0"), QStringLiteral("Call 312 555 0143 "),
        QStringLiteral("Call 838.460.6925 "), QStringLiteral("Tel +44 20 7946 0958 / "), QStringLiteral("Deposit on 2026/12/12 19:30 "), QStringLiteral("Ref 84726193 "),
        QStringLiteral("Booking 1234567890 "), QStringLiteral("1Z999AA10123456784 / "), QStringLiteral("EUR 1533.27 "),
    };
    static const QStringList after = {
        QStringLiteral(""),        QStringLiteral(" 12/27"),       QStringLiteral(" exp 12/27"),    QStringLiteral(" CVV 123"),    QStringLiteral(", room 1204"),         QStringLiteral(" - 1204"),
        QStringLiteral(" 1533.27"), QStringLiteral(" 12 27 thanks"), QStringLiteral("\r\nRoom 1204"), QStringLiteral(" paid 19:30"), QStringLiteral(" / booking 847261930"),
    };
    QString head = beginsRun ? QString() : PickOne(random, before);
    if (!head.isEmpty())
        head = writer.digits(head);
    return head + card + writer.digits(PickOne(random, after));
}

// A number of 'length' digits no issuer's range begins with, its check digit right.
QString unlistedNumber(QRandomGenerator& random, int length)
{
    const QString digits = QString(QChar(random.bounded(2) ? u'0' : u'7')) + RandomDigits(random, length - 2);
    return digits + LuhnCheckDigit(digits);
}

struct ComposedText
{
    QString text;
    QString card; // the planted card's digits, "0" to "9"; empty for ordinary numbers
};

struct TextKind
{
    QString name;
    int cases = 0;
    bool keepsEverything = false; // nothing of such a text may change
    std::function<ComposedText(QRandomGenerator&)> make;
};

struct KindTally
{
    int cases = 0;
    int missed = 0;          // cards left with more than their last four digits readable
    int changed = 0;         // texts the masking changed
    int changedByDefinition = 0;
    int offDefinition = 0;   // planted cards the definition itself does not read as cards (a generator fault)
    int differing = 0;       // texts the masking gave otherwise than the definition
};

QList<TextKind> textKinds()
{
    QList<TextKind> all;
    // Cards of every scheme, in any grouping an issuer's card may have, with numbers around them.
    for (const QString& scheme : CardSchemes()) {
        all.append({QStringLiteral("scheme ") + scheme, 1000, false, [scheme](QRandomGenerator& random) {
                        DigitWriter writer(random);
                        const QString card = SchemeCardNumber(scheme, random);
                        const QString written = writer.grouped(card, issuerGroups(random, int(card.size())));
                        return ComposedText{aroundCard(random, writer, written, false), card};
                    }});
    }
    // Numbers of no issuer in the groups cards are printed in.
    all.append({QStringLiteral("unlisted prefix, in a card's groups"), 12000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString card = unlistedNumber(random, 13 + random.bounded(7));
                    const QString written = writer.grouped(card, randomGroups(random, int(card.size()), 4, 6, 6));
                    return ComposedText{aroundCard(random, writer, written, false), card};
                }});
    for (const auto& named : std::initializer_list<std::pair<QString, QList<int>>>{
             {QStringLiteral("unlisted prefix, 4-4-5"), {4, 4, 5}},
             {QStringLiteral("unlisted prefix, 4-6-4"), {4, 6, 4}},
             {QStringLiteral("unlisted prefix, 4-4-4-5"), {4, 4, 4, 5}},
             {QStringLiteral("unlisted prefix, 4-4-4-6"), {4, 4, 4, 6}}}) {
        all.append({named.first, 1000, false, [layout = named.second](QRandomGenerator& random) {
                        DigitWriter writer(random);
                        int length = 0;
                        for (const int size : layout)
                            length += size;
                        const QString card = unlistedNumber(random, length);
                        return ComposedText{aroundCard(random, writer, writer.grouped(card, layout), false), card};
                    }});
    }
    // Any number of 13 to 19 digits, and a 13-digit Visa, named by a card's word of a language.
    for (const QString& phrase : cardPhrases()) {
        all.append({QStringLiteral("after \"") + phrase + QStringLiteral("\""), 150, false, [phrase](QRandomGenerator& random) {
                        DigitWriter writer(random);
                        const QString card = random.bounded(3) == 0 ? TestCardNumber(QStringLiteral("4"), 13, random.bounded(1000))
                                                                    : unlistedNumber(random, 13 + random.bounded(7));
                        const QList<int> sizes = random.bounded(2) ? QList<int>{int(card.size())}
                                                                   : randomGroups(random, int(card.size()), 1, 6, 6);
                        const QString named = phrase + PickOne(random, afterPhrase()) + writer.grouped(card, sizes);
                        return ComposedText{aroundCard(random, writer, named, true), card};
                    }});
    }
    // A card named by its word, a shipment's label after it.
    all.append({QStringLiteral("card word, card, \"Tracking Number\""), 2000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString card = SchemeCardNumber(PickOne(random, CardSchemes()), random);
                    const QString written = writer.grouped(card, issuerGroups(random, int(card.size())));
                    return ComposedText{PickOne(random, cardPhrases()) + QStringLiteral(" ") + written + QStringLiteral(" Tracking Number"), card};
                }});

    // Ordinary numbers that the definition keeps whole.
    all.append({QStringLiteral("lists of ten-digit booking numbers"), 3000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    QString text = QStringLiteral("Bookings ");
                    for (int i = 2 + random.bounded(5); i > 0; --i)
                        text += writer.digits(QChar(u'1' + random.bounded(9)) + RandomDigits(random, 9)) +
                                (i > 1 ? writer.gap() : QString());
                    return ComposedText{text, {}};
                }});
    all.append({QStringLiteral("bank account numbers (IBAN) in any digits"), 3000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString account = BankAccountNumber(random, false);
                    QString written;
                    const bool grouped = random.bounded(3) > 0;
                    for (qsizetype at = 0; at < account.size(); at += 4)
                        written += (at > 0 && grouped ? writer.gap() : QString()) + writer.digits(account.mid(at, 4));
                    return ComposedText{PickOne(random, QStringList{QStringLiteral("IBAN %1"), QStringLiteral("Please transfer to %1."),
                                                         QStringLiteral("Bank: %1 BIC DEUTDEFF")})
                                    .arg(written),
                                {}};
                }});
    all.append({QStringLiteral("lists parted by commas or semicolons"), 3000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    static const QStringList parts = {QStringLiteral(", "), QStringLiteral(","), QStringLiteral("; "), QStringLiteral(";"), QStringLiteral("\u060C "), QStringLiteral("\u3001"), QStringLiteral("\uFF0C"),
                                                      QStringLiteral("\uFF1B"), QStringLiteral("\u061B ")};
                    const QString part = PickOne(random, parts);
                    const int kind = random.bounded(4);
                    QString text = QStringLiteral("Rooms ");
                    for (int i = 3 + random.bounded(6); i > 0; --i) {
                        const QString item = kind == 0   ? RandomDigits(random, 3 + random.bounded(2))
                                             : kind == 1 ? RandomDigits(random, 9)
                                             : kind == 2 ? QChar(u'1' + random.bounded(9)) + RandomDigits(random, 9)
                                                         : PhoneNumber(random);
                        text += writer.digits(item) + (i > 1 ? part : QString());
                    }
                    return ComposedText{text, {}};
                }});
    all.append({QStringLiteral("telephone lists"), 3000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    static const QStringList joins = {QStringLiteral(", "), QStringLiteral("; "), QStringLiteral(" or "), QStringLiteral(" oder "), QStringLiteral(" ou "), QStringLiteral(" o "), QStringLiteral(" и "),
                                                      QStringLiteral("\nTel "), QStringLiteral(", mobile ")};
                    QString text = QStringLiteral("Phones: ");
                    for (int i = 2 + random.bounded(3); i > 0; --i)
                        text += writer.digits(PhoneNumber(random)) + (i > 1 ? PickOne(random, joins) : QString());
                    return ComposedText{text, {}};
                }});
    all.append({QStringLiteral("dates, times and amounts"), 3000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    QStringList parts;
                    for (int i = 0; i < 6; ++i) {
                        const int day = 1 + random.bounded(28);
                        const int month = 1 + random.bounded(12);
                        switch (random.bounded(5)) {
                        case 0:
                            parts << QStringLiteral("2026/%1/%2").arg(month, 2, 10, QLatin1Char('0'))
                                         .arg(day, 2, 10, QLatin1Char('0'));
                            break;
                        case 1:
                            parts << QStringLiteral("%1.%2.2026").arg(day, 2, 10, QLatin1Char('0'))
                                         .arg(month, 2, 10, QLatin1Char('0'));
                            break;
                        case 2:
                            parts << QStringLiteral("%1:%2").arg(random.bounded(24)).arg(random.bounded(60), 2, 10,
                                                                                         QLatin1Char('0'));
                            break;
                        case 3:
                            parts << QStringLiteral("%1.%2").arg(random.bounded(100000)).arg(random.bounded(100), 2,
                                                                                            10, QLatin1Char('0'));
                            break;
                        default:
                            // An amount without cents names its currency: bare, it is a number like
                            // any other (a room, a reference), and a row of them is the rooms' kind.
                            parts << PickOne(random, QStringList{QStringLiteral("\u20AC%1"), QStringLiteral("$%1"),
                                                                 QStringLiteral("%1 EUR"), QStringLiteral("\u00A3%1")})
                                         .arg(random.bounded(100000));
                            break;
                        }
                    }
                    return ComposedText{writer.digits(parts.join(QLatin1Char(' '))), {}};
                }});
    all.append({QStringLiteral("flight numbers and prices"), 2000, true, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString text = QStringLiteral("Flight LH %1 lands %2:%3, taxi EUR %4.%5, flight BA%6")
                                             .arg(random.bounded(10000))
                                             .arg(random.bounded(24))
                                             .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                             .arg(random.bounded(1000))
                                             .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
                                             .arg(random.bounded(10000));
                    return ComposedText{writer.digits(text), {}};
                }});
    // Ordinary numbers that may hold a card by the definition: only whole groups that read as one
    // may change.
    all.append({QStringLiteral("rooms parted by blanks"), 3000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    QString text = QStringLiteral("Rooms");
                    for (int i = 3 + random.bounded(6); i > 0; --i)
                        text += QStringLiteral(" ") + writer.digits(QChar(u'1' + random.bounded(9)) + RandomDigits(random, 3));
                    return ComposedText{text, {}};
                }});
    all.append({QStringLiteral("three nine-digit passport numbers"), 3000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    return ComposedText{QStringLiteral("Passports ") + writer.digits(RandomDigits(random, 9)) + QStringLiteral(" ") +
                                    writer.digits(RandomDigits(random, 9)) + QStringLiteral(" ") +
                                    writer.digits(RandomDigits(random, 9)),
                                {}};
                }});
    all.append({QStringLiteral("one booking number of 8 to 20 digits"), 3000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString number = QChar(u'1' + random.bounded(9)) + RandomDigits(random, 7 + random.bounded(13));
                    return ComposedText{QStringLiteral("Booking ref ") + writer.digits(number) + QStringLiteral(" confirmed"), {}};
                }});
    all.append({QStringLiteral("one booking number in groups of four"), 3000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    const QString number =
                        QChar(u'1' + random.bounded(9)) + RandomDigits(random, 11 + random.bounded(9));
                    QString written;
                    for (qsizetype at = 0; at < number.size(); at += 4)
                        written += (at > 0 ? QStringLiteral(" ") : QString()) + writer.digits(number.mid(at, 4));
                    return ComposedText{QStringLiteral("Confirmation ") + written, {}};
                }});
    all.append({QStringLiteral("telephone numbers joined by slashes"), 3000, false, [](QRandomGenerator& random) {
                    DigitWriter writer(random);
                    QString text = QStringLiteral("Tel ");
                    for (int i = 2 + random.bounded(2); i > 0; --i)
                        text += writer.digits(PhoneNumber(random)) + (i > 1 ? QStringLiteral(" / ") : QString());
                    return ComposedText{text, {}};
                }});
    return all;
}

void composeAndCheck(quint32 seed, QList<KindTally>& tallies, QStringList& faults)
{
    QRandomGenerator random(seed);
    const QList<TextKind> all = textKinds();
    tallies.resize(all.size());
    for (qsizetype k = 0; k < all.size(); ++k) {
        const TextKind& kind = all.at(k);
        KindTally& tally = tallies[k];
        for (int i = 0; i < kind.cases; ++i) {
            const ComposedText made = kind.make(random);
            const QString out = MaskOutgoingText(made.text);
            const QList<OracleCard> cards = OracleCards(made.text, false);
            const QString expected = OracleMasked(made.text, cards, true);
            ++tally.cases;
            tally.changed += out != made.text ? 1 : 0;
            tally.changedByDefinition += expected != made.text ? 1 : 0;
            if (!made.card.isEmpty()) {
                tally.missed += LeaksCard(out, made.card) ? 1 : 0;
                tally.offDefinition += LeaksCard(expected, made.card) ? 1 : 0;
            }
            const bool differs = out != expected || MaskCardNumbers(made.text) != OracleMasked(made.text, cards, false);
            tally.differing += differs ? 1 : 0;
            const bool keptWhole = !kind.keepsEverything || (out == made.text && expected == made.text);
            if ((differs || !keptWhole) && faults.size() < 10)
                faults << kind.name + QStringLiteral(": ") + made.text + QStringLiteral("\n      masked:     ") + out + QStringLiteral("\n      definition: ") +
                              expected;
        }
    }
}

TEST(CardDefinition, EveryTextOfTheGrammarIsMaskedAsTheDefinitionSaysAndNoCardLeaves)
{
    const quint32 randomSeed = QRandomGenerator::global()->generate();
    std::printf("Seeds: 20261217 (fixed) and %u (this run's)\n", randomSeed);
    const QList<TextKind> all = textKinds();
    int texts = 0;
    for (const quint32 seed : {20261217u, randomSeed}) {
        QList<KindTally> tallies;
        QStringList faults;
        composeAndCheck(seed, tallies, faults);
        std::printf("Seed %u: kind, texts, cards missed, changed by the masking / by the definition\n", seed);
        for (qsizetype k = 0; k < all.size(); ++k) {
            const KindTally& t = tallies.at(k);
            texts += t.cases;
            std::printf("  %-52s %6d %5d %7.2f%% %7.2f%%%s\n", qPrintable(all.at(k).name), t.cases, t.missed,
                        100.0 * t.changed / t.cases, 100.0 * t.changedByDefinition / t.cases,
                        all.at(k).keepsEverything ? "  (goal 0%)" : "");
            EXPECT_EQ(t.missed, 0) << "seed " << seed << ", " << all.at(k).name.toStdString();
            EXPECT_EQ(t.offDefinition, 0) << "seed " << seed << ", the generator's " << all.at(k).name.toStdString();
            EXPECT_EQ(t.differing, 0) << "seed " << seed << ", " << all.at(k).name.toStdString();
            if (all.at(k).keepsEverything)
                EXPECT_EQ(t.changedByDefinition + t.changed, 0) << "seed " << seed << ", " << all.at(k).name.toStdString();
        }
        for (const QString& fault : std::as_const(faults))
            ADD_FAILURE() << fault.toStdString();
    }
    EXPECT_GE(texts, 2 * 100000);
}

// The screen's search in whole runs only reads a run as one stretch, as the definition says.
TEST(CardDefinition, TheSearchInWholeRunsFindsWhatTheDefinitionFinds)
{
    QRandomGenerator random(20261218);
    const QList<TextKind> all = textKinds();
    const auto described = [](qsizetype first, qsizetype last, const QString& digits) -> QString {
        return digits + QStringLiteral(" ") + QString::number(first) + QStringLiteral("-") + QString::number(last);
    };
    for (const TextKind& kind : all) {
        for (int i = 0; i < 200; ++i) {
            const QString text = kind.make(random).text;
            QStringList found;
            FindCardNumbers(text, true, [&](const CardInText& card) {
                found << described(card.first, card.last, card.digits);
                return true;
            });
            QStringList expected;
            for (const OracleCard& card : OracleCards(text, true))
                expected << described(card.first, card.last, card.digits);
            ASSERT_EQ(found, expected) << kind.name.toStdString() << ": " << text.toStdString();
        }
    }
}

} // namespace
