#include "LogbookMessage.h"

#include "MessageStore.h"

#include <logbook/StoreErrors.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelectEntry = QStringLiteral(
    "SELECT FirstName, LastName, RoomNumber, EntryType, ReferDate, ArrivalDate, Initials, MsgNotes, NoteField, "
    "Complete FROM Logbook WHERE LogID = ?");
const QString kSelectEntryText = QStringLiteral("SELECT NoteField FROM LogText WHERE LogID = ? ORDER BY Sequence");
const QString kCrLf = QStringLiteral("\r\n");

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

LogbookMessageRead failed(const QSqlError& error)
{
    ShowStoreError(error, QStringLiteral("GetLogbookMessage"));
    return {};
}

} // namespace

LogbookMessageRead ReadLogbookMessage(qint32 logId, qint32 timerId)
{
    QSqlQuery row = Sql::run(Db::main(), kSelectEntry, {logId});
    if (row.lastError().isValid())
        return failed(row.lastError());
    if (!row.next())
        return {LogbookMessageRead::Status::Missing, {}};

    LogbookMessageEntry entry;
    entry.guestName = QString(text(row.value(0)) + QLatin1Char(' ') + text(row.value(1))).trimmed();
    entry.roomNumber = text(row.value(2));
    entry.entryType = text(row.value(3));
    entry.referDate = text(row.value(4));
    entry.arrivalDate = text(row.value(5));
    entry.initials = text(row.value(6)).section(QStringLiteral(" ~ "), 0, 0);
    entry.complete = row.value(9).toInt() != 0;

    const QString notes = text(row.value(7));
    // New entries store empty notes rather than none: only notes with something in them are framed.
    if (!notes.trimmed().isEmpty())
        entry.text =
            QStringLiteral("Current Notes -> ") + kCrLf + notes + kCrLf + QStringLiteral("<-End Notes...") + kCrLf;
    QSqlError error;
    const auto own = GetMessageText(timerId, &error);
    if (!own)
        return failed(error);
    entry.text += *own + text(row.value(8));
    QSqlQuery pieces = Sql::run(Db::main(), kSelectEntryText, {logId});
    if (pieces.lastError().isValid())
        return failed(pieces.lastError());
    while (pieces.next())
        entry.text += text(pieces.value(0));
    return {LogbookMessageRead::Status::Found, entry};
}
