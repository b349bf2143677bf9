#pragma once

#include <common/Clock.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The once-a-day housekeeping of the shared database, run by the first start of a day.
struct DailyJobsContext
{
    QDate today = Clock::today();
    // The time the claim records; a claim older than kStaleDailyClaimMinutes that never
    // finished is taken over.
    QDateTime now = Clock::now();
    QString computerName;
    bool maskedMode = false;
    QString networkPath;
    // Security1: inactivate staff without a recent logon.
    bool inactivateNoLogon = false;
    std::function<void()> inactivateStaff;
    // Starts an outside program without waiting; true when it started.
    std::function<bool(const QString& program)> startProgram;
};

// A day's run whose claim is older than this and that never finished was ended by a crash.
inline constexpr int kStaleDailyClaimMinutes = 5;

// Claims the day's run for this workstation: moves GlobalValues.DailyDate to today and records
// the claimant (CheckTask) and the time (CheckTaskTime), in one conditional update checked by its
// row count, so exactly one workstation wins. It wins while DailyDate holds another day, or while
// today's run is unfinished (DailyDone is not today) and its claim is older than the stale limit.
bool ClaimDailyRun(const QDate& today, const QString& computerName, const QDateTime& now = Clock::now());

// Runs the day's jobs when this workstation is the first to start today, or takes over a run that
// a crash left unfinished; true when it ran them. The day's tasks are built in one transaction
// with the mark that the run finished, so a run that dies before it leaves neither.
bool RunDailyJobs(const DailyJobsContext& context);
