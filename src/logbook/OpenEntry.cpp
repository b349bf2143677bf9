/*
 * Carries the open entry's state between saves: toEntry gives the stored ids, links and row
 * version to the save, and takeStored brings them back with the card, stamps and marks.
 */
#include "OpenEntry.h"

#include "LogbookGridRow.h"

QString OpenEntry::listMarker() const
{
    if (profileId <= 0)
        return QString();
    return profileMarker.isEmpty() ? kProfileMarker : profileMarker;
}

LogbookEntry OpenEntry::toEntry() const
{
    LogbookEntry entry;
    entry.logId = logId;
    entry.profileId = profileId;
    entry.groupId = groupId;
    entry.contactId = contactId;
    entry.openTableId = openTableId;
    // An unknown mark counts as not cancelled.
    entry.loadedCancelled = storedCancelled.value_or(false);
    entry.rowVersion = rowVersion;
    return entry;
}

void OpenEntry::takeStored(const LogbookEntry& entry)
{
    logId = entry.logId;
    profileId = entry.profileId;
    groupId = entry.groupId;
    contactId = entry.contactId;
    openTableId = entry.openTableId;
    loadedCategory = entry.entryType;
    encCC = entry.encCC;
    webResId = entry.webResId;
    webDnp = entry.webDnp;
    enteredBy = entry.enteredBy;
    entryDate = entry.entryDate;
    // Taken from cancelled, not loadedCancelled, so the next toEntry compares against the state
    // just stored.
    storedCancelled = entry.cancelled;
    storedComplete = entry.complete;
    rowVersion = entry.rowVersion;
}

QString StoredMarkText(const std::optional<bool>& mark)
{
    if (!mark)
        return QStringLiteral("None");
    return *mark ? QStringLiteral("True") : QStringLiteral("False");
}
