/*
 * Looks up each page address and contact line under its own key in the site settings, with the
 * text written here as the fallback. Nothing is kept between calls. Only helpRequestAddress builds
 * on others, joining the page and the access code with its two arguments.
 */
#include "MakerPages.h"

#include <common/TextFormat.h>
#include "SiteSettings.h"

namespace MakerPages {

namespace {

QString setting(const QString& key, const QString& defaultValue)
{
    return SiteSettings::read(QStringLiteral("Maker"), key, defaultValue);
}

} // namespace

QString tutorials()
{
    return setting(QStringLiteral("TutorialsPage"), QStringLiteral("https://www.tolvane.com/tutorials"));
}

QString home()
{
    return setting(QStringLiteral("HomePage"), QStringLiteral("https://www.tolvane.com/"));
}

QString remoteSupport()
{
    return setting(QStringLiteral("RemoteSupportPage"), QStringLiteral("https://www.tolvane.com/support"));
}

QString helpRequest()
{
    return setting(QStringLiteral("HelpRequestPage"), QStringLiteral("https://www.tolvane.com/helprequest"));
}

QString helpAccessCode()
{
    return setting(QStringLiteral("HelpAccessCode"), QStringLiteral("Hq3Lr8VnZt2Kp9SxYm4Wj"));
}

QString helpRequestAddress(const QString& siteName, const QString& user)
{
    // Only the two arguments are encoded, so an "&" in a site name cannot start a new parameter.
    // The page and the code go in as they are set: the page must have no "?" part of its own, and
    // the code must already be fit for a URL.
    return helpRequest() + QStringLiteral("?fromSite=") + URLEncode(siteName) + QStringLiteral("&loginUser=") +
           URLEncode(user) + QStringLiteral("&application=Quorvel&code=") + helpAccessCode();
}

QString supportEmail()
{
    return setting(QStringLiteral("SupportEmail"), QStringLiteral("support@tolvane.com"));
}

QString makerName()
{
    return setting(QStringLiteral("Name"), QStringLiteral("Tolvane Software"));
}

QString postalAddress()
{
    return setting(QStringLiteral("Address"), QStringLiteral("1 Harbour Street, Suite 200"));
}

QString telephone()
{
    // The label belongs to the value, here and in facsimile(): a site that sets the key writes
    // "Phone: " itself.
    return setting(QStringLiteral("Telephone"), QStringLiteral("Phone: (555) 010-0100"));
}

QString facsimile()
{
    return setting(QStringLiteral("Facsimile"), QStringLiteral("Fax: (555) 010-0101"));
}

QString rightsNotice()
{
    return setting(QStringLiteral("Rights"), QStringLiteral("All rights reserved."));
}

} // namespace MakerPages
