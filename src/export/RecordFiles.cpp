#include "RecordFiles.h"

#include <platform/WriterFiles.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QFileInfo>

namespace {

const QString kInsertMark = QStringLiteral("INSERT INTO RecordMarks (Token) VALUES (?)");
const QString kSelectMark = QStringLiteral("SELECT 1 FROM RecordMarks WHERE Token = ?");
const QString kDeleteMark = QStringLiteral("DELETE FROM RecordMarks WHERE Token = ?");

const QString kDoneKind = QStringLiteral("done");

// True when the rest of the leftover may go.
bool settle(const WriterFiles::Leftover& leftover)
{
    if (!leftover.kinds.contains(kDoneKind))
        return true;
    QSqlError error;
    const bool marked = Sql::scalar(Db::main(), kSelectMark, {leftover.token}, &error).has_value();
    if (error.isValid())
        return false;
    if (!marked)
        return true; // its change never committed, or it was no record
    const QFileInfo done(leftover.path(kDoneKind));
    const QFileInfo target(leftover.target);
    // A clean-up run since has put its own, newer record there; one that cannot be put in place
    // now is tried again later.
    QString ignored;
    const bool newer = target.exists() && target.lastModified() > done.lastModified();
    if (!newer && !RenameOver(done.filePath(), leftover.target, &ignored))
        return false;
    DropRecordMark(leftover.token);
    return true;
}

} // namespace

bool MarkRecord(Transaction& transaction, const QString& token, QSqlError* error)
{
    return Sql::exec(transaction.db(), kInsertMark, {token}, error);
}

void DropRecordMark(const QString& token)
{
    Sql::exec(Db::main(), kDeleteMark, {token});
}

void SettleLeftFiles(const QString& folder, const QString& fileName)
{
    WriterFiles::sweep(folder, fileName, settle);
}
