#include "ProfileEntrySource.h"

namespace {

// The LogID column of the profile window's entry list.
constexpr int kLogIdColumn = 4;

} // namespace

LogbookOpening OpeningFromProfileWindow(const ProfileEntrySource& source)
{
    LogbookOpening opening;
    opening.from = LogbookOpening::From::ProfileWindow;
    opening.logId = source.LogBookID().trimmed().toInt();
    opening.source = source.WhichSource();
    opening.list = source.LogbookList();
    opening.listLogIdColumn = kLogIdColumn;
    LogbookOpening::Profile& guest = opening.profile;
    guest.profileId = source.ProfileID();
    guest.lastName = source.LastName();
    guest.firstName = source.FirstName();
    guest.salutation = source.Salutation();
    guest.unitShown = source.UnitShown();
    guest.unit = source.Unit();
    const std::optional<qint32> group = source.ChosenGroupID();
    guest.groupChosen = group.has_value();
    guest.groupId = group.value_or(0);
    guest.dataRows = source.IndicatorRows();
    return opening;
}
