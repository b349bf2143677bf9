#include "BesideRaw.h"

#include <toolkit/ToolDatabase.h>

void printHeader(int nameWidth, bool painted)
{
    QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(QStringLiteral("search (ms)"), -nameWidth)
                       .arg(QStringLiteral("rows"), 7)
                       .arg(QStringLiteral("screen"), 8)
                       .arg(QStringLiteral("raw"), 8)
                       .arg(QStringLiteral("most"), 7)
                       .arg(QStringLiteral("whole"), 9)
                       .arg(QStringLiteral("raw"), 9)
                       .arg(QStringLiteral("screen/raw"), 11)
                       .arg(QStringLiteral("whole/raw"), 10);
    if (painted)
        line += QStringLiteral(" %1 %2 %3")
                    .arg(QStringLiteral("painted"), 8)
                    .arg(QStringLiteral("all painted"), 12)
                    .arg(QStringLiteral("painted/raw"), 12);
    Tool::say(line);
}

// The shell's figures are medians as the program's are, or means when the shell times in
// whole milliseconds.
void printFigures(const QString& name, int nameWidth, const Figures& figures, const EngineShell* shell)
{
    const bool mean = shell && shell->wholeMilliseconds();
    auto raw = [mean](const Timings& timings) { return mean ? timings.meanMs() : timings.medianMs(); };
    auto ratio = [&raw](const Timings& ours, const Timings& shellTimes) {
        return shellTimes.count() > 0 && raw(shellTimes) > 0 ? ours.medianMs() / raw(shellTimes) : 0.0;
    };
    const double most = figures.rawScreen.count() > 0 ? 1.5 * raw(figures.rawScreen) + 1.0 : 0.0;
    QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(name, -nameWidth)
                       .arg(figures.rows, 7)
                       .arg(figures.screen.medianMs(), 8, 'f', 1)
                       .arg(raw(figures.rawScreen), 8, 'f', 1)
                       .arg(most, 7, 'f', 1)
                       .arg(figures.whole.medianMs(), 9, 'f', 1)
                       .arg(raw(figures.rawWhole), 9, 'f', 1)
                       .arg(ratio(figures.screen, figures.rawScreen), 11, 'f', 2)
                       .arg(ratio(figures.whole, figures.rawWhole), 10, 'f', 2);
    if (figures.paintedScreen.count() > 0)
        line += QStringLiteral(" %1 %2 %3")
                    .arg(figures.paintedScreen.medianMs(), 8, 'f', 1)
                    .arg(figures.paintedWhole.medianMs(), 12, 'f', 1)
                    .arg(ratio(figures.paintedScreen, figures.rawScreen), 12, 'f', 2);
    Tool::say(line);
}
