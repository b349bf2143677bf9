#include "RecordFiles.h"

#include <platform/WriterFiles.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace {

const QString kInsertMark = QStringLiteral("INSERT INTO RecordMarks (Token, Target) VALUES (?, ?)");
const QString kDeleteEarlierMarks = QStringLiteral("DELETE FROM RecordMarks WHERE Target = ?");
const QString kSelectMarks = QStringLiteral("SELECT Token, Target FROM RecordMarks");
const QString kDeleteMark = QStringLiteral("DELETE FROM RecordMarks WHERE Token = ?");

// The committed records not yet in place, read in one statement when first asked for; none when
// the database cannot be read.
class Marks
{
public:
    // Token (lower case) to target.
    const QHash<QString, QString>* read()
    {
        if (!m_read) {
            QSqlQuery query = Sql::run(Db::main(), kSelectMarks, {});
            if (query.lastError().isValid())
                return nullptr;
            m_read = true;
            while (query.next())
                m_targets.insert(query.value(0).toString().toLower(), query.value(1).toString());
        }
        return &m_targets;
    }
    std::optional<bool> contains(const QString& token)
    {
        const QHash<QString, QString>* targets = read();
        if (!targets)
            return std::nullopt;
        return targets->contains(token.toLower());
    }

private:
    bool m_read = false;
    QHash<QString, QString> m_targets;
};

// True when the rest of the leftover may go.
bool settle(Marks& marks, const WriterFiles::Leftover& leftover)
{
    const std::optional<bool> marked = marks.contains(leftover.token);
    if (!leftover.kinds.contains(kCsvDoneKind)) {
        // No complete file: never a record, or one a kill left in place before its mark was
        // dropped. Such a mark the database cannot drop now goes with the file's next record.
        if (marked.value_or(false))
            DropRecordMark(leftover.token);
        return true;
    }
    if (!marked)
        return false; // judged once the database can be read
    if (!*marked)
        return true; // its change never committed, or a later record of the file committed since
    QString ignored; // one that cannot be put in place now is tried again later
    if (!RenameOver(leftover.path(kCsvDoneKind), leftover.target, &ignored))
        return false;
    DropRecordMark(leftover.token);
    return true;
}

} // namespace

bool MarkRecord(Transaction& transaction, const QString& token, const QString& target, QSqlError* error)
{
    // An earlier record of the file still marked (its writer killed before placing it) lost to this one.
    const QString path = QFileInfo(target).absoluteFilePath();
    return Sql::exec(transaction.db(), kDeleteEarlierMarks, {path}, error) &&
           Sql::exec(transaction.db(), kInsertMark, {token, path}, error);
}

void DropRecordMark(const QString& token)
{
    Sql::exec(Db::main(), kDeleteMark, {token});
}

void SettleLeftFiles(const QString& folder, const QString& fileName)
{
    Marks marks;
    WriterFiles::sweep(folder, fileName,
                       [&marks](const WriterFiles::Leftover& leftover) { return settle(marks, leftover); });
}

void SettleCommittedRecords(const QString& folder)
{
    Marks marks;
    const QHash<QString, QString>* targets = marks.read();
    if (!targets)
        return;
    const QString here = QDir(folder).absolutePath();
    const QStringList kinds{kCsvLinesKind, kCsvPartKind, kCsvDoneKind};
    // Copied: the settle of one record drops its mark from the database, not from this list.
    const QHash<QString, QString> named = *targets;
    for (auto mark = named.cbegin(); mark != named.cend(); ++mark) {
        const QFileInfo target(mark.value());
        if (mark.value().isEmpty() || target.absolutePath() != here)
            continue;
        WriterFiles::settleWriter(target.absoluteFilePath(), mark.key(), kinds,
                                  [&marks](const WriterFiles::Leftover& leftover) { return settle(marks, leftover); });
    }
}
