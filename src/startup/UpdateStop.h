#pragma once

#include <QString>

// Why the update ladder stopped at a step, for the box the start shows once the step is undone.
// The step was one transaction: nothing of it stays, the database keeps the level it had, and the
// next start does the step again.
struct UpdateStop
{
    // The causes a site can act on get a box of their own; any other keeps the error box of the
    // options' read (GetGlobalValues) with its statement, for whoever mends it.
    enum class Cause { Other, DiskFull, ServerGone };
    Cause cause = Cause::Other;
    // The step's level; 0 for the indexes the schema check left out, which no level counts.
    qint32 level = 0;
    // What the step does ("indexing the LogBook entries' data-entry elements").
    QString work;
    // The level the database stays at.
    qint32 levelKept = 0;
    // The bytes the step needs free, estimated from what it writes, and those free now on the disk
    // of an embedded database file; -1 when not known (a server's disk).
    qint64 roomNeeded = -1;
    qint64 roomFree = -1;
    // The step's work was done and the write of its level failed (it is undone all the same).
    bool levelNotWritten = false;

    bool toldOnItsOwn() const { return cause != Cause::Other; }
};

// The box of a step stopped by a full disk or a server gone: the database ('shown', its file or its
// server without credentials), the step, the cause (with the room the step needs), that nothing was
// lost and that the next start finishes the step.
QString UpdateStopText(const UpdateStop& stop, const QString& shown);
inline const QString kUpdateStopTitle = QStringLiteral("Database Update Stopped");
