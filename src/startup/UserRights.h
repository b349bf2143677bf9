#pragma once

#include <platform/Prompt.h>

#include <QString>

// The rights test of the logged-on user (gConciergeID): the character at 'position'
// (from 1) of the user's rights string of the area. "AddOns" names the Future1 string.
// Every failure (no rights row, a position beyond the string, an unknown area, a database
// error) is False, without a message, and so is every right of an account that is inactive or
// no longer stored. A database error is kept as the rights read's failure (RightsReadFailed).
bool GetUserRight(const QString& area, qint16 position);

// Whether the last read of rights or flags (GetUserRight, LoggedOnAtClick and the tests built on
// them) could not be made: the database failed it (the server away, the connection lost). What it
// answered then is no refusal: nothing could be read.
bool RightsReadFailed();

// The refusal of a click whose rights test answered False: the refusal itself, or, when the test's
// read could not be made, that failure as it was (the server away ...), never the refusal.
void RefuseAtClick(const QString& refusal, Prompt::Buttons buttons = Prompt::Buttons::Ok,
                   Prompt::Icon icon = Prompt::Icon::None, const QString& title = QString());

// Who a command's rights test lets through before it reads the rights string.
enum class RightHolders {
    AdministratorsAndRestricted, // most windows: administrators and restricted users are not tested
    Administrators,              // the add-on windows: restricted users need the right as well
};

// What a command does with the right it asks: a read-only account holds the rights of its
// rights string to read (open a tab or pane, print, list), never to write.
enum class RightUse {
    Writes, // writes, deletes, purges, disposes, sends or reveals
    Reads,
};

// Whoever is logged on, with the flags of the account as they are stored now: the staff window
// may take a flag away, switch the account off or remove it while its user stays logged on, and
// what the logon read must not outlast that. An account that is inactive (Status "I") or no
// longer stored holds nothing, as if nobody were logged on; the guest viewer reads only.
struct LogonAtClick
{
    bool loggedOn = false;
    bool administrator = false;
    bool restricted = false;
    bool readOnly = false;

    // Whether the account may write at all: its rights and flags say what.
    bool writes() const { return loggedOn && !readOnly; }
};
LogonAtClick LoggedOnAtClick();

// Whether whoever is logged on passes a rights test now, read from the stored flags and rights,
// without a message.
bool HoldsRightAtClick(const QString& area, qint16 position,
                       RightHolders holders = RightHolders::AdministratorsAndRestricted,
                       RightUse use = RightUse::Writes);

// The rights test of a command that writes, deletes, purges, disposes or reveals, made each time
// the command runs, of whoever is logged on then: a window, tab or pane opened after its rights
// test outlives a log-off (the idle log-off logs the next user on over open windows). Nobody
// logged on never passes, nor does an account switched off, removed or read-only since. False
// after showing the refusal (RefuseAtClick).
bool RightAtClick(const QString& area, qint16 position, const QString& refusal,
                  RightHolders holders = RightHolders::AdministratorsAndRestricted,
                  RightUse use = RightUse::Writes);
// The refusal of the Administration tab's buttons and of the windows they open.
inline const QString kAdministrationRefusal =
    QStringLiteral("You are not authorized to use this Administration feature.");
