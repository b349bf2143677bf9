#pragma once

#include <QtGlobal>

// The start's step that brings the main database up to the level this program expects (the update
// ladder), run before the options are read. Each step of the ladder is undone before any box tells
// of its failure, so no box waits while the database is held, and a failure stops the start.
namespace SchemaUpgrade {

// 0 when the database is at this program's level, climbed there now or already; otherwise the
// error number, its box shown once the failed step was rolled back.
qint32 run();

} // namespace SchemaUpgrade
