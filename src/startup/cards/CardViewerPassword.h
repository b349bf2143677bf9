#pragma once

#include <startup/TryLimits.h>

#include <QString>

// The card-viewer password: a second password per user, typed each time a stored card is
// revealed. Like the logon password it is kept only as a one-way stored form (PasswordHash),
// together with the four forms it replaced (PriorCPwd1 the latest).

// True when the typed text is the card-viewer password of the logged-on user (gConciergeName).
// Windows test what the user typed through TryCardViewerPassword, never with this alone.
bool CheckCCViewPW(const QString& typed);
// One typed card-viewer password, limited for the logged-on account at every workstation
// (kCardViewerLimit): every window that takes the password counts toward one lock, which refuses
// card viewing to that user for the lock time.
TryOutcome TryCardViewerPassword(const QString& typed);
// True while card viewing is refused to the logged-on user.
bool CardViewingLockedOut();
inline const QString kCardViewingLockedOutMessage =
    QStringLiteral("Too many invalid Credit Card viewing passwords: viewing Credit Card Numbers is refused to you\r"
                   "for 15 minutes.  Please try again later.");
// The card-viewer password the logged-on account started with, while it is still the stored one:
// the logon name (gUserProfile) of a new or reset account, or the site's factory password of the
// factory manager's account, which the database was made with. Empty once the user has chosen one.
// Nobody is asked to type it: the first card view sends the user to choose one (frmChangePWCC).
QString FirstCCViewPassword();
// True when the text is the logged-on user's logon password.
bool IsLogonPassword(const QString& typed);
// True when the new password is one of the four earlier card-viewer passwords of gUserProfile.
bool CheckPreviousPasswordCC(const QString& newPassword);
// Stores the new password for gUserProfile, keeping the replaced one as the latest of the
// history, and writes the activity line. False after the error box.
bool UpdatePasswordCC(const QString& newPassword);
