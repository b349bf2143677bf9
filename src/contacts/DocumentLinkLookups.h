#pragma once

#include <QString>

// The look-ups of the main window's grid menus. Each answers the location of the first link of
// the owner with that description (its two location parts joined), or "" when there is none
// or the read fails; no message is shown.

// The profile's "Photograph" link (profile links live in the main database).
QString CheckForPhoto(qint32 profileId);
// The contact's "Web Site" link, read where the contacts live.
QString CheckForWebSite(qint32 contactId);
