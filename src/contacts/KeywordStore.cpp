#include "KeywordStore.h"

#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
// Keyword changes of all workstations run one after the other, so a name is added once.
const QString kKeywordLock = QStringLiteral("Keyword");

const QString kSelectAll = QStringLiteral("SELECT KeywordID, Keyword FROM Keyword ORDER BY Keyword");
const QString kSelectByText = QStringLiteral("SELECT KeywordID FROM Keyword WHERE Keyword = ?");
const QString kInsert = QStringLiteral("INSERT INTO Keyword (Keyword, IsReserved) VALUES (?, ?)");
const QString kRename = QStringLiteral("UPDATE Keyword SET Keyword = ? WHERE Keyword = ?");
const QString kDelete = QStringLiteral("DELETE FROM Keyword WHERE Keyword = ?");
// The contacts whose list holds the text anywhere; the exact test is made on each list.
const QString kSelectHolders =
    QStringLiteral("SELECT ContactId, KeywordSet FROM Contact WHERE KeywordSet LIKE ? ESCAPE '\\'");
const QString kWriteSet = QStringLiteral("UPDATE Contact SET KeywordSet = ? WHERE ContactId = ?");

QSqlDatabase contactsDb()
{
    return Db::mainOrCommon(gCommonContacts);
}

// A LIKE pattern that finds the text anywhere, its own wildcards taken literally.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool isItemBoundary(const QString& text, qsizetype position)
{
    if (position < 0 || position >= text.size())
        return true;
    const QChar c = text.at(position);
    return c == QLatin1Char(',') || c == QLatin1Char(' ');
}

KeywordChange finish(ChangeSteps& change, bool found)
{
    if (!found)
        return KeywordChange::NotFound;
    if (!change.failed())
        return KeywordChange::Done;
    Prompt::errorBoxProcedure(Db::errorNumber(change.error()), change.error().text(), change.failedProcedure(),
                              kModule);
    return KeywordChange::Failed;
}

} // namespace

std::optional<QList<KeywordItem>> GetMntKeywords()
{
    QSqlQuery query = Sql::run(contactsDb(), kSelectAll);
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetMntKeywords"), kModule,
                                   query.lastError().text());
        return std::nullopt;
    }
    QList<KeywordItem> keywords;
    while (query.next())
        keywords.append({query.value(0).toInt(), query.value(1).toString()});
    return keywords;
}

qint32 IsNewKeyword(const QString& text)
{
    QSqlQuery query = Sql::run(contactsDb(), kSelectByText, {text});
    if (query.lastError().isValid())
        return 0;
    return query.next() ? 0 : 1;
}

bool InsertKeyword(const QString& text)
{
    const QString keyword = text.trimmed();
    ChangeSteps change(contactsDb(), kKeywordLock);
    change.step(
        QStringLiteral("InsertKeyword"),
        [&](Transaction& transaction, QSqlError* error) {
            // A keyword another workstation has just added is not added twice.
            QSqlQuery query = Sql::run(transaction.db(), kSelectByText, {keyword});
            *error = query.lastError();
            return !error->isValid() && (query.next() || Sql::exec(transaction.db(), kInsert, {keyword, false}, error));
        }) &&
        change.commit();
    return finish(change, true) == KeywordChange::Done;
}

bool KeywordSetHolds(const QString& keywordSet, const QString& keyword)
{
    if (keyword.isEmpty())
        return false;
    for (qsizetype at = keywordSet.indexOf(keyword, 0, Qt::CaseInsensitive); at >= 0;
         at = keywordSet.indexOf(keyword, at + 1, Qt::CaseInsensitive)) {
        if (isItemBoundary(keywordSet, at - 1) && isItemBoundary(keywordSet, at + keyword.size()))
            return true;
    }
    return false;
}

qint32 CountKeywordUse(const QString& keyword)
{
    const QString wanted = keyword.trimmed();
    QSqlQuery query = Sql::run(contactsDb(), kSelectHolders, {containsPattern(wanted)});
    qint32 count = 0;
    while (query.next()) {
        if (KeywordSetHolds(query.value(1).toString(), wanted))
            ++count;
    }
    return query.lastError().isValid() ? 0 : count;
}

QString ReplaceKeywordInSet(const QString& keywordSet, const QString& oldKeyword, const QString& newKeyword)
{
    QStringList items = keywordSet.split(QLatin1Char(','));
    for (QString& item : items) {
        item = item.trimmed();
        if (item.compare(oldKeyword, Qt::CaseInsensitive) == 0)
            item = newKeyword;
    }
    QString joined = items.join(QStringLiteral(", ")).trimmed();
    if (joined.endsWith(QLatin1Char(',')))
        joined.chop(1);
    return joined;
}

bool UpdateKeyword(Transaction& transaction, const QString& oldKeyword, const QString& newKeyword, QSqlError* error)
{
    QSqlQuery query = Sql::run(transaction.db(), kRename, {newKeyword, oldKeyword});
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return false;
    }
    return query.numRowsAffected() > 0;
}

bool SearchAndReplaceKeyword(Transaction& transaction, const QString& oldKeyword, const QString& newKeyword,
                             QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    // The lists are read and written back in one go: hold them against other writers meanwhile.
    QSqlQuery query = Sql::run(db, kSelectHolders + Dialect::of(db).forUpdate(), {containsPattern(oldKeyword)});
    QList<std::pair<QVariant, QString>> rebuilt;
    while (query.next())
        rebuilt.append({query.value(0), ReplaceKeywordInSet(query.value(1).toString(), oldKeyword, newKeyword)});
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return false;
    }
    for (const auto& [contactId, keywordSet] : rebuilt) {
        if (!Sql::exec(db, kWriteSet, {keywordSet, contactId}, error))
            return false;
    }
    return true;
}

KeywordChange ReplaceKeyword(const QString& oldKeyword, const QString& newKeyword)
{
    const QString from = oldKeyword.trimmed();
    const QString to = newKeyword.trimmed();
    bool found = true;
    ChangeSteps change(contactsDb(), kKeywordLock);
    change.step(QStringLiteral("UpdateKeyword"),
                [&](Transaction& transaction, QSqlError* error) {
                    // No keyword of that text: the change ends without a box.
                    found = UpdateKeyword(transaction, from, to, error) || error->isValid();
                    return found && !error->isValid();
                }) &&
        change.step(QStringLiteral("SearchAndReplaceKeyword"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return SearchAndReplaceKeyword(transaction, from, to, error);
                    }) &&
        change.commit();
    return finish(change, found);
}

KeywordChange DeleteKeyword(const QString& keyword)
{
    bool found = true;
    ChangeSteps change(contactsDb(), kKeywordLock);
    change.step(QStringLiteral("DeleteKeyword"),
                [&](Transaction& transaction, QSqlError* error) {
                    QSqlQuery query = Sql::run(transaction.db(), kDelete, {keyword.trimmed()});
                    *error = query.lastError();
                    found = error->isValid() || query.numRowsAffected() > 0;
                    return found && !error->isValid();
                }) &&
        change.commit();
    return finish(change, found);
}
