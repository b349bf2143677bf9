#pragma once

#include <QString>

// The personal message-centre page of a user: an HTML page in the network data folder's
// "WebPages" folder, made from one template at the user's first logon. The main window
// keeps the template in its hidden txtMsgCenter box.

// The template; its heading holds kMessageCenterPhrase exactly once, and message rows go
// after the row marker.
QString MessageCenterTemplate();
inline const QString kMessageCenterPhrase = QStringLiteral("The Zedodidur Message Center");
inline const QString kMessageRowMarker = QStringLiteral("<!-- ~~Message Text~~ -->");

// The page path of a user below gNetworkPath, or an empty text when the initials could
// lead out of the folder (a path separator or "..") or are empty.
QString PersonalMessagePagePath(const QString& initials);
// The page text for a user: every occurrence of the phrase becomes
// "Personal Message Center for " and the HTML-escaped display name.
QString PersonalMessagePage(const QString& templateText, const QString& displayName);
// Creates the user's page from the template unless it exists. False when the initials were
// refused or the file could not be written.
bool CreatePersonalMessagePage(const QString& templateText, const QString& displayName, const QString& initials);
