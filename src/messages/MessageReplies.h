#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Answers to a presented message: a reply to its sender, the message passed on to another
// user, and the completion note that replaces the text of every copy of a send. Each stores
// new rows or texts in one transaction and shows the error box of its procedure on failure.

// What the delivery pop-up shows of the message it presents.
struct PresentedMessage
{
    qint32 timerId = 0;
    QString sender; // as stored: a name, possibly followed by the group mark
    QString note;   // the text of a plain message; empty for a reminder of a logbook entry
    // The entry a reminder is about.
    QString guestName;
    QString entryType;
    QString referDate;
    QString description;

    // A message whose text is blank counts as a reminder of an entry.
    bool isPlain() const { return !note.trimmed().isEmpty(); }
};

// The stored texts; each typed part follows the stored-text rule of PrepareSQLText.
QString ReplyText(const PresentedMessage& message, const QString& reply);
QString ForwardText(const PresentedMessage& message, const QString& note);
QString CompletionText(const PresentedMessage& message, const QString& user, const QDate& today);

// The sender's name without its group mark: a reply to a group message goes to its sender alone.
QString ReplyRecipient(const QString& sender);

// A reply from 'user' to the sender, due at once and never urgent. 0, or the error number
// after the box of "ReplyToMessage".
qint32 ReplyToMessage(const PresentedMessage& message, const QString& reply, const QString& user, const QDateTime& now);
// The message with the note, as a new message from 'user' to the recipient as picked or typed.
// 0, or the error number after the box of "ForwardMessage".
qint32 ForwardMessage(const PresentedMessage& message, const QString& note, const QString& recipient,
                      const QString& user, const QDateTime& now);
// Replaces the text of every copy of the presented message's send (done copies and the user's
// own included) with the completion note, all in one transaction; the copies' rows stay as
// they are. Copies are found by their send key; rows stored without one by their creation
// time and sender. False after the box of "UpdateMessage2ALL", with every text unchanged.
bool UpdateMessage2ALL(const PresentedMessage& message, const QString& user, const QDateTime& now);
