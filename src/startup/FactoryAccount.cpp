#include "FactoryAccount.h"

#include <platform/AppPaths.h>
#include <platform/ProfileFile.h>

QString SiteSettingsFile()
{
    return AppPaths::configFolder() + QStringLiteral("site.ini");
}

QString FactoryPassword()
{
    const QString value = ProfileFile::read(QStringLiteral("Setup"), QStringLiteral("FactoryPassword"),
                                            kDefaultFactoryPassword, SiteSettingsFile());
    // An empty entry would leave the manager account without a usable first password.
    return value.trimmed().isEmpty() ? kDefaultFactoryPassword : value;
}
