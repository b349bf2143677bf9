/*
 * Brings a database up to the tables and columns kept in one static list. For each listed table
 * CreateFixtureTables asks the Dialect which columns exist, gathers the definitions of those
 * missing, and runs either one CREATE TABLE or one ALTER TABLE per missing column. Columns are
 * matched by name alone, so a present column of another type stays as it is.
 */
#include "FixtureTables.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QStringList>

namespace {

enum class Kind { Text, Integer };

struct Col
{
    const char* name;
    Kind kind;
};

struct FixtureTable
{
    const char* name;
    QList<Col> columns;
};

// Built on the first call and shared afterwards; the entries point at string literals, which
// outlive every use.
const QList<FixtureTable>& fixtureTables()
{
    static const QList<FixtureTable> tables = {
        {"Contact", {{"DocumentLink", Kind::Text}}},
        {"DayNotes", {{"DiaryGroup", Kind::Text}}},
        {"DEDesign", {{"DesignID", Kind::Integer}, {"LogTypeID", Kind::Integer}, {"SequenceNo", Kind::Integer},
                      {"LabelText", Kind::Text}, {"EncryptThis", Kind::Integer}, {"MVCILocked", Kind::Integer},
                      {"Contact2DE", Kind::Integer}}},
        {"GroupName", {{"GroupID", Kind::Integer}, {"GroupName", Kind::Text}, {"GroupMgr", Kind::Text}, {"SalesMgr", Kind::Text}}},
        {"GroupSchedule", {{"Venue", Kind::Text}}},
        {"HtngProfileMapper", {{"InternalProfileID", Kind::Integer}, {"ExternalProfileID", Kind::Integer}}},
        {"IFTranslate", {{"TypeOfInterface", Kind::Text}}},
        {"Logbook", {{"Notified", Kind::Text}}},
        {"LogType", {{"LogTypeID", Kind::Integer}, {"LogType", Kind::Text}, {"ReadOnly", Kind::Integer}}},
        {"Profile", {{"ProfileType", Kind::Text}, {"Salutation", Kind::Text}}},
        {"ProfileCC", {{"CreditCardType", Kind::Text}}},
        {"ProfileCH", {{"ContactType", Kind::Text}, {"ContactResult", Kind::Text}}},
        {"ResType", {{"Category", Kind::Text}}},
        {"Stuff", {{"Category", Kind::Text}}},
        {"TaskMaster", {{"Category", Kind::Text}}},
        {"Zedodidur", {{"ConciergeID", Kind::Integer}, {"UserProfile", Kind::Text}, {"Initials", Kind::Text},
                       {"Zedodidur", Kind::Text}, {"MessageGroup", Kind::Text}, {"Status", Kind::Text},
                       {"Authorized", Kind::Integer}, {"EmailAddress", Kind::Text}, {"Telephone", Kind::Text}}},
    };
    return tables;
}

} // namespace

bool CreateFixtureTables(const QSqlDatabase& db)
{
    const Dialect dialect = Dialect::of(db);
    for (const FixtureTable& table : fixtureTables()) {
        const QString name = QLatin1String(table.name);
        // An empty answer is taken further down to mean that the table does not exist yet.
        const QStringList existing = dialect.columnNames(db, name);
        QStringList wanted;
        for (const Col& column : table.columns) {
            const QString columnName = QLatin1String(column.name);
            // A column stored as "designid" counts as DesignID and is not added a second time.
            if (existing.contains(columnName, Qt::CaseInsensitive))
                continue;
            // Name and type together form a definition that fits both statements below.
            wanted << columnName + QLatin1Char(' ') + (column.kind == Kind::Text ? dialect.textType() : dialect.integerType());
        }
        if (wanted.isEmpty())
            continue;
        // Nothing exists, so wanted holds the full column list: Logbook is created with its single
        // column Notified.
        if (existing.isEmpty()) {
            if (!Sql::exec(db, QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") + wanted.join(QStringLiteral(", ")) + QLatin1Char(')')))
                return false;
            continue;
        }
        // The first failure ends the whole call; columns and tables added before it are not undone
        // here.
        for (const QString& column : wanted) {
            if (!Sql::exec(db, QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD COLUMN ") + column))
                return false;
        }
    }
    return true;
}
