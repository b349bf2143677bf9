/*
 * Clears out items dated before a cut-off: lost and disposed items are deleted, found items are
 * only marked as disposed. layoutOf supplies the status, date column, CSV columns and log texts of
 * each kind, and LFPurgeItems takes all three through the same path. Within one transaction it
 * selects the rows, writes them to a CSV record, changes them and commits. Only then is the record
 * put in place and are the photographs of deleted disposed items removed, because file changes
 * cannot be rolled back with the database.
 */
#include "LostFoundPurge.h"

#include "LostFoundItem.h"
#include "PhotoFolder.h"

#include <common/BatchLog.h>
#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <export/CsvWriter.h>
#include <export/RecordFiles.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RemovedCopies.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <vector>

namespace {

// Names the lock the transaction is opened with; kItemsTable has the same text but names the table
// whose removed copies are wiped.
const QString kLock = QStringLiteral("LostAndFound");
const QString kItemsTable = QStringLiteral("LostAndFound");
// The EvConText type of the return notes. Reading and deleting both use it, so the notes deleted
// are of the kind that went into the record.
const QString kNotesKind = QStringLiteral("M");

// How a file cell is made from the row.
enum class Cell { Text, ShortDate, Number, Money, Notes, Today };

// One CSV column: its heading, the database field it reads and how the value is turned into text.
// An empty field means nothing is read for it, which suits only a cell that ignores its value,
// such as Today.
struct Column
{
    const char* heading;
    const char* field;
    Cell cell = Cell::Text;
};

// Everything that differs between the kinds apart from the change itself. The status and date
// column choose the rows, and the status is tested again by the statements that change them; the
// order of the columns is the order in the file.
struct Layout
{
    const char* procedure;
    const char* file;
    QString status;
    const char* dateColumn;
    std::vector<Column> columns;
    // The activity-log lines: " <doing> <n> <items> <cut-off>", " <done> ...".
    const char* doing;
    const char* done;
    const char* items;
};

// The tables are static, so the returned reference stays valid after the call. Found items are
// returned after the switch, which gives the function a result on every path.
const Layout& layoutOf(LostFoundPurge kind)
{
    static const Layout lost{"LFDeleteLostItems",
                             "DeletedLostItems.csv",
                             kItemLost,
                             "LostDate",
                             {{"Item Description", "ItemText"},
                              {"Category", "Category"},
                              {"Where Lost", "LostLocation"},
                              {"Date Lost", "LostDate", Cell::ShortDate},
                              {"Estimated Value", "EstValueLost", Cell::Number},
                              {"First Name", "FirstName"},
                              {"Last Name", "LastName"},
                              {"Address", "Address"},
                              {"City", "City"},
                              {"State", "State"},
                              {"Postal Code", "PostalCode"},
                              {"Home Phone", "HomePhone"},
                              {"Work Phone", "WorkPhone"},
                              {"Other Phone", "OtherPhone"},
                              {"Email Address", "EmailAddress"}},
                             "Deleting",
                             "Deleted",
                             "lost items lost before"};
    // "Return Notes" names ItemID as its field because the notes are kept elsewhere under the
    // item's id; cellOf uses that id to look them up.
    static const Layout disposed{"LFDeleteDisposedItems",
                                 "DeletedDisposedItems.csv",
                                 kItemDisposed,
                                 "DisposedDate",
                                 {{"Item Description", "ItemText"},
                                  {"Category", "Category"},
                                  {"Where Lost", "LostLocation"},
                                  {"Where Found", "FoundLocation"},
                                  {"Date Lost", "LostDate", Cell::ShortDate},
                                  {"Date Found", "FoundDate", Cell::ShortDate},
                                  {"Date Disposed", "DisposedDate", Cell::ShortDate},
                                  {"Est. Lost Value", "EstValueLost", Cell::Money},
                                  {"Est. Found Value", "EstValueFound", Cell::Money},
                                  {"Disposition", "Disposition"},
                                  {"Finder Name", "FinderName"},
                                  {"Return Method", "ReturnMethod"},
                                  {"ReturnCharge", "ReturnCharge", Cell::Money},
                                  {"Payment Method", "PaymentMethod"},
                                  {"Return Notes", "ItemID", Cell::Notes},
                                  {"First Name", "FirstName"},
                                  {"Last Name", "LastName"},
                                  {"Address", "Address"},
                                  {"City", "City"},
                                  {"State", "State"},
                                  {"Postal Code", "PostalCode"},
                                  {"Home Phone", "HomePhone"},
                                  {"Work Phone", "WorkPhone"},
                                  {"Other Phone", "OtherPhone"},
                                  {"Email Address", "EmailAddress"}},
                                 "Deleting",
                                 "Deleted",
                                 "disposed items disposed before"};
    // "Date Disposed" has no field: these items get their disposal date from this very run, so the
    // cell shows today's date.
    static const Layout found{"LFDisposeItems",
                              "DisposedItems.csv",
                              kItemFound,
                              "FoundDate",
                              {{"Item Description", "ItemText"},
                               {"Category", "Category"},
                               {"Where Found", "FoundLocation"},
                               {"Where Stored", "StoredLocation"},
                               {"Tag Number", "TagNumber"},
                               {"Date Found", "FoundDate", Cell::ShortDate},
                               {"Date Disposed", "", Cell::Today},
                               {"Est. Found Value", "EstValueFound", Cell::Money},
                               {"Disposition", "Disposition"},
                               {"Finder Name", "FinderName"}},
                              "Disposing of",
                              "Disposed of",
                              "found items found before"};
    switch (kind) {
    case LostFoundPurge::LostItems:
        return lost;
    case LostFoundPurge::DisposedItems:
        return disposed;
    case LostFoundPurge::FoundItems:
        break;
    }
    return found;
}

// The clean-up's rows as the CSV writer reads them, heading row first.
class PurgeGrid : public CsvGrid
{
public:
    std::vector<QStringList> rows;
    int rowCount() const override { return int(rows.size()); }
    // The heading row sets the width, so every row pushed after it needs the same number of cells.
    // setCell indexes directly and needs an existing cell, while cell gives an empty text for a
    // column past the end.
    int columnCount() const override { return rows.empty() ? 0 : int(rows.front().size()); }
    QString cell(int row, int col) const override { return rows[size_t(row)].value(col); }
    void setCell(int row, int col, const QString& text) override { rows[size_t(row)][col] = text; }
};

// Text that is not a plain yyyy/MM/dd date goes into the record unchanged, so nothing stored is
// lost from it.
QString shortDateOf(const QString& stored)
{
    const QDate date = QDate::fromString(stored.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return date.isValid() ? Vb::shortDate(date) : stored;
}

// "#.00": two decimals, no digit before the point for a whole part of 0; a missing number is empty.
QString moneyOf(const QVariant& value)
{
    if (Sql::isNull(value))
        return QString();
    QString text = QString::number(value.toDouble(), 'f', 2);
    // 0.5 becomes "0.50" and then ".50"; -0.25 becomes "-.25", where the zero sits behind the
    // sign; 12 stays "12.00".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString cellOf(const Column& column, const QVariant& value, const QHash<qint32, QString>& notes)
{
    switch (column.cell) {
    case Cell::Text:
        return value.toString();
    case Cell::ShortDate:
        return shortDateOf(value.toString());
    // Unlike Money, this keeps no fixed decimals: 12.50 is written as "12.5". A null stays empty
    // and does not turn into 0.
    case Cell::Number:
        return Sql::isNull(value) ? QString() : QString::number(value.toDouble());
    case Cell::Money:
        return moneyOf(value);
    case Cell::Notes:
        // The value is the item's id here; an item without notes gives an empty cell.
        return notes.value(value.toInt());
    case Cell::Today:
        break;
    }
    return Vb::shortDate(Clock::today());
}

const QString kItemId = QStringLiteral("ItemID");
const QString kPhotographName = QStringLiteral("PhotographName");

// The columns a clean-up reads, each once: the item's id first, then those of its record's cells
// and, for the deleted disposed items, the photograph's name.
QStringList fieldsOf(const Layout& layout, LostFoundPurge kind)
{
    // The id must stay first, as LFPurgeItems takes the ids to change from the first value of each
    // row.
    QStringList fields{kItemId};
    for (const Column& column : layout.columns) {
        const QString field = QLatin1String(column.field);
        // Skips the empty field of a computed cell, which would break the SELECT list, and a field
        // already present, such as the ItemID behind the return notes.
        if (!field.isEmpty() && !fields.contains(field))
            fields << field;
    }
    if (kind == LostFoundPurge::DisposedItems && !fields.contains(kPhotographName))
        fields << kPhotographName;
    return fields;
}

// Removes a deleted item's photograph; a missing file is gone already, and a name that leads
// out of the photo folder touches nothing.
void removePhoto(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    const QFileInfo file(PhotoFolder() + name);
    const QString folder = QDir(PhotoFolder()).canonicalPath();
    // Comparing canonical paths resolves any ".." in the name, so "../a.jpg" or "sub/a.jpg" does
    // not match the folder. The empty test is needed because a missing folder has an empty
    // canonical path, and two empty paths would compare equal.
    if (!file.exists() || folder.isEmpty() || file.absoluteDir().canonicalPath() != folder || !file.isFile())
        return;
    QFile::remove(file.canonicalFilePath());
}

// Falls back on the connection's last error when the caller has none of its own, as when the
// transaction did not start.
bool fail(StoreStatus* status, const QString& procedure, const QSqlError& error)
{
    SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : Db::main().lastError()));
    return false;
}

} // namespace

QString LostFoundPurgeFile(LostFoundPurge kind)
{
    return QLatin1String(layoutOf(kind).file);
}

// Returns the number of items chosen, 0 when none is old enough and -1 on failure, with the reason
// in the status. The cut-off has to be in the yyyy/mm/dd form of the stored dates; an item dated
// on the cut-off day itself stays, as the test is "earlier than".
int LFPurgeItems(LostFoundPurge kind, const QString& cutOff, StoreStatus* status)
{
    const Layout& layout = layoutOf(kind);
    const QString procedure = QLatin1String(layout.procedure);
    SetStoreStatus(status, {});
    // A record that a kill left after an earlier run's commit takes its place first.
    SettleLeftFiles(gWorkAreaPath, LostFoundPurgeFile(kind));
    Transaction transaction(Db::main(), kLock);
    if (!transaction.isActive()) {
        fail(status, procedure, QSqlError());
        return -1;
    }

    // Only the columns the clean-up uses are read (a server sends and the driver converts every
    // column asked for, a cost that grows with the rows), each by its place.
    const QStringList fields = fieldsOf(layout, kind);
    QSqlQuery query(Db::main());
    if (!Sql::execute(query,
                      QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM LostAndFound WHERE ItemStatus = ? AND ") +
                          QLatin1String(layout.dateColumn) + QStringLiteral(" < ? ORDER BY ItemID"),
                      {layout.status, cutOff})) {
        fail(status, procedure, query.lastError());
        return -1;
    }
    // The rows are copied out because the record, the change and the photo removal all need them
    // after the query is closed; ids holds the same items in the same order.
    std::vector<QVariantList> chosen;
    QList<qint32> ids;
    while (query.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            row << query.value(int(i));
        ids << row.constFirst().toInt();
        chosen.push_back(std::move(row));
    }
    // Ends the SELECT before further statements run on the same connection.
    query.finish();
    // Leaves before the record is written, so a run that finds nothing does not replace the record
    // of an earlier one.
    if (ids.isEmpty())
        return 0;

    // Stays empty for the other kinds, whose layouts have no Notes cell.
    QHash<qint32, QString> notes;
    if (kind == LostFoundPurge::DisposedItems) {
        QSqlError error;
        const auto read = ReadECTs(ids, kNotesKind, &error);
        if (!read) {
            // Told once undone, so the box holds no lock while the desk reads it.
            transaction.rollback();
            TellECTReadFailure(error);
            SetStoreStatus(status, StoreStatus::toldFailure(procedure, error));
            return -1;
        }
        notes = *read;
    }
    PurgeGrid grid;
    QStringList headings;
    for (const Column& column : layout.columns)
        headings << QLatin1String(column.heading);
    grid.rows.push_back(headings);
    // Maps each CSV column to its place in the row read. For found items "Item Description" is at
    // 1, after the id, and "Date Found" at 6, while "Date Disposed" gets -1 because its empty
    // field was never selected; such a cell is made from an empty value.
    std::vector<qsizetype> places;
    for (const Column& column : layout.columns)
        places.push_back(fields.indexOf(QLatin1String(column.field)));
    for (const QVariantList& row : chosen) {
        QStringList cells;
        cells.reserve(qsizetype(places.size()));
        for (size_t c = 0; c < places.size(); ++c)
            cells << cellOf(layout.columns[c], places[c] < 0 ? QVariant() : row.at(places[c]), notes);
        grid.rows.push_back(std::move(cells));
    }
    // The record of what goes is written whole before anything goes (without it nothing changes),
    // its mark commits with the change, and it takes the earlier record's place only after that.
    CsvRecordFile record(LostFoundPurgeFile(kind));
    CsvFailure writeFailure;
    // The second argument is the index of the last column: 9 for the ten columns of found items.
    if (!record.writeQuietly(grid, qint16(layout.columns.size() - 1), &writeFailure)) {
        // Rolled back before the failure is told, so that the transaction is not held open while a
        // message waits for an answer.
        transaction.rollback();
        CsvRecordFile::tellWriteFailure(writeFailure);
        SetStoreStatus(
            status, StoreStatus::toldFailure(procedure, QSqlError(QStringLiteral("The file could not be written."))));
        return -1;
    }

    QSqlError error;
    bool changed = true;
    // Ends in "IN" because Sql::forIds supplies the list of ids; the text passed after the
    // statement follows that list.
    const QString whereChosen = QStringLiteral(" AND ItemID IN ");
    if (kind == LostFoundPurge::FoundItems) {
        // The owner's name fields are used to mark the mass disposal: a cut-off of 2024/01/01
        // stores "(Mass Disposition)" and "As of: 2024/01/01". The last bound value is the old
        // status, so only items still marked as found are changed.
        changed = Sql::forIds(
            Db::main(),
            QStringLiteral("UPDATE LostAndFound SET ItemStatus = ?, DisposedDate = ?, FirstName = ?, "
                           "LastName = ?, RowVersion = RowVersion + 1 WHERE ItemStatus = ?") +
                whereChosen,
            QString(), ids,
            QVariantList{kItemDisposed, Clock::today().toString(QStringLiteral("yyyy/MM/dd")),
                         QStringLiteral("(Mass Disposition)"), QString(QStringLiteral("As of: ") + cutOff),
                         layout.status},
            [](const QSqlQuery&) {}, &error);
    } else {
        // The notes go before the items, since the subselect finds them through LostAndFound and
        // would match nothing once the items are deleted. The ")" passed after the ids closes that
        // subselect.
        if (kind == LostFoundPurge::DisposedItems)
            changed = Sql::forIds(
                Db::main(),
                QStringLiteral("DELETE FROM EvConText WHERE EvConType = ? AND EvConKey IN (SELECT "
                               "ItemID FROM LostAndFound WHERE ItemStatus = ?") +
                    whereChosen,
                QStringLiteral(")"), ids, {kNotesKind, layout.status}, [](const QSqlQuery&) {}, &error);
        // Skipped when deleting the notes failed, which keeps the first error for the report.
        changed =
            changed && Sql::forIds(
                           Db::main(), QStringLiteral("DELETE FROM LostAndFound WHERE ItemStatus = ?") + whereChosen,
                           QString(), ids, QVariantList{layout.status}, [](const QSqlQuery&) {}, &error);
    }
    // For 12 lost items and a cut-off of 2024/01/01 the shared part reads " 12 lost items lost
    // before 2024/01/01"; the leading spaces separate the joined pieces.
    const BatchLines lines =
        AuditBatchLines(QLatin1Char(' ') + QLatin1String(layout.doing), QLatin1Char(' ') + QLatin1String(layout.done),
                        QLatin1Char(' ') + QString::number(ids.size()) + QLatin1Char(' ') +
                            QLatin1String(layout.items) + QLatin1Char(' ') + cutOff);
    // Each step runs only if the one before succeeded, with the commit last, so any failure here
    // undoes the change and the record's mark together.
    if (!changed || !record.mark(transaction, &error) || !CommitBetweenLines(lines, transaction, &error)) {
        transaction.rollback();
        fail(status, procedure, error);
        return -1;
    }
    // A record that cannot be put in place has had its box; the change stands.
    record.place();
    // Waits for the commit, because a removed photograph could not be brought back for an item
    // that a rollback kept. fieldsOf adds the name for this kind, so the index is valid.
    if (kind == LostFoundPurge::DisposedItems) {
        const qsizetype photo = fields.indexOf(kPhotographName);
        for (const QVariantList& row : chosen)
            removePhoto(row.at(photo).toString());
    }
    // Items deleted take their card ciphers with them: no copy stays readable in the files.
    if (kind != LostFoundPurge::FoundItems && !RemovedCopies::wipeAfterPurge(Db::main(), {kItemsTable}, &error)) {
        // The deletion is already committed here, so this -1 reports a failed wipe and does not
        // mean that the items are still on file.
        fail(status, procedure, error);
        return -1;
    }
    return int(ids.size());
}
