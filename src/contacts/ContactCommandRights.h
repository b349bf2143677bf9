#pragma once

#include <QString>

// The commands of the contact manager that ask for a right of the user's rights string before
// they act.
enum class ContactCommand {
    Clone,              // clone the contact in another language
    ExtraContacts,      // the extra-contact values and the contact types
    LinkedDocuments,    // maintain the linked documents
    StatusMessages,     // the dated status messages
    PrintDetails,       // print the contact's details
    Reminder,           // send a staff reminder about the contact
    ViewLinkedDocument, // open a linked document
    Delete,             // delete the contact
    LogbookEntry,       // start a logbook entry for the contact
};

// Administrators and restricted users pass; anybody else needs the command's right. A refusal
// is one OK box beginning "You are not authorized to"; the command then does nothing else.
bool ContactCommandAllowed(ContactCommand command);

// The contact's own saves and lists, asked of whoever is logged on when pressed: administrators
// pass; restricted users, the guest viewer and anybody while SecureContacts is on are refused, as
// is anybody without "Add/Maintain Contacts" ("Contacts" 1). False after the refusal.
bool ContactMaintenanceAtClick();
inline const QString kContactMaintenanceRefusal = QStringLiteral("You are not authorized to Add Contacts.");
