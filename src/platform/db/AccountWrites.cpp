#include "AccountWrites.h"

#include "Transaction.h"

#include <platform/Prompt.h>

#include <QRegularExpression>

#include <optional>

namespace AccountWrites {

namespace {

struct State
{
    std::function<bool()> mayWrite;
    int depth = 0;
    std::optional<bool> allowed; // the account's answer for the outermost scope, once asked
    bool told = false;           // the refusal was shown in this scope
    bool pending = false;        // told, its box left to the scope's end
};

State& state()
{
    static State s;
    return s;
}

// A table no schema makes: reading it fails on both engines, with its name in the failure.
const QString kRefusedTable = QStringLiteral("write_refused_for_this_account");
const QString kRefusedStatement = QStringLiteral("SELECT 1 FROM ") + kRefusedTable;

bool mayWriteNow()
{
    State& s = state();
    if (!s.mayWrite)
        return true;
    if (!s.allowed)
        s.allowed = s.mayWrite();
    return *s.allowed;
}

} // namespace

void setCheck(std::function<bool()> mayWrite)
{
    state().mayWrite = std::move(mayWrite);
}

Checked::Checked()
{
    ++state().depth;
}

Checked::~Checked()
{
    State& s = state();
    if (--s.depth == 0) {
        s.allowed.reset();
        s.told = false;
        if (s.pending) {
            s.pending = false;
            Prompt::msgBox(kRefusal);
        }
    }
}

bool checking()
{
    return state().depth > 0;
}

bool writes(const QString& sql)
{
    // The first word after blanks and comments; a WITH reads unless it changes rows further on.
    static const QRegularExpression firstWord(QStringLiteral("^(?:\\s+|--[^\\n]*\\n|/\\*.*?\\*/)*([A-Za-z]+)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression changes(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString word = firstWord.match(sql).captured(1).toUpper();
    static const QStringList reads = {
        QStringLiteral("SELECT"),    QStringLiteral("VALUES"),  QStringLiteral("SHOW"),     QStringLiteral("EXPLAIN"),
        QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"), QStringLiteral("END"),
        QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("SET"),      QStringLiteral("PRAGMA"),
        QStringLiteral("START"),     QStringLiteral("LOCK"),    QStringLiteral("RESET"),    QStringLiteral("DISCARD"),
    };
    if (word.isEmpty() || reads.contains(word))
        return false;
    if (word == QLatin1String("WITH"))
        return changes.match(sql).hasMatch();
    return true;
}

bool refused()
{
    if (!checking() || mayWriteNow())
        return false;
    State& s = state();
    if (!s.told) {
        s.told = true;
        // A refusal inside the save's transaction is shown once the transaction has ended
        // (transactionsEnded), or at the save's end: the box would otherwise hold the database
        // for as long as the desk looks at it.
        if (Transaction::openOnThisThread() > 0)
            s.pending = true;
        else
            Prompt::msgBox(kRefusal);
    }
    return true;
}

void transactionsEnded()
{
    State& s = state();
    if (!s.pending)
        return;
    s.pending = false;
    Prompt::msgBox(kRefusal);
}

bool refusedOn(QSqlQuery& query, const QString& sql)
{
    if (!checking() || !writes(sql) || !refused())
        return false;
    // The caller reads the failure from the query; on PostgreSQL it also ends the transaction the
    // statement stood in, so nothing written before it in the same change is kept.
    query.exec(kRefusedStatement);
    return true;
}

QSqlError refusalError()
{
    return QSqlError(QString(), QStringLiteral("The account may not write: ") + kRefusedTable,
                     QSqlError::StatementError);
}

bool isRefusal(const QSqlError& error)
{
    return error.isValid() && (error.databaseText().contains(kRefusedTable) ||
                               error.driverText().contains(kRefusedTable) || error.text().contains(kRefusedTable));
}

} // namespace AccountWrites
