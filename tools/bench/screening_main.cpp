// Times the card screen and the masking of typed text beside a bare pass over the same text (a
// loop that reads each character), in processor time, and prints each figure beside its goal:
// the masking of ordinary prose takes at most twice the bare pass. It runs as the desk program
// does, with its allocator settings. Measure on an optimised build, once per compiler:
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF \
//         -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-release --target quorvel_screening_bench
//   taskset -c 2 build-release/tools/quorvel_screening_bench [--size CHARACTERS] [--runs N]
//
// Without --size it measures 1 MiB and 10 MiB characters, so the two can be compared for growth;
// ctest runs it once on a small size.

#include <platform/Heap.h>
#include <startup/CardNumbers.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The goal for ordinary prose, in bare passes.
constexpr double kGoal = 2.0;

struct Sample
{
    const char* name;
    QString text;
    bool prose; // ordinary prose: the goal applies
};

// A card of the desk's examples in one of the ways people write them.
QString card(QRandomGenerator& random)
{
    const QStringList cards = {QStringLiteral("4111 1111 1111 1111"), QStringLiteral("5555-5555-5555-4444"),
                               QStringLiteral("378282246310005"), QStringLiteral("6011 1111 1111 1117"),
                               QStringLiteral("4012888888881881")};
    return cards.at(random.bounded(int(cards.size())));
}

// Ordinary desk prose: words, room numbers, dates, times, amounts and telephone numbers, and
// 'cards' card numbers spread over it.
QString prose(qsizetype size, int cards, QRandomGenerator& random)
{
    const QStringList sentences = {
        QStringLiteral("Guest in room %1 asks for a table for %2 on %3 at %4, please call back. "),
        QStringLiteral("Mrs. Lindqvist (room %1) left her umbrella at the front desk; %2 items logged on %3 at %4. "),
        QStringLiteral("Limousine to the airport for %2 guests on %3, pick-up at %4 from the main entrance, room %1. "),
        QStringLiteral("Theatre tickets: %2 seats, row 12, on %3 at %4; deposit of $%1.00 paid at the desk. "),
        QStringLiteral("Call the florist on 0%1 555 01%2 before %4 about the arrangement for the %3 reception. "),
    };
    QString text;
    text.reserve(size + 200);
    const qsizetype between = size / (cards + 1);
    qsizetype nextCard = between;
    while (text.size() < size) {
        const QString& sentence = sentences.at(random.bounded(int(sentences.size())));
        text += sentence.arg(100 + random.bounded(1900))
                    .arg(1 + random.bounded(8))
                    .arg(QStringLiteral("2026/%1/%2").arg(1 + random.bounded(12)).arg(1 + random.bounded(28)))
                    .arg(QStringLiteral("%1:%2")
                             .arg(7 + random.bounded(15))
                             .arg(random.bounded(6) * 10, 2, 10, QLatin1Char('0')));
        if (text.size() >= nextCard && cards > 0) {
            text += QStringLiteral("Paid with card ") + card(random) + QStringLiteral(" exp 12/28. ");
            nextCard += between;
            --cards;
        }
    }
    text.truncate(size);
    return text;
}

// The text with its digits "0" to "9" written in the script whose zero is given.
QString inDigits(QString text, char16_t zero)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(char16_t(c.unicode() - u'0' + zero));
    }
    return text;
}

// Arabic prose with Arabic-Indic digits: rooms, dates, times and telephone numbers between words.
QString arabicProse(qsizetype size)
{
    const QString line = inDigits(QString::fromUtf8("الضيف في الغرفة 1204 يطلب طاولة لشخصين يوم 2026/12/12 "
                                                    "الساعة 19:30، الهاتف 050 123 4567، شكرا. "),
                                  u'\u0660');
    QString text;
    while (text.size() < size)
        text += line;
    text.truncate(size);
    return text;
}

QList<Sample> samples(qsizetype size)
{
    QRandomGenerator random(42);
    // Digits no issuer's range begins with, in one run: no card anywhere.
    const QString noLead = QStringLiteral("07");
    QString plain;
    plain.reserve(size);
    while (plain.size() < size)
        plain += noLead.at(random.bounded(int(noLead.size())));
    // One run of random digits: cards everywhere, none with certain bounds.
    QString digits;
    digits.reserve(size);
    while (digits.size() < size)
        digits += QChar(u'0' + random.bounded(10));
    const QString withCards = prose(size, 5, random);
    const QString cardAtEnd = prose(size - 40, 0, random) + QStringLiteral(" card 4111 1111 1111 1111");
    return {{"prose with 5 cards", withCards, true},
            {"prose without a card", prose(size, 0, random), true},
            {"prose, card at the end", cardAtEnd, true},
            // Typed with a Japanese input method: full-width digits.
            {"full-width prose, 5 cards", inDigits(withCards, u'\uFF10'), false},
            {"Arabic prose, no card", arabicProse(size), false},
            {"digits without a card", plain, false},
            {"random digits", digits, false}};
}

// Processor time of the calling thread, in milliseconds: other programs on the machine do not count.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double bestMs(int runs, const std::function<void()>& work)
{
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        const double start = cpuMs();
        work();
        const double ms = cpuMs() - start;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

QString figure(double ms, double bare, bool prose)
{
    QString line = QStringLiteral("%1 ms %2x").arg(ms, 8, 'f', 3).arg(ms / bare, 6, 'f', 2);
    if (prose)
        line += ms / bare <= kGoal ? QStringLiteral(" (goal <= %1x: met)").arg(kGoal)
                                   : QStringLiteral(" (goal <= %1x: MISSED)").arg(kGoal);
    return line;
}

void measure(qsizetype size, int runs)
{
    std::printf("Card screening of %lld characters, processor time, best of %d runs\n", static_cast<long long>(size),
                runs);
    for (const Sample& sample : samples(size)) {
        // A bare pass over the text, the least a screen can cost.
        qsizetype digitCount = 0;
        const double bare = bestMs(runs, [&] {
            qsizetype count = 0;
            for (const QChar c : sample.text)
                count += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
            digitCount = count;
        });
        bool found = false;
        const double check = bestMs(runs, [&] {
            QString text = sample.text;
            found = CheckForCCNumber(text, false).has_value();
        });
        QString masked;
        const double mask = bestMs(runs, [&] { masked = MaskCardNumbers(sample.text); });
        const double outgoing = bestMs(runs, [&] { masked = MaskOutgoingText(sample.text); });
        std::printf("  %-26s bare pass %8.3f ms (%lld digits)\n", sample.name, bare,
                    static_cast<long long>(digitCount));
        std::printf("    CheckForCCNumber %s (%s)\n", qPrintable(figure(check, bare, false)),
                    found ? "card found" : "no card");
        std::printf("    MaskCardNumbers  %s\n", qPrintable(figure(mask, bare, sample.prose)));
        std::printf("    MaskOutgoingText %s\n", qPrintable(figure(outgoing, bare, sample.prose)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QList<qsizetype> sizes{1024 * 1024, 10 * 1024 * 1024};
    int runs = 20;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--size"))
            sizes = {args.at(i + 1).toLongLong()};
        else if (args.at(i) == QLatin1String("--runs"))
            runs = args.at(i + 1).toInt();
    }
    for (const qsizetype size : sizes)
        measure(size, runs);
    return 0;
}
