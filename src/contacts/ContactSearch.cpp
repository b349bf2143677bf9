#include "ContactSearch.h"

#include <common/GridColors.h>
#include <common/SearchStatus.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QHash>
#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

// The statement is put together from these fixed pieces only; every value is bound.
const QString kSelect = QStringLiteral(
    "SELECT ContactName, NickName, Address, CrossStreets, City, KeywordSet, Proximity, Rating, ContactID, "
    "Affiliation, UpdateDate, State, PostalCode, OTRestaurantID, PublicPrivate, IsClosed, IsReserved");
const QString kFrom = QStringLiteral(" FROM Contact WHERE ");
enum Column {
    ContactName,
    NickName,
    Address,
    CrossStreets,
    City,
    KeywordSet,
    Proximity,
    Rating,
    ContactID,
    Affiliation,
    UpdateDate,
    State,
    PostalCode,
    OTRestaurantID,
    PublicPrivate,
    IsClosed,
    IsReserved
};

const qint32 kRed = 255;

// The options the rows are listed with.
OptionSet listOptions()
{
    return OptionSet{{QStringLiteral("OpenTable"), QStringLiteral("CrossStreets")}, {QStringLiteral("ColorProfile")}, {}, {}};
}

struct ListOptions
{
    bool openTable = false;
    bool crossStreets = false;
    qint32 profileColor = 0;
};

ListOptions listOptionsOf(const OptionSet& options)
{
    return {options.boolean(QStringLiteral("OpenTable")), options.boolean(QStringLiteral("CrossStreets")),
            static_cast<qint32>(options.string(QStringLiteral("ColorProfile")).left(10).trimmed().toLongLong())};
}

QString orderBy(int sortCode)
{
    // Each order ends with the id, so equal keys list the same way every time.
    switch (sortCode) {
    case 11:
        return QStringLiteral(" ORDER BY ContactName, ContactID");
    case 12:
        return QStringLiteral(" ORDER BY Proximity, ContactID");
    case 13:
        return QStringLiteral(" ORDER BY KeywordSet, ContactID");
    case 14:
        return QStringLiteral(" ORDER BY Rating DESC, ContactName, ContactID");
    case 15:
        return QStringLiteral(" ORDER BY City, ContactName, ContactID");
    case 16:
        return QStringLiteral(" ORDER BY Address, ContactName, ContactID");
    case 17:
        return QStringLiteral(" ORDER BY UpdateDate, ContactName, ContactID");
    default:
        return QStringLiteral(" ORDER BY Ranking, ContactName, ContactID");
    }
}

bool flag(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return !Sql::isNull(value) && value.toInt() != 0;
}

// Vb::Format of the update dates, once per distinct text: many contacts share a date.
class DateTexts
{
public:
    explicit DateTexts(const QString& pattern) : m_pattern(pattern) {}
    QString operator()(const QString& value)
    {
        auto it = m_done.constFind(value);
        if (it == m_done.constEnd())
            it = m_done.insert(value, Vb::Format(value, m_pattern));
        return *it;
    }

private:
    QString m_pattern;
    QHash<QString, QString> m_done;
};

} // namespace

qint32 GetContactCount()
{
    const auto count =
        Sql::scalar(Db::mainOrCommon(gCommonContacts),
                    QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Contact WHERE CommissionType = ?"),
                    {QString::number(gLanguageID)});
    return count ? count->toInt() : 0;
}

std::optional<ContactSearchStatement> ContactSearchSql(const QSqlDatabase& db, const ContactSearch& search)
{
    ContactSearchStatement statement;
    const Dialect dialect = Dialect::of(db);
    QStringList where;
    QVariantList values;
    switch (search.criterion) {
    case 10:
    case 11:
    case 12:
        if (search.text.trimmed().isEmpty())
            return std::nullopt;
        where << dialect.likeSql(search.criterion == 10   ? QStringLiteral("ContactName")
                                 : search.criterion == 11 ? QStringLiteral("NickName")
                                                          : QStringLiteral("Address"));
        // The text as typed; "%" and "_" in it stay wildcards.
        values << Dialect::likePattern(search.startsWith ? QString(search.text + QLatin1Char('%'))
                                                         : QString(QLatin1Char('%') + search.text + QLatin1Char('%')));
        break;
    case 13:
        if (search.keyword.trimmed().isEmpty())
            return std::nullopt;
        where << dialect.likeSql(QStringLiteral("KeywordSet"));
        values << Dialect::likePattern(QLatin1Char('%') + search.keyword + QLatin1Char('%'));
        break;
    case 15:
        where << QStringLiteral("OTRestaurantID > 0");
        break;
    default:
        break;
    }
    if (!search.city.isEmpty()) {
        where << (search.byArea ? QStringLiteral("DocumentLink = ?") : QStringLiteral("City = ?"));
        values << search.city;
    }
    where << QStringLiteral("CommissionType = ?");
    values << QString::number(search.languageId);
    statement.sql = kSelect;
    // Options live in the main database: read there within the list's own statement.
    if (db.connectionName() == Db::kMain) {
        statement.optionColumn = IsReserved + 1;
        statement.sql += QStringLiteral(", ") + OptionColumnsSql(db, listOptions(), statement.values);
    }
    statement.values += values;
    statement.sql += kFrom + where.join(QStringLiteral(" AND ")) + orderBy(search.sortCode);
    if (search.limit > 0)
        statement.sql += dialect.limit(search.limit);
    return statement;
}

ContactSearchResult GetTheContactsSQL(const ContactSearch& search)
{
    ContactSearchResult result;
    const std::optional<ListReading<ContactSearchRow>> reading = ContactSearchReading(search);
    if (!reading) {
        ShowContactSearchRefusal();
        result.outcome = ContactSearchResult::Outcome::Refused;
        return result;
    }
    result.column5Heading = ContactColumn5Heading(search.sortCode);
    QSqlError error;
    const std::optional<qint32> read = ReadListAtOnce(*reading, search.limit, result.rows, &error);
    if (!read) {
        ShowContactSearchError(error);
        result.outcome = ContactSearchResult::Outcome::Failed;
        result.rows.clear();
        return result;
    }
    result.selectRow = BandListRows(result.rows, ContactBandColour, kContactIdColumn, search.selectContactId);
    result.complete = search.limit <= 0 || *read < search.limit;
    if (!result.rows.isEmpty() && result.selectRow == 0)
        result.selectRow = 1;
    result.status = EntriesSelectedLine(result.rows.size());
    return result;
}

std::optional<ListReading<ContactSearchRow>> ContactSearchReading(const ContactSearch& search)
{
    const QSqlDatabase db = Db::mainOrCommon(gCommonContacts);
    ContactSearch whole = search;
    whole.limit = 0;
    const std::optional<ContactSearchStatement> statement = ContactSearchSql(db, whole);
    if (!statement)
        return std::nullopt;
    // Contacts kept in the common database: the options are read first, together, as the rows
    // come one by one (PostgreSQL's single-row mode) and another statement on the connection
    // would drop the rest of them. A failed read leaves them off, as the single readers do.
    // Otherwise they come with the first row, on whichever connection reads the list.
    std::optional<ListOptions> apart;
    if (statement->optionColumn < 0)
        apart = listOptionsOf(ReadOptions(listOptions().booleans, listOptions().strings).value_or(OptionSet{}));
    ListReading<ContactSearchRow> reading;
    reading.db = db;
    reading.read = [statement = *statement, apart, showPrivate = search.showPrivate,
                    byUpdate = search.sortCode == 17](const QSqlDatabase& on, int limit,
                                                      const ListReading<ContactSearchRow>::Sink& sink,
                                                      const ListReading<ContactSearchRow>::Stopped& stopped,
                                                      QSqlError* error) -> std::optional<qint32> {
        ListQuery run(on, statement.sql, statement.values, limit, error);
        if (!run.ran())
            return std::nullopt;
        ListOptions options = apart.value_or(ListOptions{});
        bool first = true;
        DateTexts shortDate(QStringLiteral("Short Date"));
        DateTexts storedDate(QStringLiteral("yyyy/mm/dd"));
        const auto rowOf = [&](const QSqlQuery& query) -> std::optional<ContactSearchRow> {
            if (first && statement.optionColumn >= 0) {
                OptionSet read = listOptions();
                ReadOptionColumns(query, statement.optionColumn, read);
                options = listOptionsOf(read);
            }
            first = false;
            if (flag(query, PublicPrivate) && !showPrivate)
                return std::nullopt;
            auto text = [&query](int column) { return query.value(column).toString(); };
            QString name = text(ContactName);
            if (options.openTable && query.value(OTRestaurantID).toInt() > 0)
                name += QStringLiteral(" (OT)");
            ContactSearchRow row;
            row.texts = {name,
                         text(NickName),
                         text(Address),
                         options.crossStreets ? text(CrossStreets) : text(City),
                         text(KeywordSet),
                         byUpdate ? shortDate(text(UpdateDate)) : text(Proximity),
                         text(Rating),
                         QString(),
                         text(ContactID),
                         text(Affiliation),
                         text(CrossStreets),
                         storedDate(text(UpdateDate)),
                         text(State),
                         text(PostalCode),
                         flag(query, IsClosed) ? QStringLiteral("1") : QString()};
            row.fore = flag(query, IsClosed) ? kRed : flag(query, IsReserved) ? options.profileColor : -1;
            return row;
        };
        return ReadListRows<ContactSearchRow>(run.query(), rowOf, sink, stopped, error);
    };
    return reading;
}

QString ContactColumn5Heading(int sortCode)
{
    return sortCode == 17 ? QStringLiteral("Last Updated") : QStringLiteral("Proximity");
}

qint32 ContactBandColour(int gridRow)
{
    // Even grid rows take the first band colour.
    return gridRow % 2 == 0 ? gGridAltColor1 : gGridAltColor2;
}

void ShowContactSearchRefusal()
{
    Prompt::msgBox(QStringLiteral("Please enter the information you wish to use to filter your selections."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

void ShowContactSearchError(const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetTheContactsSQL"), kModule);
}
