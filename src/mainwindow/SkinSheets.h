#pragma once

#include <QString>

// The style sheets the skins come with. A file "<skin>.qss" in the all-users settings folder
// replaces the built-in sheet of that skin; a name without either gives no sheet.
QString BuiltInSkinSheet(const QString& skinName);
