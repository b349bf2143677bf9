/*
 * Turns the record of a stopped update step into the text of its box: what stopped it, the room it
 * needs where that is known, and what to do next. UpdateStopText puts the sentences together,
 * taking the step's name from stepText and the sizes from bytesText. It only reads the record and
 * returns a string, so showing the box is left to the caller.
 */
#include "UpdateStop.h"

#include <algorithm>

namespace {

// "240 MB", "1.6 GB". The room a step needs is rounded up, never below a megabyte, so that the room
// named is never too little; the room free is rounded down.
QString bytesText(qint64 bytes, bool up)
{
    constexpr qint64 kMegabyte = qint64(1) << 20;
    const qint64 megabytes = up ? std::max<qint64>(1, (bytes + kMegabyte - 1) / kMegabyte) : bytes / kMegabyte;
    if (megabytes < 1024)
        return QString::number(megabytes) + QStringLiteral(" MB");
    // Works in tenths of a gigabyte with whole numbers: 1600 MB gives 16 rounded up ("1.6 GB") and
    // 15 rounded down ("1.5 GB").
    const qint64 tenths = up ? (megabytes * 10 + 1023) / 1024 : megabytes * 10 / 1024;
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + QStringLiteral(" GB");
}

QString stepText(const UpdateStop& stop)
{
    return stop.level == 0 ? stop.work
                           : QStringLiteral("step ") + QString::number(stop.level) + QStringLiteral(" (") + stop.work +
                                 QLatin1Char(')');
}

} // namespace

QString UpdateStopText(const UpdateStop& stop, const QString& shown)
{
    // Every cause but ServerGone gets the full-disk wording, so ask toldOnItsOwn() before calling
    // this.
    const bool server = stop.cause == UpdateStop::Cause::ServerGone;
    QString text = QStringLiteral("The database ") + shown + QStringLiteral(" could not be brought up to date: ");
    QString mend;
    if (server) {
        text += QStringLiteral("the connection to the database server was lost during ") + stepText(stop) +
                QStringLiteral(". The server stopped or restarted, or the network to it was cut.");
        mend = QStringLiteral("Once the server answers again, start the program again");
    } else {
        // A known free room marks an embedded file; 0 bytes free still counts, only a negative
        // value means a server's disk.
        const bool embedded = stop.roomFree >= 0;
        text += stepText(stop) + QStringLiteral(" stopped because the disk ") +
                (embedded ? QStringLiteral("holding the database file") : QStringLiteral("of the database server")) +
                QStringLiteral(" is full.");
        // Without an estimate of the need, the free room goes unmentioned too.
        if (stop.roomNeeded >= 0) {
            text += QStringLiteral(" The step needs about ") + bytesText(stop.roomNeeded, true) +
                    QStringLiteral(" free on that disk");
            text += embedded ? QStringLiteral("; ") + bytesText(stop.roomFree, false) + QStringLiteral(" are free now.")
                             : QStringLiteral(".");
        }
        mend = QStringLiteral("Once there is room, start the program again");
    }
    text += QStringLiteral("\n\nNothing was lost: the ") +
            (server ? QStringLiteral("server undid the step") : QStringLiteral("step was undone")) +
            QStringLiteral(" whole, and the database stays at level ") + QString::number(stop.levelKept) +
            QStringLiteral(", as it was before this start. ") + mend +
            QStringLiteral(": the next start does the step again and finishes it.");
    return text;
}
