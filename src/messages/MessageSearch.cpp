#include "MessageSearch.h"

#include "MessageStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

namespace {

const QString kReadCondition = QStringLiteral("LogbookID = -1");
const QString kUnreadCondition = QStringLiteral("LogbookID <> -1");
const QString kSenderCondition = QStringLiteral("(SentFrom = ? OR SentFrom = ?)");

QString stateCondition(bool read)
{
    return read ? kReadCondition : kUnreadCondition;
}

QString orderClause(const QString& sortKey)
{
    return sortKey == QLatin1String("Date") ? QStringLiteral(" ORDER BY MsgDateTime, ConciergeName, TimerID")
                                            : QStringLiteral(" ORDER BY ConciergeName, MsgDateTime, TimerID");
}

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

void showError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, QStringLiteral("Module modDatabase"), error.text());
}

// The rows of the condition, each with its list text.
QList<ListedMessage> listMessages(const QString& condition, const QVariantList& params, const QString& sortKey,
                                  const QString& procedure)
{
    QList<ListedMessage> messages;
    QSqlQuery query = Sql::run(
        Db::main(),
        QStringLiteral("SELECT TimerID, MsgDateTime, ConciergeName, SentFrom, LogbookID FROM MsgTimer WHERE ") +
            condition + orderClause(sortKey),
        params);
    if (query.lastError().isValid()) {
        showError(query.lastError(), procedure);
        return messages;
    }
    while (query.next()) {
        ListedMessage message;
        message.timerId = query.value(0).toInt();
        message.msgDateTime = text(query.value(1));
        message.conciergeName = text(query.value(2));
        message.sentFrom = text(query.value(3));
        const qint32 logbookId = query.value(4).toInt();
        if (logbookId > 0) {
            message.listText = kLogbookReferencePrefix + QString::number(logbookId);
        } else {
            QSqlError error;
            const auto stored = GetMessageText(message.timerId, &error);
            if (!stored) {
                showError(error, procedure);
                return messages;
            }
            message.listText = *stored;
            if (message.listText.trimmed().isEmpty())
                message.listText = logbookId == kMessageDone ? kWasLogbookMessage : kNoMessageRecorded;
        }
        messages << message;
    }
    return messages;
}

} // namespace

std::optional<qint32> LogbookReference(const QString& listText)
{
    if (!listText.startsWith(kLogbookReferencePrefix))
        return std::nullopt;
    const QString digits = listText.mid(kLogbookReferencePrefix.size());
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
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
    if (mode == 1) {
        return listMessages(QStringLiteral("ConciergeName = ? AND ") + stateCondition(read), {name}, sortKey,
                            QStringLiteral("GetMessagesBy"));
    }
    return listMessages(kSenderCondition + QStringLiteral(" AND ") + stateCondition(read), QVariantList{name, QString(name + kGroupMark)},
                        sortKey, QStringLiteral("GetMessagesBy"));
}

QList<ListedMessage> GetMessagesByDate(const QString& sortKey, bool read, const QString& day)
{
    return listMessages(QStringLiteral("MsgDateTime < ? AND ") + stateCondition(read), {day}, sortKey,
                        QStringLiteral("GetMessagesByDate"));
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
        if (!recipients && name.endsWith(kGroupMark))
            name.chop(kGroupMark.size());
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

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
        condition = QStringLiteral("ConciergeName = ?");
        params = {value};
    } else if (mode == QLatin1String("All")) {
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
