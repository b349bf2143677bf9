#pragma once

#include <common/Clock.h>

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

// Dated status messages (TicklerNotes) of a contact ("C") or a logbook category ("L"). They
// always live in the main database, also for contacts kept in the common one.

// The status message template is one text for the database; "~~~" stands for the owner's name.
inline const QString kTicklerPlaceholder = QStringLiteral("~~~");
// A through date that means the message has no end.
inline const QString kTicklerNoEnd = QStringLiteral("9999/12/31");

struct TicklerOwner
{
    QChar kind; // 'C' contact, 'L' logbook category
    qint32 id = 0;
};

// The owner named by a key such as "C1043" or "L7"; a letter other than "L" names a contact.
// Nothing when no whole number follows the letter.
std::optional<TicklerOwner> ParseTicklerKey(const QString& key);

struct TicklerRow
{
    qint32 ticklerId = 0;
    QString startingDate; // "YYYY/MM/DD"
    QString throughDate;  // "YYYY/MM/DD", kTicklerNoEnd without end
    QString dayOfWeek;    // joined abbreviations, "MonWedFri"
    QString message;
    qint32 rowVersion = 0;
};

// The days of a seven-character mask ("1" for a chosen day, Sunday first) as joined
// abbreviations: "0101010" gives "MonWedFri".
QString TicklerDaysFromMask(const QString& mask);

// Stores a new message of the owner; false after the box "Occurred at:  InsertTickler ...".
bool InsertTickler(const TicklerOwner& owner, const QDate& startingDate, const QDate& throughDate,
                   const QString& dayMask, const QString& message);
// Rewrites the dates, days and text of one message (its owner stays) while it still has the row
// version the window read; false after the box "Occurred at:  UpdateTickler ...", or without one
// when another workstation changed the message meanwhile (RecordChangedError in 'failure').
bool UpdateTickler(qint32 ticklerId, qint32 rowVersion, const QDate& startingDate, const QDate& throughDate,
                   const QString& dayMask, const QString& message, QSqlError* failure = nullptr);
// The owner's messages ordered by starting date; nothing after the box "Occurred at:  GetTicklers ...".
std::optional<QList<TicklerRow>> GetTicklers(const TicklerOwner& owner);
// Deletes one message; failures are ignored.
void DeleteTickler(qint32 ticklerId);
// Deletes every message of the owner; false after the box "Occurred at:  DeleteOwnerTicklers ...".
bool DeleteOwnerTicklers(const TicklerOwner& owner);
// Deletes the dated status messages whose last day lies more than 15 days before today.
void DeleteTicklers(const QDate& today = Clock::today());

// The texts of the owner's messages that apply on the reference date (typed as the desk shows
// dates or stored form), joined without separator; "" when none applies, the date is not a
// date, or the read fails.
QString GetContactTicklers(qint32 contactId, const QString& referenceDate);
QString GetCategoryTicklers(qint32 logTypeId, const QString& referenceDate);

// Stores the template (trimmed) in the GlobalString row "FutureT7"; a missing row stores nothing.
void SaveTicklerOption(const QString& templateText);
