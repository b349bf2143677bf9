#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The messages waiting for a user: rows addressed to that user, not done, whose delivery
// time has come, compared as "yyyy/mm/dd hh:mm" texts. An urgent message is due up to two
// minutes ahead of its time.

inline constexpr int kUrgentLeadMinutes = 2;

struct DueMessage
{
    qint32 timerId = 0;
    QString msgDateTime;
    QString typeOfMessage;
    QString sentFrom;
    QString conciergeName;
    QString createDateTime; // empty when the row has none
    qint32 logbookId = 0;   // 0 a plain message, above 0 the entry a reminder is about

    bool urgent() const { return typeOfMessage.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0; }
};

// The user's due messages by delivery time, then id; with 'urgentOnly' the urgent ones within
// the lead time. Nobody (an empty name) has none. Nothing when the read failed.
std::optional<QList<DueMessage>> DueMessages(const QString& user, const QDateTime& now, bool urgentOnly);
// How many messages are due for the user now; 0 on any failure.
qint32 CountDueMessages(const QString& user, const QDateTime& now);
