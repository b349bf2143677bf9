#include "LogonSettings.h"

#include "SiteSettings.h"

QString HelpDeskTelephone()
{
    return SiteSettings::read(QStringLiteral("Logon"), QStringLiteral("HelpDeskTelephone"),
                              QStringLiteral("1-800-555-0147"));
}

qint64 SupportCodeFactor()
{
    constexpr qint64 kDefaultFactor = 7919;
    bool ok = false;
    const qint64 factor = SiteSettings::read(QStringLiteral("Logon"), QStringLiteral("SupportCodeFactor"),
                                             QString::number(kDefaultFactor))
                              .toLongLong(&ok);
    return ok && factor > 0 ? factor : kDefaultFactor;
}
