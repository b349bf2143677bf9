#pragma once

#include "UpdateStop.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The schema update ladder: each start brings an older database up to the level this
// program expects, one numbered step at a time, before the options are loaded.

// Receives the progress of the ladder's long steps (the conversions, the fills of the logbook's
// elements) and of the statistics after them; the start-up window shows it. Each step that works
// over a table's rows tells what it does and how far it is, at least every few tenths of a second,
// so the window keeps painting. Without a receiver the steps run without a window.
class UpdateProgress
{
public:
    virtual ~UpdateProgress() = default;
    virtual void open() = 0;
    virtual void setProcess(const QString& text) = 0; // the work and the table it works on
    virtual void setStatus(const QString& text) = 0;  // the row counter
    virtual void close() = 0;
};
void SetUpdateProgress(UpdateProgress* progress);
UpdateProgress* CurrentUpdateProgress();

// The state of one pass of the start's reads of GlobalValues (the schema's upgrade, then the
// options, GetGlobalValues): the last statement it ran through its
// statement buffer and, after a failure, the error that ended the pass; after a step of the
// ladder failed, the step and why ('stop').
struct GlobalValuesPass
{
    QString sql;
    qint32 number = 0;
    QString description;
    int line = 0;
    UpdateStop stop;

    bool failed() const { return number != 0; }
    void fail(qint32 errorNumber, const QString& errorDescription, int atLine);
};

// Error numbers of conversions, as the rest of the system knows them.
inline constexpr qint32 kErrOverflow = 6;
inline constexpr qint32 kErrTypeMismatch = 13;
inline constexpr qint32 kErrInvalidUseOfNull = 94;
inline constexpr qint32 kErrNoCurrentRecord = 3021;

// Runs every step above the stored level, in ascending order; each step and the write of
// its level form one transaction. False when a step failed: the pass records the error and the
// step (its 'stop'), and the step is undone (its transaction has ended when this returns, so a box
// that tells of it holds no lock) and runs again at the next start. No box is shown here.
bool RunUpdateLadder(QSqlDatabase& db, qint32 storedLevel, GlobalValuesPass& pass);

// Makes the indexes the schema check of the connection left out on tables holding many rows
// (Schema::indexesLeftOut), telling each in the start-up window, as the ladder does before and after
// its steps: for a database whose level needs no step, or the common database, which the ladder
// does not climb. False with the failure in 'error'.
bool MakeIndexesLeftOut(QSqlDatabase& db, QString* error);

// Writes the schema level of the main database; a failure shows its own box.
void UpdateDBLevel(qint32 level);
// That box, for a failed write of the level 'description' tells of.
void ShowUpdateDBLevelError(int number, const QString& description);

// The clock time ("HH:MM", or empty) of a refer time kept as the old whole-number code: with
// time segments the codes 1 to 6 name fixed times of day, otherwise code n is (n - 1) half
// hours after midnight. A value that already holds a clock time is kept. Nothing when the
// code overflows a 16-bit whole number.
std::optional<QString> ConvertReferTime(const QVariant& referTime, bool timeSegments);
