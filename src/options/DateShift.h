#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Moving every stored date of a database forward by one number of days, so that the earliest
// logbook reference date falls on the first of the current month: a demonstration or training
// database brought up to today in one step.

// One table of the shift: its key, the date columns it moves and the column that must be
// non-blank for a row to move at all (empty: every row moves). A blank or NULL date stays as it is.
struct DateShiftStep
{
    QString table;
    QString key;
    QStringList columns;
    QString guard;
    bool events = false; // on the shared events database when the site shares its events
};

// The thirteen tables in the order they move.
const QList<DateShiftStep>& DateShiftSteps();

struct DateShiftResult
{
    enum class Outcome {
        Shifted,   // every table moved by dayCount days
        Current,   // the earliest reference date is on or after the first of the month
        NoEntries, // the logbook holds no reference date that reads as a date
        Failed,    // nothing changed; errorNumber and error say why
    };
    Outcome outcome = Outcome::Failed;
    qint32 dayCount = 0;
    QDate earliest;
    int errorNumber = 0;
    QString error;
};

// The smallest non-blank Logbook ReferDate that reads as a date; none when there is none.
// 'ok' is false when the logbook could not be read.
std::optional<QDate> EarliestReferDate(const QSqlDatabase& db, bool* ok);

// Computes the day count from the desk's today and moves every table, all inside one transaction
// per database under the shift's lock, so two desks starting it at once move the dates once.
// With shared events, the events move on their own connection, committed after the main database.
// A failure anywhere leaves every table as it was. Shows no box; writes the activity-log line of a
// completed shift.
DateShiftResult ShiftAllDates();
