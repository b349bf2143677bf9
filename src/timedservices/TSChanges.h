#pragma once

// Internal to the timed-services stores: the reads and the locked change they share.

#include "TimedServiceRecords.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>
#include <optional>

class Transaction;

// What a booking refers to, named by its TimedService column.
enum class BookedBy { Provider, Service };

// The bookings of the provider or service; nothing, with the error, when the read fails.
std::optional<qint32> CountBookings(const QSqlDatabase& db, BookedBy by, qint32 id, QSqlError* error);

// Counts the bookings of the provider or service inside one change under the bookings' lock and,
// when there are none, runs 'removal' as the step of 'procedure' and commits. A count that cannot
// be read stops the change under 'countProcedure'.
TSDeleteResult DeleteUnlessBooked(BookedBy by, qint32 id, const QString& countProcedure, const QString& procedure,
                                  const std::function<bool(Transaction&, QSqlError*)>& removal);
