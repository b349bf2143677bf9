#pragma once

#include <QDateTime>
#include <QString>

// The program-wide state that start-up, the connection and the logon set and every area
// reads: one instance each, names as the whole system knows them. It lives here, below
// every area, so that the shared helpers can read it without depending on start-up;
// startup/Globals.h adds the state that only start-up and the areas above it use.

// Launch text and folders. Every folder text ends with "/".
inline QString gCurrencySymbol;
inline QString gConnectString;
inline QString gNetworkPath;
inline QString gWorkAreaPath;
inline QString gUserSettingsPath;
inline bool gMaskedMode = false;

// Contact and event tables on the common connection (see Db::mainOrCommon).
inline bool gCommonContacts = false;
inline bool gCommonEvents = false;

// Single instance.
inline QString gPrevInstanceCaption;
inline bool gPrevInstanceFound = false;

// Logon state: an empty gConciergeName means nobody is logged on.
inline QString gConciergeName;
inline QString gUserProfile;
inline QString gConciergeInitials;
inline int gConciergeID = 0;
inline QString gConciergeTelephone;
inline bool gAuthorized = false;
inline bool gRestricted = false;
inline bool gReadOnly = false;

// This workstation and the inactivity clock.
inline QString gComputerName;
inline QDateTime gLastActivity;

// The language of the guest texts and reports.
inline int gLanguageID = 0;
