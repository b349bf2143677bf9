#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Taking a guest from the profile picker into another window. The windows with a profile
// picture (timed-service booking, lost item, matched item, rental) open the picker with
// themselves as the target (PickProfileFor); the picker writes the chosen guest through the
// target once, and then closes.

// The windows that take a guest.
enum class PickTarget { TimedService, LostItem, MatchedItem, Rental };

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
