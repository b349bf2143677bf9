#include "ItineraryQueries.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kEntryColumns =
    QStringLiteral("SELECT ReferDate, ReferTime, EntryType, ArrivalDate, FirstName, LastName, LogID, NoteField, "
                   "ProfileID, RoomNumber, ContactID, Cancelled, Pending, Complete FROM Logbook WHERE ");
const QString kEntryOrder = QStringLiteral(" AND Cancelled = ? ORDER BY ReferDate, ReferTime, EntryType, LogID");

const QString kByName = kEntryColumns + QStringLiteral("LastName = ? AND FirstName = ?") + kEntryOrder;
const QString kByNameAndArrival =
    kEntryColumns + QStringLiteral("ArrivalDate = ? AND LastName = ? AND FirstName = ?") + kEntryOrder;
const QString kByGuestId = kEntryColumns + QStringLiteral("GuestID = ?") + kEntryOrder;
// A member of a group is a name and a profile: two guests of one name stay apart, and the
// entries of a name with no profile make a member of their own.
const QString kByGroupMember = kEntryColumns +
                               QStringLiteral("LastName = ? AND FirstName = ? AND GroupID = ? AND "
                                              "COALESCE(ProfileID, 0) = ?") +
                               kEntryOrder;
const QString kGroupMembers =
    QStringLiteral("SELECT DISTINCT FirstName, LastName, COALESCE(ProfileID, 0) AS Profile FROM Logbook "
                   "WHERE GroupID = ? ORDER BY LastName, FirstName, Profile");
const QString kNamesByArrival = QStringLiteral(
    "SELECT DISTINCT LastName, FirstName FROM Logbook WHERE ArrivalDate = ? ORDER BY LastName, FirstName");
const QString kCategories = QStringLiteral("SELECT LogType, DNPItinerary FROM LogType ORDER BY LogTypeID");

struct Failure
{
    int number = 0;
    QString description;
};

Failure failureOf(const QSqlError& error)
{
    return {Db::errorNumber(error), error.text()};
}

// The category test of one list: the categories that may appear, read once. A category
// without a LogType row is not among them.
class CategoryTest
{
public:
    bool load(const QSqlDatabase& db, Failure& failure)
    {
        QSqlQuery query = Sql::run(db, kCategories);
        if (query.lastError().isValid()) {
            failure = failureOf(query.lastError());
            return false;
        }
        while (query.next()) {
            const QString key = query.value(0).toString().trimmed().toCaseFolded();
            // The first row of a name decides, as a lookup by name finds it first.
            if (!m_printable.contains(key))
                m_printable.insert(key, !query.value(1).toBool());
        }
        return true;
    }
    bool PrintOnIntinerary(const QString& category) const
    {
        return m_printable.value(category.trimmed().toCaseFolded(), false);
    }

private:
    QHash<QString, bool> m_printable;
};

// The status colours of one list, read once.
struct StatusColors
{
    qint32 pending = 0;
    qint32 complete = 0;
    qint32 incomplete = 0;
    qint32 cancel = 0;

    // The number the option's first ten characters begin with, as Val reads it.
    static qint32 option(const QString& name)
    {
        const QString text = GetStringValue(name).left(10).trimmed();
        qsizetype end = 0;
        while (end < text.size() && (text.at(end).isDigit() || (end == 0 && text.at(end) == u'-')))
            ++end;
        return text.left(end).toInt();
    }
    static StatusColors load()
    {
        return {option(QStringLiteral("ColorPending")), option(QStringLiteral("ColorComplete")),
                option(QStringLiteral("ColorIncomplete")), option(QStringLiteral("ColorCancel"))};
    }
    qint32 of(bool isCancelled, bool isPending, bool isComplete) const
    {
        if (isCancelled)
            return cancel;
        if (isPending)
            return pending;
        if (isComplete)
            return complete;
        return incomplete;
    }
};

QString text(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return Sql::isNull(value) ? QString() : value.toString();
}

ItineraryEntryRow readEntry(const QSqlQuery& query)
{
    ItineraryEntryRow row;
    row.referDate = Vb::Format(text(query, 0), QStringLiteral("Short Date"));
    row.referTime = text(query, 1);
    row.category = text(query, 2);
    row.arrivalDate = Vb::Format(text(query, 3), QStringLiteral("Short Date"));
    row.firstName = text(query, 4);
    row.lastName = text(query, 5);
    row.logId = query.value(6).toInt();
    row.noteField = text(query, 7);
    row.profileId = query.value(8).toInt();
    row.roomNumber = text(query, 9);
    row.contactId = query.value(10).toInt();
    return row;
}

// Appends the listed entries of one statement; false with the failure when it could not be read.
bool appendEntries(const QSqlDatabase& db, const QString& sql, const QVariantList& params, const CategoryTest& test,
                   const StatusColors* colors, QList<ItineraryEntryRow>& rows, Failure& failure)
{
    QSqlQuery query = Sql::run(db, sql, params);
    if (query.lastError().isValid()) {
        failure = failureOf(query.lastError());
        return false;
    }
    while (query.next()) {
        ItineraryEntryRow row = readEntry(query);
        if (!test.PrintOnIntinerary(row.category))
            continue;
        if (colors)
            row.statusColor = colors->of(query.value(11).toBool(), query.value(12).toBool(), query.value(13).toBool());
        rows << row;
    }
    if (query.lastError().isValid()) {
        failure = failureOf(query.lastError());
        return false;
    }
    return true;
}

QList<ItineraryEntryRow> guestEntries(const QString& procedure, const QString& sql, const QVariantList& params)
{
    const QSqlDatabase db = Db::main();
    QList<ItineraryEntryRow> rows;
    Failure failure;
    CategoryTest test;
    const StatusColors colors = StatusColors::load();
    if (!test.load(db, failure) || !appendEntries(db, sql, params + QVariantList{false}, test, &colors, rows, failure))
        Prompt::errorBoxOccurredAt(failure.number, procedure, kModule, failure.description);
    return rows;
}

std::optional<GuestNameRow> nameRow(const QSqlQuery& query)
{
    GuestNameRow row;
    row.lastName = text(query, 0);
    row.firstName = text(query, 1);
    row.displayName = ItineraryProperCase(row.lastName + QStringLiteral(", ") + row.firstName);
    return row;
}

QList<GuestNameRow> nameRows(const ListReading<GuestNameRow>& reading)
{
    QList<GuestNameRow> rows;
    // A list cut short by a failure counts as no list.
    if (!ReadListAtOnce(reading, 0, rows, nullptr))
        rows.clear();
    return rows;
}

} // namespace

QStringList ItineraryEntryCells(const ItineraryEntryRow& row, ItineraryGrid grid)
{
    QStringList cells{row.referDate,
                      row.referTime,
                      row.category,
                      row.arrivalDate,
                      grid == ItineraryGrid::Group ? row.firstName + QLatin1Char(' ') + row.lastName : QString(),
                      QString::number(row.logId),
                      row.noteField,
                      QString::number(row.profileId),
                      row.roomNumber};
    if (grid != ItineraryGrid::GuestById)
        cells << QString::number(row.contactId);
    return cells;
}

QString ItineraryProperCase(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QList<GuestNameRow> GetGuestList(const QString& typed)
{
    return nameRows(GuestListReading(typed));
}

ListReading<GuestNameRow> GuestListReading(const QString& typed)
{
    ListReading<GuestNameRow> reading;
    reading.db = Db::main();
    const Dialect dialect = Dialect::of(reading.db);
    const QString select = QStringLiteral("SELECT DISTINCT LastName, FirstName FROM Logbook WHERE ");
    const QString order = QStringLiteral(" ORDER BY LastName, FirstName");
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (comma < 0) {
        reading.read = StatementRows<GuestNameRow>(
            select + dialect.likeSql(QStringLiteral("LastName")) + order,
            QVariantList{Dialect::likePattern(QStringLiteral("%") + typed + QStringLiteral("%"))}, &nameRow);
        return reading;
    }
    // The first-name part is everything after the comma, so "Smith,John" and "Smith, John" agree.
    const QString last = typed.left(comma).trimmed();
    const QString first = typed.mid(comma + 1).trimmed();
    reading.read =
        StatementRows<GuestNameRow>(select + dialect.likeSql(QStringLiteral("LastName")) + QStringLiteral(" AND ") +
                                        dialect.likeSql(QStringLiteral("FirstName")) + order,
                                    QVariantList{Dialect::likePattern(QStringLiteral("%") + last + QStringLiteral("%")),
                                                 Dialect::likePattern(first + QStringLiteral("%"))},
                                    &nameRow);
    return reading;
}

QList<GuestNameRow> GetGuestListA(const QDate& arrival)
{
    ListReading<GuestNameRow> reading;
    reading.db = Db::main();
    reading.read = StatementRows<GuestNameRow>(kNamesByArrival, {Vb::dbDate(arrival)}, &nameRow);
    return nameRows(reading);
}

QList<ItineraryEntryRow> GetGuestDetails(const QString& lastName, const QString& firstName)
{
    return guestEntries(QStringLiteral("GetGuestDetails"), kByName, {lastName, firstName});
}

QList<ItineraryEntryRow> GetGuestDetailsA(const QString& lastName, const QString& firstName, const QString& arrivalDate)
{
    return guestEntries(QStringLiteral("GetGuestDetailsA"), kByNameAndArrival, {arrivalDate, lastName, firstName});
}

QList<ItineraryEntryRow> GetGuestDetailsByGuestID(const QString& guestId)
{
    return guestEntries(QStringLiteral("GetGuestDetailsByGuestID"), kByGuestId, {guestId});
}

GroupItineraries GetGroupItineraries(qint32 groupId)
{
    const QSqlDatabase db = Db::main();
    GroupItineraries result;
    Failure failure;
    CategoryTest test;
    bool ok = test.load(db, failure);
    struct Member
    {
        QString lastName, firstName;
        qint32 profileId;
    };
    QList<Member> members;
    if (ok) {
        QSqlQuery query = Sql::run(db, kGroupMembers, {groupId});
        while (!query.lastError().isValid() && query.next())
            members.append({text(query, 1), text(query, 0), query.value(2).toInt()});
        if (query.lastError().isValid()) {
            ok = false;
            failure = failureOf(query.lastError());
        }
    }
    for (qsizetype i = 0; ok && i < members.size(); ++i)
        ok = appendEntries(db, kByGroupMember, {members[i].lastName, members[i].firstName, groupId, members[i].profileId, false}, test, nullptr,
                           result.rows, failure);
    if (!ok) {
        Prompt::errorBoxProcedure(failure.number, failure.description, QStringLiteral("GetGroupItineraries"), kModule);
        return {};
    }
    result.hasNames = !members.isEmpty();
    return result;
}
