#include "SingleInstance.h"

#include "AppPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain AF_UNIX stream sockets, so that copies of any release on one machine find each other and
// the programs need no network library to do it.
namespace SingleInstance {
namespace {

// How long a later copy waits for the running one to take its call and to answer, and how long
// the running one gives a caller to say what it wants.
constexpr int kProbeMs = 500;
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
// A caption prefix is a few words; a caller that sends more than this is no copy of ours.
constexpr qsizetype kMostLine = 64 * 1024;
// The question of the running copy's place, which no caption begins with: a copy of a release
// that does not know it looks for such a window, finds none and says "notfound".
const QByteArray kWhereQuestion = QByteArrayLiteral("\x01where");
const QByteArray kPlaceAnswer = QByteArrayLiteral("place ");

QString baseName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return QStringLiteral("Quorvel-") + user + QLatin1Char('-') + AppPaths::programName().toUpper();
}

// In the user's own runtime folder, so no other user can take the name first.
QString serverName()
{
    return AppPaths::runtimeFolder() + baseName();
}

// The socket address of the path; none when the path does not fit, as a cut path would name
// another socket.
std::optional<sockaddr_un> addressOf(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

// Closes the descriptor when it goes.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the running copy, or none when nobody answers within the time.
std::unique_ptr<Fd> connectToRunning(int timeoutMs)
{
    const auto address = addressOf(QFile::encodeName(serverName()));
    if (!address)
        return nullptr;
    auto socket = std::make_unique<Fd>(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket->get() < 0)
        return nullptr;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::connect(socket->get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0)
            return socket;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t length = sizeof(error);
            if (!waitFor(socket->get(), POLLOUT, deadline) ||
                ::getsockopt(socket->get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
                return nullptr;
            return socket;
        }
        // A full backlog: the running copy is busy with other callers, so try again shortly.
        if (errno != EAGAIN || deadline.hasExpired())
            return nullptr;
        ::poll(nullptr, 0, 10);
    }
}

// One caller of the running copy: it sends a line, is answered and is let go. A caller that says
// nothing is let go at the end of its time, so it never holds the running copy.
class Caller : public QObject
{
public:
    Caller(int fd, const SingleInstance::Activator& activate, QObject* parent)
        : QObject(parent), m_fd(fd), m_activate(activate), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Caller::readable);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, &Caller::done);
        m_limit.start(kAnswerMs);
    }

private:
    void readable()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(m_fd.get(), buffer, sizeof(buffer), 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got <= 0)
                return done();
            m_line.append(buffer, got);
            if (const qsizetype end = m_line.indexOf('\n'); end >= 0)
                return answer(m_line.left(end));
            if (m_line.size() > kMostLine)
                return done();
        }
    }

    void answer(const QByteArray& line)
    {
        // Activating may run events; this caller is finished with whatever they bring.
        m_notifier.setEnabled(false);
        m_limit.stop();
        QByteArray reply;
        if (line == kWhereQuestion) {
            const Place here = herePlace();
            reply = kPlaceAnswer + QByteArray::number(here.process) + ' ' + here.display.toUtf8() + '\n';
        } else {
            const QString prefix = QString::fromUtf8(line).trimmed();
            const bool found = !prefix.isEmpty() && m_activate(prefix);
            reply = found ? QByteArrayLiteral("found\n") : QByteArrayLiteral("notfound\n");
        }
        // A few bytes into an empty socket buffer: the send does not block, and a caller that has
        // gone raises no signal.
        while (::send(m_fd.get(), reply.constData(), static_cast<size_t>(reply.size()), MSG_NOSIGNAL) < 0 &&
               errno == EINTR) {
        }
        done();
    }

    void done()
    {
        m_notifier.setEnabled(false);
        m_limit.stop();
        deleteLater();
    }

    Fd m_fd;
    SingleInstance::Activator m_activate;
    QSocketNotifier m_notifier;
    QTimer m_limit;
    QByteArray m_line;
};

// The running copy's listening socket and its callers, all on the thread that listens.
class Listener : public QObject
{
public:
    Listener(int fd, QByteArray path, SingleInstance::Activator activate)
        : m_fd(fd), m_path(std::move(path)), m_activate(std::move(activate)), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Listener::acceptAll);
    }
    ~Listener() override { ::unlink(m_path.constData()); }

private:
    void acceptAll()
    {
        for (;;) {
            const int caller = ::accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (caller < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            new Caller(caller, m_activate, this);
        }
    }

    Fd m_fd;
    QByteArray m_path;
    SingleInstance::Activator m_activate;
    QSocketNotifier m_notifier;
};

// A listening socket at the path, only its owner may connect to, or -1. It is made in a folder
// of its own beside the path (a shorter path, as the program's name is longer than the folder's)
// and moved into place, so that it is never there with looser rights, and the move replaces a
// socket left by a copy that crashed.
int listenAt(const QByteArray& path)
{
    if (!addressOf(path))
        return -1;
    QByteArray folder = path.left(path.lastIndexOf('/') + 1) + "XXXXXX";
    if (!::mkdtemp(folder.data()))
        return -1;
    const QByteArray staged = folder + "/s";
    const auto stagedAddress = addressOf(staged);
    Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const bool ready =
        stagedAddress && socket.get() >= 0 &&
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*stagedAddress), sizeof(*stagedAddress)) == 0 &&
        ::chmod(staged.constData(), S_IRWXU) == 0 && ::listen(socket.get(), SOMAXCONN) == 0 &&
        ::rename(staged.constData(), path.constData()) == 0;
    if (!ready)
        ::unlink(staged.constData());
    ::rmdir(folder.constData());
    return ready ? socket.release() : -1;
}

Listener* g_listener = nullptr;
QLockFile* g_lock = nullptr;

} // namespace

bool acquire(Activator activate)
{
    release();
    auto lock = std::make_unique<QLockFile>(AppPaths::runtimeFolder() + baseName() + QStringLiteral(".lock"));
    // Only a dead holder makes a lock stale, however long the living one has run.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        g_lock = lock.release();
        listen(std::move(activate));
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    if (previousInstanceRunning())
        return false;
    listen(std::move(activate));
    return true;
}

void release()
{
    stopListening();
    delete g_lock;
    g_lock = nullptr;
}

bool previousInstanceRunning()
{
    return connectToRunning(kProbeMs) != nullptr;
}

namespace {

// Sends one line to the running copy and gives its one line back (without the line feed); nothing
// when no copy answers in time.
std::optional<QByteArray> ask(const QByteArray& question)
{
    const std::unique_ptr<Fd> socket = connectToRunning(kConnectMs);
    if (!socket)
        return std::nullopt;
    const QByteArray line = question + '\n';
    const QDeadlineTimer deadline(kAnswerMs);
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t wrote =
            ::send(socket->get(), line.constData() + sent, static_cast<size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (wrote > 0)
            sent += wrote;
        else if (wrote < 0 && errno != EINTR && (errno != EAGAIN || !waitFor(socket->get(), POLLOUT, deadline)))
            return std::nullopt;
    }
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < kMostLine) {
        char buffer[256];
        const ssize_t got = ::recv(socket->get(), buffer, sizeof(buffer), 0);
        if (got > 0)
            reply.append(buffer, got);
        else if (got == 0)
            break;
        else if (errno != EINTR && (errno != EAGAIN || !waitFor(socket->get(), POLLIN, deadline)))
            return std::nullopt;
    }
    return reply.left(reply.indexOf('\n'));
}

} // namespace

bool activatePrevious(const QString& prefix)
{
    const auto reply = ask(prefix.toUtf8());
    return reply && reply->trimmed() == "found";
}

Place herePlace()
{
    // Where the desktop session shows this program's windows: its Wayland display, else its X one.
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    return {wayland.isEmpty() ? qEnvironmentVariable("DISPLAY") : wayland, QCoreApplication::applicationPid()};
}

std::optional<Place> runningPlace()
{
    const auto reply = ask(kWhereQuestion);
    if (!reply || !reply->startsWith(kPlaceAnswer))
        return std::nullopt;
    const QByteArray rest = reply->mid(kPlaceAnswer.size());
    const qsizetype blank = rest.indexOf(' ');
    bool number = false;
    const qint64 process = rest.left(blank).toLongLong(&number);
    if (blank < 0 || !number)
        return std::nullopt;
    return Place{QString::fromUtf8(rest.mid(blank + 1)), process};
}

void listen(Activator activate)
{
    stopListening();
    const QByteArray path = QFile::encodeName(serverName());
    const int fd = listenAt(path);
    if (fd >= 0)
        g_listener = new Listener(fd, path, std::move(activate));
}

void stopListening()
{
    delete g_listener;
    g_listener = nullptr;
}

} // namespace SingleInstance
