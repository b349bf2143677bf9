#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Taking a guest from the profile picker into another window. The windows with a profile
// picture (timed-service booking, lost item, matched item, rental) raise their flag just before
// they show the picker and hand it themselves as the target; the picker writes the chosen guest
// through the target and clears the flag when it closes. Only the raised flag is ever set while
// the picker is open (the logbook entry window also reads gFromTimedService).
inline bool gFromTimedService = false;
inline bool gFromLostItem = false;
inline bool gFromMatchedItem = false;
inline bool gFromRental = false;
// The rental window's row (its picture's index) that receives the guest.
inline int gPickIndex = 0;

// The windows that take a guest, in the order the picker examines their flags.
enum class PickTarget { TimedService, LostItem, MatchedItem, Rental };

inline bool& PickFlag(PickTarget target)
{
    switch (target) {
    case PickTarget::TimedService:
        return gFromTimedService;
    case PickTarget::LostItem:
        return gFromLostItem;
    case PickTarget::MatchedItem:
        return gFromMatchedItem;
    case PickTarget::Rental:
        break;
    }
    return gFromRental;
}

// One value for one control of the taking window; index -1 for a control that is no array.
struct PickedValue
{
    QString control;
    int index = -1;
    QString value;

    bool operator==(const PickedValue&) const = default;
};

// A window that takes a guest from the picker (implemented by the windows named above).
class ProfilePickTarget
{
public:
    virtual ~ProfilePickTarget() = default;
    virtual void TakePickedProfile(const QList<PickedValue>& values) = 0;
};

// What the target's window receives from a picker row (first name with salutation, last name,
// home, cell and business phones, ..., ProfileID in column 9): names as listed (each "&" doubled
// where the window shows it as a caption), phones from the row, the primary address and e-mail
// read from the profile, and for the rental row the profile's "Room Number" indicator.
QList<PickedValue> PickedProfileValues(PickTarget target, const QStringList& row, int pickIndex);
