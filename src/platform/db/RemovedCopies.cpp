#include "RemovedCopies.h"

#include "Dialect.h"
#include "WatchedStatement.h"

#include <platform/Prompt.h>

namespace RemovedCopies {

bool wipe(const QSqlDatabase& db, const QStringList& tables, const Progress& progress, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    const QStringList statements = dialect.wipeSql(tables);
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const auto tick = [&progress, i, count = statements.size()] {
            if (progress)
                progress(i, count);
        };
        tick();
        QString answer;
        if (!WatchedStatement::ask(db, statements.at(i), tick, &answer, error))
            return false;
        if (dialect.wipeStopped(answer)) {
            *error = QSqlError(QString(),
                               QStringLiteral("The database's log could not be emptied while another program read "
                                              "or wrote the database."),
                               QSqlError::StatementError, QStringLiteral("5"));
            return false;
        }
    }
    return true;
}

bool wipeAfterPurge(const QSqlDatabase& db, const QStringList& tables, QSqlError* error)
{
    const QString text = QStringLiteral("Wiping the deleted rows from the database's files...");
    const auto box = Prompt::beginProgress(text);
    return wipe(
        db, tables, [&box, &text](qsizetype table, qsizetype count) { box->progress(table, count, text); }, error);
}

} // namespace RemovedCopies
