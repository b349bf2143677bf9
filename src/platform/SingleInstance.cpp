#include "SingleInstance.h"

#include "AppPaths.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <memory>

namespace SingleInstance {
namespace {

QLocalServer* g_server = nullptr;
QLockFile* g_lock = nullptr;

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
    QLocalSocket socket;
    socket.connectToServer(serverName());
    const bool running = socket.waitForConnected(500);
    socket.abort();
    return running;
}

bool activatePrevious(const QString& prefix)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(prefix.toUtf8() + '\n');
    socket.flush();
    if (!socket.waitForReadyRead(3000))
        return false;
    return socket.readAll().trimmed() == "found";
}

void listen(Activator activate)
{
    stopListening();
    g_server = new QLocalServer;
    g_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!g_server->listen(serverName())) {
        // A socket left by a copy that crashed: nobody answers it, so take it over.
        QLocalServer::removeServer(serverName());
        g_server->listen(serverName());
    }
    QObject::connect(g_server, &QLocalServer::newConnection, g_server, [activate = std::move(activate)] {
        while (QLocalSocket* socket = g_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, activate] {
                if (!socket->canReadLine())
                    return;
                const QString prefix = QString::fromUtf8(socket->readLine()).trimmed();
                const bool found = !prefix.isEmpty() && activate(prefix);
                socket->write(found ? "found\n" : "notfound\n");
                socket->flush();
            });
        }
    });
}

void stopListening()
{
    delete g_server;
    g_server = nullptr;
}

} // namespace SingleInstance
