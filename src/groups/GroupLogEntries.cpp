/*
 * Turns a group's stored entry templates into logbook entries for one guest, and answers the
 * questions asked around that step. Creation runs in one locked transaction: the guest's link to
 * the group is looked up, the templates are read, each becomes a Logbook row with any overflow
 * text stored apart, the new rows are indexed and the link is written before the commit. That link
 * is what stops a second run for the same guest and group. Errors on the way go through one helper
 * that rolls back before it tells the desk.
 */
#include "GroupLogEntries.h"

#include <common/LogbookElements.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <logbook/CategoryStore.h>
#include <logbook/LogbookStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kCountTemplates = QStringLiteral("SELECT COUNT(GroupLogID) FROM GroupLog WHERE GroupID = ?");
// The columns are read by position below: 0 to 2 are the type and the reference date and time, 3
// to 8 the pieces of the text. The sort fixes the order in which entries are created.
const QString kSelectTemplates =
    QStringLiteral("SELECT EntryType, ReferDate, ReferTime, LogData1, LogData2, LogData3, LogData4, LogData5, "
                   "LogData6 FROM GroupLog WHERE GroupID = ? ORDER BY LogName, GroupLogID");
// Oldest link first, so an AlreadyCreated result carries the earliest creation date.
const QString kSelectLink =
    QStringLiteral("SELECT CreationDate FROM ProfileGL WHERE ProfileID = ? AND GroupID = ? ORDER BY CreationDate");
// The columns a group entry is created with; every other column keeps its default.
const QString kInsertEntry = QStringLiteral(
    "INSERT INTO Logbook (GuestID, FirstName, LastName, ProfileID, GroupID, OnHold, EntryType, ReferDate, ReferTime, "
    "ArrivalDate, EnteredBy, Initials, EntryDate, EntryTime, Restricted, Complete, Cancelled, Pending, NoteField) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LogID");
const QString kInsertLink = QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID, CreationDate) VALUES (?, ?, ?)");
// The inner join leaves out links whose group has no GroupName row.
const QString kSelectLinks = QStringLiteral(
    "SELECT ProfileGL.ProfileGLID, ProfileGL.CreationDate, GroupName.GroupName FROM ProfileGL INNER JOIN GroupName "
    "ON ProfileGL.GroupID = GroupName.GroupID WHERE ProfileGL.ProfileID = ? "
    "ORDER BY ProfileGL.CreationDate DESC, ProfileGL.ProfileGLID DESC");
// Every desk creating a guest's entries takes this lock, so the check for an existing link and
// the writes that follow it are one step.
const QString kLockName = QStringLiteral("GroupLogEntries");
const QString kModule = QStringLiteral("Module modDatabase");

// One GroupLog row, with its six LogData pieces already joined into the text.
struct Template
{
    QString entryType;
    QString referDate;
    QString referTime;
    QString text;
};

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

// Flags are bound as the numbers the columns hold.
constexpr int kFalse = 0;

// Told once the change is undone, so the box holds no lock while the desk reads it.
GroupLogResult fail(Transaction& transaction, const QSqlError& error)
{
    transaction.rollback();
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("CreateGroupLogEntries"), kModule, error.text());
    return {GroupLogOutcome::Failed, 0, QString()};
}

// Stands in where the database may have no error of its own to report: a transaction that did not
// start, or a commit that failed without one.
QSqlError transactionError()
{
    return QSqlError(QString(), QStringLiteral("The database could not be locked for the change."),
                     QSqlError::TransactionError);
}

} // namespace

// Gives 0 also when no count could be read, so 0 alone does not prove that the group has no
// templates.
qint32 CountGroupLogs(qint32 groupId)
{
    const auto count = Sql::scalar(Db::main(), kCountTemplates, {groupId});
    return count && !Sql::isNull(*count) ? count->toInt() : 0;
}

// Only the first ten characters count, so a time after the date is dropped. Blank gives an empty
// string, and text that is not a date comes back as those ten characters.
QString GroupLogArrivalDate(const QString& indicatorValue)
{
    const QString head = indicatorValue.left(10);
    if (head.trimmed().isEmpty())
        return {};
    const auto date = Vb::CDate(head);
    return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : head;
}

// Text within the limit is trimmed and leaves no rest. Longer text is cut without splitting a
// character, and neither part is trimmed, so the two joined give the full text again.
GroupEntryText SplitGroupEntryText(const QString& text)
{
    if (text.size() <= kGroupEntryNoteLength)
        return {TrimBlanks(text), QString()};
    const qsizetype end = WholeCharacterCut(text, 0, kGroupEntryNoteLength);
    return {text.left(end), text.mid(end)};
}

// Creates all entries and the link, or nothing. The AlreadyCreated and NoTemplates returns come
// before the first write, so they have nothing to undo.
GroupLogResult CreateGroupLogEntries(qint32 groupId, const GroupLogGuest& guest, const SaveStamp& stamp)
{
    Transaction transaction(Db::main(), kLockName);
    if (!transaction.isActive())
        return fail(transaction, transactionError());
    const QSqlDatabase db = transaction.db();

    {
        QSqlQuery link = Sql::run(db, kSelectLink, {guest.profileId, groupId});
        if (link.lastError().isValid())
            return fail(transaction, link.lastError());
        if (link.next())
            return {GroupLogOutcome::AlreadyCreated, 0, text(link.value(0))};
    }

    QList<Template> templates;
    {
        QSqlQuery query = Sql::run(db, kSelectTemplates, {groupId});
        if (query.lastError().isValid())
            return fail(transaction, query.lastError());
        while (query.next()) {
            QString joined;
            // The pieces are joined without a separator, and a null piece adds nothing.
            for (int piece = 3; piece <= 8; ++piece)
                joined += text(query.value(piece));
            templates.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), joined});
        }
    }
    if (templates.isEmpty())
        return {GroupLogOutcome::NoTemplates, 0, QString()};

    const QString day = stamp.when.date().toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = stamp.when.toString(QStringLiteral("hh:mm"));
    // The stamp is added to the text before the split, so with a long template it can end up in
    // the rest instead of the note field.
    const QString noteStamp = QStringLiteral(" (") + stamp.initials + QLatin1Char(' ') + day + QLatin1Char(' ') + time +
                              QLatin1Char(')');
    QSqlQuery insert(db);
    if (!Sql::prepare(insert, kInsertEntry))
        return fail(transaction, insert.lastError());
    QList<qint32> created;
    for (const Template& t : templates) {
        const GroupEntryText note = SplitGroupEntryText(t.text + noteStamp);
        // The values must stay in the column order of kInsertEntry, as they are bound by position:
        // 19 values for 19 placeholders.
        const QVariantList values{guest.guestId,
                                  guest.firstName,
                                  guest.lastName,
                                  guest.profileId,
                                  groupId,
                                  kFalse,
                                  t.entryType,
                                  t.referDate,
                                  t.referTime,
                                  guest.arrivalDate,
                                  stamp.name,
                                  stamp.initials,
                                  day,
                                  time,
                                  int(GetLogTypeRestricted(t.entryType)),
                                  kFalse,
                                  kFalse,
                                  kFalse,
                                  note.noteField};
        for (qsizetype i = 0; i < values.size(); ++i)
            insert.bindValue(static_cast<int>(i), Sql::bindable(values.at(i)));
        if (!Sql::runPrepared(insert))
            return fail(transaction, insert.lastError());
        if (!insert.next())
            return fail(transaction, QSqlError(QString(), QStringLiteral("The new entry's id was not returned."),
                                  QSqlError::StatementError));
        const qint32 logId = insert.value(0).toInt();
        // Releases the returned row so the same prepared statement can run for the next template;
        // the id has to be read before this.
        insert.finish();
        QSqlError error;
        // What does not fit the note field is stored under the new entry's id, within the same
        // transaction.
        if (!note.rest.isEmpty() && !InsertLogText(transaction, LogSource::Current, logId, note.rest, &error))
            return fail(transaction, error);
        created << logId;
    }

    QSqlError error;
    // Indexed once all rows exist and still before the commit, so a failure here takes the entries
    // back as well.
    if (!IndexLogbookEntries(transaction, ElementEntries::Live, created, &error))
        return fail(transaction, error);
    // Without this row a later call would create the entries again. It shares the transaction, so
    // a failed run leaves no link and can be repeated.
    if (!Sql::exec(db, kInsertLink, {guest.profileId, groupId, day}, &error))
        return fail(transaction, error);
    if (!transaction.commit())
        return fail(transaction, db.lastError().isValid() ? db.lastError() : transactionError());
    return {GroupLogOutcome::Created, static_cast<int>(templates.size()), day};
}

// No value means the read failed and the desk has been told; an empty list means the profile has
// no links. The newest link comes first.
std::optional<QList<ProfileGroupLink>> ReadProfileGroupLinks(qint32 profileId)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectLinks, {profileId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileGL"), kModule,
                                   query.lastError().text());
        return std::nullopt;
    }
    QList<ProfileGroupLink> links;
    while (query.next())
        links.append({query.value(0).toInt(), text(query.value(1)), text(query.value(2))});
    return links;
}
