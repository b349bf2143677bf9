#pragma once

// A web service on 127.0.0.1 that answers every request the way a broken or hostile one does, so
// that a client's deadline, its bound on the answer's size and its test for a whole answer can
// be seen at work. It runs on the test's thread: the client's own waiting serves its sockets.

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

class MisbehavingService
{
public:
    enum class Mode {
        Drip,          // declares the body, then sends one byte every 50 ms
        Flood,         // 50 MB of body, its end told only by closing
        DeclaredFlood, // declares 50 MB and starts sending them
        CutShort,      // declares more than the body, sends the body and closes
        WrongLength,   // declares more than the body, sends the body and keeps the connection open
        HeaderFlood,   // a status line, then header lines without end
        HeaderDrip,    // a status line, then one header line every 50 ms without end
    };

    MisbehavingService(Mode mode, QByteArray body) : m_mode(mode), m_body(std::move(body))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    received->append(socket->readAll());
                    if (!received->contains("\r\n\r\n"))
                        return;
                    received->clear();
                    ++m_requests;
                    answer(socket);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }
    int requests() const { return m_requests; }

    static constexpr qint64 kFlood = 50LL * 1024 * 1024;

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray type = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
        switch (m_mode) {
        case Mode::Drip: {
            socket->write(type + "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n");
            auto* timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent] {
                if (*sent >= m_body.size())
                    return timer->stop();
                socket->write(m_body.mid((*sent)++, 1));
            });
            timer->start(50);
            return;
        }
        case Mode::Flood:
        case Mode::DeclaredFlood: {
            const QByteArray length =
                m_mode == Mode::DeclaredFlood ? "Content-Length: " + QByteArray::number(kFlood) + "\r\n" : QByteArray();
            socket->write(type + length + "Connection: close\r\n\r\n");
            // Written as the client takes it, so the test holds no 50 MB itself.
            auto left = std::make_shared<qint64>(kFlood);
            const QByteArray block(64 * 1024, 'x');
            const auto more = [socket, left, block] {
                if (*left <= 0) {
                    socket->disconnectFromHost();
                    return;
                }
                if (socket->bytesToWrite() > 4 * block.size())
                    return;
                const qint64 size = std::min<qint64>(*left, block.size());
                socket->write(block.left(size));
                *left -= size;
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        case Mode::HeaderDrip: {
            socket->write("HTTP/1.1 200 OK\r\n");
            auto* timer = new QTimer(socket);
            auto line = std::make_shared<qint64>(0);
            QObject::connect(timer, &QTimer::timeout, socket,
                             [socket, line] { socket->write("X-Wait-" + QByteArray::number((*line)++) + ": 1\r\n"); });
            timer->start(50);
            return;
        }
        case Mode::HeaderFlood: {
            socket->write("HTTP/1.1 200 OK\r\n");
            // Written as the client takes them, so the test holds no more than a few blocks.
            auto line = std::make_shared<qint64>(0);
            const auto more = [socket, line] {
                if (socket->bytesToWrite() > 256 * 1024)
                    return;
                QByteArray block;
                while (block.size() < 64 * 1024)
                    block += "X-Filler-" + QByteArray::number((*line)++) + ": " + QByteArray(60, 'h') + "\r\n";
                socket->write(block);
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        case Mode::CutShort:
        case Mode::WrongLength:
            socket->write(type + "Content-Length: " + QByteArray::number(m_body.size() + 1000) + "\r\n\r\n" + m_body);
            if (m_mode == Mode::CutShort) {
                socket->flush();
                socket->disconnectFromHost();
            }
            return;
        }
    }

    Mode m_mode;
    QByteArray m_body;
    QTcpServer m_server;
    int m_requests = 0;
};
