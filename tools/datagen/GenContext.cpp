/*
 * Supplies the random draws and the progress lines for the generators; between and chance each
 * consume one engine output, and weighted goes through between.
 */
#include "GenContext.h"

#include <toolkit/ToolDatabase.h>

qint64 Random::between(qint64 low, qint64 high)
{
    // Requires low <= high; 60000 to 60999 gives a span of 1000.
    const quint64 span = quint64(high - low) + 1;
    return low + qint64(m_engine() % span);
}

bool Random::chance(double probability)
{
    // The top 53 bits divided by 2^53 lie in [0, 1), so probability 0 is never true and 1 always
    // is.
    return double(m_engine() >> 11) * (1.0 / 9007199254740992.0) < probability;
}

qsizetype Random::weighted(const QList<int>& weights)
{
    qint64 total = 0;
    for (int weight : weights)
        total += weight;
    // With weights 8, 7, 5 a draw of 10 skips the 8, leaving 2, and returns index 1.
    qint64 at = between(0, total - 1);
    for (qsizetype i = 0; i < weights.size(); ++i) {
        if (at < weights.at(i))
            return i;
        at -= weights.at(i);
    }
    return weights.size() - 1;
}

Progress::Progress(QString what, qint64 total) : m_what(std::move(what)), m_total(total)
{
    m_timer.start();
    m_nextReport = qMax<qint64>(1, total / 20);
}

void Progress::step(qint64 done)
{
    if (done < m_nextReport)
        return;
    // Moves on by one twentieth only, even when done jumped past several.
    m_nextReport += qMax<qint64>(1, m_total / 20);
    const double seconds = m_timer.elapsed() / 1000.0;
    Tool::say(QStringLiteral("  %1: %2 of %3 (%4 s, %5 a second)")
                  .arg(m_what)
                  .arg(done)
                  .arg(m_total)
                  .arg(seconds, 0, 'f', 1)
                  .arg(seconds > 0 ? done / seconds : 0.0, 0, 'f', 0));
}

void Progress::finish()
{
    Tool::say(QStringLiteral("  %1: %2 in %3 s").arg(m_what).arg(m_total).arg(m_timer.elapsed() / 1000.0, 0, 'f', 1));
}
