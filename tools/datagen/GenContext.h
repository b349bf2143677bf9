#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <random>

// A seeded random source. The engine's output is fixed by the C++ standard and the ranges are
// mapped here rather than by the library's distributions, so one seed gives one data set on
// every platform.
class Random
{
public:
    explicit Random(quint64 seed) : m_engine(seed) {}

    // A whole number from low to high, both included.
    qint64 between(qint64 low, qint64 high);
    // True with the given probability (0 to 1).
    bool chance(double probability);
    template <typename T> const T& pick(const QList<T>& list) { return list.at(between(0, list.size() - 1)); }
    // An index chosen in proportion to the weights.
    qsizetype weighted(const QList<int>& weights);

private:
    std::mt19937_64 m_engine;
};

// What every part of a generation run shares.
struct GenContext
{
    Random random;
    QDate today;      // the end of the generated period
    int years = 5;    // length of the period
    int batch = 5000; // rows written per transaction
};

// Prints a progress line now and then, with the rate so far.
class Progress
{
public:
    Progress(QString what, qint64 total);
    void step(qint64 done);
    void finish();

private:
    QString m_what;
    qint64 m_total = 0;
    qint64 m_nextReport = 0;
    QElapsedTimer m_timer;
};
