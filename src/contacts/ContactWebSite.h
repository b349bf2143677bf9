#pragma once

#include <QString>

// The contact's "Web Site" document link (its two location parts joined); empty when it has none.
QString CheckForWebSite(qint32 contactId);
