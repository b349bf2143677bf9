#pragma once

#include "LogbookEntry.h"

#include <QString>

#include <optional>

// The entry an entry window has open, as far as its boxes do not show it: the stored entry's id
// and links, its card cipher and row version, and what the window learnt about it that is not
// stored (its category's id, the list's profile marker, the restaurant of a booking). The window
// keeps this between its commands; the save takes it with what the boxes hold (toEntry), and the
// row written back to the opener's list is made from the same.
struct OpenEntry
{
    qint32 logId = 0;     // 0 for an entry not stored yet
    qint32 logTypeId = 0; // the chosen category's id; 0 for none
    // The category the entry was loaded with; a change of category on a stored entry starts from it.
    QString loadedCategory;
    qint32 profileId = 0; // the linked profile; 0 for none
    // The marker of the list row the entry was opened from ("(P)", "(VIP)"), empty for none.
    QString profileMarker;
    // The profile the profile pane shows (not always the linked one).
    qint32 paneProfileId = 0;
    qint32 contactId = 0;
    qint32 groupId = 0;
    // The restaurant of the linked contact, when it takes bookings online; 0 for none.
    qint32 restaurantId = 0;
    // The booking's confirmation number as stored ("0" or empty for none).
    QString openTableId = QStringLiteral("0");
    QString webResId = QStringLiteral("X");
    QString webDnp = QStringLiteral("X");
    // The Cancelled and Complete marks as stored: unknown until an entry was loaded, started or saved.
    std::optional<bool> storedCancelled;
    std::optional<bool> storedComplete;
    QString encCC; // the card as cipher text, never the number
    QString enteredBy;
    QString entryDate;
    qint32 rowVersion = 0;
    // The entry last saved with "Save and Repeat"; 0 for none.
    qint32 repeatedLogId = 0;

    bool isNew() const { return logId == 0; }
    // The marker the entry's list row shows: none without a profile, else the opened row's or "(P)".
    QString listMarker() const;
    // What the save takes from here (the ids, links, booking, Cancelled as stored and row version);
    // the save completes it with the boxes' values. The card and the stamps are the writers' own.
    LogbookEntry toEntry() const;
    // Takes the stored entry's ids, links, card and stamps as read or saved.
    void takeStored(const LogbookEntry& entry);
};

// "True", "False", or "None" for a mark not known.
QString StoredMarkText(const std::optional<bool>& mark);
