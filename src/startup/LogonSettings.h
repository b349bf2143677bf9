#pragma once

#include <QString>

// Site values of the logon that are not kept in the database: section [Logon] of the site
// settings file, each with a plain default.

// The telephone number of the help desk named in the database-moved notice.
QString HelpDeskTelephone();
// The factor of the support account's password of the day.
qint64 SupportCodeFactor();
