#include "EventSearch.h"

#include "EventKeywords.h"
#include "EventStore.h"

#include <common/GridColors.h>
#include <common/SearchStatus.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <cmath>

namespace {

// The statement is put together from these fixed pieces only; every value is bound.
const QString kSelect = QStringLiteral(
    "SELECT EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, HighPrice, Location, Dark, "
    "EventType, EventID FROM Event");
enum Column { EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, HighPrice, Location, Dark,
              EventType, EventID };

// The sort list's keys; a search with criteria finds its rows by them and sorts what it found.
// The column of a keyword search ('keyword') keeps its index order: its events are read value
// by value through that index, already in the list's order.
QString orderBy(const Dialect& dialect, int sortCode, bool criteria, const QString& keyword)
{
    auto key = [&](const char* column) {
        const QString name = QLatin1String(column);
        return criteria && name != keyword ? dialect.sortKeySql(name) : name;
    };
    // Events without a starting date come first on every engine; the id keeps equal keys in
    // one order.
    switch (sortCode) {
    case 21:
        return QStringLiteral(" ORDER BY ") + key("StartingDate") + QStringLiteral(" NULLS FIRST, EventName, EventID");
    case 22:
        return QStringLiteral(" ORDER BY ") + key("Location") + QStringLiteral(", EventName, EventID");
    case 23:
        return QStringLiteral(" ORDER BY ") + key("EventType") + QStringLiteral(", EventName, EventID");
    case 24:
        return QStringLiteral(" ORDER BY ") + key("LowPrice") + QStringLiteral(", EventName, EventID");
    case 25:
        return QStringLiteral(" ORDER BY ") + key("HighPrice") + QStringLiteral(", EventName, EventID");
    default:
        return QStringLiteral(" ORDER BY ") + key("EventName") + QStringLiteral(", EventID");
    }
}

// A long list formats two dates and two prices per event: the stored forms are read here
// directly, and what is not a stored form goes the general way, with the same texts.

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A date stored as "yyyy/mm/dd" of a real day from the year 1000 on: 'year', 'month', 'day'.
bool storedDate(const QString& text, int& year, int& month, int& day)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text.at(i)))
            return false;
    }
    auto number = [&text](int from, int digits) {
        int value = 0;
        for (int i = from; i < from + digits; ++i)
            value = value * 10 + (text.at(i).unicode() - '0');
        return value;
    };
    year = number(0, 4);
    month = number(5, 2);
    day = number(8, 2);
    return year >= 1000 && QDate::isValid(year, month, day);
}

// The short date ("M/d/yyyy") of a stored date text; other texts as Vb::Format gives them.
QString shortDate(const QString& text)
{
    if (text.isEmpty())
        return text;
    int year = 0, month = 0, day = 0;
    if (!storedDate(text, year, month, day))
        return Vb::Format(text, QStringLiteral("Short Date"));
    QString date;
    date.reserve(10);
    if (month >= 10)
        date += QLatin1Char('1');
    date += QLatin1Char(char('0' + month % 10));
    date += QLatin1Char('/');
    if (day >= 10)
        date += QLatin1Char(char('0' + day / 10));
    date += QLatin1Char(char('0' + day % 10));
    date += QLatin1Char('/');
    date += QStringView(text).left(4);
    return date;
}

// The sort date ("yyyy/mm/dd") of a date text: a stored date is its own.
QString sortDate(const QString& text)
{
    if (text.isEmpty())
        return text;
    int year = 0, month = 0, day = 0;
    return storedDate(text, year, month, day) ? text : Vb::Format(text, QStringLiteral("yyyy/mm/dd"));
}

// A price as "#.00" formats it: rounded half away from zero, no "0" before the point. Prices
// below a hundred billion are written from their whole cents, the same digits the general
// formatting gives, in a fraction of its time.
QString price(double value)
{
    if (!std::isfinite(value))
        return Vb::FormatNumber(value, QStringLiteral("#.00"));
    const double cents = std::round(std::fabs(value) * 100.0);
    if (cents >= 1e13) {
        QString text = QString::number(cents / 100.0, 'f', 2);
        if (value < 0)
            text.prepend(QLatin1Char('-'));
        return text;
    }
    qint64 whole = qint64(cents);
    char digits[24];
    char* at = std::end(digits);
    for (int i = 0; i < 2; ++i, whole /= 10)
        *--at = char('0' + whole % 10);
    *--at = '.';
    for (; whole > 0; whole /= 10)
        *--at = char('0' + whole % 10);
    if (value < 0 && cents != 0.0)
        *--at = '-';
    return QString::fromLatin1(at, std::end(digits) - at);
}

const QString kNoDate = QStringLiteral("Please enter a valid date.");

EventSearchResult refused(const EventSearchRefusal& refusal)
{
    ShowEventSearchRefusal(refusal);
    EventSearchResult result;
    result.outcome = EventSearchResult::Outcome::Refused;
    result.focus = refusal.focus;
    return result;
}

} // namespace

qint32 GetEventCount()
{
    const auto count = Sql::scalar(EventsConnection(), QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Event"));
    return count ? count->toInt() : 0;
}

std::optional<EventSearchStatement> EventSearchSql(const QSqlDatabase& db, const EventSearch& search)
{
    QStringList where;
    QVariantList values;
    QString keywordColumn;
    if (!search.eventType.isEmpty()) {
        where << QStringLiteral("EventType = ?");
        values << search.eventType;
    }
    switch (search.criterion) {
    case 20:
    case 23: {
        // A From date alone is a window of one day.
        const QDate to = search.to.isValid() ? search.to : search.from;
        if (!search.from.isValid())
            return std::nullopt;
        if (search.criterion == 20) {
            // Running in the window: ends on or after its start and starts by its end, or is
            // on-going (no starting date).
            where << QStringLiteral("ThroughDate >= ?") << QStringLiteral("(StartingDate <= ? OR StartingDate IS NULL)");
        } else {
            where << QStringLiteral("UpdateDate >= ?") << QStringLiteral("UpdateDate <= ?");
        }
        values << Vb::dbDate(search.from) << Vb::dbDate(to);
        break;
    }
    case 21:
    case 22: {
        const QString keyword = search.text.trimmed();
        if (keyword.isEmpty())
            return std::nullopt;
        keywordColumn = search.criterion == 21 ? QStringLiteral("EventName") : QStringLiteral("Location");
        where << EventKeywordSql(Dialect::of(db), keywordColumn, QLatin1Char('%') + keyword + QLatin1Char('%'), values);
        break;
    }
    default:
        break;
    }
    EventSearchStatement statement{kSelect, values};
    if (!where.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    statement.sql += orderBy(Dialect::of(db), search.sortCode, !where.isEmpty(), keywordColumn);
    if (search.limit > 0)
        statement.sql += Dialect::of(db).limit(search.limit);
    return statement;
}

EventSearchResult GetTheEventsSQL(const EventSearch& search)
{
    EventSearchResult result;
    if (const std::optional<EventSearchRefusal> refusal = EventSearchRefused(search))
        return refused(*refusal);
    result.filledTo = EventSearchFilledTo(search);
    const std::optional<ListReading<EventSearchRow>> reading = EventSearchReading(search);
    if (!reading)
        return refused({EventSearchResult::Focus::From, kNoDate});
    if (search.limit > 0)
        result.rows.reserve(search.limit);
    QSqlError error;
    const std::optional<qint32> read = ReadListAtOnce(*reading, search.limit, result.rows, &error);
    if (!read) {
        ShowEventSearchError(error);
        EventSearchResult failure;
        failure.outcome = EventSearchResult::Outcome::Failed;
        return failure;
    }
    result.selectRow = BandListRows(result.rows, GridBandColor, kEventIdColumn, search.selectEventId);
    result.complete = search.limit <= 0 || *read < search.limit;
    if (!result.rows.isEmpty() && result.selectRow == 0)
        result.selectRow = 1;
    result.status = EntriesSelectedLine(result.rows.size());
    return result;
}

std::optional<EventSearchRefusal> EventSearchRefused(const EventSearch& search)
{
    if ((search.criterion == 20 || search.criterion == 23) && !search.from.isValid())
        return EventSearchRefusal{EventSearchResult::Focus::From, kNoDate};
    if ((search.criterion == 21 || search.criterion == 22) && search.text.trimmed().isEmpty())
        return EventSearchRefusal{EventSearchResult::Focus::Keyword,
                                  QStringLiteral("Please select the keyword you wish to use to filter your selections.")};
    return std::nullopt;
}

QDate EventSearchFilledTo(const EventSearch& search)
{
    return (search.criterion == 20 || search.criterion == 23) && !search.to.isValid() ? search.from : QDate();
}

std::optional<ListReading<EventSearchRow>> EventSearchReading(const EventSearch& search)
{
    const QSqlDatabase db = EventsConnection();
    EventSearch whole = search;
    whole.limit = 0;
    const std::optional<EventSearchStatement> statement = EventSearchSql(db, whole);
    if (!statement)
        return std::nullopt;
    // The database matched the type without regard to case; the list keeps exact matches.
    const QString eventType = search.eventType;
    ListReading<EventSearchRow> reading;
    reading.db = db;
    reading.read = StatementRows<EventSearchRow>(
        statement->sql, statement->values, [eventType](const QSqlQuery& query) -> std::optional<EventSearchRow> {
            auto text = [&query](int column) { return query.value(column).toString(); };
            QString type = text(EventType);
            if (!eventType.isEmpty() && type != eventType)
                return std::nullopt;
            const QString starting = text(StartingDate);
            EventSearchRow row;
            row.texts.reserve(13);
            row.texts << text(EventName) << text(Telephone) << shortDate(starting) << shortDate(text(ThroughDate))
                      << text(EventTime) << price(query.value(LowPrice).toDouble())
                      << price(query.value(HighPrice).toDouble()) << text(Location) << text(Dark) << std::move(type)
                      << QString() << QString::number(query.value(EventID).toInt()) << sortDate(starting);
            return row;
        });
    return reading;
}

void ShowEventSearchRefusal(const EventSearchRefusal& refusal)
{
    Prompt::msgBox(refusal.message, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

void ShowEventSearchError(const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetTheEventsSQL"),
                              QStringLiteral("Module modDatabase"));
}
