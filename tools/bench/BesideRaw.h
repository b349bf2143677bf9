#pragma once

#include "EngineShell.h"
#include "LiteralSql.h"
#include "PaintWatch.h"
#include "Timings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// Timing a list of the program beside the same statement run through the engine's own shell,
// shared by the benchmarks of the search pages.

struct Figures
{
    Timings screen;
    Timings rawScreen;
    Timings whole;
    Timings rawWhole;
    // Through the grid fill, until painted; empty for the lists without a grid here.
    Timings paintedScreen;
    Timings paintedWhole;
    qint32 rows = 0;
};

// A short statement is timed over this long at least, in repeats, as a run: sqlite3 times to the
// millisecond only, and one fast statement is lost in a machine's noise.
constexpr qint64 kLeastRunNs = 20'000'000;
constexpr int kMostRepeats = 200;

// Times one run of the program's 'search' beside one of 'statement' through the shell (when
// there is one). Each side first runs once untimed, so that both are timed warm, then 'repeats'
// times in a row, a run's time being their mean; the sides take turns to go first, by the run's
// number, so that neither always follows the other. The lists are let go after the time is
// taken, as the window keeps its list; 'check' says whether a result is a listing.
template <typename Search, typename Check>
bool timePair(int run, int repeats, Timings& ours, Timings& raw, EngineShell* shell, const QString& statement,
              Search&& search, Check&& check)
{
    auto timeOurs = [&] {
        bool ok = check(search());
        QList<decltype(search())> results;
        results.reserve(repeats);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            results.append(search());
        ours.add(timer.nsecsElapsed() / repeats);
        for (const auto& result : results)
            ok = check(result) && ok;
        return ok;
    };
    auto timeRaw = [&] {
        if (!shell || !shell->isRunning())
            return;
        if (!shell->time(statement)) // the untimed run
            return;
        qint64 sum = 0;
        for (int i = 0; i < repeats; ++i) {
            const auto nanoseconds = shell->time(statement);
            if (!nanoseconds)
                return;
            sum += *nanoseconds;
        }
        raw.add(sum / repeats);
    };
    if (run % 2 == 0) {
        const bool ok = timeOurs();
        timeRaw();
        return ok;
    }
    timeRaw();
    return timeOurs();
}

// How many times in a row 'search' runs as one run: enough for kLeastRunNs.
template <typename Search> int repeatsFor(Search&& search)
{
    search();
    QElapsedTimer timer;
    timer.start();
    search();
    const qint64 once = qMax<qint64>(1, timer.nsecsElapsed());
    return int(std::clamp<qint64>((kLeastRunNs + once - 1) / once, 1, kMostRepeats));
}

// Times a search's first screen and its whole list, each 'runs' times beside its statement
// ('screenSql', 'wholeSql': SQL and values) through the shell. 'listed' says whether a result is
// a listing, 'rowsOf' how many rows it holds. None when a search does not list.
template <typename Statement, typename ListScreen, typename ListWhole, typename Listed, typename RowsOf>
std::optional<Figures> timeSearch(int runs, EngineShell* shell, const Statement& screenSql, const Statement& wholeSql,
                                  ListScreen&& listScreen, ListWhole&& listWhole, Listed&& listed, RowsOf&& rowsOf)
{
    Figures figures;
    const QString rawScreenSql = LiteralSql(screenSql.sql, screenSql.values);
    const QString rawWholeSql = LiteralSql(wholeSql.sql, wholeSql.values);
    auto listing = [&](const auto& result) {
        if (!listed(result))
            return false;
        figures.rows = rowsOf(result);
        return true;
    };
    const int screenRepeats = repeatsFor(listScreen);
    const int wholeRepeats = repeatsFor(listWhole);
    for (int run = 0; run < runs; ++run) {
        if (!timePair(run, screenRepeats, figures.screen, figures.rawScreen, shell, rawScreenSql, listScreen, listed) ||
            !timePair(run, wholeRepeats, figures.whole, figures.rawWhole, shell, rawWholeSql, listWhole, listing))
            return std::nullopt;
    }
    return figures;
}

// One fill of a shown grid from the press of Search, through 'fill' (the page's own grid fill):
// adds the time until the grid has painted its first screen of rows and until the whole list is
// painted. Gives what 'fill' gave.
template <typename Fill>
auto timePainted(MSFlexGrid& grid, PaintWatch& watch, QElapsedTimer& timer, Fill&& fill, Figures& figures)
{
    grid.setRows(1);
    QCoreApplication::processEvents();
    watch.restart();
    timer.start();
    auto result = fill();
    // The page paints the grid when it returns to the event loop.
    grid.repaint();
    const qint64 whole = timer.nsecsElapsed();
    figures.paintedWhole.add(whole);
    figures.paintedScreen.add(watch.firstRows() >= 0 ? watch.firstRows() : whole);
    return result;
}

// The header and one line of figures: the program's medians beside the shell's, and the most a
// first screen may take, 1.5 times its statement and a millisecond. 'painted' adds the columns
// of the grid fill.
void printHeader(int nameWidth, bool painted = false);
void printFigures(const QString& name, int nameWidth, const Figures& figures, const EngineShell* shell);
