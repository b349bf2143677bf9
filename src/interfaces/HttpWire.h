#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <optional>

// The bytes of one HTTP/1.1 exchange, apart from the socket that carries them: the request's
// head, the reply's head, and the reply's body taken out of its framing (a declared length,
// chunks, or the rest of the connection).
namespace HttpWire {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The request line and headers, ending with the empty line. Host, Content-Length (with a body, or
// for POST and PUT), "Accept-Encoding: identity" and "Connection: close" are added unless the
// caller's headers name them.
QByteArray requestHead(const QUrl& url, const QByteArray& method, const Headers& headers, qint64 bodySize);

struct ReplyHead
{
    int status = 0;
    Headers headers; // names as sent
    // The first value of the header (any letter case), trimmed; empty when it is not there.
    QByteArray value(const QByteArray& name) const;
};
// The length of a reply head at the start of the bytes, its empty line included (CR LF CR LF, or
// LF LF); -1 while it is not complete.
qsizetype headLength(const QByteArray& bytes);
// The head; nothing when it is no HTTP/1.x status line with headers.
std::optional<ReplyHead> parseHead(const QByteArray& head);

// Takes a reply's body out of its framing, piece by piece, as the bytes arrive.
class BodyDecoder
{
public:
    enum class Framing { Length, Chunked, UntilClose };

    BodyDecoder() = default;
    // The framing the head declares; no body for HEAD, 1xx, 204 and 304.
    static BodyDecoder forReply(const ReplyHead& head, const QByteArray& method);

    // Moves body bytes from the front of 'input' to the end of 'body', at most 'most' of them;
    // false when the framing is broken (a chunk size that is no number, a chunk without its end).
    bool take(QByteArray& input, QByteArray& body, qint64 most);
    // The body has ended (never for UntilClose, whose end is the connection's).
    bool done() const { return m_state == State::Done; }
    Framing framing() const { return m_framing; }
    // The length the head declares; -1 for the other framings.
    qint64 declaredLength() const { return m_framing == Framing::Length ? m_declared : -1; }

private:
    enum class State { Size, Data, DataEnd, Trailer, Done };
    // One line from the front of the input without its end; nothing while it is incomplete.
    std::optional<QByteArray> takeLine(QByteArray& input, bool* tooLong);
    // Takes a chunk-size, chunk-end or trailer line; false when it breaks the framing.
    bool takeLineOfState(const QByteArray& line);

    Framing m_framing = Framing::Length;
    State m_state = State::Done;
    qint64 m_declared = 0;
    qint64 m_left = 0; // of the declared length, or of the current chunk
};

} // namespace HttpWire
