#include <platform/SingleInstance.h>

#include <QCoreApplication>
#include <QElapsedTimer>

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
