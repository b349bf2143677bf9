#pragma once

#include <QString>
#include <QtGlobal>

// The rights of the "Profiles" area that the profile window, its parts and the correspondence
// windows test (positions counted from 1), and the refusals several of their commands share.
namespace ProfileRight {

constexpr qint16 kProfiles = 1;       // add, change and delete guest profiles
constexpr qint16 kNotes = 4;          // write the profile's notes
constexpr qint16 kIndicatorEmail = 5; // send the indicators by e-mail
constexpr qint16 kIndicators = 6;     // maintain the profile's indicators
constexpr qint16 kContactHistory = 7; // maintain contact history and correspondence
constexpr qint16 kGroupEntries = 8;   // create group logbook entries
constexpr qint16 kLogbookEntries = 9; // maintain logbook entries from the profile
constexpr qint16 kCards = 10;         // maintain and decrypt credit cards

inline const QString kContactHistoryRefusal = QStringLiteral("You are not authorized to Maintain Contact History.");
inline const QString kIndicatorsRefusal = QStringLiteral("You are not authorized to Maintain Indicators.");

} // namespace ProfileRight
