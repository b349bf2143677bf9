#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

template <typename Row> struct ListReading;
class QSqlError;

// Looking after stored messages: the lists of read (done) and unread messages, the names
// they were sent to or by, and the purges.

// One listed message.
struct ListedMessage
{
    QString msgDateTime;
    QString conciergeName; // the recipient
    QString listText;      // the text, "Refers to Logbook Entry #: " and the LogID, or a stand-in
    qint32 timerId = 0;
    QString sentFrom; // as stored, with the group mark when there is one
};

inline const QString kLogbookReferencePrefix = QStringLiteral("Refers to Logbook Entry #: ");
inline const QString kWasLogbookMessage = QStringLiteral("Was a Logbook Message.");
inline const QString kNoMessageRecorded = QStringLiteral("No Message Recorded.");

// Whether the text is a reference to a logbook entry (the prefix and digits only); its LogID.
std::optional<qint32> LogbookReference(const QString& listText);

// The lists. A sort key of "Date" orders by delivery time and recipient, any other by
// recipient and delivery time. Read messages are the done ones. A read failure shows the
// error box of the procedure and returns the rows read so far.
QList<ListedMessage> GetMessagesAll(const QString& sortKey, bool read);
// mode 1: sent to the name; 2: sent by the name (alone or with the group mark).
QList<ListedMessage> GetMessagesBy(const QString& sortKey, bool read, int mode, const QString& name);
// Due strictly before the day ("yyyy/mm/dd").
QList<ListedMessage> GetMessagesByDate(const QString& sortKey, bool read, const QString& day);

// Which messages a list holds, as the Manage Messages page asks for them.
struct MessageList
{
    enum class Kind { All, SentTo, SentBy, DueBefore };
    Kind kind = Kind::All;
    // "Date" or any other, as above.
    QString sortKey;
    bool read = false;
    // The name, or the day ("yyyy/mm/dd").
    QString value;
};
// The reading of the list (ListReading), its rows as the lists above give them.
ListReading<ListedMessage> MessageListReading(const MessageList& list);
// The box of a list that could not be read, naming the procedure of its kind.
void ShowMessageListError(const QSqlError& error, const MessageList& list);

// The recipients ("NameTo") or the senders (any other mode, each once, without the group
// mark) of the read or unread messages, in name order.
QStringList GetMessagesNames(const QString& mode, bool read);

// Deletes messages with their texts in one transaction: "Date" due before the day, "NameTo"
// sent to the name, "NameBy" sent by the name, each of the read or unread ones; "InactiveStaff"
// every message sent to the name; "All" every read message. 0, or the error number with
// nothing deleted; no box. Any other mode does nothing.
qint32 DeleteMessages(const QString& mode, const QString& value, bool read);
