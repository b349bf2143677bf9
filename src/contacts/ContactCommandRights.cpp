/*
 * Decides at the moment of a click whether the logged-on user may go on, and refuses with a
 * message if not. ContactCommandAllowed finds the command's row in kRights and leaves the decision
 * to RightAtClick, while ContactMaintenanceAtClick applies a stricter rule of its own to the
 * logon.
 */
#include "ContactCommandRights.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/LogonState.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

namespace {

struct CommandRight
{
    ContactCommand command;
    const char* area;
    // The place of the right within its area: Delete asks for "Contacts" 14.
    qint16 position;
    const char* refusal;
    // A row that names no use counts as writing, so commands that only read must say so.
    RightUse use = RightUse::Writes;
};

constexpr CommandRight kRights[] = {
    {ContactCommand::Clone, "Contacts", 6, "You are not authorized to Clone the Contact in Another Language."},
    {ContactCommand::ExtraContacts, "Contacts", 7, "You are not authorized to work with Extra Contact Information."},
    {ContactCommand::LinkedDocuments, "Contacts", 8, "You are not authorized to work with Linked Documents."},
    {ContactCommand::StatusMessages, "Contacts", 9, "You are not authorized to work with Status Messages."},
    {ContactCommand::PrintDetails, "Contacts", 10, "You are not authorized to print Contact Details.", RightUse::Reads},
    {ContactCommand::Reminder, "Contacts", 11, "You are not authorized to send Contact Messages."},
    {ContactCommand::ViewLinkedDocument, "Contacts", 12, "You are not authorized to view Linked Documents.",
     RightUse::Reads},
    {ContactCommand::Delete, "Contacts", 14, "You are not authorized to Delete Contacts."},
    {ContactCommand::LogbookEntry, "Logbook", 1, "You are not authorized to Add Logbook Entries."},
};

} // namespace

bool ContactCommandAllowed(ContactCommand command)
{
    for (const CommandRight& right : kRights) {
        if (right.command == command)
            return RightAtClick(QLatin1String(right.area), right.position, QLatin1String(right.refusal),
                                RightHolders::AdministratorsAndRestricted, right.use);
    }
    // A command without a row is denied without a message, so a new ContactCommand needs a row in
    // kRights.
    return false;
}

bool ContactMaintenanceAtClick()
{
    const LogonAtClick logon = LoggedOnAtClick();
    // Administrators skip the inner tests but still need writes().
    if (logon.writes() && (logon.administrator || (!logon.restricted && gConciergeName != kGuestViewerName &&
                                                   !gSecureContacts && GetUserRight(QStringLiteral("Contacts"), 1))))
        return true;
    RefuseAtClick(kContactMaintenanceRefusal);
    return false;
}
