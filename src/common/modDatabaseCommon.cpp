/*
 * Reads small lists and single values for several windows and writes a few rows, reporting
 * failures in a message box. The reads share one path: PrivateQuery opens a connection and runs
 * the statement, the function takes rows from it or a lone value through single, and a failure on
 * the way is kept in the object until the function hands it to report. Because a failure can also
 * arise while a row is being read, failed() has to be tested after the columns are read and before
 * the element is stored.
 */
#include "modDatabaseCommon.h"

#include "Clock.h"
#include "SqlText.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/ProgramState.h>

#include <QLocale>
#include <QSqlQuery>
#include <QTime>

#include <limits>

namespace {

const QString kOwner = QStringLiteral("Module modDatabaseCommon");

// Columns are read by position in these statements, so a change to a column list must be matched
// by the numbers passed to text, number, flag and optionalText.
const QString kSelectConcierges = QStringLiteral("SELECT ConciergeID, UserProfile, Initials, Zedodidur, MessageGroup, "
                                                 "Status, Authorized FROM Zedodidur ORDER BY Zedodidur");
const QString kSelectGroups = QStringLiteral("SELECT GroupID, GroupName FROM GroupName ORDER BY GroupName");
const QString kSelectBackPanel = QStringLiteral("SELECT DesignID, SequenceNo, LabelText, EncryptThis, MVCILocked, "
                                                "Contact2DE FROM DEDesign WHERE LogTypeID = ? ORDER BY SequenceNo");
const QString kSelectCategories = QStringLiteral("SELECT LogTypeID, LogType FROM LogType ORDER BY LogTypeID");
const QString kSelectProfileTypes = QStringLiteral("SELECT OtherID, OtherType, OtherValue, OtherValue1, OtherValue2 "
                                                   "FROM Other WHERE OtherType = ? ORDER BY OtherValue");
const QString kSelectAbbreviations = QStringLiteral("SELECT OtherValue1 FROM Other WHERE OtherType = ?");
const QString kSelectMapName = QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = 'MapName'");
const QString kSelectSpaId =
    QStringLiteral("SELECT ExternalProfileID FROM HtngProfileMapper WHERE InternalProfileID = ?");
const QString kSelectReadOnly = QStringLiteral("SELECT ReadOnly FROM LogType WHERE LogTypeID = ?");
const QString kSelectConciergeName = QStringLiteral("SELECT Zedodidur FROM Zedodidur WHERE ConciergeID = ?");
// The order fixes which row SetValueString updates when a name occurs more than once: the one with
// the lowest id.
const QString kSelectStringId =
    QStringLiteral("SELECT GlobalStringID FROM GlobalString WHERE StringName = ? ORDER BY GlobalStringID");
const QString kInsertString = QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, ?)");
const QString kUpdateString = QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE GlobalStringID = ?");
const QString kInsertProfileGL =
    QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID, CreationDate) VALUES (?, ?, ?)");

// The runtime's numbers for the failures these lookups report themselves.
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;
constexpr int kInvalidUseOfNull = 94;

struct Failure
{
    int number = 0;
    QString description;
};

Failure fromSql(const QSqlError& error)
{
    return {Db::errorNumber(error), error.text()};
}

// Chooses the Prompt box for a failure: GetCapTableValue uses OneLine, the functions that fill
// arrays use Procedure and the others use OccurredAt.
enum class Box { OccurredAt, Procedure, OneLine };

void report(Box box, const Failure& failure, const QString& procedure, const QString& owner = kOwner)
{
    switch (box) {
    case Box::OccurredAt:
        Prompt::errorBoxOccurredAt(failure.number, procedure, owner, failure.description);
        break;
    case Box::Procedure:
        Prompt::errorBoxProcedure(failure.number, failure.description, procedure, owner);
        break;
    case Box::OneLine:
        Prompt::errorBoxInProcedure(failure.number, failure.description, procedure, owner);
        break;
    }
}

// Runs one statement on a connection of its own; the rows are read before it closes.
class PrivateQuery
{
public:
    PrivateQuery(const QString& sql, const QVariantList& params) : m_connection(gConnectString)
    {
        if (!m_connection.isOpen()) {
            m_failure = Failure{Db::kProviderError, m_connection.error()};
            return;
        }
        m_query = Sql::run(m_connection.db(), sql, params);
        if (m_query.lastError().isValid())
            m_failure = fromSql(m_query.lastError());
    }

    bool failed() const { return m_failure.has_value(); }
    const Failure& failure() const { return *m_failure; }
    QSqlQuery& query() { return m_query; }

    // Columns that must hold a value: a Null is the runtime's "Invalid use of Null".
    QString text(int column) { return required(column).toString(); }
    qint32 number(int column) { return required(column).toInt(); }
    bool flag(int column) { return required(column).toInt() != 0; }
    // Columns that may be Null, read as empty.
    QString optionalText(int column) const { return m_query.value(column).toString(); }

    // A failure met while reading the rows (a Null or too many rows).
    void fail(int number, const QString& description) { m_failure = Failure{number, description}; }

private:
    // Returns the value even when it is Null, so the caller gets an empty text, 0 or false and
    // must test failed() before using the row. The first failure is kept: Nulls in two columns
    // lead to one report.
    QVariant required(int column)
    {
        const QVariant value = m_query.value(column);
        if (Sql::isNull(value) && !m_failure)
            fail(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        return value;
    }

    // Members are destroyed in reverse order, so the query goes before the connection it reads
    // from; keep it declared after.
    Db::ScopedConnection m_connection;
    QSqlQuery m_query;
    std::optional<Failure> m_failure;
};

// A single optional value: nothing when no row or Null.
std::optional<QVariant> single(PrivateQuery& lookup)
{
    // A failed lookup gives nothing too, so callers test failed() to tell it from a missing row or
    // a Null. The value is read directly, not through text or number, since a Null here is an
    // ordinary outcome and no failure.
    if (lookup.failed() || !lookup.query().next())
        return std::nullopt;
    const QVariant value = lookup.query().value(0);
    if (Sql::isNull(value))
        return std::nullopt;
    return value;
}

// The element of the next row: the first row fills the reset element, later rows add one.
template <typename Item> Item& nextElement(QList<Item>& items, qint16 filled, bool reset)
{
    // With reset the list must already hold one element, which the callers put there. Three rows
    // thus give that first element and two appended ones, not a blank one followed by three.
    if (reset && filled == 0)
        return items.first();
    items.append(Item{});
    return items.last();
}

bool overflows(PrivateQuery& lookup, qint16 filled)
{
    // The count is a qint16, whose maximum is 32767. The test runs once a further row has been
    // fetched, so exactly 32767 rows still pass and row 32768 is reported as an overflow.
    if (filled < std::numeric_limits<qint16>::max())
        return false;
    lookup.fail(kOverflow, QStringLiteral("Overflow"));
    return true;
}

struct CapLookup
{
    QString table;
    QString keyColumn;
    QStringList columns;
};

// The tables, keys and columns that windows read through GetCapTableValue.
const QList<CapLookup>& capLookups()
{
    static const QList<CapLookup> lookups = {
        {QStringLiteral("Zedodidur"),
         QStringLiteral("ConciergeID"),
         {QStringLiteral("EmailAddress"), QStringLiteral("Telephone"), QStringLiteral("Zedodidur")}},
        {QStringLiteral("DEDesign"), QStringLiteral("DesignID"), {QStringLiteral("LabelText")}},
    };
    return lookups;
}

// Table and column names cannot be bound as parameters, so the statement is built from the list's
// own spelling, never from the caller's text. Asking for zedodidur, conciergeid and telephone
// gives SELECT Telephone FROM Zedodidur WHERE ConciergeID = ?. A new combination has to be added
// to capLookups first.
std::optional<QString> capStatement(const QString& table, const QString& keyColumn, const QString& column)
{
    for (const CapLookup& lookup : capLookups()) {
        if (lookup.table.compare(table, Qt::CaseInsensitive) != 0 ||
            lookup.keyColumn.compare(keyColumn, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& known : lookup.columns) {
            if (known.compare(column, Qt::CaseInsensitive) == 0)
                return QStringLiteral("SELECT ") + known + QStringLiteral(" FROM ") + lookup.table +
                       QStringLiteral(" WHERE ") + lookup.keyColumn + QStringLiteral(" = ?");
        }
    }
    return std::nullopt;
}

} // namespace

QString GetCapTableValue(const QString& table, const QString& keyColumn, const QString& keyValue, int keySize,
                         const QString& keyType, const QString& column)
{
    const auto sql = capStatement(table, keyColumn, column);
    // An unlisted table, key or column ends here with an empty text and no message box.
    if (!sql)
        return QString();
    QVariant key;
    if (keyType.compare(QLatin1String("string"), Qt::CaseInsensitive) == 0) {
        // keySize limits text keys only: with 4, ABCDEF is looked up as ABCD.
        key = keyValue.left(keySize);
    } else {
        if (!Vb::IsNumeric(keyValue)) {
            report(Box::OneLine, {kTypeMismatch, QStringLiteral("Type mismatch")}, QStringLiteral("GetCapTableValue"));
            return QString();
        }
        key = qint32(Vb::toNumber(keyValue));
    }
    PrivateQuery lookup(*sql, {key});
    const auto value = single(lookup);
    if (lookup.failed()) {
        report(Box::OneLine, lookup.failure(), QStringLiteral("GetCapTableValue"));
        return QString();
    }
    return value ? value->toString() : QString();
}

qint16 GetConcierges(QList<ConciergeItem>& items)
{
    // The list holds one blank element even when no row is found or the query fails, so callers
    // must go by the returned count, not by the list's size.
    items = {ConciergeItem{}};
    PrivateQuery lookup(kSelectConcierges, {});
    qint16 filled = 0;
    while (!lookup.failed() && lookup.query().next()) {
        const QString name = lookup.text(3);
        // The built-in support accounts are nobody's colleagues.
        if (name.toUpper() == QLatin1String("SUPPORT PROFILE") || name.toUpper() == QLatin1String("TOLVANE SUPPORT"))
            continue;
        if (overflows(lookup, filled))
            break;
        ConciergeItem item;
        item.ConciergeID = lookup.number(0);
        item.UserProfile = lookup.text(1);
        item.Initials = lookup.text(2);
        item.Zedodidur = name;
        item.MessageGroup = lookup.optionalText(4);
        item.Status = lookup.text(5);
        item.Authorized = lookup.flag(6);
        // A Null in a required column stops the reading here, before the half-read item is stored;
        // MessageGroup alone may be Null.
        if (lookup.failed())
            break;
        nextElement(items, filled, true) = item;
        ++filled;
    }
    if (lookup.failed()) {
        report(Box::Procedure, lookup.failure(), QStringLiteral("GetConcierges"));
        // Rows stored before the failure are still in the list, but the count of 0 leaves them
        // out.
        return 0;
    }
    return filled;
}

qint16 GetGroups(QList<GroupItem>& items, bool namesOnly)
{
    Q_UNUSED(namesOnly) // every caller wants the names only
    items = {GroupItem{}};
    PrivateQuery lookup(kSelectGroups, {});
    qint16 filled = 0;
    // The order of the tests matters: no row is fetched after a failure, and the limit is tested
    // only once a further row is there.
    while (!lookup.failed() && lookup.query().next() && !overflows(lookup, filled)) {
        GroupItem item{lookup.number(0), lookup.text(1)};
        if (lookup.failed())
            break;
        nextElement(items, filled, true) = item;
        ++filled;
    }
    if (lookup.failed()) {
        report(Box::Procedure, lookup.failure(), QStringLiteral("GetGroups"));
        return 0;
    }
    return filled;
}

qint16 GetLogbookBackPanelItems(qint32 logTypeId, QList<BackPanelItem>& items)
{
    PrivateQuery lookup(kSelectBackPanel, {logTypeId});
    qint16 filled = 0;
    while (!lookup.failed() && lookup.query().next() && !overflows(lookup, filled)) {
        BackPanelItem item;
        item.DesignID = lookup.number(0);
        item.LogTypeID = logTypeId;
        item.SequenceNo = lookup.number(1);
        // Trimmed first, so that a colon followed by blanks still counts as the last character.
        // One colon is removed at most: Room:: becomes Room:.
        item.LabelText = TrimBlanks(lookup.text(2));
        if (item.LabelText.endsWith(QLatin1Char(':')))
            item.LabelText.chop(1);
        item.EncryptThis = lookup.flag(3);
        item.MVCILocked = lookup.flag(4);
        item.Contact2DE = lookup.number(5);
        if (lookup.failed())
            break;
        // The caller's array is replaced from the first row on.
        if (filled == 0)
            items.clear();
        items.append(item);
        ++filled;
    }
    if (lookup.failed())
        report(Box::Procedure, lookup.failure(), QStringLiteral("GetLogbookBackPanelItems"));
    // After a failure this is still the number of rows stored, where the fillers that reset their
    // array return 0.
    return filled;
}

// Gives no count back. With no rows the list keeps what it held before the call, so a caller that
// wants to see an empty result has to clear it first.
void GetLogbookCategories(QList<LogbookCategory>& items)
{
    PrivateQuery lookup(kSelectCategories, {});
    qint16 filled = 0;
    while (!lookup.failed() && lookup.query().next() && !overflows(lookup, filled)) {
        LogbookCategory item{lookup.number(0), lookup.text(1)};
        if (lookup.failed())
            break;
        if (filled == 0)
            items.clear();
        items.append(item);
        ++filled;
    }
    if (lookup.failed())
        report(Box::Procedure, lookup.failure(), QStringLiteral("GetLogbookCategories"));
}

qint16 GetProfileTypes(const QString& otherType, QList<ProfileTypeItem>& items)
{
    items = {ProfileTypeItem{}};
    PrivateQuery lookup(kSelectProfileTypes, {otherType});
    qint16 filled = 0;
    while (!lookup.failed() && lookup.query().next() && !overflows(lookup, filled)) {
        ProfileTypeItem item;
        item.OtherID = lookup.number(0);
        item.OtherType = otherType;
        item.OtherValue = lookup.text(2);
        item.OtherValue1 = lookup.optionalText(3);
        item.OtherValue2 = lookup.optionalText(4);
        if (lookup.failed())
            break;
        nextElement(items, filled, true) = item;
        ++filled;
    }
    if (lookup.failed()) {
        report(Box::Procedure, lookup.failure(), QStringLiteral("GetProfileTypes"));
        return 0;
    }
    return filled;
}

QString GetMapName()
{
    PrivateQuery lookup(kSelectMapName, {});
    const auto value = single(lookup);
    if (lookup.failed()) {
        report(Box::OccurredAt, lookup.failure(), QStringLiteral("GetMapName"));
        return QString();
    }
    return value ? TrimBlanks(value->toString()) : QString();
}

QString GetProfileTypeAbbreviations(const QString& otherType)
{
    PrivateQuery lookup(kSelectAbbreviations, {otherType});
    QStringList abbreviations;
    while (!lookup.failed() && lookup.query().next()) {
        // Blank and Null values are skipped and the others are joined as stored: A, a Null and B
        // give A:B.
        const QString value = lookup.optionalText(0);
        if (!TrimBlanks(value).isEmpty())
            abbreviations << value;
    }
    if (lookup.failed()) {
        report(Box::OccurredAt, lookup.failure(), QStringLiteral("GetProfileTypeAbbreviations"));
        return QString();
    }
    return abbreviations.join(QLatin1Char(':'));
}

qint32 GetSpaSoftProfileID(qint32 profileId)
{
    PrivateQuery lookup(kSelectSpaId, {profileId});
    const auto value = single(lookup);
    if (lookup.failed()) {
        report(Box::OccurredAt, lookup.failure(), QStringLiteral("GetSpaSoftProfileID"));
        return 0;
    }
    // 0 stands for no mapping, for a Null and, after the message box, for a failed lookup.
    return value ? value->toInt() : 0;
}

bool IsLogTypeReadOnly(qint32 logTypeId)
{
    PrivateQuery lookup(kSelectReadOnly, {logTypeId});
    const auto value = single(lookup);
    if (lookup.failed()) {
        report(Box::OccurredAt, lookup.failure(), QStringLiteral("IsLogTypeReadOnly"));
        return false;
    }
    // An unknown log type and a Null both read as not read-only.
    return value && value->toInt() != 0;
}

QString GetConciergeNameFromID(qint32 conciergeId)
{
    PrivateQuery lookup(kSelectConciergeName, {conciergeId});
    const auto value = single(lookup);
    if (lookup.failed()) {
        report(Box::OccurredAt, lookup.failure(), QStringLiteral("GetConciergeNameFromID"));
        return QString();
    }
    return value ? value->toString() : QString();
}

QString ConvertTimeStringToDate(const QString& timeText)
{
    // The text has to be exactly eight characters long, so 9:30 PM without the leading zero gives
    // an empty result.
    if (timeText.size() != 8)
        return QString();
    const QString time = timeText.left(5) + QStringLiteral(":00 ") + timeText.right(2);
    // Parsed with the English locale, so AM and PM are recognised whatever the system language is.
    if (!QLocale(QLocale::English).toTime(time, QStringLiteral("hh:mm:ss AP")).isValid())
        return QString();
    return Vb::shortDate(Clock::today()) + QLatin1Char(' ') + time;
}

bool SetValueString(const QString& stringName, const QString& stringValue)
{
    Db::ScopedConnection connection(gConnectString);
    Failure failure{Db::kProviderError, connection.error()};
    if (connection.isOpen()) {
        // Looked up and written under one lock, so two workstations setting a new name at once
        // add one row (the unique index on the name stands behind it).
        Transaction transaction(connection.db(), QStringLiteral("GlobalString"));
        QSqlError error;
        bool ok = transaction.isActive();
        if (ok) {
            // The lookup's error is tested before id, so a failed lookup leads to neither write.
            // An id means the row exists and is updated, none means the name is new and is
            // inserted. The update binds the value first, the insert the name first.
            const auto id = Sql::scalar(connection.db(), kSelectStringId, {stringName}, &error);
            ok =
                !error.isValid() && (id ? Sql::exec(connection.db(), kUpdateString, {stringValue, *id}, &error)
                                        : Sql::exec(connection.db(), kInsertString, {stringName, stringValue}, &error));
        }
        if (ok && transaction.commit())
            return true;
        // error stays unset when the transaction did not start or the commit failed; the
        // connection's last error then describes the failure.
        failure = fromSql(error.isValid() ? error : connection.db().lastError());
    }
    report(Box::OccurredAt, failure, QStringLiteral("SetValueString"));
    return false;
}

bool InsertProfileGL(qint32 profileId, qint32 groupId, const QString& creationDate)
{
    QSqlError error;
    // Runs on Db::main(), unlike the other functions here, so it takes part in a transaction the
    // caller has open on that connection.
    if (Sql::exec(Db::main(), kInsertProfileGL, {profileId, groupId, creationDate}, &error))
        return true;
    report(Box::OccurredAt, fromSql(error), QStringLiteral("InsertProfileGL"), QStringLiteral("Module modWhereDB"));
    return false;
}
