#include <platform/SingleInstance.h>

#include "DbTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

// A later copy asks the running one (this process, answering on its event loop) to come forward.
TEST(SingleInstance, LaterCopyReachesTheRunningOneAndLearnsWhetherAWindowWasFound)
{
    QString asked;
    SingleInstance::listen([&asked](const QString& prefix) {
        asked = prefix;
        return prefix == QLatin1String("The Quorvel");
    });

    std::atomic<int> stage{0};
    bool running = false;
    bool found = false;
    bool notFound = true;
    std::thread laterCopy([&] {
        running = SingleInstance::previousInstanceRunning();
        found = SingleInstance::activatePrevious(QStringLiteral("The Quorvel"));
        notFound = SingleInstance::activatePrevious(QStringLiteral("The QR Maintenance"));
        stage = 1;
    });
    QElapsedTimer timer;
    timer.start();
    while (stage == 0 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    laterCopy.join();
    SingleInstance::stopListening();

    EXPECT_TRUE(running);
    EXPECT_TRUE(found);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(asked, QStringLiteral("The QR Maintenance"));
    EXPECT_FALSE(SingleInstance::previousInstanceRunning());
}

namespace {

// Started twice at once by the race test below; skipped in a normal run.
const char* const kCopyFolder = "QUORVEL_INSTANCE_COPY_FOLDER";
const char* const kCopyTag = "QUORVEL_INSTANCE_COPY_TAG";

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

TEST(SingleInstanceCopy, TakesTheLockWhenStartedAsACopy)
{
    const QString folder = qEnvironmentVariable(kCopyFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a copy of the race test";
    const QString tag = qEnvironmentVariable(kCopyTag);
    touch(folder + tag + QStringLiteral(".started"));
    const QString other = folder + (tag == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A"));
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(other + QStringLiteral(".started")) && !deadline.hasExpired())
        QThread::usleep(200);
    const bool first = SingleInstance::acquire([](const QString&) { return false; });
    // Held until both copies have tried.
    touch(folder + tag + QStringLiteral(".tried"));
    while (!QFile::exists(other + QStringLiteral(".tried")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::_Exit(first ? 10 : 11);
}

TEST(SingleInstance, OfTwoCopiesStartedAtTheSameMomentOnlyOneRuns)
{
    for (int round = 0; round < 5; ++round) {
        const QString folder = TestScratchFolder(QStringLiteral("instance-race"));
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kCopyFolder), folder);
            environment.insert(QString::fromLatin1(kCopyTag), tag);
            process->setProcessEnvironment(environment);
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--gtest_filter=SingleInstanceCopy.*")});
            copies.push_back(std::move(process));
        }
        QList<int> codes;
        for (auto& process : copies) {
            ASSERT_TRUE(process->waitForFinished(60000));
            codes << process->exitCode();
        }
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (QList<int>{10, 11})) << "round " << round;
    }
    // Both copies have ended: the lock is free again.
    EXPECT_TRUE(SingleInstance::acquire([](const QString&) { return false; }));
    SingleInstance::release();
}

} // namespace
