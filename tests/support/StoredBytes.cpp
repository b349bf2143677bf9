/*
 * Looks for given texts in the bytes a database keeps on disk and, separately, in its live rows,
 * and makes up the card numbers that tests plant. On SQLite the byte search reads two files beside
 * each other; on PostgreSQL it finds the data directory, forces a checkpoint, lists the schema's
 * files from the catalog and reads them, ending with a reason in 'unreadable' at the first of
 * these steps that fails. An empty 'found' therefore means something only while 'unreadable' is
 * empty too. The run's seed and the count of planted cards are the only state kept between calls.
 */
#include "StoredBytes.h"

#include "TestCards.h"

#include <platform/db/Dialect.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Every file of the schema's tables, TOAST tables and their indexes, relative to the data directory.
const QString kSchemaFiles =
    QStringLiteral("SELECT pg_relation_filepath(c.oid) FROM pg_class c"
                   " WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'i', 'm')"
                   " UNION ALL SELECT pg_relation_filepath(c.reltoastrelid) FROM pg_class c"
                   " WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.reltoastrelid <> 0"
                   " UNION ALL SELECT pg_relation_filepath(i.indexrelid) FROM pg_class c"
                   " JOIN pg_index i ON i.indrelid = c.reltoastrelid"
                   " WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.reltoastrelid <> 0");

// The files of one table, its TOAST table and their indexes.
const QString kTableFiles = QStringLiteral(
    "SELECT pg_relation_filepath(c.oid) FROM pg_class c WHERE c.oid = to_regclass(?)"
    " UNION ALL SELECT pg_relation_filepath(c.reltoastrelid) FROM pg_class c"
    " WHERE c.oid = to_regclass(?) AND c.reltoastrelid <> 0"
    " UNION ALL SELECT pg_relation_filepath(i.indexrelid) FROM pg_index i WHERE i.indrelid = to_regclass(?)"
    " UNION ALL SELECT pg_relation_filepath(i.indexrelid) FROM pg_class c"
    " JOIN pg_index i ON i.indrelid = c.reltoastrelid"
    " WHERE c.oid = to_regclass(?) AND c.reltoastrelid <> 0 ORDER BY 1");

bool isPostgres(const QSqlDatabase& db)
{
    return Dialect::of(db).engine() == Dialect::Engine::Postgres;
}

// The first column of the query's rows as text, with the values bound to its question marks in
// order. A failed query returns an empty list just as one without rows does, so a caller that must
// tell them apart passes 'error', which is written only on failure and has to start out empty.
QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
                   QString* error = nullptr)
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    QStringList rows;
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return rows;
    }
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

// Adds one entry per text however often the file holds it. A file that does not open adds nothing,
// which is the ordinary case for a write-ahead log that is not there.
void searchFile(const QString& path, const QList<QByteArray>& texts, QStringList& found)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    for (const QByteArray& text : texts) {
        if (bytes.contains(text))
            found << QString::fromUtf8(text) + QStringLiteral(" in ") + path;
    }
}

// The server's data directory: its setting where the role may read it, else the working folder of
// the connection's server process, where this machine runs it.
QString dataDirectory(const QSqlDatabase& db, QString* why)
{
    // Kept until the second way has failed as well, since only then does it go into 'why'.
    QString settingError;
    const QString setting =
        column(db, QStringLiteral("SELECT current_setting('data_directory')"), {}, &settingError).value(0);
    if (!setting.isEmpty())
        return setting;
    const QString pid = column(db, QStringLiteral("SELECT pg_backend_pid()")).value(0);
    const QString folder = QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/cwd")).symLinkTarget();
    // The process number comes from the server's machine and may belong to some other process on
    // this one, so the folder counts only if it holds the PG_VERSION file of a data directory.
    if (!folder.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/PG_VERSION")))
        return folder;
    *why = QStringLiteral("the server's data directory is not known here (") + settingError.trimmed() +
           QStringLiteral("; the server process is not one of this machine's, or its folder is not readable)");
    return QString();
}

StoredBytes searchServerFiles(const QSqlDatabase& db, const QList<QByteArray>& texts)
{
    StoredBytes result;
    const QString folder = dataDirectory(db, &result.unreadable);
    if (folder.isEmpty())
        return result;
    // Pages the server holds in its buffers reach the files at a checkpoint.
    QSqlQuery checkpoint(db);
    if (!checkpoint.exec(QStringLiteral("CHECKPOINT"))) {
        result.unreadable = QStringLiteral("the role may not write the server's buffers to the files (") +
                            checkpoint.lastError().text().trimmed() + QLatin1Char(')');
        return result;
    }
    QString error;
    const QStringList files = column(db, kSchemaFiles, {}, &error);
    if (!error.isEmpty()) {
        result.unreadable = error;
        return result;
    }
    int read = 0;
    for (const QString& file : files) {
        const QString path = folder + QLatin1Char('/') + file;
        // A file that is gone is passed over, as a table may be dropped or rewritten after the
        // listing. One that is there but closed to this process ends the search, so that a partial
        // reading does not pass for a full one.
        if (QFileInfo::exists(path) && !QFileInfo(path).isReadable()) {
            result.unreadable = QStringLiteral("the data directory's files are not readable by this process");
            return result;
        }
        // A table of more than a gigabyte goes on in numbered segments.
        for (int segment = 0;; ++segment) {
            // For a path ending in 16384 this reads 16384, 16384.1, 16384.2 and so on, up to the
            // first number missing.
            const QString part = segment == 0 ? path : path + QLatin1Char('.') + QString::number(segment);
            if (!QFileInfo::exists(part))
                break;
            searchFile(part, texts, result.found);
            ++read;
        }
    }
    // Without this, a folder that holds none of the listed files would look like one where no text
    // was found.
    if (read == 0)
        result.unreadable = QStringLiteral("none of the schema's files was found under ") + folder;
    return result;
}

quint32 runSeed()
{
    // Drawn and printed once, at the first card planted; later calls return the same number.
    static const quint32 seed = [] {
        const quint32 drawn = QRandomGenerator::system()->generate();
        std::printf("Planted cards of this run: seed %u\n", drawn);
        return drawn;
    }();
    return seed;
}

} // namespace

StoredBytes SearchStoredBytes(const QSqlDatabase& db, const QStringList& texts)
{
    QList<QByteArray> bytes;
    for (const QString& text : texts)
        bytes << text.toUtf8();
    if (isPostgres(db))
        return searchServerFiles(db, bytes);
    StoredBytes result;
    // For SQLite the connection's database name is the path of its file.
    const QString file = db.databaseName();
    for (const QString& path : QStringList{file, file + QStringLiteral("-wal")})
        searchFile(path, bytes, result.found);
    return result;
}

QStringList RelationFiles(const QSqlDatabase& db, const QStringList& tables)
{
    if (!isPostgres(db))
        return {};
    QStringList files;
    for (const QString& table : tables) {
        const QString name = table.toLower();
        // The query has four positional marks, all for the same table. A name the server does not
        // know gives no rows, and the sorting keeps one table's list comparable before and after a
        // statement.
        files << column(db, kTableFiles, {name, name, name, name});
    }
    return files;
}

QStringList TextsInRows(const QSqlDatabase& db, const QStringList& tables, const QStringList& texts)
{
    QStringList found;
    for (const QString& table : tables) {
        // Every column of every row, as the engine writes it out as text.
        const QStringList columns = Dialect::of(db).columnNames(db, table);
        QStringList parts;
        // Joining a NULL with || makes the whole row NULL and would hide its other columns, hence
        // the COALESCE. The bar between columns keeps neighbours from forming a match together:
        // 4929 and 0345 read as 4929|0345.
        for (const QString& name : columns)
            parts << QStringLiteral("COALESCE(CAST(") + name + QStringLiteral(" AS TEXT), '')");
        if (parts.isEmpty())
            continue;
        const QStringList rows = column(db, QStringLiteral("SELECT ") + parts.join(QStringLiteral(" || '|' || ")) +
                                                QStringLiteral(" FROM ") + table);
        for (const QString& text : texts) {
            for (const QString& row : rows) {
                if (row.contains(text)) {
                    found << text + QStringLiteral(" in ") + table;
                    // One row is enough: each text is reported once per table.
                    break;
                }
            }
        }
    }
    return found;
}

QStringList PlantedCard::traces() const
{
    const QString hidden = digits.left(digits.size() - 4);
    QString typedHidden = typed;
    // The typed form up to (not including) its last four digits.
    int seen = 0;
    // Counts digits and skips the spaces: for "4929 0345 3063 3295" the hidden part has 12 digits,
    // the twelfth stands at index 13, and the first 14 characters, "4929 0345 3063", are kept. A
    // card typed without spaces gives the same text twice, so just one is returned.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (typed.at(i).isDigit() && ++seen == hidden.size()) {
            typedHidden = typed.left(i + 1);
            break;
        }
    }
    return typedHidden == hidden ? QStringList{hidden} : QStringList{hidden, typedHidden};
}

PlantedCard PlantCard(const QString& prefix, int length)
{
    static int planted = 0;
    PlantedCard card;
    // The count gives each card of a run its own seed (7919 for the first, 15838 for the second,
    // each mixed with the run's), so the digits depend on the order in which cards are planted.
    card.digits = TestCardNumber(prefix, length, int(runSeed() ^ quint32(++planted * 7919)));
    // Groups of four from the left; a length of 15 ends in a group of three.
    for (qsizetype i = 0; i < card.digits.size(); i += 4)
        card.typed += (i ? QStringLiteral(" ") : QString()) + card.digits.mid(i, 4);
    return card;
}
