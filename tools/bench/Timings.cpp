/*
 * Keeps raw nanosecond samples and turns them into milliseconds only when a figure is asked for;
 * the two print functions share column widths, so a change to one needs the other.
 */
#include "Timings.h"

#include <toolkit/ToolDatabase.h>

#include <algorithm>
#include <cmath>

double Timings::percentileMs(int percent) const
{
    if (m_samples.isEmpty())
        return 0.0;
    // Sorts a copy, because samples() promises the order of adding.
    QList<qint64> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, 95 percent gives ceil(9.5) = 10, the slowest; 50 percent gives the 5th. The
    // floor of 1 keeps rank - 1 valid at 0 percent.
    const qsizetype rank = qMax<qsizetype>(1, qsizetype(std::ceil(percent / 100.0 * double(sorted.size()))));
    return double(sorted.at(rank - 1)) / 1e6;
}

double Timings::meanMs() const
{
    if (m_samples.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (qint64 sample : m_samples)
        sum += double(sample);
    return sum / double(m_samples.size()) / 1e6;
}

void PrintTimingsHeader()
{
    Tool::say(QStringLiteral("%1 %2 %3 %4")
                  .arg(QStringLiteral("operation"), -44)
                  .arg(QStringLiteral("runs"), 6)
                  .arg(QStringLiteral("median ms"), 10)
                  .arg(QStringLiteral("p95 ms"), 10));
}

void PrintTimings(const QString& name, const Timings& timings)
{
    Tool::say(QStringLiteral("%1 %2 %3 %4")
                  .arg(name, -44)
                  .arg(timings.count(), 6)
                  .arg(timings.medianMs(), 10, 'f', 3)
                  .arg(timings.percentileMs(95), 10, 'f', 3));
}
