#include <platform/SingleInstance.h>

#include "DbTest.h"

#include <platform/AppPaths.h>

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A later copy started on another display of the same account learns where the running one shows
// its windows and which process it is, to tell the user.
TEST(SingleInstance, ALaterCopyLearnsTheRunningOnesDisplayAndProcess)
{
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":7");
    SingleInstance::listen([](const QString&) { return false; });
    std::optional<SingleInstance::Place> place;
    std::atomic<bool> done{false};
    std::thread laterCopy([&] {
        place = SingleInstance::runningPlace();
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    laterCopy.join();
    SingleInstance::stopListening();
    const std::optional<SingleInstance::Place> nobody = SingleInstance::runningPlace();
    savedDisplay.isEmpty() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", savedDisplay);
    if (!savedWayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", savedWayland);

    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->display, QStringLiteral(":7"));
    EXPECT_EQ(place->process, QCoreApplication::applicationPid());
    EXPECT_FALSE(nobody.has_value());
}

namespace {

// Where every copy of the program, of this release or an earlier one, looks for the running copy.
QByteArray socketPath()
{
    const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
    return QFile::encodeName(AppPaths::runtimeFolder() + QStringLiteral("Quorvel-") +
                             (user.isEmpty() ? QStringLiteral("user") : user) + QLatin1Char('-') +
                             AppPaths::programName().toUpper());
}

// A plain AF_UNIX stream connection to the path, as any copy makes it; -1 when none is made.
int connectTo(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Runs the running copy's events until the later copy's work is done.
void answerWhile(const std::function<void()>& laterCopy)
{
    std::atomic<bool> done{false};
    std::thread thread([&] {
        laterCopy();
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    thread.join();
}

} // namespace

// A socket left by a copy that crashed is taken over; only its owner may use the new one; a caller
// that connects and says nothing holds nobody up; and the line protocol is the one every copy
// speaks: a caption prefix and a line feed in, "found" or "notfound" back, then the end.
TEST(SingleInstance, TakesOverALeftSocketAndAnswersPlainCallersWhileASilentOneWaits)
{
    const QByteArray path = socketPath();
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::unlink(path.constData());
        ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(left);
    }
    SingleInstance::listen([](const QString& prefix) { return prefix == QLatin1String("The Quorvel"); });
    struct stat status
    {
    };
    ASSERT_EQ(::stat(path.constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    const int silent = connectTo(path);
    ASSERT_GE(silent, 0);
    QByteArray reply;
    bool found = false;
    answerWhile([&] {
        const int caller = connectTo(path);
        if (caller < 0)
            return;
        ::send(caller, "The Quorvel\n", 12, MSG_NOSIGNAL);
        char buffer[64];
        for (ssize_t got; (got = ::recv(caller, buffer, sizeof(buffer), 0)) > 0;)
            reply.append(buffer, got); // to the end, which the running copy makes after its answer
        ::close(caller);
        found = SingleInstance::activatePrevious(QStringLiteral("The Quorvel"));
    });
    ::close(silent);
    SingleInstance::stopListening();

    EXPECT_EQ(reply, QByteArrayLiteral("found\n"));
    EXPECT_TRUE(found);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path)));
}

// A socket path longer than a socket address holds is refused whole: cut, it would name another.
TEST(SingleInstance, ARuntimeFolderTooDeepForASocketIsRefusedNotCut)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QString folder = TestScratchFolder(QStringLiteral("deep-runtime"));
    while (QFile::encodeName(folder).size() < 100)
        folder += QStringLiteral("deeper/");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    ASSERT_GT(socketPath().size(), static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)));

    SingleInstance::listen([](const QString&) { return true; });
    const bool running = SingleInstance::previousInstanceRunning();
    const bool activated = SingleInstance::activatePrevious(QStringLiteral("The Quorvel"));
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    SingleInstance::stopListening();
    qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_FALSE(running);
    EXPECT_FALSE(activated);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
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
