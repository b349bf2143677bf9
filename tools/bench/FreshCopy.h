#pragma once

#include <QString>
#include <QStringList>

// What the benchmarks that change a large database share: a fresh copy of a kept one for each
// measured run, and the other program run beside this one.

// Makes the database of 'connection' a fresh copy of 'source': on SQLite 'source' is a file,
// copied over the connection's Data Source (its log files removed); on PostgreSQL the name of a
// database on the same server, from which the connection's Database is made anew (CREATE
// DATABASE ... TEMPLATE: its user may create databases and owns 'source', which no one uses), or,
// when the connection names a Schema, a dump of that schema (pg_dump -Fc -n) restored into it.
// False with the reason in 'error'.
bool MakeFreshCopy(const QString& connection, const QString& source, QString* error);

// Runs 'program' with 'arguments' to its end, its output read line by line: the lines that
// begin "figure " give their name and value ("figure NAME VALUE"), the others are passed on to
// standard output. False when it did not end well.
struct ProgramFigures
{
    QStringList names;
    QList<double> values;
    double value(const QString& name) const;
};
bool RunForFigures(const QString& program, const QStringList& arguments, ProgramFigures* figures);

// "figure NAME VALUE" on standard output, for RunForFigures.
void TellFigure(const QString& name, double value);

// The machine's load average over the last minute, as the kernel counts it.
QString LoadAverage();
