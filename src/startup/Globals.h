#pragma once

#include <QDateTime>
#include <QString>

// The program-wide state that start-up, the connection and the logon own. One
// instance each, read by every area; names as the whole system knows them.

// Launch text and folders. Every folder text ends with "/".
inline QString gCurrencySymbol;
inline QString gConnectString;
inline QString gNetworkPath;
inline QString gWorkAreaPath;
inline QString gUserSettingsPath;
inline bool gMaskedMode = false;

// Connection and options state.
inline bool gCommonContacts = false;
inline bool gCommonEvents = false;
inline bool gGlobalsLoaded = false;
inline QString gSiteKey;
inline QString gTrueValue = QStringLiteral("1");
inline QString gFalseValue = QStringLiteral("0");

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

// Scratch value for side results; nothing relies on it across calls.
inline qint32 gWorkLong = 0;

// The report font of the current language (see GetFontSettings).
inline int gLanguageID = 0;
inline QString gReportFontName;
inline QString gReportFontSize;
