#pragma once

#include <QString>

// What other areas read of one guest profile.

// The profile's e-mail address; empty when the profile has none or the read failed.
QString GetEmailAddress(qint32 profileId);
// The profile's first selection for the indicator type; empty when it has none.
QString GetProfilePreference(qint32 profileId, const QString& preferenceType);
