/*
 * Stores messages and their texts, and finds, changes and marks them afterwards. InsertTheMessage
 * prepares the text, expands a recipient starting with '*' through MessageRecipients and lets
 * StoreMessageCopies write one MsgTimer row per recipient, all in one transaction. Texts lie apart
 * in MsgText as numbered pieces, written by InsertMsgText and joined by GetMessageText. LogbookID
 * decides how a row is treated: above 0 it links to an entry and no text is stored with it, and
 * kMessageDone marks it as done.
 */
#include "MessageStore.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <logbook/StoreErrors.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/BuiltInAccounts.h>

#include <QUuid>

namespace {

// RETURNING hands back the id of the very row inserted, which the text pieces need as their key.
const QString kInsertTimer =
    QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, TypeOfMessage, SentFrom, ConciergeName, CreateDateTime, "
                   "LogbookID, SendKey) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING TimerID");
const QString kInsertText = QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, ?, ?)");
const QString kSelectText = QStringLiteral("SELECT MsgText FROM MsgText WHERE TimerID = ? ORDER BY Sequence");
const QString kSelectAllUsers =
    QStringLiteral("SELECT Zedodidur FROM Zedodidur WHERE Status = 'A' AND COALESCE(Restricted, 0) = 0 "
                   "AND COALESCE(InhibitMsg, 0) = 0 AND Zedodidur NOT IN (?, ?) ORDER BY Zedodidur");
// Unlike the query for all users, this one does not look at Restricted or InhibitMsg. MessageGroup
// holds a comma-separated list, so the match is left to MessageGroupListHolds.
const QString kSelectGroupCandidates = QStringLiteral(
    "SELECT Zedodidur, MessageGroup FROM Zedodidur WHERE Status = 'A' AND Zedodidur NOT IN (?, ?) ORDER BY Zedodidur");
const QString kSelectNewId =
    QStringLiteral("SELECT MAX(TimerID) FROM MsgTimer WHERE CreateDateTime = ? AND MsgDateTime = ? AND SentFrom = ? "
                   "AND ConciergeName = ?");

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

// Compares whole items without regard to case or the spaces around them: "Front Desk, Valet" holds
// "valet" but not "desk". The group itself is not trimmed here, so callers pass it trimmed.
bool MessageGroupListHolds(const QString& groups, const QString& group)
{
    const QStringList items = groups.split(QLatin1Char(','));
    for (const QString& item : items) {
        if (item.trimmed().compare(group, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString MessageTime(const QDateTime& when)
{
    // Fixed width with the largest unit first, so comparing the texts compares the times. Seconds
    // are dropped, so two sends in one minute get the same time.
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

std::optional<QList<qint32>> StoreMessageCopies(const MessageCopies& copies, QSqlError* error)
{
    Transaction transaction(Db::main());
    if (!transaction.isActive()) {
        if (error)
            *error = TransactionError(transaction);
        return std::nullopt;
    }
    // One key for all copies of the send. It lets UpdateMessage2ALL find them together and tells
    // apart two sends by the same user in the same minute.
    const QString sendKey = QUuid::createUuid().toString(QUuid::WithBraces);
    QList<qint32> ids;
    for (const QString& recipient : copies.recipients) {
        const auto id = Sql::insertId(transaction.db(), kInsertTimer,
                                      {copies.deliveryTime, copies.type, copies.sentFrom, recipient, copies.createTime,
                                       copies.logbookId, sendKey},
                                      error);
        if (!id)
            return std::nullopt;
        // A reminder gets no text of its own, since it points to its logbook entry.
        if (copies.logbookId == 0 && !InsertMsgText(transaction, static_cast<qint32>(*id), copies.text, error))
            return std::nullopt;
        ids << static_cast<qint32>(*id);
    }
    if (!transaction.commit()) {
        if (error)
            *error = TransactionError(transaction);
        return std::nullopt;
    }
    return ids;
}

// A result with no ids and no error means nothing was sent: the text was blank or no recipient was
// found. Only a failed read or write shows the box and sets the error.
SendResult InsertTheMessage(const MessageSend& send, const QDateTime& now)
{
    SendResult result;
    const QString createTime = MessageTime(now);
    result.deliveryTime = send.urgent ? createTime : send.deliveryTime;
    QString typed = send.text;
    const QString stored = PrepareSQLText(typed, false);
    // A reminder may have a blank text because its content is the linked entry.
    if (send.linkedLogId <= 0 && stored.trimmed().isEmpty())
        return result;

    QSqlError error;
    QStringList recipients{send.recipient};
    if (send.recipient.startsWith(QLatin1Char('*'))) {
        const auto expanded = MessageRecipients(send.recipient, &error);
        if (!expanded) {
            ShowStoreError(error, QStringLiteral("InsertTheMessage"));
            result.error = Db::errorNumber(error);
            return result;
        }
        recipients = *expanded;
    }
    if (recipients.isEmpty())
        return result;

    MessageCopies copies;
    // The mark records that the send went to a group, even if only one user was found.
    // ReplyRecipient cuts it off again for a reply.
    copies.sentFrom = send.recipient.startsWith(QLatin1Char('*')) ? send.sender + kGroupMark : send.sender;
    copies.recipients = recipients;
    copies.deliveryTime = result.deliveryTime;
    copies.createTime = createTime;
    copies.type = send.urgent ? kUrgentType : QString();
    // A negative link becomes 0; stored as it is, it would keep the text from being written.
    copies.logbookId = send.linkedLogId > 0 ? send.linkedLogId : 0;
    copies.text = stored;
    const auto ids = StoreMessageCopies(copies, &error);
    if (!ids) {
        ShowStoreError(error, QStringLiteral("InsertTheMessage"));
        result.error = Db::errorNumber(error);
        return result;
    }
    result.timerIds = *ids;
    return result;
}

std::optional<QStringList> MessageRecipients(const QString& recipient, QSqlError* error)
{
    // The support accounts never receive staff messages.
    const QVariantList support{SupportAccountNames().at(0), SupportAccountNames().at(1)};
    QStringList names;
    if (recipient.compare(kAllUsersRecipient, Qt::CaseInsensitive) == 0) {
        QSqlQuery query = Sql::run(Db::main(), kSelectAllUsers, support);
        if (query.lastError().isValid()) {
            if (error)
                *error = query.lastError();
            return std::nullopt;
        }
        while (query.next()) {
            if (!text(query.value(0)).isEmpty())
                names << text(query.value(0));
        }
        return names;
    }
    // Drops the leading '*', so "*Valet" looks for the group "Valet".
    const QString group = recipient.mid(1).trimmed();
    QSqlQuery query = Sql::run(Db::main(), kSelectGroupCandidates, support);
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    while (query.next()) {
        // The test for an empty group is needed because splitting an empty MessageGroup gives one
        // empty item, which would match it and add users who are in no group.
        if (!group.isEmpty() && !text(query.value(0)).isEmpty() && MessageGroupListHolds(text(query.value(1)), group))
            names << text(query.value(0));
    }
    return names;
}

qint32 GetNewTimerID(const QString& createDateTime, const QString& msgDateTime, const QString& sentFrom,
                     const QString& conciergeName)
{
    const auto id = Sql::scalar(Db::main(), kSelectNewId, {createDateTime, msgDateTime, sentFrom, conciergeName});
    // MAX gives a row with NULL when nothing matches, which becomes 0. When several rows share all
    // four values, the highest id is returned.
    return id && !Sql::isNull(*id) ? id->toInt() : 0;
}

// Works inside the caller's transaction and leaves the commit to it, so text and message row stand
// or fall together. Pieces are numbered from 1; existing pieces of the message are not removed.
bool InsertMsgText(Transaction& transaction, qint32 timerId, const QString& text, QSqlError* error)
{
    const QStringList pieces = SplitTextChunks(text, kMsgTextPieceLength);
    for (int i = 0; i < pieces.size(); ++i) {
        if (!Sql::exec(transaction.db(), kInsertText, {timerId, i + 1, pieces.at(i)}, error))
            return false;
    }
    return true;
}

bool InsertMsgText(qint32 timerId, const QString& text, QSqlError* error)
{
    Transaction transaction(Db::main());
    if (!transaction.isActive() || !InsertMsgText(transaction, timerId, text, error) || !transaction.commit()) {
        // A failed insert has already filled the error; only a failed start or commit leaves it
        // invalid, and then the transaction's own error is taken.
        if (error && !error->isValid())
            *error = TransactionError(transaction);
        return false;
    }
    return true;
}

std::optional<QString> GetMessageText(qint32 timerId, QSqlError* error)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectText, {timerId});
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    // A message without pieces gives an empty text; nullopt is kept for a failed read.
    QString joined;
    while (query.next())
        joined += text(query.value(0));
    return joined;
}

bool UpdateTheMessage(qint32 timerId, const QString& msgDateTime)
{
    QSqlError error;
    // Setting a new time also clears the type, so an urgent message does not stay urgent.
    if (Sql::exec(Db::main(),
                  QStringLiteral("UPDATE MsgTimer SET MsgDateTime = ?, TypeOfMessage = '' WHERE TimerID = ?"),
                  {msgDateTime, timerId}, &error))
        return true;
    ShowStoreError(error, QStringLiteral("UpdateTheMessage"));
    return false;
}

namespace {

// Returns the error number without a box, unlike UpdateTheMessage, so showing it is up to the
// caller.
qint32 setLogbookId(qint32 timerId, qint32 value)
{
    QSqlError error;
    if (Sql::exec(Db::main(), QStringLiteral("UPDATE MsgTimer SET LogbookID = ? WHERE TimerID = ?"), {value, timerId},
                  &error))
        return 0;
    return Db::errorNumber(error);
}

} // namespace

qint32 MarkMessageDelivered(qint32 timerId)
{
    return setLogbookId(timerId, kMessageDone);
}

qint32 MarkMessageUndelivered(qint32 timerId)
{
    // Sets 0 and not the former entry number, so a reminder comes back without its link.
    return setLogbookId(timerId, 0);
}
