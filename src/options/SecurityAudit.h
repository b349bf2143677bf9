#pragma once

#include <platform/db/ListReading.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The security records the options window lists, exports and purges: logon attempts
// (FailedLogOns), card views of guest profiles (ProfileCCV), of logbook entries and lost-and-found
// items (LogbookCCV) and suspicious activity (Suspicious). Every list is read with one bound
// statement; a NULL reads as empty text. Failures show the procedure's error box.

// The scope of a list, by its stored text: "All", "Good" (successful) or "Bad" (unsuccessful).
enum class AuditScope { All, Good, Bad };
AuditScope AuditScopeFromText(const QString& text);

enum class CardViewSource { Profile, Logbook, LostAndFound };

// One listed row: the grid's cells from column 0, and whether it was an unsuccessful attempt.
struct AuditRow
{
    QStringList cells;
    bool unsuccessful = false;
};

// The card views of the source and scope, grouped by name and newest first within a name:
// "Last, First", date and time, user, workstation, reason. Writes the viewing line of the
// activity log. Nothing after the error box.
std::optional<QList<AuditRow>> GetCardViews(CardViewSource source, AuditScope scope);
// The logon attempts of the scope, newest first: workstation, date and time, logon name, the
// password mask. Only the mask is ever stored.
std::optional<QList<AuditRow>> GetLogonAttempts(AuditScope scope);
// Every suspicious-activity row, newest first: name, date and time, user, workstation, module,
// field, data, "", record id, row id.
std::optional<QList<AuditRow>> GetSuspiciousActivity();

// The same lists to read as they come (ListReading), with the procedure their box names. Making
// the card views' list writes the viewing line.
struct AuditList
{
    ListReading<AuditRow> reading;
    QString procedure;
};
AuditList CardViewsList(CardViewSource source, AuditScope scope);
AuditList LogonAttemptsList(AuditScope scope);
AuditList SuspiciousActivityList();
void ShowAuditError(const AuditList& list, const QSqlError& error);

enum class AuditLog { LogonAttempts, ProfileCardViews, LogbookCardViews, Suspicious };
// Deletes the rows of the log stamped more than the typed number of days before now, to the
// minute, with the activity-log lines of a batch around its commit (common/BatchLog.h). A text
// that is no whole number gets the procedure's error box and deletes nothing. A lock row of the
// logon attempts that still locks an account, the card viewing of an account or a pass code stays. False
// after a box.
bool DeleteAuditEntries(AuditLog log, const QString& dayText);
