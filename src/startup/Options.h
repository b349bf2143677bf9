#pragma once

#include <printing/engine/PrintOptions.h>

#include <QString>
#include <QtGlobal>

// Copies of the site options, loaded once at start by GetGlobalValues; the option
// windows refresh the copies they save. gCommonContacts, gCommonEvents, gTrueValue,
// gFalseValue, gLanguageID, gComputerName and gLastActivity live in Globals.h.

// 16 means that no data-entry line is waiting for a picked contact.
inline qint16 gContactLineIndex = 16;

// Site options the areas test before they show or change guest data.
inline bool gCardScreening = false;
inline bool gSecureContacts = false;
inline bool gSecureEvents = false;
inline bool gSecureGroups = false;
inline bool gAuthorizePurge = false; // only authorised users may purge or copy the logbook
inline bool gSecureProfiles = false;
inline bool gUseHeadFoot = false;

// Security options.
inline bool gInactivateNoLogon = false;      // after gLogonDays without a logon
inline bool gInactivateFailedLogons = false; // after gMaxLogonAttempts failed logons
inline bool gStrongPasswords = false;
inline bool gPasswordExpiry = false;   // a change every gPasswordDays days
inline bool gInactivityLogoff = false; // after gInactiveMinutes idle minutes

// The print options (gConfirmationStyle, the letterhead and confirmation-form margins ...) are in
// printing/engine/PrintOptions.h, where the print windows read them.

// The computer that keeps the local backup copy (GlobalString MasterComputer), as last saved.
inline QString gMasterComputer;

// The limits of the security options above.
inline qint32 gPasswordDays = 0;
inline qint32 gLogonDays = 0;
inline qint32 gInactiveMinutes = 0;
inline qint32 gMaxLogonAttempts = 3;
