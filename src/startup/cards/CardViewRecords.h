#pragma once

#include <QString>

// Every attempt to reveal a stored card is recorded, successful or not: one view row and one
// activity line.

inline const QString kCardSourceLogbook = QStringLiteral("L");
inline const QString kCardSourceLostFound = QStringLiteral("F");
// The reason recorded for an attempt with a wrong card-viewer password.
inline const QString kInvalidPasswordReason = QStringLiteral("~~ Invalid Password");

// A view of the card of one logbook entry ("L") or lost-and-found item ("F"). For a failed
// attempt the reason is replaced by the invalid-password text. False after the error box.
bool InsertLogbookCCV(bool viewed, qint32 recordId, const QString& source, const QString& reason);
// A view of one stored card of a guest profile.
bool InsertProfileCCV(bool viewed, qint32 profileId, qint32 profileCCID, const QString& reason);

// Card data is neither enciphered nor shown while enhanced encryption is on and this
// workstation has no site key: it would be stored or read under the wrong key.
bool CardDataLocked();
inline const QString kCardDataLockedMessage = QStringLiteral(
    "Credit card numbers cannot be encrypted or shown on this workstation: enhanced encryption is on, but the site key "
    "could not be read when the database was opened.\nPlease contact a staff member with Administration priveleges.");
