// Times the card screen over large texts and prints the figures. Run by hand on an optimised
// build (screening_benchmark [--size BYTES] [--runs N]); ctest runs it once on a small size.

#include <startup/CardNumbers.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

namespace {

struct Sample
{
    const char* name;
    QString text;
};

QList<Sample> samples(qsizetype size)
{
    QRandomGenerator random(42);
    QString zeros(size, QLatin1Char('0')); // one run, no card anywhere: every start is tried
    QString digits;
    digits.reserve(size);
    while (digits.size() < size)
        digits += QChar(u'0' + random.bounded(10));
    // Free text: words, room numbers, dates and telephone numbers, with one card at the end.
    QString prose;
    const QString line = QStringLiteral("Guest in room 1203 asks for a table on 2026/12/12, call ext 555-0100. ");
    while (prose.size() < size - 40)
        prose += line;
    prose += QStringLiteral("card 4111 1111 1111 1111");
    return {{"digits, no card", zeros}, {"random digits", digits}, {"free text, card at end", prose}};
}

double bestMs(int runs, const std::function<void()>& work)
{
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qsizetype size = 1024 * 1024;
    int runs = 5;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--size"))
            size = args.at(i + 1).toLongLong();
        else if (args.at(i) == QLatin1String("--runs"))
            runs = args.at(i + 1).toInt();
    }
    std::printf("Card screening of %lld characters, best of %d runs\n", static_cast<long long>(size), runs);
    for (const Sample& sample : samples(size)) {
        // A bare pass over the text, the least a screen can cost.
        qsizetype digitCount = 0;
        const double bare = bestMs(runs, [&] {
            digitCount = 0;
            for (const QChar c : sample.text)
                digitCount += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
        });
        bool found = false;
        const double check = bestMs(runs, [&] {
            QString text = sample.text;
            found = CheckForCCNumber(text, false);
        });
        const double mask = bestMs(runs, [&] { MaskCardNumbers(sample.text); });
        std::printf("  %-24s bare pass %7.2f ms (%lld digits)   CheckForCCNumber %8.2f ms (%s, %.1fx)   "
                    "MaskCardNumbers %8.2f ms (%.1fx)\n",
                    sample.name, bare, static_cast<long long>(digitCount), check, found ? "card found" : "no card",
                    bare > 0 ? check / bare : 0.0, mask, bare > 0 ? mask / bare : 0.0);
    }
    return 0;
}
