#pragma once

#include "RestaurantList.h"

#include <QList>
#include <QString>

// Bringing a restaurant of the booking service's list into the contacts. The list file cannot be
// written, so a restaurant imported here is marked in OTListImported (one row per list id) on
// the contacts' connection, in the same transaction as the contact it wrote.

enum class ImportResult { Done, AlreadyImported, Failed };

// The list ids marked imported; empty when they cannot be read.
QList<qint32> ImportedListIds();

// Adds the restaurant as a new contact of language 0 in the logbook category 'category', its
// host the booking service's 'host', and marks it. AlreadyImported when another desk marked it
// first (nothing written); Failed after the error box (nothing written).
ImportResult AddRestaurant(const RestaurantRow& row, const QString& category, const QString& host);

// Writes the restaurant's address and booking-service details into the contact and marks it,
// with the same results as AddRestaurant.
ImportResult LinkRestaurant(const RestaurantRow& row, qint32 contactId);

// The message of a restaurant another desk has just imported.
QString AlreadyImportedMessage();
