#include "DuplicateKey.h"

namespace Db {

bool isDuplicateKey(const QSqlError& error)
{
    if (!error.isValid())
        return false;
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("23505"))
        return true;
    // SQLite gives one code to every constraint (19) unless extended codes are on (2067 unique,
    // 1555 primary key); its own message, never translated, tells a unique key from the others.
    if (code != QLatin1String("19") && code != QLatin1String("2067") && code != QLatin1String("1555"))
        return false;
    const QString text = error.driverText() + QLatin1Char(' ') + error.databaseText();
    return text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("not unique"), Qt::CaseInsensitive);
}

} // namespace Db
