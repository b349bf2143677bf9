#pragma once

#include <QString>
#include <QStringList>

// True when the keyword is one of the contact interface's own keywords (pick list "VLKeyword"),
// which the keyword maintenance leaves alone; False when it is not or the lookup failed.
bool VLKeywordExists(const QString& keyword);
// True when the contact type is one of the contact interface's own types (pick list "VLContact");
// False when it is not or the lookup failed.
bool VLContactExists(const QString& contactType);

// The contact interface's keywords ("VLKeyword") and contact types ("VLContact"), each in
// alphabetical order; a list that cannot be read comes back empty.
struct InterfaceLists
{
    QStringList keywords;
    QStringList contactTypes;
};
InterfaceLists GetVValues();
