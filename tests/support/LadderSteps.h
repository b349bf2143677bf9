#pragma once

#include <QStringList>

// What the start-up window showed of the ladder's steps themselves, less the notes a slow machine
// adds once a wait takes over half a second: a step's "Writing the changes to the disk, N s" while
// its rows reach the disk, the wipe of the card data a step replaced while it waits for another
// program's older reading (the tests share one server), and the statistics brought up to date after the climb, last of all and
// in a window of their own (its "open" before them when the recorder hears it). Expectations of
// the steps then hold at any load.
inline QStringList LadderSteps(QStringList events)
{
    events.removeIf(
        [](const QString& event) {
            return event.startsWith(QLatin1String("Writing the changes to the disk, ")) ||
                   event == QLatin1String("Wiping the card data replaced");
        });
    const qsizetype statistics = events.indexOf(QStringLiteral("Updating the database's statistics"));
    if (statistics >= 0) {
        const bool ownWindow = statistics > 0 && events.at(statistics - 1) == QLatin1String("open");
        events.erase(events.begin() + statistics - (ownWindow ? 1 : 0), events.end());
    }
    return events;
}
