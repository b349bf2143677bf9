#pragma once

#include <QString>

// The manager account that every new database starts with. Its first password is not
// built into the program: it is a site setting ([Setup] FactoryPassword of site.ini in
// the configuration folder), so each site can choose its own first password.

inline const QString kFactoryLogonName = QStringLiteral("CONCIERGE");
// The display name by which the daily job, the password reset and the staff lists know it.
inline const QString kFactoryManagerName = QStringLiteral("Zedodidur Manager");
inline const QString kFactoryManagerInitials = QStringLiteral("ZM");
inline const QString kDefaultFactoryPassword = QStringLiteral("TORVELK");

// The site's factory password (the default above when site.ini names none).
QString FactoryPassword();
// The site settings file: site.ini in the configuration folder.
QString SiteSettingsFile();
