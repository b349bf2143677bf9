/*
 * Builds the texts that answer a presented message and stores them. Reply and forward take the
 * same path: a text builder joins a heading, the typed part and the quoted original, worded by
 * isPlain, and storeAnswer writes one new message for one recipient through StoreMessageCopies.
 * UpdateMessage2ALL adds no message; it swaps the text of every copy of a send for the completion
 * note, under a named lock and in a single transaction.
 */
#include "MessageReplies.h"

#include "MessageStore.h"

#include <common/SqlText.h>
#include <logbook/StoreErrors.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Two workstations completing the same send one after the other: the second replaces the first's note.
const QString kTextLock = QStringLiteral("MsgText");

const QString kSelectSend = QStringLiteral("SELECT SendKey, CreateDateTime, SentFrom FROM MsgTimer WHERE TimerID = ?");
const QString kSelectCopiesByKey = QStringLiteral("SELECT TimerID FROM MsgTimer WHERE SendKey = ?");
// COALESCE lets a NULL key count like an empty one, the same two cases that make key.isEmpty()
// true in UpdateMessage2ALL.
const QString kSelectCopiesWithoutKey = QStringLiteral(
    "SELECT TimerID FROM MsgTimer WHERE CreateDateTime = ? AND SentFrom = ? AND COALESCE(SendKey, '') = ''");

QString prepared(QString text)
{
    return PrepareSQLText(text, false);
}

// The quoted part of an answer: the plain message's text, or the entry a reminder is about.
QString quoted(const PresentedMessage& message)
{
    if (message.isPlain())
        return prepared(message.note);
    // Guest and entry type share the first line, the date has the second, and a blank line sets
    // off the description.
    return prepared(message.guestName + QStringLiteral(" - ") + message.entryType + kCrLf + message.referDate + kCrLf +
                    kCrLf + message.description);
}

qint32 storeAnswer(const QString& recipient, const QString& text, const QString& user, const QDateTime& now,
                   const QString& procedure)
{
    MessageCopies copies;
    copies.sentFrom = user;
    copies.recipients = {recipient};
    // Delivery and creation time are the same minute, which makes the answer due at once; type and
    // logbookId keep their defaults.
    copies.deliveryTime = MessageTime(now);
    copies.createTime = copies.deliveryTime;
    copies.text = text;
    QSqlError error;
    // Tests whether the optional holds a value, not what the id list contains.
    if (StoreMessageCopies(copies, &error))
        return 0;
    ShowStoreError(error, procedure);
    return Db::errorNumber(error);
}

} // namespace

QString ReplyText(const PresentedMessage& message, const QString& reply)
{
    const bool plain = message.isPlain();
    return (plain ? QStringLiteral("REPLY TO YOUR MESSAGE:") : QStringLiteral("REPLY TO YOUR LOGBOOK MESSAGE:")) +
           kCrLf + prepared(reply) + kCrLf + kCrLf +
           (plain ? QStringLiteral("YOUR MESSAGE:") : QStringLiteral("YOUR LOGBOOK MESSAGE:")) + kCrLf +
           quoted(message);
}

QString ForwardText(const PresentedMessage& message, const QString& note)
{
    const bool plain = message.isPlain();
    return (plain ? QStringLiteral("FORWARD A MESSAGE:") : QStringLiteral("FORWARD A LOGBOOK MESSAGE:")) + kCrLf +
           prepared(note) + kCrLf + kCrLf +
           (plain ? QStringLiteral("YOUR MESSAGE:") : QStringLiteral("YOUR LOGBOOK MESSAGE:")) + kCrLf +
           quoted(message);
}

QString CompletionText(const PresentedMessage& message, const QString& user, const QDate& today)
{
    // A reminder has an empty note, so its completion text ends after the row of 21 plus signs.
    return prepared(QStringLiteral("NOTE:  All Actions were completed by ") + user + QStringLiteral(" at ") +
                    Vb::longDate(today) + kCrLf + QString(21, QLatin1Char('+')) + kCrLf + message.note);
}

QString ReplyRecipient(const QString& sender)
{
    // Cuts at the first group mark; a name without one comes back whole.
    const qsizetype mark = sender.indexOf(kGroupMark);
    return mark >= 0 ? sender.left(mark) : sender;
}

qint32 ReplyToMessage(const PresentedMessage& message, const QString& reply, const QString& user, const QDateTime& now)
{
    return storeAnswer(ReplyRecipient(message.sender), ReplyText(message, reply), user, now,
                       QStringLiteral("ReplyToMessage"));
}

qint32 ForwardMessage(const PresentedMessage& message, const QString& note, const QString& recipient,
                      const QString& user, const QDateTime& now)
{
    // The recipient is stored as given, in one row; the expansion of names starting with '*'
    // belongs to InsertTheMessage.
    return storeAnswer(recipient, ForwardText(message, note), user, now, QStringLiteral("ForwardMessage"));
}

bool UpdateMessage2ALL(const PresentedMessage& message, const QString& user, const QDateTime& now)
{
    const QString completion = CompletionText(message, user, now.date());
    QSqlError error;
    // The box comes after the rollback, so no other workstation waits on it.
    auto fail = [&error](Transaction& transaction) {
        // The error is picked up before the rollback; when no statement set one, the transaction's
        // own error is shown.
        const QSqlError shown = error.isValid() ? error : TransactionError(transaction);
        transaction.rollback();
        ShowStoreError(shown, QStringLiteral("UpdateMessage2ALL"));
        return false;
    };
    Transaction transaction(Db::main(), kTextLock);
    if (!transaction.isActive())
        return fail(transaction);
    QSqlQuery send = Sql::run(transaction.db(), kSelectSend, {message.timerId});
    if (send.lastError().isValid()) {
        error = send.lastError();
        return fail(transaction);
    }
    if (!send.next())
        return true; // the message is gone: no copies to tell
    const QString key = send.value(0).toString();
    QSqlQuery copies = key.isEmpty()
                           ? Sql::run(transaction.db(), kSelectCopiesWithoutKey, {send.value(1), send.value(2)})
                           : Sql::run(transaction.db(), kSelectCopiesByKey, {key});
    if (copies.lastError().isValid()) {
        error = copies.lastError();
        return fail(transaction);
    }
    // The ids are read out first, so the select is finished before any text is rewritten.
    QList<qint32> ids;
    while (copies.next())
        ids << copies.value(0).toInt();
    for (const qint32 id : ids) {
        // The old pieces must go first: InsertMsgText numbers from 1 again, so a three-piece text
        // would otherwise stay beside a one-piece note and GetMessageText would join them all.
        if (!Sql::exec(transaction.db(), QStringLiteral("DELETE FROM MsgText WHERE TimerID = ?"), {id}, &error) ||
            !InsertMsgText(transaction, id, completion, &error))
            return fail(transaction);
    }
    if (!transaction.commit())
        return fail(transaction);
    return true;
}
