#pragma once

#include <QString>

// True when the keyword is one of the contact interface's own keywords (pick list "VLKeyword"),
// which the keyword maintenance leaves alone; False when it is not or the lookup failed.
bool VLKeywordExists(const QString& keyword);
