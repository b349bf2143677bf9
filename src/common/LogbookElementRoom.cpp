#include "LogbookElementRoom.h"

#include "LogbookElements.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

constexpr int kSampleEntries = 1000;
// A row's own cost beyond its texts in a table or an index (its header, its place in the page's
// list, the LogID), and the four it is written to: the table and its three indexes. Measured on a
// generated logbook: 183 bytes an element on SQLite and 210 on PostgreSQL for 36 bytes of texts.
constexpr qint64 kRowCost = 16;
constexpr qint64 kCopies = 4;

qint64 textBytes(const QVariant& value)
{
    return Sql::isNull(value) ? 0 : value.toString().toUtf8().size();
}

// The labels a fill keeps: every design label that is not blank, the first of two letter cases.
std::optional<QStringList> designLabels(const QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery rows = Sql::run(db, QStringLiteral("SELECT LabelText FROM DEDesign WHERE TRIM(COALESCE(LabelText, "
                                                 "'')) <> '' ORDER BY DesignID"));
    QStringList labels;
    while (rows.next()) {
        const QString label = rows.value(0).toString();
        if (!labels.contains(label, Qt::CaseInsensitive))
            labels << label;
    }
    if (rows.lastError().isValid()) {
        *error = rows.lastError();
        return std::nullopt;
    }
    return labels;
}

// The bytes of the elements of one table's entries, from its sample.
std::optional<qint64> entriesBytes(const QSqlDatabase& db, ElementEntries entries, const LogbookLabelFinder& finder,
                                   QSqlError* error)
{
    const QString table = entries == ElementEntries::Live ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch");
    const auto count = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, error);
    if (!count)
        return std::nullopt;
    const qint64 total = count->toLongLong();
    if (total == 0)
        return 0;
    // Every n-th LogID, so that entries of every age are in it.
    const qint64 every = std::max<qint64>(1, total / kSampleEntries);
    QList<qint32> sample;
    QSqlQuery ids = Sql::run(db,
                             QStringLiteral("SELECT LogID FROM ") + table + QStringLiteral(" WHERE LogID % ? = 0 ") +
                                 Dialect::of(db).limit(kSampleEntries),
                             {every});
    while (ids.next())
        sample << ids.value(0).toInt();
    if (ids.lastError().isValid()) {
        *error = ids.lastError();
        return std::nullopt;
    }
    ids.finish();
    if (sample.isEmpty())
        return 0;
    qint64 entriesRead = 0;
    qint64 bytes = 0;
    const bool read = Sql::forIds(
        db, LogbookEntriesWholeTextSql(Dialect::of(db), entries) + QStringLiteral(" WHERE T.LogID IN "), QString(),
        sample, {},
        [&](const QSqlQuery& row) {
            ++entriesRead;
            const qint64 rest = textBytes(row.value(2)) + textBytes(row.value(3)) + textBytes(row.value(4)) + kRowCost;
            for (const QString& label : finder.within(row.value(1).toString()))
                bytes += kCopies * (label.toUtf8().size() + rest);
        },
        error);
    if (!read)
        return std::nullopt;
    return entriesRead == 0 ? 0 : bytes * total / entriesRead;
}

} // namespace

std::optional<qint64> LogbookElementBytes(const QSqlDatabase& db, QSqlError* error)
{
    const std::optional<QStringList> labels = designLabels(db, error);
    if (!labels)
        return std::nullopt;
    const LogbookLabelFinder finder(*labels);
    qint64 bytes = 0;
    for (const ElementEntries entries : {ElementEntries::Live, ElementEntries::Archive}) {
        const std::optional<qint64> some = entriesBytes(db, entries, finder, error);
        if (!some)
            return std::nullopt;
        bytes += *some;
    }
    return bytes;
}
