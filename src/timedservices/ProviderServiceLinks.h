#pragma once

#include "TSStoreStatus.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

class Transaction;

// Which provider performs which service: a provider with AllServices performs every service,
// any other exactly the services its links name. A link is an EvConText row of kind "X" under the
// provider's id holding the service's name (Sequence 1); names compare as the database compares
// text.

inline const QString kServiceLinkKind = QStringLiteral("X");

// The provider's AllServices flag; nothing when the row cannot be read.
std::optional<bool> GetProviderAllServices(qint32 providerId);
// The service names the provider's links hold, in the order they were stored.
QStringList GetServicesByP(qint32 providerId, TSStoreStatus* status = nullptr);

// Moves the linked names from 'available' to the end of 'selected'. For each link, in order, the
// entries of 'available' are scanned by position up to the count they had when the link's scan
// began; an equal entry (letter case ignored) moves, and the scan goes on at the next position,
// so of two equal neighbours only the first moves. A link without an entry moves nothing.
void MoveLinkedServices(QStringList& available, QStringList& selected, const QStringList& links);

// Replaces the provider's links in one change under the bookings' lock: the old links go, the
// flag is written and, without AllServices, one link per name is stored. A failure keeps the old
// links; provider 0 (none chosen) stores nothing; a provider deleted meanwhile is a failure.
TSStoreStatus UpdateProviderServices(qint32 providerId, bool allServices, const QStringList& services);

// Steps of larger changes, on the change's transaction.
bool DeleteProviderServices(Transaction& transaction, qint32 providerId, QSqlError* error);
// Deletes the links that name the service, unless another service keeps that name.
bool DeleteServiceProviders(Transaction& transaction, qint32 serviceId, const QString& serviceName, QSqlError* error);
// Carries the links of a renamed service to its new name (copies them when another service keeps
// the old name); a provider never gets two links of one name from it.
bool RenameServiceProviders(Transaction& transaction, qint32 serviceId, const QString& oldName, const QString& newName,
                            QSqlError* error);
