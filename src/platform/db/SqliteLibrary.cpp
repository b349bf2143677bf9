/*
 * Hands every caller the same library object, whose construction C++ makes thread-safe.
 */
#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

SystemLibrary& SqliteLibrary()
{
    static SystemLibrary library(QStringLiteral("sqlite3"), 0);
    return library;
}
