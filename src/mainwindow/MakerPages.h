#pragma once

#include <QString>

// The maker's web pages that the Help and Tools commands open. Each address is a site
// setting ([Maker] of site.ini) with a plain default, so a site can point them elsewhere.
namespace MakerPages {

QString tutorials();
QString home();
QString remoteSupport();
QString helpRequest();
// The access code the help-request page expects.
QString helpAccessCode();

// The help request: the page, "?fromSite=" and the site name, "&loginUser=" and the user, both
// URL-encoded, then "&application=Quorvel&code=" and the access code.
QString helpRequestAddress(const QString& siteName, const QString& user);

} // namespace MakerPages
