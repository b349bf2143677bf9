#include "KeptStatements.h"

#include "AccountWrites.h"
#include "LostConnection.h"

#include <QHash>

#include <map>
#include <memory>

namespace KeptStatements {

namespace {

struct Kept
{
    Kept(const QSqlDatabase& db, const QString& text) : query(db), sql(text) {}
    QSqlQuery query;
    QString sql;
    bool prepared = false;
};

// By connection name, then by statement text; each statement on the heap, so that a reference
// handed out stays valid while others are added.
std::map<QString, QHash<QString, std::shared_ptr<Kept>>>& kept()
{
    static std::map<QString, QHash<QString, std::shared_ptr<Kept>>> statements;
    return statements;
}

Watcher& currentWatcher()
{
    static Watcher watcher;
    return watcher;
}

// The kept statement of the query handed out, or nothing for a query kept nowhere.
Kept* keptOf(const QSqlQuery& query)
{
    for (auto& [name, statements] : kept()) {
        for (const std::shared_ptr<Kept>& slot : statements) {
            if (&slot->query == &query)
                return slot.get();
        }
    }
    return nullptr;
}

// After the connection was opened again: the query's statement prepared on the new session and
// the values bound again. False when it cannot be prepared.
bool prepareAgain(QSqlQuery& query, const QVariantList& values)
{
    Kept* slot = keptOf(query);
    if (!slot || !query.prepare(slot->sql))
        return false;
    slot->prepared = true;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    return true;
}

} // namespace

QSqlQuery& get(const QSqlDatabase& db, const QString& sql)
{
    LostConnection::reviveIfDropped(db.driver());
    std::shared_ptr<Kept>& slot = kept()[db.connectionName()][sql];
    if (!slot)
        slot = std::make_shared<Kept>(db, sql);
    if (slot->prepared) {
        slot->query.finish();
    } else {
        slot->prepared = slot->query.prepare(sql);
        if (!slot->prepared)
            LostConnection::explainRefusal(slot->query);
    }
    return slot->query;
}

void release(const QString& connectionName)
{
    kept().erase(connectionName);
}

void forgetPrepared(const QString& connectionName)
{
    const auto found = kept().find(connectionName);
    if (found == kept().end())
        return;
    for (const std::shared_ptr<Kept>& slot : found->second) {
        if (slot->prepared)
            LostConnection::letGo(slot->query);
        slot->prepared = false;
    }
}

bool ranOnceMore(QSqlQuery& query)
{
    const QVariantList values = query.boundValues();
    return LostConnection::revivedAfter(query) && prepareAgain(query, values) && query.exec();
}

bool runBound(QSqlQuery& query)
{
    if (Kept* slot = keptOf(query); AccountWrites::refusedOn(query, slot ? slot->sql : query.lastQuery())) {
        // The refusal ran in the statement's place: it is prepared again at its next use.
        if (slot)
            slot->prepared = false;
        return false;
    }
    if (query.exec() || ranOnceMore(query))
        return true;
    LostConnection::explainRefusal(query);
    return false;
}

bool exec(QSqlQuery& query)
{
    if (!runBound(query))
        return false;
    if (const Watcher& watcher = currentWatcher())
        watcher(query.lastQuery(), query.boundValues());
    return true;
}

void setWatcher(Watcher watcher)
{
    currentWatcher() = std::move(watcher);
}

const Watcher& watcher()
{
    return currentWatcher();
}

} // namespace KeptStatements
