#pragma once

#include <QSqlRecord>
#include <QtGlobal>

#include <optional>

// The start's step that brings the main database up to the level this program expects (the update
// ladder), run before the options are read. Each step of the ladder is undone before any box tells
// of its failure, so no box waits while the database is held, and a failure stops the start.
namespace SchemaUpgrade {

// 0 when the database is at this program's level, climbed there now or already; otherwise the
// error number, its box shown once the failed step was rolled back.
qint32 run();

// As run(); when the database was at this program's level with nothing to make (no step, no index
// left out), 'rowRead' receives the GlobalValues row read for the level, which nothing has written
// since, so the options can be loaded from it (GetGlobalValues) without reading it again.
qint32 run(std::optional<QSqlRecord>* rowRead);

} // namespace SchemaUpgrade
