#pragma once

#include <QString>
#include <QStringList>

// What the logbook entry window's profile pane reads of the guest profiles: the matches of its
// guest lookup and the summary of one profile. Both write the pane through the interface below,
// which the entry window implements.

// How the lookup finds profiles: by the exact selection of their "GuestID" indicator, or by a
// part of the last name.
enum class GuestSearchField { GuestID, LastName };

// The summary lines of the pane, in the order they are written.
enum class SummaryField { Name, Address, EmailAddress, EmailAddressB, Telephone, CellPhone, BPhone, Facsimile, Unit, Notes };

// The entry window's profile pane as the lookup and the summary write it.
class GuestProfilePane
{
public:
    virtual ~GuestProfilePane() = default;
    // The ProfileID linked to the entry, as text (lblProfileID).
    virtual QString LinkedProfileID() const = 0;
    // The match list (grdSelect): cut back to its heading row; a match row added at the end
    // (cells from column 0), its row index returned; the row made current and highlighted over
    // columns 0 to 2, or with 0 the heading row current and nothing highlighted.
    virtual void ClearMatches() = 0;
    virtual int AddMatch(const QStringList& cells) = 0;
    virtual void SelectMatch(int row) = 0;
    // The linked profile is among the matches: its ProfileID and GroupID as the lookup read them
    // (lblPicProfileID, lblGroupID).
    virtual void LinkedProfileListed(const QString& profileId, const QString& groupId) = 0;
    // The profile the pane shows (lblPicProfileID).
    virtual void SetPicProfileID(const QString& profileId) = 0;
    // A summary line; the unit only while its label is shown.
    virtual void SetSummaryText(SummaryField field, const QString& text) = 0;
    virtual bool UnitShown() const = 0;
};

// Lists the public profiles (PublicPrivate False or unset) that match into the pane: by
// "GuestID" those whose indicator equals the text, by "LastName" those whose last name contains
// it ("%" and "_" typed act as wildcards), ordered by first and last name. With neither
// 'listFlag' nor the administrator flag nothing is listed. A row is the name with salutation,
// "City, State", an empty cell, the ProfileID, salutation and first name, last name, GroupID,
// the first "GuestID", "Arrival Date" and "Departure Date" indicators and the unit. The row of
// the linked profile is selected and its ids handed to the pane. Errors show the box naming
// GetGuestSelections.
void GetGuestSelections(const QString& searchText, GuestProfilePane& pane, GuestSearchField field, bool listFlag);

// Writes the profile's summary into the pane: the name with or without salutation, the primary
// address copy (street, a line feed, "City, State", two blanks, postal code), e-mails, phones,
// the ProfileID, the unit and the notes; a Null column gives an empty line. A missing profile
// writes nothing; other errors show the box naming GetProfileDisplayInformation.
void GetProfileDisplayInformation(qint32 profileId, GuestProfilePane& pane);
