#pragma once

#include <logbook/LogbookEntry.h>
#include <platform/db/ListReading.h>

#include <QList>
#include <QString>

#include <optional>

// One entry of a guest in the profile window's entry list.
struct ProfileLogbookRow
{
    qint32 logId = 0;
    QString referDate; // in the short date format
    QString entryType;
    QString groupName; // empty without a group
    // The status colour (OLE value) over the row's first four cells; -1 when the option holds no number.
    qint32 backColor = -1;
};

// The entries of the profile in the live or the archived logbook, newest refer date first. The
// colour is the option ColorCancel for a cancelled entry, else ColorPending for a pending one,
// else ColorComplete for a complete one, else ColorIncomplete (on hold has none of its own).
// Nothing after the error box naming GetProfileLB.
std::optional<QList<ProfileLogbookRow>> GetProfileLB(qint32 profileId, LogSource source);
// The reading of the same list (ListReading), and the box of one that could not be read.
ListReading<ProfileLogbookRow> ProfileLogbookReading(qint32 profileId, LogSource source);
void ShowProfileLogbookError(const QSqlError& error);
