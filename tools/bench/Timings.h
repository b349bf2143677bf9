#pragma once

#include <QList>
#include <QString>

// The times of one operation, in nanoseconds, and their median, mean and 95th percentile.
class Timings
{
public:
    void add(qint64 nanoseconds) { m_samples << nanoseconds; }
    qsizetype count() const { return m_samples.size(); }
    // In the order they were added.
    const QList<qint64>& samples() const { return m_samples; }
    double medianMs() const { return percentileMs(50); }
    double meanMs() const;
    // The nearest-rank percentile: the smallest time that 'percent' of the runs did not exceed.
    double percentileMs(int percent) const;

private:
    QList<qint64> m_samples;
};

// "name  runs  median ms  95th ms", one line per operation.
void PrintTimingsHeader();
void PrintTimings(const QString& name, const Timings& timings);
