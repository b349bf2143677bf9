#include "DEDesignSave.h"

#include "CategoryStore.h"
#include "EntryText.h"
#include "LogbookWriter.h"

#include <common/LogbookElements.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kDefinitionProcedure = QStringLiteral("UpdateDEDefinition");
const QString kDesignProcedure = QStringLiteral("UpdateDEDesign");

const QString kCategoryName = QStringLiteral("SELECT LogType FROM LogType WHERE LogTypeID = ?");
const QString kDeleteDesign = QStringLiteral("DELETE FROM DEDesign WHERE LogTypeID = ?");
const QString kInsertLine = QStringLiteral(
    "INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, EncryptThis, DoNotPrint, MVCILocked, Contact2DE) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");

struct Pass
{
    LogSource source;
    QString entries; // the category's entries, by LogID
    QString head;
    QString pieces;
    QString update;
};

const Pass kPasses[] = {
    {LogSource::Current, QStringLiteral("SELECT LogID FROM Logbook WHERE EntryType = ? ORDER BY LogID"),
     QStringLiteral("SELECT NoteField FROM Logbook WHERE LogID = ?"),
     QStringLiteral("SELECT Sequence, NoteField FROM LogText WHERE LogID = ? ORDER BY Sequence"),
     // An entry a window holds open is not saved back over the rewrite (RowVersion).
     QStringLiteral("UPDATE Logbook SET NoteField = ?, RowVersion = RowVersion + 1 WHERE LogID = ?")},
    {LogSource::Archive, QStringLiteral("SELECT LogID FROM LogbookArch WHERE EntryType = ? ORDER BY LogID"),
     QStringLiteral("SELECT NoteField FROM LogbookArch WHERE LogID = ?"),
     QStringLiteral("SELECT Sequence, NoteField FROM LogTextArch WHERE LogID = ? ORDER BY Sequence"),
     QStringLiteral("UPDATE LogbookArch SET NoteField = ? WHERE LogID = ?")},
};

bool fail(QSqlError* error, const QSqlError& cause)
{
    if (error)
        *error = cause;
    return false;
}

bool prepare(QSqlQuery& query, const QString& sql, QSqlError* error)
{
    return Sql::prepare(query, sql) || fail(error, query.lastError());
}

bool exec(QSqlQuery& query, const QVariantList& values, QSqlError* error)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), Sql::bindable(values.at(i)));
    return Sql::runPrepared(query) || fail(error, query.lastError());
}

// A marker that does not occur in the text, one per rename.
QString placeholder(const QString& text, int index)
{
    QString marker = QChar(0xE000) + QString::number(index) + QChar(0xE001);
    while (text.contains(marker))
        marker = QChar(0xE002) + marker;
    return marker;
}

// The entry's whole text: the row's piece and its continuation rows, which must run 1, 2, ...
// without a gap or an unreadable piece; nothing when they do not.
std::optional<QString> wholeText(QSqlQuery& head, QSqlQuery& pieces, qint32 logId, bool* found, QSqlError* error)
{
    *found = false;
    if (!exec(head, {logId}, error))
        return std::nullopt;
    if (!head.next())
        return QString(); // gone meanwhile: nothing to rewrite
    *found = true;
    QString text = head.value(0).toString();
    head.finish();
    if (!exec(pieces, {logId}, error))
        return std::nullopt;
    qint64 expected = 1;
    bool whole = true;
    while (pieces.next()) {
        if (pieces.value(0).toLongLong() != expected++ || Sql::isNull(pieces.value(1)))
            whole = false;
        text += pieces.value(1).toString();
    }
    pieces.finish();
    if (!whole)
        return std::nullopt;
    return text;
}

QString sourceWord(LogSource source)
{
    return source == LogSource::Current ? QStringLiteral("Current") : QStringLiteral("Archive");
}

} // namespace

QList<DELabelRename> DELabelRenames(const QList<DEDesignRow>& rows)
{
    QList<DELabelRename> renames;
    for (const DEDesignRow& row : rows) {
        if (!row.label.isEmpty() && !row.loadedLabel.trimmed().isEmpty() && row.loadedLabel != row.label)
            renames.append({row.loadedLabel, row.label});
    }
    return renames;
}

QString RenameDELabels(const QString& text, const QList<DELabelRename>& renames)
{
    // Longer labels first, so that a label never takes part of a longer one it sits in.
    QList<int> order(renames.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return renames.at(a).from.size() > renames.at(b).from.size(); });
    QString result = text;
    QStringList markers;
    for (int i = 0; i < int(renames.size()); ++i)
        markers << placeholder(text, i);
    for (int i : order) {
        if (!renames.at(i).from.isEmpty())
            result.replace(renames.at(i).from, markers.at(i), Qt::CaseSensitive);
    }
    for (int i = 0; i < int(renames.size()); ++i)
        result.replace(markers.at(i), renames.at(i).to, Qt::CaseSensitive);
    return result;
}

std::optional<DELabelClash> FindDELabelClash(const QStringList& labels)
{
    QStringList sorted = labels;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i) {
        if (sorted.at(i).compare(sorted.at(i + 1), Qt::CaseInsensitive) == 0)
            return DELabelClash{DELabelClash::Kind::Duplicate, sorted.at(i), sorted.at(i + 1)};
    }
    for (const QString& label : labels) {
        for (const QString& other : sorted) {
            if (other.compare(label, Qt::CaseInsensitive) != 0 && other.contains(label, Qt::CaseInsensitive))
                return DELabelClash{DELabelClash::Kind::Contained, label, other};
        }
    }
    return std::nullopt;
}

bool UpdateDEDesign(Transaction& transaction, const QString& categoryName, const QList<DELabelRename>& renames,
                    const SaveStamp& stamp, const DERewriteProgress& progress, QList<DESkippedEntry>* skipped,
                    QSqlError* error)
{
    if (renames.isEmpty())
        return true;
    const QSqlDatabase db = transaction.db();
    const QString lockRows = Dialect::of(db).forUpdate();

    // Every entry of the category is locked first, so that an entry archived or saved by
    // another workstation meanwhile waits for the rewrite rather than slipping past it.
    QList<qint32> ids[2];
    int total = 0;
    for (int p = 0; p < 2; ++p) {
        QSqlQuery query = Sql::run(db, kPasses[p].entries + lockRows, {categoryName});
        if (query.lastError().isValid())
            return fail(error, query.lastError());
        while (query.next())
            ids[p] << query.value(0).toInt();
        total += int(ids[p].size());
    }

    LogbookWriter writer(transaction, false);
    int done = 0;
    if (progress)
        progress(renames, done, total);
    for (int p = 0; p < 2; ++p) {
        const Pass& pass = kPasses[p];
        // The entries rewritten, whose elements are found again at the pass's end.
        QList<qint32> rewritten;
        QSqlQuery head(db), pieces(db), update(db);
        if (!prepare(head, pass.head, error) || !prepare(pieces, pass.pieces, error) ||
            !prepare(update, pass.update, error))
            return false;
        for (qint32 logId : std::as_const(ids[p])) {
            if (progress)
                progress(renames, ++done, total);
            bool found = false;
            QSqlError readError;
            const std::optional<QString> text = wholeText(head, pieces, logId, &found, &readError);
            if (readError.isValid())
                return fail(error, readError);
            if (!found)
                continue;
            if (!text) {
                if (skipped)
                    skipped->append({pass.source, logId});
                continue;
            }
            const QString changed = RenameDELabels(*text, renames);
            if (changed == *text)
                continue;
            const EntryTextSplit split = SplitEntryText(changed);
            if (!exec(update, {split.noteField, logId}, error))
                return false;
            if ((pass.source == LogSource::Current &&
                 !writer.addHistory(logId, stamp.initials, stamp.when, kReasonDesignChanged)) ||
                !writer.deleteText(pass.source, logId) || !writer.insertText(pass.source, logId, split.rest))
                return fail(error, writer.lastError());
            rewritten << logId;
        }
        const ElementEntries entries = pass.source == LogSource::Current ? ElementEntries::Live : ElementEntries::Archive;
        if (!IndexLogbookEntries(transaction, entries, rewritten, error))
            return false;
    }
    return true;
}

qint32 UpdateDEDefinition(qint32 logTypeId, const QList<DEDesignRow>& rows, const DERewriteProgress& progress,
                          const SaveStamp& stamp)
{
    QList<DEDesignRow> lines;
    QStringList labels;
    QList<int> usedRows;
    bool badRow = false;
    for (const DEDesignRow& row : rows) {
        if (row.label.isEmpty())
            continue;
        badRow =
            badRow || row.row < 1 || row.row > 15 || usedRows.contains(row.row) || row.label.size() > kDELabelLength;
        usedRows << row.row;
        lines << row;
        labels << row.label;
    }

    ChangeSteps change(Db::main(), kCategoryLock);
    if (badRow)
        change.refuse(kDefinitionProcedure, QStringLiteral("A line's row or label does not fit the design."));
    else if (const auto clash = FindDELabelClash(labels))
        change.refuse(kDefinitionProcedure, QStringLiteral("Two labels cannot be told apart: ") + clash->label +
                                                QStringLiteral(" and ") + clash->other);

    QString categoryName;
    QList<DESkippedEntry> skipped;
    change.step(kDefinitionProcedure,
                [&](Transaction& transaction, QSqlError* error) {
                    // The entries are found by the name the category has in the database.
                    const auto name = Sql::scalar(transaction.db(), kCategoryName, {logTypeId}, error);
                    if (!name) {
                        if (error && !error->isValid())
                            *error = QSqlError(QString(), QStringLiteral("The category does not exist."),
                                               QSqlError::StatementError);
                        return false;
                    }
                    categoryName = name->toString();
                    return Sql::exec(transaction.db(), kDeleteDesign, {logTypeId}, error);
                }) &&
        change.step(kDesignProcedure,
                    [&](Transaction& transaction, QSqlError* error) {
                        return UpdateDEDesign(transaction, categoryName, DELabelRenames(lines), stamp, progress,
                                              &skipped, error);
                    }) &&
        change.step(kDefinitionProcedure,
                    [&](Transaction& transaction, QSqlError* error) {
                        QSqlQuery insert(transaction.db());
                        if (!prepare(insert, kInsertLine, error))
                            return false;
                        for (const DEDesignRow& line : std::as_const(lines)) {
                            bool numeric = false;
                            const int code = line.contact2DE.trimmed().toInt(&numeric);
                            if (!exec(insert,
                                      {logTypeId, line.row - 1, line.label, int(line.numbersOnly), int(line.doNotPrint),
                                       int(line.locked), numeric ? code : 0},
                                      error))
                                return false;
                        }
                        return true;
                    }) &&
        change.commit();

    if (change.failed()) {
        const int number = Db::errorNumber(change.error());
        Prompt::errorBoxOccurredAt(number, change.failedProcedure(), kModule, change.error().text());
        return number;
    }
    if (!skipped.isEmpty()) {
        QStringList names;
        for (const DESkippedEntry& entry : std::as_const(skipped))
            names << sourceWord(entry.source) + QLatin1Char(' ') + QString::number(entry.logId);
        Prompt::msgBox(QStringLiteral("The text of these Logbook entries could not be read whole, so their labels "
                                      "were left as they were:\r") +
                           names.join(QStringLiteral(", ")),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    }
    return 0;
}
