#pragma once

#include <QString>

// What the delivery pop-up shows of the logbook entry a reminder is about.

struct LogbookMessageEntry
{
    QString guestName; // first and last name, trimmed
    QString roomNumber;
    QString entryType;
    QString referDate;   // as stored
    QString arrivalDate; // as stored
    QString initials;    // the author's initials, without what follows " ~ "
    // The entry's notes (framed), the reminder's own text, then the whole entry text.
    QString text;
    bool complete = false;
};

struct LogbookMessageRead
{
    enum class Status { Found, Missing, Failed };
    Status status = Status::Failed;
    LogbookMessageEntry entry;
};

// Reads the live entry and composes its text. A missing entry is no failure; a failed read
// shows the error box of "GetLogbookMessage".
LogbookMessageRead ReadLogbookMessage(qint32 logId, qint32 timerId);
