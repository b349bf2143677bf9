#pragma once

#include "DbTest.h"

#include <platform/ProgramState.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>

#include <QByteArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The server's address as the desk sees it, standing in front of the real server: it passes each
// connection on, and can drop them all and turn new ones away (a server restarting or gone) until
// it is opened again.
class ServerDoor
{
public:
    ServerDoor(const QString& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) == 0) {
            m_server = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
            freeaddrinfo(found);
        }
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in here{};
        here.sin_family = AF_INET;
        here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof here;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 || listen(m_listen, 8) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&here), &size) != 0 || pipe(m_wake) != 0)
            ADD_FAILURE() << "the stand-in address could not be set up";
        m_port = ntohs(here.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~ServerDoor()
    {
        m_stop = true;
        wake();
        m_thread.join();
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    ServerDoor(const ServerDoor&) = delete;
    ServerDoor& operator=(const ServerDoor&) = delete;

    int port() const { return m_port; }
    // Drops every connection and turns new ones away; returns once they are dropped.
    void close() { setClosed(true); }
    void open() { setClosed(false); }
    // Drops the connection over which the desk next sends something, before passing it on: a
    // statement lost on its way, after the desk found its connection alive.
    void dropAtNextMessage() { m_dropNext = true; }
    // Goes away (drops every connection and turns new ones away) when the desk first sends a change:
    // a statement whose text begins a transaction or writes rows. What reads before it passes.
    void closeAtNextChange()
    {
        m_cut = false;
        m_cutAtChange = true;
    }
    // Whether the door went away at a change since closeAtNextChange.
    bool closedAtChange() const { return m_cut; }

private:
    void wake() { (void)::write(m_wake[1], "x", 1); }

    void setClosed(bool closed)
    {
        std::unique_lock lock(m_mutex);
        m_closed = closed;
        const int asked = ++m_asked;
        wake();
        m_answered.wait(lock, [&] { return m_done >= asked; });
    }

    // The statement texts of the protocol's messages are sent as they are written.
    static bool carriesChange(const char* buffer, ssize_t size)
    {
        const QByteArray sent = QByteArray::fromRawData(buffer, qsizetype(size));
        for (const char* change : {"BEGIN", "INSERT ", "UPDATE ", "DELETE "}) {
            if (sent.contains(change))
                return true;
        }
        return false;
    }

    void dropAll()
    {
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        m_pairs.clear();
    }

    void run()
    {
        while (!m_stop) {
            std::vector<pollfd> watched{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            for (const auto& [a, b] : m_pairs) {
                watched.push_back({a, POLLIN, 0});
                watched.push_back({b, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), 1000) <= 0)
                continue;
            if (watched[1].revents) {
                char drained[16];
                (void)::read(m_wake[0], drained, sizeof drained);
                std::lock_guard lock(m_mutex);
                if (m_closed)
                    dropAll();
                m_done = m_asked;
                m_answered.notify_all();
                continue;
            }
            if (watched[0].revents) {
                const int client = accept(m_listen, nullptr, nullptr);
                bool closed = false;
                {
                    std::lock_guard lock(m_mutex);
                    closed = m_closed;
                }
                const int server = closed ? -1 : socket(AF_INET, SOCK_STREAM, 0);
                if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&m_server), sizeof m_server) != 0) {
                    ::close(client);
                    if (server >= 0)
                        ::close(server);
                } else {
                    m_pairs.emplace_back(client, server);
                }
                continue;
            }
            for (std::size_t i = 2; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                auto& pair = m_pairs[(i - 2) / 2];
                const int from = watched[i].fd;
                const int to = from == pair.first ? pair.second : pair.first;
                char buffer[16384];
                const ssize_t got = ::read(from, buffer, sizeof buffer);
                if (from == pair.first && got > 0 && m_cutAtChange && carriesChange(buffer, got)) {
                    m_cutAtChange = false;
                    std::lock_guard lock(m_mutex);
                    m_closed = true;
                    m_cut = true;
                    dropAll();
                    break;
                }
                const bool dropped = from == pair.first && m_dropNext.exchange(false);
                if (dropped || got <= 0 || ::write(to, buffer, std::size_t(got)) != got) {
                    ::close(pair.first);
                    ::close(pair.second);
                    m_pairs.erase(m_pairs.begin() + std::ptrdiff_t((i - 2) / 2));
                }
                break;
            }
        }
    }

    sockaddr_in m_server{};
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropNext{false};
    std::atomic<bool> m_cutAtChange{false};
    std::atomic<bool> m_cut{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_closed = false;
    int m_asked = 0;
    int m_done = 0;
};

// The test's main PostgreSQL connection opened again through a stand-in of the server's address,
// so that the test can take the server away and bring it back.
inline std::unique_ptr<ServerDoor> MainThroughDoor()
{
    const ConnectionString given = ConnectionString::parse(gConnectString);
    auto door = std::make_unique<ServerDoor>(given.value(QStringLiteral("Server")),
                                             given.value(QStringLiteral("Port")).toInt());
    QString through = gConnectString;
    through.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=127.0.0.1"));
    through.replace(QRegularExpression(QStringLiteral("Port=[^;]*")),
                    QStringLiteral("Port=") + QString::number(door->port()));
    QString error;
    EXPECT_TRUE(Db::open(through, Db::kMain, &error)) << error.toStdString();
    return door;
}
