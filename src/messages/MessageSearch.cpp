/*
 * Reads, names and purges stored messages by recipient, sender or delivery time. The list
 * functions turn their arguments into an SQL condition with bound values and pass it to
 * listReading, which joins the text pieces of each message and hands the messages on in batches.
 * The Get functions run that reading at once and show an error box, while MessageListReading
 * returns it for the caller to run and leaves the box to ShowMessageListError. DeleteMessages uses
 * the same conditions but reports only an error number.
 */
#include "MessageSearch.h"

#include "MessageStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/ListReading.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

namespace {

// LogbookID carries the state as well as the link: -1 is a read message, 0 an unread plain one and
// a positive number an unread reminder of that entry. Unread therefore covers both plain messages
// and reminders.
const QString kReadCondition = QStringLiteral("LogbookID = -1");
const QString kUnreadCondition = QStringLiteral("LogbookID <> -1");
// Takes two values, the bare name and the name with kGroupMark, because InsertTheMessage stores
// the sender of a group message with the mark.
const QString kSenderCondition = QStringLiteral("(SentFrom = ? OR SentFrom = ?)");

QString stateCondition(bool read)
{
    return read ? kReadCondition : kUnreadCondition;
}

// TimerID closes both orders so that the rows of one message stay together even when time and
// recipient are equal; listReading depends on that. The sort key is only compared and never
// becomes part of the SQL.
QString orderClause(const QString& sortKey)
{
    return sortKey == QLatin1String("Date") ? QStringLiteral(" ORDER BY t.MsgDateTime, t.ConciergeName, t.TimerID")
                                            : QStringLiteral(" ORDER BY t.ConciergeName, t.MsgDateTime, t.TimerID");
}

QString text(const QVariant& value)
{
    // The left join gives a NULL text for a message without pieces.
    return Sql::isNull(value) ? QString() : value.toString();
}

void showError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, QStringLiteral("Module modDatabase"), error.text());
}

// The list text of a message: the reference to its logbook entry, its text, or a stand-in.
QString listText(qint32 logbookId, const QString& stored)
{
    // The link is tested first, so a reminder shows its reference whatever text is stored. A blank
    // text then tells two cases apart: a done message, whose entry number was overwritten by
    // kMessageDone, and a plain message without text.
    if (logbookId > 0)
        return kLogbookReferencePrefix + QString::number(logbookId);
    if (stored.trimmed().isEmpty())
        return logbookId == kMessageDone ? kWasLogbookMessage : kNoMessageRecorded;
    return stored;
}

// The messages of the condition, each with its list text. The texts come with the messages, a row
// for each piece, in one statement: a long list is never a statement for each message.
ListReading<ListedMessage> listReading(const QString& condition, const QVariantList& values, const QString& sortKey)
{
    // The LogbookID test sits in the join and not in the WHERE part, so a reminder keeps its one
    // row with a NULL text instead of dropping out of the list. Sequence comes last in the order
    // to put the pieces in reading order.
    const QString sql =
        QStringLiteral("SELECT t.TimerID, t.MsgDateTime, t.ConciergeName, t.SentFrom, t.LogbookID, x.MsgText FROM "
                       "MsgTimer t LEFT JOIN MsgText x ON x.TimerID = t.TimerID AND t.LogbookID <= 0 WHERE ") +
        condition + orderClause(sortKey) + QStringLiteral(", x.Sequence");
    ListReading<ListedMessage> reading;
    reading.db = Db::main();
    // sql and values are captured by copy because the reading runs after this function has
    // returned.
    reading.read = [sql, values](const QSqlDatabase& db, int limit, const ListReading<ListedMessage>::Sink& sink,
                                 const ListReading<ListedMessage>::Stopped& stopped,
                                 QSqlError* error) -> std::optional<qint32> {
        ListQuery run(db, sql, values, limit, error);
        if (!run.ran())
            return std::nullopt;
        QSqlQuery& query = run.query();
        qint32 read = 0;
        QList<ListedMessage> batch;
        std::optional<ListedMessage> message;
        QString stored;
        qint32 logbookId = 0;
        // Finishes the open message: its list text can be made only now, when all its pieces are
        // in stored. Does nothing before the first row.
        const auto close = [&] {
            if (!message)
                return;
            message->listText = listText(logbookId, stored);
            batch.append(std::move(*message));
            message.reset();
            if (batch.size() >= kListBatchRows) {
                sink(batch);
                batch.clear();
            }
        };
        while (!(stopped && stopped()) && query.next()) {
            ++read;
            const qint32 timerId = query.value(0).toInt();
            // A new id ends the message before it. Rows 7, 7, 9 give two messages, the first with
            // both pieces joined, while read counts three; the limit is compared with rows, not
            // messages.
            if (!message || message->timerId != timerId) {
                close();
                message = ListedMessage{text(query.value(1)), text(query.value(2)), QString(), timerId,
                                        text(query.value(3))};
                logbookId = query.value(4).toInt();
                stored.clear();
            }
            stored += text(query.value(5));
        }
        if (query.lastError().isValid()) {
            if (error)
                *error = query.lastError();
            // Finished messages are still delivered on a failure; the open one is left out, since
            // its text may lack pieces.
            if (!batch.isEmpty())
                sink(batch);
            return std::nullopt;
        }
        // A limit may have cut the last message's text short: it comes with the whole list.
        if (limit <= 0 || read < limit)
            close();
        if (!batch.isEmpty())
            sink(batch);
        return read;
    };
    return reading;
}

// The whole list on the desk's connection; a failure shows the box of the procedure and leaves the
// rows read so far.
QList<ListedMessage> listMessages(const QString& condition, const QVariantList& values, const QString& sortKey,
                                  const QString& procedure)
{
    const ListReading<ListedMessage> reading = listReading(condition, values, sortKey);
    QList<ListedMessage> messages;
    QSqlError error;
    // The limit 0 asks for the whole list, so listReading also closes the last message.
    if (!ReadListAtOnce(reading, 0, messages, &error))
        showError(error, procedure);
    return messages;
}

} // namespace

std::optional<qint32> LogbookReference(const QString& listText)
{
    if (!listText.startsWith(kLogbookReferencePrefix))
        return std::nullopt;
    const QString digits = listText.mid(kLogbookReferencePrefix.size());
    // Nine digits are at most 999999999, which fits a qint32; ten digits might not.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    // Compares with '0' to '9' directly, because QChar::isDigit would also accept digits of other
    // scripts. A text ending in "12a" is no reference.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return digits.toInt();
}

QList<ListedMessage> GetMessagesAll(const QString& sortKey, bool read)
{
    return listMessages(stateCondition(read), {}, sortKey, QStringLiteral("GetMessagesAll"));
}

QList<ListedMessage> GetMessagesBy(const QString& sortKey, bool read, int mode, const QString& name)
{
    // Any mode other than 1 searches by sender.
    if (mode == 1) {
        return listMessages(QStringLiteral("ConciergeName = ? AND ") + stateCondition(read), {name}, sortKey,
                            QStringLiteral("GetMessagesBy"));
    }
    return listMessages(kSenderCondition + QStringLiteral(" AND ") + stateCondition(read), QVariantList{name, QString(name + kGroupMark)},
                        sortKey, QStringLiteral("GetMessagesBy"));
}

QList<ListedMessage> GetMessagesByDate(const QString& sortKey, bool read, const QString& day)
{
    // The day is compared as text with times in the form of MessageTime. For "2024/05/10",
    // "2024/05/09 23:59" comes before it, but "2024/05/10 00:00" is longer and so comes after: the
    // day itself is left out.
    return listMessages(QStringLiteral("MsgDateTime < ? AND ") + stateCondition(read), {day}, sortKey,
                        QStringLiteral("GetMessagesByDate"));
}

ListReading<ListedMessage> MessageListReading(const MessageList& list)
{
    // Nothing is read here. The conditions match those of the Get functions, so a change to one
    // belongs in the other too.
    switch (list.kind) {
    case MessageList::Kind::SentTo:
        return listReading(QStringLiteral("t.ConciergeName = ? AND ") + stateCondition(list.read), {list.value},
                           list.sortKey);
    case MessageList::Kind::SentBy:
        return listReading(kSenderCondition + QStringLiteral(" AND ") + stateCondition(list.read),
                           QVariantList{list.value, QString(list.value + kGroupMark)}, list.sortKey);
    case MessageList::Kind::DueBefore:
        return listReading(QStringLiteral("t.MsgDateTime < ? AND ") + stateCondition(list.read), {list.value},
                           list.sortKey);
    case MessageList::Kind::All:
        break;
    }
    return listReading(stateCondition(list.read), {}, list.sortKey);
}

void ShowMessageListError(const QSqlError& error, const MessageList& list)
{
    // SentTo and SentBy share the last name, as GetMessagesBy serves both.
    showError(error, list.kind == MessageList::Kind::All      ? QStringLiteral("GetMessagesAll")
                     : list.kind == MessageList::Kind::DueBefore ? QStringLiteral("GetMessagesByDate")
                                                                 : QStringLiteral("GetMessagesBy"));
}

QStringList GetMessagesNames(const QString& mode, bool read)
{
    const bool recipients = mode == QLatin1String("NameTo");
    const QString column = recipients ? QStringLiteral("ConciergeName") : QStringLiteral("SentFrom");
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM MsgTimer WHERE ") +
                                 stateCondition(read) + QStringLiteral(" ORDER BY ") + column);
    QStringList names;
    if (query.lastError().isValid()) {
        showError(query.lastError(), QStringLiteral("GetMessagesNames"));
        return names;
    }
    while (query.next()) {
        QString name = text(query.value(0));
        // DISTINCT sees a sender with and without the group mark as two names. Once the mark is
        // cut they are equal, and the check below keeps the first.
        if (!recipients && name.endsWith(kGroupMark))
            name.chop(kGroupMark.size());
        // Names that differ only in case are listed once, in the spelling that came first.
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

// Picks the condition from the mode, collects the matching ids and deletes row by row. An unknown
// mode returns before a transaction is opened.
qint32 DeleteMessages(const QString& mode, const QString& value, bool read)
{
    QString condition;
    QVariantList params;
    if (mode == QLatin1String("Date")) {
        condition = QStringLiteral("MsgDateTime < ? AND ") + stateCondition(read);
        params = {value};
    } else if (mode == QLatin1String("NameTo")) {
        condition = QStringLiteral("ConciergeName = ? AND ") + stateCondition(read);
        params = {value};
    } else if (mode == QLatin1String("NameBy")) {
        condition = kSenderCondition + QStringLiteral(" AND ") + stateCondition(read);
        params = QVariantList{value, QString(value + kGroupMark)};
    } else if (mode == QLatin1String("InactiveStaff")) {
        // Takes read and unread messages alike; the read argument plays no part.
        condition = QStringLiteral("ConciergeName = ?");
        params = {value};
    } else if (mode == QLatin1String("All")) {
        // Limited to read messages even when read is false, and value is not used.
        condition = kReadCondition;
    } else {
        return 0;
    }
    Transaction transaction(Db::main());
    if (!transaction.isActive())
        return Db::errorNumber(Db::main().lastError());
    // The chosen rows are deleted by their ids, texts first, so a row that comes to match
    // while the purge runs keeps its text.
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT TimerID FROM MsgTimer WHERE ") + condition, params);
    if (query.lastError().isValid())
        return Db::errorNumber(query.lastError());
    QList<qint32> ids;
    while (query.next())
        ids << query.value(0).toInt();
    // Releases the select before the deletes run on the same connection.
    query.finish();
    QSqlError error;
    for (const qint32 id : ids) {
        if (!Sql::exec(Db::main(), QStringLiteral("DELETE FROM MsgText WHERE TimerID = ?"), {id}, &error) ||
            !Sql::exec(Db::main(), QStringLiteral("DELETE FROM MsgTimer WHERE TimerID = ?"), {id}, &error))
            return Db::errorNumber(error);
    }
    if (!transaction.commit())
        return Db::errorNumber(Db::main().lastError());
    return 0;
}
