#include "SiteSettings.h"

#include <platform/AppPaths.h>
#include <platform/ProfileFile.h>

namespace SiteSettings {

QString filePath()
{
    return AppPaths::configFolder() + QStringLiteral("site.ini");
}

QString read(const QString& section, const QString& key, const QString& defaultValue)
{
    // A blank entry is an unfinished edit, never a chosen key or code.
    const QString value = ProfileFile::read(section, key, defaultValue, filePath(), 1024);
    return value.isEmpty() ? defaultValue : value;
}

} // namespace SiteSettings
