#include "KeptStatements.h"

#include <QHash>

#include <map>
#include <memory>

namespace KeptStatements {

namespace {

struct Kept
{
    explicit Kept(const QSqlDatabase& db) : query(db) {}
    QSqlQuery query;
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

} // namespace

QSqlQuery& get(const QSqlDatabase& db, const QString& sql)
{
    std::shared_ptr<Kept>& slot = kept()[db.connectionName()][sql];
    if (!slot)
        slot = std::make_shared<Kept>(db);
    if (slot->prepared) {
        slot->query.finish();
    } else {
        slot->prepared = slot->query.prepare(sql);
    }
    return slot->query;
}

void release(const QString& connectionName)
{
    kept().erase(connectionName);
}

bool exec(QSqlQuery& query)
{
    if (!query.exec())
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
