/*
 * Speaks just enough HTTP/1.1 over a local socket to test a web client. Bytes gather in one buffer
 * per connection until a request is whole; serve then records it, runs the hook, takes the next
 * scripted reply and sends it from timers. Requests and replies are shared by the connections, so
 * a reply goes to whichever request completes next. Receiving and sending both run on the event
 * loop of the thread that made the object, so that loop must turn while the client waits.
 */
#pragma once

// A stand-in for the online booking service on 127.0.0.1: it records every request and answers
// the scripted replies in turn (a plain page when none is queued).

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

struct StandInReply
{
    QByteArray status = "200 OK";
    // The body; more than one piece travels as separate chunks, delayMs apart.
    QList<QByteArray> pieces = {"<html><body>OK</body></html>"};
    QByteArray contentType = "text/html";
    // Wait before the answer (and between pieces).
    int delayMs = 0;
    // Close the connection without answering.
    bool closeWithoutReply = false;
    // Announce more than the one piece sent, then close.
    bool cutOff = false;
};

struct RecordedRequest
{
    QByteArray line;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class BookingStandIn
{
public:
    BookingStandIn()
    {
        // Port 0 lets the system pick a free port, which address() then reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                // One readyRead may bring only part of a request, so the buffer outlives the call
                // and serve parses it from the start again until the request is complete.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    serve(socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }
    void queue(const StandInReply& reply) { m_replies.push_back(reply); }
    void queuePage(const QByteArray& page) { queue(StandInReply{"200 OK", {page}}); }
    const QList<RecordedRequest>& requests() const { return m_requests; }
    // Runs when a request has been recorded, before it is answered.
    std::function<void()> onRequest;

private:
    void serve(QTcpSocket* socket, QByteArray& buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        RecordedRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        request.line = lines.value(0).trimmed();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        // A request without this header, such as a plain GET, counts as having an empty body.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        // The reply is looked up after this call, so the hook can still queue the answer to the
        // request it sees.
        if (onRequest)
            onRequest();

        StandInReply reply;
        if (!m_replies.empty()) {
            reply = m_replies.front();
            m_replies.pop_front();
        }
        QPointer<QTcpSocket> target(socket);
        QTimer::singleShot(reply.delayMs, socket, [target, reply] {
            if (!target)
                return;
            if (reply.closeWithoutReply) {
                target->close();
                return;
            }
            QByteArray head =
                "HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
            if (reply.pieces.size() == 1) {
                // The default page of 28 bytes is announced as 128 when cut off, so the connection
                // ends before the body does.
                const qsizetype announced = reply.pieces.first().size() + (reply.cutOff ? 100 : 0);
                target->write(head + "Content-Length: " + QByteArray::number(announced) + "\r\n\r\n" +
                              reply.pieces.first());
                target->disconnectFromHost();
                return;
            }
            target->write(head + "Transfer-Encoding: chunked\r\n\r\n");
            target->flush();
            // Runs one step past the last piece, where value() gives an empty array: that makes
            // the "0" chunk which ends the body and hangs up. Two pieces at delayMs 100 leave 100
            // and 200 ms after the head, the end at 300; delays below 40 ms count as 40. An empty
            // list sends the end alone.
            for (qsizetype i = 0; i <= reply.pieces.size(); ++i) {
                const QByteArray piece = reply.pieces.value(i);
                QTimer::singleShot(static_cast<int>(i + 1) * std::max(reply.delayMs, 40), target, [target, piece] {
                    if (!target)
                        return;
                    // Chunk sizes are hexadecimal: 28 bytes are announced as "1c".
                    target->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
                    target->flush();
                    if (piece.isEmpty())
                        target->disconnectFromHost();
                });
            }
        });
    }

    QTcpServer m_server;
    std::deque<StandInReply> m_replies;
    QList<RecordedRequest> m_requests;
};
