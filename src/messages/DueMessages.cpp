#include "DueMessages.h"

#include "MessageStore.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelectDue = QStringLiteral(
    "SELECT TimerID, MsgDateTime, TypeOfMessage, SentFrom, ConciergeName, CreateDateTime, LogbookID FROM MsgTimer "
    "WHERE ConciergeName = ? AND MsgDateTime <= ? AND LogbookID <> -1 ORDER BY MsgDateTime, TimerID");
const QString kSelectDueUrgent = QStringLiteral(
    "SELECT TimerID, MsgDateTime, TypeOfMessage, SentFrom, ConciergeName, CreateDateTime, LogbookID FROM MsgTimer "
    "WHERE TypeOfMessage = 'U' AND ConciergeName = ? AND MsgDateTime <= ? AND LogbookID <> -1 "
    "ORDER BY MsgDateTime, TimerID");
const QString kCountDue = QStringLiteral(
    "SELECT COUNT(LogbookID) FROM MsgTimer WHERE ConciergeName = ? AND MsgDateTime <= ? AND LogbookID <> -1");

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

std::optional<QList<DueMessage>> DueMessages(const QString& user, const QDateTime& now, bool urgentOnly)
{
    QList<DueMessage> due;
    if (user.isEmpty())
        return due;
    const QString until = MessageTime(urgentOnly ? now.addSecs(kUrgentLeadMinutes * 60) : now);
    QSqlQuery query = Sql::run(Db::main(), urgentOnly ? kSelectDueUrgent : kSelectDue, {user, until});
    if (query.lastError().isValid())
        return std::nullopt;
    while (query.next()) {
        DueMessage message;
        message.timerId = query.value(0).toInt();
        message.msgDateTime = text(query.value(1));
        message.typeOfMessage = text(query.value(2));
        message.sentFrom = text(query.value(3));
        message.conciergeName = text(query.value(4));
        message.createDateTime = text(query.value(5));
        message.logbookId = query.value(6).toInt();
        due << message;
    }
    return due;
}

qint32 CountDueMessages(const QString& user, const QDateTime& now)
{
    if (user.isEmpty())
        return 0;
    const auto count = Sql::scalar(Db::main(), kCountDue, {user, MessageTime(now)});
    return count && !Sql::isNull(*count) ? count->toInt() : 0;
}
