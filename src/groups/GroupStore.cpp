#include "GroupStore.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kInsert = QStringLiteral("INSERT INTO GroupName (GroupName, Attendees, ArrivalDate, DepartureDate, "
                                       "GroupMgr, SalesMgr, MeetingPlanner, GroupContact, Notes) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING GroupID");
const QString kUpdate = QStringLiteral("UPDATE GroupName SET GroupName = ?, Attendees = ?, ArrivalDate = ?, "
                                       "DepartureDate = ?, GroupMgr = ?, SalesMgr = ?, MeetingPlanner = ?, "
                                       "GroupContact = ?, Notes = ?, RowVersion = RowVersion + 1 WHERE GroupID = ? "
                                       "AND RowVersion = ?");
const QString kStored = QStringLiteral("SELECT 1 FROM GroupName WHERE GroupID = ?");

// What hangs on one group, in the order it is taken away.
const QStringList kDeleteOne = {
    QStringLiteral("DELETE FROM GroupName WHERE GroupID = ?"),
    QStringLiteral("DELETE FROM GroupLog WHERE GroupID = ?"),
    QStringLiteral("DELETE FROM ProfileGL WHERE GroupID = ?"),
    QStringLiteral("UPDATE Logbook SET GroupID = 0, RowVersion = RowVersion + 1 WHERE GroupID = ?"),
};

// The departed groups, and what hangs on each of them in the order it is taken away; the
// group row goes last, as it names the others.
const QString kSelectDeparted =
    QStringLiteral("SELECT GroupID FROM GroupName WHERE DepartureDate < ? ORDER BY GroupID");
const QStringList kDeleteDeparted = {
    QStringLiteral("DELETE FROM GroupLog WHERE GroupID = ?"),
    QStringLiteral("DELETE FROM GroupSchedule WHERE GroupID = ?"),
    QStringLiteral("DELETE FROM ProfileGL WHERE GroupID = ?"),
    QStringLiteral("UPDATE Profile SET GroupID = 0, RowVersion = RowVersion + 1 WHERE GroupID = ?"),
    QStringLiteral("UPDATE Logbook SET GroupID = 0, RowVersion = RowVersion + 1 WHERE GroupID = ?"),
    QStringLiteral("DELETE FROM GroupName WHERE GroupID = ?"),
};
// Two workstations clearing out departed groups take turns.
const QString kGroupsLock = QStringLiteral("GroupName");

const QString kColumns =
    QStringLiteral("SELECT GroupName, Attendees, ArrivalDate, DepartureDate, GroupContact, "
                   "GroupMgr, Notes, GroupID, SalesMgr, MeetingPlanner, RowVersion FROM GroupName");
// The id ends the order, so a list read again (its first screen, then whole) reads the same.
const QString kSelectAll = kColumns + QStringLiteral(" ORDER BY GroupName, GroupID");
const QString kSelectInHouse =
    kColumns + QStringLiteral(" WHERE DepartureDate >= ? AND ArrivalDate <= ? ORDER BY GroupName, GroupID");
const QString kSelectOne = kColumns + QStringLiteral(" WHERE GroupID = ?");

void showFailure(const QString& procedure, const QSqlError& error)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
}

QVariantList values(const GroupRecord& group)
{
    return {group.groupName, group.attendees, Vb::dbDate(group.arrivalDate), Vb::dbDate(group.departureDate),
            group.groupMgr,  group.salesMgr,  group.meetingPlanner,          group.groupContact,
            group.notes};
}

QString text(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return Sql::isNull(value) ? QString() : value.toString();
}

QString shortDateOf(const QSqlQuery& query, int column)
{
    return Vb::Format(text(query, column), QStringLiteral("Short Date"));
}

// The cells of the list row the query is on.
QStringList listRow(const QSqlQuery& query)
{
    QStringList cells(GroupListColumn::Count);
    cells[GroupListColumn::Name] = text(query, 0);
    cells[GroupListColumn::Attendees] = text(query, 1);
    cells[GroupListColumn::Arrival] = shortDateOf(query, 2);
    cells[GroupListColumn::Departure] = shortDateOf(query, 3);
    cells[GroupListColumn::Contact] = text(query, 4);
    cells[GroupListColumn::GroupMgr] = text(query, 5);
    cells[GroupListColumn::Notes] = text(query, 6);
    cells[GroupListColumn::GroupId] = text(query, 7);
    cells[GroupListColumn::SalesMgr] = text(query, 8);
    cells[GroupListColumn::MeetingPlanner] = text(query, 9);
    cells[GroupListColumn::RowVersion] = text(query, 10);
    return cells;
}

} // namespace

std::optional<qint32> InsertGroup(const GroupRecord& group)
{
    QSqlError error;
    const auto id = Sql::insertId(Db::main(), kInsert, values(group), &error);
    if (!id) {
        showFailure(QStringLiteral("InsertGroup"), error);
        return std::nullopt;
    }
    return static_cast<qint32>(*id);
}

bool UpdateGroup(const GroupRecord& group, QSqlError* failure)
{
    QVariantList params = values(group);
    params << group.groupId << group.rowVersion;
    QSqlError error;
    const RowVersion::Write written = RowVersion::update(Db::main(), kUpdate, params, kStored, group.groupId, &error);
    // A group another workstation deleted meanwhile is not reported as saved.
    if (written == RowVersion::Write::Gone)
        error = QSqlError(QString(), QStringLiteral("The group no longer exists."), QSqlError::TransactionError);
    if (failure)
        *failure = error;
    if (written == RowVersion::Write::Saved)
        return true;
    if (!RecordChanged(error))
        showFailure(QStringLiteral("UpdateGroup"), error);
    return false;
}

std::optional<QSqlError> DeleteGroup(qint32 groupId)
{
    Transaction change(Db::main());
    if (!change.isActive())
        return Db::main().lastError();
    QSqlError error;
    for (const QString& statement : kDeleteOne) {
        if (!Sql::exec(Db::main(), statement, {groupId}, &error))
            return error;
    }
    if (!change.commit())
        return Db::main().lastError();
    return std::nullopt;
}

bool DeleteGroups(const QDate& today)
{
    QSqlError error;
    {
        Transaction change(Db::main(), kGroupsLock);
        bool done = change.isActive();
        // The groups are chosen once and held, so a group another workstation adds meanwhile is
        // neither half deleted nor left with rows of a group that is gone.
        QList<qint32> departed;
        if (done) {
            QSqlQuery query =
                Sql::run(Db::main(), kSelectDeparted + Dialect::of(Db::main()).forUpdate(), {Vb::dbDate(today)});
            while (query.next())
                departed << query.value(0).toInt();
            error = query.lastError();
            done = !error.isValid();
        }
        for (const qint32 groupId : std::as_const(departed)) {
            for (const QString& statement : kDeleteDeparted)
                done = done && Sql::exec(Db::main(), statement, {groupId}, &error);
        }
        done = done && change.commit();
        if (done)
            return true;
        if (!error.isValid())
            error = Db::main().lastError();
    }
    showFailure(QStringLiteral("DeleteGroups"), error);
    return false;
}

std::optional<QList<QStringList>> GetTheGroups(bool showAll, const QString& dateText)
{
    QList<QStringList> rows;
    QSqlError error;
    if (!ReadListAtOnce(GroupListReading(showAll, dateText), 0, rows, &error)) {
        ShowGroupListError(error);
        return std::nullopt;
    }
    return rows;
}

ListReading<QStringList> GroupListReading(bool showAll, const QString& dateText)
{
    ListReading<QStringList> reading;
    reading.db = Db::main();
    const auto rowOf = [](const QSqlQuery& query) { return std::optional<QStringList>(listRow(query)); };
    if (showAll) {
        reading.read = StatementRows<QStringList>(kSelectAll, {}, rowOf);
        return reading;
    }
    const auto day = Vb::CDate(dateText.trimmed());
    reading.read = day ? StatementRows<QStringList>(kSelectInHouse, {Vb::dbDate(*day), Vb::dbDate(*day)}, rowOf)
                       : NoRows<QStringList>();
    return reading;
}

void ShowGroupListError(const QSqlError& error)
{
    showFailure(QStringLiteral("GetTheGroups"), error);
}

std::optional<QStringList> GetGroupRow(qint32 groupId)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectOne, {groupId});
    if (query.lastError().isValid()) {
        showFailure(QStringLiteral("GetTheGroups"), query.lastError());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return listRow(query);
}
