#include "DiskFull.h"

namespace Db {

bool isDiskFull(const QSqlError& error)
{
    if (!error.isValid())
        return false;
    // SQLite's code (SQLITE_FULL has no extended ones) or PostgreSQL's SQLSTATE, five characters.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("13") || code == QLatin1String("53100"))
        return true;
    // A driver that gives no code: the engines' own words, never translated.
    const QString text = error.driverText() + QLatin1Char(' ') + error.databaseText();
    return text.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

} // namespace Db
