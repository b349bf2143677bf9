#pragma once

// What the logged-on user may do with the entry the entry window shows. One value decides
// every editing control of the window and is asked again by every path that writes, so a
// control that is hidden or locked is also refused when its handler is called from code.

struct EntryPermissionInputs
{
    bool loggedOn = false;     // someone is logged on
    bool guestViewer = false;  // the read-only "Guest Viewer" logon
    bool readOnlyUser = false; // a user marked read-only
    bool administrator = false;
    bool restricted = false;
    bool logbookRight = false; // right 1 of "Logbook": add and maintain entries
    bool archiveView = false;  // the entry comes from the archive
    bool newEntry = false;     // not stored yet
    bool author = false;       // the user entered the shown entry
    bool categoryReadOnly = false;
    bool secureProfiles = false;
    bool secureNotifications = false; // only administrators keep the notification list
    bool othersTab = false;           // opened while the main window shows its Others tab
};

struct EntryPermissions
{
    // Writing.
    bool save = false;          // "&Save", the front-page save and the Close command's save
    bool saveAndRepeat = false; // "Save and &Repeat"
    bool panelSave = false;     // the panel's "&Save" and "Save && Exit"
    bool archiveNote = false;   // "Add Archive Notes"
    bool deleteShown = false;
    bool deleteEnabled = false; // the author or an administrator, stored entries only
    bool clear = false;
    bool cloneLast = false;  // "Clone Last Entry"
    bool cloneEntry = false; // "Clone This Entry"
    // Other commands.
    bool editProfile = false; // the profile pane's "Edit"
    bool documentLinks = false;
    bool messages = false; // "Messages/History"
    bool showProfile = false;
    bool spellCheck = false;
    bool reminder = false;
    bool reservationCheck = false;
    bool correspondence = false;
    bool panelExport = false;
    bool notificationList = false;
    // Fields.
    bool messageNotes = false;  // the message notes box and its caption and counter
    bool fieldsEnabled = false; // room, category, dates, Complete, Cancel, the note
    bool lockFields = false;    // a read-only category: names, reference date and time, category, status
};

// True when the user may only read entries: the guest viewer, a read-only user, or a user
// who is neither administrator nor restricted and lacks the logbook right.
bool ReadsOnly(const EntryPermissionInputs& in);
// "Add/Maintain Logbook Entry" ("Logbook" 1) asked of whoever is logged on when a command that
// writes an entry, or what belongs to it, is pressed; false after the refusal.
bool LogbookEntryRightAtClick();
EntryPermissions ComputeEntryPermissions(const EntryPermissionInputs& in);
