#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>

// The bytes the data-entry elements of every live and archived entry take on the disk, with their
// indexes, worked out before they are made: what a fill of them (LogbookElements.h) needs, told
// when a disk filled while it ran. The labels the designs hold are found in the whole texts of a
// sample of the entries, a thousand of each table spread over their LogIDs, and each element row
// found counted at its texts' length and the engines' cost of a row in the table and in each of its
// three indexes. Nothing when the entries cannot be read ('error' says why).
std::optional<qint64> LogbookElementBytes(const QSqlDatabase& db, QSqlError* error);
