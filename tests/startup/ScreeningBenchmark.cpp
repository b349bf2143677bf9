// Times the card screen and the masking over large texts beside a bare pass over the same text,
// and prints the figures. Run by hand on an optimised build
// (screening_benchmark [--size CHARACTERS] [--runs N]; without --size it measures 1 MiB and
// 10 MiB, so the two can be compared for growth); ctest runs it once on a small size.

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
    // Digits no issuer's range begins with, in one run: no card anywhere.
    const QString noLead = QStringLiteral("01789");
    QString plain;
    plain.reserve(size);
    while (plain.size() < size)
        plain += noLead.at(random.bounded(int(noLead.size())));
    // One run of random digits: cards everywhere, none with certain bounds.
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
    // The same in full-width digits, as a Japanese input method types them: searched in a copy.
    QString fullWidth = prose;
    for (QChar& c : fullWidth) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(c.unicode() - u'0' + u'\uFF10');
    }
    return {{"free text, card at end", prose},
            {"digits without a card", plain},
            {"random digits", digits},
            {"full-width free text", fullWidth}};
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

void measure(qsizetype size, int runs)
{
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
        std::printf("  %-24s bare pass %8.2f ms (%lld digits)   CheckForCCNumber %8.2f ms (%s, %.2fx)   "
                    "MaskCardNumbers %8.2f ms (%.2fx)\n",
                    sample.name, bare, static_cast<long long>(digitCount), check, found ? "card found" : "no card",
                    bare > 0 ? check / bare : 0.0, mask, bare > 0 ? mask / bare : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<qsizetype> sizes{1024 * 1024, 10 * 1024 * 1024};
    int runs = 5;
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
