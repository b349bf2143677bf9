#pragma once

#include <QString>

// What other areas read of one guest profile.

// The profile's e-mail address; empty when the profile has none or the read failed.
QString GetEmailAddress(qint32 profileId);
// The profile's first selection for the indicator type; empty when it has none.
QString GetProfilePreference(qint32 profileId, const QString& preferenceType);

// The number of profiles, of that profile type when one is given; 0 on any failure.
qint32 GetProfileCount(const QString& profileType = QString());

// One column of one profile as text. Only the Profile table's own columns are read; any other
// name, a missing profile, a NULL value or a failure gives "".
QString GetProfileFieldValue(const QString& column, qint32 profileId);
