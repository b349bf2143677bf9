#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The once-a-day housekeeping of the shared database, run by the first start of a day.
struct DailyJobsContext
{
    QDate today = QDate::currentDate();
    QString computerName;
    bool maskedMode = false;
    QString networkPath;
    // Security1: inactivate staff without a recent logon.
    bool inactivateNoLogon = false;
    std::function<void()> inactivateStaff;
    // The pause between claiming the task build and confirming the claim.
    int claimWaitMs = 1338;
    // Starts an outside program without waiting; true when it started.
    std::function<bool(const QString& program)> startProgram;
};

// Moves GlobalValues.DailyDate to today only while it holds another day (one conditional
// update checked by its row count), so exactly one workstation wins the day.
bool ClaimDailyRun(const QDate& today);

// Runs the day's jobs when this workstation is the first to start today; true when it ran them.
bool RunDailyJobs(const DailyJobsContext& context);
