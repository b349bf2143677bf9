#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>

// SQLite's online backup: every page of one embedded database copied into another, whose database it
// replaces whole, while other programs go on writing the first (its write-ahead log lets them: they
// do not wait, nor are they waited for). The copy is of one moment: 'from' is read in one read
// transaction, held from the first page to the last, so a save committed during the copy is either
// wholly in it or not at all. 'tick' is told the pages done and their number between pieces of the
// copy. Both connections are open embedded databases of this thread; 'into' holds no transaction.
// False with the failure in 'error'.
namespace SqliteBackup {

bool copy(const QSqlDatabase& from, const QSqlDatabase& into,
          const std::function<void(qint64 done, qint64 total)>& tick, QSqlError* error);

} // namespace SqliteBackup
