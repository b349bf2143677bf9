#pragma once

#include <startup/UserRights.h>

#include <QString>

// Who may do what in the event window. Administrators pass every test; restricted users have
// no rights string and pass the tests the window makes of a right (print, reminder, viewing
// linked documents), but never store.

// The positions of the "Events" rights string.
namespace EventRight {
inline constexpr int Maintain = 1;      // Add/Maintain Event Information
inline constexpr int Notes = 4;         // Maintain Event Notes (and the links button)
inline constexpr int PrintDetails = 6;  // Print Event Details
inline constexpr int SendMessages = 7;  // Send Event Messages
inline constexpr int ViewDocuments = 8; // View Document Links
} // namespace EventRight

// Events are open to maintenance: the user is an administrator or SecureEvents is off.
bool EventMaintenanceOpen();
// The user may store events (and their exceptions): an administrator, or a user who is
// neither restricted nor the guest viewer, while SecureEvents is off, with the right to
// maintain events. Nobody else is asked to save or stores anything.
bool EventStoreAllowed();
// The same asked when a command that stores is pressed, of whoever is logged on then: false after
// the refusal.
bool EventStoreRightAtClick();
inline const QString kEventStoreRefusal = QStringLiteral("You are not authorized to Add Events.");
// The links button's rule asked when the button, or the link window it opens, changes a link:
// administrators pass; anybody else needs "Maintain Event Notes" and is refused while SecureEvents
// is on, as restricted users and the guest viewer are. False after the refusal.
bool EventLinksRightAtClick();
// The right at the position for an ordinary user; administrators and restricted users pass.
bool EventRightGranted(int position, RightUse use = RightUse::Writes);
