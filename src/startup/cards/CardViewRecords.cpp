/*
 * Records attempts to reveal a card in two places: a row in a view table and a line in the
 * activity log. Each insert function reads the clock once, so the row and the line carry the same
 * moment. The row goes first; when it cannot be written, the user sees an error box, no activity
 * line follows and the caller gets false. User and workstation are taken from globals, not from
 * the caller.
 */
#include "CardViewRecords.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QDateTime>

namespace {

const QString kInsertLogbook = QStringLiteral(
    "INSERT INTO LogbookCCV (LogbookID, Viewed, MsgSource, Workstation, Zedodidur, LogDateTime, Reason) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kInsertProfile = QStringLiteral(
    "INSERT INTO ProfileCCV (ProfileID, ProfileCCID, Viewed, Workstation, Zedodidur, LogDateTime, Reason) VALUES (?, ?, ?, ?, ?, ?, ?)");

// The pattern gives 16 characters, the width of the LogDateTime column. With the year first and
// every part zero-padded, the text sorts in time order.
QString logDateTime(const QDateTime& now) { return now.toString(QStringLiteral("yyyy/MM/dd HH:mm")); }

void writeActivity(bool viewed, const QString& what, qint32 id, const QDateTime& now)
{
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName
                     + (viewed ? QStringLiteral(" Viewed a credit card for the ") : QStringLiteral(" Failed to view a credit card for the "))
                     + what + QStringLiteral(" entry (") + QString::number(id) + QStringLiteral(")") + QStringLiteral(" on: ")
                     + Vb::auditDateText(now) + QStringLiteral(" at PC Named: ") + gComputerName);
}

} // namespace

bool InsertLogbookCCV(bool viewed, qint32 recordId, const QString& source, const QString& reason)
{
    const QDateTime now = Clock::now();
    QSqlError error;
    // The values must stay in the order of the question marks in the statement. MsgSource receives
    // the source, which is what tells a logbook entry from a lost-and-found item with the same id.
    if (!Sql::exec(Db::main(), kInsertLogbook,
                   {recordId, viewed, source, gComputerName, gConciergeName, logDateTime(now),
                    viewed ? reason : kInvalidPasswordReason},
                   &error)) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("InsertLogbookCCV"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return false;
    }
    // Lost-and-found views are worded as logbook ones too.
    writeActivity(viewed, QStringLiteral("Logbook"), recordId, now);
    return true;
}

bool InsertProfileCCV(bool viewed, qint32 profileId, qint32 profileCCID, const QString& reason)
{
    const QDateTime now = Clock::now();
    QSqlError error;
    if (!Sql::exec(Db::main(), kInsertProfile,
                   {profileId, profileCCID, viewed, gComputerName, gConciergeName, logDateTime(now),
                    viewed ? reason : kInvalidPasswordReason},
                   &error)) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("InsertProfileCCV"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return false;
    }
    // The activity line gives just the profile id; which of its cards was meant is found only in
    // the row's ProfileCCID.
    writeActivity(viewed, QStringLiteral("Profile"), profileId, now);
    return true;
}

bool CardDataLocked()
{
    return GetBooleanValue(BoolOption::kEnhancedEncryption) && gSiteKey.isEmpty();
}
