#pragma once

#include <QString>

// The contacts that the printed guest contact list holds: the keyword in their keyword set,
// marked "Print on Guest List", of the language, and of the city (or, byArea, the area) when
// one is given.
qint32 CountGuestListContacts(const QString& keyword, int languageId, const QString& city, bool byArea);
