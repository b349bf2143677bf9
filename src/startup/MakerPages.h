#pragma once

#include <QString>

// The maker's web pages that the Help and Tools commands open, and the maker's contact details
// the About window shows. Each is a site setting ([Maker] of site.ini) with a plain default, so
// a site can point them elsewhere.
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

// The About window's contact lines.
QString supportEmail();
QString makerName();
QString postalAddress();
QString telephone();
QString facsimile();
QString rightsNotice();

} // namespace MakerPages
