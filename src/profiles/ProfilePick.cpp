/*
 * Turns a row of the profile picker into a list of control names, indexes and values for the
 * window that asked. Part of each list comes straight from the row; the rest is read from the
 * profile by the id in the row. Nothing is written to a window here.
 */
#include "ProfilePick.h"

#include "ProfileLookups.h"

#include <common/SqlText.h>

namespace {

enum Cell { FirstName = 0, LastName = 1, HomePhone = 2, CellPhone = 3, BusinessPhone = 4, ProfileIdCell = 9 };

QString cell(const QStringList& row, int column)
{
    // A row that is too short gives an empty text instead of an invalid access.
    return row.value(column);
}

// The lost-item and matched-item windows take the same values into boxes of one control array,
// numbered from 'first': names, the primary address, phones and e-mail.
QList<PickedValue> lostAndFoundValues(const QString& control, int first, const QStringList& row, qint32 profileId)
{
    // Each call runs its own statement, five for one pick.
    auto field = [profileId](const char* column) { return GetProfileFieldValue(QLatin1String(column), profileId); };
    // With 'first' 2 the boxes run from 2 to 11, with 12 from 12 to 21. The box order puts the
    // business phone before the cell phone, the reverse of the row.
    return {{control, first, DoubleAmpersands(cell(row, FirstName))},
            {control, first + 1, DoubleAmpersands(cell(row, LastName))},
            {control, first + 6, cell(row, HomePhone)},
            {control, first + 7, cell(row, BusinessPhone)},
            {control, first + 8, cell(row, CellPhone)},
            {control, first + 2, field("Address1S")},
            {control, first + 3, field("CityS")},
            {control, first + 4, field("StateS")},
            {control, first + 5, field("PostalCodeS")},
            {control, first + 9, field("EmailAddress")}};
}

} // namespace

QList<PickedValue> PickedProfileValues(PickTarget target, const QStringList& row, int pickIndex)
{
    // An empty or non-numeric id becomes 0.
    const qint32 profileId = cell(row, ProfileIdCell).trimmed().toInt();
    switch (target) {
    case PickTarget::TimedService:
        return {{QStringLiteral("txtFirstName"), -1, DoubleAmpersands(cell(row, FirstName))},
                {QStringLiteral("txtLastName"), -1, DoubleAmpersands(cell(row, LastName))},
                {QStringLiteral("lblProfileID"), -1, cell(row, ProfileIdCell)}};
    case PickTarget::LostItem:
        return lostAndFoundValues(QStringLiteral("txtLost"), 2, row, profileId);
    case PickTarget::MatchedItem:
        return lostAndFoundValues(QStringLiteral("txtDisposed"), 12, row, profileId);
    case PickTarget::Rental:
        break;
    }
    // Only the rental uses 'pickIndex'. Its name joins both parts in one box and keeps each "&"
    // single.
    return {
        {QStringLiteral("txtName"), pickIndex, cell(row, FirstName) + QLatin1Char(' ') + cell(row, LastName)},
        {QStringLiteral("txtRoomNumber"), pickIndex, GetProfilePreference(profileId, QStringLiteral("Room Number"))}};
}
