// The masking as the exits use it, fed random desk notes: cards of every published scheme, written
// with every separator and in every set of digits, must never leave readable; ordinary numbers
// (telephone numbers, bank accounts, booking references, dates) should leave as typed. Prints, per
// kind, how many cards were missed and how many ordinary numbers were masked; a fixed seed keeps
// the figures the same from run to run.
#include <common/CardMasking.h>

#include "CardKinds.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// No length is passed, so fromUtf16() reads up to the terminating zero; the text has to end in
// one, as a u"" literal does.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Notes around a card, %1 standing for it.
const QStringList& cardNotes()
{
    // Built once, on the first call, and handed out by reference. Keep a plain digit from directly
    // following %1 in a new note: arg() reads place numbers of up to two digits, so "%12" would be
    // place 12 and not the card followed by a 2.
    static const QStringList notes = {
        QStringLiteral("%1"),
        QStringLiteral("Card %1 exp 12/27"),
        QStringLiteral("Guest paid with %1, room 1204."),
        QStringLiteral("Call 312 555 0143 %1"),
        QStringLiteral("%1 / booking 847261930"),
        QStringLiteral("Room 1204 %1"),
        QStringLiteral("CC# %1 CVV 123"),
        s(u"\u30AB\u30FC\u30C9\u756A\u53F7\uFF1A%1\u3000\u6709\u52B9\u671F\u9650 12/27"),
        s(u"\u0631\u0642\u0645 \u0627\u0644\u0628\u0637\u0627\u0642\u0629 %1 \u0634\u0643\u0631\u0627"),
        QStringLiteral("Deposit on 2026/12/12 at 19:30 by %1."),
        QStringLiteral("Bitte Karte %1 belasten"),
        QStringLiteral("%1\r\nRoom 1204"),
        QStringLiteral("Tel +44 20 7946 0958 / %1"),
    };
    return notes;
}

// Notes with no word of a card in them, for numbers that only their grouping tells.
const QStringList& plainNotes()
{
    // A note with a number before the card makes the groups run on: with blanks, "Room 1204 %1"
    // and a 4-4-4-4 card read as five groups of four, of which only the last four are the card. A
    // card word added here would let a number be caught by that word instead of by its grouping.
    static const QStringList notes = {
        QStringLiteral("%1"),
        QStringLiteral("Guest gave %1 for the deposit."),
        QStringLiteral("Room 1204 %1"),
        QStringLiteral("Call 312 555 0143 %1"),
        QStringLiteral("Deposit on 2026/12/12 at 19:30 by %1."),
    };
    return notes;
}

// Notes that name the card beside its number.
const QStringList& cardWordNotes()
{
    // The word stands before the number in some notes and after it in "%1 exp 12/27", so both
    // sides are tried.
    static const QStringList notes = {
        QStringLiteral("Card %1"),
        QStringLiteral("Visa: %1"),
        QStringLiteral("CC %1 thanks"),
        QStringLiteral("%1 exp 12/27"),
        QStringLiteral("Kreditkarte Nr. %1"),
        QStringLiteral("card number %1, room 1204"),
        QStringLiteral("Mastercard %1"),
        s(u"\u30AB\u30FC\u30C9\u756A\u53F7 %1"),
    };
    return notes;
}

// One row of the printed report, counted up by the loops below and then judged by its count or its
// rate.
struct Figure
{
    QString kind;
    int cases = 0;
    int count = 0; // cards missed, or ordinary numbers masked
    // In per cent: 3 of 120 gives 2.5. Without any cases it is 0 instead of a division by zero.
    double rate() const { return cases ? 100.0 * count / cases : 0; }
};

class CardFuzz : public ::testing::Test
{
protected:
    // Prints only; the expectations are left to the tests, which call this first so that the whole
    // table is out before a failure is reported.
    static void print(const char* what, const QList<Figure>& figures)
    {
        std::printf("%s\n", what);
        for (const Figure& figure : figures)
            std::printf("  %-44s %5d of %5d  %6.2f%%\n", qPrintable(figure.kind), figure.count, figure.cases,
                        figure.rate());
    }

    // Runs 'cases' notes of a kind of card; each gives the note and the card's digits.
    static Figure cards(const QString& kind, int cases, const std::function<QString(QString*)>& note)
    {
        Figure figure{kind};
        for (int i = 0; i < cases; ++i) {
            // The note function has to fill this in before it returns, since the leak check below
            // compares the masked text with these digits.
            QString card;
            const QString text = note(&card);
            const QString out = MaskOutgoingText(text);
            ++figure.cases;
            if (LeaksCard(out, card)) {
                ++figure.count;
                // Two examples per kind are enough to reproduce a miss; the count itself goes on.
                if (figure.count <= 2)
                    std::printf("    missed: %s\n", qPrintable(text));
            }
        }
        return figure;
    }
};

TEST_F(CardFuzz, NoCardOfAnySchemeSeparatorOrDigitSetLeaves)
{
    // One generator feeds the whole test in sequence, so a scheme, a case or a draw added early on
    // changes the random cards and notes that come after it.
    QRandomGenerator random(20260130);
    QList<Figure> figures;
    const auto written = [&random](const QString& digits) {
        // bounded(3) gives 0 to 2, so unbroken digits, blanks and dashes are equally likely, and
        // the default branch is the dashes.
        switch (random.bounded(3)) {
        case 0:
            return digits;
        case 1:
            return GroupedDigits(digits, CardGroups(digits.size()), QStringLiteral(" "));
        default:
            return GroupedDigits(digits, CardGroups(digits.size()), QStringLiteral("-"));
        }
    };
    const QStringList schemes = CardSchemes();
    for (const QString& scheme : schemes) {
        figures << cards(QStringLiteral("scheme ") + scheme, 120, [&](QString* card) {
            *card = SchemeCardNumber(scheme, random);
            return PickOne(random, cardNotes()).arg(written(*card));
        });
    }
    for (const GroupSeparator& separator : GroupSeparators()) {
        // Here the separator is fixed and the scheme is drawn anew for each case; the sweep above
        // does it the other way round.
        figures << cards(QStringLiteral("separator ") + QLatin1String(separator.name), 60, [&](QString* card) {
            *card = SchemeCardNumber(PickOne(random, schemes), random);
            return PickOne(random, cardNotes())
                .arg(GroupedDigits(*card, CardGroups(card->size()), QString::fromUtf16(separator.text)));
        });
    }
    for (const DigitSet& set : DigitSets()) {
        figures << cards(QStringLiteral("digits ") + QLatin1String(set.name), 60, [&](QString* card) {
            *card = SchemeCardNumber(PickOne(random, schemes), random);
            // The finished note is converted, not just the card, so a room number or expiry date
            // around it goes through the set too. The card given to the leak check stays as it was
            // before the conversion.
            return InDigitSet(PickOne(random, cardNotes()).arg(written(*card)), set);
        });
    }
    // Numbers of no listed range: taken by how cards are written, or by the word beside them.
    const auto unlisted = [&random](int length) -> QString {
        // One leading 0 or 7, length - 2 random digits and the check digit make up the length: 1 +
        // 14 + 1 for 16. The check digit has to be right, because the masking leaves a number in
        // card groups with a wrong one as typed.
        QString digits = QString(QChar(random.bounded(2) ? u'0' : u'7')) + RandomDigits(random, length - 2);
        return digits + LuhnCheckDigit(digits);
    };
    const std::pair<const char*, QList<int>> layouts[] = {
        {"unlisted prefix, 4-4-4-4", {4, 4, 4, 4}},
        {"unlisted prefix, 4-6-5", {4, 6, 5}},
        {"unlisted prefix, 4-4-4-4-3", {4, 4, 4, 4, 3}},
    };
    for (const auto& layout : layouts) {
        const QList<int>& groups = layout.second;
        // The sum of the groups, so that the digits fill them exactly: 4-6-5 asks for a number of
        // 15 digits.
        int length = 0;
        for (const int size : groups)
            length += size;
        figures << cards(QLatin1String(layout.first), 200, [&](QString* card) {
            *card = unlisted(length);
            // Drawn once per number, so blanks and dashes are not mixed within one card.
            const QString separator = random.bounded(2) ? QStringLiteral(" ") : QStringLiteral("-");
            return PickOne(random, plainNotes()).arg(GroupedDigits(*card, groups, separator));
        });
    }
    figures << cards(QStringLiteral("unlisted prefix, 13-19 digits beside a card word"), 400, [&](QString* card) {
        *card = unlisted(13 + random.bounded(7));
        const QString number = random.bounded(2) ? *card : GroupedDigits(*card, {4, 4, 4, 4}, QStringLiteral(" "));
        return PickOne(random, cardWordNotes()).arg(number);
    });
    print("Cards missed (more than the last four digits readable):", figures);
    // EXPECT rather than ASSERT, so one kind with misses does not hide the kinds after it.
    for (const Figure& figure : std::as_const(figures))
        EXPECT_EQ(figure.count, 0) << figure.kind.toStdString();
}

TEST_F(CardFuzz, OrdinaryNumbersLeaveAsTyped)
{
    QRandomGenerator random(20260131);
    QList<Figure> figures;
    // The counterpart of cards(): a case counts as masked as soon as the text differs in a single
    // character, whichever number in it was touched.
    const auto ordinary = [](const QString& kind, int cases, const std::function<QString()>& note) {
        Figure figure{kind};
        for (int i = 0; i < cases; ++i) {
            const QString text = note();
            ++figure.cases;
            if (MaskOutgoingText(text) != text) {
                ++figure.count;
                if (figure.count <= 2)
                    std::printf("    masked: %s\n", qPrintable(text));
            }
        }
        return figure;
    };
    figures << ordinary(QStringLiteral("three telephone numbers in a row"), 1000, [&]() -> QString {
        const QString join =
            PickOne(random, QStringList{QStringLiteral(", "), QStringLiteral(" / "), QStringLiteral("; ")});
        return QStringLiteral("Phones: ") + PhoneNumber(random) + join + PhoneNumber(random) + join +
               PhoneNumber(random);
    });
    figures << ordinary(QStringLiteral("bank account numbers (IBAN)"), 1000, [&]() -> QString {
        return PickOne(random, QStringList{QStringLiteral("IBAN %1"), QStringLiteral("Please transfer to %1."),
                                        QStringLiteral("Bank: %1 BIC DEUTDEFF")})
            .arg(BankAccountNumber(random));
    });
    figures << ordinary(QStringLiteral("booking references of 12 to 20 digits"), 1000, [&]() -> QString {
        // A first digit of 1 to 9 and 11 to 19 more make 12 to 20 digits. They are random, so
        // about one in ten passes the card check digit by chance; this kind is therefore held to a
        // rate and not to zero.
        const QString reference = QChar(u'1' + random.bounded(9)) + RandomDigits(random, 11 + random.bounded(9));
        return PickOne(random, QStringList{QStringLiteral("Booking ref %1"), QStringLiteral("Confirmation number: %1"),
                                        QStringLiteral("Res# %1 confirmed"), QStringLiteral("PNR %1")})
            .arg(reference);
    });
    figures << ordinary(QStringLiteral("dates, times and amounts in a row"), 1000, [&]() -> QString {
        QStringList parts;
        // Two rounds of date, time and amount, such as "2026/07/26 7:18 620.27 ...". Days stop at
        // 28 so that the date exists in any month; hours and whole amounts are not padded, which
        // varies the group lengths.
        for (int i = 0; i < 6; ++i) {
            parts << (i % 3 == 0 ? QStringLiteral("2026/%1/%2")
                                       .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                                       .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                      : i % 3 == 1 ? QStringLiteral("%1:%2")
                                         .arg(random.bounded(24))
                                         .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("%1.%2")
                                         .arg(random.bounded(2000))
                                         .arg(random.bounded(100), 2, 10, QLatin1Char('0')));
        }
        return parts.join(QLatin1Char(' '));
    });
    // The telephone number must stay and the card beside it go.
    Figure phoneBefore{QStringLiteral("a telephone number directly before a card")};
    // Kept apart from the figure because the two are judged differently: a missed card fails the
    // test outright, while a masked telephone number only adds to a rate.
    int cardsMissed = 0;
    const QStringList schemes = CardSchemes();
    for (int i = 0; i < 1000; ++i) {
        const QString phone = PhoneNumber(random);
        const QString card = SchemeCardNumber(PickOne(random, schemes), random);
        // The trailing blank belongs to the head, so the comparison below covers everything before
        // the card's first digit.
        const QString head = QStringLiteral("Call ") + phone + QLatin1Char(' ');
        const QString text =
            head + (random.bounded(2) ? card : GroupedDigits(card, CardGroups(card.size()), QStringLiteral(" ")));
        const QString out = MaskOutgoingText(text);
        ++phoneBefore.cases;
        // Only the head is compared, not the whole text as in ordinary(), because the card after
        // it is meant to change.
        if (!out.startsWith(head)) {
            ++phoneBefore.count;
            if (phoneBefore.count <= 2)
                std::printf("    masked: %s\n", qPrintable(text));
        }
        cardsMissed += LeaksCard(out, card) ? 1 : 0;
    }
    figures << phoneBefore;
    print("Ordinary numbers masked:", figures);
    EXPECT_EQ(cardsMissed, 0) << "cards after a telephone number";
    // The rates of the masking before it told cards by how they are written, with these seeds (in
    // per cent): none may grow.
    const double ceilings[] = {79.2, 32.8, 12.6, 79.0, 65.9};
    for (qsizetype k = 0; k < figures.size(); ++k)
        EXPECT_LE(figures.at(k).rate(), ceilings[k]) << figures.at(k).kind.toStdString();
}

} // namespace
