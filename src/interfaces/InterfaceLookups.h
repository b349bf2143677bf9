#pragma once

#include <QtGlobal>

// Lookups of the outside interfaces that the logbook entry window makes. Each answers 0 for
// a missing row or any failure, without a message.

// The staff account under which entries received through the web interface are stored
// (IFParameter, "Web Interface").
qint32 GetConciergeWeb();
// The contact's restaurant id at the online booking service.
qint32 GetOTRestaurantID(qint32 contactId);
// The logged-on user's concierge id at the online booking service; 0, after the error box, when
// the user has no staff row or no id is stored (an id of 0 answers 0 silently).
qint32 GetOpenTableConciergeID();
