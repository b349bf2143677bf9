#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Waits for the other program to leave its mark (a file); false when it did not within 30 seconds.
inline bool WaitForMark(const QString& mark)
{
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(mark)) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    return true;
}

// Two copies of a test program ("A" and "B") that race each other meet at a barrier of files
// in a shared folder before each round, so that both start the round at the same moment.
// False when the other program did not arrive within 30 seconds.
inline bool MeetOtherProgram(const QString& folder, int round, const QString& tag)
{
    const QString other = tag == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    QFile(folder + QStringLiteral("r") + QString::number(round) + tag).open(QIODevice::WriteOnly);
    return WaitForMark(folder + QStringLiteral("r") + QString::number(round) + other);
}

// Several copies of a test program (tagged "0", "1", ...) that race each other meet at a barrier of
// files before each round, so that all start the round at the same moment. False when one did not
// arrive within 30 seconds.
inline bool MeetOtherPrograms(const QString& folder, int round, int tag, int programs)
{
    const QString stem = folder + QStringLiteral("r") + QString::number(round) + QLatin1Char('-');
    QFile(stem + QString::number(tag)).open(QIODevice::WriteOnly);
    for (int other = 0; other < programs; ++other) {
        if (!WaitForMark(stem + QString::number(other)))
            return false;
    }
    return true;
}

// Starts this test program running only 'filter' in the environment given.
inline std::unique_ptr<QProcess> StartThisProgramIn(const QString& filter, const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    return process;
}

// Starts this test program running only 'filter', with the named environment variables set.
inline std::unique_ptr<QProcess> StartThisProgram(const QString& filter,
                                                  std::initializer_list<std::pair<const char*, QString>> variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), value);
    return StartThisProgramIn(filter, environment);
}

// Starts this test program twice, as "A" and "B", running only 'filter', with the database,
// the barrier folder and the tag in the named environment variables, and waits for both;
// each must end without a failure.
inline void RunTwoRacePrograms(const QString& filter, const char* databaseVariable, const QString& database,
                               const char* folderVariable, const QString& folder, const char* tagVariable)
{
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const char* tag : {"A", "B"})
        programs.push_back(StartThisProgram(
            filter, {{databaseVariable, database}, {folderVariable, folder}, {tagVariable, QLatin1String(tag)}}));
    for (auto& process : programs) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }
}

// Starts this test program 'programs' times, tagged "0", "1", ..., running only 'filter', with the
// database, the barrier folder, the tag and 'extra' in the named environment variables, and waits
// for all; each must end without a failure.
inline void RunRacePrograms(int programs, const QString& filter, const char* databaseVariable, const QString& database,
                            const char* folderVariable, const QString& folder, const char* tagVariable,
                            std::initializer_list<std::pair<const char*, QString>> extra = {})
{
    std::vector<std::unique_ptr<QProcess>> started;
    for (int tag = 0; tag < programs; ++tag) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(databaseVariable), database);
        environment.insert(QString::fromLatin1(folderVariable), folder);
        environment.insert(QString::fromLatin1(tagVariable), QString::number(tag));
        for (const auto& [name, value] : extra)
            environment.insert(QString::fromLatin1(name), value);
        started.push_back(StartThisProgramIn(filter, environment));
    }
    for (auto& process : started) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }
}

// Runs this test program once, running only 'filter' with the named environment variables set,
// where it is to kill itself part-way (std::raise(SIGKILL)); fails unless it died so.
inline void RunProgramToItsKill(const QString& filter, std::initializer_list<std::pair<const char*, QString>> variables)
{
    const std::unique_ptr<QProcess> process = StartThisProgram(filter, variables);
    ASSERT_TRUE(process->waitForFinished(120000));
    EXPECT_EQ(process->exitStatus(), QProcess::CrashExit) << process->readAll().toStdString();
}
