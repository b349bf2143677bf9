#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

class Transaction;

// The staff message store: one MsgTimer row per message and recipient, its text in MsgText
// pieces. Times are texts "yyyy/mm/dd hh:mm" compared as text. LogbookID: -1 done, 0 a plain
// message, above 0 the LogID of the entry a reminder is about (such a row has no text).

inline constexpr qint32 kMessageDone = -1;
inline constexpr int kMsgTextPieceLength = 255;
// Follows the sender's name in every copy of a send to all users or to a message group.
inline const QString kGroupMark = QStringLiteral("  (2 Group)");
inline const QString kAllUsersRecipient = QStringLiteral("*All QR Users");
inline const QString kUrgentType = QStringLiteral("U");

// A moment as the store keeps it: "yyyy/mm/dd hh:mm".
QString MessageTime(const QDateTime& when);

// One send from a sending window.
struct MessageSend
{
    QString sender;       // the sending user's display name
    QString recipient;    // a display name, "*All QR Users" or "*" followed by a message group
    QString deliveryTime; // "yyyy/mm/dd hh:mm"
    QString text;         // as typed; a linked reminder stores none
    bool urgent = false;  // due at once and presented ahead of its time
    qint32 linkedLogId = 0;
};

struct SendResult
{
    qint32 error = 0;       // 0, or the number the error box showed
    QString deliveryTime;   // the time stored: the present time for an urgent send
    QList<qint32> timerIds; // one per recipient; none when nothing was stored
};


// Stores a copy of the message for each recipient the entry stands for, all in one
// transaction with one send key: a user's name as it is; "*All QR Users" the active users
// who are neither restricted nor kept out of it; a group the active members whose group
// list holds that group as a whole item (letter case ignored). The support accounts get
// none; the sender gets a copy like anybody else. The text is stored as typed, apart from
// the stored-text rule of PrepareSQLText (trimmed, "&" as "and", "|" as "!"). A text blank
// after trimming stores nothing and is no failure. A failure shows the error box of
// "InsertTheMessage" and stores nothing.
SendResult InsertTheMessage(const MessageSend& send, const QDateTime& now);

// The rows of one send, as the sends, replies and forwards store them.
struct MessageCopies
{
    QString sentFrom;
    QStringList recipients; // one row each
    QString deliveryTime;
    QString createTime;
    QString type;         // "U" or empty
    qint32 logbookId = 0; // 0: each row gets the text; a LogID: no text
    QString text;         // stored unchanged
};
// Stores every row with one new send key and their texts in one transaction; the new ids in
// recipient order, or nothing (the error in 'error') with nothing stored.
std::optional<QList<qint32>> StoreMessageCopies(const MessageCopies& copies, QSqlError* error = nullptr);
// The same inside the caller's transaction, which commits or rolls back the rows.
std::optional<QList<qint32>> StoreMessageCopies(Transaction& transaction, const MessageCopies& copies,
                                               QSqlError* error = nullptr);

// Which members of a message group a group entry reaches.
enum class GroupMembers { Active, UnrestrictedOnly };
// The display names a recipient entry stands for, in name order; nothing after a failed read.
std::optional<QStringList> MessageRecipients(const QString& recipient, QSqlError* error = nullptr,
                                             GroupMembers members = GroupMembers::Active);

// The highest TimerID of the rows stored with exactly these values; 0 when none or on failure.
qint32 GetNewTimerID(const QString& createDateTime, const QString& msgDateTime, const QString& sentFrom,
                     const QString& conciergeName);

// Stores the text unchanged under the row, in numbered pieces of at most 255 characters.
// An empty text stores nothing.
bool InsertMsgText(Transaction& transaction, qint32 timerId, const QString& text, QSqlError* error = nullptr);
// The same in a transaction of its own: the whole text or none of it.
bool InsertMsgText(qint32 timerId, const QString& text, QSqlError* error = nullptr);
// The pieces of the row joined in order; empty when it has none. Nothing when the read failed.
std::optional<QString> GetMessageText(qint32 timerId, QSqlError* error = nullptr);

// Remind again: the new delivery time, no longer urgent. False after the error box of "UpdateTheMessage".
bool UpdateTheMessage(qint32 timerId, const QString& msgDateTime);
// Done (LogbookID -1; a reminder loses its link) or due again (LogbookID 0). 0, or the error number; no box.
qint32 MarkMessageDelivered(qint32 timerId);
qint32 MarkMessageUndelivered(qint32 timerId);
