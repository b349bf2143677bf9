#pragma once

#include <QString>

// The site settings file "site.ini" in the configuration folder: values that belong to
// the installation rather than to the database (cipher keys, support pass codes), so
// that a copy of the database alone does not carry them.
namespace SiteSettings {

QString filePath();
// The value of [section] key; the default when the file, the key or a value is missing.
QString read(const QString& section, const QString& key, const QString& defaultValue);

} // namespace SiteSettings
